// The sworn manager on small sworn tables: the requests sent; the whole state (an empty member
// map only ends the brotherhood, an empty courage map keeps the courages); the replies -> what
// changes and what is raised; the outcome -> speech; one acceptance pop-up per applicant; the
// summary of exactly two other brothers; the level's and the soul's bonuses by model (the
// addition from the courages of the soul's type, 64-bit products, raw flat values; the bases
// from the equipment, the gems and the scriptures' arts), the detail map; and what a logout
// forgets.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/SocialEnums.h"
#include "config/SocialTables.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/RelationsModule.h"
#include "features/relations/SpouseManager.h"
#include "features/relations/SwornMgr.h"
#include "features/relations/SwornMsg.h"
#include "hub/IBag.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/PropSources.h"
#include "hub/SwornEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace sworn_mgr_test {

namespace {

using namespace sworn::msg;
using relations::AcceptSwornViewContext;
using relations::SwornEvents;
using relations::SwornMgr;
using Lines = std::vector<std::string>;
using PT = cfg::PropType;
using Model = cfg::SwornModelType;

// The role's own id is also a key in the member map that Sworn builds, so the tests can tell the
// role from its brothers.
constexpr std::int64_t kSelf = 100;

// The gems' and the scriptures' shares of the role's values.
struct FakeBag : hub::IBag {
  // Lookup goes through operator[], so a type that no test has filled in answers 0.
  std::map<int, int> gems;  // property type -> value
  int GetGemProp(int propType) override { return gems[propType]; }
};
struct FakeSkills : hub::ISkills {
  std::map<std::pair<int, int>, int> arts;  // (property type, martial art) -> value
  // The key is the pair of type and art, so a value stored for another type under the same art
  // does not leak into the answer.
  int GetWuxueProp(int propType, int wuXueId) override { return arts[{propType, wuXueId}]; }
};

struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return kSelf; }
  // Level 2 and school 1 pick the role-level row and the list index that LoadTables fills with 400
  // health, the base of the level model.
  int Level() override { return 2; }
  int MenPai() override { return 1; }
  std::string GetMenPai(int menPai, bool isTTS) override {
    // The two forms differ, so the expected text of the summary shows which one was asked for:
    // "school2" is the spoken form.
    return (isTTS ? "school" : "门派") + std::to_string(menPai);
  }
};

// The pinyin is derived from the name and the fifth value is the same for everyone; tests vary
// just the id, name, school and combat value.
BrotherInfo Brother(std::int64_t id, const std::string& name, int menpai, int combat) {
  return {id, name, name + "-py", menpai, 30, combat};
}

// The id is what the first number of a PropList entry refers to. Scripture rows also need
// scriptureWuxueId, which the caller sets afterwards.
cfg::SwornSoulRandomPropertyCfg Row(int id, bool percent, std::vector<int> types, int model) {
  cfg::SwornSoulRandomPropertyCfg r;
  r.id = id;
  r.isPercent = percent;
  r.propertyTypes = std::move(types);
  r.modelType = model;
  return r;
}

