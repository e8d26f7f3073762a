/*
 * Turns the actor into a randomly drawn eligible character on arrival and moves on at the next
 * update. The candidates are worked out afresh for each draw, since the current character and the
 * shown models can change between them.
 */
#include "src/run/PointStepCreateCharacter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"

namespace points {

ENGINE_DEFINE_COMPONENT(CreateCharacter)

std::vector<int> CreateCharacter::ValidEntries() const {
  std::string current;
  if (const Characters::Model* c =
          Characters::characterData().Find(PlayerInfo::Instance().currentCharacter()))
    current = c->modelName;
  const std::vector<std::string>& shown = PointsManager::hasShowedModels();
  // Holds indices, not names, because the same index also picks the theme.
  std::vector<int> out;
  for (size_t i = 0; i < characterName.size(); ++i)
    if (characterName[i] != current &&
        std::find(shown.begin(), shown.end(), characterName[i]) == shown.end())
      out.push_back(static_cast<int>(i));
  return out;
}

void CreateCharacter::OnStart(PointsManager& m) {
  OnImility(m);
}

bool CreateCharacter::OnUpdate(PointsManager& m) {
  m.GoToNextPoint();
  return false;
}

void CreateCharacter::OnImility(PointsManager& m) {
  std::vector<int> valid = ValidEntries();
  // With no candidate left the actor gets no model from this step, yet OnUpdate still moves on.
  if (valid.empty()) {
    engine::Log::Error("No one valid characterName", this);
    return;
  }
  // The draw picks a place in valid, which then gives the place in characterName.
  int i = valid[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(valid.size())))];
  // The theme list may be shorter than the name list; entries beyond its end use theme 0.
  int theme = static_cast<size_t>(i) < characterThemeId.size()
                  ? characterThemeId[static_cast<size_t>(i)]
                  : 0;
  m.InitializeCharacterModel(characterName[static_cast<size_t>(i)], theme);
}

}  // namespace points
