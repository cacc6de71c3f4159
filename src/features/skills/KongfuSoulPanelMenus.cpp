// The kongfu soul panel's levels: their entries, their widgets, the tip of each, the pages of
// the soul list, the selection and the swipes that go back.
#include <algorithm>
#include <optional>

#include "config/Consts.h"
#include "config/KongfuTables.h"
#include "config/TaskTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/skills/KongfuSoulPanel.h"
#include "hub/IGuide.h"
#include "hub/ITrade.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace skills {

namespace {

using Menu = KongfuSoulPanel::KongfuSoulMenu;
using Third = KongfuSoulPanel::KongfuSoulThirdMenu;
using Fourth = KongfuSoulPanel::KongfuSoulFourthdMenu;

// Shortens the spoken-only lookups in TipOfLevel; with no arguments it gives the plain text, which
// the wear tip also uses as a value to compare against.
std::string Spoken(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

// Numbers pass through the speech formatter before they become text arguments, so a tip receives
// them in spoken form.
std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// A missing constants row counts as closed, so the level-up entry then stays out of the action
// grid.
bool UplevelOpen() {
  const cfg::KongfuSoulConstCfg* consts = cfg::KongfuSoulConstCfg::First();
  return consts != nullptr && consts->isOpenUplevel;
}

// The function explanation of kongfu souls, the guide's to give.
std::string ExplainText() {
  return hub::Guide().GetIntro(KongfuSoulPanel::kExplainFunction);
}

// Joins the parts of a tip with single commas. An empty part adds nothing, not even a comma: "a",
// "" and "b" give "a,b", so callers can pass optional texts unchecked.
void AddPart(std::string& text, const std::string& part) {
  if (part.empty()) return;
  if (!text.empty()) text += ",";
  text += part;
}

}  // namespace

// Maps a level to the member holding its selection. It returns a pointer because callers both
// reset and clamp the value through it. Each level keeps its own index, so the choice made in a
// parent level survives while its child level is open.
int* KongfuSoulPanel::IndexOf(KongfuSoulMenu stage) {
  switch (stage) {
    case Menu::FirstMenu:
      return &mFirstMenuIndex;
    case Menu::SecondMenu:
      return &mSecondMenuIndex;
    case Menu::ThirdMenu:
      return &mThirdMenuIndex;
    case Menu::FourthMenu:
      return &mFourthdMenuIndex;
    case Menu::FiFthMenu:
      return &mFifthMenuIndex;
  }
  // Reached just for a value outside the enum; callers dereference the result at once, so it must
  // not be null.
  return &mFirstMenuIndex;
}

int KongfuSoulPanel::Index() const {
  // IndexOf is not const because it hands out a writable pointer. The cast is used for a read
  // alone, so nothing changes here.
  return *const_cast<KongfuSoulPanel*>(this)->IndexOf(menuStage);
}

// Enters a level from above or below, with its first entry selected and its introduction due.
// menuStage has to be set first, since the helpers called here read it. Only the opened level's
// index is reset: the wash grid and the property list share FourthMenu and are told apart by
// mThirdMenuIndex, while FiFthMenu picks new or current rolls by mFourthdMenuIndex.
void KongfuSoulPanel::OpenLevel(KongfuSoulMenu stage) {
  menuStage = stage;
  *IndexOf(stage) = 0;
  mFirstTime = true;
  if (stage == Menu::SecondMenu) {
    OpenSoulList();
    return;
  }
  // A confirmation waiting on the wash grid must not carry over into a newly opened one, where a
  // single double tap would then complete it.
  if (stage == Menu::FourthMenu) mTwoDouble = false;
  BuildEntries();
  ShowLevelWidget();
  ShowEntries();
  tips();
}

// The bag's souls of the type, strongest first, after the worn one.
void KongfuSoulPanel::OpenSoulList() {
  KongfuSoulManager& mgr = KongfuSoulManager::Instance();
  mCurrentKongfuSoulList = mgr.GetOneTypeKongfuSoulListInBag(mEquipmentType);
  // The stable sort keeps souls that compare equal in the order the manager gave them, so their
  // places do not shuffle between openings.
  std::stable_sort(
      mCurrentKongfuSoulList.begin(), mCurrentKongfuSoulList.end(),
      [](const auto& a, const auto& b) { return KongfuSoulManager::KongfuSoulCamparer(*a, *b); });
  // Inserted after the sort so that the worn soul is at the front whatever its strength. WearState
  // relies on this place when it decides whether a soul is the worn one.
  if (auto worn = mgr.GetEquipKongfuSoul(mEquipmentType))
    mCurrentKongfuSoulList.insert(mCurrentKongfuSoulList.begin(), worn);
  mCurrentPage = 0;
  FillPage();
  tips();
}

// Built anew on each call, so the page count follows the current list. With 23 souls there are
// three pages, holding 10, 10 and 3.
shell::Pager KongfuSoulPanel::SoulPager() const {
  return shell::Pager(static_cast<int>(mCurrentKongfuSoulList.size()), kPageSize);
}

// The entries of the current page (the page and the bar brought back into a shorter list).
void KongfuSoulPanel::FillPage() {
  mCurrentPage = SoulPager().Within(mCurrentPage);
  // Makes the next tip name the page. It is separate from mFirstTime, so turning a page announces
  // the page without repeating the introduction of the list.
  mFirstTime2 = true;
  mSecondMenuIndex = 0;
  BuildEntries();
  ShowLevelWidget();
  ShowEntries();
}

// Fills the shown and the spoken texts for the open level. The two lists must stay the same length
// and order: ShowEntries labels the widget from the first, TipOfLevel reads the second at the same
// index. The entry order is also the meaning of an index, which is cast to the menu enums, so a
// reordered entry needs its enum reordered too.
void KongfuSoulPanel::BuildEntries() {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  auto add = [this](const std::string& shown, const std::string& spoken) {
    mListMenuTxt.push_back(shown);
    mListMenuTTS.push_back(spoken);
  };
  auto addId = [&](int id) { add(Utils::GetString(id), Utils::GetTTSText(id)); };
  auto addList = [&](const std::vector<std::string>& shown,
                     const std::vector<std::string>& spoken) {
    // Stopping at the shorter list keeps the shown and spoken entries paired.
    for (std::size_t i = 0; i < shown.size() && i < spoken.size(); ++i) add(shown[i], spoken[i]);
  };
  switch (menuStage) {
    case Menu::FirstMenu:
      for (int t = KongfuSoulManager::kFirstEquipmentType;
           t <= KongfuSoulManager::kLastEquipmentType; ++t)
        add(TypeName(t, false), TypeName(t, true));
      // Follows the six types and so takes index 6, the value TipOfLevel tests for before adding
      // the explanation.
      addId(TTS_DEAL_KONGFUSOUL_EXPLAIN);
      return;
    case Menu::SecondMenu: {
      const shell::Pager pager = SoulPager();
      // A bar's index is relative to the page: bar 3 on page 1 is the soul at position 13 of the
      // full list, counting from 0.
      for (int i = pager.First(mCurrentPage); i < pager.End(mCurrentPage); ++i) {
        const auto& soul = *mCurrentKongfuSoulList[static_cast<std::size_t>(i)];
        add(SoulEntry(soul, false), SoulEntry(soul, true));
      }
      return;
    }
    case Menu::ThirdMenu:
      for (int id : {TTS_MENU_KONGFUSOUL_INFO, TTS_MENU_KONGFUSOUL_EQUIP, TTS_MENU_KONGFUSOUL_WASH,
                     TTS_MENU_KONGFUSOUL_SELL, TTS_MENU_KONGFUSOUL_RESOLVE})
        addId(id);
      // Kept last because it is optional: leaving it out shifts none of the other actions away
      // from their KongfuSoulThirdMenu values.
      if (UplevelOpen()) addId(TTS_MENU_KONGFUSOUL_UPLEVEL);
      return;
    case Menu::FourthMenu:
      // The entry chosen in the third menu decides what this level is: the wash grid, or else a
      // list of the soul's current rolls.
      if (static_cast<Third>(mThirdMenuIndex) == Third::Wash) {
        for (int id : {TTS_MENU_RESET_PROPERTY, TTS_MENU_NEW_PROPERTY, TTS_MENU_OLD_PROPERTY,
                       TTS_MENU_SAVE_PROPERTY})
          addId(id);
      } else if (auto soul = Chosen("BuildEntries")) {
        addList(PropertyList(soul->fixedSoul, soul->randomSoul, false),
                PropertyList(soul->fixedSoul, soul->randomSoul, true));
      }
      return;
    case Menu::FiFthMenu:
      if (auto soul = Chosen("BuildEntries")) {
        // Pending rolls come from the wait lists, which a wash fills separately from the current
        // ones. The references point into the soul, so they are valid only while the local pointer
        // holds it.
        const bool pending = static_cast<Fourth>(mFourthdMenuIndex) == Fourth::NewP;
        const auto& fixed = pending ? soul->waitFixedSoul : soul->fixedSoul;
        const auto& random = pending ? soul->waitRandomSoul : soul->randomSoul;
        addList(PropertyList(fixed, random, false), PropertyList(fixed, random, true));
      }
      return;
  }
}

// The types, the actions and the wash use the grid; the soul list and the roll lists use the bars.
// Exactly one of the two is requested. ShowEntries repeats the same condition, so both must change
// together.
void KongfuSoulPanel::ShowLevelWidget() {
  const bool grid =
      menuStage == Menu::FirstMenu || menuStage == Menu::ThirdMenu ||
      (menuStage == Menu::FourthMenu && static_cast<Third>(mThirdMenuIndex) == Third::Wash);
  ShowMenuAndList(grid, !grid);
}

void KongfuSoulPanel::ShowEntries() {
  const int count = static_cast<int>(mListMenuTxt.size());
  int& index = *IndexOf(menuStage);
  // Pulls a selection back into a shorter list before the widget gets it: index 9 with 4 entries
  // becomes 3. With no entries the upper bound is held at 0, because std::clamp requires it not to
  // lie below the lower one.
  index = std::clamp(index, 0, std::max(0, count - 1));
  const bool grid =
      menuStage == Menu::FirstMenu || menuStage == Menu::ThirdMenu ||
      (menuStage == Menu::FourthMenu && static_cast<Third>(mThirdMenuIndex) == Third::Wash);
  if (grid && mTouchMenu != nullptr) {
    mTouchMenu->Init(count, index, menulevel);
    for (int i = 0; i < count; ++i)
      mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
  } else if (!grid && mTouchList != nullptr) {
    mTouchList->Init(count, index, true, false);
    for (int i = 0; i < count; ++i)
      mTouchList->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
  }
}

// Composes the tip from an introduction when one is due, the selected entry, and details read from
// the soul at that moment. It leaves the first-time flags alone; tips clears them.
std::string KongfuSoulPanel::TipOfLevel() {
  const int count = static_cast<int>(mListMenuTTS.size());
  int& index = *IndexOf(menuStage);
  // OnSelect stores its index unchecked, so it is clamped here again before use. An empty list
  // leaves index 0, which the next line turns into an empty entry.
  index = std::clamp(index, 0, std::max(0, count - 1));
  const std::string entry =
      index < count ? mListMenuTTS[static_cast<std::size_t>(index)] : std::string();
  std::string text;
  switch (menuStage) {
    case Menu::FirstMenu:
      if (mFirstTime) AddPart(text, Spoken(TTS_PLEASE_KONGFUSOUL_TYPE));
      AddPart(text, entry);
      if (index == KongfuSoulManager::kLastEquipmentType) AddPart(text, ExplainText());
      return text;
    case Menu::SecondMenu:
      if (mFirstTime) AddPart(text, Spoken(TTS_DOUBLE_OPERATION_KONGFUSOUL));
      if (mFirstTime2) AddPart(text, ProjectUtils::GetPageTips(mCurrentPage));
      AddPart(text, entry);
      return text;
    case Menu::ThirdMenu: {
      if (mFirstTime) AddPart(text, Spoken(TTS_PLEASE_OPERATION));
      AddPart(text, entry);
      auto soul = Chosen("tips");
      if (soul == nullptr) return text;
      switch (static_cast<Third>(index)) {
        case Third::Info:
          AddPart(text,
                  Spoken(TTS_ALL_PROPERTY_NUMBER,
                         {N(KongfuSoulManager::GetOneKongfuSoulPropertyNumber(*soul, false))}));
          break;
        case Third::Equip: {
          const std::string state = WearState(*soul, true);
          AddPart(text, state);
          // The state is recognised by its text, so both sides must be the spoken form. The combat
          // change is added only for a soul that can be put on, not for the worn one or one above
          // the player's level.
          if (state == Spoken(TTS_CAN_EQUIP))
            AddPart(
                text,
                Spoken(TTS_EQUIP_COMBAT_CHANGE,
                       CombatChangePair(
                           KongfuSoulManager::Instance().GetEquipNewKongfuSoulCombatChange(*soul),
                           true)));
          break;
        }
        case Third::Sell: {
          const cfg::KongfuSoulCfg* row = cfg::KongfuSoulCfg::Get(soul->kongfuSoulCfgId);
          // The recommended price depends on the soul's level, quality, number of current rolls
          // and combat. Without a configuration row it is spoken as 0.
          const std::int64_t price =
              row == nullptr ? 0
                             : cfg::DealKongfuSoulRPCfg::RecommendedPrice(
                                   row->level, row->quality,
                                   KongfuSoulManager::GetOneKongfuSoulPropertyNumber(*soul, false),
                                   KongfuSoulManager::GetOneKongfuSoulCombat(*soul));
          AddPart(text, Spoken(TTS_TIP_PRICE_BEFORE,
                               {N(price), hub::Trade().GetCurrencyType(kDiamond, true)}));
          break;
        }
        case Third::Resolve:
          AddPart(text, Spoken(TTS_NOW_WASH_SCORE, {N(soul->washScore)}));
          break;
        default:
          break;
      }
      return text;
    }
    case Menu::FourthMenu: {
      AddPart(text, entry);
      if (static_cast<Third>(mThirdMenuIndex) != Third::Wash) return text;
      auto soul = Chosen("tips");
      if (soul == nullptr) return text;
      const int pending = KongfuSoulManager::GetOneKongfuSoulPropertyNumber(*soul, true);
      switch (static_cast<Fourth>(index)) {
        case Fourth::Reset: {
          const cfg::KongfuSoulCfg* row = cfg::KongfuSoulCfg::Get(soul->kongfuSoulCfgId);
          const std::string unit = StoneUnit(true);
          const std::int64_t stones = StonesHeld();
          // The arguments are, in order, the stones one wash costs, their unit, the stone's name,
          // the stones held and the unit again.
          AddPart(text, Spoken(TTS_RESET_WASH_SCORE, {N(row != nullptr ? row->washNumber : 0), unit,
                                                      StoneName(true), N(stones), unit}));
          break;
        }
        case Fourth::NewP:
          // Without pending rolls the tip says so instead of speaking a count of zero.
          AddPart(text, pending > 0 ? Spoken(TTS_ALL_PROPERTY_NUMBER, {N(pending)})
                                    : Spoken(TTS_NULL_NEW_PROPERTY));
          break;
        case Fourth::OldP:
          AddPart(text,
                  Spoken(TTS_ALL_PROPERTY_NUMBER,
                         {N(KongfuSoulManager::GetOneKongfuSoulPropertyNumber(*soul, false))}));
          break;
        case Fourth::Save:
          AddPart(text, Spoken(pending > 0 ? TTS_SAVE_TIP : TTS_NULL_NEW_PROPERTY_SAVE));
          break;
      }
      return text;
    }
    case Menu::FiFthMenu:
      if (mFirstTime)
        AddPart(text, Spoken(static_cast<Fourth>(mFourthdMenuIndex) == Fourth::OldP
                                 ? TTS_ALL_OLD_PROPERTY
                                 : TTS_ALL_NEW_PROPERTY));
      AddPart(text, entry);
      return text;
  }
  return text;
}

void KongfuSoulPanel::tips() {
  const std::string text = TipOfLevel();
  // Cleared after the text is built, because TipOfLevel reads both flags. Later selections on the
  // same level then speak just the entry and its details.
  mFirstTime = false;
  mFirstTime2 = false;
  if (!text.empty()) SpeakTip(text);
}

// While a third-menu confirmation waits, the question itself is repeated, from the string saved
// for that action. Otherwise both flags are raised again so that the full tip is spoken, with
// introduction and page.
void KongfuSoulPanel::RepeatTip() {
  if (menuStage == Menu::ThirdMenu && mTwoConfirm) {
    switch (static_cast<Third>(mThirdMenuIndex)) {
      case Third::Sell:
        SpeakTip(updatePriceString);
        return;
      case Third::Resolve:
        SpeakTip(updateResolveString);
        return;
      case Third::Uplevel:
        SpeakTip(updateUplevelString);
        return;
      default:
        break;
    }
  }
  mFirstTime = true;
  mFirstTime2 = true;
  tips();
}

void KongfuSoulPanel::OnSelect(int index) {
  *IndexOf(menuStage) = index;
  tips();
}

// Returns true only when a page was turned. mCanDouble is false while a request is under way, so
// the list cannot move beneath it.
bool KongfuSoulPanel::OnSwipeLeft2Fingers() {
  if (menuStage != Menu::SecondMenu || !mCanDouble) return false;
  const std::optional<int> next = shell::TurnPage(mCurrentPage, +1, SoulPager().Pages());
  if (!next) return false;
  ClearLabels();
  ProjectUtils::PlayAudioTurnPageLeft();
  mCurrentPage = *next;
  FillPage();
  tips();
  return true;
}

bool KongfuSoulPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (menuStage != Menu::SecondMenu || !mCanDouble) return false;
  const std::optional<int> prev = shell::TurnPage(mCurrentPage, -1, SoulPager().Pages());
  if (!prev) return false;
  ClearLabels();
  ProjectUtils::PlayAudioTurnPageRight();
  mCurrentPage = *prev;
  FillPage();
  // A one-finger swipe past the first bar lands on the last bar of the page before.
  if (!twoFingers) mSecondMenuIndex = kPageSize - 1;
  // FillPage has already drawn the page with its first bar selected, so the widget is set up again
  // for the changed index. The clamp inside also covers a page with fewer bars.
  ShowEntries();
  tips();
  return true;
}

void KongfuSoulPanel::OnSwipeEnd(const engine::Gesture& g) {
  // Ignores a gesture that took longer than the limit; deltaTime is multiplied by 1000 to compare
  // with it.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (!mCanDouble) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    ClearLabels();
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  switch (menuStage) {
    case Menu::FirstMenu:
      Hide();
      return;
    case Menu::SecondMenu:
      OpenLevel(Menu::FirstMenu);
      return;
    case Menu::ThirdMenu:
      // The first swipe up only withdraws the waiting confirmation and keeps the selected action;
      // the next one leaves the level.
      if (mTwoConfirm) {
        mTwoConfirm = false;
        ShowLevelWidget();
        tips();
        return;
      }
      OpenLevel(Menu::SecondMenu);
      return;
    case Menu::FourthMenu:
      if (mTwoDouble) {
        mTwoDouble = false;
        ShowLevelWidget();
        tips();
        return;
      }
      OpenLevel(Menu::ThirdMenu);
      return;
    case Menu::FiFthMenu:
      OpenLevel(Menu::FourthMenu);
      return;
  }
}

}  // namespace skills
