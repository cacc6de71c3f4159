// RankingsModule: the leaderboards (rank.msg) and the single ranking
// (operation.singlerank.msg) of the sample world. Every board lists the sample roles (kSample,
// fourteen of them) with the role in place kOwnPlace (level 19), ten a page (cfg.Consts
// RANK_COUNT_PER_PAGE in the sample); a page past the list is empty, and one whose places do not
// fit a reply's int32 (RankPages.h) is refused (logged, no answer) on every board:
//   CCombatRank, CLevelRank, CGoldRank, CSilverRank  SCombatRank ... SSilverRank: the page asked
//   CMenpaiCombatRank    SMenpaiCombatRank: the board of school 1 to 4 (the same roles)
//   CFactionRank         SFactionRank: the three sample factions on page 0, none after
//   CContestRank         SContestRank: the team contest's page of the same roles by points
//   CMyContestRank       SMyContestRank: the role's place, kOwnPlace
// (the exam's board is the quiz module's, answer.msg)
//   CMyCombatRank, CMyLevelRank, CMyGoldRank, CMySilverRank, CMyMenpaiCombatRank  the role's
//                        place, kOwnPlace
// One single ranking runs, the level ranking (type 0), announced at the role's login in a world
// with the single rankings' table (SCurSingleRank: offered, its window the week around the
// server's clock, in zoned times, ZonedTimes.h):
//   CSingleRank          SSingleRank: its page of the sample roles by total experience (their
//                        level and the experience inside it); page 20 and past empty
//   CMySingleRank        SMySingleRank: place kOwnPlace, the lowest value on the list and the
//                        role's, both packed as level above and experience below
// It keeps nothing of the role: the boards are the sample's.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/RankPages.h"
#include "common/game_server/ZonedTimes.h"
#include "features/rankings/SingleRankMsg.h"
#include "net/ContestMsg.h"
#include "net/RankMsg.h"

namespace tools {

namespace {

using namespace rank::msg;
namespace single = operation::singlerank::msg;

constexpr int kOwnPlace = 13;
constexpr int kSinglePages = 20;
constexpr std::int32_t kSingleType = 0;

struct Sample {
  std::int64_t id;
  const char* name;
  const char* pinyin;
  std::int32_t level;
};
// In board order: the role takes place kOwnPlace among them.
constexpr Sample kSample[] = {
    {94001, "云中鹤", "yun2 zhong1 he4", 60},  {94002, "楚留香", "chu3 liu2 xiang1", 58},
    {94003, "花满楼", "hua1 man3 lou2", 55},   {94004, "陆小凤", "lu4 xiao3 feng4", 52},
    {94005, "西门雪", "xi1 men2 xue3", 50},    {94006, "叶孤城", "ye4 gu1 cheng2", 48},
    {94007, "李寻欢", "li3 xun2 huan1", 45},   {94008, "阿飞", "a1 fei1", 42},
    {94009, "萧十一", "xiao1 shi2 yi1", 40},   {94010, "沈浪", "shen3 lang4", 38},
    {94011, "王怜花", "wang2 lian2 hua1", 36}, {94012, "朱七七", "zhu1 qi1 qi1", 34},
    {94013, "熊猫儿", "xiong2 mao1 er2", 20},  {94014, "燕七", "yan4 qi1", 18},
};
constexpr int kSampleCount = static_cast<int>(sizeof(kSample) / sizeof(kSample[0]));

role::msg::OtherRoleInfo Entry(const Sample& s, int place) {
  role::msg::OtherRoleInfo r;
  r.roleId = s.id;
  r.roleName = s.name;
  r.roleNamePinYin = s.pinyin;
  r.level = s.level;
  r.menPai = 1;
  r.combat = 10000 - 300 * place;
  r.gold = 5000 - 200 * place;
  r.silver = 90000 - 3000 * place;
  return r;
}

// The board's page: the sample roles in order with the role (when one is logged in) at
// kOwnPlace, page by page.
std::vector<role::msg::OtherRoleInfo> PageOf(std::int32_t page, const GameRole* role) {
  std::vector<role::msg::OtherRoleInfo> board;
  for (int i = 0; i < kSampleCount; ++i) {
    if (role != nullptr && static_cast<int>(board.size()) + 1 == kOwnPlace) {
      const Sample self{role->roleId, role->name.c_str(), role->pinyin.c_str(), 19};
      board.push_back(Entry(self, kOwnPlace));
    }
    board.push_back(Entry(kSample[i], static_cast<int>(board.size()) + 1));
  }
  return rankpages::Slice(board, page);
}

faction::msg::FactionInfoTo Faction(std::int32_t id, const char* name, const char* pinyin,
                                    std::int32_t activity) {
  faction::msg::FactionInfoTo f;
  f.id = id;
  f.name = name;
  f.namePinyin = pinyin;
  f.leaderName = "云中鹤";
  f.leaderNamePinyin = "yun2 zhong1 he4";
  f.level = 3;
  f.activity = activity;
  f.memberNum = 12;
  return f;
}

std::int64_t Packed(std::int32_t level, std::int32_t exp) {
  return (static_cast<std::int64_t>(level) << 32) | static_cast<std::uint32_t>(exp);
}

class RankingsModule final : public FeatureModule {
 public:
  RankingsModule() : FeatureModule("RankingsModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(rank::msg::Register);
    core.Speaks(single::Register);
    core.Speaks(contest::msg::Register);
    std::error_code error;
    announce_ = std::filesystem::exists(
        core.ServerOptions().worldDir / "tables" / "SingleRankCfg.json", error);
    core.OnRoleLogin([this](GameConnection& c, const GameRole&) {
      if (announce_) Announce(c);
    });
    Board<CCombatRank, SCombatRank>(core);
    Board<CLevelRank, SLevelRank>(core);
    Board<CGoldRank, SGoldRank>(core);
    Board<CSilverRank, SSilverRank>(core);
    Mine<CMyCombatRank, SMyCombatRank>(core);
    Mine<CMyLevelRank, SMyLevelRank>(core);
    Mine<CMyGoldRank, SMyGoldRank>(core);
    Mine<CMySilverRank, SMySilverRank>(core);
    Mine<CMyMenpaiCombatRank, SMyMenpaiCombatRank>(core);
    core.On<CMenpaiCombatRank>([this](GameConnection& c, const CMenpaiCombatRank& m) {
      if (!FirstPlace(c, "SchoolBoard", m.page)) return;
      SMenpaiCombatRank reply;
      reply.menpai = m.menpai;
      reply.otherRoleInfos = PageOf(m.page, core_->RoleOf(c));
      core_->Send(c, reply);
    });
    core.On<CFactionRank>([this](GameConnection& c, const CFactionRank& m) {
      SFactionRank reply;
      if (m.page == 0)
        reply.factionInfos = {Faction(1, "听雨楼", "ting1 yu3 lou2", 900),
                              Faction(2, "铁剑门", "tie3 jian4 men2", 700),
                              Faction(3, "百花谷", "bai3 hua1 gu3", 500)};
      core_->Send(c, reply);
    });
    core.On<contest::msg::CContestRank>(
        [this](GameConnection& c, const contest::msg::CContestRank& m) { ContestPage(c, m); });
    core.On<contest::msg::CMyContestRank>([this](GameConnection& c, const auto&) {
      contest::msg::SMyContestRank reply;
      reply.rank = kOwnPlace;
      core_->Send(c, reply);
    });
    core.On<single::CSingleRank>(
        [this](GameConnection& c, const single::CSingleRank& m) { SinglePage(c, m); });
    core.On<single::CMySingleRank>(
        [this](GameConnection& c, const single::CMySingleRank& m) { SingleMine(c, m); });
  }

