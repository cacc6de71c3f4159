// The battle recorder: its two fighter tables from the battle info (sides, seats, names by
// type, the errors of a bad line-up), the lookups and the names the narration writes, and the
// routine that makes the file on the fake clock: the folder 0.1 s after the battle's end, the
// file 0.1 s later, numbered after every record of either kind; a lost connection, an unrecorded
// battle and a battle that cannot be narrated.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "features/battle/BattleRecord.h"
#include "features/battle/BattleRecordJson.h"
#include "features/battle/BattleTestEnv.h"
#include "hub/IBattle.h"

namespace battletest {
namespace battle_recorder_test {

using battle::BattleRecord;
using battle::BattleRecordJson;
using namespace battle::msg;
namespace fs = std::filesystem;

// 2030-01-01 00:00:00 UTC.
constexpr std::int64_t kNow = 1893456000;

class BattleRecorderTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    std::vector<cfg::Strings> texts;
    for (auto [id, content] : {std::pair{BattleRecord::TTS_OUR, "ours:"},
                               std::pair{BattleRecord::TTS_EMENY, "theirs:"}}) {
      cfg::Strings s;
      s.id = id;
      s.content = content;
      texts.push_back(s);
    }
    cfg::Strings::Load(tools::TableWriter::Write(texts));
    engine::Device::SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(kNow)));
    createdToken = BattleRecord::OnCreated.Add(
        [this](const std::optional<BattleRecordJson>& r) { created.push_back(r); });
  }
  void TearDown() override {
    BattleRecord::OnCreated.Remove(createdToken);
    engine::Device::SetUtcNow(std::nullopt);
    cfg::Strings::Reset();
    BattleTest::TearDown();
  }

  fs::path Folder() const { return dir / "data" / "BattleRecord" / "BattleRecord_5001"; }

  // A recorder with its tables filled from the battle info, as the narration fills them.
  static BattleRecord Filled(const SBattleInfo& info) {
    BattleRecord r;
    r.mSelfSide = BattleRecord::getMyselfSide(info);
    r.fillBattleRecord(info);
    return r;
  }
  static SBattleResult Result(int winnerSide) {
    SBattleResult m;
    m.winnerSide = winnerSide;
    return m;
  }
  static SRound Round(int round) {
    SRound m;
    m.round = round;
    return m;
  }
  std::optional<BattleRecordJson> Read(int number) const {
    auto text = engine::FileSystem::ReadText(Folder() / (std::to_string(number) + ".json"));
    return text ? BattleRecordJson::FromJson(*text) : std::nullopt;
  }

  std::vector<std::optional<BattleRecordJson>> created;
  engine::Event<const std::optional<BattleRecordJson>&>::Token createdToken = 0;
};

TEST_F(BattleRecorderTest, ANewRecorderIsEmpty) {
  BattleRecord r;
  EXPECT_TRUE(r.OurTeamDictionary.empty() && r.EnemyTeamDictionary.empty());
  EXPECT_TRUE(r.listBattleRecordMessage.empty() && r.mSAddBuffList.empty());
  EXPECT_EQ(r.battleStage, BattleRecord::BattleStage::Rebound);
  EXPECT_EQ(static_cast<int>(BattleRecord::BattleStage::Balance), 4);
  EXPECT_FALSE(r.HasGain || r.mRemoveBuff);
  EXPECT_EQ(r.mSelfSide + r.mVoiceGainFloor + r.mATKTypeConst, 0);
  EXPECT_TRUE(r.mOneTrickEffect.empty() && r.mOneTrickEffectTTS.empty());
}

TEST_F(BattleRecorderTest, RecordTimesAreUtcPlusEightHoursPast2038) {
  EXPECT_EQ(BattleRecord::RecordTime(), kNow + 28800);
  // 2040-01-01 00:00:00.9 UTC: beyond 32 bits, the fraction dropped.
  engine::Device::SetUtcNow(std::chrono::system_clock::time_point(
      std::chrono::seconds(2208988800LL) + std::chrono::milliseconds(900)));
  EXPECT_EQ(BattleRecord::RecordTime(), 2208988800LL + 28800);
}

