/*
 * Runs a spoken menu tree in which mMenu names the current level and a separate index per level
 * remembers the selection. Entering a level builds parallel shown and spoken texts and fills the
 * grid or the list, but stays silent until a tips() call reads the selection. Touches move the
 * index that selected() points at, double taps go to one handler per level, and stepping back
 * re-enters the parent grid at its old index. Saving a soul and upgrading a courage only send a
 * request through SwornMgr; the events joined in onShow() bring the outcome back.
 */
#include "features/relations/SwornPanel.h"

#include <optional>

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "config/SocialTables.h"
#include "engine/Clock.h"
#include "features/relations/RelationsText.h"
#include "features/relations/SwornMgr.h"
#include "hub/IBag.h"
#include "hub/INavigation.h"
#include "hub/SwornEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace relations {

namespace {

using P = SwornPanel;
constexpr int kGridLevel = 2;
// menuTap() switches on the position in this array, so 0 must stay the way to the NPC and 4 the
// explanation; moving an entry means moving its case as well.
constexpr int kMainTexts[] = {P::TTS_SEEK, P::TTS_MY_BROTHER, P::TTS_SWORNSOUL, P::TTS_SWORNLEVEL,
                              P::TTS_EXPLAIN};
// Positions are the cases of soulTap().
constexpr int kSoulTexts[] = {P::TTS_SWORNSOUL_BASE_PROPERTY, P::TTS_SWORNSOUL_SPECITAL_PROPERTY,
                              P::TTS_SWORNSOUL_EXPLAIN};
// Positions matter twice: operationTap() switches on them, and gridTexts() replaces the spoken
// texts at 0 and 2, which must stay the soul in force and the fresh soul.
constexpr int kOperationTexts[] = {P::TTS_SWORNSOUL_SPECIAL, P::TTS_SWORNSOUL_REFRESH,
                                   P::TTS_SWORNSOUL_NEW,     P::TTS_SWORNSOUL_SAVE,
                                   P::TTS_COURAGE_UPGRADE,   P::TTS_CHECK_ADDITION};

// A soul entry's value, shown or spoken: a percent row's value in ten-thousandths.
std::string Value(int value, bool percent, bool tts) {
  // A stored 1250 is handed on as the fraction 0.125; the floating divisor keeps the part below
  // one that an integer division would drop.
  if (percent) return Utils::GetPercent(value / 10000.0, tts);
  return tts ? Spelled(value) : std::to_string(value);
}

// The entry's speech with the kind of the soul it names (below 1: its text alone).
std::string WithCourageKind(int textId, int soulCfgId, bool tts) {
  std::string text = tts ? Utils::GetTTSText(textId) : Utils::GetString(textId);
  if (soulCfgId < 1) return text;
  const cfg::SwornCfg* soul = cfg::SwornCfg::Get(soulCfgId);
  text +=
      tts ? Utils::GetTTSText(P::TTS_CUR_COURAGETYPE) : Utils::GetString(P::TTS_CUR_COURAGETYPE);
  // A soul id without a config row still gets the lead-in words, with no kind after them.
  if (soul != nullptr) text += SwornMgr::GetCourageTts(soul->courageType, tts);
  return text;
}

}  // namespace

void SwornPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void SwornPanel::onInit() {
  InitMenuAndList();
}

// Gestures and events are joined before the level is chosen, and that choice has three sources: an
// int parameter, the return from a child panel, or a plain opening. A return from a child leaves
// myParm alone, so the way back still ends where the first opening decided.
void SwornPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return turnPage(1); }, [this](bool) { return turnPage(-1); });
  Join(SwornEvents::OnSaveSwornSoul, [this] { OnSaveSwornSoul(); });
  Join(SwornEvents::OnUpgradeSwornSoulCourage, [this](int r) { OnUpgradeSwornSoulCourage(r); });
  SwornMgr& mgr = SwornMgr::Instance();
  // The pointer form of any_cast gives null for an empty parameter or one of another type instead
  // of throwing, which is what lets the other two ways of opening fall through.
  if (const int* value = std::any_cast<int>(&param)) {
    myParm = *value;
    if (myParm == 1) {
      enterGrid(Menu::SwornSoul, mSwornSoulMenuTypeIndex, true);
    } else {
      if (mgr.SwornSoulInsId < 1) {
        Say(Utils::GetTTSText(TTS_NO_SWORNSOUL_SPECIAL));
        return;
      }
      mSwornSoulPropertyIndex = 0;
      enterProps(Menu::SwornSoulPropertyDesc, mgr.GetSwornSoulPropertyInfos());
    }
  } else if (childView != nullptr) {
    // Back from the medal panel: the operations, so the fresh soul's kind is heard.
    enterGrid(Menu::SwornSoulSpecial, mSwornSoulPropertyTypeIndex, false);
  } else {
    // From the role panel: the way back no longer ends at the soul menu or its entries.
    myParm = 0;
    enterGrid(Menu::Menu, mMenuTypeIndex, true);
  }
  mFirstTime = true;
  tips();
}

