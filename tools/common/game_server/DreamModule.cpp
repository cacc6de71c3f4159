// DreamModule: the dream cards and dream masters of the sample world (dream.msg) and the role's
// dream points, which this module keeps (the purses do not).
//   the role's login   SUpdateDreamPoint; SCards, every card of tables/DreamCardCfg.json with
//                      every branch of its level rows (tables/DreamCardLevelCfg.json) at the
//                      role's level (0 at first); SZhouGongs, every master of
//                      tables/ZhouGongCfg.json at the role's level (0 at first)
//   CCardLevel         SCardLevel with the branch's level afterwards: Success, the branch one
//                      level up, once the level row's cost items are taken from the bag (the
//                      core's items) and its currency is paid (dream points from this module,
//                      any other through the purses' keeper, given back when the items are
//                      short); MaxLevel without a next level row; NoItem, NoCurrency when short
//   CZhougongUpLevel   SZhougongUpLevel: Success, the master one level up, once the level row's
//                      needDreamPoint are paid (SUpdateDreamPoint follows); MaxLevel without a
//                      next level row; NoDreamPoint when short
// A new role holds kStartPoints dream points. Its section of the stored role: "dream", the
// points, the branches' and the masters' levels.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/GameCore.h"
#include "config/DreamTables.h"
#include "engine/Fields.h"
#include "features/challenges/DreamModeMsg.h"
#include "net/DreamMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace dream::msg;

constexpr std::int32_t kStartPoints = 100;
constexpr std::int32_t kDreamPoint = 8;  // cfg.Currency.DreamPoint

struct DreamState {
  std::int32_t dreamPoint = kStartPoints;
  // card cfg id * 1000 + branch id -> level
  std::map<std::int32_t, std::int32_t> branches;
  std::map<std::int32_t, std::int32_t> masters;  // master cfg id -> level
  static constexpr auto fields =
      engine::FieldList<&DreamState::dreamPoint, &DreamState::branches, &DreamState::masters>{};
};

std::int32_t BranchKey(std::int32_t card, std::int32_t branch) {
  return card * 1000 + branch;
}

