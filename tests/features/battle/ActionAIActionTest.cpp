// The AI action played on the fake clock: a fighter's voice line holds the event serial until
// it has played once; a dialogue tree (through a recording dialogue provider driven by the
// tree events) holds it until the tree ends; music switches between the field's two zones.
// The tree handlers never outlive the action's part in the battle.

#include <memory>
#include <string>
#include <vector>

#include "ActionTestEnv.h"
#include "audio/AudioZone.h"
#include "features/battle/ActionAIAction.h"
#include "hub/IDialogues.h"
#include "hub/LogicTreeEvent.h"

namespace action_ai_action_test {

namespace {

using actiontest::Fighter;
using Rows = std::vector<std::string>;

constexpr std::int64_t kSpeaker = 8001;
constexpr int kTree = 900, kOtherTree = 901;
constexpr int kMusic = 61, kAmbience = 62, kMusic2 = 63, kAmbience2 = 64;
// The rows: a voice line; the same line after it; a tree with a voice id; a tree alone; music
// and ambience; other music; ambience alone.
enum Row { kVoice = 1, kVoiceAgain, kTreeAndVoice, kTreeOnly, kMusicOnly, kOtherMusic, kAmbOnly };

// The dialogue controller as the action sees it through the hub: what it was asked.
class RecordingDialogues : public hub::IDialogues {
 public:
  bool plays = true;
  std::vector<std::string> calls;
  bool PlayShown(int id) override {
    calls.push_back("play " + std::to_string(id));
    return plays;
  }
  void ReadFinishContentFinished(int id) override { calls.push_back("read " + std::to_string(id)); }
  void Stop(int id) override { calls.push_back("stop " + std::to_string(id)); }
};

class ActionAIActionTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    auto row = [](int id, int voice, int tree, int music, int ambience) {
      cfg::AIActionCfg r;
      r.id = id;
      r.voiceAudioCfgId = voice;
      r.logicTreeCfgId = tree;
      r.musicAudioCfgId = music;
      r.ambientAudioCfgId = ambience;
      return r;
    };
    audiotest::SetRows(std::vector<cfg::AIActionCfg>{
        row(kVoice, actiontest::kOpening, 0, 0, 0),
        row(kVoiceAgain, actiontest::kOpening2, 0, 0, 0),
        row(kTreeAndVoice, actiontest::kOpening, kTree, 0, 0),
        row(kTreeOnly, 0, kTree, 0, 0),
        row(kMusicOnly, 0, 0, kMusic, kAmbience),
        row(kOtherMusic, 0, -1, kMusic2, kAmbience2),
        row(kAmbOnly, -1, 0, 0, kAmbience2),
    });
    dialogues = std::make_shared<RecordingDialogues>();
    hub::Hub::Install<hub::IDialogues>(dialogues, "test");
    // Round 0: the scene is built with both zones silent.
    StartBattle({Fighter(actiontest::kRoleId, 0, 1, battle::msg::FighterInfo::Player, 1),
                 Fighter(kSpeaker, 1, 1)},
                false, actiontest::kBattleCfg, 2, 0);
    for (engine::SceneObject* zone : {Zone1(), Zone2()}) zone->AddComponent<AudioZone>();
    finishListeners = LogicTreeEvent::OnLogicTreeFinish.Count();
    readListeners = LogicTreeEvent::OnReadFinishContent.Count();
  }
  void TearDown() override {
    hub::Hub::Install<hub::IDialogues>(nullptr, "test");
    ActionTest::TearDown();
  }

  std::shared_ptr<battle::ActionAIAction> AppendAI(int row, std::int64_t fighter = kSpeaker) {
    auto a = Append<battle::ActionAIAction>(Type::AIAction);
    if (a) a->Init(row, fighter);
    return a;
  }
  engine::SceneObject* Zone1() { return Mgr().GetBattleField()->AudioZoneBattle1.Get(); }
  engine::SceneObject* Zone2() { return Mgr().GetBattleField()->AudioZoneBattle2.Get(); }
  // "on 61/62" or "off 61/62": whether the zone is on, and its music and ambience.
  static std::string ZoneState(engine::SceneObject* zone) {
    const AudioZone* z = zone->GetComponent<AudioZone>();
    return std::string(zone->ActiveSelf() ? "on " : "off ") + std::to_string(z->musicId) + "/" +
           std::to_string(z->ambienceId);
  }
  // The tree handlers beyond those there before the test's actions.
  std::size_t ExtraListeners() const {
    return LogicTreeEvent::OnLogicTreeFinish.Count() - finishListeners +
           LogicTreeEvent::OnReadFinishContent.Count() - readListeners;
  }

  std::shared_ptr<RecordingDialogues> dialogues;
  std::size_t finishListeners = 0;
  std::size_t readListeners = 0;
};

// The line plays from the fighter and the next event starts once it has played once (the
// clips last 1 s).
TEST_F(ActionAIActionTest, AVoiceLineHoldsTheNextEventUntilItHasPlayedOnce) {
  auto first = AppendAI(kVoice);
  auto second = AppendAI(kVoiceAgain);
  Play(0.5);
  EXPECT_TRUE(first->IsPlaying());
  Play(2);
  EXPECT_TRUE(first->IsFinished());
  EXPECT_TRUE(second->IsFinished());
  const Rows rows = Table();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "0.03 sound s45");
  EXPECT_EQ(rows[1].substr(5), "sound s47");
  EXPECT_GE(TimeOf(rows[1]), 1.0);
  EXPECT_LE(TimeOf(rows[1]), 1.2);
  EXPECT_TRUE(dialogues->calls.empty());
  EXPECT_EQ(ExtraListeners(), 0u);
}

