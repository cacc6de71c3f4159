/*
 * Builds lists of pending entries, shows them as a grid, speaks the selected one and opens the
 * panel that deals with it. mStage steers all of this: it picks the list and index that speech,
 * touches, double taps and swipes work on, and it tells onShow which level to rebuild when a child
 * panel closes. Each level is prepared in one order: an init method fills its lists and brings the
 * saved index back into range, a fill method hands the labels to the touch grid, and tips speaks
 * the current entry. Speaking before the init step could read an index past the end of a list.
 */
#include "shell/HintPanel.h"

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "hub/IRole.h"
#include "hub/IRelations.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "hub/IWelfare.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using engine::SwipeDirection;
using HT = HintController::HintType;

namespace {

// While no controller exists this answers false, so the lists come out without these entries
// instead of failing on a null pointer.
bool Pending(HT type) {
  const HintController* h = HintController::Instance();
  return h && h->HasSpecificHintRaw(type);
}

constexpr int kMenuLevel = 1;
constexpr int kSubLevel = 2;

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void HintPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("HintPanel", MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void HintPanel::onInit() {
  InitMenuAndList();
}

// childView is set when the panel returns from a child, and mStage then still holds what OpenChild
// noted. The menu, stronger and gift cases read the pending flags again, because the child may
// have dealt with an entry: coming back from StrongerSub, a kind cleared meanwhile is no longer
// listed.
void HintPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  JoinSwipe([this](const engine::Gesture& e) { OnSwipeEnd(e); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  HoldRoleControl();

  // This must come before the switch. Otherwise a stage left over from an earlier showing, such as
  // Gift, would open that sub-level on a fresh start.
  if (!childView) mStage = Stage::Menu;
  switch (mStage) {
    case Stage::StrongerSub:
    case Stage::Stronger:
      mStage = Stage::Stronger;
      mStrongerMenuIndex = 0;
      initStrongerMenu();
      fillStrongerMenu();
      mFirstTime = true;
      break;
    case Stage::GiftSub:
    case Stage::Gift:
      mStage = Stage::Gift;
      mGiftMenuIndex = 0;
      initGiftMenu();
      fillGiftMenu();
      mFirstTime = true;
      break;
    case Stage::MessageSub:
      mFirstTime = true;
      break;
    // Stages noted for panels opened from the top level, such as Mail or Sign, also land here, so
    // closing one of them returns to the top grid with its first entry selected.
    default:
      mStage = Stage::Menu;
      mMenuIndex = mStrongerMenuIndex = mGiftMenuIndex = 0;
      initMenu();
      fillMenu();
      mFirstTime = true;
      break;
  }
  tips();
}

// tips reads mFirstTime but does not reset it; a touch selection does. Setting it here brings the
// title back after the player has moved through the grid.
void HintPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

bool HintPanel::TipRepeats() const {
  return mStage == Stage::Menu || mStage == Stage::Stronger || mStage == Stage::Gift;
}

// --- Levels ----------------------------------------------------------------------------------

int HintPanel::EntryCount() const {
  // The default also covers the stages noted for child panels, so a count above 0 does not mean
  // that a grid level is active. OnTouchSelect therefore still checks the stage after the range.
  switch (mStage) {
    case Stage::Stronger:
      return static_cast<int>(mListStrongerMenu.size());
    case Stage::Gift:
      return static_cast<int>(mListGiftMenu.size());
    default:
      return static_cast<int>(mListMenu.size());
  }
}

// Without a touch grid nothing is drawn, but the lists are already built by then, so tips and
// double taps keep working on them.
void HintPanel::Fill(const std::vector<std::string>& labels, int idx, int level) {
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(labels.size()), idx, level);
  for (size_t i = 0; i < labels.size(); ++i) mTouchMenu->SetLabel(static_cast<int>(i), labels[i]);
}

// Entry, label and speech are pushed together, so one index means the same entry in all three
// lists. The position comes from the order of the add calls among pending kinds, not from the enum
// value: with only Mail and Sign pending, Mail is at 0 and Sign at 1.
void HintPanel::initMenu() {
  mListMenu.clear();
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  auto add = [this](bool on, Menu m, int text) {
    if (!on) return;
    mListMenu.push_back(m);
    mListMenuTxt.push_back(Utils::GetString(text));
    mListMenuTTS.push_back(Utils::GetTTSText(text));
  };
  const HintController* h = HintController::Instance();
  add(h && h->HasStrongerRaw(), Menu::Stronger, TTS_MENU_STRONGER);
  add(Pending(HT::Mail), Menu::Mail, TTS_MENU_MAIL);
  add(Pending(HT::Message), Menu::Message, TTS_MENU_MESSAGE);
  add(Pending(HT::Achievement), Menu::Achievement, TTS_MENU_ACHIEVEMENT);
  add(Pending(HT::Notice), Menu::Notice, TTS_MENU_NOTICE);
  add(Pending(HT::FriendApply), Menu::FriendAppply, TTS_MENU_FRIEND_APPLY);
  add(Pending(HT::FactionApply), Menu::FactionApply, TTS_MENU_FACTION_APPLY);
  add(Pending(HT::TavernFreeTime), Menu::TavernFreeTime, TTS_MENU_TAVERN_FREE_TIME);
  add(h && h->HasGiftRaw(), Menu::Gift, TTS_MENU_GIFT);
  add(Pending(HT::Sign), Menu::Sign, TTS_MENU_SIGN);
  add(hub::Relations().SpouseHasNew(), Menu::Spouse, TTS_MENU_SPOUSE);
  // The list may have shrunk since the index was chosen: index 3 with three entries left becomes
  // 0. An empty list also gives 0, which is not a valid position, so readers must test for an
  // empty list first.
  if (mMenuIndex >= static_cast<int>(mListMenu.size())) mMenuIndex = 0;
}

void HintPanel::fillMenu() {
  Fill(mListMenuTxt, mMenuIndex, kMenuLevel);
}

// Unlike the other two levels, this one keeps text ids rather than finished strings.
// fillStrongerMenu resolves them for the label and tips for the speech.
void HintPanel::initStrongerMenu() {
  mListStrongerMenu.clear();
  mListStrongerMenuTTS.clear();
  auto add = [this](HT type, StrongerMenu m, int text) {
    if (!Pending(type)) return;
    mListStrongerMenu.push_back(m);
    mListStrongerMenuTTS.push_back(text);
  };
  add(HT::EmbedGem, StrongerMenu::EmbedGem, TTS_MENU_EMBED_GEM);
  add(HT::BetterEquip, StrongerMenu::BetterEquip, TTS_MENU_BETTER_EQUIP);
  add(HT::UpgradeBuddy, StrongerMenu::UpgradeBuddy, TTS_MENU_UPGRADE_BUDDY);
  add(HT::FightBuddy, StrongerMenu::FightBuddy, TTS_MENU_FIGHT_BUDDY);
  add(HT::Exercise, StrongerMenu::Exercise, TTS_MENU_EXERCISE);
  if (mStrongerMenuIndex >= static_cast<int>(mListStrongerMenu.size())) mStrongerMenuIndex = 0;
}

void HintPanel::fillStrongerMenu() {
  std::vector<std::string> labels;
  for (int t : mListStrongerMenuTTS) labels.push_back(Utils::GetString(t));
  Fill(labels, mStrongerMenuIndex, kSubLevel);
}

void HintPanel::initGiftMenu() {
  mListGiftMenu.clear();
  mListGiftMenuTxt.clear();
  mListGiftMenuTTS.clear();
  auto addText = [this](GiftMenu m, int text) {
    mListGiftMenu.push_back(m);
    mListGiftMenuTxt.push_back(Utils::GetString(text));
    mListGiftMenuTTS.push_back(Utils::GetTTSText(text));
  };
  // A recharge entry: the activity's name followed by the gift-bag word; a missing row leaves
  // the word alone.
  auto addRecharge = [this](GiftMenu m, int activityId) {
    // The row pointer may be null. The entry is still added with all three lists in step, so the
    // gift can be opened even when its activity has no name to show.
    const cfg::AccumulateRechargeCfg* row = cfg::AccumulateRechargeCfg::Get(activityId);
    if (!row)
      engine::Log::Warning("[HintPanel.initGiftMenu] no recharge activity " +
                           std::to_string(activityId));
    mListGiftMenu.push_back(m);
    mListGiftMenuTxt.push_back((row ? row->name : std::string()) +
                               Utils::GetString(TTS_MENU_GIFT_BAG));
    mListGiftMenuTTS.push_back((row ? Utils::GetTTSText(row->name, row->namePinYin) : "") +
                               Utils::GetTTSText(TTS_MENU_GIFT_BAG));
  };
  if (Pending(HT::PermanentRecharge))
    addRecharge(GiftMenu::PermanentRecharge, cfg::Consts::PERMANENT_RECHARGE_CFG_ID);
  if (Pending(HT::EverydayRecharge))
    addText(GiftMenu::EverydayRecharge, TTS_MENU_EVERYDAY_RECHARGE);
  if (Pending(HT::StageRecharge)) {
    // The stage recharge has no fixed activity id here; the provider is asked for the current one
    // each time the list is built, and only when the kind is pending.
    addRecharge(GiftMenu::StageRecharge, hub::Welfare().StageActivityId());
  }
  if (Pending(HT::Fund)) addText(GiftMenu::Fund, TTS_MENU_FUND);
  // Entering the level by a double tap does not reset the index, so the entry last selected stays
  // selected as long as its position still exists.
  if (mGiftMenuIndex >= static_cast<int>(mListGiftMenu.size())) mGiftMenuIndex = 0;
}

void HintPanel::fillGiftMenu() {
  Fill(mListGiftMenuTxt, mGiftMenuIndex, kSubLevel);
}

// Used to climb back from a sub-level. The flags are read again, so the top grid may differ from
// the one the player left, and the selection starts at its first entry.
void HintPanel::EnterMenu() {
  mStage = Stage::Menu;
  mMenuIndex = 0;
  initMenu();
  fillMenu();
  mFirstTime = true;
  tips();
}

// --- Speech ----------------------------------------------------------------------------------

void HintPanel::tips() {
  // While mFirstTime is set, the level's title precedes the entry: entering the stronger level
  // speaks its title, a colon and the entry, while a later touch speaks the entry alone. Each grid
  // level tests for an empty list before indexing. The other stages return without speaking, as a
  // child panel is open then.
  std::string text;
  switch (mStage) {
    case Stage::Menu:
      if (mListMenu.empty())
        text = Utils::GetTTSText(TTS_NO_HINT);
      else
        text = (mFirstTime ? Utils::GetTTSText(TTS_MENU) : "") + mListMenuTTS[mMenuIndex];
      break;
    case Stage::Stronger:
      if (mListStrongerMenu.empty())
        text = Utils::GetTTSText(TTS_NO_STRONGER_HINT);
      else
        text = (mFirstTime ? Utils::GetTTSText(TTS_MENU_STRONGER) + ":" : "") +
               Utils::GetTTSText(mListStrongerMenuTTS[mStrongerMenuIndex]);
      break;
    case Stage::Gift:
      if (mListGiftMenu.empty())
        text = Utils::GetTTSText(TTS_TIP_NULL_GIFT);
      else
        text = (mFirstTime ? Utils::GetTTSText(TTS_MENU_GIFT) + ":" : "") +
               mListGiftMenuTTS[mGiftMenuIndex];
      break;
    default:
      return;
  }
  SpeakTip(text);
}

// --- Gestures --------------------------------------------------------------------------------

void HintPanel::OnTouchSelect(int idx) {
  const int count = EntryCount();
  if (idx < 0 || idx >= count) return;  // a stale index of an older grid
  switch (mStage) {
    case Stage::Gift:
      mGiftMenuIndex = idx;
      break;
    case Stage::Stronger:
      mStrongerMenuIndex = idx;
      break;
    case Stage::Menu:
      mMenuIndex = idx;
      break;
    default:
      return;
  }
  // Dropping the title keeps the speech short while the player moves from cell to cell within a
  // level.
  mFirstTime = false;
  tips();
}

// The stage is noted before the child is shown, so from then on TipRepeats is false and this
// panel's taps and upward swipes do nothing. An absent param and a param of 0 differ: BetterEquip
// passes 0 on to EquipPanel, while Exercise opens its panel with no argument.
void HintPanel::OpenChild(Stage stage, const char* panel, std::optional<int> param) {
  // A panel not built yet answers "not available"; the grid stays where it is.
  if (ViewManager::Name2Type(panel)) mStage = stage;
  if (param)
    ShowChildView(panel, -1, std::any(*param));
  else
    ShowChildView(panel);
}

// The wording depends on the player's own sex: for interaction type 1 a male player hears
// TTS_NVHUGRECORD and a female one TTS_NANHUGRECORD. The record's time and added intimacy fill the
// text. A type other than 0, 1 or 2 is passed over without speech.
void HintPanel::SpeakSpouseRecord() {
  const std::optional<hub::IRelations::SpouseRecord> record = hub::Relations().FirstSpouseRecord();
  if (!record) {
    // News announced without a record: nothing to tell, said as such.
    SpeakTip(Utils::GetTTSText(TTS_NO_HINT));
    return;
  }
  const bool male = hub::Role().IsMale();
  int text = 0;
  switch (record->interactionType) {
    case 0:
      text = male ? TTS_NVSENDFLOWERSRECORD : TTS_NANSENDFLOERSRECORD;
      break;
    case 1:
      text = male ? TTS_NVHUGRECORD : TTS_NANHUGRECORD;
      break;
    case 2:
      text = male ? TTS_NVKISSRECORD : TTS_NANKISSRECORD;
      break;
    default:
      return;
  }
  SpeakTip(Utils::GetString(text, {Utils::GetOneTime(record->time, true, false),
                                   Utils::GetNumberTTSText(record->addintimacy, false)}));
}

// Works on the current level's selected entry. The empty test in each level must stay ahead of the
// lookup, because the index is 0 even when the list has no entries.
void HintPanel::OnDoubleTap() {
  switch (mStage) {
    case Stage::Menu: {
      if (mListMenu.empty()) return;
      switch (mListMenu[mMenuIndex]) {
        case Menu::Stronger:
          mStage = Stage::Stronger;
          initStrongerMenu();
          fillStrongerMenu();
          mFirstTime = true;
          tips();
          return;
        case Menu::Mail: {
          // The list reflects the flags at the time it was built, so the mail provider is asked
          // again at the tap. With nothing unread the player hears that and stays on the grid.
          if (hub::Social().MailUnread())
            OpenChild(Stage::Mail, "MailPanel");
          else
            SpeakTip(Utils::GetTTSText(TTS_MAIL_NO));
          return;
        }
        case Menu::Message:
          OpenChild(Stage::Message, "FriendPanel", 1);
          return;
        case Menu::Achievement:
          OpenChild(Stage::Achievement, "AchievePanel");
          return;
        case Menu::Notice:
          OpenChild(Stage::Notice, "NoticePanel");
          return;
        case Menu::FriendAppply:
          OpenChild(Stage::FriendAppply, "FriendPanel", 2);
          return;
        case Menu::FactionApply:
          OpenChild(Stage::FactionApply, "FactionPanel", 1);
          return;
        case Menu::TavernFreeTime: {
          // A player in a team gets a spoken refusal and the stage stays Menu, so the grid remains
          // usable.
          if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
            SpeakTip(Utils::GetTTSText(TTS_IN_TEAM));
            return;
          }
          OpenChild(Stage::TavernFreeTime, "TavernPanel");
          return;
        }
        case Menu::Gift:
          mStage = Stage::Gift;
          initGiftMenu();
          fillGiftMenu();
          mFirstTime = true;
          tips();
          return;
        case Menu::Sign:
          OpenChild(Stage::Sign, "SignPanel");
          return;
        case Menu::Spouse:
          // The grid is not rebuilt here, so the entry stays in place until initMenu next runs;
          // another tap asks for the first record again.
          hub::Relations().ClearSpouseNew();
          SpeakSpouseRecord();
          return;
      }
      return;
    }
    // These entries note StrongerSub instead of a stage of their own, which is how onShow knows to
    // come back to this level and not to the top. The gift entries do the same with GiftSub.
    case Stage::Stronger: {
      if (mListStrongerMenu.empty()) return;
      switch (mListStrongerMenu[mStrongerMenuIndex]) {
        case StrongerMenu::EmbedGem:
          OpenChild(Stage::StrongerSub, "EquipPanel", 3);
          return;
        case StrongerMenu::BetterEquip:
          OpenChild(Stage::StrongerSub, "EquipPanel", 0);
          return;
        case StrongerMenu::UpgradeBuddy:
          OpenChild(Stage::StrongerSub, "BuddyPanel", 2);
          return;
        case StrongerMenu::FightBuddy:
          OpenChild(Stage::StrongerSub, "BuddyPanel", 1);
          return;
        case StrongerMenu::Exercise:
          OpenChild(Stage::StrongerSub, "LivingSkillPanel");
          return;
      }
      return;
    }
    case Stage::Gift: {
      if (mListGiftMenu.empty()) return;
      switch (mListGiftMenu[mGiftMenuIndex]) {
        case GiftMenu::PermanentRecharge:
          OpenChild(Stage::GiftSub, "RechargeActivityPanel", 0);
          return;
        case GiftMenu::EverydayRecharge:
          OpenChild(Stage::GiftSub, "RechargeActivityPanel", 1);
          return;
        case GiftMenu::StageRecharge:
          OpenChild(Stage::GiftSub, "RechargeActivityPanel", 2);
          return;
        case GiftMenu::Fund:
          OpenChild(Stage::GiftSub, "FundActivityPanel");
          return;
      }
      return;
    }
    default:
      return;
  }
}

// A downward swipe works in any stage, an upward one only on a grid level. With a child's stage
// noted, an upward swipe changes nothing here.
void HintPanel::OnSwipeEnd(const engine::Gesture& g) {
  if (g.swipe == SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != SwipeDirection::Up) return;
  if (mStage == Stage::Menu) {
    Hide();
  } else if (mStage == Stage::Stronger || mStage == Stage::Gift) {
    EnterMenu();
  }
}