class DreamModule final : public GameModule {
 public:
  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(dream::msg::RegisterDreamMode);
    Load();
    state_ = core.Accounts().AddSection<DreamState>(
        "dream", [] { return DreamState{}; }, [](const GameRole&, DreamState&) {});
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CCardLevel>([this](GameConnection& c, const CCardLevel& m) { RaiseBranch(c, m); });
    core.On<CZhougongUpLevel>(
        [this](GameConnection& c, const CZhougongUpLevel& m) { RaiseMaster(c, m); });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir / "tables";
    const content::Log log = [this](const std::string& line) { core_->Log(line); };
    const char* where = "DreamModule.Load";
    cards_ = content::ReadTable<cfg::DreamCardCfg>(dir / "DreamCardCfg.json", where, log);
    cardLevels_ =
        content::ReadTable<cfg::DreamCardLevelCfg>(dir / "DreamCardLevelCfg.json", where, log);
    masters_ = content::ReadTable<cfg::ZhouGongCfg>(dir / "ZhouGongCfg.json", where, log);
    masterLevels_ =
        content::ReadTable<cfg::ZhouGongLevelCfg>(dir / "ZhouGongLevelCfg.json", where, log);
  }

  std::string Head(const GameConnection& c, const char* method) const {
    return std::string("[DreamModule.") + method + "] connection " + std::to_string(c.id) + ": ";
  }

  // The first level row of (card, branch, level) in file (id) order.
  const cfg::DreamCardLevelCfg* CardRow(std::int32_t card, std::int32_t branch,
                                        std::int32_t level) const {
    for (const auto& [id, row] : cardLevels_)
      if (row.cardCfgId == card && row.branchCardId == branch && row.level == level) return &row;
    return nullptr;
  }
  const cfg::ZhouGongLevelCfg* MasterRow(std::int32_t master, std::int32_t level) const {
    for (const auto& [id, row] : masterLevels_)
      if (row.zhougongCfgId == master && row.level == level) return &row;
    return nullptr;
  }

  void TellPoints(GameConnection& c, const GameRole& role) {
    SUpdateDreamPoint points;
    points.dreamPoint = state_.Of(role).dreamPoint;
    core_->Send(c, points);
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    if (cards_.empty() && masters_.empty()) return;
    const DreamState& s = state_.Of(role);
    TellPoints(c, role);
    SCards cards;
    for (const auto& [id, row] : cardLevels_) {
      if (cards_.count(row.cardCfgId) == 0) continue;
      auto level = s.branches.find(BranchKey(row.cardCfgId, row.branchCardId));
      cards.mapCards[row.cardCfgId].mapCardInfo[row.branchCardId] =
          level == s.branches.end() ? 0 : level->second;
    }
    core_->Send(c, cards);
    SZhouGongs masters;
    for (const auto& [id, row] : masters_) {
      auto level = s.masters.find(id);
      masters.zhougonginfo[id] = level == s.masters.end() ? 0 : level->second;
    }
    core_->Send(c, masters);
  }

  void RaiseBranch(GameConnection& c, const CCardLevel& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return;
    DreamState& s = state_.Of(*role);
    std::int32_t& level = s.branches[BranchKey(m.cardId, m.cardBranchId)];
    SCardLevel reply;
    reply.cardId = m.cardId;
    reply.cardBranchId = m.cardBranchId;
    reply.result = SCardLevel::MaxLevel;
    const cfg::DreamCardLevelCfg* row = CardRow(m.cardId, m.cardBranchId, level);
    std::string why = "no next level";
    if (row != nullptr && CardRow(m.cardId, m.cardBranchId, level + 1) != nullptr) {
      std::map<std::int32_t, std::int32_t> items;
      if (row->needItemId1 > 0) items[row->needItemId1] += row->needItemNum1;
      if (row->needItemId2 > 0) items[row->needItemId2] += row->needItemNum2;
      const bool points = row->currency == kDreamPoint;
      why.clear();
      if (points && s.dreamPoint < row->currencyNum) {
        reply.result = SCardLevel::NoCurrency;
        why = "too few dream points";
      } else if (!points && row->currencyNum > 0 &&
                 !core_->TakeMoney(c, *role, row->currency, row->currencyNum, &why)) {
        reply.result = SCardLevel::NoCurrency;
      } else if (!items.empty() && !core_->TakeItems(c, *role, items, &why)) {
        reply.result = SCardLevel::NoItem;
        std::string back;
        if (!points && row->currencyNum > 0)
          core_->GiveMoney(c, *role, row->currency, row->currencyNum, &back);
      } else {
        if (points) s.dreamPoint -= row->currencyNum;
        ++level;
        reply.result = SCardLevel::Success;
        if (points) TellPoints(c, *role);
      }
    }
    core_->Changed(GameCore::Write::Now);
    reply.level = level;
    core_->Send(c, reply);
    core_->Log(Head(c, "RaiseBranch") + "card " + std::to_string(m.cardId) + " branch " +
               std::to_string(m.cardBranchId) + ": result " + std::to_string(reply.result) +
               (why.empty() ? "" : " (" + why + ")") + ", level " + std::to_string(level));
  }

  void RaiseMaster(GameConnection& c, const CZhougongUpLevel& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return;
    DreamState& s = state_.Of(*role);
    SZhougongUpLevel reply;
    reply.zhougongId = m.zhougongId;
    reply.result = SZhougongUpLevel::MaxLevel;
    std::int32_t level = 0;
    if (auto it = s.masters.find(m.zhougongId); it != s.masters.end()) level = it->second;
    const cfg::ZhouGongLevelCfg* row =
        masters_.count(m.zhougongId) != 0 ? MasterRow(m.zhougongId, level) : nullptr;
    if (row != nullptr && MasterRow(m.zhougongId, level + 1) != nullptr) {
      if (s.dreamPoint < row->needDreamPoint) {
        reply.result = SZhougongUpLevel::NoDreamPoint;
      } else {
        s.dreamPoint -= row->needDreamPoint;
        s.masters[m.zhougongId] = ++level;
        core_->Changed(GameCore::Write::Now);
        reply.result = SZhougongUpLevel::Success;
        TellPoints(c, *role);
      }
    }
    reply.level = level;
    core_->Send(c, reply);
    core_->Log(Head(c, "RaiseMaster") + "master " + std::to_string(m.zhougongId) + ": result " +
               std::to_string(reply.result) + ", level " + std::to_string(level));
  }

  GameCore* core_ = nullptr;
  RoleSection<DreamState> state_;
  std::map<std::int32_t, cfg::DreamCardCfg> cards_;
  std::map<std::int32_t, cfg::DreamCardLevelCfg> cardLevels_;
  std::map<std::int32_t, cfg::ZhouGongCfg> masters_;
  std::map<std::int32_t, cfg::ZhouGongLevelCfg> masterLevels_;
};

}  // namespace

std::unique_ptr<GameModule> MakeDreamModule() {
  return std::make_unique<DreamModule>();
}

}  // namespace tools
