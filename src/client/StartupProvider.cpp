#include "client/StartupProvider.h"

#include <memory>

#include "client/Main.h"
#include "client/PlotTest.h"
#include "client/TestScene.h"
#include "login/OnlineMgr.h"

namespace client {

// Before a start-up component exists nothing waits for its preload.
bool StartupProvider::PreloadReady() {
  if (TestScene* t = TestScene::Current()) return t->PreloadReady();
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

// A test scene stands in for the game without its managers or a server.
bool StartupProvider::IsGameProper() {
  return TestScene::Current() == nullptr;
}

bool StartupProvider::IsPlotTest() {
  return PlotTest::Ins() != nullptr;
}

int StartupProvider::TestRoleCfgId() {
  PlotTest* t = PlotTest::Ins();
  return t ? t->roleCfgId : 0;
}

bool StartupProvider::HasMainRoot() {
  return Main::Ins() != nullptr;
}

// A test scene's value wins when that root exists.
float StartupProvider::MistAlpha() {
  if (TestScene* t = TestScene::Current()) return t->MistAlpha;
  if (Main* m = Main::Ins()) return m->MistAlpha;
  return 1;
}

void StartupProvider::SetMistAlpha(float alpha) {
  if (Main* m = Main::Ins()) m->MistAlpha = alpha;
  if (TestScene* t = TestScene::Current()) t->MistAlpha = alpha;
}

void InstallStartup() {
  hub::Hub::Install<hub::IStartup>(std::make_shared<StartupProvider>(), "client");
}

}  // namespace client
