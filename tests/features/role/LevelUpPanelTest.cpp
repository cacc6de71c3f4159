// The level-up pop-up through the role manager's summary, the pop-up queue and the real view
// manager and speech controller: the lines of a drop, the merge of a waiting summary (each
// buddy once, by quality), a summary shown after the one already showing, buddies only, a
// buddy no longer owned, the change of combat power, and the ends of the pop-up (speech over,
// speech refused, the close swipe).

#include "PopUpTestEnv.h"
#include "config/TextTables.h"
#include "engine/ui/UILabel.h"

namespace level_up_panel_test {

using engine::SwipeDirection;
using namespace popuptest;

namespace {

class LevelUpPanelTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    std::vector<cfg::BuddyCfg> rows;
    for (int id : {7, 8, 9}) {
      cfg::BuddyCfg b;
      b.id = id;
      b.name = "b" + std::to_string(id);
      rows.push_back(b);
    }
    cfg::BuddyCfg::Load(tools::TableWriter::Write(rows));
    buddies.value()->levels = {{7, 3}, {8, 4}, {9, 6}};
    buddies.value()->quality = {{7, 1}, {8, 2}, {9, 1}};
    RoleMgr::Instance().Level = 5;
    Queue();
  }
  // One gathered level-up queued, as the role manager queues it outside a drop.
  void LevelUp(bool role, std::vector<int> buddyIds) {
    RoleMgr& r = RoleMgr::Instance();
    r.ClearLevelUpSum();
    r.mLevelUpSum->ifRoleLevelUp = role;
    for (int id : buddyIds) r.AddLevelUpBuddy(id);
    r.AddLevelUpPanelToViewQueue();
  }
  // The speech two seconds after the panel shows.
  Lines Spoken() {
    Wait(2.25);
    return Said();
  }
  static std::string N(int v) { return Utils::GetNumberTTSText(v); }
  static std::string Role(int level) { return "t1009 " + N(level) + "。"; }
  static std::string Buddy(int id, int level) {
    return "t976 b" + std::to_string(id) + "t977 " + N(level) + "。";
  }
};

