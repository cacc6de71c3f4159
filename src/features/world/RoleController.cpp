#include "features/world/RoleController.h"

#include <algorithm>
#include <cmath>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/RoleTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "features/world/MapMgr.h"
#include "features/world/SpotMgr.h"
#include "hub/IGuide.h"
#include "hub/IMounts.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/SpotEvent.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"

namespace {

float RealNow() {
  return static_cast<float>(engine::Clock::RealTime());
}

// The angle in degrees between two ground directions (that of their look rotations).
float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
  return engine::Vector3::Angle(a, b);
}

}  // namespace

void RoleController::Init(float height) {
  CharacterBaseController::Init(hub::Role().RoleId(), height);
  mListener = Owner().Find("root/listener");
  if (!mListener.Get())
    engine::Log::Error("[RoleController.Init]" + Owner().Name() + " lacks the point root/listener");
  else
    ProjectUtils::SetAudioListenerParentGo(mListener.Get());
  type = Type::Role;
  Speed = cfg::Consts::ROLE_RUN_SPEED;
}

bool RoleController::canMove() const {
  return (hub::Role().IsRoleControllable() || hub::Navigation().IsNavigating()) &&
         !hub::Tasks().TaskTeleporting() && hub::Team().GetTeamState() != hub::ITeam::TeamMember &&
         isMapReady();
}

bool RoleController::isMapReady() const {
  return MapMgr::Instance().IsReady();
}

bool RoleController::isPosAvailable(engine::Vector3 pos) const {
  return MapMgr::Instance().IsPosAvailable(pos);
}

void RoleController::Stop() {
  // The role stops; a finger still on the screen is not lifted by that: its next drag walks
  // again from where the role then stands.
  mMove = false;
  mDir = engine::Vector3::Zero();
  RaiseMoveStop();
  spotGuideHint(false);
}

void RoleController::MoveTo(engine::Vector3 pos) {
  StopCruise();
  engine::Vector3 from = GetPos();
  Cruise({from, pos}, cfg::Consts::ROLE_RUN_SPEED);
}

void RoleController::SetPos(engine::Vector3 pos) {
  CharacterBaseController::SetPos(pos);
  mLastPos = GetPos();
}

std::string RoleController::GetPostfix(PostfixType /*postfixType*/) {
  const cfg::RoleCfg* row = cfg::RoleCfg::Get(hub::Role().RoleCfgId());
  return row != nullptr ? row->postfix : std::string();
}

// --- Touch walking ------------------------------------------------------------------------------

void RoleController::OnTouchStart(const engine::Gesture& gesture) {
  if (gesture.touchCount > 1) return;
  // A touch that begins while the role may not move (a pop-up holds it, the map is still being
  // entered) is kept all the same: it walks from the moment the role may move again, so the
  // presses of a walk begun a little early are not lost for as long as they go on.
  mTouchStartPoint = {gesture.x, gesture.y};
  mTouchStart = true;
  mWalkedHeld = 0;
}

void RoleController::OnTouchDown(const engine::Gesture& gesture) {
  // The first finger walks; a second one's held time is not the walk's.
  if (!mTouchStart || gesture.fingerIndex != 0) return;
  if (!canMove()) {
    // The time the role could not move is not walked once it may again.
    mWalkedHeld = gesture.deltaTime;
    return;
  }
  // The time since the last touch down is walked the way the finger pointed until now.
  if (mMove) walkHeld(gesture.deltaTime);
  engine::Vector2 drag = engine::Vector2{gesture.x, gesture.y} - mTouchStartPoint;
  if (drag.SqrMagnitude() < 400) return;  // shorter than 20 pixels
  mDir = engine::Vector3{drag.x, 0, drag.y}.Normalized();
  if (!mMove) {
    RaiseMoveStart();
    mWalkedHeld = gesture.deltaTime;  // the walk begins now
  }
  mMove = true;
}

void RoleController::OnTouchUp(const engine::Gesture& gesture) {
  if (!canMove()) return;
  if (mMove) {
    walkHeld(gesture.deltaTime);  // up to the lift
    StopAudioCollision();
    RaiseMoveStop();
    engine::Vector3 pos = GetPos();
    hub::Role().Move(pos.x, pos.z);
    mMove = false;
    spotGuideHint(false);
  }
  mDir = engine::Vector3::Zero();
  mTouchStart = false;
}

