/*
 * Switches track pickups between collectable and hidden, and turns a collected one into its
 * effects. Collect passes the runner's PickupParticles to NotifyPickup; the base disables the
 * pickup, calls the OnPickup hook and may roll the skills, while a chest records itself in the run
 * statistics. PickupParticles holds the melody counters that CoinPitch reads and advances with
 * each coin. Its Start subscribes to the flypack and pause events that reset a counter or stop the
 * effects, and OnDestroy must undo both.
 */
#include "src/pickups/IPickup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/app/AudioPlayer.h"
#include "src/pickups/PickupSkills.h"
#include "src/run/Character.h"
#include "src/run/Flypack.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/track/TrackController.h"

ENGINE_DEFINE_COMPONENT(IPickup)
ENGINE_DEFINE_COMPONENT(ChestPickup)
ENGINE_DEFINE_COMPONENT(PickupParticles)

// ---------------------------------------------------------------- IPickup

void IPickup::SetGlowVisible(Glow* glow, bool visible) {
  if (glow) glow->SetVisible(visible);
}

void IPickup::SetVisible(bool visible) {
  if (engine::Renderer* r = meshRenderer.Get()) r->SetEnabled(visible);
  SetGlowVisible(glow.Get(), visible);
  for (const auto& ref : meshrenderers)
    if (engine::Renderer* r = ref.Get()) r->SetEnabled(visible);
}

void IPickup::OnActivate() {
  if (engine::Collider* c = PickupCollider()) c->SetEnabled(true);
  SetVisible(true);
  canPickup = true;
}

void IPickup::OnDeactivate() {
  SetVisible(false);
  if (engine::Collider* c = PickupCollider()) c->SetEnabled(false);
  canPickup = false;
}

void IPickup::Activate() {
  gameObject()->SetActive(true);
  OnActivate();
}

void IPickup::Deactivate() {
  OnDeactivate();
  gameObject()->SetActive(false);
}

void IPickup::Collect(Character& runner) {
  NotifyPickup(runner.CharacterPickupParticleSystem.Get());
}

void IPickup::NotifyPickup(PickupParticles* pickupParticles) {
  // The pickup is switched off before OnPickup runs, so a subclass's hook already finds it hidden
  // and no longer collectable.
  if (engine::Collider* c = PickupCollider()) c->SetEnabled(false);
  SetVisible(false);
  canPickup = false;
  OnPickup(pickupParticles);
  // Checked after OnPickup, so a pickup's own behaviour comes before the attachments the skills
  // may add.
  if (!IsCanPickupAttachment) return;
  PickupSkills::RollAll();
}

// ---------------------------------------------------------------- ChestPickup

void ChestPickup::OnActivate() {
  if (engine::Renderer* r = meshRenderer.Get()) r->SetEnabled(true);
  for (const auto& ref : meshrenderers)
    if (engine::Renderer* r = ref.Get()) r->SetEnabled(true);
  if (engine::Collider* c = pickupCollider.Get()) c->SetEnabled(true);
  // A chest does not derive from IPickup, so it repeats the renderer and collider switching and
  // borrows only this static helper.
  IPickup::SetGlowVisible(glow.Get(), true);
  canPickup = true;
}

void ChestPickup::OnDeactivate() {
  if (engine::Renderer* r = meshRenderer.Get()) r->SetEnabled(false);
  for (const auto& ref : meshrenderers)
    if (engine::Renderer* r = ref.Get()) r->SetEnabled(false);
  if (engine::Collider* c = pickupCollider.Get()) c->SetEnabled(false);
  IPickup::SetGlowVisible(glow.Get(), false);
  canPickup = false;
}

void ChestPickup::Collect(Character& runner) {
  NotifyPickup(runner.CharacterPickupParticleSystem.Get());
}