class SwornMgrTest : public PanelTest {
 protected:
  // The role, the strings and the tables are in place before the manager is initialised, and the
  // listeners are added last, so that a test's event log starts empty.
  void SetUp() override {
    PanelTest::SetUp();
    role.emplace();
    SetStrings({{SwornMgr::TTS_BROTHERSINFO, "兄弟{0}{1}{2}和{3}{4}{5}"},
                {SwornMgr::TTS_SWORN_SUCCESS, "结拜成功"},
                {SwornMgr::TTS_SWORN_REFUSE, "有人拒绝结拜"},
                {SwornMgr::TTS_ACCEPT_TIPS, "{0}邀请你结拜"},
                {SwornMgr::TTS_UPSWORNLEVEL_SUCCESS, "结拜等级提升"},
                {SwornMgr::TTS_BULLY_COURAGE, "霸气"},
                {SwornMgr::TTS_BROTHERHOOD_COURAGE, "义气"},
                {SwornMgr::TTS_KIND_COURAGE, "仁气"}});
    LoadTables();
    // The manager is a single shared instance; the reset drops whatever an earlier test left in it
    // before Init.
    SwornMgr::Reset();
    Mgr().Init();
    // Stands in for the subsystems' values. The map is read at each call, so a test may fill it
    // after SetUp; a pair that is absent gives a base of 0, and the row itself is ignored.
    Mgr().SetBaseValue([this](int model, int propType, const cfg::SwornSoulRandomPropertyCfg&) {
      auto it = bases.find({model, propType});
      return it != bases.end() ? it->second : 0;
    });
    // Each listener writes the event's name and result code into one shared log, so a test can
    // check the order across different events as well as the codes.
    SwornEvents::OnApplySworn.Add([this](int r) { Rec("apply", r); });
    SwornEvents::OnIfAcceptSworn.Add([this](int r) { Rec("ifAccept", r); });
    SwornEvents::OnRelieveSworn.Add([this](int r) { Rec("relieve", r); });
    SwornEvents::OnUpgradeSwornLevel.Add(
        [this](const SUpgradeSwornLevel& m) { Rec("upgradeLevel", m.result); });
    SwornEvents::OnSaveSwornSoul.Add([this] { events.push_back("save"); });
    SwornEvents::OnUpgradeSwornSoulCourage.Add([this](int r) { Rec("courage", r); });
    SwornEvent::OnRefreshSwornSoul.Add([this](int r) { Rec("refresh", r); });
    OnlineMgr::Reset();
    // Reads the speech log and discards it, so that a later Said() returns what the test itself
    // caused.
    Said();
  }
  // The listeners and the base function capture this fixture, while the events and the manager
  // outlive it; they have to be reset before the fixture is destroyed. The tables are static too
  // and would otherwise reach the next test.
  void TearDown() override {
    SwornMgr::Reset();
    SwornEvents::Reset();
    SwornEvent::Reset();
    cfg::SwornCfg::Reset();
    cfg::SwornLevelCfg::Reset();
    cfg::SwornSoulCourageCfg::Reset();
    cfg::SwornSoulCourageUpgradeCfg::Reset();
    cfg::SwornSoulRandomPropertyCfg::Reset();
    cfg::SwornConstCfg::Reset();
    cfg::RoleUpgradeCfg::Reset();
    role.reset();
    PanelTest::TearDown();
  }

