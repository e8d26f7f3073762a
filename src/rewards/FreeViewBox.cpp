/*
 * Drops a tappable box into the menu when a free video is due. Update polls the views left and the
 * stored next time, and switches between hidden and shown through HideBox and Drop, with IsShowBox
 * as the state. Hiding moves the box 1000 units up instead of deactivating its object, so Update
 * can go on checking. A tap on the shown box opens the video popup.
 */
#include "src/rewards/FreeViewBox.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"
#include "src/app/AudioPlayer.h"
#include "src/app/LoadingState.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Utility.h"
#include "src/rewards/WatchFreeViewPopup.h"
#include "src/run/Game.h"
#include "src/ui/MainScreen.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(FreeViewBox)

namespace {
constexpr float kAway = 1000;
bool TimeHasCome() {
  // The stored time is read before now: a missing one reads as the moment it is read, which
  // must not come out later than now.
  DateTime next = Utility::GetDateTimeInPlayerPrefs(WatchFreeViewPopup::kNextTimeKey);
  DateTime now = Clock::UtcNow();
  return next <= now;
}
bool OnlyMenu() {
  UIScreenController* c = UIScreenController::Instance();
  return c && c->GetTopScreenName() == "FrontUI" && c->IsPopupQueueEmpty();
}
}  // namespace

void FreeViewBox::Start() {
  anim = gameObject()->GetComponent<engine::Animation>();
  game = Game::Instance();
  // Drop returns the box to this position. HideBox also offsets from it, not from the current one,
  // so hiding twice does not move the box higher.
  originPos = transform()->Position();
  transform()->SetPosition(originPos + engine::Vector3{0, kAway, 0});
  if (Game* g = game.Get()) {
    engine::Ref<FreeViewBox> self(this);
    introListener_ = g->OnIntroRun.Add([self] {
      if (!self || !self->enabled()) return;
      // Cleared so that Update can drop the box again once the menu is back.
      self->IsShowBox = false;
      if (auto* a = self->anim.Get()) a->Stop();
      self->HideBox();
    });
  }
  if (auto* p = ps.Get()) p->Stop();
}

void FreeViewBox::OnDestroy() {
  if (Game* g = game.Get()) g->OnIntroRun.Remove(introListener_);
}

void FreeViewBox::HideBox() {
  transform()->SetPosition(originPos + engine::Vector3{0, kAway, 0});
  if (auto* p = ps.Get()) p->Stop();
}

bool FreeViewBox::MenuStandsAlone() {
  Game* g = Game::Instance();
  return PlayerInfo::Instance().tutorialStep() > 2 && LoadingState::Done() && g &&
         g->IsInTopMenu.Value() && OnlyMenu();
}

void FreeViewBox::Drop() {
  IsShowBox = true;
  transform()->SetPosition(originPos);
  if (auto* a = anim.Get()) {
    a->Play("Box_fall");
    a->CrossFadeQueued("Prop_box_Alert");
  }
  if (auto* p = ps.Get()) p->Play();
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("prop_box_fall_sfx");
}

void FreeViewBox::Update() {
  int left = PlayerInfo::Instance().watchFreeVideoTime();
  // A shown box goes away when the views run out or the next time has moved into the future. No
  // views left also disables the component; a future time leaves it polling for the next drop.
  // MenuStandsAlone guards only the drop, so a popup opening over the menu does not hide the box.
  if (IsShowBox && (left <= 0 || !TimeHasCome())) {
    HideBox();
    if (auto* a = anim.Get()) a->Stop();
    IsShowBox = false;
    if (left <= 0) {
      SetEnabled(false);
      return;
    }
  }
  if (!IsShowBox && left > 0 && TimeHasCome() && MenuStandsAlone()) Drop();
  if (IsShowBox && Tapped()) OnClick();
}

bool FreeViewBox::Tapped() const {
  if (!engine::Input::GetMouseButtonUp(0)) return false;
  engine::Vector3 at = engine::Input::mousePosition();
  // A button of the menu over the box takes the tap.
  if (auto* ui = engine::ui::UIEventSystem::Find())
    if (ui->Raycast({at.x, at.y})) return false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Ray ray = cam->ScreenPointToRay(at);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit)) return false;
  engine::GameObject* go = hit.gameObject();
  // The collider hit may sit on a child object, so hits below the box count as well.
  return go && (go == gameObject() || go->transform()->IsChildOf(transform()));
}

void FreeViewBox::OnClick() {
  // OnlyMenu also proves that the screen controller exists, which the unchecked call after it
  // relies on.
  if (!OnlyMenu() || MainScreen::GoBtnTutorial_noBoxFree()) return;
  UIScreenController::Instance()->PushPopup(WatchFreeViewPopup::kPopupName);
}
