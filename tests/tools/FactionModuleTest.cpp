// The local game server's faction module on a world of the test's: the role starts as the
// deputy leader of faction 2001 (an online leader, an elder, an offline member, one applicant);
// faction 2002 takes every application and its leader has been away for eight days; 2003 is
// full and 2004 holds as many applications as a faction may. The records, founding, applying,
// approving, appointing, expelling, quitting, impeaching, the notice and the rename answer as
// the client hears them, and the role's copy of its faction outlives a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/faction/FactionActivityMsg.h"
#include "features/faction/FactionMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
// Declared by hand, with no header between, so a changed name or namespace shows up only when the
// test is linked. Each install in the tests lists the role module before the faction module.
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeFactionModule();
}  // namespace tools

namespace faction_module_test {

namespace {

namespace fs = std::filesystem;
using namespace faction::msg;
namespace station = factionactivity::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

// These ids must stay in step with the JSON that SetUp writes, which spells them out as plain
// numbers. 90003 also leads 2004.
constexpr std::int64_t kLeader = 90003;     // leads 2001, online
constexpr std::int64_t kElder = 90002;      // post 3 in 2001
constexpr std::int64_t kAway = 90004;       // a plain member of 2001, offline
constexpr std::int64_t kApplicant = 90005;  // applies to 2001
// The same id is the station's rightAnswerItem, so the rename test and the quiz test both look
// into bag.held under 30001.
constexpr std::int32_t kRenameItem = 30001;

// Takes 64 bits so that role ids, posts and counts all go through one function; callers cast
// container sizes to it explicitly.
std::string N(std::int64_t v) {
  return std::to_string(v);
}

// Each test follows one path: SetUp puts the world's files on disk, Install loads the modules from
// them, a helper sends a request or reports an event, and Sent turns the messages into lines to
// compare. Because SetUp loads nothing, a test may replace faction.json or accounts.json before it
// calls Install.
class FactionModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("faction_module_test_");
    // The data folder has to exist before Install, since one test puts a prepared accounts.json in
    // it.
    fs::create_directories(root / "data");
    world = root / "world";
    const fs::path tables = world / "tables";
    // Gold and level are chosen against Consts.json: level 12 passes both the founding level 10
    // and the joining level 5, and 150 gold pays for one founding at 100 but not for a second.
    WriteFile(world / "world.json",
              R"({"firstMap": 1, "newRole": {"level": 12, "gold": 150, "menPai": 2}})");
    // Map 1 is where a role starts and where it returns on leaving the station; map 10 is the
    // station's own, named by DrinkCfg's mapCfgId.
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 10, "type": 8, "ifMainMap": false, "accessLevel": 1, "bornX": 2, "bornZ": 3}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "FunctionCfg.json", R"([{"function": 23, "content": "帮派"}])");
    WriteFile(tables / "DrinkCfg.json", R"([{"id": 1, "mapCfgId": 10}])");
    // The quiz test's timetable is derived from these seconds: 10 before the first question, 15 of
    // talk, 10 to answer, and 5 between a result and the next question. Changing one of them
    // shifts every later step there.
    WriteFile(tables / "FactionAnswerCfg.json", R"([{"id": 1, "beginWaitTime": 10,
      "questionNumber": 3, "chatTime": 15, "answerTime": 10, "waitTime": 5}])");
    // The limits sit right beside the tested values: names of 1 and 8 characters fall just outside
    // 2 to 7, two applications fill 2004, and an absence of 691200 seconds is 8 days against the 7
    // that impeaching needs.
    WriteFile(tables / "Consts.json", R"({"FACTION_CREATE_LEVEL": 10, "FACTION_CREATE_GOLD": 100,
      "FACTION_NAME_MIN_LENGTH": 2, "FACTION_NAME_MAX_LENGTH": 7, "FACTION_JOIN_LEVEL": 5,
      "FACTION_APPLICATION_NUM": 2, "FACTION_IMPEACH_DAYS": 7})");
    // Level 1 holds three members, so 2003 is full with its three rows. Level 2 holds five, so
    // 2001 with three rows and the role has exactly one place left, which the approval test uses
    // up.
    WriteFile(tables / "FactionCfg.json", R"([
      {"id": 1, "level": 1, "levelUpBoom": 100, "maxPeople": 3},
      {"id": 2, "level": 2, "levelUpBoom": -1, "maxPeople": 5}])");
    // Requests and replies carry factionJob, 0 to 4, not the row's id. The single place for post 2
    // is what makes the second appointment to it fail. A right that a row leaves out counts as not
    // granted, which the test of post 4 depends on. The key agreeJion has to keep its spelling.
    WriteFile(tables / "FactionManagerCfg.json", R"([
      {"id": 1, "factionJob": 0, "appointLevel": -1, "jobPeopleNumber": 1, "agreeJion": true,
       "kick": true, "sendNotice": true, "sendMail": true, "name": "帮主"},
      {"id": 2, "factionJob": 1, "appointLevel": 1, "jobPeopleNumber": 2, "agreeJion": true,
       "kick": true, "sendNotice": true, "sendMail": true, "name": "副帮主"},
      {"id": 3, "factionJob": 2, "appointLevel": 2, "jobPeopleNumber": 1, "agreeJion": true,
       "name": "长老"},
      {"id": 4, "factionJob": 3, "appointLevel": 3, "jobPeopleNumber": 8, "name": "堂主"},
      {"id": 5, "factionJob": 4, "appointLevel": 4, "jobPeopleNumber": 99, "name": "帮众"}])");
    // The rows named "twice" and "no id" are wrong on purpose and come last, so the first row with
    // an id is the one that stays. noticeClip is an index into the server's voice clips: 0 exists,
    // 5 does not. The quiz's "right" counts from 0, and the question with three options is there
    // to be left out. 90002, 90004 and 90005 stand in several factions, so the membership of
    // sample roles is read per faction.
    WriteFile(world / "faction.json", R"({"roles": [
      {"roleId": 90002, "name": "柳烟", "namePinyin": "liu3 yan1", "online": true},
      {"roleId": 90003, "name": "秦岳", "namePinyin": "qin2 yue4", "online": true},
      {"roleId": 90004, "name": "苏青", "online": false, "offLineTime": 7200},
      {"roleId": 90005, "name": "唐风", "online": true},
      {"roleId": 90006, "name": "白石", "online": false, "offLineTime": 691200},
      {"roleId": 90002, "name": "twice"},
      {"roleId": 0, "name": "no id"}],
      "factions": [
      {"id": 2001, "name": "听雨楼", "namePinyin": "ting1 yu3 lou2", "level": 2, "noticeClip": 0,
       "members": [{"roleId": 90003, "job": 0}, {"roleId": 90002, "job": 3},
                   {"roleId": 90004, "job": 4}],
       "applicants": [90005],
       "log": [{"content": "秦岳创建了帮派", "time": 100}], "events": []},
      {"id": 2002, "name": "铁剑门", "level": 1, "acceptsApplications": true, "noticeClip": 5,
       "members": [{"roleId": 90006, "job": 0}, {"roleId": 90005, "job": 4}]},
      {"id": 2003, "name": "落霞谷", "level": 1,
       "members": [{"roleId": 90002, "job": 0}, {"roleId": 90004}, {"roleId": 90005}]},
      {"id": 2004, "name": "青云阁", "level": 2, "members": [{"roleId": 90003, "job": 0}],
       "applicants": [90002, 90004]},
      {"id": 2001, "name": "twice"},
      {"id": 0, "name": "no id"}],
      "newRole": {"startsIn": 2001, "job": 1},
      "renameItem": 30001,
      "station": {"banquetSeconds": 300, "meritPerMinute": 2, "speechSeconds": 60,
        "rightAnswerItem": 30001, "questions": [
        {"content": "一", "answers": ["a", "b", "c", "d"], "answersPinyin": ["", "", "", ""],
         "right": 1},
        {"content": "三个选项", "answers": ["a", "b", "c"], "answersPinyin": ["", "", ""]},
        {"content": "二", "answers": ["a", "b", "c", "d"], "answersPinyin": ["", "", "", ""],
         "right": 0},
        {"content": "三", "answers": ["a", "b", "c", "d"], "answersPinyin": ["", "", "", ""],
         "right": 3}]}})");
  }
  // The single clip makes noticeClip 0 resolve to ClipA and leaves index 5 without a clip. A test
  // that needs other files must write them before this call.
  void Install() {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeFactionModule},
                   [this](moduletest::StoredCore& k) {
                     // Items given or taken by the modules land in the fixture's bag, so a test
                     // can hand the role an item through bag.held beforehand and read the count
                     // afterwards.
                     k.KeepsItems(bag);
                     k.Options().voiceClips = {"ClipA"};
                   });
  }

  // Hides the fixture's Ask to return the reply as lines. The expectations hold only the messages
  // of the latest request, so the sent list must start empty at each call.
  V Ask(const Net::Message& request) {
    ModuleFixture::Ask(request);
    return Sent();
  }
  // Writes "[id:post id:post]" in the order received, so a comparison checks the order of the
  // members as well as their posts.
  static std::string Members(const std::vector<FactionMemberInfoTo>& list) {
    std::string out;
    for (const auto& m : list)
      out += (out.empty() ? "" : " ") + N(m.roleInfo.roleId) + ":" + N(m.job);
    return "[" + out + "]";
  }
  // A faction without a notice yields a line that ends in "notice " with the blank kept; expected
  // strings need that blank too.
  static std::string Info(const FactionInfoTo& f) {
    return N(f.id) + " " + f.name + " leader " + f.leaderName + " members " + N(f.memberNum) +
           " notice " + f.noticeUrl;
  }
  // What was sent, one line a message with the fields that matter.
  V Sent() const {
    // A message type without a branch below adds no line, so an empty result means that nothing of
    // the listed types was sent. A test for a new message needs a branch here first, or the
    // message goes unseen.
    V out;
    for (const auto& m : core->sent) {
      const Net::Message* p = m.get();
      if (auto* x = dynamic_cast<const SMyFactionRoleInfo*>(p))
        out.push_back("SMyFactionRoleInfo " + N(x->id) + " job " + N(x->job));
      else if (auto* x = dynamic_cast<const SMyFactionInfo*>(p))
        out.push_back("SMyFactionInfo " + Info(x->info));
      else if (auto* x = dynamic_cast<const SFactionMembers*>(p))
        out.push_back("SFactionMembers " + Members(x->members));
      else if (auto* x = dynamic_cast<const SFactionApplications*>(p)) {
        std::string ids;
        for (const auto& a : x->applications) ids += (ids.empty() ? "" : " ") + N(a.roleId);
        out.push_back("SFactionApplications [" + ids + "]");
      } else if (auto* x = dynamic_cast<const SFactionList*>(p)) {
        // Each faction becomes id:member count, as in 2001:4, so one line shows both the order of
        // the list and the effect of joining or leaving.
        std::string ids;
        for (const auto& f : x->factionList)
          ids += (ids.empty() ? "" : " ") + N(f.id) + ":" + N(f.memberNum);
        out.push_back("SFactionList [" + ids + "]");
      } else if (auto* x = dynamic_cast<const SSearchFaction*>(p))
        out.push_back("SSearchFaction " + N(x->faction.id) + " " + x->faction.name);
      else if (auto* x = dynamic_cast<const SCreateFaction*>(p))
        out.push_back("SCreateFaction " + N(x->result));
      else if (auto* x = dynamic_cast<const SJoinFaction*>(p))
        out.push_back("SJoinFaction " + N(x->result));
      else if (auto* x = dynamic_cast<const SAgreeFactionApplication*>(p))
        out.push_back("SAgreeFactionApplication " + N(x->result));
      else if (auto* x = dynamic_cast<const SDisagreeFactionApplication*>(p))
        out.push_back("SDisagreeFactionApplication " + N(x->result));
      else if (auto* x = dynamic_cast<const SDeleteFactionApplication*>(p))
        out.push_back("SDeleteFactionApplication " + N(x->applicationRoleId));
      else if (auto* x = dynamic_cast<const SAddFactionMember*>(p))
        out.push_back("SAddFactionMember " + N(x->menber.roleInfo.roleId) + " " +
                      x->menber.roleInfo.name + " job " + N(x->menber.job));
      else if (auto* x = dynamic_cast<const SSetFactionJob*>(p))
        out.push_back("SSetFactionJob " + N(x->result));
      else if (auto* x = dynamic_cast<const SFactionJobChange*>(p))
        out.push_back("SFactionJobChange " + N(x->roleId) + " " + N(x->job));
      else if (auto* x = dynamic_cast<const SKickOffFaction*>(p))
        out.push_back("SKickOffFaction " + N(x->result) + " " + N(x->memberRoleId));
      else if (auto* x = dynamic_cast<const SQuitFaction*>(p))
        out.push_back("SQuitFaction " + N(x->result));
      else if (auto* x = dynamic_cast<const SFactionImpeach*>(p))
        out.push_back("SFactionImpeach " + N(x->result));
      else if (auto* x = dynamic_cast<const SFactionNotice*>(p))
        out.push_back("SFactionNotice " + x->url);
      else if (dynamic_cast<const SSendFactionMail*>(p))
        out.push_back("SSendFactionMail");
      else if (auto* x = dynamic_cast<const SFactionLog*>(p))
        out.push_back("SFactionLog " + N(static_cast<std::int64_t>(x->logs.size())) +
                      (x->logs.empty() ? "" : " last " + x->logs.back().content));
      else if (auto* x = dynamic_cast<const SFactionEvent*>(p))
        out.push_back("SFactionEvent " + N(static_cast<std::int64_t>(x->events.size())));
      else if (auto* x = dynamic_cast<const SChangeFactionName*>(p))
        out.push_back("SChangeFactionName " + N(x->result) + " " + x->newName);
      else if (auto* x = dynamic_cast<const role::msg::SUpdateGold*>(p))
        out.push_back("SUpdateGold " + N(x->gold));
      else if (auto* x = dynamic_cast<const role::msg::SEnterMap*>(p))
        out.push_back("SEnterMap " + N(x->mapCfgId));
      else if (auto* x = dynamic_cast<const SFactionMeritChange*>(p))
        out.push_back("SFactionMeritChange " + N(x->curMerit) + " " + N(x->weekMerit) + " " +
                      N(x->historyMerit));
      else if (dynamic_cast<const station::SEnterDrink*>(p))
        out.push_back("SEnterDrink");
      else if (auto* x = dynamic_cast<const station::SQuitDrink*>(p))
        out.push_back("SQuitDrink " + N(x->result) + " merit " + N(x->merit) + " exp " + N(x->exp) +
                      " " + N(x->timeLength) + " s");
      else if (dynamic_cast<const station::SOpenDrink*>(p))
        out.push_back("SOpenDrink");
      else if (auto* x = dynamic_cast<const station::SDrinkState*>(p))
        out.push_back("SDrinkState " + N(x->state) + " " + N(x->leftTime));
      else if (auto* x = dynamic_cast<const station::SCloseDrink*>(p))
        out.push_back("SCloseDrink merit " + N(x->merit));
      else if (dynamic_cast<const station::SFactionAnswerRemind*>(p))
        out.push_back("SFactionAnswerRemind");
      else if (dynamic_cast<const station::SOpenQuestion*>(p))
        out.push_back("SOpenQuestion");
      else if (auto* x = dynamic_cast<const station::SFactionQuestion*>(p))
        out.push_back("SFactionQuestion " + N(x->questionNum) + " " + x->question.content + " " +
                      N(static_cast<std::int64_t>(x->question.answers.size())));
      else if (dynamic_cast<const station::SBeginTalk*>(p))
        out.push_back("SBeginTalk");
      else if (dynamic_cast<const station::SBeginAnswer*>(p))
        out.push_back("SBeginAnswer");
      else if (auto* x = dynamic_cast<const station::SAnswerResult*>(p))
        out.push_back("SAnswerResult " + N(x->result));
      else if (auto* x = dynamic_cast<const station::SCloseQuestion*>(p)) {
        // Each drop is written as part:item x count, for example " 1:30001x1". Without drops the
        // line is the bare message name.
        std::string items;
        for (const auto& [part, drop] : x->dropInfo.mapDropInfo)
          for (const auto& d : drop.setDropDetailInfo)
            items += " " + N(part) + ":" + N(d.id) + "x" + N(d.num);
        out.push_back("SCloseQuestion" + items);
      } else if (auto* x = dynamic_cast<const station::SReceiveMessage*>(p))
        out.push_back("SReceiveMessage " + x->name + " " + x->url);
    }
    return out;
  }
  // Reads the log, not the messages. Most refusals answer with nothing, so tests pair an empty
  // reply with this check to tell the intended refusal from another one.
  bool Refused(const std::string& why) const { return core->Logged("refused: " + why); }

  // A round of the server's loop at the fake clock's time.
  V Tick() {
    // The list is cleared first because Ticked, unlike a request through Ask, does not pass
    // through the fixture; otherwise the lines of the previous step would show up again.
    core->sent.clear();
    core->Ticked(c, *core->role);
    return Sent();
  }
  // Reports that a map has finished loading, which is a step apart from the SEnterMap that sends
  // the role there. The default is the station's map; another id plays an arrival elsewhere.
  V Arrive(std::int32_t mapCfgId = 10) {
    core->sent.clear();
    core->MapEntered(c, *core->role, mapCfgId);
    return Sent();
  }
  // The index counts from 0, as "right" does in faction.json.
  V Answer(std::int32_t index) {
    station::CAnswer m;
    m.index = index;
    return Ask(m);
  }
  // The faction id the role's record names (the role module's RoleInfo).
  std::int32_t RecordedFaction() { return core->RoleInfos().InfoOf(*core->role).factionId; }
  // Only reports the login of the role that is already there, so a test can call it again after a
  // change to see what the role would be told now.
  V Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    return Sent();
  }
  // The pinyin is fixed because no expected line contains it; the name alone decides the outcomes
  // tested here.
  V Create(const std::string& name) {
    CCreateFaction m;
    m.name = name;
    m.namePinyin = "pin1 yin1";
    return Ask(m);
  }
  V Join(std::int32_t id) {
    CJoinFaction m;
    m.id = id;
    return Ask(m);
  }
  V SetJob(std::int64_t id, std::int32_t job) {
    CSetFactionJob m;
    m.memberRoleId = id;
    m.job = job;
    return Ask(m);
  }
  V Kick(std::int64_t id) {
    CKickOffFaction m;
    m.memberRoleId = id;
    return Ask(m);
  }
  V Rename(const std::string& name) {
    CChangeFactionName m;
    m.name = name;
    return Ask(m);
  }
  // Approving and refusing are different message types with the same applicationRoleId field, so
  // the caller names the type and one helper fills either.
  template <class M>
  V AskWith(std::int64_t id) {
    M m;
    m.applicationRoleId = id;
    return Ask(m);
  }
  // The accounts file as written now, without white space.
  std::string StoredFlat() {
    // Without blanks and newlines a search such as "applied":[2001] does not depend on how the
    // file is indented. Blanks inside names go too, so the result is for comparing and searching,
    // not for parsing.
    std::string file = core->Stored();
    std::erase_if(file, [](char ch) { return ch == ' ' || ch == '\n'; });
    return file;
  }
  // The role leaves its faction and leads a new one, 帮派名.
  void Found() {
    // Needs a role that is in a faction it does not lead and that still holds 100 gold. A failed
    // ASSERT ends this helper only, not the test that called it.
    ASSERT_EQ(Ask(CQuitFaction{}), (V{"SQuitFaction 0"}));
    const V founded = Create("帮派名");
    // The result is the second line, after the gold update, so the size is checked before the
    // index is used.
    ASSERT_GE(founded.size(), 2u);
    ASSERT_EQ(founded[1], "SCreateFaction 0");
  }

  fs::path world;
  moduletest::GivingBag bag;
};

