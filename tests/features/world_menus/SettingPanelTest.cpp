// The spoken settings menu through the real view manager and speech controller: every state's
// speech in order, each change stored at once, and no state that a refused, unanswered or
// never-ending speech (or a silent server) can hold the panel in.

#include <cmath>

#include "MenusTestEnv.h"
#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "features/world_menus/MistPanel.h"
#include "features/world_menus/SettingPanel.h"
#include "hub/RoleEvent.h"

namespace setting_panel_test {

using engine::SwipeDirection;
using Menu = SettingPanel::Menu;
using namespace uitest;

namespace {

// Fixture for the settings panel. SetUp supplies the texts and a small layout, and the helpers
// drive the panel by gestures alone. Said() hands over the lines spoken since its last call, so a
// bare Said() in a test drops what is of no interest before the step that is checked.
class SettingPanelTest : public MenusTest {
 protected:
  // The base set-up runs first; the constants, texts and layout of this panel go on top of it. The
  // constants are static and outlive a test, which is why TearDown puts values back. The long
  // delay of 5000 is what the silence test waits for.
  void SetUp() override {
    MenusTest::SetUp();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    cfg::Consts::IS_SHOW_LOGOUT = false;
    cfg::Consts::TTS_SPEAKER_FEMALE = 0;  // as the package's constants: the voice menu's order
    cfg::Consts::TTS_SPEAKER_MALE = 1;
    SetStrings({{801, "语速"},           {802, "音乐"},
                {804, "设置菜单，"},     {805, "语速设置，"},
                {806, "拖动调节音乐"},   {808, "声音"},
                {809, "男声"},           {810, "女声"},
                {811, "语速{0}"},        {813, "选择声音，"},
                {815, "战斗音效"},       {816, "战斗音效已开启"},
                {817, "战斗音效已关闭"}, {818, "战斗音效开"},
                {819, "战斗音效关"},     {836, "迷雾"},
                {837, "旧迷雾"},         {838, "新迷雾"},
                {839, "迷雾已切换"},     {8385, "用户协议"},
                {8386, "条款一"},        {8387, "条款二"},
                {8356, "内容一"},        {8357, "内容二"},
                {887, "注销账号"},       {888, "取消注销"},
                {889, "确定注销吗"},     {890, "确定取消注销吗"},
                {59, "百分之"},          {49, "一百"},
                {821, "去实名"},         {822, "已实名"},
                {825, "实名规则"},       {826, "规则内容"},
                {828, "已取消实名"},     {832, "请稍候"},
                {833, "认证成功"},       {834, "认证中"},
                {835, "认证失败"},       {ProjectUtils::TTS_CLOSE_PANEL, "关闭"}});
    // The layout has the three parts the panel switches between: the menu cells, the speed text
    // and the music slider. The tests look these up by the same paths, so a renamed node breaks
    // both the panel's lookup and Child().
    WriteLayout("SettingPanel",
                PanelLayout("SettingPanel", {MenuNode(12),
                                             Node("m_setting_type", {Label()},
                                                  {Node("m_setting_text", {Label()})}, false),
                                             Node("m_slider", {{{"type", "UISlider"}}},
                                                  {Node("m_slider_text", {Label()})}, false)}));
    // Records each switch of the role controller in order, so a test can compare the whole
    // history: {false} while the panel is open, {false, true} after it has been hidden.
    answers.enableRoleController = [this](bool on) { roleControl.push_back(on); };
  }
  // Restores the constants before the base tears down. The female speaker needs no line here
  // because SetUp already left it at 0.
  void TearDown() override {
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::IS_SHOW_LOGOUT = false;
    cfg::Consts::TTS_SPEAKER_MALE = 0;
    MenusTest::TearDown();
  }

