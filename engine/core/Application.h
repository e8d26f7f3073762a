#pragma once
// Facts about the application and the device it runs on.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class Application {
 public:
  // Folder for saves and preferences: --data-dir, else $XDG_DATA_HOME/<identifier>,
  // else ~/.local/share/<identifier>.
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // Packaged assets.
  static const std::string& DataPath();
  static void SetDataPath(std::string path);

  static RuntimePlatform Platform() { return RuntimePlatform::LinuxPlayer; }
  static std::string Version();
  static std::string Identifier() { return "org.lanewild.game"; }
  static std::string ProductName() { return "Lanewild"; }
  // English name of the system language, from LANG ("English" when unknown).
  static std::string SystemLanguage();
  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability r);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool IsFocused();
  static void SetFocused(bool f);
  // Opening outside pages is logged only; the desktop build opens no browser.
  static void OpenURL(const std::string& url);
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();
};

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  // Raised after the size changed.
  static void AddResizeListener(std::function<void(int, int)> listener);
};

class SystemInfo {
 public:
  static int ProcessorCount();
  static std::string ProcessorType();
  static int SystemMemorySize();    // MB
  static int GraphicsMemorySize();  // MB
  static std::string DeviceModel();
};

}  // namespace engine
