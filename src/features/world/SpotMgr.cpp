/*
 * Keeps the role's spots as the server reports them and passes changes on as SpotEvent events.
 * Init joins the server message handlers, which update the collections and then raise events,
 * while Install joins the role's position event. The request methods check what can be known
 * locally, send a message and return at once; the outcome arrives later in the matching handler.
 * The guide spot is worked out from the guide set and the role's position, and is recomputed when
 * either changes. All of it lives in one instance, which Reset puts back to its initial state.
 */
#include "features/world/SpotMgr.h"

#include <climits>
#include <memory>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/world/MapMgr.h"
#include "features/world/SpotMsg.h"
#include "hub/IFaction.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/RoleEvent.h"
#include "hub/SpotEvent.h"
#include "login/OnlineMgr.h"
#include "shell/ProjectUtils.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"

namespace {

constexpr int kTeleportType = 2;
constexpr int kTreasureType = 6;
constexpr int kCircle = 0;
constexpr int kRect = 1;

// Half the extent of a guide spot along x (along z when `alongZ`), in metres; none for a shape
// that is neither a circle nor a rectangle.
std::optional<float> HalfExtent(const cfg::SpotCfg& row, bool alongZ) {
  // Sizes are in centimetres, so 0.005 converts to metres and halves in one step: a length of 400
  // gives 2 m to either side of the centre. A radius is already half the extent and takes 0.01:
  // 250 gives 2.5 m.
  if (row.shape == kRect) return static_cast<float>(alongZ ? row.width : row.length) * 0.005f;
  if (row.shape == kCircle) return static_cast<float>(row.radius) * 0.01f;
  return std::nullopt;
}

// Joins `handler` to message class M's list; the returned call leaves it again.
template <class M>
std::function<void()> Join(void (SpotMgr::*handler)(M&)) {
  // The instance is looked up when the message arrives, and the returned call needs nothing but
  // the token to leave the list.
  const auto token = M::handler.Add([handler](M& msg) { (SpotMgr::Instance().*handler)(msg); });
  return [token] { M::handler.Remove(token); };
}

}  // namespace

SpotMgr& SpotMgr::Instance() {
  static SpotMgr ins;
  return ins;
}

void SpotMgr::Install() {
  SpotMgr& ins = Instance();
  // Removing the previous token first keeps a repeated Install from registering the position
  // handler twice.
  RoleEvent::OnPosChanged.Remove(ins.posToken_);
  ins.posToken_ = RoleEvent::OnPosChanged.Add([] { SpotMgr::Instance().OnPosChanged(); });
}

void SpotMgr::Init() {
  // Leaving the old registrations first means a second Init does not make each message run its
  // handler twice.
  removeHandlers();
  leaveHandlers_ = {Join(&SpotMgr::OnSSpots),           Join(&SpotMgr::OnSAddSpot),
                    Join(&SpotMgr::OnSRemoveSpot),      Join(&SpotMgr::OnSSpotTreeBattle),
                    Join(&SpotMgr::OnSTeleportSpots),   Join(&SpotMgr::OnSSpotGetTreasure),
                    Join(&SpotMgr::OnSStartSpotBattle), Join(&SpotMgr::OnSFailedInTreasureBattle)};
  mSetMuteTeleportSpotCfgId.clear();
  for (int id :
       {cfg::Consts::SPOT_CFG_ID_MUTE_TELEPORT_1, cfg::Consts::SPOT_CFG_ID_MUTE_TELEPORT_2})
    if (id > 0) mSetMuteTeleportSpotCfgId.insert(id);  // an unset constant names no spot
}

void SpotMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// Empties what belongs to the role without raising any event. The message handlers and the mute
// teleport ids stay, so Init need not run again for the next role.
void SpotMgr::ClearRoleState() {
  mSpotCfgId2ListAudio.clear();
  mDicMapCfgId2TeleportSpotCfgId.clear();
  mSetGotTreasureSpots.clear();
  mSetGuideSpotCfgId.clear();
  mGuideSpotData = GuideSpotData();
}

