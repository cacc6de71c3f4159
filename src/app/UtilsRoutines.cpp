// Utils: the hidden "utils" object and the routines run on it.

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Log.h"
#include "app/Utils.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/FileSystem.h"
#include "engine/ui/UITweener.h"

namespace {
// The component of the hidden persistent "utils" object: it owns the shared routines, so they
// live as long as the process, whatever panels come and go.
class UtilsComponent : public engine::Component {};

// Built on the first call, so other static initialisers can use it too. The handle is empty until
// Init and again after ResetUtilsObject, and callers test it for that.
engine::Handle<UtilsComponent>& Ins() {
  static engine::Handle<UtilsComponent> ins;
  return ins;
}
}  // namespace

void Utils::Init() {
  // Runs on each call, ahead of the guard, so a repeated Init still refreshes the path but adds no
  // second object.
  SetPersistentDataPath(engine::FileSystem::DataDir().string());
  if (Ins()) return;
  engine::SceneObject* go = engine::SceneObject::CreateHiddenPersistent("utils");
  Ins() = &go->AddComponent<UtilsComponent>();
}

bool Utils::IsInited() {
  return static_cast<bool>(Ins());
}

engine::RoutineHandle Utils::StartConroutine(engine::Routine routine) {
  return StartConroutine(std::string(), std::move(routine));
}

engine::RoutineHandle Utils::StartConroutine(const std::string& name, engine::Routine routine) {
  if (UtilsComponent* c = Ins().Get()) return c->StartRoutine(name, std::move(routine));
  // Before Init there is no utils object; the engine owns the routine instead, which likewise
  // lives until it ends.
  return engine::Routines::Start(std::move(routine), name);
}

// A name may have been started on either side of Init, on the component or on the engine itself,
// so both places are told to stop it.
void Utils::StopConroutine(const std::string& name) {
  if (UtilsComponent* c = Ins().Get()) c->StopRoutine(name);
  engine::Routines::Stop(name);
}

engine::RoutineHandle Utils::WaitTrue(ReturnBoolDelegate func) {
  return StartConroutine(DoWaitTrue(std::move(func)));
}

// The condition is tested before the first wait, then once a frame. An empty func counts as false,
// so such a wait ends only when the routine is stopped.
engine::Routine Utils::DoWaitTrue(ReturnBoolDelegate func) {
  while (!(func && func())) co_await engine::NextFrame();
}

// Routines the engine took over before Init are not stopped here. Clearing the handle lets a later
// Init create a fresh object.
void Utils::ResetUtilsObject() {
  if (UtilsComponent* c = Ins().Get()) {
    c->StopAllRoutines();
    c->Owner().Destroy();
  }
  Ins().Reset();
}

// --- Animation routines --------------------------------------------------------------------------

namespace {
float RandomRange(float lo, float hi) {
  static std::mt19937 gen{std::random_device{}()};
  if (hi < lo) std::swap(lo, hi);
  // The distribution leaves out its upper bound, so the bound is moved up by one float to let hi
  // itself come out.
  return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(gen);
}
float GameTime() {
  return static_cast<float>(engine::Clock::Time());
}
float FrameTime() {
  return static_cast<float>(engine::Clock::DeltaTime());
}
float RealTime() {
  return static_cast<float>(engine::Clock::RealTime());
}
}  // namespace

// Scales the object evenly from initScale times its own scale back to that scale, on game time.
// With initScale 3 and duration 0.5 the speed is 4 a second, so after 0.25 s the factor is 2. A
// duration of zero or less restores the scale at once.
engine::Routine Utils::CastSceneObject(engine::Handle<engine::SceneObject> go, float initScale,
                                       float initAlpha, float duration) {
  (void)initAlpha;  // the alpha has no effect
  if (!go) co_return;
  engine::Vector3 s0 = go->LocalScale();
  float cur = initScale;
  float speed = duration != 0 ? (initScale - 1) / duration : 0;
  float last = GameTime();
  float remaining = duration;
  while (true) {
    // The object may be destroyed while the routine is suspended, so the handle is tested again
    // after each wait before it is used.
    if (!go) co_return;
    if (!(remaining > 0)) {
      go->SetLocalScale(s0);
      co_return;
    }
    float now = GameTime();
    float dt = now - last;
    last = now;
    remaining -= dt;
    cur -= dt * speed;
    // A long frame can step past 1; the sign of speed tells from which side the factor is coming.
    if ((speed > 0 && cur < 1) || (speed < 0 && cur > 1)) cur = 1;
    go->SetLocalScale(engine::Vector3(s0.x * cur, s0.y * cur, s0.z * cur));
    co_await engine::NextFrame();
  }
}

