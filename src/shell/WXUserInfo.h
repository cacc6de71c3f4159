#pragma once
// WXUserInfo: the WeChat profile of an account login, as the account service's client messages
// carry it (fields in wire order). The user settings keep the last one.

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Fields.h"

namespace auth::msg::client {

struct WXUserInfo {
  std::string openId;
  std::string unionId;
  std::int32_t sex = 0;
  std::string nickname;
  std::string city;
  std::string province;
  std::string language;
  static constexpr auto fields =
      engine::FieldList<&WXUserInfo::openId, &WXUserInfo::unionId, &WXUserInfo::sex,
                        &WXUserInfo::nickname, &WXUserInfo::city, &WXUserInfo::province,
                        &WXUserInfo::language>{};
};

}  // namespace auth::msg::client