// --- The spot list ---------------------------------------------------------------------------

void SpotMgr::addTeleportSpot(int spotCfgId) {
  const cfg::SpotCfg* row = cfg::SpotCfg::Get(spotCfgId);
  if (row == nullptr || row->type != kTeleportType) return;
  mDicMapCfgId2TeleportSpotCfgId[row->mapCfgId].insert(spotCfgId);
}

void SpotMgr::AddSpot(int spotCfgId, int id) {
  // A spot already listed keeps its stored value and is not announced a second time.
  if (mSpotCfgId2ListAudio.count(spotCfgId) != 0) return;
  if (mSpotCfgId2ListAudio.size() >= kMaxSpots) {
    engine::Log::Error("[SpotMgr.AddSpot] too many spots, left out id=" +
                       std::to_string(spotCfgId));
    return;
  }
  mSpotCfgId2ListAudio[spotCfgId] = id;
  addTeleportSpot(spotCfgId);
  // Raised last, so listeners already find the spot in the list and, for a teleport, in the index.
  SpotEvent::OnAddSpot.Raise(spotCfgId);
}

void SpotMgr::RemoveSpot(int spotCfgId) {
  mSpotCfgId2ListAudio.erase(spotCfgId);
  // Raised even when the id was not listed. During the event the spot is already off the list,
  // while a teleport spot is still in the index.
  SpotEvent::OnRemoveSpot.Raise(spotCfgId);
  const cfg::SpotCfg* row = cfg::SpotCfg::Get(spotCfgId);
  if (row == nullptr || row->type != kTeleportType) return;
  auto it = mDicMapCfgId2TeleportSpotCfgId.find(row->mapCfgId);
  if (it != mDicMapCfgId2TeleportSpotCfgId.end()) it->second.erase(spotCfgId);
}

std::set<int> SpotMgr::GetSpotCfgIds() const {
  std::set<int> ids;
  for (const auto& [id, deco] : mSpotCfgId2ListAudio) ids.insert(id);
  return ids;
}

int SpotMgr::GetSpotDecoId(int spotId) const {
  auto it = mSpotCfgId2ListAudio.find(spotId);
  // A result of -1 means either that the spot is not listed or that it was added without a value,
  // as OnSAddSpot and TranMenpai do.
  return it == mSpotCfgId2ListAudio.end() ? -1 : it->second;
}

// No value means the map has no entry in the index; an empty set means it has one with nothing
// left to offer. The mute spots are taken out of a copy for a role with a faction id below 1, so
// they show up again as soon as that id is 1 or more, without touching the index.
std::optional<std::set<int>> SpotMgr::GetTeleportSpots(int mapCfgId) const {
  auto it = mDicMapCfgId2TeleportSpotCfgId.find(mapCfgId);
  if (it == mDicMapCfgId2TeleportSpotCfgId.end()) return std::nullopt;
  std::set<int> spots = it->second;
  if (hub::Faction().FactionId() < 1)
    for (int mute : mSetMuteTeleportSpotCfgId) spots.erase(mute);
  return spots;
}

bool SpotMgr::HaveGotTreasure(int spotCfgId) const {
  return mSetGotTreasureSpots.count(spotCfgId) != 0;
}

bool SpotMgr::IsMuteTeleportSpot(int spotCfgId) const {
  return mSetMuteTeleportSpotCfgId.count(spotCfgId) != 0;
}

// --- Handlers --------------------------------------------------------------------------------

