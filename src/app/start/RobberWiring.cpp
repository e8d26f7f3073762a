/*
 * Fills RobberHooks with small functions through which robber code reaches the character, its
 * rendering, the robber pool and the in-game screen. The functions capture nothing and look up
 * each singleton when called, so wiring can happen before those objects exist. While one is
 * missing, queries give null, false or 0 and commands do nothing. UnwiredRobberHooks then lists
 * the hooks still empty.
 */
#include "src/app/start/RobberWiring.h"

#include "src/app/start/GlobalInit.h"
#include "src/run/Character.h"
#include "src/run/CharacterRendering.h"
#include "src/run/CharacterRenderingEffects.h"
#include "src/track/RobberHooks.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/UIScreenController.h"

void WireRobbers(RobberHooks& h) {
  // Hands out the address of GlobalInit's own list, not a copy, so changes by the caller are
  // changes to the shared pool.
  h.pool = []() -> std::vector<engine::Ref<RobberModel>>* {
    GlobalInit* g = GlobalInit::Instance();
    return g ? &g->robbermodelList : nullptr;
  };
  h.poolHome = []() -> engine::Transform* {
    GlobalInit* g = GlobalInit::Instance();
    return g ? g->transform() : nullptr;
  };
  h.inAttackField = [] {
    Character* c = Character::Instance();
    return c && c->InAttackField;
  };
  h.setInAttackField = [](bool on) {
    if (Character* c = Character::Instance()) c->InAttackField = on;
  };
  h.setAimRobber = [](engine::Transform* t) {
    if (Character* c = Character::Instance()) c->AimRobber = t;
  };
  h.clearIntrackMoveContinue = [] {
    if (Character* c = Character::Instance()) c->IntrackMoveContinue = false;
  };
  h.robberMoveDir = [] {
    Character* c = Character::Instance();
    return c ? c->RobberMoveDir : 0;
  };
  h.setRobberMoveDir = [](int dir) {
    if (Character* c = Character::Instance()) c->RobberMoveDir = dir;
  };
  h.isRolling = [] {
    Character* c = Character::Instance();
    return c && c->IsRolling;
  };
  h.playRun = [](bool noattack) {
    if (CharacterRendering* r = CharacterRendering::Instance()) r->PlayRun(noattack);
  };
  h.playHitEffect = [](bool rolling) {
    CharacterRendering* r = CharacterRendering::Instance();
    // e can be non-null only when r is, so the body may use r without another check.
    if (CharacterRenderingEffects* e = r ? r->CharacterRenderingEffects() : nullptr)
      e->PlayRobberHitEffect(rolling, r->hitrobberAnimationName);
  };
  h.playDeathEffect = [](engine::Vector3 at) {
    CharacterRendering* r = CharacterRendering::Instance();
    if (CharacterRenderingEffects* e = r ? r->CharacterRenderingEffects() : nullptr)
      e->PlayRobberDeathEffect(at);
  };
  h.showHit = [] {
    UIScreenController* ui = UIScreenController::Instance();
    // The hit display is skipped unless the in-game screen is on top, even if an IngameScreen
    // instance exists.
    if (!ui || ui->GetTopScreenName() != "IngameUI") return;
    if (IngameScreen* screen = IngameScreen::Instance()) {
      screen->ShowHitRobber();
      screen->ShowHitRobberPoint();
    }
  };
}

void UnwiredRobberHooks(std::vector<std::string>& out) {
  // Checks the shared instance, so hooks wired into another RobberHooks object still count as
  // empty here.
  const RobberHooks& h = RobberHooks::Instance();
// The macro tests the member and turns its name into text, so the two cannot drift apart. A hook
// added to the struct needs its own line below, or its absence goes unreported.
#define GAME_ROBBER_HOOK(n) \
  if (!h.n) out.emplace_back("RobberHooks." #n)
  GAME_ROBBER_HOOK(pool);
  GAME_ROBBER_HOOK(poolHome);
  GAME_ROBBER_HOOK(inAttackField);
  GAME_ROBBER_HOOK(setInAttackField);
  GAME_ROBBER_HOOK(setAimRobber);
  GAME_ROBBER_HOOK(clearIntrackMoveContinue);
  GAME_ROBBER_HOOK(robberMoveDir);
  GAME_ROBBER_HOOK(setRobberMoveDir);
  GAME_ROBBER_HOOK(isRolling);
  GAME_ROBBER_HOOK(playRun);
  GAME_ROBBER_HOOK(playHitEffect);
  GAME_ROBBER_HOOK(playDeathEffect);
  GAME_ROBBER_HOOK(showHit);
#undef GAME_ROBBER_HOOK
}
