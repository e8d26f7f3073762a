#pragma once
// The integrity text that seals the profile's save files. It only lets a load tell a damaged
// file from a whole one; it is not a secret worth hiding, but it is never logged or shown.
// Changing it makes every existing save unreadable.

#include <string>

class SaveSeal {
 public:
  static constexpr int kLength = 51;
  static const std::string& IntegrityText();
  // Tools and tests; a text of another length is refused (false).
  static bool SetIntegrityText(std::string text);
  static void ResetIntegrityText();
};
