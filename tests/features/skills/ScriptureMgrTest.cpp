// The scripture manager against the scripted game server: every request's frame, the handlers
// that keep state and those that only pass the reply on, the suits keyed by id and level, the
// equipped suit recorded from the manager's own request, the lookups' first or last row, the
// four bonus sums, and what the module rows put into the hub and clear at logout.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SoulsTestEnv.h"
#include "common/TableWriter.h"
#include "config/RoleEnums.h"
#include "config/SkillTables.h"
#include "features/skills/SkillsProvider.h"
#include "support/MessageBytes.h"

namespace scripture_mgr_test {

namespace {

using namespace scripture::msg;
using skills::ScriptureMgr;
using soulstest::Lines;
using testsupport::Ints;
using P = cfg::PropType;

// The fixture gives this school to the fake player, so scripture rows of profession 2 count in the
// sums and row 2, of school 3, must be passed over.
constexpr int kSchool = 2;

// Spreads one health figure over the bonus columns with a different offset for each, so a sum that
// reads the wrong column gives a different number. Health 100 yields physical attack 101, magic
// attack 102, physical defence 103, magic defence 104 and xuan defence 106. Xuan attack has no
// offset and stays 0 unless the caller sets it.
template <class Row>
Row Bonus(int id, int health, int xatk = 0) {
  Row r;
  r.id = id;
  r.addHealth = health;
  r.addPhysicalAttack = health + 1;
  r.addMagicAttack = health + 2;
  r.addPhysicalDefence = health + 3;
  r.addMagicDefence = health + 4;
  r.addXatk = xatk;
  r.addXdef = health + 6;
  return r;
}

cfg::WuXueCfg Wuxue(int id, int wuxueid, int school, int health, int xatk = 0) {
  auto r = Bonus<cfg::WuXueCfg>(id, health, xatk);
  r.wuxueid = wuxueid;
  r.profession = school;
  return r;
}

cfg::UpgradeWuXueCfg Volume(int id, int volume, int level, int health) {
  auto r = Bonus<cfg::UpgradeWuXueCfg>(id, health);
  r.wuxuejuanid = volume;
  r.level = level;
  return r;
}

// Gives the row two independent effects: the bonus columns, which GetSuitProp adds up over the
// levels, and PropValue, which GetSkillid2Propvalue reports for the current level's row alone.
// PropType is the same in all these rows.
cfg::ScriptureSkillCfg Passive(int id, int skill, int level, int health, int value) {
  auto r = Bonus<cfg::ScriptureSkillCfg>(id, health);
  r.skillid = skill;
  r.level = level;
  r.PropType = 30;
  r.PropValue = value;
  return r;
}

cfg::WuXueSuitCfg SuitRow(int id, int suit, int level) {
  cfg::WuXueSuitCfg r;
  r.id = id;
  r.suitid = suit;
  r.level = level;
  return r;
}

cfg::TrialCfg TrialRow(int id, int wuxueid, int level) {
  cfg::TrialCfg r;
  r.id = id;
  r.wuxueid = wuxueid;
  r.minlevel = level;
  return r;
}

cfg::WuxueSellCfg Sell(int id, int item, int type) {
  cfg::WuxueSellCfg r;
  r.id = id;
  r.propid = item;
  r.decomposetype = type;
  return r;
}

// Builds a learning record from a map of volume id to volume level. Indexing corresponding creates
// the entry, so a volume at level 0 is still held by the scripture and still finds its row.
Learning Learned(int level, std::map<int, int> volumes) {
  Learning l;
  l.wuxuelevel = level;
  for (const auto& [volume, vl] : volumes) l.corresponding[volume].level = vl;
  return l;
}

Suitinfo Suit(int id, int level, const std::string& name) {
  Suitinfo s;
  s.suitcfgid = id;
  s.levle = level;
  s.name = name;
  return s;
}

// The stage comes before the level in the arguments. A stage other than SActiveSkill::Active makes
// a message that the manager must not record.
SActiveSkill Active(int skill, int stage, int level) {
  SActiveSkill m;
  m.scriptureskillcfgid = skill;
  m.skillstage = stage;
  m.skilllevel = level;
  return m;
}

// Scriptures at level 5 or above are mastered. Scripture 1 of school 2 is row 1 (health 100,
// xuan attack 7; row 4 repeats the pair); volume 301 at level 2 is row 13 (the later of 12 and
// 13); passive skill 7 has levels 1 to 3 (health 1, 2, 4; values 100, 150, 250; row 34 repeats
// level 3).
class ScriptureMgrTest : public soulstest::SoulsTest {
 protected:
  void SetUp() override {
    SoulsTest::SetUp();
    fakes->menPai = kSchool;
    cfg::ScriptureConstant consts;
    consts.id = 1;
    // This is the threshold of mastery that the tests probe from both sides: a scripture at level
    // 5 contributes its own row, one at level 4 does not.
    consts.wuxuejuanmaxlevel = 5;
    cfg::ScriptureConstant::Load(
        tools::TableWriter::Write(std::vector<cfg::ScriptureConstant>{consts}));
    // The rows that must lose carry large health figures. Taking the other school's row 2 would
    // give 999 and taking the repeated row 4 would give 5000, so neither mistake can pass for the
    // expected 100.
    cfg::WuXueCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::WuXueCfg>{Wuxue(1, 1, kSchool, 100, 7), Wuxue(2, 1, 3, 999),
                                   Wuxue(3, 2, kSchool, 10), Wuxue(4, 1, kSchool, 5000)}));
    // Rows 12 and 13 share volume and level but differ in health, 20 against 25, which shows which
    // duplicate was taken. Row 14 sits at level 0 to prove that level 0 is looked up like any
    // other level.
    cfg::UpgradeWuXueCfg::Load(tools::TableWriter::Write(std::vector<cfg::UpgradeWuXueCfg>{
        Volume(11, 301, 1, 10), Volume(12, 301, 2, 20), Volume(13, 301, 2, 25),
        Volume(14, 302, 0, 1), Volume(15, 401, 1, 100)}));
    cfg::WuXueSuitCfg::Load(tools::TableWriter::Write(std::vector<cfg::WuXueSuitCfg>{
        SuitRow(21, 60, 1), SuitRow(22, 60, 2), SuitRow(23, 60, 2)}));
    // Health 1, 2 and 4 make the sum of any set of levels unique: 7 can come only from all three.
    // Row 34 would add 1000 if the repeated level 3 were counted or preferred.
    cfg::ScriptureSkillCfg::Load(tools::TableWriter::Write(std::vector<cfg::ScriptureSkillCfg>{
        Passive(31, 7, 1, 1, 100), Passive(32, 7, 2, 2, 150), Passive(33, 7, 3, 4, 250),
        Passive(34, 7, 3, 1000, 1)}));
    cfg::TrialCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::TrialCfg>{TrialRow(41, 1, 10), TrialRow(42, 1, 10), TrialRow(43, 1, 20)}));
    // Item 830 has two rows with different kinds, which separates the lookup of the row id from
    // that of the kind. Item 831 has kind 0, which must stay distinct from having no row.
    cfg::WuxueSellCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::WuxueSellCfg>{Sell(51, 830, 1), Sell(52, 830, 2), Sell(53, 831, 0)}));
    skills::ScriptureMgrInit();
  }
  void TearDown() override {
    // The tables are loaded through static functions and outlive the fixture object, so each one
    // loaded in SetUp is emptied here to keep its rows out of the next test.
    cfg::ScriptureConstant::Reset();
    cfg::WuXueCfg::Reset();
    cfg::UpgradeWuXueCfg::Reset();
    cfg::WuXueSuitCfg::Reset();
    cfg::ScriptureSkillCfg::Reset();
    cfg::TrialCfg::Reset();
    cfg::WuxueSellCfg::Reset();
    SoulsTest::TearDown();
  }
  static ScriptureMgr& Mgr() { return ScriptureMgr::Instance(); }

  // Scripture 1 mastered with volumes 301 (level 2) and 302 (level 0); scripture 2 below
  // mastery with volumes 301 (level 2) and 401 (level 1).
  void Standard() {
    // Volume 301 is held by both scriptures on purpose, so that a total over all volumes has a
    // duplicate to drop.
    SWuxues m;
    m.wuxueinfo[1] = Learned(5, {{301, 2}, {302, 0}});
    m.wuxueinfo[2] = Learned(4, {{301, 2}, {401, 1}});
    Deliver(m);
  }
};

