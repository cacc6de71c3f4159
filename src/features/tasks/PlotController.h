#pragma once
// PlotController: plays one audio plot at a time.
//
// A plot (cfg::PlotCfg) has an optional main sound and a list of phases (cfg::PlotPhaseCfg).
// From the moment Play is called, every phase starts and ends at its own times: its sound
// starts (with a fade-in), its text is spoken, and at its end its sound fades out and stops or
// ends after its current play-through. A phase's sound may sit on a small source object that
// rides on a trail (cfg::TrailCfg), and a phase may put the listener (the ear) on a trail from
// then on. Every trail in use starts walking at once, whether or not a phase rides on it yet.
// When every phase has ended and the main sound has played through, the end is reported to the
// server (PlotMgr::PlotFinished) and PlotEvent::OnPlotFinished is raised; in the plot test
// scene the alert "Plot finished" is shown (and spoken) then.
//
// A walk along a trail goes from key point to key point; each leg's speed changes evenly from
// the speed at its start to the speed at its end, and a key point may hold the walker for its
// stay time. Walks and fades measure the real-time clock and move once per frame, at the end of
// the frame; phase times are waits of the frame clock.
//
// The phases' lines are heard whole and in order: a line whose phase starts while the one
// before is still spoken waits for it, and the plot's end waits for its last line, so that
// neither a later phase nor what the map says on the way back cuts one off. A line that never
// reports its end is waited for only its estimate and a grace.
//
// No dead ends: a phase whose sound the audio table lacks ends at its end time like a phase
// without sound, a missing main sound counts as played through, and a leg that cannot be
// walked (no speed at either end) ends its walk where it starts. Stop releases every sound of
// the plot, not only the main one.
//
// A component on the hidden persistent object of the scene controllers, reached through
// Instance(). The pop-up queue enters a plot through ProjectUtils::EnterPlot, which calls Play
// through the hub. Main thread only.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace cfg {
struct PlotCfg;
struct TrailCfg;
}  // namespace cfg
namespace engine {
class SceneObject;
}
class Audio;

class PlotController : public engine::Component {
 public:
  // The alert of the plot test scene when a plot has played through.
  static constexpr const char* kPlotFinishedText = "Plot finished";

  // One point of a walk: position, speed there (units per second), stay (seconds).
  struct KeyData {
    engine::Vector3 vPos;
    float fSpeed = 0;
    float fStayTime = 0;
  };

  // The live controller, or null.
  static PlotController* Instance();
  // Makes the controller on the hidden object of the scene controllers (once; also when that
  // object is made later).
  static void Install();

  // Starts the plot; a plot without a row is logged and not played. A plot that plays is
  // stopped first.
  void Play(int plotCfgId);
  bool IsPlaying() const { return mPlaying; }
  // Back to idle without reporting: every sound released, every routine stopped, the scene of
  // the plot removed.
  void Stop();
  // Ends the plot at once and reports it as finished; nothing when no plot is set.
  void SkipPlot();

  // The plot set (null after Stop).
  const cfg::PlotCfg* PlotCfg() const { return mPlotCfg; }
  engine::SceneObject* Root() const { return mRoot.Get(); }
  engine::SceneObject* Ear() const { return mEar.Get(); }
  // A trail's current position, when it has one.
  std::optional<engine::Vector3> TrailPos(int trailCfgId) const;
  // The source object of a phase, or null.
  engine::SceneObject* PhaseGo(int plotPhaseCfgId) const;
  const std::set<int>& StoppedPhases() const { return mSetStoppedPhaseCfgId; }
  bool IsPlotAudioFinished() const { return mIsPlotAudioFinished; }
  // A phase's line is waiting or being spoken.
  bool LinesPending() const { return mSpeakingLines; }

  // The key points of a trail's walk; empty when the trail gives no walk.
  static std::vector<KeyData> KeyPoints(const cfg::TrailCfg& trail);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void Tick() override;

 private:
  using AudioPtr = std::shared_ptr<Audio>;

  void BuildScene();
  void ReleaseSounds();
  void Place(int trailCfgId, engine::SceneObject* go);
  void MoveTrail(int trailCfgId, engine::Vector3 pos);

  // Queues a phase's line; the lines are spoken one after the other by speakLines.
  void SayLine(std::string text);
  engine::Routine speakLines();
  engine::Routine playAudioPlot(int audioCfgId);
  engine::Routine startPhase(int plotPhaseCfgId);
  engine::Routine endPhase(int plotPhaseCfgId);
  engine::Routine fade(AudioPtr audio, int time, bool in);
  engine::Routine trail(int trailCfgId);
  engine::Routine cruise(int trailCfgId, std::vector<KeyData> listKeyData);

  const cfg::PlotCfg* mPlotCfg = nullptr;
  engine::Handle<engine::SceneObject> mEar;
  std::map<int, AudioPtr> mDicPlotAudios;
  std::set<int> mSetStoppedPhaseCfgId;
  bool mPlaying = false;
  engine::Handle<engine::SceneObject> mRoot;
  std::map<int, engine::Handle<engine::SceneObject>> mDicPhaseGo;
  std::set<int> mSetTrailCfgId;
  std::map<int, std::vector<engine::Handle<engine::SceneObject>>> mDicTrailCfgId2Gos;
  std::map<int, engine::Vector3> mDicTrailCfgId2CurPos;
  AudioPtr mAudioPlot;
  bool mIsPlotAudioFinished = false;
  // Phase sounds of a plot that has ended by itself: they may still play out; released by the
  // next Stop or Play.
  std::vector<AudioPtr> mEndedAudios;
  // The phases' lines not spoken yet, in the order their phases started.
  std::deque<std::string> mLines;
  bool mSpeakingLines = false;
};
