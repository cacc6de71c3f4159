/*
 * Plays a plot: timed phases with sounds and spoken lines, while sound sources and the listener's
 * ear move along trails. Play resets the state, builds a small scene and starts coroutines for the
 * plot's sound, the trails, and the start and end of each phase. These meet in maps keyed by phase
 * or trail id, and Tick ends the plot once phases, plot sound and spoken lines are done. That end
 * leaves the scene standing; Stop, called by the next Play or by SkipPlot, halts the coroutines
 * and takes it down.
 */
#include "features/tasks/PlotController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/AudioListener.h"
#include "audio/EarTrigger.h"
#include "audio/TTSController.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Bezier.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/tasks/PlotEvent.h"
#include "features/tasks/PlotMgr.h"
#include "hub/IRole.h"
#include "hub/IStartup.h"
#include "hub/RoleEvent.h"
#include "shell/MessageBox.h"
#include "shell/ProjectUtils.h"

namespace {

PlotController* sInstance = nullptr;

// The voice variant of the role's sounds (in the plot test scene, the test's role config's).
std::string RolePostfix() {
  return hub::Role().GetPostfix();
}

// Real time in seconds, the common clock of fade and cruise.
double Now() {
  return engine::Clock::RealTime();
}

std::string Id(int id) {
  return std::to_string(id);
}

}  // namespace

PlotController* PlotController::Instance() {
  return sInstance;
}

// Adds the controller now if the scene controllers' object exists, and again whenever OnInited is
// raised. GetOrAddComponent keeps the second call from adding another one to the same object.
void PlotController::Install() {
  auto make = [] {
    if (ProjectUtils* pu = ProjectUtils::ins()) pu->Owner().GetOrAddComponent<PlotController>();
  };
  if (ProjectUtils::IsInited()) make();
  ProjectUtils::OnInited.Add(make);
}

void PlotController::OnCreated() {
  sInstance = this;
}

void PlotController::OnDestroyed() {
  ReleaseSounds();
  // Clears the pointer just for its own registration, since a newer instance may have replaced it
  // in OnCreated.
  if (sInstance == this) sInstance = nullptr;
}

// Empty until the trail has a first position, in which case Place leaves the object where it is.
std::optional<engine::Vector3> PlotController::TrailPos(int trailCfgId) const {
  auto it = mDicTrailCfgId2CurPos.find(trailCfgId);
  if (it == mDicTrailCfgId2CurPos.end()) return std::nullopt;
  return it->second;
}

engine::SceneObject* PlotController::PhaseGo(int plotPhaseCfgId) const {
  auto it = mDicPhaseGo.find(plotPhaseCfgId);
  return it == mDicPhaseGo.end() ? nullptr : it->second.Get();
}

// --- Starting and stopping ----------------------------------------------------------------------