  // Shows the panel and pumps until it can be used. It serves for a second showing as well, in
  // which case the panel comes back with its intro flag as it was. The result is null if the view
  // is not there, so tests that depend on the showing itself assert on it first.
  SettingPanel* Open() {
    ViewManager::GetInstance().ShowView("SettingPanel");
    Pump();
    return ViewManager::GetInstance().GetView<SettingPanel>();
  }
  // The default of 0.05 s counts as a quick swipe. Pass 0.5 to get one the panel ignores. One
  // frame is pumped afterwards so that the effect can be checked right away.
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // Steps the main menu's selection to `index` (from 0) and opens it.
  void OpenEntry(int index) {
    // The steps are relative to the current selection, so the index is right only while the first
    // entry is selected. Each step also speaks the entry it reaches, and those lines stay in
    // Said() ahead of the opened entry's own line.
    for (int i = 0; i < index; ++i) Swipe(SwipeDirection::Right);
    DoubleTap();
  }
  engine::SceneObject* Child(SettingPanel* p, const char* path) { return p->Owner().Find(path); }
  std::string LabelOf(SettingPanel* p, const char* path) {
    return ui::View::GetLabelText(Child(p, path));
  }
  // Reads the preference itself and not the panel, which proves that a change was stored and not
  // merely shown. The value is in decibels, from -80 for silence to 0 for full volume.
  float StoredVolume() {
    return engine::Preferences::Instance().GetFloat(Settings::KEY_MUSIC_VOLUME);
  }
  // Stands in for the skills subsystem. The flag has the sense of skipping: false means the battle
  // sound is on, true means it is off.
  void InstallBattleAudio(bool skip) {
    skipSkill = skip;
    auto& h = answers;
    // The member is read at every call, so a test can change skipSkill later and the panel sees
    // the new state without a new installation.
    h.skipSkill = [this] { return skipSkill; };
    // Accepts the request and notes it, but leaves skipSkill alone. The server's answer is a
    // separate step: the test raises OnOpenBattleAudio itself, or leaves it out to play a silent
    // server.
    h.setBattleSkipSkill = [this](bool s) {
      requests.push_back(s);
      return true;
    };
  }

  std::vector<bool> roleControl;
  std::vector<bool> requests;
  bool skipSkill = false;
};

// The introduction is spoken with the first entry only; the entries after it are spoken bare and
// the flag goes false. With the cancellation entry switched off there are six entries.
TEST_F(SettingPanelTest, ShowingSpeaksTheMainMenuAndHoldsTheRoleUntilHidden) {
  SettingPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(p->MenuCount(), 6);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 设置菜单，语速"}));
  EXPECT_EQ(roleControl, std::vector<bool>{false});

  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 音乐", "[speech] 声音"}));
  EXPECT_FALSE(p->FirstTimeInSetting());

  Swipe(SwipeDirection::Up);  // hides the panel from the main menu
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<SettingPanel>());
  EXPECT_EQ(roleControl, (std::vector<bool>{false, true}));

