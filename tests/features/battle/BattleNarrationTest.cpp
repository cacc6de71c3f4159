// The narration of recorded battles: golden message streams, built here as the recorder would
// have collected them, whose display and spoken lines are compared line by line with golden
// tables; the record's header, the fighters' totals and the streams that make no record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/BattleEnums.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/RoleEnums.h"
#include "config/TextTables.h"
#include "features/battle/ActionChanges.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattleNarration.h"
#include "features/battle/BattleRecord.h"
#include "features/battle/BattleTestEnv.h"

namespace battle_narration_test {

namespace {

using battle::BattleNarration;
using battle::BattleRecordJson;
namespace msg = battle::msg;
using msg::FighterInfo;

constexpr std::int64_t kRoleId = 5001;  // Li, white seat 1
constexpr std::int64_t kAyu = 5002;     // Li's buddy, white seat 2
constexpr std::int64_t kWolf = 6001;    // black seat 1
constexpr std::int64_t kBear = 6002;    // black seat 2
// Config ids are the keys of the tables loaded in SetUp and are separate from the fighter ids
// above; a fighter finds its table name through them.
constexpr int kWolfCfg = 300;
constexpr int kBearCfg = 301;
constexpr int kAyuCfg = 400;
constexpr int kSword = 7;  // physical
constexpr int kFire = 8;   // magical
constexpr int kClaw = 9;   // magical
// The narration gets this as its clock, so the record's time is a fixed figure and not the moment
// of the run.
constexpr std::int64_t kNow = 1700000000;

// Short texts with every argument visible, so that a line shows which text and arguments made
// it.
const std::vector<std::pair<int, const char*>> kTexts = {
    {59, "pct"},
    {1490, "Task"},
    {1491, "Duel"},
    {1526, "silver"},
    {1528, "got"},
    {5704, "Our team"},
    {5705, "Enemy team"},
    {5706, "seat {0}"},
    {5709, "Round {0}"},
    {5710, "Our"},
    {5711, "Enemy"},
    {5712, "{0} uses {1}"},
    {5713, "{0} +{1} hp"},
    {5714, "{0} -{1} hp by {2}"},
    {5715, "{0} {1}: {4} {2} {3} for {5}"},
    {5716, "{0} bleeds for {1}"},
    {5717, "{0}'s {2} on {1} ends: {3} {4} {5} {6}"},
    {5718, "{0} defeated"},
    {5719, "shout {0}"},
    {5720, "up"},
    {5721, "down"},
    {5722, "PAtk"},
    {5723, "MAtk"},
    {5724, "PDef"},
    {5725, "MDef"},
    {5726, "{0} on {1}: {2} -{3}"},
    {5727, "{0} on {1}: {2} +{3}"},
    {5728, "{0} heals for {1}"},
    {5729, "{0} falls"},
    {5730, "rose"},
    {5731, "fell"},
    {5732, "Reward:"},
    {5733, "nothing"},
    {5734, "{0} {1} {2}: {3}/{4}/{5}"},
    {5735, "end"},
    {5736, "{0}'s bleed on {1} ends"},
    {5737, "{0}'s heal on {1} ends"},
    {5738, "offline"},
    {5739, "{0} gave up"},
    {5740, "both gave up, {0} wins"},
    {5744, "{0} lost"},
    {5748, "{0} AI: {1}"},
    {5749, "{0} full"},
    {5750, "hp to zero"},
    {5751, "{0} {1} {2} {3}"},
    {5752, "louder"},
    {5753, "softer"},
    {5754, "{0} rebounds {1} {2}"},
    {5755, "{0} hits back with {1}"},
    {5756, "{0} wild for {1}"},
    {5757, "{0} wildly uses {1}"},
    {5758, "PHarm+"},
    {5759, "PHarm-"},
    {5760, "MHarm+"},
    {5761, "MHarm-"},
    {5762, "Cure"},
    {5763, "{0} may hit back for {1}"},
    {5764, "{0} reflects for {1}"},
    {1500, "{0} more blows: {1}"},
    {1501, "{0} more heals: {1}"},
};

// The default name marks what must not appear for buddies, monsters and NPCs: the golden lines
// show "Ayu" or "Wolf" from the tables, while a player keeps the name given here. Side, seat, type
// and config id are neighbouring ints, so the compiler does not notice a swap.
FighterInfo Fighter(std::int64_t id, int side, int seat, int type, int cfgId,
                    std::string name = "server name") {
  FighterInfo f;
  f.fighterId = id;
  f.side = side;
  f.seat = seat;
  f.type = type;
  f.cfgId = cfgId;
  f.name = std::move(name);
  f.pinyin = "py";
  return f;
}

// Li and his buddy Ayu against the wolf and the bear.
msg::SBattleInfo Info(int battleType = msg::BattleType::Task) {
  msg::SBattleInfo info;
  info.battleId = 900;
  info.battleCfgId = 10;
  info.battleType = battleType;
  // The order matters to the failing streams below, which pick fighters by position: 0 is Li, 1
  // Ayu, 2 the wolf and 3 the bear.
  info.setFighterInfo = {
      Fighter(kRoleId, 0, 1, FighterInfo::Player, 1, "Li"),
      Fighter(kAyu, 0, 2, FighterInfo::Buddy, kAyuCfg),
      Fighter(kWolf, 1, 1, FighterInfo::Monster, kWolfCfg),
      Fighter(kBear, 1, 2, FighterInfo::Monster, kBearCfg),
  };
  return info;
}

// A stream of messages as the recorder keeps them.
class Stream {
 public:
  // Copies the message under its static type M, so the caller may go on using or changing its own
  // object. A reference to a base type would copy just the base part, hence the builders below
  // return concrete types. Returning the stream lets a whole battle be written as one chain.
  template <class M>
  Stream& operator<<(const M& m) {
    list.push_back(std::make_shared<M>(m));
    return *this;
  }
  // Open to the tests, since an empty entry can only be added by pushing a null pointer here
  // directly.
  std::vector<std::shared_ptr<Net::Message>> list;
};

msg::SRound Round(int round) {
  msg::SRound m;
  m.round = round;
  return m;
}
// Carries no fighter: it is the own role's choice, and its rank is used when that role's next
// trick starts. The trick id is fixed, as the line names the trick from the start message.
msg::SCastTrick Choice(bool hasGain, int gainRank) {
  msg::SCastTrick m;
  m.trickCfgId = kSword;
  m.hasGain = hasGain;
  m.gainRank = gainRank;
  return m;
}
// Opens a trick: the changes that follow are gathered into one line until the matching TrickEnd. A
// trick that is never closed leaves no line.
msg::SCastTrickStart TrickStart(std::int64_t caster, int trick) {
  msg::SCastTrickStart m;
  m.fighterId = caster;
  m.trickCfgId = trick;
  return m;
}
msg::SCastTrickEnd TrickEnd(std::int64_t caster) {
  msg::SCastTrickEnd m;
  m.fighterId = caster;
  return m;
}
// Opens a hit back, which gathers its changes like a trick. It is closed by a default SHitBackEnd,
// so the end message needs no fighter.
msg::SHitBackStart HitBackStart(std::int64_t hitter, int trick) {
  msg::SHitBackStart m;
  m.fighterId = hitter;
  m.trickCfgId = trick;
  return m;
}
// The sign of delta tells damage from healing, and the place in the stream tells the wording:
// inside a trick a blow, after it a rebound, inside a round balance an effect. The remaining hp of
// 50 and the hit of 1 are fixed and do not appear in the golden lines.
msg::SHpChanged Hp(std::int64_t caster, std::int64_t target, int delta,
                   int reason = msg::Reason::Normal) {
  msg::SHpChanged m;
  m.casterId = caster;
  m.fighterId = target;
  m.delta = delta;
  m.reason = reason;
  m.hp = 50;
  m.hit = 1;
  return m;
}
// The message type itself names the property, so M has to be given by the caller and cannot be
// deduced, as in Property<msg::SMagicDefChanged>(...).
template <class M>
M Property(std::int64_t caster, std::int64_t target, int delta, int reason = msg::Reason::Normal) {
  M m;
  m.casterId = caster;
  m.fighterId = target;
  m.delta = delta;
  m.reason = reason;
  return m;
}
// The delta is in hundredths of a percent: 1500 is told as 15% and -250 as a fall of 2.5%. The odd
// current value would stand out in a line if the text were built from it instead of from the
// delta.
msg::SPropChanged Percent(std::int64_t caster, std::int64_t target, int propType, int delta) {
  msg::SPropChanged m;
  m.casterId = caster;
  m.fighterId = target;
  m.propType = propType;
  m.delta = delta;
  m.cur = 9999;
  return m;
}
// What a buff gives depends on its type: a continuous one has no line and lends its rounds to the
// trick's property lines, a period one has a line of its own.
msg::SAddBuff AddBuff(std::int64_t caster, std::int64_t target, int type, int leftRound) {
  msg::SAddBuff m;
  m.casterId = caster;
  m.fighterId = target;
  m.buffType = type;
  m.leftRound = leftRound;
  return m;
}
msg::SRemoveBuff RemoveBuff(std::int64_t caster, std::int64_t target, int type) {
  msg::SRemoveBuff m;
  m.casterId = caster;
  m.fighterId = target;
  m.buffType = type;
  return m;
}
msg::SDie Die(std::int64_t id) {
  msg::SDie m;
  m.fighterId = id;
  return m;
}
// Side 0 is white and 1 is black; the two flags say which side surrendered and are independent of
// the winner.
msg::SBattleResult Result(int winnerSide, bool white = false, bool black = false) {
  msg::SBattleResult m;
  m.battleCfgId = 10;
  m.winnerSide = winnerSide;
  m.whiteSurrender = white;
  m.blackSurrender = black;
  return m;
}
// Ends a stream without a result: the narration answers it with the offline line, and no reward or
// totals are put in front.
msg::SFlee Cut() {
  msg::SFlee m;
  m.fighterId = 0;
  return m;
}

constexpr int kContinuous = cfg::TrickEffectType::Continuous;
constexpr int kPeriod = cfg::TrickEffectType::Period;

// One golden line: what is shown and what is spoken.
struct Line {
  // Numbers are the usual difference between the two: "Round 2" is shown and "Round 二" is spoken.
  std::string txt;
  std::string tts;
};

class BattleNarrationTest : public ::testing::Test {
 protected:
  // Writes the rows with TableWriter and loads them back, so the narration reads these small
  // tables through the same lookups it uses for real ones. They must be in place before a
  // narration runs, as the names and texts are looked up while it tells the lines.
  void SetUp() override {
    std::vector<cfg::Strings> texts;
    for (const auto& [id, content] : kTexts) {
      cfg::Strings s;
      s.id = id;
      s.content = content;
      texts.push_back(s);
    }
    cfg::Strings::Load(tools::TableWriter::Write(texts));
    // Gives each trick two names, so a line with "menu Sword" would betray the wrong field; the
    // golden lines expect the battle record's name. An attack type of 0 is told as PAtk and 1 as
    // MAtk.
    auto trick = [](int id, const char* name, int atkType) {
      cfg::TrickCfg t;
      t.id = id;
      t.name = std::string("menu ") + name;
      t.battleRecordName = name;
      t.battleRecordPinyin = "py";
      t.atkType = atkType;
      return t;
    };
    cfg::TrickCfg::Load(tools::TableWriter::Write(std::vector<cfg::TrickCfg>{
        trick(kSword, "Sword", 0), trick(kFire, "Fire", 1), trick(kClaw, "Claw", 1)}));
    auto monster = [](int id, const char* name) {
      cfg::MonsterCfg m;
      m.id = id;
      m.name = name;
      m.pinyin = "py";
      return m;
    };
    cfg::MonsterCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::MonsterCfg>{monster(kWolfCfg, "Wolf"), monster(kBearCfg, "Bear")}));
    cfg::BuddyCfg buddy;
    buddy.id = kAyuCfg;
    buddy.name = "Ayu";
    buddy.pinyin = "py";
    cfg::BuddyCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyCfg>{buddy}));
    // No battle rows are loaded here; the record names expected below are the texts 1490, "Task",
    // and 1491, "Duel".
    cfg::BattleCfg::Reset();
  }
  // The tables are reached through static functions and outlive the fixture, so rows left behind
  // would be seen by later tests.
  void TearDown() override {
    cfg::Strings::Reset();
    cfg::TrickCfg::Reset();
    cfg::MonsterCfg::Reset();
    cfg::BuddyCfg::Reset();
  }

  // With no lookup given, the own side follows from the battle's own fighters: Li on side 1 and a
  // winner of 1 make a win. A test passes a lookup where the side at the result has to differ or
  // be absent.
  static BattleRecordJson Narrate(const Stream& s, BattleNarration::OwnSideLookup ownSide = {}) {
    BattleNarration narration(s.list, kRoleId, std::move(ownSide), [] { return kNow; });
    return narration.Run();
  }

  // The record's lines against the golden ones, line by line.
  static void ExpectLines(const BattleRecordJson& r, const std::vector<Line>& golden) {
    // Returns from this helper alone when the lists differ in length; the calling test goes on.
    ASSERT_EQ(r.RoundListTxt.size(), r.RoundListTTS.size());
    // Runs to the longer of the two lists, so a missing line and a surplus one are both reported,
    // with "(none)" standing on the shorter side.
    for (std::size_t i = 0; i < std::max(golden.size(), r.RoundListTxt.size()); ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      const std::string txt = i < r.RoundListTxt.size() ? r.RoundListTxt[i] : "(none)";
      const std::string tts = i < r.RoundListTTS.size() ? r.RoundListTTS[i] : "(none)";
      const Line want = i < golden.size() ? golden[i] : Line{"(none)", "(none)"};
      EXPECT_EQ(txt, want.txt);
      EXPECT_EQ(tts, want.tts);
    }
  }
};

