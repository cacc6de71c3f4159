// The faction fight's bet panel on the fake speech engine, a fake role and trade and the real
// fight model: the divisions' menus; the bet entry outside and inside a bet stage; a bet on a
// fight with an empty side refused without a request; the bet counts, the stake checked against
// the role's copper, the bet and its reply (one bet per fight, every reply spoken and the list
// given back); the league news of the final round with its sides and states.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/pvp/FactionBetPanel.h"
#include "features/pvp/FactionFightManager.h"
#include "features/pvp/PvpModule.h"
#include "hub/FactionEvents.h"
#include "hub/IFaction.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "login/PanelTestEnv.h"
#include "net/FactionFightMsg.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace faction_bet_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = pvp::FactionBetPanel;
using S = P::Menu;
using namespace factionfight::msg;

// Goes from this source file's directory, tests/features/pvp, three levels up and then into
// data/sample/layouts, so the layouts are found relative to the source tree.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// One object answers for both the role and the trade. Tests keep a pointer to it, so a change to
// copper is what the next stake check reads.
struct Fakes : hub::IRole, hub::ITrade {
  std::int64_t copper = 5000;
  void EnableRoleController(bool) override {}
  // Only currency 0 can be enough, and an exact amount counts: with copper at 1000 a stake of 1000
  // passes, with 999 it fails.
  bool MoneyEnough(int currency, std::int64_t count) override {
    return currency == 0 && copper >= count;
  }
  std::string GetCurrencyType(int, bool) override { return "铜钱"; }
};

// Builds one fight. An id of 0 means that side is empty; a result of 0 is undecided and 1 means
// the first side won.
MsgFactionFight F(int a, int b, const std::string& an, const std::string& bn, int result = 0) {
  MsgFactionFight f;
  f.faction1Id = a;
  f.faction2Id = b;
  f.faction1Name = an;
  f.faction2Name = bn;
  f.fightResult = result;
  return f;
}

// Runs the real panel and the real fight model, with messages handed to their own handlers. Only
// the role, the trade and the speech are replaced.
class FactionBetPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterFactionFightViews(views);
    std::string className, error;
    // The panel is shown from a package built out of the sample layout. A failed build ends SetUp
    // here, and the test body is then skipped; TearDown still runs, and resetting the empty
    // optionals does nothing.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "FactionBetPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    using M = pvp::FactionFightManager;
    // Short texts that keep their placeholders, so an expected line shows which values were filled
    // in: "每注{0}" with a stake of 1000 is heard as "每注一千".
    SetStrings({{M::TTS_FIGHTLEVEL_JIA, "甲级"},   {M::TTS_FIGHTLEVEL_YI, "乙级"},
                {M::TTS_FIGHTSTAGE_16, "十六强"},  {M::TTS_FIGHTSTAGE_1, "决赛"},
                {P::TTS_LEAGUE_NEWS, "资讯"},      {P::TTS_BET_MENU, "竞猜"},
                {P::TTS_BET_LIST, "不是竞猜时间"}, {P::TTS_NO_FIGHT_LIST, "无对战信息"},
                {P::TTS_BET_COPPER, "每注{0}"},    {P::TTS_CHANG, "第{0}场"},
                {P::TTS_DUIZHAN, "{0}对{1}"},      {P::TTS_BET_NOW, "可竞猜"},
                {P::TTS_YET_BET, "已猜{0}"},       {P::TTS_CAN_NOT_BET, "不能竞猜"},
                {P::TTS_BET_WIN, "{0}{1}人"},      {P::TTS_NO_COPPER, "{0}不足"},
                {P::TTS_BET_OK, "竞猜成功"},       {P::TTS_BET_LOSE, "竞猜失败"},
                {P::TTS_GUANGJUN, "冠军战，"},     {P::TTS_JIJUN, "季军战，"},
                {P::TTS_NO_DUIZHAN, "无对战"},     {P::TTS_LUN_KONG, "轮空"},
                {P::TTS_BEIZHAN, "备战"},          {P::TTS_FIGHT_NOW, "比赛中"},
                {P::TTS_WIN_NOW, "{0}胜"}});
    fakes = std::make_shared<Fakes>();
    role.emplace(testsupport::kUse, fakes);
    trade.emplace(testsupport::kUse, fakes);
    cfg::FactionFightConstCfg row;
    row.id = 1;
    // The stake that the copper tests sit around: 999 is refused and 1000 accepted.
    row.betCopper = 1000;
    cfg::FactionFightConstCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::FactionFightConstCfg>{row}));
    // Drops what an earlier test left in the model before it is initialised again. The messages
    // below need the initialised model to take them in.
    pvp::FactionFightManager::Reset();
    pvp::FactionFightManagerInit();
    std::vector<MsgFactionFight> r16;
    r16.push_back(F(10, 11, "甲帮", "乙帮"));
    // Faction 0 makes this a bye, the fight on which no bet can be made.
    r16.push_back(F(12, 0, "丙帮", ""));
    // Fills the round up to 16 fights with factions 24 to 51. A shorter round would give no
    // divisions at all, and the panel would have nothing to list.
    for (int i = 2; i < 16; ++i) r16.push_back(F(20 + 2 * i, 21 + 2 * i, "某", "某"));
    SFactionFightStage16Info lists;
    lists.fightStage16 = r16;
    lists.handle();
    // Must come before the finals are sent: the bet stage of the last 16 empties the later rounds,
    // so finals sent earlier would be lost.
    Stage(1);
    SFactionFightStage1Info finals;
    // The first two fights belong to the first division: one already won by its first side, then
    // one with both sides empty. The other two belong to the second division.
    finals.fightStage1 = {F(10, 11, "甲帮", "乙帮", 1), F(0, 0, "", ""), F(40, 41, "丁", "戊"),
                          F(42, 43, "己", "庚")};
    finals.handle();
    OnlineMgr::Reset();
  }
  // Undoes SetUp from the model outwards: the model goes while the fake role and trade are still
  // registered, and the base fixture goes last.
  void TearDown() override {
    pvp::FactionFightManager::Reset();
    FactionFightEvents::Reset();
    cfg::FactionFightConstCfg::Reset();
    trade.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  // Sends the stage through the real handler, so the panel sees the change as it would in play.
  // Here 1 is the bet stage and 2 the prepare stage of the last 16, and 12 is the battle stage of
  // the final.
  void Stage(int s) {
    SFactionFightStage m;
    m.fightStage = s;
    m.handle();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName);
    Pump(2);
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  // Takes what was said since the last call and keeps only the speech lines, cutting the nine
  // characters of the mark: "[speech] 甲级" becomes "甲级". A bare Said() throws the lines away, so
  // the next Heard() starts empty.
  Lines Heard() {
    Pump(1);
    Lines out;
    for (const std::string& l : Said())
      if (l.rfind("[speech] ", 0) == 0) out.push_back(l.substr(9));
    return out;
  }
  // The first division's bet list.
  void ToBets() {
    // Expects the divisions' menu with the first division selected. The first tap opens it on the
    // news, the swipe moves to the bets and the second tap opens them.
    DoubleTap();
    Swipe(D::Right);
    DoubleTap();
  }

  std::shared_ptr<Fakes> fakes;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role;
  std::optional<testsupport::FakeProvider<hub::ITrade, Fakes>> trade;
};

