// Scratch source compiled as the core module's own: a header of a module above it must not be
// found.
#include "engine/render/Camera.h"
