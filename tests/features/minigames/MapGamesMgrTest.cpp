// The melody and poem managers: each request's checks in order with the first refusal logged and
// nothing sent, the entry question speaking the team before the map, the state the server
// messages leave (a start counts a play, a close keeps a running play), the events raised (none
// for a pick judged after the end), the grid bounds of a pick, the state forgotten with the
// session, the hub's answers, and, against a scripted server, the play's taps sent alone and in
// order, those made before the start's confirmation too.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/MapEnums.h"
#include "config/MinigameTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/minigames/MinigamesProvider.h"
#include "features/minigames/map_games/MapGamesModule.h"
#include "features/minigames/map_games/MelodyEvent.h"
#include "features/minigames/map_games/MelodyMgr.h"
#include "features/minigames/map_games/PoemEvent.h"
#include "features/minigames/map_games/PoemMgr.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace map_games_mgr_test {

namespace {

namespace melody = minigame::melody::msg;
namespace poem = minigame::poem::msg;
using Lines = std::vector<std::string>;

// These ids belong to the test alone; Place::MapType gives them their meaning. An id other than
// the first three counts as a battle map there, so a new id needs its own case in that switch.
constexpr int kNormalMap = 1, kMelodyMap = 2, kPoemMap = 3, kBattleMap = 4;

// The role's place, team and opened functions: one fake behind four providers.
struct Place : hub::IGuide, hub::IRole, hub::ITeam, hub::IWorld {
  // Lists the functions to refuse, so an empty list means that every function is open. A test
  // names just what it wants closed.
  std::vector<int> closed;
  int team = NoTeam;
  int map = kNormalMap;
  bool IsFunctionOpen(int f) override {
    return std::find(closed.begin(), closed.end(), f) == closed.end();
  }
  int GetTeamState() override { return team; }
  int MapCfgId() override { return map; }
  // Answers for the id passed in, not for the map the role stands on. A manager that asks about
  // the current map joins the two calls: MapCfgId() gives 2, and MapType(2) gives Melody.
  int MapType(int id) override {
    switch (id) {
      case kNormalMap:
        return cfg::MapType::Normal;
      case kMelodyMap:
        return cfg::MapType::Melody;
      case kPoemMap:
        return cfg::MapType::Poem;
      default:
        return cfg::MapType::Battle;
    }
  }
};

}  // namespace

// Fixture that runs the real melody and poem managers over one shared Place. The four providers
// hold the same object, so a test changes a field of it and the next request is judged by the new
// value. Server messages are played by calling handle() on them directly, and the results are read
// from the managers, the events, the recorded log and the last request sent.
class MapGamesMgrTest : public PanelTest {
 public:
  // Public because the case table's setup lambdas reach it through a plain MapGamesMgrTest
  // reference. C++ gives a derived test class no access to a protected member through a reference
  // to its base.
  std::shared_ptr<Place> place;

 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ProjectUtils::Init();
    place = std::make_shared<Place>();
    // The fakes are in place before the managers are initialised below, and TearDown removes them
    // only after the managers have been reset.
    guide.emplace(testsupport::kUse, place);
    role.emplace(testsupport::kUse, place);
    team.emplace(testsupport::kUse, place);
    world.emplace(testsupport::kUse, place);
    cfg::PoemConstantCfg grid;
    grid.id = 0;
    // Two rows of three columns make six cells, so the valid pick indexes run from 0 to 5. The
    // bounds test depends on these two numbers.
    grid.row = 2;
    grid.col = 3;
    cfg::PoemConstantCfg::Load(tools::TableWriter::Write(std::vector<cfg::PoemConstantCfg>{grid}));
    // The texts of the two spoken refusals. The entry question's test expects them word for word
    // after its "[speech] " prefix.
    SetStrings({{4122, "in a team"}, {4123, "not from a normal map"}});
    minigames::MinigamesProvider::Install();
    minigames::MelodyMgrInit();
    minigames::PoemMgrInit();
    log.emplace();
    // Starts each test with no request remembered, so that Kept() can report only what the test
    // itself caused.
    OnlineMgr::Reset();
  }
  void TearDown() override {
    log.reset();
    // The managers are single instances that outlive a test, so their state has to be dropped here
    // or the next test would begin with this one's open flag, progress and score.
    MelodyMgr::Reset();
    PoemMgr::Reset();
    // Tests add handlers that capture their local list by reference. That list is gone once the
    // test body returns, so no handler may stay registered after it.
    MelodyEvent::Reset();
    PoemEvent::Reset();
    // Takes the minigames answers out of the hub again, since SetUp installed them for this test
    // only.
    hub::Hub::Install<hub::IMinigames>(nullptr, hub::IMinigames::kAnsweredBy);
    world.reset();
    team.reset();
    role.reset();
    guide.reset();
    PanelTest::TearDown();
  }

  // Static, like the message helpers below, so that case lambdas with an empty capture list can
  // call them.
  static MelodyMgr& M() { return MelodyMgr::Instance(); }
  static PoemMgr& P() { return PoemMgr::Instance(); }
  // Takes the lines rather than just reading them: a call whose result is ignored serves to
  // discard what was logged so far.
  Lines Errors() { return testsupport::TakeErrors(*log); }
  // Plays the server's state message. Progress 0 leaves a chance to start, while 1 means that
  // today's is used up; the id 5 and the score 70 are what the state test reads back.
  static void Melody(bool open, int progress) {
    melody::SMelody m;
    m.melodyCfgId = 5;
    m.open = open;
    m.score = 70;
    m.progress = progress;
    m.handle();
  }
  // The poem counterpart, with score 30. Its message carries no config id, because the poem's id
  // arrives with each riddle.
  static void Poem(bool open, int progress) {
    poem::SPoem m;
    m.open = open;
    m.score = 30;
    m.progress = progress;
    m.handle();
  }
  // The class of the request kept (awaiting its reply), "" for none; forgotten either way.
  static std::string Kept() {
    // The request is fetched before the reset, which would otherwise forget it.
    auto sent = OnlineMgr::Ins().LastSendMsg();
    OnlineMgr::Reset();
    return sent ? sent->className() : "";
  }

  // Optional so that SetUp and TearDown decide when each fake is installed and removed, instead of
  // the fixture's constructor and destructor.
  std::optional<testsupport::FakeProvider<hub::IGuide, Place>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Place>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Place>> team;
  std::optional<testsupport::FakeProvider<hub::IWorld, Place>> world;
  std::optional<engine::LogRecorder> log;
};

