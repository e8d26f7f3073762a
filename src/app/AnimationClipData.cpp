/*
 * Turns a JSON asset into clip data; a missing or unreadable asset is logged and gives an empty
 * result.
 */
#include "src/app/AnimationClipData.h"

#include "engine/core/Archive.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

AnimationClipData AnimationClipData::Load(const std::string& resourcePath) {
  AnimationClipData data;
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Log::Error("Clip data '" + resourcePath + "' was not found");
    return data;
  }
  if (!engine::FromJsonOverwrite(*text, data)) {
    engine::Log::Error("Clip data '" + resourcePath + "' could not be read");
    // Whatever a failed read has already written into data is dropped by returning a fresh object.
    return AnimationClipData{};
  }
  return data;
}