  // Shown again: position 0, and the intro flag as it was left.
  p = Open();
  EXPECT_EQ(p->MenuIndex(), 0);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 语速"}));
}

// With the cancellation entry shown there are seven entries and every other one moves down by one,
// so an index such as OpenEntry(1) for music would be off by one here.
TEST_F(SettingPanelTest, TheCancellationEntryComesFirstOnlyWhenShownAndReadsThePendingState) {
  cfg::Consts::IS_SHOW_LOGOUT = true;
  SettingPanel* p = Open();
  EXPECT_EQ(p->MenuCount(), 7);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 设置菜单，注销账号"}));

  DoubleTap();
  EXPECT_EQ(p->CurrentMenu(), Menu::LogOuntMenu);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 确定注销吗"}));

  // The server's answer: a cancellation is now pending and the menu says so.
  OnlineMgr::Ins().SetLogoutState(true);
  // The state is set before the event is raised because the menu reads it when it speaks again on
  // the answer. Raised first, the event would still find no pending cancellation and the entry
  // would keep its old text.
  OnlineEvent::OnLogoutAccount.Raise();
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 设置菜单，取消注销"}));
  DoubleTap();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 确定取消注销吗"}));
  // A swipe up leaves the confirmation without an answer from the server, so the question cannot
  // hold the panel.
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
}

// Each case starts from a stored speed, makes one swipe and checks the panel, the preference, the
// speech controller and the label together. At the ends, 10 swiped right stays 10 and 1 swiped
// left stays 1, and the unchanged value is still announced.
TEST_F(SettingPanelTest, SpeedStepsStayWithinOneToTenAndAreStoredAndAnnouncedAtOnce) {
  struct Case {
    int stored;
    SwipeDirection swipe;
    int expected;
    const char* said;
  };
  const Case cases[] = {
      {5, SwipeDirection::Right, 6, "[speech] 语速六"},
      {5, SwipeDirection::Left, 4, "[speech] 语速四"},
      {10, SwipeDirection::Right, 10, "[speech] 语速十"},
      {1, SwipeDirection::Left, 1, "[speech] 语速一"},
  };
  for (const auto& c : cases) {
    // Stored before the panel is opened, since the speed menu starts from the stored value. The
    // five further checks then compare with what one step makes of it.
    Settings::Instance().SetTTSSpeed(c.stored, true);
    SettingPanel* p = Open();
    DoubleTap();
    EXPECT_EQ(p->CurrentMenu(), Menu::TTs);
    EXPECT_TRUE(Child(p, "m_setting_type")->ActiveSelf());
    EXPECT_FALSE(Child(p, "m_menus")->ActiveSelf());
    Said();
    Swipe(c.swipe);
    EXPECT_EQ(p->TTSSpeed(), c.expected) << c.stored;
    EXPECT_EQ(engine::Preferences::Instance().GetInt(Settings::KEY_TTS_SPEED), c.expected);
    EXPECT_EQ(speech->Speed(), c.expected);  // heard at the new speed
    EXPECT_EQ(LabelOf(p, "m_setting_type"), std::to_string(c.expected));
    EXPECT_EQ(Said(), std::vector<std::string>{c.said});
    // Back to the main menu with the speed entry still selected.
    Swipe(SwipeDirection::Up);
    EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
    EXPECT_FALSE(Child(p, "m_setting_type")->ActiveSelf());
    // Coming back from a setting speaks the introduction again, unlike showing the panel again
    // after it was hidden.
    EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 设置菜单，语速"});
    // This second swipe up hides the panel from the main menu, so that the next case opens it anew
    // and reads its own stored speed.
    Swipe(SwipeDirection::Up);
  }
}

// The three swipes last 0.5 s, ten times the fixture's default. Right would change the speed, up
// would leave the setting and down would close the panel; with that duration none of them may act
// or speak.
TEST_F(SettingPanelTest, ASwipeSlowerThanTheTouchTimeDoesNothingNotEvenASwipeDown) {
  SettingPanel* p = Open();
  DoubleTap();
  Said();
  const int speed = p->TTSSpeed();
  Swipe(SwipeDirection::Right, 0.5f);
  Swipe(SwipeDirection::Up, 0.5f);
  Swipe(SwipeDirection::Down, 0.5f);
  EXPECT_EQ(p->TTSSpeed(), speed);
  EXPECT_EQ(p->CurrentMenu(), Menu::TTs);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<SettingPanel>());
  EXPECT_TRUE(Said().empty());
}