// Each case: the state, the request, the error lines and the request kept.
TEST_F(MapGamesMgrTest, EachRequestChecksInOrderAndLogsOnlyTheFirstRefusal) {
  // The expected return value has no field of its own: a request must answer true exactly when its
  // list of errors is empty.
  struct Case {
    const char* name;
    std::function<void(MapGamesMgrTest&)> setup;
    std::function<bool()> request;
    Lines errors;
    std::string kept;
  };
  // Builds a setup step for one function. The id is captured by value because the returned lambda
  // runs long after this call has ended, and the assignment replaces the whole list, so just that
  // function is closed.
  auto closed = [](int f) { return [f](MapGamesMgrTest& t) { t.place->closed = {f}; }; };
  // Breaks two entry rules at once. Since a single line is expected, that line shows which rule is
  // checked first: the team, and in the first case the closed function before either.
  auto inTeamOffMap = [](MapGamesMgrTest& t) {
    t.place->team = hub::ITeam::TeamMember;
    t.place->map = kBattleMap;
  };
  const int melodyF = cfg::Function::Melody, poemF = cfg::Function::Poem;
  const std::vector<Case> cases = {
      {"melody enter: closed function first",
       [&](MapGamesMgrTest& t) {
         closed(melodyF)(t);
         inTeamOffMap(t);
       },
       [] { return M().EnterMelody(); },
       {"[MelodyMgr.EnterMelody] Melody function is not open yet"},
       ""},
      {"melody enter: the team before the map",
       inTeamOffMap,
       [] { return M().EnterMelody(); },
       {"[MelodyMgr.EnterMelody] can not enter when in team"},
       ""},
      {"melody enter: off a normal map",
       [](MapGamesMgrTest& t) { t.place->map = kPoemMap; },
       [] { return M().EnterMelody(); },
       {"[MelodyMgr.EnterMelody] can not enter when not from normal map"},
       ""},
      {"melody enter",
       [](MapGamesMgrTest&) {},
       [] { return M().EnterMelody(); },
       {},
       "minigame::melody::msg::CEnterMelody"},
      {"melody leave off its map",
       [](MapGamesMgrTest&) {},
       [] { return M().LeaveMelody(); },
       {"[MelodyMgr.LeaveMelody] must in melody map"},
       ""},
      {"melody leave",
       [](MapGamesMgrTest& t) { t.place->map = kMelodyMap; },
       [] { return M().LeaveMelody(); },
       {},
       "minigame::melody::msg::CLeaveMelody"},
      {"melody start: closed before used",
       [](MapGamesMgrTest&) { Melody(false, 1); },
       [] { return M().StartMelody(); },
       {"[MelodyMgr.StartMelody] is not open"},
       ""},
      {"melody start: no chance",
       [](MapGamesMgrTest&) { Melody(true, 1); },
       [] { return M().StartMelody(); },
       {"[MelodyMgr.StartMelody] no chance today"},
       ""},
      {"melody start",
       [](MapGamesMgrTest&) { Melody(true, 0); },
       [] { return M().StartMelody(); },
       {},
       "minigame::melody::msg::CStartMelody"},
      {"melody tap while not playing",
       [](MapGamesMgrTest&) {},
       [] { return M().MelodyAction(100, 0); },
       {"[MelodyMgr.MelodyAction] is not playing"},
       ""},
      {"melody finish while not playing",
       [](MapGamesMgrTest&) {},
       [] { return M().FinishMelody(); },
       {"[MelodyMgr.FinishMelody] is not playing"},
       ""},
      {"melody practice with its function closed",
       closed(melodyF),
       [] { return M().MelodyPractice({}); },
       {"[MelodyMgr.MelodyPractice] Melody function is not open yet"},
       ""},
      {"melody ranking asks nothing of the function",
       closed(melodyF),
       [] { return M().MelodyRank(1); },
       {},
       "minigame::melody::msg::CMelodyRank"},
      {"poem enter: the team before the map",
       inTeamOffMap,
       [] { return P().EnterPoem(); },
       {"[PoemMgr.EnterPoem] can not enter when in team"},
       ""},
      {"poem enter",
       [](MapGamesMgrTest&) {},
       [] { return P().EnterPoem(); },
       {},
       "minigame::poem::msg::CEnterPoem"},
      {"poem leave off its map",
       [](MapGamesMgrTest& t) { t.place->map = kMelodyMap; },
       [] { return P().LeavePoem(); },
       {"[PoemMgr.LeavePoem] must in Poem map"},
       ""},
      {"poem start: closed",
       [](MapGamesMgrTest&) { Poem(false, 0); },
       [] { return P().StartPoem(); },
       {"[PoemMgr.StartPoem] is not open"},
       ""},
      {"poem start: no chance",
       [](MapGamesMgrTest&) { Poem(true, 1); },
       [] { return P().StartPoem(); },
       {"[PoemMgr.StartPoem] no chance today"},
       ""},
      {"poem pick with its function closed",
       closed(poemF),
       [] { return P().PoemPickWord(0); },
       {"[PoemMgr.PoemPickWord] Poem function is not open yet"},
       ""},
      {"poem pick before the start",
       [](MapGamesMgrTest&) { Poem(true, 0); },
       [] { return P().PoemPickWord(0); },
       {"[PoemMgr.PoemPickWord] is not playing"},
       ""},
      {"poem my rank",
       closed(poemF),
       [] { return P().MyPoemRank(); },
       {},
       "minigame::poem::msg::CMyPoemRank"},
  };
  // The cases share one fixture, so the loop restores the place and clears both managers before
  // each setup. Without that, the open state left by "melody start", for one, would carry over
  // into the tap and finish cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place->closed.clear();
    place->team = hub::ITeam::NoTeam;
    place->map = kNormalMap;
    M().ClearRoleState();
    P().ClearRoleState();
    c.setup(*this);
    // Setups may play server messages, so whatever they logged or sent is dropped here. Both
    // checks below then speak of the request alone.
    Errors();
    OnlineMgr::Reset();
    EXPECT_EQ(c.request(), c.errors.empty());
    EXPECT_EQ(Errors(), c.errors);
    // An empty name is expected for every refusal, which proves that a refused request is not sent
    // either.
    EXPECT_EQ(Kept(), c.kept);
  }
}

