/*
 * Drives the spouse panel as a small state machine over mMenu: the grid, a confirmation for
 * flowers, a hug or a kiss, and the record list. A double tap on an interaction first speaks its
 * cost, and a second one sends it through SpouseManager; the result comes back through
 * SpouseEvents and is spoken here. The record is shown only when its answer arrives, and is then
 * cut into pages whose texts tips() reads out. onShow chooses the starting state from its
 * parameter, and hint remembers that choice for the way back.
 */
#include "features/relations/SpousePanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "config/ItemTables.h"
#include "config/SocialTables.h"
#include "engine/Log.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/RelationsText.h"
#include "features/relations/SpouseManager.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace relations {

namespace {

using MT = SpousePanel::MenuType;
constexpr int kGridLevel = 8502;

struct Entry {
  MT type;
  int text;
};
// The order here is the order of the grid: mMenuTypeIndex is a position in this array, and
// kEntryCount follows its length.
constexpr Entry kEntries[] = {{MT::SendFlowers, SpousePanel::TTS_SENDFLOWERS},
                              {MT::Hug, SpousePanel::TTS_HUG},
                              {MT::Kiss, SpousePanel::TTS_KISS},
                              {MT::Today, SpousePanel::TTS_TODAY},
                              {MT::InteractionList, SpousePanel::TTS_INTERACTIONLIST}};
constexpr int kEntryCount = static_cast<int>(sizeof(kEntries) / sizeof(kEntries[0]));

// A missing table row yields a default-constructed one, so callers can read fields without a null
// check. The fallback is static because a reference to it is returned.
const cfg::SpouseCfg& Settings() {
  static const cfg::SpouseCfg kNone{};
  const cfg::SpouseCfg* row = cfg::SpouseCfg::First();
  return row != nullptr ? *row : kNone;
}

int EntryItem(MT type) {
  switch (type) {
    case MT::SendFlowers:
      return Settings().sendFlowersItemid;
    case MT::Hug:
      return Settings().hugItemid;
    case MT::Kiss:
      return Settings().kissItemid;
    default:
      // 0 marks an entry that uses no item, which makes tips() leave out the remaining count.
      return 0;
  }
}

}  // namespace

// The result codes are not shared between the interactions: 3 means an absent spouse here but the
// intimacy limit for a hug or a kiss, which have no code for a count limit. Each reply therefore
// needs its own mapping. Success never gets this far, as answer() handles 0 first.
int SpousePanel::FlowersTextId(int result) {
  switch (result) {
    case 1:
      return TTS_NOSENDFLOWERS_INTEMID;
    case 2:
      return TTS_TIMEISUPERLIMIT;
    case 3:
      return TTS_SPOUSENOTONLINE;
    case 4:
      return TTS_MOSTINTIMACY;
    default:
      return 0;
  }
}

int SpousePanel::HugTextId(int result) {
  switch (result) {
    case 1:
      return TTS_NOHUG_ITEMID;
    case 2:
      return TTS_SPOUSENOTONLINE;
    case 3:
      return TTS_MOSTINTIMACY;
    default:
      return 0;
  }
}

int SpousePanel::KissTextId(int result) {
  switch (result) {
    case 1:
      return TTS_NOKISS_ITEMID;
    case 2:
      return TTS_SPOUSENOTONLINE;
    case 3:
      return TTS_MOSTINTIMACY;
    default:
      return 0;
  }
}

// The flag is the sex of the role who reads the record, not of the spouse who acted. 0 means an
// unknown interaction, for which no text is built.
int SpousePanel::RecordTextId(int interactionType, bool male) {
  switch (interactionType) {
    case 0:
      return male ? TTS_NVSENDFLOWERSRECORD : TTS_NANSENDFLOERSRECORD;
    case 1:
      return male ? TTS_NVHUGRECORD : TTS_NANHUGRECORD;
    case 2:
      return male ? TTS_NVKISSRECORD : TTS_NANKISSRECORD;
    default:
      return 0;
  }
}

void SpousePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void SpousePanel::onInit() {
  InitMenuAndList();
}

void SpousePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  // The previous page is spoken only when two fingers asked for it.
  JoinListPages([this] { return turnPage(1, true); },
                [this](bool twoFingers) { return turnPage(-1, twoFingers); });
  Join(SpouseEvents::OnSendFlowers, [this](const spouse::msg::SSendFlowers& m) {
    answer(m.result, Settings().sendFlowersAudio, m.addintimacy, TTS_SENDFLOWERSSUCCESS,
           &FlowersTextId);
  });
  Join(SpouseEvents::OnHug, [this](const spouse::msg::SHug& m) {
    answer(m.result, Settings().hugAudio, m.addintimacy, TTS_HUGSUCCESS, &HugTextId);
  });
  Join(SpouseEvents::OnKiss, [this](const spouse::msg::SKiss& m) {
    answer(m.result, Settings().kissAudio, m.addintimacy, TTS_KISSSUCCESS, &KissTextId);
  });
  Join(SpouseEvents::OnTodayTimes, [this](const spouse::msg::STodayTimes& m) { OnTodayTimes(m); });
  Join(SpouseEvents::OnInteractionRecord,
       [this](const spouse::msg::SInteractionRecord& m) { OnInteractionRecord(m); });
  // The friend panel names the friend by its role id; a hint opens the record without one.
  std::int64_t roleId = 0;
  // Kept apart from the id's value: a parameter that carries 0 still opens the grid, and only a
  // parameter of neither type opens the record.
  bool named = false;
  if (const auto* p = std::any_cast<SpouseParam>(&param)) {
    roleId = p->roleId;
    named = true;
  } else if (const auto* id = std::any_cast<std::int64_t>(&param)) {
    roleId = *id;
    named = true;
  }
  if (named) {
    ShowGrid();
    mMenu = Menu::Menu;
    // Set before fillGrid, which passes it to the menu as the selected entry.
    mMenuTypeIndex = 0;
    fillGrid();
    spouseroleId = roleId;
    engine::Log::Error("配偶id====" + std::to_string(roleId));
    hint = false;
  } else {
    mMenu = Menu::Record;
    mrecordIndex = 0;
    ShowBar();
    // The record listener has to be joined by now, as it is above: SpouseManager drops the answer
    // when nobody listens. The rows are filled in later by OnInteractionRecord.
    SpouseManager::Instance().InteractionRecord();
    hint = true;
  }
  mFirstTime = true;
  tips();
}

void SpousePanel::onHide(ui::ViewType) {
  // Also ends a playThenSpeak that still waits for its sound, so a success text is not spoken
  // after the panel has gone.
  StopAllRoutines();
}

void SpousePanel::fillGrid() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(kEntryCount, mMenuTypeIndex, kGridLevel);
  for (int i = 0; i < kEntryCount; ++i) mTouchMenu->SetLabel(i, Utils::GetString(kEntries[i].text));
}

// Builds the shown and the spoken text of every record, then cuts out the current page of each. It
// reads mPage and sets mPageNum, so the page must be chosen before the call, and turnPage relies
// on the count it leaves behind.
void SpousePanel::fillInteractionRecord(int index) {
  const bool male = hub::Role().IsMale();
  std::vector<std::string> shown;
  std::vector<std::string> spoken;
  for (const auto& r : minteractionRecordInfolist) {
    const int id = RecordTextId(r.interactionType, male);
    if (id == 0) {
      // A record of unknown type takes an empty place in both lists, which keeps them equally
      // long, so one set of page bounds fits both.
      shown.emplace_back();
      spoken.emplace_back();
      continue;
    }
    shown.push_back(Utils::GetString(
        id, {Utils::GetOneTime(r.time, false, false), std::to_string(r.addintimacy)}));
    spoken.push_back(
        Utils::GetTTSText(id, {Utils::GetOneTime(r.time, true, false), Spelled(r.addintimacy)}));
  }
  const int col = ListCol();
  mPageNum = FillListPage(shown, mPage, index);
  minteractionTTSlist.clear();
  // With 7 records and 5 rows a page, page 1 runs from 5 to min(10, 7) = 7 and so takes records 5
  // and 6.
  const int first = mPage * col;
  const int last = std::min<int>(first + col, static_cast<int>(spoken.size()));
  for (int k = first; k < last; ++k)
    if (!spoken[static_cast<std::size_t>(k)].empty())
      minteractionTTSlist.push_back(spoken[static_cast<std::size_t>(k)]);
}