// Shared by the tests that use Info unchanged; the spoken form differs only in its seat numbers.
const std::string kLineUp = "Our team:seat 1,Li,seat 2,Ayu,Enemy team:seat 1,Wolf,seat 2,Bear,";
const std::string kLineUpTts =
    "Our team:seat 一,Li,seat 二,Ayu,Enemy team:seat 一,Wolf,seat 二,Bear,";

// A won battle: a trick with a shout, its rebound, a hit back, a round balance, a death and the
// reward; the header of the record.
TEST_F(BattleNarrationTest, WonBattleTellsEveryPartInOrder) {
  msg::SBattleResult result = Result(0);
  // Just one part with one figure, so the reward line has a single entry and the other figures,
  // all zero, must stay out of it.
  result.dropInfo.mapDropInfo[1].silver = 100;  // the general part
  Stream s;
  // The wolf's -80 comes after TrickEnd and before any other opening message, which is what makes
  // it a rebound. Ayu's heal arrives between the balance messages and is therefore told as an
  // effect on Li.
  s << Info() << Round(1) << Choice(true, 5) << TrickStart(kRoleId, kSword)
    << Hp(kRoleId, kWolf, -350) << TrickEnd(kRoleId) << Hp(kWolf, kRoleId, -80)
    << HitBackStart(kWolf, kClaw) << Hp(kWolf, kRoleId, -40) << msg::SHitBackEnd{}
    << msg::SRoundBalanceStart{} << Hp(kAyu, kRoleId, 120, msg::Reason::PeriodBuff)
    << msg::SRoundBalanceEnd{} << Round(2) << TrickStart(kAyu, kFire) << Hp(kAyu, kWolf, -500)
    << Die(kWolf) << TrickEnd(kAyu) << msg::SRoundBalanceStart{} << msg::SRoundBalanceEnd{}
    << result;
  // The totals read dealt, taken, healed. Li deals 350 and takes 80 + 40 = 120; the wolf deals
  // those 120 and takes 350 + 500 = 850; Ayu deals 500 and heals 120.
  const BattleRecordJson r = Narrate(s);

  EXPECT_EQ(r.BattleCfgId, 10);
  EXPECT_FALSE(r.IsPk);
  EXPECT_EQ(r.RecordName, "Task");
  EXPECT_EQ(r.RecordNameTTS, "Task");
  EXPECT_EQ(r.OurTeamLeaderName, "Li");
  EXPECT_EQ(r.OurTeamLeaderPinYin, "py");
  EXPECT_EQ(r.EnemyTeamLeaderName, "Wolf");
  // The record's time is the clock's value plus 28800.
  EXPECT_EQ(r.Time, kNow + 28800);
  EXPECT_TRUE(r.IsWin);
  EXPECT_EQ(r.RoundNumber, 2);
  EXPECT_EQ(r.BattleTimesOfPlayLife, 0);
  // Reward and totals stand before the line-up although the result is the last message, so they
  // can be put in front only once the whole stream has been read. The louder step is 5 - 3 = 2.
  ExpectLines(r, {
                     {"Reward:\ngot:\n100silver。", "Reward:got,一百silver。"},
                     {"Our 1 Li: 350/120/0,Our 2 Ayu: 500/0/120,Enemy 1 Wolf: 120/850/0,Enemy 2 "
                      "Bear: 0/0/0,",
                      "Our 一 Li: 三百五十/一百二十/零,Our 二 Ayu: 五百/零/一百二十,Enemy 一 Wolf: "
                      "一百二十/八百五十/零,Enemy 二 Bear: 零/零/零,"},
                     {kLineUp, kLineUpTts},
                     {"Round 1", "Round 一"},
                     {"Li uses Sword,shout louder2,Wolf -350 hp by PAtk,",
                      "Li uses Sword,shout louder二,Wolf -三百五十 hp by PAtk,"},
                     {"Wolf rebounds Li 80", "Wolf rebounds Li 八十"},
                     // The hit back keeps the attack kind of the last trick started.
                     {"Wolf hits back with Claw,Li -40 hp by PAtk,",
                      "Wolf hits back with Claw,Li -四十 hp by PAtk,"},
                     {"OurAyu on Li: Li +120,", "OurAyu on Li: Li +一百二十,"},
                     {"Round 2", "Round 二"},
                     {"OurAyu uses Fire,Wolf -500 hp by MAtk,Wolf defeated,",
                      "OurAyu uses Fire,Wolf -五百 hp by MAtk,Wolf defeated,"},
                     {"Enemy lost,end", "Enemy lost,end"},
                 });
}

