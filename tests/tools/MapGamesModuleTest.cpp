// The local game server's melody and poem modules: the state told at the login, the games' maps
// entered and left (a second entry refused as InTeam), the taps scored against the hint beats'
// windows, one scored play a day with its score, place and silver, the twelve ranked sample roles
// in pages of ten with the role among them once it has a score (a page whose ranks do not fit a
// reply refused), a play's taps held as no more than its beats, and the poem's riddles with their
// picks judged in order, a riddle given up after three wrong picks, and the play's end.

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#define MAP_GAMES_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAP_GAMES_TEST_ASAN 1
#endif
#endif
#ifdef MAP_GAMES_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/minigames/map_games/MelodyMsg.h"
#include "features/minigames/map_games/PoemMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeMelodyModule();
std::unique_ptr<GameModule> MakePoemModule();
}  // namespace tools

namespace map_games_module_test {

namespace {

namespace melody = minigame::melody::msg;
namespace poem = minigame::poem::msg;
using moduletest::Find;
using moduletest::WriteFile;
using V = std::vector<std::string>;

// The bytes the process holds on its heap now.
std::size_t HeapInUse() {
#ifdef MAP_GAMES_TEST_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#endif
}

class MapGamesModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("map_games_module_test_");
    const auto world = root / "world";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(world / "tables" / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2, "bornZ": 3},
      {"id": 28, "type": 6, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 29, "type": 7, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(world / "tables" / "Consts.json",
              R"({"MELODY_CONSTANT_CFG_ID": 1, "POEM_CONSTANT_CFG_ID": 1})");
    // Hint beats at 1000 (left) and 2000 (right: the later of its time); the window of a beat
    // is [beat − 500, beat + 100].
    WriteFile(world / "tables" / "MelodyCfg.json",
              R"([{"id": 5, "duration": 3000, "listMelodySection": [1]}])");
    WriteFile(world / "tables" / "MelodySectionCfg.json",
              R"([{"id": 1, "listMelodyKeyAction": [1, 2, 3, 4]}])");
    WriteFile(world / "tables" / "MelodyKeyActionCfg.json", R"([
      {"id": 1, "time": 1000, "action": 0, "keyAudioCfgId": 9, "volume": 1},
      {"id": 2, "time": 2000, "action": 0, "keyAudioCfgId": 9, "volume": 1},
      {"id": 3, "time": 2000, "action": 1, "keyAudioCfgId": 9, "volume": 1},
      {"id": 4, "time": 1500, "action": 2, "keyAudioCfgId": 9, "volume": 1}])");
    WriteFile(world / "tables" / "MelodyConstantCfg.json",
              R"([{"id": 1, "mapCfgId": 28, "offsetTimeLeft": 0, "offsetTimeRight": 600,
                   "hintAheadOfTime": 500}])");
    WriteFile(world / "tables" / "PoemConstantCfg.json",
              R"([{"id": 1, "mapCfgId": 29, "riddleNum": 2, "row": 2, "col": 3,
                   "pickTimeInterval": 500}])");
    WriteFile(world / "tables" / "PoemCfg.json", R"([
      {"id": 40, "listRightWord": [{"word": "床", "pinyin": "chuang2"},
                                   {"word": "前", "pinyin": "qian2"}]},
      {"id": 41, "listRightWord": [{"word": "明", "pinyin": "ming2"},
                                   {"word": "月", "pinyin": "yue4"},
                                   {"word": "光", "pinyin": "guang1"}]}])");
    InstallModules(world,
                   {&tools::MakeRoleModule, &tools::MakeMelodyModule, &tools::MakePoemModule});
  }
  // Class names, an SEnterMap as "SEnterMap <map>".
  V Names(const Net::Message& request) {
    V out;
    for (const auto& m : Ask(request)) {
      if (const auto* moved = dynamic_cast<const role::msg::SEnterMap*>(m.get()))
        out.push_back("SEnterMap " + std::to_string(moved->mapCfgId));
      else
        out.push_back(m->className());
    }
    return out;
  }
  int Practice(const std::vector<melody::MelodyTap>& taps) {
    melody::CMelodyPractice m;
    for (const auto& t : taps) m.Put(t.time, t.action);
    const auto* reply = Find<melody::SMelodyPractice>(Ask(m));
    return reply ? reply->score : -1;
  }
  poem::SPoemPickWord Pick(int index) {
    poem::CPoemPickWord m;
    m.index = index;
    const auto& sent = Ask(m);
    last = sent;
    const auto* reply = Find<poem::SPoemPickWord>(sent);
    return reply ? *reply : poem::SPoemPickWord{};
  }

  std::vector<std::shared_ptr<Net::Message>> last;
};