  void LoadTables() {
    // Soul kind 1: courage type 0, oneArg 1; kind 2: courage type 1, oneArg 0.5.
    std::vector<cfg::SwornCfg> souls(2);
    // The addition of a soul is its oneArg plus the addProp of each held courage of its
    // courageType. With no courages that is 1 for kind 1 and 0.5 for kind 2.
    souls[0].id = 1, souls[0].courageType = 0, souls[0].oneArg = 1;
    souls[1].id = 2, souls[1].courageType = 1, souls[1].oneArg = 0.5f;
    cfg::SwornCfg::Load(tools::TableWriter::Write(souls));
    // Courage 1 and 3 are of type 0, courage 2 of type 1.
    std::vector<cfg::SwornSoulCourageCfg> courages(3);
    courages[0].id = 1, courages[0].courageType = 0;
    courages[1].id = 2, courages[1].courageType = 1;
    courages[2].id = 3, courages[2].courageType = 0;
    cfg::SwornSoulCourageCfg::Load(tools::TableWriter::Write(courages));
    // (courage 1, level 1) twice: the first row counts.
    std::vector<cfg::SwornSoulCourageUpgradeCfg> ups(5);
    // Rows are looked up by courage and level. Rows 11 and 12 share a pair with very different
    // values: if the second counted, courage 1 at level 1 would add 9 instead of 0.5.
    ups[0].id = 11, ups[0].courageId = 1, ups[0].level = 1, ups[0].addProp = 0.5f;
    ups[1].id = 12, ups[1].courageId = 1, ups[1].level = 1, ups[1].addProp = 9;
    ups[2].id = 13, ups[2].courageId = 1, ups[2].level = 2, ups[2].addProp = 1;
    ups[3].id = 21, ups[3].courageId = 2, ups[3].level = 1, ups[3].addProp = 4;
    ups[4].id = 31, ups[4].courageId = 3, ups[4].level = 1, ups[4].addProp = 2;
    cfg::SwornSoulCourageUpgradeCfg::Load(tools::TableWriter::Write(ups));
    // The rows cover percent and flat entries with and without a model. Row 2 lists two types for
    // one value, and row 6 starts with a type 0 that the detail map has to skip.
    std::vector<cfg::SwornSoulRandomPropertyCfg> rows = {
        Row(1, true, {PT::PhysicalAttack}, Model::Equipment),
        Row(2, false, {PT::Health, PT::PhysicalDefence}, Model::None),
        Row(3, true, {PT::HpRatio}, Model::None),
        Row(4, false, {PT::Health}, Model::Level),
        Row(5, true, {PT::MagicAttack}, Model::Gem),
        Row(6, false, {0, PT::MagicDefence}, Model::None),
        Row(7, true, {PT::PhysicalAttack}, Model::Scripture),
        Row(8, false, {PT::MagicAttack}, Model::Gem)};
    // Index 6 is the row with id 7. Its base is the sum over both arts in the comma-separated
    // text.
    rows[6].scriptureWuxueId = "101,102";
    cfg::SwornSoulRandomPropertyCfg::Load(tools::TableWriter::Write(rows));
    std::vector<cfg::SwornLevelCfg> levels(2);
    // Seven different values, so that two columns swapped in the lookup by property type would
    // show up.
    levels[0].id = 1, levels[0].hp = 10, levels[0].patk = 11, levels[0].matk = 12;
    levels[0].pdef = 13, levels[0].mdef = 14, levels[0].xuanatk = 15, levels[0].xuandef = 16;
    levels[1].id = 2, levels[1].hp = 20;
    cfg::SwornLevelCfg::Load(tools::TableWriter::Write(levels));
    std::vector<cfg::RoleUpgradeCfg> roleLevels(1);
    roleLevels[0].level = 2;
    // The list is indexed by the school's number, so it needs two places for school 1 to be
    // reached.
    roleLevels[0].listBasePropInMenPai.resize(2);
    roleLevels[0].listBasePropInMenPai[1].health = 400;
    cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(roleLevels));
    std::vector<cfg::SwornConstCfg> consts(1);
    consts[0].id = 1, consts[0].swornAudioCfgId = 0;
    cfg::SwornConstCfg::Load(tools::TableWriter::Write(consts));
  }

  SwornMgr& Mgr() { return SwornMgr::Instance(); }
  void Rec(const std::string& what, int v) { events.push_back(what + " " + std::to_string(v)); }
  // Takes the log and leaves it empty, so that a second call returns just what was raised in
  // between.
  Lines Events() { return std::exchange(events, {}); }

  // Sworn with the role and two brothers, soul kind `soulCfg` holding `props`.
  SSworns Sworn(int soulCfg, PropList props, std::map<int, int> courages = {}) {
    // The current soul gets its rolled properties from the caller and has no fixed ones. The fresh
    // soul has one of each, which makes two entries when the manager joins them. The ids 8, 40 and
    // 41 differ so that a mix-up between them is visible.
    SSworns m;
    m.swornLevel = 1;
    m.swornId = 8;
    m.brotherMaps[kSelf] = Brother(kSelf, "我", 1, 1);
    m.brotherMaps[7] = Brother(7, "甲", 2, 1200);
    m.brotherMaps[9] = Brother(9, "乙", 3, 50);
    m.swornSoulInsId = 40;
    m.swornSoulCfgId = soulCfg;
    m.swornSoulProp = std::move(props);
    m.freshSwornSoulInsId = 41;
    m.freshSwornSoulCfgId = 2;
    m.freshSwornSoulProp = {{2, 1, 0}};
    m.freshSwornSoulFixedProp = {{3, 2, 0}};
    // An empty map does not clear courages the manager already holds. A test that needs none must
    // call ClearRoleState first if an earlier message brought some.
    m.soulCourageId2levelMaps = std::move(courages);
    return m;
  }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  // Keyed by model and property type; the base function set in SetUp reads it.
  std::map<std::pair<int, int>, int> bases;
  Lines events;
};

