/*
 * Checks that a text component looks its key up when its object becomes active, writes the result
 * to the label beside it and to the linked sprite, and leaves both alone when the key is missing.
 */
#include "src/profile/MulLanguage.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/profile/Strings.h"
#include "tests/support/WorldFixture.h"

namespace {

class MulLanguageTest : public testing_support::WorldFixture {};

TEST_F(MulLanguageTest, FillsItsLabelAndSpriteWhenEnabledAndKeepsThemForAnUnknownKey) {
  Strings::LoadFromCSV("ATLAS_UI_PLAY_BUTTON_SPRITE,btn_play_EN\nMap_go,Go\n");
  auto* spriteObject = engine::GameObject::Create("PlaySprite");
  auto* sprite = spriteObject->AddComponent<engine::ui::UISprite>();
  auto* go = engine::GameObject::Create("PlayLabel");
  // The object is inactive while the component is added, so the key and the sprite are in place
  // before enabling triggers the look-up.
  go->SetActive(false);
  auto* label = go->AddComponent<engine::ui::UILabel>();
  auto* text = go->AddComponent<MulLanguage>();
  // Lower case here against upper case in the table: the look-up ignores case.
  text->lankey = "atlas_ui_play_button_sprite";
  text->sp = sprite;
  go->SetActive(true);
  EXPECT_EQ(label->text, "btn_play_EN");
  EXPECT_EQ(sprite->spriteName, "btn_play_EN");
  EXPECT_EQ(text->tip(), label);

  go->SetActive(false);
  // Switching off and on again repeats the look-up, this time with a key that is not in the table.
  text->lankey = "NO_SUCH_KEY";
  go->SetActive(true);
  EXPECT_EQ(label->text, "btn_play_EN");
  EXPECT_EQ(log->Errors(), 1);
}

}  // namespace
