#pragma once
// MailPanel: the spoken mail box. A top menu of two entries leads to the bar list of unread mail
// or of read mail (10 bars a page, newest first as the mail manager keeps them); a double tap on
// a mail opens it: its subject and content, or its voice clip, and its reward are spoken. Opening
// an unread mail without reward reads it at once; on one with a reward, a second double tap
// takes the reward (the read request is the take), and the panel goes back to the unread list
// once both the reward's speech has ended and the server has confirmed the read, in either
// order.
//
// Opened by name "MailPanel" as a child panel of the main menu and the reminder panel; a swipe
// up on the top menu hides it and shows the opener again, a swipe down closes every panel
// (except while a reward is being taken).
//
// The lists the panel walks are copies of the manager's (taken whenever a list is entered or
// refreshed): messages that arrive meanwhile change the manager's lists, never the walk. A
// remembered page and bar that a fresh copy no longer reaches are held to its last mail.
//
// A voice mail plays through the voice-message controller, once the panel has said that a voice
// mail plays; its end (said too), a failure (said at once, with the level given back),
// PlayWaitSeconds() without an end, or a key of the player (the clip stops, said too) all leave
// the Playing level. The idle repeat of an opened voice mail names it (and its reward) and never
// plays its clip again, so a clip that ended or that the player stopped stays so. A read
// confirmation counts only for the mail the panel opened. Sources: MailPanel.cpp the frame
// (levels, lists, prompts, gestures), MailPanelMail.cpp an opened mail (reading, the reward,
// the voice clip). Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "features/social/mail/MailMgr.h"
#include "shell/SpokenPanel.h"

namespace social {

class MailPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MailPanel";
  // Bars on one page of the bar list.
  static constexpr int kPageSize = 10;

  // --- Texts -----------------------------------------------------------------------------------
  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_MAIL_READ = 2201;
  static constexpr int TTS_MAIL_NOTICE = 2202;
  static constexpr int TTS_MAIL_STAGE_MENU = 2203;
  static constexpr int TTS_MAIL_NO = 2204;
  static constexpr int TTS_MAIL_LINGQU = 2205;
  static constexpr int TTS_MAIL_AFFIRM = 2206;
  static constexpr int TTS_MAIL_DROP_MENU = 2207;
  static constexpr int TTS_MAIL_READ_MAIL_MENU = 2208;
  static constexpr int TTS_MAIL_UNREAD_MAIL_MENU = 2209;
  static constexpr int TTS_MAIL_URL = 2210;
  static constexpr int TTS_NO_READ_MAIL = 2212;
  static constexpr int TTS_NO_UNREAD_MAIL = 2213;
  static constexpr int TTS_READ_MENU = 2214;
  static constexpr int TTS_UNREAD_MENU = 2215;
  static constexpr int TTS_HAVE_DROPINFO = 2216;
  static constexpr int TTS_MAIL_SEND_TIME = 2217;
  // A voice mail that could not be played (the friend panel's text for a voice message).
  static constexpr int TTS_PLAY_FAIL = 1924;
  // A read the mail manager refused to send (the mail has left the box).
  static constexpr int TTS_REQUEST_NOT_SENT = 1984;

  // --- Enumerations ----------------------------------------------------------------------------
  enum class Menu {
    Menu = 0,
    Read = 1,
    UnRead = 2,
    ReadInfo = 3,
    UnReadInfo = 4,
    HaveDropInfo = 5,
    GetDropInfo = 6,
    NoMail = 7,
    Playing = 8
  };
  enum class MenuType { Read = 0, UnRead = 1 };

