// The battle record's stored form and its folder: the exact compact text in member order, the
// way back (by name, unknown members passed over, missing ones at their defaults, times past
// 2038), the role's folder, the clean-up of a read (invalid files deleted, unreadable ones and
// other kinds kept), the numbering across both kinds and the pruning of the oldest of one kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/AppTestEnv.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "features/battle/BattleRecordJson.h"

namespace battle_record_json_test {

namespace {

using battle::BattleRecordJson;
using battle::LoadBattleRecordJson;
namespace fs = std::filesystem;

// Every member differs from its default, so one lost in writing or reading shows up. The quotes in
// the enemy's name test escaping, and the Chinese name must come out unescaped.
BattleRecordJson Full() {
  BattleRecordJson r;
  r.BattleTimesOfPlayLife = 12;
  r.IsPk = true;
  r.BattleCfgId = 301;
  r.RecordName = "比武";
  r.RecordNameTTS = "bi3 wu3";
  r.OurTeamLeaderName = "me";
  r.OurTeamLeaderPinYin = "wo3";
  r.EnemyTeamLeaderName = "wolf \"grey\"";
  r.EnemyTeamLeaderPinYin = "lang2";
  // The sum is 4102473600, above the signed 32-bit limit of 2147483647; cut to 32 bits it would
  // turn negative, -192493696.
  r.Time = 4102444800LL + 28800;  // 2100-01-01: past the 32-bit end of 2038
  r.IsWin = true;
  r.RoundNumber = 3;
  r.RoundListTxt = {"line one", "line two"};
  r.RoundListTTS = {"spoken one", "spoken two"};
  return r;
}

// A valid record with everything else at its defaults. The number 0 serves for records whose
// number a save will assign.
BattleRecordJson Numbered(int number, bool isPk) {
  BattleRecordJson r;
  r.BattleTimesOfPlayLife = number;
  r.IsPk = isPk;
  return r;
}

class BattleRecordJsonTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Lies under the base fixture's data folder, so the base SetUp must have run. The 5001 matches
    // the role id the saves below pass.
    folder = Data() / "BattleRecord" / "BattleRecord_5001";
    fs::create_directories(folder);
  }

  // The file name has to be the record's own number, or a read would delete the file. Writing
  // directly also goes round the numbering and pruning of SaveOneRecord.
  void Put(const BattleRecordJson& r) {
    WriteFile(folder / (std::to_string(r.BattleTimesOfPlayLife) + ".json"), r.ToJson());
  }
  // Both ends are included, and no pruning happens here, which is how a folder can hold 35 records
  // of one kind.
  void PutMany(int from, int to, bool isPk) {
    for (int n = from; n <= to; ++n) Put(Numbered(n, isPk));
  }
  // Lists subfolders too. The set makes the result independent of directory order. The path turns
  // into a std::string by itself only where native paths are made of char, as on POSIX systems.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
    return names;
  }
  // Sorted because the order in which a directory yields its files is not fixed.
  static std::vector<int> Numbers(std::vector<BattleRecordJson> list) {
    std::vector<int> n;
    for (const auto& r : list) n.push_back(r.BattleTimesOfPlayLife);
    std::sort(n.begin(), n.end());
    return n;
  }
  // Saves a record of the kind; its number.
  int Save(bool isPk) {
    // SaveOneRecord writes the assigned number back into r, replacing the 0. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    BattleRecordJson r = Numbered(0, isPk);
    EXPECT_TRUE(LoadBattleRecordJson::SaveOneRecord(5001, r, folder));
    return r.BattleTimesOfPlayLife;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> n;
    for (int i = from; i <= to; ++i) n.push_back(i);
    return n;
  }

  fs::path folder;
};

TEST_F(BattleRecordJsonTest, WritesOneCompactObjectInMemberOrder) {
  // Compared as plain text, so the order of members, the spacing and the escaping all count.
  EXPECT_EQ(Full().ToJson(),
            "{\"BattleTimesOfPlayLife\":12,\"IsPk\":true,\"BattleCfgId\":301,"
            "\"RecordName\":\"比武\",\"RecordNameTTS\":\"bi3 wu3\","
            "\"OurTeamLeaderName\":\"me\",\"OurTeamLeaderPinYin\":\"wo3\","
            "\"EnemyTeamLeaderName\":\"wolf \\\"grey\\\"\",\"EnemyTeamLeaderPinYin\":\"lang2\","
            "\"Time\":4102473600,\"IsWin\":true,\"RoundNumber\":3,"
            "\"RoundListTxt\":[\"line one\",\"line two\"],"
            "\"RoundListTTS\":[\"spoken one\",\"spoken two\"]}");
  // Empty texts and arrays are written all the same.
  EXPECT_EQ(BattleRecordJson{}.ToJson(),
            "{\"BattleTimesOfPlayLife\":0,\"IsPk\":false,\"BattleCfgId\":0,\"RecordName\":\"\","
            "\"RecordNameTTS\":\"\",\"OurTeamLeaderName\":\"\",\"OurTeamLeaderPinYin\":\"\","
            "\"EnemyTeamLeaderName\":\"\",\"EnemyTeamLeaderPinYin\":\"\",\"Time\":0,"
            "\"IsWin\":false,\"RoundNumber\":0,\"RoundListTxt\":[],\"RoundListTTS\":[]}");
}

