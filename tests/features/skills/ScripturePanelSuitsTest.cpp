// The scripture panel's suits against the scripted game server: the suit list's states, a suit
// without passive levels, the suit grid and its way back asking for the list again, equipping
// (the manager's equipped suit), the passive skill with its next level found by skill and
// level and its value in hundredths, and raising it until the item is used up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScripturePanelTestEnv.h"

namespace scripture_panel_suits_test {

namespace {

using namespace scripturetest;
using namespace scripture::msg;

constexpr int kSuitCell = 3, kItem = 701;

cfg::ScriptureSkillCfg Skill(int id, int skill, int level, int value, int exp) {
  cfg::ScriptureSkillCfg r;
  r.id = id;
  r.skillid = skill;
  r.level = level;
  r.PropType = 30;
  r.PropValue = value;
  r.PropTypeForclient = "crit";
  r.skillexp = exp;
  r.addHealth = level;
  return r;
}

Suitinfo Suit(int id, int stage, int skillstage) {
  Suitinfo s;
  s.suitcfgid = id;
  s.levle = 1;
  s.stage = stage;
  s.skillstage = skillstage;
  s.skillcfgid = 7;
  s.skilllevel = 1;
  s.skillexp = 40;
  s.skillactivelevel = 3;
  return s;
}

class ScriptureSuitsTest : public ScripturePanelTest {
 protected:
  void SetUp() override {
    ScripturePanelTest::SetUp();
    cfg::WuXueCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::WuXueCfg>{Wuxue(1, 4, "w4"), Wuxue(2, 5, "w5")}));
    std::vector<cfg::WuXueSuitCfg> suits(2);
    suits[0].id = 31, suits[0].suitid = 60, suits[0].level = 1, suits[0].suitname = "A";
    suits[0].skillMaxlevel = 3, suits[0].wuxueidlist = {4, 5};
    suits[1].id = 32, suits[1].suitid = 61, suits[1].level = 1, suits[1].suitname = "B";
    suits[1].skillMaxlevel = 0, suits[1].wuxueidlist = {4, 5};
    cfg::WuXueSuitCfg::Load(tools::TableWriter::Write(suits));
    // Row 72 belongs to another skill: level 2 of skill 7 is row 73.
    cfg::ScriptureSkillCfg::Load(tools::TableWriter::Write(std::vector<cfg::ScriptureSkillCfg>{
        Skill(71, 7, 1, 250, 100), Skill(72, 8, 1, 999, 5), Skill(73, 7, 2, 300, -1)}));
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{Item(kItem, "pill")}));
  }
  void OpenSuits() {
    Open(kSuitCell);
    EXPECT_EQ(Panel()->Stage(), Stage::SameJiacheng);
    EXPECT_EQ(Requests(), (std::vector<std::int32_t>{CCheckSuit::TYPE}));
    SCheckSuit m;
    m.suitlist = {Suit(60, 1, 1), Suit(61, 0, 0)};
    Deliver(m);
  }
  // The grid of suit 60 with its cell `cell` selected.
  void OpenGrid(int cell) {
    OpenSuits();
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Stage::Suit);
    Steps(cell);
    Said();
  }
  static std::string Values(int health) {
    return T(8634, {N(0), N(0), N(0), N(0), N(health), N(0), N(0)});
  }
};

TEST_F(ScriptureSuitsTest, TheListTellsEachSuitsStateAndASuitWithoutLevelsCannotOpen) {
  OpenSuits();
  EXPECT_EQ(Panel()->Entries(),
            (Lines{"A," + T(8649) + "," + T(8674), "B," + T(8648) + "," + T(8652, {"w4w5", "3"})}));
  EXPECT_EQ(Said(), (Lines{S("A," + T(8649) + "," + T(8674))}));
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8693))}));
  EXPECT_EQ(Panel()->Stage(), Stage::SameJiacheng);
}

