#pragma once
// VisibleSyncer: keeps other scene objects visible exactly while its own object is (by its own
// active flag): on its first frame, when it is activated and when it is deactivated, every
// listed object is switched to match. In a layout its "objects" are paths below the object that
// carries it. SingleButton: a marker on a button that announces through two class-wide events
// when the button becomes active (OnShow) and when it goes away (OnHide: deactivated or
// destroyed; one hide for each show), so that another panel can mirror it.
//
// Main thread only.

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Resets.h"

namespace ui {

class VisibleSyncer : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> Sync;
  // Filled by the layout once the whole layout exists; taken into Sync on the next apply.
  std::vector<engine::SceneObject*> fromLayout;

 protected:
  void OnFirstTick() override { Apply(); }
  void OnActivated() override { Apply(); }
  void OnDeactivated() override { Apply(); }

 private:
  void Apply();
};

class SingleButton : public engine::Component {
 public:
  static engine::Event<engine::SceneObject*> OnShow;
  static engine::Event<engine::SceneObject*> OnHide;
  // Empties both lists (tests).
  static void Reset();

 protected:
  void OnActivated() override {
    mShown = true;
    OnShow.Raise(&Owner());
  }
  // Deactivated or destroyed: one hide for each show (a destroy while active deactivates first).
  void OnDeactivated() override { Gone(); }
  void OnDestroyed() override { Gone(); }

 private:
  void Gone() {
    if (!mShown) return;
    mShown = false;
    OnHide.Raise(&Owner());
  }
  bool mShown = false;
};

}  // namespace ui