void PlotController::Play(int plotCfgId) {
  const cfg::PlotCfg* plot = cfg::PlotCfg::Get(plotCfgId);
  if (!plot) {
    engine::Log::Error("[PlotController.Play] plot is not exist, plotCfgId=" + Id(plotCfgId));
    return;
  }
  // Also true after a plot that ended by itself, because Tick leaves mPlotCfg and the scene in
  // place. The row is checked before this, so an unknown id does not interrupt the running plot.
  if (mPlotCfg) Stop();
  RoleEvent::OnHideInfo.Raise();
  PlotMgr::Instance().JustAfterPlot(false);
  if (TTSController* tts = TTSController::Instance()) tts->StopSynthesis();
  PlotEvent::OnPlotStart.Raise(plotCfgId);

  mSetStoppedPhaseCfgId.clear();
  mDicPlotAudios.clear();
  mDicPhaseGo.clear();
  mLines.clear();
  mSpeakingLines = false;
  mDicTrailCfgId2Gos.clear();
  mSetTrailCfgId.clear();
  mDicTrailCfgId2CurPos.clear();
  mPlotCfg = plot;
  BuildScene();

  if (plot->audioCfgId > 0)
    StartRoutine(playAudioPlot(plot->audioCfgId));
  else
    mIsPlotAudioFinished = true;

  for (int phaseId : plot->listPhases) {
    const cfg::PlotPhaseCfg* phase = cfg::PlotPhaseCfg::Get(phaseId);
    if (!phase) continue;  // logged when its turn comes
    if (phase->audioTrailId > 0) mSetTrailCfgId.insert(phase->audioTrailId);
    if (phase->earTrailId > 0) mSetTrailCfgId.insert(phase->earTrailId);
  }
  // The set holds a trail once even when several phases ride on it, so a single coroutine moves
  // it. The empty entry made here is filled by startPhase when a phase brings its sound object or
  // the ear.
  for (int trailId : mSetTrailCfgId) {
    mDicTrailCfgId2Gos[trailId];
    StartRoutine(trail(trailId));
  }
  // Both coroutines of a phase count from this moment, so endTime is measured from the start of
  // the plot and not from the start of the phase.
  for (int phaseId : plot->listPhases) {
    StartRoutine(startPhase(phaseId));
    StartRoutine(endPhase(phaseId));
  }
  mPlaying = true;
}

// Builds the plot's own scene under one root, so that destroying the root removes the ear, the
// camera, the light and the phase objects together.
void PlotController::BuildScene() {
  if (engine::SceneObject* old = mRoot.Get()) old->Destroy();
  engine::SceneObject* root = engine::SceneObject::Create("plot");
  mRoot = root;

  engine::SceneObject* ear = engine::SceneObject::Create("ear", root);
  ear->SetLocalScale({0.2f, 0.2f, 0.2f});
  ear->SetPosition({0, 0, 0});
  ear->AddComponent<engine::SphereCollider>();
  auto& body = ear->AddComponent<engine::RigidBody>();
  // Physics may neither turn the ear nor change its height; trails still move it freely through
  // SetPosition.
  body.freezeRotation = true;
  body.freezePositionY = true;
  ear->AddComponent<EarTrigger>();
  mEar = ear;
  ProjectUtils::SetAudioListenerParentGo(ear);

  engine::SceneObject* camera = engine::SceneObject::Create("Camera", root);
  camera->SetPosition({0, 10, -10});
  camera->SetEulerAngles({45, 0, 0});
  camera->AddComponent<engine::Camera>();

  engine::SceneObject::Create("light", root);
}

// Gives back the phase sounds, those kept from an ended plot and the plot's own sound. Sounds
// already marked Released are skipped, and the containers are emptied even without an
// AudioController, so a second call finds nothing left.
void PlotController::ReleaseSounds() {
  AudioController* ac = AudioController::Instance();
  auto release = [ac](const AudioPtr& audio) {
    if (ac && audio && !audio->Released) ac->Release(audio);
  };
  for (auto& [id, audio] : mDicPlotAudios) release(audio);
  for (const AudioPtr& audio : mEndedAudios) release(audio);
  release(mAudioPlot);
  mDicPlotAudios.clear();
  mEndedAudios.clear();
  mAudioPlot.reset();
}

// Takes the plot down without raising OnPlotFinished; SkipPlot does that itself. Stopping the
// coroutines keeps the trails, fades and phases from writing into the cleared maps later.
void PlotController::Stop() {
  mPlaying = false;
  mSetStoppedPhaseCfgId.clear();
  ReleaseSounds();
  mDicPhaseGo.clear();
  engine::Routines::StopAllOn(*this);
  mLines.clear();
  mSpeakingLines = false;
  mPlotCfg = nullptr;
  // The listener belongs to the scene controllers: it leaves the ear before the plot's scene goes.
  if (engine::SceneObject* ear = mEar.Get()) {
    AudioListener* listener = AudioListener::Current();
    if (listener && listener->Owner().IsChildOf(*ear))
      ProjectUtils::SetAudioListenerParentGo(nullptr);
  }
  if (engine::SceneObject* root = mRoot.Get()) root->Destroy();
  mRoot = nullptr;
  mEar = nullptr;
}