TEST_F(SwornMgrTest, TheRequestsSendTheirFields) {
  Mgr().ApplySworn();
  // Each TakeSent asks for the request of one type right after the call that should have sent it,
  // so a request of the wrong type fails at its own step.
  EXPECT_NE(testsupport::TakeSent<CApplySworn>(), nullptr);
  Mgr().IfAcceptSworn(true);
  auto answer = testsupport::TakeSent<CIfAcceptSworn>();
  ASSERT_NE(answer, nullptr);
  EXPECT_TRUE(answer->accept);
  Mgr().RelieveSworn();
  EXPECT_NE(testsupport::TakeSent<CRelieveSworn>(), nullptr);
  Mgr().UpgradeSwornLevel();
  EXPECT_NE(testsupport::TakeSent<CUpgradeSwornLevel>(), nullptr);
  Mgr().RefreshSwornSoul(31);
  auto roll = testsupport::TakeSent<CRefreshSwornSoul>();
  ASSERT_NE(roll, nullptr);
  // The argument is the medal's configuration id, whereas the save request below carries the
  // instance id of a soul.
  EXPECT_EQ(roll->medalCfgId, 31);
  Mgr().SaveSwornSoul(41);
  auto save = testsupport::TakeSent<CSaveSwornSoul>();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->swornSoulInsId, 41);
  Mgr().UpgradeSwornSoulCourage(2);
  auto courage = testsupport::TakeSent<CUpgradeSwornSoulCourage>();
  ASSERT_NE(courage, nullptr);
  EXPECT_EQ(courage->soulCourageId, 2);
  // The medal panel asks through the hub.
  relations::Install();
  // The hub call has to end in the same request as the manager's own method, and it reports
  // success to its caller.
  EXPECT_TRUE(hub::Relations().RefreshSwornSoul(5));
  EXPECT_EQ(testsupport::TakeSent<CRefreshSwornSoul>()->medalCfgId, 5);
  // Every expected request has been taken by now, so one sent twice or in addition would still be
  // waiting here.
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(SwornMgrTest, AnEmptyMemberMapOnlyEndsTheBrotherhood) {
  // Sets up a complete brotherhood with a flat soul entry and two courages, so that the zeros
  // checked after the end are a real change.
  Mgr().OnSSworns(Sworn(1, {{2, 30, 0}}, {{1, 1}, {2, 1}}));
  EXPECT_TRUE(Mgr().IsSworn);
  EXPECT_EQ(Mgr().SwornLevel, 1);
  // Despite its name the field holds the message's swornId, 8, not the soul's instance id, 40.
  EXPECT_EQ(Mgr().SwornSoulId, 8);
  EXPECT_EQ(Mgr().GetSwornSoulPropertyInfoNews().size(), 2u);
  EXPECT_EQ(Mgr().GetSwornSoulPropertyInfoNews()[0].randomPropertyCfgId, 3);  // fixed first
  EXPECT_EQ(Mgr().GetCourageList(), (std::vector<int>{1, 2}));
  // Health at level 1 is 10 in the table; the check proves that the level bonus was active before
  // the brotherhood ends.
  EXPECT_GT(Mgr().GetSwornLevelProp(PT::Health), 0);

  // The member map stays empty, while the level and the soul kind carry new values that the
  // manager must ignore.
  SSworns left;
  left.swornLevel = 5;
  left.swornSoulCfgId = 2;
  Mgr().OnSSworns(left);
  EXPECT_FALSE(Mgr().IsSworn);
  EXPECT_EQ(Mgr().SwornLevel, 1);
  EXPECT_EQ(Mgr().SwornSoulCfgId, 1);
  // The old members are still listed, so a caller must go by IsSworn and not by the length of this
  // list.
  EXPECT_EQ(Mgr().GetBrotherInfos().size(), 3u);
  // Level 1 and its table row are both still there; the bonus is 0 because the role is no longer
  // sworn. The soul's bonus and the detail map follow the same rule.
  EXPECT_EQ(Mgr().GetSwornLevelProp(PT::Health), 0);
  EXPECT_EQ(Mgr().GetSwornSoulProperty(PT::Health), 0);
  EXPECT_TRUE(Mgr().GetSwornSoulDetailProperty().empty());

  // Sworn again without courages: the courage levels stay.
  Mgr().OnSSworns(Sworn(1, {}));
  EXPECT_EQ(Mgr().GetCourageList(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Mgr().GetCourageLevel(2), 1);
  // An unknown courage reads as level 0 rather than as an error.
  EXPECT_EQ(Mgr().GetCourageLevel(99), 0);
  // Three whole-state messages have been handled, and none of them raised an event that the
  // fixture records.
  EXPECT_TRUE(Events().empty());
}

TEST_F(SwornMgrTest, RepliesChangeTheStateOnSuccessAndAreRaisedWhateverTheResult) {
  Mgr().OnSSworns(Sworn(1, {}, {{1, 1}}));
  SApplySworn apply;
  // A reply that changes no state still has to reach its listeners with its code; OtherOffLine
  // appears as "apply 6" in the log below.
  apply.result = SApplySworn::OtherOffLine;
  Mgr().OnSApplySworn(apply);
  SIfAcceptSworn ifAccept;
  ifAccept.result = SIfAcceptSworn::Refuse;
  Mgr().OnSIfAcceptSworn(ifAccept);

  SUpgradeSwornLevel up;
  up.result = SUpgradeSwornLevel::OneLow;
  // The failed reply carries a new level too. The manager must look at the result before it copies
  // the level, or it would show 4 here already.
  up.level = 4;
  Mgr().OnSUpgradeSwornLevel(up);
  EXPECT_EQ(Mgr().SwornLevel, 1);
  up.result = SUpgradeSwornLevel::Success;
  Mgr().OnSUpgradeSwornLevel(up);
  EXPECT_EQ(Mgr().SwornLevel, 4);

  SRefreshSwornSoul roll;
  roll.result = SRefreshSwornSoul::NoTeam;
  // The reply calls its id swornSoulInsId, but it belongs to the fresh soul. On failure the fresh
  // id stays 41; on success it becomes 50, while the current soul waits for a save.
  roll.swornSoulInsId = 50;
  Mgr().OnSRefreshSwornSoul(roll);
  EXPECT_EQ(Mgr().FreshSwornSoulInsId, 41);
  roll.result = SRefreshSwornSoul::Success;
  roll.swornSoulCfgId = 1;
  // One rolled entry and no fixed one. The size of 1 below shows that the roll replaces both old
  // lists, including the fixed entry it does not mention.
  roll.swornSoulProp = {{1, 7, 0}};
  Mgr().OnSRefreshSwornSoul(roll);
  EXPECT_EQ(Mgr().FreshSwornSoulInsId, 50);
  EXPECT_EQ(Mgr().GetSwornSoulPropertyInfoNews().size(), 1u);

  // The save reply has no fields; the soul now in use arrives in the separate change message.
  Mgr().OnSSaveSwornSoul(SSaveSwornSoul{});
  SChangeSwornSoul change;
  change.swornSoulInsId = 50;
  change.swornSoulCfgId = 2;
  // Just a fixed property is sent, and it has to count in the current soul's joined list.
  change.swornSoulFixedProp = {{2, 3, 0}};
  Mgr().OnSChangeSwornSoul(change);
  EXPECT_EQ(Mgr().SwornSoulInsId, 50);
  EXPECT_EQ(Mgr().SwornSoulCfgId, 2);
  EXPECT_EQ(Mgr().GetSwornSoulPropertyInfos().size(), 1u);
  // Once the rolled soul is the current one, -1 marks that no fresh soul is left to save.
  EXPECT_EQ(Mgr().FreshSwornSoulInsId, -1);
  EXPECT_EQ(Mgr().FreshSwornSoulCfgId, -1);
  EXPECT_TRUE(Mgr().GetSwornSoulPropertyInfoNews().empty());

  SUpgradeSwornSoulCourage courage;
  courage.soulCourageId = 1;
  courage.level = 2;
  // Level 2 is in the message, but without success the courage stays at level 1.
  courage.result = SUpgradeSwornSoulCourage::NoItem;
  Mgr().OnSUpgradeSwornSoulCourage(courage);
  EXPECT_EQ(Mgr().GetCourageLevel(1), 1);
  courage.result = SUpgradeSwornSoulCourage::Success;
  Mgr().OnSUpgradeSwornSoulCourage(courage);
  courage.soulCourageId = 0;  // a new courage comes last, whatever its id
  courage.level = 1;
  Mgr().OnSUpgradeSwornSoulCourage(courage);
  EXPECT_EQ(Mgr().GetCourageLevel(1), 2);
  // The list keeps the order of arrival: courage 0 follows 1, where sorting by id would put it
  // first.
  EXPECT_EQ(Mgr().GetCourageList(), (std::vector<int>{1, 0}));

  SRelieveSworn relieve;
  relieve.result = SRelieveSworn::NoGold;
  Mgr().OnSRelieveSworn(relieve);
  EXPECT_TRUE(Mgr().IsSworn);
  relieve.result = SRelieveSworn::Success;
  Mgr().OnSRelieveSworn(relieve);
  EXPECT_FALSE(Mgr().IsSworn);
  // Ending the brotherhood by request sets the level and the sworn id to -1 and empties the
  // members. The empty member map of a whole-state message leaves all of these as they were.
  EXPECT_EQ(Mgr().SwornLevel, -1);
  EXPECT_EQ(Mgr().SwornSoulId, -1);
  EXPECT_TRUE(Mgr().GetBrotherInfos().empty());
  EXPECT_EQ(Mgr().SwornSoulCfgId, 2);  // the soul stays
  EXPECT_EQ(Mgr().GetSwornLevelProp(PT::Health), 0);

  // The numbers are the result codes, so failures and successes both appear, in the order handled.
  // The change message leaves no entry between "save" and "courage 1".
  EXPECT_EQ(Events(), (Lines{"apply 6", "ifAccept 3", "upgradeLevel 2", "upgradeLevel 0",
                             "refresh 2", "refresh 0", "save", "courage 1", "courage 0",
                             "courage 0", "relieve 2", "relieve 0"}));
}

TEST_F(SwornMgrTest, TheOutcomeAndANewLevelAreSpoken) {
  struct Case {
    int result;
    Lines said;
  };
  // Success and refusal have a text. An offline brother and the unknown code 9 must stay silent.
  for (const Case& c :
       {Case{SSwornResult::Success, {"[speech] 结拜成功"}}, Case{SSwornResult::Offline, {}},
        Case{SSwornResult::Refuse, {"[speech] 有人拒绝结拜"}}, Case{9, {}}}) {
    SCOPED_TRACE(c.result);
    SSwornResult m;
    m.result = c.result;
    Mgr().OnSwornResult(m);
    Pump(2);
    EXPECT_EQ(Said(), c.said);
    // Ends the current utterance and then empties the log, so that every case starts in silence
    // and its lines cannot be credited to the next one.
    FinishSpeech();
    Pump(2);
    Said();
  }
  SUpdateSwornLevel level;
  // This message has no result field: the level is taken as it stands, and the success text is
  // spoken.
  level.level = 3;
  Mgr().OnUpdateSwornLevel(level);
  Pump(2);
  EXPECT_EQ(Mgr().SwornLevel, 3);
  EXPECT_EQ(Said(), (Lines{"[speech] 结拜等级提升"}));
}

TEST_F(SwornMgrTest, OnePopUpWaitsPerApplicant) {
  // The manager is never handed this queue in the test, so the queue has to exist before the first
  // invitation comes in.
  ViewQueue* queue =
      &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  auto apply = [this](std::int64_t brother, const std::string& name) {
    SAcceptSworn m;
    m.brother = brother;
    m.brotherName = name;
    Mgr().OnAcceptSworn(m);
  };
  apply(7, "甲");
  // The same applicant again; the second invitation must not add a second pop-up.
  apply(7, "甲");
  apply(9, "乙");
  std::vector<std::int64_t> waiting;
  for (const auto& c : queue->Contexts()) {
    // The queue holds base contexts. The cast proves the concrete type, and the assertion after it
    // stops the test before a null pointer is used.
    auto* accept = dynamic_cast<AcceptSwornViewContext*>(c.get());
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->GetType(), ViewContext::Type::AcceptSworn);
    // The key is the applicant's id, which is what tells two invitations from the same brother
    // apart from two from different ones.
    waiting.push_back(accept->Key());
  }
  // The first may already show; either way no applicant waits twice.
  if (queue->IsShowing()) waiting.insert(waiting.begin(), queue->CurViewContext()->Key());
  // Three invitations leave two pop-ups, in the order in which the applicants first asked.
  EXPECT_EQ(waiting, (std::vector<std::int64_t>{7, 9}));
  // The queue sits on a persistent object, so its contexts are dropped here rather than left for
  // later tests.
  queue->Clear();
}