engine::Routine Utils::Vibration(engine::Handle<engine::SceneObject> go, float duration,
                                 float radiusX, float radiusY, float radiusZ) {
  if (!go) co_return;
  engine::Vector3 p0 = go->LocalPosition();
  float last = RealTime();
  float remaining = duration;
  while (true) {
    if (!go) co_return;
    if (!(remaining > 0)) {
      go->SetLocalPosition(p0);
      co_return;
    }
    float now = RealTime();
    remaining -= now - last;
    last = now;
    // Each offset is taken from p0, not from the current position, so the shaking cannot drift
    // away.
    go->SetLocalPosition(engine::Vector3(p0.x + RandomRange(-radiusX, radiusX),
                                         p0.y + RandomRange(-radiusY, radiusY),
                                         p0.z + RandomRange(-radiusZ, radiusZ)));
    co_await engine::Seconds(0.01);
  }
}

engine::Routine Utils::ScalePingpong(engine::Handle<engine::SceneObject> go, int times,
                                     float once_duration, float minScale, float maxScale,
                                     float attenuation) {
  if (!go) co_return;
  engine::Vector3 s0 = go->LocalScale();
  if (minScale == maxScale) co_return;
  if (maxScale < minScale) std::swap(minScale, maxScale);
  if (minScale < 0) minScale = 0;
  // The limits are forced to enclose 1, the starting factor: 0.2 to 0.5 becomes 0.2 to 1, and 2 to
  // 3 becomes 1 to 3.
  if (maxScale < 1) maxScale = 1;
  if (minScale > 1) minScale = 1;
  float cur = 1;
  // One round goes down and up again, twice the range, in once_duration. The first round starts at
  // 1 instead of the maximum and is therefore shorter.
  float speed = (maxScale - minScale) * 2 / once_duration;
  auto apply = [&] { go->SetLocalScale(engine::Vector3(s0.x * cur, s0.y * cur, s0.z * cur)); };
  while (true) {
    if (!go) co_return;
    if (times < 1) {
      go->SetLocalScale(s0);
      co_return;
    }
    while (minScale < cur) {
      cur -= FrameTime() * speed;
      Clamp(cur, minScale, maxScale);
      if (!go) co_return;
      apply();
      co_await engine::NextFrame();
    }
    while (cur < maxScale) {
      cur += FrameTime() * speed;
      Clamp(cur, minScale, maxScale);
      if (!go) co_return;
      apply();
      co_await engine::NextFrame();
    }
    // Both limits move toward 1: with attenuation 0.5, 0.8 and 1.2 become 0.9 and 1.1. A factor of
    // 1 keeps the swing as wide as it was.
    if (minScale < 1) minScale = 1 - (1 - minScale) * attenuation;
    if (maxScale > 1) maxScale = 1 + (maxScale - 1) * attenuation;
    speed = (maxScale - minScale) * 2 / once_duration;
    --times;
  }
}

engine::Routine Utils::RotatePingpong(engine::Handle<engine::SceneObject> go, int times,
                                      float once_duration, float angle, float attenuation,
                                      engine::Vector3 forward) {
  if (angle == 0 || !go) co_return;
  engine::Quaternion r0 = go->Rotation();
  // Whole turns are dropped with the sign kept: 450 becomes 90 and -400 becomes -40. 720 becomes
  // 0, so neither loop runs and the routine ends at r0.
  if (std::fabs(angle) > 360) angle -= 360 * std::trunc(angle / 360);
  float minAngle = -std::fabs(angle), maxAngle = std::fabs(angle), cur = 0;
  // A full swing covers four times the angle. The first round runs from 0 to the minimum to the
  // maximum, only three times: 30 degrees with once_duration 1 gives 120 degrees a second and 0.75
  // s.
  float speed = 4 * std::fabs(angle) / once_duration;
  engine::Quaternion look = engine::Quaternion::LookRotation(forward, engine::Vector3::Up());
  auto apply = [&] {
    go->SetRotation(r0 * (engine::Quaternion::AngleAxis(cur, engine::Vector3::Forward()) * look));
  };
  while (true) {
    if (!go) co_return;
    if (times < 1) {
      go->SetRotation(r0);
      co_return;
    }
    while (cur > minAngle) {
      cur = std::max(minAngle, cur - FrameTime() * speed);
      if (!go) co_return;
      apply();
      co_await engine::NextFrame();
    }
    while (cur < maxAngle) {
      cur = std::min(maxAngle, cur + FrameTime() * speed);
      if (!go) co_return;
      apply();
      co_await engine::NextFrame();
    }
    if (minAngle < 0) minAngle *= attenuation;
    if (maxAngle > 0) maxAngle *= attenuation;
    speed = (maxAngle - minAngle) * 2 / once_duration;
    --times;
  }
}

