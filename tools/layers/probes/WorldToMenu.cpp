// Scratch source compiled as the screens' own: a header of the menu's services above them must
// not be found.
#include "src/app/menu/NoticeNetManage.h"
