/*
 * Sends the spouse requests and turns the server's messages into stored state or events. Replies
 * to flowers, hugs, kisses, the record and today's counts are passed on through SpouseEvents
 * without being kept, while the intimacy, the flower count and the latest reminder stay in the
 * singleton for the hub and the panel to read. GetProp builds on GetIntimacycfgId to turn the
 * stored intimacy into a property bonus. Init must have joined the handlers before any of this
 * state can change.
 */
#include "features/relations/SpouseManager.h"

#include "app/Utils.h"
#include "config/RoleEnums.h"
#include "config/SocialTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/relations/MarryMgr.h"
#include "hub/SpouseEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace spouse::msg;

namespace relations {

engine::Event<const SSendFlowers&> SpouseEvents::OnSendFlowers{"SpouseEvent.OnSendFlowers"};
engine::Event<const SHug&> SpouseEvents::OnHug{"SpouseEvent.OnHug"};
engine::Event<const SKiss&> SpouseEvents::OnKiss{"SpouseEvent.OnKiss"};
engine::Event<const SInteractionRecord&> SpouseEvents::OnInteractionRecord{
    "SpouseEvent.OnInteractionRecord"};
engine::Event<const STodayTimes&> SpouseEvents::OnTodayTimes{"SpouseEvent.OnTodayTimes"};

void SpouseEvents::Reset() {
  OnSendFlowers.Clear();
  OnHug.Clear();
  OnKiss.Clear();
  OnInteractionRecord.Clear();
  OnTodayTimes.Clear();
}

namespace {

const engine::Resets::Entry kEventsEntry{"relations::SpouseEvents", engine::Resets::kFeatures,
                                         &SpouseEvents::Reset};
const engine::Resets::Entry kMgrEntry{"SpouseManager", engine::Resets::kFeatures,
                                      &SpouseManager::Reset};

}  // namespace

SpouseManager& SpouseManager::Instance() {
  static SpouseManager ins;
  return ins;
}

void SpouseManager::Reset() {
  SpouseManager& ins = Instance();
  // The handlers have to leave before the assignment: it replaces leaveHandlers_, and the
  // functions that undo the joins would be lost without having been called.
  ins.removeHandlers();
  ins = SpouseManager();
}

void SpouseManager::Init() {
  // Makes a second Init harmless: the old joins are undone first, so one message is not handled
  // twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&SpouseManager::OnSSendFlowers),
      Net::JoinHandler(&SpouseManager::OnSHug),
      Net::JoinHandler(&SpouseManager::OnSKiss),
      Net::JoinHandler(&SpouseManager::OnSInteractionRecord),
      Net::JoinHandler(&SpouseManager::OnSRemind),
      Net::JoinHandler(&SpouseManager::OnSIntimacy),
      Net::JoinHandler(&SpouseManager::OnSSendFlowersTimes),
      Net::JoinHandler(&SpouseManager::OnSTodayTimes),
  };
}

void SpouseManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void SpouseManager::ClearRoleState() {
  // The handlers are carried around the reset, since the role's data must go but the manager must
  // keep hearing messages for the next role without another Init.
  auto handlers = std::move(leaveHandlers_);
  *this = SpouseManager();
  leaveHandlers_ = std::move(handlers);
}

void SpouseManager::SendFlowers(std::int64_t spouseroleId) {
  CSendFlowers m;
  m.spouseroleId = spouseroleId;
  OnlineMgr::Ins().Send<SSendFlowers>(m);
}

void SpouseManager::Hug(std::int64_t spouseroleId) {
  CHug m;
  m.spouseroleId = spouseroleId;
  OnlineMgr::Ins().Send<SHug>(m);
}

void SpouseManager::Kiss(std::int64_t spouseroleId) {
  CKiss m;
  m.spouseroleId = spouseroleId;
  OnlineMgr::Ins().Send<SKiss>(m);
}

void SpouseManager::InteractionRecord() {
  OnlineMgr::Ins().Send<SInteractionRecord>(CInteractionRecord{});
}

void SpouseManager::TodayTimes() {
  OnlineMgr::Ins().Send(CTodayTimes{});
}

