/*
 * Turns bytes from TCP clients into messages, hands each message to the handler registered for its
 * type, and sends replies and account writes back out, all from one poll loop on its own thread.
 * Input passes through Read, Handle and Dispatch; output passes through Send into the connection's
 * buffer and through Flush into the socket. Close only marks a connection, and the sweep at the
 * end of a loop round closes its descriptor, tells the modules and erases it, so references held
 * further up the stack stay valid. While a handler, a round or a module's clean-up runs, current_
 * names its connection, which is how Changed knows whose account to write. Start prepares
 * everything before the thread begins, and Stop joins the thread before it touches the
 * connections.
 */
#include "common/GameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "common/game_server/SafeText.h"
#include "engine/Octets.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "net/Session.h"

namespace tools {

namespace {

// The type is shown as its unsigned bit pattern: 26 gives 0x1a and -1 gives 0xffffffff.
std::string Hex(std::int32_t type) {
  std::ostringstream s;
  s << "0x" << std::hex << static_cast<std::uint32_t>(type);
  return s.str();
}

// The places while no module keeps them: nowhere, and no move.
class NoPlaces final : public GamePlaces {
 public:
  GamePlace PlaceOf(const GameRole&) const override { return {}; }
  bool MoveTo(GameRole&, const GamePlace&) override { return false; }
};

// The roles' values while no module keeps them: the world's new-role values.
class NewRoleInfos final : public GameRoleInfos {
 public:
  explicit NewRoleInfos(const SampleWorld& world) : world_(world) {}
  // Works on a copy of the world's values, so setting the role's own configuration id leaves the
  // shared ones as they were.
  role::msg::RoleInfo InfoOf(const GameRole& role) const override {
    role::msg::RoleInfo info = world_.newRole;
    info.roleCfgId = role.roleCfgId;
    return info;
  }

 private:
  // Held by reference, so the world must outlive this object; in GameServer, world_ is declared
  // before newRoleInfos_ and is therefore destroyed after it.
  const SampleWorld& world_;
};

}  // namespace

// --- The server ------------------------------------------------------------------------------

struct GameServer::Connection : GameConnection {
  int fd = -1;
  // Received bytes that do not make a whole frame yet; Read takes complete frames off the front
  // and keeps the rest for the next arrival.
  std::vector<std::uint8_t> in;
  std::vector<std::uint8_t> out;  // frames not sent yet, from outSent on
  // Never larger than out.size(), or the subtraction in Waiting would wrap.
  std::size_t outSent = 0;
  double lastHeard = 0;  // when the client last sent a byte
  // Once set it stays set: Send drops new messages, the loop stops reading, and the sweep removes
  // the connection.
  bool closing = false;