void SpotMgr::OnSSpots(spot::msg::SSpots& msg) {
  std::map<int, int> spots;
  for (const auto& [id, deco] : msg.spotCfgId2DecoId) {
    if (spots.size() >= kMaxSpots) {
      engine::Log::Error("[SpotMgr.OnSSpots] too many spots, the list is cut at " +
                         std::to_string(kMaxSpots));
      break;
    }
    spots[id] = deco;
  }
  // The spots the new list no longer names leave the scene before the new list is announced.
  std::vector<int> gone;
  // Has to be worked out before the swap, while the old list is still in the member. With 1, 2, 3
  // held and 2, 3, 4 received, only 1 is gone.
  for (const auto& [id, deco] : mSpotCfgId2ListAudio)
    if (spots.count(id) == 0) gone.push_back(id);
  mSpotCfgId2ListAudio.swap(spots);
  // Set before the events are raised, so a listener asking HaveGotTreasure gets the new answer.
  mSetGotTreasureSpots =
      std::set<int>(msg.setGotTreasureSpotCfgId.begin(), msg.setGotTreasureSpotCfgId.end());
  for (int id : gone) SpotEvent::OnRemoveSpot.Raise(id);
  SpotEvent::OnGetSpots.Raise();
  std::set<int> guides;
  engine::SkippedIds unknown("[SpotMgr.OnSSpots] spot is not exist");
  for (const auto& [id, deco] : mSpotCfgId2ListAudio) {
    const cfg::SpotCfg* row = cfg::SpotCfg::Get(id);
    if (row == nullptr) {
      // An id without a row stays in the list and is merely left out of the guide set and the
      // teleport index.
      unknown.Add(id);
      continue;
    }
    if (cfg::SpotCfg::IsGuideSpot(*row)) guides.insert(id);
    addTeleportSpot(id);
  }
  mSetGuideSpotCfgId.swap(guides);
  updateGuideSpot();
}

void SpotMgr::OnSTeleportSpots(spot::msg::STeleportSpots& msg) {
  // Built aside and swapped in, so maps the message does not mention lose their entries. The ids
  // are taken as teleport spots without checking the type of their rows.
  std::map<int, std::set<int>> index;
  engine::SkippedIds unknown("[SpotMgr.OnSTeleportSpots] spot is not exist");
  for (int id : msg.setSpotCfgId) {
    const cfg::SpotCfg* row = cfg::SpotCfg::Get(id);
    if (row == nullptr) {
      unknown.Add(id);
      continue;
    }
    index[row->mapCfgId].insert(id);
  }
  mDicMapCfgId2TeleportSpotCfgId.swap(index);
}

void SpotMgr::OnSAddSpot(spot::msg::SAddSpot& msg) {
  // The message carries no value for the spot, so -1 stands in the list.
  AddSpot(msg.spotCfgId, -1);
  AddGuideSpotCfgId(msg.spotCfgId);
}

void SpotMgr::OnSRemoveSpot(spot::msg::SRemoveSpot& msg) {
  RemoveSpot(msg.spotCfgId);
  RemoveGuideSpotCfgId(msg.spotCfgId);
}

void SpotMgr::speak(int textId) {
  TTSController* tts = ProjectUtils::GetTTSController();
  if (tts == nullptr) {
    engine::Log::Error("[SpotMgr] there is no speech controller");
    return;
  }
  tts->Synthesis(Utils::GetTTSText(textId), TTSController::Normal);
}

void SpotMgr::OnSStartSpotBattle(spot::msg::SStartSpotBattle& msg) {
  using M = spot::msg::SStartSpotBattle;
  // Listeners get every result, refusals included, so a waiting spot can end its interaction; the
  // spoken reason follows for the two team refusals.
  SpotEvent::OnStartSpotBattle.Raise(msg.result);
  if (msg.result == M::NotAllowTeam) speak(TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM);
  if (msg.result == M::TeamMember) speak(TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER);
}

void SpotMgr::OnSSpotTreeBattle(spot::msg::SSpotTreeBattle& msg) {
  // This refusal is spoken and raises no event, which is why the battle panel stays open on it.
  // Any other result is announced as entry.
  if (msg.result == spot::msg::SSpotTreeBattle::TeamMember) {
    speak(TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER);
    return;
  }
  SpotEvent::OnEnterSpotTreeBattle.Raise(msg.spotCfgId, msg.rootCfgId, msg.childCfgId);
}