// Bad rows are looked for in the log, since leaving them out sends nothing. Faction 2002 shows the
// milder case: a missing clip costs it the notice, not its place in the list.
TEST_F(FactionModuleTest, BrokenRowsAreLeftOutAndALoginTellsTheStandingInAFaction) {
  Install();
  for (const char* line : {
           "[FactionModule.Load] role 90002 has no id of its own; left out",
           "[FactionModule.Load] role 0 has no id of its own; left out",
           "[FactionModule.Load] faction 2001 has no id of its own; left out",
           "[FactionModule.Load] faction 0 has no id of its own; left out",
           "[FactionModule.Load] faction 2002 needs voice clip 5 that the server does not have; "
           "it has no notice",
       })
    EXPECT_TRUE(core->Logged(line)) << line;
  // A post that may approve hears the applicants with its standing.
  EXPECT_EQ(Login(), (V{"SMyFactionRoleInfo 2001 job 1", "SFactionApplications [90005]"}));
  // The role's record names the faction from now on: the next login's SRoleInfo tells it.
  EXPECT_EQ(RecordedFaction(), 2001);
  // A role in no faction hears nothing at its login.
  Ask(CQuitFaction{});
  // Quitting must reset the record to 0 as well as remove the member, or the next login would
  // still name the old faction.
  EXPECT_EQ(RecordedFaction(), 0);
  EXPECT_EQ(Login(), V{});
}

