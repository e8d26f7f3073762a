#pragma once
// A contact sheet of every character in every outfit, front and back, laid out in a grid of
// sample figures: one column per character, two rows (front, back) per outfit. The scene
// "CharacterSheet" carries it, for the pictures that check the figures.

#include "engine/core/Component.h"

class CharacterSheet : public engine::Component {
  ENGINE_COMPONENT(CharacterSheet)

 public:
  float spacingX = 9;
  float spacingY = 15;
  template <class A>
  void Fields(A& a) {
    a("spacingX", spacingX);
    a("spacingY", spacingY);
  }
  void Start() override;
  int built = 0;  // figures laid out
};
