// TroughModule: the mounts' feeding trough (the trough part of mount.msg) of the sample world.
// The role's corral has kPositions positions, kOpenAtFirst of them open; another player's
// corral (kNeighbour, server 1) offers one place to free-load at. The trough knows the role's
// sample mount "m1" (kMountCfg, as the mounts module first gives it) by its sequence id:
//   CGetFeedingTroughList  SGetFeedingTroughList: the open count and the troughs in use
//   COpenFeedingTrough   SOpenFeedingTrough one more open (up to kPositions)
//   CMountFeed           an open, empty position and an idle mount: SMountFeed, the mount
//                        dining and the neighbour's mount free-loading at it at once (a record
//                        "free-loads at yours")
//   CMountDrive          the free-loader gone: SMountDrive (a record "you drove away" or "you
//                        hit")
//   CGetDineFreeloadList SGetDineFreeloadList: the neighbour's one page
//   CDineFreeload        an idle mount not cooling after a hit (kCoolingMs on the server's
//                        clock): SDineFreeload, the mount free-loading
//   CMountRecall         a free-loading mount back: SMountRecall
//   CInteractionRecording  SInteractionRecording: the records ten a page (page from 1), newest
//                        first
//   CMountInteractionReceiveReward  SMountInteractionReceiveReward: one kRewardItem a record not
//                        taken yet, put into the bag (a bag that refuses them: error 3, the
//                        rewards wait); every one taken already: error 102; no record: 103
//   CMountCorralProtection  SMountCorralProtection: protected kProtectionSeconds from now
// Refusals are notice error codes (SNoticeErrorMessage): a position not open or in use 11010, a
// mount not idle 11011, cooling 11012, a free-loader gone 11017. Its section of the stored role:
// "trough" (open count, troughs, the mount's dining, the records, the protection's end).
#include <algorithm>
#include <cstdint>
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

constexpr std::int32_t kPositions = 12;
constexpr std::int32_t kOpenAtFirst = 2;
constexpr std::int32_t kMountCfg = 1;
constexpr const char* kMountSeq = "m1";
constexpr std::int64_t kNeighbour = 95001;
constexpr std::int32_t kNeighbourCfg = 2;
constexpr std::int64_t kCoolingMs = 600000;
constexpr std::int64_t kProtectionSeconds = 7200;
constexpr std::int32_t kRewardItem = 30201;
constexpr std::size_t kRecordsKept = 30;
constexpr std::size_t kPerPage = 10;

struct TroughState {
  std::int32_t open = kOpenAtFirst;
  std::vector<std::int32_t> positions;        // in use, with the trough below at the same index
  std::vector<MsgFeedingTroughInfo> troughs;  // the role's mount dining, its free-loaders
  std::int32_t dineStatus = DineStatus::NoDine;
  DineRoleInfo bumAt;  // where the mount free-loads
  std::int64_t byBeatenMs = 0;
  std::vector<InteractionRecordingInfo> records;  // newest first
  std::int64_t protectionEndMs = 0;
  std::int32_t nextRecord = 1;
  static constexpr auto fields =
      engine::FieldList<&TroughState::open, &TroughState::positions, &TroughState::troughs,
                        &TroughState::dineStatus, &TroughState::bumAt, &TroughState::byBeatenMs,
                        &TroughState::records, &TroughState::protectionEndMs,
                        &TroughState::nextRecord>{};
};

role::msg::OtherRoleInfo Neighbour() {
  role::msg::OtherRoleInfo r;
  r.roleId = kNeighbour;
  r.roleName = "燕南";
  r.roleNamePinYin = "yan4 nan2";
  r.serverId = 1;
  r.serverName = "一";
  return r;
}

DineRoleInfo NeighbourMount(std::int32_t location) {
  DineRoleInfo d;
  d.target_role_info = Neighbour();
  d.target_mounts_cfg_id = kNeighbourCfg;
  d.target_mounts_seq_id = "n1";
  d.location = location;
  d.id = "f1";
  return d;
}

class TroughModule final : public FeatureModule {
 public:
  TroughModule() : FeatureModule("TroughModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(mount::msg::Register);
    state_ = core.Accounts().AddSection<TroughState>("trough", [] { return TroughState{}; });
    core.On<CGetFeedingTroughList>(
        [this](GameConnection& c, const CGetFeedingTroughList&) { List(c); });
    core.On<COpenFeedingTrough>([this](GameConnection& c, const COpenFeedingTrough&) { Open(c); });
    core.On<CMountFeed>([this](GameConnection& c, const CMountFeed& m) { Feed(c, m); });
    core.On<CMountDrive>([this](GameConnection& c, const CMountDrive& m) { Drive(c, m); });
    core.On<CGetDineFreeloadList>(
        [this](GameConnection& c, const CGetDineFreeloadList& m) { Freeloads(c, m); });
    core.On<CDineFreeload>([this](GameConnection& c, const CDineFreeload& m) { Freeload(c, m); });
    core.On<CMountRecall>([this](GameConnection& c, const CMountRecall& m) { Recall(c, m); });
    core.On<CInteractionRecording>(
        [this](GameConnection& c, const CInteractionRecording& m) { Records(c, m); });
    Serve<CMountInteractionReceiveReward>("Reward", &TroughModule::Reward);
    core.On<CMountCorralProtection>(
        [this](GameConnection& c, const CMountCorralProtection&) { Protect(c); });
  }