// The role has no row in faction.json; newRole places it in 2001. That is why 2001 counts 3 + 1 =
// 4 members here and 3 once the role has quit.
TEST_F(FactionModuleTest, TheFactionsRecordsAreToldAsTheRoleSeesThem) {
  Install();
  EXPECT_EQ(Ask(CMyFactionInfo{}),
            (V{"SMyFactionInfo 2001 听雨楼 leader 秦岳 members 4 notice ClipA"}));
  // The role first, then the sample members.
  EXPECT_EQ(Ask(CFactionMembers{}), (V{"SFactionMembers [10001:1 90003:0 90002:3 90004:4]"}));
  EXPECT_EQ(Ask(CFactionApplications{}), (V{"SFactionApplications [90005]"}));
  EXPECT_EQ(Ask(CFactionList{}), (V{"SFactionList [2001:4 2002:2 2003:3 2004:1]"}));
  EXPECT_EQ(Ask(CFactionLog{}), (V{"SFactionLog 1 last 秦岳创建了帮派"}));
  EXPECT_EQ(Ask(CFactionEvent{}), (V{"SFactionEvent 0"}));
  struct Case {
    std::int32_t id;
    V reply;
  };
  // An unknown id, 0 included, is answered with an empty faction instead of silence, so the
  // expected line has id 0, a blank and no name.
  for (const Case& k : std::vector<Case>{{2001, {"SSearchFaction 2001 听雨楼"}},
                                         {2002, {"SSearchFaction 2002 铁剑门"}},
                                         {0, {"SSearchFaction 0 "}},
                                         {777, {"SSearchFaction 0 "}}}) {
    SCOPED_TRACE(k.id);
    CSearchFaction m;
    m.id = k.id;
    EXPECT_EQ(Ask(m), k.reply);
  }
  // Outside a faction the faction's own records are refused; the list stays.
  Ask(CQuitFaction{});
  EXPECT_EQ(Ask(CMyFactionInfo{}), V{});
  EXPECT_EQ(Ask(CFactionMembers{}), V{});
  EXPECT_EQ(Ask(CFactionApplications{}), V{});
  EXPECT_TRUE(Refused("the role is in no faction"));
  EXPECT_EQ(Ask(CFactionList{}), (V{"SFactionList [2001:3 2002:2 2003:3 2004:1]"}));
  // Unlike the members and applications, the log is answered outside a faction too, with no
  // entries.
  EXPECT_EQ(Ask(CFactionLog{}), (V{"SFactionLog 0"}));
}