TEST_F(SwornMgrTest, TheSummaryNeedsExactlyTwoOtherBrothers) {
  SSworns m = Sworn(1, {});
  Mgr().OnSSworns(m);
  // The role itself is in the member map but not in the text. Each brother fills three places:
  // name, school in its spoken form and combat value in Chinese numerals, so 1200 is read as 一千二百.
  EXPECT_EQ(Mgr().GetBrotherInfoTts(), "兄弟甲school2一千二百和乙school3五十");
  // One other brother remains; the template has places for two, so the summary is empty instead of
  // half filled.
  m.brotherMaps.erase(9);
  Mgr().OnSSworns(m);
  EXPECT_EQ(Mgr().GetBrotherInfoTts(), "");
  m.brotherMaps[9] = Brother(9, "乙", 3, 50);
  // With three others the summary is empty as well, rather than dropping one of them.
  m.brotherMaps[11] = Brother(11, "丙", 4, 1);
  Mgr().OnSSworns(m);
  EXPECT_EQ(Mgr().GetBrotherInfoTts(), "");
}

TEST_F(SwornMgrTest, TheLevelBonusByPropertyType) {
  Mgr().OnSSworns(Sworn(1, {}));
  // HpRatio has no column in the level table and must give 0.
  const std::map<int, int> expected = {{PT::Health, 10},       {PT::PhysicalAttack, 11},
                                       {PT::MagicAttack, 12},  {PT::PhysicalDefence, 13},
                                       {PT::MagicDefence, 14}, {PT::XuanAttack, 15},
                                       {PT::XuanDefence, 16},  {PT::HpRatio, 0}};
  for (const auto& [type, value] : expected)
    EXPECT_EQ(Mgr().GetSwornLevelProp(type), value) << type;
  // The role stays sworn here, so the zeros come from the missing level row. Levels 7 and 0 both
  // lack one, and the lookup has to survive that.
  SUpdateSwornLevel none;
  none.level = 7;  // no row
  Mgr().OnUpdateSwornLevel(none);
  EXPECT_EQ(Mgr().GetSwornLevelProp(PT::Health), 0);
  none.level = 0;
  Mgr().OnUpdateSwornLevel(none);
  EXPECT_EQ(Mgr().GetSwornLevelProp(PT::Health), 0);
}