TEST_F(MapGamesModuleTest, TheLoginTellsBothGamesAndTheirMapsAreEnteredAndLeft) {
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  const auto* m = Find<melody::SMelody>(core->sent);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->melodyCfgId, 5);
  EXPECT_TRUE(m->open);
  EXPECT_EQ(m->progress, 0);
  const auto* p = Find<poem::SPoem>(core->sent);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->open);

  EXPECT_EQ(Names(melody::CEnterMelody{}),
            (V{"minigame::melody::msg::SEnterMelody", "SEnterMap 28"}));
  // Already there: refused as InTeam, the role stays.
  const auto* again = Find<melody::SEnterMelody>(Ask(melody::CEnterMelody{}));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->result, melody::SEnterMelody::InTeam);
  EXPECT_EQ(Names(melody::CLeaveMelody{}),
            (V{"minigame::melody::msg::SLeaveMelody", "SEnterMap 1"}));
  EXPECT_EQ(Names(poem::CEnterPoem{}), (V{"minigame::poem::msg::SEnterPoem", "SEnterMap 29"}));
  EXPECT_EQ(Names(poem::CLeavePoem{}), (V{"minigame::poem::msg::SLeavePoem", "SEnterMap 1"}));
}

TEST_F(MapGamesModuleTest, AWorldWithoutTheGamesTablesTellsNothingAtTheLogin) {
  moduletest::WriteFile(root / "bare" / "world.json", R"({"firstMap": 1})");
  moduletest::WriteFile(root / "bare" / "tables" / "MapCfg.json",
                        R"([{"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1}])");
  moduletest::WriteFile(root / "bare" / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
  modules.clear();
  core.reset();
  InstallModules(root / "bare",
                 {&tools::MakeRoleModule, &tools::MakeMelodyModule, &tools::MakePoemModule});
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  EXPECT_EQ(Find<melody::SMelody>(core->sent), nullptr);
  EXPECT_EQ(Find<poem::SPoem>(core->sent), nullptr);
  // Nothing to start either.
  EXPECT_TRUE(Ask(melody::CStartMelody{}).empty());
  EXPECT_TRUE(Ask(poem::CStartPoem{}).empty());
}

TEST_F(MapGamesModuleTest, TapsScoreOnTheBeatsSideInsideItsWindowOncePerBeat) {
  struct Case {
    std::vector<melody::MelodyTap> taps;
    int score;
  } cases[] = {
      {{{500, 0}}, 10},
      {{{499, 0}}, 0},
      {{{1100, 0}}, 10},
      {{{1101, 0}}, 0},
      {{{800, 1}}, 0},
      {{{800, 0}, {900, 0}}, 10},
      {{{800, 0}, {1800, 1}}, 20},
      {{{1800, 0}}, 0},  // the later action of 2000 counts
      {{{1200, 1}}, 0},  // between the windows, by the accompaniment at 1500
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.taps.size()) + " taps from " +
                 std::to_string(c.taps.front().time));
    EXPECT_EQ(Practice(c.taps), c.score);
  }
}