// Speaks the current position according to mMenu. In the record, mFirstTime adds the page count
// and stays set until an entry is touched, while mFirstInPage adds the page number once after a
// turn and is used up here.
void SpousePanel::tips() {
  std::string text;
  switch (mMenu) {
    case Menu::Menu: {
      if (mMenuTypeIndex < 0 || mMenuTypeIndex >= kEntryCount) return;
      const Entry& e = kEntries[mMenuTypeIndex];
      text = Utils::GetTTSText(e.text);
      const int item = EntryItem(e.type);
      if (item != 0)
        text += "," + Utils::GetTTSText(TTS_SHENGYU, {ItemName(item, true),
                                                      Spelled(hub::Bag().GetItemNum(item))});
      break;
    }
    case Menu::Record:
      if (mFirstTime) text += ProjectUtils::GetPageTips(mPageNum, mPage);
      if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage) + ",";
        mFirstInPage = false;
      }
      // The index is checked because the page may hold fewer texts than the touched position, or
      // none before the answer has arrived.
      if (mrecordIndex >= 0 && mrecordIndex < static_cast<int>(minteractionTTSlist.size()))
        text += minteractionTTSlist[static_cast<std::size_t>(mrecordIndex)];
      break;
    default:
      break;
  }
  SpeakTip(text);
}

void SpousePanel::RepeatTip() {
  // Set again so that a repeated tip in the record includes the page count, which touching an
  // entry had switched off.
  mFirstTime = true;
  tips();
}

void SpousePanel::OnTouchSelect(int index) {
  if (mMenu == Menu::Record)
    mrecordIndex = index;
  else
    mMenuTypeIndex = index;
  mFirstTime = false;
  tips();
}

bool SpousePanel::spouseOnline() const {
  // A spouse the friend list does not hold cannot be seen online.
  const std::optional<hub::ISocial::Friend> f = hub::Social().GetFriend(spouseroleId);
  return f.has_value() && f->online;
}

// Moves to a confirmation level: the grid and the list disappear, the cost is spoken, and the next
// double tap finds mMenu at this level and sends.
void SpousePanel::confirm(Menu level, int costText) {
  mMenu = level;
  HideBoth();
  SpeakTip(Utils::GetTTSText(costText));
}

void SpousePanel::OnDoubleTap() {
  SpouseManager& mgr = SpouseManager::Instance();
  switch (mMenu) {
    case Menu::Menu: {
      if (mMenuTypeIndex < 0 || mMenuTypeIndex >= kEntryCount) return;
      const MT type = kEntries[mMenuTypeIndex].type;
      const bool interaction = type == MT::SendFlowers || type == MT::Hug || type == MT::Kiss;
      // Only the three interactions need the spouse online; today's counts and the record can be
      // asked for at any time.
      if (interaction && !spouseOnline()) {
        SpeakTip(Utils::GetTTSText(TTS_SPOUSENOTONLINE));
        return;
      }
      switch (type) {
        case MT::SendFlowers:
          // With a limit of 3, two sent flowers still lead to the confirmation, while three speak
          // the limit text at once and send nothing.
          if (mgr.GetSendFlowersTimes() < Settings().sendFlowersTimes)
            confirm(Menu::SendFlowers, TTS_COST_SENDFLOWERS);
          else
            SpeakTip(Utils::GetTTSText(TTS_TIMEISUPERLIMIT));
          return;
        case MT::Hug:
          confirm(Menu::Hug, TTS_COST_HUG);
          return;
        case MT::Kiss:
          confirm(Menu::Kiss, TTS_COST_KISS);
          return;
        case MT::InteractionList:
          mgr.InteractionRecord();
          return;
        case MT::Today:
          mgr.TodayTimes();
          return;
      }
      return;
    }
    case Menu::SendFlowers:
    case Menu::Hug:
    case Menu::Kiss: {
      // Only the role's own spouse is sent to.
      if (spouseroleId != 0 && spouseroleId == MarryMgr::Instance().GetSpouseId()) {
        if (mMenu == Menu::SendFlowers)
          mgr.SendFlowers(spouseroleId);
        else if (mMenu == Menu::Hug)
          mgr.Hug(spouseroleId);
        else
          mgr.Kiss(spouseroleId);
      } else {
        engine::Log::Error("[SpousePanel.OnDoubleTap] " + std::to_string(spouseroleId) +
                           " is not the role's spouse: nothing sent");
      }
      // The grid returns whether or not anything was sent, with the cursor still on the same
      // entry, since mMenuTypeIndex is left alone. No tip is spoken; the server's answer will
      // speak.
      mMenu = Menu::Menu;
      ShowGrid();
      fillGrid();
      return;
    }
    case Menu::Record:
      return;
  }
}

