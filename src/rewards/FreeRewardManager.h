#pragma once
// The grant-and-show reward service: almost every reward outside a run is paid and shown here.
// A caller hands over one, two or three rewards; the service credits them (at once, on the
// player's claim, or not at all when the caller has paid), keeps one display record per slot
// (middle, left, right) and pushes "GetFreeRewardPopup" in front of whatever shows. Without a
// screen controller what was credited at once stays credited and nothing is shown (the
// callback then never runs).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "src/profile/ChestsData.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/common/RewardType.h"
#include "src/rewards/WheelReward.h"

// What one slot of the reward popup shows.
struct FreeRewardPopupData {
  std::string method;  // the caller's source label ("daily", "lottery", ...); no other effect
  std::string event3;  // analytics event sent when claimed; may be empty
  RewardType rewardType = RewardType::notset;
  int num = 0;
  bool payReward = false;  // still to be credited when claimed
  std::function<void()> getCallback;
  std::optional<PrizeEntryTemplate> peTemple;  // a token's template (its character and icon)
};

class FreeRewardManager : public engine::Component {
  ENGINE_COMPONENT(FreeRewardManager)

 public:
  using Callback = std::function<void()>;
  using Record = std::shared_ptr<FreeRewardPopupData>;

  // On a new persistent object "FreeRewardManager" on first use.
  static FreeRewardManager& Instance();

  // One reward in the middle slot; credited at once when pay is set (every caller sets it).
  void SetRewardType(RewardType type, const std::string& method, const std::string& event3,
                     int amount, bool pay, Callback callback);
  // Two rewards, left and right, both credited at once (left first); they share the callback,
  // which runs at each landing, so twice in all.
  void SetRewardType(RewardType left, RewardType right, const std::string& method_left,
                     const std::string& method_right, const std::string& event3_left,
                     const std::string& event3_right, int amount_left, int amount_right,
                     Callback callback, const PrizeEntryTemplate* pet);
  // Three rewards, credited at once left, middle, right.
  void SetRewardType(RewardType left, RewardType mid, RewardType right,
                     const std::string& method_left, const std::string& method,
                     const std::string& method_right, const std::string& event3_left,
                     const std::string& event3, const std::string& event3_right, int amount_left,
                     int amount, int amount_right, Callback callback);
  // The free-video amount of the UI tuning values (coins, else keys), credited at once.
  void SetFreeViewReward(RewardType type, const std::string& method, const std::string& event3,
                         Callback callback);
  // The daily log-in award, credited only when the player claims it.
  void SetDailyLandingAward(const DailyLandingAward& award, const std::string& method,
                            Callback callback);
  // Shows a wheel prize, which the wheel has paid already.
  void SetWheelReward(const WheelReward& reward, const std::string& method, bool inFront,
                      Callback callback, const PrizeEntryTemplate* peTemple);

  // Credits at once: coins, keys, boosts, helmets and experience by the amount; a token gives
  // one token of the template's character whatever the amount, and nothing without one.
  void PayReward(RewardType rewardType, int amount, const PrizeEntryTemplate* pet);
  // A record that is already paid (PayReward first when pay is set).
  Record InitRewardPopupData(RewardType type, const std::string& method, const std::string& event3,
                             int amount, bool pay, Callback callback,
                             const PrizeEntryTemplate* pet);

  Record GetRewardPopupData() const { return _popupData; }
  Record GetRewardPopupDataLeft() const { return _popupData_left; }
  Record GetRewardPopupDataRight() const { return _popupData_right; }

  // Template of the experience bottle of a reward kind (seb, meb, leb); null for the others.
  static const PrizeEntryTemplate* ExpTemplate(RewardType type);

  static constexpr const char* kPopupName = "GetFreeRewardPopup";

 private:
  void PayDailyChestOrCharacter(const DailyLandingAward& award);
  void Show();

  Record _popupData, _popupData_left, _popupData_right;
};
