/*
 * Gives a character its body, its one voice and its walks along a list of points. Init finds the
 * attachment points and sets the height that SetPos relies on, so it comes before speech or
 * movement. Speak replaces the held sound, which the waiting and query methods then read. Walks
 * run as a routine that places the body by elapsed time, and their start and end are announced to
 * both the role events and the footsteps.
 */
#include "features/world/CharacterBaseController.h"

#include <cmath>
#include <utility>

#include "audio/AudioController.h"
#include "audio/Footsteps.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "hub/RoleEvent.h"

std::string CharacterBaseController::GetPostfix(PostfixType /*postfixType*/) {
  return {};
}

void CharacterBaseController::Init(std::int64_t id, float height) {
  Id = id;
  mHeight = height;
  engine::SceneObject& go = Owner();
  mMouth = go.Find("root/mouth");
  mFeet = go.Find("root/feet");
  mArms = go.Find("root/arms");
  // A missing point is logged and setup goes on; without feet the character gets no Footsteps
  // component.
  if (!mMouth || !mFeet || !mArms)
    engine::Log::Error("[CharacterBaseController.Init]" + go.Name() + " lacks a point of root/" +
                       "mouth, root/feet or root/arms, id=" + std::to_string(id));
  // Scale and y position are both half the height, 0.9 for a height of 1.8. SetPos uses the same
  // y.
  go.SetLocalScale({1, height * 0.5f, 1});
  engine::Vector3 pos = go.Position();
  go.SetPosition({pos.x, height * 0.5f, pos.z});
  if (engine::SceneObject* feet = mFeet.Get()) {
    // A character placed again (a new current buddy) keeps its one step sounds.
    Footsteps& steps = feet->GetOrAddComponent<Footsteps>();
    // The same value as Id, which the footstep events carry.
    steps.characterId = id;
  }
}

void CharacterBaseController::Speak(int audioCfgId, engine::Vector3 vOffset,
                                    PostfixType postfixType) {
  // An id below 1 returns before the release, so a sound already playing goes on.
  if (audioCfgId < 1) return;
  AudioController* ac = AudioController::Instance();
  if (!ac) return;
  if (mAudioSpeak) ac->Release(mAudioSpeak);
  mAudioSpeak = ac->Create(audioCfgId, mMouth.Get(), vOffset, GetPostfix(postfixType));
  if (mAudioSpeak) mAudioSpeak->Play();
}

void CharacterBaseController::ShutUp() {
  if (!mAudioSpeak) return;
  if (AudioController* ac = AudioController::Instance()) ac->Release(mAudioSpeak);
  mAudioSpeak.reset();
}

bool CharacterBaseController::IsSpeaking() const {
  return mAudioSpeak && mAudioSpeak->audioSource && mAudioSpeak->audioSource->Clip() &&
         mAudioSpeak->audioSource->IsPlaying();
}

engine::Routine CharacterBaseController::WaitPlayOnce() {
  // With nothing to play this still waits a frame, so a caller looping on it gives way each time.
  // WaitLoad returns at once instead.
  if (!mAudioSpeak) {
    co_await engine::NextFrame();
    co_return;
  }
  engine::RoutineHandle played = mAudioSpeak->WaitPlayOnce();
  co_await played;
}

engine::Routine CharacterBaseController::WaitLoad() {
  if (!mAudioSpeak) co_return;
  engine::RoutineHandle loaded = mAudioSpeak->WaitLoad();
  co_await loaded;
}

float CharacterBaseController::GetLength() const {
  return mAudioSpeak ? mAudioSpeak->GetLength() : 0.f;
}

// The given y is ignored, as the body's centre stays at half its height. GetPos returns y 0 to
// match, so distances between characters are measured on the ground.
void CharacterBaseController::SetPos(engine::Vector3 pos) {
  Owner().SetPosition({pos.x, mHeight * 0.5f, pos.z});
}

