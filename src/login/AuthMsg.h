// The account service's records (auth.msg.client): plain records without a message type id,
// in the Share::Octets encoding, fields in wire order. SPlatformLogin is the acceptance record
// that AuthMgr applies; HaveRoleGsInfo is kept by the server list; the WeChat profile
// (WXUserInfo) lives with the user settings. CPlatformLogin, CCheckUsername and SCheckUsername
// are declared for the wire format only: no flow sends or receives them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/Octets.h"
#include "shell/WXUserInfo.h"

namespace auth::msg::client {

struct HaveRoleGsInfo {
  std::int32_t level = 0;
  std::int32_t lastLogoffTime = 0;
  std::string name;
  static constexpr auto fields =
      engine::FieldList<&HaveRoleGsInfo::level, &HaveRoleGsInfo::lastLogoffTime,
                        &HaveRoleGsInfo::name>{};
};

struct SPlatformLogin {
  static constexpr std::int32_t SUCCESS = 0;
  static constexpr std::int32_t FAILED = 1;
  static constexpr std::int32_t FORBID = 2;
  static constexpr std::int32_t ERROR = 3;
  static constexpr std::int32_t WRONGPWD = 4;
  static constexpr std::int32_t NOUSER = 5;
  static constexpr std::int32_t EXIST = 6;
  static constexpr std::int32_t NotPermit = 7;
  static constexpr std::int32_t NotPermitWeiXin = 8;
  static constexpr std::int32_t NotPermitPhone = 9;

  std::int32_t code = 0;
  std::string userId;
  std::string session;
  Share::Octets data;
  std::map<std::int32_t, HaveRoleGsInfo> haveRoleGs;
  bool isGm = false;
  bool recommended = false;
  std::int64_t beRecommendedRoleId = 0;
  std::int32_t rebateRMB = 0;
  std::int32_t lastGsId = 0;
  static constexpr auto fields =
      engine::FieldList<&SPlatformLogin::code, &SPlatformLogin::userId, &SPlatformLogin::session,
                        &SPlatformLogin::data, &SPlatformLogin::haveRoleGs, &SPlatformLogin::isGm,
                        &SPlatformLogin::recommended, &SPlatformLogin::beRecommendedRoleId,
                        &SPlatformLogin::rebateRMB, &SPlatformLogin::lastGsId>{};
};

struct CPlatformLogin {
  std::int32_t platform = 0;
  Share::Octets data;
  std::string deviceUniqueID;
  std::string deviceModel;
  std::string mac;
  static constexpr auto fields =
      engine::FieldList<&CPlatformLogin::platform, &CPlatformLogin::data,
                        &CPlatformLogin::deviceUniqueID, &CPlatformLogin::deviceModel,
                        &CPlatformLogin::mac>{};
};

struct CCheckUsername {
  std::int32_t platform = 0;
  std::string username;
  static constexpr auto fields =
      engine::FieldList<&CCheckUsername::platform, &CCheckUsername::username>{};
};

struct SCheckUsername {
  bool success = false;
  static constexpr auto fields = engine::FieldList<&SCheckUsername::success>{};
};

// Login types: the stored login type and the game-server login's platform type.
struct LoginType {
  static constexpr int None = 0;
  static constexpr int WeiXin = 1;
  static constexpr int Phone = 2;
  static constexpr int Permit = 3;
  static constexpr int IOS = 4;
  static constexpr int Google = 5;
  static constexpr int Mail = 6;
};

struct PlatformIds {
  static constexpr int TEST = 0;
  static constexpr int IOS = 1;
  static constexpr int ANDROID = 2;
};

}  // namespace auth::msg::client
