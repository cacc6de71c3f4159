// The waiting panel's counted gesture block, the speech caption, and the visibility helpers.

#include <gtest/gtest.h>

#include "engine/ui/UILabel.h"
#include "ui/TTSTipPanel.h"
#include "ui/TestPanels.h"
#include "ui/VisibleSyncer.h"
#include "ui/UiTestEnv.h"
#include "ui/WaitingPanel.h"

namespace waiting_panel_test {

using namespace uitest;

namespace {

// Runs views through the real view manager and checks what they leave behind in shared,
// process-wide state. SharedPanelsTest writes the two panel layouts and clears the gesture count
// and the speech text around each test. Its tests then show, hide or destroy panels, pumping
// frames after a show so that the view exists before it is inspected. SyncerTest needs none of
// that setup and works on a small layout or a bare scene object.
class SharedPanelsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The block count and the speech manager outlive a test, so a holder left by an earlier one
    // would keep gestures off here. TearDown clears them again for whatever runs next.
    ui::GestureBlock::Reset();
    ui::TTSTipMgr::Reset();
    ui::RegisterView<ui::WaitingPanel>();
    ui::RegisterView<ui::TTSTipPanel>();
    WriteLayout("WaitingPanel", PanelLayout("WaitingPanel"));
    WriteLayout("TTSTipPanel",
                PanelLayout("TTSTipPanel", {Node("m_tts_desc", Json::Value::array(),
                                                 {Node("txt_tip", {Label()})}, false)}));
    // Tests overwrite this global limit, and TearDown puts it back even when an assertion ends the
    // test early.
    saved = cfg::Consts::TTS_SHOW_INFO_NUM;
  }
  void TearDown() override {
    cfg::Consts::TTS_SHOW_INFO_NUM = saved;
    ui::GestureBlock::Reset();
    ui::TTSTipMgr::Reset();
    UiTest::TearDown();
  }
  ViewManager& VM() { return ViewManager::GetInstance(); }
  bool GesturesOn() { return engine::Gestures::Instance().IsEnabled(); }
  int saved = 0;
};

TEST_F(SharedPanelsTest, AnUnpairedShowOfTheWaitingPanelNeverLeavesGesturesOff) {
  VM().ShowModalView<ui::WaitingPanel>();
  Pump();
  ASSERT_TRUE(VM().IsShow<ui::WaitingPanel>());
  EXPECT_FALSE(GesturesOn());
  EXPECT_EQ(VM().GetView<ui::WaitingPanel>()->Owner().GetComponent<ui::WaitingPanel>()->layer(),
            ui::View::LAYER_WAITTING);
  VM().ShowModalView<ui::WaitingPanel>();  // a second caller, one hide only
  Pump();
  // Two shows and one hide must end at a count of 0, so the panel may hold at most one block
  // however often it is shown.
  VM().HideView<ui::WaitingPanel>();
  EXPECT_TRUE(GesturesOn());
  EXPECT_EQ(ui::GestureBlock::Count(), 0);
}

TEST_F(SharedPanelsTest, TheBlockIsCountedWithOtherHoldersAndEndsWithThePanel) {
  ui::GestureBlock::Acquire();  // another holder
  VM().ShowModalView<ui::WaitingPanel>();
  Pump();
  // The count goes 1 for the outside holder, 2 with the panel, and back to 1 here, so gestures
  // stay off until the Release below.
  VM().HideView<ui::WaitingPanel>();
  EXPECT_FALSE(GesturesOn());  // the other holder still holds it
  ui::GestureBlock::Release();
  EXPECT_TRUE(GesturesOn());

  VM().ShowModalView<ui::WaitingPanel>();
  Pump();
  EXPECT_FALSE(GesturesOn());
  VM().DestroyAll();  // gone without a hide
  Pump(1);
  EXPECT_TRUE(GesturesOn());
  ui::GestureBlock::Release();  // an extra release does not go below zero
  EXPECT_EQ(ui::GestureBlock::Count(), 0);
}

