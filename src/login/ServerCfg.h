// ServerCfg: one game server of the server list.
#pragma once

#include <cstdint>
#include <string>

struct ServerCfg {
  std::int32_t serverId = 0;
  std::string name;
  std::string pinyin;
  std::string host;
  std::int32_t port = 0;
  std::int32_t status = 0;  // a ServerMgr::ServerStatus value
  std::int32_t tips = 0;    // a ServerMgr::ServerTips value
  // Not filled from the list.
  bool haveRole = false;
  std::int32_t roleLevel = 0;
};