TEST_F(FactionModuleTest, FoundingChecksTheNameAndTakesTheGoldFromTheStoredRole) {
  Install();
  EXPECT_EQ(Create("新帮"), (V{"SCreateFaction 5"}));  // InFaction
  Ask(CQuitFaction{});
  // Taken after quitting, so that the comparison below covers the refused foundings alone and not
  // the change made by leaving.
  const std::string stored = StoredFlat();
  struct Case {
    std::string name;
    V reply;
    std::string refusal;
  };
  // Lengths are counted in characters after trimming, not in bytes: 新 takes three bytes in UTF-8
  // and still counts as 1. "abc" has a permitted length, so its refusal comes from the characters.
  // Only the name already in use gets a reply code; the others are seen in the log.
  for (const Case& k : std::vector<Case>{
           {"新", {}, "a name of 1 characters"},
           {"  新 ", {}, "a name of 1 characters"},  // trimmed
           {"一二三四五六七八", {}, "a name of 8 characters"},
           // What a rename refuses as no Chinese name is no founding's either.
           {"abc", {}, "a name with a character that is not a Chinese one"},
           {"New帮", {}, "a name with a character that is not a Chinese one"},
           {"听雨楼", {"SCreateFaction 1"}, ""},  // HasSameName
       }) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Create(k.name), k.reply);
    if (!k.refusal.empty()) {
      EXPECT_TRUE(Refused(k.refusal));
    }
  }
  EXPECT_EQ(StoredFlat(), stored);  // nothing founded, nothing paid
  // The name is trimmed before it is stored. Gold goes from 150 to 50 and is told before the
  // result, then come the standing and the faction. 2005 follows the highest id in the sample,
  // 2004.
  EXPECT_EQ(Create(" 新帮 "),
            (V{"SUpdateGold 50", "SCreateFaction 0", "SMyFactionRoleInfo 2005 job 0",
               "SMyFactionInfo 2005 新帮 leader 行者 members 1 notice "}));
  EXPECT_EQ(RecordedFaction(), 2005);
  EXPECT_EQ(Ask(CFactionMembers{}), (V{"SFactionMembers [10001:0]"}));
  EXPECT_EQ(Ask(CFactionList{}), (V{"SFactionList [2001:3 2002:2 2003:3 2004:1 2005:1]"}));
  EXPECT_EQ(Ask(CFactionLog{}), (V{"SFactionLog 1 last 行者创建了帮派新帮"}));
  // The leader alone may leave: the faction ends; a second founding lacks the gold.
  EXPECT_EQ(Ask(CQuitFaction{}), (V{"SQuitFaction 0"}));
  EXPECT_EQ(Create("又一帮"), V{});
  // The 50 gold are what the first founding left; ending that faction gave nothing back.
  EXPECT_TRUE(Refused("the founding is not paid: the role holds 50 gold, 100 asked"));
}

