/*
 * Holds the value of a text field and mirrors it in a label. Typed text goes from Insert to
 * SetValue, which filters it, cuts it to the limit and, only on a real change, refreshes the label
 * and runs onChange. Both call Init first, so a value set before Start is not overwritten by the
 * starting value. All fields share two statics: selection, the field that takes keys, and current,
 * which is set around callbacks.
 */
#include "engine/ui/UIInput.h"

#include <cctype>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIText.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIInput)

UIInput* UIInput::current = nullptr;
UIInput* UIInput::selection = nullptr;

namespace {
// Picks one to four UTF-8 bytes by range: U+00E9 gives C3 A9.
std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
bool IsAsciiAlpha(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}
}  // namespace

// Judges each character against what has been kept so far, not against the input: "a-1-2" as
// Integer gives "-12". A lone "-" passes, so a number can be typed piece by piece and readers must
// expect incomplete ones.
std::string UIInput::Validate(const std::string& text, Validation v) {
  std::u32string in = DecodeUtf8(text), out;
  for (char32_t c : in) {
    if (c < 0x20 || c == 0x7F) continue;  // control characters never enter a value
    switch (v) {
      case Validation::None:
        out += c;
        break;
      case Validation::Integer:
        if (IsDigit(c) || (c == '-' && out.empty())) out += c;
        break;
      case Validation::Float:
        if (IsDigit(c) || (c == '-' && out.empty()) ||
            (c == '.' && out.find(U'.') == std::u32string::npos))
          out += c;
        break;
      case Validation::Alphanumeric:
        if (IsAsciiAlpha(c) || IsDigit(c)) out += c;
        break;
      case Validation::Username:
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        if (IsAsciiAlpha(c) || IsDigit(c) || c == '_') out += c;
        break;
      case Validation::Name:
        // A space needs a kept character other than a space before it, so leading and doubled
        // spaces are dropped.
        if (IsAsciiAlpha(c) || c >= 0x80 || c == '\'' ||
            (c == ' ' && !out.empty() && out.back() != ' '))
          out += c;
        break;
    }
  }
  return Encode(out);
}

void UIInput::Start() {
  Init();
}

void UIInput::Init() {
  if (init_) return;
  init_ = true;
  value_ = Validate(startingValue, validation);
  UpdateLabel();
}

void UIInput::SetValue(const std::string& v) {
  Init();
  std::string valid = Validate(v, validation);
  if (characterLimit > 0) {
    // Counted in code points, so the cut cannot split a multi-byte character.
    std::u32string cps = DecodeUtf8(valid);
    if (static_cast<int>(cps.size()) > characterLimit) {
      cps.resize(static_cast<size_t>(characterLimit));
      valid = Encode(cps);
    }
  }
  // Compared after filtering, so a letter typed into an Integer field raises nothing. It also ends
  // the recursion when a handler sets the same value again.
  if (valid == value_) return;
  value_ = valid;
  UpdateLabel();
  // Restored afterwards instead of cleared, because a handler may set another field and nest these
  // calls.
  UIInput* before = current;
  current = this;
  onChange.Execute();
  current = before;
}

// Edits a copy and commits it once, so a long string raises onChange at most once: "ab\bc" typed
// into an empty field adds "ac".
void UIInput::Insert(const std::string& typed) {
  Init();
  std::string v = value_;
  for (char32_t c : DecodeUtf8(typed)) {
    if (c == '\b') {
      std::u32string cps = DecodeUtf8(v);
      if (!cps.empty()) cps.pop_back();
      v = Encode(cps);
    } else if (c == '\n' || c == '\r') {
      // Committed before submitting, so onSubmit handlers read the finished value. Text after the
      // line break is not used.
      SetValue(v);
      Submit();
      return;
    } else {
      v += Encode(std::u32string(1, c));
    }
  }
  SetValue(v);
}

void UIInput::Submit() {
  UIInput* before = current;
  current = this;
  onSubmit.Execute();
  current = before;
}

void UIInput::SetSelected(bool on) {
  if (on) {
    selection = this;
  } else if (selection == this) {
    selection = nullptr;
  }
  UpdateLabel();
}

void UIInput::OnSelect(bool selected) {
  if (!enabled()) return;
  SetSelected(selected);
}

void UIInput::OnDisable() {
  if (selection == this) selection = nullptr;
}

void UIInput::Update() {
  if (selection != this || !InputSystem::Find(World::Current())) return;
  if (Input::GetKeyDown(KeyCode::Backspace)) Insert("\b");
  if (Input::GetKeyDown(KeyCode::Return)) Insert("\n");
}

void UIInput::UpdateLabel() {
  UILabel* l = label.Get();
  if (!l) return;
  // A selected empty field shows no default text, leaving room for typing.
  if (value_.empty() && !isSelected()) {
    l->text = defaultText;
    return;
  }
  std::string shown = value_;
  // One asterisk per code point, so accented letters do not lengthen the mask.
  if (inputType == InputType::Password) shown = std::string(DecodeUtf8(value_).size(), '*');
  l->text = l->supportEncoding ? UIText::Escape(shown) : shown;
}

}  // namespace engine::ui
