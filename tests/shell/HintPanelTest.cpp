// Hints: the controller's flags, function gating and reminder sound with its idle gates; the
// hint panel's levels, spoken tips, double taps and swipes on the headless host.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "common/TableWriter.h"
#include "engine/AudioBackend.h"
#include "hub/HubFakes.h"
#include "hub/IRelations.h"
#include "login/PanelTestEnv.h"
#include "shell/HintController.h"
#include "shell/HintPanel.h"
#include "shell/ShellTestEnv.h"
#include "ui/TestPanels.h"

namespace hint_panel_test {

using namespace uitest;
using engine::SwipeDirection;
using HT = HintController::HintType;

namespace {

// Hint flags are set on a real HintController, and the results are read from the rings recorded in
// `sounds` and the lines returned by Said(). The fixture's booleans and the `closed` set stand
// behind the faked subsystems, so a test changes the game's state by assigning a member. Time
// moves only when a test advances the clock, and Pump then runs the frames in which the controller
// and the panel react. Panel tests set their flags before Open, since the entries are listed when
// the panel opens, and then walk its stages with Select, DoubleTap and Swipe.
class HintTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // Milliseconds, while the clock is advanced in seconds: this is the 60 s that the ring tests
    // step around with 59 and 1.5.
    cfg::Consts::HINT_INTERVAL_TIME = 60000;
    cfg::Consts::AUDIO_CFG_ID_HINT = 77;
    // Ten seconds in milliseconds, the silence after which the panel repeats its tip.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 10000;
    // The ring is heard through the real audio controller on the recording fake backend.
    backend = new shelltest::RecordingAudioBackend(sounds);
    // The engine takes ownership here; `backend` remains as a plain pointer that must not be
    // deleted.
    engine::AudioBackend::Install(std::unique_ptr<engine::AudioBackend>(backend));
    // Hands back a task that is already finished, with made-up samples, so the ring needs no file
    // and no loading frames.
    AudioController::ClipLoader = [](const std::string& path) {
      auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
      task->data = engine::AudioClip::FromSamples(shelltest::ClipName(path), 1, 1000,
                                                  std::vector<float>(1000, 0.25f));
      task->progress = 1;
      task->finished = true;
      return task;
    };
    cfg::AudioCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::AudioCfg>{shelltest::CueRow(77)}));
    audio::CreateControllers();
    auto& h = answers;
    h.online = [this] { return online; };
    // The set names the closed functions, so with it empty every function counts as open.
    h.isFunctionOpen = [this](int fn) { return closed.count(fn) == 0; };
    h.inBattle = [this] { return battle; };
    h.spouseHasNew = [this] { return spouseNew; };
    h.controllable = [] { return true; };
    // Tests assign further answers after this point, such as teamState, and rely on the fakes
    // seeing them.
    fakes.emplace(answers);
    hints = &engine::SceneObject::CreateHiddenPersistent("hints")->AddComponent<HintController>();
    SetStrings({{4301, "提醒，"},
                {4302, "变强"},
                {4303, "新邮件"},
                {4304, "新私聊"},
                {4305, "可镶嵌宝石"},
                {4306, "更好的装备"},
                {4309, "成就"},
                {4311, "暂无提醒"},
                {4312, "暂无变强"},
                {4313, "新公告"},
                {4316, "免费招募"},
                {4317, "每日充值"},
                {4318, "礼包"},
                {4319, "基金"},
                {4322, "福利"},
                {2204, "没有未读邮件"},
                {996, "组队中"},
                {8517, "伴侣动态"},
                {8528, "{0}她送你花，亲密度加{1}"}});
    WriteLayout("HintPanel", PanelLayout("HintPanel", {MenuNode(12)}));
    WriteLayout("NoticePanel", PanelLayout("NoticePanel"));
    ui::ViewRegistry views;
    views.AddView<HintPanel>();
    views.AddView<NoticePanel>();
  }
  void TearDown() override {
    // These constants are global and would otherwise carry over into tests of other fixtures.
    cfg::Consts::HINT_INTERVAL_TIME = 0;
    cfg::Consts::AUDIO_CFG_ID_HINT = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    PanelTest::TearDown();
  }

  class NoticePanel : public RecordingView {
   public:
    static constexpr const char* kName = "NoticePanel";
  };

  HintPanel* Open() {
    ViewManager::GetInstance().ShowView("HintPanel");
    Pump();
    return ViewManager::GetInstance().GetView<HintPanel>();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  // Raises the menu's selection event directly, without a touch gesture.
  void Select(int idx) {
    ui::TouchMenu::OnTouchSelect.Raise(idx);
    Pump(1);
  }
  // Counts over the whole list, so a test compares with an earlier count or clears `sounds` first.
  int Rings() const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), std::string("cue(77)")));
  }

  HintController* hints = nullptr;
  shelltest::Calls sounds;
  shelltest::RecordingAudioBackend* backend = nullptr;
  std::set<int> closed;
  bool online = true, battle = false, spouseNew = false;
  hubtest::Answers answers;
  std::optional<hubtest::Fakes> fakes;
};