TEST_F(FactionModuleTest, AnApplicationIsKeptOrTakenAtOnceOrRefusedWithItsCode) {
  Install();
  EXPECT_EQ(Join(2002), (V{"SJoinFaction 5"}));  // InFaction
  Ask(CQuitFaction{});
  struct Case {
    std::int32_t id;
    V reply;
  };
  // Each row meets one limit only. 2003 has three of three members; 2004 has one member of five
  // but two applications of two. The repeated 2001 is answered with success and must not add a
  // second entry.
  for (const Case& k : std::vector<Case>{
           {777, {"SJoinFaction 4"}},   // NoFaction
           {2003, {"SJoinFaction 3"}},  // MemberFull
           {2004, {"SJoinFaction 2"}},  // ApplicationFull
           {2001, {"SJoinFaction 0"}},  // kept
           {2001, {"SJoinFaction 0"}},  // kept once
       }) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(Join(k.id), k.reply);
  }
  // One 2001 in the list although the role applied twice.
  EXPECT_NE(StoredFlat().find("\"applied\":[2001]"), std::string::npos) << StoredFlat();
  // 2002 has acceptsApplications set, so the role is in at once with post 4 and is told its
  // standing and faction. It is the third member, which fills a level 1 faction.
  EXPECT_EQ(Join(2002), (V{"SJoinFaction 0", "SMyFactionRoleInfo 2002 job 4",
                           "SMyFactionInfo 2002 铁剑门 leader 白石 members 3 notice "}));
  EXPECT_EQ(RecordedFaction(), 2002);
  // Joining one faction drops the applications kept for others, so none of them can be approved
  // later.
  EXPECT_NE(StoredFlat().find("\"applied\":[]"), std::string::npos) << StoredFlat();
}

// The approval fills 2001 to five of five. The second approval still answers 5 and not 3, which
// shows that the application is looked up before the member limit.
TEST_F(FactionModuleTest, ApprovingAndRefusingChangeTheMembersAndTheApplications) {
  Install();
  EXPECT_EQ(AskWith<CAgreeFactionApplication>(kApplicant),
            (V{"SAgreeFactionApplication 0", "SDeleteFactionApplication 90005",
               "SAddFactionMember 90005 唐风 job 4"}));
  EXPECT_EQ(Ask(CFactionMembers{}),
            (V{"SFactionMembers [10001:1 90003:0 90002:3 90004:4 90005:4]"}));
  EXPECT_EQ(Ask(CFactionLog{}), (V{"SFactionLog 2 last 唐风加入了帮派"}));
  // Gone from the applications: InFaction.
  EXPECT_EQ(AskWith<CAgreeFactionApplication>(kApplicant), (V{"SAgreeFactionApplication 5"}));
  // Refusing somebody who has not applied counts as done, with code 0, but no
  // SDeleteFactionApplication goes out because nothing was removed.
  EXPECT_EQ(AskWith<CDisagreeFactionApplication>(kApplicant), (V{"SDisagreeFactionApplication 0"}));
  EXPECT_TRUE(core->Logged("role 90005 had not applied"));
}

TEST_F(FactionModuleTest, AFullFactionApprovesNobodyAndARefusedApplicantIsGone) {
  // Level 1 holds three: the role and two more.
  WriteFile(world / "faction.json", R"({"roles": [{"roleId": 90005, "name": "唐风"}],
    "factions": [{"id": 2001, "name": "听雨楼", "level": 1,
      "members": [{"roleId": 90003, "job": 0}, {"roleId": 90004}],
      "applicants": [90005, 90002]}],
    "newRole": {"startsIn": 2001, "job": 1}})");
  Install();
  // A failed approval must leave the application in place; the refusal that follows still finds it
  // and reports it deleted.
  EXPECT_EQ(AskWith<CAgreeFactionApplication>(kApplicant), (V{"SAgreeFactionApplication 3"}));
  EXPECT_EQ(AskWith<CDisagreeFactionApplication>(kApplicant),
            (V{"SDisagreeFactionApplication 0", "SDeleteFactionApplication 90005"}));
  // 90002 has no row under "roles" in this world, yet its application is still listed.
  EXPECT_EQ(Ask(CFactionApplications{}), (V{"SFactionApplications [90002]"}));
}

TEST_F(FactionModuleTest, APostWithoutTheRightIsRefusedAndNothingIsSent) {
  Install();
  // A plain member of 2002.
  Ask(CQuitFaction{});
  // 2002 takes the role at once with post 4, the post without any rights in the table.
  Join(2002);
  // The clip id is well formed here, so the refusals below can come only from the missing right
  // and not from the check of the clip.
  CSetFactionNotice notice;
  notice.url = "clip1";
  CSendFactionMail mail;
  mail.url = "clip1";
  EXPECT_EQ(Ask(CFactionApplications{}), V{});
  EXPECT_TRUE(Refused("post 4 may not see the applications"));
  // 90005 is a member of 2002 and has no application there. The refusal still names the post, so
  // the right is checked before the application.
  EXPECT_EQ(AskWith<CAgreeFactionApplication>(kApplicant), V{});
  EXPECT_TRUE(Refused("post 4 may not approve"));
  EXPECT_EQ(AskWith<CDisagreeFactionApplication>(kApplicant), V{});
  EXPECT_TRUE(Refused("post 4 may not refuse"));
  EXPECT_EQ(Kick(kApplicant), V{});
  EXPECT_TRUE(Refused("post 4 may not expel"));
  EXPECT_EQ(Ask(notice), V{});
  EXPECT_TRUE(Refused("post 4 may not set the notice"));
  EXPECT_EQ(Ask(mail), V{});
  EXPECT_TRUE(Refused("post 4 may not send mail"));
  EXPECT_EQ(SetJob(kApplicant, 3), V{});
  EXPECT_TRUE(Refused("post 4 may not give post 3"));
}

