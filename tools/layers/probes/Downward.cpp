// Scratch source compiled as the render module's own: a header of a module below it builds.
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