TEST_F(ScriptureMgrTest, EveryRequestSendsItsFrameWithItsArguments) {
  struct Case {
    std::function<bool()> request;
    std::int32_t type;
    testsupport::Bytes body;
  };
  ScriptureMgr& m = Mgr();
  // The body holds the arguments as integers in call order, and is empty for a request without
  // arguments. Distinct values within a call, such as 830, 3, 450, expose swapped arguments.
  const Case cases[] = {
      {[&] { return m.LearningWuxue(); }, 0x4200000, {}},
      {[&] { return m.UnopenWuxue(); }, 0x4200002, {}},
      {[&] { return m.UpgradeCorresponding(301); }, 0x4200004, Ints({301})},
      {[&] { return m.CheckTrial(); }, 0x4200006, {}},
      {[&] { return m.KnowledgeLevel(); }, 0x4200008, {}},
      {[&] { return m.PromoteKnowledgeExp(810, 51); }, 0x420000a, Ints({810, 51})},
      {[&] { return m.Trial(4); }, 0x420000c, Ints({4})},
      {[&] { return m.CheckSuit(); }, 0x420000e, {}},
      {[&] { return m.EquipSuit(60); }, 0x4200010, Ints({60})},
      {[&] { return m.CheckWuxue(4); }, 0x4200012, Ints({4})},
      {[&] { return m.CanJuanChouQu(2, 1, 10); }, 0x4200014, Ints({2, 1, 10})},
      {[&] { return m.CheckPassivitySkill(60); }, 0x4200018, Ints({60})},
      {[&] { return m.UpPassivityLevel(60, 820); }, 0x420001a, Ints({60, 820})},
      {[&] { return m.SellWuxue(830, 3, 450); }, 0x420001d, Ints({830, 3, 450})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(c.request());
    // Reading one frame straight after each request ties the frame to that request. The assertion
    // on the next line has to stop the test, because the frame is dereferenced after it.
    auto frame = server.ReadFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type, c.type);
    EXPECT_EQ(frame->body, c.body);
  }
}