// Builds both texts of a grid level from the config and the manager's current soul ids. The labels
// depend on the text ids alone; only the spoken operations change with the souls.
SwornPanel::Texts SwornPanel::gridTexts(Menu level) const {
  Texts t;
  auto add = [&t](int id) {
    t.shown.push_back(Utils::GetString(id));
    t.spoken.push_back(Utils::GetTTSText(id));
  };
  switch (level) {
    case Menu::Menu:
      for (int id : kMainTexts) add(id);
      break;
    case Menu::SwornSoul:
      for (int id : kSoulTexts) add(id);
      break;
    default:
      for (int id : kOperationTexts) add(id);
      // The soul entries name the kind of the soul they read.
      t.spoken[0] =
          WithCourageKind(TTS_SWORNSOUL_SPECIAL, SwornMgr::Instance().SwornSoulCfgId, true);
      t.spoken[2] =
          WithCourageKind(TTS_SWORNSOUL_NEW, SwornMgr::Instance().FreshSwornSoulCfgId, true);
      break;
  }
  return t;
}

// The index comes by reference so that a reset or a correction lands in the level's own remembered
// field. Going down a level passes resetIndex true, stepping back passes false to return to the
// entry that was left.
void SwornPanel::enterGrid(Menu level, int& index, bool resetIndex) {
  mMenu = level;
  if (resetIndex) index = 0;
  ShowGrid();
  mGrid = gridTexts(level);
  const int count = static_cast<int>(mGrid.shown.size());
  if (index < 0 || index >= count) index = 0;
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(count, index, kGridLevel);
    for (int i = 0; i < count; ++i)
      mTouchMenu->SetLabel(i, mGrid.shown[static_cast<std::size_t>(i)]);
  }
}

// Shown and spoken are pushed in pairs, so one index serves both lists.
SwornPanel::Texts SwornPanel::propTexts(const sworn::msg::PropList& props) {
  Texts t;
  for (const sworn::msg::SwornSoulPropertyInfo& e : props) {
    const cfg::SwornSoulRandomPropertyCfg* row =
        cfg::SwornSoulRandomPropertyCfg::Get(e.randomPropertyCfgId);
    // An entry whose row is missing is dropped, so a position in the texts can be lower than the
    // position in props. Nothing maps back from these texts to the entries, unlike in
    // courageTexts().
    if (row == nullptr) continue;
    // Read as the last of the three figures, after the entry's two own values, in the same percent
    // or plain form.
    const int maxRate = cfg::SwornSoulRandomPropertyCfg::HighestRate(*row);
    const bool pc = row->isPercent;
    t.shown.push_back(Utils::GetString(
        TTS_SWORNSOUL_SPECIAL_DESC,
        {row->propertyName, row->effectTargetName, row->effectName, Value(e.property, pc, false),
         Value(e.oneProperty, pc, false), Value(maxRate, pc, false)}));
    t.spoken.push_back(Utils::GetTTSText(
        TTS_SWORNSOUL_SPECIAL_DESC,
        {Utils::GetTTSText(row->propertyName, row->propertyNamePinyin),
         Utils::GetTTSText(row->effectTargetName, row->effectTargetPinyin),
         Utils::GetTTSText(row->effectName, row->effectPinyin), Value(e.property, pc, true),
         Value(e.oneProperty, pc, true), Value(maxRate, pc, true)}));
  }
  return t;
}

// Always opens on the first page; the callers reset the level's own index before calling.
void SwornPanel::enterProps(Menu level, const sworn::msg::PropList& props) {
  mMenu = level;
  mPage = 0;
  ShowBar();
  mList = propTexts(props);
  mPageNum = FillListPage(mList.shown, mPage, 0);
}