TEST_F(MapGamesMgrTest, APickIsSentOnlyForACellOfTheGrid) {
  // The game must be open and started first; otherwise the pick would be refused as "is not
  // playing" and the index never looked at.
  Poem(true, 0);
  poem::SStartPoem{}.handle();
  struct Case {
    int index;
    bool sent;
  };
  // Both edges from either side: 0 and 5 are the first and last cells of the 2 by 3 grid, while -1
  // and 6 lie just outside it.
  for (const Case& c : {Case{-1, false}, Case{0, true}, Case{5, true}, Case{6, false}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(P().PoemPickWord(c.index), c.sent);
    auto sent = testsupport::TakeSent<poem::CPoemPickWord>();
    EXPECT_EQ(sent != nullptr, c.sent);
    if (sent) {
      EXPECT_EQ(sent->index, c.index);
    }
    // The refused index is part of the line, so 6 must give "index is invalid, index = 6".
    EXPECT_EQ(Errors(), c.sent ? Lines{}
                               : Lines{"[PoemMgr.PoemPickWord] index is invalid, index = " +
                                       std::to_string(c.index)});
  }
}

// Team state x map type -> the answer and the one line spoken.
TEST_F(MapGamesMgrTest, TheEntryQuestionSpeaksTheTeamBeforeTheMap) {
  struct Case {
    int team;
    int map;
    bool can;
    Lines said;
  };
  // The second row breaks both rules, in a team and on a battle map, yet expects the team's text
  // alone.
  const std::vector<Case> cases = {
      {hub::ITeam::NoTeam, kNormalMap, true, {}},
      {hub::ITeam::TeamLeader, kBattleMap, false, {"[speech] in a team"}},
      {hub::ITeam::TeamMember, kNormalMap, false, {"[speech] in a team"}},
      {hub::ITeam::NoTeam, kMelodyMap, false, {"[speech] not from a normal map"}},
  };
  // The function is not asked.
  place->closed = {cfg::Function::Melody, cfg::Function::Poem};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.team) + " on " + std::to_string(c.map));
    place->team = c.team;
    place->map = c.map;
    // Both games are asked through the hub, as other features would ask, and must give the same
    // answer and the same words.
    for (auto ask : {std::function<bool()>([] { return hub::Minigames().CanEnterMelody(); }),
                     std::function<bool()>([] { return hub::Minigames().CanEnterPoem(); })}) {
      // Drops earlier lines, so that what is read after the pumps was said by this question alone.
      Said();
      EXPECT_EQ(ask(), c.can);
      Pump(2);
      EXPECT_EQ(Said(), c.said);
      // Asking is only a question: even when the answer is yes, no enter request may go out.
      EXPECT_TRUE(Kept().empty());
    }
  }
}

