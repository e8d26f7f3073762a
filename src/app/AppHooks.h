#pragma once
// What the app's services and the screens ask of the start-up above them: its network check,
// its note of the address look-up and its first environment; and of the server: the
// announcements. The composition step (WireHooks)
// fills them; an empty hook, or one whose owner has gone, gives the answer noted. One instance
// per world, so tests start with every entry empty.

#include <functional>
#include <optional>
#include <string>

#include "src/common/EnvType.h"

struct AppHooks {
  static AppHooks& Instance();

  std::function<std::optional<bool>()> checkNetwork;   // GlobalInit.CheckNetwork; the system's
  std::function<void(bool)> setInternetReachability;   // GlobalInit.internetReachability; nothing
  std::function<std::optional<bool>()> firstEnvIsMine;  // GlobalInit.firstEnvType is Mine; none
  std::function<void(EnvType)> setFirstEnvType;        // GlobalInit.firstEnvType = ; "FirstEnv"
  std::function<void()> clearFirstLoad;                // GlobalInit.firstLoad = false; nothing
  std::function<void()> setSkyMesh;                    // Sky.SetSkyMesh; nothing
  // ScoreRankRequest.RequestNoticeDataAES: the announcements' reply to the listener; nothing.
  std::function<void(std::function<void(const std::string&)> listener)> requestNoticeData;
};
