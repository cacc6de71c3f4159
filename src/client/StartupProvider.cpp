#include "client/StartupProvider.h"

#include <memory>

#include "client/AudioTest.h"
#include "client/Main.h"
#include "login/OnlineMgr.h"

namespace client {

// Before a start-up component exists nothing waits for its preload.
bool StartupProvider::PreloadReady() {
  if (AudioTest* t = AudioTest::Ins()) return t->PreloadReady();
  Main* m = Main::Ins();
  return m == nullptr || m->PreloadReady();
}

// Without Main (a host that runs no start-up) the tables are there already: it connects.
void StartupProvider::StartLogin() {
  if (Main* m = Main::Ins())
    m->StartLogin();
  else
    OnlineMgr::Ins().DoLogin();
}

bool StartupProvider::IsGame() {
  return Main::Ins() != nullptr;
}

float StartupProvider::MistAlpha() {
  if (AudioTest* t = AudioTest::Ins()) return t->MistAlpha;
  if (Main* m = Main::Ins()) return m->MistAlpha;
  return 1;
}

void InstallStartup() {
  hub::Hub::Install<hub::IStartup>(std::make_shared<StartupProvider>(), "client");
}

}  // namespace client
