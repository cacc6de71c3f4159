// The mail panel's frame: the top menu, the two bar lists with their pages, the spoken prompts
// and their idle repeat, the selection, the swipes and double taps of the list levels, the mail
// box's changes while a list shows, and what the panel joins on show and leaves on hide.

#include "features/social/mail/MailPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "audio/VoiceEvent.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/social/mail/MailEvent.h"
#include "shell/HintController.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace social {

namespace {

// Text for speaking; labels on the screen go through Utils::GetString instead.
std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

MailMgr& Mgr() {
  return MailMgr::Instance();
}

}  // namespace

// fillInit and HoldPositionToCopy both count pages here, so the page held and the page filled
// agree.
int MailPanel::PageCount(int count) {
  return shell::Pager(count, kPageSize).Pages();
}

// The markers are neutralised in the finished text, so what came in through the pinyin is covered
// as well.
std::string MailPanel::SpokenText(const std::string& text, const std::string& pinyin) {
  // A mail may carry what a player wrote (a faction's mail): spoken as text.
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(text, pinyin));
}

// --- Life cycle -------------------------------------------------------------------------------

void MailPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_mail_info = Owner().Find("m_mail_info");
  m_mail_info_menu = Owner().Find("m_mail_info/m_mail_info_menu");
  if (m_mail_info_menu != nullptr) {
    if (auto* info = AddComponentIfNotExist<ui::GMailInfoMenu>(m_mail_info_menu)) {
      txt_headline = info->txt_headline;
      txt_info = info->txt_info;
    }
  }
  if (m_mail_info == nullptr || txt_headline == nullptr || txt_info == nullptr)
    engine::Log::Error(
        "[MailPanel.OnCreated] the layout lacks m_mail_info/m_mail_info_menu or its labels");
  // Reached even with an incomplete layout, which is why m_mail_info is tested before it is used.
  ViewManager::GetInstance().addView(this);
}

void MailPanel::onInit() {
  InitMenuAndList();
}

// Joins the events and gestures, clears what the last show left behind and ends in ReturnToMenu,
// which sets the level and speaks the first prompt. onHide leaves all that is joined here.
void MailPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  if (HintController* hints = HintController::Instance())
    hints->SwitchOff(HintController::HintType::Mail);
  HideBoth();
  if (m_mail_info != nullptr) m_mail_info->SetActive(false);
  HoldRoleControl();
  Join(MailEvent::OnReadMail, [this](std::int64_t id, bool reward) { OnReadMail(id, reward); });
  Join(MailEvent::OnAddMail, [this](std::int64_t id) { OnAddMail(id); });
  Join(MailEvent::OnRemoveMail, [this](std::int64_t id) { OnRemoveMail(id); });
  JoinSwipe([this](const engine::Gesture& g) {
    // The sideways swipes reach the panel only where the grid and the list are hidden.
    if (StandardSwipe(g) &&
        (g.swipe == engine::SwipeDirection::Left || g.swipe == engine::SwipeDirection::Right))
      StopPlaying();
  });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(VoiceEvent::OnPlaySucceed, [this](const std::string& url) { OnPlaySucceed(url); });
  Join(VoiceEvent::OnPlayFail, [this](const std::string& url) { OnPlayFail(url); });
  // The open mail and the list copy share ownership of their records, so letting go here also
  // frees mails that the box has dropped since.
  mOpenMail.reset();
  mMailInfoList.clear();
  mPlayEnded = true;
  mReadOver = mNoReadOver = false;
  ReturnToMenu();
}

void MailPanel::onHide(ui::ViewType) {
  // A wait still running must not fire on a hidden panel.
  CancelDelay(mPlayWait);
  mPlayEnded = true;
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
  LeaveAll();
}

// Setting the flag makes the repeat a full prompt with its introduction, not just the selected
// entry. The argument matters only on the levels that tips passes on to MailTips.
void MailPanel::RepeatTip() {
  mFirstTimeInMail = true;
  tips(true);
}

// The two levels left out are those where tips says nothing.
bool MailPanel::TipRepeats() const {
  return mMenu != Menu::NoMail && mMenu != Menu::Playing;
}

// --- The top menu and the lists ---------------------------------------------------------------

void MailPanel::initMenu() {
  // Both tables must keep the same order: tips speaks mMenuList by index, and OnDoubleTap looks up
  // the list to open under the same index.
  mMenuList = {TTS_MAIL_NOTICE, TTS_MAIL_READ};
  mDicIndex2MenuTypes = {{0, MenuType::UnRead}, {1, MenuType::Read}};
}

