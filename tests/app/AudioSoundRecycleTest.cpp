/*
 * Tests the pools of sound copies that AudioPlayer keeps per clip, driven through its play calls
 * and checked on the pool's recycleItems. The fixture builds a manager with two half-second clips:
 * Hr_coin gets its full pool of 20 copies at start, hit gets a pool with its first positional
 * play. A play takes a copy, marks it in use and places it; once the clip's length has passed in
 * simulated frames, the copy counts as idle again. Clip length and frame step have to agree, since
 * the waits are counted in frames.
 */
#include "src/app/AudioSoundRecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "src/app/AudioPlayer.h"
#include "tests/support/WorldFixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Vector3;

namespace {

// Twelve steps make 0.6 s, just past the half-second clips, while eleven make 0.55 s, just past
// the 0.5 s delay used below.
constexpr double kFrameDt = 0.05;

class AudioSoundRecycleTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    GameObject* go = GameObject::Create("AudioPlayer");
    // The object stays inactive until both sounds are listed, so the manager's start-up finds
    // Hr_coin in the list when it fills pools.
    go->SetActive(false);
    player = go->AddComponent<AudioPlayer>();
    // "Hr_coin" is filled when the manager starts; "hit" is not.
    for (const char* name : {"Hr_coin", "hit"}) {
      AudioPlayer::AudioClipInfo e;
      e.Clip = AudioClip::Create(name, 500, 1, 1000);  // half a second
      e.minPitch = e.maxPitch = 1;
      player->sounds.push_back(e);
    }
    go->SetActive(true);
  }
  void Frames(int n) { Step(n, kFrameDt); }
  // Counts the items still held by a play; an idle copy stays in recycleItems, so the size of the
  // list alone can't tell.
  static int Busy(const AudioSoundRecycle* pool) {
    int n = 0;
    for (const auto& item : pool->recycleItems) n += item->IsUsing() ? 1 : 0;
    return n;
  }

  AudioPlayer* player = nullptr;
};

TEST_F(AudioSoundRecycleTest, PoolsLiveUnderRecycleAndTheirCopiesUnderThePool) {
  AudioSoundRecycle* coins = player->GetAudioSourceRecycle("Hr_coin");
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->gameObject()->Name(), "Hr_coin_recycle");
  EXPECT_EQ(coins->transform()->Parent(), player->transform()->Find("Recycle"));
  EXPECT_EQ(coins->origGo.Get(), player->GetAudioSource("Hr_coin")->gameObject());
  ASSERT_EQ(coins->recycleItems.size(), 20u);
  for (const auto& item : coins->recycleItems) {
    ASSERT_TRUE(item->audio);
    EXPECT_EQ(item->audio->transform()->Parent(), coins->transform());
    EXPECT_FALSE(item->IsUsing());
    EXPECT_FALSE(item->audio->isPlaying()) << "warmed copies wait idle";
  }
  EXPECT_EQ(player->GetOrNewAudioSourceRecycle("Hr_coin"), coins);
  EXPECT_EQ(player->GetAudioSourceRecycle("hit"), nullptr) << "made on first use";
  EXPECT_EQ(player->GetOrNewAudioSourceRecycle("nothing"), nullptr);
}

TEST_F(AudioSoundRecycleTest, PositionalPlaysFillThePoolThenReuseFinishedCopies) {
  std::vector<Vector3> at;
  for (int i = 0; i < 21; ++i) {
    at.push_back({static_cast<float>(i), 0, 100});
    // Each play differs in position and pitch, so a copy can be matched to the play that took it:
    // play 3 is at x = 3 with pitch 1.03.
    player->PlaySound("hit", 1.0f + i * 0.01f, at.back());
  }
  AudioSoundRecycle* pool = player->GetAudioSourceRecycle("hit");
  ASSERT_TRUE(pool);
  ASSERT_EQ(pool->recycleItems.size(), 20u) << "the 21st play found every copy busy";
  EXPECT_EQ(Busy(pool), 20);
  for (int i = 0; i < 20; ++i) {
    AudioSource* copy = pool->recycleItems[i]->audio;
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(copy->transform()->Parent(), pool->transform()) << "copies stay under the pool";
    EXPECT_EQ(copy->transform()->Position(), at[i]);
    EXPECT_FLOAT_EQ(copy->pitch, 1.0f + i * 0.01f);
  }

  Frames(12);  // past the clip's half second: every copy is given back
  EXPECT_EQ(Busy(pool), 0);
  EXPECT_FALSE(pool->recycleItems[0]->audio->isPlaying());
  player->PlaySound("hit", Vector3{5, 5, 5});
  EXPECT_EQ(pool->recycleItems.size(), 20u);
  EXPECT_TRUE(pool->recycleItems[0]->IsUsing()) << "the first finished copy is reused";
  EXPECT_EQ(pool->recycleItems[0]->audio->transform()->Position(), (Vector3{5, 5, 5}));
  EXPECT_FLOAT_EQ(pool->recycleItems[0]->audio->pitch, player->GetAudioSource("hit")->pitch);
  EXPECT_EQ(Busy(pool), 1);
}