  std::size_t Waiting() const { return out.size() - outSent; }
};

GameServer::GameServer(Options options) : opt_(std::move(options)) {}

// Stop may have run already; a second run finds no joinable thread, no connections and descriptors
// of -1, so nothing is closed twice.
GameServer::~GameServer() {
  Stop();
}

double GameServer::Now() const {
  return ClockSeconds();
}

// Every line of every module passes here: what a client sent (a command, a name, a user id)
// reaches the log with its control and direction characters written out, so that it forges no
// line and sends the terminal that reads the log nothing.
void GameServer::Log(const std::string& line) {
  const std::string safe = EscapedForLog(line);
  if (opt_.log)
    opt_.log(safe);
  else
    std::cout << safe << "\n" << std::flush;
}

// The order matters: the modules need the registry and the account store to exist when they
// install, and the thread starts last, once all it uses is in place. Every false return leaves its
// reason in error_.
bool GameServer::Start() {
  std::string why;
  if (!world_.Load(opt_.worldDir, &why, [this](const std::string& l) { Log(l); })) {
    error_ = "the world in " + opt_.worldDir.string() + " cannot be read: " + why;
    return false;
  }
  // Only created here, because Accounts() dereferences it and a module may ask for it while
  // installing; the accounts themselves are read after the modules are in.
  accounts_ = std::make_unique<GameAccounts>(
      opt_.dataDir, [this](const std::string& l) { Log(l); }, opt_.writeFile);
  registry_ = std::make_unique<Net::MessageRegistry>();
  families_.clear();
  handlers_.clear();
  loginParts_.clear();
  mapParts_.clear();
  // The keepers may belong to the modules of an earlier start, so the pointers go before those
  // modules are destroyed. A keeper left over would also make KeepsPlaces or KeepsRoleInfos throw
  // when the new modules install.
  places_ = nullptr;
  infos_ = nullptr;
  ForgetKeepers();
  modules_.clear();
  // The core's own message: the client's answer to a keep-alive needs nothing.
  Speaks(online::msg::Register);
  On<online::msg::KeepAlive>([](GameConnection&, const online::msg::KeepAlive&) {});
  try {
    // The built-in modules install first, so a module from the options that claims a message type
    // already handled makes AddHandler throw, and Start fails.
    const std::vector<GameModuleRow>* tables[] = {&GameModules(), &opt_.moreModules};
    for (const std::vector<GameModuleRow>* table : tables)
      for (const GameModuleRow& row : *table) {
        // The module is owned by the list before Install runs, so whatever it registers about
        // itself still refers to a living object if Install throws halfway.
        modules_.push_back(row.make());
        modules_.back()->Install(*this);
      }
  } catch (const std::exception& e) {
    error_ = std::string("the modules cannot be installed: ") + e.what();
    return false;
  }
  if (!accounts_->Load()) {
    error_ = "the accounts in " + opt_.dataDir.string() + " cannot be kept";
    return false;
  }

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
  // With port 0 in the options the kernel picks a free port, so the real one is read back from the
  // socket for Port().
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Stop writes a byte here to wake the loop out of poll at once instead of after its timeout.
  if (::pipe2(wake_, O_CLOEXEC) != 0) {
    error_ = std::string("no wake pipe: ") + std::strerror(errno);
    return false;
  }
  stopping_ = false;
  listenPaused_ = false;
  // Counting from now puts the first keep-alive a full interval after the start.
  lastSave_ = lastKeepAlive_ = Now();
  thread_ = std::thread([this] { Loop(); });
  return true;
}

void GameServer::Stop() {
  if (thread_.joinable()) {
    // Set before the byte is written, so the loop finds the flag when the byte wakes it.
    stopping_ = true;
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &b, 1);
    thread_.join();
  }
  // The loop thread has ended by now, so the connections can be taken apart from the owner's
  // thread. This comes before the save, so what modules change in ConnectionClosed is still
  // written.
  for (auto& c : connections_) {
    if (c->fd >= 0) ::close(c->fd);
    c->closing = true;  // nothing more is sent on it
    Ended(*c);
  }
  connections_.clear();
  // There is no store when Start never ran or failed to read the world.
  if (accounts_) {
    // The last write has every account built anew, so nothing a module changed unnamed is lost.
    if (dirty_) everyAccount_ = true;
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

// Each round polls, serves sockets, sends keep-alives, lets every logged-in role tick, marks
// silent connections, sweeps the marked ones and finally saves. Connections are erased in the
// sweep alone, so indexes and references hold until then.
void GameServer::Loop() {
  // For example, intervals of 10 s with 3 allowed give a limit of 30 s; a zero or negative value
  // in either option turns the limit off.
  const double idleLimit = opt_.keepAliveSeconds > 0 && opt_.idleKeepAlives > 0
                               ? opt_.keepAliveSeconds * opt_.idleKeepAlives
                               : 0;
  while (!stopping_) {
    // Rebuilt every round with a fixed layout: the wake pipe at 0, the listener at 1 and
    // connection i at i + 2, which the loop below relies on.
    std::vector<pollfd> fds;
    fds.push_back({wake_[0], POLLIN, 0});
    if (listenPaused_ && Now() - pausedAt_ >= 1.0) ResumeListening("a second has passed");
    // A negative descriptor is one poll passes over: the resting listener keeps its place.
    fds.push_back({listenPaused_ ? -1 : listenFd_, POLLIN, 0});
    // Writability is asked for only while output waits; an idle socket is nearly always writable,
    // and poll would otherwise return at once every time.
    for (auto& c : connections_)
      fds.push_back({c->fd, static_cast<short>(POLLIN | (c->Waiting() > 0 ? POLLOUT : 0)), 0});
    // At most 200 ms, so ticks and delayed saves happen without traffic. A keep-alive of 0.05 s
    // lowers it to 50 ms, and the floor of 1 ms keeps a tiny interval from becoming a zero timeout
    // that spins.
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
        // A failed Flush has already marked the connection through Close, so its input is not
        // looked at any more.
        if ((events & POLLOUT) && !c.closing && !Flush(c)) continue;
        // Hang-ups and errors go through Read as well, since recv is what reports the end of the
        // stream or the error.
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
    for (std::size_t i = 0; i < connections_.size(); ++i) {
      Connection& c = *connections_[i];
      if (c.closing || c.roleId == 0) continue;
      GameRole* role = RoleOf(c);
      if (role == nullptr) continue;
      // Lets a Changed call made during the tick mark this connection's account alone.
      current_ = &c;
      // An exception leaving the thread's function would end the whole process; here it costs this
      // connection one round.
      try {
        Ticked(c, *role);
      } catch (const std::exception& e) {
        Log("[GameServer.Loop] connection " + std::to_string(c.id) +
            ": a round failed: " + e.what());
      }
      current_ = nullptr;
    }
    if (idleLimit > 0) {
      for (auto& c : connections_) {
        // This also covers connections that have not logged in: they get no keep-alive, so they
        // must send something by themselves within the limit, counted from their acceptance.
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
        // Runs before the erase, while the modules can still read the connection's ids.
        Ended(**it);
        // What the role did last (a move written soon) goes out with the connection's end.
        if (!(*it)->userId.empty()) accounts_->Changed((*it)->userId);
        it = connections_.erase(it);
        if (listenPaused_) ResumeListening("a connection ended");
        SaveIfDirty(true);
      } else {
        ++it;
      }
    }
    // Picks up changes that were marked for a later write, at most about once a second.
    if (now - lastSave_ >= 1.0) {
      if (accounts_->Failed()) dirty_ = true;  // tried again once a second
      SaveIfDirty(false);
    }
  }
}

void GameServer::Ended(Connection& c) {
  current_ = &c;
  // Each module has its own try block, so one that throws does not keep the others from forgetting
  // the connection.
  for (auto& module : modules_) {
    try {
      module->ConnectionClosed(c);
    } catch (const std::exception& e) {
      Log("[GameServer.Ended] connection " + std::to_string(c.id) +
          ": a module's end of it failed: " + e.what());
    }
  }
  current_ = nullptr;
}

// Takes one connection per call; if more are queued, the listener is still readable and the next
// poll reports it again.
void GameServer::Accept() {
  // An accept function from the options replaces the system call, and its failures are read the
  // same way: a negative result with the reason in errno.
  const int fd = opt_.accept ? opt_.accept(listenFd_)
                             : ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    // Out of descriptors (or of the kernel's memory for one): the waiting connection stays in
    // the listener's queue, which stays readable, so polling it again would only spin. The
    // listener rests until a connection ends and frees a descriptor, or a second has passed.
    if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
      listenPaused_ = true;
      pausedAt_ = Now();
      Log(std::string("[GameServer.Accept] no connection can be taken (") + std::strerror(error) +
          "): the listener waits until a descriptor is free");
    }
    return;
  }
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len);
  // Sends small frames at once instead of letting the kernel hold them back to join them with
  // later ones.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (opt_.socketSendBuffer > 0)
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &opt_.socketSendBuffer, sizeof opt_.socketSendBuffer);
  auto c = std::make_unique<Connection>();
  // Ids count up from 1 and are not reused, unlike descriptors, so a log line names one connection
  // clearly.
  c->id = nextConnection_++;
  c->fd = fd;
  c->lastHeard = Now();
  Log("[GameServer.Accept] connection " + std::to_string(c->id) +
      " from 127.0.0.1:" + std::to_string(ntohs(peer.sin_port)));
  connections_.push_back(std::move(c));
}

