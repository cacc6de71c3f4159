/*
 * Fills in the couple's version of the gift grid through the hooks of WeddingGiftPanel: which
 * entries exist, what is added to their speech, what a double tap sends and how answers are
 * spoken. An entry's index ties MenuTexts, Suffix and DoubleTap together, so their order must
 * agree.
 */
#include "features/relations/GiveCandyPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/MarryMsg.h"
#include "features/relations/RelationsText.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"

namespace relations {

std::vector<int> GiveCandyPanel::MenuTexts() const {
  std::vector<int> ids = {candyStartID, candyStartID + 1};
  // Leaving comes last, so its absence for a team member does not shift entries 0 and 1.
  if (hub::Team().GetTeamState() != hub::ITeam::TeamMember) ids.push_back(candyEndID);
  return ids;
}

int GiveCandyPanel::GiveCandyLeftTimes() const {
  // A count above the limit reads as none left: a limit of 3 with 5 given out yields 0, not -2.
  return std::max(0, Settings().mostCandyTimes - MarryMgr::Instance().giveCandyTimes);
}

std::string GiveCandyPanel::Suffix(int index) const {
  if (index != 0) return {};
  return Utils::GetTTSText(TTS_COST_TIPS,
                           {Spelled(Settings().provideCandySilver), Spelled(GiveCandyLeftTimes())});
}

void GiveCandyPanel::DoubleTap(int index) {
  switch (index) {
    case 0:
      SendIfAllowed(MarryMgr::Instance().giveCandyTimes, Settings().mostCandyTimes,
                    Settings().provideCandySilver, [] {
                      OnlineMgr::Ins().Send<marry::msg::SProvideCandy>(marry::msg::CProvideCandy{});
                    });
      return;
    case 1:
      OnlineMgr::Ins().Send<marry::msg::SSilverAmout>(marry::msg::CSilverAmout{});
      return;
    case 2:
      // The first double tap only asks. Selecting an entry or hiding the panel clears the flag, so
      // the confirmation must follow directly.
      if (!confirmLeave) {
        confirmLeave = true;
        speak(Utils::GetTTSText(TTS_CONFIRM_LEAVE));
        return;
      }
      OnlineMgr::Ins().Send<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{});
      return;
    default:
      return;
  }
}

void GiveCandyPanel::JoinAnswers() {
  Join(MarryEvents::LeaveWedding, [this](int result) { LeaveWeddingResponse(result); });
  Join(MarryEvents::SilverAmount,
       [this](int amount) { speak(Utils::GetTTSText(TTS_GIFT_SUM, {Spelled(amount)})); });
  // The answer's own number is ignored; the silver spoken is the price in the settings.
  Join(MarryEvents::GiveCandy, [this](int) {
    speak(Utils::GetTTSText(TTS_GIVECANDY_SUCCESS, {Spelled(Settings().provideCandySilver)}));
  });
}

void GiveCandyPanel::onHide(ui::ViewType childView) {
  WeddingGiftPanel::onHide(childView);
  confirmLeave = false;
}

}  // namespace relations