TEST_F(AudioSoundRecycleTest, BelowItsSizeAPoolMakesNewCopiesEvenWithIdleOnes) {
  player->PlaySound("hit", Vector3{});
  Frames(12);
  AudioSoundRecycle* pool = player->GetAudioSourceRecycle("hit");
  ASSERT_EQ(pool->recycleItems.size(), 1u);
  EXPECT_FALSE(pool->recycleItems[0]->IsUsing());
  player->PlaySound("hit", Vector3{});
  EXPECT_EQ(pool->recycleItems.size(), 2u);
  EXPECT_FALSE(pool->recycleItems[0]->IsUsing());
}

TEST_F(AudioSoundRecycleTest, AWarmedPoolOnlyReusesItsCopies) {
  AudioSoundRecycle* coins = player->GetAudioSourceRecycle("Hr_coin");
  std::vector<const GameObject*> before;
  for (const auto& item : coins->recycleItems) before.push_back(item->audio->gameObject());
  AudioSource* coin = player->GetAudioSource("Hr_coin");
  // The three plays land at z = 0, 10 and 20 on items 0, 1 and 2, which is why item 2 is checked
  // for 20.
  for (int i = 0; i < 3; ++i) player->PlaySoundASR(coin, 2.0f, Vector3{0, 0, i * 10.0f});
  ASSERT_EQ(coins->recycleItems.size(), 20u);
  EXPECT_EQ(Busy(coins), 3);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(coins->recycleItems[i]->audio->gameObject(), before[i]);
  EXPECT_EQ(coins->recycleItems[2]->audio->transform()->Position(), (Vector3{0, 0, 20}));

  coins->Pause();
  EXPECT_FALSE(coins->recycleItems[0]->audio->isPlaying());
  // Resumed first, so that the check after Stop does not pass merely because the copy was still
  // paused.
  coins->recycleItems[0]->audio->UnPause();
  coins->Stop();
  EXPECT_FALSE(coins->recycleItems[0]->audio->isPlaying());
}

TEST_F(AudioSoundRecycleTest, ADelayedPositionalPlayWaitsAndTheCopiesGoWithThePool) {
  // The 0.5 is the delay: after 5 frames (0.25 s) no pool exists yet, after 11 (0.55 s) there is
  // one with a single busy copy.
  player->PlaySound("hit", 0.5f, 1.0f, Vector3{1, 0, 0});
  Frames(5);
  EXPECT_EQ(player->GetAudioSourceRecycle("hit"), nullptr);
  Frames(6);
  AudioSoundRecycle* pool = player->GetAudioSourceRecycle("hit");
  ASSERT_TRUE(pool);
  EXPECT_EQ(Busy(pool), 1);

  // The Ref tests false once its object is destroyed, so the copy's end can be seen without
  // touching a dead object.
  engine::Ref<AudioSource> copy = pool->recycleItems[0]->audio;
  engine::Destroy(pool->gameObject());
  Frames(1);
  EXPECT_FALSE(copy) << "no copy is left behind at the scene root";
  Frames(12);  // the play that held the copy ends without touching the dead pool
  player->PlaySound("hit", Vector3{});
  AudioSoundRecycle* fresh = player->GetAudioSourceRecycle("hit");
  ASSERT_TRUE(fresh) << "a new pool replaces the dead one";
  EXPECT_EQ(Busy(fresh), 1);
}

}  // namespace
