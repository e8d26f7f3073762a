#pragma once
// A text field. Clicking it selects it; typed text arrives through Insert (the platform back
// end and tests feed it), "\b" deletes the last character and "\n" submits. Set values are
// validated and limited like typed ones. The label shows the value escaped, so typed tags
// print as written.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UICallback.h"
#include "engine/ui/UIEventHandler.h"

namespace engine::ui {

class UILabel;

class UIInput : public Component, public UIEventHandler {
  ENGINE_COMPONENT(UIInput)

 public:
  ENGINE_NESTED_ENUM(Validation, int, None, Integer, Float, Alphanumeric, Username, Name)
  ENGINE_NESTED_ENUM(InputType, int, Standard, Password)

  Ref<UILabel> label;
  std::string defaultText;  // shown while the value is empty
  int characterLimit = 0;   // 0: no limit
  Validation validation = Validation::None;
  InputType inputType = InputType::Standard;
  std::string startingValue;

  template <class A>
  void Fields(A& a) {
    a("label", label);
    a("defaultText", defaultText);
    a("characterLimit", characterLimit);
    a("validation", validation);
    a("inputType", inputType);
    a("value", startingValue);
  }

  UICallbackList onChange, onSubmit;
  static UIInput* current;    // the field whose callbacks are running
  static UIInput* selection;  // the field taking typed text

  const std::string& value() const { return value_; }
  // Validated and cut to the limit; raises onChange when it changed.
  void SetValue(const std::string& v);
  // Typed text at the end of the value.
  void Insert(const std::string& typed);
  void Submit();
  bool isSelected() const { return selection == this; }
  void SetSelected(bool on);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnSelect(bool selected) override;

  // The text with only what the validation allows.
  static std::string Validate(const std::string& text, Validation v);

 private:
  void Init();
  void UpdateLabel();
  std::string value_;
  bool init_ = false;
};

}  // namespace engine::ui