// Percent and decibels are tied by dB = 10 * log10(percent / 100), so 10 % is -10 dB and 30 % is
// about -5.23 dB. Zero percent has no logarithm and is stored as -80.
TEST_F(SettingPanelTest, MusicLevelIsShownAsPercentAndStoredAtEveryMovement) {
  Settings::Instance().SetMusicVolume(-10);
  SettingPanel* p = Open();
  OpenEntry(1);
  EXPECT_EQ(p->CurrentMenu(), Menu::Music);
  EXPECT_FLOAT_EQ(p->Percent(), 10);  // -10 dB is 10 %
  EXPECT_EQ(LabelOf(p, "m_slider/m_slider_text"), "10");
  EXPECT_TRUE(Child(p, "m_slider")->ActiveSelf());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 设置菜单，语速", "[speech] 音乐",
                                              "[speech] 拖动调节音乐"}));

  auto& g = engine::Gestures::Instance();
  // A drag is relative to where the touch starts: 1000 px cover the whole range, so 200 px add 20
  // to the 10 % shown before and give 30.
  g.TouchStart(300, 300);
  g.TouchDown(300, 300, 0.1f);  // no movement: nothing changes
  g.TouchDown(500, 300, 0.2f);  // 200 px right: +20 %
  EXPECT_FLOAT_EQ(p->Percent(), 30);
  EXPECT_NEAR(StoredVolume(), 10 * std::log10(0.3), 1e-4);
  EXPECT_TRUE(Said().empty());  // silent while dragging
  // Lifting the finger is what makes the level heard. The volume itself was already stored during
  // the movement above.
  g.TouchUp(500, 300, 0.3f);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 百分之三十"}));

  struct Drag {
    float to;
    float percent;
    float decibels;
  };
  // Past the right end, past the left end, back to 10 %, and to exactly 0 %.
  const Drag drags[] = {{2000, 100, 0}, {-3000, 0, -80}, {100, 10, -10}, {-100, 0, -80}};
  float x = 500;
  // Every round touches down at the same x. Only the distance moved counts, and a new touch must
  // not carry over the position of the last one.
  for (const auto& d : drags) {
    g.TouchStart(x, 300);
    g.TouchDown(x + d.to, 300, 0.1f);
    EXPECT_FLOAT_EQ(p->Percent(), d.percent) << d.to;
    EXPECT_NEAR(StoredVolume(), d.decibels, 1e-4) << d.to;
    EXPECT_NEAR(Child(p, "m_slider")->GetComponent<engine::ui::UISlider>()->value(),
                d.percent / 100, 1e-6);
  }

  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Child(p, "m_slider")->ActiveSelf());
  Said();
  // A drag of 300 px would bring the level to 30 % if the slider were still listening; the stored
  // volume has to stay at the -80 of the last drag.
  g.TouchStart(0, 300);
  g.TouchDown(300, 300, 0.1f);  // the slider no longer listens
  EXPECT_FLOAT_EQ(StoredVolume(), -80);
}

// By the formula -90 dB would be 0.0000001 %, which is not zero. Levels at or under the floor are
// therefore taken as exactly 0, as the comparison demands.
TEST_F(SettingPanelTest, AStoredLevelAtOrBelowMinus80ShowsZeroPercent) {
  Settings::Instance().SetMusicVolume(-90);
  SettingPanel* p = Open();
  OpenEntry(1);
  EXPECT_FLOAT_EQ(p->Percent(), 0);
  EXPECT_EQ(LabelOf(p, "m_slider/m_slider_text"), "0");
}

// The entries follow the speaker constants set in SetUp, female 0 and male 1, so one swipe right
// selects speaker 1. The selection alone stores the voice and sets it on the controller, so the
// entry's name is already spoken by the new voice.
TEST_F(SettingPanelTest, TheVoiceChangesWithTheSelectionWithoutADoubleTap) {
  SettingPanel* p = Open();
  OpenEntry(2);
  EXPECT_EQ(p->CurrentMenu(), Menu::ChangeRole);
  EXPECT_TRUE(Child(p, "m_menus")->ActiveSelf());
  EXPECT_FALSE(Child(p, "m_setting_type")->ActiveSelf());
  Said();
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Settings::Instance().GetTTSSpeaker(), 1);
  EXPECT_EQ(engine::Preferences::Instance().GetInt(Settings::KEY_TTS_SPEAKER), 1);
  EXPECT_EQ(speech->Speaker(), 1);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 男声"});
  DoubleTap();  // nothing
  EXPECT_EQ(p->CurrentMenu(), Menu::ChangeRole);
  EXPECT_TRUE(Said().empty());
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  // The main menu keeps its own position while the voice menu is open: it returns to entry 2, not
  // to the voice selected inside.
  EXPECT_EQ(p->MenuIndex(), 2);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 设置菜单，声音"});
}

