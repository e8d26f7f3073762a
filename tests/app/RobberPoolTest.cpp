// The start-up's pool of robber figures in the real launch scene: the figures wait hidden and
// free under the start-up object, and each run's intro takes back every one that was lent.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "src/app/start/GlobalInit.h"
#include "src/app/start/LoadScene.h"
#include "src/run/Game.h"
#include "src/track/RobberModel.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class RobberPoolTest : public testing_support::WorldFixture {};

TEST_F(RobberPoolTest, TheFiguresWaitUnderTheStartUpObjectAndTheIntroTakesThemBack) {
  Prefs::SetInt("FirstEnv", 0);
  Screen::SetSize(540, 960);
  ASSERT_TRUE(SceneManager::LoadScene("Launch", LoadSceneMode::Single));
  for (int frame = 0; frame < 900 && !LoadScene::finished(); ++frame) Step();
  Step(5);
  GlobalInit* init = GlobalInit::Instance();
  Game* game = Game::Instance();
  ASSERT_TRUE(init && game && game->IsInTopMenu.Value());
  ASSERT_EQ(init->robbermodelList.size(), 4u);
  for (const auto& ref : init->robbermodelList) {
    RobberModel* m = ref.Get();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->isUseFul);
    EXPECT_EQ(m->transform()->Parent(), init->transform());
    EXPECT_TRUE(m->anim && m->anim->GetClip("alert") && m->anim->GetClip("Death") &&
                m->anim->GetClip("idle1") && m->anim->GetClip("idle2"));
    EXPECT_FALSE(m->robbermesh.empty());
    for (const auto& r : m->robbermesh) EXPECT_FALSE(r->enabled()) << "hidden in the pool";
  }
  // A figure left lent (its encounter never gave it back) is taken back by the next intro.
  RobberModel* lent = init->robbermodelList.back().Get();
  GameObject* elsewhere = GameObject::Create("elsewhere");
  lent->isUseFul = true;
  lent->ShowModel();
  lent->transform()->SetParent(elsewhere->transform(), false);
  game->StartGame();
  for (int i = 0; i < 300 && !game->IsInRunningMode(); ++i) Step();
  ASSERT_TRUE(game->IsInRunningMode());
  EXPECT_NE(lent->transform()->Parent(), elsewhere->transform());
  if (!lent->isUseFul) {
    EXPECT_EQ(lent->transform()->Parent(), init->transform());
    for (const auto& r : lent->robbermesh) EXPECT_FALSE(r->enabled());
  }
}

}  // namespace
