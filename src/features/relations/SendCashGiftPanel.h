#pragma once
// SendCashGiftPanel: a guest's grid at the wedding: three cash gifts of the marriage table's
// amounts (the panel closes once the thanks have been spoken) and leaving at once; shown while
// the ceremony is silent it starts on the leave.
//
// Main thread only.

#include <string>
#include <vector>

#include "features/relations/WeddingGiftPanel.h"

namespace relations {

class SendCashGiftPanel : public WeddingGiftPanel {
 public:
  static constexpr const char* kName = "SendCashGiftPanel";
  static constexpr int giftStartID = 8312;
  static constexpr int giftEndID = 8315;
  static constexpr int TTS_SEND_SUCCESS = 8333;
  static constexpr int TTS_COST_SILVER = 8334;
  static constexpr int kLeaveEntry = 3;

  SendCashGiftPanel() : WeddingGiftPanel(kName) {}

 protected:
  std::vector<int> MenuTexts() const override;
  std::string Suffix(int index) const override;
  void DoubleTap(int index) override;
  void AfterBuild() override;
  void JoinAnswers() override;

 private:
  int giftNum = 0;
};

}  // namespace relations
