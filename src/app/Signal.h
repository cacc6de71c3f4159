#pragma once
// Signal: a component that announces its own destruction. Scene content may carry one; whoever
// wants to know when that object goes joins OnSignalDestroy, which is raised with the
// component being destroyed.
//
// Main thread only.

#include "engine/Component.h"
#include "engine/Event.h"

class Signal : public engine::Component {
 public:
  engine::Event<Signal*> OnSignalDestroy{"Signal.OnSignalDestroy"};

 protected:
  void OnDestroyed() override { OnSignalDestroy.Raise(this); }
};
