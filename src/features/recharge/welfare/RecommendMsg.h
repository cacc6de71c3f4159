// operation.recommend.msg (module 0x31): the referral. A new player names a recommender by role
// id once; a recommender is told how many players named it and how many of them reached the
// qualified level (the server grants the rewards by that count).
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x3100000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace recommend::msg {

// A recommender: its role id, name and game server.
struct RecommendRoleInfo {
  std::int64_t roleId = 0;
  std::string name;
  std::int32_t gsId = 0;
  static constexpr auto fields =
      engine::FieldList<&RecommendRoleInfo::roleId, &RecommendRoleInfo::name,
                        &RecommendRoleInfo::gsId>{};
};

// The player's recommender and its own counts.
struct SRecommend : Net::MessageOf<SRecommend, 0x3100000> {
  RecommendRoleInfo recommendRoleInfo;
  std::int32_t recommendedNum = 0;
  std::int32_t qualifiedRecommendedNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SRecommend::recommendRoleInfo, &SRecommend::recommendedNum,
                        &SRecommend::qualifiedRecommendedNum>{};
};

struct CSetRecommend : Net::MessageOf<CSetRecommend, 0x3100001> {
  std::int64_t recommendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CSetRecommend::recommendRoleId>{};
};

// The result of naming a recommender (one of the codes below) and the recommender set.
struct SSetRecommend : Net::MessageOf<SSetRecommend, 0x3100002> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t HaveSet = 1;
  static constexpr std::int32_t Newbee = 2;
  static constexpr std::int32_t AnotherRoleIdHaveSet = 3;
  static constexpr std::int32_t HaveSetAnotherRoleId = 4;
  static constexpr std::int32_t NotExist = 5;
  std::int32_t result = 0;
  RecommendRoleInfo recommendRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SSetRecommend::result, &SSetRecommend::recommendRoleInfo>{};
};

struct SRecommendedNumChanged : Net::MessageOf<SRecommendedNumChanged, 0x3100003> {
  std::int32_t recommendedNum = 0;
  static constexpr auto fields = engine::FieldList<&SRecommendedNumChanged::recommendedNum>{};
};

struct SQualifiedRecommendedNumChanged
    : Net::MessageOf<SQualifiedRecommendedNumChanged, 0x3100004> {
  std::int32_t qualifiedRecommendedNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SQualifiedRecommendedNumChanged::qualifiedRecommendedNum>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace recommend::msg
