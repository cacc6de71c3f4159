/*
 * Lists the veins with their levels and gains, raises one vein or all of them, and speaks the
 * outcome. fillVeinList rebuilds the shown and spoken texts from the config table and VeinMgr:
 * vein bars first, then the raise-all, break reward and explanation entries. A double tap sends
 * the upgrade through VeinMgr, and the result comes back as an event whose handler calls
 * SpeakResult. That locks double taps and swipes through mCanDouble until the speech ends, then
 * refills the list with the current levels. mResultSerial lets only the newest speech release the
 * lock.
 */
#include "features/growth/FreedomPanel.h"

#include <algorithm>
#include <cstdint>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/growth/VeinEvent.h"
#include "features/growth/VeinMgr.h"
#include "hub/IBag.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace growth {

namespace {

VeinMgr& Mgr() {
  return VeinMgr::Instance();
}

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// An unknown item gives an empty string, so the sentence around it is still built, just without a
// name.
std::string ItemName(int itemCfgId, bool tts) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemCfgId);
  if (item == nullptr) return {};
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void FreedomPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("FreedomPanel");
  ViewManager::GetInstance().addView(this);
}

void FreedomPanel::onInit() {
  InitMenuAndList();
}

void FreedomPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinList([this](int index) { OnTouchSelect(index); });
  Join(VeinEvent::OnSUpLevelVein,
       [this](int proptype, int addlevel) { OnSUpLevelVein(proptype, addlevel); });
  Join(VeinEvent::OnSAllUpLevelVein,
       [this](const vein::msg::SAllUpLevelVein& m) { OnSAllUpLevelVein(m); });
  // A result speech still pending from an earlier show must not keep this one locked.
  mCanDouble = true;
  // Makes the end callback of an older speech return early, so it cannot reset the menu or refill
  // the list during this show.
  ++mResultSerial;
  mMenu = Menu::Menu;
  ShowBar();
  // Must come before tips, which reads the texts and the index set here.
  fillVeinList(0);
  tips();
}

// --- The list --------------------------------------------------------------------------------

std::string FreedomPanel::PropName(int proptype) const {
  const cfg::VeinCfg* row = cfg::VeinCfg::Get(proptype);
  return row ? Utils::GetTTSText(row->propName, row->propPinyin) : std::string();
}

// Builds the shown and the spoken version in one pass so their wording stays in step: the screen
// text takes plain numbers, the speech takes numbers already turned into spoken text.
std::string FreedomPanel::BreakText(bool tts) const {
  auto text = [tts](int id, const Utils::TextArgs& args = {}) {
    return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
  };
  std::string out = text(TTS_BREAK_REWARD);
  const int breakId = Mgr().BreakLevelId();
  if (breakId < 1) {
    out += text(TTS_BREAK_NONE);
  } else {
    // Declared outside the check below because row may still point to it in the loop over the
    // attributes.
    cfg::VeinBreakCfg none;
    const cfg::VeinBreakCfg* row = cfg::VeinBreakCfg::Get(breakId);
    if (row == nullptr) {
      engine::Log::Error("[FreedomPanel.fillVeinList] no break row " + std::to_string(breakId));
      row = &none;
    }
    const std::pair<int, int> parts[] = {{TTS_HP, row->hp},           {TTS_PHY_ATK, row->patk},
                                         {TTS_MAG_ATK, row->matk},    {TTS_PHY_DEF, row->pdef},
                                         {TTS_MAG_DEF, row->mdef},    {TTS_XUAN_ATK, row->xuanatk},
                                         {TTS_XUAN_DEF, row->xuandef}};
    for (const auto& [nameId, value] : parts) {
      if (tts)
        out += text(TTS_BREAK_PROP_ADD, {Utils::GetTTSText(nameId), N(value)});
      else
        out += text(TTS_BREAK_PROP_ADD, {Utils::GetString(nameId), value});
    }
  }
  const int next = Mgr().GetNextVeinBreakLevel();
  // A next level of 0 or less leaves this sentence out.
  if (next > 0) out += tts ? text(TTS_BREAK_NEXT, {N(next)}) : text(TTS_BREAK_NEXT, {next});
  return out;
}

