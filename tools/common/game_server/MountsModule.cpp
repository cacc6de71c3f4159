// MountsModule: the mounts of the sample world (mount.msg). Three sample mounts (kMounts): the
// first is owned from the start, the other two are not obtained; four equipment slots on the
// first, two of them open at its level (tables/MountLevelCfg.json); two pieces of equipment in
// the bag. The experience item is the bag's kExpItem (its cfg.ItemCfg mountExp, kExpPerItem a
// piece); the role's bag is kept by the items module.
//   at the role's login  SOpenFunction of the mount function (66) once, for a role whose stored
//                        section asks for it ("announce"), through the keeper of the functions
//   CGetMount            SGetMount: the owned mounts
//   CRideOrDown          SRideOrDown: the mount named rides (the one ridden before comes back as
//                        owned in the second record) or, ridden, is got off (an empty second
//                        record)
//   CMountUpLevel        the items taken from the bag, then SMountUpLevel with the experience
//                        added; kExpPerLevel experience a level, the level rises while it lasts
//   CGetMountEquip       SGetMountEquip: every piece, worn or not
//   CMountEquipWears     an open, empty slot of an owned mount: SMountEquipWears
//   CMountEquipUnload    a worn piece: SMountEquipUnload, back in the bag
//   CMountEquipUpLevel   a piece below its last level (tables/MountEquipLevelCfg.json):
//                        SMountEquipUpLevel one level up
//   CMountEquipXiLian    SMountEquipXiLian with new random properties rolled in turn
//   CMountEquipXiLianConfirm  the rolled properties kept: SMountEquipXiLianConfirm
//   CMountEquipDecompose a piece in the bag: SMountEquipDecompose with the pieces left
// Refusals are notice error codes (SNoticeErrorMessage): a mount not owned 11002, a piece not
// there 11003, a worn piece decomposed 11004, no free open slot 11005, a piece worn already
// 11006, nothing rolled to keep 11019, items short ITEM_NOT_ENOUGH. Its section of the stored
// role: "mounts" (the announcement asked for, the mounts, the equipment, the next roll).
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "engine/Fields.h"
#include "features/mounts/MountMsg.h"
#include "features/recharge/notice/NoticeMsg.h"