TEST_F(ScriptureSuitsTest, BackFromTheGridAsksForTheListAndKeepsTheBar) {
  OpenGrid(0);
  EXPECT_EQ(Panel()->Entries(), (Lines{T(8678), T(8676), T(8679), T(8608)}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::SameJiacheng);
  EXPECT_EQ(Requests(), (std::vector<std::int32_t>{CCheckSuit::TYPE}));
  SCheckSuit shorter;
  shorter.suitlist = {Suit(60, 0, 1)};
  Deliver(shorter);
  EXPECT_EQ(Panel()->Selection(), 0);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said().back(), S("A," + T(8647) + "," + T(8674)));
}

TEST_F(ScriptureSuitsTest, EquippingMakesTheSuitTheManagersEquippedSuit) {
  OpenGrid(1);
  DoubleTap();
  auto equip = server.Expect<CEquipSuit>();
  ASSERT_NE(equip, nullptr);
  EXPECT_EQ(equip->suitcfgid, 60);
  SEquipSuit ok;
  Deliver(ok);
  EXPECT_EQ(Said(), (Lines{S(T(8653))}));
  EXPECT_EQ(skills::ScriptureMgr::Instance().EquipSuitCfgid(), 60);
  struct Case {
    int result;
    int said;
  } cases[] = {{1, 8654}, {2, 8648}, {3, 8649}};
  for (const Case& c : cases) {
    SEquipSuit m;
    m.result = c.result;
    Deliver(m);
    EXPECT_EQ(Said(), (Lines{S(T(c.said))}));
  }
}

TEST_F(ScriptureSuitsTest, ThePassiveSkillSpeaksItsValueInHundredthsAndItsNextLevel) {
  OpenGrid(0);
  DoubleTap();
  auto check = server.Expect<CCheckPassivitySkill>();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->suitcfgid, 60);
  SCheckPassivitySkill m;
  m.scriptureskillcfgid = 7;
  m.skilllevel = 1;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S(T(8682, {N(1), "crit", Utils::GetNumberTTSText("2.5"), Values(1),
                                      "crit", N(3), Values(2)}))}));
  // At the last level the next part says so.
  m.skilllevel = 2;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S(T(8682, {N(2), "crit", N(3), Values(2)}) + " " + T(8697))}));
}

TEST_F(ScriptureSuitsTest, RaisingThePassiveSkillUntilTheItemIsUsedUp) {
  OpenGrid(2);
  Swipe(D::Left);
  Swipe(D::Right);
  EXPECT_EQ(Said().back(), S(T(8679) + "," + T(8694, {N(40), N(60), N(3)})));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8685))}));
  EXPECT_EQ(Panel()->Stage(), Stage::Suit);
  panelHub->items[kItem] = 2;
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::UpPassivitySkill);
  EXPECT_EQ(Said(), (Lines{S(T(8686, {"pill", "pilld", N(2)}))}));
  DoubleTap();
  auto up = server.Expect<CUpPassivityLevel>();
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->suitcfgid, 60);
  EXPECT_EQ(up->propid, kItem);
  // One item left: back to the item once the result is heard.
  panelHub->items[kItem] = 1;
  SUpPassivityLevel ok;
  ok.curlevel = 2;
  Deliver(ok);
  EXPECT_EQ(Said(), (Lines{S(T(8688) + T(8695, {N(2)}))}));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::UpPassivitySkill);
  EXPECT_EQ(Panel()->Entries(), (Lines{T(8686, {"pill", "pilld", "1"})}));
  // The last one used: the suit's grid. An unknown code speaks nothing and still finishes.
  panelHub->items[kItem] = 0;
  SUpPassivityLevel odd;
  odd.result = 7;
  Deliver(odd);
  Pump(2);
  EXPECT_EQ(Panel()->Stage(), Stage::Suit);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::SameJiacheng);
}

}  // namespace

}  // namespace scripture_panel_suits_test
