// The announcement of an opened function through the guide model, the real pop-up queue and
// the speech and audio controllers on the fake clock: only functions whose row asks for it are
// announced, the sound first, the lead-in and content one second later, the role held still
// until the panel hides, the hide when the speech ends (at once when it is refused or empty),
// the queue going on to the next announcement, a hide before the speech, and a show without a
// function.

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "PopUpTestEnv.h"
#include "common/TableWriter.h"
#include "config/TaskTables.h"
#include "config/TextTables.h"
#include "features/tasks/GuideMgr.h"
#include "features/tasks/GuideMsg.h"
#include "features/tasks/OpenFunctionPanel.h"
#include "features/tasks/TasksModule.h"

namespace open_function_panel_test {

namespace {

using P = OpenFunctionPanel;
constexpr int kOpenSound = 902;

cfg::FunctionCfg Function(int id, bool announced, const std::string& content) {
  cfg::FunctionCfg row;
  row.function = id;
  row.ifShowPanel = announced;
  row.content = content;
  return row;
}

class OpenFunctionPanelTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    ui::ViewRegistry views;
    tasks::RegisterGuideViews(views);
    using namespace uitest;
    WriteLayout("OpenFunctionPanel",
                PanelLayout("OpenFunctionPanel", {Node("txt_content", {Label()})}));
    cfg::Consts::AUDIO_CFG_ID_OPEN_FUNCTION = kOpenSound;
    SetStrings({{P::TTS_OPEN_FUNCTION, "opened: "}});
    cfg::FunctionCfg::Load(tools::TableWriter::Write(std::vector<cfg::FunctionCfg>{
        Function(33, true, "the shop"), Function(29, true, "the market"),
        Function(35, false, "the bag"), Function(40, true, "")}));
    Ready(kOpenSound);
  }
  void TearDown() override {
    cfg::Consts::AUDIO_CFG_ID_OPEN_FUNCTION = 0;
    cfg::FunctionCfg::Reset();
    GuideMgr::Reset();
    PopUpTest::TearDown();
  }

  static void OpenFunction(int function) {
    guide::msg::SOpenFunction msg;
    msg.function = function;
    GuideMgr::Instance().OnSOpenFunction(msg);
  }
  bool PanelShown() { return ViewManager::GetInstance().IsShow<P>(); }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
};

TEST_F(OpenFunctionPanelTest, EachAnnouncedFunctionSoundsThenSpeaksAndHidesWhenSpoken) {
  OpenFunction(33);
  OpenFunction(35);  // its row asks for no announcement
  OpenFunction(29);
  EXPECT_TRUE(GuideMgr::Instance().IsFunctionOpen(35));
  ASSERT_EQ(queue->Contexts().size(), 2u);
  Frame(4);
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Panel()->Function(), 33);
  EXPECT_EQ(ui::View::GetLabelText(Panel()->txt_content), "the shop");
  EXPECT_EQ(Heard(), (Rows{"role(off)", "cue(902)", "shown(OpenFunctionPanel)"}));

  Step(P::kSpeakDelaySeconds - 0.2);
  EXPECT_EQ(Heard(), Rows{}) << "nothing is said before the second";
  Step(0.3);
  EXPECT_EQ(Heard(), (Rows{"[speech] opened: the shop"}));
  Step(0.5);
  EXPECT_TRUE(PanelShown()) << "the panel waits for the speech's end, the role held";
  EXPECT_EQ(Heard(), Rows{});

  FinishSpeech();
  Frame(4);
  EXPECT_EQ(Heard(), (Rows{"role(on)", "hidden(OpenFunctionPanel)", "role(off)", "cue(902)",
                           "shown(OpenFunctionPanel)"}));
  EXPECT_EQ(Panel()->Function(), 29);
  Step(P::kSpeakDelaySeconds + 0.1);
  EXPECT_EQ(Heard(), (Rows{"[speech] opened: the market"}));
  FinishSpeech();
  EXPECT_EQ(Heard(), (Rows{"role(on)", "hidden(OpenFunctionPanel)"}));
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(queue->IsShowing());
}

// Whatever keeps the announcement from being said, the panel goes right after the wait and
// the queue is free for the next pop-up.
TEST_F(OpenFunctionPanelTest, ARefusedOrEmptyAnnouncementStillHidesAndFreesTheQueue) {
  struct Case {
    const char* what;
    bool urgentSpeech;
    int function;
    const char* lead;
  };
  const Case cases[] = {{"a more urgent speech holds the voice", true, 33, "opened: "},
                        {"nothing to say", false, 40, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetStrings({{P::TTS_OPEN_FUNCTION, c.lead}});
    OpenFunction(c.function);
    Frame(4);
    ASSERT_TRUE(PanelShown());
    if (c.urgentSpeech) tts->Synthesis("urgent", engine::SpeechPriority::Most);
    Heard();
    Step(P::kSpeakDelaySeconds + 0.1);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_FALSE(queue->IsShowing());
    const Rows heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "hidden(OpenFunctionPanel)");
    EXPECT_EQ(heard[heard.size() - 2], "role(on)");
    EXPECT_EQ(heard.front().rfind("[speech refused] opened: the shop", 0) == 0, c.urgentSpeech)
        << heard.front();
    FinishSpeech();
  }
}

TEST_F(OpenFunctionPanelTest, HiddenBeforeTheSpeechSaysNothingAndFreesTheQueue) {
  OpenFunction(33);
  Frame(4);
  ASSERT_TRUE(PanelShown());
  Heard();
  Step(0.5);
  ViewManager::GetInstance().HideView(ui::ViewTypeOf<P>());
  Step(P::kSpeakDelaySeconds + 1);
  EXPECT_EQ(Heard(), (Rows{"role(on)", "hidden(OpenFunctionPanel)"}));
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(OpenFunctionPanelTest, ShownWithoutAKnownFunctionItHidesAtOnce) {
  struct Case {
    const char* what;
    std::any param;
    const char* log;
  };
  const Case cases[] = {
      {"no parameter", std::any{},
       "[OpenFunctionPanel.onShow] nothing to announce: the parameter is not a function id"},
      {"a function without a row", std::any{77},
       "[OpenFunctionPanel.onShow] nothing to announce: function is not exist. id=77"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewManager::GetInstance().ShowView("OpenFunctionPanel", -1, c.param);
    Frame(4);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Logged(c.log));
    Step(P::kSpeakDelaySeconds + 0.1);
    for (const std::string& line : Heard())
      EXPECT_TRUE(line.rfind("shown(", 0) == 0 || line.rfind("hidden(", 0) == 0) << line;
  }
}

}  // namespace

}  // namespace open_function_panel_test
