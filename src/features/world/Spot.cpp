/*
 * Runs one interactive place of the map: its trigger zone, its spoken hint, its double-tap action,
 * its ambient sounds and its outline. Init copies the table row, which nearly everything else
 * requires; the zone callbacks then tell the map manager that the player is inside, and
 * OnDoubleTap leads through doubleTap to runAction. mInteract is the lock between them: while an
 * interaction line or an awaited answer holds it, hints are put off and most actions return at
 * once. Tick drives the hint and the sounds, whose state is spread over three maps that must
 * change together.
 */
#include "features/world/Spot.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioListener.h"
#include "audio/EarTrigger.h"
#include "audio/TTSController.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/MapEnums.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/world/NpcMgr.h"
#include "features/world/SpotMgr.h"
#include "features/world/WireRenderer.h"
#include "hub/BossEvent.h"
#include "hub/IChallenges.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/IStartup.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/RoleEvent.h"
#include "hub/SpotEvent.h"
#include "hub/TaskBossEvent.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "ui/ViewManager.h"
#include "ui/ViewType.h"

namespace {

float Now() {
  return static_cast<float>(engine::Clock::RealTime());
}

// Text of spaces alone counts as blank, so a table cell holding "  " gives neither a hint nor an
// interaction.
bool Blank(const std::string& text) {
  return engine::text::Trim(text).empty();
}

// Exact comparison without a tolerance: the smallest move counts as a change.
bool SameVector(engine::Vector3 a, engine::Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// What every spot's tick reads alike in one frame: the real time at the first spot's tick and
// what the world says of every spot (see Spot::isWorldFree), asked once and kept for the
// others, since a large map ticks thousands of spots and their ticks change none of it.
// Forgotten with the program's state.
struct SpotWorldFrame {
  std::int64_t frame = -1;
  // Starts at 0 while SpotWorldGeneration starts at 1, so the first call of SpotWorld fills the
  // record whatever the frame number is.
  std::uint64_t generation = 0;
  float now = 0;
  bool asked = false;  // navigating and free are known
  bool navigating = false;
  bool free = false;  // free but for the spot's own pause
};
std::uint64_t& SpotWorldGeneration() {
  static std::uint64_t generation = 1;
  return generation;
}
SpotWorldFrame& SpotWorld() {
  static SpotWorldFrame s;
  const std::int64_t frame = engine::Clock::FrameCount();
  if (s.frame != frame || s.generation != SpotWorldGeneration()) {
    s.frame = frame;
    s.generation = SpotWorldGeneration();
    s.now = Now();
    // Only the time is read here; the questions about the world wait until isWorldFree needs them.
    s.asked = false;
  }
  return s;
}
// Raising the generation makes the next SpotWorld call refill the record even within the same
// frame, where the frame number alone would still match.
void ForgetSpotWorld() {
  ++SpotWorldGeneration();
}
const engine::Resets::Entry kSpotWorldReset("Spot", engine::Resets::kFeatures + 1,
                                            &ForgetSpotWorld);

engine::Color OutlineColor(int type) {
  using T = cfg::SpotType;
  const engine::Color yellow{1, 1, 0, 1};
  switch (type) {
    case T::Battle:
    case T::DreamBattle:
      return engine::Color::Red();
    case T::Teleport:
    case T::DreamTeleport:
      return engine::Color::Green();
    case T::Grab:
      return {0, 1, 1, 1};
    case T::TreeBattle:
      return {1, 0, 1, 1};
    case T::Treasure:
      return engine::Color::White();
    case T::Task:
    case T::DreamPlot:
      return engine::Color::Blue();
    case T::Mine:
      return {0.5f, 0.8f, 1, 1};
    case T::Deco:
      return {0.8f, 0.5f, 1, 1};
    case T::Produce:
      return {1, 0.5f, 0.8f, 1};
    case T::DreamShop:
      return {1, 0, 0.5f, 1};
    case T::DreamEnd:
      return {0.5f, 0.5f, 0.5f, 0.5f};
    // Types without a colour of their own, such as Normal, Dialog and Boss, end here.
    default:
      return yellow;
  }
}

}  // namespace

// --- Building and tearing down -------------------------------------------------------------

void Spot::Init(int spotCfgId) {
  // With an unknown id the spot stays as it was. A new one then has no mSpotCfg, and Tick,
  // PlayHint, onEnter and onExit all return early on that.
  const cfg::SpotCfg* row = cfg::SpotCfg::Get(spotCfgId);
  if (row == nullptr) {
    engine::Log::Error("[Spot.Init] spot is not exist, id=" + std::to_string(spotCfgId));
    return;
  }
  mSpotCfg = *row;
  heldSoundsChanged();  // a quiet pass of another row says nothing about this one
  const engine::Vector3 pos{row->x, 0, row->z};
  Owner().SetPosition(pos);
  spotData.pos = pos;
  if (row->shape == 0) {
    engine::SphereCollider* zone = GetComponent<engine::SphereCollider>();
    if (zone == nullptr) zone = &Owner().AddComponent<engine::SphereCollider>();
    zone->isTrigger = true;
    zone->center = {};
    // The table's sizes are hundredths of a world unit: a radius of 250 gives a zone of 2.5.
    // spotData keeps the raw numbers, and drawOutline divides them again.
    zone->radius = static_cast<float>(row->radius) / 100.f;
    spotData.shape = Shape::Circle;
  } else {
    engine::BoxCollider* zone = GetComponent<engine::BoxCollider>();
    if (zone == nullptr) zone = &Owner().AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    zone->center = {};
    zone->size = {static_cast<float>(row->length) / 100.f, 5,
                  static_cast<float>(row->width) / 100.f};
    spotData.shape = Shape::Rect;
  }
  spotData.radius = row->radius;
  spotData.length = row->length;
  spotData.width = row->width;
  drawOutline();
  engine::Log::Warning("[Spot.Init] init spot " + std::to_string(spotCfgId));
  // Cleared before the routine starts, because playAudios waits for as long as mPause is set.
  mPause = false;
  StartRoutine("playAudios", playAudios());
}

// Takes the spot out of service ahead of its object's removal. released_ comes first, since Tick
// checks it and would otherwise start updateAudio again and refill the maps that are emptied
// below.
void Spot::Release() {
  released_ = true;
  leaveDoubleTap();
  leaveReplies();
  // Nothing of this spot may create or replay sounds once they are handed back.
  StopAllRoutines();
  AudioController* ac = AudioController::Instance();
  for (auto& [id, audio] : mDicAudio)
    if (ac) ac->Release(audio);
  mDicAudio.clear();
  mDicAudio2NextPlayTime.clear();
  mDicAudio2SpotAudio.clear();
  heldSoundsChanged();
  ShutUp();
  mLastHintTime = FLOAT_MAX;
  mInteract = false;
  clearOutline();
  // Raised whether or not the player was inside, so a listener must accept an exit that had no
  // enter before it.
  SpotEvent::OnExitSpot.Raise(SpotCfgId());
  engine::Log::Warning("[Spot.Release] release spot " + Owner().Name());
}

// Frees the spot when a pick-up gets no answer. The wait ends early once mInteract is cleared,
// which the OnPickUpAnswered handler does for this spot's id.
engine::Routine Spot::awaitPickUp() {
  const bool answered = co_await engine::UntilOr([this] { return !mInteract; }, kPickUpSeconds);
  if (answered) co_return;
  engine::Log::Warning("[Spot.doubleTap] the pick-up of spot " + std::to_string(SpotCfgId()) +
                       " was not answered in time; the spot is free again");
  mInteract = false;
}

// The token checks keep a second activation from subscribing twice; OnDeactivated sets the tokens
// back to 0 so that the next activation subscribes again.
void Spot::OnActivated() {
  drawOutline();
  if (getTreasureToken_ == 0)
    getTreasureToken_ = SpotEvent::OnGetTreasure.Add([this](int id) { OnGetTreasure(id); });
  // A treasure that was not collected frees the spot as well: otherwise its hint and its
  // action would stay held until the spot is rebuilt.
  if (treasureFailedToken_ == 0)
    treasureFailedToken_ = SpotEvent::OnGetTreasureFailed.Add([this](int id) {
      if (id == SpotCfgId()) mInteract = false;
    });
  // So does the answer to a pick-up.
  if (pickUpToken_ == 0)
    pickUpToken_ = SpotEvent::OnPickUpAnswered.Add([this](int id) {
      if (id == SpotCfgId()) mInteract = false;
    });
}

void Spot::OnDeactivated() {
  clearOutline();
  SpotEvent::OnGetTreasure.Remove(getTreasureToken_);
  SpotEvent::OnGetTreasureFailed.Remove(treasureFailedToken_);
  SpotEvent::OnPickUpAnswered.Remove(pickUpToken_);
  getTreasureToken_ = treasureFailedToken_ = pickUpToken_ = 0;
}

// The subscribed handlers capture this, so they have to be removed before the component is gone,
// also when Release never ran.
void Spot::OnDestroyed() {
  leaveDoubleTap();
  leaveReplies();
  SpotEvent::OnGetTreasure.Remove(getTreasureToken_);
  SpotEvent::OnGetTreasureFailed.Remove(treasureFailedToken_);
  SpotEvent::OnPickUpAnswered.Remove(pickUpToken_);
  getTreasureToken_ = treasureFailedToken_ = pickUpToken_ = 0;
  ShutUp();
  // The map keeps a plain pointer to its hint target: it must not outlive this component.
  const int id = SpotCfgId();
  // Cleared only while the map still points at this spot: another spot registered under the same
  // id in the meantime keeps its entry.
  if (id > 0 && MapMgr::Instance().GetSpot(id) == this) MapMgr::Instance().SetSpot(id, nullptr);
}

// --- Each frame ------------------------------------------------------------------------------

bool Spot::isWorldFree() const {
  SpotWorldFrame& w = SpotWorld();
  if (!w.asked) {
    w.asked = true;
    w.navigating = hub::Navigation().IsNavigating();
    // mPause stays out of the shared answer because it differs from spot to spot. With free true
    // and one spot paused, only that spot is held back and the others go on.
    w.free = [] {
      if (!hub::Role().IsRoleControllable()) return false;
      if (ui::ViewType logicTree = ui::FindViewType("LogicTreePanel"))
        if (ViewManager::GetInstance().IsShow(logicTree)) return false;
      if (hub::Guide().IsGuiding()) return false;
      return !shell::PopUpTakesKeys();
    }();
  }
  // Navigating frees the world even for a paused spot.
  return w.navigating || (w.free && !mPause);
}

void Spot::Tick() {
  // A released spot waits for its object to go: it must not make its sounds again.
  if (!mSpotCfg || released_) return;
  // Redraws when spotData was changed after the last drawing, and also when no drawing has
  // succeeded yet.
  if (!mCurSpotData || !(*mCurSpotData == spotData)) drawOutline();
  if (!isWorldFree()) {
    stopStartedLoops();
    return;
  }
  // The frame's time: a loop is never played before its time, at most later by the pass.
  const float now = SpotWorld().now;
  // The hint comes back while the player stays in the spot, but an NPC in reach outranks it.
  const MapMgr& map = MapMgr::Instance();
  // Despite its name, mLastHintTime is the time after which the hint is due: 0 means at the next
  // free tick, and FLOAT_MAX means not at all.
  if (now > mLastHintTime && map.CurrentTriggeredSpotCfgId() == SpotCfgId() &&
      map.CurrentTriggeredNpcCfgId() < 1)
    PlayHint();
  if (AudioListener* listener = AudioListener::Current()) {
    const engine::Vector3 pos = listener->Owner().Position();
    // The counts differ whenever part of the list is out of reach: with three sounds listed and
    // one held, this holds at each free tick even for a listener standing still. That brings back
    // sounds stopped by stopStartedLoops, and soundPassWouldAct keeps the frequent question cheap.
    if (!SameVector(pos, mLastListenerPos) || mDicAudio.size() != mSpotCfg->listAudio.size()) {
      mLastListenerPos = pos;
      // A pass that would change nothing is not started: while the listener moves, one per
      // frame would otherwise run through the list for nothing.
      if (soundPassWouldAct()) {
        ++mSoundPasses;
        StartRoutine("updateAudio", updateAudio());
      }
    }
  }
  // The loops are walked only when one of them is due: mEarliestPlayTime is never later than
  // the earliest of their times.
  if (!(mEarliestPlayTime < now)) return;
  // Rebuilt from all remaining loops during the walk, which also corrects a value left too early
  // by a loop that has since been released.
  float earliest = FLOAT_MAX;
  for (auto& [audio, next] : mDicAudio2NextPlayTime) {
    if (next >= now) {
      earliest = std::min(earliest, next);
      continue;
    }
    audio->Play();
    // A loop without a stored entry is repeated with no pause beyond its own length.
    auto entry = mDicAudio2SpotAudio.find(audio);
    const int interval = entry == mDicAudio2SpotAudio.end() ? 0 : RandomLoopInterval(entry->second);
    next = Now() + audio->GetLength() + static_cast<float>(interval) / 1000.f;
    earliest = std::min(earliest, next);
  }
  mEarliestPlayTime = earliest;
}

// Looping sounds that have started are stopped and handed back while the world is busy; the
// next free tick creates the spot's own list again.
void Spot::stopStartedLoops() {
  // Collected first, because erasing from mDicAudio2NextPlayTime while the range loop runs over it
  // would invalidate the iterator. The copies also keep each sound alive until it is handed back
  // below. Sounds without a scheduled time are not touched.
  std::vector<AudioPtr> stopped;
  for (const auto& [audio, next] : mDicAudio2NextPlayTime)
    if (audio->IsPlayed) stopped.push_back(audio);
  AudioController* ac = AudioController::Instance();
  for (const AudioPtr& audio : stopped) {
    audio->Stop();
    mDicAudio2NextPlayTime.erase(audio);
    mDicAudio2SpotAudio.erase(audio);
    for (auto it = mDicAudio.begin(); it != mDicAudio.end(); ++it) {
      if (it->second == audio) {
        mDicAudio.erase(it);
        heldSoundsChanged();
        break;
      }
    }
    if (ac) ac->Release(audio);
  }
}

// --- Hint ------------------------------------------------------------------------------------

void Spot::PlayHint() {
  // Speaks the hint and sets when it is due again. Tick calls this once the time in mLastHintTime
  // has passed.
  if (!mSpotCfg) return;
  if (mInteract || !MapMgr::Instance().HintTurn()) {
    // Tried again on the first free tick.
    mLastHintTime = 0;
    return;
  }
  // This return and the two after it leave mLastHintTime alone, so a hint that is due is tried
  // again at the following free ticks and is spoken once the obstacle is gone, for instance when
  // the player is no longer a TeamMember.
  if (Blank(mSpotCfg->hint)) return;
  if (hub::Team().GetTeamState() == hub::ITeam::TeamMember) return;
  if (mSpotCfg->type == cfg::SpotType::Treasure && SpotMgr::Instance().HaveGotTreasure(SpotCfgId()))
    return;
  TTSController* tts = ProjectUtils::GetTTSController();
  if (tts == nullptr) {
    engine::Log::Error("[Spot.PlayHint] there is no speech controller");
    return;
  }
  TTSInfoPtr info = tts->Synthesis(Utils::GetTTSText(mSpotCfg->hint, mSpotCfg->hintPinyin),
                                   TTSController::Normal);
  // The duration is in milliseconds. With 2500 here and an interval constant of, say, 10000, the
  // hint is due again after 2.5 + 10 + 1 = 13.5 seconds. Without speech info the duration counts
  // as 0, so the next try still waits for the interval.
  const float duration = info ? static_cast<float>(info->duration) : 0.f;
  mLastHintTime = Now() + duration / 1000.f +
                  static_cast<float>(cfg::Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG) / 1000.f + 1.f;
}

// --- Entering and leaving --------------------------------------------------------------------

void Spot::OnZoneEnter(engine::Collider& other) {
  // Only an object that carries an EarTrigger counts as the player; other colliders crossing the
  // zone are ignored.
  if (other.Owner().GetComponent<EarTrigger>() == nullptr) return;
  StartRoutine(onEnter());
}

void Spot::OnZoneExit(engine::Collider& other) {
  if (other.Owner().GetComponent<EarTrigger>() == nullptr) return;
  StartRoutine(onExit());
}

engine::Routine Spot::onEnter() {
  co_await engine::EndOfFrame();
  // Checked after the wait, since the routine resumes only at the end of the frame.
  if (!mSpotCfg) co_return;
  const int id = SpotCfgId();
  MapMgr::Instance().TriggerSpot(id);
  SpotEvent::OnEnterSpot.Raise(id);
  engine::Log::Warning("[Spot.onEnter] enter spot " + Owner().Name());
  // A Normal or Dialog spot listens for taps only if it has an interaction line; the other types
  // listen in any case, since they may have an action without one.
  if ((mSpotCfg->type != cfg::SpotType::Normal && mSpotCfg->type != cfg::SpotType::Dialog) ||
      !Blank(mSpotCfg->interact))
    joinDoubleTap();
  if (mSpotCfg->type == cfg::SpotType::Dialog) NpcMgr::Instance().EnterNpcChat(id);
}

// Undoes onEnter step by step, also at the end of the frame.
engine::Routine Spot::onExit() {
  co_await engine::EndOfFrame();
  if (!mSpotCfg) co_return;
  const int id = SpotCfgId();
  MapMgr::Instance().UntriggerSpot(id);
  SpotEvent::OnExitSpot.Raise(id);
  // Switches the repeated hint off until something sets a new time.
  mLastHintTime = FLOAT_MAX;
  engine::Log::Warning("[Spot.onExit] exit spot " + Owner().Name());
  leaveDoubleTap();
  if (mSpotCfg->type == cfg::SpotType::Dialog) NpcMgr::Instance().ExitNpcChat(id);
}

void Spot::joinDoubleTap() {
  // Drops an earlier subscription first, so entering twice without leaving does not make one tap
  // act twice.
  leaveDoubleTap();
  doubleTapToken_ = engine::Gestures::Instance().Add(
      engine::GestureKind::DoubleTap, [this](const engine::Gesture& g) { OnDoubleTap(g); });
}

void Spot::leaveDoubleTap() {
  if (doubleTapToken_ != 0) engine::Gestures::Instance().Remove(doubleTapToken_);
  doubleTapToken_ = 0;
}

// --- Double tap ------------------------------------------------------------------------------

bool Spot::canDoubleTap() const {
  // The refusals come first and outrank the reasons to accept below: a TeamMember is refused even
  // at a spot with an interaction line.
  if (!mSpotCfg) return false;
  using T = cfg::SpotType;
  const int type = mSpotCfg->type;
  if (type == T::Teleport && SpotMgr::Instance().IsMuteTeleportSpot(SpotCfgId())) return false;
  if (hub::Team().GetTeamState() == hub::ITeam::TeamMember) return false;
  if (hub::Navigation().IsNavigating()) return false;
  if (mSpotCfg->teleporterType != cfg::TeleporterType::None) return true;
  // The range test relies on the numeric order of SpotType: a type whose value lies between Boss
  // and DreamEnd is accepted without being named here.
  if (type == T::Battle || type == T::Grab || type == T::Treasure ||
      (type >= T::Boss && type <= T::DreamEnd))
    return true;
  return !Blank(mSpotCfg->interact);
}

void Spot::OnDoubleTap(const engine::Gesture& gesture) {
  // Two fingers open the shortcuts on the base screen: only one finger acts at the spot.
  if (gesture.touchCount >= 2 || !hub::Role().IsRoleControllable()) return;
  MapMgr& map = MapMgr::Instance();
  if (!map.IsReady()) return;
  // Zones can overlap, and each entered spot may be subscribed; only the one that the map holds as
  // current answers.
  if (map.CurrentTriggeredSpotCfgId() != SpotCfgId()) return;
  // An NPC in reach takes the double tap.
  if (map.CurrentTriggeredNpcCfgId() >= 1) return;
  if (!canDoubleTap()) return;
  ProjectUtils::PlayAudioDoubleTap();
  hintAnswered();
  StartRoutine("doubleTap", doubleTap());
}

// Puts the next hint off by the interval constant plus one second, so that it does not talk over
// the answer to a tap. A constant of 10000 gives 11 seconds.
void Spot::hintAnswered() {
  mLastHintTime =
      Now() + static_cast<float>(cfg::Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG) / 1000.f + 1.f;
}

// Plays the optional tap sound, speaks the interaction line to its end and only then runs the
// action of the spot's type.
engine::Routine Spot::doubleTap() {
  engine::Log::Info("[Spot.doubleTap] doubleTap, id=" + std::to_string(SpotCfgId()));
  if (!mSpotCfg) co_return;
  if (mSpotCfg->doubleTapAudioCfgId > 0) {
    ProjectUtils::PlayAudio(mSpotCfg->doubleTapAudioCfgId, 1, 0, "");
    co_await engine::Seconds(0.2);
  }
  // Read once before the line is spoken and handed on, so runAction decides by this state even if
  // the team changes during the speech.
  const int teamState = hub::Team().GetTeamState();
  // If an earlier action still waits for its answer, the line is skipped, and the lock stays with
  // that action.
  if (!Blank(mSpotCfg->interact) && !mInteract) {
    hub::Role().EnableRoleController(false);
    TTSInfoPtr info;
    if (TTSController* tts = ProjectUtils::GetTTSController())
      info = tts->Synthesis(Utils::GetTTSText(mSpotCfg->interact, mSpotCfg->interactPinyin),
                            TTSController::Normal);
    mInteract = true;
    // A refused speech is finished at once: nothing to wait for then.
    if (info && !info->finished) co_await UntilSpoken(info);
    // Must be released before runAction, whose battle, teleport, treasure, boss and pick-up cases
    // return at once while the lock is set.
    mInteract = false;
    hub::Role().EnableRoleController(true);
  }
  // The action still answers the player's double tap, whose frame is long past once the
  // interaction line has been spoken: a panel it opens that this client does not have says so
  // instead of leaving the tap unanswered. Its answer (a panel still loading) takes the hint's
  // place as well.
  engine::PlayerAction::Begin();
  hintAnswered();
  runAction(teamState);
}

// Starts what the spot's type stands for. Cases that wait for an answer take mInteract before
// asking, give it back if the request is refused, and otherwise leave it to a reply handler or to
// awaitPickUp.
void Spot::runAction(int teamState) {
  using T = cfg::SpotType;
  const int id = SpotCfgId();
  const bool gameProper = hub::Startup().IsGameProper();
  // canDoubleTap has already refused a TeamMember at the tap; the tests below catch a player who
  // became one before doubleTap read the state.
  const bool member = teamState == hub::ITeam::TeamMember;
  switch (mSpotCfg->type) {
    case T::Battle: {
      if (!gameProper || mInteract) return;
      const cfg::BattleCfg* battle = cfg::BattleCfg::Get(mSpotCfg->battleCfgId);
      // A battle that forbids teams is refused to a leader too. One that allows them is refused
      // only to a member, so a leader or a player without a team goes on to start it. A missing
      // battle row skips the first test.
      if (battle != nullptr && !battle->allowTeam && teamState != hub::ITeam::NoTeam) {
        speakText(TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM);
      } else if (member) {
        speakText(TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER);
      } else {
        mInteract = true;
        if (!SpotMgr::Instance().StartSpotBattle(id)) {
          mInteract = false;
          return;
        }
        // The old subscription goes first, so at most one handler waits for the reply; its token
        // is what leaveReplies later removes.
        SpotEvent::OnStartSpotBattle.Remove(startBattleToken_);
        startBattleToken_ =
            SpotEvent::OnStartSpotBattle.Add([this](int r) { OnStartSpotBattle(r); });
      }
      return;
    }
    case T::Teleport:
      if (mInteract) return;
      mInteract = true;
      if (gameProper && !member && hub::Role().Teleport(id)) {
        RoleEvent::OnTeleport.Remove(teleportToken_);
        teleportToken_ = RoleEvent::OnTeleport.Add([this](int s, int r) { OnTeleport(s, r); });
      } else {
        mInteract = false;
      }
      return;
    case T::Grab:
      // Only the leader can trigger this; a player without a team hears the TTS_NO_TEAM line.
      if (teamState == hub::ITeam::TeamLeader)
        hub::Challenges().TriggerGrabSpot(id);
      else
        speakText(TTS_NO_TEAM);
      return;
    case T::TreeBattle:
      if (!member) showPanel("SpotBattlePanel", id);
      return;
    case T::Treasure:
      if (mInteract) return;
      mInteract = true;
      // Held until the treasure is announced found (or not found) for this spot.
      if (!(gameProper && !member && !SpotMgr::Instance().HaveGotTreasure(id) &&
            SpotMgr::Instance().SpotGetTreasure(id)))
        mInteract = false;
      return;
    case T::Boss:
    case T::TaskBoss: {
      if (!gameProper || mInteract) return;
      // Stricter than a battle spot: any team state other than NoTeam is refused, the leader's
      // included.
      if (teamState != hub::ITeam::NoTeam) {
        speakText(TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM);
        return;
      }
      mInteract = true;
      const bool boss = mSpotCfg->type == T::Boss;
      const bool asked = boss ? hub::Challenges().FightBoss(id) : hub::Tasks().FightTaskBoss(id);
      if (!asked) {
        mInteract = false;
      } else if (boss) {
        BossEvent::OnFightBoss.Remove(fightBossToken_);
        fightBossToken_ = BossEvent::OnFightBoss.Add([this](int r) { OnFightBoss(r); });
      } else {
        TaskBossEvent::OnFightTaskBoss.Remove(fightTaskBossToken_);
        fightTaskBossToken_ =
            TaskBossEvent::OnFightTaskBoss.Add([this](int r) { OnFightTaskBoss(r); });
      }
      return;
    }
    case T::CannibalTreasure:
      if (mInteract) return;
      mInteract = true;
      // The contest's remove message takes the spot away after a pick-up; its answer, or a
      // silence past the wait, frees the spot.
      if (!(gameProper && !member && hub::Challenges().CannibalPickUpSpot(id)))
        mInteract = false;
      else
        StartRoutine("awaitPickUp", awaitPickUp());
      return;
    case T::AttackTreasure:
      if (mInteract) return;
      mInteract = true;
      if (!(gameProper && hub::Pvp().AttackPickUpSpot(id)))
        mInteract = false;
      else
        StartRoutine("awaitPickUp", awaitPickUp());
      return;
    case T::Produce:
      engine::Log::Info("[Spot.doubleTap] doubleTap, id=" + std::to_string(id));
      ProjectUtils::PlayAudioUIOpen();
      showPanel("RoomProducePanel", std::nullopt);
      return;
    case T::AttackA:
      ProjectUtils::PlayAudioUIOpen();
      // The panel gets 1 when the player's camp is the one this spot stands for and 2 otherwise.
      // In camp 0 that is 1 here and 2 at an AttackB spot; in camp 1 it is the reverse.
      showPanel("AttackPanel", hub::Pvp().AttackCamp() == 0 ? 1 : 2);
      return;
    case T::AttackB:
      ProjectUtils::PlayAudioUIOpen();
      showPanel("AttackPanel", hub::Pvp().AttackCamp() == 1 ? 1 : 2);
      return;
    case T::DreamPlot:
      ProjectUtils::PlayAudioUIOpen();
      showPanel("DreamBranchPanel", id);
      return;
    case T::DreamRandom:
    case T::DreamBattle:
      hub::Challenges().DreamBattelOrRandom(id, mSpotCfg->type);
      return;
    case T::DreamShop:
      ProjectUtils::PlayAudioUIOpen();
      showPanel("DreamShopPanel", std::nullopt);
      return;
    case T::DreamTeleport:
      hub::Challenges().EnterNewFloor();
      return;
    case T::DreamEnd: {
      ProjectUtils::PlayAudioUIOpen();
      engine::Routine end = hub::Challenges().DreamEnd(id);
      // An invalid routine means there is nothing to run, so only a valid one is started.
      if (end.Valid()) StartRoutine("DreamEnd", std::move(end));
      return;
    }
    default:
      return;
  }
}

void Spot::speakText(int textId) {
  TTSController* tts = ProjectUtils::GetTTSController();
  if (tts == nullptr) {
    engine::Log::Error("[Spot.speakText] there is no speech controller");
    return;
  }
  tts->Synthesis(Utils::GetTTSText(textId), TTSController::Normal);
}

// At the default layer, not modal, a single instance; a panel not built answers for itself.
void Spot::showPanel(const char* name, std::optional<int> param) {
  // Without a param the view receives an empty any, which differs from one holding 0.
  std::any p;
  if (param) p = *param;
  ViewManager::GetInstance().ShowView(std::string(name), -1, p, false, true);
}

// --- Replies ---------------------------------------------------------------------------------

void Spot::OnStartSpotBattle(int /*result*/) {
  SpotEvent::OnStartSpotBattle.Remove(startBattleToken_);
  startBattleToken_ = 0;
  mInteract = false;
}

// Neither argument is looked at, so whichever teleport is announced ends the wait.
void Spot::OnTeleport(int /*spotCfgId*/, int /*result*/) {
  RoleEvent::OnTeleport.Remove(teleportToken_);
  teleportToken_ = 0;
  mInteract = false;
}

void Spot::OnFightBoss(int /*result*/) {
  BossEvent::OnFightBoss.Remove(fightBossToken_);
  fightBossToken_ = 0;
  mInteract = false;
}

void Spot::OnFightTaskBoss(int /*result*/) {
  TaskBossEvent::OnFightTaskBoss.Remove(fightTaskBossToken_);
  fightTaskBossToken_ = 0;
  mInteract = false;
}

void Spot::OnGetTreasure(int spotCfgId) {
  // The event is raised for treasures of all spots, so the id decides whether this one is freed.
  if (spotCfgId == SpotCfgId()) mInteract = false;
}

// Removes the reply handlers that runAction added, which capture this. It leaves mInteract as it
// is; Release clears that itself.
void Spot::leaveReplies() {
  SpotEvent::OnStartSpotBattle.Remove(startBattleToken_);
  RoleEvent::OnTeleport.Remove(teleportToken_);
  BossEvent::OnFightBoss.Remove(fightBossToken_);
  TaskBossEvent::OnFightTaskBoss.Remove(fightTaskBossToken_);
  startBattleToken_ = teleportToken_ = fightBossToken_ = fightTaskBossToken_ = 0;
}

// --- Speaking for a dialogue tree ------------------------------------------------------------

void Spot::Speak(int audioCfgId, engine::Vector3 vOffset) {
  // An invalid id or a missing controller returns before ShutUp, so a sentence already being
  // spoken goes on in that case.
  if (audioCfgId <= 0) return;
  AudioController* ac = AudioController::Instance();
  if (ac == nullptr) return;
  ShutUp();
  mAudioSpeak = ac->Create(audioCfgId, &Owner(), vOffset, "");
  if (mAudioSpeak) mAudioSpeak->Play();
}

// Does nothing when no speech is held, so Speak, Release and OnDestroyed may call it freely.
void Spot::ShutUp() {
  if (!mAudioSpeak) return;
  mAudioSpeak->Stop();
  if (AudioController* ac = AudioController::Instance()) ac->Release(mAudioSpeak);
  mAudioSpeak.reset();
}

engine::Routine Spot::WaitPlayOnce() {
  // With nothing to wait for, one frame still passes, so a waiting caller resumes no earlier than
  // the next frame.
  if (!mAudioSpeak) {
    co_await engine::NextFrame();
    co_return;
  }
  engine::RoutineHandle played = mAudioSpeak->WaitPlayOnce();
  co_await played;
}

// --- Ambient sounds --------------------------------------------------------------------------

int Spot::RandomLoopInterval(const cfg::SpotAudio& spotAudio) {
  // The limits are put in order first, so a row with minimum 5000 and maximum 2000 still draws
  // between 2000 and 5000 milliseconds.
  const int lo = std::min(spotAudio.minLoopInterval, spotAudio.maxLoopInterval);
  const int hi = std::max(spotAudio.minLoopInterval, spotAudio.maxLoopInterval);
  return Utils::Random(lo, hi);
}

float Spot::NextPlayTime(const AudioPtr& audio) const {
  auto it = mDicAudio2NextPlayTime.find(audio);
  return it == mDicAudio2NextPlayTime.end() ? FLOAT_MAX : it->second;
}

// Creates the sound, starts it and records it as held. The id must not be held already, because
// the assignment would replace the old sound without handing it back; playAudios and soundStep
// check that beforehand.
AudioPtr Spot::createAudio(const cfg::SpotAudio& entry) {
  AudioController* ac = AudioController::Instance();
  if (ac == nullptr) return nullptr;
  AudioPtr audio =
      ac->Create(entry.audioCfgId, &Owner(), {entry.offsetX, entry.offsetY, entry.offsetZ}, "");
  if (!audio) return nullptr;
  audio->Play();
  mDicAudio[entry.audioCfgId] = audio;
  heldSoundsChanged();
  return audio;
}

// Plans the next repetition. Callers first await WaitLoad, since the time is built on the sound's
// length: at time 100, a length of 4 seconds and an interval of 3000 give 107.
void Spot::schedule(const AudioPtr& audio, const cfg::SpotAudio& entry) {
  const float next =
      Now() + audio->GetLength() + static_cast<float>(RandomLoopInterval(entry)) / 1000.f;
  mDicAudio2NextPlayTime[audio] = next;
  // Lowered here but not raised when a loop is erased. A value that is too early costs one extra
  // walk in Tick, while one that is too late would delay a loop.
  mEarliestPlayTime = std::min(mEarliestPlayTime, next);
  mDicAudio2SpotAudio[audio] = entry;
}

void Spot::releaseAudio(int audioCfgId) {
  auto it = mDicAudio.find(audioCfgId);
  if (it == mDicAudio.end()) return;
  // The copy is needed after the erase below, both as the key into the other two maps and for
  // handing the sound back.
  AudioPtr audio = it->second;
  mDicAudio.erase(it);
  heldSoundsChanged();
  mDicAudio2NextPlayTime.erase(audio);
  mDicAudio2SpotAudio.erase(audio);
  if (AudioController* ac = AudioController::Instance()) ac->Release(audio);
}

// Starts the sounds that play regardless of distance, once after Init, from the spot's own list or
// else from the list of its decoration.
engine::Routine Spot::playAudios() {
  while (mPause) co_await engine::EndOfFrame();
  if (!mSpotCfg) co_return;
  std::vector<cfg::SpotAudio> list;
  if (mSpotCfg->useMyListAudio) {
    list = mSpotCfg->listAudio;
  } else {
    const int decoId = SpotMgr::Instance().GetSpotDecoId(SpotCfgId());
    // Both values mean that the spot has no decoration, which is no error; an id without a row is
    // logged.
    if (decoId == -1 || decoId == 0) co_return;
    const cfg::DecoCfg* deco = cfg::DecoCfg::Get(decoId);
    if (deco == nullptr) {
      engine::Log::Error("[Spot.playAudios] deco is not exist, id=" + std::to_string(decoId));
      co_return;
    }
    list = deco->listAudio;
  }
  for (const cfg::SpotAudio& entry : list) {
    if (entry.audioCfgId < 1) continue;
    const cfg::AudioCfg* row = cfg::AudioCfg::Get(entry.audioCfgId);
    // Fully positional sounds of the own list come and go with the listener (updateAudio).
    if (row != nullptr && row->spatialBlend >= 1) continue;
    // An id listed twice is played once, because the maps hold one sound per id.
    if (mDicAudio.count(entry.audioCfgId) > 0) continue;
    AudioPtr audio = createAudio(entry);
    if (!audio) continue;
    engine::RoutineHandle loaded = audio->WaitLoad();
    co_await loaded;
    // While loading was awaited, the sound may have been released or replaced. Scheduling it then
    // would let Tick play a sound that the spot no longer holds.
    auto held = mDicAudio.find(entry.audioCfgId);
    if (entry.loop && held != mDicAudio.end() && held->second == audio) schedule(audio, entry);
  }
}

// Decides what a pass does with one entry, changing nothing but margin. That lets
// soundPassWouldAct ask the same question in advance and updateAudio act on the answer.
Spot::SoundStep Spot::soundStep(const cfg::SpotAudio& entry, float* margin) const {
  if (entry.audioCfgId < 1) return SoundStep::None;
  const cfg::AudioCfg* row = cfg::AudioCfg::Get(entry.audioCfgId);
  const bool held = mDicAudio.count(entry.audioCfgId) > 0;
  // A sound without a row or not fully positional is created when it is not held and is never
  // released for distance.
  if (row == nullptr || row->spatialBlend < 1) return held ? SoundStep::None : SoundStep::Create;
  // On the ground plane: from the sound's place to the listener at the last update.
  const float dx = spotData.pos.x + entry.offsetX - mLastListenerPos.x;
  const float dz = spotData.pos.z + entry.offsetZ - mLastListenerPos.z;
  const float distance = std::sqrt(dx * dx + dz * dz);
  // A held sound gets a wider limit so that it does not flicker at the edge. With maxDistance 20
  // and an unload radius of 5, it is created at 20 or nearer and released beyond 25; at 22 it
  // stays as it is.
  const float limit = held ? row->maxDistance + cfg::Consts::AUDIO_UNLOAD_RADIUS : row->maxDistance;
  if (held && distance > limit) return SoundStep::Release;
  if (!held && distance <= limit) return SoundStep::Create;
  // Keeps the smallest gap to a limit over all entries. A listener who moves by less than that gap
  // cannot cross any of the limits.
  if (margin != nullptr) *margin = std::min(*margin, std::fabs(limit - distance));
  return SoundStep::None;
}

// Tells whether updateAudio would do anything, remembering a negative answer as a circle around
// the listener within which it stays valid.
bool Spot::soundPassWouldAct() {
  const float unload = cfg::Consts::AUDIO_UNLOAD_RADIUS;
  // The answer also depends on the spot's place and the unload radius, so a change of either
  // discards it.
  if (mQuietPass && SameVector(mQuietPass->spotPos, spotData.pos) &&
      mQuietPass->unloadRadius == unload) {
    const float dx = mLastListenerPos.x - mQuietPass->x;
    const float dz = mLastListenerPos.z - mQuietPass->z;
    // If one sound is 8 short of being created and another 13 short of release, reach is 7.999.
    // After a move of 5, 25 is less than about 63.98 and the list is not walked.
    if (dx * dx + dz * dz < mQuietPass->reach * mQuietPass->reach) return false;
  }
  mQuietPass.reset();
  // The pass's own steps, at the same place: the first entry the pass would act on.
  float reach = FLOAT_MAX;
  for (const cfg::SpotAudio& entry : mSpotCfg->listAudio)
    if (soundStep(entry, &reach) != SoundStep::None) return true;
  // A millimetre less, for the rounding of the distances.
  mQuietPass = QuietPass{mLastListenerPos.x, mLastListenerPos.z, std::max(0.f, reach - 1e-3f),
                         spotData.pos, unload};
  return false;
}

engine::Routine Spot::updateAudio() {
  if (!mSpotCfg) co_return;
  // A copy, because the loop waits for loading across frames and must not depend on the row
  // staying unchanged meanwhile.
  const std::vector<cfg::SpotAudio> list = mSpotCfg->listAudio;
  for (const cfg::SpotAudio& entry : list) {
    // Asked anew for each entry, since the listener may have moved while an earlier one was
    // loading.
    const SoundStep step = soundStep(entry, nullptr);
    if (step == SoundStep::None) continue;
    if (step == SoundStep::Release) {
      releaseAudio(entry.audioCfgId);
      continue;
    }
    AudioPtr audio = createAudio(entry);
    if (!audio) continue;
    engine::RoutineHandle loaded = audio->WaitLoad();
    co_await loaded;
    // The same check as in playAudios: only a sound still held after loading is scheduled.
    auto it = mDicAudio.find(entry.audioCfgId);
    if (entry.loop && it != mDicAudio.end() && it->second == audio) schedule(audio, entry);
  }
}

// --- Outline ---------------------------------------------------------------------------------

void Spot::drawOutline() {
  WireRenderer* renderer = WireRenderer::Find();
  // Returns before mCurSpotData is set, so Tick tries again each frame until a renderer is there.
  if (renderer == nullptr || !mSpotCfg) return;
  // The previous batch is emptied first, otherwise the old outline would remain beside the new
  // one.
  if (mWireBatchId != 0) renderer->Clear(mWireBatchId);
  mWireBatchId = renderer->CreateBatch();
  const engine::Color color = OutlineColor(mSpotCfg->type);
  if (spotData.shape == Shape::Rect)
    renderer->DrawRect(mWireBatchId, spotData.pos, static_cast<float>(spotData.length) / 100.f,
                       static_cast<float>(spotData.width) / 100.f, engine::Quaternion::Identity(),
                       color);
  else
    renderer->DrawCircle(mWireBatchId, spotData.pos, static_cast<float>(spotData.radius) / 100.f,
                         color, engine::Quaternion::Identity(), 16);
  mCurSpotData = spotData;
}

void Spot::clearOutline() {
  // An id of 0 means that nothing was drawn yet. mCurSpotData is kept, so Tick sees no change and
  // does not redraw by itself; OnActivated calls drawOutline for that.
  if (mWireBatchId == 0) return;
  if (WireRenderer* renderer = WireRenderer::Find()) renderer->Clear(mWireBatchId);
}
