#pragma once
// Coloured rich-text around numbers and texts. With `richText` set the tags are
// "<color=#RRGGBB>...</color>", otherwise the UI toolkit's "[RRGGBB]...[-]". Colours are six
// hexadecimal digits without "#".

#include <string>
#include <string_view>
#include <vector>

#include "src/common/LanguageKey.h"

class TextColor {
 public:
  static std::string SetOneColorText(LanguageKey key_words, int num, const std::string& color,
                                     bool richText);
  static std::string SetOneColorText(std::string_view key_words, int num, const std::string& color,
                                     bool richText);
  static std::string SetOneColorText(LanguageKey key_words, LanguageKey color_word,
                                     const std::string& color, bool richText);
  static std::string SetTwoColorText_Mixed(std::string_view A_words, int Bnum,
                                           const std::string& Acolor, const std::string& Bcolor,
                                           bool richText);
  static std::string SetTwoColorText_Mixed(LanguageKey key_words, int Bnum,
                                           const std::string& Acolor, const std::string& Bcolor,
                                           bool richText);
  static std::string SetTwoColorText_NoMixed(std::string_view A, std::string_view B,
                                             const std::string& Acolor, const std::string& Bcolor,
                                             bool richText);

  static std::string Wrap(std::string_view text, const std::string& color, bool richText);
  // "{0}", "{1}" ... replaced by the arguments, "{{" and "}}" by single braces; a placeholder
  // without an argument stays as it is.
  static std::string Format(std::string_view format, const std::vector<std::string>& args = {});
};
