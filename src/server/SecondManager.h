#pragma once
// The player's identity on the game server and the social-network holder. The log-ins are
// outside services: the user id is a single blank and counts as logged in, the social network
// counts as not logged in until a log-in sets it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/server/NetworkConnect.h"

class SecondManager {
 public:
  static SecondManager& Instance();
  const std::string& userId() const { return userId_; }
  bool hasInited() const { return true; }
  bool facebook() const { return facebook_; }
  PlatFormType platType = PlatFormType::guest;
  // Tests and a real log-in set the id.
  void SetUserId(std::string id) { userId_ = std::move(id); }
  // Tests and a real social log-in set it.
  void SetFacebook(bool on) { facebook_ = on; }

 private:
  std::string userId_ = " ";
  bool facebook_ = false;
};

struct FaceBookPerson {
  std::string id, name, picture;
};

class FacebookManger {
 public:
  static FacebookManger& Instance();
  bool facebookHasLogin = false;
  engine::Event<bool> OnFacebookLoginResult;
  std::vector<FaceBookPerson> friendsList;
  bool hasMe = false;
  FaceBookPerson me;

  // No effect: the social network is an outside service.
  void LoginFacebook() {}
  // Nothing when there are no friends; else the own id (when known) and the friends' ids.
  std::optional<std::string> FriendsIds() const;
  std::optional<std::string> GetNameAccrodingID(const std::string& id) const;
  std::optional<std::string> GetPictureAccrodingID(const std::string& id) const;
};

namespace Constants {
inline constexpr const char* serverWeekRankTag = "allrank";
inline constexpr const char* serverVIPRankTag = "viprank";
inline constexpr const char* pid = "2724";
inline constexpr int topIndex_global = 100;
inline constexpr int topIndex_vip = 50;
inline constexpr const char* rankInfo = "DADid";
inline constexpr int pullInterval = 60;
inline constexpr int pullingDuration = 30;
}  // namespace Constants