// The request carries the opposite of the present state: skipping is false, so true is asked for.
// From then until the answer has been spoken the panel is in OpenIng, where neither a double tap
// nor a swipe up acts, so no second request can go out.
TEST_F(SettingPanelTest, BattleAudioAsksTheServerAndSpeaksItsAnswer) {
  InstallBattleAudio(false);
  SettingPanel* p = Open();
  OpenEntry(3);
  EXPECT_EQ(p->CurrentMenu(), Menu::IsOpenBattleAudio);
  EXPECT_FALSE(Child(p, "m_menus")->ActiveSelf());
  EXPECT_EQ(Said().back(), "[speech] 战斗音效开");

  DoubleTap();
  EXPECT_EQ(requests, std::vector<bool>{true});
  EXPECT_EQ(p->CurrentMenu(), Menu::OpenIng);
  DoubleTap();  // waiting: nothing
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(p->CurrentMenu(), Menu::OpenIng);

  // The state changes along with the answer, as it would with a real server, so the flag and the
  // raised value agree when the panel picks its sentence.
  skipSkill = true;
  SettingPanel::OnOpenBattleAudio.Raise(true);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 战斗音效已关闭"});
  EXPECT_EQ(p->CurrentMenu(), Menu::OpenIng);
  // The answer alone does not end the wait. The setting takes gestures again only when the
  // sentence is over, so that its own text does not cut the answer off.
  FinishSpeech();
  EXPECT_EQ(p->CurrentMenu(), Menu::IsOpenBattleAudio);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
}

// OpenIng ignores gestures, so each way into it needs a way out that does not depend on others.
// The test takes three in turn: no answer, an answer whose speech is refused, and an answer whose
// speech does not report its end.
TEST_F(SettingPanelTest, NoWaitForTheBattleAudioAnswerOrItsSpeechHoldsThePanel) {
  InstallBattleAudio(false);
  SettingPanel* p = Open();
  OpenEntry(3);

  // The server never answers: after the reply wait the setting is usable again.
  DoubleTap();
  ASSERT_EQ(p->CurrentMenu(), Menu::OpenIng);
  Said();
  // Just past the reply limit; the extra 0.1 s keeps the check off the exact boundary.
  Clock().AdvanceFrame(SettingPanel::kReplyWaitSeconds + 0.1);
  Pump(1);
  EXPECT_EQ(p->CurrentMenu(), Menu::IsOpenBattleAudio);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 战斗音效开"});

  // The answer's speech is refused (a higher priority speaks): the panel goes on anyway.
  DoubleTap();
  // This text has the highest priority and is still being spoken when the answer arrives, so the
  // answer's sentence is refused and no end of it will come. The panel has to notice the refusal
  // and not wait for that end.
  tts->Synthesis("紧急", TTSController::Most);
  SettingPanel::OnOpenBattleAudio.Raise(false);
  Pump(2);
  EXPECT_EQ(p->CurrentMenu(), Menu::IsOpenBattleAudio);
  // Ends the urgent text. Otherwise it would also refuse the next answer's speech and the third
  // case would repeat the second.
  FinishSpeech();

  // The answer's speech never reports its end: it is given up after its estimate.
  DoubleTap();
  SettingPanel::OnOpenBattleAudio.Raise(false);
  Pump(1);
  EXPECT_EQ(p->CurrentMenu(), Menu::OpenIng);
  // Thirty seconds are well beyond any estimate for so short a sentence. FinishSpeech is left out
  // on purpose: only the clock may release the panel here.
  Clock().AdvanceFrame(30);
  Pump(1);
  EXPECT_EQ(p->CurrentMenu(), Menu::IsOpenBattleAudio);
}

// InstallBattleAudio is not called, so nothing can take the request. The panel must not enter
// OpenIng then, since no answer would follow; it stays in the setting, leaves a log entry and can
// be left by a swipe up.
TEST_F(SettingPanelTest, EntriesOfSubsystemsNotBuiltAnswerNotAvailableAndStayInTheMenu) {
  SettingPanel* p = Open();
  OpenEntry(3);  // battle audio without the skills subsystem: its state, but no request
  EXPECT_EQ(p->CurrentMenu(), Menu::IsOpenBattleAudio);
  DoubleTap();
  EXPECT_EQ(p->CurrentMenu(), Menu::IsOpenBattleAudio);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(Logged("[SkillMgr.SetBattleSkipSkill]"));
  EXPECT_TRUE(Child(p, "m_menus")->ActiveSelf());
}

// Nothing listens to the mist event here. The way back hangs on the end of the spoken sentence and
// not on a listener, so the entry cannot get stuck.
TEST_F(SettingPanelTest, TheMistEntryWithoutTheBaseScreenRaisesNothingAndReturnsToTheMenu) {
  SettingPanel* p = Open();
  OpenEntry(4);
  EXPECT_EQ(p->CurrentMenu(), Menu::ChangeMist);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 迷雾已切换"});
  FinishSpeech();
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(Child(p, "m_menus")->ActiveSelf());
}

