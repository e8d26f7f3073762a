/*
 * Builds display strings by wrapping texts and numbers in colour tags and placing them into
 * placeholders. The SetOneColorText and SetTwoColorText variants differ only in what they colour
 * and in whether the second part goes inside the first; all end in Wrap and Format. Nothing is
 * stored between calls.
 */
#include "src/profile/TextColor.h"

#include "src/profile/Strings.h"

// The colour is inserted unchecked, so the caller must pass it in the form the chosen tag style
// expects.
std::string TextColor::Wrap(std::string_view text, const std::string& color, bool richText) {
  if (richText) return "<color=#" + color + ">" + std::string(text) + "</color>";
  return "[" + color + "]" + std::string(text) + "[-]";
}

// Makes a single pass and does not scan inserted arguments again, so braces inside an argument
// stay as they are.
std::string TextColor::Format(std::string_view f, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    // Tested before placeholders, so "{{0}}" gives the literal "{0}" and not an argument.
    if ((c == '{' || c == '}') && i + 1 < f.size() && f[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = f.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inner = f.substr(i + 1, close - i - 1);
        // Anything after a colon or comma is dropped: "{0:N2}" inserts argument 0 as it is,
        // without number formatting.
        size_t colon = inner.find_first_of(":,");
        std::string_view digits = inner.substr(0, colon);
        // At most three digits count as an index; longer or empty ones leave the text unchanged.
        bool number = !digits.empty() && digits.size() < 4;
        size_t index = 0;
        for (char d : digits) {
          if (d < '0' || d > '9') number = false;
          index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (number && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    // Also reached by a brace that opened no usable placeholder: with one argument, "{5}" is
    // copied through character by character.
    out += c;
  }
  return out;
}

std::string TextColor::SetOneColorText(LanguageKey key_words, int num, const std::string& color,
                                       bool richText) {
  return SetOneColorText(Strings::Get(key_words), num, color, richText);
}

std::string TextColor::SetOneColorText(std::string_view key_words, int num,
                                       const std::string& color, bool richText) {
  return Format(key_words, {Wrap(std::to_string(num), color, richText)});
}

std::string TextColor::SetOneColorText(LanguageKey key_words, LanguageKey color_word,
                                       const std::string& color, bool richText) {
  return Format(Strings::Get(key_words), {Wrap(Strings::Get(color_word), color, richText)});
}

std::string TextColor::SetTwoColorText_Mixed(std::string_view A_words, int Bnum,
                                             const std::string& Acolor, const std::string& Bcolor,
                                             bool richText) {
  // The whole sentence is wrapped first and the number goes in afterwards, so its tag sits inside
  // the outer one: "Run {0} m" becomes outer tag, "Run ", coloured number, " m", end tag.
  return Format(Wrap(A_words, Acolor, richText), {Wrap(std::to_string(Bnum), Bcolor, richText)});
}

std::string TextColor::SetTwoColorText_Mixed(LanguageKey key_words, int Bnum,
                                             const std::string& Acolor, const std::string& Bcolor,
                                             bool richText) {
  return SetTwoColorText_Mixed(Strings::Get(key_words), Bnum, Acolor, Bcolor, richText);
}

std::string TextColor::SetTwoColorText_NoMixed(std::string_view A, std::string_view B,
                                               const std::string& Acolor, const std::string& Bcolor,
                                               bool richText) {
  // Both parts pass through Format without arguments, which turns doubled braces into single ones
  // and leaves placeholders standing.
  return Format(Wrap(A, Acolor, richText)) + " " + Format(Wrap(B, Bcolor, richText));
}
