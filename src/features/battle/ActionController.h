#pragma once
// ActionController: the one scene component that creates the battle playback actions, gives
// them ids, links them to their parents and advances the whole tree once per frame. It sits on
// the hidden persistent object of the scene controllers (ProjectUtils::GetActionController
// reaches it through hub::Battle()); every routine of every action runs on it, so Clear stops
// them all.
//
// Ids: a new controller hands out 101, 102, ...; after Clear it hands out 1, 2, ... (so a
// battle's skeleton, laid out right after a Clear, is always 1 to 4). Actions created while
// the registry is being walked (from a Play or an Update) are parked and join the registry,
// and are linked to a parent that was itself parked, at the next frame in creation order;
// actions created anywhere else join at once.
//
// Every registered action gets exactly one Update per frame. Only roots (no parent) are
// started by the controller; children are started by their composite. A finished action gets
// its onFinish and is removed from the registry and from its parent. A fault inside an
// action's Play or Update is logged and the action counts as finished, so its parent goes on.
//
// Main thread only.

#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "features/battle/Action.h"
#include "features/battle/ActionParallel.h"
#include "features/battle/ActionSerial.h"
#include "features/battle/ActionSimple.h"

class ActionController;

// The action of a kind (ActionKinds.cpp), and the stand-in of a kind not built yet.
std::shared_ptr<Oskaro::Action> MakeActionKind(ActionController* owner, Oskaro::Action::Type type);
std::shared_ptr<Oskaro::Action> MakeNotBuiltAction(ActionController* owner,
                                                   Oskaro::Action::Type type);

class ActionController : public engine::Component {
 public:
  // The id counter of a new controller (its first id is one more).
  static constexpr int kFirstId = 100;

  // The live controller, or null.
  static ActionController* Instance();

  // An action of the kind: null for a kind outside 0..19 (nothing registered, no id used).
  // With idParent -1 it is bare: id 0, not registered, never updated. Otherwise it takes the
  // next id and is registered; a parent id that names no registered action leaves it a root.
  std::shared_ptr<Oskaro::Action> CreateAction(Oskaro::Action::Type type, int idParent);
  std::shared_ptr<ActionParallel> CreateParallelAction(bool bWaitAll, int idParent);
  std::shared_ptr<ActionSerial> CreateSerialAction(int idParent);
  // Any action class made with this controller as owner (the kinds use it for their own
  // parts), taking an id and registered under idParent as CreateAction does.
  template <class T, class... Args>
  std::shared_ptr<T> Create(int idParent, Args&&... args) {
    auto action = std::make_shared<T>(this, std::forward<Args>(args)...);
    Adopt(action, idParent);
    return action;
  }

  // The registered action with that id, or null (parked actions are not found).
  Oskaro::Action* GetAction(int id) const;
  void AddSimpleAction(std::shared_ptr<ActionSimple> action);
  void Pause(bool pause) { mPause = pause; }
  bool IsPaused() const { return mPause; }
  // Unregisters the action, drops it from its parent and clears it; an unknown id is ignored.
  void RemoveAction(int id);
  // Ends everything at once: routines stop, no onFinish runs, ids restart at 1.
  void Clear();

  // What a test or a reader of the tree may look at.
  int LastId() const { return mId; }
  std::size_t RegisteredCount() const { return mDicAction.size(); }
  std::size_t SimpleCount() const { return m_listSimpleAction.size(); }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void Tick() override;

 private:
  void Adopt(const std::shared_ptr<Oskaro::Action>& action, int idParent);
  void UpdateSimpleActions();

  std::map<int, std::shared_ptr<Oskaro::Action>> mDicAction;
  std::list<std::shared_ptr<ActionSimple>> m_listSimpleAction;
  int mId = kFirstId;
  std::vector<std::shared_ptr<Oskaro::Action>> mSetAddLater;
  std::vector<std::pair<int, int>> mListParentSon;
  bool mIterating = false;
  bool mPause = false;
  // Removed actions live on until the next frame: one may be removed from inside its own
  // Play, Update or routine.
  std::vector<std::shared_ptr<Oskaro::Action>> mRemoved;
  // Counts the Clears, so that a walk learns that the tree went away under it.
  unsigned mClears = 0;
};
