#pragma once
// The native side of the ad and analytics services, reached the way a phone app reaches its
// activity: methods called by name, with no arguments and no result. Answers come back later
// as text messages to the object "OrbisSdkListener" (method "AdCallBack").

#include <memory>
#include <string>

class AdBridge {
 public:
  virtual ~AdBridge() = default;
  virtual void Call(const std::string& method) = 0;

  // The current activity of this world: the one installed, else the desktop stand-in, made on
  // the first fetch. Null after Install(nullptr) (a device without the native side).
  static std::shared_ptr<AdBridge> CurrentActivity();
  // Replaces what CurrentActivity answers from now on; nullptr for no activity at all.
  static void Install(std::shared_ptr<AdBridge> activity);
};