// Gives exactly one text per id, in the same order, because courageTap() uses the position in the
// list to find the id in mCourageList.
SwornPanel::Texts SwornPanel::courageTexts(const std::vector<int>& ids) {
  Texts t;
  const SwornMgr& mgr = SwornMgr::Instance();
  for (int id : ids) {
    const cfg::SwornSoulCourageCfg* row = cfg::SwornSoulCourageCfg::Get(id);
    // A blank holds the place of an unknown courage; skipping it would shift every later entry
    // onto the wrong id.
    if (row == nullptr) {
      t.shown.emplace_back();
      t.spoken.emplace_back();
      continue;
    }
    const int level = mgr.GetCourageLevel(id);
    // The cost of an upgrade is in the row of the level to be reached: at level 3 the item and its
    // number come from the row for level 4. No such row means the courage is at its highest level.
    const auto* next =
        cfg::SwornSoulCourageUpgradeCfg::Get(mgr.GetSwornSoulCourageUpgradeCfgId(id, level + 1));
    // The present effect comes from the row of the level already held; without one the effect
    // sentence is left off.
    const auto* current =
        cfg::SwornSoulCourageUpgradeCfg::Get(mgr.GetSwornSoulCourageUpgradeCfgId(id, level));
    const std::string nameTTS = Utils::GetTTSText(row->name, row->namePinyin);
    const std::string descTTS = Utils::GetTTSText(row->desc, row->descPinyin);
    std::string shown, spoken;
    if (next == nullptr) {
      shown = Utils::GetString(TTS_COURAGE_MAXLEVEL_INFO,
                               {row->name, row->desc, std::to_string(level)});
      spoken = Utils::GetTTSText(TTS_COURAGE_MAXLEVEL_INFO, {nameTTS, descTTS, Spelled(level)});
    } else {
      shown = Utils::GetString(TTS_COURAGE_INFO,
                               {row->name, row->desc, std::to_string(level),
                                std::to_string(next->itemNum), ItemName(next->itemCfgId, false)});
      spoken = Utils::GetTTSText(TTS_COURAGE_INFO,
                                 {nameTTS, descTTS, Spelled(level), Spelled(next->itemNum),
                                  ItemName(next->itemCfgId, true)});
    }
    if (current != nullptr) {
      // addProp is a fraction, so 0.05 is shown as 5; the spoken form is made from the same
      // decimal text, which keeps the two in agreement.
      const std::string percent = Decimal(current->addProp * 100.0);
      const std::string effect = Utils::GetNumberTTSText(percent);
      shown += Utils::GetString(TTS_COURAGE_EFFECT,
                                {SwornMgr::GetCourageTts(row->courageType, false), percent});
      spoken += Utils::GetTTSText(TTS_COURAGE_EFFECT,
                                  {SwornMgr::GetCourageTts(row->courageType, true), effect});
    }
    t.shown.push_back(shown);
    t.spoken.push_back(spoken);
  }
  return t;
}

// Rebuilds the list for the page already in mPage, so a caller that wants the first page must set
// mPage before. index is the place within that page, not in the whole list. The ids are fetched
// again each time, along with levels and costs.
void SwornPanel::enterCourages(int index) {
  mMenu = Menu::SwornSoulCourage;
  ShowBar();
  mCourageList = SwornMgr::Instance().GetCourageList();
  mList = courageTexts(mCourageList);
  mCourageIndex = index;
  mPageNum = FillListPage(mList.shown, mPage, index);
}

// Gives the index field of the current level, or null while an upgrade is awaited, when a touch
// has no selection to move.
int* SwornPanel::selected() {
  switch (mMenu) {
    case Menu::Menu:
      return &mMenuTypeIndex;
    case Menu::SwornSoul:
      return &mSwornSoulMenuTypeIndex;
    case Menu::SwornSoulSpecial:
      return &mSwornSoulPropertyTypeIndex;
    case Menu::SwornSoulPropertyDesc:
      return &mSwornSoulPropertyIndex;
    case Menu::SwornSoulPropertyNew:
      return &mSwornSoulPropertyNewIndex;
    case Menu::SwornSoulCourage:
      return &mCourageIndex;
    default:
      return nullptr;
  }
}

