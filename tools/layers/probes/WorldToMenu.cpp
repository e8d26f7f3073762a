// Scratch source compiled as the rewards' own, the top of the screens: a header of the menu's
// services above them must not be found.
#include "src/app/menu/NoticeNetManage.h"
