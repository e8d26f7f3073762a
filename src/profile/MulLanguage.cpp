#include "src/profile/MulLanguage.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "src/profile/Strings.h"

ENGINE_DEFINE_COMPONENT(MulLanguage)

void MulLanguage::OnEnable() {
  tip_ = GetComponent<engine::ui::UILabel>();
  std::string text;
  try {
    text = Strings::Get(lankey);
  } catch (const std::invalid_argument&) {
    // Scene data naming a key that does not exist: keep what the widgets show.
    engine::Log::Error("MulLanguage: no text key " + lankey, this);
    return;
  }
  if (auto* label = tip_.Get()) label->text = text;
  if (auto* sprite = sp.Get()) sprite->spriteName = text;
}
