// RecycleModule: recycling at the recycling NPC (recycle.msg).
//   the role's login   SRecycleRecord: the role's past recyclings, newest first (none for a
//                      role that never recycled)
//   CRecycle           SRecycle: ItemMax when more is asked than tables/RecycleConstantCfg.json's
//                      first row allows (no row: no limit), ItemLow when the bag holds fewer
//                      (or the count is below 1), Success otherwise: the items are taken from
//                      the bag (SItemChanged through the bags' keeper), then SAddRecycleRecord
//                      with the new record. The server gives nothing back for them: the sample
//                      world has no rule for what recycling returns. An item that
//                      tables/ItemCfg.json lacks or that has no recycle value, or a request
//                      without a role logged in, is logged and ignored.
// Its section of the stored role: "recycle", the records (at most kMaxRecords, newest first).
#include <chrono>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemTables.h"
#include "engine/Fields.h"
#include "features/bag/RecycleMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace recycle::msg;
using Log = std::function<void(const std::string&)>;

constexpr std::size_t kMaxRecords = 100;

struct RecycleState {
  std::vector<RecycleRecord> records;
  static constexpr auto fields = engine::FieldList<&RecycleState::records>{};
};

class RecycleModule final : public FeatureModule {
 public:
  RecycleModule() : FeatureModule("RecycleModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(recycle::msg::Register);
    state_ = core.Accounts().AddSection<RecycleState>("recycle", [] { return RecycleState{}; });
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) {
      // A role that never recycled has nothing to tell: its history starts empty.
      if (state_.Of(role).records.empty()) return;
      SRecycleRecord m;
      m.RecycleRecordList = state_.Of(role).records;
      core_->Send(c, m);
    });
    core.On<CRecycle>([this](GameConnection& c, const CRecycle& m) { Recycle(c, m); });
  }

 private:
  void Load() {
    const fs::path dir = TablesDir();
    const Log log = ContentLog();
    items_ = content::ReadTable<cfg::ItemCfg>(dir / "ItemCfg.json", "RecycleModule.Load", log);
    // Optional: a world without the constants has no limit per recycling.
    if (fs::exists(dir / "RecycleConstantCfg.json")) {
      const auto constants = content::ReadTable<cfg::RecycleConstantCfg>(
          dir / "RecycleConstantCfg.json", "RecycleModule.Load", log);
      if (!constants.empty()) itemMax_ = constants.begin()->second.ItemMax;
    }
  }

  void Recycle(GameConnection& c, const CRecycle& m) {
    const std::string head =
        Head(c, "Recycle") + "item " + std::to_string(m.itemid) + " x" + std::to_string(m.itemnum);
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " asked with no role logged in; ignored");
      return;
    }
    auto it = items_.find(m.itemid);
    if (it == items_.end() || it->second.recycleValue <= 0) {
      core_->Log(head + " is not recyclable; ignored");
      return;
    }
    SRecycle reply;
    std::string why;
    if (itemMax_ > 0 && m.itemnum > itemMax_) {
      reply.result = SRecycle::ItemMax;
    } else if (m.itemnum < 1 || !core_->TakeItems(c, *role, {{m.itemid, m.itemnum}}, &why)) {
      reply.result = SRecycle::ItemLow;
    } else {
      reply.result = SRecycle::Success;
    }
    core_->Send(c, reply);
    core_->Log(head + " -> result " + std::to_string(reply.result) +
               (why.empty() ? std::string() : " (" + why + ")"));
    if (reply.result != SRecycle::Success) return;
    RecycleRecord record;
    record.recycletime =
        static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count());
    record.useitem = m.itemid;
    record.usenum = m.itemnum;
    std::vector<RecycleRecord>& records = state_.Of(*role).records;
    records.insert(records.begin(), record);
    if (records.size() > kMaxRecords) records.resize(kMaxRecords);
    core_->Changed(GameCore::Write::Soon);
    SAddRecycleRecord added;
    added.addRecycleRecord = record;
    core_->Send(c, added);
  }

  RoleSection<RecycleState> state_;
  std::map<std::int32_t, cfg::ItemCfg> items_;
  std::int32_t itemMax_ = 0;
};

}  // namespace

std::unique_ptr<GameModule> MakeRecycleModule() {
  return std::make_unique<RecycleModule>();
}

}  // namespace tools