// Heals: within a trick only the caster's healing grows (the target is not written back), in a
// round balance likewise; a fighter that hits itself keeps only the damage taken.
TEST_F(BattleNarrationTest, HealsAndSelfHitsSumTheTotals) {
  Stream s;
  // Ayu's change of 0 on herself falls inside a trick and reads as a heal of +0; the wolf's change
  // of 0 on the bear falls in the balance and reads as -0. The same figure takes a different side
  // at each stage.
  s << Info() << TrickStart(kAyu, kSword) << Hp(kAyu, kRoleId, 90) << Hp(kAyu, kAyu, 0)
    << TrickEnd(kAyu) << TrickStart(kRoleId, kSword) << Hp(kRoleId, kRoleId, -30)
    << TrickEnd(kRoleId) << msg::SRoundBalanceStart{} << Hp(kBear, kWolf, 15) << Hp(kWolf, kBear, 0)
    << msg::SRoundBalanceEnd{} << Result(1);
  const BattleRecordJson r = Narrate(s);
  // Reward, totals, line-up, two tricks, one balance and the outcome; this must hold before the
  // lines are indexed.
  ASSERT_EQ(r.RoundListTxt.size(), 7u);
  EXPECT_EQ(r.RoundListTxt[3], "OurAyu uses Sword,Li +90 hp,OurAyu +0 hp,");
  EXPECT_EQ(r.RoundListTTS[3], "OurAyu uses Sword,Li +九十 hp,OurAyu +零 hp,");
  EXPECT_EQ(r.RoundListTxt[4], "Li uses Sword,Li -30 hp by PAtk,");
  // A balance change of 0 counts as damage.
  EXPECT_EQ(r.RoundListTxt[5], "Bear on Wolf: Wolf +15,Wolf on Bear: Bear -0,");
  // Li's hit on himself adds 30 to taken and nothing to dealt. Ayu's 90 and the bear's 15 are
  // credited to the healers, while Li and the wolf, who were healed, show no trace of it.
  EXPECT_EQ(r.RoundListTxt[1],
            "Our 1 Li: 0/30/0,Our 2 Ayu: 0/0/90,Enemy 1 Wolf: 0/0/0,Enemy 2 Bear: 0/0/15,");
  EXPECT_FALSE(r.IsWin);
  EXPECT_EQ(r.RoundListTxt[6], "Our lost,end");
}

