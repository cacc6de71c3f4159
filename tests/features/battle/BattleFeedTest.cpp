// The battle fuzz target's feed (tests/fuzz/BattleFeed.h) on its seeds: each seed is written to
// the target's corpus (tests/fuzz/corpus/fuzz_battle/, rewritten only when its content changes)
// and played through the feed here, so that the sanitizer build plays them too. A won battle,
// tricks without a result phase or unknown to the tables, figures at the ends of their range,
// and a battle in no table: every battle that can be shown comes to its result.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "features/battle/BattleMsg.h"
#include "features/battle/BattleTestEnv.h"
#include "fuzz/BattleFeed.h"
#include "fuzz/FamilyFeed.h"

namespace battle_feed_test {

namespace {

namespace bm = battle::msg;
using Bytes = std::vector<std::uint8_t>;
using battlefeed::kRoleId;
using battletest::Fighter;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr std::int64_t kBuddyId = 5002, kWolfId = 6001;

void WriteSeed(const std::string& name, const Bytes& bytes) {
  familyfeed::WriteSeed("fuzz_battle", name, bytes);
}

// A change of `delta` by the caster on the fighter.
template <class M>
M Change(std::int64_t caster, std::int64_t fighter, int delta) {
  M m;
  m.casterId = caster;
  m.fighterId = fighter;
  m.delta = delta;
  return m;
}

// A battle of the player and a buddy against a wolf: the player's trick, the wolf's, a balance,
// the result. `trick` is the player's trick, `wolfTrick` the wolf's; `delta` every blow.
struct Battle {
  bm::SBattleInfo info;
  bm::SRound round;
  bm::SStartSelectTrick select;
  bm::SCastTrick cast;
  bm::SCastTrickStart own, wolf;
  bm::SHpChanged ownHit, wolfHit, balanceHit;
  bm::SPhysicalAtkChanged weaker;
  bm::SPropChanged percent;
  bm::SDie die;
  bm::SCastTrickEnd ownEnd, wolfEnd;
  bm::SRoundBalanceStart balanceStart;
  bm::SRoundBalanceEnd balanceEnd;
  bm::SBattleResult result;

  Battle(int trick, int wolfTrick, int delta) {
    info.battleId = 900;
    info.battleCfgId = battlefeed::kBattleCfgId;
    info.battleType = bm::BattleType::Task;
    info.setFighterInfo = {
        Fighter(kRoleId, 0, 1, bm::FighterInfo::Player, 1),
        Fighter(kBuddyId, 0, 2, bm::FighterInfo::Buddy, battlefeed::kBuddyCfgId),
        Fighter(kWolfId, 1, 1, bm::FighterInfo::Monster, battlefeed::kMonsterCfgId)};
    info.mapLeftTrickTimes = {{trick, 3}};
    info.setFighterInfo[0].listTrickCfgId = {trick};
    round.round = 1;
    cast.trickCfgId = trick;
    cast.hasGain = true;
    cast.gainRank = 5;
    own.fighterId = kRoleId;
    own.trickCfgId = trick;
    own.targetSeat = 1;
    own.targetSide = 1;
    ownHit = Change<bm::SHpChanged>(kRoleId, kWolfId, delta);
    ownHit.hp = 20;
    ownHit.hit = 1;
    weaker = Change<bm::SPhysicalAtkChanged>(kRoleId, kWolfId, delta);
    percent = Change<bm::SPropChanged>(kRoleId, kWolfId, delta);
    percent.propType = 13;
    ownEnd.fighterId = kRoleId;
    ownEnd.targetSeat = 1;
    wolf.fighterId = kWolfId;
    wolf.trickCfgId = wolfTrick;
    wolf.targetSeat = 1;
    wolfHit = ownHit;
    wolfHit.casterId = kWolfId;
    wolfHit.fighterId = kRoleId;
    wolfEnd.fighterId = kWolfId;
    wolfEnd.targetSeat = 1;
    balanceHit = wolfHit;
    die.fighterId = kWolfId;
    result.battleCfgId = info.battleCfgId;
    result.winnerSide = 0;
  }