TEST_F(SwornMgrTest, TheSoulBonusByModel) {
  // A percent entry with a model gives base * value / 10000 * addition: 1000 * 500 / 10000 is 50
  // for kind 1.
  bases[{Model::Equipment, PT::PhysicalAttack}] = 1000;
  // Chosen with the value 20000 so that the product is 6,000,000,000, beyond 32 bits; divided by
  // 10000 it is 600000 again.
  bases[{Model::Gem, PT::MagicAttack}] = 300000;
  struct Case {
    const char* what;
    int soulCfg;
    PropList props;
    std::map<int, int> courages;
    int propType;
    int bonus;
  };
  // With courage 1 at level 1 the addition is 1 + 0.5, and 50 becomes 75; courage 3 adds 2 more,
  // for 175. In the kind 2 case courage 1 is of the wrong type, so 0.5 + 4 gives 4.5 and 50
  // becomes 225. Entries without a model skip both the base and the addition, and a missing
  // property or soul row gives 0.
  const Case cases[] = {
      {"500 over an equipment of 1000 with oneArg 1", 1, {{1, 500, 0}}, {}, PT::PhysicalAttack, 50},
      {"a flat entry, the addition not applied", 2, {{2, 30, 0}}, {}, PT::Health, 30},
      {"a flat entry counts for every listed type", 2, {{2, 30, 0}}, {}, PT::PhysicalDefence, 30},
      {"a flat percent entry adds its raw value", 1, {{3, 5000, 0}}, {}, PT::HpRatio, 5000},
      {"the level model scales the school base", 1, {{4, 3, 0}}, {}, PT::Health, 1200},
      {"a type not listed", 1, {{1, 500, 0}}, {}, PT::MagicAttack, 0},
      {"an entry without its row", 1, {{77, 500, 0}}, {}, PT::PhysicalAttack, 0},
      {"the product passes int32", 1, {{5, 20000, 0}}, {}, PT::MagicAttack, 600000},
      {"a courage of the soul's type raises the addition",
       1,
       {{1, 500, 0}},
       {{1, 1}},
       PT::PhysicalAttack,
       75},
      {"the first upgrade row of a pair, two courages",
       1,
       {{1, 500, 0}},
       {{1, 1}, {3, 1}},
       PT::PhysicalAttack,
       175},
      {"a courage of another type or at level 0 adds nothing",
       1,
       {{1, 500, 0}},
       {{2, 1}, {3, 0}},
       PT::PhysicalAttack,
       50},
      {"kind 2: oneArg 0.5 and courage 2",
       2,
       {{1, 500, 0}},
       {{1, 2}, {2, 1}},
       PT::PhysicalAttack,
       225},
      {"a soul kind without its row", 9, {{1, 500, 0}}, {}, PT::PhysicalAttack, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty courage map keeps earlier courages, so without this step one case's courages would
    // raise the addition of a later case that lists none.
    Mgr().ClearRoleState();
    Mgr().OnSSworns(Sworn(c.soulCfg, c.props, c.courages));
    EXPECT_EQ(Mgr().GetSwornSoulProperty(c.propType), c.bonus);
  }
}

// The bases the module gives the model-based entries: the worn equipment, its gems, and the
// martial arts a scripture entry names, each as its subsystem answers.
TEST_F(SwornMgrTest, TheModelBasesComeFromTheirSubsystems) {
  // Runs after SetUp, so the module's base function takes the place of the fixture's. With the
  // fixture's still in use the empty map would give 0 in each case below.
  relations::Init();
  testsupport::FakeProvider<hub::IBag, FakeBag> bag;
  testsupport::FakeProvider<hub::ISkills, FakeSkills> skills;
  // The equipment is read through the registered property source, not through the bag, which
  // supplies just the gems.
  hub::PropSources::Register(hub::PropSource::Equipment, [](int propType) {
    return propType == PT::PhysicalAttack ? 1000 : 0;
  });
  bag->gems[PT::MagicAttack] = 40;
  skills->arts[{PT::PhysicalAttack, 101}] = 200;
  skills->arts[{PT::PhysicalAttack, 102}] = 300;
  skills->arts[{PT::MagicAttack, 101}] = 9;  // another type: not read
  struct Case {
    const char* what;
    PropList props;
    int propType;
    int bonus;
  };
  // All cases use soul kind 1 without courages, so the addition is 1. The first two are shares of
  // 10000: 500 * 1000 / 10000 and 1000 * (200 + 300) / 10000 are both 50. Row 8 is flat, so its
  // value multiplies the gems directly, with no division.
  const Case cases[] = {
      {"500 over an equipment of 1000", {{1, 500, 0}}, PT::PhysicalAttack, 50},
      {"1000 over the arts 101 and 102 (200 + 300)", {{7, 1000, 0}}, PT::PhysicalAttack, 50},
      {"3 times the gems' 40", {{8, 3, 0}}, PT::MagicAttack, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().ClearRoleState();
    Mgr().OnSSworns(Sworn(1, c.props));
    EXPECT_EQ(Mgr().GetSwornSoulProperty(c.propType), c.bonus);
  }
  // Init and the source registered here reach static state that TearDown does not reset, so this
  // test clears it itself.
  hub::PropSources::Reset();
  relations::MarryMgr::Reset();
  relations::MarriageMgr::Reset();
  relations::SpouseManager::Reset();
}

TEST_F(SwornMgrTest, TheAdditionsAndTheDetailMap) {
  // The flat entries come out of the detail map multiplied by 4.5: 30 becomes 135 for both types
  // of row 2, and 7 becomes 31.5, cut to 31. The percent entry 1 is left out of the map.
  Mgr().OnSSworns(Sworn(2, {{2, 30, 0}, {6, 7, 0}, {1, 500, 0}}, {{1, 2}, {2, 1}, {3, 1}}));
  // Kind 2 has courage type 1: courage 2 at level 1 adds 4, plus oneArg 0.5.
  EXPECT_FLOAT_EQ(Mgr().GetAllAddition(), 4.5f);
  // Type 0 over row 1's oneArg: courage 1 level 2 (1) and courage 3 level 1 (2).
  EXPECT_FLOAT_EQ(Mgr().GetAllCourageAddition(0), 4.0f);
  // Of the two rows for this pair the first one's id is returned. Level 3 has no row, and 0 stands
  // for none.
  EXPECT_EQ(Mgr().GetSwornSoulCourageUpgradeCfgId(1, 1), 11);
  EXPECT_EQ(Mgr().GetSwornSoulCourageUpgradeCfgId(1, 3), 0);
  // Only the flat entries, scaled by the addition; a type 0 is skipped.
  EXPECT_EQ(
      Mgr().GetSwornSoulDetailProperty(),
      (std::map<int, int>{{PT::Health, 135}, {PT::PhysicalDefence, 135}, {PT::MagicDefence, 31}}));
  // Install connects the manager to the hub and to the property sources, which the next checks
  // read instead of the manager.
  relations::Install();
  EXPECT_EQ(hub::Relations().GetSwornSoulDetailProperty().size(), 3u);
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::SwornLevel, PT::Health), 10);
  // The property source adds the raw 30, while the detail map above shows 135 for the same entry:
  // the two paths treat flat entries differently.
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::SwornSoul, PT::Health), 30);
  // The sources are static, so the ones that Install registered are removed before another test
  // reads them.
  hub::PropSources::Reset();
}

