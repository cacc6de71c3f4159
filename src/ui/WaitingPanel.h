#pragma once
// WaitingPanel: the modal panel (layer 350) that blocks every gesture while the client waits
// for a server reply or an account request, or while all panels close.
//
// The block is counted (GestureBlock): the recogniser is off while any holder holds it, and the
// panel holds at most one, taken when it shows and given back when it hides or is destroyed. A
// second show of the panel while it is up takes nothing more, so an unpaired show can never
// leave gestures off for good.
//
// Main thread only.

#include "ui/View.h"

namespace ui {

// The counted switch of the touch-gesture recogniser.
class GestureBlock {
 public:
  static void Acquire();
  static void Release();
  static int Count() { return sCount; }
  static void Reset();

 private:
  static inline int sCount = 0;
};

class WaitingPanel : public View {
 public:
  static constexpr const char* kName = "WaitingPanel";
  bool IsBlocking() const { return mBlocking; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void onInit() override { SetLayer(LAYER_WAITTING); }
  void onShow(const std::any& param, ViewType parentView, ViewType childView) override;
  void onHide(ViewType childView) override;
  void onDestroy() override {}

 private:
  void Unblock();
  bool mBlocking = false;
};

}  // namespace ui
