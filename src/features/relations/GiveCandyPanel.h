#pragma once
// GiveCandyPanel: the couple's grid at the wedding: hand out candy (its cost and the hand-outs
// left spoken: the table's most less the server's count), hear the silver given, and
// leave with a confirming second double tap (the leave entry only for a role that is not a team
// member).
//
// Main thread only.

#include <string>
#include <vector>

#include "features/relations/WeddingGiftPanel.h"

namespace relations {

class GiveCandyPanel : public WeddingGiftPanel {
 public:
  static constexpr const char* kName = "GiveCandyPanel";
  static constexpr int candyStartID = 8309;
  static constexpr int candyEndID = 8311;
  static constexpr int TTS_COST_TIPS = 8327;
  static constexpr int TTS_GIVECANDY_SUCCESS = 8328;
  static constexpr int TTS_CONFIRM_LEAVE = 8329;
  static constexpr int TTS_GIFT_SUM = 8344;

  GiveCandyPanel() : WeddingGiftPanel(kName) {}
  bool ConfirmLeave() const { return confirmLeave; }
  int GiveCandyLeftTimes() const;

 protected:
  void onHide(ui::ViewType childView) override;
  std::vector<int> MenuTexts() const override;
  std::string Suffix(int index) const override;
  void OnSelected() override { confirmLeave = false; }
  void DoubleTap(int index) override;
  void JoinAnswers() override;

 private:
  bool confirmLeave = false;
};

}  // namespace relations