std::string SwornPanel::selectionText() const {
  // An index outside the texts yields an empty string, so an empty list reads as nothing rather
  // than reaching past its end.
  auto at = [](const std::vector<std::string>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)]
                                                    : std::string();
  };
  switch (mMenu) {
    case Menu::Menu:
      return at(mGrid.spoken, mMenuTypeIndex);
    case Menu::SwornSoul:
      return at(mGrid.spoken, mSwornSoulMenuTypeIndex);
    case Menu::SwornSoulSpecial:
      return at(mGrid.spoken, mSwornSoulPropertyTypeIndex);
    case Menu::SwornSoulPropertyDesc:
      return at(mList.spoken, mSwornSoulPropertyIndex);
    case Menu::SwornSoulPropertyNew:
      return at(mList.spoken, mSwornSoulPropertyNewIndex);
    case Menu::SwornSoulCourage:
      // mCourageIndex counts within the page while the texts cover all pages: with five entries to
      // a page, index 2 on page 1 is entry 7.
      return at(mList.spoken, mCourageIndex + mPage * ListCol());
    default:
      return {};
  }
}

// Speaks the selection, in the courage list with a lead-in when a flag asks for it: the title and
// page position on the first reading, the page alone after a page turn. Each flag is cleared once
// its lead-in is used, so moving on reads just the entry.
void SwornPanel::tips() {
  std::string text;
  if (mMenu == Menu::SwornSoulCourage) {
    if (mFirstTime) {
      text = Utils::GetTTSText(TTS_COURAGE_LIST) + ":" + ProjectUtils::GetPageTips(mPageNum, mPage);
      mFirstTime = false;
    } else if (mFirstInPage) {
      text = ProjectUtils::GetPageTips(mPage);
      mFirstInPage = false;
    }
  }
  SpeakTip(text + selectionText());
}

void SwornPanel::RepeatTip() {
  // Raising the flag again makes a repeat in the courage list start with its title and page
  // position, as on entering.
  mFirstTime = true;
  tips();
}

void SwornPanel::OnTouchSelect(int index) {
  if (int* sel = selected()) *sel = index;
  // Both lead-ins are dropped, since a touch already shows that the user is inside the list and
  // wants the entry itself.
  mFirstInPage = false;
  mFirstTime = false;
  tips();
}

TTSInfoPtr SwornPanel::speakTimed(const std::string& text) {
  return SpeakTip(text);
}

// The two property lists and the wait for an upgrade have no action of their own, so a double tap
// there is ignored.
void SwornPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      menuTap();
      return;
    case Menu::SwornSoul:
      soulTap();
      return;
    case Menu::SwornSoulSpecial:
      operationTap();
      return;
    case Menu::SwornSoulCourage:
      courageTap();
      return;
    default:
      return;
  }
}

void SwornPanel::menuTap() {
  SwornMgr& mgr = SwornMgr::Instance();
  switch (mMenuTypeIndex) {
    case 0: {
      const cfg::SwornConstCfg* row = cfg::SwornConstCfg::First();
      if (row == nullptr) return;
      hub::NavData nav = hub::Navigation().NavigateActivityNpc(row->npcId);
      // Nothing has been hidden yet, so when no way to the NPC can be found the panel stays as it
      // was.
      if (!nav.canNav) return;
      HideBoth();
      // The panels close together, none shown again on its way out, before the walk's shows.
      ProjectUtils::CloseAllPanel(nullptr, false, false);
      ViewManager::GetInstance().ShowView("NavigationPanel", -1, nav);
      return;
    }
    case 1:
      Say(mgr.IsSworn ? mgr.GetBrotherInfoTts() : Utils::GetTTSText(TTS_NO_BROTHER));
      return;
    case 2:
      if (!mgr.IsSworn) {
        Say(Utils::GetTTSText(TTS_NO_SWORNSOUL));
        return;
      }
      enterGrid(Menu::SwornSoul, mSwornSoulMenuTypeIndex, true);
      tips();
      return;
    case 3:
      // The level is spoken only for a sworn role; otherwise SwornLevel is not consulted and the
      // reason is given.
      Say(mgr.IsSworn ? Utils::GetTTSText(TTS_CUR_SWORNLEVEL, {Spelled(mgr.SwornLevel)})
                      : Utils::GetTTSText(TTS_NO_SWORNLEVEL));
      return;
    case 4:
      speakTimed(Utils::GetTTSText(TTS_SWORN_EXPLAIN));
      return;
    default:
      return;
  }
}

