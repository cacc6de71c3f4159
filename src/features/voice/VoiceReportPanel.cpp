/*
 * Runs the panel as a state machine: mMenu holds the level, the Show methods set it, fill the grid
 * or list and end in tips, which speaks for that level. Touches store an index and call tips
 * again, while double taps and swipes choose the next level from mMenu. Requests for a log note
 * the wanted page in mPendingPage first, and OnGetVoiceLog takes a reply only against that note
 * before it moves mPage, mPageStarts and mVoiceLogList together. The indices outlive a change of
 * level, so walking back finds the earlier selection and the confirming tap can still look up
 * message and reason.
 */
#include "features/voice/VoiceReportPanel.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/Utils.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "features/voice/VoiceMsg.h"
#include "features/voice/VoiceReportMgr.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace voice {

namespace {

VoiceReportMgr& Mgr() {
  return VoiceReportMgr::Instance();
}

struct Channel {
  VoiceReportPanel::MenuType type;
  int text;
};

// Row order is grid order: ShowMenu copies it into three parallel vectors, so index 5 means
// SpringBattle in each of them. The text ids are not in sequence (10523 sits before 10507), hence
// a table and not a loop over ids. A new channel also needs a case in VoiceTypeOf.
constexpr Channel kChannels[] = {
    {VoiceReportPanel::MenuType::Spring, VoiceReportPanel::TTS_SPRING_VOICE},
    {VoiceReportPanel::MenuType::Team, VoiceReportPanel::TTS_TEAM_VOICE},
    {VoiceReportPanel::MenuType::World, VoiceReportPanel::TTS_WORLD_VOICE},
    {VoiceReportPanel::MenuType::Attack, VoiceReportPanel::TTS_ATTACK_VOICE},
    {VoiceReportPanel::MenuType::Bloody, VoiceReportPanel::TTS_BLOODY_VOICE},
    {VoiceReportPanel::MenuType::SpringBattle, VoiceReportPanel::TTS_SPRINGBATTLE_VOICE},
    {VoiceReportPanel::MenuType::Explain, VoiceReportPanel::TTS_EXPLAIN},
};

// The selected entry of a list, or null when the index lies outside it.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  // The sign is tested before the cast to size_t, so -1 cannot wrap to a huge index. The pointer
  // is good only until the vector is next changed.
  return index >= 0 && index < static_cast<int>(list.size())
             ? &list[static_cast<std::size_t>(index)]
             : nullptr;
}

}  // namespace

// Explain has no voice type and falls to -1; OnDoubleTap answers it before it gets here, so -1 is
// not sent as a request.
int VoiceReportPanel::VoiceTypeOf(MenuType type) {
  using chat::msg::VoiceType;
  switch (type) {
    case MenuType::Spring:
      return VoiceType::SpringTalkVoice;
    case MenuType::Team:
      return VoiceType::TeamChatVoice;
    case MenuType::World:
      return VoiceType::WorldRoomChatVoice;
    case MenuType::Attack:
      return VoiceType::AttackChatVoice;
    case MenuType::Bloody:
      return VoiceType::BloodyChatVoice;
    case MenuType::SpringBattle:
      return VoiceType::SpringBattleTalkVoice;
    default:
      return -1;
  }
}

// --- Life cycle --------------------------------------------------------------------------

void VoiceReportPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void VoiceReportPanel::onInit() {
  InitMenuAndList();
}

void VoiceReportPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  // Either end of a clip clears mPlaying, which is what lets TipRepeats allow the idle repeat
  // again.
  Join(VoiceEvent::OnPlaySucceed, [this](const std::string&) { mPlaying = false; });
  Join(VoiceEvent::OnPlayFail, [this](const std::string&) { mPlaying = false; });
  Join(VoiceEvent::OnGetVoiceLog, [this](const VoiceLogPage& page) { OnGetVoiceLog(page); });
  Join(VoiceEvent::OnVoiceReport, [this](int state) { OnVoiceReport(state); });
  // The two-finger events are static and outlast the panel, so each callback tests this handle
  // before it calls TurnPage, and onHide removes both tokens.
  engine::Handle<SpokenPanel> self(this);
  mNextToken = ui::TouchList::OnSwipeLeft2Fingers.Add([this, self] { return self && TurnPage(1); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && twoFingers && TurnPage(-1); });

  mMenuTypeIndex = 0;
  // With no page pending, a reply left over from an earlier showing is dropped if it comes before
  // a new request.
  mPendingPage = -1;
  ShowMenu();
}

