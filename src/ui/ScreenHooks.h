#pragma once
// What the screens ask of the parts above them: of the server, the settings popup's public
// name (shown, renamed, followed) and country flag; of the menu's services, the announcements;
// of the meta-game and the rewards, what the run's screens and the meta-game's screens use of
// them (the rewarded video, the reward popup, the trials, the season and weekly panels, the
// menu's models, the helmet screen, the mission popup's tab, the shop's chest models, the
// redeem service). The composition step (WireHooks) fills them; an empty hook, or one without
// a server record, gives the answer noted. One instance per world, so tests start with every
// entry empty.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "src/common/RewardType.h"
#include "src/profile/ChestsData.h"

namespace engine {
class GameObject;
class Texture;
}

struct ScreenHooks {
  static ScreenHooks& Instance();

  // The public name when its record holds one; nothing.
  std::function<std::optional<std::string>()> playerName;
  // The player's records exist and the name can be uploaded; false.
  std::function<bool()> canRenamePlayer;
  // A strict upload of the new name when the record holds a name; nothing.
  std::function<void(const std::string& name)> renamePlayer;
  // The country code when its record holds one; nothing.
  std::function<std::optional<std::string>()> countryCode;
  // The owner's handler runs on each change of the name / of the picture address, until the
  // owner is taken off; nothing.
  std::function<void(const void* owner, std::function<void()> handler)> onPlayerNameChange;
  std::function<void(const void* owner, std::function<void()> handler)> onPictureUrlChange;
  std::function<void(const void* owner)> offPlayerNameChange;
  std::function<void(const void* owner)> offPictureUrlChange;
  // The player's picture once the picture cache holds it; none.
  std::function<std::shared_ptr<engine::Texture>()> playerPicture;

  // The announcements: asked for as the menu shows (NoticeNetManage.RequestNoticeInfo; nothing);
  // the next live one for the ticker line (NoticeNetManage.GetCurInfo; nothing).
  std::function<void()> requestNotices;
  std::function<std::optional<std::string>()> nextNotice;

  // Rewards. The rewarded video for the reward id (VideoLoadingPopup's request of a video,
  // with its labels, and its popup); nothing.
  std::function<void(int rewardId, const std::string& position, const std::string& reason)>
      openRewardVideo;
  // One reward shown in the reward popup and, when pay is set, credited at once
  // (FreeRewardManager.SetRewardType); nothing, and the callback never runs.
  std::function<void(RewardType type, const std::string& method, const std::string& event3,
                     int amount, bool pay, std::function<void()> callback)>
      grantReward;
  // The trials (TrialManager): a helmet try, a character try runs (false); the try ends (End;
  // nothing); the pending try from the menu is dropped (preUseTryRole = false; nothing).
  std::function<bool()> helmetTrialRuns;
  std::function<bool()> characterTrialRuns;
  std::function<void()> endTrial;
  std::function<void()> dropPendingTrial;
  // The season (GlobalShow) and weekly (WeeklyShow) panels: a reward to collect, a new one
  // came (IsNeedUpdate, IsNewComing); the weekly panel has something to show (IsNeedToShow).
  // All false.
  std::function<bool()> seasonNeedsUpdate;
  std::function<bool()> seasonNewComing;
  std::function<bool()> weeklyNeedsUpdate;
  std::function<bool()> weeklyNewComing;
  std::function<bool()> weeklyNeedToShow;
  // The redeem service sends a code (RecodeManager.SendRecode); nothing.
  std::function<void(const std::string& code)> sendRedeemCode;

  // Meta-game. The menu's model anchors switch on or off (UIModelController.ActivateAnchors;
  // nothing); the helmet screen restarts its turn (HelmScreen.resetHelmAnimation; nothing); the
  // mission popup opens next on its weekly tab (TaskPopup.curshowType; nothing).
  std::function<void(bool on)> activateModelAnchors;
  std::function<void()> resetHelmAnimation;
  std::function<void()> weeklyTaskTabNext;
  // The shop cell's chest model for the kind (ChestModelFactory.GetChestInCell); none.
  std::function<engine::GameObject*(ChestType type)> chestModelInCell;

  void OpenRewardVideo(int rewardId, const std::string& position,
                       const std::string& reason) const {
    if (openRewardVideo) openRewardVideo(rewardId, position, reason);
  }
  void GrantReward(RewardType type, const std::string& method, const std::string& event3,
                   int amount, bool pay, std::function<void()> callback) const {
    if (grantReward) grantReward(type, method, event3, amount, pay, std::move(callback));
  }
  bool HelmetTrialRuns() const { return Ask(helmetTrialRuns); }
  bool CharacterTrialRuns() const { return Ask(characterTrialRuns); }
  void EndTrial() const { Do(endTrial); }
  void DropPendingTrial() const { Do(dropPendingTrial); }
  bool SeasonNeedsUpdate() const { return Ask(seasonNeedsUpdate); }
  bool SeasonNewComing() const { return Ask(seasonNewComing); }
  bool WeeklyNeedsUpdate() const { return Ask(weeklyNeedsUpdate); }
  bool WeeklyNewComing() const { return Ask(weeklyNewComing); }
  bool WeeklyNeedToShow() const { return Ask(weeklyNeedToShow); }
  void ResetHelmAnimation() const { Do(resetHelmAnimation); }
  void WeeklyTaskTabNext() const { Do(weeklyTaskTabNext); }

 private:
  static bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
  static void Do(const std::function<void()>& hook) {
    if (hook) hook();
  }
};
