// GameServer: the local game server of the sample world, for the run command and the tests.
//
// It listens on 127.0.0.1 only and speaks the client's own frames and message declarations
// (online.msg and role.msg). What it answers, and no more:
//   CLoginNew / CLogin / CLoginCheckPermit  SLogin: code 1 for an account without a role (the
//                                           account is created on its first login), code 0
//                                           with the role for one that has it, code 2 for a
//                                           login without a user id or with one longer than
//                                           the options allow (never stored)
//   CCreateRole                             SCreateRole: code 0 and the new role, or the refusal
//                                           code (empty name 1, longer than 7 UTF-16 units 2,
//                                           a name another role has 3, an unknown role look 5,
//                                           no login yet 6, another account's name 7, a role
//                                           already there 9)
//   CLoginRole                              SLoginRole, SRoleInfo, SRolePosInfo, SLoginFinished
//   CEnterMap                               SEnterMap: the map's birth point, result 0; a map
//                                           that cannot be entered keeps the role where it is
//   CMove                                   nothing; the position is stored for the role's map
//   CEnteredMap, KeepAlive                  nothing
// and it sends a KeepAlive to every logged-in connection at a fixed interval. Any other message
// is logged and left unanswered.
//
// The world comes from a folder (data/sample): "world.json" (the server id, the first map and
// the starting values of a new role) and the tables "tables/MapCfg.json" and
// "tables/RoleCfg.json" (maps with their birth points, role looks).
//
// Accounts live in "accounts.json" in the data folder, created when missing and rewritten
// atomically after every change, and only then (moves are written at most once a second and
// when the connection ends). The writing runs on a thread of its own, so no client waits for
// the disk; Stop waits for it. A file that cannot be read is set aside as
// "accounts.json.broken" (never overwritten) and the server starts with no accounts; the
// temporary files that a write cut short leaves beside it are deleted at load.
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
// options ("[GameServer.Method] ..."); the session key is never logged.
//
// One thread serves every connection (poll); Start and Stop are called from the owner's thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/OnlineMsg.h"
#include "net/RoleMsg.h"

namespace tools {

using GameLog = std::function<void(const std::string&)>;
// Writes a whole file; false when it could not.
using GameFileWriter = std::function<bool(const std::filesystem::path&, const std::string&)>;

// The sample world: what the server needs of the world file and the tables.
struct SampleWorld {
  struct Map {
    std::int32_t id = 0;
    std::string name;
    std::int32_t type = 0;
    float bornX = 0;
    float bornZ = 0;
  };

  std::int32_t serverId = 1;
  bool selectRoleType = false;
  std::int32_t firstMap = 0;
  role::msg::RoleInfo newRole;                       // roleCfgId is set at creation
  std::map<std::int32_t, Map> maps;                  // by id
  std::map<std::int32_t, std::int32_t> roleGenders;  // cfg.RoleCfg id -> gender

  // Reads dir/"world.json", dir/"tables/MapCfg.json" and dir/"tables/RoleCfg.json". False
  // with the reason in *error when a file is missing or broken, or the first map is no map.
  bool Load(const std::filesystem::path& dir, std::string* error);
  // Maps of type Battle (1) and Plot (2) are not entered by request.
  bool CanEnter(std::int32_t mapCfgId) const;
};

struct GameRole {
  std::int64_t roleId = 0;
  std::string name;
  std::string pinyin;
  std::int32_t roleCfgId = 0;
  std::int32_t roleType = 0;
  role::msg::RoleInfo info;
  std::int32_t mapCfgId = 0;
  float x = 0;
  float z = 0;
};

struct GameAccount {
  std::string userId;
  std::optional<GameRole> role;
};

// The accounts file of the data folder. The accounts are read and changed on the server's
// thread; Save hands a copy of the document to a writer thread of its own, which writes the
// latest one it was given (a burst of changes is one write).
class GameAccounts {
 public:
  static constexpr const char* kFileName = "accounts.json";
  static constexpr const char* kBrokenName = "accounts.json.broken";
  static constexpr std::int64_t kFirstRoleId = 10001;

  // `write` writes the file whole; none: atomically and synced (engine::FileSystem::WriteText).
  GameAccounts(std::filesystem::path dataDir, GameLog log, GameFileWriter write = {});
  // Waits for the last write.
  ~GameAccounts();
  GameAccounts(const GameAccounts&) = delete;
  GameAccounts& operator=(const GameAccounts&) = delete;

