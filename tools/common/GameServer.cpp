#include "common/GameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>

#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Octets.h"
#include "engine/Text.h"
#include "net/MessageRegistry.h"
#include "net/Session.h"

namespace tools {

namespace fs = std::filesystem;
using Json = engine::Json::Value;

namespace {

double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Hex(std::int32_t type) {
  std::ostringstream s;
  s << "0x" << std::hex << static_cast<std::uint32_t>(type);
  return s.str();
}

Json ReadJsonFile(const fs::path& file) {
  std::string error;
  auto text = engine::FileSystem::ReadText(file, &error);
  if (!text) throw std::runtime_error(file.string() + ": cannot be read");
  auto json = engine::Json::Parse(*text, &error);
  if (!json) throw std::runtime_error(file.string() + ": " + error);
  return *json;
}

// The starting values and the stored values of a role, by name; the same list reads and
// writes both the world file and the accounts file.
template <class F>
void EachInfoField(role::msg::RoleInfo& r, F&& f) {
  f("exp", r.exp);
  f("level", r.level);
  f("copper", r.copper);
  f("silver", r.silver);
  f("gold", r.gold);
  f("vigour", r.vigour);
  f("glory", r.glory);
  f("menPai", r.menPai);
  f("combat", r.combat);
  f("factionId", r.factionId);
  f("goldLeaf", r.goldLeaf);
  f("bully", r.bully);
  f("maxBully", r.maxBully);
  f("brotherhood", r.brotherhood);
  f("maxBrotherhood", r.maxBrotherhood);
  f("kind", r.kind);
  f("maxKind", r.maxKind);
  f("dreamPoint", r.dreamPoint);
}

void ReadInfo(const Json& from, role::msg::RoleInfo& info) {
  if (!from.is_object()) throw std::runtime_error("role values: expected an object");
  EachInfoField(info, [&from](const char* name, auto& field) {
    auto it = from.find(name);
    if (it != from.end()) field = it->template get<std::remove_reference_t<decltype(field)>>();
  });
}

Json WriteInfo(role::msg::RoleInfo info) {
  Json out = Json::object();
  EachInfoField(info, [&out](const char* name, auto& field) { out[name] = field; });
  return out;
}

}  // namespace

// --- The world -------------------------------------------------------------------------------

bool SampleWorld::Load(const fs::path& dir, std::string* error) {
  try {
    Json world = ReadJsonFile(dir / "world.json");
    serverId = world.value("serverId", 1);
    selectRoleType = world.value("selectRoleType", false);
    firstMap = world.at("firstMap").get<std::int32_t>();
    newRole = {};
    if (world.contains("newRole")) ReadInfo(world["newRole"], newRole);
    maps.clear();
    for (const Json& row : ReadJsonFile(dir / "tables" / "MapCfg.json")) {
      Map m;
      m.id = row.at("id").get<std::int32_t>();
      m.name = row.value("name", std::string());
      m.type = row.value("type", 0);
      m.bornX = row.value("bornX", 0.0f);
      m.bornZ = row.value("bornZ", 0.0f);
      maps[m.id] = m;
    }
    roleGenders.clear();
    for (const Json& row : ReadJsonFile(dir / "tables" / "RoleCfg.json"))
      roleGenders[row.at("id").get<std::int32_t>()] = row.value("gender", 0);
    if (!CanEnter(firstMap))
      throw std::runtime_error("the first map " + std::to_string(firstMap) +
                               " is not a map a role can stand on");
    if (newRole.level < 1) newRole.level = 1;
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

bool SampleWorld::CanEnter(std::int32_t mapCfgId) const {
  auto it = maps.find(mapCfgId);
  return it != maps.end() && it->second.type != 1 && it->second.type != 2;
}

// --- Accounts --------------------------------------------------------------------------------

GameAccounts::GameAccounts(fs::path dataDir, GameLog log, GameFileWriter write)
    : dir_(std::move(dataDir)), log_(std::move(log)), write_(std::move(write)) {
  if (!write_)
    write_ = [](const fs::path& file, const std::string& text) {
      return engine::FileSystem::WriteText(file, text);
    };
  writer_ = std::thread([this] { Write(); });
}

GameAccounts::~GameAccounts() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

bool GameAccounts::Load() {
  accounts_.clear();
  nextRoleId_ = kFirstRoleId;
  if (!engine::FileSystem::MakeDirs(dir_)) {
    log_("[GameAccounts.Load] the data folder " + dir_.string() + " cannot be made");
    return false;
  }
  // A write cut short (the server killed between creating its temporary file and renaming it)
  // leaves ".accounts.json.tmp..." beside the file; nothing reads it again.
  const std::string leftover = "." + std::string(kFileName) + ".tmp";
  for (const auto& entry : engine::FileSystem::ListDir(dir_)) {
    if (entry.isDirectory || !entry.name.starts_with(leftover)) continue;
    log_("[GameAccounts.Load] " + entry.name + ", left by an interrupted write, is deleted");
    engine::FileSystem::Delete(dir_ / entry.name);
  }
  const fs::path file = File();
  if (!engine::FileSystem::Exists(file)) {
    log_("[GameAccounts.Load] no " + std::string(kFileName) + " yet: a new one is made");
    Save();
    return Wait();
  }
  try {
    Json doc = ReadJsonFile(file);
    std::vector<std::unique_ptr<GameAccount>> read;
    std::int64_t next = doc.value("nextRoleId", kFirstRoleId);
    for (const Json& a : doc.at("accounts")) {
      auto account = std::make_unique<GameAccount>();
      account->userId = a.at("userId").get<std::string>();
      if (account->userId.empty()) throw std::runtime_error("an account without a user id");
      if (a.contains("role") && !a["role"].is_null()) {
        const Json& r = a["role"];
        GameRole role;
        role.roleId = r.at("roleId").get<std::int64_t>();
        role.name = r.at("name").get<std::string>();
        role.pinyin = r.value("pinyin", std::string());
        role.roleCfgId = r.at("roleCfgId").get<std::int32_t>();
        role.roleType = r.value("roleType", 0);
        role.mapCfgId = r.at("mapCfgId").get<std::int32_t>();
        role.x = r.value("x", 0.0f);
        role.z = r.value("z", 0.0f);
        ReadInfo(r.value("info", Json::object()), role.info);
        role.info.roleCfgId = role.roleCfgId;
        if (role.roleId >= next) next = role.roleId + 1;
        account->role = std::move(role);
      }
      // A user id written twice keeps its later entry.
      for (auto it = read.begin(); it != read.end(); ++it) {
        if ((*it)->userId == account->userId) {
          log_("[GameAccounts.Load] user " + account->userId +
               " is written twice; the later entry is kept");
          read.erase(it);
          break;
        }
      }
      read.push_back(std::move(account));
    }
    accounts_ = std::move(read);
    nextRoleId_ = next;
    log_("[GameAccounts.Load] " + std::to_string(accounts_.size()) + " accounts");
    return true;
  } catch (const std::exception& e) {
    const fs::path aside = dir_ / kBrokenName;
    log_("[GameAccounts.Load] " + std::string(kFileName) + " cannot be read (" + e.what() +
         "); it is kept as " + kBrokenName + " and the accounts start empty");
    accounts_.clear();
    nextRoleId_ = kFirstRoleId;
    // Never overwrite an earlier broken file: the newer one goes beside it under a number.
    fs::path target = aside;
    for (int n = 1; engine::FileSystem::Exists(target); ++n)
      target = dir_ / (std::string(kBrokenName) + "." + std::to_string(n));
    if (!engine::FileSystem::Move(file, target)) {
      log_("[GameAccounts.Load] " + std::string(kFileName) +
           " cannot be set aside; it is left as it is and nothing is written");
      return false;
    }
    Save();
    return Wait();
  }
}

void GameAccounts::Save() {
  Json list = Json::array();
  for (const auto& a : accounts_) {
    Json entry = {{"userId", a->userId}};
    if (a->role) {
      const GameRole& r = *a->role;
      entry["role"] = {{"roleId", r.roleId},
                       {"name", r.name},
                       {"pinyin", r.pinyin},
                       {"roleCfgId", r.roleCfgId},
                       {"roleType", r.roleType},
                       {"mapCfgId", r.mapCfgId},
                       {"x", r.x},
                       {"z", r.z},
                       {"info", WriteInfo(r.info)}};
    }
    list.push_back(std::move(entry));
  }
  Json doc = {{"nextRoleId", nextRoleId_}, {"accounts", std::move(list)}};
  std::string text = engine::Json::Dump(doc, 2) + "\n";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = std::move(text);
  }
  changed_.notify_all();
}

bool GameAccounts::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
  return !failed_;
}

bool GameAccounts::Failed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return failed_ && !pending_ && !writing_;
}

