/*
 * Turns row data into widget states for the leaderboard rows. Each RefreshUI takes the variant
 * alternative it understands; with any other, TopRunCell destroys its object while the two header
 * types leave theirs unchanged. TopRunCell first copies the entry and the player's details into
 * itself, then runs its smaller Refresh methods, which read those copies and can be called again
 * on their own, as when a picture arrives.
 */
#include "src/server/RankCell.h"

#include "engine/core/GameObject.h"
#include "src/profile/Strings.h"
#include "src/server/ImageManager.h"
#include "src/server/RankUi.h"
#include "src/server/SecondManager.h"
#include "src/server/ServerManager.h"

ENGINE_DEFINE_COMPONENT(RankCell)
ENGINE_DEFINE_COMPONENT(TopRunCell)
ENGINE_DEFINE_COMPONENT(RankRewardCell)
ENGINE_DEFINE_COMPONENT(TopRunTipCell)
using namespace rank_ui;

// Replaces the first {0} only, so "Lv {0}" with "7" gives "Lv 7"; text without the mark comes back
// unchanged.
std::string rank_ui::Format(const std::string& text, const std::string& a) {
  std::string out = text;
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, a);
  return out;
}

void TopRunCell::Awake() { Show(vipTip, false); }

void TopRunCell::RefreshUI(const RankCellData& obj) {
  const TopRun* t = std::get_if<TopRun>(&obj);
  if (!t) {
    engine::Destroy(gameObject());
    return;
  }
  _data = *t;
  TopRunInfo& info = ServerManager::Instance().GetTopRunInfo(_data.userId);
  // info is a reference, so the player's VIP mark is stored in the shared record before it is
  // copied to _info.
  if (_data.userId == SecondManager::Instance().userId()) info.isVip = "yes";
  _info = info;
  // Ranks 1 to 3 use the top widgets and index medals by rank - 1, so rank 2 gives "2sc_icon". The
  // test also keeps zero and negative ranks out of the array.
  bool top = _data.rank >= 1 && _data.rank <= 3;
  Show(rankSpr, top);
  static const char* medals[] = {"1st_icon", "2sc_icon", "3rd_icon"};
  if (top) Sprite(rankSpr, medals[_data.rank - 1]);
  Show(rankLbl, true);
  Text(rankLbl, std::to_string(_data.rank));
  Show(top ? scroeTopLbl : scroeLbl, true);
  Show(top ? scroeLbl : scroeTopLbl, false);
  Text(top ? scroeTopLbl : scroeLbl, std::to_string(_data.highestScore));
  Show(fillTopSpr, top);
  Show(fillSpr, !top);
  RefreshPlayerName();
  RefreshCoutryCode();
  RefreshImage();
  RefreshPlayrLevel();
}

void TopRunCell::RefreshPlayerName() {
  bool top = _data.rank >= 1 && _data.rank <= 3;
  Show(top ? playerNameToplbl : playerNamelbl, true);
  Show(top ? playerNamelbl : playerNameToplbl, false);
  OutsideText(top ? playerNameToplbl : playerNamelbl, _info.playerName);
}

void TopRunCell::RefreshCoutryCode() {
  if (countrySpr.Get()) Sprite(countrySpr, _info.countryCode + "@2x");
}

void TopRunCell::RefreshImage() {
  bool top = _data.rank >= 1 && _data.rank <= 3;
  Show(avatarTopSpr, top);
  Show(avatarSpr, !top);
  engine::Ref<engine::ui::UITexture>& on = top ? headTopTxt : headTxt;
  engine::Ref<engine::ui::UITexture>& off = top ? headTxt : headTopTxt;
  Show(off, false);
  Picture p = _info.pictureUrl ? ImageManager::Instance().GetTexture(*_info.pictureUrl) : nullptr;
  // A missing picture hides both texture widgets, the unused one having been hidden above.
  Show(on, p != nullptr);
  if (auto* w = on.Get()) w->SetMainTexture(p);
}

void TopRunCell::RefreshPlayrLevel() {
  if (playerLevelLbl.Get())
    Text(playerLevelLbl, Format(Strings::Get(LanguageKey::RANK_SCREEN_LV_LABEL), _info.playerLevel));
}

void RankRewardCell::Refresh(int min, int max, int coin, int key) {
  std::string places;
  // Equal bounds name one place, a max of 0 or less an open end, and the rest a range: 4 and 10
  // give "4-10". Equality is tested first, so it wins when both bounds are 0.
  if (min == max)
    places = Format(Strings::Get(LanguageKey::RANK_TOP_REWARD_01), std::to_string(min));
  else if (max <= 0)
    places = Format(Strings::Get(LanguageKey::RANK_TOP_REWARD_03), std::to_string(min));
  else
    places = Format(Strings::Get(LanguageKey::RANK_TOP_REWARD_02),
                    std::to_string(min) + "-" + std::to_string(max));
  Text(rankID, places);
  Show(keySpr, key != 0);
  Show(keyAmount, key != 0);
  Text(keyAmount, std::to_string(key));
  Text(coinAmount, std::to_string(coin));
}

void RankRewardCell::RefreshUI(const RankCellData& obj) {
  if (const RankReward* r = std::get_if<RankReward>(&obj))
    Refresh(r->min, r->max, r->coinReward, r->keyReward);
}

void TopRunTipCell::RefreshUI(const RankCellData& obj) {
  const TopRun* t = std::get_if<TopRun>(&obj);
  // A repeated rank is skipped, since the title and cups already show it.
  if (!t || t->rank == _rankId) return;
  _rankId = t->rank;
  const char* cup = nullptr;
  LanguageKey key = LanguageKey::TOPRUN_RANK0_TITLE;
  const engine::Color* color = nullptr;
  // Cup headers are marked by negative ranks: -1 gold, -2 silver, -3 copper. Another value takes
  // the gold title text but leaves the colour and cups as they were.
  if (_rankId == -1) {
    color = &goldColor;
    cup = "AX_cup_Gold";
  } else if (_rankId == -2) {
    color = &silveryColor;
    cup = "AX_cup_Silver";
    key = LanguageKey::TOPRUN_RANK1_TITLE;
  } else if (_rankId == -3) {
    color = &copperColor;
    cup = "AX_cup_Copper";
    key = LanguageKey::TOPRUN_RANK2_TITLE;
  }
  if (auto* l = title.Get()) {
    if (color) l->color = *color;
    l->SetText(Strings::Get(key));
  }
  if (cup)
    for (auto& s : cupIcons) Sprite(s, cup);
}