void RoleController::walkHeld(float held) {
  const float seconds = held - mWalkedHeld;
  if (seconds <= 0) return;
  mWalkedHeld = held;
  mLastWalkTime = RealNow();
  const float speed = Speed + hub::Mounts().MountAddSpeed();
  float left = seconds * speed;
  while (left > 0) {
    const float piece = std::min(left, kWalkPiece);
    left -= piece;
    engine::Vector3 candidate = GetPos() + mDir * piece;
    if (!isPosAvailable(candidate)) return;  // the role stops at the blocked cell
    // Through the body so that solid obstacles push it out; at the body's own height.
    engine::Vector3 at{candidate.x, Owner().Position().y, candidate.z};
    if (auto* body = Owner().GetComponent<engine::RigidBody>())
      body->MovePosition(at);
    else
      Owner().SetPosition(at);
  }
}

bool RoleController::WalkedWithin(float seconds) const {
  return RealNow() - mLastWalkTime <= seconds;
}

void RoleController::reportPos() {
  engine::Vector3 pos = GetPos();
  hub::Role().Move(pos.x, pos.z);
  mLastMoveTime = RealNow();
  mLastPos = pos;
}

void RoleController::Tick() {
  if (!canMove()) return;
  const float now = RealNow();
  if (now - mLastGuideSpotHintTime > cfg::Consts::SYNTHESIS_DELAY_TIME_LONG * 0.001f)
    spotGuideHint(true);
  engine::Vector3 pos = GetPos();
  engine::Vector3 moved{pos.x - mLastPos.x, 0, pos.z - mLastPos.z};
  if (now - mLastMoveTime > 0.5f && moved.SqrMagnitude() > 1) reportPos();
  // A touch walk moves with its touches (walkHeld); its frames keep the task's guide current.
  if (mMove) hub::Tasks().UpdateTaskNavGuide();
}

// --- Bump sound ---------------------------------------------------------------------------------

void RoleController::PlayAudioCollision(engine::Vector3 offset) {
  if (!mMove) {
    StopAudioCollision();
    return;
  }
  const float T = cfg::Consts::COLLISION_ANGLE_THRESHHOLD;
  const engine::Vector3 x = engine::Vector3::Right(), z = engine::Vector3::Forward();
  Collision kind;
  const float sideAngle = AngleBetween(x, offset);
  if (sideAngle < 45 || sideAngle > 135) {
    // beside the role: walking along it makes no sound
    if (AngleBetween(z, mDir) < T || AngleBetween(z * -1.f, mDir) < T) {
      StopAudioCollision();
      return;
    }
    kind = Collision::Lateral;
  } else {
    if (AngleBetween(x, mDir) < T || AngleBetween(x * -1.f, mDir) < T) {
      StopAudioCollision();
      return;
    }
    kind = offset.z > 0 ? Collision::Front : Collision::Back;
  }
  const Collision previous = mCollision;
  mCollision = kind;
  if (kind == previous && mAudioCollision) {
    mAudioCollision->SetOffset(offset);
    if (!mAudioCollision->IsPlayed) {
      mAudioCollision->Play();
      StopRoutine(kStopAudioCollision);
      mStoped = false;
    }
    return;
  }
  if (kind != previous) {
    StopAudioCollision();
    if (mAudioCollision) return;  // the other kind's sound finishes first
  }
  int id = 0;
  switch (kind) {
    case Collision::Lateral:
      id = cfg::Consts::AUDIO_CFG_ID_COLLIDE_LATERAL;
      break;
    case Collision::Back:
      id = cfg::Consts::AUDIO_CFG_ID_COLLIDE_BACK;
      break;
    default:
      id = cfg::Consts::AUDIO_CFG_ID_COLLIDE_FRONT;
      break;
  }
  if (id < 1) return;
  AudioController* ac = AudioController::Instance();
  if (ac == nullptr) return;
  mAudioCollision = ac->Create(id, mListener.Get(), offset, std::string());
  if (!mAudioCollision) return;
  mAudioCollision->Play();
  mStoped = false;
}