namespace tools {

namespace {

using namespace mount::msg;

constexpr std::int32_t kMountFunction = 66;
constexpr std::int32_t kMounts[] = {1, 2, 3};
constexpr std::int32_t kExpItem = 30201;
constexpr std::int64_t kExpPerItem = 50;
constexpr std::int64_t kExpPerLevel = 100;
constexpr std::int32_t kMaxLevel = 4;
constexpr std::int32_t kEquipMaxLevel = 3;
constexpr std::int32_t kSlots = 4;
// The slots open at each mount level (as tables/MountLevelCfg.json has them).
constexpr std::int32_t OpenSlots(std::int32_t level) {
  return level >= 4 ? 4 : level >= 3 ? 3 : 2;
}

struct MountsState {
  bool announce = false;
  bool seeded = false;
  std::vector<MountInfo> mounts;
  std::vector<MountEquipInfo> equipment;
  std::int32_t rolls = 0;
  static constexpr auto fields =
      engine::FieldList<&MountsState::announce, &MountsState::seeded, &MountsState::mounts,
                        &MountsState::equipment, &MountsState::rolls>{};
};

MountEquipInfo SamplePiece(const std::string& seq, std::int32_t cfgId,
                           std::vector<AttributeInfo> fixed, std::vector<AttributeInfo> random) {
  MountEquipInfo e;
  e.equip_seq_id = seq;
  e.cfg_id = cfgId;
  e.level = 1;
  e.fixed_attribute = std::move(fixed);
  e.random_attribute = std::move(random);
  return e;
}

class MountsModule final : public FeatureModule {
 public:
  MountsModule() : FeatureModule("MountsModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(mount::msg::Register);
    state_ = core.Accounts().AddSection<MountsState>("mounts", [] { return MountsState{}; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.On<CGetMount>([this](GameConnection& c, const CGetMount&) { List(c); });
    core.On<CRideOrDown>([this](GameConnection& c, const CRideOrDown& m) { Ride(c, m); });
    core.On<CMountUpLevel>([this](GameConnection& c, const CMountUpLevel& m) { Feed(c, m); });
    core.On<CGetMountEquip>([this](GameConnection& c, const CGetMountEquip&) { Equipment(c); });
    core.On<CMountEquipWears>([this](GameConnection& c, const CMountEquipWears& m) { Wear(c, m); });
    core.On<CMountEquipUnload>(
        [this](GameConnection& c, const CMountEquipUnload& m) { Unload(c, m.equip_seq_id); });
    core.On<CMountEquipUpLevel>(
        [this](GameConnection& c, const CMountEquipUpLevel& m) { UpLevel(c, m.seq_id); });
    core.On<CMountEquipXiLian>(
        [this](GameConnection& c, const CMountEquipXiLian& m) { Wash(c, m.seq_id); });
    core.On<CMountEquipXiLianConfirm>(
        [this](GameConnection& c, const CMountEquipXiLianConfirm& m) { Keep(c, m.seq_id); });
    core.On<CMountEquipDecompose>(
        [this](GameConnection& c, const CMountEquipDecompose& m) { Decompose(c, m.seq_id); });
  }

 private:
  // The role's section, given its sample mounts and pieces the first time.
  MountsState* State(GameConnection& c, const char* method) {
    GameRole* role = Role(c, method);
    if (role == nullptr) return nullptr;
    MountsState& s = state_.Of(*role);
    if (!s.seeded) {
      s.seeded = true;
      MountInfo first;
      first.mounts_seq_id = "m1";
      first.mount_cfg_id = kMounts[0];
      first.level = 1;
      first.status = MountStatus::Own;
      s.mounts = {first};
      s.equipment = {SamplePiece("e1", 301, {{3, 30}}, {{4, 12}}),
                     SamplePiece("e2", 302, {{5, 20}}, {{6, 8}})};
      core_->Changed(GameCore::Write::Now);
    }
    return &s;
  }
  void Refuse(GameConnection& c, const char* method, std::int32_t code, const std::string& why) {
    notice::msg::SNoticeErrorMessage refusal;
    refusal.errorCode = code;
    core_->Send(c, refusal);
    core_->Log(Head(c, method) + why + ": error " + std::to_string(code));
  }
  static MountInfo* Mount(MountsState& s, const std::string& seq) {
    for (MountInfo& m : s.mounts)
      if (m.mounts_seq_id == seq) return &m;
    return nullptr;
  }
  static MountEquipInfo* Piece(MountsState& s, const std::string& seq) {
    for (MountEquipInfo& e : s.equipment)
      if (e.equip_seq_id == seq) return &e;
    return nullptr;
  }

  void Login(GameConnection& c, const GameRole& role) {
    if (!state_.Of(role).announce) return;
    GameRole* live = core_->RoleOf(c);
    if (live == nullptr) return;
    // The announcement's end and the function opened are one write, wherever the login runs.
    GameCore::OneWrite write(*core_);
    state_.Of(*live).announce = false;
    core_->Changed(GameCore::Write::Now);
    std::string why;
    if (!core_->OpenFunction(c, *live, kMountFunction, &why)) core_->Log(Head(c, "Login") + why);
  }

  void List(GameConnection& c) {
    MountsState* s = State(c, "List");
    if (s == nullptr) return;
    SGetMount reply;
    reply.mount_list = s->mounts;
    core_->Send(c, reply);
    core_->Log(Head(c, "List") + std::to_string(s->mounts.size()) + " mounts");
  }

  void Ride(GameConnection& c, const CRideOrDown& m) {
    MountsState* s = State(c, "Ride");
    if (s == nullptr) return;
    MountInfo* target = Mount(*s, m.mounts_seq_id);
    if (target == nullptr) return Refuse(c, "Ride", 11002, "no mount " + m.mounts_seq_id);
    SRideOrDown reply;
    if (target->status == MountStatus::Riding) {
      target->status = MountStatus::Own;
    } else {
      for (MountInfo& other : s->mounts)
        if (other.status == MountStatus::Riding) {
          other.status = MountStatus::Own;
          reply.mount_info_2 = other;
        }
      target->status = MountStatus::Riding;
    }
    reply.target_mount_info_1 = *target;
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    core_->Log(Head(c, "Ride") + m.mounts_seq_id + " status " + std::to_string(target->status));
  }

  void Feed(GameConnection& c, const CMountUpLevel& m) {
    MountsState* s = State(c, "Feed");
    GameRole* role = core_->RoleOf(c);
    if (s == nullptr || role == nullptr) return;
    MountInfo* mount = Mount(*s, m.mounts_seq_id);
    if (mount == nullptr) return Refuse(c, "Feed", 11002, "no mount " + m.mounts_seq_id);
    if (m.item_id != kExpItem || m.item_num < 1)
      return Refuse(c, "Feed", notice::msg::ErrorType::DATA_ERROR, "not an experience item");
    std::string why;
    if (!core_->TakeItems(c, *role, {{m.item_id, m.item_num}}, &why))
      return Refuse(c, "Feed", notice::msg::ErrorType::ITEM_NOT_ENOUGH, why);
    mount->exp += kExpPerItem * m.item_num;
    while (mount->level < kMaxLevel && mount->exp >= kExpPerLevel) {
      mount->exp -= kExpPerLevel;
      ++mount->level;
    }
    core_->Changed(GameCore::Write::Now);
    SMountUpLevel reply;
    reply.mount = *mount;
    core_->Send(c, reply);
    core_->Log(Head(c, "Feed") + m.mounts_seq_id + " level " + std::to_string(mount->level));
  }

  void Equipment(GameConnection& c) {
    MountsState* s = State(c, "Equipment");
    if (s == nullptr) return;
    SGetMountEquip reply;
    reply.mount_list = s->equipment;
    core_->Send(c, reply);
  }

  void Wear(GameConnection& c, const CMountEquipWears& m) {
    MountsState* s = State(c, "Wear");
    if (s == nullptr) return;
    MountEquipInfo* piece = Piece(*s, m.equip_seq_id);
    MountInfo* mount = Mount(*s, m.mounts_seq_id);
    if (piece == nullptr) return Refuse(c, "Wear", 11003, "no piece " + m.equip_seq_id);
    if (mount == nullptr) return Refuse(c, "Wear", 11002, "no mount " + m.mounts_seq_id);
    if (!piece->mounts_seq_id.empty()) return Refuse(c, "Wear", 11006, "worn already");
    const bool taken = std::any_of(s->equipment.begin(), s->equipment.end(), [&](const auto& e) {
      return e.mounts_seq_id == m.mounts_seq_id && e.location == m.location;
    });
    if (m.location < 1 || m.location > std::min(kSlots, OpenSlots(mount->level)) || taken)
      return Refuse(c, "Wear", 11005, "slot " + std::to_string(m.location) + " not free");
    piece->mounts_seq_id = m.mounts_seq_id;
    piece->location = m.location;
    core_->Changed(GameCore::Write::Now);
    SMountEquipWears reply;
    reply.equip_info = *piece;
    core_->Send(c, reply);
    core_->Log(Head(c, "Wear") + m.equip_seq_id + " at " + std::to_string(m.location));
  }

  void Unload(GameConnection& c, const std::string& seq) {
    MountsState* s = State(c, "Unload");
    if (s == nullptr) return;
    MountEquipInfo* piece = Piece(*s, seq);
    if (piece == nullptr || piece->mounts_seq_id.empty())
      return Refuse(c, "Unload", 11003, "no worn piece " + seq);
    piece->mounts_seq_id.clear();
    piece->location = 0;
    core_->Changed(GameCore::Write::Now);
    SMountEquipUnload reply;
    reply.equip_info = *piece;
    core_->Send(c, reply);
  }

  void UpLevel(GameConnection& c, const std::string& seq) {
    MountsState* s = State(c, "UpLevel");
    if (s == nullptr) return;
    MountEquipInfo* piece = Piece(*s, seq);
    if (piece == nullptr) return Refuse(c, "UpLevel", 11003, "no piece " + seq);
    if (piece->level >= kEquipMaxLevel)
      return Refuse(c, "UpLevel", notice::msg::ErrorType::DATA_ERROR, "at the last level");
    ++piece->level;
    for (AttributeInfo& a : piece->fixed_attribute) a.value += 5;
    core_->Changed(GameCore::Write::Now);
    SMountEquipUpLevel reply;
    reply.equip_info = *piece;
    core_->Send(c, reply);
    core_->Log(Head(c, "UpLevel") + seq + " level " + std::to_string(piece->level));
  }

  void Wash(GameConnection& c, const std::string& seq) {
    MountsState* s = State(c, "Wash");
    if (s == nullptr) return;
    MountEquipInfo* piece = Piece(*s, seq);
    if (piece == nullptr) return Refuse(c, "Wash", 11003, "no piece " + seq);
    // The rolls come in turn, so a replay hears the same properties.
    const std::int32_t roll = s->rolls++;
    piece->new_random_attribute = {{3 + roll % 4, 10 + 3 * (roll % 5)}};
    ++piece->xi_lian_count;
    core_->Changed(GameCore::Write::Now);
    SMountEquipXiLian reply;
    reply.equip_info = *piece;
    core_->Send(c, reply);
    core_->Log(Head(c, "Wash") + seq + " rolled");
  }

  void Keep(GameConnection& c, const std::string& seq) {
    MountsState* s = State(c, "Keep");
    if (s == nullptr) return;
    MountEquipInfo* piece = Piece(*s, seq);
    if (piece == nullptr) return Refuse(c, "Keep", 11003, "no piece " + seq);
    if (piece->new_random_attribute.empty()) return Refuse(c, "Keep", 11019, "nothing rolled");
    piece->random_attribute = piece->new_random_attribute;
    piece->new_random_attribute.clear();
    core_->Changed(GameCore::Write::Now);
    SMountEquipXiLianConfirm reply;
    reply.equip_info = *piece;
    core_->Send(c, reply);
    core_->Log(Head(c, "Keep") + seq + " kept");
  }

  void Decompose(GameConnection& c, const std::string& seq) {
    MountsState* s = State(c, "Decompose");
    if (s == nullptr) return;
    MountEquipInfo* piece = Piece(*s, seq);
    if (piece == nullptr) return Refuse(c, "Decompose", 11003, "no piece " + seq);
    if (!piece->mounts_seq_id.empty()) return Refuse(c, "Decompose", 11004, "worn");
    std::erase_if(s->equipment, [&](const MountEquipInfo& e) { return e.equip_seq_id == seq; });
    core_->Changed(GameCore::Write::Now);
    SMountEquipDecompose reply;
    reply.equip_list = s->equipment;
    core_->Send(c, reply);
    core_->Log(Head(c, "Decompose") + seq + " decomposed");
  }

  RoleSection<MountsState> state_;
};

}  // namespace

std::unique_ptr<GameModule> MakeMountsModule() {
  return std::make_unique<MountsModule>();
}

}  // namespace tools