// The entry speaks the mist in use and the double tap raises the opposite: old mist is in use, so
// true is raised. The listener only records the value.
TEST_F(SettingPanelTest, MistSwitchesAndReturnsToTheMenuWhenItsSpeechEnds) {
  bool newMist = false;
  std::vector<bool> switched;
  auto& h = answers;
  h.newMist = [&] { return newMist; };
  // The base screen's listener, which switches the texture and records the choice.
  int token = MistPanel::OnChangeMist.Add([&](bool v) { switched.push_back(v); });
  SettingPanel* p = Open();
  OpenEntry(4);
  EXPECT_EQ(p->CurrentMenu(), Menu::ChangeMist);
  EXPECT_EQ(Said().back(), "[speech] 旧迷雾");
  DoubleTap();
  EXPECT_EQ(switched, std::vector<bool>{true});
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 迷雾已切换"});
  FinishSpeech();
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(Child(p, "m_menus")->ActiveSelf());
  // The return from this entry speaks the bare entry name, without the introduction that the
  // return from the speed setting has.
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 迷雾"});
  // The list is static while the listener refers to a local vector, so it must be taken off before
  // the test returns.
  MistPanel::OnChangeMist.Remove(token);
}

// Sections and contents are matched by position: one swipe right selects the second section, and
// the double tap reads the second content.
TEST_F(SettingPanelTest, TheAgreementReadsTheSelectedSection) {
  SettingPanel* p = Open();
  OpenEntry(5);
  EXPECT_EQ(p->CurrentMenu(), Menu::UserAgreement);
  EXPECT_EQ(Said().back(), "[speech] 条款一");
  Swipe(SwipeDirection::Right);
  DoubleTap();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 条款二", "[speech] 内容二"}));
}

// Three results are raised at the open main menu, one after the other. Each must be spoken to its
// end before the real-name menu opens, and what that menu offers depends on the status: verified
// does nothing on a double tap, pending asks for patience, failed registers with the host again.
TEST_F(SettingPanelTest, AVerificationResultIsSpokenThenTheRealNameMenuOpens) {
  int status = 0;
  answers.canRealName = [&] { return status; };
  // Counts the host's RealName calls, each match adding 1. The calls are cleared at the start of
  // every case, so the number belongs to that case alone.
  auto hostCalls = [] {
    int n = 0;
    for (const auto& c : engine::AndroidHost::Instance().Calls()) n += c.method == "RealName";
    return n;
  };
  struct Case {
    int result;
    const char* said;
    const char* status;
    const char* onDoubleTap;  // what the status entry's double tap says, or "" for none
    int hostRegistrations;
  };
  const Case cases[] = {
      {3, "[speech] 认证成功", "[speech] 已实名", "", 0},
      {1, "[speech] 认证中", "[speech] 认证中", "[speech] 请稍候", 0},
      {2, "[speech] 认证失败", "[speech] 去实名", "", 1},
  };
  SettingPanel* p = Open();
  for (const auto& c : cases) {
    engine::AndroidHost::Instance().ClearCalls();
    Said();
    // The status is set before the event because the menu that opens afterwards asks for it on its
    // own; the event's value decides only the sentence.
    status = c.result;
    RoleEvent::OnRealName.Raise(c.result);
    EXPECT_EQ(Said(), std::vector<std::string>{c.said});
    EXPECT_EQ(p->CurrentMenu(), Menu::Menu);  // not before the result has been spoken
    FinishSpeech();
    EXPECT_EQ(p->CurrentMenu(), Menu::RealName);
    EXPECT_EQ(Said(), std::vector<std::string>{c.status});
    DoubleTap();
    // An empty text stands for silence: the first character is tested, and for "" the expected
    // list has no lines at all, not one empty line.
    EXPECT_EQ(Said(), *c.onDoubleTap ? std::vector<std::string>{c.onDoubleTap}
                                     : std::vector<std::string>{});
    EXPECT_EQ(hostCalls(), c.hostRegistrations) << c.result;
    Swipe(SwipeDirection::Right);
    DoubleTap();
    EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 实名规则", "[speech] 规则内容"}));
    Swipe(SwipeDirection::Up);
    EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  }
  RoleEvent::OnRealName.Raise(7);  // no such result
  RoleEvent::OnCancelRealName.Raise();
  EXPECT_EQ(Said().back(), "[speech] 已取消实名");
  FinishSpeech();
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 设置菜单，语速"});
}