void SwornPanel::soulTap() {
  SwornMgr& mgr = SwornMgr::Instance();
  switch (mSwornSoulMenuTypeIndex) {
    case 0: {
      const cfg::SwornLevelCfg* row = cfg::SwornLevelCfg::Get(mgr.SwornLevel);
      // A level without a config row has no bonuses to read, so the tap stays silent.
      if (row == nullptr) return;
      speakTimed(Utils::GetTTSText(
          TTS_SWORNSOUL_BASE_DESC,
          {Spelled(row->hp), Spelled(row->patk), Spelled(row->matk), Spelled(row->pdef),
           Spelled(row->mdef), Spelled(row->xuanatk), Spelled(row->xuandef)}));
      return;
    }
    case 1:
      // Level 1 is refused with the reason, level 2 is the first to pass.
      if (mgr.SwornLevel < 2) {
        Say(Utils::GetTTSText(TTS_SWORNLEVEL_LOW_SPECIAL));
        return;
      }
      enterGrid(Menu::SwornSoulSpecial, mSwornSoulPropertyTypeIndex, true);
      tips();
      return;
    case 2:
      speakTimed(Utils::GetTTSText(TTS_SWORNSOUL_EXPLAIN_DESC));
      return;
    default:
      return;
  }
}

void SwornPanel::operationTap() {
  SwornMgr& mgr = SwornMgr::Instance();
  switch (mSwornSoulPropertyTypeIndex) {
    case 0:
      // Instance ids start at 1 for this check; anything lower counts as having no soul, and the
      // grid stays up while the reason is spoken.
      if (mgr.SwornSoulInsId < 1) {
        Say(Utils::GetTTSText(TTS_NO_SWORNSOUL_SPECIAL));
        return;
      }
      HideBoth();
      mSwornSoulPropertyIndex = 0;
      enterProps(Menu::SwornSoulPropertyDesc, mgr.GetSwornSoulPropertyInfos());
      tips();
      return;
    case 1:
      // The medal panel lists the held medals (and says when there are none).
      ShowChildView("MedalPanel", -1, ShowMedalParam{}, false);
      return;
    case 2:
      if (mgr.FreshSwornSoulInsId < 1) {
        Say(Utils::GetTTSText(TTS_NO_SWORNSOUL_NEW));
        return;
      }
      HideBoth();
      mSwornSoulPropertyNewIndex = 0;
      enterProps(Menu::SwornSoulPropertyNew, mgr.GetSwornSoulPropertyInfoNews());
      tips();
      return;
    case 3:
      if (mgr.FreshSwornSoulInsId < 1) {
        Say(Utils::GetTTSText(TTS_NO_SWORNSOUL_NEW));
        return;
      }
      // Only the request goes out here. The confirmation is spoken in OnSaveSwornSoul(), and the
      // grid stays in place meanwhile.
      mgr.SaveSwornSoul(mgr.FreshSwornSoulInsId);
      return;
    case 4:
      // enterCourages() keeps whatever page is set, so the page must be reset first or the list
      // could open on the one last visited. The flags are raised before tips() so that the title
      // is heard.
      mPage = 0;
      mFirstInPage = true;
      mFirstTime = true;
      HideBoth();
      enterCourages(0);
      tips();
      return;
    case 5: {
      Utils::TextArgs args;
      // The text takes its arguments by position, one for each courage type 0 to 2; an addition of
      // 0.12 is spoken as 12.
      for (int type = 0; type < 3; ++type)
        args.push_back(Utils::GetNumberTTSText(Decimal(mgr.GetAllCourageAddition(type) * 100.0)));
      speakTimed(Utils::GetTTSText(TTS_ONE_ADDITION, args));
      return;
    }
    default:
      return;
  }
}