void ChestPickup::NotifyPickup(PickupParticles* pickupParticles) {
  // OnDeactivate at the end clears the flag, so a second touch is ignored until OnActivate sets it
  // again.
  if (!canPickup) return;
  GameStats& stats = GameStats::Instance();
  TrackController* tc = TrackController::Instance();
  // Read before the increment below: chests with indexes 0, 1 and 2 add 1, 2 and 4, which makes 7.
  // Adding equals setting a bit only while each index is used once.
  int index = tc ? tc->nextChestIndex : 0;
  // A run has at most five chests, so the bit never reaches the sign.
  stats.chestPickups(stats.chestPickups() + static_cast<int>(1u << (index % 32)));
  if (tc) ++tc->nextChestIndex;
  if (pickupParticles) pickupParticles->PickedupPowerUp();
  stats.AddScoreForPickup(PropType::chest);
  OnDeactivate();
}

// ---------------------------------------------------------------- PickupParticles

engine::Vector3& PickupParticles::coinEfxOffset() {
  struct Offset {
    engine::Vector3 v{0, 0, 1.2f};
  };
  return engine::World::Current().Service<Offset>().v;
}

void PickupParticles::Start() {
  if (Flypack* f = Flypack::Instance())
    flypackStopId_ = f->OnStop.Add(engine::WhileAlive(this, [this] { flyCount = 0; }));
  if (Game* g = Game::Instance())
    pauseId_ = g->OnPauseChange.Add(engine::WhileAlive(this, [this](bool paused) {
      if (paused) StopEffects();
    }));
}

// A zero id means Start found no such object to subscribe to. Both objects are looked up again
// because they may be gone by now.
void PickupParticles::OnDestroy() {
  if (flypackStopId_ != 0)
    if (Flypack* f = Flypack::Instance()) f->OnStop.Remove(flypackStopId_);
  if (pauseId_ != 0)
    if (Game* g = Game::Instance()) g->OnPauseChange.Remove(pauseId_);
  flypackStopId_ = pauseId_ = 0;
}

namespace {
// The heights of the ground and the raised surfaces (train roofs, ramps) a runner stands on.
bool OnGroundHeight(float y) {
  // Both bounds are exclusive, so near(10) accepts heights between 9.95 and 10.05.
  auto near = [y](float h) { return y > h - 0.05f && y < h + 0.05f; };
  return y < 0.1f || (y > 8.795f && y < 8.805f) || near(10) || near(29) || near(35);
}
}  // namespace

// The two melodies reset each other: a coin above 80 clears coinStairway and a lower one clears
// flyCount, so each starts afresh after a change of height.
float PickupParticles::CoinPitch(float y) {
  if (y > 80) {
    coinStairway = 0;
    // The count is raised after the curve is read, so the first coin reads 0 and the 25th reads 24
    // / 48 = 0.5. An empty curve gives 0 octaves, which is pitch 1.
    float octaves = compressCurve.length() > 0 ? compressCurve.Evaluate(flyCount / 48.0f) : 0;
    ++flyCount;
    return std::pow(2.0f, octaves);
  }
  flyCount = 0;
  int step = 0;
  if (OnGroundHeight(y)) {
    coinStairway = 0;
  } else {
    // Step 0 belongs to the ground, so the first raised coin plays step 1. The climb holds at the
    // last entry, step 16, instead of wrapping.
    if (coinStairway < static_cast<int>(slendro.size()) - 1) ++coinStairway;
    step = coinStairway % static_cast<int>(slendro.size());
  }
  // The factor 0.5 cancels the octave built into the table: entry 12 gives 2 * 0.5 = 1, entry 13
  // about 1.06 and entry 28 about 2.52.
  return std::pow(2.0f, slendro[step] / 12.0f) * 0.5f;
}

void PickupParticles::PickedupCoin(IPickup* pickup) {
  engine::Vector3 at = pickup ? pickup->transform()->Position() : transform()->Position();
  float pitch = CoinPitch(at.y);
  if (AudioPlayer* audio = AudioPlayer::Instance()) {
    if (engine::AudioSource* source = audio->GetAudioSource("Hr_coin"))
      audio->PlaySoundASR(source, pitch, at);
    else
      audio->PlaySound("Hr_coin", pitch, at);
  }
  if (engine::ParticleSystem* ps = coinPs.Get()) ps->Play();
}