TEST_F(HintTest, FlagsSwitchesAndFunctionGating) {
  EXPECT_FALSE(hints->HasHintRaw()) << "nothing pending at start";
  hints->ActivateHint(HT::EmbedGem);
  EXPECT_TRUE(hints->HasStrongerRaw());
  EXPECT_TRUE(hints->hasStrongerFinal());
  hints->SwitchOff(HT::EmbedGem);
  // The raw answer ignores the switch and the final one obeys it.
  EXPECT_TRUE(hints->HasSpecificHintRaw(HT::EmbedGem)) << "switching off keeps it pending";
  EXPECT_FALSE(hints->hasSpecificHintFinal(HT::EmbedGem));
  closed.insert(18);  // the gem function closed: never pending, whatever the flag
  EXPECT_FALSE(hints->HasSpecificHintRaw(HT::EmbedGem));
  EXPECT_FALSE(hints->HasHintRaw());
  closed.clear();
  hints->FreezeHint(HT::EmbedGem);
  EXPECT_FALSE(hints->HasSpecificHintRaw(HT::EmbedGem));
  EXPECT_TRUE(hints->getHintSwitch(HT::EmbedGem)) << "a freeze re-arms the reminder";
  spouseNew = true;
  // The gem hint was frozen above, so nothing but the spouse's news can make this true.
  EXPECT_TRUE(hints->HasHintRaw()) << "the spouse's news keep the hints category";
}

TEST_F(HintTest, TheReminderRingsAtTheIntervalOnlyWhileIdle) {
  hints->ActivateHint(HT::Notice);
  spouseNew = true;
  // Well past the 60 s interval, so the silence below is due to the kind of hint and not to the
  // time.
  Clock().AdvanceReal(100);
  Pump(2);
  EXPECT_EQ(Rings(), 0) << "a notice alone, or the spouse's news, never ring";
  hints->ActivateHint(HT::Mail);
  Pump(1);
  EXPECT_EQ(Rings(), 1) << "the interval has long passed: at once";
  Clock().AdvanceReal(59);
  Pump(1);
  EXPECT_EQ(Rings(), 1);
  // 59 and 1.5 make 60.5 s since the last ring, just over the interval.
  Clock().AdvanceReal(1.5);
  Pump(1);
  EXPECT_EQ(Rings(), 2);
  struct Gate {
    const char* name;
    bool* flag;
    // The value of the flag that blocks the ring: false for `online`, true for `battle`.
    bool closedWhen;
  } gates[] = {{"offline", &online, false}, {"battle", &battle, true}};
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    const int before = Rings();
    *g.flag = g.closedWhen;
    Clock().AdvanceReal(61);
    Pump(1);
    EXPECT_EQ(Rings(), before);
    *g.flag = !g.closedWhen;
    // No further time passes here. A blocked reminder does not restart the interval, so it is
    // still due when the gate opens.
    Pump(1);
    EXPECT_EQ(Rings(), before + 1) << "rings as soon as the gate opens";
  }
  sounds.clear();
  hints->SwitchOff(HT::Mail);
  Clock().AdvanceReal(61);
  Pump(1);
  EXPECT_EQ(Rings(), 0) << "switched off: still listed, no longer rings";
}

TEST_F(HintTest, AnEmptyPanelSpeaksNoHintAndIgnoresDoubleTaps) {
  Open();
  // Said() also empties its list, which is why the same call after the double tap can expect
  // nothing.
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 暂无提醒"}));
  DoubleTap();
  EXPECT_EQ(Said(), (std::vector<std::string>{}));
}