TEST_F(LevelUpPanelTest, ADropGivesOnePopUpWithTheRoleFirstAndTheBuddiesInTheirOrder) {
  LevelUp(true, {8, 7});
  Pump();
  LevelUpPanel* p = Panel<LevelUpPanel>();
  ASSERT_TRUE(Shown<LevelUpPanel>());
  EXPECT_EQ(holds, (Lines{"hold"}));
  EXPECT_EQ(p->Owner().Find("m_menu/txt_Label")->GetComponent<engine::ui::UILabel>()->text(),
            "t1009 5\nt976 b8\nt977 4\nt976 b7\nt977 3\n");
  Wait(1.5);
  EXPECT_TRUE(Said().empty()) << "the sound plays for two seconds first";
  EXPECT_EQ(Spoken(), (Lines{"[speech] " + Role(5) + Buddy(8, 4) + Buddy(7, 3)}));
  FinishSpeech();
  EXPECT_FALSE(Shown<LevelUpPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
  EXPECT_EQ(holds, (Lines{"hold", "release"}));
}

TEST_F(LevelUpPanelTest, AWaitingSummaryIsMergedEachBuddyOnceByQuality) {
  // A title shows first, so both level-ups wait behind it.
  cfg::MenPaiLevelCfg row;
  row.id = 1;
  row.menpaiTitle = "x";
  cfg::MenPaiLevelCfg::Load(tools::TableWriter::Write(std::vector<cfg::MenPaiLevelCfg>{row}));
  Queue().Add(KindViewContext::WithInt(ViewContext::Type::MenpaiLevel, 1));
  Pump();
  ASSERT_TRUE(Shown<MenPaiLevelPanel>());
  LevelUp(false, {7, 8});
  LevelUp(true, {9, 7});
  ASSERT_EQ(Queue().Contexts().size(), 2u);
  Wait(1.25);
  EXPECT_EQ(Said(), (Lines{"[speech] t4605t4606 x"}));
  FinishSpeech();
  Pump();
  ASSERT_TRUE(Shown<LevelUpPanel>());
  EXPECT_EQ(Spoken(), (Lines{"[speech] " + Role(5) + Buddy(8, 4) + Buddy(7, 3) + Buddy(9, 6)}));
  FinishSpeech();
  EXPECT_TRUE(Queue().IsEmpty());
}

TEST_F(LevelUpPanelTest, ALevelUpDuringAShowingOneIsShownAfterIt) {
  LevelUp(true, {});
  Pump();
  ASSERT_TRUE(Shown<LevelUpPanel>());
  LevelUp(false, {7});
  EXPECT_EQ(Queue().Contexts().size(), 2u);
  EXPECT_EQ(Spoken(), (Lines{"[speech] " + Role(5)}));
  buddies.value()->levels[7] = 4;  // the level is read when the pop-up shows
  FinishSpeech();
  Pump();
  ASSERT_TRUE(Shown<LevelUpPanel>());
  EXPECT_EQ(Spoken(), (Lines{"[speech] " + Buddy(7, 4)}));
}

TEST_F(LevelUpPanelTest, BuddiesOnlyAnUnownedBuddyAndTheCombatChange) {
  // The rows the role's combat list needs (the weights and the school base of its level).
  cfg::CombatCfg weights;
  weights.id = cfg::Consts::COMBAT_CFG_ID;
  cfg::CombatCfg::Load(tools::TableWriter::Write(std::vector<cfg::CombatCfg>{weights}));
  cfg::RoleUpgradeCfg up;
  up.level = RoleMgr::Instance().Level;
  up.listBasePropInMenPai.resize(static_cast<std::size_t>(RoleMgr::Instance().MenPai) + 1);
  cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(std::vector<cfg::RoleUpgradeCfg>{up}));
  buddies.value()->levels.erase(9);
  RoleMgr::Instance().lastCombat = 100;
  RoleMgr::Instance().Combat = 130;
  LevelUp(false, {9, 8});
  Pump();
  EXPECT_EQ(Spoken(), (Lines{"[speech] " + Buddy(8, 4) + "t1081 " + N(30)}));
  EXPECT_TRUE(Logged("[LevelUpPanel.Build] the buddy 9 is not owned: left out"));
  cfg::CombatCfg::Reset();
  cfg::RoleUpgradeCfg::Reset();
}

// The level-up answers no key: a line it would cut (a key's answer, said while its sound
// played) is heard whole, and the level-up follows it.
TEST_F(LevelUpPanelTest, TheLevelUpWaitsForALineItWouldCut) {
  LevelUp(true, {});
  Pump();
  Wait(1);
  TTSController::Instance()->Synthesis("closed", engine::SpeechPriority::Normal);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{"[speech] closed"}));
  Wait(1.5);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Shown<LevelUpPanel>());
  FinishSpeech();
  Pump(1);
  EXPECT_EQ(Spoken(), (Lines{"[speech] " + Role(5)}));
  FinishSpeech();
  EXPECT_FALSE(Shown<LevelUpPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
}

TEST_F(LevelUpPanelTest, AnUrgentLineDelaysItAndTheCloseSwipeEndsThePopUpAtOnce) {
  LevelUp(true, {});
  Pump();
  Wait(1);
  HoldVoice();
  Wait(1.5);
  // An unasked line waits for the line being said instead of being refused and lost.
  EXPECT_TRUE(Shown<LevelUpPanel>());
  Said();
  TTSController::Instance()->StopSynthesis();
  Pump(2);
  EXPECT_EQ(Said().size(), 1u) << "said once the voice is free";
  FinishSpeech();
  Pump(1);
  EXPECT_FALSE(Shown<LevelUpPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
  Said();
  LevelUp(true, {});
  Pump();
  ASSERT_TRUE(Shown<LevelUpPanel>());
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Shown<LevelUpPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
  Wait(3);
  EXPECT_TRUE(Said().empty()) << testing::PrintToString(Said());
}

TEST_F(LevelUpPanelTest, APopUpWithoutASummaryEndsAtOnce) {
  auto context = std::make_shared<LevelUpViewContext>();
  context->levelUpSum.reset();
  Queue().Add(context);
  Pump();
  EXPECT_FALSE(Shown<LevelUpPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
}

}  // namespace

}  // namespace level_up_panel_test