// The limit counts characters, not bytes: "一二三四" is 12 bytes in UTF-8 but 4 characters, so it
// passes uncut. The three full stops come on top of the limit, so a cut caption here has 7
// characters.
TEST_F(SharedPanelsTest, CaptionsAreCutAfterTheLimitInCharacters) {
  cfg::Consts::TTS_SHOW_INFO_NUM = 4;
  struct Case {
    std::string text, caption;
  } cases[] = {
      {"一二三四", "一二三四"},
      {"一二三四五", "一二三四。。。"},
      {"abcd", "abcd"},
      {"abcde", "abcd。。。"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::TTSTipPanel::Caption(c.text), c.caption) << c.text;
  // A limit of 0 means no cutting, not an empty caption.
  cfg::Consts::TTS_SHOW_INFO_NUM = 0;
  EXPECT_EQ(ui::TTSTipPanel::Caption("一二三四五"), "一二三四五");
}

TEST_F(SharedPanelsTest, TheCaptionFollowsEverySpeechWhileItIsUp) {
  cfg::Consts::TTS_SHOW_INFO_NUM = 3;
  // Set before the panel is shown, so the panel has to pick up the current text when it opens
  // rather than wait for the next change.
  ui::TTSTipMgr::Instance().SetTipText("早");
  VM().ShowView<ui::TTSTipPanel>();
  Pump();
  auto* panel = VM().GetView<ui::TTSTipPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->m_tts_desc->ActiveSelf());
  ui::TTSTipMgr::Instance().SetTipText("欢迎来到江湖");
  // The manager keeps the full sentence; the cut to 3 characters is made only for the label.
  EXPECT_EQ(ui::TTSTipMgr::Instance().TipText(), "欢迎来到江湖");
  EXPECT_EQ(ui::View::GetLabelText(panel->txt_tip), "欢迎来。。。");
  VM().HideView<ui::TTSTipPanel>();
  ui::TTSTipMgr::Instance().SetTipText("再见");
  // A hidden panel ignores new speech and keeps its last caption. Reading it through the old
  // pointer relies on HideView leaving the view object alive.
  EXPECT_EQ(ui::View::GetLabelText(panel->txt_tip), "欢迎来。。。");
}

}  // namespace

namespace {

class SyncerTest : public UiTest {};

TEST_F(SyncerTest, SyncedObjectsFollowTheSyncersOwnFlag) {
  WriteLayout("PanelA",
              PanelLayout("PanelA", {Node("m_syncer",
                                          {{{"type", "VisibleSyncer"},
                                            {"objects", Json::Value::array({"a", "b"})}}},
                                          {Node("a", Json::Value::array(), Json::Value::array(), false),
                                           Node("b")},
                                          false)}));
  ui::RegisterView<PanelA>();
  ViewManager::GetInstance().ShowView<PanelA>();
  Pump();
  auto* panel = ViewManager::GetInstance().GetView<PanelA>();
  ASSERT_NE(panel, nullptr);
  engine::SceneObject* syncer = panel->Owner().Find("m_syncer");
  ASSERT_NE(syncer, nullptr);
  engine::SceneObject* a = syncer->Find("a");
  engine::SceneObject* b = syncer->Find("b");
  syncer->SetActive(true);
  Pump(1);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
  // No frame is pumped after this, so switching off has to reach both objects within the call.
  syncer->SetActive(false);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(SyncerTest, ASingleButtonAnnouncesWhenItComesAndGoes) {
  std::vector<std::string> seen;
  // The handlers capture the local list by reference and the events are static, so both must be
  // removed before the test returns. The comparison is an EXPECT so that a mismatch still reaches
  // the removals.
  auto show = ui::SingleButton::OnShow.Add([&](engine::SceneObject* o) { seen.push_back("show " + o->Name()); });
  auto hide = ui::SingleButton::OnHide.Add([&](engine::SceneObject* o) { seen.push_back("hide " + o->Name()); });
  engine::SceneObject* button = engine::SceneObject::Create("btn");
  button->AddComponent<ui::SingleButton>();
  button->SetActive(false);
  button->SetActive(true);
  button->Destroy();
  Pump(1);
  // The first "show" comes from adding the component to an active object, the next two entries
  // from SetActive, and the last "hide" from Destroy.
  EXPECT_EQ(seen, (std::vector<std::string>{"show btn", "hide btn", "show btn", "hide btn"}));
  ui::SingleButton::OnShow.Remove(show);
  ui::SingleButton::OnHide.Remove(hide);
}

}  // namespace

}  // namespace waiting_panel_test
