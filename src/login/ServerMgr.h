// ServerMgr: the game servers the player can choose on the login panel.
//
// The update server publishes "serverlist.xml" (root "root", one element "server" per game
// server with the attributes id, name, pinyin, host, port, status and tips); the login manager
// fetches it on every version check and hands the outcome here (OnServerListText, or
// OnServerListFailed; MakeListLoad builds such a load). The list is kept in display order
// (descending id), filtered by the login method's row of cfg::PlatformLoginCfg (a server is
// listed when one ","-separated part of the row's serverList is exactly its id's decimal text,
// blanks included, so "1, 2" lists server 1 alone). Besides it the manager keeps the servers
// on which the account has a role (replaced on every account acceptance, most recently left
// first) and the current choice, which the connection manager connects to.
//
// Reading the list: a new list is built and swapped in only when the document parses; an
// element whose numbers are not decimal integers, or that lacks an id, is logged and skipped
// alone; an id met again is logged and the later element kept, listed once. The text received
// is saved as "res/serverlist.xml" in the data folder; when a later fetch fails (or its text is
// not a server list) that saved copy serves instead, and only without one the failure is
// reported (LoginEvent::OnUpdateFailed: the login panel speaks its failure stage and offers a
// retry). Either way the list ends in an event.
//
// Navigation (Next/Previous) wraps around; in an empty list it leaves the current id alone.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "login/AuthMsg.h"
#include "login/ServerCfg.h"

class LoadTask;

class ServerMgr {
 public:
  enum ServerStatus : std::int32_t { Yongji = 0, Huobao = 1, Liuchang = 2, Weihu = 3 };
  enum ServerTips : std::int32_t { None = 0, Tuijian = 1, Xinfu = 2 };

  static constexpr const char* SERVER_LIST_LOCAL = "res/serverlist.xml";
  static constexpr const char* SERVER_LIST_REMOTE = "serverlist.xml";

  static ServerMgr& Instance();
  // A fresh instance (tests).
  static void Reset();

  // Empties the list (not the have-role data, not the current id).
  void Init();
  // Appends the entry when the login method's filter lets it pass; an id already listed keeps
  // its place and takes the new entry.
  void AddServer(const ServerCfg& cfg);
  // Descending id.
  void Sort();
  const ServerCfg* GetServerCfg(std::int32_t serverId) const;
  const ServerCfg* GetCurrentServerCfg() const;
  const std::vector<std::int32_t>& GetServerIdList() const { return mListServerId; }
  const std::vector<std::int32_t>& GetHaveRoleServerIdList() const { return mListHaveRoleServerId; }
  // Replaces the have-role data; the list is sorted by last log-off time, latest first (ties by
  // ascending id).
  void SetHaveRoleServers(const std::map<std::int32_t, auth::msg::client::HaveRoleGsInfo>& map);
  const auth::msg::client::HaveRoleGsInfo* GetHaveRoleGsInfo(std::int32_t serverId) const;

  void NextServerIdInAllList();
  void PreviousServerIdInAllList();
  void NextServerIdInHaveRoleServerList();
  void PreviousServerIdInHaveRoleServerList();

  std::int32_t CurrentServerId() const { return mCurrentServerId; }
  void SetCurrentServerId(std::int32_t id) { mCurrentServerId = id; }
  bool HasHaveRoleServer() const { return !mListHaveRoleServerId.empty(); }

  // --- The list file ------------------------------------------------------------------------
  // The fetched text: read (see the file comment), saved and announced
  // (OnServerListUpdateFinished). Text that is not a server list counts as a failed fetch.
  void OnServerListText(const std::string& text);
  // The fetch failed: the saved copy serves when there is one (announced as a read list),
  // else OnUpdateFailed.
  void OnServerListFailed(const std::string& error);
  // A remote text load of base + "serverlist.xml?v=" + Unix seconds whose outcome goes to the
  // two handlers above; the caller queues it on the loader. `base` ends in "/".
  std::shared_ptr<LoadTask> MakeListLoad(const std::string& base, std::int64_t unixSeconds);

  // Reads a server list document into `out` (display order, filtered); false when the text
  // does not parse or has no root. Skipped elements are logged.
  bool ParseList(const std::string& text, std::vector<std::int32_t>& ids,
                 std::map<std::int32_t, ServerCfg>& cfgs) const;

 private:
  ServerMgr() = default;
  bool PassesFilter(std::int32_t serverId) const;
  void Step(const std::vector<std::int32_t>& list, int direction);

  std::vector<std::int32_t> mListServerId;
  std::map<std::int32_t, ServerCfg> mDicId2ServerCfg;
  std::vector<std::int32_t> mListHaveRoleServerId;
  std::map<std::int32_t, auth::msg::client::HaveRoleGsInfo> mDicGsId2HaveRoleGsInfo;
  std::int32_t mCurrentServerId = 0;
};
