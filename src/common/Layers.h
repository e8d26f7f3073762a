#pragma once
// Layer numbers (0..31, not masks) of the layer names the game uses, looked up once per build.

#include <string_view>

class Layers {
 public:
  // Builds a new table and makes it the instance.
  static Layers& Init();
  static Layers& Instance();
  // The layer number, or -1 with an error log when no layer has the name.
  static int FindLayer(std::string_view name);
  // Bit mask of one layer; empty for -1, so a missing layer's ray hits nothing.
  static int MaskOf(int layer) { return layer >= 0 && layer < 32 ? (1 << layer) : 0; }

  int Default, HitBounceOnly, KeepOnHelmet, _3DGUI, CELEBRATION, _2DGUI, Character, LoadScreenLayer,
      HIT, RECIEVESHADOW;

  Layers();
};