TEST_F(BattleRecordJsonTest, ReadsBackByNameWithDefaultsForWhatIsMissing) {
  auto back = BattleRecordJson::FromJson(Full().ToJson());
  ASSERT_TRUE(back.has_value());
  // Comparing the two texts covers every member at once, since the text contains them all.
  EXPECT_EQ(back->ToJson(), Full().ToJson());
  EXPECT_EQ(back->Time, 4102473600LL);

  // Another order, an unknown member, a mistyped one and missing ones.
  auto some = BattleRecordJson::FromJson(
      R"({"RoundListTTS":["b"],"Extra":{"x":1},"IsWin":"yes","RoundListTxt":["a"],)"
      R"("BattleTimesOfPlayLife":7,"RecordName":"n"})");
  // One member of the wrong type does not spoil the record: "yes" is no boolean, so IsWin stays
  // false while the others are still read.
  ASSERT_TRUE(some.has_value());
  EXPECT_EQ(some->BattleTimesOfPlayLife, 7);
  EXPECT_EQ(some->RecordName, "n");
  EXPECT_FALSE(some->IsWin);
  EXPECT_FALSE(some->IsPk);
  EXPECT_EQ(some->Time, 0);
  EXPECT_EQ(some->OurTeamLeaderName, "");
  EXPECT_EQ(some->RoundListTxt, std::vector<std::string>{"a"});
  EXPECT_EQ(some->RoundListTTS, std::vector<std::string>{"b"});

  // "[1,2]" and "12" are valid JSON but not objects, and the last text breaks off before its
  // value; each gives no record.
  for (const char* text : {"", "not json", "[1,2]", "12", "{\"BattleTimesOfPlayLife\":"})
    EXPECT_FALSE(BattleRecordJson::FromJson(text).has_value()) << text;
}

TEST_F(BattleRecordJsonTest, TheRolesFolderIsMadeUnderTheDataFolder) {
  // Removes what SetUp made, so both folder levels have to be created again.
  fs::remove_all(Data() / "BattleRecord");
  auto made = LoadBattleRecordJson::CreatBattleRecordJsonFolder(77);
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(*made, engine::FileSystem::DataDir() / "BattleRecord" / "BattleRecord_77");
  EXPECT_TRUE(fs::is_directory(*made));
  // Found again when it is there.
  EXPECT_EQ(LoadBattleRecordJson::CreatBattleRecordJsonFolder(77), made);
  // Without a data folder nothing is made in the working folder.
  engine::FileSystem::Reset();
  EXPECT_FALSE(LoadBattleRecordJson::CreatBattleRecordJsonFolder(77).has_value());
}

TEST_F(BattleRecordJsonTest, AReadDeletesEveryInvalidFileAndKeepsMetaFiles) {
  // The record inside is sound; the file goes because of its name alone.
  WriteFile(folder / "a.json", Numbered(1, false).ToJson());
  WriteFile(folder / "notes.txt", "mine");
  WriteFile(folder / "3.json.meta", "meta");
  // 007 has the value 7, the record's number, but the name must be exactly "7".
  WriteFile(folder / "007.json", Numbered(7, false).ToJson());
  // A plain number as name, but the record inside says 8.
  WriteFile(folder / "9.json", Numbered(8, false).ToJson());
  WriteFile(folder / "10.json", "");
  WriteFile(folder / "11.json", "[\"not a record\"]");
  fs::create_directories(folder / "sub");

  EXPECT_TRUE(LoadBattleRecordJson::LoadJsonFromFile(folder, false).empty());
  // Although only one kind was asked for, the whole folder is cleaned. notes.txt is gone as well;
  // the subfolder and the meta file stay.
  EXPECT_EQ(Files(), (std::set<std::string>{"3.json.meta", "sub"}));
  EXPECT_TRUE(
      log->Contains("[LoadBattleRecordJson.LoadJsonFromFile]a.json file name is not a "
                    "number,had delete!"));
  EXPECT_TRUE(
      log->Contains("[LoadBattleRecordJson.LoadJsonFromFile]007.json != this "
                    "json.BattleTimesOfPlayLife,had delete!"));
  EXPECT_TRUE(
      log->Contains("[LoadBattleRecordJson.LoadJsonFromFile]9.json != this "
                    "json.BattleTimesOfPlayLife,had delete!"));
  EXPECT_TRUE(
      log->Contains("[LoadBattleRecordJson.LoadJsonFromFile]10.json record file is "
                    "damaged,had delete!"));
  EXPECT_TRUE(
      log->Contains("[LoadBattleRecordJson.LoadJsonFromFile]11.json record file is "
                    "damaged,had delete!"));
}

