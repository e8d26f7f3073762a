#pragma once
// Facts about the device the game runs on.

#include <string>

#include "engine/core/Enum.h"

class DeviceInfo {
 public:
  ENGINE_NESTED_ENUM(PerformanceLevel, int, Low, Medium, High)
  ENGINE_NESTED_ENUM(FormFactor, int, iPhone, iPad, small, medium, large, iPhone5, iPhone6,
                     iPhone6Plus)

  static DeviceInfo& Instance();

  PerformanceLevel performanceLevel = PerformanceLevel::High;
  std::string deviceModel;
  float dpi = 300;
  FormFactor formFactor = FormFactor::small;
  bool isHighres = false;

  // The screen diagonal in inches is at least 6.
  bool isTablet() const;
  static bool isDeviceLowPerformance();
  // The rule itself, for any device.
  static bool isDeviceLowPerformance(int processorCount, const std::string& processorType,
                                     int systemMemoryMb, int graphicsMemoryMb);

  DeviceInfo();
};
