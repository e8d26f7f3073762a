#include "src/profile/A.h"

ENGINE_REGISTER_COMPONENT(A)
