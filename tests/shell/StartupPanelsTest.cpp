// The start-up chain driven by gestures on the headless host: the splash's waits, the intro's
// stages and speed setting with their spoken lines, the opening's logo timings and skips, and
// the hand-off to login, with sounds of set lengths on the fake clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "login/PanelTestEnv.h"
#include "hub/IPlatform.h"
#include "hub/IStartup.h"
#include "login/PlatformProvider.h"
#include "shell/StartupPanels.h"
#include "support/FakeProvider.h"

namespace startup_panels_test {

using namespace uitest;
using engine::SwipeDirection;
using shell::IntroPanel;
using shell::OpeningPanel;
using shell::StartupChain;

namespace {

constexpr int kSlogan = 11, kOpening = 12, kLogo = 13, kGuide = 14, kNarration1 = 21,
              kNarration3 = 23, kBackground = 25;

// A sound that loads at once (or never) and plays for its length on the real clock.
class FakeSound : public shell::StartupSound {
 public:
  FakeSound(int id, float length, std::vector<std::string>& events)
      : id(id), length(length), events(events) {}
  bool Loaded() const override { return loaded; }
  bool Playing() const override {
    return played && !stopped && engine::Clock::RealTime() - start < length;
  }
  float Length() const override { return loaded ? length : 0; }
  void Play() override {
    played = true;
    start = engine::Clock::RealTime();
    events.push_back("play " + std::to_string(id));
  }
  void Stop() override {
    stopped = true;
    events.push_back("stop " + std::to_string(id));
  }
  int id;
  float length;
  bool loaded = true;
  bool played = false, stopped = false;
  double start = 0;
  std::vector<std::string>& events;
};

class StartupPanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Clock().SetFrameStep(1.0 / 30);
    StartupChain::Reset();
    ui::ViewRegistry views;
    shell::RegisterStartupViews(views);
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 10000;
    cfg::Consts::AUDIO_CFG_ID_SLOGAN = kSlogan;
    cfg::Consts::AUDIO_CFG_ID_OPENING_CG = kOpening;
    cfg::Consts::AUDIO_CFG_ID_LOGO = kLogo;
    cfg::Consts::AUDIO_CFG_ID_COMMON_GUIDE = kGuide;
    cfg::Consts::AUDIO_CFG_ID_PRESENTATION_ONE = kNarration1;
    cfg::Consts::AUDIO_CFG_ID_PRESENTATION_TWO = 0;  // none: the stage speaks its text
    cfg::Consts::AUDIO_CFG_ID_PRESENTATION_THREE = kNarration3;
    cfg::Consts::AUDIO_CFG_ID_PRESENTATION_FOUR = 0;
    cfg::Consts::AUDIO_CFG_ID_PRESENTATION_FIVE = kBackground;
    SetStrings({{46, "第一段"}, {47, "第二段"}, {85, "第三段"}, {86, "第四段"}, {87, "语速{0}"}});
    WriteLayout("SplashPanel",
                PanelLayout("SplashPanel", {Node("m_background"),
                                            Node("splash_cp", {}, {Node("m_companyname_bg")})}));
    WriteLayout("IntroPanel",
                PanelLayout("IntroPanel", {Node("m_background"),
                                           Node("m_menu", {}, {Node("txt_Label", {Label()}),
                                                               Node("m_Label", {Label()})})}));
    WriteLayout("OpeningPanel",
                PanelLayout("OpeningPanel", {Node("m_background"), Node("m_gamename_bg")}));
    // Another test of this program may have registered panels by these names; with their
    // layouts here they show at once instead of holding the hand-off.
    for (const char* name : {"MistPanel", "LoginPanel", "PreloginPanel"})
      WriteLayout(name, PanelLayout(name));
    auto& h = StartupChain::Sounds();
    h.makeSound = [this](int id) -> shell::StartupSoundPtr {
      auto it = lengths.find(id);
      if (it == lengths.end()) return nullptr;
      auto s = std::make_shared<FakeSound>(id, it->second, events);
      s->loaded = !neverLoads.count(id);
      sounds[id] = s;
      return s;
    };
    h.releaseSound = [this](const shell::StartupSoundPtr& s) {
      events.push_back("release " + std::to_string(static_cast<FakeSound&>(*s).id));
    };
    platform.emplace(events);
    startup.emplace();
    StartupChain::OnLoginPanelMissing.Add(
        [this](const std::string& p) { events.push_back("missing " + p); });
  }
  void TearDown() override {
    StartupChain::Reset();
    for (int* c : {&cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG,
                   &cfg::Consts::AUDIO_CFG_ID_SLOGAN, &cfg::Consts::AUDIO_CFG_ID_OPENING_CG,
                   &cfg::Consts::AUDIO_CFG_ID_LOGO, &cfg::Consts::AUDIO_CFG_ID_COMMON_GUIDE,
                   &cfg::Consts::AUDIO_CFG_ID_PRESENTATION_ONE,
                   &cfg::Consts::AUDIO_CFG_ID_PRESENTATION_THREE,
                   &cfg::Consts::AUDIO_CFG_ID_PRESENTATION_FIVE})
      *c = 0;
    PanelTest::TearDown();
  }

