#include "features/world/NpcController.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "audio/EarTrigger.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world/NpcMgr.h"
#include "features/world/SceneParts.h"
#include "features/world/WireRenderer.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/IStartup.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/RoleEvent.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"
#include "ui/ViewType.h"

namespace {

constexpr const char* kNpcPanel = "NpcPanel";

float Now() {
  return static_cast<float>(engine::Clock::RealTime());
}

bool QueuePermitsSound() {
  const ViewQueue* queue = ViewQueue::Instance();
  return queue == nullptr || queue->IsAudioEnabled();
}

bool TeamMember() {
  return hub::Team().GetTeamState() == hub::ITeam::TeamMember;
}

}  // namespace

// --- Building and tearing down ---------------------------------------------------------------

void NpcController::Init(int npcCfgId, bool hasCollider) {
  type = Type::NPC;
  const cfg::NpcCfg* row = cfg::NpcCfg::Get(npcCfgId);
  if (row == nullptr) {
    engine::Log::Error("[NpcController.Init] npc " + std::to_string(npcCfgId) + " is not exist.");
    mNpcCfg.reset();
    return;
  }
  mNpcCfg = *row;
  CharacterBaseController::Init(npcCfgId, static_cast<float>(row->height) * 0.01f);
  if (hasCollider) {
    engine::SphereCollider& zone = Owner().GetOrAddComponent<engine::SphereCollider>();
    zone.center = {};
    zone.radius = static_cast<float>(row->triggerRadius) * 0.01f;
    zone.isTrigger = true;
  }
  draw();
  Speed = cfg::Consts::NPC_PATROL_SPEED;
  startPatrol();
}

void NpcController::OnActivated() {
  draw();
  // The patrol ends when the object is hidden; the NPC walks on when it is shown again.
  startPatrol();
}

void NpcController::OnDeactivated() {
  clearOutline();
  // A hidden NPC hears no more of the player: it is left as if the player walked out (the
  // sphere's own exit cannot run on a hidden object).
  if (mEntered) {
    mEntered = false;
    pause(false);
    leaveDoubleTap();
    untrigger();
    mLastHintTime = FLOAT_MAX;
  }
  ShutUp();
}

void NpcController::OnDestroyed() {
  leaveDoubleTap();
  ShutUp();
  // The map keeps a plain pointer to its hint target: it must not outlive this component.
  MapMgr& map = MapMgr::Instance();
  const int id = NpcCfgId();
  if (id > 0 && map.GetNpcController(id) == this) map.SetNpcController(id, nullptr);
  untrigger();
}

// Only an NPC the player stands at is untriggered: leaving another NPC's triggering alone keeps
// the current NPC from saying its hint again for nothing.
void NpcController::untrigger() {
  const int id = NpcCfgId();
  MapMgr& map = MapMgr::Instance();
  if (id > 0 && map.TriggeredNpcCfgIds().count(id) > 0) map.UntriggerNpc(id);
}

std::string NpcController::GetPostfix(PostfixType /*postfixType*/) {
  return {};
}

// --- Each frame ------------------------------------------------------------------------------

bool NpcController::playerCanAct() {
  if (!hub::Role().IsRoleControllable()) return false;
  if (hub::Guide().IsGuiding()) return false;
  return !shell::PopUpTakesKeys();
}

bool NpcController::ownMenuShown() const {
  if (MapMgr::Instance().CurrentTriggeredNpcCfgId() != NpcCfgId()) return false;
  ui::ViewType panel = ui::FindViewType(kNpcPanel);
  return panel && ViewManager::GetInstance().IsShow(panel);
}

void NpcController::Tick() {
  if (!mNpcCfg) return;
  if (mNpcCfg->patrolId >= 1) draw();
  if (!playerCanAct() && !ownMenuShown()) {
    ShutUp();
    return;
  }
  if (!mEntered) return;
  const float now = Now();
  if (now > mLastHintTime && MapMgr::Instance().CurrentTriggeredNpcCfgId() == NpcCfgId())
    PlayHint();
  if (mNoActions && !mNpcCfg->listGreetingAudioCfgId.empty() && now > mLastGreetingTime)
    Greetings();
}

// --- Hint and greeting -----------------------------------------------------------------------

bool NpcController::hasMenu() const {
  return NpcMgr::Instance().IfHasMenu(NpcCfgId());
}