void SpotMgr::OnSSpotGetTreasure(spot::msg::SSpotGetTreasure& msg) {
  using M = spot::msg::SSpotGetTreasure;
  if (msg.result != M::Success) {
    if (msg.result == M::TeamMember) speak(TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER);
    // Failure is announced for every result but success, though only the team member case has a
    // spoken reason.
    SpotEvent::OnGetTreasureFailed.Raise(msg.spotCfgId);
    return;
  }
  // Marked before the event below, so listeners see the treasure as taken and SpotGetTreasure
  // refuses a further try.
  mSetGotTreasureSpots.insert(msg.spotCfgId);
  // An empty drop shows no pop-up, but the treasure still counts as collected.
  if (!Utils::IsDropInfoEmpty(msg.dropInfo)) {
    auto context = std::make_shared<SimpleRewardViewContext>();
    context->rewardContext->title = Utils::GetString(TXT_TREASURE_TITLE, {msg.spotCfgId});
    context->rewardContext->dropInfo = msg.dropInfo;
    ViewQueue* queue = ProjectUtils::GetViewQueue();
    // Falls back to the queue's own instance when the project supplies none; with neither, the
    // reward view is left out and the event is still raised.
    if (queue == nullptr) queue = ViewQueue::Instance();
    if (queue != nullptr)
      queue->AddFront(context);
    else
      engine::Log::Error("[SpotMgr.OnSSpotGetTreasure] there is no pop-up queue");
  }
  SpotEvent::OnGetTreasure.Raise(msg.spotCfgId);
}

void SpotMgr::OnSFailedInTreasureBattle(spot::msg::SFailedInTreasureBattle& msg) {
  // Takes the collected mark back, so that SpotGetTreasure no longer refuses this spot.
  mSetGotTreasureSpots.erase(msg.spotCfgId);
  SpotEvent::OnGetTreasureFailed.Raise(msg.spotCfgId);
}

// --- Requests --------------------------------------------------------------------------------

bool SpotMgr::StartSpotBattle(int spotCfgId) {
  const std::string id = std::to_string(spotCfgId);
  const int team = hub::Team().GetTeamState();
  if (team == hub::ITeam::TeamMember) {
    engine::Log::Error("[SpotMgr.StartSpotBattle] can not start spot battle when is team member.");
    return false;
  }
  const cfg::SpotCfg* row = cfg::SpotCfg::Get(spotCfgId);
  if (row == nullptr || row->battleCfgId < 1) {
    engine::Log::Error("[SpotMgr.StartSpotBattle] no battle in this spot, id=" + id);
    return false;
  }
  // The battle row is looked at only for a team leader; a role without a team needs no more than a
  // battle id of 1 or above.
  if (team == hub::ITeam::TeamLeader) {
    const cfg::BattleCfg* battle = cfg::BattleCfg::Get(row->battleCfgId);
    if (battle == nullptr) {
      engine::Log::Error("[SpotMgr.StartSpotBattle] battle is not exist, id=" + id);
      return false;
    }
    if (!battle->allowTeam) {
      engine::Log::Error("[SpotMgr.StartSpotBattle] not allow team, id=" + id);
      return false;
    }
  }
  spot::msg::CStartSpotBattle msg;
  msg.spotCfgId = spotCfgId;
  OnlineMgr::Ins().Send<spot::msg::SStartSpotBattle>(msg);
  return true;
}

