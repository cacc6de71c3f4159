// HomeRobModule: robbing the sample rivals' homes (home.msg), a battle through the battle module.
//   CGetCanRobPlayers      SGetCanRobPlayers with two rivals, 柳青 and 韩冲, and their stores
//   CSetRobTarget          Success for a rival of the list, who becomes the target; ResNotEnough
//                          (logged) for anyone else
//   CGetRobTargetRoomInfo  the target with the robs left and its two rooms (the study's wood, the
//                          kitchen's food); roleId 0 without a target
//   CGiveUpRobTarget       SGiveUpRobTarget, the target dropped
//   CRobTarget             SRobTarget Success and the rob battle (tables/BattleCfg.json 1701)
//                          started; ResLess (logged) without a target, for a room the target does
//                          not have, with no robs left or when no battle starts
//   the rob battle's end   a rob spent; won: a tenth of the room's resource put into the home
//                          store (GameCore::StockHome), SRobBattleResult with it and
//                          SAddRobRecord dated on the server's clock; lost: the result and the
//                          record without loot
// Its section of the stored role: "homerob" (the target, the robs left).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "engine/Fields.h"
#include "features/home/HomeMsg.h"

namespace tools {

namespace {

using namespace home::msg;

constexpr std::int32_t kRobBattle = 1701;
constexpr std::int32_t kRobs = 3;
constexpr std::int64_t kLootShare = 10;  // a robbery takes a tenth of the room's resource

struct Rival {
  std::int64_t roleId;
  const char* name;
  const char* pinyin;
  std::int32_t mainRoomLevel;
  std::vector<RobTargetRoomInfo> rooms;
};

const std::vector<Rival>& Rivals() {
  static const std::vector<Rival> rivals = {
      {91002, "柳青", "liu3 qing1", 3, {{1, 2, 0, 0, 300}, {2, 1, 1, 2, 200}}},
      {91003, "韩冲", "han2 chong1", 2, {{1, 1, 2, 0, 150}, {2, 1, 0, 2, 100}}},
  };
  return rivals;
}

const Rival* RivalOf(std::int64_t roleId) {
  for (const Rival& r : Rivals())
    if (r.roleId == roleId) return &r;
  return nullptr;
}

std::map<std::int32_t, std::int64_t> StoreOf(const Rival& r) {
  std::map<std::int32_t, std::int64_t> store;
  for (const RobTargetRoomInfo& room : r.rooms) store[room.resType] += room.resNumber;
  return store;
}

struct RobState {
  std::int64_t targetRoleId = 0;
  std::int32_t robsLeft = kRobs;
  static constexpr auto fields = engine::FieldList<&RobState::targetRoleId, &RobState::robsLeft>{};
};

class HomeRobModule final : public FeatureModule {
 public:
  HomeRobModule() : FeatureModule("HomeRobModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    state_ = core.Accounts().AddSection<RobState>("homerob", [] { return RobState{}; });
    Serve<CGetCanRobPlayers>("List", &HomeRobModule::List);
    Serve<CSetRobTarget>("Choose", &HomeRobModule::Choose);
    Serve<CGetRobTargetRoomInfo>("Target", &HomeRobModule::Target);
    Serve<CGiveUpRobTarget>("Waive", &HomeRobModule::Waive);
    Serve<CRobTarget>("Rob", &HomeRobModule::Rob);
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battle,
                            const std::map<std::int32_t, std::int32_t>&) {
      if (battle == kRobBattle) Ended(c, role, true);
    });
    core.OnBattleLost([this](GameConnection& c, GameRole& role, std::int32_t battle) {
      if (battle == kRobBattle) Ended(c, role, false);
    });
  }

  void ConnectionClosed(const GameConnection& c) override { robbing_.erase(c.id); }

 private:
  void List(GameConnection& c, GameRole&, const CGetCanRobPlayers&) {
    SGetCanRobPlayers reply;
    for (const Rival& r : Rivals()) {
      CanRobPlayerInfo p;
      p.roleId = r.roleId;
      p.name = r.name;
      p.pinyin = r.pinyin;
      p.totalRoomLevel = 0;
      for (const RobTargetRoomInfo& room : r.rooms) p.totalRoomLevel += room.roomLevel;
      p.resType2Number = StoreOf(r);
      reply.canRobPlayers.push_back(std::move(p));
    }
    core_->Send(c, reply);
  }