  std::vector<const Net::Message*> Stream() const {
    return {&info,    &round,        &select,     &cast,       &own,     &ownHit,
            &weaker,  &percent,      &ownEnd,     &wolf,       &wolfHit, &wolfEnd,
            &wolfHit, &balanceStart, &balanceHit, &balanceEnd, &die,     &result};
  }
};

TEST(BattleFeedTest, EverySeedPlaysAndEveryBattleThatCanBeShownComesToItsResult) {
  struct Seed {
    std::string name;
    Battle battle;
    bool result;  // the result is played
  };
  std::vector<Seed> seeds = {
      {"won", Battle(battlefeed::kTrickWithResult, battlefeed::kTrickWithResult, -40), true},
      {"no_result_phase",
       Battle(battlefeed::kTrickWithoutResult, battlefeed::kTrickWithoutPhases, -40), true},
      {"unknown_trick", Battle(battlefeed::kTrickWithResult, 999, -40), true},
      {"lowest_figures", Battle(battlefeed::kTrickWithResult, battlefeed::kTrickWithResult, kMin),
       true},
      {"highest_figures", Battle(battlefeed::kTrickWithResult, battlefeed::kTrickWithResult, kMax),
       true},
      {"unknown_battle", Battle(battlefeed::kTrickWithResult, battlefeed::kTrickWithResult, -40),
       false},
  };
  // Skipped skill animations with an empty short list.
  seeds[1].battle.info.skipSkill = true;
  // The ends of every range the client reads.
  for (Seed* s : {&seeds[3], &seeds[4]}) {
    const int v = s->battle.ownHit.delta;
    bm::SBattleInfo& info = s->battle.info;
    info.round = v;
    info.mapLeftTrickTimes = {{battlefeed::kTrickWithResult, v}};
    info.setFighterInfo[1].seat = v;
    s->battle.cast.gainRank = v;
    s->battle.own.targetSeat = v;
    s->battle.own.targetSide = v;
    s->battle.ownHit.hit = v;
    s->battle.ownHit.hp = v;
    s->battle.ownEnd.targetSeat = v;
    s->battle.round.round = v;
  }
  seeds[5].battle.info.battleCfgId = 4242;
  seeds[5].battle.result.battleCfgId = 4242;

  for (const Seed& s : seeds) {
    SCOPED_TRACE(s.name);
    const std::vector<const Net::Message*> stream = s.battle.Stream();
    const Bytes bytes = battlefeed::Encode(stream);
    WriteSeed(s.name, bytes);
    battlefeed::Outcome outcome;
    {
      battlefeed::Feed feed;
      outcome = feed.Run(bytes.data(), bytes.size());
    }
    EXPECT_EQ(outcome.fed.size(), stream.size());
    EXPECT_EQ(outcome.resultPlayed, s.result);
    EXPECT_EQ(outcome.notShown, !s.result);
  }
}

TEST(BattleFeedTest, CutAndUndecodableRecordsAreSkipped) {
  Battle battle(battlefeed::kTrickWithResult, battlefeed::kTrickWithResult, -40);
  Bytes bytes = battlefeed::Encode(battle.Stream());
  // After the battle info a record whose body is too short for its message; the input ends
  // inside the result's body.
  const Bytes broken = {
      static_cast<std::uint8_t>(battlefeed::PickOf(bm::SHpChanged::TYPE)), 3, 0, 1, 2, 3};
  const std::size_t first = 3 + (std::size_t(bytes[1]) | (std::size_t(bytes[2]) << 8));
  bytes.insert(bytes.begin() + static_cast<long>(first), broken.begin(), broken.end());
  battlefeed::Feed feed;
  const battlefeed::Outcome outcome = feed.Run(bytes.data(), bytes.size() - 2);
  ASSERT_EQ(outcome.fed.size(), battle.Stream().size() - 1);
  EXPECT_EQ(outcome.fed.front()->getType(), bm::SBattleInfo::TYPE);
  EXPECT_NE(outcome.fed.back()->getType(), bm::SBattleResult::TYPE);
  EXPECT_FALSE(outcome.resultPlayed);
}

}  // namespace

}  // namespace battle_feed_test
