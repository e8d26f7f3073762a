#pragma once
// Builds the helmet models the helmet screen scrolls through, one model set per helmet kind
// (its template, resting angles and height), set on the scene object.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/profile/Helmets.h"

struct HelmetSelection {
  Helmets::HelmType helmType = Helmets::HelmType::normal;
  std::string helmetPrefab;
  template <class A>
  void Fields(A& a) {
    a("helmType", helmType);
    a("helmetPrefab", helmetPrefab);
  }
};

struct HelmetModelMenuData {
  std::string name;
  engine::Vector3 eulerAngles;
  float menuYPos = 0;
  std::string hangtimeClip, runClip;
  std::string helmetPrefab, helmetPrefabInScroll;
  template <class A>
  void Fields(A& a) {
    a("name", name);
    a("eulerAngles", eulerAngles);
    a("menuYPos", menuYPos);
    a("hangtimeClip", hangtimeClip);
    a("runClip", runClip);
    a("helmetPrefab", helmetPrefab);
    a("helmetPrefabInScroll", helmetPrefabInScroll);
  }
};

class HelmetModelPreviewFactory : public engine::Component {
  ENGINE_COMPONENT(HelmetModelPreviewFactory)

 public:
  std::vector<HelmetSelection> HelmetSelector;
  std::vector<HelmetModelMenuData> helmets;
  std::map<std::string, HelmetModelMenuData> name2setup;
  std::map<Helmets::HelmType, std::string> helmetThatMatchHelmType;

  template <class A>
  void Fields(A& a) {
    a("HelmetSelector", HelmetSelector);
    a("helmets", helmets);
  }

  static HelmetModelPreviewFactory* Instance();
  void Awake() override;
  // Fills the look-ups from the two lists (a repeated name or kind is an error).
  void Index();

  // A new object "Helmet: " + name holding a copy of the set's scroll template (else its
  // normal one), turned to its resting angles and raised by its height; none for an unknown
  // set or a missing template.
  engine::GameObject* GetHelmetModelForScroll(const std::string& name, Helmets::HelmType type);
  engine::Quaternion GetHelmetDefaultRotation(const std::string& name) const;
  // The model-set name of a helmet kind (its catalogue record's), empty when unknown.
  static std::string ModelNameOf(Helmets::HelmType type);
};
