/*
 * Counts gesture blocks and ties one to the panel's life: showing takes it, while hiding and
 * destroying both go through Unblock, which gives it back once.
 */
#include "ui/WaitingPanel.h"

#include "engine/Gestures.h"
#include "ui/ViewManager.h"
#include "engine/Resets.h"

namespace ui {

void GestureBlock::Acquire() {
  ++sCount;
  engine::Gestures::Instance().SetEnabled(false);
}

void GestureBlock::Release() {
  // With two holders the first release goes from 2 to 1 and gestures stay off; a release at zero
  // stays at zero.
  if (sCount > 0) --sCount;
  if (sCount == 0) engine::Gestures::Instance().SetEnabled(true);
}

void GestureBlock::Reset() {
  sCount = 0;
  engine::Gestures::Instance().SetEnabled(true);
}
const engine::Resets::Entry kResetEntry("GestureBlock", engine::Resets::kUi, &GestureBlock::Reset);

void WaitingPanel::OnCreated() {
  View::OnCreated();
  ViewManager::GetInstance().addView(this);
}

void WaitingPanel::OnDestroyed() {
  Unblock();
  View::OnDestroyed();
}

void WaitingPanel::onShow(const std::any&, ViewType, ViewType) {
  if (mBlocking) return;
  mBlocking = true;
  GestureBlock::Acquire();
}

void WaitingPanel::onHide(ViewType) {
  Unblock();
}

void WaitingPanel::Unblock() {
  if (!mBlocking) return;
  mBlocking = false;
  GestureBlock::Release();
}

}  // namespace ui