// Each handler writes a line to one shared list, so the comparison at the end checks the events'
// order and arguments together, and an event raised twice or too often would show as an extra
// line.
TEST_F(MapGamesMgrTest, TheMelodysStateFollowsTheServerAndAClosePlayGoesOn) {
  Lines seen;
  MelodyEvent::OnStartMelody.Add([&] { seen.push_back("start"); });
  MelodyEvent::OnFinishMelody.Add([&](int score, int rank, const drop::msg::TotalDropInfo& d) {
    seen.push_back("finish " + std::to_string(score) + " " + std::to_string(rank) + " " +
                   std::to_string(d.mapDropInfo.size()));
  });
  MelodyEvent::OnMelodyPractice.Add(
      [&](int s) { seen.push_back("practice " + std::to_string(s)); });
  MelodyEvent::OnMyMelodyRank.Add([&](int r) { seen.push_back("mine " + std::to_string(r)); });
  MelodyEvent::OnMelodyRank.Add([&](const melody::SMelodyRank& r) {
    seen.push_back("page of " + std::to_string(r.melodyRoleInfos.size()));
  });
  MelodyEvent::OnEnterMelody.Add([&](int r) { seen.push_back("enter " + std::to_string(r)); });

  // The handlers are already listening, yet the expected list begins with "start": the state
  // message by itself raises none of these events.
  Melody(true, 0);
  EXPECT_EQ(M().MelodyCfgId(), 5);
  EXPECT_EQ(M().Score(), 70);
  EXPECT_EQ(hub::Minigames().MelodyProgress(), 0);
  melody::SStartMelody{}.handle();
  EXPECT_TRUE(M().IsPlaying());
  // The manager counts the play itself, from 0 to 1, without waiting for a new state message.
  EXPECT_EQ(M().Progress(), 1);
  EXPECT_EQ(hub::Minigames().MelodyProgress(), 1);
  // A second start is refused before any new state comes.
  EXPECT_FALSE(M().StartMelody());
  melody::SMelodyClosed{}.handle();
  EXPECT_FALSE(M().IsOpen());
  // Closing stops new starts but not the play under way, so the finish request right after it is
  // still accepted.
  EXPECT_TRUE(M().IsPlaying());
  EXPECT_TRUE(M().FinishMelody());
  EXPECT_EQ(Kept(), "minigame::melody::msg::CFinishMelody");
  melody::SFinishMelody finish;
  finish.score = 95;
  finish.rank = 3;
  // Indexing the map creates the entry. This one entry is the last number in "finish 95 3 1".
  finish.dropInfo.mapDropInfo[1].silver = 10;
  finish.handle();
  EXPECT_FALSE(M().IsPlaying());
  EXPECT_EQ(M().Score(), 95);
  melody::SMelodyPractice practice;
  practice.score = 40;
  practice.handle();
  melody::SMyMelodyRank mine;
  // A rank of 0 is passed on unchanged, not swallowed as if there were no answer.
  mine.rank = 0;
  mine.handle();
  melody::SMelodyRank{}.handle();
  melody::SEnterMelody enter;
  enter.result = melody::SEnterMelody::InTeam;
  enter.handle();
  melody::SLeaveMelody{}.handle();
  EXPECT_EQ(seen,
            (Lines{"start", "finish 95 3 1", "practice 40", "mine 0", "page of 0", "enter 1"}));

  // Before this call the progress is 1, the score 95 and the config id 5, so each zero below
  // proves a field that was really cleared.
  minigames::ClearMelodyState();
  EXPECT_EQ(M().Progress(), 0);
  EXPECT_EQ(M().Score(), 0);
  EXPECT_EQ(M().MelodyCfgId(), 0);
}