TEST_F(FactionModuleTest, AppointingGivesThePostsBelowTheRolesOwnUpToTheirHolderLimits) {
  Install();
  struct Case {
    std::int64_t id;
    std::int32_t job;
    V reply;
    const char* refusal;
  };
  // The rows share one faction and depend on their order. 90004 takes the only place of post 2, so
  // 90002 then gets code 8, while repeating the appointment of 90004 succeeds without a job
  // change. Post 1 can give neither its own post nor the unknown 9, and cannot touch the leader.
  for (const Case& k : std::vector<Case>{
           {kAway, 2, {"SSetFactionJob 0", "SFactionJobChange 90004 2"}, nullptr},
           {kElder, 2, {"SSetFactionJob 8"}, nullptr},  // JobFull: one elder
           {kAway, 2, {"SSetFactionJob 0"}, nullptr},   // holds it already
           {777, 3, {"SSetFactionJob 6"}, nullptr},     // NotInFaction
           {kElder, 1, {}, "post 1 may not give post 1"},
           {kElder, 9, {}, "post 1 may not give post 9"},
           {kLeader, 4, {}, "role 90003 holds post 0"},
           {kElder, 4, {"SSetFactionJob 0", "SFactionJobChange 90002 4"}, nullptr},
       }) {
    SCOPED_TRACE(N(k.id) + " to " + N(k.job));
    EXPECT_EQ(SetJob(k.id, k.job), k.reply);
    if (k.refusal != nullptr) {
      EXPECT_TRUE(Refused(k.refusal));
    }
  }
  // New posts do not reorder the list, and the refused rows left no trace in it.
  EXPECT_EQ(Ask(CFactionMembers{}), (V{"SFactionMembers [10001:1 90003:0 90002:4 90004:2]"}));
}

// The order matters: 90004 is expelled once with code 0, and a second try must answer 6, as for
// the unknown 777. An expelled leader is refused by code 12, with the role id sent back in every
// answer.
TEST_F(FactionModuleTest, ExpellingAndQuittingAnswerTheirCodes) {
  Install();
  EXPECT_EQ(Kick(kLeader), (V{"SKickOffFaction 12 90003"}));  // HasJobCanNotKickOff
  EXPECT_EQ(Kick(777), (V{"SKickOffFaction 6 777"}));         // NotInFaction
  EXPECT_EQ(Kick(kAway), (V{"SKickOffFaction 0 90004"}));
  EXPECT_EQ(Ask(CFactionMembers{}), (V{"SFactionMembers [10001:1 90003:0 90002:3]"}));
  EXPECT_EQ(Kick(kAway), (V{"SKickOffFaction 6 90004"}));
  EXPECT_EQ(Ask(CQuitFaction{}), (V{"SQuitFaction 0"}));
  EXPECT_EQ(Ask(CQuitFaction{}), V{});
  EXPECT_TRUE(Refused("the role is in no faction"));
}

TEST_F(FactionModuleTest, AnAwayLeaderIsImpeachedAndTheLeaderMayHandThePostOn) {
  Install();
  // 2001's leader is online.
  EXPECT_EQ(Ask(CFactionImpeach{}), (V{"SFactionImpeach 9"}));
  Ask(CQuitFaction{});
  Join(2002);
  // 2002's leader has been offline for 691200 seconds, 8 days against the 7 required. A plain
  // member may impeach: the role has post 4 and takes post 0, while the old leader drops to 4.
  EXPECT_EQ(Ask(CFactionImpeach{}),
            (V{"SFactionImpeach 0", "SFactionJobChange 90006 4", "SFactionJobChange 10001 0"}));
  EXPECT_EQ(Ask(CFactionImpeach{}), V{});
  EXPECT_TRUE(Refused("the leader impeaches himself"));
  // A leader with members stays; handing the post on makes the role a plain member.
  EXPECT_EQ(Ask(CQuitFaction{}), (V{"SQuitFaction 13"}));
  // Giving post 0 is a swap, so a faction never has two leaders: 90005 becomes leader first, then
  // the role falls to 4.
  EXPECT_EQ(SetJob(kApplicant, 0),
            (V{"SSetFactionJob 0", "SFactionJobChange 90005 0", "SFactionJobChange 10001 4"}));
  // Post 4 may not approve, so this login brings the standing without the list of applications.
  EXPECT_EQ(Login(), (V{"SMyFactionRoleInfo 2002 job 4"}));
  // The leader's name follows the post, from 白石 in the sample to 唐风 now.
  EXPECT_EQ(Ask(CMyFactionInfo{}), (V{"SMyFactionInfo 2002 铁剑门 leader 唐风 members 3 notice "}));
}

TEST_F(FactionModuleTest, TheNoticeAndTheMailTakeOnlyAVoiceClipId) {
  Install();
  struct Case {
    std::string url;
    bool taken;
  };
  // The accepted id shows that letters, digits, an underscore, a hyphen and a dot may pass. An
  // empty id, a path and a web address are refused for the notice and the mail alike.
  for (const Case& k : std::vector<Case>{
           {"Clip_2-a.b", true}, {"", false}, {"../secret", false}, {"http://host/clip", false}}) {
    SCOPED_TRACE(k.url);
    CSetFactionNotice notice;
    notice.url = k.url;
    EXPECT_EQ(Ask(notice), k.taken ? V{"SFactionNotice " + k.url} : V{});
    CSendFactionMail mail;
    mail.url = k.url;
    EXPECT_EQ(Ask(mail), k.taken ? V{"SSendFactionMail"} : V{});
  }
  EXPECT_TRUE(Refused("the clip is not a voice-service file id"));
  // The accepted clip has replaced ClipA, and the three refused ones after it did not overwrite
  // it.
  EXPECT_EQ(Ask(CMyFactionInfo{}),
            (V{"SMyFactionInfo 2001 听雨楼 leader 秦岳 members 4 notice Clip_2-a.b"}));
}

