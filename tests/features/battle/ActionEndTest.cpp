// The actions that close a stretch of battle, and the balance workflow they apply: a round's
// balance applied in its place and acknowledged after what came before it, the result's
// reasons and the hand-over to the result panel, the arena's opponent and reward.

#include "ActionTestEnv.h"
#include "features/battle/ActionChanges.h"
#include "features/battle/ActionEnd.h"
#include "features/battle/ActionIntro.h"
#include "features/battle/BalanceWorkflow.h"
#include "hub/BattleEvent.h"

namespace action_end_test {

namespace {

using actiontest::Fighter;
using actiontest::kRoleId;
using battle::msg::FighterInfo;
using Rows = std::vector<std::string>;

// Only fighterId is set; every other field keeps the message's own default, so a test fills in
// what it checks, as with physicalAtk and delta below.
template <class M>
std::shared_ptr<M> Msg(std::int64_t fighterId) {
  auto m = std::make_shared<M>();
  m->fighterId = fighterId;
  return m;
}

class ActionEndTest : public ActionTest {
 protected:
  // The fighter on side 0 is the player in an own battle, but 7001 in a watched one, where
  // StartBattle sets the role id to 0. The round is fixed at 4, which is where the "四" and
  // "round=4" of the expected rows come from.
  void Fight(bool watching = false, int battleType = 2) {
    StartBattle({Fighter(watching ? 7001 : kRoleId, 0, 1, FighterInfo::Player, 1),
                 Fighter(8001, 1, 1), Fighter(8002, 1, 2)},
                watching, actiontest::kBattleCfg, battleType, 4);
  }
  // The actions under the workflow serial, by kind name and message count.
  Rows WorkflowActions() {
    // Walks the ids from 1 to LastId, so the rows come out in id order. Ids without an action, and
    // actions under another parent such as the event serial that Append uses, are passed over.
    Rows out;
    ActionController* ctl = Mgr().GetActionController();
    for (int id = 1; id <= ctl->LastId(); ++id) {
      Oskaro::Action* a = ctl->GetAction(id);
      if (a == nullptr || a->parent() != ctl->GetAction(Mgr().SerialBId())) continue;
      if (auto* hp = dynamic_cast<battle::ActionHpChanged*>(a))
        out.push_back("hp x" + std::to_string(hp->mListMsg.size()));
      if (auto* die = dynamic_cast<battle::ActionDie*>(a))
        out.push_back("die x" + std::to_string(die->mListMsg.size()));
    }
    return out;
  }
};

TEST_F(ActionEndTest, TheBalanceCollectsOnlyItsResults) {
  battle::BalanceWorkflow workflow;
  workflow.Init(42);
  EXPECT_EQ(workflow.mParentActionId, 42);
  EXPECT_TRUE(workflow.Add(Msg<battle::msg::SHpChanged>(1)));
  EXPECT_TRUE(workflow.Add(Msg<battle::msg::SRemoveBuff>(1)));
  // Refused messages, null included, must leave the list alone: it still holds the two accepted
  // ones at the end.
  EXPECT_FALSE(workflow.Add(std::make_shared<battle::msg::SRoundBalanceEnd>()));
  EXPECT_FALSE(workflow.Add(nullptr));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[BalanceWorkflow.Add]not a balance result"));
  EXPECT_EQ(workflow.listMessage.size(), 2u);
}

// Health changes and deaths become one action each, in that order, whatever their
// interleaving; property changes and buffs take effect at once; an unknown fighter is logged.
TEST_F(ActionEndTest, TheBalanceAppliesChangesAtOnceAndPlaysHealthThenDeaths) {
  using namespace battle::msg;
  Fight();
  Rows seen;
  BattleEvent::OnPhysicalAtkChanged.Add([&](std::int64_t id, int v, int d) {
    seen.push_back("atkP " + std::to_string(id) + " " + std::to_string(v) + " " +
                   std::to_string(d));
  });
  BattleEvent::OnAddBuff.Add([&](std::int64_t id) { seen.push_back("add " + std::to_string(id)); });
  // Read before the first workflow exists, because both later checks compare against it: each
  // ApplyResults leaves the count one lower, even when it creates no action.
  const int pending = Mgr().PendingWorkflows();
  auto workflow = std::make_shared<battle::BalanceWorkflow>();
  workflow->Init(Mgr().SerialBId());
  auto atk = Msg<SPhysicalAtkChanged>(8001);
  atk->physicalAtk = 130;
  atk->delta = 30;
  auto unknown = Msg<SMagicDefChanged>(77);
  // The death stands between the two health changes, so "hp x2" then "die x1" can only come from
  // grouping by kind. The element type is spelled out because a braced list of differing pointer
  // types has no common type to deduce.
  for (std::shared_ptr<Net::Message> m : std::vector<std::shared_ptr<Net::Message>>{
           Msg<SHpChanged>(8001), Msg<SDie>(8002), atk, Msg<SAddBuff>(8002), Msg<SHpChanged>(8002),
           unknown})
    workflow->Add(m);
  workflow->ApplyResults();
  // No frame has run since ApplyResults, so the events and the new atkP can't be the work of a
  // played action.
  EXPECT_EQ(seen, (Rows{"atkP 8001 130 30", "add 8002"}));
  EXPECT_EQ(Mgr().GetFighterInfo(8001)->atkP, 130);
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[BalanceWorkflow.ApplyResults]unknown fighter 77"));
  EXPECT_EQ(WorkflowActions(), (Rows{"hp x2", "die x1"}));
  EXPECT_EQ(Mgr().PendingWorkflows(), pending - 1);  // counted off
  // The handlers hold a reference to the local seen and must be gone before it is. The checks
  // above are EXPECTs, so a failing one still reaches this cleanup.
  BattleEvent::OnPhysicalAtkChanged.Clear();
  BattleEvent::OnAddBuff.Clear();

  auto buffs = std::make_shared<battle::BalanceWorkflow>();
  buffs->Init(Mgr().SerialBId());
  buffs->Add(Msg<SAddBuff>(8001));
  buffs->Add(Msg<SRemoveBuff>(8001));
  buffs->ApplyResults();
  // The first workflow's actions were never played and are still in the tree, so its two rows
  // remain; buffs alone add none.
  EXPECT_EQ(WorkflowActions(), (Rows{"hp x2", "die x1"}));  // nothing new
  EXPECT_EQ(Mgr().PendingWorkflows(), pending - 2);
}

TEST_F(ActionEndTest, TheBalanceIsAcknowledgedAfterTheActionsBeforeIt) {
  Fight();
  Append<battle::ActionRound>(Type::Round);
  auto workflow = std::make_shared<battle::BalanceWorkflow>();
  workflow->Init(Mgr().SerialBId());
  // The balance waits in the event serial behind the round, while its workflow's parent is the
  // other serial. The workflow is empty, yet the acknowledgement is still due once the round's
  // one-second line is over.
  Append<battle::ActionBalance>(Type::Balance)->Init(workflow);
  Play(2);
  EXPECT_EQ(Table(), (Rows{"0.03 speak <1405>四", "1.13 send CPlayFinished round=4"}));
}

TEST_F(ActionEndTest, TheResultSaysWhyAndHandsOverToTheResultPanel) {
  struct Case {
    const char* what;
    bool watching;
    // The player is on side 0, so winner 0 is a win and 1 a loss; likewise white is the own side's
    // surrender and black the opponent's.
    int battleType, winner;
    bool maxRound, white, black;
    Rows rows;
  };
  // Reasons add up: with both the round limit and a surrender, <1445> starts at 0.03 and <1449>
  // follows at 1.10. Battle type 3 changes only the text of a loss by round limit, and a watcher
  // hears nothing even with two flags set.
  const Case cases[] = {
      {"round limit won", false, 2, 0, true, false, false, {"0.03 speak <1445>"}},
      {"round limit lost in a Grab", false, 3, 1, true, false, false, {"0.03 speak <1454>"}},
      {"round limit lost", false, 2, 1, true, false, false, {"0.03 speak <1446>"}},
      {"both surrendered, won", false, 2, 0, false, true, true, {"0.03 speak <1450>"}},
      {"the other side surrendered", false, 2, 0, false, false, true, {"0.03 speak <1449>"}},
      {"lost after a surrender", false, 2, 1, false, true, false, {"0.03 speak <1448>"}},
      {"round limit and surrender",
       false,
       2,
       0,
       true,
       false,
       true,
       {"0.03 speak <1445>", "1.10 speak <1449>"}},
      {"watched: no reason", true, 2, 0, true, true, false, {}},
      {"plain win", false, 2, 0, false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fight(c.watching, c.battleType);
    battle::msg::SBattleResult result;
    result.battleCfgId = actiontest::kBattleCfg;
    result.winnerSide = c.winner;
    result.reachedMaxRound = c.maxRound;
    result.whiteSurrender = c.white;
    result.blackSurrender = c.black;
    auto action = Append<battle::ActionResult>(Type::Result);
    action->Init(result);
    // Long enough for the two-line case, whose second line ends about 2.1 s in, before the panels
    // change.
    Play(3);
    EXPECT_TRUE(action->IsFinished());
    EXPECT_EQ(Table(), c.rows);
    // The battle panel the built scene showed gives way to the result panel.
    EXPECT_EQ(actiontest::Shown::calls, (Rows{"hide BattlePanel", "show BattleResultPanel"}));
    // Indexing adds an empty entry if the panel was never shown; the pointer form of any_cast then
    // gives null, which the ASSERT catches before the dereference.
    const std::any& param = actiontest::Shown::params["BattleResultPanel"];
    const auto* shown = std::any_cast<battle::msg::SBattleResult>(&param);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->winnerSide, c.winner);
    ViewManager::GetInstance().HideView(ViewManager::Name2Type("BattleResultPanel"));
    Play(0.2);
    // Hiding the panel must neither speak nor send. Reading the table also empties the frames just
    // played, without which StartBattle would fail in the next case.
    EXPECT_EQ(Table(), Rows{});
  }
}

TEST_F(ActionEndTest, TheArenaNamesTheOpponentAndTheRewardThenAcknowledges) {
  struct Case {
    const char* what;
    std::int64_t roleId;
    int rank;
    Rows rows;
  };
  // Role id 0 takes the name and combat from the battle's row (battle700, 1234) and ignores
  // "rival", 2500 and rank 5. A player's own values are used, with 2500 and 12 spoken as Chinese
  // numerals, and rank 0 drops the <4840> part.
  const Case cases[] = {
      {"a bot",
       0,
       5,
       {"0.03 speak <4839>battle700<4841>1234<4835>", "1.10 send CBloodyRewardTipsFinished"}},
      {"a player of rank 0",
       6001,
       0,
       {"0.03 speak <4839>rival<4841>二千五百<4835>", "1.10 send CBloodyRewardTipsFinished"}},
      {"a ranked player",
       6001,
       12,
       {"0.03 speak <4839>rival<4840>十二<4841>二千五百<4835>",
        "1.10 send CBloodyRewardTipsFinished"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fight(false, battle::msg::BattleType::Bloody);
    bloody::msg::SBloodyDropInfo info;
    info.battleRoleInfo.roleId = c.roleId;
    info.battleRoleInfo.roleName = "rival";
    info.battleRoleInfo.rank = c.rank;
    info.battleRoleInfo.combat = 2500;
    auto action = Append<battle::ActionBloodyReward>(Type::BloodyReward);
    action->Init(info);
    Play(2);
    EXPECT_TRUE(action->IsFinished());
    EXPECT_EQ(Table(), c.rows);
  }
}

}  // namespace

}  // namespace action_end_test