TEST_F(ScriptureMgrTest, InitAddsToTheListsAndEveryReplyReachesItsListeners) {
  bool other = false;
  // This listener joins the handler list before the second start. If that start replaced the list
  // instead of adding to it, the flag would stay false.
  const auto token = SLearningWuxue::handler.Add([&](SLearningWuxue&) { other = true; });
  skills::ScriptureMgrInit();  // a second start joins once, not twice
  // Collects one line per event in the order of arrival. The single comparison at the end
  // therefore also catches a missing event, a wrong order, or a handler joined twice, which would
  // double its lines.
  Lines heard;
  auto note = [&](const std::string& s) { heard.push_back(s); };
  using E = skills::ScriptureEvent;
  E::OnSLearningWuxue.Add(
      [&](const SLearningWuxue& r) { note("learning " + std::to_string(r.learning.size())); });
  E::OnSUnopenWuxue.Add([&](const SUnopenWuxue&) { note("unopen"); });
  E::OnSCheckTrial.Add([&](const SCheckTrial&) { note("trials"); });
  E::OnSCheckWuxue.Add([&](const SCheckWuxue&) { note("wuxue"); });
  E::OnSKnowledgeLevel.Add(
      [&](const SKnowledgeLevel& r) { note("knowledge " + std::to_string(r.curlevel)); });
  E::OnSPromoteKnowledgeExp.Add([&](const SPromoteKnowledgeExp&) { note("promote"); });
  // Trial and equip events pass the bare result number, while the other events of this type pass
  // the whole reply.
  E::OnSTrial.Add([&](int r) { note("trial " + std::to_string(r)); });
  E::OnSEquipSuit.Add([&](int r) { note("equip " + std::to_string(r)); });
  E::OnSCanJuanChouQu.Add(
      [&](const SCanJuanChouQu& r) { note("draw " + std::to_string(r.result)); });
  E::OnSUpgradeCorresponding.Add([&](const SUpgradeCorresponding&) { note("volume"); });
  E::OnSCheckPassivitySkill.Add([&](const SCheckPassivitySkill&) { note("passive"); });
  E::OnSUpPassivityLevel.Add([&](const SUpPassivityLevel&) { note("passive up"); });
  ::ScriptureEvent::OnSSellWuxue.Add([&](int r, int item, int price) {
    note("sell " + std::to_string(r) + " " + std::to_string(item) + " " + std::to_string(price));
  });

  SLearningWuxue learning;
  // The ids are deliberately unsorted, since the manager must keep the order in which the server
  // sent them.
  learning.learning = {3, 1};
  Deliver(learning);
  // The handler list is static and the lambda refers to a local flag, so the listener has to leave
  // before the test ends.
  SLearningWuxue::handler.Remove(token);
  EXPECT_TRUE(other);
  EXPECT_EQ(Mgr().GetLearningList(), (std::vector<int>{3, 1}));
  SKnowledgeLevel knowledge;
  knowledge.curlevel = 7;
  Deliver(knowledge);
  SPromoteKnowledgeExp promote;
  promote.curlevel = 9;  // the level is not taken from here
  Deliver(promote);
  EXPECT_EQ(Mgr().knowledgeLevel(), 7);
  // Stores scripture 1 at level 5 first, so that the level 9 in the check reply below would be
  // noticed if it overwrote the record. It adds no line, because no listener here notes that
  // message.
  Standard();
  SCheckWuxue check;
  check.wuxueinfo = Learned(9, {{301, 9}});
  Deliver(check);  // not stored
  EXPECT_EQ(Mgr().GetWuxueInfo(1).wuxuelevel, 5);
  Deliver(SUnopenWuxue{});
  Deliver(SCheckTrial{});
  STrial trial;
  trial.result = 3;
  Deliver(trial);
  SEquipSuit equip;
  equip.result = 2;
  Deliver(equip);
  SCanJuanChouQu draw;
  draw.result = SCanJuanChouQu::SilverOneMax;
  Deliver(draw);
  Deliver(SUpgradeCorresponding{});
  Deliver(SCheckPassivitySkill{});
  Deliver(SUpPassivityLevel{});
  SSellWuxue sold;
  sold.gainitemid = 840;
  sold.sellprice = 6;
  Deliver(sold);
  EXPECT_EQ(heard,
            (Lines{"learning 2", "knowledge 7", "promote", "wuxue", "unopen", "trials", "trial 3",
                   "equip 2", "draw 1", "volume", "passive", "passive up", "sell 0 840 6"}));
}