  // Deletes the temporary files of an interrupted write and reads the file; a missing one is
  // created (empty). A broken one is moved aside and the accounts start empty. False only when
  // the folder or the new file cannot be written.
  bool Load();
  // Queues every account for writing; the write follows on the writer thread.
  void Save();
  // Waits until what was queued is written; false when the last write failed.
  bool Wait();
  // True when the last write failed and nothing newer waits: the caller saves again later.
  bool Failed();

  GameAccount* Find(const std::string& userId);
  // The account of the user, made when there is none (*added tells which).
  GameAccount& FindOrAdd(const std::string& userId, bool* added = nullptr);
  GameAccount* FindByRole(std::int64_t roleId);
  bool NameTaken(const std::string& name) const;
  std::int64_t TakeRoleId() { return nextRoleId_++; }
  std::size_t Count() const { return accounts_.size(); }
  std::filesystem::path File() const { return dir_ / kFileName; }

 private:
  void Write();

  std::filesystem::path dir_;
  GameLog log_;
  GameFileWriter write_;
  std::vector<std::unique_ptr<GameAccount>> accounts_;
  std::int64_t nextRoleId_ = kFirstRoleId;

  // The writer: the newest document not written yet, and whether a write is under way.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool failed_ = false;
  bool quit_ = false;
  std::thread writer_;
};

class GameServer {
 public:
  static constexpr std::uint16_t kDefaultPort = 7000;
  // Bodies above this close the connection (the client's own frames are far smaller).
  static constexpr std::int32_t kMaxBody = 1 << 20;
  // SLogin's code for a login that names no account (neither 0 nor 1: the client logs out).
  static constexpr std::int32_t kCodeNoAccount = 2;
  // Frames waiting for a client that does not read, above which its connection is closed: far
  // above what a client that reads ever has waiting.
  static constexpr std::size_t kMaxOutputBytes = 1 << 20;
  // The longest user id a login may give (the account service's ids are a few digits).
  static constexpr std::size_t kMaxUserIdBytes = 64;

  struct Options {
    std::uint16_t port = kDefaultPort;  // 0: the system picks (see Port())
    std::filesystem::path dataDir;      // where "accounts.json" lives
    std::filesystem::path worldDir;     // data/sample
    double keepAliveSeconds = 15;       // 0: none
    // A connection that sends nothing for this many keep-alive intervals is closed (0: never;
    // no keep-alive: never). The client answers every keep-alive at once and gives up itself
    // after 60 s without one, which four intervals of 15 s match.
    int idleKeepAlives = 4;
    std::size_t maxOutputBytes = kMaxOutputBytes;
    std::size_t maxUserIdBytes = kMaxUserIdBytes;
    int socketSendBuffer = 0;       // the kernel's send buffer per connection (0: its own)
    std::function<double()> clock;  // seconds, for keep-alives and idleness; none: steady
    GameFileWriter writeFile;       // writes accounts.json; none: atomically and synced
    GameLog log;                    // every log line; none: standard output
  };

  explicit GameServer(Options options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Reads the world and the accounts and starts listening; false with the reason in Error().
  bool Start();
  // Ends every connection, writes what is not written yet and stops the thread.
  void Stop();
  std::uint16_t Port() const { return port_; }
  const std::string& Error() const { return error_; }

 private:
  struct Connection;

  void Loop();
  void Accept();
  // Reads what arrived; false when the connection is to be closed.
  bool Read(Connection& c);
  bool Handle(Connection& c, std::int32_t type, const std::vector<std::uint8_t>& body);
  void Dispatch(Connection& c, Net::Message& msg);
  void Login(Connection& c, const std::string& userId);
  void CreateRole(Connection& c, const online::msg::CCreateRole& request);
  void LoginRole(Connection& c, std::int64_t roleId);
  void EnterMap(Connection& c, std::int32_t mapCfgId);
  void Move(Connection& c, std::int32_t mapCfgId, float x, float z);
  void Send(Connection& c, const Net::Message& msg);
  // Writes what the socket takes now of the connection's output; false when the send failed.
  bool Flush(Connection& c);
  void Close(Connection& c, const std::string& why);
  double Now() const;
  GameRole* RoleOf(Connection& c);
  void SaveIfDirty(bool force);
  void Log(const std::string& line);

  Options opt_;
  std::uint16_t port_ = 0;
  std::string error_;
  SampleWorld world_;
  std::unique_ptr<GameAccounts> accounts_;
  std::unique_ptr<Net::MessageRegistry> registry_;
  int listenFd_ = -1;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::int64_t nextConnection_ = 1;
  bool dirty_ = false;
  double lastSave_ = 0;
  double lastKeepAlive_ = 0;
};

}  // namespace tools