// The tree plays instead of the line; the action answers its own tree's closing text at once,
// ignores other trees, and ends with its tree; then the next event starts.
TEST_F(ActionAIActionTest, ATreeIsPlayedUnspokenAndTheActionEndsWithIt) {
  auto tree = AppendAI(kTreeAndVoice);
  auto next = AppendAI(kVoiceAgain);
  EXPECT_EQ(ExtraListeners(), 2u);  // listening from Init on
  Play(1);
  EXPECT_EQ(dialogues->calls, Rows{"play 900"});
  EXPECT_TRUE(tree->IsPlaying());
  LogicTreeEvent::OnReadFinishContent.Raise(kOtherTree, 77);
  LogicTreeEvent::OnReadFinishContent.Raise(kTree, 78);
  LogicTreeEvent::OnReadFinishContent.Raise(kTree, 78);  // answered once
  LogicTreeEvent::OnLogicTreeFinish.Raise(kOtherTree);
  Play(1);
  EXPECT_EQ(dialogues->calls, (Rows{"play 900", "read 900"}));
  EXPECT_TRUE(tree->IsPlaying());
  EXPECT_FALSE(tree->IsFinished());
  LogicTreeEvent::OnLogicTreeFinish.Raise(kTree);
  EXPECT_TRUE(tree->IsFinished());
  EXPECT_FALSE(tree->IsPlaying());
  EXPECT_EQ(ExtraListeners(), 0u);
  Play(0.5);
  const Rows rows = Table();
  ASSERT_EQ(rows.size(), 1u);  // only the next action's line: the tree's voice id is not said
  EXPECT_EQ(rows[0].substr(5), "sound s47");
  EXPECT_GE(TimeOf(rows[0]), 2.0);
  EXPECT_TRUE(next->IsPlaying() || next->IsFinished());
}

// Music alone switches at once; the next music goes to the other zone, and so on back and
// forth; ambience alone counts as music.
TEST_F(ActionAIActionTest, MusicEndsAtOnceAndAlternatesBetweenTheZones) {
  auto music = AppendAI(kMusicOnly);
  Play(1.0 / 30);
  EXPECT_TRUE(music->IsFinished());
  EXPECT_EQ(ZoneState(Zone1()), "on 61/62");
  EXPECT_EQ(ZoneState(Zone2()), "off 0/0");
  AppendAI(kOtherMusic);
  Play(0.1);
  EXPECT_EQ(ZoneState(Zone1()), "off 61/62");
  EXPECT_EQ(ZoneState(Zone2()), "on 63/64");
  AppendAI(kAmbOnly);
  Play(0.1);
  EXPECT_EQ(ZoneState(Zone1()), "on 0/64");
  EXPECT_EQ(ZoneState(Zone2()), "off 63/64");
  EXPECT_TRUE(Table().empty());
  EXPECT_TRUE(dialogues->calls.empty());
}

// No dead end: a tree that cannot play, an unknown row and a fighter not in the battle all let
// the serial go on.
TEST_F(ActionAIActionTest, WhatCannotPlayEndsTheActionAtOnce) {
  dialogues->plays = false;
  auto tree = AppendAI(kTreeOnly);
  auto unknown = AppendAI(99);
  auto stranger = AppendAI(kVoice, 4242);
  Play(0.5);
  EXPECT_TRUE(tree->IsFinished());
  EXPECT_TRUE(unknown->IsFinished());
  EXPECT_TRUE(stranger->IsFinished());
  EXPECT_EQ(dialogues->calls, Rows{"play 900"});
  EXPECT_EQ(ExtraListeners(), 0u);
  EXPECT_TRUE(Table().empty());
}

// Clearing the controller while the tree plays takes the handlers out and stops the tree, so a
// late end reaches no gone action; an action destroyed before playing leaves none behind.
TEST_F(ActionAIActionTest, TheTreeHandlersGoWithTheClearedOrDestroyedAction) {
  auto tree = AppendAI(kTreeOnly);
  Play(0.2);
  ASSERT_TRUE(tree->IsPlaying());
  Mgr().GetActionController()->Clear();
  EXPECT_EQ(ExtraListeners(), 0u);
  EXPECT_EQ(dialogues->calls, (Rows{"play 900", "stop 900"}));
  LogicTreeEvent::OnLogicTreeFinish.Raise(kTree);
  EXPECT_FALSE(tree->IsFinished());
  tree.reset();
  Play(0.1);

  {
    auto bare = std::dynamic_pointer_cast<battle::ActionAIAction>(
        Mgr().GetActionController()->CreateAction(Type::AIAction, -1));
    ASSERT_NE(bare, nullptr);
    bare->Init(kTreeOnly, kSpeaker);
    EXPECT_EQ(ExtraListeners(), 2u);
  }
  EXPECT_EQ(ExtraListeners(), 0u);
  LogicTreeEvent::OnReadFinishContent.Raise(kTree, 1);
  EXPECT_EQ(dialogues->calls, (Rows{"play 900", "stop 900"}));
  Table();
}

}  // namespace

}  // namespace action_ai_action_test