// Needs mMenuList and mMenuTypeIndex set beforehand. Without a touch menu only the labels are
// missing; the prompts read mMenuList directly.
void MailPanel::fillMenu() {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mMenuList.size());
  mTouchMenu->Init(n, mMenuTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < n; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mMenuList[static_cast<std::size_t>(i)]));
}

std::string MailPanel::BarText(const MailInfo& mail) {
  std::string text = mail.subject + "," +
                     Utils::GetString(TTS_MAIL_SEND_TIME,
                                      {Utils::GetOneTimeWithTimeZone(mail.sendTime, false, true)});
  if (mail.read) text += "," + Utils::GetString(TTS_MAIL_READ);
  return text;
}

// The unread list asks for withReward: a mail with a reward then gets the time left to take it,
// one without gets nothing more, and the read mark is never added. With an expiry moment of 3720
// at second 120, SecondToTime is given 3600.
std::string MailPanel::SpokenEntry(const MailInfo& mail, bool withReward) {
  std::string text =
      SpokenText(mail.subject, mail.subjectPinyin) + "," +
      T(TTS_MAIL_SEND_TIME, {Utils::GetOneTimeWithTimeZone(mail.sendTime, true, true)});
  if (withReward) {
    if (!Utils::IsDropInfoEmpty(mail.dropInfo))
      text +=
          "," + T(TTS_HAVE_DROPINFO, {Utils::SecondToTime(MailMgr::LeftSeconds(mail), true, true)});
  } else if (mail.read) {
    text += "," + T(TTS_MAIL_READ);
  }
  return text;
}

// Shows the page mPage with the bar index selected, index counting from the top of that page. The
// caller must have mPage within the list. Were kPageSize 5, page 2 of 12 mails would run from 10
// to min(11, 14) = 11: two bars, labelled 0 and 1.
void MailPanel::fillInit(int index) {
  const int count = static_cast<int>(mMailInfoList.size());
  // Set before the early return, since the spoken page tips and the page turns use it even without
  // a touch list.
  mPageNum = PageCount(count);
  if (mTouchList == nullptr || count == 0) return;
  const int first = mPage * kPageSize;
  const int last = std::min(count - 1, first + kPageSize - 1);
  mTouchList->Init(last - first + 1, index, true, true);
  for (int i = first; i <= last; ++i)
    mTouchList->SetLabel(i - first, BarText(*mMailInfoList[static_cast<std::size_t>(i)]));
}

// Keeps the position inside a copy that may have shrunk. Were kPageSize 5, page 2 with 8 mails
// left would become page 1, which has 3 bars, so bar 4 would become bar 2.
void MailPanel::HoldPositionToCopy() {
  const int count = static_cast<int>(mMailInfoList.size());
  // An empty list is settled first, because clamp needs an upper bound that is not below the lower
  // one.
  if (count == 0) {
    mPage = mMenuIndex = 0;
    return;
  }
  mPage = std::clamp(mPage, 0, PageCount(count) - 1);
  const int barsOnPage = std::min(kPageSize, count - mPage * kPageSize);
  mMenuIndex = std::clamp(mMenuIndex, 0, barsOnPage - 1);
}

// Page and bar together give the index into the copy; a position outside it gives null, which
// callers must test.
MailMgr::MailPtr MailPanel::SelectedPtr() const {
  const int i = mPage * kPageSize + mMenuIndex;
  if (i < 0 || i >= static_cast<int>(mMailInfoList.size())) return nullptr;
  return mMailInfoList[static_cast<std::size_t>(i)];
}

// The temporary pointer goes at once, but mMailInfoList still owns the record. The result is
// therefore good only until the list is filled again.
const mail::msg::MailInfo* MailPanel::Selected() const {
  return SelectedPtr().get();
}

void MailPanel::ShowList() {
  ShowBar();
  if (m_mail_info != nullptr) m_mail_info->SetActive(false);
}

// With the grid and the list both hidden, no selection is expected while a mail is open.
void MailPanel::ShowMail() {
  HideBoth();
  if (m_mail_info != nullptr) m_mail_info->SetActive(true);
}

// --- Shared routines --------------------------------------------------------------------------

void MailPanel::ReturnToMenu() {
  ShowGrid();
  if (m_mail_info != nullptr) m_mail_info->SetActive(false);
  mMenu = Menu::Menu;
  mFirstTimeInMail = true;
  // Reset before fillMenu, which hands the index to the touch menu.
  mMenuTypeIndex = 0;
  initMenu();
  fillMenu();
  // Comes last, as the prompt is put together from the level, the flag and the index set above.
  tips();
}