// The server's figures may be any 32-bit value: they are widened before they are negated or
// summed, so the lowest one reads as the damage it is and two of them add up.
TEST_F(BattleNarrationTest, ExtremeFiguresAreWidenedBeforeTheyAreNegatedOrSummed) {
  // Has no positive counterpart in an int: 2147483648 is one more than the type can hold, so
  // negating it before widening would overflow.
  constexpr int kMin = std::numeric_limits<int>::min();
  Stream s;
  // The lowest value is sent as shout rank, blow, property change, rebound and balance effect, so
  // each path that negates or sums a figure meets it once.
  s << Info() << Choice(true, kMin) << TrickStart(kRoleId, kSword) << Hp(kRoleId, kWolf, kMin)
    << Hp(kRoleId, kWolf, kMin) << Property<msg::SPhysicalAtkChanged>(kRoleId, kWolf, kMin)
    << TrickEnd(kRoleId) << Hp(kWolf, kRoleId, kMin) << msg::SRoundBalanceStart{}
    << Hp(kBear, kWolf, kMin) << msg::SRoundBalanceEnd{} << Result(0);
  const BattleRecordJson r = Narrate(s);
  ASSERT_EQ(r.RoundListTxt.size(), 7u);
  // The softer step is 4 minus the rank, here 4 + 2147483648 = 2147483652. The property line ends
  // with "for 0" because no continuous buff was added in this trick.
  EXPECT_EQ(r.RoundListTxt[3],
            "Li uses Sword,shout softer2147483652,Wolf -2147483648 hp by PAtk,Wolf -2147483648 hp "
            "by PAtk,Wolf PAtkdown: PAtk fell 2147483648 for 0,");
  EXPECT_EQ(r.RoundListTxt[4], "Wolf rebounds Li 2147483648");
  EXPECT_EQ(r.RoundListTxt[5], "Bear on Wolf: Wolf -2147483648,");
  // Li's two blows add up to 4294967296. The wolf takes them and the bear's effect, three times
  // 2147483648 = 6442450944, so the sums need 64 bits.
  EXPECT_EQ(r.RoundListTxt[1],
            "Our 1 Li: 4294967296/2147483648/0,Our 2 Ayu: 0/0/0,Enemy 1 Wolf: "
            "2147483648/6442450944/0,Enemy 2 Bear: 2147483648/0/0,");
}

// A trick or a balance of many health changes: each kind past the narrated ones is summed in one
// line at the end of its event line, while the totals count every change.
TEST_F(BattleNarrationTest, HealthChangesPastTheCapAreSummedInOneLinePerKind) {
  // Far above the cap, so a line that grew with each change would be plainly too long.
  constexpr int kBlows = 30000;
  // The loops below follow the cap, but the literal sums do not: 29990 is 30000 less a cap of 10,
  // and the healing total of 36 is 12 times 3. Changing the cap means working these out again.
  const std::size_t cap = battle::ActionHpChanged::kMaxNarrated;
  Stream s;
  s << Info() << TrickStart(kRoleId, kSword);
  for (int i = 0; i < kBlows; ++i) s << Hp(kRoleId, kWolf, -2);
  // Two more than the cap, so the heals have an overflow of their own; blows and heals are counted
  // apart, and the many blows before do not use up the heals' share.
  for (std::size_t i = 0; i < cap + 2; ++i) s << Hp(kRoleId, kAyu, 3);
  s << TrickEnd(kRoleId) << msg::SRoundBalanceStart{};
  for (int i = 0; i < kBlows; ++i) s << Hp(kBear, kWolf, -1);
  s << msg::SRoundBalanceEnd{} << Result(1);
  const BattleRecordJson r = Narrate(s);
  ASSERT_EQ(r.RoundListTxt.size(), 6u);
  std::string trick = "Li uses Sword,";
  for (std::size_t i = 0; i < cap; ++i) trick += "Wolf -2 hp by PAtk,";
  for (std::size_t i = 0; i < cap; ++i) trick += "OurAyu +3 hp,";
  // The rest of each kind comes as count and sum: 29990 blows of 2 make 59980, and two heals of 3
  // make 6. Both follow the narrated changes, blows first.
  trick += "29990 more blows: 59980,2 more heals: 6,";
  EXPECT_EQ(r.RoundListTxt[3], trick);
  EXPECT_NE(r.RoundListTTS[3].find(",二 more heals: 六,"), std::string::npos) << r.RoundListTTS[3];
  std::string balance;
  for (std::size_t i = 0; i < cap; ++i) balance += "Bear on Wolf: Wolf -1,";
  balance += "29990 more blows: 29990,";
  EXPECT_EQ(r.RoundListTxt[4], balance);
  // Changes left out of the lines still count: Li deals 30000 times 2 = 60000, and the wolf takes
  // these plus the bear's 30000, so 90000.
  EXPECT_EQ(r.RoundListTxt[1],
            "Our 1 Li: 60000/0/36,Our 2 Ayu: 0/0/0,Enemy 1 Wolf: 0/90000/0,Enemy 2 Bear: "
            "30000/0/0,");
}