TEST_F(MapGamesModuleTest, OnePlayADayIsScoredRankedAndRewarded) {
  // Before any play the role is unranked and the ranking holds the twelve sample roles.
  EXPECT_EQ(Find<melody::SMyMelodyRank>(Ask(melody::CMyMelodyRank{}))->rank, 0);
  // A finish without a start answers nothing.
  EXPECT_TRUE(Ask(melody::CFinishMelody{}).empty());
  EXPECT_EQ(Names(melody::CStartMelody{}), V{"minigame::melody::msg::SStartMelody"});
  EXPECT_TRUE(Ask(melody::CStartMelody{}).empty());  // the day's play is used
  for (auto [time, action] : {std::pair{700, 0}, std::pair{1900, 1}}) {
    melody::CMelodyAction tap;
    tap.time = time;
    tap.action = action;
    EXPECT_TRUE(Ask(tap).empty());
  }
  const auto* result = Find<melody::SFinishMelody>(Ask(melody::CFinishMelody{}));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->score, 20);
  EXPECT_EQ(result->rank, 13);  // below the twelve sample roles (300 down to 80)
  ASSERT_EQ(result->dropInfo.mapDropInfo.size(), 1u);
  EXPECT_EQ(result->dropInfo.mapDropInfo.at(1).silver, 300);  // 100 a play, 10 a point
  EXPECT_FALSE(core->Logged("is not credited"));
  EXPECT_EQ(Find<melody::SMyMelodyRank>(Ask(melody::CMyMelodyRank{}))->rank, 13);
  // The day's play is stored; the next day counts again.
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  EXPECT_EQ(Find<melody::SMelody>(core->sent)->progress, 1);
  EXPECT_EQ(Find<melody::SMelody>(core->sent)->score, 20);
  now += 86400;
  EXPECT_EQ(Names(melody::CStartMelody{}), V{"minigame::melody::msg::SStartMelody"});
}

// A play's end stores its score and pays its silver in one write, in both games.
TEST_F(MapGamesModuleTest, APlaysScoreAndItsSilverAreOneWrite) {
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    const auto score = [&](const char* game) {
      return role.contains(game) ? role.at(game).value("score", 0) : 0;
    };
    return "silver " + std::to_string(role.at("info").value("silver", 0)) + ", melody " +
           std::to_string(score("melody")) + ", poem " + std::to_string(score("poem"));
  };
  Ask(melody::CStartMelody{});
  melody::CMelodyAction tap;
  tap.time = 700;
  tap.action = 0;
  Ask(tap);
  EXPECT_EQ(Writes(show, [&] { Ask(melody::CFinishMelody{}); }),
            V{"silver 200, melody 10, poem 0"});
  Ask(poem::CStartPoem{});
  Pick(0);
  Pick(1);
  Pick(4);
  Pick(5);
  EXPECT_EQ(Writes(show, [&] { Pick(3); }), V{"silver 800, melody 10, poem 50"});
}

TEST_F(MapGamesModuleTest, APlayEndsWithItsConnection) {
  EXPECT_EQ(Names(melody::CStartMelody{}), V{"minigame::melody::msg::SStartMelody"});
  ASSERT_FALSE(Ask(poem::CStartPoem{}).empty());
  Closed(c);
  // Nothing is kept of the connection: neither play runs on its id.
  EXPECT_TRUE(Ask(melody::CFinishMelody{}).empty());
  EXPECT_TRUE(core->Logged("[MelodyModule.Finish] connection 1: no play runs"));
  EXPECT_EQ(Pick(0).result, poem::SPoemPickWord::Finishsed);
}

TEST_F(MapGamesModuleTest, TheRankingComesInPagesOfTen) {
  struct Case {
    int page;
    std::size_t rows;
    std::int32_t result;
    std::string first;
  } cases[] = {{0, 10, melody::SMelodyRank::Success, "萧远"},
               {1, 2, melody::SMelodyRank::Success, "程远"},
               {2, 0, melody::SMelodyRank::NoPage, ""},
               {-1, 0, melody::SMelodyRank::NoPage, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    melody::CMelodyRank m;
    m.page = c.page;
    const auto* page = Find<melody::SMelodyRank>(Ask(m));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->melodyRoleInfos.size(), c.rows);
    EXPECT_EQ(page->result, c.result);
    if (!c.first.empty()) {
      EXPECT_EQ(page->melodyRoleInfos[0].otherRoleInfo.roleName, c.first);
    }
  }
}

