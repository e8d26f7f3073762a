/*
 * Turns shader property names into engine ids once, so that material code can pass an integer
 * instead of a string. The table is a function-local static, built by the first Instance call and
 * shared by later ones. Its int fields have no default values, so a field added to the class also
 * needs a line in the constructor.
 */
#include "src/common/Shaders.h"

#include "engine/core/PropertyId.h"

Shaders& Shaders::Instance() {
  // Ids are the engine's for the whole application, so one table serves every world.
  static Shaders instance;
  return instance;
}

// Each string must match the property name in the shader exactly, including the underscore.
Shaders::Shaders() {
  using engine::PropertyId;
  MainTex = PropertyId::ToId("_MainTex");
  ClipTex = PropertyId::ToId("_ClipTex");
  MainColor = PropertyId::ToId("_MainColor");
  Color = PropertyId::ToId("_Color");
  TintColor = PropertyId::ToId("_TintColor");
  Falloff = PropertyId::ToId("_Falloff");
  TintValue = PropertyId::ToId("_TintValue");
  Factor = PropertyId::ToId("_Factor");
  SkyGradientTopColor = PropertyId::ToId("_SkyGradientTopColor");
  SkyGradientBottomColor = PropertyId::ToId("_SkyGradientBottomColor");
  FogSilhouetteColor = PropertyId::ToId("_FogSilhouetteColor");
  SkyGradientOffset = PropertyId::ToId("_SkyGradientOffset");
  Fade = PropertyId::ToId("_Fade");
  ShiftColor = PropertyId::ToId("_ShiftColor");
  FlowLightOffset = PropertyId::ToId("_FlowLightOffset");
  IsOpenFlowLight = PropertyId::ToId("_IsOpenFlowLight");
  WidthRate = PropertyId::ToId("_WidthRate");
  HeightRate = PropertyId::ToId("_HeightRate");
  OffsetXRate = PropertyId::ToId("_OffsetXRate");
  OffsetYRate = PropertyId::ToId("_OffsetYRate");
  ClipSharpness = PropertyId::ToId("_ClipSharpness");
  ClipUp = PropertyId::ToId("_ClipUp");
  ClipDown = PropertyId::ToId("_ClipDown");
  Alpha = PropertyId::ToId("_Alpha");
}