// Buffs: continuous buffs give the rounds left of the trick's property lines; period buffs name
// their bearer; the balance tells effects that end; a removal silences the property rows until
// some trick adds a continuous buff again.
TEST_F(BattleNarrationTest, BuffsAndPropertyChanges) {
  Stream s;
  // In the first trick the continuous buff's 3 rounds close the three property lines, and the
  // percentage change of PhysicalAttack gets no line. The period buff from Li on the wolf, an
  // enemy, reads as bleeding; the one from Ayu on Li, her own side, reads as healing. Once the
  // continuous buff is removed, the changes after it stay silent until Li's trick adds one with 1
  // round, which the magic attack line then shows.
  s << Info() << TrickStart(kAyu, kSword) << AddBuff(kAyu, kRoleId, kContinuous, 3)
    << Property<msg::SPhysicalAtkChanged>(kAyu, kRoleId, 200)
    << Percent(kAyu, kRoleId, cfg::PropType::PAHarmPercentUp, 1500)
    << Percent(kAyu, kRoleId, cfg::PropType::PhysicalAttack, 1500)
    << Percent(kAyu, kRoleId, cfg::PropType::PHeal, -250) << AddBuff(kRoleId, kWolf, kPeriod, 2)
    << AddBuff(kAyu, kRoleId, kPeriod, 4)
    << TrickEnd(kAyu)
    // After the trick, outside any trick: no buff line.
    << AddBuff(kAyu, kRoleId, kPeriod, 4) << msg::SRoundBalanceStart{}
    << RemoveBuff(kRoleId, kWolf, kPeriod) << RemoveBuff(kAyu, kRoleId, kPeriod)
    << Property<msg::SMagicDefChanged>(kAyu, kRoleId, -50)
    << Percent(kBear, kWolf, cfg::PropType::MAHarmPercentDown, 100)
    << RemoveBuff(kAyu, kRoleId, kContinuous)
    << Property<msg::SPhysicalAtkChanged>(kAyu, kRoleId, -200) << msg::SRoundBalanceEnd{}
    << TrickStart(kRoleId, kSword) << Property<msg::SPhysicalDefChanged>(kRoleId, kRoleId, 10)
    << Property<msg::SPhysicalDefChanged>(kWolf, kRoleId, 10, msg::Reason::AIResetProp)
    << Percent(kAyu, kRoleId, cfg::PropType::PAHarmPercentUp, 1500)
    << AddBuff(kRoleId, kRoleId, kContinuous, 1)
    << Property<msg::SMagicAtkChanged>(kRoleId, kRoleId, -5) << TrickEnd(kRoleId)
    << TrickStart(kWolf, kClaw) << Property<msg::SPhysicalAtkChanged>(kWolf, kWolf, 0)
    << TrickEnd(kWolf) << Cut();
  const BattleRecordJson r = Narrate(s);
  // The stream ends with a cut, so the line-up comes first. In the balance a change is told as the
  // end of its opposite: magic defence falling by 50 ends an "up", and the harm percentage rising
  // by 100, or 1%, ends a "down".
  ExpectLines(
      r,
      {
          {kLineUp, kLineUpTts},
          {"OurAyu uses Sword,Li PAtkup: PAtk rose 200 for 3,Li PHarm+up: PHarm+ rose 15% for "
           "3,Li Curedown: Cure fell 2.5% for 3,Wolf bleeds for 2,Li heals for 4,",
           "OurAyu uses Sword,Li PAtkup: PAtk rose 二百 for 三,Li PHarm+up: PHarm+ rose pct十五 "
           "for 三,Li Curedown: Cure fell pct二点五 for 三,Wolf bleeds for 二,Li heals for 四,"},
          {"Li's bleed on Wolf ends,OurAyu's heal on Li ends,OurAyu's MDefup on Li ends: Li MDef "
           "fell 50,Bear's MHarm-down on Wolf ends: Wolf MHarm- rose 1%,",
           "Li's bleed on Wolf ends,OurAyu's heal on Li ends,OurAyu's MDefup on Li ends: Li MDef "
           "fell 五十,Bear's MHarm-down on Wolf ends: Wolf MHarm- rose pct一,"},
          {"Li uses Sword,Li MAtkdown: MAtk fell 5 for 1,",
           "Li uses Sword,Li MAtkdown: MAtk fell 五 for 一,"},
          // A delta of 0 is a decrease; an empty buff list gives 0 rounds left.
          {"Wolf uses Claw,Wolf PAtkdown: PAtk fell 0 for 0,",
           "Wolf uses Claw,Wolf PAtkdown: PAtk fell 零 for 零,"},
          {"offline", "offline"},
      });
}

