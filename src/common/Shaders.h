#pragma once
// Engine ids of the shader property names that the per-frame material code sets, looked up once.

class Shaders {
 public:
  static Shaders& Instance();

  int MainTex, ClipTex, MainColor, Color, TintColor, Falloff, TintValue, Factor;
  int SkyGradientTopColor, SkyGradientBottomColor, FogSilhouetteColor, SkyGradientOffset;
  int Fade, ShiftColor, FlowLightOffset, IsOpenFlowLight, WidthRate, HeightRate;
  int OffsetXRate, OffsetYRate, ClipSharpness, ClipUp, ClipDown, Alpha;

 private:
  Shaders();
};
