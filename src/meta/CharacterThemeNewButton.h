#pragma once
// One outfit button of the character screen: the outfit's picture, a lock while it is not
// unlocked, a frame for the outfit in use and one for the outfit previewed.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UISprite.h"

class CharacterThemeNewButton : public engine::Component {
  ENGINE_COMPONENT(CharacterThemeNewButton)

 public:
  engine::Ref<engine::ui::UISprite> characterThemePic, selectPic, chosePic, lockPic;
  int _index = 0;

  template <class A>
  void Fields(A& a) {
    a("characterThemePic", characterThemePic);
    a("selectPic", selectPic);
    a("chosePic", chosePic);
    a("lockPic", lockPic);
    a("_index", _index);
  }
  static void Methods(engine::MethodTable<CharacterThemeNewButton>& m) {
    m.Add("clickForChose", &CharacterThemeNewButton::clickForChose);
  }

  // The in-use frame (it hides the lock when shown).
  void isSelectTheme(bool on);
  void isChoseTheme(bool on);
  // The picture (none for an empty name) with the lock shown exactly when not unlocked.
  void changeThemePic(const std::string& picture, bool unlocked);
  void AddOnPressListener(std::function<void(int)> handler);
  void RemoveOnPressListener();
  void clickForChose();

 private:
  std::function<void(int)> _onPress;
};
