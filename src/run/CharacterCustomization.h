#pragma once
// The outfit switch of a character model that carries every character: one record per
// character (its model name, body type and outfit set); showing one hides the others.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/run/CustomizeControl.h"

class CharacterCustomization : public engine::Component {
  ENGINE_COMPONENT(CharacterCustomization)

 public:
  struct CustomControl {
    std::string name;  // the character table's modelName
    int isGirl = 0;
    engine::Ref<CustomizeControl> customSets;
    template <class A>
    void Fields(A& a) {
      a("name", name);
      a("isGirl", isGirl);
      a("customSets", customSets);
    }
  };

  std::vector<CustomControl> Customs;

  template <class A>
  void Fields(A& a) {
    a("Customs", Customs);
  }

  // Shows `name` in outfit `themeIndex` and hides every other set; the body type of the shown
  // set (0 male, 1 female) is returned and its body renderer put in `body`. Several matches:
  // all show and the last one answers; none: all hidden, 0, `body` untouched.
  static int Customize(std::vector<CustomControl>& customs, const std::string& name,
                       int themeIndex, engine::Renderer** body);
  int Customize(const std::string& name, int themeIndex, engine::Renderer** body) {
    return Customize(Customs, name, themeIndex, body);
  }
  bool Has(const std::string& name) const;
  void DoFlash(const std::string& name, const std::shared_ptr<engine::Material>& flash,
               bool isStart);
};
