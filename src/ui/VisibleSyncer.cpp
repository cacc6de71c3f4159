/*
 * Switches a syncer's listed objects to match its owner's flag, and defines SingleButton's shared
 * events with the reset that empties them.
 */
#include "ui/VisibleSyncer.h"

#include "engine/SceneObject.h"

namespace ui {

void VisibleSyncer::Apply() {
  // Held as handles from here on, so an object destroyed later is skipped.
  for (engine::SceneObject* o : fromLayout) Sync.emplace_back(o);
  fromLayout.clear();
  const bool shown = Owner().ActiveSelf();
  for (auto& h : Sync)
    if (engine::SceneObject* o = h.Get()) o->SetActive(shown);
}

engine::Event<engine::SceneObject*> SingleButton::OnShow{"SingleButton.OnShow"};
engine::Event<engine::SceneObject*> SingleButton::OnHide{"SingleButton.OnHide"};

void SingleButton::Reset() {
  OnShow.Clear();
  OnHide.Clear();
}

const engine::Resets::Entry kSingleButtonResetEntry{"ui::SingleButton", engine::Resets::kUi,
                                                    &SingleButton::Reset};

}  // namespace ui