TEST_F(BattleRecorderTest, TheTablesHoldEachSideBySeatNamedByType) {
  SBattleInfo info = Info();
  info.setFighterInfo[0].name = "hero";
  info.setFighterInfo[0].pinyin = "ying1";
  BattleRecord r = Filled(info);
  EXPECT_EQ(r.mSelfSide, 0);
  ASSERT_EQ(r.OurTeamDictionary.size(), 2u);
  ASSERT_EQ(r.EnemyTeamDictionary.size(), 2u);

  struct Case {
    std::int64_t id;
    bool ours;
    int seat;
    int type;
    std::string name, pinyin;
  };
  for (const Case& c : {
           Case{kRoleId, true, 1, FighterInfo::Player, "hero", "ying1"},  // its own name
           Case{kBuddyId, true, 2, FighterInfo::Buddy, "sister", "meimei"},
           Case{kWolfId, false, 1, FighterInfo::Monster, "wolf", "lang"},
           Case{kBearId, false, 2, FighterInfo::Monster, "wolf", "lang"},
       }) {
    BattleRecord::OneFight f;
    f.hurt = 9;
    EXPECT_EQ(r.getOneFight(c.id, f), c.ours) << c.id;
    EXPECT_EQ(f.fighterId, c.id);
    EXPECT_EQ(f.seat, c.seat);
    EXPECT_EQ(f.fighterType, c.type);
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.namePinYin, c.pinyin);
    EXPECT_EQ(f.hurt + f.hurted + f.cure, 0);
    EXPECT_EQ((c.ours ? r.OurTeamDictionary : r.EnemyTeamDictionary).at(c.seat).fighterId, c.id);
  }
  // Found in neither table: an empty record counted as the own side's.
  BattleRecord::OneFight f;
  f.fighterId = 3;
  f.name = "x";
  EXPECT_TRUE(r.getOneFight(999, f));
  EXPECT_EQ(f.fighterId, 0);
  EXPECT_EQ(f.name, "");
}

TEST_F(BattleRecorderTest, BuddiesAreNamedAfterTheirSideOthersPlainly) {
  SBattleInfo info = Info();
  info.setFighterInfo[0].name = "#12#hero";
  // The black side gets a buddy too.
  info.setFighterInfo.push_back(Fighter(7001, 1, 3, FighterInfo::Buddy, kBuddyCfgId));
  info.setFighterInfo.push_back(Fighter(7002, 1, 4, FighterInfo::PlayerBot, 0));
  BattleRecord r = Filled(info);
  struct Case {
    std::int64_t id;
    std::string shown, spoken;
  };
  for (const Case& c : {
           Case{kBuddyId, "ours:sister", "ours:sister"},
           Case{7001, "theirs:sister", "theirs:sister"},
           Case{kWolfId, "wolf", "wolf"},
           Case{7002, "server name", "server name"},
           // A player's own name is spoken as text: no sound marker survives.
           Case{kRoleId, "#12#hero", "＃12＃hero"},
           Case{999, "", ""},
       }) {
    EXPECT_EQ(r.getOneFighterName(c.id, false), c.shown) << c.id;
    EXPECT_EQ(r.getOneFighterName(c.id, true), c.spoken) << c.id;
  }
}

TEST_F(BattleRecorderTest, ALineUpThatCannotBeRecordedThrows) {
  // Not a fighter: every fighter is of the other side, and the two seats 1 clash there.
  SBattleInfo info = Info();
  role->id = 42;
  EXPECT_EQ(BattleRecord::getMyselfSide(info), -1);
  EXPECT_THROW(Filled(info), std::runtime_error);
  role->id = kRoleId;

  SBattleInfo twice = Info();
  twice.setFighterInfo[3].seat = 1;
  EXPECT_THROW(Filled(twice), std::runtime_error);

  SBattleInfo noRow = Info();
  noRow.setFighterInfo[2].cfgId = 12345;
  EXPECT_THROW(Filled(noRow), std::runtime_error);
  SBattleInfo noBuddy = Info();
  noBuddy.setFighterInfo[1].cfgId = 12345;
  EXPECT_THROW(Filled(noBuddy), std::runtime_error);
}

