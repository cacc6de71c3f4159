#pragma once
// Stand-in for the panel.

#include "shell/SpokenPanel.h"

namespace battle {

class BattleResultPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BattleResultPanel";

 protected:
  void onInit() override {}
  void onDestroy() override {}
};

}  // namespace battle
