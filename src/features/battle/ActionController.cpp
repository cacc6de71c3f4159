/*
 * Owns the battle actions and drives them once a frame from Tick. A tick first takes in actions
 * and parent links parked during the last walk, then steps the registered actions and starts idle
 * roots, and finally removes the finished ones before turning to the simple actions. Callbacks and
 * actions may create, remove or clear while this goes on: mIterating diverts new actions to
 * mSetAddLater, mClears tells a running loop that its snapshot is stale, and mRemoved keeps
 * dropped actions alive until the next tick.
 */
#include "features/battle/ActionController.h"

#include <string>

#include "engine/Log.h"
#include "engine/NotAvailable.h"

namespace {

ActionController* sInstance = nullptr;

// Stands for a kind whose class is not built yet: it finishes as soon as it is played, so the
// rest of the tree goes on.
class ActionNotBuilt : public Oskaro::Action {
 public:
  ActionNotBuilt(ActionController* controller, Oskaro::Action::Type type)
      : Oskaro::Action(controller), mType(type) {}
  // Finishing inside Play lets Tick remove a root of this kind in the same frame that started it.
  void Play() override {
    engine::NotAvailable(Oskaro::Action::TypeName(mType), "Play");
    Finish();
  }

 private:
  Oskaro::Action::Type mType;
};

}  // namespace

// The classes of the kinds live beside the battle manager (ActionKinds.cpp); a kind without
// a class stands in through this.
std::shared_ptr<Oskaro::Action> MakeNotBuiltAction(ActionController* owner,
                                                   Oskaro::Action::Type type) {
  return std::make_shared<ActionNotBuilt>(owner, type);
}

namespace {

}  // namespace

ActionController* ActionController::Instance() {
  return sInstance;
}

void ActionController::OnCreated() {
  sInstance = this;
}

void ActionController::OnDestroyed() {
  Clear();
  // Clear only parks the actions here for the next tick, and none follows.
  mRemoved.clear();
  // Compared first, so that a controller created in the meantime keeps its place as the instance.
  if (sInstance == this) sInstance = nullptr;
}

std::shared_ptr<Oskaro::Action> ActionController::CreateAction(Oskaro::Action::Type type,
                                                               int idParent) {
  int kind = static_cast<int>(type);
  if (kind < 0 || kind >= Oskaro::Action::kTypeCount) {
    engine::Log::Error("[ActionController.CreateAction] unknown action type " +
                       std::to_string(kind));
    return nullptr;
  }
  std::shared_ptr<Oskaro::Action> action = MakeActionKind(this, type);
  // With -1 the action is returned unregistered, keeps id 0 and gets no Update from Tick; the
  // caller must hold it. The parallel and serial variants register even with -1, as roots.
  if (idParent != -1) Adopt(action, idParent);
  return action;
}

std::shared_ptr<ActionParallel> ActionController::CreateParallelAction(bool bWaitAll,
                                                                       int idParent) {
  auto action = std::make_shared<ActionParallel>(this);
  action->SetWaitAll(bWaitAll);
  Adopt(action, idParent);
  return action;
}

std::shared_ptr<ActionSerial> ActionController::CreateSerialAction(int idParent) {
  auto action = std::make_shared<ActionSerial>(this);
  Adopt(action, idParent);
  return action;
}

void ActionController::Adopt(const std::shared_ptr<Oskaro::Action>& action, int idParent) {
  action->SetID(++mId);
  Oskaro::Action* parent = GetAction(idParent);
  // During a walk the action must not enter the map yet. A parent already in the map takes it at
  // once; one created in the same walk is not found by GetAction, so the pair of ids is kept and
  // resolved in the next tick.
  if (mIterating) {
    mSetAddLater.push_back(action);
    if (parent != nullptr)
      parent->Add(action);
    else
      mListParentSon.emplace_back(idParent, action->ID());
    return;
  }
  mDicAction[action->ID()] = action;
  if (parent != nullptr) parent->Add(action);
}

Oskaro::Action* ActionController::GetAction(int id) const {
  auto it = mDicAction.find(id);
  return it == mDicAction.end() ? nullptr : it->second.get();
}

void ActionController::AddSimpleAction(std::shared_ptr<ActionSimple> action) {
  if (action) m_listSimpleAction.push_back(std::move(action));
}

void ActionController::RemoveAction(int id) {
  auto it = mDicAction.find(id);
  if (it == mDicAction.end()) return;
  // Holds the action past the erase, since the map may have been its last owner and it may itself
  // be the caller.
  std::shared_ptr<Oskaro::Action> action = it->second;
  mDicAction.erase(it);
  mRemoved.push_back(action);
  if (Oskaro::Action* parent = action->parent()) parent->RemoveAction(action.get());
  action->Clear();
}