TEST_F(MapGamesModuleTest, APageWhoseRanksDoNotFitIsRefusedInBothGames) {
  for (const std::int32_t page : {std::numeric_limits<std::int32_t>::max(), 214748365, 429496729,
                                  std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(page);
    melody::CMelodyRank tune;
    tune.page = page;
    poem::CPoemRank poems;
    poems.page = page;
    for (const Net::Message* ask : std::initializer_list<const Net::Message*>{&tune, &poems}) {
      core->lines.clear();
      EXPECT_TRUE(Ask(*ask).empty()) << ask->className();
      EXPECT_TRUE(core->Logged("refused: page " + std::to_string(page))) << ask->className();
    }
  }
}

TEST_F(MapGamesModuleTest, APlayHoldsNoMoreThanItsBeatsHoweverManyTapsItSends) {
  ASSERT_EQ(Names(melody::CStartMelody{}), V{"minigame::melody::msg::SStartMelody"});
  melody::CMelodyAction tap;
  tap.action = 1;
  tap.time = 1800;  // answers the right beat at 2000
  Ask(tap);
  const std::size_t before = HeapInUse();
  // Two hundred thousand taps that answer nothing (outside every window) ...
  tap.time = 5000;
  for (int i = 0; i < 200000; ++i) Ask(tap);
  const std::size_t after = HeapInUse();
  EXPECT_LT(after, before + 64 * 1024) << "the play grew by " << after - before << " bytes";
  // ... and a late tap that answers the left beat at 1000 still counts.
  tap.time = 700;
  tap.action = 0;
  Ask(tap);
  const auto* result = Find<melody::SFinishMelody>(Ask(melody::CFinishMelody{}));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->score, 20);
}

TEST_F(MapGamesModuleTest, ThePoemsPicksAreJudgedInOrderAndThePlayEndsAfterItsRiddles) {
  EXPECT_EQ(Names(poem::CStartPoem{}),
            (V{"minigame::poem::msg::SStartPoem", "minigame::poem::msg::SPoemRiddle"}));
  // A second start the same day is refused.
  EXPECT_TRUE(Ask(poem::CStartPoem{}).empty());
  // The first riddle: its two right words, then decoys up to the six cells.
  EXPECT_FALSE(Pick(1).correct);  // out of order: wrong, the riddle starts again
  EXPECT_TRUE(Pick(0).correct);
  const poem::SPoemPickWord second = Pick(1);
  EXPECT_TRUE(second.correct);
  EXPECT_EQ(second.result, poem::SPoemPickWord::Success);
  const auto* next = Find<poem::SPoemRiddle>(last);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->riddleIndex, 1);
  EXPECT_EQ(next->poemCfgId, 41);
  EXPECT_EQ(next->wordNum, 3);
  EXPECT_EQ(next->listWord, (V{"明", "月", "光", "风", "雪", "花"}));
  EXPECT_EQ(next->listPinyin.size(), 6u);
  // Three wrong picks give the riddle up; it was the last: the play ends.
  EXPECT_FALSE(Pick(4).correct);
  EXPECT_FALSE(Pick(5).correct);
  EXPECT_FALSE(Pick(3).correct);
  const auto* finish = Find<poem::SFinishPoem>(last);
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->correctNum, 1);
  EXPECT_EQ(finish->score, 50);
  EXPECT_EQ(finish->rank, 11);  // before the sample role of the same 50, by role id
  EXPECT_EQ(finish->dropInfo.mapDropInfo.at(1).silver, 600);
  EXPECT_FALSE(core->Logged("is not credited"));
  // After the end a pick is not judged.
  EXPECT_EQ(Pick(0).result, poem::SPoemPickWord::Finishsed);
  EXPECT_EQ(Find<poem::SMyPoemRank>(Ask(poem::CMyPoemRank{}))->rank, 11);
}

}  // namespace

}  // namespace map_games_module_test
