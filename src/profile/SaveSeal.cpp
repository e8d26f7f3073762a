/*
 * Keeps one text for the whole process, starting from the default and replaced only by another of
 * equal length.
 */
#include "src/profile/SaveSeal.h"

namespace {
constexpr char kDefaultText[] = "Lanewild profile seal / three lanes, one runner 7f3";
// sizeof also counts the closing zero byte, hence the minus one.
static_assert(sizeof(kDefaultText) - 1 == SaveSeal::kLength);

std::string& Current() {
  static std::string text = kDefaultText;
  return text;
}
}  // namespace

const std::string& SaveSeal::IntegrityText() {
  return Current();
}

bool SaveSeal::SetIntegrityText(std::string text) {
  if (text.size() != kLength) return false;
  Current() = std::move(text);
  return true;
}

void SaveSeal::ResetIntegrityText() {
  Current() = kDefaultText;
}