TEST_F(FactionModuleTest, ARenameByTheLeaderChecksTheNameAndTakesTheItem) {
  Install();
  // A refused rename sends the code with an empty name, hence the blank at the end of the expected
  // line.
  EXPECT_EQ(Rename("新名"), (V{"SChangeFactionName 5 "}));  // NotLegal: a deputy
  Found();
  struct Case {
    std::string name;
    V reply;
  };
  // The bag is empty through all the rows, yet the bad names get their own codes. So the name is
  // checked before the item, and only the good name reaches code 4.
  for (const Case& k : std::vector<Case>{
           {"名", {"SChangeFactionName 3 "}},                // OutOfLenght
           {"一二三四五六七八", {"SChangeFactionName 3 "}},  // OutOfLenght
           {"New帮", {"SChangeFactionName 2 "}},             // NotHanZi
           {"铁剑门", {"SChangeFactionName 1 "}},            // AlreadyHas
           {"新名", {"SChangeFactionName 4 "}},              // NotNeedItem
       }) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Rename(k.name), k.reply);
  }
  bag.held[kRenameItem] = 1;
  // The faction keeps its id 2005, the name is trimmed as in a founding, and the faction's new
  // state follows the result.
  EXPECT_EQ(Rename(" 新名 "), (V{"SChangeFactionName 0 新名",
                                 "SMyFactionInfo 2005 新名 leader 行者 members 1 notice "}));
  EXPECT_EQ(bag.held[kRenameItem], 0);
  // Two entries: the founding made by Found and this rename. The failed attempts are not logged in
  // the faction.
  EXPECT_EQ(Ask(CFactionLog{}), (V{"SFactionLog 2 last 帮派改名为新名"}));
}

// The founding's gold, the faction founded and the id the role's record names are one write, as
// are the rename's item and the new name.
TEST_F(FactionModuleTest, AFoundingAndARenameAreEachOneWrite) {
  Install();
  Ask(CQuitFaction{});
  bag.store = core.get();
  bag.held[kRenameItem] = 1;
  // Describes one write of the accounts file: gold and recorded faction from the role's "info", id
  // and name from its stored faction, and the bag's count at that moment. The lookups with at
  // throw when a section is missing, so a write without the faction cannot pass unnoticed.
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    const nlohmann::json& faction = role.at("faction").at("faction");
    return "gold " + std::to_string(role.at("info").value("gold", 0)) + ", record " +
           std::to_string(role.at("info").value("factionId", 0)) + ", faction " +
           std::to_string(faction.value("id", 0)) + " " + faction.value("name", "") + ", items " +
           std::to_string(bag.held[kRenameItem]);
  };
  // One expected line means one write. If gold and faction were saved one after the other, a
  // second line with a half-finished state would appear, and a stop between the two would lose the
  // gold.
  EXPECT_EQ(Writes(show, [&] { Create("新帮"); }),
            V{"gold 50, record 2005, faction 2005 新帮, items 1"});
  // The item count is already 0 in the same write that holds the new name, so neither can be saved
  // without the other.
  EXPECT_EQ(Writes(show, [&] { Rename("新名"); }),
            V{"gold 50, record 2005, faction 2005 新名, items 0"});
}

// Uses a second account so that the end of the test can compare two roles: one whose faction has
// changed and one that still sees the sample's.
TEST_F(FactionModuleTest, TheRolesCopyOfItsFactionOutlivesARestart) {
  Install();
  tools::GameRole* other = core->MakeRole("a", 10002, "甲");
  tools::GameConnection a{2, "a", 10002};
  // Does for connection a what Ask does for the fixture's own role, including the clearing of
  // earlier messages.
  auto askAs = [&](const Net::Message& m) {
    core->sent.clear();
    core->Receive(a, m);
    return Sent();
  };
  CAgreeFactionApplication agree;
  agree.applicationRoleId = kApplicant;
  askAs(agree);
  CSetFactionJob job;
  job.memberRoleId = kApplicant;
  job.job = 3;
  ASSERT_EQ(askAs(job), (V{"SSetFactionJob 0", "SFactionJobChange 90005 3"}));
  ASSERT_NE(other, nullptr);
  core->Stored();
  // Dropping the modules and installing them again over the same world plays the restart. The role
  // is then fetched anew with StoredRole; the pointer from before belongs to the old run and is
  // not used again.
  modules.clear();
  InstallModules(world, {&tools::MakeRoleModule, &tools::MakeFactionModule});
  tools::GameRole* stored = core->StoredRole("a");
  ASSERT_NE(stored, nullptr);
  core->sent.clear();
  core->RoleLoggedIn(a, *stored);
  EXPECT_EQ(Sent(), (V{"SMyFactionRoleInfo 2001 job 1", "SFactionApplications []"}));
  // Both changes are back, the approved 90005 and its post 3, although faction.json still lists
  // 90005 as an applicant.
  EXPECT_EQ(askAs(CFactionMembers{}),
            (V{"SFactionMembers [10002:1 90003:0 90002:3 90004:4 90005:3]"}));
  EXPECT_EQ(askAs(CFactionApplications{}), (V{"SFactionApplications []"}));
  // Another role's faction is the sample's.
  EXPECT_EQ(Ask(CFactionApplications{}), (V{"SFactionApplications [90005]"}));
}

// The clock is the fixture's now, so minutes of quiz pass without waiting. Entering only sends the
// role to the map; quiz and banquet start when the station's map reports itself loaded.
TEST_F(FactionModuleTest, TheStationsQuizRunsOnTheServersClockAndTheBanquetPaysItsMinutes) {
  Install();
  EXPECT_TRUE(core->Logged(
      "[FactionModule.Load] question 2 has not four options and a right one among them; left "
      "out"));
  EXPECT_EQ(Ask(station::CEnterDrink{}), (V{"SEnterDrink", "SEnterMap 10"}));
  EXPECT_EQ(Tick(), V{});  // nothing before the map has loaded
  EXPECT_EQ(Arrive(1), V{});
  // The banquet opens with its full 300 seconds left, as banquetSeconds says.
  EXPECT_EQ(Arrive(), (V{"SOpenDrink", "SDrinkState 1 300", "SFactionAnswerRemind"}));
  EXPECT_EQ(Arrive(), V{});  // a second report opens nothing again
  // One moment on the clock with what happens then and the lines it must send.
  struct Step {
    double at;    // seconds since the arrival
    int request;  // -2 none, -1 CEndSpeech, else the option answered
    V sent;
  };
  const double start = now;
  // Question 1 comes at 10; read out at 12, talk lasts until 12 + 15 = 27, the answer at 28 is
  // right, and 5 seconds later, at 33, comes question 2. Nobody reports that one read out, so talk
  // starts at 33 + 60 = 93 and answering at 108. Question 3 is left unanswered from 130 to 140 and
  // the quiz closes at 145. The banquet ends at 300 and pays 5 minutes x 2 = 10 merit.
  for (const Step& k : std::vector<Step>{
           {0, -2, {"SOpenQuestion"}},  // the quiz opens with the arrival here
           {9.5, -2, {}},
           {10, -2, {"SFactionQuestion 1 一 4"}},
           {11, 1, {}},  // no answer while the question is read out
           {12, -1, {"SBeginTalk"}},
           {26.5, -2, {}},
           {27, -2, {"SBeginAnswer"}},
           {28, 1, {"SAnswerResult 1"}},
           {29, 1, {}},  // answered already
           {33, -2, {"SFactionQuestion 2 二 4"}},
           {93, -2, {"SBeginTalk"}},  // never reported read out: after speechSeconds
           {108, -2, {"SBeginAnswer"}},
           {109, 2, {"SAnswerResult 0"}},
           {114, -2, {"SFactionQuestion 3 三 4"}},
           {115, -1, {"SBeginTalk"}},
           {130, -2, {"SBeginAnswer"}},
           {140, -2, {"SAnswerResult 0"}},  // no answer in time
           {145, -2, {"SCloseQuestion 1:30001x1"}},
           {200, -2, {}},
           {300, -2, {"SFactionMeritChange 10 10 10", "SCloseDrink merit 10"}},
           {400, -2, {}},
       }) {
    SCOPED_TRACE(k.at);
    // Set from the start instead of added up, so each row's time stands on its own.
    now = start + k.at;
    if (k.request == -2)
      EXPECT_EQ(Tick(), k.sent);
    else if (k.request == -1)
      EXPECT_EQ(Ask(station::CEndSpeech{}), k.sent);
    else
      EXPECT_EQ(Answer(k.request), k.sent);
  }
  EXPECT_TRUE(Refused("no question waits for an answer"));
  // One right answer out of three gives one item.
  EXPECT_EQ(bag.held[30001], 1);
  // The banquet's merit is paid once; the visit's seconds count from the entry.
  EXPECT_EQ(Ask(station::CQuitDrink{}), (V{"SQuitDrink 0 merit 10 exp 0 400 s", "SEnterMap 1"}));
  EXPECT_NE(StoredFlat().find("\"meritCurrent\":10"), std::string::npos);
}

