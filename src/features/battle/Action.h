#pragma once
// Oskaro::Action: the base of every battle playback action. The server computes a battle; the
// client plays it back as a tree of actions that speak, sound and wait, each letting the next
// one start when it is done. The ActionController creates the actions, registers them under
// their ids, links them to their parents and gives every registered action one Update a frame.
//
// A leaf action overrides Play only: Play marks it playing; when its work is over (inside Play,
// in a routine or in a callback) it calls Finish. Composites (ActionSerial, ActionParallel)
// take children through Add and start them; they never call a child's Update.
//
// The controller owns the actions; a composite holds its children and a child its parent, so a
// child of a composite that went away still reaches a live object. Routines of an action run
// on the controller (clearing the controller stops them all) and are stopped when the action
// is destroyed.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"

class ActionController;

namespace Oskaro {

class Action : public std::enable_shared_from_this<Action> {
 public:
  // The kinds ActionController::CreateAction makes.
  enum class Type {
    StartBattle = 0,
    StartOpening = 1,
    Round = 2,
    Trick = 3,
    TrickPhase = 4,
    Balance = 5,
    Result = 6,
    AIAction = 7,
    Flee = 8,
    Summon = 9,
    HpChanged = 10,
    PhysicalAtkChanged = 11,
    MagicAtkChanged = 12,
    PhysicalDefChanged = 13,
    MagicDefChanged = 14,
    AddBuff = 15,
    RemoveBuff = 16,
    Die = 17,
    BloodyReward = 18,
    GoWild = 19,
  };
  static constexpr int kTypeCount = 20;
  // The class name of a kind ("ActionRound"), or "" outside 0..19.
  static const char* TypeName(Type type);

  using OnFinish = std::function<void()>;
  using OnStart = std::function<void()>;

  explicit Action(ActionController* controller);
  virtual ~Action();
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  // The id the controller registered it under; 0 for a bare action, -1 for a simple one.
  int ID() const { return mID; }
  void SetID(int id) { mID = id; }
  bool IsFinished() const { return m_bFinished; }
  bool IsPlaying() const { return m_bPlaying; }
  // The composite that holds it; null for a root.
  Action* parent() const { return mParent.get(); }
  void SetParent(std::shared_ptr<Action> parent) { mParent = std::move(parent); }
  // Set once every child of a composite has been added; a composite never finishes before.
  bool IsFinishFillData() const { return mIsFinishFillData; }
  void SetIsFinishFillData(bool value) { mIsFinishFillData = value; }
  ActionController* Controller() const { return mActionController; }

  // Called by the controller when it finds the action finished, before removing it.
  OnFinish onFinish;
  // Called by the controller just before it starts a root or a simple action.
  OnStart onStart;

  // Starts the action. Every leaf kind overrides this alone.
  virtual void Play() = 0;
  // Takes a child; a leaf ignores it, so the child stays a root.
  virtual void Add(std::shared_ptr<Action> action);
  // Drops the children.
  virtual void Clear();
  // The per-frame step.
  virtual void Update();
  // Drops one child.
  virtual void RemoveAction(Action* action);

  // Play, with a fault inside it logged and the action counted as finished, so that a broken
  // action never stalls the composite or the tree that waits for it.
  void Start();
  // The same for Update.
  void Step();

 protected:
  // Ends the action: finished and no longer playing.
  void Finish();
  // Runs a routine on the controller; it is stopped when this action is destroyed. Refused
  // (a done handle) when the action has no controller.
  engine::RoutineHandle StartRoutine(engine::Routine routine);

  int mID = 0;
  bool m_bFinished = false;
  bool m_bPlaying = false;

 private:
  void Failed(const char* where);

  std::shared_ptr<Action> mParent;
  bool mIsFinishFillData = false;
  ActionController* mActionController = nullptr;
  std::vector<engine::RoutineHandle> mRoutines;
};

}  // namespace Oskaro