// Finds the courage behind the selection and repeats the checks for the highest level and the item
// count against current data, so a request that is bound to be refused is answered here with its
// reason.
void SwornPanel::courageTap() {
  SwornMgr& mgr = SwornMgr::Instance();
  // The same sum as in selectionText(), so the tap acts on the entry that was read out.
  const int k = mCourageIndex + mPage * ListCol();
  if (k < 0 || k >= static_cast<int>(mCourageList.size())) return;
  const int id = mCourageList[static_cast<std::size_t>(k)];
  const auto* next = cfg::SwornSoulCourageUpgradeCfg::Get(
      mgr.GetSwornSoulCourageUpgradeCfgId(id, mgr.GetCourageLevel(id) + 1));
  if (next == nullptr) {
    Say(Utils::GetTTSText(TTS_MAXLEVEL));
    return;
  }
  // Holding exactly the needed number is enough: 5 held for a cost of 5 passes, 4 does not.
  if (hub::Bag().GetItemNum(next->itemCfgId) < next->itemNum) {
    Say(Utils::GetTTSText(TTS_ITEM_LOW));
    return;
  }
  HideBoth();
  // The level changes before the request is sent. In this state touches, double taps and stepping
  // back do nothing, so a second upgrade cannot be started before the answer brings the list back.
  mMenu = Menu::UpgradingCourage;
  mgr.UpgradeSwornSoulCourage(id);
}

// The result tells the gesture code whether the page moved; at either end nothing is rebuilt or
// spoken here.
bool SwornPanel::turnPage(int step) {
  const std::optional<int> turned = shell::TurnPage(mPage, step, mPageNum);
  if (!turned) return false;
  mPage = *turned;
  mFirstInPage = true;
  // The courage list must be filled again for the new page, starting at its first entry, before
  // tips() reads the selection.
  if (mMenu == Menu::SwornSoulCourage) enterCourages(0);
  tips();
  return true;
}

void SwornPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::SwornSoul:
      // Opened straight at the soul menu, so there is no main menu behind it to return to.
      if (myParm == 1) {
        Hide();
        return;
      }
      enterGrid(Menu::Menu, mMenuTypeIndex, false);
      tips();
      return;
    case Menu::SwornSoulSpecial:
      enterGrid(Menu::SwornSoul, mSwornSoulMenuTypeIndex, false);
      tips();
      return;
    case Menu::SwornSoulPropertyDesc:
    case Menu::SwornSoulPropertyNew:
    case Menu::SwornSoulCourage:
      // With 2 the panel was opened at the soul's entries, which makes them the outermost level;
      // otherwise the operations come back at the entry that was left.
      if (myParm == 2) {
        Hide();
        return;
      }
      enterGrid(Menu::SwornSoulSpecial, mSwornSoulPropertyTypeIndex, false);
      tips();
      return;
    case Menu::UpgradingCourage:
      return;
  }
}

void SwornPanel::OnSaveSwornSoul() {
  if (const cfg::SwornConstCfg* row = cfg::SwornConstCfg::First())
    ProjectUtils::PlayAudio(row->saveSwornSoulAudioCfgId, 1, 0);
  Say(Utils::GetTTSText(TTS_SAVE_SWORNSOUL_SUCCESS));
  // The spoken operations name the kinds of the soul in force and the fresh one, which a save can
  // change, so their texts are built anew. The labels on the grid do not depend on the souls and
  // need no refresh.
  if (mMenu == Menu::SwornSoulSpecial) mGrid = gridTexts(mMenu);
}

// The codes are those of SUpgradeSwornSoulCourage: 0 success, 1 item lacking, 2 highest level. Any
// other code leaves the text empty, yet the list is still brought back through the same path.
void SwornPanel::OnUpgradeSwornSoulCourage(int result) {
  std::string text;
  if (result == 0) {
    if (const cfg::SwornConstCfg* row = cfg::SwornConstCfg::First())
      ProjectUtils::PlayAudio(row->upgradeCourageAudioCfgId, 1, 0);
    text = Utils::GetTTSText(TTS_UPGRADE_SUCCESS);
  } else if (result == 1) {
    text = Utils::GetTTSText(TTS_ITEM_LOW);
  } else if (result == 2) {
    text = Utils::GetTTSText(TTS_MAXLEVEL);
  }
  // A refused or empty answer ends at once, so the list always comes back.
  ThenWhileShown(Say(text), [this] {
    // Page and index are unchanged since the tap, so the same courage is selected again, now with
    // its new level and next cost.
    enterCourages(mCourageIndex);
    tips();
  });
}

}  // namespace relations
