/*
 * Tests three small components of the app. Clip data is read from JSON records; AnimationCtrl
 * plays clips by its configured names and ignores requests while a non-looping one runs;
 * RenderQueueModifier moves a model's materials relative to the draw queue of a UI widget. The
 * last two work over frames, so the tests alternate calls with Step and check what has changed by
 * then.
 */
#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIToolkit.h"
#include "src/app/AnimationClipData.h"
#include "src/app/AnimationCtrl.h"
#include "src/app/RenderQueueModifier.h"
#include "tests/support/WorldFixture.h"

namespace {

class ClipRecordsTest : public testing_support::WorldFixture {
 protected:
  // The single curve spans 0 to length seconds, and the wrap mode decides whether AnimationCtrl
  // treats the clip as blocking.
  std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->wrapMode = loop ? engine::WrapMode::Loop : engine::WrapMode::Once;
    clip->SetCurve("", "m_LocalPosition.x", engine::AnimationCurve::Linear(0, 0, length, 1));
    return clip;
  }
};

TEST_F(ClipRecordsTest, ClipDataReadsItsRecords) {
  AnimationClipData d;
  ASSERT_TRUE(engine::FromJsonOverwrite(
      R"({"datas": [{"startValue": 1.5, "path": "Body/Head", "propertyName": "m_LocalPosition.y"}]})",
      d));
  ASSERT_EQ(d.datas.size(), 1u);
  EXPECT_EQ(d.datas[0].path, "Body/Head");
  EXPECT_FLOAT_EQ(d.datas[0].startValue, 1.5f);
  EXPECT_TRUE(AnimationClipData::Load("Nothing/Here").datas.empty());
}

TEST_F(ClipRecordsTest, NonLoopingStateBlocksUntilItsLengthPassed) {
  auto* go = engine::GameObject::Create("model");
  auto* anim = go->AddComponent<engine::Animation>();
  anim->AddClip(Clip("enter", 0.5f, false), "enter");
  anim->AddClip(Clip("idle", 1.0f, true), "idle");
  auto* ctrl = go->AddComponent<AnimationCtrl>();
  ctrl->enterName = "enter";
  ctrl->idleName = "idle";
  // No clip of this name is added, which sets up the check that a bad name blocks nothing.
  ctrl->selectName = "missing";
  Step();
  ctrl->PlayEnterAni();
  EXPECT_TRUE(ctrl->IsInAnimation());
  ctrl->PlayIdleAni();
  Step(10);
  EXPECT_FALSE(anim->IsPlaying("idle")) << "ignored while the enter clip runs";
  // The first 10 steps fall within the 0.5 s enter clip, and the 35 steps in all outlast it.
  Step(25);
  EXPECT_FALSE(ctrl->IsInAnimation());
  ctrl->PlayIdleAni();
  EXPECT_FALSE(ctrl->IsInAnimation()) << "a looping clip never blocks";
  Step(30);
  EXPECT_TRUE(anim->IsPlaying("idle"));
  ctrl->PlaySelectAni();  // names no clip: nothing changes, nothing blocks
  ctrl->PlayQuitAni();    // no name at all
  EXPECT_FALSE(ctrl->IsInAnimation());
  EXPECT_TRUE(go->SendMessage("PlayEnterAni"));
}

TEST_F(ClipRecordsTest, RenderQueueFollowsTheWidgetsDrawCall) {
  auto* uiRoot = engine::GameObject::Create("UIRoot");
  auto* root = uiRoot->AddComponent<engine::ui::UIRoot>();
  auto* sprite = engine::GameObject::Create("Sprite", uiRoot->transform())
                     ->AddComponent<engine::ui::UISprite>();
  sprite->spriteName = "jinbi";
  auto* model = engine::GameObject::Create("Model");
  auto* renderer = model->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterials({std::make_shared<engine::Material>("Lit")});
  auto* mod = model->AddComponent<RenderQueueModifier>();
  mod->m_target = sprite;
  Step();
  EXPECT_EQ(renderer->sharedMaterial()->renderQueue, 2000) << "nothing before the widget is drawn";
  struct Case {
    RenderQueueModifier::RenderType type;
    int offset;
  } cases[] = {{RenderQueueModifier::RenderType::FRONT, 2},
               {RenderQueueModifier::RenderType::MID, 1},
               {RenderQueueModifier::RenderType::BACK, -2}};
  for (const auto& c : cases) {
    mod->m_type = c.type;
    engine::DrawList2D list;
    // Building the draw list is what gives the widget its queue, so it has to come before the Step
    // in which the modifier reads it. A widget at 3000 puts the model at 3002 for FRONT, 3001 for
    // MID and 2998 for BACK.
    root->BuildDrawList(list, 540, 960);
    ASSERT_GE(sprite->RenderQueue(), 3000);
    Step();
    EXPECT_EQ(renderer->materials()[0]->renderQueue, sprite->RenderQueue() + c.offset);
  }
}

}  // namespace