void MailPanel::SayThenMenu(int textId) {
  // On this level double taps and steps back do nothing and tips is silent, so the sentence is not
  // talked over before the menu returns.
  mMenu = Menu::NoMail;
  WhenSpoken(SpeakTip(T(textId)), [this] {
    // Closed meanwhile: the next show starts afresh.
    if (IsShow() && mMenu == Menu::NoMail) ReturnToMenu();
  });
}

// Starts again at the first bar, unlike BackToReadList: once the box has changed, the old position
// may belong to another mail.
void MailPanel::BackToUnreadList() {
  // Copies the pointers, so later changes of the box show only when the list is fetched again.
  mMailInfoList = Mgr().GetUnreadMailList();
  if (mMailInfoList.empty()) {
    SayThenMenu(TTS_NO_UNREAD_MAIL);
    return;
  }
  ShowList();
  mPage = mMenuIndex = 0;
  mMenu = Menu::UnRead;
  mFirstTimeInMail = true;
  // Must precede tips, whose introduction speaks the mPageNum computed here.
  fillInit(0);
  tips();
}

void MailPanel::BackToReadList() {
  mMailInfoList = Mgr().GetReadedMailList();
  if (mMailInfoList.empty()) {
    SayThenMenu(TTS_NO_READ_MAIL);
    return;
  }
  ShowList();
  mMenu = Menu::Read;
  mFirstTimeInMail = true;
  // The page and bar stay, held to a fresh box that holds fewer mails.
  HoldPositionToCopy();
  // Takes the bar only after it has been held to the new copy.
  fillInit(mMenuIndex);
  tips();
}

// Opens a list from the top menu. For an empty one it only speaks: the level stays Menu and the
// grid stays up, so there is no need to wait and return as SayThenMenu does.
void MailPanel::EnterList(MenuType type) {
  const bool unread = type == MenuType::UnRead;
  mMailInfoList = unread ? Mgr().GetUnreadMailList() : Mgr().GetReadedMailList();
  if (mMailInfoList.empty()) {
    SpeakTip(T(unread ? TTS_NO_UNREAD_MAIL : TTS_NO_READ_MAIL));
    return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  ShowList();
  mPage = mMenuIndex = 0;
  mMenu = unread ? Menu::UnRead : Menu::Read;
  mFirstTimeInMail = true;
  fillInit(0);
  tips();
}

// --- Prompts ----------------------------------------------------------------------------------

std::string MailPanel::ListIntroduction(int introText) {
  // On entry gives the level's text with page count and page, after a page turn the page alone,
  // and otherwise nothing. Turning a page before any bar was selected still gives the full form,
  // since mFirstTimeInMail is set until OnTouchSelect clears it.
  std::string intro;
  if (mFirstTimeInMail) {
    intro = T(introText) + ProjectUtils::GetPageTips(mPageNum, mPage);
  } else if (mFirstInPage) {
    intro = ProjectUtils::GetPageTips(mPage);
  }
  // The page position has been said either way.
  mFirstInPage = false;
  return intro;
}

// Speaks for the state as it stands, so callers change level, position and flags first.
void MailPanel::tips(bool repeat) {
  switch (mMenu) {
    case Menu::Menu: {
      // The stage text is said on entry and on a repeat; moving between the items says just the
      // item.
      std::string text = mFirstTimeInMail ? T(TTS_MAIL_STAGE_MENU) : std::string();
      if (mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(mMenuList.size()))
        text += T(mMenuList[static_cast<std::size_t>(mMenuTypeIndex)]);
      SpeakTip(text);
      return;
    }
    case Menu::Read:
    case Menu::UnRead: {
      const bool unread = mMenu == Menu::UnRead;
      std::string text = ListIntroduction(unread ? TTS_UNREAD_MENU : TTS_READ_MENU);
      // Without a selected mail the introduction is spoken alone.
      if (const MailInfo* mail = Selected()) text += SpokenEntry(*mail, unread);
      SpeakTip(text);
      return;
    }
    case Menu::ReadInfo:
    case Menu::UnReadInfo:
    case Menu::HaveDropInfo:
    case Menu::GetDropInfo:
      MailTips(repeat);
      return;
    case Menu::NoMail:
    case Menu::Playing:
      return;
  }
}

// --- Gestures ---------------------------------------------------------------------------------

void MailPanel::OnTouchSelect(int inc) {
  // The same index means a menu item on the top level and a bar of the current page in the lists.
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = inc;
      break;
    case Menu::Read:
    case Menu::UnRead:
      mMenuIndex = inc;
      break;
    default:
      // The grid and the list are hidden on the other levels.
      return;
  }
  // The user has moved by now, so the introduction is left out.
  mFirstTimeInMail = false;
  tips();
}