void ActionController::Clear() {
  // Counted first, so any loop in Tick or UpdateSimpleActions that led here stops at its next
  // comparison.
  ++mClears;
  StopAllRoutines();
  // Kept alive to the next frame: Clear may come from inside an action.
  for (auto& [id, action] : mDicAction) mRemoved.push_back(action);
  for (auto& action : mSetAddLater) mRemoved.push_back(action);
  for (auto& action : m_listSimpleAction) mRemoved.push_back(action);
  for (auto& [id, action] : mDicAction) action->Clear();
  for (auto& action : m_listSimpleAction) action->Clear();
  // A composite's children hold it: cut those links too, so nothing keeps the old tree.
  for (auto& action : mRemoved) action->SetParent(nullptr);
  mDicAction.clear();
  mSetAddLater.clear();
  mListParentSon.clear();
  m_listSimpleAction.clear();
  // Ids start again at 1, so an id kept from before a Clear may later name a different action.
  mId = 0;
  mPause = false;
}

void ActionController::Tick() {
  // Safe now: no action of the last frame is on the call stack.
  mRemoved.clear();
  if (mPause) return;

  mIterating = false;
  // Parked actions enter the map before the links are resolved, since both parent and child may be
  // among them.
  for (std::shared_ptr<Oskaro::Action>& action : mSetAddLater) mDicAction[action->ID()] = action;
  mSetAddLater.clear();

  std::vector<std::pair<int, int>> pairs;
  pairs.swap(mListParentSon);
  for (const auto& [parentId, childId] : pairs) {
    Oskaro::Action* parent = GetAction(parentId);
    auto child = mDicAction.find(childId);
    if (parent != nullptr && child != mDicAction.end()) parent->Add(child->second);
  }

  // A snapshot: actions may be removed during the walk (and a Clear may end it).
  const unsigned clears = mClears;
  // The copy also shares ownership, so an action removed during its own Step stays alive until the
  // walk is over.
  std::vector<std::pair<int, std::shared_ptr<Oskaro::Action>>> walk(mDicAction.begin(),
                                                                    mDicAction.end());
  std::vector<int> finished;
  for (const auto& [id, action] : walk) {
    auto it = mDicAction.find(id);
    // Skips an action that was removed earlier in this walk, or whose id now belongs to another.
    if (it == mDicAction.end() || it->second != action) continue;
    mIterating = true;
    action->Step();
    if (mClears != clears) break;
    if (action->IsFinished()) {
      finished.push_back(id);
      continue;
    }
    // A child is left for its composite to start. A root is started here, after its Step, so its
    // first Update as a playing action comes in the next frame. Play must therefore set m_bPlaying
    // or finish, or it would be started again each frame.
    if (action->parent() != nullptr || action->IsPlaying()) continue;
    if (action->onStart) action->onStart();
    if (mClears != clears) break;
    action->Start();
    if (mClears != clears) break;
    if (action->IsFinished()) finished.push_back(id);
  }
  mIterating = false;

  if (mClears == clears) {
    for (int id : finished) {
      auto it = mDicAction.find(id);
      // The onFinish of an earlier entry may have removed this one already.
      if (it == mDicAction.end()) continue;
      std::shared_ptr<Oskaro::Action> action = it->second;
      if (action->onFinish) action->onFinish();
      // After a Clear the remaining ids are stale and could hit newly registered actions.
      if (mClears != clears) break;
      RemoveAction(id);
    }
  }

  UpdateSimpleActions();
}

void ActionController::UpdateSimpleActions() {
  // Takes its own count, because Tick comes here even when a Clear ended its walk. Simple actions
  // get no Step: one that ends in a routine or callback is noticed on a later pass, while one that
  // ends inside Play is removed in this one.
  const unsigned clears = mClears;
  std::vector<std::shared_ptr<ActionSimple>> list(m_listSimpleAction.begin(),
                                                  m_listSimpleAction.end());
  std::vector<std::shared_ptr<ActionSimple>> done;
  for (const std::shared_ptr<ActionSimple>& action : list) {
    if (action->IsFinished()) {
      done.push_back(action);
      continue;
    }
    if (action->IsPlaying()) continue;
    if (action->onStart) action->onStart();
    // Clear has emptied the list, so the actions left in the copy must not be started.
    if (mClears != clears) return;
    action->Start();
    if (mClears != clears) return;
    if (action->IsFinished()) done.push_back(action);
  }
  for (const std::shared_ptr<ActionSimple>& action : done) {
    if (action->onFinish) action->onFinish();
    if (mClears != clears) return;
    action->Clear();
    mRemoved.push_back(action);
    m_listSimpleAction.remove(action);
  }
}