void PlotController::SkipPlot() {
  if (!mPlotCfg) return;
  // Copied first, because Stop sets mPlotCfg to null.
  const int id = mPlotCfg->id;
  Stop();
  PlotEvent::OnPlotFinished.Raise(id);
  PlotMgr::Instance().PlotFinished(id);
}

void PlotController::Tick() {
  if (!mPlaying || !mPlotCfg) return;
  // A phase named twice ends once.
  const std::set<int> phases(mPlotCfg->listPhases.begin(), mPlotCfg->listPhases.end());
  // Phases 7, 7 and 9 need two entries here, since both sides are sets. A plot without phases
  // passes the size test at once and waits for its sound alone.
  if (mSetStoppedPhaseCfgId.size() < phases.size() || !mIsPlotAudioFinished) return;
  // The last line is heard to its end before the plot gives the role back to the world.
  if (mSpeakingLines) return;
  const int id = mPlotCfg->id;
  // Cleared before the events are raised, so later ticks return at the top and the end is
  // announced once.
  mPlaying = false;
  PlotEvent::OnPlotFinished.Raise(id);
  PlotMgr::Instance().PlotFinished(id);
  if (hub::Startup().IsPlotTest()) AlertBox::Show(kPlotFinishedText);
  mSetStoppedPhaseCfgId.clear();
  // The sounds are kept rather than released: one that endPhase let run on with StopAfterCurPlay
  // can still play out. ReleaseSounds frees them later.
  for (auto& [phaseId, audio] : mDicPlotAudios) mEndedAudios.push_back(audio);
  mDicPlotAudios.clear();
  mDicPhaseGo.clear();
}

// --- Sounds
// ---------------------------------------------------------------------------------------

engine::Routine PlotController::playAudioPlot(int audioCfgId) {
  mIsPlotAudioFinished = false;
  AudioController* ac = AudioController::Instance();
  AudioPtr audio = ac ? ac->Create(audioCfgId, nullptr, engine::Vector3{}, RolePostfix()) : nullptr;
  if (!audio) {
    // Nothing to wait for: the plot ends with its phases.
    engine::Log::Error("[PlotController.playAudioPlot] the plot's sound " + Id(audioCfgId) +
                       " is not made");
    mIsPlotAudioFinished = true;
    co_return;
  }
  // Kept in a member so that ReleaseSounds can reach the sound while this coroutine is still
  // waiting for it.
  mAudioPlot = audio;
  audio->Play();
  co_await audio->WaitPlayOnce();
  mIsPlotAudioFinished = true;
}

// Waits for the phase's start, then makes its sound, puts the ear on its trail and queues its
// line. Times in the row are milliseconds: a startTime of 1500 waits 1.5 seconds.
engine::Routine PlotController::startPhase(int plotPhaseCfgId) {
  const cfg::PlotPhaseCfg* phase = cfg::PlotPhaseCfg::Get(plotPhaseCfgId);
  if (!phase) {
    engine::Log::Error("[PlotController.startPhase] phase is not exist, id=" + Id(plotPhaseCfgId));
    co_return;
  }
  co_await engine::Seconds(phase->startTime * 0.001);
  if (phase->audioCfgId > 0) {
    engine::SceneObject* cube = nullptr;
    // A sound gets its own object just when it rides on a trail; otherwise it is created with a
    // null object and the zero position.
    if (phase->audioTrailId >= 1 && mRoot) {
      cube = engine::SceneObject::Create("phase_" + Id(plotPhaseCfgId), mRoot.Get());
      cube->SetLocalScale({0.2f, 0.2f, 0.2f});
      mDicPhaseGo[plotPhaseCfgId] = cube;
      mDicTrailCfgId2Gos[phase->audioTrailId].emplace_back(cube);
      // Placed at once, because the trail may already have come to rest, as one with a single node
      // does, and no later MoveTrail would then bring the object to it.
      Place(phase->audioTrailId, cube);
    }
    AudioController* ac = AudioController::Instance();
    AudioPtr audio =
        ac ? ac->Create(phase->audioCfgId, cube, engine::Vector3{}, RolePostfix()) : nullptr;
    if (audio) {
      mDicPlotAudios[plotPhaseCfgId] = audio;
      audio->Play();
      if (phase->fadeinTime > 0) StartRoutine(fade(audio, phase->fadeinTime, true));
    } else {
      engine::Log::Error("[PlotController.startPhase] the sound " + Id(phase->audioCfgId) +
                         " of phase " + Id(plotPhaseCfgId) + " is not made");
    }
  }
  if (phase->earTrailId > 0 && mEar) {
    mDicTrailCfgId2Gos[phase->earTrailId].push_back(mEar);
    Place(phase->earTrailId, mEar.Get());
  }
  if (!engine::text::IsBlank(phase->text)) SayLine(Utils::GetTTSText(phase->text, phase->pinyin));
}