// Stage 2 is a prepare stage, so the bet entry is still offered in the first division but opening
// it only speaks the refusal and leaves the menu where it was.
TEST_F(FactionBetPanelTest, BetsAreOfferedOnlyInABetStageAndOnlyInTheFirstDivision) {
  Stage(2);
  Show();
  EXPECT_EQ(Heard(), (Lines{"甲级"}));
  ToBets();
  EXPECT_EQ(Panel()->State(), S::Jia);
  EXPECT_EQ(Heard(), (Lines{"资讯", "竞猜", "不是竞猜时间"}));
  // Up goes back to the divisions, and right then selects the second one.
  Swipe(D::Up);
  Swipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::Yi);
  Said();
  Swipe(D::Right);  // one entry only: the selection stays on the news
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::YiLeagueNews);
}

// Follows one bet from the list through the counts, the stake check and the reply, checking the
// panel's state and the request at each step.
TEST_F(FactionBetPanelTest, ABetAsksTheCountsChecksTheCopperAndIsMadeOncePerFight) {
  Show();
  ToBets();
  EXPECT_EQ(Panel()->State(), S::JiaBet);
  // The first line joins the round, the stake and the selected fight. Only the last line is
  // compared because the menu lines before it are still in the log.
  EXPECT_EQ(Heard().back(), "十六强竞猜,每注一千第一场甲帮对乙帮,可竞猜");
  Swipe(D::Right);
  Said();
  DoubleTap();  // a fight with an empty side
  EXPECT_EQ(Heard(), (Lines{"不能竞猜"}));
  EXPECT_TRUE(testsupport::NothingSent());
  Swipe(D::Left);
  // The counts are asked from the server first; the panel waits in GetBetNum and shows the two
  // sides only when the answer arrives.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::GetBetNum);
  ASSERT_NE(testsupport::TakeSent<CFactionFightBetNumber>(), nullptr);
  SFactionFightBetNumber counts;
  counts.faction1Number = 3;
  counts.faction2Number = 4;
  counts.handle();
  EXPECT_EQ(Panel()->State(), S::JiaBetInfo);
  Said();
  // Moves from the first side to the second, whose count of 4 is spoken as "四人".
  Swipe(D::Right);
  EXPECT_EQ(Heard(), (Lines{"乙帮四人"}));
  fakes->copper = 999;
  DoubleTap();
  EXPECT_EQ(Heard(), (Lines{"铜钱不足"}));
  EXPECT_TRUE(testsupport::NothingSent());
  // Exactly the stake is enough, so the same tap that was refused at 999 now sends the bet.
  fakes->copper = 1000;
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::BetIng);
  auto bet = testsupport::TakeSent<CFactionFightBet>();
  ASSERT_NE(bet, nullptr);
  // The bet names the selected side's faction, 11, and not the fight.
  EXPECT_EQ(bet->factionId, 11);
  SFactionFightBet ok;
  ok.factionId = 11;
  ok.handle();
  EXPECT_EQ(Heard(), (Lines{"竞猜成功"}));
  // The list comes back only when the success text has been spoken to its end, so the state is
  // checked after this call.
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), S::JiaBet);
  EXPECT_EQ(Heard(), (Lines{"第一场甲帮对乙帮,已猜乙帮"}));
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<CFactionFightBetNumber>(), nullptr);
  counts.handle();
  Said();
  DoubleTap();  // the same fight again: refused here
  EXPECT_EQ(Heard(), (Lines{"已猜乙帮"}));
  EXPECT_TRUE(testsupport::NothingSent());
}

