#pragma once
// RecommendEvent: the answer of the host's referral dialog, joined by the referral screen. It
// sits in the hub: the login road raises it, a feature joins it.
//
// Main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Resets.h"

class RecommendEvent {
 public:
  // The referring role's id typed in the dialog; Canceled when the dialog was cancelled (or its
  // text was not a role id).
  static constexpr std::int64_t Canceled = -1;
  static engine::Event<std::int64_t> OnSetRecommendRoleId;

  static void Reset();
};