TEST_F(BattleRecordJsonTest, AReadReturnsOneKindAndKeepsTheOther) {
  PutMany(1, 3, true);
  PutMany(4, 5, false);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(Numbers(LoadBattleRecordJson::LoadJsonFromFile(folder, true)), (std::vector{1, 2, 3}));
  EXPECT_EQ(Numbers(LoadBattleRecordJson::LoadJsonFromFile(folder, false)), (std::vector{4, 5}));
  // Still 3 + 2 files after a read of each kind: a valid record of the kind not asked for is
  // passed over, not deleted.
  EXPECT_EQ(Files().size(), 5u);
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(LoadBattleRecordJson::LoadJsonFromFile(folder / "missing", true).empty());
}

TEST_F(BattleRecordJsonTest, AFileThatCannotBeReadIsLeftOutButNotDeleted) {
  // A record name whose file the system cannot read (a link to nothing): a failure of the
  // moment, not a damaged record.
  const fs::path file = folder / "4.json";
  // The entry is listed but cannot be opened. Unlike withdrawn permissions, this also holds when
  // the tests run as root.
  fs::create_symlink(folder / "elsewhere.json", file);
  EXPECT_TRUE(LoadBattleRecordJson::LoadJsonFromFile(folder, false).empty());
  // Looks at the link itself; fs::exists would follow it to the absent target and give false.
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_TRUE(log->Contains("[LoadBattleRecordJson.LoadJsonFromFile]4.json cannot be read, kept"));
  // Readable again: the record is there.
  fs::remove(file);
  // The link has to be gone by now, as writing through it would create elsewhere.json instead.
  Put(Numbered(4, false));
  EXPECT_EQ(Numbers(LoadBattleRecordJson::LoadJsonFromFile(folder, false)), std::vector{4});
}

TEST_F(BattleRecordJsonTest, DeleteRecordTakesOnlyAFileOfTheFolderByItsExactName) {
  Put(Numbered(12, false));
  // Has the same name one level up, so that "../12.json" points at a file that really exists and
  // its refusal means something.
  WriteFile(Data() / "BattleRecord" / "12.json", "outside");
  EXPECT_FALSE(LoadBattleRecordJson::DeleteRecord("12.json", folder / "missing"));
  EXPECT_FALSE(LoadBattleRecordJson::DeleteRecord("../12.json", folder));
  EXPECT_TRUE(log->Contains("[LoadBattleRecordJson.DeleteRecord] There is no name for fileName"));
  // The extension is part of the name; "12" does not stand for 12.json.
  EXPECT_FALSE(LoadBattleRecordJson::DeleteRecord("12", folder));
  EXPECT_TRUE(fs::exists(Data() / "BattleRecord" / "12.json"));
  EXPECT_TRUE(LoadBattleRecordJson::DeleteRecord("12.json", folder));
  EXPECT_TRUE(Files().empty());
}