void VoiceReportPanel::onHide(ui::ViewType) {
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
}

// --- Levels ------------------------------------------------------------------------------

void VoiceReportPanel::ShowMenu() {
  mMenu = Menu::Menu;
  ShowGrid();
  mDicIndex2MenuTypes.clear();
  mMenuTypeTxt.clear();
  mMenuTypeTts.clear();
  for (const Channel& c : kChannels) {
    mDicIndex2MenuTypes.push_back(c.type);
    mMenuTypeTxt.push_back(Utils::GetString(c.text));
    mMenuTypeTts.push_back(Utils::GetTTSText(c.text));
  }
  const int count = static_cast<int>(mMenuTypeTxt.size());
  // The index is kept when the user walks back from the list, so the channel just visited stays
  // selected. The table is never empty, which keeps the upper bound at 0 or more, as std::clamp
  // requires.
  mMenuTypeIndex = std::clamp(mMenuTypeIndex, 0, count - 1);
  if (mTouchMenu) {
    mTouchMenu->Init(count, mMenuTypeIndex, MENU_LEVEL);
    for (int i = 0; i < count; ++i)
      mTouchMenu->SetLabel(i, mMenuTypeTxt[static_cast<std::size_t>(i)]);
  }
  tips();
}

// Adds the messages before this page to the one-based position. With earlier pages of 7 and 5,
// mPageStarts is {0, 7, 12}, and index 2 on mPage 2 gives 12 + 2 + 1 = 15.
int VoiceReportPanel::NumberOf(int index) const {
  const int before = mPage >= 0 && mPage < static_cast<int>(mPageStarts.size())
                         ? mPageStarts[static_cast<std::size_t>(mPage)]
                         : 0;
  return before + index + 1;
}

void VoiceReportPanel::ShowVoice() {
  mMenu = Menu::Voice;
  ShowBar();
  const int count = static_cast<int>(mVoiceLogList.size());
  // The inner max keeps the bounds in order for an empty list: count 0 gives 0..0 and not 0..-1,
  // which std::clamp does not allow.
  mVoiceIndex = std::clamp(mVoiceIndex, 0, std::max(0, count - 1));
  if (mTouchList) {
    mTouchList->Init(count, mVoiceIndex, true, true);
    for (int i = 0; i < count; ++i)
      mTouchList->SetLabel(i, Utils::GetString(TTS_VOICELOG_NUM, {NumberOf(i)}));
  }
  tips();
}

void VoiceReportPanel::ShowReport() {
  mMenu = Menu::Report;
  ShowGrid();
  if (mTouchMenu) {
    mTouchMenu->Init(1, 0, MENU_LEVEL);
    mTouchMenu->SetLabel(0, Utils::GetString(TTS_REPORT_THIS));
  }
  tips();
}

void VoiceReportPanel::ShowReasons() {
  mMenu = Menu::ReportSeason;
  ShowGrid();
  mDicIndex2ReportTypes.clear();
  mReportTypeTxt.clear();
  mReportTypeTts.clear();
  // Both ends are included, so ids 10512 to 10516 give five reasons. Each reason is Politics plus
  // the id's offset, 10514 being Politics + 2, so the text ids and the ReportType values must run
  // in the same order without gaps.
  for (int id = TTS_POLITICS; id <= TTS_DISCRIMINATE; ++id) {
    mDicIndex2ReportTypes.push_back(chat::msg::ReportType::Politics + (id - TTS_POLITICS));
    mReportTypeTxt.push_back(Utils::GetString(id));
    mReportTypeTts.push_back(Utils::GetTTSText(id));
  }
  const int count = static_cast<int>(mReportTypeTxt.size());
  mReportTypeIndex = std::clamp(mReportTypeIndex, 0, count - 1);
  if (mTouchMenu) {
    mTouchMenu->Init(count, mReportTypeIndex, MENU_LEVEL);
    for (int i = 0; i < count; ++i)
      mTouchMenu->SetLabel(i, mReportTypeTxt[static_cast<std::size_t>(i)]);
  }
  tips();
}

// Does nothing unless this panel has marked a clip as playing, so callers need not check first.
// The flag falls even when there is no controller to tell.
void VoiceReportPanel::StopPlaying() {
  if (!mPlaying) return;
  mPlaying = false;
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
}

// --- Tips --------------------------------------------------------------------------------