// Shows the objects once and hides them after duration. The list is held by value because the
// routine outlives the call that started it; handles that are empty by then are skipped.
engine::Routine Utils::Flicker(std::vector<engine::Handle<engine::SceneObject>> objects,
                               float duration) {
  for (auto& o : objects)
    if (o) o->SetActive(true);
  co_await engine::Seconds(duration);
  for (auto& o : objects)
    if (o) o->SetActive(false);
}

engine::Routine Utils::FlickSceneObject(std::vector<engine::Handle<engine::SceneObject>> objects,
                                        float duration) {
  return Flicker(std::move(objects), duration);
}

engine::Routine Utils::FlickSceneObject(engine::Handle<engine::SceneObject> object,
                                        float duration) {
  return Flicker({object}, duration);
}

engine::Routine Utils::ShowPopupWindow(engine::Handle<engine::SceneObject> go) {
  if (!go) co_return;
  engine::Vector3 s = go->LocalScale();
  // Shrunk before it is activated, so the window does not appear at full size first. It then grows
  // to 1.17 and settles at its own scale.
  go->SetLocalScale(engine::Vector3(s.x * 0.5f, s.y * 0.5f, s.z * 0.5f));
  go->SetActive(true);
  co_await engine::EndOfFrame();
  if (!go) co_return;
  engine::ui::TweenScale::Begin(*go, 0.182f,
                                engine::Vector3(s.x * 1.17f, s.y * 1.17f, s.z * 1.17f));
  co_await engine::Seconds(0.182);
  if (!go) co_return;
  engine::ui::TweenScale::Begin(*go, 0.13f, s);
  co_await engine::Seconds(0.13);
  if (!go) co_return;
  // Sets the exact scale, whatever point the tween has reached when the wait ends.
  go->SetLocalScale(s);
}

engine::Routine Utils::HidePopupWindow(engine::Handle<engine::SceneObject> go) {
  if (!go) co_return;
  engine::Vector3 s = go->LocalScale();
  engine::ui::TweenScale::Begin(*go, 0.13f, engine::Vector3(s.x * 1.17f, s.y * 1.17f, s.z * 1.17f));
  co_await engine::Seconds(0.13);
  if (!go) co_return;
  engine::ui::TweenScale::Begin(*go, 0.13f, engine::Vector3(s.x * 0.5f, s.y * 0.5f, s.z * 0.5f));
  co_await engine::Seconds(0.13);
  if (!go) co_return;
  // ShowPopupWindow reads the current scale as the full one, so without this the window would
  // reopen at half size.
  go->SetLocalScale(s);
  go->SetActive(false);
}

// The label counts in whole steps, with duration as the pause per step, not the total. From 0 to
// 10 in 3 times the step is 3: it shows 3, 6, 9, and the extra pass caps 12 at 10.
engine::Routine Utils::NumberChange(int current, int target, int times,
                                    engine::Handle<engine::SceneObject> label, float duration) {
  int step = times != 0 ? (target - current) / times : 0;
  for (int i = 0; i < times + 1; ++i) {
    current += step;
    if ((step < 0 && current < target) || (step > 0 && current > target)) current = target;
    if (label) SetLabelText(label.Get(), std::to_string(current));
    co_await engine::Seconds(std::max(duration - FrameTime(), 0.0f));
  }
  // Covers what integer division leaves over: 0 to 11 in 4 times shows 2, 4, 6, 8, 10 and then 11.
  // A distance smaller than times gives step 0, and the number changes only here.
  if (current != target && label) SetLabelText(label.Get(), std::to_string(target));
}

engine::Routine Utils::Cruise(engine::Handle<engine::SceneObject> go,
                              std::vector<engine::Vector3> listPos, float speed, bool lockDir) {
  (void)lockDir;  // has no effect
  for (const engine::Vector3& p : listPos) {
    while (go && !(go->Position() == p)) {
      // A step moves speed x frame time toward the point, at least a thousandth of a unit, and
      // lands exactly on it when it is that close: every point is reached in finitely many frames.
      float stepLen = std::max(speed * FrameTime(), 0.001f);
      go->SetPosition(engine::Vector3::MoveTowards(go->Position(), p, stepLen));
      co_await engine::EndOfFrame();
    }
    // The inner loop ends on arrival or when the object is gone; only arrival may go on to the
    // next point.
    if (!go) co_return;
  }
}
