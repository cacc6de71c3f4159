#pragma once
// Stand-in for the panel.

#include "shell/SpokenPanel.h"

namespace battle {

class BattlePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BattlePanel";

 protected:
  void onInit() override {}
  void onDestroy() override {}
};

}  // namespace battle
