// Project services: building the hidden object, the sound cues, page tips, the shake test, the
// audio listener's parent and the address-family test.

#include "ShellTestEnv.h"
#include "app/AndroidSDKInterface.h"
#include "audio/AudioController.h"
#include "audio/AudioListener.h"
#include "audio/Recorder.h"
#include "audio/TTSController.h"
#include "common/TableWriter.h"
#include "config/ItemTables.h"
#include "engine/AndroidHost.h"
#include "engine/Input.h"

namespace project_utils_test {

namespace {

class ProjectUtilsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::vector<cfg::AudioCfg> rows;
    for (int id : {7, 11, 12, 13, 55, 101, 110}) rows.push_back(shelltest::CueRow(id, id == 11));
    cfg::AudioCfg::Load(tools::TableWriter::Write(rows));
  }
  void TearDown() override {
    engine::Input::SetAcceleration({0, 0, 0});
    ShellTest::TearDown();
  }
};

// The project services start before any speech or audio controller exists.
class ProjectUtilsInitTest : public ProjectUtilsTest {
 protected:
  ProjectUtilsInitTest() { withControllers = false; }
};

TEST_F(ProjectUtilsInitTest, InitBuildsTheHiddenObjectWithItsControllers) {
  // A later subsystem's controller joins the object once it is made.
  class FakeGuide : public engine::Component {};
  ProjectUtils::OnInited.Add([] { ProjectUtils::ins()->Owner().AddComponent<FakeGuide>(); });
  EXPECT_FALSE(ProjectUtils::IsInited());
  ProjectUtils::Init();
  ASSERT_TRUE(ProjectUtils::IsInited());
  ASSERT_NE(ProjectUtils::ins(), nullptr);
  engine::SceneObject& go = ProjectUtils::ins()->Owner();
  EXPECT_EQ(go.Name(), "ProjectUtils");
  EXPECT_TRUE(go.IsHidden());
  EXPECT_TRUE(go.IsPersistent());
  EXPECT_NE(go.GetComponent<FakeGuide>(), nullptr);
  EXPECT_NE(ProjectUtils::GetOutputLog(), nullptr);
  ASSERT_NE(ProjectUtils::GetTTSController(), nullptr);
  EXPECT_EQ(&ProjectUtils::GetTTSController()->Owner(), &go);
  EXPECT_NE(ProjectUtils::GetRecorder(), nullptr);
  EXPECT_NE(ProjectUtils::GetAudioController(), nullptr);
  EXPECT_NE(ProjectUtils::GetAudioListener(), nullptr);
  // Controllers of subsystems not built yet stay empty.
  EXPECT_EQ(ProjectUtils::GetSMSLogin(), nullptr);
  EXPECT_EQ(ProjectUtils::GetAppleAuthManager(), nullptr);
  ASSERT_NE(ProjectUtils::GetGoogleSignInConfiguration(), nullptr);
  EXPECT_TRUE(ProjectUtils::GetGoogleSignInConfiguration()->RequestIdToken);
  EXPECT_EQ(calls, (shelltest::Calls{"iap(ProjectUtils,)"}));
}

TEST_F(ProjectUtilsTest, CuesPlayTheirConstantsOnceAndSkipIdsBelowOne) {
  cfg::Consts::AUDIO_CFG_ID_TAP = 11;
  cfg::Consts::AUDIO_CFG_ID_UI_CLOSE = 12;
  cfg::Consts::AUDIO_CHAT_ID_SEED = 13;
  cfg::Consts::AUDIO_CFG_ID_BAR01 = 101;
  cfg::Consts::AUDIO_CFG_ID_BAR10 = 110;
  ProjectUtils::PlayAudioTap();
  EXPECT_EQ(backend->lastGain, 1.0f);
  EXPECT_EQ(backend->lastPan, 0.0f);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "cue(11)");  // the tap's row takes a postfix: the cue gives none
  ProjectUtils::PlayAudioUIClose();
  ProjectUtils::PlayAudioChatSend();
  ProjectUtils::PlayAudioSwipeLeft();  // id 0: nothing
  ProjectUtils::PlayAudio(-4);
  ProjectUtils::PlayAudioTouchListSelect(0);
  ProjectUtils::PlayAudioTouchListSelect(9);
  ProjectUtils::PlayAudioTouchListSelect(10);
  ProjectUtils::PlayAudioTouchListSelect(-1);
  EXPECT_EQ(calls, (shelltest::Calls{"cue(11)", "cue(12)", "cue(13)", "cue(101)", "cue(110)"}));
}

