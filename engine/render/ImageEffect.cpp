/*
 * Saves and loads the effect's material as a reference: its resource path when it has one,
 * otherwise a number from the live asset table.
 */
#include "engine/render/ImageEffect.h"

#include <nlohmann/json.hpp>

#include "engine/core/Archive.h"
#include "engine/render/LiveAssets.h"
#include "engine/render/Material.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(ImageEffect)

void ImageEffect::SerializeMaterial(Archive& a) {
  Json j;
  if (a.IsWriting()) {
    if (material)
      j = material->ResourcePath().empty() ? Json{{"live", LiveAssets<Material>::Name(material)}}
                                           : Json(material->ResourcePath());
    a("material", j);
    return;
  }
  // A null value leaves the material as it was, while a live number whose asset has gone sets it
  // to null.
  a("material", j);
  if (j.is_string())
    material = Material::Load(j.get<std::string>());
  else if (j.is_object() && j.contains("live") && j["live"].is_number_unsigned())
    material = LiveAssets<Material>::Find(j["live"].get<uint64_t>());
  else if (!j.is_null())
    a.AddError("material must be a material name");
}

}  // namespace engine
