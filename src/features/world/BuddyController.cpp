/*
 * Moves a companion character by a three-state machine that the role's events switch and Tick
 * carries out. In Move it steps after the role each frame; in Idle and Chat it starts a short walk
 * of its own as a routine, at most one at a time. The handlers only set state, timers and flags
 * and raise the stop event, leaving movement to the next Tick. Init must run first: until it has
 * stored a config row, Tick does nothing.
 */
#include "features/world/BuddyController.h"

#include "app/Utils.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world/MapMgr.h"
#include "features/world/RoleController.h"
#include "hub/IRole.h"
#include "hub/RoleEvent.h"

// The cast comes before the division, so hundredths survive: a draw of 1234 gives 12.34 seconds.
float BuddyController::RandomWait() {
  return static_cast<float>(Utils::Random(RANDOM_NUM, RANDOM_NUM_MAX)) / 100.f;
}

void BuddyController::Init(int buddyCfgId) {
  // A new current buddy on the same object: the earlier one's walk ends (its steps fall
  // silent) and its subscriptions go before the new ones are joined.
  leaveEvents();
  StopRoutine(kBuddyCruiseName);
  StopRoutine(kCruiseName);
  // Must come before the base Init below, which overwrites Id: the stop has to carry the earlier
  // buddy's id.
  if (mBuddyCfg) RaiseMoveStop();
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(buddyCfgId);
  if (row == nullptr) {
    engine::Log::Error("[BuddyController.Init] buddy is not exist, buddyCfgId=" +
                       std::to_string(buddyCfgId));
    // Without a row Tick returns at once and GetPostfix gives an empty string; subscriptions and
    // routines are already gone by now.
    mBuddyCfg.reset();
    return;
  }
  mTime = RandomWait();
  type = Type::Buddy;
  Speed = kSpeed;
  mBuddyCfg = *row;
  mBuddyState = BuddyState::Idle;
  mStopNpc = false;
  mFristMove = true;
  // The row's height is in hundredths: 170 becomes 1.7. This call also sets mHeight, which SetPos
  // below needs.
  CharacterBaseController::Init(buddyCfgId, static_cast<float>(row->height) * 0.01f);
  float speed = 0;
  // If there is no role controller, mRolePos keeps its earlier value and the buddy is placed
  // beside that.
  readRole(mRolePos, speed);
  SetPos(mRolePos + engine::Vector3{1, 0, 1});
  moveStartToken_ = RoleEvent::OnMoveStart.Add(
      [this](std::int64_t id, int kind) { OnMoveStart(id, static_cast<Type>(kind)); });
  moveStopToken_ = RoleEvent::OnMoveStop.Add(
      [this](std::int64_t id, int kind) { OnMoveStop(id, static_cast<Type>(kind)); });
  moveStopNpcToken_ = RoleEvent::OnMoveStopNpc.Add([this](int npc) { OnMoveStopNpc(npc); });
}

void BuddyController::leaveEvents() {
  RoleEvent::OnMoveStart.Remove(moveStartToken_);
  RoleEvent::OnMoveStop.Remove(moveStopToken_);
  RoleEvent::OnMoveStopNpc.Remove(moveStopNpcToken_);
  moveStartToken_ = moveStopToken_ = moveStopNpcToken_ = 0;
}

void BuddyController::OnDestroyed() {
  // The callbacks capture this, so they must be removed before the object goes.
  leaveEvents();
  CharacterBaseController::OnDestroyed();
}

std::string BuddyController::GetPostfix(PostfixType postfixType) {
  if (!mBuddyCfg) return {};
  switch (postfixType) {
    case PostfixType::Skill:
      return mBuddyCfg->skillPostfix;
    case PostfixType::Hit:
      return mBuddyCfg->hitPostfix;
    case PostfixType::Die:
      return mBuddyCfg->diePostfix;
    default:
      return {};
  }
}

// --- The role's walks ------------------------------------------------------------------------

void BuddyController::OnMoveStart(std::int64_t id, Type kind) {
  // The buddy raises its own walks on this same event, so both kind and id are tested; otherwise
  // its strolls would switch its own state.
  if (kind != Type::Role || id != hub::Role().RoleId()) return;
  mBuddyState = BuddyState::Move;
  mFristMove = true;
}

void BuddyController::OnMoveStop(std::int64_t id, Type kind) {
  if (kind != Type::Role || id != hub::Role().RoleId()) return;
  mBuddyState = BuddyState::Idle;
  // A fresh wait, so the buddy does not stroll off the moment the role stands still.
  mTime = RandomWait();
  RaiseMoveStop();  // the buddy's steps stop with the role's
  mFristMove = true;
}

