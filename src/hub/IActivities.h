#pragma once
// IActivities: what the activities subsystem answers: the spoken names of its activities and
// the hot-spring chat overlay.

#include <string>

#include "hub/Hub.h"

namespace hub {

class IActivities {
 public:
  static constexpr const char* kProvider = "Activities";
  static constexpr const char* kAnsweredBy = "activities";
  // Activity ids the other subsystems name.
  static constexpr int BangPaiHeJiu = 14;
  static constexpr int BangPaiLianSai = 16;
  virtual ~IActivities() = default;

  // The spoken name of an activity ("" when unknown).
  virtual std::string ActivityTTSName(int /*activityId*/) { return {}; }
  // The shown name of an activity ("" when unknown).
  virtual std::string ActivityName(int /*activityId*/) { return {}; }
  // The quiz activity is open now (ActivityAnswerManager.activityState).
  virtual bool AnswerActivityOpen(int /*activityId*/) { return false; }
  // Shows or hides the hot-spring chat overlay as the map allows.
  virtual void ShowSpringChatPanelIfCan() {}
};

// The installed provider, or the defaults above.
inline IActivities& Activities() {
  return Hub::Get<IActivities>();
}

}  // namespace hub