void FreedomPanel::fillVeinList(int index) {
  // The three lists are cleared and refilled together, since one bar index is used for all of
  // them. mVeinList covers the vein bars only.
  mVeinTxt.clear();
  mVeinTts.clear();
  mVeinList.clear();
  if (const cfg::VeinCfg::List* rows = cfg::VeinCfg::GetAllList()) {
    for (const auto& row : *rows) {
      const int level = Mgr().GetVeinLevel(row->propType);
      // Widened before multiplying, so the product is computed in 64 bits: a unit of 50 at level
      // 30 gives 1500.
      const std::int64_t total = static_cast<std::int64_t>(row->unitProp) * level;
      mVeinList.push_back(row->propType);
      Utils::TextArgs shown{row->veinName, level, row->propName, row->unitProp, total};
      Utils::TextArgs spoken{Utils::GetTTSText(row->veinName, row->veinPinyin), N(level),
                             Utils::GetTTSText(row->propName, row->propPinyin), N(row->unitProp),
                             N(total)};
      int id = TTS_VEIN_MAXLEVEL;
      // Below the limit the text takes a sixth argument, the item needed for the next level. At
      // the limit the other text is used with five.
      if (level < row->levelLimit) {
        id = TTS_VEIN_NO_MAXLEVEL;
        shown.push_back(ItemName(row->needitem, false));
        spoken.push_back(ItemName(row->needitem, true));
      }
      mVeinTxt.push_back(Utils::GetString(id, shown));
      mVeinTts.push_back(Utils::GetTTSText(id, spoken));
    }
  }
  // The order of these entries matters: OnDoubleTap expects raise-all right after the veins, and
  // tips recognises the explanation by its being last.
  mVeinTxt.push_back(Utils::GetString(TTS_ONEKEY_VEIN));
  mVeinTts.push_back(Utils::GetTTSText(TTS_ONEKEY_VEIN));
  mVeinTxt.push_back(BreakText(false));
  mVeinTts.push_back(BreakText(true));
  mVeinTxt.push_back(Utils::GetString(TTS_VEIN_EXPLAIN));
  mVeinTts.push_back(Utils::GetTTSText(TTS_VEIN_EXPLAIN));

  // One page: the first bars of the list.
  const int col = ListCol();
  const int count = std::min(static_cast<int>(mVeinTxt.size()), col);
  // Keeps a remembered index inside the page: with 11 bars, an index of 20 becomes 10. The three
  // fixed entries keep the text list from being empty, but ListCol() must be at least 1 for the
  // range to be valid.
  mVeinIndex = std::clamp(index, 0, count - 1);
  // The texts and the index are already set here, so tips can speak even without a list widget.
  if (!mTouchList) return;
  mTouchList->Init(count, mVeinIndex, true, true);
  for (int i = 0; i < count; ++i) mTouchList->SetLabel(i, mVeinTxt[static_cast<std::size_t>(i)]);
}

void FreedomPanel::tips() {
  if (mMenu == Menu::Confirm) {
    SpeakTip(Utils::GetTTSText(TTS_IS_ONEKEY));
    return;
  }
  if (mVeinIndex < 0 || mVeinIndex >= static_cast<int>(mVeinTts.size())) return;
  std::string text = mVeinTts[static_cast<std::size_t>(mVeinIndex)];
  // The long explanation is added to the speech only; the bar shows just the title.
  if (mVeinIndex == static_cast<int>(mVeinTts.size()) - 1)
    text += Utils::GetTTSText(TTS_VEIN_EXPLAIN_INFO);
  SpeakTip(text);
}

// --- Gestures --------------------------------------------------------------------------------

void FreedomPanel::OnTouchSelect(int index) {
  // Touches are ignored while the confirmation is open, so mVeinIndex still names the raise-all
  // bar when the list returns.
  if (mMenu != Menu::Menu) return;
  if (index < 0 || index >= static_cast<int>(mVeinTts.size())) return;
  mVeinIndex = index;
  tips();
}

void FreedomPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  // Sending does not leave the confirmation; the end of the result speech or a swipe up does.
  if (mMenu == Menu::Confirm) {
    Mgr().AllUplevelVein();
    return;
  }
  if (mVeinIndex >= 0 && mVeinIndex < AllIndex()) {
    const int proptype = mVeinList[static_cast<std::size_t>(mVeinIndex)];
    const cfg::VeinCfg* row = cfg::VeinCfg::Get(proptype);
    if (row == nullptr) return;  // the table changed under the list
    // The limit is checked before the bag, so a full vein reports its limit even when the item is
    // missing too. Both refusals use SpeakTip and leave mCanDouble alone, so the player can act
    // again at once.
    if (Mgr().GetVeinLevel(proptype) >= row->levelLimit) {
      SpeakTip(Utils::GetTTSText(TTS_HAS_MAXLEVEL));
    } else if (hub::Bag().GetItemNum(row->needitem) < 1) {
      SpeakTip(Utils::GetTTSText(TTS_ITEM_NOTENOUGH, {ItemName(row->needitem, true)}));
    } else {
      Mgr().UplevelVein(proptype);
    }
    return;
  }
  if (mVeinIndex == AllIndex()) {
    mMenu = Menu::Confirm;
    HideBoth();
    tips();
  }
  // The break and explanation entries do nothing.
}

void FreedomPanel::OnSwipeEnd(const engine::Gesture& g) {
  // deltaTime is in seconds and the limit in milliseconds, so 0.5 is compared as 500.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (!mCanDouble) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
  } else if (g.swipe == engine::SwipeDirection::Up) {
    if (mMenu == Menu::Menu) {
      Hide();
      return;
    }
    mMenu = Menu::Menu;
    ShowBar();
    // Refilled at the same index, so backing out of the confirmation returns to the bar it was
    // opened from.
    fillVeinList(mVeinIndex);
    tips();
  }
}

// --- Results ---------------------------------------------------------------------------------

void FreedomPanel::SpeakResult(const std::string& text) {
  mCanDouble = false;
  // Each speech remembers its own number. If a second result raises it from 7 to 8, the end of the
  // first speech finds 7 and returns, and the lock holds until the second one ends.
  const int serial = ++mResultSerial;
  WhenSpoken(Say(text), [this, serial] {
    if (serial != mResultSerial) return;  // a later show or result took over
    mCanDouble = true;
    // When the panel was hidden meanwhile, only the lock is released; the list is rebuilt by the
    // next onShow.
    if (!IsShow()) return;
    mMenu = Menu::Menu;
    ShowBar();
    fillVeinList(mVeinIndex);
    tips();
  });
}

void FreedomPanel::OnSUpLevelVein(int proptype, int addlevel) {
  const cfg::VeinCfg* row = cfg::VeinCfg::Get(proptype);
  // A missing row counts as a gain of 0, and the success message is still spoken. With a unit of
  // 50, three levels are read as 150.
  const std::int64_t unit = row ? row->unitProp : 0;
  SpeakResult(Utils::GetTTSText(TTS_UPLEVEL_SUCCESS) +
              Utils::GetTTSText(TTS_PROP_ADD, {PropName(proptype), N(addlevel * unit)}) + ",");
}

void FreedomPanel::OnSAllUpLevelVein(const vein::msg::SAllUpLevelVein& msg) {
  std::string text;
  // The limit flag wins over the item flag when both are set, and gains are listed only when
  // neither is.
  if (msg.maxlevel) {
    text = Utils::GetTTSText(TTS_ALL_VEIN_MAXLEVEL);
  } else if (msg.itemlow) {
    text = Utils::GetTTSText(TTS_ALL_NOITEM);
  } else {
    text = Utils::GetTTSText(TTS_ONKEY_SUCCESS) + ",";
    for (const auto& [proptype, addlevel] : msg.maptypeaddlevel) {
      const cfg::VeinCfg* row = cfg::VeinCfg::Get(proptype);
      const std::int64_t unit = row ? row->unitProp : 0;
      text += Utils::GetTTSText(TTS_PROP_ADD, {PropName(proptype), N(addlevel * unit)}) + ",";
    }
  }
  // All three outcomes go through here, so even a refusal closes the confirmation and brings the
  // list back.
  SpeakResult(text);
}

}  // namespace growth
