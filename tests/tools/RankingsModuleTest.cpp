// The local game server's rankings module: every board's pages with the role in its place and
// an empty page past the list, the own place on each board, the factions' one page, and the
// single ranking announced at the login (its week in the zone the client reads it in), paged up
// to its limit and with the own standing packed; a page whose places do not fit a reply is
// refused on every board.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "common/game_server/GameCore.h"
#include "features/rankings/SingleRankMsg.h"
#include "net/ContestMsg.h"
#include "net/RankMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
// Declared by hand because the test needs only this factory, whose address InstallModules takes to
// build the module.
std::unique_ptr<GameModule> MakeRankingsModule();
}

namespace rankings_module_test {

namespace {

using namespace rank::msg;
namespace single = operation::singlerank::msg;

// Installs the rankings module alone over a minimal world, so a login or request brings no
// messages from other modules and the tests can demand exactly one reply.
class RankingsModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("rankings_module_test_");
    std::filesystem::create_directories(root / "data");
    const std::filesystem::path world = root / "world";
    moduletest::WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    moduletest::WriteFile(world / "tables" / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    moduletest::WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    // The table has no rows, yet the login test expects the ranking of type 0 to be announced, so
    // the announcement must not depend on a row here.
    moduletest::WriteFile(world / "tables" / "SingleRankCfg.json", "[]");
    InstallModules(world, {&tools::MakeRankingsModule});
  }
  // Null means no reply, several replies or one of another class. The message stays owned by the
  // sent list, so read the result before the next request replaces it.
  template <class Reply>
  const Reply* One(const Net::Message& request) {
    const auto& sent = Ask(request);
    return sent.size() == 1 ? dynamic_cast<const Reply*>(sent[0].get()) : nullptr;
  }
  // Inside this template the name Ask is the request type and hides the fixture's Ask method, so
  // the request goes out through One.
  template <class Ask, class Reply>
  std::vector<std::int64_t> PageIds(int page) {
    Ask m;
    m.page = page;
    const Reply* r = One<Reply>(m);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the null is guarded below. Without this check a missing reply would look like an empty
    // page.
    EXPECT_NE(r, nullptr);
    std::vector<std::int64_t> ids;
    if (r != nullptr)
      for (const auto& e : r->otherRoleInfos) ids.push_back(e.roleId);
    return ids;
  }
};

TEST_F(RankingsModuleTest, EveryBoardPagesTheSampleWithTheRoleInItsPlace) {
  // Pages count from 0 and hold ten places, so page 1 starts at place 11. Its five entries make
  // fifteen in all, and the role at index 2 stands at 10 + 2 + 1 = 13, the own place the other
  // tests expect.
  const std::vector<std::int64_t> second = {94011, 94012, 10001, 94013, 94014};
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((PageIds<CLevelRank, SLevelRank>(0).size()), 10u);
  EXPECT_EQ((PageIds<CLevelRank, SLevelRank>(1)), second);
  EXPECT_TRUE((PageIds<CLevelRank, SLevelRank>(2).empty()));
  EXPECT_EQ((PageIds<CCombatRank, SCombatRank>(1)), second);
  EXPECT_EQ((PageIds<CGoldRank, SGoldRank>(1)), second);
  EXPECT_EQ((PageIds<CSilverRank, SSilverRank>(1)), second);
  // This request also carries a school, which PageIds cannot set, so it is built by hand.
  CMenpaiCombatRank school;
  school.menpai = 2;
  school.page = 1;
  const auto* s = One<SMenpaiCombatRank>(school);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->menpai, 2);
  EXPECT_EQ(s->otherRoleInfos.size(), 5u);
  EXPECT_EQ(s->otherRoleInfos[2].roleName, "行者");
}

TEST_F(RankingsModuleTest, TheOwnPlaceIsTheSameOnEveryBoard) {
  ASSERT_NE(One<SMyLevelRank>(CMyLevelRank{}), nullptr);
  EXPECT_EQ(One<SMyLevelRank>(CMyLevelRank{})->myRank, 13);
  EXPECT_EQ(One<SMyCombatRank>(CMyCombatRank{})->myRank, 13);
  EXPECT_EQ(One<SMyGoldRank>(CMyGoldRank{})->myRank, 13);
  EXPECT_EQ(One<SMySilverRank>(CMySilverRank{})->myRank, 13);
  EXPECT_EQ(One<SMyMenpaiCombatRank>(CMyMenpaiCombatRank{})->myRank, 13);
}

TEST_F(RankingsModuleTest, TheContestBoardListsTheSameRolesByFallingPoints) {
  contest::msg::CContestRank m;
  m.page = 1;
  const auto* page = One<contest::msg::SContestRank>(m);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->rankFrom, 11);
  std::vector<std::int64_t> ids;
  for (const auto& e : page->listContestRankRoleInfo) ids.push_back(e.roleId);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{94011, 94012, 10001, 94013, 94014}));
  // Index 0 is place 11 and index 2 is place 13, so 1450 and 1350 fit a fall of 50 points a place.
  EXPECT_EQ(page->listContestRankRoleInfo[0].point, 1450);
  EXPECT_EQ(page->listContestRankRoleInfo[2].point, 1350);
  m.page = 2;
  EXPECT_TRUE(One<contest::msg::SContestRank>(m)->listContestRankRoleInfo.empty());
  ASSERT_NE(One<contest::msg::SMyContestRank>(contest::msg::CMyContestRank{}), nullptr);
  EXPECT_EQ(One<contest::msg::SMyContestRank>(contest::msg::CMyContestRank{})->rank, 13);
}