TEST_F(ScriptureMgrTest, SuitsAreKeyedByIdAndLevelSoThatNoneIsLost) {
  SCheckSuit m;
  // Five entries make four keys, as the last two share suit 60 at level 2 and the later one wins.
  // Suits 70 and 71 have no table row, so both look up as row 0; keyed by row id, one would
  // overwrite the other.
  m.suitlist = {Suit(60, 1, "a"), Suit(70, 1, "no row"), Suit(71, 1, "no row either"),
                Suit(60, 2, "b"), Suit(60, 2, "b again")};
  int raised = 0;
  skills::ScriptureEvent::OnSCheckSuit.Add([&](const SCheckSuit&) { ++raised; });
  Deliver(m);
  // The event is raised once for the message, not once for each suit in the list.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Mgr().GetmDicsuitinfo().size(), 4u);
  ASSERT_NE(Mgr().GetSuit(71, 1), nullptr);
  EXPECT_EQ(Mgr().GetSuit(70, 1)->name, "no row");
  EXPECT_EQ(Mgr().GetSuit(60, 2)->name, "b again");
  EXPECT_EQ(Mgr().GetSuit(60, 3), nullptr);
  SCheckSuit next;
  // A new list replaces the old one as a whole: suit 60 is gone although the message says nothing
  // about it.
  next.suitlist = {Suit(80, 1, "c")};
  Deliver(next);
  EXPECT_EQ(Mgr().GetmDicsuitinfo().size(), 1u);
  EXPECT_EQ(Mgr().GetSuit(60, 1), nullptr);
}

