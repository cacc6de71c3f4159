#pragma once
// The mail panel's fixture: the panel fixture (fake clocks, fake speech, views, the panel's
// layout from the sample) with the mail manager joined to its family, the role and the guide as
// fakes in the hub, the voice-message controller on the fake voice kit, short texts for every id
// the panel speaks, and helpers that build mails, feed the server's mail messages and read the
// read requests sent.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/VoiceMessageController.h"
#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "engine/Gestures.h"
#include "features/social/SocialModule.h"
#include "features/social/mail/MailEvent.h"
#include "features/social/mail/MailMgr.h"
#include "features/social/mail/MailMsg.h"
#include "features/social/mail/MailPanel.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/FakeVoiceKit.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace mailtest {

using Lines = std::vector<std::string>;
using P = social::MailPanel;
using Level = P::Menu;
using D = engine::SwipeDirection;
using MailInfo = mail::msg::MailInfo;
using Result = audio::VoiceKit::Result;
using testsupport::Deliver;

// A moment long past (Unix seconds), so the send times read the same on every run.
constexpr std::int32_t kSent = 1700000000 + 28800;

struct FakeRole : hub::IRole {
  std::vector<bool> control;
  void EnableRoleController(bool on) override { control.push_back(on); }
};

struct FakeGuide : hub::IGuide {
  bool guiding = false;
  int continued = 0;
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
};

// A text mail "m<id>" (content "c<id>") sent at kSent + id minutes, lasting `leftTime` seconds.
inline MailInfo Mail(std::int64_t id, bool read = false, std::int32_t leftTime = 3600) {
  MailInfo m;
  m.mailId = id;
  m.sendTime = kSent + static_cast<std::int32_t>(id) * 60;
  m.leftTime = leftTime;
  m.subject = "m" + std::to_string(id);
  m.subjectPinyin = "m" + std::to_string(id) + "-py";
  m.content = "c" + std::to_string(id);
  m.contentPinyin = "c" + std::to_string(id) + "-py";
  m.read = read;
  return m;
}
// The same mail with `copper` copper as its reward.
inline MailInfo Rewarded(MailInfo m, std::int32_t copper = 100) {
  drop::msg::DropInfo part;
  part.copper = copper;
  m.dropInfo.mapDropInfo[cfg::UniteDropType::General] = part;
  return m;
}
// A voice mail carrying the voice service's clip `clip`.
inline MailInfo Voice(MailInfo m, const std::string& clip = "voice-7") {
  m.isVoiceMail = true;
  m.voiceUrl = clip;
  m.content.clear();
  return m;
}
// Mails with ids 1..n, all unread (or all read).
inline std::vector<MailInfo> Mails(int n, bool read = false) {
  std::vector<MailInfo> out;
  for (int i = 1; i <= n; ++i) out.push_back(Mail(i, read));
  return out;
}

inline std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}
inline std::string S(const std::string& s) {
  return "[speech] " + s;
}

class MailPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    role.emplace();
    guide.emplace();
    ui::ViewRegistry views;
    social::RegisterMailViews(views);
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    const std::filesystem::path layouts =
        std::filesystem::path(__FILE__).parent_path() / "../../../../data/sample/layouts";
    std::string className, error;
    ASSERT_TRUE(
        tools::LayoutSource::Build(layouts / "MailPanel.json", dir / "package", &className, &error))
        << error;
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 500;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::RECORD_MAX_TIME = 15000;
    SetStrings(Texts());
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    ProjectUtils::Init();
    social::MailMgr::Instance().Reset();
    social::MailMgrInit();
    kit = testsupport::StartVoiceController(voice);
    ASSERT_NE(kit, nullptr);
    Clock().SetReal(1000);
    Pump(2);
    kit->calls.clear();
    log->Clear();
  }

  void TearDown() override {
    social::MailMgr::Instance().Reset();
    social::MailEvent::Reset();
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 0;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::RECORD_MAX_TIME = 0;
    guide.reset();
    role.reset();
    PanelTest::TearDown();
  }

  // A short text for every id the panel speaks.
  static std::vector<std::pair<int, std::string>> Texts() {
    return {{P::TTS_MAIL_READ, "read"},
            {P::TTS_MAIL_NOTICE, "unread"},
            {P::TTS_MAIL_STAGE_MENU, "mail box: "},
            {P::TTS_MAIL_NO, "none left"},
            {P::TTS_MAIL_LINGQU, "tap to take"},
            {P::TTS_MAIL_DROP_MENU, "taking"},
            {P::TTS_MAIL_URL, "a voice mail"},
            {P::TTS_NO_READ_MAIL, "no read mail"},
            {P::TTS_NO_UNREAD_MAIL, "no unread mail"},
            {P::TTS_READ_MENU, "read list: "},
            {P::TTS_UNREAD_MENU, "unread list: "},
            {P::TTS_HAVE_DROPINFO, "reward, {0} left"},
            {P::TTS_MAIL_SEND_TIME, "sent {0}"},
            {P::TTS_PLAY_FAIL, "play failed"},
            {P::TTS_REQUEST_NOT_SENT, "not sent"},
            {Utils::TTS_DROP_HUODE, "got"},
            {Utils::TTS_DROP_COPPER, "copper"},
            {Utils::TTS_HOUR, "{0}h"},
            {Utils::TTS_DAY, "{0}d"},
            {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
            {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
            {ProjectUtils::TTS_PAGE_TIPS, "{0} pages, page {1}: "},
            {ProjectUtils::TTS_PAGE, "page {0}: "},
            {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}};
  }

  // --- The server's mail messages, through the handler lists as the network delivers them ----
  static void Box(std::vector<MailInfo> mails) {
    Deliver<mail::msg::SMails>([&](mail::msg::SMails& m) { m.setMailInfo = std::move(mails); });
  }
  static void Add(const MailInfo& mail) {
    Deliver<mail::msg::SAddMail>([&](mail::msg::SAddMail& m) { m.mailInfo = mail; });
  }
  static void Remove(std::int64_t id) {
    Deliver<mail::msg::SRemoveMail>([&](mail::msg::SRemoveMail& m) { m.mailId = id; });
  }
  void Confirm(std::int64_t id, bool reward = false) {
    Deliver<mail::msg::SReadMail>([&](mail::msg::SReadMail& m) {
      m.mailId = id;
      m.reward = reward;
    });
    Pump(2);
  }
  // The id of the read request sent since the last call (0: none); forgotten either way.
  static std::int64_t SentRead() {
    auto sent = testsupport::TakeSent<mail::msg::CReadMail>();
    return sent ? sent->mailId : 0;
  }

  // --- The panel ------------------------------------------------------------------------------
  void Show() {
    if (Shown()) {
      Panel()->Hide();
      Pump();
    }
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // A two-finger swipe (left: the next page, right: the previous one).
  void TwoFingers(D d) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::TwoFingerSwipeEnd, 0, 2, 0, 0, 0.05f, d});
    Pump(1);
  }
  void Steps(D d, int n) {
    for (int i = 0; i < n; ++i) Swipe(d);
  }
  // Ends the speech now being said and lets its follow-up run.
  void Heard() {
    FinishSpeech();
    Pump(2);
  }
  // The unread list shown with `mails` in the box, its first prompt forgotten.
  void AtUnread(std::vector<MailInfo> mails) {
    Box(std::move(mails));
    Show();
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::UnRead);
    Said();
  }
  // The read list shown (the top menu's second entry).
  void AtRead(std::vector<MailInfo> mails) {
    Box(std::move(mails));
    Show();
    Swipe(D::Right);
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::Read);
    Said();
  }
  // The download of the clip asked for ends, and then its playback.
  void Played(Result download, Result play = Result::PlayFinished) {
    kit->FinishDownload(download);
    Pump(2);
    if (download == Result::Success) {
      kit->FinishPlay(play);
      Pump(2);
    }
  }
  Lines Errors() { return testsupport::TakeErrors(*log); }
  // The bars the list shows.
  int Bars() {
    engine::SceneObject* list = Panel()->Owner().Find("m_list");
    ui::TouchList* bars = list != nullptr ? list->GetComponent<ui::TouchList>() : nullptr;
    return bars != nullptr ? bars->mCount : -1;
  }

  // The spoken forms the panel builds its lines from.
  static std::string Time(const MailInfo& m) {
    return "sent " + Utils::GetOneTimeWithTimeZone(m.sendTime, true, true);
  }
  static std::string Entry(const MailInfo& m) { return m.subject + "," + Time(m); }
  static std::string Reward(const MailInfo& m, bool preview = false) {
    return Utils::GetDropInfo(m.dropInfo, true, true, preview);
  }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  VoiceMessageController* voice = nullptr;
  testsupport::FakeVoiceKit* kit = nullptr;
};

}  // namespace mailtest