TEST_F(RankingsModuleTest, TheFactionsHaveOnePage) {
  CFactionRank m;
  ASSERT_NE(One<SFactionRank>(m), nullptr);
  EXPECT_EQ(One<SFactionRank>(m)->factionInfos.size(), 3u);
  m.page = 1;
  EXPECT_TRUE(One<SFactionRank>(m)->factionInfos.empty());
}

TEST_F(RankingsModuleTest, TheSingleRankingIsAnnouncedPagedAndStandsTheRole) {
  // Drops whatever was sent earlier, so the count below covers the login alone.
  core->sent.clear();
  core->RoleLoggedIn(c, *core->RoleOf(c));
  ASSERT_EQ(core->sent.size(), 1u);
  const auto* now = dynamic_cast<const single::SCurSingleRank*>(core->sent[0].get());
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->type, 0);
  EXPECT_TRUE(now->show);
  EXPECT_LT(now->startTime, now->endTime);
  single::CSingleRank page;
  const auto* first = One<single::SSingleRank>(page);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->listSingleRankRoleInfos.size(), 10u);
  EXPECT_EQ(first->listSingleRankRoleInfos[0].level, 60);
  EXPECT_EQ(first->listSingleRankRoleInfos[0].exp, 50);
  // Page 20 would start at place 201, far past the list, and still gets a reply, only an empty
  // one.
  page.page = 20;
  EXPECT_TRUE(One<single::SSingleRank>(page)->listSingleRankRoleInfos.empty());
  single::CMySingleRank mine;
  const auto* me = One<single::SMySingleRank>(mine);
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->myRank, 13);
  // The level sits in the upper 32 bits and the experience in the lower: 19 * 4294967296 + 50 =
  // 81604378674. Comparing such values ranks by level first and by experience within a level.
  EXPECT_EQ(me->myValue, (std::int64_t{19} << 32) | 50);
  // A ranking that does not run is still answered, with place 0 for unranked.
  mine.type = 3;
  EXPECT_EQ(One<single::SMySingleRank>(mine)->myRank, 0) << "only the level ranking runs";
}

TEST_F(RankingsModuleTest, TheSingleRankingsWeekIsReadInTheServersZone) {
  // Set before the login, which works out the week. The week crosses the new year, from 29
  // December 2026 to 5 January 2027 in UTC.
  now = 1798815900;  // 1 January 2027, 15:05 UTC
  core->sent.clear();
  core->RoleLoggedIn(c, *core->RoleOf(c));
  const auto* cur = moduletest::Find<single::SCurSingleRank>(core->sent);
  ASSERT_NE(cur, nullptr);
  // The client takes the zone off: three days before the clock to four days after.
  const auto day = std::int64_t{86400};
  const auto t = static_cast<std::int64_t>(now);
  // Both sides go through the client's time helpers, so a start sent without the zone added would
  // differ wherever the zone is not UTC.
  EXPECT_EQ(Utils::GetOneTimeWithTimeZone(cur->startTime, false, false),
            Utils::GetOneTime(t - 3 * day, false, false));
  EXPECT_EQ(Utils::GetOneTimeWithTimeZone(cur->endTime, false, false),
            Utils::GetOneTime(t + 4 * day, false, false));
}

// A board's request of a page.
template <class Ask>
std::unique_ptr<Net::Message> PageAsk(std::int32_t page) {
  // Returning the base class gives every instantiation the same signature, so the boards fit in
  // one table of function pointers.
  auto m = std::make_unique<Ask>();
  m->page = page;
  return m;
}

TEST_F(RankingsModuleTest, APageWhosePlacesDoNotFitIsRefusedOnEveryBoard) {
  const std::pair<const char*, std::unique_ptr<Net::Message> (*)(std::int32_t)> boards[] = {
      {"level", &PageAsk<CLevelRank>},
      {"combat", &PageAsk<CCombatRank>},
      {"gold", &PageAsk<CGoldRank>},
      {"silver", &PageAsk<CSilverRank>},
      {"school", &PageAsk<CMenpaiCombatRank>},
      {"contest", &PageAsk<contest::msg::CContestRank>},
      {"single", &PageAsk<single::CSingleRank>}};
  // Pages whose first place (page * 10 + 1) wraps an int32 into the list, before it or below.
  const std::int32_t hostile[] = {std::numeric_limits<std::int32_t>::max(), 214748365, 429496729,
                                  std::numeric_limits<std::int32_t>::min()};
  // In 32 bits the first places would become -9, -2147483645, -5 and 1, in the order listed. The
  // last is the worst: the lowest page would pass for the top of the list.
  for (const auto& [board, ask] : boards)
    for (const std::int32_t page : hostile) {
      // The same pages are tried on every board, so a refusal logged for an earlier board would
      // otherwise satisfy the check.
      core->lines.clear();
      EXPECT_TRUE(Ask(*ask(page)).empty()) << board << " board, page " << page;
      EXPECT_TRUE(core->Logged("refused: page " + std::to_string(page)))
          << board << " board, page " << page;
    }
  // The last page whose places fit is answered, empty.
  CLevelRank last;
  // 214748364 * 10 + 1 = 2147483641 is still within an int32's 2147483647, while the next page
  // would start at 2147483651.
  last.page = 214748364;
  const auto* page = One<SLevelRank>(last);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->rankFrom, 2147483641);
  EXPECT_TRUE(page->otherRoleInfos.empty());
}

}  // namespace

}  // namespace rankings_module_test
