/*
 * Checks four small helpers that run code shares: layer lookup by name, the low-performance device
 * rule, cached shader property ids and smooth damping. The tests are independent; the layer test
 * also reads the log capture its fixture provides.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/core/PropertyId.h"
#include "src/run/DeviceInfo.h"
#include "src/common/Layers.h"
#include "src/common/Shaders.h"
#include "src/run/SmoothDamp.h"
#include "tests/support/WorldFixture.h"

namespace {

class SharedRecordsTest : public testing_support::WorldFixture {};

TEST_F(SharedRecordsTest, LayersResolveByNameAndMissingOnesLogEachBuild) {
  Layers& l = Layers::Init();
  EXPECT_EQ(l.Default, 0);
  EXPECT_EQ(l.HIT, engine::LayerMask::NameToLayer("Hit"));
  EXPECT_GE(l.Character, 0);
  // Must come before the failed lookup below, which writes to the same log.
  EXPECT_EQ(log->Errors(), 0) << "the project has every layer the game names";
  EXPECT_EQ(Layers::FindLayer("NoSuchLayer"), -1);
  EXPECT_TRUE(log->Contains("Could not find layer 'NoSuchLayer'."));
  // The -1 of a failed lookup can't be used as a shift count, so it has to map to no bits.
  EXPECT_EQ(Layers::MaskOf(-1), 0) << "a missing layer gives an empty ray mask";
  EXPECT_EQ(&Layers::Instance(), &Layers::Instance());
}

TEST_F(SharedRecordsTest, LowPerformanceRule) {
  // Four cores pass even with 128 and 16 of memory, while three cores without a readable revision
  // fail despite 4096 and 1024. The two-core rows each spoil one part of the passing row, such as
  // graphics memory 249 instead of 256.
  struct Case {
    int cpus;
    const char* desc;
    int mem, gfx;
    bool low;
  } cases[] = {
      {4, "anything", 128, 16, false},           {2, "ARMv7 rev 7 (v7l)", 1024, 256, false},
      {2, "ARMv7 rev 7", 1024, 256, true},       {2, "ARMv7 rev 5 (v7l)", 1024, 256, true},
      {1, "ARMv7 rev 7 (v7l)", 1024, 256, true}, {2, "ARMv7 rev 7 (v7l)", 1024, 249, true},
      {2, "ARMv7 rev x (v7l)", 1024, 256, true}, {3, "no revision", 4096, 1024, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DeviceInfo::isDeviceLowPerformance(c.cpus, c.desc, c.mem, c.gfx), c.low) << c.desc;
}

TEST_F(SharedRecordsTest, ShaderIdsAreLookedUpOnceAndMatchTheEngine) {
  Shaders& a = Shaders::Instance();
  EXPECT_EQ(&a, &Shaders::Instance());
  EXPECT_EQ(a.MainTex, engine::PropertyId::ToId("_MainTex"));
  EXPECT_EQ(a.Alpha, engine::PropertyId::ToId("_Alpha"));
  EXPECT_NE(a.ClipTex, a.ClipSharpness);
}

TEST_F(SharedRecordsTest, SmoothDampConvergesWithoutOvershoot) {
  SmoothDampFloat f(0, 0.3f);
  f.target = 10;
  float last = 0;
  for (int i = 0; i < 120; ++i) {
    f.Update(1 / 60.0f);
    // Together the two bounds demand a climb that never turns back or passes the target.
    EXPECT_GE(f.value, last);
    EXPECT_LE(f.value, 10.0f);
    last = f.value;
  }
  // 120 steps of 1/60 make 2 s, over six times the 0.3 smoothing time.
  EXPECT_NEAR(f.value, 10, 0.05);
  SmoothDampVector3 v({0, 0, 0}, 0.2f);
  v.target = {1, -1, 2};
  for (int i = 0; i < 120; ++i) v.Update(1 / 60.0f);
  EXPECT_NEAR(v.value.z, 2, 0.01);
}

}  // namespace