void VoiceReportPanel::tips(bool repeat) {
  switch (mMenu) {
    case Menu::Menu:
      if (const std::string* text = At(mMenuTypeTts, mMenuTypeIndex)) SpeakTip(*text);
      return;
    case Menu::Voice: {
      // A new selection silences the previous clip before its number is spoken; a repeat must
      // leave playback as it is.
      if (!repeat) StopPlaying();
      const VoiceLogPage::Entry* entry = At(mVoiceLogList, mVoiceIndex);
      if (entry == nullptr) return;
      std::string text =
          Utils::GetTTSText(TTS_VOICELOG_NUM, {Utils::GetNumberTTSText(NumberOf(mVoiceIndex))});
      // OnGetVoiceLog sets this flag for each page it accepts. Clearing it here makes the page
      // announcement come once, and later selections on the page say the number alone.
      if (mFirstInPage) {
        text = ProjectUtils::GetPageTips(mPage) + "," + text;
        mFirstInPage = false;
      }
      // A repeat leaves before mTipSerial is raised, so it neither schedules a playback nor
      // outdates one that is waiting.
      if (repeat) {
        SpeakTip(text);
        return;
      }
      // Only the latest number's speech plays its message: a selection that moved on meanwhile
      // has its own.
      const int serial = ++mTipSerial;
      // A copy, because entry points into mVoiceLogList and a page reply may replace that list
      // before the speech ends.
      const std::string voiceId = entry->voiceId;
      WhenSpoken(SpeakTip(text), [this, serial, voiceId] {
        // If message 3 was spoken under serial 8 and the user moves to message 4, serial 9 is
        // current and the callback holding 8 returns. The level test covers leaving the list in
        // mid-speech.
        if (serial != mTipSerial || mMenu != Menu::Voice) return;
        VoiceMessageController* voice = VoiceMessageController::Instance();
        if (voice == nullptr) return;
        voice->Play(voiceId);
        mPlaying = true;
      });
      return;
    }
    case Menu::Report:
      SpeakTip(Utils::GetTTSText(TTS_REPORT_THIS));
      return;
    case Menu::ReportSeason:
      if (const std::string* text = At(mReportTypeTts, mReportTypeIndex)) SpeakTip(*text);
      return;
    case Menu::ConfirmReport:
      SpeakTip(Utils::GetTTSText(TTS_CONFIRM_REPORT));
      return;
  }
}

// --- Gestures ----------------------------------------------------------------------------

void VoiceReportPanel::OnTouchSelect(int index) {
  // Grid and list share this handler, so the level decides which index the touch means. Report and
  // ConfirmReport have nothing to store but still speak their prompt.
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = index;
      break;
    case Menu::Voice:
      mVoiceIndex = index;
      break;
    case Menu::ReportSeason:
      mReportTypeIndex = index;
      break;
    default:
      break;
  }
  tips();
}

void VoiceReportPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu: {
      const MenuType* type = At(mDicIndex2MenuTypes, mMenuTypeIndex);
      if (type == nullptr) return;
      if (*type == MenuType::Explain) {
        SpeakTip(Utils::GetTTSText(TTS_EXPLAIN_INFO));
        return;
      }
      // mPendingPage counts from 0 and the request from 1. It is set before the call so that even
      // a reply raised inside it would be matched. The level stays Menu until then.
      mPendingPage = 0;
      Mgr().GetVoiceLog(VoiceTypeOf(*type), 1);
      return;
    }
    case Menu::Voice:
      if (At(mVoiceLogList, mVoiceIndex) == nullptr) return;
      StopPlaying();
      ShowReport();
      return;
    case Menu::Report:
      mReportTypeIndex = 0;
      ShowReasons();
      return;
    case Menu::ReportSeason:
      // This level shows neither grid nor list; mReportTypeIndex keeps the reason chosen before
      // it.
      mMenu = Menu::ConfirmReport;
      HideBoth();
      tips();
      return;
    case Menu::ConfirmReport: {
      // With no reports left the limit is spoken at once and no request is sent.
      if (Mgr().ReportTimes() < 1) {
        SpeakTip(Utils::GetTTSText(TTS_MAX_TIMES));
        return;
      }
      const VoiceLogPage::Entry* entry = At(mVoiceLogList, mVoiceIndex);
      const int* reason = At(mDicIndex2ReportTypes, mReportTypeIndex);
      if (entry == nullptr || reason == nullptr) return;
      Mgr().VoiceReport(Mgr().VoiceType(), entry->targetRoleId, entry->voiceId, *reason);
      return;
    }
  }
}

void VoiceReportPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The gesture time is scaled by 1000 to compare with the limit, so 0.2 counts as 200; slower
  // swipes are ignored.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    StopPlaying();
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Voice:
      StopPlaying();
      ShowMenu();
      return;
    case Menu::Report:
      // ShowVoice ends in tips, so coming back says the number and plays the message anew.
      ShowVoice();
      return;
    case Menu::ReportSeason:
      ShowReport();
      return;
    case Menu::ConfirmReport:
      ShowReasons();
      return;
  }
}

// The page turns when its reply arrives (OnGetVoiceLog), not here.
bool VoiceReportPanel::TurnPage(int step) {
  if (mMenu != Menu::Voice) return false;
  const std::optional<int> page = shell::TurnPage(mPage, step, Mgr().TotalPage());
  if (!page) return false;
  // mPage must stay as it is here, since NumberOf still numbers the list on display.
  mPendingPage = *page;
  Mgr().GetVoiceLog(Mgr().VoiceType(), mPendingPage + 1);
  return true;
}

// --- Server answers ----------------------------------------------------------------------

void VoiceReportPanel::OnGetVoiceLog(const VoiceLogPage& page) {
  // Taking the note and clearing it in one step means a request is answered once; a second reply
  // finds -1 and is dropped.
  const int asked = std::exchange(mPendingPage, -1);
  if (asked < 0) {
    engine::Log::Warning("[VoiceReportPanel.OnGetVoiceLog] a voice log nobody asked for");
    return;
  }
  // Page, list and level stay as they were, and with the note cleared the user can ask again.
  if (page.list.empty()) {
    SpeakTip(Utils::GetTTSText(TTS_NO_VOICELOG));
    return;
  }
  // A page is known only once the one before it was received: a first page starts afresh.
  if (asked == 0) mPageStarts.assign(1, 0);
  // After page p is accepted mPageStarts has p + 2 entries, so p + 1 is the furthest page that can
  // follow. With only page 0 received the size is 2: page 1 passes, page 2 is refused.
  if (asked >= static_cast<int>(mPageStarts.size())) {
    engine::Log::Error("[VoiceReportPanel.OnGetVoiceLog] a page after one never received");
    return;
  }
  std::vector<VoiceLogPage::Entry> list = page.list;
  const auto col = static_cast<std::size_t>(ListCol());
  if (list.size() > col) {
    engine::Log::Warning("[VoiceReportPanel.OnGetVoiceLog] a page longer than the list, cut");
    list.resize(col);
  }
  mPage = asked;
  // Makes room for the start of the next page and drops any later ones, which are counted again
  // when received. {0, 7} with 5 messages on page 1 becomes {0, 7, 12}.
  mPageStarts.resize(static_cast<std::size_t>(mPage) + 2);
  mPageStarts[static_cast<std::size_t>(mPage) + 1] =
      mPageStarts[static_cast<std::size_t>(mPage)] + static_cast<int>(list.size());
  mVoiceLogList = std::move(list);
  // Flag and index must be set before ShowVoice, whose tips call reads both.
  mFirstInPage = true;
  mVoiceIndex = 0;
  ShowVoice();
}

void VoiceReportPanel::OnVoiceReport(int stateCode) {
  using chat::msg::SVoiceReport;
  switch (stateCode) {
    case SVoiceReport::NetworkError:
      SpeakTip(Utils::GetTTSText(TTS_NET_ERROR));
      return;
    case SVoiceReport::DataError:
      SpeakTip(Utils::GetTTSText(TTS_DATA_ERROR));
      return;
    case SVoiceReport::maxLimit:
      SpeakTip(Utils::GetTTSText(TTS_MAX_TIMES));
      return;
    case SVoiceReport::Success:
      // Only success leaves ConfirmReport; after the other answers the user can double tap again.
      // The panel may be hidden while the speech runs, hence the IsShow test.
      AfterSpeech("ReportSpoken", SpeakTip(Utils::GetTTSText(TTS_REPORT_SUCCESS)), [this] {
        if (IsShow()) ShowVoice();
      });
      return;
    default:
      engine::Log::Error("[VoiceReportPanel.OnVoiceReport] unknown state " +
                         std::to_string(stateCode));
      return;
  }
}

}  // namespace voice