void GameAccounts::Write() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || quit_; });
    if (!pending_) return;
    std::string text = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    const bool ok = write_(File(), text);
    if (!ok) log_("[GameAccounts.Save] " + File().string() + " cannot be written; kept in memory");
    lock.lock();
    writing_ = false;
    failed_ = !ok;
    changed_.notify_all();
  }
}

GameAccount* GameAccounts::Find(const std::string& userId) {
  for (auto& a : accounts_)
    if (a->userId == userId) return a.get();
  return nullptr;
}

GameAccount& GameAccounts::FindOrAdd(const std::string& userId, bool* added) {
  GameAccount* found = Find(userId);
  if (added) *added = found == nullptr;
  if (found) return *found;
  accounts_.push_back(std::make_unique<GameAccount>());
  accounts_.back()->userId = userId;
  return *accounts_.back();
}

GameAccount* GameAccounts::FindByRole(std::int64_t roleId) {
  for (auto& a : accounts_)
    if (a->role && a->role->roleId == roleId) return a.get();
  return nullptr;
}

bool GameAccounts::NameTaken(const std::string& name) const {
  for (const auto& a : accounts_)
    if (a->role && a->role->name == name) return true;
  return false;
}

// --- The server ------------------------------------------------------------------------------

struct GameServer::Connection {
  std::int64_t id = 0;
  int fd = -1;
  std::vector<std::uint8_t> in;
  std::vector<std::uint8_t> out;  // frames not sent yet, from outSent on
  std::size_t outSent = 0;
  double lastHeard = 0;     // when the client last sent a byte
  std::string userId;       // empty until the login
  std::int64_t roleId = 0;  // 0 until the role's login
  bool closing = false;