TEST_F(ProjectUtilsTest, DoubleTapRaisesItsEventEvenWithoutASound) {
  int raised = 0;
  ProjectUtils::OnDoubleTaped.Add([&] { ++raised; });
  ProjectUtils::PlayAudioDoubleTap();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(calls.empty());
  cfg::Consts::AUDIO_CFG_ID_DOUBLE_TAP = 7;
  ProjectUtils::PlayAudioDoubleTap();
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(calls, (shelltest::Calls{"cue(7)"}));
}

TEST_F(ProjectUtilsTest, OpeningABookPlaysItsOpenSoundExceptTheValueOne) {
  auto item = [](int id, int audio) {
    cfg::ItemCfg r;
    r.id = id;
    r.openAudioCfgId = audio;
    return r;
  };
  cfg::ItemCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::ItemCfg>{item(1, 1), item(2, 0), item(3, 55)}));
  ProjectUtils::PlayAudioUseCanJuan(1);
  ProjectUtils::PlayAudioUseCanJuan(2);
  ProjectUtils::PlayAudioUseCanJuan(3);
  ProjectUtils::PlayAudioUseCanJuan(4);  // no such item: logged
  EXPECT_EQ(calls, (shelltest::Calls{"cue(55)"}));
  EXPECT_TRUE(log->Contains("[ProjectUtils.PlayAudioUseCanJuan] no item 4"));
}

TEST_F(ProjectUtilsTest, PageTipsSpellTheirNumbers) {
  auto row = [](int id, const char* text) {
    cfg::Strings s;
    s.id = id;
    s.content = text;
    return s;
  };
  cfg::Strings::Load(tools::TableWriter::Write(
      std::vector<cfg::Strings>{row(60, "已经是第一页"), row(61, "已经是最后一页"),
                                row(62, "共{0}页，第{1}页"), row(79, "第{0}页")}));
  EXPECT_EQ(ProjectUtils::GetPageTips(1, 0), "");
  EXPECT_EQ(ProjectUtils::GetPageTips(0, 0), "");
  EXPECT_EQ(ProjectUtils::GetPageTips(3, 0), "共三页，第一页");
  EXPECT_EQ(ProjectUtils::GetPageTips(12, 10), "共十二页，第十一页");
  EXPECT_EQ(ProjectUtils::GetPageTips(9), "第十页");
  ProjectUtils::AlreadyFirstPage();
  ProjectUtils::AlreadyLastPage();
  EXPECT_EQ(calls, (shelltest::Calls{"[speech] 已经是第一页",
                                     "[speech] 已经是最后一页 (interrupts: 已经是第一页)"}));
}

TEST_F(ProjectUtilsTest, ShakeRaisesEveryFrameUnlessTheGuideWaitsForSomethingElse) {
  ProjectUtils::Init();
  int shakes = 0;
  ProjectUtils::OnShake.Add([&] { ++shakes; });
  engine::Input::SetAcceleration({0, 1.8f, 0});  // not above the threshold
  Frame();
  EXPECT_EQ(shakes, 0);
  engine::Input::SetAcceleration({0, 0, -2.0f});
  Frame(3);
  EXPECT_EQ(shakes, 3);  // no debounce

  story->guiding = true;
  story->phase = 3;  // the guide waits for a swipe
  Frame();
  EXPECT_EQ(shakes, 3);
  story->phase = ProjectUtils::GUIDE_PHASE_TYPE_SHAKE;
  Frame();
  EXPECT_EQ(shakes, 4);
}