TEST_F(HintTest, TheTopLevelListsPendingKindsInOrderAndEntersTheStrongerLevel) {
  hints->ActivateHint(HT::Notice);
  hints->ActivateHint(HT::Mail);
  hints->ActivateHint(HT::BetterEquip);
  hints->ActivateHint(HT::EmbedGem);
  hints->SwitchOff(HT::Mail);  // the switch does not matter for the panel
  HintPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Four hints give three entries, because the gem and the equipment share the "变强" entry at index
  // 0; mail follows at index 1.
  EXPECT_EQ(panel->EntryCount(), 3);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 提醒，变强"}));
  Select(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 新邮件"}));
  DoubleTap();  // no unread mail known: said so, nothing opens
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 没有未读邮件"}));
  Select(0);
  // Discards the line spoken for the selection, so that the next check sees the double tap's
  // alone.
  Said();
  DoubleTap();
  EXPECT_EQ(panel->CurrentStage(), HintPanel::Stage::Stronger);
  // The gem comes first although the equipment was activated before it: the order goes by kind,
  // not by activation.
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 变强:可镶嵌宝石"}));
  Select(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 更好的装备"}));
  DoubleTap();  // the equipment panel is not built yet: the level stays
  EXPECT_EQ(panel->CurrentStage(), HintPanel::Stage::Stronger);
  EXPECT_TRUE(Logged("EquipPanel"));
  // A swipe up leaves one level at a time: first back to the menu, and from there it closes the
  // panel.
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(panel->CurrentStage(), HintPanel::Stage::Menu);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 提醒，变强"}));
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<HintPanel>());
}

TEST_F(HintTest, AChildPanelReturnsToTheTopLevelRebuilt) {
  hints->ActivateHint(HT::Notice);
  HintPanel* panel = Open();
  Said();
  DoubleTap();
  Pump();
  EXPECT_EQ(panel->CurrentStage(), HintPanel::Stage::Notice);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow(ViewManager::Name2Type("NoticePanel")));
  // Frozen while the child panel is open, so the rebuilt menu finds nothing pending and speaks the
  // empty line.
  hints->FreezeHint(HT::Notice);  // read there
  ViewManager::GetInstance().HideView(ViewManager::Name2Type("NoticePanel"));
  Pump();
  EXPECT_EQ(panel->CurrentStage(), HintPanel::Stage::Menu);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 暂无提醒"}));
}

TEST_F(HintTest, TheTavernInATeamAndTheSpouseWithoutARecord) {
  hints->ActivateHint(HT::TavernFreeTime);
  spouseNew = true;
  int cleared = 0;
  answers.teamState = [] { return 1; };
  // Counts without touching `spouseNew`, so the news remains pending for the second double tap.
  answers.clearSpouseNew = [&cleared] { ++cleared; };
  HintPanel* panel = Open();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 组队中"}));
  EXPECT_EQ(panel->CurrentStage(), HintPanel::Stage::Menu) << "nothing opens";
  Select(1);
  Said();
  DoubleTap();  // news announced without a record: no failure, nothing to tell
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 暂无提醒"}));
  answers.firstSpouseRecord = [] {
    return std::optional<hub::IRelations::SpouseRecord>(hub::IRelations::SpouseRecord{0, 0, 12});
  };
  DoubleTap();
  const auto said = Said();
  ASSERT_EQ(said.size(), 1u);
  // The 12 fills {1} of string 8528 and is spoken as "十二". Searching for this part leaves the text
  // put in for {0} open.
  EXPECT_NE(said[0].find("她送你花，亲密度加十二"), std::string::npos) << said[0];
}

TEST_F(HintTest, TheTipRepeatsAfterSilenceWithItsTitle) {
  hints->ActivateHint(HT::Notice);
  hints->ActivateHint(HT::Mail);
  HintPanel* panel = Open();
  Select(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 提醒，新邮件", "[speech] 新公告"}));
  FinishSpeech();
  // Sets the clock to exactly 9.5 s after the last tip, however long the steps above took. With a
  // tip at 100 and the time now 102, it advances by 7.5 to 109.5.
  Clock().AdvanceReal(panel->LastTipsTime() - engine::Clock::RealTime() + 9.5);
  Pump(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{}));
  // Now 10.5 s after the tip, past the ten seconds, and the repeat carries the title that the
  // selection left out.
  Clock().AdvanceReal(1);
  Pump(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 提醒，新公告"}));
}

TEST_F(HintTest, AGiftWithoutItsRechargeRowIsLabelledByTheWordAlone) {
  hints->ActivateHint(HT::PermanentRecharge);
  hints->ActivateHint(HT::Fund);
  HintPanel* panel = Open();
  // Both hints are gifts and fold into one entry, so the menu speaks "福利" and neither gift by
  // name.
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 提醒，福利"}));
  DoubleTap();
  EXPECT_EQ(panel->CurrentStage(), HintPanel::Stage::Gift);
  // No recharge row is loaded here, so the label falls back to the bare word "礼包".
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 福利:礼包"}));
  Select(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 基金"}));
}

}  // namespace

}  // namespace hint_panel_test