bool SpotMgr::SpotGetTreasure(int spotCfgId) {
  const std::string id = std::to_string(spotCfgId);
  const cfg::SpotCfg* row = cfg::SpotCfg::Get(spotCfgId);
  const char* refusal = nullptr;
  // The order matters: the missing row is tested first because the next tests read from it. Only
  // the first reason that applies is logged.
  if (row == nullptr)
    refusal = "[SpotMgr.SpotGetTreasure]spot is not exist. id=";
  else if (row->type != kTreasureType)
    refusal = "[SpotMgr.SpotGetTreasure]spot type is not treasure. id=";
  else if (row->mapCfgId != hub::Role().MapCfgId())
    refusal = "[SpotMgr.SpotGetTreasure]not in the same map. id=";
  else if (HaveGotTreasure(spotCfgId))
    refusal = "[SpotMgr.SpotGetTreasure]already have got this treasure. id=";
  else if (hub::Team().GetTeamState() == hub::ITeam::TeamMember)
    refusal = "[SpotMgr.SpotGetTreasure]only not in team or team leader can get treasure. id=";
  if (refusal != nullptr) {
    engine::Log::Error(refusal + id);
    return false;
  }
  spot::msg::CSpotGetTreasure msg;
  msg.spotCfgId = spotCfgId;
  OnlineMgr::Ins().Send<spot::msg::SSpotGetTreasure>(msg);
  return true;
}

bool SpotMgr::EnterSpotTreeBattle(int spotCfgId, int rootCfgId, int childCfgId) {
  // The one local check is that the spot is listed. The two tree ids go out as given, and
  // OnSSpotTreeBattle passes the ids of the answer on in its event.
  if (mSpotCfgId2ListAudio.count(spotCfgId) == 0) {
    engine::Log::Error("[SpotMgr.EnterSpotTreeBattle] do not have spot " +
                       std::to_string(spotCfgId));
    return false;
  }
  spot::msg::CSpotTreeBattle msg;
  msg.spotCfgId = spotCfgId;
  msg.rootCfgId = rootCfgId;
  msg.childCfgId = childCfgId;
  OnlineMgr::Ins().Send<spot::msg::SSpotTreeBattle>(msg);
  return true;
}

// --- School transfer -------------------------------------------------------------------------

void SpotMgr::TranMenpai(int srcSpotCfgId, int destSpotCfgId) {
  if (mSpotCfgId2ListAudio.count(srcSpotCfgId) == 0) return;
  const cfg::SpotCfg* row = cfg::SpotCfg::Get(srcSpotCfgId);
  if (row == nullptr) {
    engine::Log::Warning("[SpotMgr.TranMenpai] spot is not exist. id=" +
                         std::to_string(srcSpotCfgId));
    return;
  }
  auto it = mDicMapCfgId2TeleportSpotCfgId.find(row->mapCfgId);
  // The destination goes under the source's map, and only when the source was really removed from
  // that set, so a spot that was not indexed does not bring its replacement in.
  if (it != mDicMapCfgId2TeleportSpotCfgId.end() && it->second.erase(srcSpotCfgId) != 0)
    it->second.insert(destSpotCfgId);
  mSpotCfgId2ListAudio.erase(srcSpotCfgId);
  // emplace leaves an entry that already exists alone, so a destination listed before keeps its
  // value.
  mSpotCfgId2ListAudio.emplace(destSpotCfgId, -1);
  // The scene shows just the current map, so a swap on another map changes the data without any
  // event.
  if (row->mapCfgId == MapMgr::Instance().MapCfgId) {
    SpotEvent::OnRemoveSpot.Raise(srcSpotCfgId);
    SpotEvent::OnAddSpot.Raise(destSpotCfgId);
  }
}

// --- Guide spots -----------------------------------------------------------------------------

void SpotMgr::AddGuideSpotCfgId(int spotCfgId) {
  const cfg::SpotCfg* row = cfg::SpotCfg::Get(spotCfgId);
  // Called for every added spot; those that are not guides end here without a recomputation.
  if (row == nullptr || !cfg::SpotCfg::IsGuideSpot(*row)) return;
  mSetGuideSpotCfgId.insert(spotCfgId);
  updateGuideSpot();
}

void SpotMgr::RemoveGuideSpotCfgId(int spotCfgId) {
  // A spot that was not in the set cannot affect the choice, so the recomputation is skipped.
  if (mSetGuideSpotCfgId.erase(spotCfgId) == 0) return;
  updateGuideSpot();
}

