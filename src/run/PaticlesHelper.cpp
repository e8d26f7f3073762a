/*
 * Collects the particle systems below the object on waking, together with their emission rates,
 * and then switches them as one group. Systems that have since gone are skipped.
 */
#include "src/run/PaticlesHelper.h"

#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(PaticlesHelper)

void PaticlesHelper::Awake() {
  particles.clear();
  rates.clear();
  for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles.emplace_back(p);
    rates.push_back(p->emission.rateOverTime);
  }
}

void PaticlesHelper::Play() {
  for (auto& p : particles)
    if (p) p->Play();
  IsPlaying = true;
}

void PaticlesHelper::Stop() {
  for (auto& p : particles)
    if (p) p->Stop();
  IsPlaying = false;
}

void PaticlesHelper::SprintPlay() {
  for (auto& p : particles)
    if (p) {
      // Shown before playing, because SprintStop leaves the object inactive.
      p->gameObject()->SetActive(true);
      p->Play();
    }
  IsPlaying = true;
}

void PaticlesHelper::SprintStop() {
  for (auto& p : particles)
    if (p) {
      p->Stop();
      p->gameObject()->SetActive(false);
    }
  IsPlaying = false;
}

// Scales from the stored rates, so repeated calls do not compound: a stored 20 with rate 0.5 gives
// 10 each time.
void PaticlesHelper::SetEmission(float rate) {
  for (size_t i = 0; i < particles.size() && i < rates.size(); ++i)
    if (particles[i]) particles[i]->emission.rateOverTime = rates[i] * rate;
}