// Queues a line and starts the speaker if none is running. The flag is set before the coroutine
// starts, so a line that arrives meanwhile is appended to the queue instead of being spoken over
// the current one.
void PlotController::SayLine(std::string text) {
  mLines.push_back(std::move(text));
  if (mSpeakingLines) return;
  mSpeakingLines = true;
  StartRoutine(speakLines());
}

// Speaks the queued lines one after another, including those added while it waits. A refused line
// is skipped and a missing controller drops the rest; in both cases the flag is cleared at the
// end, which Tick needs in order to finish the plot.
engine::Routine PlotController::speakLines() {
  while (!mLines.empty()) {
    TTSController* tts = TTSController::Instance();
    if (tts == nullptr) break;
    TTSInfoPtr line = tts->Synthesis(mLines.front(), TTSController::Normal);
    mLines.pop_front();
    if (line && !co_await UntilSpoken(line))
      engine::Log::Warning("[PlotController.speakLines] a line did not report its end; going on");
  }
  mLines.clear();
  mSpeakingLines = false;
}

engine::Routine PlotController::endPhase(int plotPhaseCfgId) {
  const cfg::PlotPhaseCfg* phase = cfg::PlotPhaseCfg::Get(plotPhaseCfgId);
  if (!phase) {
    // Counted as ended, so that the plot still ends.
    mSetStoppedPhaseCfgId.insert(plotPhaseCfgId);
    co_return;
  }
  // The fade lies inside the phase: with endTime 5000 and fadeoutTime 1000 it begins at 4 seconds
  // and the sound stops at 5. The map is searched after the wait because startPhase fills it in
  // the meantime.
  co_await engine::Seconds((phase->endTime - phase->fadeoutTime) * 0.001);
  auto it = mDicPlotAudios.find(plotPhaseCfgId);
  // A phase without sound, or whose sound was not made, has nothing to end.
  if (phase->audioCfgId > 0 && it != mDicPlotAudios.end()) {
    AudioPtr audio = it->second;
    if (phase->fadeoutTime > 0) {
      StartRoutine(fade(audio, phase->fadeoutTime, false));
      co_await engine::Seconds(phase->fadeoutTime * 0.001);
      audio->Stop();
    } else {
      // The phase counts as ended right away, although the sound may still be finishing its
      // current pass.
      audio->StopAfterCurPlay();
    }
  }
  if (engine::SceneObject* go = PhaseGo(plotPhaseCfgId)) go->SetActive(false);
  mSetStoppedPhaseCfgId.insert(plotPhaseCfgId);
}

