#pragma once
// ActionSerial: plays its children one after the other, in the order they were added. It
// finishes once IsFinishFillData is set and every child has finished; until then an empty
// serial keeps playing with nothing to do. Adding a child clears its finished flag.
//
// Main thread only.

#include <list>
#include <memory>

#include "features/battle/Action.h"

class ActionSerial : public Oskaro::Action {
 public:
  using Oskaro::Action::Action;

  void Play() override;
  void Add(std::shared_ptr<Oskaro::Action> action) override;
  void Clear() override;
  void Update() override;
  void RemoveAction(Oskaro::Action* action) override;

  // The children still to play or playing, in play order.
  const std::list<std::shared_ptr<Oskaro::Action>>& Children() const { return m_listAction; }

 private:
  std::list<std::shared_ptr<Oskaro::Action>> m_listAction;
};