// The shout line follows the own role's trick in the step of its last choice; it is not told for
// another fighter's trick, nor without a shout.
TEST_F(BattleNarrationTest, ShoutSteps) {
  struct Case {
    bool hasGain;
    // Ranks above 3 are louder by rank - 3 and the others softer by 4 - rank, so there is no step
    // of 0: 4 gives louder1 and 3 gives softer1.
    int rank;
    std::int64_t caster;
    std::string line;
  };
  // The last two rows keep rank 6, the loudest, so the absence of a shout comes from the missing
  // gain in one and from the other caster in the other.
  const Case cases[] = {
      {true, 6, kRoleId, "Li uses Sword,shout louder3,"},
      {true, 5, kRoleId, "Li uses Sword,shout louder2,"},
      {true, 4, kRoleId, "Li uses Sword,shout louder1,"},
      {true, 3, kRoleId, "Li uses Sword,shout softer1,"},
      {true, 2, kRoleId, "Li uses Sword,shout softer2,"},
      {true, 0, kRoleId, "Li uses Sword,shout softer4,"},
      {false, 6, kRoleId, "Li uses Sword,"},
      {true, 6, kAyu, "OurAyu uses Sword,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rank) + (c.hasGain ? " gain" : " no gain"));
    Stream s;
    s << Info() << Choice(c.hasGain, c.rank) << TrickStart(c.caster, kSword) << TrickEnd(c.caster)
      << Cut();
    const BattleRecordJson r = Narrate(s);
    // Line-up, trick and offline line, so the trick is at index 1.
    ASSERT_EQ(r.RoundListTxt.size(), 3u);
    EXPECT_EQ(r.RoundListTxt[1], c.line);
  }
  Stream s;
  s << Info() << Choice(true, 2) << TrickStart(kRoleId, kSword) << TrickEnd(kRoleId) << Cut();
  EXPECT_EQ(Narrate(s).RoundListTTS[1], "Li uses Sword,shout softer二,");
}

// The battle states: the wild state changes the trick lines of its fighter until the third
// round line after it; hit back and harm reflection; the computer's own hit point and property
// changes are told in any stage.
TEST_F(BattleNarrationTest, StatesAndComputerActions) {
  // Lasts 3 rounds from round 1: the lines of rounds 1, 2 and 3 are wild after the message, and
  // Round 4, the third round line after it, ends the state.
  msg::SGoWild wild;
  wild.fighterId = kWolf;
  wild.goWildRound = 3;
  // A wild state of 0 rounds must leave no line; the golden trick line goes straight from the
  // wolf's state to the bear's.
  msg::SGoWild none;
  none.fighterId = kBear;
  none.goWildRound = 0;
  msg::SMayHitBack mayHitBack;
  mayHitBack.fighterId = kBear;
  mayHitBack.mayHitBackRound = 2;
  msg::SHarmReflect reflect;
  reflect.fighterId = kAyu;
  reflect.harmReflectRound = 1;
  Stream s;
  // The first trick still reads "Wolf uses Claw", as the state arrives after its start; the
  // second, in the same round, is already wild. In the balance the reasons choose the wording: the
  // renewal says full and not 500, the death leaves out its 100, and the property reset names Li,
  // the amount and the property.
  s << Info() << Round(1) << TrickStart(kWolf, kClaw) << wild << none << mayHitBack << reflect
    << TrickEnd(kWolf) << TrickStart(kWolf, kClaw) << TrickEnd(kWolf) << Round(2)
    << TrickStart(kWolf, kClaw) << TrickEnd(kWolf) << Round(3) << TrickStart(kWolf, kClaw)
    << TrickEnd(kWolf) << Round(4) << TrickStart(kWolf, kClaw) << TrickEnd(kWolf)
    << msg::SRoundBalanceStart{} << Hp(kWolf, kWolf, 500, msg::Reason::AIRenewHp)
    << Hp(kBear, kRoleId, -100, msg::Reason::AIDie)
    << Property<msg::SMagicDefChanged>(kBear, kRoleId, -70, msg::Reason::AIResetProp)
    << msg::SRoundBalanceEnd{} << Cut();
  const BattleRecordJson r = Narrate(s);
  ExpectLines(r, {
                     {kLineUp, kLineUpTts},
                     {"Round 1", "Round 一"},
                     {"Wolf uses Claw,Wolf wild for 3,Bear may hit back for 2,OurAyu reflects for "
                      "1,",
                      "Wolf uses Claw,Wolf wild for 三,Bear may hit back for 二,OurAyu reflects "
                      "for 一,"},
                     {"Wolf wildly uses Claw,", "Wolf wildly uses Claw,"},
                     {"Round 2", "Round 二"},
                     {"Wolf wildly uses Claw,", "Wolf wildly uses Claw,"},
                     {"Round 3", "Round 三"},
                     {"Wolf wildly uses Claw,", "Wolf wildly uses Claw,"},
                     {"Round 4", "Round 四"},
                     {"Wolf uses Claw,", "Wolf uses Claw,"},
                     {"Wolf AI: Wolf full,Bear AI: hp to zero,Bear AI: Li fell 70 MDef,",
                      "Wolf AI: Wolf full,Bear AI: hp to zero,Bear AI: Li fell 七十 MDef,"},
                     {"offline", "offline"},
                 });
  // The number of the last round message.
  EXPECT_EQ(r.RoundNumber, 4);
}

// A duel against a player with a summoning: the summoned fighters are named in later lines and
// in the totals, an enemy buddy with the enemy's word; a name a player chose sounds no marker.
TEST_F(BattleNarrationTest, SummonsAndPlayerNames) {
  // Li stands on side 1 here, so black is "Our" and white is "Enemy"; sides taken as fixed would
  // swap the words.
  msg::SBattleInfo info = Info(msg::BattleType::Compete);
  info.setFighterInfo = {
      Fighter(kRoleId, 1, 1, FighterInfo::Player, 1, "Li#12#"),
      Fighter(7001, 0, 1, FighterInfo::PlayerBot, 1, "Zed"),
  };
  // The bear in seat 3 is summoned before Ayu in seat 2, yet the totals list them by seat. The
  // summons have no line of their own, and the line-up, made from the opening fighters, leaves
  // both out.
  msg::SSummon bear;
  bear.summonerId = 7001;
  bear.fighterInfo = Fighter(kBear, 0, 3, FighterInfo::Monster, kBearCfg);
  msg::SSummon ayu;
  ayu.summonerId = 7001;
  ayu.fighterInfo = Fighter(kAyu, 0, 2, FighterInfo::Buddy, kAyuCfg);
  Stream s;
  s << info << Round(1) << bear << ayu << TrickStart(kBear, kClaw) << Hp(kBear, kRoleId, -20)
    << TrickEnd(kBear) << TrickStart(kAyu, kSword) << Hp(kAyu, kRoleId, -10) << TrickEnd(kAyu)
    << Result(1);
  const BattleRecordJson r = Narrate(s);
  // Both this and the name "Duel" go with the Compete battle type; the Task battles above give
  // false and "Task".
  EXPECT_TRUE(r.IsPk);
  EXPECT_EQ(r.RecordName, "Duel");
  EXPECT_EQ(r.OurTeamLeaderName, "Li#12#");
  EXPECT_EQ(r.EnemyTeamLeaderName, "Zed");
  EXPECT_TRUE(r.IsWin);
  // The shown text keeps "Li#12#", while the spoken one has the full-width sign in place of each
  // "#", so a player's name cannot be read as a marker in the speech text. Ayu carries the enemy's
  // word as a buddy; the bear, a monster, has none.
  ExpectLines(
      r, {
             {"Reward:nothing", "Reward:nothing"},
             {"Our 1 Li#12#: 0/30/0,Enemy 1 Zed: 0/0/0,Enemy 2 Ayu: 10/0/0,Enemy 3 Bear: "
              "20/0/0,",
              "Our 一 Li＃12＃: 零/三十/零,Enemy 一 Zed: 零/零/零,Enemy 二 Ayu: 十/零/零,"
              "Enemy 三 Bear: 二十/零/零,"},
             {"Our team:seat 1,Li#12#,Enemy team:seat 1,Zed,",
              "Our team:seat 一,Li＃12＃,Enemy team:seat 一,Zed,"},
             {"Round 1", "Round 一"},
             {"Bear uses Claw,Li#12# -20 hp by MAtk,", "Bear uses Claw,Li＃12＃ -二十 hp by MAtk,"},
             {"EnemyAyu uses Sword,Li#12# -10 hp by PAtk,",
              "EnemyAyu uses Sword,Li＃12＃ -十 hp by PAtk,"},
             {"Enemy lost,end", "Enemy lost,end"},
         });
}

// A battle cut off by a lost connection: the line-up, the lines so far, the offline line; an
// open trick is left untold, and there is no reward, statistics or outcome.
TEST_F(BattleNarrationTest, CutOffBattleEndsWithTheOfflineLine) {
  Stream s;
  // The second trick has no end message, so its -7 must not appear, although the round line before
  // it does.
  s << Info() << Round(1) << TrickStart(kRoleId, kSword) << Hp(kRoleId, kWolf, -5)
    << TrickEnd(kRoleId) << Round(2) << TrickStart(kWolf, kClaw) << Hp(kWolf, kRoleId, -7) << Cut();
  const BattleRecordJson r = Narrate(s);
  EXPECT_FALSE(r.IsWin);
  EXPECT_EQ(r.RoundNumber, 2);
  ExpectLines(r, {
                     {kLineUp, kLineUpTts},
                     {"Round 1", "Round 一"},
                     {"Li uses Sword,Wolf -5 hp by PAtk,", "Li uses Sword,Wolf -五 hp by PAtk,"},
                     {"Round 2", "Round 二"},
                     {"offline", "offline"},
                 });
}

// The line-up names seats 1 to 3 of each side, the totals seats 1 to 4; an empty reward.
TEST_F(BattleNarrationTest, LineUpAndTotalsSeats) {
  msg::SBattleInfo info = Info();
  // Seat 3 is left free on the own side and taken on the enemy's. The NPC in seat 4 is named from
  // the monster table as "Bear", and both fourth seats are missing from the line-up but present in
  // the totals.
  info.setFighterInfo = {
      Fighter(kRoleId, 0, 1, FighterInfo::Player, 1, "Li"),
      Fighter(kAyu, 0, 2, FighterInfo::Buddy, kAyuCfg),
      Fighter(5004, 0, 4, FighterInfo::Npc, kBearCfg),
      Fighter(6001, 1, 1, FighterInfo::Monster, kWolfCfg),
      Fighter(6002, 1, 2, FighterInfo::Monster, kWolfCfg),
      Fighter(6003, 1, 3, FighterInfo::Monster, kWolfCfg),
      Fighter(6004, 1, 4, FighterInfo::Monster, kWolfCfg),
  };
  Stream s;
  s << info << Result(0);
  const BattleRecordJson r = Narrate(s);
  ExpectLines(r,
              {
                  {"Reward:nothing", "Reward:nothing"},
                  {"Our 1 Li: 0/0/0,Our 2 Ayu: 0/0/0,Our 4 Bear: 0/0/0,Enemy 1 Wolf: 0/0/0,"
                   "Enemy 2 Wolf: 0/0/0,Enemy 3 Wolf: 0/0/0,Enemy 4 Wolf: 0/0/0,",
                   "Our 一 Li: 零/零/零,Our 二 Ayu: 零/零/零,Our 四 Bear: 零/零/零,Enemy 一 Wolf: "
                   "零/零/零,Enemy 二 Wolf: 零/零/零,Enemy 三 Wolf: 零/零/零,Enemy 四 Wolf: "
                   "零/零/零,"},
                  {"Our team:seat 1,Li,seat 2,Ayu,Enemy team:seat 1,Wolf,seat 2,Wolf,seat "
                   "3,Wolf,",
                   "Our team:seat 一,Li,seat 二,Ayu,Enemy team:seat 一,Wolf,seat 二,Wolf,seat "
                   "三,Wolf,"},
                  {"Enemy lost,end", "Enemy lost,end"},
              });
}

// The outcome line by surrender and winner; the own side is the one the battle manager holds
// at the result.
TEST_F(BattleNarrationTest, OutcomeBySurrender) {
  struct Case {
    // Given by the lookup and not by the fighters: Info always puts Li on side 0, so the rows with
    // 1 prove that the lookup decides.
    int ownSide;
    int winner;
    bool white;
    bool black;
    bool isWin;
    std::string outcome;
  };
  // IsWin compares the winner with the own side and ignores the surrender. In the row with own
  // side 1, winner 0 and white giving up, the line says "Enemy gave up" while the battle is not
  // won.
  const Case cases[] = {
      {0, 0, true, true, true, "both gave up, Our wins,end"},
      {0, 1, true, true, false, "both gave up, Enemy wins,end"},
      {0, 1, true, false, false, "Our gave up,end"},
      {1, 0, true, false, false, "Enemy gave up,end"},
      {1, 0, false, true, false, "Our gave up,end"},
      {0, 0, false, true, true, "Enemy gave up,end"},
      {0, 0, false, false, true, "Enemy lost,end"},
      {0, 1, false, false, false, "Our lost,end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome + " own " + std::to_string(c.ownSide));
    Stream s;
    s << Info() << Result(c.winner, c.white, c.black);
    const BattleRecordJson r = Narrate(s, [&] { return std::optional<int>(c.ownSide); });
    EXPECT_EQ(r.IsWin, c.isWin);
    // Reward, totals, line-up and outcome; there is no round or trick in this stream.
    ASSERT_EQ(r.RoundListTxt.size(), 4u);
    EXPECT_EQ(r.RoundListTxt.back(), c.outcome);
    // The outcome holds no number, so shown and spoken text are the same.
    EXPECT_EQ(r.RoundListTTS.back(), c.outcome);
  }
}

// Streams that make no record end the pass with an error.
TEST_F(BattleNarrationTest, StreamsWithoutARecordFail) {
  // Li is moved to seat 3 instead of being removed, so he is still a fighter and the empty seat 1
  // is the cause of the error.
  msg::SBattleInfo noOwnLeader = Info();
  noOwnLeader.setFighterInfo.erase(noOwnLeader.setFighterInfo.begin());
  noOwnLeader.setFighterInfo.push_back(Fighter(kRoleId, 0, 3, FighterInfo::Player, 1, "Li"));
  msg::SBattleInfo noEnemyLeader = Info();
  // Position 2 is the wolf, the enemy in seat 1; the bear in seat 2 stays but does not stand in as
  // leader.
  noEnemyLeader.setFighterInfo.erase(noEnemyLeader.setFighterInfo.begin() + 2);
  msg::SBattleInfo spectator = Info();
  spectator.setFighterInfo.erase(spectator.setFighterInfo.begin());
  msg::SBattleInfo unknownMonster = Info();
  // The bear gets a config id that has no row in the monster table.
  unknownMonster.setFighterInfo[3].cfgId = 999;
  msg::SSummon intoHeldSeat;
  // The bear already holds seat 2 of side 1, and a summon may not replace a fighter.
  intoHeldSeat.fighterInfo = Fighter(6009, 1, 2, FighterInfo::Monster, kWolfCfg);
  msg::SCastTrickStart unknownTrick = TrickStart(kRoleId, 77);

  struct Case {
    const char* name;
    Stream stream;
    BattleNarration::OwnSideLookup ownSide;
  };
  std::vector<Case> cases;
  cases.push_back({"no own seat 1", Stream() << noOwnLeader << Cut(), {}});
  cases.push_back({"no enemy seat 1", Stream() << noEnemyLeader << Cut(), {}});
  cases.push_back({"own role not a fighter", Stream() << spectator << Cut(), {}});
  cases.push_back({"unknown monster", Stream() << unknownMonster << Cut(), {}});
  cases.push_back({"summon into a held seat", Stream() << Info() << intoHeldSeat << Cut(), {}});
  cases.push_back({"unknown trick", Stream() << Info() << unknownTrick << Cut(), {}});
  cases.push_back({"no battle info first", Stream() << Round(1) << Info() << Cut(), {}});
  cases.push_back({"empty", Stream(), {}});
  // Closed by a result instead of a cut, because the lookup is asked when the result is reached;
  // its empty optional then stands for an own role no longer in the battle.
  cases.push_back({"own role gone at the result", Stream() << Info() << Result(0),
                   [] { return std::optional<int>(); }});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleNarration narration(c.stream.list, kRoleId, c.ownSide, [] { return kNow; });
    try {
      // A run that returns normally is the failure here. An exception of another type is not
      // caught below and fails the test through the framework.
      narration.Run();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      // rfind with position 0 can match only at the start, so this checks that the message begins
      // with the prefix.
      EXPECT_EQ(std::string(e.what()).rfind("[BattleNarration.Run]", 0), 0u) << e.what();
    }
  }
}

// Fighters in neither table are named emptily and keep no totals on the line; empty entries of
// the list are passed over.
TEST_F(BattleNarrationTest, UnknownFightersAndEmptyEntries) {
  Stream s;
  s << Info();
  // Put between two real messages, so the pass has to go on after it and still tell the trick that
  // follows.
  s.list.push_back(nullptr);
  // Id 9999 belongs to no fighter: its name comes out empty, which leaves " uses Sword" with a
  // leading space. The 12 it deals has no row to go to, but the wolf still takes it.
  s << TrickStart(9999, kSword) << Hp(9999, kWolf, -12) << TrickEnd(9999) << Result(0);
  const BattleRecordJson r = Narrate(s);
  ASSERT_EQ(r.RoundListTxt.size(), 5u);
  EXPECT_EQ(r.RoundListTxt[3], " uses Sword,Wolf -12 hp by PAtk,");
  EXPECT_EQ(r.RoundListTxt[1],
            "Our 1 Li: 0/0/0,Our 2 Ayu: 0/0/0,Enemy 1 Wolf: 0/12/0,Enemy 2 Bear: 0/0/0,");
}

// The recorder's entry: a battle played through the battle manager is narrated when its record
// closes, the own side read from the manager's fighters at the result.
class BattleNarrationRecorderTest : public battletest::BattleTest {
 protected:
  void SetUp() override {
    // The base sets up its battle first; the texts are loaded afterwards, so the ones from kTexts
    // are in place when a record closes.
    BattleTest::SetUp();
    std::vector<cfg::Strings> texts;
    for (const auto& [id, content] : kTexts) {
      cfg::Strings s;
      s.id = id;
      s.content = content;
      texts.push_back(s);
    }
    cfg::Strings::Load(tools::TableWriter::Write(texts));
    // The event passes the record as const, so a copy is filled and its finished record kept; the
    // one that is closing stays as it was.
    token = battle::BattleRecord::OnClosing.Add([this](const battle::BattleRecord& r) {
      battle::BattleRecord copy = r;
      copy.fillClass();
      narrated.push_back(copy.mCurrentJson);
    });
  }
  void TearDown() override {
    // The event is static and the handler holds this fixture's pointer, so it has to go before the
    // fixture does; otherwise a record closed in a later test would call into a destroyed object.
    battle::BattleRecord::OnClosing.Remove(token);
    cfg::Strings::Reset();
    BattleTest::TearDown();
  }
  // Gains one entry for each record that closes, so its size also tells how often that happened.
  std::vector<BattleRecordJson> narrated;
  engine::Event<const battle::BattleRecord&>::Token token = 0;
};

TEST_F(BattleNarrationRecorderTest, TheResultClosesANarratedRecord) {
  Start();
  Deliver(Round(1));
  Deliver(Result(0));
  // Exactly one record must have closed, and the check comes before the first entry is used.
  ASSERT_EQ(narrated.size(), 1u);
  const BattleRecordJson& r = narrated[0];
  EXPECT_TRUE(r.IsWin);
  EXPECT_EQ(r.RecordName, "Task");
  EXPECT_EQ(r.OurTeamLeaderName, "server name");
  EXPECT_EQ(r.EnemyTeamLeaderName, "wolf");
  EXPECT_EQ(r.RoundNumber, 1);
  // The names come from the base's battle, hence "wolf" in small letters and "sister", while the
  // wording comes from kTexts. The order is that of the hand-built streams: reward, totals,
  // line-up, rounds, outcome.
  const std::vector<std::string> lines = {
      "Reward:nothing",
      "Our 1 server name: 0/0/0,Our 2 sister: 0/0/0,Enemy 1 wolf: 0/0/0,Enemy 2 wolf: 0/0/0,",
      "Our team:seat 1,server name,seat 2,sister,Enemy team:seat 1,wolf,seat 2,wolf,",
      "Round 1",
      "Enemy lost,end",
  };
  EXPECT_EQ(r.RoundListTxt, lines);
}

}  // namespace

}  // namespace battle_narration_test