engine::Vector3 CharacterBaseController::GetPos() const {
  engine::Vector3 pos = Owner().Position();
  pos.y = 0;
  return pos;
}

void CharacterBaseController::Cruise(std::vector<engine::Vector3> listPos, float speed) {
  CruiseParam param;
  param.listPos = std::move(listPos);
  param.speed = speed;
  StartRoutine(kCruiseName, cruise(std::move(param)));
}

engine::Routine CharacterBaseController::cruise(CruiseParam cruiseParam) {
  RaiseMoveStart();
  // Pauses of an earlier walk must not count against this one.
  mCruisePauseTime = 0;
  mCruisePaused = false;
  const std::vector<engine::Vector3>& points = cruiseParam.listPos;
  if (points.empty()) {
    // Callers always pass a point; an empty walk is a fault of theirs, not a reason to fail.
    engine::Log::Error("[CharacterBaseController.cruise]no points, id=" + std::to_string(Id));
    RaiseMoveStop();
    co_return;
  }
  // Distance from the start to each point: (0,0,0), (3,0,0), (3,0,4) gives 0, 3, 7. A single point
  // gives total 0, so the walk ends where it is placed.
  std::vector<double> lengths(points.size(), 0.0);
  for (std::size_t i = 1; i < points.size(); ++i)
    lengths[i] = lengths[i - 1] + (points[i] - points[i - 1]).Magnitude();
  SetPos(points.front());
  const double startTime = engine::Clock::RealTime();
  const double total = lengths.back();
  double walked = 0;
  std::size_t segment = 0;
  while (walked < total) {
    // Computed afresh from real time, so slow frames do not shorten the walk. After 10 seconds
    // with 4 paused at speed 2, walked is 12.
    walked = (engine::Clock::RealTime() - startTime - mCruisePauseTime) * cruiseParam.speed;
    for (std::size_t j = segment; j + 1 < points.size(); ++j) {
      // With lengths 0, 3, 7 a walked of 5 picks segment 1, 2 units past its start. Repeated
      // points make an empty range that never matches, so no direction is taken from a segment of
      // length zero.
      if (lengths[j] <= walked && walked < lengths[j + 1]) {
        segment = j;
        break;
      }
    }
    if (walked < total) {
      engine::Vector3 from = points[segment];
      engine::Vector3 dir = (points[segment + 1] - from).Normalized();
      SetPos(from + dir * static_cast<float>(walked - lengths[segment]));
      co_await engine::EndOfFrame();
      while (mCruisePaused) co_await engine::EndOfFrame();
    } else {
      SetPos(points.back());
    }
  }
  RaiseMoveStop();
}

void CharacterBaseController::PauseCruise(bool pause) {
  const float now = static_cast<float>(engine::Clock::RealTime());
  if (pause) {
    mCruisePaused = true;
    mCruisePauseStartTime = now;
  } else {
    mCruisePaused = false;
    // Adds the length of the pause: paused at 20 and resumed at 23 adds 3. A resume must follow a
    // pause, whose start it measures from.
    mCruisePauseTime += now - mCruisePauseStartTime;
  }
}

void CharacterBaseController::StopCruise() {
  StopRoutine(kCruiseName);
  // A stopped routine does not reach its own closing call, so the stop is raised here.
  RaiseMoveStop();
}

void CharacterBaseController::OnDestroyed() {
  // Overrides need to call this, as BuddyController does, or the held sound is not released.
  ShutUp();
}

// Id and type must be set before a walk starts, because listeners tell characters apart by them.
void CharacterBaseController::RaiseMoveStart() {
  RoleEvent::OnMoveStart.Raise(Id, static_cast<int>(type));
  Footsteps::MoveStarted.Raise(Id, static_cast<int>(type));
}

void CharacterBaseController::RaiseMoveStop() {
  RoleEvent::OnMoveStop.Raise(Id, static_cast<int>(type));
  Footsteps::MoveStopped.Raise(Id, static_cast<int>(type));
}