TEST_F(BattleRecordJsonTest, GreatestAndLeastRecordsTheFirstOfEqualOnesWinning) {
  using L = LoadBattleRecordJson;
  // The flag picks the greatest (true) or the least (false). An empty list gives the value that
  // any real number can replace: 0 for the greatest, the 32-bit maximum for the least.
  EXPECT_EQ(L::getBattleRecordJsonPlayerLifeTime({}, true).BattleTimesOfPlayLife, 0);
  EXPECT_EQ(L::getBattleRecordJsonPlayerLifeTime({}, false).BattleTimesOfPlayLife,
            std::numeric_limits<std::int32_t>::max());
  // Two pairs with equal numbers, 5 and 2, told apart by IsPk: in each pair the first has it
  // false.
  BattleRecordJson a = Numbered(5, false), b = Numbered(5, true), c = Numbered(2, false),
                   d = Numbered(2, true);
  // Here a comes before b, so a false IsPk shows that a won; below, c comes before d in the same
  // way.
  EXPECT_FALSE(L::getBattleRecordJsonPlayerLifeTime({c, a, b, d}, true).IsPk);
  EXPECT_FALSE(L::getBattleRecordJsonPlayerLifeTime({a, c, d, b}, false).IsPk);
  EXPECT_EQ(L::getBattleRecordJsonPlayerLifeTime({c, a, b, d}, true).BattleTimesOfPlayLife, 5);
  EXPECT_EQ(L::getBattleRecordJsonPlayerLifeTime({a, c, d, b}, false).BattleTimesOfPlayLife, 2);
}

TEST_F(BattleRecordJsonTest, NumbersFollowTheGreatestOfEitherKind) {
  // An empty folder starts at 1.
  BattleRecordJson first = Full();
  // The record arrives with number 12 but is stored as 1: the number it brings along is ignored.
  ASSERT_TRUE(LoadBattleRecordJson::SaveOneRecord(5001, first, folder));
  EXPECT_EQ(first.BattleTimesOfPlayLife, 1);
  EXPECT_EQ(Files(), std::set<std::string>{"1.json"});
  auto read = LoadBattleRecordJson::LoadJsonFromFile(folder, true);
  ASSERT_EQ(read.size(), 1u);
  // Equal only because the new number was written back into first before this comparison.
  EXPECT_EQ(read[0].ToJson(), first.ToJson());

  // Five player-versus-player records: the next other one is 6.
  fs::remove(folder / "1.json");
  PutMany(1, 5, true);
  // The first of its own kind still gets 6, because both kinds share one run of numbers.
  EXPECT_EQ(Save(false), 6);

  // Gaps left by hand: still the greatest + 1.
  fs::remove_all(folder);
  fs::create_directories(folder);
  Put(Numbered(3, false));
  Put(Numbered(17, true));
  Put(Numbered(8, false));
  // 17 + 1, although the greatest of the saved kind is 8.
  EXPECT_EQ(Save(false), 18);

  // No number left after the greatest 32-bit one: nothing is written.
  Put(Numbered(std::numeric_limits<std::int32_t>::max(), true));
  // Taken after the maximum record, 2147483647, was put in, so the comparison shows that the
  // refused save neither added nor pruned anything.
  const auto before = Files();
  BattleRecordJson r = Numbered(0, false);
  EXPECT_FALSE(LoadBattleRecordJson::SaveOneRecord(5001, r, folder));
  EXPECT_EQ(Files(), before);
}

TEST_F(BattleRecordJsonTest, ASavePrunesTheOldestOfItsOwnKindOnly) {
  // 30 player-versus-player records 11 to 40 and another one 41.
  PutMany(11, 40, true);
  Put(Numbered(41, false));
  // The number follows 41, the other kind's record. Now 31 of this kind exist, one above the 30
  // that are kept, so the lowest, 11, has to go.
  EXPECT_EQ(Save(true), 42);
  EXPECT_FALSE(fs::exists(folder / "11.json"));
  std::vector<int> kept = Range(12, 40);
  kept.push_back(42);
  EXPECT_EQ(Numbers(LoadBattleRecordJson::LoadJsonFromFile(folder, true)), kept);
  EXPECT_EQ(Numbers(LoadBattleRecordJson::LoadJsonFromFile(folder, false)), std::vector{41});

  // The other kind has room: nothing of either kind goes.
  EXPECT_EQ(Save(false), 43);
  // 30 of the one kind plus 41 and 43 of the other.
  EXPECT_EQ(Files().size(), 32u);
}

TEST_F(BattleRecordJsonTest, ThirtyFiveRecordsLoseTheirSixLowestInOneSave) {
  PutMany(1, 35, true);
  WriteFile(folder / "readme.json.meta", "kept");
  // 35 + 1 makes 36, six above 30, so a single save removes 1 to 6 and leaves 7 to 36.
  EXPECT_EQ(Save(true), 36);
  EXPECT_EQ(Numbers(LoadBattleRecordJson::LoadJsonFromFile(folder, true)), Range(7, 36));
  // Pruning leaves meta files alone, just as a read does.
  EXPECT_TRUE(fs::exists(folder / "readme.json.meta"));
}

}  // namespace

}  // namespace battle_record_json_test
