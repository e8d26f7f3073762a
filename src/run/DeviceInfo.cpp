/*
 * Works out facts about the device from the engine's system and screen values. The constructor
 * stores the model, the dpi and a performance level once, and Instance() gives access to them as a
 * service of the current World.
 */
#include "src/run/DeviceInfo.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "src/common/Globals.h"

DeviceInfo& DeviceInfo::Instance() {
  return engine::World::Current().Service<DeviceInfo>();
}

DeviceInfo::DeviceInfo() {
  performanceLevel = isDeviceLowPerformance() ? PerformanceLevel::Low : PerformanceLevel::High;
  deviceModel = engine::SystemInfo::DeviceModel();
  float reported = engine::Screen::Dpi();
  // A screen that reports 0 or less gets 300, so dpi is positive and can be divided by.
  dpi = reported > 0 ? reported : 300.0f;
}

bool DeviceInfo::isTablet() const {
  float reported = engine::Screen::Dpi();
  float w = static_cast<float>(engine::Screen::Width());
  float h = static_cast<float>(engine::Screen::Height());
  if (reported > 0) {
    w /= dpi;
    h /= dpi;
  }
  return std::sqrt(w * w + h * h) >= 6.0f;
}

bool DeviceInfo::isDeviceLowPerformance() {
  return isDeviceLowPerformance(
      engine::SystemInfo::ProcessorCount(), engine::SystemInfo::ProcessorType(),
      engine::SystemInfo::SystemMemorySize(), engine::SystemInfo::GraphicsMemorySize());
}

namespace {
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}
}  // namespace

bool DeviceInfo::isDeviceLowPerformance(int processorCount, const std::string& processorType,
                                        int systemMemoryMb, int graphicsMemoryMb) {
  // Four or more processors settle it, whatever the type or the memory.
  if (processorCount > 3) return false;
  size_t rev = processorType.find("rev");
  if (rev == std::string::npos) return true;
  // Trimmed first, or the blank after "rev" would be taken for the end of the number. "rev 4
  // (v7l)" leaves "4 (v7l)", then revision 4, which is below 6 and so low performance.
  std::string after = Trim(processorType.substr(rev + 3));
  size_t space = after.find(' ');
  if (space == std::string::npos) return true;
  auto revision = Globals::ParseInt(Trim(after.substr(0, space)));
  if (!revision) return true;
  bool fine =
      processorCount >= 2 && *revision >= 6 && systemMemoryMb >= 512 && graphicsMemoryMb > 249;
  return !fine;
}
