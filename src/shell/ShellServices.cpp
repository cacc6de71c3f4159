/*
 * Gives callers a world, battle and story service to talk to even when none is installed. The
 * accessors return what a setter put in the slot, or else a default whose base-class methods do no
 * work. Default actions log through NotAvailable, while plain queries answer false, 0 or null
 * silently.
 */
#include "shell/ShellServices.h"

#include "app/ServiceSlot.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"

namespace shell {

using engine::NotAvailable;

// --- Later subsystems: logging null defaults -------------------------------------------------

bool IWorld::Load(int) {
  NotAvailable("MapMgr.Load");
  return false;
}
engine::Routine IWorld::Wait() {
  // Makes this a coroutine that ends without waiting, so a caller waiting on it can go on.
  co_return;
}
bool IWorld::Loaded() {
  // Stays false with the default, so a loop polling it would not end, whereas Wait does.
  return false;
}
void IWorld::Init(engine::SceneObject*, int) {
  NotAvailable("MapMgr.Init");
}
void IWorld::Release() {
  NotAvailable("MapMgr.Release");
}
int IWorld::RoleMapCfgId() {
  return 0;
}

void IBattle::Init(engine::SceneObject*) {
  NotAvailable("BattleMgr.Init");
}
engine::SceneObject* IBattle::Ear() {
  return nullptr;
}

void IStory::PlayPlot(int) {
  NotAvailable("PlotController.Play");
}
bool IStory::IsGuiding() {
  return false;
}
int IStory::GuidePhaseType() {
  return 0;
}

// --- Registry --------------------------------------------------------------------------------

IWorld& ShellServices::World() {
  return app::ServiceOrDefault<IWorld>();
}
IBattle& ShellServices::Battle() {
  return app::ServiceOrDefault<IBattle>();
}
IStory& ShellServices::Story() {
  return app::ServiceOrDefault<IStory>();
}

void ShellServices::SetWorld(std::shared_ptr<IWorld> s) {
  app::ServiceSlot<IWorld>() = std::move(s);
}
void ShellServices::SetBattle(std::shared_ptr<IBattle> s) {
  app::ServiceSlot<IBattle>() = std::move(s);
}
void ShellServices::SetStory(std::shared_ptr<IStory> s) {
  app::ServiceSlot<IStory>() = std::move(s);
}

// Emptying the slots brings the defaults back; a service is destroyed here if its slot was the
// last owner.
void ShellServices::Reset() {
  app::ServiceSlot<IWorld>().reset();
  app::ServiceSlot<IBattle>().reset();
  app::ServiceSlot<IStory>().reset();
}
const engine::Resets::Entry kResetEntry("shell::ShellServices", engine::Resets::kShell,
                                        &ShellServices::Reset);

}  // namespace shell
