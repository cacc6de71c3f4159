/*
 * Keeps the server list, the servers with a role and the current choice. A load from MakeListLoad
 * ends in OnServerListText or OnServerListFailed; both read text through ParseList into local
 * containers, move these into the members and only then raise the event. The id vector carries the
 * display order and the map the entries, so the two must always be changed together. Stepping
 * works on the id vectors and changes nothing but the current id.
 */
#include "login/ServerMgr.h"

#include <algorithm>
#include <charconv>

#include "app/LoadTask.h"
#include "config/TextTables.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "engine/Xml.h"
#include "login/LoginEvent.h"
#include "shell/Settings.h"

namespace {

// The function-local static is built on first use, so the slot is ready whenever Instance or Reset
// is called. Reset only empties it; the next Instance call makes a new manager, and references
// taken earlier dangle.
std::unique_ptr<ServerMgr>& Slot() {
  static std::unique_ptr<ServerMgr> instance;
  return instance;
}

// A decimal 32-bit integer, the whole (trimmed) text.
bool ParseDecimal(std::string_view text, std::int32_t& out) {
  text = engine::text::Trim(text);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out, 10);
  // Both tests are needed: "12a" parses as 12 but stops before the end, while a number too large
  // for 32 bits sets ec. A missing attribute arrives as empty text and has already failed above.
  return ec == std::errc() && ptr == end;
}

}  // namespace

ServerMgr& ServerMgr::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new ServerMgr());
  return *slot;
}

void ServerMgr::Reset() {
  Slot().reset();
}
const engine::Resets::Entry kResetEntry("ServerMgr", engine::Resets::kLogin, &ServerMgr::Reset);

void ServerMgr::Init() {
  mListServerId.clear();
  mDicId2ServerCfg.clear();
}

