#pragma once
// Runs the game program on an offscreen window for one picture and reads it back; used by the
// tests that check what the screens look like. Skips (with a reason) where nothing can be drawn.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/render/Png.h"

namespace testing_support {

struct Rgb {
  int r, g, b;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct GameShot {
  std::optional<engine::PngImage> img;
  std::string skip;  // why there is no picture, when it is not a failure
  // The program under bin/: the game, or the scenes program for the picture scenes.
  std::string program = "lanewild";

  // Launches the game with the arguments and writes the picture to `png` (its output to
  // `log`); true when a picture with colour channels was read back. A missing picture is a
  // test failure unless the game could not draw here.
  bool Take(const std::string& args, const std::string& png, const std::string& log);
  // The colour at fractions of the width and height from the top-left.
  Rgb At(float fx, float fy) const;
};

}  // namespace testing_support
