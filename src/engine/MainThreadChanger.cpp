#include "engine/MainThreadChanger.h"

#include "engine/Resets.h"

// Never destroyed: threads that outlive main (the speech synthesiser stops in an exit handler
// that may run after a static here would be gone) may still post while the process exits.
MainThreadChanger& MainThreadChanger::Ins() {
  static MainThreadChanger* ins = new MainThreadChanger;
  return *ins;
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
