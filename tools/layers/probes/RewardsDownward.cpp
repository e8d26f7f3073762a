// Scratch source compiled as the rewards' own: headers of the meta-game and the screen
// framework below them build.
#include "src/meta/CharacterScreenManager.h"
#include "src/rewards/TrialManager.h"
#include "src/ui/UIBaseScreen.h"
