#pragma once
// home.msg.HomeRoleInfo: one home owner with the spouse and the home's points, the entry of the
// home leaderboard's pages, so it sits below the features.

#include <cstdint>
#include <string>

#include "engine/Fields.h"

namespace home::msg {

// One line of the home ranking (rank.msg.SHomeRank); spouseId 0 names the owner alone.
struct HomeRoleInfo {
  std::int64_t ownerId = 0;
  std::int64_t spouseId = 0;
  std::string ownerRoleName;
  std::string ownerRoleNamePinYin;
  std::string spouseRoleName;
  std::string spouseRoleNamePinYin;
  std::int32_t homePoint = 0;
  using R = HomeRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&R::ownerId, &R::spouseId, &R::ownerRoleName, &R::ownerRoleNamePinYin,
                        &R::spouseRoleName, &R::spouseRoleNamePinYin, &R::homePoint>{};
};

}  // namespace home::msg
