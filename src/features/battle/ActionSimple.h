#pragma once
// ActionSimple: a callback run as an action. It lives in the controller's simple list, outside
// the registry: the controller starts it, and Play runs Do and finishes at once.
//
// Main thread only.

#include <functional>

#include "features/battle/Action.h"

class ActionSimple : public Oskaro::Action {
 public:
  explicit ActionSimple(ActionController* controller = nullptr);

  // The work to run.
  std::function<void()> Do;

  void Play() override;
};