TEST_F(MapGamesMgrTest, ThePoemsStateFollowsTheServerAndALatePickRaisesNothing) {
  Lines seen;
  PoemEvent::OnStartPoem.Add([&] { seen.push_back("start"); });
  PoemEvent::OnPoemRiddle.Add([&](int index, int words) {
    seen.push_back("riddle " + std::to_string(index) + " of " + std::to_string(words));
  });
  PoemEvent::OnPoemPickWord.Add([&](bool right) { seen.push_back(right ? "right" : "wrong"); });
  PoemEvent::OnFinishPoem.Add(
      [&](int score, int rank, int correct, const drop::msg::TotalDropInfo&) {
        seen.push_back("finish " + std::to_string(score) + " " + std::to_string(rank) + " " +
                       std::to_string(correct));
      });
  PoemEvent::OnMyPoemRank.Add([&](int r) { seen.push_back("mine " + std::to_string(r)); });
  PoemEvent::OnPoemRank.Add([&](const poem::SPoemRank& r) {
    seen.push_back("page of " + std::to_string(r.poemRoleInfos.size()));
  });
  PoemEvent::OnEnterPoem.Add([&](int r) { seen.push_back("enter " + std::to_string(r)); });

  Poem(true, 0);
  EXPECT_EQ(hub::Minigames().PoemProgress(), 0);
  // Two starts in a row, the second during a play: each raises its event and each counts, taking
  // the progress from 0 to 2.
  poem::SStartPoem{}.handle();
  poem::SStartPoem{}.handle();
  EXPECT_EQ(P().Progress(), 2);
  EXPECT_TRUE(P().IsPlaying());
  poem::SPoemRiddle riddle;
  // Deliberately unlike the three words listed below. The event reports "riddle 1 of 2", so its
  // total comes from this field and not from the size of the list.
  riddle.wordNum = 2;
  riddle.riddleIndex = 1;
  riddle.poemCfgId = 12;
  riddle.listWord = {"明月", "清风", "白云"};
  riddle.listPinyin = {"ming2 yue4"};
  riddle.handle();
  EXPECT_EQ(P().ListWord(), (Lines{"明月", "清风", "白云"}));
  EXPECT_EQ(P().ListPinyin(), (Lines{"ming2 yue4"}));
  EXPECT_EQ(P().PoemCfgId(), 12);
  poem::SPoemPickWord pick;
  pick.correct = true;
  pick.handle();
  // The message still says correct, so a manager that ignored the result would add a second
  // "right" to the list.
  pick.result = poem::SPoemPickWord::Finishsed;
  pick.handle();  // judged after the end: no event
  poem::SPoemClosed{}.handle();
  EXPECT_FALSE(P().IsOpen());
  EXPECT_EQ(P().Score(), 30);
  poem::SFinishPoem finish;
  // The three numbers differ because the event passes them in another order than they are set
  // here: score, rank, correct, hence "finish 60 4 2".
  finish.correctNum = 2;
  finish.score = 60;
  finish.rank = 4;
  finish.handle();
  EXPECT_FALSE(P().IsPlaying());
  EXPECT_EQ(P().Score(), 60);
  // The riddle stays until the next one.
  EXPECT_EQ(P().PoemCfgId(), 12);
  poem::SMyPoemRank mine;
  mine.rank = 7;
  mine.handle();
  poem::SPoemRank{}.handle();
  poem::SEnterPoem{}.handle();
  poem::SLeavePoem{}.handle();
  EXPECT_EQ(seen, (Lines{"start", "start", "riddle 1 of 2", "right", "finish 60 4 2", "mine 7",
                         "page of 0", "enter 0"}));

  // The finish left the riddle in place, so the empty word list below is the work of this call.
  minigames::ClearPoemState();
  EXPECT_EQ(P().Progress(), 0);
  EXPECT_TRUE(P().ListWord().empty());
  EXPECT_FALSE(P().IsPlaying());
}

