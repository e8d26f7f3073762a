#pragma once
// The composition step: fills the current world's app, profile, screen, track and run hooks from
// their real owners, once, at start-up (the launch's GlobalInit, or a test world that stands in
// for it). Each hook asks its owner when it is called, so an owner that is gone answers the
// hook's default. A hook whose owner the game does not have yet stays empty, and the step logs
// it once, by name, at information level.

#include <string>
#include <vector>

void WireHooks();

// The profile's hooks alone, for test worlds that stand the profile up without the launch.
void WireProfileHooks();

// What the screens ask of the meta-game and the rewards alone, for test worlds that stand
// screens up without the launch.
void WireScreenHooks();

// The profile's, the screens' and the announcements' hooks, for the menu preview stage
// (FrontUIPreview) and the picture scenes: they stand in for the launch's menu, and the run's,
// the track's and the rest of the app's hooks keep their defaults there. The run's entries that
// reach the screens, the character screen, the settings and the pickups are filled too.
void WireMenuHooks();

// The run's entries that reach the screens, the character screen, the settings and the pickups
// (the timed power-ups, the runner's pickup effect) alone, for test worlds that build a run
// controller, a runner or screens without the launch.
void WireRunScreenHooks();

// The names of the hooks WireHooks leaves empty, as "TrackHooks.tutorialStep".
std::vector<std::string> UnwiredHooks();
