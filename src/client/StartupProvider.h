#pragma once
// StartupProvider: the composition root's answers to the hub's start-up questions, from the
// running start-up component (Main, or a test scene in its place) at each call.

#include "hub/IStartup.h"

namespace client {

class StartupProvider : public hub::IStartup {
 public:
  bool PreloadReady() override;
  void StartLogin() override;
  bool IsGameProper() override;
  bool HasMainRoot() override;
  float MistAlpha() override;
  void SetMistAlpha(float alpha) override;
  bool IsPlotTest() override;
  int TestRoleCfgId() override;
};

// The client row's Install: puts the root's answers into the hub.
void InstallStartup();

}  // namespace client