void SpousePanel::backToMenu() {
  mMenu = Menu::Menu;
  mMenuTypeIndex = 0;
  fillGrid();
  ShowGrid();
  tips();
}

void SpousePanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Record:
      // A record opened by a hint has no grid behind it, so stepping back leads to the hint panel.
      // One opened from the grid returns there.
      if (hint) {
        Hide();
        ViewManager::GetInstance().ShowView(ViewManager::Name2Type("HintPanel"), -1, {});
        return;
      }
      backToMenu();
      return;
    default:
      if (hint)
        Hide();
      else
        backToMenu();
      return;
  }
}

// False means that there is no page in that direction and nothing has changed. Otherwise mPage is
// set before the refill, which reads it, and the cursor returns to the first row because the old
// row belongs to another page.
bool SpousePanel::turnPage(int step, bool speak) {
  const std::optional<int> turned = shell::TurnPage(mPage, step, mPageNum);
  if (!turned) return false;
  mPage = *turned;
  mFirstInPage = true;
  if (mMenu == Menu::Record) {
    mrecordIndex = 0;
    fillInteractionRecord(0);
  }
  if (speak) tips();
  return true;
}

// Common to the three interaction replies; textOf is the mapping that fits the reply's own codes.
// A code without a text is passed over in silence, and addintimacy counts only on success.
void SpousePanel::answer(int result, int audio, std::int64_t addintimacy, int successText,
                         int (*textOf)(int)) {
  if (result == 0) {
    StartRoutine("success", playThenSpeak(audio, addintimacy, successText));
    return;
  }
  const int id = textOf(result);
  if (id != 0) SpeakTip(Utils::GetTTSText(id));
}

// A coroutine, so that the text waits until the sound has played once and the two do not overlap.
// Without a controller, a positive audio id or a created sound, the text is spoken straight away.
// The arguments are taken by value because they must outlive the caller.
engine::Routine SpousePanel::playThenSpeak(int audio, std::int64_t addintimacy, int text) {
  if (AudioController* controller = AudioController::Instance();
      controller != nullptr && audio > 0) {
    if (AudioPtr sound = controller->Create(audio, nullptr, {}, "")) {
      sound->Play();
      co_await sound->WaitPlayOnce();
    }
  }
  SpeakTip(Utils::GetTTSText(text, {Spelled(addintimacy)}));
}

void SpousePanel::OnTodayTimes(const spouse::msg::STodayTimes& m) {
  const cfg::SpouseCfg& s = Settings();
  SpeakTip(Utils::GetTTSText(TTS_TODAYDETAIL,
                             {ItemName(s.sendFlowersItemid, true), Spelled(m.sendflowerstimes),
                              ItemName(s.hugItemid, true), Spelled(m.hugtimes),
                              ItemName(s.kissItemid, true), Spelled(m.kisstimes)}));
}

void SpousePanel::OnInteractionRecord(const spouse::msg::SInteractionRecord& m) {
  // An empty record is only announced: the level and whatever is on screen stay as they were.
  if (m.record.empty()) {
    SpeakTip(Utils::GetTTSText(TTS_NOINTERACTIONRECORD));
    return;
  }
  // Copied, because later page turns build their rows from it long after the message has been
  // handled.
  minteractionRecordInfolist = m.record;
  HideBoth();
  ShowBar();
  mMenu = Menu::Record;
  mrecordIndex = 0;
  // A page kept from an earlier, longer record starts again at the first.
  const int pages =
      shell::Pager(static_cast<int>(minteractionRecordInfolist.size()), ListCol()).Pages();
  // If page 2 was open, 12 records at 5 a page make 3 pages and it stays; 4 records make a single
  // page and it falls back to 0. This must come before the fill, which cuts its rows by mPage.
  if (mPage >= pages) mPage = 0;
  fillInteractionRecord(0);
  if (!minteractionTTSlist.empty()) tips();
}

}  // namespace relations