TEST_F(SwornMgrTest, ACourageTypeIsNamed) {
  // Types 0 to 2 each have a text; 3 is past the last one and gives an empty string.
  EXPECT_EQ(SwornMgr::GetCourageTts(0, false), "霸气");
  EXPECT_EQ(SwornMgr::GetCourageTts(1, true), "义气");
  EXPECT_EQ(SwornMgr::GetCourageTts(2, false), "仁气");
  EXPECT_EQ(SwornMgr::GetCourageTts(3, true), "");
}

TEST_F(SwornMgrTest, ALogoutForgetsTheBrotherhoodAndItsBonuses) {
  Mgr().OnSSworns(Sworn(1, {{2, 30, 0}}, {{1, 1}}));
  Mgr().ClearRoleState();
  EXPECT_FALSE(Mgr().IsSworn);
  // A logout leaves the level and the soul kind at 0, where a dissolved brotherhood has a level of
  // -1.
  EXPECT_EQ(Mgr().SwornLevel, 0);
  EXPECT_EQ(Mgr().SwornSoulCfgId, 0);
  EXPECT_TRUE(Mgr().GetBrotherInfos().empty());
  // Courages survive a whole-state message without any, so the logout has to clear them explicitly
  // or the next role would inherit them.
  EXPECT_TRUE(Mgr().GetCourageList().empty());
  EXPECT_TRUE(Mgr().GetSwornSoulPropertyInfos().empty());
  EXPECT_EQ(Mgr().GetSwornSoulProperty(PT::Health), 0);
  // The handlers stay joined.
  testsupport::Deliver<SApplySworn>([](SApplySworn&) {});
  // The message is delivered through the network path rather than by calling the manager. Its
  // entry shows that clearing the role state removed neither the message handler nor the event's
  // listener; 0 is the default result.
  EXPECT_EQ(Events(), (Lines{"apply 0"}));
}

}  // namespace

}  // namespace sworn_mgr_test
