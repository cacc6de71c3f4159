#include "engine/MainThreadChanger.h"

#include "engine/Resets.h"

MainThreadChanger& MainThreadChanger::Ins() {
  static MainThreadChanger ins;
  return ins;
}

void MainThreadChanger::AddMainThreadFunc(VoidDelegate func) {
  funcs.Post(std::move(func));
}

void MainThreadChanger::Update() {
  funcs.Drain();
}

size_t MainThreadChanger::Count() {
  return funcs.Count();
}

void MainThreadChanger::Reset() {
  Ins().funcs.Clear();
}
const engine::Resets::Entry kResetEntry("MainThreadChanger", engine::Resets::kEngine,
                                        &MainThreadChanger::Reset);