// The volume goes evenly from 0 to 1 (in) or from 1 to 0 (out) over `time` milliseconds of the
// real-time clock; the first step is at once.
engine::Routine PlotController::fade(AudioPtr audio, int time, bool in) {
  const double start = Now();
  for (;;) {
    const double e = Now() - start;
    if (e >= time * 0.001) break;
    // With time 2000 and 0.5 seconds gone, f is 0.25, so a fade in is at volume 0.25 and a fade
    // out at 0.75. A time of 0 leaves the loop before this division.
    const float f = static_cast<float>(e * 1000 / time);
    audio->SetVolume(in ? f : 1 - f);
    co_await engine::EndOfFrame();
  }
  // Frames rarely fall exactly on the end, so the final volume is set outright.
  audio->SetVolume(in ? 1.f : 0.f);
}

// --- Trails
// ---------------------------------------------------------------------------------------

void PlotController::Place(int trailCfgId, engine::SceneObject* go) {
  if (!go) return;
  if (auto pos = TrailPos(trailCfgId)) go->SetPosition(*pos);
}

// Records the position before moving the riders, so that an object joining later can be placed by
// it. Handles whose object no longer exists are skipped.
void PlotController::MoveTrail(int trailCfgId, engine::Vector3 pos) {
  mDicTrailCfgId2CurPos[trailCfgId] = pos;
  for (const auto& go : mDicTrailCfgId2Gos[trailCfgId])
    if (engine::SceneObject* o = go.Get()) o->SetPosition(pos);
}

// Turns a trail's nodes into the points that cruise walks, with stays converted from milliseconds
// to seconds. A Bezier trail with one or two nodes is walked in a straight line like other modes.
// An empty result means that the curve gave no usable walk, which trail reports.
std::vector<PlotController::KeyData> PlotController::KeyPoints(const cfg::TrailCfg& trail) {
  std::vector<KeyData> keys;
  if (trail.trailMode != cfg::TrailMode::Bezier || trail.listNodes.size() <= 2) {
    for (const cfg::TrailNode& n : trail.listNodes)
      keys.push_back({{n.x, n.y, n.z}, n.speed, n.stayTime * 0.001f});
    return keys;
  }
  // A curve through the nodes; its walker gives the sampled points with the nodes' own speeds
  // and stays, and speeds interpolated along the arc between them.
  Bezier curve;
  for (const cfg::TrailNode& n : trail.listNodes) {
    Bezier::Point& p = curve.AddPoint({n.x, n.y, n.z});
    p.keyData().fSpeed = n.speed;
    p.keyData().fStayTime = n.stayTime * 0.001f;
  }
  Bezier::Walker walker;
  if (!walker.BindBezier(&curve, 0, false, false, false)) return keys;
  for (const Bezier::KeyData& k : walker.Points()) keys.push_back({k.vPos, k.fSpeed, k.fStayTime});
  if (keys.size() < 2) keys.clear();
  return keys;
}

engine::Routine PlotController::trail(int trailCfgId) {
  const cfg::TrailCfg* row = cfg::TrailCfg::Get(trailCfgId);
  if (!row || row->listNodes.empty()) {
    // No position: what rides on it stays where it is.
    engine::Log::Error("[PlotController.trail] trail " + Id(trailCfgId) +
                       (row ? " has no nodes" : " is not exist"));
    co_return;
  }
  if (row->listNodes.size() == 1) {
    const cfg::TrailNode& n = row->listNodes.front();
    MoveTrail(trailCfgId, {n.x, n.y, n.z});
    co_return;
  }
  std::vector<KeyData> keys = KeyPoints(*row);
  if (keys.empty()) {
    engine::Log::Error("[PlotController.trail] trail " + Id(trailCfgId) + " gives no walk");
    co_return;
  }
  // Until its walk begins, the trail stands at its first key point.
  mDicTrailCfgId2CurPos[trailCfgId] = keys.front().vPos;
  std::vector<KeyData> reversed(keys.rbegin(), keys.rend());
  if (row->trailType == cfg::TrailType::Monotonic) {
    // Each pass begins at the first key point again, so the trail jumps back there between passes.
    for (int i = 0; i < row->times; ++i) co_await cruise(trailCfgId, keys);
  } else if (row->trailType == cfg::TrailType::PingPong) {
    // Here times counts single passes, not round trips: 3 gives two cycles, walked forward, back,
    // forward, and the break drops the last return. 4 gives two full round trips, and 0 gives
    // none.
    const int cycles = (row->times + 1) / 2;
    for (int i = 0; i < cycles; ++i) {
      co_await cruise(trailCfgId, keys);
      if (i == cycles - 1 && row->times % 2 == 1) break;
      co_await cruise(trailCfgId, reversed);
    }
  }
}