TEST_F(MapGamesMgrTest, AStartCountsTheProgressUpToTheTopOfItsRange) {
  // 2147483647, the largest progress the field can hold. One start takes 2147483646 up to it; a
  // start from the top must stay there, where a plain increment would overflow a signed integer.
  constexpr int kTop = std::numeric_limits<std::int32_t>::max();
  struct Case {
    int from, to;
  };
  for (const Case& c : {Case{kTop - 1, kTop}, Case{kTop, kTop}}) {
    SCOPED_TRACE(c.from);
    Melody(true, c.from);
    melody::SStartMelody{}.handle();
    EXPECT_EQ(M().Progress(), c.to);
    Poem(true, c.from);
    poem::SStartPoem{}.handle();
    EXPECT_EQ(P().Progress(), c.to);
  }
}

// --- The play's taps as the server receives them --------------------------------------------

class MelodyFramesTest : public MapGamesMgrTest {
 protected:
  // The managers and fakes are built first, then the connection is made. A fatal failure inside a
  // helper ends just that helper in GoogleTest, so the macro is needed to stop SetUp as well.
  void SetUp() override {
    MapGamesMgrTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The melody requests the server received, as (type, body) in order, up to a fence.
  std::vector<std::pair<std::int32_t, testsupport::Bytes>> Received() {
    // A poem request marks the end, so it cannot be mistaken for a melody frame, and no test here
    // sends page -7 itself.
    poem::CPoemRank fence;
    fence.page = -7;
    std::vector<std::pair<std::int32_t, testsupport::Bytes>> out;
    // 0x24 selects the melody family, whose ids are built on 0x2400000. Each call starts after the
    // frames already taken: the second list in the test below does not repeat the start request.
    for (const auto& f : testsupport::FramesBefore(server, fence, 0x24))
      out.emplace_back(f.type, f.body);
    return out;
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(MelodyFramesTest, TapsBeforeTheStartsAnswerAreKeptAndSentInOrderAfterIt) {
  using testsupport::Ints;
  using Frames = std::vector<std::pair<std::int32_t, testsupport::Bytes>>;
  Melody(true, 0);
  // From here until the confirmation the play is requested but not begun. Taps are already
  // accepted in this gap, unlike those made with no start asked for, which are refused as "is not
  // playing".
  ASSERT_TRUE(M().StartMelody());
  EXPECT_TRUE(M().MelodyAction(900, 1));
  EXPECT_TRUE(M().MelodyAction(400, 0));  // kept in the order tapped, not by time
  // Both taps answered true, yet the server has seen the start request alone.
  EXPECT_EQ(Received(), (Frames{{melody::CStartMelody::TYPE, {}}}));
  // The confirmation releases the kept taps, 900 and then 400. The tap at 1500 comes later and
  // must follow them.
  melody::SStartMelody{}.handle();
  EXPECT_TRUE(M().MelodyAction(1500, 0));
  // Practice taps travel in one message, not one each. Time 2000 occurs twice, so the body counts
  // 2 taps: 2000 with the later action 0, then 500 with 0.
  EXPECT_TRUE(M().MelodyPractice({{2000, 1}, {500, 0}, {2000, 0}}));
  EXPECT_EQ(Received(), (Frames{{melody::CMelodyAction::TYPE, Ints({900, 1})},
                                {melody::CMelodyAction::TYPE, Ints({400, 0})},
                                {melody::CMelodyAction::TYPE, Ints({1500, 0})},
                                {melody::CMelodyPractice::TYPE, Ints({2, 2000, 0, 500, 0})}}));
  // No tap was refused or reported on the way, whether kept or sent at once.
  EXPECT_TRUE(Errors().empty());
}

}  // namespace map_games_mgr_test