TEST_F(FactionModuleTest, ARoleThatHasTakenTheQuizOfTheDayVisitsTheBanquetAlone) {
  WriteFile(root / "data" / "accounts.json",
            R"({"accounts": [{"userId": "q", "role": {"roleId": 10008, "name": "乙",
               "roleCfgId": 1, "mapCfgId": 1, "faction": {"quizTaken": true}}}],
               "nextRoleId": 10009})");
  Install();
  tools::GameRole* role = core->StoredRole("q");
  ASSERT_NE(role, nullptr);
  // Ask sends over c, so from here on requests come from role 10008. Arrive and Tick use the
  // core's own role, which is why the test calls MapEntered and Ticked itself.
  c = tools::GameConnection{2, "q", 10008};
  // Its faction is the new role's all the same.
  ASSERT_EQ(Ask(station::CEnterDrink{}), (V{"SEnterDrink", "SEnterMap 10"}));
  core->sent.clear();
  core->MapEntered(c, *role, 10);
  EXPECT_EQ(Sent(), (V{"SOpenDrink", "SDrinkState 1 300"}));
  // The steps add up: 1, 31 and 231 seconds after the arrival. That is past the moment a first
  // question would come, at 10, and before the banquet ends at 300, so the silence is due to
  // quizTaken alone.
  for (double later : {1.0, 30.0, 200.0}) {
    now += later;
    core->sent.clear();
    core->Ticked(c, *role);
    EXPECT_EQ(Sent(), V{}) << later;
  }
}

TEST_F(FactionModuleTest, EnteringAndLeavingTheStationAndItsClips) {
  Install();
  EXPECT_EQ(Ask(station::CQuitDrink{}), V{});
  EXPECT_TRUE(Refused("the role is not at the station"));
  ASSERT_EQ(Ask(station::CEnterDrink{}), (V{"SEnterDrink", "SEnterMap 10"}));
  EXPECT_EQ(Ask(station::CEnterDrink{}), V{});  // there already
  station::CSendMessage clip;
  clip.url = "clip_1";
  // A clip is passed on only after the arrival, so the same clip is sent again below and then goes
  // through.
  EXPECT_EQ(Ask(clip), V{});  // the map has not loaded
  Arrive();
  EXPECT_EQ(Ask(clip), (V{"SReceiveMessage 行者 clip_1"}));
  clip.url = "../x";
  EXPECT_EQ(Ask(clip), V{});
  EXPECT_TRUE(Refused("the clip is not a voice-service file id"));
  // Leaving early pays the whole minutes spent.
  now += 130;
  // 130 seconds hold two whole minutes, which at 2 merit each make 4; the last 10 seconds pay
  // nothing. The merit change comes before the answer, and the role is then sent back to map 1.
  EXPECT_EQ(Ask(station::CQuitDrink{}),
            (V{"SFactionMeritChange 4 4 4", "SQuitDrink 0 merit 4 exp 0 130 s", "SEnterMap 1"}));
  now += 100;
  // By now a visit still running would have had quiz messages to send, so an empty round shows
  // that leaving ended it.
  EXPECT_EQ(Tick(), V{});
  // Outside a faction the station stays shut.
  Ask(CQuitFaction{});
  EXPECT_EQ(Ask(station::CEnterDrink{}), V{});
  EXPECT_TRUE(Refused("the role is in no faction"));
}

#ifdef SAMPLE_WORLD_DIR
// The sample's factions load whole, and a new role can walk the management roads: it is the
// deputy leader of 听雨楼, sees its applicant and may approve him.
TEST_F(FactionModuleTest, TheSampleFactionsLoadAndANewRoleMayManage) {
  // Built only where SAMPLE_WORLD_DIR is defined. It runs on the sample world itself, not on
  // SetUp's files, so a change to the sample's factions, roles or first applicant can fail it. One
  // clip is offered, so a notice may use index 0 only.
  InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeRoleModule, &tools::MakeFactionModule},
                 [](moduletest::StoredCore& k) { k.Options().voiceClips = {"SeedClip"}; });
  // A row that is left out writes a line with this mark, so any such line means that the sample
  // has a faulty row.
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[FactionModule.Load]"), std::string::npos) << line;
  // The applicants come with the login of a post that may approve them.
  EXPECT_EQ(Login(), (V{"SMyFactionRoleInfo 2001 job 1", "SFactionApplications [90005]"}));
  EXPECT_EQ(Ask(CFactionApplications{}), (V{"SFactionApplications [90005]"}));
  // Only the result is compared, which keeps the test independent of the lines about the applicant
  // that follow.
  EXPECT_EQ(AskWith<CAgreeFactionApplication>(kApplicant)[0], "SAgreeFactionApplication 0");
  EXPECT_EQ(SetJob(kAway, 3), (V{"SSetFactionJob 0", "SFactionJobChange 90004 3"}));
}
#endif

}  // namespace

}  // namespace faction_module_test