  std::size_t Waiting() const { return out.size() - outSent; }
};

GameServer::GameServer(Options options) : opt_(std::move(options)) {}

GameServer::~GameServer() {
  Stop();
}

double GameServer::Now() const {
  return opt_.clock ? opt_.clock() : SteadyNow();
}

void GameServer::Log(const std::string& line) {
  if (opt_.log)
    opt_.log(line);
  else
    std::cout << line << "\n" << std::flush;
}

bool GameServer::Start() {
  std::string why;
  if (!world_.Load(opt_.worldDir, &why)) {
    error_ = "the world in " + opt_.worldDir.string() + " cannot be read: " + why;
    return false;
  }
  accounts_ = std::make_unique<GameAccounts>(
      opt_.dataDir, [this](const std::string& l) { Log(l); }, opt_.writeFile);
  if (!accounts_->Load()) {
    error_ = "the accounts in " + opt_.dataDir.string() + " cannot be kept";
    return false;
  }
  registry_ = std::make_unique<Net::MessageRegistry>();
  online::msg::Register(*registry_);
  role::msg::Register(*registry_);

  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(opt_.port);
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0) {
    error_ =
        "cannot listen on 127.0.0.1:" + std::to_string(opt_.port) + ": " + std::strerror(errno);
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (::pipe2(wake_, O_CLOEXEC) != 0) {
    error_ = std::string("no wake pipe: ") + std::strerror(errno);
    return false;
  }
  stopping_ = false;
  lastSave_ = lastKeepAlive_ = Now();
  thread_ = std::thread([this] { Loop(); });
  return true;
}

