/*
 * Defines the referral event and its kApp reset; one std::int64_t carries either a role id or
 * Canceled (-1).
 */
#include "hub/RecommendEvent.h"

engine::Event<std::int64_t> RecommendEvent::OnSetRecommendRoleId{
    "RecommendEvent.OnSetRecommendRoleId"};

void RecommendEvent::Reset() {
  OnSetRecommendRoleId.Clear();
}

const engine::Resets::Entry kRecommendEventResetEntry{"RecommendEvent", engine::Resets::kApp,
                                                      &RecommendEvent::Reset};