// Walks the key points once, moving the trail once per frame. The points are taken by value
// because the walk may cut its copy short, while the caller uses its own list for further passes.
engine::Routine PlotController::cruise(int trailCfgId, std::vector<KeyData> k) {
  const std::size_t n = k.size();
  if (n < 2) co_return;
  std::vector<float> len(n - 1), time(n - 1);
  std::vector<engine::Vector3> dir(n - 1);
  double total = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const engine::Vector3 d = k[i + 1].vPos - k[i].vPos;
    len[i] = d.Magnitude();
    dir[i] = len[i] > 0 ? d / len[i] : engine::Vector3{};
    // Speed changes evenly along a leg, so the mean of its two ends gives its duration: 10 units
    // from speed 2 to speed 3 take 10 / 2.5 = 4 seconds.
    const float mean = (k[i].fSpeed + k[i + 1].fSpeed) * 0.5f;
    if (len[i] > 0 && !(mean > 0)) {
      // The leg would take for ever: the walk ends where the leg begins.
      engine::Log::Error("[PlotController.cruise] trail " + Id(trailCfgId) + " leg " +
                         std::to_string(i) + " has no speed");
      // Keeps points 0 to i and the i legs before the bad one. If the first leg is bad, one point
      // remains and the walk is at most its stay.
      k.resize(i + 1);
      len.resize(i);
      time.resize(i);
      dir.resize(i);
      break;
    }
    time[i] = len[i] > 0 ? len[i] / mean : 0;
    total += time[i];
  }
  // Stays count towards the total, which bounds the whole walk in real time.
  for (const KeyData& p : k) total += p.fStayTime;
  const std::size_t last = k.size() - 1;

  const double start = Now();
  std::size_t c = 0;
  double moveStart = start, stayStart = start;
  bool staying = k[0].fStayTime > 0;
  for (;;) {
    const double t = Now();
    if (t - start >= total) co_return;
    engine::Vector3 pos;
    if (staying) {
      pos = k[c].vPos;
      // When the stay is over, the leg's clock starts from this frame, and the position for this
      // frame is still the key point.
      if (k[c].fStayTime < t - stayStart) {
        staying = false;
        moveStart = t;
        if (c == last) co_return;
      }
    } else if (c == last) {
      co_return;
    } else {
      const double dt = t - moveStart;
      const double v0 = k[c].fSpeed, v1 = k[c + 1].fSpeed;
      // Distance is the elapsed time multiplied by the mean of the starting and the present speed.
      // On the leg of 10 units from speed 2 to 3 in 4 seconds, dt = 2 gives 2 * (2 + 2.5) * 0.5 =
      // 4.5, and dt = 4 gives the full 10. A leg of no length gets a distance beyond its end, so
      // it is passed in one step.
      const double s = time[c] > 0 ? dt * (v0 + (v0 + dt * (v1 - v0) / time[c])) * 0.5 : len[c] + 1;
      // Past the end of the leg the position snaps to the next key point. The overshoot is not
      // carried over: the following stay or leg is timed from this frame.
      if (s > len[c]) {
        pos = k[c + 1].vPos;
        ++c;
        stayStart = moveStart = t;
        staying = k[c].fStayTime > 0;
        if (!staying && c == last) co_return;
      } else {
        pos = k[c].vPos + dir[c] * static_cast<float>(s);
      }
    }
    MoveTrail(trailCfgId, pos);
    co_await engine::EndOfFrame();
  }
}