void BuddyController::OnMoveStopNpc(int npcCfgId) {
  mStopNpc = false;
  mBuddyState = BuddyState::Chat;
  MapMgr& map = MapMgr::Instance();
  if (auto* npc = dynamic_cast<CharacterBaseController*>(map.GetNpcController(npcCfgId))) {
    mNpcPos = npc->GetPos();
  } else if (const engine::SceneObject* go = map.GetNpcObject(npcCfgId)) {
    mNpcPos = go->Position();
    // Brings this source in line with GetPos, which also returns a ground position with y 0.
    mNpcPos.y = 0;
  } else {
    // Nowhere to step away from.
    engine::Log::Error("[BuddyController.OnMoveStopNpc] npc is not on the map, npcCfgId=" +
                       std::to_string(npcCfgId));
    mStopNpc = true;
  }
  RaiseMoveStop();
  mFristMove = true;
}

// --- Each frame ------------------------------------------------------------------------------

bool BuddyController::readRole(engine::Vector3& pos, float& speed) const {
  const RoleController* role = MapMgr::Instance().GetRoleController();
  if (role == nullptr) return false;
  pos = role->GetPos();
  speed = role->Speed;
  return true;
}

void BuddyController::Tick() {
  if (!mBuddyCfg) return;
  switch (mBuddyState) {
    case BuddyState::Chat: {
      if (mStopNpc) return;
      // Set before the walk starts, so later frames in Chat do not start it again.
      mStopNpc = true;
      // Only x decides the side, and z stays the role's. With the role at x 10, an NPC at 12 sends
      // the buddy to 7 and an NPC at 8 sends it to 13.
      engine::Vector3 target = mRolePos;
      if (mRolePos.x < mNpcPos.x)
        target.x -= PREMANENT_POS;
      else if (mRolePos.x > mNpcPos.x)
        target.x += PREMANENT_POS;
      else
        return;  // level with the NPC: no side to step to
      startBuddyCruise(target);
      return;
    }
    case BuddyState::Move:
      follow();
      return;
    case BuddyState::Idle: {
      mTime -= static_cast<float>(engine::Clock::DeltaTime());
      if (mTime > 0) return;
      // The next wait already counts down while this stroll is walked; a stroll still under way
      // when it ends is replaced.
      mTime = RandomWait();
      float speed = 0;
      readRole(mRolePos, speed);
      const float a = static_cast<float>(Utils::Random(kStrollMin, kStrollMax)) / 100.f;
      const float b = static_cast<float>(Utils::Random(kStrollMin, kStrollMax)) / 100.f;
      startBuddyCruise(mRolePos + engine::Vector3{a, 0, b});
      return;
    }
  }
}

void BuddyController::follow() {
  float speed = 0;
  if (!readRole(mRolePos, speed)) return;
  const engine::Vector3 at = GetPos();
  const engine::Vector3 toRole = mRolePos - at;
  const float distance = toRole.Magnitude();
  // Besides keeping the gap, this keeps distance well above zero for the division below. It also
  // comes before the start event, so a role moving within 5 units sets off no steps.
  if (distance < SPACING_DISTANCE) return;
  if (mFristMove) {
    mFristMove = false;
    RaiseMoveStart();  // the buddy's steps start
  }
  const float step = speed * static_cast<float>(engine::Clock::DeltaTime());
  // toRole is distance long, so this scales it to step: at distance 10 a step of 0.1 uses the
  // factor 0.01.
  SetPos(at + toRole * (step / distance));
}

// --- The buddy's own walks -------------------------------------------------------------------

// One walk at a time: two on the one body would pull it two ways in every frame.
void BuddyController::startBuddyCruise(engine::Vector3 target) {
  StopRoutine(kBuddyCruiseName);
  StartRoutine(kBuddyCruiseName, buddyCruise(target));
}

engine::Routine BuddyController::buddyCruise(engine::Vector3 ver) {
  RaiseMoveStart();
  ver.y = 0;
  const engine::Vector3 from = GetPos();
  const float length = (ver - from).Magnitude();
  // A target equal to the present position has no direction; the test avoids dividing by zero, and
  // the loop is then skipped.
  const engine::Vector3 dir = length > 0 ? (ver - from) * (1.f / length) : engine::Vector3{};
  float walked = 0;
  SetPos(from);
  if (length > 0) co_await engine::NextFrame();
  while (walked < length) {
    const float share = static_cast<float>(engine::Clock::DeltaTime()) * Speed;
    walked += share;
    // An overshooting step lands exactly on the target: for length 1 and steps of 0.4 the sums are
    // 0.4, 0.8 and 1.2, and the third sets ver. No frame is awaited after arrival, so the stop
    // event follows at once.
    if (walked > length)
      SetPos(ver);
    else
      SetPos(GetPos() + dir * share);
    if (walked < length) co_await engine::NextFrame();
  }
  RaiseMoveStop();
}