TEST_F(ScriptureMgrTest, TheLookupsTakeTheFirstOrTheLastMatchingRow) {
  struct Case {
    const char* what;
    int got, want;
  };
  // A lookup of a row id answers 0 when nothing matches. IsCanSell returns the row's kind, where 0
  // is a real value, so it needs -1 for an item without a row. For item 830 the two sale lookups
  // disagree on purpose: the id comes from row 52, the kind from row 51.
  const Case cases[] = {
      {"scripture of the school: first", ScriptureMgr::GetWuxueInsId(1, kSchool), 1},
      {"scripture of no school", ScriptureMgr::GetWuxueInsId(1, 9), 0},
      {"volume: last", ScriptureMgr::GetWuxueJuanInsId(301, 2), 13},
      {"volume level without a row", ScriptureMgr::GetWuxueJuanInsId(301, 3), 0},
      {"suit: last", ScriptureMgr::GetWuxueSuitInsId(60, 2), 23},
      {"suit without a row", ScriptureMgr::GetWuxueSuitInsId(70, 1), 0},
      {"passive skill: first", ScriptureMgr::GetScriptureSkillInsId(7, 3), 33},
      {"trial: last", ScriptureMgr::GetTrialInsId(1, 10), 42},
      {"trial of another level", ScriptureMgr::GetTrialInsId(1, 20), 43},
      {"sale row: last", ScriptureMgr::GetWuxueSellCfgid(830), 52},
      {"sale row of an unsold item", ScriptureMgr::GetWuxueSellCfgid(999), 0},
      {"sale kind: first row", ScriptureMgr::IsCanSell(830), 1},
      {"sale kind 0", ScriptureMgr::IsCanSell(831), 0},
      {"no sale row", ScriptureMgr::IsCanSell(999), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(ScriptureMgrTest, MasteredScripturesAndDistinctVolumesAddTheirRows) {
  Standard();
  // The field active is the bonus of mastered scriptures, here row 1 alone. The field volumes is
  // the total over distinct volumes of all scriptures, mastered or not, while first and second are
  // the volume sums of scriptures 1 and 2. For health, 26 and 125 would add up to 151, but the
  // shared volume 301 counts once, which gives 126.
  struct Case {
    int prop, active, volumes, first, second;
  };
  // Volume rows 13 (301 at 2), 14 (302 at 0) and 15 (401 at 1); row 13 once.
  const Case cases[] = {
      {P::Health, 100, 25 + 1 + 100, 25 + 1, 25 + 100},
      {P::PhysicalAttack, 101, 26 + 2 + 101, 26 + 2, 26 + 101},
      {P::MagicDefence, 104, 29 + 5 + 104, 29 + 5, 29 + 104},
      {P::XuanAttack, 7, 0, 0, 0},
      {P::XuanDefence, 106, 31 + 7 + 106, 31 + 7, 31 + 106},
      {P::MaxHp, 0, 0, 0, 0},
  };
  // Xuan attack is 0 for the volumes because their rows leave that column unset, and MaxHp is 0
  // throughout because no bonus column feeds it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    EXPECT_EQ(Mgr().GetActiveWuxueProp(c.prop), c.active);
    EXPECT_EQ(Mgr().GetCanJuanProp(c.prop), c.volumes);
    EXPECT_EQ(Mgr().GetWuxueProp(c.prop, 1), c.first);
    EXPECT_EQ(Mgr().GetWuxueProp(c.prop, 2), c.second);
    EXPECT_EQ(Mgr().GetWuxueProp(c.prop, 9), 0);
  }
  // A volume's new level counts at once; a volume no scripture holds changes nothing.
  SCorrespondingLevelChanged changed;
  // Volume 301 drops from level 2 to level 1, so its share moves from row 13 to row 11 and health
  // falls from 126 to 111.
  changed.wuxuejuanid = 301;
  changed.level = 1;
  Deliver(changed);
  changed.wuxuejuanid = 999;
  Deliver(changed);
  EXPECT_EQ(Mgr().GetCanJuanProp(P::Health), 10 + 1 + 100);
  EXPECT_EQ(Mgr().GetWuxueInfo(999).corresponding.size(), 0u);
  // One level below mastery: no scripture bonus.
  SWuxues below;
  below.wuxueinfo[1] = Learned(4, {});
  Deliver(below);
  EXPECT_EQ(Mgr().GetActiveWuxueProp(P::Health), 0);
  // An empty message is a valid full state: it removes the stored scriptures, after which a lookup
  // gives a record with level 0 instead of failing.
  Deliver(SWuxues{});
  EXPECT_EQ(Mgr().GetCanJuanProp(P::Health), 0);
  EXPECT_EQ(Mgr().GetWuxueInfo(1).wuxuelevel, 0);
}

TEST_F(ScriptureMgrTest, TheRecordsAreCopiedFromTheMessage) {
  // The handler is called directly so that the test keeps hold of the message and can alter it
  // afterwards. Both the nested volume level and the outer map are changed, so a record that
  // shared either with the message would show it.
  auto m = std::make_shared<SWuxues>();
  m->wuxueinfo[1] = Learned(5, {{301, 2}});
  m->handle();
  m->wuxueinfo[1].corresponding[301].level = 1;
  m->wuxueinfo.clear();
  EXPECT_EQ(Mgr().GetWuxueInfo(1).corresponding.at(301).level, 2);
}

TEST_F(ScriptureMgrTest, ThePassiveSkillCountsItsLevelsOnceASuitIsEquipped) {
  EXPECT_EQ(Mgr().GetSuitProp(P::Health), 0);
  Deliver(Active(7, 0, 3));  // not active: nothing recorded
  EXPECT_EQ(Mgr().GetSuitProp(P::Health), 0);
  EXPECT_TRUE(Mgr().GetSkillid2Propvalue().empty());
  Deliver(Active(7, SActiveSkill::Active, 3));
  // The bonus accumulates over the levels up to the current one, taking the first row of each, so
  // level 3 gives 7 and not just the 4 of its own row.
  EXPECT_EQ(Mgr().GetSuitProp(P::Health), 1 + 2 + 4);
  EXPECT_EQ(Mgr().GetSuitProp(P::XuanAttack), 0);
  // Unlike the bonus sum, the value is not accumulated: only row 33 of the current level appears,
  // with its 250.
  EXPECT_EQ(Mgr().GetSkillid2Propvalue(), (std::map<int, int>{{33, 250}}));
  // A message for another skill that is not active must leave the recorded skill 7 and its sum
  // untouched.
  Deliver(Active(9, 0, 1));
  EXPECT_EQ(Mgr().GetSuitProp(P::Health), 7);
  // A level without a row adds nothing.
  Deliver(Active(7, SActiveSkill::Active, 4));
  EXPECT_EQ(Mgr().GetSuitProp(P::Health), 7);
  // Level 4 is recorded even though it has no row. The sum still covers levels 1 to 3, but the
  // value belongs to the current level alone, so the map becomes empty.
  EXPECT_TRUE(Mgr().GetSkillid2Propvalue().empty());
}

TEST_F(ScriptureMgrTest, TheSuitAskedForIsEquippedWhenTheServerAgreesWithNoPanelListening) {
  SEquipSuit reply;
  // The reply is given only a result, so the suit id has to come from the manager's memory of its
  // own request. It becomes the equipped suit on success, and a refusal leaves the id at 0.
  EXPECT_TRUE(Mgr().EquipSuit(60));
  reply.result = 1;
  Deliver(reply);
  EXPECT_EQ(Mgr().EquipSuitCfgid(), 0);
  EXPECT_TRUE(Mgr().EquipSuit(60));
  reply.result = SEquipSuit::Success;
  Deliver(reply);
  EXPECT_EQ(Mgr().EquipSuitCfgid(), 60);
  // A second answer without a request changes nothing; the passive skill keeps the suit's id.
  EXPECT_TRUE(Mgr().EquipSuit(61));
  Deliver(reply);
  Deliver(reply);
  EXPECT_EQ(Mgr().EquipSuitCfgid(), 61);
  // Activating the passive skill at level 1 arrives after the suit was equipped. The two are
  // separate pieces of state: the bonus becomes 1 and the suit id remains 61.
  Deliver(Active(7, SActiveSkill::Active, 1));
  EXPECT_EQ(Mgr().EquipSuitCfgid(), 61);
  EXPECT_EQ(Mgr().GetSuitProp(P::Health), 1);
}

TEST_F(ScriptureMgrTest, TheRowsAnswerTheHubAndLogoutForgetsTheScriptures) {
  skills::InstallScriptures();
  skills::SkillsProvider::Install();
  Standard();
  // Level 2 makes the suit bonus 1 + 2 = 3 and the reported pair row 32 with its value 150, both
  // read through the hub below.
  Deliver(Active(7, SActiveSkill::Active, 2));
  SKnowledgeLevel knowledge;
  knowledge.curlevel = 7;
  Deliver(knowledge);
  SCheckSuit suits;
  suits.suitlist = {Suit(60, 1, "a")};
  Deliver(suits);
  using hub::PropSource;
  EXPECT_EQ(hub::PropSources::Get(PropSource::ScriptureActiveWuxue, P::Health), 100);
  EXPECT_EQ(hub::PropSources::Get(PropSource::ScriptureCanJuan, P::Health), 126);
  EXPECT_EQ(hub::PropSources::Get(PropSource::ScriptureSuit, P::Health), 3);
  EXPECT_EQ(hub::Skills().GetScriptureSkillPropValue(), (std::make_pair(32, 150)));
  EXPECT_EQ(hub::Skills().IsCanSell(830), 1);
  EXPECT_EQ(hub::Skills().GetWuxueSellCfgid(830), 52);
  // Selling through the hub must end in the same request as a direct call, so the message is read
  // back from the server and its count and price are compared.
  EXPECT_TRUE(hub::Skills().SellWuxue(830, 2, 300));
  auto sold = server.Expect<CSellWuxue>();
  ASSERT_TRUE(sold);
  EXPECT_EQ(sold->msellnum, 2);
  EXPECT_EQ(sold->sellprice, 300);

  skills::ClearScriptureState();
  // The sources stay installed after the clearing and answer 0, because the state behind them is
  // empty.
  for (PropSource s : {PropSource::ScriptureActiveWuxue, PropSource::ScriptureCanJuan,
                       PropSource::ScriptureSuit}) {
    EXPECT_EQ(hub::PropSources::Get(s, P::Health), 0);
  }
  // Without an active skill the hub gives no pair at all, which differs from a pair of zeros.
  EXPECT_EQ(hub::Skills().GetScriptureSkillPropValue(), std::nullopt);
  EXPECT_EQ(Mgr().knowledgeLevel(), 0);
  EXPECT_TRUE(Mgr().GetLearningList().empty());
  EXPECT_TRUE(Mgr().GetmDicsuitinfo().empty());
  EXPECT_EQ(Mgr().EquipSuitCfgid(), 0);
  // The handlers stay for the next role.
  Standard();
  // The manager was not started again after the clearing, so the total of 126 shows that the
  // message still reaches it.
  EXPECT_EQ(Mgr().GetCanJuanProp(P::Health), 126);
}

}  // namespace

}  // namespace scripture_mgr_test