// Answers true only when a page was turned; on the last page, or outside the lists, nothing
// changes.
bool MailPanel::OnSwipeLeft2Fingers() {
  if (mMenu != Menu::Read && mMenu != Menu::UnRead) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  // Makes the next prompt name the new page before its first bar.
  mFirstInPage = true;
  mMenuIndex = 0;
  fillInit(0);
  tips();
  return true;
}

// Mirrors the turn forward. After a one-finger swipe mFirstInPage stays set, so the list's next
// prompt still says the page.
bool MailPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::Read && mMenu != Menu::UnRead) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  mMenuIndex = 0;
  fillInit(0);
  // A one-finger swipe before the first bar: the list selects the last bar and says it.
  if (twoFingers) tips();
  return true;
}

void MailPanel::OnSwipeDown() {
  // A reward being taken is seen through.
  if (mMenu == Menu::GetDropInfo) return;
  // The voice of an open mail is stopped before the shared handling of the swipe runs.
  if (mMenu == Menu::ReadInfo || mMenu == Menu::UnReadInfo) StopVoice();
  SpokenPanel::OnSwipeDown();
}

// Goes one level up: from a list to the menu, from an open mail to its list, from the menu out of
// the panel.
void MailPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Read:
    case Menu::UnRead:
      ReturnToMenu();
      return;
    case Menu::ReadInfo:
      StopVoice();
      BackToReadList();
      return;
    case Menu::UnReadInfo:
      // A pending voice makes the step do nothing. Otherwise the voice stops, and only with
      // mReadOver set does the panel return to the list; without it the mail stays open.
      if (VoicePending()) return;
      StopVoice();
      if (mReadOver) BackToUnreadList();
      return;
    case Menu::HaveDropInfo:
      // Nothing was sent: the reward stays untaken.
      StopVoice();
      BackToUnreadList();
      return;
    case Menu::Playing:
      StopPlaying();
      return;
    case Menu::GetDropInfo:
    case Menu::NoMail:
      return;
  }
}

void MailPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu: {
      // EnterList plays the tap sound itself, and only when there is a list to open, so none is
      // played here.
      auto kind = mDicIndex2MenuTypes.find(mMenuTypeIndex);
      if (kind != mDicIndex2MenuTypes.end()) EnterList(kind->second);
      return;
    }
    case Menu::Read:
      ProjectUtils::PlayAudioDoubleTap();
      // Holding the pointer keeps the mail readable even if the server removes it from the box
      // meanwhile.
      mOpenMail = SelectedPtr();
      if (mOpenMail == nullptr) return;
      mPlayEnded = true;
      // Set before tips, which chooses the prompt for an open mail by this level.
      mMenu = Menu::ReadInfo;
      ShowMail();
      fillMailInfo();
      tips();
      return;
    case Menu::UnRead:
      ProjectUtils::PlayAudioDoubleTap();
      OpenUnread();
      return;
    case Menu::ReadInfo:
      StopVoice();
      ProjectUtils::PlayAudioDoubleTap();
      BackToReadList();
      return;
    case Menu::UnReadInfo:
      ProjectUtils::PlayAudioDoubleTap();
      // The same conditions as in OnStepBack; a change to one belongs in both.
      if (VoicePending()) return;
      StopVoice();
      if (mReadOver) BackToUnreadList();
      return;
    case Menu::HaveDropInfo:
      ProjectUtils::PlayAudioDoubleTap();
      // Confirms the reward, whereas stepping back from this level leaves it.
      TakeReward();
      return;
    case Menu::Playing:
      ProjectUtils::PlayAudioDoubleTap();
      StopPlaying();
      return;
    case Menu::GetDropInfo:
    case Menu::NoMail:
      return;
  }
}

// --- The mail box changing while the unread list shows -----------------------------------------

void MailPanel::OnAddMail(std::int64_t) {
  // Only a showing unread list is rebuilt; the other levels keep their copy until a list is
  // entered again.
  if (mMenu == Menu::UnRead) BackToUnreadList();
}

void MailPanel::OnRemoveMail(std::int64_t) {
  // When the last unread mail goes, the rebuild finds an empty list, says so and returns to the
  // menu.
  if (mMenu == Menu::UnRead) BackToUnreadList();
}

}  // namespace social
