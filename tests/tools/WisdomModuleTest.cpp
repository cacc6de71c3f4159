// The local game server's wisdom module: the login's books; a purchase refused for the wisdom
// level or the items and made with them; a study checked, started and timed on the server's
// clock, ended when its time runs out (the level and the experience rise) or shortened with the
// book's item (more than needed asks for a confirmation, which takes only what is needed); the
// wisdom level by experience. The module is installed with a bag over a small world written by
// the test, on the test's clock; the sample world's books are checked at the end.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/minigames/wisdom/WisdomMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeWisdomModule();
}

namespace wisdom_module_test {

namespace {

namespace fs = std::filesystem;
using namespace wisdom::msg;
using moduletest::Find;
using moduletest::WriteFile;
using V = std::vector<std::string>;

constexpr std::int32_t kInk = 50;

class WisdomModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("wisdom_module_test_");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "Consts.json",
              R"({"WISDOM_ONEEXP_SECONDS": 60, "WISDOM_ONEITEM_REDUCETIME": 100})");
    WriteFile(tables / "BookCfg.json", R"([
      {"id": 1, "category": 1, "itemid": 50, "itemnum": 2},
      {"id": 2, "category": 2, "itemid": 50, "itemnum": 1},
      {"id": 3, "category": 2, "itemid": 50, "itemnum": 1}])");
    // Book 1 has two levels of 600 seconds; book 2 one level only.
    WriteFile(tables / "BookLevelCfg.json", R"([
      {"id": 1, "bookid": 1, "booklevel": 1, "needtime": 600},
      {"id": 2, "bookid": 1, "booklevel": 2, "needtime": 600},
      {"id": 3, "bookid": 2, "booklevel": 1, "needtime": 600}])");
    WriteFile(world / "wisdom.json",
              R"({"levelExp": [0, 10, 40], "books": [{"bookid": 3, "needwisdomlevel": 2}]})");
  }
  void Install(const fs::path& world) {
    InstallModules(world, {&tools::MakeWisdomModule},
                   [this](moduletest::StoredCore& k) { k.KeepsItems(bag); });
  }
  // What a request sends: "SChangeBookInfo book level state", the results, others by name.
  V Ask(const Net::Message& request) {
    ModuleFixture::Ask(request);
    V out;
    for (const auto& m : core->sent) {
      if (const auto* ch = dynamic_cast<const SChangeBookInfo*>(m.get()))
        out.push_back("SChangeBookInfo " + std::to_string(ch->bookid) + " " +
                      std::to_string(ch->bookinfo.booklevel) + " " +
                      std::to_string(ch->bookinfo.bookstate));
      else if (const auto* b = dynamic_cast<const SBuyBook*>(m.get()))
        out.push_back("SBuyBook " + std::to_string(b->result) + " " +
                      std::to_string(b->needwisdomlevel));
      else if (const auto* p = dynamic_cast<const SPreStudy*>(m.get()))
        out.push_back("SPreStudy " + std::to_string(p->result));
      else if (const auto* k = dynamic_cast<const SKillTime*>(m.get()))
        out.push_back("SKillTime " + std::to_string(k->result));
      else if (const auto* l = dynamic_cast<const SLeftStudyTime*>(m.get()))
        out.push_back("SLeftStudyTime " + std::to_string(l->lefttime));
      else if (const auto* w = dynamic_cast<const SCheckWisdom*>(m.get()))
        out.push_back("SCheckWisdom " + std::to_string(w->level) + " " +
                      std::to_string(w->needexp));
      else
        out.push_back(m->className());
    }
    return out;
  }
  template <class M>
  V Book(std::int32_t bookid) {
    M m;
    m.bookid = bookid;
    return Ask(m);
  }
  template <class M>
  V Kill(std::int32_t num, std::int32_t item = kInk) {
    M m;
    m.bookid = 1;
    m.itemId = item;
    m.num = num;
    return Ask(m);
  }

  moduletest::CountingBag bag;
};

TEST_F(WisdomModuleTest, ALoginListsEveryBookAndAPurchaseNeedsItsLevelAndItems) {
  Install(root / "world");
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  const auto* all = Find<SAllBooks>(core->sent);
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->bookInfoList.size(), 3u);
  EXPECT_EQ(all->bookInfoList[1].category, 2);
  EXPECT_EQ(all->bookInfoList[1].bookstate, 1);
  EXPECT_EQ(Book<CBuyBook>(3), V{"SBuyBook 1 2"});
  EXPECT_EQ(Book<CBuyBook>(1), V{"SBuyBook 0 0"});
  bag.held[kInk] = 3;
  EXPECT_EQ(Book<CBuyBook>(1), (V{"SChangeBookInfo 1 1 2", "SBuyBook 2 0"}));
  EXPECT_EQ(bag.held[kInk], 1);
  EXPECT_EQ(Book<CPreStudy>(3), V{"SPreStudy -1"}) << "a book not bought";
}