void GameServer::ResumeListening(const char* why) {
  // Only the flag changes; the listener is polled again when the loop next builds its descriptor
  // list.
  listenPaused_ = false;
  Log(std::string("[GameServer.Accept] the listener takes connections again: ") + why);
}

// Does a single recv per round, so a client that sends without pause cannot keep the others
// waiting; what is left makes the next poll return.
bool GameServer::Read(Connection& c) {
  std::uint8_t buf[16384];
  ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  // Zero means the peer has closed its side, and a negative value here is a real error, as the
  // harmless ones returned above.
  if (n <= 0) {
    Log("[GameServer.Read] connection " + std::to_string(c.id) + " ended");
    return false;
  }
  c.lastHeard = Now();
  c.in.insert(c.in.end(), buf, buf + n);
  std::size_t pos = 0;
  bool keep = true;
  // A frame is an 8-byte header, the type and then the body length, followed by the body. With 30
  // bytes buffered and a first body of 12, that frame takes 20; the remaining 10 hold the next
  // header, and if its body is also 12 long they stay until 10 more arrive.
  while (keep && c.in.size() - pos >= 8) {
    Share::Octets head(std::vector<std::uint8_t>(c.in.begin() + static_cast<long>(pos),
                                                 c.in.begin() + static_cast<long>(pos) + 8),
                       8 + 16);
    const std::int32_t type = head.pop_int();
    const std::int32_t size = head.pop_int();
    // Checked before the length is used, so a negative value is never cast to a huge size and no
    // client can make the buffer wait for an enormous body.
    if (size < 0 || size > kMaxBody) {
      Close(c, "malformed frame: type " + Hex(type) + " with body length " + std::to_string(size));
      return false;
    }
    // pos still points at the header, so the header is read again once more bytes are in.
    if (c.in.size() - pos < 8 + static_cast<std::size_t>(size)) break;
    std::vector<std::uint8_t> body(c.in.begin() + static_cast<long>(pos) + 8,
                                   c.in.begin() + static_cast<long>(pos) + 8 + size);
    pos += 8 + static_cast<std::size_t>(size);
    keep = Handle(c, type, body);
  }
  // Consumed frames are removed in one go after the loop, which moves the remaining bytes once
  // rather than once per frame.
  c.in.erase(c.in.begin(), c.in.begin() + static_cast<long>(pos));
  return keep && !c.closing;
}