bool ServerMgr::PassesFilter(std::int32_t serverId) const {
  const cfg::PlatformLoginCfg* row =
      cfg::PlatformLoginCfg::Get(Settings::Instance().GetLoginType());
  // A login type without a row means no filtering, whereas a row with an empty serverList has one
  // empty part, which equals no id, and so lets no server pass.
  if (row == nullptr) return true;
  // Each part is compared as it stands: "1, 2" lists server 1 only, since " 2" is not "2".
  const std::string id = std::to_string(serverId);
  std::string_view rest = row->serverList;
  while (true) {
    std::size_t comma = rest.find(',');
    // Whole parts are compared, so "1,12" does not list server 2. After the last comma, find gives
    // npos and substr takes all that remains.
    if (rest.substr(0, comma) == id) return true;
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

void ServerMgr::AddServer(const ServerCfg& cfg) {
  if (!PassesFilter(cfg.serverId)) return;
  auto [it, added] = mDicId2ServerCfg.insert_or_assign(cfg.serverId, cfg);
  (void)it;
  // The id is pushed only for a new key, which keeps it in the vector once. The order is not
  // restored here; call Sort after the last addition.
  if (added) {
    mListServerId.push_back(cfg.serverId);
  } else {
    engine::Log::Warning("[ServerMgr.AddServer] server " + std::to_string(cfg.serverId) +
                         " is listed twice, the later entry is kept");
  }
}

void ServerMgr::Sort() {
  std::sort(mListServerId.begin(), mListServerId.end(), std::greater<std::int32_t>());
}

// The pointer leads into the map: it survives the adding of other servers, but not Init or the
// arrival of a new list.
const ServerCfg* ServerMgr::GetServerCfg(std::int32_t serverId) const {
  auto it = mDicId2ServerCfg.find(serverId);
  return it == mDicId2ServerCfg.end() ? nullptr : &it->second;
}

const ServerCfg* ServerMgr::GetCurrentServerCfg() const {
  return GetServerCfg(mCurrentServerId);
}

void ServerMgr::SetHaveRoleServers(
    const std::map<std::int32_t, auth::msg::client::HaveRoleGsInfo>& map) {
  std::vector<std::int32_t> ids;
  ids.reserve(map.size());
  for (const auto& [id, info] : map) ids.push_back(id);
  // The ids are the map's own keys, so at() cannot throw. With log-off times 3:100, 5:200 and
  // 7:100 the order becomes 5, 3, 7.
  std::sort(ids.begin(), ids.end(), [&map](std::int32_t a, std::int32_t b) {
    std::int32_t ta = map.at(a).lastLogoffTime;
    std::int32_t tb = map.at(b).lastLogoffTime;
    if (ta != tb) return ta > tb;
    return a < b;
  });
  mDicGsId2HaveRoleGsInfo = map;
  mListHaveRoleServerId = std::move(ids);
}

const auth::msg::client::HaveRoleGsInfo* ServerMgr::GetHaveRoleGsInfo(std::int32_t serverId) const {
  auto it = mDicGsId2HaveRoleGsInfo.find(serverId);
  return it == mDicGsId2HaveRoleGsInfo.end() ? nullptr : &it->second;
}

// direction -1: toward the front (Next), +1: toward the end (Previous).
void ServerMgr::Step(const std::vector<std::int32_t>& list, int direction) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return;  // nothing to move to: the current id stays
  auto it = std::find(list.begin(), list.end(), mCurrentServerId);
  int p = it == list.end() ? -1 : static_cast<int>(it - list.begin());
  // Adding n before the modulo keeps a step back from the front in range: with n = 3 and p = 0, (0
  // + 3 - 1) % 3 is 2. An id not in the list has p = -1, so a step toward the end lands on index
  // 0.
  int next = direction < 0 ? (p + n - 1) % n : (p + 1) % n;
  if (next < 0) next += n;
  mCurrentServerId = list[static_cast<std::size_t>(next)];
}

void ServerMgr::NextServerIdInAllList() {
  Step(mListServerId, -1);
}
void ServerMgr::PreviousServerIdInAllList() {
  Step(mListServerId, +1);
}
void ServerMgr::NextServerIdInHaveRoleServerList() {
  Step(mListHaveRoleServerId, -1);
}
void ServerMgr::PreviousServerIdInHaveRoleServerList() {
  Step(mListHaveRoleServerId, +1);
}

bool ServerMgr::ParseList(const std::string& text, std::vector<std::int32_t>& ids,
                          std::map<std::int32_t, ServerCfg>& cfgs) const {
  pugi::xml_document doc;
  std::string error;
  if (!engine::Xml::Parse(text, doc, &error)) {
    engine::Log::Error("[ServerMgr.ParseList] the server list is not XML: " + error);
    return false;
  }
  pugi::xml_node root = doc.child("root");
  if (!root) {
    engine::Log::Error("[ServerMgr.ParseList] the server list has no element \"root\"");
    return false;
  }
  // The outputs are cleared only once the root is found, so a false return leaves them untouched.
  // A root with no usable server still returns true, with both empty.
  ids.clear();
  cfgs.clear();
  int index = 0;
  for (pugi::xml_node node : root.children("server")) {
    // Counted before any check, so the number in the log is the element's 1-based place among all
    // server elements, skipped ones included.
    ++index;
    ServerCfg cfg;
    const char* bad = nullptr;
    if (!ParseDecimal(node.attribute("id").value(), cfg.serverId))
      bad = "id";
    else if (!ParseDecimal(node.attribute("port").value(), cfg.port))
      bad = "port";
    else if (!ParseDecimal(node.attribute("status").value(), cfg.status))
      bad = "status";
    else if (!ParseDecimal(node.attribute("tips").value(), cfg.tips))
      bad = "tips";
    if (bad != nullptr) {
      engine::Log::Error("[ServerMgr.ParseList] server element " + std::to_string(index) +
                         " skipped: \"" + bad + "\" is not a decimal integer");
      continue;
    }
    cfg.name = node.attribute("name").value();
    cfg.pinyin = node.attribute("pinyin").value();
    cfg.host = std::string(engine::text::Trim(node.attribute("host").value()));
    // Filtering comes before the duplicate test, so servers hidden by the filter cause no warning.
    if (!PassesFilter(cfg.serverId)) continue;
    if (cfgs.count(cfg.serverId) != 0) {
      engine::Log::Warning("[ServerMgr.ParseList] server " + std::to_string(cfg.serverId) +
                           " is listed twice, the later entry is kept");
    } else {
      ids.push_back(cfg.serverId);
    }
    cfgs[cfg.serverId] = std::move(cfg);
  }
  std::sort(ids.begin(), ids.end(), std::greater<std::int32_t>());
  return true;
}

void ServerMgr::OnServerListText(const std::string& text) {
  std::vector<std::int32_t> ids;
  std::map<std::int32_t, ServerCfg> cfgs;
  if (!ParseList(text, ids, cfgs)) {
    OnServerListFailed("the fetched text is not a server list");
    return;
  }
  // Members are replaced before the event is raised, so listeners already see the new list. The
  // text is saved unfiltered, and the filter is applied afresh whenever the copy is read back.
  mListServerId = std::move(ids);
  mDicId2ServerCfg = std::move(cfgs);
  engine::FileSystem::WriteText(engine::FileSystem::DataPath(SERVER_LIST_LOCAL), text);
  LoginEvent::OnServerListUpdateFinished.Raise();
}

void ServerMgr::OnServerListFailed(const std::string& error) {
  engine::Log::Error("[ServerMgr.OnServerListFailed] " + error);
  auto path = engine::FileSystem::DataPath(SERVER_LIST_LOCAL);
  if (engine::FileSystem::IsFile(path)) {
    std::optional<std::string> saved = engine::FileSystem::ReadText(path);
    std::vector<std::int32_t> ids;
    std::map<std::int32_t, ServerCfg> cfgs;
    // ParseList is called directly, not through OnServerListText, which would come back here on a
    // bad copy and recurse. If this fails too, the list in memory stays as it was.
    if (saved && ParseList(*saved, ids, cfgs)) {
      engine::Log::Info("[ServerMgr.OnServerListFailed] the saved server list serves");
      mListServerId = std::move(ids);
      mDicId2ServerCfg = std::move(cfgs);
      LoginEvent::OnServerListUpdateFinished.Raise();
      return;
    }
  }
  LoginEvent::OnUpdateFailed.Raise();
}

std::shared_ptr<LoadTask> ServerMgr::MakeListLoad(const std::string& base,
                                                  std::int64_t unixSeconds) {
  auto task = LoadTask::Make(base + SERVER_LIST_REMOTE + "?v=" + std::to_string(unixSeconds),
                             LoadTask::ResType::Text);
  task->loadFrom = LoadTask::LoadFrom::Remote;
  // The handlers capture nothing and look up Instance when they run, so a Reset during the load
  // cannot leave them with a dead pointer.
  task->onLoaded = [](const std::string&, const std::any& data, const std::any&) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* text = std::any_cast<std::string>(&data);
    if (text == nullptr) {
      ServerMgr::Instance().OnServerListFailed("the server list load gave no text");
      return;
    }
    ServerMgr::Instance().OnServerListText(*text);
  };
  task->onError = [](const std::string& path, const std::string& error, const std::any&) {
    ServerMgr::Instance().OnServerListFailed(path + ": " + error);
  };
  return task;
}