 private:
  // The place of the page's first entry; none, logged under `method`, for a page whose places do
  // not fit a reply.
  std::optional<std::int32_t> FirstPlace(GameConnection& c, const char* method, std::int32_t page) {
    const std::optional<std::int32_t> from = rankpages::FirstPlace(page);
    if (!from) Note(c, method, "refused: page " + std::to_string(page) + " is past every board");
    return from;
  }
  template <class Ask, class Reply>
  void Board(GameCore& core) {
    core.On<Ask>([this](GameConnection& c, const Ask& m) {
      const std::optional<std::int32_t> from = FirstPlace(c, "Board", m.page);
      if (!from) return;
      Reply reply;
      reply.rankFrom = *from;
      reply.otherRoleInfos = PageOf(m.page, core_->RoleOf(c));
      core_->Send(c, reply);
    });
  }
  template <class Ask, class Reply>
  void Mine(GameCore& core) {
    core.On<Ask>([this](GameConnection& c, const Ask&) {
      Reply reply;
      reply.myRank = kOwnPlace;
      core_->Send(c, reply);
    });
  }
  void Announce(GameConnection& c) {
    single::SCurSingleRank now;
    now.type = kSingleType;
    now.show = true;
    const std::int64_t t = core_->UnixSeconds();
    now.startTime = ZonedTime(t - 3 * 86400);
    now.endTime = ZonedTime(t + 4 * 86400);
    core_->Send(c, now);
  }
  void ContestPage(GameConnection& c, const contest::msg::CContestRank& m) {
    const std::optional<std::int32_t> from = FirstPlace(c, "ContestBoard", m.page);
    if (!from) return;
    contest::msg::SContestRank reply;
    reply.rankFrom = *from;
    int place = reply.rankFrom;
    for (const role::msg::OtherRoleInfo& r : PageOf(m.page, core_->RoleOf(c))) {
      contest::msg::ContestRankRoleInfo e;
      e.roleId = r.roleId;
      e.roleName = r.roleName;
      e.roleNamePinYin = r.roleNamePinYin;
      e.level = r.level;
      e.menPai = r.menPai;
      e.point = 2000 - 50 * place++;
      reply.listContestRankRoleInfo.push_back(e);
    }
    core_->Send(c, reply);
  }
  void SinglePage(GameConnection& c, const single::CSingleRank& m) {
    const std::optional<std::int32_t> from = FirstPlace(c, "SinglePage", m.page);
    if (!from) return;
    single::SSingleRank reply;
    reply.type = m.type;
    reply.rankFrom = *from;
    if (m.type == kSingleType && m.page >= 0 && m.page < kSinglePages) {
      for (const role::msg::OtherRoleInfo& r : PageOf(m.page, core_->RoleOf(c))) {
        single::SingleRankRoleInfo e;
        e.roleId = r.roleId;
        e.roleName = r.roleName;
        e.roleNamePinYin = r.roleNamePinYin;
        e.level = r.level;
        e.exp = 50;
        reply.listSingleRankRoleInfos.push_back(e);
      }
    }
    core_->Send(c, reply);
  }
  void SingleMine(GameConnection& c, const single::CMySingleRank& m) {
    single::SMySingleRank reply;
    reply.type = m.type;
    if (m.type == kSingleType) {
      reply.myRank = kOwnPlace;
      reply.minValueInList = Packed(kSample[kSampleCount - 1].level, 50);
      reply.myValue = Packed(19, 50);
    }
    core_->Send(c, reply);
  }

  bool announce_ = false;
};

}  // namespace

std::unique_ptr<GameModule> MakeRankingsModule() {
  return std::make_unique<RankingsModule>();
}

}  // namespace tools