void RoleController::StopAudioCollision() {
  if (!mAudioCollision || mStoped) return;
  StartRoutine(kStopAudioCollision, stopAudioCollision());
}

engine::Routine RoleController::stopAudioCollision() {
  mStoped = true;
  AudioPtr audio = mAudioCollision;
  if (audio) co_await audio->WaitPlayOnce();
  if (mStoped && mAudioCollision == audio) {
    if (AudioController* ac = AudioController::Instance()) ac->Release(audio);
    mAudioCollision = nullptr;
    mStoped = false;
  }
}

// --- Guide spot hints ---------------------------------------------------------------------------

void RoleController::spotGuideHint(bool inUpdate) {
  ViewQueue* queue = ViewQueue::Instance();
  if ((queue != nullptr && !queue->IsEmpty()) || hub::Guide().IsGuiding() ||
      !hub::Role().IsRoleControllable())
    return;
  using Status = GuideSpotData::Status;
  const GuideSpotData& data = SpotMgr::Instance().GetGuideSpotData();
  TTSController* tts = TTSController::Instance();
  if ((data.status == Status::Left || data.status == Status::Right) && !inUpdate && !mMove &&
      tts != nullptr) {
    // crosswise: standing left of the spot, the player is told to go right
    const int text = data.status == Status::Left ? TTS_GESTURE_GUIDE_RIGHT : TTS_GESTURE_GUIDE_LEFT;
    if (TTSInfoPtr info = tts->Synthesis(Utils::GetTTSText(text), TTSController::Normal))
      mGestureGuideTTSId = info->id;
  }
  if (data.spotCfgId <= 0 || data.status == Status::None || data.status == Status::Inward) return;
  const float now = RealNow();
  if (now - mLastGuideSpotHintTime < cfg::Consts::SYNTHESIS_DELAY_TIME_LONG * 0.001f) return;
  bool played = false;
  if (const cfg::SpotCfg* spot = cfg::SpotCfg::Get(data.spotCfgId)) {
    if (data.status == Status::Backward || data.status == Status::Forward) {
      ProjectUtils::PlayAudio(
          data.status == Status::Backward ? spot->backwardAudioCfgId : spot->forwardAudioCfgId, 1,
          0, GetPostfix(PostfixType::None));
      played = true;
    }
  }
  mLastGuideSpotHintTime = now;
  // The walking hint takes over from a gesture guide still being spoken (a gesture guide just
  // started for a spot beside the player is left to finish).
  if (played && tts != nullptr && !mGestureGuideTTSId.empty()) {
    TTSInfoPtr cur = tts->GetCurTTSInfo();
    if (cur && cur->id == mGestureGuideTTSId) tts->StopSynthesis();
  }
}

void RoleController::OnGuideSpotChanged() {
  if (!canMove()) return;
  mLastGuideSpotHintTime = 0;
  spotGuideHint(false);
}

// --- Engine callbacks ---------------------------------------------------------------------------

void RoleController::OnFirstTick() {
  engine::Gestures& g = engine::Gestures::Instance();
  touchStartToken_ =
      g.Add(engine::GestureKind::TouchStart, [this](const engine::Gesture& e) { OnTouchStart(e); });
  touchDownToken_ =
      g.Add(engine::GestureKind::TouchDown, [this](const engine::Gesture& e) { OnTouchDown(e); });
  touchUpToken_ =
      g.Add(engine::GestureKind::TouchUp, [this](const engine::Gesture& e) { OnTouchUp(e); });
  guideSpotToken_ = SpotEvent::OnGuideSpotChanged.Add([this] { OnGuideSpotChanged(); });
}

void RoleController::OnDestroyed() {
  // The role's speech is not released here: it goes with the scene's sounds.
  engine::Gestures& g = engine::Gestures::Instance();
  for (int* token : {&touchStartToken_, &touchDownToken_, &touchUpToken_}) {
    if (*token > 0) g.Remove(*token);
    *token = 0;
  }
  if (guideSpotToken_ != 0) SpotEvent::OnGuideSpotChanged.Remove(guideSpotToken_);
  guideSpotToken_ = 0;
}
