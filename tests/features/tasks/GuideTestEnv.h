/*
 * Builds a playable guide from rows and drives it by hand. A test passes Phase and Guide rows to
 * Tables, calls Start, then raises gestures and reads back the speech and the screen's stage.
 * SetUp joins the parts the guide works with: the view and its layout, the strings, the hub's
 * services, the controller and the gesture listeners. These listeners fill the list from which
 * Raise draws its answer. Configuration rows and constants are global, so TearDown resets tables
 * between tests.
 */
#pragma once
// The fixture of the guide player and its screen: the panel fixture of the login tests (fake
// clocks, recorded speech) with the guide screen registered, the guide's provider in the hub,
// the guide player on a hidden object, and recording stand-ins for the role and the world. A
// guide is built from phase rows written by the test.

#include <memory>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Gestures.h"
#include "engine/SceneObject.h"
#include "features/tasks/GuideController.h"
#include "features/tasks/GuidePanel.h"
#include "features/tasks/GuidePlayerEvent.h"
#include "features/tasks/GuideProvider.h"
#include "features/tasks/TasksModule.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "ui/ViewRegistry.h"

namespace guidetest {

using PT = cfg::GuidePhaseType;

// Both interfaces share one object, so calls made through either land in one list in the order
// they came.
struct RoleAndWorld : hub::IRole, hub::IWorld {
  std::vector<std::string> calls;
  engine::Vector3 pos;
  std::int64_t RoleId() override { return 7; }
  int Level() override { return 10; }
  void EnableRoleController(bool on) override { calls.push_back(on ? "enable" : "disable"); }
  void Move(float x, float z) override {
    // The casts cut toward zero: a move to 2.9, -0.5 is recorded as "move 2,0". Only the call is
    // noted; pos stays as it was, unlike in RoleControllerSetPos.
    calls.push_back("move " + std::to_string(int(x)) + "," + std::to_string(int(z)));
  }
  engine::Vector3 RoleControllerPos() override { return pos; }
  void RoleControllerSetPos(const engine::Vector3& p) override {
    pos = p;
    calls.push_back("place " + std::to_string(int(p.x)) + "," + std::to_string(int(p.z)));
  }
  bool IsReady() override { return true; }
};

// With times at 0 there is no action to perform, and the phase goes on once its tips have been
// spoken.
inline cfg::GuidePhaseCfg Phase(int id, int type, int times = 1, std::string before = "",
                                std::string after = "") {
  cfg::GuidePhaseCfg p;
  p.id = id;
  p.type = type;
  p.times = times;
  p.beforeTips.tips = std::move(before);
  p.beforeTips.priority = static_cast<int>(engine::SpeechPriority::Normal);
  p.afterTips.tips = std::move(after);
  p.afterTips.priority = static_cast<int>(engine::SpeechPriority::Normal);
  return p;
}

// The ids in phases refer to Phase rows given to the same Tables call, and they are played in list
// order.
inline cfg::GuideCfg Guide(int id, std::vector<int32_t> phases, int endType = 0, int drop = 0) {
  cfg::GuideCfg g;
  g.id = id;
  g.endType = endType;
  g.dropMainCfgId = drop;
  g.listPhase = std::move(phases);
  return g;
}

class GuideTest : public PanelTest {
 protected:
  static constexpr int kErrorCue = 77;

  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    tasks::RegisterGuideViews(views);
    WriteLayout("GuidePanel",
                uitest::PanelLayout("GuidePanel",
                                    {uitest::Node("m_tips", engine::Json::Value::array(),
                                                  {uitest::Node("txt_tips", {uitest::Label()})})}));
    cfg::Consts::AUDIO_CFG_ID_UI_ERROR = kErrorCue;
    cfg::Consts::TOUCH_MIN_TIME = 200;
    // These texts come back from Said() behind "[speech] ", so the tests' expected strings must
    // match them.
    SetStrings({{GuideController::TTS_SELECT, "select {0}"},
                {GuidePanel::TTS_ISSKIPGUIDE, "skip the guide?"},
                {GuidePanel::TTS_CANCELSKIPGUIDE, "the guide goes on"},
                {GuidePanel::TTS_SKIPGUIDESUCCES, "guide skipped"}});
    rw = std::make_shared<RoleAndWorld>();
    hub::Hub::Install<hub::IRole>(rw, "test");
    hub::Hub::Install<hub::IWorld>(rw, "test");
    GuideProvider::Install();
    controllerGo = engine::SceneObject::CreateHiddenPersistent("GuideController");
    guide = &controllerGo->AddComponent<GuideController>();
    // Only the kinds listed here reach heard; for another kind Raise returns false whoever else
    // listens.
    for (auto k : {engine::GestureKind::TouchStart, engine::GestureKind::TouchDown,
                   engine::GestureKind::SimpleTap, engine::GestureKind::DoubleTap,
                   engine::GestureKind::LongTap, engine::GestureKind::SwipeEnd,
                   engine::GestureKind::TwoFingerSwipeEnd})
      engine::Gestures::Instance().Add(k, [this](const engine::Gesture& g) { heard.push_back(g); });
  }

  void TearDown() override {
    engine::Destroy(controllerGo);
    cfg::GuideCfg::Reset();
    cfg::GuidePhaseCfg::Reset();
    cfg::SpotCfg::Reset();
    cfg::NpcGuideCfg::Reset();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    PanelTest::TearDown();
  }

  void Tables(std::vector<cfg::GuideCfg> guides, std::vector<cfg::GuidePhaseCfg> phases) {
    cfg::GuideCfg::Load(tools::TableWriter::Write(guides));
    cfg::GuidePhaseCfg::Load(tools::TableWriter::Write(phases));
  }

  // Plays a guide and lets the screen come up.
  void Start(int id) {
    // A failed ASSERT leaves only this helper, without pumping; the calling test still runs on.
    ASSERT_TRUE(guide->Play(id));
    Pump();
  }

  // Raises a gesture; true when a listener heard it.
  bool Raise(engine::Gesture g) {
    // Emptied first, so that the result speaks of this gesture alone.
    heard.clear();
    engine::Gestures::Instance().Raise(g);
    return !heard.empty();
  }
  // The default 0.1 s counts as a quick swipe: at 0.3 s a swipe up leaves the skip question open,
  // at 0.1 s it cancels it.
  static engine::Gesture G(engine::GestureKind k, int fingers = 1,
                           engine::SwipeDirection d = engine::SwipeDirection::None,
                           float seconds = 0.1f, float x = 0, float y = 0) {
    engine::Gesture g;
    g.kind = k;
    g.touchCount = fingers;
    g.swipe = d;
    g.deltaTime = seconds;
    g.x = x;
    g.y = y;
    return g;
  }

  GuidePanel* Panel() { return ViewManager::GetInstance().GetView<GuidePanel>(); }
  bool PanelShown() { return ViewManager::GetInstance().IsShow<GuidePanel>(); }

  std::shared_ptr<RoleAndWorld> rw;
  engine::SceneObject* controllerGo = nullptr;
  // Owned by controllerGo, so it must not be used once TearDown has destroyed that object.
  GuideController* guide = nullptr;
  std::vector<engine::Gesture> heard;
};

}  // namespace guidetest
