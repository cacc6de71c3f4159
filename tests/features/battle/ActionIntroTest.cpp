// The actions that open a battle and each round, played on the fake clock: who fights whom
// (own battle and watched battle, formation names, the watcher menu), the opening cries seat by
// seat, and the round announcement with the tutorial's lessons.

#include "ActionTestEnv.h"
#include "features/battle/ActionIntro.h"
#include "hub/BattleEvent.h"

namespace action_intro_test {

namespace {

using actiontest::Fighter;
using actiontest::kRoleId;
using battle::msg::FighterInfo;
using Rows = std::vector<std::string>;

class ActionIntroTest : public ActionTest {
 protected:
  // Plays a battle start, counting the OnBattleStart events.
  int PlayStart(double seconds) {
    int started = 0;
    auto token = BattleEvent::OnBattleStart.Add([&] { ++started; });
    Append<battle::ActionStartBattle>(Type::StartBattle);
    Play(seconds);
    BattleEvent::OnBattleStart.Remove(token);
    return started;
  }
};

// The player fights on black: the entry tips, black moves second, the automatic fighting tip,
// its own side (school, name, formation) and then the other side; a dead fighter is left out.
TEST_F(ActionIntroTest, AnOwnBattleIsIntroducedSideBySideThenAcknowledged) {
  FighterInfo me = Fighter(kRoleId, 1, 2, FighterInfo::Player, 1);
  me.menpai = 2;
  me.zhenfaname = "<formation>";
  FighterInfo dead = Fighter(8002, 0, 2);
  dead.dead = true;
  StartBattle({me, Fighter(7001, 1, 1), Fighter(8001, 0, 1), dead, Fighter(8003, 0, 3)});
  Mgr().AutoOpened = true;
  EXPECT_EQ(PlayStart(2), 1);
  EXPECT_EQ(Table(), (Rows{
                         "0.03 speak <enter><1457><1414><1402>wolf,<school2>f5001<formation>,"
                         "<1403>wolf,wolf,",
                         "0.03 sound s46",
                         "1.10 send CIntroFinished",
                     }));
}

TEST_F(ActionIntroTest, AWatchedBattleNamesRedAndBlueWithoutFirstMoveOrAutomaticTips) {
  StartBattle({Fighter(7001, 0, 1), Fighter(8001, 1, 1)}, true);
  Mgr().AutoOpened = true;
  EXPECT_EQ(PlayStart(2), 1);
  EXPECT_EQ(Table(), (Rows{
                         "0.03 speak <9012><9013>wolf,<9014>wolf,",
                         "0.03 sound s46",
                         "1.10 send CIntroFinished",
                     }));
}

TEST_F(ActionIntroTest, WithTheWatcherMenuOpenTheStartIsSilentButAcknowledgedAtOnce) {
  StartBattle({Fighter(7001, 0, 1), Fighter(8001, 1, 1)}, true);
  Mgr().InGuardPanel = true;
  EXPECT_EQ(PlayStart(0.5), 1);
  EXPECT_EQ(Table(), (Rows{"0.03 sound s46", "0.03 send CIntroFinished"}));
}

// The tutorial adds its entry lesson and, 3 s after the introduction, the heartbeat lesson
// (spoken even with the watcher menu open) before acknowledging.
TEST_F(ActionIntroTest, TheTutorialStartEndsWithTheHeartbeatLesson) {
  StartBattle({Fighter(kRoleId, 0, 1, FighterInfo::Player, 1), Fighter(8001, 1, 1)}, false,
              actiontest::kGuideBattleCfg);
  Mgr().AutoOpened = true;
  EXPECT_EQ(PlayStart(6), 1);
  EXPECT_EQ(Table(), (Rows{
                         "0.03 speak <enter><1456><1415><1402>f5001,<1403>wolf,",
                         "0.03 sound s46",
                         "4.13 speak <1416>",
                         "5.20 send CIntroFinished",
                     }));
}

// White 1, black 1, white 2, ...: a player, a buddy and a monster without a cry are passed
// over.
TEST_F(ActionIntroTest, OpeningCriesGoWhiteThenBlackSeatBySeat) {
  StartBattle({Fighter(7001, 0, 1, FighterInfo::Monster, actiontest::kLoudMonster),
               Fighter(8001, 1, 1),
               Fighter(7002, 0, 2, FighterInfo::Monster, actiontest::kLoudMonster),
               Fighter(8002, 1, 2, FighterInfo::Monster, actiontest::kQuietMonster),
               Fighter(7003, 0, 3, FighterInfo::Buddy, 1), Fighter(8003, 1, 3),
               Fighter(kRoleId, 0, 4, FighterInfo::Player, 1)});
  Append<battle::ActionStartOpening>(Type::StartOpening);
  Play(6);
  EXPECT_EQ(Table(), (Rows{
                         "0.03 speak <1401>",
                         "1.10 sound s47",  // white 1
                         "2.13 sound s45",  // black 1
                         "3.17 sound s47",  // white 2
                         "4.20 sound s45",  // black 3
                         "5.23 send COpeningFinished",
                     }));
  EXPECT_TRUE(Mgr().GetBattleField()->AudioZoneBattle1->ActiveSelf());
  EXPECT_FALSE(Mgr().GetBattleField()->AudioZoneBattle2->ActiveSelf());
}

TEST_F(ActionIntroTest, TheTutorialTeachesBeforeTheSecondRound) {
  StartBattle({Fighter(kRoleId, 0, 1, FighterInfo::Player, 1), Fighter(8001, 1, 1)}, false,
              actiontest::kGuideBattleCfg, 2, 1);
  Append<battle::ActionRound>(Type::Round);
  Play(2);
  EXPECT_TRUE(Mgr().GetBattleField()->AudioZoneBattle1->ActiveSelf());
  Mgr().Round = 2;
  Append<battle::ActionRound>(Type::Round);
  const double secondStarts = 2.03;
  Play(8);
  const Rows rows = Table();
  EXPECT_EQ(rows, (Rows{"0.03 speak <1405>一", "5.07 speak <1421>", "7.10 speak <1405>二"}));
  ASSERT_EQ(rows.size(), 3u);
  const double estimate = tts->getSynthesisTime("<1421>") / 1000.0;
  EXPECT_GE(TimeOf(rows[2]) - secondStarts, 4 + estimate - 1e-6);
}

TEST_F(ActionIntroTest, WithTheWatcherMenuOpenTheRoundEndsWithoutAWord) {
  StartBattle({Fighter(7001, 0, 1), Fighter(8001, 1, 1)}, true, actiontest::kBattleCfg, 2, 3);
  Mgr().InGuardPanel = true;
  auto round = Append<battle::ActionRound>(Type::Round);
  Play(0.1);
  EXPECT_TRUE(round->IsFinished());
  EXPECT_EQ(Table(), Rows{});
}

}  // namespace

}  // namespace action_intro_test