void SpotMgr::OnPosChanged() {
  updateGuideSpot();
}

// Chooses the guide spot whose extent along x covers the role, then derives from z which way it
// lies. Runs on every position change, so the event is raised only when the result differs from
// the one before.
void SpotMgr::updateGuideSpot() {
  using Status = GuideSpotData::Status;
  const GuideSpotData previous = mGuideSpotData;
  if (mSetGuideSpotCfgId.empty()) {
    mGuideSpotData = GuideSpotData();
    if (previous.spotCfgId != 0) SpotEvent::OnGuideSpotChanged.Raise();
    return;
  }
  hub::IRole& role = hub::Role();
  const int mapCfgId = role.MapCfgId();
  const float x = role.PosX();
  const float z = role.PosZ();
  const cfg::SpotCfg* best = nullptr;
  int bestPriority = INT_MAX;
  for (int id : mSetGuideSpotCfgId) {
    const cfg::SpotCfg* row = cfg::SpotCfg::Get(id);
    // A smaller number wins. With equal priorities the smaller id stays, since the set is walked
    // in ascending order and a tie does not replace the spot already found.
    if (row == nullptr || row->mapCfgId != mapCfgId || row->priority >= bestPriority) continue;
    const std::optional<float> half = HalfExtent(*row, false);
    if (!half) continue;
    // Both edges count as inside: a spot at x = 10 with a half extent of 2 covers 8 to 12.
    if (x >= row->x - *half && x <= row->x + *half) {
      best = row;
      bestPriority = row->priority;
    }
  }
  if (best == nullptr) {
    mGuideSpotData.spotCfgId = 0;
    mGuideSpotData.status = Status::None;
    // With no spot covering the role's x, the status can still point left or right towards a
    // gesture guide spot in the set; the first constant is preferred over the second. The spot id
    // stays 0 in that case.
    int gesture = 0;
    if (mSetGuideSpotCfgId.count(cfg::Consts::SPOT_CFG_ID_GESTURE_GUIDE_1) != 0)
      gesture = cfg::Consts::SPOT_CFG_ID_GESTURE_GUIDE_1;
    else if (mSetGuideSpotCfgId.count(cfg::Consts::SPOT_CFG_ID_GESTURE_GUIDE_2) != 0)
      gesture = cfg::Consts::SPOT_CFG_ID_GESTURE_GUIDE_2;
    if (gesture > 0)
      if (const cfg::SpotCfg* row = cfg::SpotCfg::Get(gesture))
        mGuideSpotData.status = x < row->x ? Status::Left : Status::Right;
  } else {
    mGuideSpotData.spotCfgId = best->id;
    // For a circle this is the same radius as along x; for a rectangle it comes from the width.
    // With z = 5 and a half extent of 1.5, a role at 3 gets Forward, at 7 Backward, and from 3.5
    // to 6.5 Inward.
    const float half = HalfExtent(*best, true).value_or(0.0f);
    if (z < best->z - half)
      mGuideSpotData.status = Status::Forward;
    else if (z > best->z + half)
      mGuideSpotData.status = Status::Backward;
    else
      mGuideSpotData.status = Status::Inward;
  }
  if (mGuideSpotData.spotCfgId != previous.spotCfgId || mGuideSpotData.status != previous.status)
    SpotEvent::OnGuideSpotChanged.Raise();
}

void SpotMgr::Reset() {
  SpotMgr& ins = Instance();
  // The registrations must be left before the assignment below, which overwrites the leave calls
  // and the position token; afterwards nothing could remove them. Install and Init have to run
  // again before the manager hears anything.
  ins.removeHandlers();
  RoleEvent::OnPosChanged.Remove(ins.posToken_);
  ins = SpotMgr();
}

namespace {
// Constructed during static initialization, which hands Reset to the reset list without a call
// from elsewhere.
const engine::Resets::Entry kResetEntry("SpotMgr", engine::Resets::kFeatures + 1, &SpotMgr::Reset);
}  // namespace