void GameServer::Stop() {
  if (thread_.joinable()) {
    stopping_ = true;
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &b, 1);
    thread_.join();
  }
  for (auto& c : connections_)
    if (c->fd >= 0) ::close(c->fd);
  connections_.clear();
  if (accounts_) {
    SaveIfDirty(true);
    accounts_->Wait();
  }
  for (int& fd : wake_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

void GameServer::Loop() {
  const double idleLimit = opt_.keepAliveSeconds > 0 && opt_.idleKeepAlives > 0
                               ? opt_.keepAliveSeconds * opt_.idleKeepAlives
                               : 0;
  while (!stopping_) {
    std::vector<pollfd> fds;
    fds.push_back({wake_[0], POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    for (auto& c : connections_)
      fds.push_back({c->fd, static_cast<short>(POLLIN | (c->Waiting() > 0 ? POLLOUT : 0)), 0});
    int timeout = 200;
    if (opt_.keepAliveSeconds > 0)
      timeout = std::min(timeout, std::max(1, static_cast<int>(opt_.keepAliveSeconds * 1000)));
    int ready = ::poll(fds.data(), fds.size(), timeout);
    if (stopping_) break;
    if (ready > 0) {
      // Connections accepted now have no entry in fds yet: only the earlier ones are looked at.
      const std::size_t polled = fds.size() - 2;
      if (fds[1].revents & POLLIN) Accept();
      for (std::size_t i = 0; i < polled; ++i) {
        Connection& c = *connections_[i];
        const short events = fds[i + 2].revents;
        if ((events & POLLOUT) && !c.closing && !Flush(c)) continue;
        if ((events & (POLLIN | POLLHUP | POLLERR)) && !c.closing && !Read(c)) c.closing = true;
      }
    }
    const double now = Now();
    if (opt_.keepAliveSeconds > 0 && now - lastKeepAlive_ >= opt_.keepAliveSeconds) {
      lastKeepAlive_ = now;
      online::msg::KeepAlive ka;
      ka.time = static_cast<std::int32_t>(std::time(nullptr));
      for (auto& c : connections_)
        if (!c->closing && !c->userId.empty()) Send(*c, ka);
    }
    if (idleLimit > 0) {
      for (auto& c : connections_) {
        if (c->closing || now - c->lastHeard <= idleLimit) continue;
        std::ostringstream why;
        why << "silent for " << now - c->lastHeard << " s, longer than " << opt_.idleKeepAlives
            << " keep-alive intervals allow";
        Close(*c, why.str());
      }
    }
    for (auto it = connections_.begin(); it != connections_.end();) {
      if ((*it)->closing) {
        // What the socket still takes goes out (a refusal before the close, say); no waiting.
        if ((*it)->Waiting() > 0)
          ::send((*it)->fd, (*it)->out.data() + (*it)->outSent, (*it)->Waiting(),
                 MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close((*it)->fd);
        it = connections_.erase(it);
        SaveIfDirty(true);
      } else {
        ++it;
      }
    }
    if (now - lastSave_ >= 1.0) {
      if (accounts_->Failed()) dirty_ = true;  // tried again once a second
      SaveIfDirty(false);
    }
  }
}

void GameServer::Accept() {
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  int fd =
      ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) return;
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (opt_.socketSendBuffer > 0)
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &opt_.socketSendBuffer, sizeof opt_.socketSendBuffer);
  auto c = std::make_unique<Connection>();
  c->id = nextConnection_++;
  c->fd = fd;
  c->lastHeard = Now();
  Log("[GameServer.Accept] connection " + std::to_string(c->id) +
      " from 127.0.0.1:" + std::to_string(ntohs(peer.sin_port)));
  connections_.push_back(std::move(c));
}

bool GameServer::Read(Connection& c) {
  std::uint8_t buf[16384];
  ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  if (n <= 0) {
    Log("[GameServer.Read] connection " + std::to_string(c.id) + " ended");
    return false;
  }
  c.lastHeard = Now();
  c.in.insert(c.in.end(), buf, buf + n);
  std::size_t pos = 0;
  bool keep = true;
  while (keep && c.in.size() - pos >= 8) {
    Share::Octets head(std::vector<std::uint8_t>(c.in.begin() + static_cast<long>(pos),
                                                 c.in.begin() + static_cast<long>(pos) + 8),
                       8 + 16);
    const std::int32_t type = head.pop_int();
    const std::int32_t size = head.pop_int();
    if (size < 0 || size > kMaxBody) {
      Close(c, "malformed frame: type " + Hex(type) + " with body length " + std::to_string(size));
      return false;
    }
    if (c.in.size() - pos < 8 + static_cast<std::size_t>(size)) break;
    std::vector<std::uint8_t> body(c.in.begin() + static_cast<long>(pos) + 8,
                                   c.in.begin() + static_cast<long>(pos) + 8 + size);
    pos += 8 + static_cast<std::size_t>(size);
    keep = Handle(c, type, body);
  }
  c.in.erase(c.in.begin(), c.in.begin() + static_cast<long>(pos));
  return keep && !c.closing;
}

bool GameServer::Handle(Connection& c, std::int32_t type, const std::vector<std::uint8_t>& body) {
  std::shared_ptr<Net::Message> msg = registry_->Create(type);
  if (!msg) {
    Log("[GameServer.Handle] connection " + std::to_string(c.id) + ": unknown message type " +
        Hex(type) + " (" + std::to_string(body.size()) + " bytes) skipped");
    return true;
  }
  try {
    Share::Octets oc(body, Share::Octets::kDefaultCapacity);
    msg->unmarshal(oc);
    if (!oc.is_empty()) throw std::runtime_error(std::to_string(oc.Size()) + " bytes left over");
  } catch (const std::exception& e) {
    Close(c, "malformed frame: " + msg->className() + " does not read its " +
                 std::to_string(body.size()) + " bytes (" + e.what() + ")");
    return false;
  }
  Dispatch(c, *msg);
  return !c.closing;
}

void GameServer::Dispatch(Connection& c, Net::Message& msg) {
  using namespace online::msg;
  switch (msg.getType()) {
    case CLoginNew::TYPE:
      return Login(c, static_cast<CLoginNew&>(msg).userId);
    case CLogin::TYPE:
      return Login(c, static_cast<CLogin&>(msg).userId);
    case CLoginCheckPermit::TYPE:
      return Login(c, static_cast<CLoginCheckPermit&>(msg).user);
    case CCreateRole::TYPE:
      return CreateRole(c, static_cast<CCreateRole&>(msg));
    case CLoginRole::TYPE:
      return LoginRole(c, static_cast<CLoginRole&>(msg).roleId);
    case KeepAlive::TYPE:
      return;
    case role::msg::CEnterMap::TYPE:
      return EnterMap(c, static_cast<role::msg::CEnterMap&>(msg).mapCfgId);
    case role::msg::CMove::TYPE: {
      auto& m = static_cast<role::msg::CMove&>(msg);
      return Move(c, m.mapCfgId, m.x, m.z);
    }
    case role::msg::CEnteredMap::TYPE:
      Log("[GameServer.EnteredMap] connection " + std::to_string(c.id) + ": map " +
          std::to_string(static_cast<role::msg::CEnteredMap&>(msg).mapCfgId) + " loaded");
      return;
    default:
      Log("[GameServer.Dispatch] connection " + std::to_string(c.id) + ": " + msg.className() +
          " is not answered by the sample world");
  }
}

void GameServer::Login(Connection& c, const std::string& userId) {
  if (userId.empty()) {
    // No account to look up: refused, and the client goes back to its account login.
    Log("[GameServer.Login] connection " + std::to_string(c.id) +
        ": a login without a user id: code " + std::to_string(kCodeNoAccount));
    online::msg::SLogin refused;
    refused.code = kCodeNoAccount;
    refused.serverId = world_.serverId;
    Send(c, refused);
    return;
  }
  if (userId.size() > opt_.maxUserIdBytes) {
    // Neither stored nor logged: an id this long is no id the account service gives.
    Log("[GameServer.Login] connection " + std::to_string(c.id) + ": a user id of " +
        std::to_string(userId.size()) + " bytes, over the limit of " +
        std::to_string(opt_.maxUserIdBytes) + ": code " + std::to_string(kCodeNoAccount));
    online::msg::SLogin refused;
    refused.code = kCodeNoAccount;
    refused.serverId = world_.serverId;
    Send(c, refused);
    return;
  }
  c.userId = userId;
  c.roleId = 0;
  bool added = false;
  GameAccount& account = accounts_->FindOrAdd(userId, &added);
  online::msg::SLogin reply;
  reply.userId = userId;
  reply.serverId = world_.serverId;
  reply.selectRoleType = world_.selectRoleType;
  if (account.role) {
    reply.code = 0;
    reply.roleId = account.role->roleId;
    reply.roleCfgId = account.role->roleCfgId;
    reply.roleName = account.role->name;
  } else {
    reply.code = 1;
  }
  if (added) {
    dirty_ = true;
    SaveIfDirty(true);
  }
  Log("[GameServer.Login] connection " + std::to_string(c.id) + ": user " + userId +
      (account.role ? ", role " + std::to_string(account.role->roleId) + ": code 0"
                    : ", no role: code 1"));
  Send(c, reply);
}

void GameServer::CreateRole(Connection& c, const online::msg::CCreateRole& request) {
  using online::msg::SCreateRole;
  SCreateRole reply;
  reply.roleCfgId = request.roleCfgId;
  reply.roleName = request.roleName;
  reply.roleNamePinyin = request.roleNamePinyin;
  GameAccount* account = c.userId.empty() ? nullptr : accounts_->Find(c.userId);
  const std::size_t units = engine::text::Utf16Length(request.roleName);
  if (account == nullptr)
    reply.code = SCreateRole::NOT_HAVR_USER;
  else if (request.account != c.userId)
    reply.code = SCreateRole::USER_ID_ERROR;
  else if (account->role)
    reply.code = SCreateRole::ALREADY_HAVE_ROLE;
  else if (world_.roleGenders.count(request.roleCfgId) == 0)
    reply.code = SCreateRole::NOT_ALLOW_NEW_ROLE;
  else if (units == 0)
    reply.code = SCreateRole::EMPTY_NAME;
  else if (units > 7)
    reply.code = SCreateRole::EXCEED_MAX_NAME_LENGTH;
  else if (accounts_->NameTaken(request.roleName))
    reply.code = SCreateRole::DUPLICATE_NAME;
  if (reply.code == 0) {
    GameRole role;
    role.roleId = accounts_->TakeRoleId();
    role.name = request.roleName;
    role.pinyin = request.roleNamePinyin;
    role.roleCfgId = request.roleCfgId;
    role.roleType = request.roleType;
    role.info = world_.newRole;
    role.info.roleCfgId = request.roleCfgId;
    const SampleWorld::Map& map = world_.maps.at(world_.firstMap);
    role.mapCfgId = map.id;
    role.x = map.bornX;
    role.z = map.bornZ;
    reply.roleId = role.roleId;
    account->role = std::move(role);
    dirty_ = true;
    SaveIfDirty(true);
  }
  Log("[GameServer.CreateRole] connection " + std::to_string(c.id) + ": user " + c.userId +
      ", look " + std::to_string(request.roleCfgId) + ": code " + std::to_string(reply.code) +
      (reply.code == 0 ? ", role " + std::to_string(reply.roleId) : std::string()));
  Send(c, reply);
}

GameRole* GameServer::RoleOf(Connection& c) {
  if (c.roleId == 0) return nullptr;
  GameAccount* account = accounts_->Find(c.userId);
  return account && account->role && account->role->roleId == c.roleId ? &*account->role : nullptr;
}

void GameServer::LoginRole(Connection& c, std::int64_t roleId) {
  GameAccount* account = c.userId.empty() ? nullptr : accounts_->Find(c.userId);
  if (account == nullptr || !account->role || account->role->roleId != roleId) {
    Close(c, "role " + std::to_string(roleId) + " is not the role of this login");
    return;
  }
  c.roleId = roleId;
  const GameRole& r = *account->role;
  online::msg::SLoginRole login;
  login.roleId = r.roleId;
  login.roleName = r.name;
  login.roleNamePinyin = r.pinyin;
  login.roleCfgId = r.roleCfgId;
  Send(c, login);
  role::msg::SRoleInfo info;
  info.roleInfo = r.info;
  info.roleInfo.roleCfgId = r.roleCfgId;
  Send(c, info);
  role::msg::SRolePosInfo pos;
  pos.mapCfgId = r.mapCfgId;
  pos.x = r.x;
  pos.z = r.z;
  Send(c, pos);
  Send(c, online::msg::SLoginFinished());
  Log("[GameServer.LoginRole] connection " + std::to_string(c.id) + ": role " +
      std::to_string(r.roleId) + " on map " + std::to_string(r.mapCfgId));
}

void GameServer::EnterMap(Connection& c, std::int32_t mapCfgId) {
  GameRole* r = RoleOf(c);
  if (r == nullptr) {
    Log("[GameServer.EnterMap] connection " + std::to_string(c.id) + ": no role logged in");
    return;
  }
  role::msg::SEnterMap reply;
  if (world_.CanEnter(mapCfgId)) {
    const SampleWorld::Map& map = world_.maps.at(mapCfgId);
    r->mapCfgId = map.id;
    r->x = map.bornX;
    r->z = map.bornZ;
    dirty_ = true;
    SaveIfDirty(true);
  } else {
    Log("[GameServer.EnterMap] connection " + std::to_string(c.id) + ": map " +
        std::to_string(mapCfgId) + " cannot be entered; the role stays");
  }
  reply.mapCfgId = r->mapCfgId;
  reply.x = r->x;
  reply.z = r->z;
  reply.result = 0;
  Send(c, reply);
}

void GameServer::Move(Connection& c, std::int32_t mapCfgId, float x, float z) {
  GameRole* r = RoleOf(c);
  if (r == nullptr || mapCfgId != r->mapCfgId) {
    Log("[GameServer.Move] connection " + std::to_string(c.id) + ": a move on map " +
        std::to_string(mapCfgId) + " is not the role's; ignored");
    return;
  }
  r->x = x;
  r->z = z;
  dirty_ = true;
}

void GameServer::Send(Connection& c, const Net::Message& msg) {
  if (c.closing) return;
  std::vector<std::uint8_t> frame = Net::Session::BuildFrame(msg);
  c.out.insert(c.out.end(), frame.begin(), frame.end());
  if (!Flush(c)) return;
  if (c.Waiting() > opt_.maxOutputBytes)
    Close(c, std::to_string(c.Waiting()) + " bytes wait to be sent, over the limit of " +
                 std::to_string(opt_.maxOutputBytes) + ": the client does not read");
}

bool GameServer::Flush(Connection& c) {
  while (c.Waiting() > 0) {
    ssize_t n = ::send(c.fd, c.out.data() + c.outSent, c.Waiting(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      Close(c, std::string("a send failed: ") + std::strerror(errno));
      return false;
    }
    c.outSent += static_cast<std::size_t>(n);
  }
  // The sent part goes once it is most of the buffer, so each byte moves at most about twice.
  if (c.outSent == c.out.size()) {
    c.out.clear();
    c.outSent = 0;
  } else if (c.outSent > c.out.size() / 2) {
    c.out.erase(c.out.begin(), c.out.begin() + static_cast<long>(c.outSent));
    c.outSent = 0;
  }
  return true;
}

void GameServer::Close(Connection& c, const std::string& why) {
  if (c.closing) return;
  c.closing = true;
  Log("[GameServer.Close] connection " + std::to_string(c.id) + " closed: " + why);
}

void GameServer::SaveIfDirty(bool force) {
  if (!dirty_) return;
  if (!force && Now() - lastSave_ < 1.0) return;
  lastSave_ = Now();
  accounts_->Save();
  dirty_ = false;
}

}  // namespace tools