TEST_F(WisdomModuleTest, AStudyRunsOnTheClockAndItsEndRaisesTheLevelAndTheExperience) {
  Install(root / "world");
  bag.held[kInk] = 10;
  Book<CBuyBook>(1);
  Book<CBuyBook>(2);
  EXPECT_EQ(Book<CPreStudy>(1), V{"SPreStudy 3"});
  EXPECT_EQ(Book<CPreStudy>(2), V{"SPreStudy 2"}) << "book 2 has no level above 1";
  EXPECT_EQ(Book<CStartStudy>(1), (V{"SChangeBookInfo 1 1 3", "wisdom::msg::SStartStudy"}));
  EXPECT_EQ(Book<CPreStudy>(2), V{"SPreStudy 1"}) << "another book is studied";
  now += 100.5;
  EXPECT_EQ(Book<CLeftStudyTime>(1), V{"SLeftStudyTime 500"});
  EXPECT_EQ(Book<CLeftStudyTime>(2), V{"SLeftStudyTime 0"});
  now += 499.5;
  // The tick sees the end: level 2, 600 / 60 = 10 experience, wisdom level 2.
  core->sent.clear();
  core->Ticked(c, *core->role);
  ASSERT_NE(Find<SChangeBookInfo>(core->sent), nullptr);
  EXPECT_EQ(Find<SChangeBookInfo>(core->sent)->bookinfo.booklevel, 2);
  EXPECT_EQ(Ask(CCheckWisdom{}), V{"SCheckWisdom 2 30"});
  EXPECT_EQ(Book<CPreStudy>(1), V{"SPreStudy 2"}) << "level 2 is the last";
}

// A book bought for its items, and a study shortened to its end by them (the time, the level and
// the experience), are each one write with the items taken.
TEST_F(WisdomModuleTest, ABooksItemsAndWhatTheyBuyAreOneWrite) {
  Install(root / "world");
  bag.held[kInk] = 12;
  bag.store = core.get();
  const auto show = [this] {
    return "ink " + std::to_string(bag.held[kInk]) + " " + WrittenRole("u").at("wisdom").dump();
  };
  ExpectOneWriteEach(show, {
                               {"a book bought", {}, [&] { Book<CBuyBook>(1); }},
                               {"the study ended by items", [&] { Book<CStartStudy>(1); },
                                [&] { Kill<CKillTime>(6); }},
                           });
  EXPECT_EQ(bag.held[kInk], 4);
  EXPECT_EQ(Ask(CCheckWisdom{}), V{"SCheckWisdom 2 30"});
}

TEST_F(WisdomModuleTest, AShorteningTakesTheItemsTheTimeNeedsAndAskedForMoreConfirms) {
  Install(root / "world");
  bag.held[kInk] = 12;
  Book<CBuyBook>(1);
  Book<CStartStudy>(1);
  EXPECT_EQ(bag.held[kInk], 10);
  // 600 seconds left at 100 an item: 6 items end it.
  EXPECT_EQ(Kill<CKillTime>(2), V{"SKillTime 2"});
  EXPECT_EQ(bag.held[kInk], 8);
  EXPECT_EQ(Kill<CKillTime>(5), V{"SKillTime 1"});
  EXPECT_EQ(bag.held[kInk], 8) << "nothing is taken before the confirmation";
  EXPECT_EQ(Kill<CKillTime>(1, 99), V{"SKillTime 0"}) << "not the book's item";
  bag.held[kInk] = 0;
  EXPECT_EQ(Kill<CKillTime>(1), V{"SKillTime 0"}) << "too few held";
  bag.held[kInk] = 8;
  EXPECT_EQ(Kill<CTwiceKillTime>(5), (V{"SChangeBookInfo 1 2 2", "wisdom::msg::STwiceKillTime"}));
  EXPECT_EQ(bag.held[kInk], 4) << "only the four the time needed";
  EXPECT_EQ(Kill<CKillTime>(1), V{"SKillTime 3"}) << "no study runs";
}

TEST_F(WisdomModuleTest, TheItemsTheTimeNeedsEndTheStudyAtOnce) {
  Install(root / "world");
  bag.held[kInk] = 8;
  Book<CBuyBook>(1);
  Book<CStartStudy>(1);
  EXPECT_EQ(Kill<CKillTime>(6), (V{"SChangeBookInfo 1 2 2", "SKillTime 4"}));
  EXPECT_EQ(bag.held[kInk], 0);
}

#ifdef SAMPLE_WORLD_DIR
TEST_F(WisdomModuleTest, TheSampleWorldsBooksAreListed) {
  Install(SAMPLE_WORLD_DIR);
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[WisdomModule.Load]"), std::string::npos) << line;
  core->RoleLoggedIn(c, *core->role);
  const auto* all = Find<SAllBooks>(core->sent);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->bookInfoList.size(), 4u);
}
#endif

}  // namespace

}  // namespace wisdom_module_test
