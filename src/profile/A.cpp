#include "src/profile/A.h"

ENGINE_DEFINE_COMPONENT(A)