  void Choose(GameConnection& c, GameRole& role, const CSetRobTarget& m) {
    SSetRobTarget reply;
    if (RivalOf(m.targetRoleId) == nullptr) {
      reply.result = SSetRobTarget::ResNotEnough;
      core_->Log(Head(c, "Choose") + "no rival " + std::to_string(m.targetRoleId));
    } else {
      state_.Of(role).targetRoleId = m.targetRoleId;
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
  }

  void Target(GameConnection& c, GameRole& role, const CGetRobTargetRoomInfo&) {
    const RobState& s = state_.Of(role);
    SGetRobTargetRoomInfo reply;
    if (const Rival* r = RivalOf(s.targetRoleId)) {
      reply.roleId = r->roleId;
      reply.name = r->name;
      reply.pinyin = r->pinyin;
      reply.leftRobTimes = s.robsLeft;
      reply.mainRoomLevel = r->mainRoomLevel;
      reply.resType2Number = StoreOf(*r);
      reply.roomInfos = r->rooms;
    }
    core_->Send(c, reply);
  }

  void Waive(GameConnection& c, GameRole& role, const CGiveUpRobTarget&) {
    state_.Of(role).targetRoleId = 0;
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, SGiveUpRobTarget{});
  }

  void Rob(GameConnection& c, GameRole& role, const CRobTarget& m) {
    const RobState& s = state_.Of(role);
    const Rival* rival = RivalOf(s.targetRoleId);
    const RobTargetRoomInfo* room = nullptr;
    if (rival != nullptr)
      for (const RobTargetRoomInfo& r : rival->rooms)
        if (r.roomCfgId == m.targetRoomCfgId) room = &r;
    std::string why;
    if (rival == nullptr) {
      why = "no target";
    } else if (room == nullptr) {
      why = "the target has no room " + std::to_string(m.targetRoomCfgId);
    } else if (s.robsLeft < 1) {
      why = "no robs left";
    } else {
      SRobTarget reply;
      reply.result = SRobTarget::Success;
      reply.resType = room->resType;
      core_->Send(c, reply);
      if (core_->StartBattle(c, role, kRobBattle, &why)) {
        robbing_[c.id] = Robbery{rival, *room, m.buddyCfgId};
        core_->Log(Head(c, "Rob") + "room " + std::to_string(room->roomCfgId) + " of " +
                   std::to_string(rival->roleId));
        return;
      }
      core_->Log(Head(c, "Rob") + "no battle: " + why);
      return;
    }
    SRobTarget reply;
    reply.result = SRobTarget::ResLess;
    core_->Send(c, reply);
    core_->Log(Head(c, "Rob") + "refused: " + why);
  }

  void Ended(GameConnection& c, GameRole& role, bool won) {
    auto it = robbing_.find(c.id);
    if (it == robbing_.end()) return;
    const Robbery robbery = it->second;
    robbing_.erase(it);
    RobState& s = state_.Of(role);
    if (s.robsLeft > 0) --s.robsLeft;
    core_->Changed(GameCore::Write::Now);
    SRobBattleResult result;
    result.isWin = won;
    result.resType = robbery.room.resType;
    if (won)
      result.resNumber =
          core_->StockHome(c, role, robbery.room.resType, robbery.room.resNumber / kLootShare);
    core_->Send(c, result);
    SAddRobRecord record;
    HomeRobRecordInfo& r = record.robRecord;
    r.time = static_cast<std::int32_t>(core_->UnixSeconds());
    r.roomCfgId = robbery.room.roomCfgId;
    r.roleId1 = role.roleId;
    r.roleId1Name = role.name;
    r.attackbuddyCfgId = robbery.buddyCfgId;
    r.roleId2 = robbery.rival->roleId;
    r.roleId2Name = robbery.rival->name;
    r.roleId2Pinyin = robbery.rival->pinyin;
    r.isWin = won;
    r.robNumber = won ? robbery.room.resNumber / kLootShare : 0;
    r.getNumber = result.resNumber;
    core_->Send(c, record);
    core_->Log(Head(c, "Ended") + (won ? "won " + std::to_string(result.resNumber) : "lost"));
  }

  struct Robbery {
    const Rival* rival = nullptr;
    RobTargetRoomInfo room;
    std::int32_t buddyCfgId = 0;
  };

  RoleSection<RobState> state_;
  // Connection -> its robbery whose battle runs.
  std::map<int, Robbery> robbing_;
};

}  // namespace

std::unique_ptr<GameModule> MakeHomeRobModule() {
  return std::make_unique<HomeRobModule>();
}

}  // namespace tools
