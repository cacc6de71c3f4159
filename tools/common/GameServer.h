// GameServer: the local game server of the sample world, for the run command and the tests.
//
// It listens on 127.0.0.1 only and speaks the client's own frames and message declarations.
// This is its core: listening, frames, connections, the accounts store and the keep-alive.
// What it answers lives in its modules, one file per feature in common/game_server/ (see
// GameCore.h), installed from the one table of GameModules.cpp:
//   online  the login (SLogin codes 0, 1 and 2), role creation and the role's login
//           (OnlineModule.cpp)
//   role    the role's values, its map entry and moves; it keeps the roles' places and
//           reports a loaded map to the others (RoleModule.cpp)
//   world   the spots and NPCs of a loaded map and the teleports through spots
//           (WorldModule.cpp)
//   guide   the functions open at the role's level and the forced guides it has not
//           finished (GuideModule.cpp)
// The core answers the client's KeepAlive with nothing and sends a KeepAlive to every
// logged-in connection at a fixed interval. A message of a family the modules speak that no
// module answers is logged and left unanswered.
//
// The world comes from a folder (data/sample, see SampleWorld.h). Accounts live in
// "accounts.json" in the data folder (its format is in GameAccounts.h), created when missing
// and rewritten atomically after every change, and only then (moves are written at most once a
// second and when the connection ends), on a thread of its own, so no client waits for the
// disk; Stop waits for it. A change that a handler or a module's round makes is its
// connection's account's: only that account's part is built again, so a write costs the same
// however many accounts there are.
//
// A connection that ends, for whatever reason, is forgotten by every module
// (GameModule::ConnectionClosed), so the server's memory does not grow with the connections
// that came and went.
//
// No client holds the others up: sends never block. Frames that a client does not read wait in
// its connection's output buffer; a connection whose buffer grows past the options' limit is
// closed with a log line. A connection silent for longer than the keep-alive allows (a number
// of keep-alive intervals without a byte from the client, which answers every keep-alive) is
// closed too, so half-open connections do not pile up.
//
// A frame that cannot be read (a negative or oversized length, a body that its message does
// not read exactly) closes that connection with a log line; the server goes on. A frame of a
// type the server does not know is logged and skipped. Log lines go to the log function of the
// options ("[GameServer.Method] ...", "[OnlineModule.Method] ..."); the session key is never
// logged.
//
// Out of file descriptors, the listener rests (the waiting connection stays queued) until a
// connection ends or a second has passed, rather than waking the loop at once again and again.
//
// One thread serves every connection (poll); Start and Stop are called from the owner's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/game_server/GameCore.h"

namespace Net {
class MessageRegistry;
}

namespace tools {

class GameServer final : private GameCore {
 public:
  using Options = GameServerOptions;
  static constexpr std::uint16_t kDefaultPort = Options::kDefaultPort;
  // Bodies above this close the connection (the client's own frames are far smaller).
  static constexpr std::int32_t kMaxBody = 1 << 20;
  static constexpr std::int32_t kCodeNoAccount = kLoginCodeNoAccount;
  static constexpr std::size_t kMaxOutputBytes = Options::kMaxOutputBytes;
  static constexpr std::size_t kMaxUserIdBytes = Options::kMaxUserIdBytes;

  explicit GameServer(Options options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Reads the world, installs the modules, reads the accounts and starts listening; false
  // with the reason in Error().
  bool Start();
  // Ends every connection, writes what is not written yet and stops the thread.
  void Stop();
  std::uint16_t Port() const { return port_; }
  const std::string& Error() const { return error_; }

 private:
  struct Connection;
  struct Entry {
    std::string name;
    Handler handler;
  };

  // GameCore
  void AddHandler(std::int32_t type, const std::string& name, Handler handler) override;
  void Speaks(Family family) override;
  void OnRoleLogin(std::function<void(GameConnection&, const GameRole&)> part) override;
  void OnMapEntered(
      std::function<void(GameConnection&, const GameRole&, std::int32_t)> part) override;
  void KeepsPlaces(GamePlaces& keeper) override;
  void KeepsRoleInfos(GameRoleInfos& keeper) override;
  const GameServerOptions& ServerOptions() const override { return opt_; }
  const SampleWorld& World() const override { return world_; }
  GameAccounts& Accounts() override { return *accounts_; }
  GameRole* RoleOf(GameConnection& c) override;
  void RoleLoggedIn(GameConnection& c, const GameRole& role) override;
  void MapEntered(GameConnection& c, const GameRole& role, std::int32_t mapCfgId) override;
  GamePlaces& Places() override;
  const GameRoleInfos& RoleInfos() override;
  void Send(GameConnection& c, const Net::Message& msg) override;
  void Close(GameConnection& c, const std::string& why) override;
  void Changed(Write when) override;
  void Log(const std::string& line) override;

  void Loop();
  void Accept();
  void ResumeListening(const char* why);
  // Reads what arrived; false when the connection is to be closed.
  bool Read(Connection& c);
  bool Handle(Connection& c, std::int32_t type, const std::vector<std::uint8_t>& body);
  void Dispatch(Connection& c, const Net::Message& msg);
  // The modules forget the connection, which has closed (GameModule::ConnectionClosed).
  void Ended(Connection& c);
  // Writes what the socket takes now of the connection's output; false when the send failed.
  bool Flush(Connection& c);
  void SaveIfDirty(bool force);
  double Now() const;

  GameServerOptions opt_;
  std::uint16_t port_ = 0;
  std::string error_;
  SampleWorld world_;
  std::unique_ptr<GameAccounts> accounts_;
  std::unique_ptr<Net::MessageRegistry> registry_;
  std::set<Family> families_;
  std::map<std::int32_t, Entry> handlers_;
  std::vector<std::function<void(GameConnection&, const GameRole&)>> loginParts_;
  std::vector<std::function<void(GameConnection&, const GameRole&, std::int32_t)>> mapParts_;
  GamePlaces* places_ = nullptr;
  GameRoleInfos* infos_ = nullptr;
  std::unique_ptr<GameRoleInfos> newRoleInfos_;  // the values while no module keeps them
  std::vector<std::unique_ptr<GameModule>> modules_;
  int listenFd_ = -1;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::int64_t nextConnection_ = 1;
  bool listenPaused_ = false;  // out of descriptors: the listener rests (see Accept)
  double pausedAt_ = 0;
  bool dirty_ = false;
  bool everyAccount_ = false;      // a change no connection's own: every account is built
  Connection* current_ = nullptr;  // whose handler or round runs now
  double lastSave_ = 0;
  double lastKeepAlive_ = 0;
};

}  // namespace tools
