#pragma once
// Frame time. Game time is scaled (a time scale of 0 pauses it); real time is not.

namespace engine {

class Time {
 public:
  static float DeltaTime();          // scaled seconds of this frame
  static float UnscaledDeltaTime();  // real seconds of this frame
  static double GameTime();          // scaled seconds since start
  static double UnscaledTime();      // real seconds since start, at the frame's start
  static double RealtimeSinceStartup();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static long FrameCount();
};

}  // namespace engine
