#pragma once
// A waypoint where the actor becomes a character of the game, drawn among the listed
// ones that are neither the player's current character nor already shown in this play.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class CreateCharacter : public Point {
  ENGINE_COMPONENT(CreateCharacter)

 public:
  std::vector<std::string> characterName;
  std::vector<int> characterThemeId;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("characterName", characterName);
    a("characterThemeId", characterThemeId);
  }

  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
  void OnImility(PointsManager& m) override;
  // The positions of characterName that may be spawned.
  std::vector<int> ValidEntries() const;
};

}  // namespace points
