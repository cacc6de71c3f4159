#pragma once
// ActionParallel: starts all its children together. With WaitAll it finishes once every child
// has finished, otherwise once one has (the others play on until they end by themselves); in
// both cases only after IsFinishFillData is set. Finished children leave it when the
// controller removes them (before the parallel's next Update), so it remembers how many did:
// without WaitAll the first of them is enough.
//
// Main thread only.

#include <memory>
#include <vector>

#include "features/battle/Action.h"

class ActionParallel : public Oskaro::Action {
 public:
  using Oskaro::Action::Action;

  bool WaitAll() const { return m_bWaitAll; }
  void SetWaitAll(bool waitAll) { m_bWaitAll = waitAll; }

  void Play() override;
  void Add(std::shared_ptr<Oskaro::Action> action) override;
  void Clear() override;
  void Update() override;
  void RemoveAction(Oskaro::Action* action) override;

  // The children, in the order they were added (the order they are started in).
  const std::vector<std::shared_ptr<Oskaro::Action>>& Children() const { return m_setAction; }

 private:
  bool m_bWaitAll = false;
  std::vector<std::shared_ptr<Oskaro::Action>> m_setAction;
  // Children that finished and have been removed since.
  std::size_t mFinishedGone = 0;
};