// The real-name manager raises its results on the role's lists; the panel joins those lists,
// not copies of them.
TEST_F(SettingPanelTest, TheRolesRealNameResultsReachThePanel) {
  SettingPanel* p = Open();
  Said();
  RoleEvent::OnRealName.Raise(3);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 认证成功"});
  FinishSpeech();
  EXPECT_EQ(p->CurrentMenu(), Menu::RealName);
  // The cancellation arrives while the real-name menu is open, not the main menu, and still has to
  // be spoken.
  RoleEvent::OnCancelRealName.Raise();
  EXPECT_EQ(Said().back(), "[speech] 已取消实名");
}

TEST_F(SettingPanelTest, SilenceRepeatsTheTipWithItsIntroduction) {
  SettingPanel* p = Open();
  Swipe(SwipeDirection::Right);
  Said();
  FinishSpeech();
  // Not before the tip's estimate plus the delay has passed.
  Clock().AdvanceReal(4);
  Pump(1);
  EXPECT_TRUE(Said().empty());
  Clock().AdvanceReal(5);
  Pump(1);
  EXPECT_TRUE(p->FirstTimeInSetting());
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 设置菜单，音乐"});
}

// The closing is spoken first and the panel is checked to be gone once that speech has ended.
TEST_F(SettingPanelTest, ASwipeDownClosesEveryPanelWithTheSpokenClosing) {
  Open();
  Said();
  Swipe(SwipeDirection::Down);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 关闭"});
  FinishSpeech();
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<SettingPanel>());
}

// The sample layouts are built into the test's package directory before anything is shown, so the
// views load these and not the small layout of the fixture. The path starts from this source file,
// so the source tree must be present where the test runs.
TEST_F(SettingPanelTest, TheSamplePackagesLayoutsCarryWhatBothPanelsFind) {
  const auto sources =
      std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
  for (const char* name : {"SettingPanel", "GmConsole"}) {
    std::string cls, error;
    ASSERT_TRUE(tools::LayoutSource::Build(sources / (std::string(name) + ".json"), dir / "package",
                                           &cls, &error))
        << error;
    EXPECT_EQ(cls, name);
  }
  SettingPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 设置菜单，语速"});
  DoubleTap();
  EXPECT_TRUE(Child(p, "m_setting_type")->ActiveSelf());
  // No speed is stored in this test, so 5 is the default.
  EXPECT_EQ(LabelOf(p, "m_setting_type"), "5");
  Swipe(SwipeDirection::Up);
  OpenEntry(1);
  EXPECT_TRUE(Child(p, "m_slider")->ActiveSelf());
  EXPECT_NE(Child(p, "m_slider")->GetComponent<engine::ui::UISlider>(), nullptr);
  EXPECT_NE(Child(p, "m_slider/m_slider_text"), nullptr);
  EXPECT_NE(Child(p, "m_setting_type/m_setting_text"), nullptr);

  // Offline the console hides at once, but its layout is there.
  ViewManager::GetInstance().ShowView("GmConsole");
  Pump();
  // The view is looked up and not asked whether it is shown: the console may already be hidden,
  // but its object and nodes can still be searched.
  auto* gm = ViewManager::GetInstance().GetView<::GmConsole>();
  ASSERT_NE(gm, nullptr);
  for (const char* path :
       {"info/user_id/txt_user_id", "info/role_name/txt_role_name", "info/map_name/txt_map_name",
        "inp_cmd/txt_content", "btn_confirm", "btn_close"})
    EXPECT_NE(gm->Owner().Find(path), nullptr) << path;
  EXPECT_NE(gm->Owner().Find("inp_cmd")->GetComponent<engine::ui::UIInput>(), nullptr);
  EXPECT_EQ(gm->layer(), ui::View::LAYER_ALERT);
}

}  // namespace

}  // namespace setting_panel_test
