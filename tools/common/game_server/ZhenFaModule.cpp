// ZhenFaModule: the sample role's formations (zhenfa.msg).
//   the role's login   SZhenFa, when the world has formations: every formation of the
//                      client's tables (tables/ZhenFaDescCfg.json), at the lowest level above 0
//                      that tables/ZhenFaCfg.json has for it (0 when it has none), with its eyes
//                      (the eye ids of its rows in tables/ZhenYanUpgradeCfg.json) at level 0 and
//                      empty; the formation the role put in use has status 1, every other one 0.
//   CUseZhenFa         SUseZhenFa: IsUse for the formation in use, LevelIsZero for a formation at
//                      level 0, Success otherwise (the formation in use is stored, written at
//                      once; the combat change is 0: the server does not sum the role's combat).
//                      A formation the tables do not have, or a request without a role logged
//                      in, is logged and ignored.
// Eye upgrades and buddies are not served: the sample role holds no items and no buddies, so
// the client has neither request to send. Its section of the stored role: "zhenfa", the
// formation in use (0: none).
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/BattleTables.h"
#include "engine/Fields.h"
#include "engine/FileSystem.h"
#include "features/battle/ZhenFaMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace zhenfa::msg;
using Log = std::function<void(const std::string&)>;

struct ZhenFaState {
  std::int32_t inUse = 0;
  static constexpr auto fields = engine::FieldList<&ZhenFaState::inUse>{};
};

class ZhenFaModule final : public FeatureModule {
 public:
  ZhenFaModule() : FeatureModule("ZhenFaModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(zhenfa::msg::Register);
    state_ = core.Accounts().AddSection<ZhenFaState>("zhenfa", [] { return ZhenFaState{}; });
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CUseZhenFa>([this](GameConnection& c, const CUseZhenFa& m) { Use(c, m.zhenfaid); });
  }

 private:
  void Load() {
    const fs::path dir = TablesDir();
    const Log log = [this](const std::string& line) { core_->Log(line); };
    const auto descs = content::ReadTable<cfg::ZhenFaDescCfg>(dir / "ZhenFaDescCfg.json",
                                                              "ZhenFaModule.Load", log);
    const auto levels =
        content::ReadTable<cfg::ZhenFaCfg>(dir / "ZhenFaCfg.json", "ZhenFaModule.Load", log);
    const auto eyes = content::ReadTable<cfg::ZhenYanUpgradeCfg>(dir / "ZhenYanUpgradeCfg.json",
                                                                 "ZhenFaModule.Load", log);
    for (const auto& [id, desc] : descs) {
      ZhenFaInfo f;
      f.zhenfaid = id;
      for (const auto& [rowId, row] : levels)
        if (row.zhenfaid == id && row.zhenfalevel >= 1 &&
            (f.zhenfalevel == 0 || row.zhenfalevel < f.zhenfalevel))
          f.zhenfalevel = row.zhenfalevel;
      for (const auto& [rowId, row] : eyes) {
        if (row.zhenfaid != id) continue;
        ZhenYanInfo eye;
        eye.zhenyanid = row.zhenyanid;
        eye.zhenyanlevel = 0;
        eye.buddyCfgid = -1;
        f.zhenyanid2zhenfa.emplace(row.zhenyanid, eye);
      }
      formations_[id] = f;
    }
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    // A world without formations has nothing to tell.
    if (formations_.empty()) return;
    const std::int32_t inUse = state_.Of(role).inUse;
    SZhenFa msg;
    for (const auto& [id, f] : formations_) {
      ZhenFaInfo info = f;
      info.status = id == inUse ? 1 : 0;
      msg.zhenfainfos.push_back(info);
    }
    core_->Send(c, msg);
    core_->Log(Head(c, "LoginRole") + "role " + std::to_string(role.roleId) + " has " +
               std::to_string(msg.zhenfainfos.size()) + " formations, " + std::to_string(inUse) +
               " in use");
  }

  void Use(GameConnection& c, std::int32_t zhenfaId) {
    const std::string head = Head(c, "Use") + "formation " + std::to_string(zhenfaId);
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " asked with no role logged in; ignored");
      return;
    }
    auto it = formations_.find(zhenfaId);
    if (it == formations_.end()) {
      core_->Log(head + " is no formation of the world; ignored");
      return;
    }
    ZhenFaState& state = state_.Of(*role);
    SUseZhenFa reply;
    reply.oldzhenfaid = state.inUse;
    reply.newzhenfaid = zhenfaId;
    reply.diffcombat = 0;
    if (state.inUse == zhenfaId) {
      reply.result = SUseZhenFa::IsUse;
    } else if (it->second.zhenfalevel < 1) {
      reply.result = SUseZhenFa::LevelIsZero;
    } else {
      reply.result = SUseZhenFa::Success;
      state.inUse = zhenfaId;
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(head + " by role " + std::to_string(role->roleId) + ": result " +
               std::to_string(reply.result));
  }

  RoleSection<ZhenFaState> state_;
  std::map<std::int32_t, ZhenFaInfo> formations_;
};

}  // namespace

std::unique_ptr<GameModule> MakeZhenFaModule() {
  return std::make_unique<ZhenFaModule>();
}

}  // namespace tools
