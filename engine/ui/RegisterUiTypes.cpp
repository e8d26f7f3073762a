/*
 * Makes the toolkit's components known to the engine in one call, with one registration for each
 * type. The includes bring in the class definitions, and some headers define several of them:
 * SpringPanel, UIButton and UISlider, for example, have no include named after them. Plain classes
 * such as UIAtlas are not components and so do not appear here.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/ui/SpringPosition.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonColor.h"
#include "engine/ui/UIClickAction.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISound.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

namespace engine {

// The list is alphabetical, not in order of inheritance: TweenAlpha comes before its base
// UITweener, so a registration cannot count on its base being registered already. Since a script
// writes this list, a line added by hand is lost when the script runs again; a new component
// belongs in its own header in this folder.
void RegisterUiTypes() {
  ENGINE_REGISTER_COMPONENT(ui::SpringPanel);
  ENGINE_REGISTER_COMPONENT(ui::SpringPosition);
  ENGINE_REGISTER_COMPONENT(ui::TweenAlpha);
  ENGINE_REGISTER_COMPONENT(ui::TweenColor);
  ENGINE_REGISTER_COMPONENT(ui::TweenPosition);
  ENGINE_REGISTER_COMPONENT(ui::TweenRotation);
  ENGINE_REGISTER_COMPONENT(ui::TweenScale);
  ENGINE_REGISTER_COMPONENT(ui::TweenSize);
  ENGINE_REGISTER_COMPONENT(ui::UIAnchor);
  ENGINE_REGISTER_COMPONENT(ui::UIButton);
  ENGINE_REGISTER_COMPONENT(ui::UIButtonColor);
  ENGINE_REGISTER_COMPONENT(ui::UIClickAction);
  ENGINE_REGISTER_COMPONENT(ui::UICollider);
  ENGINE_REGISTER_COMPONENT(ui::UIDragScrollView);
  ENGINE_REGISTER_COMPONENT(ui::UIEventListener);
  ENGINE_REGISTER_COMPONENT(ui::UIGrid);
  ENGINE_REGISTER_COMPONENT(ui::UIInput);
  ENGINE_REGISTER_COMPONENT(ui::UILabel);
  ENGINE_REGISTER_COMPONENT(ui::UIPanel);
  ENGINE_REGISTER_COMPONENT(ui::UIPlaySound);
  ENGINE_REGISTER_COMPONENT(ui::UIProgressBar);
  ENGINE_REGISTER_COMPONENT(ui::UIRect);
  ENGINE_REGISTER_COMPONENT(ui::UIRoot);
  ENGINE_REGISTER_COMPONENT(ui::UIScrollBar);
  ENGINE_REGISTER_COMPONENT(ui::UIScrollView);
  ENGINE_REGISTER_COMPONENT(ui::UISlider);
  ENGINE_REGISTER_COMPONENT(ui::UISprite);
  ENGINE_REGISTER_COMPONENT(ui::UITable);
  ENGINE_REGISTER_COMPONENT(ui::UITexture);
  ENGINE_REGISTER_COMPONENT(ui::UIToggle);
  ENGINE_REGISTER_COMPONENT(ui::UITweener);
  ENGINE_REGISTER_COMPONENT(ui::UIWidget);
}

}  // namespace engine