 private:
  TroughState* State(GameConnection& c, const char* method) {
    GameRole* role = Role(c, method);
    if (role == nullptr) return nullptr;
    return &state_.Of(*role);
  }
  void Refuse(GameConnection& c, const char* method, std::int32_t code, const std::string& why) {
    notice::msg::SNoticeErrorMessage refusal;
    refusal.errorCode = code;
    core_->Send(c, refusal);
    core_->Log(Head(c, method) + why + ": error " + std::to_string(code));
  }
  std::int64_t NowMs() const { return core_->UnixSeconds() * 1000; }
  static TroughMap Map(const TroughState& s) {
    TroughMap map;
    for (std::size_t i = 0; i < s.positions.size() && i < s.troughs.size(); ++i)
      map[s.positions[i]] = s.troughs[i];
    return map;
  }
  static MountInfo Mount(const TroughState& s) {
    MountInfo m;
    m.mounts_seq_id = kMountSeq;
    m.mount_cfg_id = kMountCfg;
    m.level = 1;
    m.status = MountStatus::Own;
    m.dine_status = s.dineStatus;
    m.bum_role = s.bumAt;
    m.by_beaten_time = s.byBeatenMs;
    return m;
  }
  void Record(TroughState& s, std::int32_t type, std::int32_t mountCfg) {
    InteractionRecordingInfo r;
    r.recording_seq_id = "r" + std::to_string(s.nextRecord++);
    r.recording_type = type;
    r.target_role_info = Neighbour();
    r.target_mounts_cfg_id = mountCfg;
    r.time = NowMs();
    s.records.insert(s.records.begin(), r);
    if (s.records.size() > kRecordsKept) s.records.resize(kRecordsKept);
  }