  void RunFor(double seconds) { Pump(static_cast<int>(seconds * 30 + 0.5)); }
  static bool Shown(const char* name) {
    return ViewManager::GetInstance().IsShow(ViewManager::Name2Type(name));
  }
  template <class T>
  T* Get() {
    return ViewManager::GetInstance().GetView<T>();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  void Touch() {
    engine::Gestures::Instance().TouchDown(600, 400, 0.05f);
    Pump(1);
  }
  // Opens the intro directly (the splash is tested on its own).
  IntroPanel* OpenIntro() {
    ViewManager::GetInstance().ShowView("IntroPanel");
    Pump();
    return Get<IntroPanel>();
  }
  OpeningPanel* OpenOpening() {
    ViewManager::GetInstance().ShowView("OpeningPanel");
    Pump();
    return Get<OpeningPanel>();
  }
  // The hand-off opened the login panel (not built: said missing).
  bool HandedTo(const char* panel) const {
    return Has(std::string("missing ") + panel) || Shown(panel);
  }
  bool Has(const std::string& e) const {
    return std::find(events.begin(), events.end(), e) != events.end();
  }

  std::map<int, float> lengths{{kSlogan, 2.0f},   {kOpening, 10.0f}, {kLogo, 1.0f},
                               {kGuide, 3.0f},    {kNarration1, 5.0f}, {kNarration3, 5.0f},
                               {kBackground, 100.0f}};
  std::set<int> neverLoads;
  std::map<int, std::shared_ptr<FakeSound>> sounds;
  std::vector<std::string> events;
  // The platform layer as the login row answers it: not ready until a test says so, a test
  // build, and a token check that is recorded.
  struct Platform : hub::IPlatform {
    explicit Platform(std::vector<std::string>& events) : events(events) {}
    bool IsReady() override { return ready; }
    bool IsPlatformBuild() override { return build; }
    void CheckToken() override { events.push_back("checkToken"); }
    bool ready = false;
    bool build = false;
    std::vector<std::string>& events;
  };
  std::optional<testsupport::FakeProvider<hub::IPlatform, Platform>> platform;
  // The preload is done.
  std::optional<testsupport::FakeProvider<hub::IStartup>> startup;
};

TEST_F(StartupPanelsTest, TheSplashPlaysTheSloganFadesWaitsForThePlatformAndOpensTheIntro) {
  ViewManager::GetInstance().ShowView("SplashPanel");
  Pump();
  ASSERT_TRUE(Shown("SplashPanel"));
  EXPECT_TRUE(Has("play 11"));
  RunFor(1.8);
  EXPECT_TRUE(Shown("SplashPanel")) << "the slogan still plays";
  RunFor(0.5 + 0.2);  // its end, then the 0.5 s fade: the splash hides itself
  EXPECT_TRUE(Has("release 11"));
  EXPECT_FALSE(Shown("SplashPanel"));
  EXPECT_FALSE(Shown("IntroPanel")) << "the platform is not ready yet";
  RunFor(1.5);  // a platform that never reports ready delays the intro by 1.5 s at most
  Pump();
  EXPECT_TRUE(Shown("IntroPanel"));
  Pump();
  EXPECT_EQ(ViewManager::GetInstance().GetView(ViewManager::Name2Type("SplashPanel")), nullptr)
      << "destroyed once the intro shows";
  EXPECT_EQ(Said(), (std::vector<std::string>{}))
      << "the first narration is a recorded sound: nothing is spoken";
  EXPECT_TRUE(Has("play 21"));
}

TEST_F(StartupPanelsTest, AReadyPlatformOpensTheIntroWithoutTheWait) {
  for (bool loginRow : {false, true}) {
    SCOPED_TRACE(loginRow ? "the login row's platform manager" : "a ready platform");
    ViewManager::GetInstance().DestroyAll();
    StartupChain::Reset();
    platform.reset();
    if (loginRow)
      login::Install();  // the platform manager answers, as at start
    else
      platform.emplace(events)->ready = true;
    StartupChain::Sounds().makeSound = [](int) { return nullptr; };  // straight to the fade
    ViewManager::GetInstance().ShowView("SplashPanel");
    RunFor(0.5 + 0.3);
    Pump();
    EXPECT_TRUE(Shown("IntroPanel")) << "well before the platform wait of 1.5 s";
  }
}

TEST_F(StartupPanelsTest, TheIntroWalksItsStagesAndSetsTheSpeedWithinOneToTen) {
  IntroPanel* intro = OpenIntro();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->CurrentStage(), IntroPanel::Stage::Intro1);
  Swipe(SwipeDirection::Right);  // no speed setting in the first stage
  EXPECT_EQ(Said(), (std::vector<std::string>{}));
  DoubleTap();
  EXPECT_EQ(intro->CurrentStage(), IntroPanel::Stage::Intro2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 第二段"}));  // no narration: spoken
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Said(), (std::vector<std::string>{}));
  DoubleTap();
  EXPECT_EQ(intro->CurrentStage(), IntroPanel::Stage::Intro3);
  for (int i = 0; i < 3; ++i) Swipe(SwipeDirection::Right);
  EXPECT_EQ(intro->TTSSpeed(), 8);  // from 5
  EXPECT_EQ(intro->CurrentStage(), IntroPanel::Stage::TTS);
  EXPECT_EQ(Settings::Instance().GetTTSSpeed(), 8);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 语速六", "[speech] 语速七",
                                              "[speech] 语速八"}));
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(intro->TTSSpeed(), 10);
  Swipe(SwipeDirection::Up);  // other directions do nothing
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 语速九", "[speech] 语速十",
                                              "[speech] 语速十"}))
      << "at 10 a right swipe keeps 10 and still announces it";
  for (int i = 0; i < 12; ++i) Swipe(SwipeDirection::Left);
  EXPECT_EQ(intro->TTSSpeed(), 1);
  EXPECT_EQ(Said().back(), "[speech] 语速一");
  DoubleTap();
  EXPECT_EQ(intro->CurrentStage(), IntroPanel::Stage::Intro4);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 第四段"}));
  DoubleTap();
  Pump();
  EXPECT_EQ(Settings::Instance().GetIntroNum(), 1);
  EXPECT_FALSE(Shown("IntroPanel"));
  EXPECT_TRUE(Shown("OpeningPanel"));
}