TEST_F(ProjectUtilsTest, TheListenerMovesUnderItsParentOrBackToTheOrigin) {
  ProjectUtils::Init();
  ASSERT_NE(ProjectUtils::GetAudioListener(), nullptr);
  engine::SceneObject& listener = ProjectUtils::GetAudioListener()->Owner();
  auto* ear = engine::SceneObject::Create("Ear");
  ear->SetPosition({5, 1, 2});
  ProjectUtils::SetAudioListenerParentGo(ear);
  EXPECT_EQ(listener.Parent(), ear);
  EXPECT_FLOAT_EQ(listener.Position().x, 5);
  EXPECT_FLOAT_EQ(listener.LocalPosition().x, 0);
  ProjectUtils::SetAudioListenerParentGo(nullptr);
  EXPECT_EQ(listener.Parent(), nullptr);
  EXPECT_FLOAT_EQ(listener.Position().x, 0);
  EXPECT_FLOAT_EQ(listener.Position().y, 0);
  EXPECT_FLOAT_EQ(listener.Position().z, 0);
}

TEST_F(ProjectUtilsTest, AddressFamilyFollowsTheQueryAnswer) {
  struct Case {
    const char* answer;
    const char* host;
    bool v6;
  };
  const Case cases[] = {
      {"2001:db8::1&&ipv6", "2001:db8::1", true},
      {"10.0.0.1&&ipv4", "game.example", false},
      {"2001:db8::1", "game.example", false},
      {"", "game.example", false},
      {"a&&ipv6&&x", "a", true},
  };
  for (const auto& c : cases) {
    ProjectUtils::IPv6Query = [&](const std::string&) { return std::string(c.answer); };
    std::string newHost;
    auto family = ProjectUtils::AddressFamily::InterNetworkV6;
    ProjectUtils::GetIPType("game.example", newHost, family);
    EXPECT_EQ(newHost, c.host) << c.answer;
    EXPECT_EQ(family == ProjectUtils::AddressFamily::InterNetworkV6, c.v6) << c.answer;
  }
  ProjectUtils::IPv6Query = nullptr;
  EXPECT_EQ(ProjectUtils::getIPV6("h"), "h&&ipv4");

  ProjectUtils::IPv6Query = [](const std::string&) -> std::string {
    throw std::runtime_error("resolver down");
  };
  std::string newHost;
  auto family = ProjectUtils::AddressFamily::InterNetworkV6;
  ProjectUtils::GetIPType("h", newHost, family);
  EXPECT_EQ(newHost, "h");
  EXPECT_EQ(family, ProjectUtils::AddressFamily::InterNetwork);
  EXPECT_TRUE(log->Contains("[Utils.GetIPType] e= resolver down"));
}

TEST_F(ProjectUtilsTest, HostDialogsCallTheHostByMethodName) {
  engine::AndroidHost::Reset();
  engine::AndroidHost::Instance().InstallDesktopHost();
  AndroidSDKInterface::Reset();
  AndroidSDKInterface::Instance().Init();
  engine::AndroidHost::Instance().ClearCalls();
  ProjectUtils::CloseBarrier();
  ProjectUtils::OpenBarrier();
  ProjectUtils::InputGiftCode();
  ProjectUtils::InputVrenk2Info();
  ProjectUtils::RealName();
  ProjectUtils::SearchPlayerByRoleId();
  ProjectUtils::InputPassword();
  ProjectUtils::VerifyPassword();
  ProjectUtils::InputMailBox();
  ProjectUtils::InputMailBoxCaptcha("a@b.c");
  ProjectUtils::InputQoRN();
  ProjectUtils::InputQoRNCaptcha();
  ProjectUtils::TTSResume();
  std::vector<std::string> methods;
  for (const auto& c : engine::AndroidHost::Instance().Calls()) methods.push_back(c.method);
  EXPECT_EQ(methods,
            (std::vector<std::string>{
                "CloseBarrier", "OpenBarrier", "InputGiftCode", "InputVrenk2Info", "RealName",
                "SearchPlayerByRoleId", "InputPassword", "VerifyPassword", "InputMailBox",
                "InputMailBoxCaptcha", "InputQoRN", "InputQoRNCaptcha", "TTSResume"}));
  const auto& captcha = engine::AndroidHost::Instance().Calls()[9];
  ASSERT_EQ(captcha.args.size(), 1u);
  EXPECT_EQ(std::get<std::string>(captcha.args[0]), "a@b.c");
  int realNameLines = 0;  // one before and one after the call
  for (const auto& e : log->OfKind(engine::LogKind::Error))
    realNameLines += e.message == "开始认证";
  EXPECT_EQ(realNameLines, 2);
  AndroidSDKInterface::Reset();
  engine::AndroidHost::Reset();
}

}  // namespace

}  // namespace project_utils_test
