// The siege result pop-up through the real pop-up queue on the fake speech engine and recorded
// sounds: the outcome by winner code and camp with its sound, the speech a second after it with
// the ranking (none after a draw), the hide when the speech ends that hands the queue on; and a
// refused speech or an unknown winner code ending the pop-up at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/PvpTables.h"
#include "features/pvp/AttackGameoverPanel.h"
#include "features/pvp/AttackMgr.h"
#include "features/pvp/AttackMsg.h"
#include "features/pvp/PvpModule.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/RecordedSounds.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace attack_gameover_panel_test {

namespace {

using Lines = std::vector<std::string>;
using P = pvp::AttackGameoverPanel;
using namespace attack::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
// Each outcome has its own sound id, so the id that was played shows which outcome the panel
// chose.
constexpr int kWin = 88001, kLose = 88002, kDraw = 88003;

// One object serves as both role and world. It reports ready and controllable throughout and
// ignores requests to switch the controller, so showing the pop-up can't change what later cases
// see.
struct Free : hub::IRole, hub::IWorld {
  bool IsReady() override { return true; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool) override {}
};

class AttackGameoverPanelTest : public PanelTest {
 protected:
  // The settings row is loaded before the manager starts, because the manager's Init fails without
  // one. The fakes are put in place after the base SetUp.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterAttackViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "AttackGameoverPanel.json",
                                           dir / "package", &className, &error))
        << error;
    // Victory and defeat are inserted into "result: {0},", while a draw is spoken without that
    // frame. The rank format has no comma, so the one after each rank in the expected lines is
    // added by the panel.
    SetStrings({{P::TTS_ATTACK_RESULT, "result: {0},"},
                {P::TTS_ATTACK_VICTORY, "victory"},
                {P::TTS_ATTACK_DEFEAT, "defeat"},
                {P::TTS_ATTACK_DOGFALL, "a draw"},
                {P::TTS_ATTACK_RANK, "{0} {1}"}});
    free = std::make_shared<Free>();
    role.emplace(testsupport::kUse, free);
    world.emplace(testsupport::kUse, free);
    sounds.Install({kWin, kLose, kDraw});
    cfg::AttackContestCfg row;
    row.id = 1;
    row.winAudio = kWin;
    row.loseAudio = kLose;
    row.dogfallAudio = kDraw;
    cfg::AttackContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::AttackContestCfg>{row}));
    pvp::AttackMgr::Reset();
    pvp::AttackMgrInit();
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  }
  // The manager goes first, then the settings and fakes set up for it, and the base environment
  // last.
  void TearDown() override {
    pvp::AttackMgr::Reset();
    cfg::AttackContestCfg::Reset();
    world.reset();
    role.reset();
    PanelTest::TearDown();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // Puts the pop-up straight into the queue without calling the message's handle(), so the
  // manager's own game-over line isn't part of what the tests hear. The four frames let the queue
  // open the panel, or let it open and end.
  void Queue(int winner, std::vector<AttackRankInfo> ranks = {}) {
    auto over = std::make_shared<SGameOver>();
    over->result = winner;
    over->rankList = std::move(ranks);
    queue->Add(std::make_shared<pvp::AttackGameoverViewContext>(over));
    Pump(4);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::shared_ptr<Free> free;
  std::optional<testsupport::FakeProvider<hub::IRole, Free>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, Free>> world;
  testsupport::RecordedSounds sounds;
  // Not owned here: the component belongs to the hidden scene object made in SetUp.
  ViewQueue* queue = nullptr;
};

TEST_F(AttackGameoverPanelTest, TheOutcomeByCampIsPlayedThenSpokenAndTheQueueMovesOn) {
  struct Case {
    int camp, winner, sound;
    std::string said;
  };
  // Winner codes are absolute and the camp makes them relative: Awin is a victory for camp 0 and a
  // defeat for camp 1. The draw case is given the same two ranks, yet must say only "a draw".
  const std::vector<Case> cases = {
      {0, AttackMsgResult::Awin, kWin, "result: victory,一 甲,二 乙,"},
      {1, AttackMsgResult::Awin, kLose, "result: defeat,一 甲,二 乙,"},
      {1, AttackMsgResult::Bwin, kWin, "result: victory,一 甲,二 乙,"},
      {0, AttackMsgResult::Dogfall, kDraw, "a draw"},
  };
  for (const Case& c : cases) {
    pvp::AttackMgr::Instance().Camp = c.camp;
    // Reading the speech and sound records empties them, so the checks below see this case alone.
    Said();
    sounds.Played();
    Queue(c.winner, {AttackRankInfo{1, "甲", ""}, AttackRankInfo{2, "乙", ""}});
    ASSERT_TRUE(Shown()) << c.camp << c.winner;
    EXPECT_EQ(sounds.Played(), std::vector<int>{c.sound}) << c.camp << c.winner;
    EXPECT_TRUE(Said().empty()) << "the sound first";
    // Steps just past the delay so that the check doesn't hang on the exact boundary.
    Clock().Advance(P::kSpeechDelaySeconds + 0.1);
    Pump(2);
    EXPECT_EQ(Said(), Lines{S(c.said)}) << c.camp << c.winner;
    // The end of the speech is what hides the panel and frees the queue. The next case needs that,
    // as all of them share one queue.
    speech->QueueFinish();
    Pump(3);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(queue->IsShowing());
    EXPECT_TRUE(queue->IsEmpty());
  }
}

TEST_F(AttackGameoverPanelTest, ARefusedSpeechOrAnUnknownWinnerEndsThePopUpAtOnce) {
  // Gaming is neither a win for a camp nor a draw, so the pop-up must be gone within the frames
  // pumped by Queue, with no clock advance.
  Queue(AttackMsgResult::Gaming);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(queue->IsShowing());
  // With no strings there is nothing to say, so no end of speech will come to close the panel. It
  // has to hide itself once the delay has passed, or the queue would stay blocked.
  SetStrings({});
  Queue(AttackMsgResult::Awin);
  Clock().Advance(P::kSpeechDelaySeconds + 0.1);
  Pump(6);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(queue->IsShowing());
}

}  // namespace

}  // namespace attack_gameover_panel_test