TEST_F(StartupPanelsTest, ACompletedIntroIsLeftAfterTheSecondStage) {
  Settings::Instance().SetIntroNum(1);
  OpenIntro();
  DoubleTap();
  DoubleTap();
  Pump();
  EXPECT_FALSE(Shown("IntroPanel"));
  EXPECT_TRUE(Shown("OpeningPanel"));
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 第二段"}));
}

TEST_F(StartupPanelsTest, ANarrationRepeatsAfterTheSilenceThatFollowsIt) {
  IntroPanel* intro = OpenIntro();
  // The narration (5 s) plays; the repeat comes 10 s after it ended, not before.
  EXPECT_EQ(std::count(events.begin(), events.end(), "play 21"), 1);
  RunFor(5 + 9.5);
  EXPECT_EQ(std::count(events.begin(), events.end(), "play 21"), 1);
  RunFor(1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "play 21"), 2);
  // While a narration loads no repeat starts for 20 s.
  DoubleTap();
  neverLoads.insert(kNarration3);
  DoubleTap();
  ASSERT_EQ(intro->CurrentStage(), IntroPanel::Stage::Intro3);
  Said();
  RunFor(19);
  EXPECT_EQ(Said(), (std::vector<std::string>{}));
  // The load gives up at 20 s: the stage's text is spoken instead.
  RunFor(1.5);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 第三段"}));
}

TEST_F(StartupPanelsTest, AfterASpeedChangeTheThirdNarrationReturnsAfterTheSilence) {
  IntroPanel* intro = OpenIntro();
  DoubleTap();
  DoubleTap();
  Swipe(SwipeDirection::Right);
  ASSERT_EQ(intro->CurrentStage(), IntroPanel::Stage::TTS);
  const double end = intro->LastIntroTime();
  FinishSpeech();
  const int before = static_cast<int>(std::count(events.begin(), events.end(), "play 23"));
  RunFor(end - engine::Clock::RealTime() + 9.5);
  EXPECT_EQ(std::count(events.begin(), events.end(), "play 23"), before);
  RunFor(1);
  EXPECT_EQ(intro->CurrentStage(), IntroPanel::Stage::Intro3);
  EXPECT_EQ(std::count(events.begin(), events.end(), "play 23"), before + 1);
}

TEST_F(StartupPanelsTest, ARefusedSpeedAnnouncementLeavesTheIntroUsable) {
  IntroPanel* intro = OpenIntro();
  DoubleTap();
  DoubleTap();
  // A speech of the highest priority is speaking: the announcement is refused.
  tts->Synthesis("紧急", TTSController::Most);
  Said();
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(intro->TTSSpeed(), 6);
  DoubleTap();
  EXPECT_EQ(intro->CurrentStage(), IntroPanel::Stage::Intro4);
}