bool GameServer::Handle(Connection& c, std::int32_t type, const std::vector<std::uint8_t>& body) {
  std::shared_ptr<Net::Message> msg = registry_->Create(type);
  if (!msg) {
    Log("[GameServer.Handle] connection " + std::to_string(c.id) + ": unknown message type " +
        Hex(type) + " (" + std::to_string(body.size()) + " bytes) skipped");
    // The body was already cut off by its length, so the stream is still aligned and the next
    // frame can be read.
    return true;
  }
  try {
    Share::Octets oc(body, Share::Octets::kDefaultCapacity);
    msg->unmarshal(oc);
    // Leftover bytes mean that client and server disagree about the message's layout, so this
    // counts as malformed just like a body that is too short.
    if (!oc.is_empty()) throw std::runtime_error(std::to_string(oc.Size()) + " bytes left over");
  } catch (const std::exception& e) {
    Close(c, "malformed frame: " + msg->className() + " does not read its " +
                 std::to_string(body.size()) + " bytes (" + e.what() + ")");
    return false;
  }
  // The message is released when Handle returns, so a handler must copy whatever it wants to keep.
  Dispatch(c, *msg);
  return !c.closing;
}

void GameServer::Dispatch(Connection& c, const Net::Message& msg) {
  auto it = handlers_.find(msg.getType());
  if (it == handlers_.end()) {
    Log("[GameServer.Dispatch] connection " + std::to_string(c.id) + ": " + msg.className() +
        " is not answered by the sample world");
    return;
  }
  current_ = &c;
  // A handler that throws is logged and its connection stays open; only an unreadable frame or an
  // explicit Close ends it.
  try {
    it->second.handler(c, msg);
  } catch (const std::exception& e) {
    Log("[GameServer.Dispatch] connection " + std::to_string(c.id) + ": " + it->second.name +
        " failed: " + e.what());
  }
  current_ = nullptr;
}

// --- What the modules see ----------------------------------------------------------------------

void GameServer::AddHandler(std::int32_t type, const std::string& name, Handler handler) {
  // emplace leaves an existing entry alone, so on a duplicate type the iterator points at the
  // first holder and the error can name both. Thrown during Install, it makes Start fail.
  auto [it, added] = handlers_.emplace(type, Entry{name, std::move(handler)});
  if (!added)
    throw std::logic_error("[GameServer.AddHandler] " + name + " (" + Hex(type) +
                           ") has a handler already: " + it->second.name);
}

void GameServer::Speaks(Family family) {
  // Several modules may ask for the same family; the set lets its messages be registered only the
  // first time.
  if (families_.insert(family).second) family(*registry_);
}

void GameServer::OnRoleLogin(std::function<void(GameConnection&, const GameRole&)> part) {
  // Parts run in the order they were added, which follows the order in which the modules were
  // installed.
  loginParts_.push_back(std::move(part));
}

void GameServer::OnMapEntered(
    std::function<void(GameConnection&, const GameRole&, std::int32_t)> part) {
  mapParts_.push_back(std::move(part));
}