// Ranges include both ends, and the first matching row wins. With tiers 0-99 and 100-299 and a
// limit of 299, an intimacy of 150 gives 1, and 300 also gives 1 because it lies above the limit.
// An intimacy equal to the limit still goes through the range search.
int SpouseManager::GetIntimacycfgId(std::int64_t myIntimacy) {
  const cfg::IntimacyCfg::List* rows = cfg::IntimacyCfg::GetAllList();
  if (rows == nullptr || rows->empty()) return -1;
  const cfg::SpouseCfg* spouse = cfg::SpouseCfg::First();
  if (spouse != nullptr && spouse->intimacyLimit < myIntimacy)
    return static_cast<int>(rows->size()) - 1;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const cfg::IntimacyCfg& row = *(*rows)[i];
    if (row.intimacyMin <= myIntimacy && myIntimacy <= row.intimacyMax) return static_cast<int>(i);
  }
  return -1;
}

int SpouseManager::GetProp(int propType) const {
  if (MarryMgr::Instance().spouseId < 1) return 0;
  // A tier of 0 or more proves that the table exists and has rows, so the list fetched next needs
  // no check of its own. If the first three tiers add 10, 20 and 30 health, a couple at position 1
  // gets 10 + 20 = 30.
  const int tier = GetIntimacycfgId(intimacy);
  if (tier < 0) return 0;
  const cfg::IntimacyCfg::List* rows = cfg::IntimacyCfg::GetAllList();
  using PT = cfg::PropType;
  int sum = 0;
  for (int i = 0; i <= tier; ++i) {
    const cfg::IntimacyCfg& row = *(*rows)[static_cast<std::size_t>(i)];
    switch (propType) {
      case PT::Health:
        sum += row.addHealth;
        break;
      case PT::PhysicalAttack:
        sum += row.addPhysicalAttack;
        break;
      case PT::MagicAttack:
        sum += row.addMagicAttack;
        break;
      case PT::PhysicalDefence:
        sum += row.addPhysicalDefence;
        break;
      case PT::MagicDefence:
        sum += row.addMagicDefence;
        break;
      default:
        // A property the tiers do not carry ends the sum at the first row.
        return 0;
    }
  }
  return sum;
}

std::string SpouseManager::GetInteractionTypeName(int type, bool isTTS) {
  int id = 0;
  switch (type) {
    case 0:
      id = TTS_SENDFLOWERS;
      break;
    case 1:
      id = TTS_HUG;
      break;
    case 2:
      id = TTS_KISS;
      break;
    default:
      return {};
  }
  return isTTS ? Utils::GetTTSText(id) : Utils::GetString(id);
}

void SpouseManager::OnSSendFlowers(const SSendFlowers& msg) {
  SpouseEvents::OnSendFlowers.Raise(msg);
}

void SpouseManager::OnSHug(const SHug& msg) {
  SpouseEvents::OnHug.Raise(msg);
}

void SpouseManager::OnSKiss(const SKiss& msg) {
  SpouseEvents::OnKiss.Raise(msg);
}

void SpouseManager::OnSInteractionRecord(const SInteractionRecord& msg) {
  // Heard only while a panel listens; otherwise the reminder stays unheard.
  if (SpouseEvents::OnInteractionRecord.Empty()) return;
  SpouseEvents::OnInteractionRecord.Raise(msg);
  // Cleared after the event, so a listener still sees the reminder while it handles the record;
  // from then on SpouseHasNew answers false.
  newInteraction.clear();
}

void SpouseManager::OnSRemind(const SRemind& msg) {
  // Both lists are replaced, not extended: after two reminders in a row only the later one is
  // known. They are filled before OnRemind is raised, so a listener that asks the hub finds the
  // new record.
  newInteraction = {msg.type};
  InteractionRecordInfo record;
  record.time = msg.time;
  record.interactionType = msg.type;
  record.addintimacy = msg.addintimacy;
  minteractionRecordInfolist = {record};
  engine::Log::Error("minteractionRecordInfolist===" +
                     std::to_string(minteractionRecordInfolist.size()));
  SpouseEvent::OnRemind.Raise(msg.type);
}

void SpouseManager::OnSIntimacy(const SIntimacy& msg) {
  intimacy = msg.intimacy;
}

void SpouseManager::OnSSendFlowersTimes(const STimes& msg) {
  sendflolwerTimes = msg.sendFlowersTimes;
}

void SpouseManager::OnSTodayTimes(const STodayTimes& msg) {
  SpouseEvents::OnTodayTimes.Raise(msg);
}

}  // namespace relations