TEST_F(StartupPanelsTest, OnTheFirstRunATouchDoesNotSkipTheOpeningButADoubleTapDoes) {
  OpeningPanel* opening = OpenOpening();
  ASSERT_NE(opening, nullptr);
  EXPECT_TRUE(Has("play 12"));
  Touch();
  EXPECT_FALSE(Has("stop 12"));
  DoubleTap();  // counts as heard, then skips
  EXPECT_TRUE(Has("stop 12"));
  EXPECT_TRUE(Has("play 13"));
  Pump(2);
  EXPECT_EQ(Settings::Instance().GetPlayOpeningCgTimes(), 2);  // the double tap and the end
  // The logo fades in over 0.6 s and stays 4 s, then fades out over 1 s; then the guide.
  RunFor(0.6 + 4 + 0.8);
  EXPECT_EQ(opening->CurrentStage(), OpeningPanel::Stage::Cg);
  RunFor(0.4);
  EXPECT_EQ(opening->CurrentStage(), OpeningPanel::Stage::Guide);
  EXPECT_TRUE(Has("play 14"));
  // The guide has not been heard: a touch does not skip it, but its end hands over.
  Touch();
  EXPECT_FALSE(opening->ShowedLoginPanel());
  RunFor(3.2);
  EXPECT_TRUE(HandedTo("LoginPanel"));
  EXPECT_TRUE(Logged("openingpanel token is null11111"));
  EXPECT_EQ(Settings::Instance().GetPlayCommonGuideTimes(), 1);
  Pump();
  EXPECT_EQ(ViewManager::GetInstance().GetView(ViewManager::Name2Type("OpeningPanel")), nullptr);
}

TEST_F(StartupPanelsTest, ALongOpeningShowsTheLogoAt67SecondsAndFadesWhenItEnds) {
  lengths[kOpening] = 70;
  OpeningPanel* opening = OpenOpening();
  RunFor(67);
  EXPECT_FALSE(opening->Owner().Find("m_gamename_bg")->ActiveSelf());
  RunFor(0.4);
  EXPECT_TRUE(opening->Owner().Find("m_gamename_bg")->ActiveSelf());
  // It ends at 70 s: the fade-out follows at once, without the 4 s hold.
  RunFor(2.6 + 1.2);
  EXPECT_EQ(opening->CurrentStage(), OpeningPanel::Stage::Guide);
}

TEST_F(StartupPanelsTest, AHeardOpeningAndGuideAreSkippedByATouchAndASavedTokenIsChecked) {
  Settings::Instance().SetPlayOpeningCgTimes(1);
  Settings::Instance().SetPlayCommonGuideTimes(1);
  Settings::Instance().SaveUsername("player");
  Settings::Instance().SetToken("token");
  OpeningPanel* opening = OpenOpening();
  Touch();
  EXPECT_TRUE(Has("stop 12"));
  RunFor(0.6 + 4 + 1 + 0.3);
  ASSERT_EQ(opening->CurrentStage(), OpeningPanel::Stage::Guide);
  Touch();
  Pump();
  EXPECT_TRUE(Has("release 14"));
  EXPECT_TRUE(Has("checkToken"));
  EXPECT_FALSE(HandedTo("LoginPanel")) << "the token check decides";
  EXPECT_FALSE(Logged("openingpanel token is null"));
}

TEST_F(StartupPanelsTest, SkipLeavesTheChainForTheHandOffOnce) {
  EXPECT_FALSE(StartupChain::Skip()) << "nothing to skip before the chain";
  OpenIntro();
  Said();
  EXPECT_TRUE(StartupChain::Skip());
  Pump(12);
  EXPECT_FALSE(Shown("IntroPanel"));
  EXPECT_TRUE(HandedTo("LoginPanel"));
  EXPECT_FALSE(StartupChain::Skip()) << "the hand-off has begun";
}

TEST_F(StartupPanelsTest, ASkipDuringTheSplashNeverShowsTheIntro) {
  ViewManager::GetInstance().ShowView("SplashPanel");
  Pump();
  EXPECT_TRUE(StartupChain::Skip());
  RunFor(5);
  EXPECT_FALSE(Shown("SplashPanel"));
  EXPECT_FALSE(Shown("IntroPanel"));
  EXPECT_TRUE(HandedTo("LoginPanel"));
}

TEST_F(StartupPanelsTest, APlatformBuildWithoutTokenOpensThePreloginPanel) {
  (*platform)->build = true;
  lengths.erase(kOpening);
  lengths.erase(kGuide);  // no guide: the hand-off follows the fade at once
  OpenOpening();
  RunFor(0.6 + 4 + 1 + 0.3);
  Pump(12);
  EXPECT_TRUE(HandedTo("PreloginPanel"));
  EXPECT_TRUE(Logged("openingpanel token is null22222"));
}

}  // namespace

}  // namespace startup_panels_test