TEST_F(BattleRecorderTest, TheFileIsWrittenTwoWaitsAfterTheResult) {
  const fs::path root = dir / "data" / "BattleRecord";
  Start(Info(BattleType::Task));
  Deliver(Round(1));
  Deliver(Round(2));
  Deliver(Result(0));
  EXPECT_EQ(Battle().CurrentRecord(), nullptr);
  EXPECT_FALSE(fs::exists(root / "BattleRecord_5001"));

  struct Step {
    double advance;
    bool folder, file;
  };
  for (const Step& s : {Step{0.09, false, false}, Step{0.02, true, false}, Step{0.09, true, false},
                        Step{0.02, true, true}}) {
    AdvanceFrameClock(s.advance);
    EXPECT_EQ(fs::is_directory(Folder()), s.folder) << clock->FrameSeconds();
    EXPECT_EQ(fs::exists(Folder() / "1.json"), s.file) << clock->FrameSeconds();
  }
  auto record = Read(1);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->BattleTimesOfPlayLife, 1);
  EXPECT_FALSE(record->IsPk);
  EXPECT_EQ(record->BattleCfgId, kBattle);
  EXPECT_TRUE(record->IsWin);
  EXPECT_EQ(record->RoundNumber, 2);
  EXPECT_EQ(record->OurTeamLeaderName, "server name");
  EXPECT_EQ(record->EnemyTeamLeaderName, "wolf");
  EXPECT_EQ(record->EnemyTeamLeaderPinYin, "lang");
  EXPECT_EQ(record->Time, kNow + 28800);
  EXPECT_EQ(record->RoundListTxt.size(), record->RoundListTTS.size());
  ASSERT_EQ(created.size(), 1u);
  ASSERT_TRUE(created[0].has_value());
  EXPECT_EQ(created[0]->ToJson(), record->ToJson());

  // The next one follows every record already in the folder, whatever its kind.
  BattleRecordJson pk;
  pk.BattleTimesOfPlayLife = 5;
  pk.IsPk = true;
  ASSERT_TRUE(engine::FileSystem::WriteText(Folder() / "5.json", pk.ToJson()));
  Start(Info(BattleType::DataPK));
  Deliver(Result(1));
  for (int i = 0; i < 4; ++i) AdvanceFrameClock(0.06);
  auto next = Read(6);
  ASSERT_TRUE(next.has_value());
  EXPECT_TRUE(next->IsPk);
  EXPECT_FALSE(next->IsWin);
}

TEST_F(BattleRecorderTest, TwoPendingRoutinesSaveOneAfterTheOther) {
  Start(Info(BattleType::Plot));
  Deliver(Result(0));
  AdvanceFrameClock(0.05);
  // A new battle starts while the first record waits.
  Start(Info(BattleType::Task));
  Deliver(Round(1));
  Deliver(Result(1));
  for (int i = 0; i < 6; ++i) AdvanceFrameClock(0.05);
  ASSERT_EQ(created.size(), 2u);
  auto first = Read(1), second = Read(2);
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_TRUE(first->IsWin);
  EXPECT_EQ(first->RoundNumber, 0);
  EXPECT_FALSE(second->IsWin);
  EXPECT_EQ(second->RoundNumber, 1);
}

TEST_F(BattleRecorderTest, ALostConnectionWritesTheBattleSoFar) {
  LoginToOnline();
  Start(Info(BattleType::Task));
  for (int round = 1; round <= 3; ++round) Deliver(Round(round));
  server.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return !hub::Battle().InBattle(); }));
  for (int i = 0; i < 5; ++i) AdvanceFrameClock(0.05);
  auto record = Read(1);
  ASSERT_TRUE(record.has_value());
  EXPECT_FALSE(record->IsWin);
  EXPECT_EQ(record->RoundNumber, 3);
}

TEST_F(BattleRecorderTest, UnrecordedBattlesAndBrokenLineUpsLeaveNoFile) {
  // An open record is dropped by an unrecorded battle: it collects none of its messages.
  Start(Info(BattleType::Task));
  Deliver(Round(1));
  for (int type : {BattleType::Mine, BattleType::Treasure, BattleType::Tower, BattleType::Test}) {
    Start(Info(type));
    EXPECT_EQ(Battle().CurrentRecord(), nullptr) << type;
    Deliver(Round(1));
    Deliver(Result(0));
  }
  for (int i = 0; i < 6; ++i) AdvanceFrameClock(0.05);
  EXPECT_TRUE(ClosedRecords().empty());
  EXPECT_FALSE(fs::exists(dir / "data" / "BattleRecord"));

  // A line-up the narration cannot name: logged, no folder touched, the battle goes on.
  SBattleInfo broken = Info(BattleType::Task);
  broken.setFighterInfo[2].cfgId = 12345;
  Start(broken);
  Deliver(Result(0));
  EXPECT_TRUE(Battle().IsBattleFinished);
  for (int i = 0; i < 6; ++i) AdvanceFrameClock(0.05);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[BattleRecord.startCreat]"));
  EXPECT_FALSE(fs::exists(dir / "data" / "BattleRecord"));
  ASSERT_EQ(created.size(), 1u);
  EXPECT_FALSE(created[0].has_value());
}

}  // namespace battle_recorder_test
}  // namespace battletest