void NpcController::PlayHint() {
  if (!mNpcCfg) return;
  // The hint waits its turn (MapMgr::HintTurn).
  if (!MapMgr::Instance().HintTurn()) {
    mLastHintTime = 0;  // said as soon as the player can hear it
    return;
  }
  if (TeamMember()) return;
  TTSController* tts = ProjectUtils::GetTTSController();
  if (tts == nullptr) {
    engine::Log::Error("[NpcController.PlayHint] there is no speech controller");
    return;
  }
  const std::string name = Utils::GetTTSText(mNpcCfg->name, mNpcCfg->pinyin);
  const int textId = hasMenu() ? TTS_INTERACT_WITH_NPC : TTS_TALK_WITH_NPC;
  TTSInfoPtr info = tts->Synthesis(Utils::GetTTSText(textId, {name}), TTSController::Normal);
  const float duration = info ? static_cast<float>(info->duration) : 0.f;
  mLastHintTime = Now() + duration / 1000.f +
                  static_cast<float>(cfg::Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG) / 1000.f + 1.f;
}

// A greeting that is still loading counts as said: the map's trigger and the entering both
// greet in the same frame, and the second must not cut the first off.
bool NpcController::speaking() const {
  if (IsSpeaking()) return true;
  return mAudioSpeak && !mAudioSpeak->Released && !mAudioSpeak->Loaded && !mAudioSpeak->LoadFailed;
}

void NpcController::Greetings() {
  if (!mNpcCfg) return;
  if (!hub::Role().IsRoleControllable() || !QueuePermitsSound() ||
      hub::Navigation().IsNavigating()) {
    mLastGreetingTime = 0;
    return;
  }
  const std::vector<int32_t>& list = mNpcCfg->listGreetingAudioCfgId;
  if (list.empty() || speaking()) return;
  Speak(list[PickLine(list.size())], {}, PostfixType::None);
  mLastGreetingTime = Now() + static_cast<float>(cfg::Consts::NPC_GREETING_INTERVAL_TIME) / 1000.f;
}

void NpcController::DelayInteractTime() {
  const float now = Now();
  mLastHintTime = now + static_cast<float>(cfg::Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG) / 1000.f;
  mLastGreetingTime = now + static_cast<float>(cfg::Consts::NPC_GREETING_INTERVAL_TIME) / 1000.f;
}

void NpcController::PlayAudio(int index) {
  Speak(index, {}, PostfixType::None);
}

std::size_t NpcController::PickLine(std::size_t count) {
  if (count <= 1) return 0;
  return static_cast<std::size_t>(Utils::Random(0, static_cast<int>(count)));
}

// --- Entering and leaving --------------------------------------------------------------------

void NpcController::OnZoneEnter(engine::Collider& other) {
  if (!mNpcCfg || other.Owner().GetComponent<EarTrigger>() == nullptr) return;
  StartRoutine(onEnter());
}

void NpcController::OnZoneExit(engine::Collider& other) {
  // A hidden NPC has been left already (OnDeactivated).
  if (!mNpcCfg || !IsActive() || other.Owner().GetComponent<EarTrigger>() == nullptr) return;
  StartRoutine(onExit());
}

engine::Routine NpcController::onEnter() {
  co_await engine::EndOfFrame();
  if (!mNpcCfg) co_return;
  const int id = NpcCfgId();
  mEntered = true;
  pause(true);  // a patrolling NPC stands while the player is beside it
  joinDoubleTap();
  MapMgr::Instance().TriggerNpc(id);
  engine::Log::Warning("[NpcController.onEnter] enter " + mNpcCfg->name +
                       "    id = " + std::to_string(id));
  Greetings();
  RoleEvent::OnMoveStopNpc.Raise(id);
}

engine::Routine NpcController::onExit() {
  co_await engine::EndOfFrame();
  if (!mNpcCfg) co_return;
  mEntered = false;
  pause(false);
  leaveDoubleTap();
  MapMgr::Instance().UntriggerNpc(NpcCfgId());
  engine::Log::Warning("[NpcController.onExit] exit " + mNpcCfg->name);
  mLastHintTime = FLOAT_MAX;
}

// The pause of the walk comes in pairs: a second enter without an exit between must not move
// the pause's start (the NPC would jump when it walks on).
void NpcController::pause(bool pause) {
  if (pause == patrolPaused_) return;
  patrolPaused_ = pause;
  PauseCruise(pause);
}

void NpcController::joinDoubleTap() {
  leaveDoubleTap();
  doubleTapToken_ = engine::Gestures::Instance().Add(
      engine::GestureKind::DoubleTap, [this](const engine::Gesture& g) { OnDoubleTap(g); });
}