  // Pages of 10 that `count` mails fill (a partial page counts; 0 when empty).
  static int PageCount(int count);

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Menu Level() const { return mMenu; }
  Menu LastLevel() const { return mLastMenu; }
  int MenuTypeIndex() const { return mMenuTypeIndex; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int MenuIndex() const { return mMenuIndex; }
  bool PlaySucceed() const { return mPlaySucceed; }
  const std::vector<MailMgr::MailPtr>& Copy() const { return mMailInfoList; }
  bool GridShown() const { return Active(m_menus); }
  bool ListShown() const { return Active(m_list); }
  bool MailShown() const { return Active(m_mail_info); }
  std::string Headline() const { return GetLabelText(txt_headline); }
  std::string Info() const { return GetLabelText(txt_info); }

 protected:
  using MailInfo = mail::msg::MailInfo;

  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

  // --- The frame (MailPanel.cpp) ---------------------------------------------------------------
  void initMenu();
  void fillMenu();
  void fillInit(int index);
  // The prompt of the present level; `repeat` for the idle repeat (an opened voice mail is then
  // named, its clip is not played again).
  void tips(bool repeat = false);
  // The list introduction of the Read and UnRead levels, said straight before the entry.
  std::string ListIntroduction(int introText);
  // A mail's bar text (shown) and its entry as the lists speak it.
  static std::string BarText(const MailInfo& mail);
  static std::string SpokenEntry(const MailInfo& mail, bool withReward);
  void OnTouchSelect(int inc);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  void OnAddMail(std::int64_t mailId);
  void OnRemoveMail(std::int64_t mailId);
  // Shared routines.
  void ReturnToMenu();
  void BackToUnreadList();
  void BackToReadList();
  // From the top menu into a list (UnRead or Read); an empty one is said and the menu stays.
  void EnterList(MenuType type);
  // The line said when a list turns out empty, then the top menu.
  void SayThenMenu(int textId);
  // Shows the list (bars) or the opened mail.
  void ShowList();
  void ShowMail();
  // The page and bar held to the copy's last mail when the copy no longer reaches them.
  void HoldPositionToCopy();
  // The mail at mPage * 10 + mMenuIndex of the copy, or null.
  const MailInfo* Selected() const;
  MailMgr::MailPtr SelectedPtr() const;

  // --- An opened mail (MailPanelMail.cpp) ------------------------------------------------------
  void fillMailInfo();
  // The prompt of the mail levels: a voice mail plays (named only, on a repeat), a text mail is
  // spoken.
  void MailTips(bool repeat);
  void OpenUnread();
  void TakeReward();
  void onFinish();
  void OnReadMail(std::int64_t mailId, bool reward);
  // Sends the read of the opened mail; false (said, back to the unread list) when the manager
  // refused it.
  bool SendRead();
  // Plays the opened voice mail (level Playing until its end).
  // Says that a voice mail plays, then starts its clip (StartClip).
  void PlayVoice();
  void StartClip();
  void OnPlaySucceed(const std::string& url);
  void OnPlayFail(const std::string& url);
  // The playback could not start, failed or did not end in time: said, the level given back.
  void PlayFailed();
  // Stops a voice mail that plays (and the wait for its end).
  void StopVoice();
  // A key while the voice mail plays or is fetched: the clip stops, that is said and the mail's
  // level comes back (where the next key acts as on the mail).
  void StopPlaying();
  // An opened voice mail whose playback has not ended yet.
  bool VoicePending() const;

  static bool Active(const engine::SceneObject* o) { return o != nullptr && o->ActiveSelf(); }
  static std::string SpokenText(const std::string& text, const std::string& pinyin);

  // --- State -----------------------------------------------------------------------------------
  Menu mMenu = Menu::Menu;
  Menu mLastMenu = Menu::Menu;
  std::vector<int> mMenuList;
  std::map<int, MenuType> mDicIndex2MenuTypes;
  int mMenuTypeIndex = 0;
  std::vector<MailMgr::MailPtr> mMailInfoList;
  int mPage = 0;
  int mPageNum = 0;
  int mMenuIndex = 0;
  bool mFirstTimeInMail = true;
  bool mFirstInPage = false;
  bool mPlaySucceed = false;
  // The opened voice mail's playback has ended (played through or failed).
  bool mPlayEnded = true;
  bool mReadOver = false;
  bool mNoReadOver = false;
  // The mail opened on the mail levels (kept while the copy changes) and its id.
  MailMgr::MailPtr mOpenMail;
  // The pending wait for a playback's end (DelayCall id, 0 when none).
  int mPlayWait = 0;

  engine::SceneObject* m_mail_info = nullptr;
  engine::SceneObject* m_mail_info_menu = nullptr;
  engine::SceneObject* txt_headline = nullptr;
  engine::SceneObject* txt_info = nullptr;
};

}  // namespace social