  void List(GameConnection& c) {
    TroughState* s = State(c, "List");
    if (s == nullptr) return;
    SGetFeedingTroughList reply;
    reply.trough_num = s->open;
    reply.feeding_trough_list = Map(*s);
    core_->Send(c, reply);
  }
  void Open(GameConnection& c) {
    TroughState* s = State(c, "Open");
    if (s == nullptr) return;
    s->open = std::min(kPositions, s->open + 1);
    core_->Changed(GameCore::Write::Now);
    SOpenFeedingTrough reply;
    reply.trough_num = s->open;
    core_->Send(c, reply);
  }
  void Feed(GameConnection& c, const CMountFeed& m) {
    TroughState* s = State(c, "Feed");
    if (s == nullptr) return;
    const bool inUse =
        std::find(s->positions.begin(), s->positions.end(), m.location) != s->positions.end();
    if (m.location < 1 || m.location > s->open || inUse)
      return Refuse(c, "Feed", 11010, "position " + std::to_string(m.location));
    if (m.mounts_seq_id != kMountSeq || s->dineStatus != DineStatus::NoDine)
      return Refuse(c, "Feed", 11011, "mount " + m.mounts_seq_id + " not idle");
    MsgFeedingTroughInfo trough;
    trough.mounts_seq_id = kMountSeq;
    trough.mounts_cfg_id = kMountCfg;
    trough.dine_role_list = {NeighbourMount(m.location)};
    s->positions.push_back(m.location);
    s->troughs.push_back(trough);
    s->dineStatus = DineStatus::Dine;
    Record(*s, RecordingType::OthersDineFreeload, kNeighbourCfg);
    core_->Changed(GameCore::Write::Now);
    SMountFeed reply;
    reply.mount_info = Mount(*s);
    reply.feeding_trough_list = Map(*s);
    core_->Send(c, reply);
  }
  void Drive(GameConnection& c, const CMountDrive& m) {
    TroughState* s = State(c, "Drive");
    if (s == nullptr) return;
    auto at = std::find(s->positions.begin(), s->positions.end(), m.position);
    if (at == s->positions.end()) return Refuse(c, "Drive", 11017, "nobody dines there");
    MsgFeedingTroughInfo& trough = s->troughs[at - s->positions.begin()];
    const auto before = trough.dine_role_list.size();
    std::erase_if(trough.dine_role_list, [&](const DineRoleInfo& d) {
      return d.target_mounts_seq_id == m.target_mounts_seq_id;
    });
    if (trough.dine_role_list.size() == before)
      return Refuse(c, "Drive", 11017, "the free-loader has gone");
    Record(*s, m.is_hit ? RecordingType::Hit : RecordingType::Expulsion, kNeighbourCfg);
    core_->Changed(GameCore::Write::Now);
    SMountDrive reply;
    reply.is_hit = m.is_hit;
    reply.position = m.position;
    reply.feeding_trough = trough;
    core_->Send(c, reply);
  }
  void Freeloads(GameConnection& c, const CGetDineFreeloadList&) {
    SGetDineFreeloadList reply;
    reply.page = 1;
    reply.total_page = 1;
    reply.dine_freeload_list = {NeighbourMount(3)};
    core_->Send(c, reply);
  }
  void Freeload(GameConnection& c, const CDineFreeload& m) {
    TroughState* s = State(c, "Freeload");
    if (s == nullptr) return;
    if (m.mounts_seq_id != kMountSeq || s->dineStatus != DineStatus::NoDine)
      return Refuse(c, "Freeload", 11011, "mount " + m.mounts_seq_id + " not idle");
    if (NowMs() / 1000 < s->byBeatenMs / 1000 + kCoolingMs / 1000)
      return Refuse(c, "Freeload", 11012, "cooling after a hit");
    s->dineStatus = DineStatus::Bum;
    s->bumAt = NeighbourMount(m.location);
    core_->Changed(GameCore::Write::Now);
    SDineFreeload reply;
    reply.mount_info = Mount(*s);
    core_->Send(c, reply);
  }
  void Recall(GameConnection& c, const CMountRecall& m) {
    TroughState* s = State(c, "Recall");
    if (s == nullptr) return;
    if (m.mounts_seq_id != kMountSeq || s->dineStatus != DineStatus::Bum)
      return Refuse(c, "Recall", 11011, "mount " + m.mounts_seq_id + " not free-loading");
    s->dineStatus = DineStatus::NoDine;
    s->bumAt = {};
    core_->Changed(GameCore::Write::Now);
    SMountRecall reply;
    reply.mount_info = Mount(*s);
    core_->Send(c, reply);
  }
  void Records(GameConnection& c, const CInteractionRecording& m) {
    TroughState* s = State(c, "Records");
    if (s == nullptr) return;
    const std::size_t pages = (s->records.size() + kPerPage - 1) / kPerPage;
    SInteractionRecording reply;
    reply.page = m.page;
    reply.total_page = static_cast<std::int32_t>(pages);
    if (m.page >= 1 && static_cast<std::size_t>(m.page) <= pages) {
      const std::size_t first = (m.page - 1) * kPerPage;
      const std::size_t last = std::min(s->records.size(), first + kPerPage);
      reply.recording_list.assign(s->records.begin() + first, s->records.begin() + last);
    }
    core_->Send(c, reply);
  }
  void Reward(GameConnection& c, GameRole& role, const CMountInteractionReceiveReward&) {
    TroughState& s = state_.Of(role);
    if (s.records.empty()) return Refuse(c, "Reward", 103, "no record to take a reward of");
    const auto untaken = static_cast<std::int32_t>(
        std::count_if(s.records.begin(), s.records.end(),
                      [](const InteractionRecordingInfo& r) { return !r.receive_reward; }));
    if (untaken == 0) return Refuse(c, "Reward", 102, "every reward taken already");
    // Taken only once the bag holds them, so that what is announced is what the role has.
    std::string why;
    if (!core_->GiveItems(c, role, {{kRewardItem, untaken}}, &why))
      return Refuse(c, "Reward", 3, "the rewards are not given: " + why);
    for (InteractionRecordingInfo& r : s.records) r.receive_reward = true;
    core_->Changed(GameCore::Write::Now);
    SMountInteractionReceiveReward reply;
    item::msg::MsgItemInfo item;
    item.item_id = kRewardItem;
    item.item_num = untaken;
    reply.reward = {item};
    core_->Send(c, reply);
  }
  void Protect(GameConnection& c) {
    TroughState* s = State(c, "Protect");
    if (s == nullptr) return;
    s->protectionEndMs = (core_->UnixSeconds() + kProtectionSeconds) * 1000;
    core_->Changed(GameCore::Write::Now);
    SMountCorralProtection reply;
    reply.protection_end_time = s->protectionEndMs;
    core_->Send(c, reply);
  }

  RoleSection<TroughState> state_;
};

}  // namespace

std::unique_ptr<GameModule> MakeTroughModule() {
  return std::make_unique<TroughModule>();
}

}  // namespace tools