// Naming the same keeper again is accepted; a second, different one throws, because two owners of
// the places could contradict each other.
void GameServer::KeepsPlaces(GamePlaces& keeper) {
  if (places_ != nullptr && places_ != &keeper)
    throw std::logic_error("[GameServer.KeepsPlaces] the places have a keeper already");
  places_ = &keeper;
}

void GameServer::KeepsRoleInfos(GameRoleInfos& keeper) {
  if (infos_ != nullptr && infos_ != &keeper)
    throw std::logic_error("[GameServer.KeepsRoleInfos] the role values have a keeper already");
  infos_ = &keeper;
}

// Gives null unless the connection has a role id, its account exists and that account's present
// role has the same id. The pointer leads into the account itself, so changes made through it are
// changes to the account and need a Changed call to be written.
GameRole* GameServer::RoleOf(GameConnection& c) {
  if (c.roleId == 0) return nullptr;
  GameAccount* account = accounts_->Find(c.userId);
  return account && account->role && account->role->roleId == c.roleId ? &*account->role : nullptr;
}

void GameServer::RoleLoggedIn(GameConnection& c, const GameRole& role) {
  for (const auto& part : loginParts_) part(c, role);
}

void GameServer::MapEntered(GameConnection& c, const GameRole& role, std::int32_t mapCfgId) {
  for (const auto& part : mapParts_) part(c, role, mapCfgId);
}

GamePlaces& GameServer::Places() {
  // One stateless object serves every caller, so callers need no null check when no module keeps
  // the places.
  static NoPlaces none;
  return places_ != nullptr ? *places_ : none;
}

const GameRoleInfos& GameServer::RoleInfos() {
  if (infos_ != nullptr) return *infos_;
  // Built on first use and then kept; a keeper that registers later still takes precedence through
  // the check above.
  if (!newRoleInfos_) newRoleInfos_ = std::make_unique<NewRoleInfos>(world_);
  return *newRoleInfos_;
}

void GameServer::Changed(Write when) {
  // While WriteHeld answers true, nothing is marked here, not even dirty_.
  if (WriteHeld(when)) return;
  dirty_ = true;
  // A handler or a round changes the account of its own connection; a change made outside
  // them has every account written.
  if (current_ != nullptr && !current_->userId.empty())
    accounts_->Changed(current_->userId);
  else
    everyAccount_ = true;
  if (when == Write::Now) SaveIfDirty(true);
}

void GameServer::Send(GameConnection& to, const Net::Message& msg) {
  // The cast holds because Accept creates every connection as a Connection.
  Connection& c = static_cast<Connection&>(to);
  if (c.closing) return;
  std::vector<std::uint8_t> frame = Net::Session::BuildFrame(msg);
  c.out.insert(c.out.end(), frame.begin(), frame.end());
  // Tries the socket straight away; whatever it does not take stays buffered until poll reports
  // the socket writable.
  if (!Flush(c)) return;
  // Measured after the flush, so only bytes the socket refused count, and exactly the limit is
  // still allowed.
  if (c.Waiting() > opt_.maxOutputBytes)
    Close(c, std::to_string(c.Waiting()) + " bytes wait to be sent, over the limit of " +
                 std::to_string(opt_.maxOutputBytes) + ": the client does not read");
}

bool GameServer::Flush(Connection& c) {
  while (c.Waiting() > 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // end the process, and MSG_DONTWAIT makes a full socket return at once.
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
    // With 100 bytes buffered and 60 sent, the last 40 move to the front; with only 40 sent,
    // nothing moves yet.
    c.out.erase(c.out.begin(), c.out.begin() + static_cast<long>(c.outSent));
    c.outSent = 0;
  }
  return true;
}

void GameServer::Close(GameConnection& to, const std::string& why) {
  Connection& c = static_cast<Connection&>(to);
  // The first reason is the one logged; later calls for the same connection do nothing.
  if (c.closing) return;
  c.closing = true;
  Log("[GameServer.Close] connection " + std::to_string(c.id) + " closed: " + why);
}

void GameServer::SaveIfDirty(bool force) {
  if (!dirty_) return;
  // force skips the one-second spacing but not the check for changes above.
  if (!force && Now() - lastSave_ < 1.0) return;
  lastSave_ = Now();
  if (everyAccount_)
    accounts_->Save();
  else
    accounts_->SaveChanged();
  // The flags are cleared without waiting for the disk; if the write fails, the loop learns it
  // from accounts_->Failed() and sets dirty_ again.
  everyAccount_ = false;
  dirty_ = false;
}

}  // namespace tools