// A refused bet leaves the fight unmarked, which is why the second pass can bet on the same fight
// again.
TEST_F(FactionBetPanelTest, EveryBetReplyIsSpokenAndGivesTheListBack) {
  Show();
  ToBets();
  for (int result : {FactionFightResult::AlreadyBet, FactionFightResult::NoPointToBatlle}) {
    SCOPED_TRACE(result);
    DoubleTap();
    SFactionFightBetNumber counts;
    counts.handle();
    DoubleTap();
    ASSERT_EQ(Panel()->State(), S::BetIng);
    Said();
    SFactionFightBet reply;
    reply.result = result;
    reply.factionId = 10;
    reply.handle();
    // Only the beginning is compared, so the words after the failure text are left open.
    EXPECT_EQ(Heard().at(0).rfind("竞猜失败", 0), 0u);
    FinishSpeech();
    EXPECT_EQ(Panel()->State(), S::JiaBet);
    Said();
  }
}

// The list to return to is empty once the bet stage is over, so the panel falls back to the
// division's menu with the bet entry selected.
TEST_F(FactionBetPanelTest, ABetAnsweredAfterTheBetStageEndedGivesTheDivisionsMenuBack) {
  Show();
  ToBets();
  DoubleTap();
  SFactionFightBetNumber counts;
  counts.handle();
  DoubleTap();
  ASSERT_EQ(Panel()->State(), S::BetIng);
  SFactionFightBet ok;
  ok.factionId = 10;
  ok.handle();
  Stage(2);  // the prepare stage starts before the success has been heard
  Said();
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), S::Jia) << "no silent, empty bet list";
  EXPECT_EQ(Heard(), (Lines{"竞猜"}));
}

TEST_F(FactionBetPanelTest, TheFinalRoundNamesItsFightsSidesAndStates) {
  // The finals from SetUp survive this change, since it is the bet stage of the last 16 that
  // empties the later rounds.
  Stage(12);
  Show();
  DoubleTap();
  DoubleTap();  // league news: the final first
  EXPECT_EQ(Panel()->State(), S::JiaLeagueNews);
  EXPECT_EQ(Heard().back(), "决赛");
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::JiaFightFactionList);
  // Result 1 names the first side as winner. The title in front belongs to the final round; the
  // last 16 below has none.
  EXPECT_EQ(Heard(), (Lines{"冠军战，甲帮对乙帮,甲帮胜"}));
  Swipe(D::Right);
  // Both ids are 0, so there is no pair to name, and the undecided result is spoken as running
  // because stage 12 is a battle stage.
  EXPECT_EQ(Heard(), (Lines{"季军战，无对战比赛中"}));
  Swipe(D::Up);
  Said();
  // The last 8 and the last 4 were not sent in SetUp and so have no entry between these two.
  Swipe(D::Right);  // the last 16 comes after the final
  EXPECT_EQ(Heard(), (Lines{"十六强"}));
  DoubleTap();
  Said();
  // The second fight of the last 16 has one empty side, which is spoken as a bye, unlike the fight
  // above with both sides empty.
  Swipe(D::Right);
  EXPECT_EQ(Heard(), (Lines{"轮空比赛中"}));
}

}  // namespace

}  // namespace faction_bet_panel_test