void NpcController::leaveDoubleTap() {
  if (doubleTapToken_ != 0) engine::Gestures::Instance().Remove(doubleTapToken_);
  doubleTapToken_ = 0;
}

// --- Double tap ------------------------------------------------------------------------------

void NpcController::OnDoubleTap(const engine::Gesture& gesture) {
  // Two fingers open the shortcuts on the base screen: only one finger talks with the NPC.
  if (gesture.touchCount >= 2 || !Owner().ActiveInHierarchy()) return;
  // From the first double tap on, the NPC no longer repeats its greeting, whatever follows.
  mNoActions = false;
  MapMgr& map = MapMgr::Instance();
  const int id = NpcCfgId();
  if (id < 1 || map.CurrentTriggeredNpcCfgId() != id) return;
  if (hub::Navigation().IsNavigating() || !hub::Role().IsRoleControllable()) return;
  if (hub::Battle().InBattle()) return;
  // A spoken notice holds no key: the double tap acts, and the menu it opens cuts the notice.
  if (!hub::Guide().IsGuiding() && shell::PopUpTakesKeys()) return;
  if (!map.IsReady() || TeamMember()) return;
  if (NpcMgr::Instance().GetNpcInfo(id) == nullptr) return;
  if (hasMenu()) hub::Tasks().UpdateNpcLogicTreeIdSet();
  ProjectUtils::PlayAudioDoubleTap();
  if (hasMenu()) {
    // The menu takes the hint's place: the hint is not said while its panel loads.
    DelayInteractTime();
    if (hub::Startup().IsGameProper())
      ViewManager::GetInstance().ShowView(std::string(kNpcPanel), -1, std::any(id), false, true);
    return;
  }
  const std::vector<int32_t>& gossip = mNpcCfg->listGossipAudioCfgId;
  if (!gossip.empty()) Speak(gossip[PickLine(gossip.size())], {}, PostfixType::None);
}

// --- Patrol ----------------------------------------------------------------------------------

void NpcController::startPatrol() {
  if (!mNpcCfg || mNpcCfg->patrolId < 1 || !patrol_.Done() || !Owner().ActiveInHierarchy()) return;
  patrol_ = StartRoutine(kPatrolName, patrol());
}

engine::Routine NpcController::patrol() {
  const Patrol* route = MapMgr::Instance().GetPatrol(mNpcCfg->patrolId);
  if (route == nullptr) co_return;  // the map has logged the missing route
  CruiseParam forwards;
  forwards.listPos = route->GetPatrolPosList();
  forwards.speed = Speed;
  CruiseParam backwards = forwards;
  std::reverse(backwards.listPos.begin(), backwards.listPos.end());
  const std::string where =
      std::to_string(mNpcCfg->patrolId) + ", npcCfgId=" + std::to_string(NpcCfgId());
  if (forwards.listPos.empty()) {
    engine::Log::Error("[NpcController.patrol] patrol has no points, patrolId=" + where);
    co_return;
  }
  float length = 0;
  for (std::size_t i = 1; i < forwards.listPos.size(); ++i)
    length += (forwards.listPos[i] - forwards.listPos[i - 1]).Magnitude();
  // A walk that never takes a frame (one point, equal points) or never gets anywhere (no
  // speed) would turn for ever within one frame: the NPC stands at the route's start.
  if (length <= 0 || forwards.speed <= 0) {
    if (forwards.speed <= 0)
      engine::Log::Error("[NpcController.patrol] NPC_PATROL_SPEED is not above 0, patrolId=" +
                         where);
    SetPos(forwards.listPos.front());
    co_return;
  }
  for (;;) {
    co_await cruise(forwards);
    co_await cruise(backwards);
  }
}

// --- Outline ---------------------------------------------------------------------------------

void NpcController::draw() {
  WireRenderer* renderer = WireRenderer::Find();
  if (renderer == nullptr || !mNpcCfg) return;
  if (mWireBatchId == 0)
    mWireBatchId = renderer->CreateBatch();
  else
    renderer->Clear(mWireBatchId);
  const engine::Vector3 pos = GetPos();
  renderer->DrawCircle(mWireBatchId, pos, static_cast<float>(mNpcCfg->triggerRadius) * 0.01f,
                       engine::Color{0, 1, 1, 1}, engine::Quaternion::Identity(), 16);
}

void NpcController::clearOutline() {
  if (mWireBatchId == 0) return;
  if (WireRenderer* renderer = WireRenderer::Find()) renderer->Clear(mWireBatchId);
}
