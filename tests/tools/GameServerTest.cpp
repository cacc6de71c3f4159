// The local game server's decisions, over real frames on 127.0.0.1 (a port the system picks):
// the accounts file and its codes 0 and 1, role creation and its refusals, the role's login,
// map entry and moves, and bad frames, which close only their own connection; and hostile
// clients (ones that never read, ones that fall silent, over-long user ids), which hold no one
// else up. The server's clock is the test's: keep-alives and idleness move only when it does.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "common/GameServer.h"
#include "common/game_server/SafeText.h"
#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Octets.h"
#include "features/faction/FactionActivityMsg.h"
#include "features/faction/FactionMsg.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/role/PasswordMsg.h"
#include "features/tasks/GuideMsg.h"
#include "features/world/NpcMsg.h"
#include "features/world/SpotMsg.h"
#include "net/GmMsg.h"
#include "net/OnlineMsg.h"
#include "net/RoleMsg.h"
#include "net/Session.h"

namespace game_server_test {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tools::GameServer;
namespace om = online::msg;
namespace rm = role::msg;
namespace sm = spot::msg;
namespace nm = npc::msg;
namespace gm = guide::msg;

constexpr auto kWait = 10s;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A client connection that speaks frames; every read and send waits at most kWait. A receive
// buffer size other than 0 is set before the connection is made, so it bounds what the server
// can push to a client that does not read.
class Client {
 public:
  explicit Client(int port, int receiveBuffer = 0) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0)
      ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    timeval tv{std::chrono::duration_cast<std::chrono::seconds>(kWait).count(), 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    connected = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Client() { ::close(fd); }
  void Raw(const std::vector<std::uint8_t>& bytes) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  void Send(const Net::Message& m) { Raw(Net::Session::BuildFrame(m)); }
  // The next frame's type and body; none when the connection ended or nothing came.
  std::optional<std::pair<std::int32_t, std::vector<std::uint8_t>>> Frame() {
    std::vector<std::uint8_t> head;
    if (!Take(8, head)) return std::nullopt;
    Share::Octets h(head, 8 + 16);
    std::int32_t type = h.pop_int(), size = h.pop_int();
    std::vector<std::uint8_t> body;
    if (size < 0 || !Take(static_cast<std::size_t>(size), body)) return std::nullopt;
    return std::make_pair(type, body);
  }
  // The next frame that is not a keep-alive, read as M (null when it is something else).
  template <class M>
  std::shared_ptr<M> Expect() {
    for (;;) {
      auto f = Frame();
      if (!f) return nullptr;
      if (f->first == om::KeepAlive::TYPE && M::TYPE != om::KeepAlive::TYPE) continue;
      if (f->first != M::TYPE) return nullptr;
      auto m = std::make_shared<M>();
      Share::Octets body(f->second, Share::Octets::kDefaultCapacity);
      m->unmarshal(body);
      return body.is_empty() ? m : nullptr;
    }
  }
  // True once the server has closed the connection.
  bool Ended() {
    std::vector<std::uint8_t> scratch;
    while (Take(1, scratch)) scratch.clear();
    return eof;
  }

  int fd = -1;
  bool connected = false;

 private:
  bool Take(std::size_t n, std::vector<std::uint8_t>& out) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (buffer.size() < n) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd p{fd, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      std::uint8_t b[4096];
      ssize_t got = ::recv(fd, b, sizeof b, 0);
      if (got <= 0) {
        eof = true;
        return false;
      }
      buffer.insert(buffer.end(), b, b + got);
    }
    out.assign(buffer.begin(), buffer.begin() + static_cast<long>(n));
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<long>(n));
    return true;
  }
  std::vector<std::uint8_t> buffer;
  bool eof = false;
};

// A module that logs each connection the server tells it has ended.
class EndsLogged final : public tools::GameModule {
 public:
  void Install(tools::GameCore& core) override { core_ = &core; }
  void ConnectionClosed(const tools::GameConnection& c) override {
    core_->Log("[EndsLogged] connection " + std::to_string(c.id) + " forgotten");
  }

 private:
  tools::GameCore* core_ = nullptr;
};

std::unique_ptr<tools::GameModule> MakeEndsLogged() {
  return std::make_unique<EndsLogged>();
}

class GameServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("game_server_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    world = root / "world";
    data = root / "data";
    WriteFile(world / "world.json", R"({"serverId": 3, "firstMap": 1,
      "newRole": {"level": 1, "copper": 500, "vigour": 20}})");
    WriteFile(world / "tables" / "MapCfg.json", R"([
      {"id": 1, "name": "镇", "type": 0, "ifMainMap": true, "bornX": 2.5, "bornZ": -4},
      {"id": 2, "name": "林", "type": 0, "ifMainMap": true, "bornX": 7, "bornZ": 8},
      {"id": 5, "name": "战场", "type": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(world / "tables" / "RoleCfg.json",
              R"([{"id": 1, "gender": 1}, {"id": 2, "gender": 2}])");
  }
  void TearDown() override {
    server.reset();
    fs::remove_all(root);
  }

  void Start(double keepAlive = 0, const std::function<void(GameServer::Options&)>& tweak = {}) {
    GameServer::Options o;
    o.port = 0;
    o.dataDir = data;
    o.worldDir = world;
    o.keepAliveSeconds = keepAlive;
    o.clock = [this] { return now.load(); };
    o.log = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex);
      lines.push_back(line);
      changed.notify_all();
    };
    if (tweak) tweak(o);
    server = std::make_unique<GameServer>(o);
    ASSERT_TRUE(server->Start()) << server->Error();
  }
  void Restart() {
    server.reset();
    Start();
  }
  bool WaitForLog(const std::string& text, int times = 1) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, kWait, [&] {
      int seen = 0;
      for (const auto& l : lines)
        if (l.find(text) != std::string::npos) ++seen;
      return seen >= times;
    });
  }
  std::string Log() {
    std::lock_guard<std::mutex> lock(mutex);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }

  std::shared_ptr<om::SLogin> Login(Client& c, const std::string& user) {
    om::CLoginNew m;
    m.userId = user;
    m.sessionKey = "never-logged";
    c.Send(m);
    return c.Expect<om::SLogin>();
  }
  static om::CCreateRole Creation(const std::string& user, const std::string& name,
                                  int roleCfgId = 1) {
    om::CCreateRole m;
    m.roleCfgId = roleCfgId;
    m.roleName = name;
    m.roleNamePinyin = "pin1 yin1";
    m.account = user;
    return m;
  }
  // Logs in, creates the role and returns its id.
  std::int64_t NewRole(Client& c, const std::string& user, const std::string& name) {
    auto login = Login(c, user);
    if (!login || login->code != 1) return 0;
    c.Send(Creation(user, name));
    auto created = c.Expect<om::SCreateRole>();
    return created && created->code == 0 ? created->roleId : 0;
  }

  // Logs a new role of the user in and reads its login; its id, 0 when that fails.
  std::int64_t LoggedInRole(Client& c, const std::string& user, const std::string& name = "行者") {
    std::int64_t roleId = NewRole(c, user, name);
    if (roleId == 0) return 0;
    om::CLoginRole req;
    req.roleId = roleId;
    c.Send(req);
    if (!c.Expect<om::SLoginRole>() || !c.Expect<rm::SRoleInfo>() ||
        !c.Expect<rm::SRolePosInfo>() || !c.Expect<gm::SFunctions>() ||
        !c.Expect<om::SLoginFinished>())
      return 0;
    return roleId;
  }

  fs::path root, world, data;
  std::atomic<double> now{1000};  // the server's clock, in seconds
  std::unique_ptr<GameServer> server;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> lines;
};

TEST_F(GameServerTest, ANewAccountGetsCode1CreatesItsRoleLogsInAndKeepsItAcrossARestart) {
  Start();
  EXPECT_TRUE(fs::exists(data / "accounts.json"));  // made at start
  std::int64_t roleId = 0;
  {
    Client c(server->Port());
    ASSERT_TRUE(c.connected);
    auto login = Login(c, "u1");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->code, 1);
    EXPECT_EQ(login->userId, "u1");
    EXPECT_EQ(login->serverId, 3);
    EXPECT_FALSE(login->selectRoleType);
    c.Send(Creation("u1", "张三丰", 2));
    auto created = c.Expect<om::SCreateRole>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->code, 0);
    EXPECT_EQ(created->roleCfgId, 2);
    EXPECT_EQ(created->roleName, "张三丰");
    roleId = created->roleId;
    EXPECT_GT(roleId, 0);

    om::CLoginRole req;
    req.roleId = roleId;
    c.Send(req);
    auto role = c.Expect<om::SLoginRole>();
    ASSERT_TRUE(role);
    EXPECT_EQ(role->roleId, roleId);
    EXPECT_EQ(role->roleName, "张三丰");
    EXPECT_EQ(role->roleNamePinyin, "pin1 yin1");
    EXPECT_EQ(role->roleCfgId, 2);
    auto info = c.Expect<rm::SRoleInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->roleInfo.level, 1);
    EXPECT_EQ(info->roleInfo.copper, 500);
    EXPECT_EQ(info->roleInfo.vigour, 20);
    EXPECT_EQ(info->roleInfo.roleCfgId, 2);
    auto pos = c.Expect<rm::SRolePosInfo>();
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->mapCfgId, 1);  // the first map, at its birth point
    EXPECT_FLOAT_EQ(pos->x, 2.5f);
    EXPECT_FLOAT_EQ(pos->z, -4.0f);
    auto functions = c.Expect<gm::SFunctions>();  // the world has no function table
    ASSERT_TRUE(functions);
    EXPECT_TRUE(functions->setFunction.empty());
    auto finished = c.Expect<om::SLoginFinished>();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->isInBattle);
  }
  Restart();
  Client again(server->Port());
  auto login = Login(again, "u1");
  ASSERT_TRUE(login) << Log();
  EXPECT_EQ(login->code, 0);
  EXPECT_EQ(login->roleId, roleId);
  EXPECT_EQ(login->roleName, "张三丰");
  EXPECT_EQ(login->roleCfgId, 2);
  // The next role gets an id of its own, also after the restart.
  Client other(server->Port());
  std::int64_t second = NewRole(other, "u2", "李四");
  EXPECT_GT(second, roleId);
  EXPECT_EQ(Log().find("never-logged"), std::string::npos) << "the session key is logged";
}

TEST_F(GameServerTest, CreationRefusalsKeepTheAccountWithoutARole) {
  Start();
  {
    Client taken(server->Port());
    ASSERT_GT(NewRole(taken, "owner", "重名"), 0);
  }
  struct Case {
    const char* what;
    om::CCreateRole request;
    std::int32_t code;
  };
  const Case cases[] = {
      {"empty name", Creation("u", ""), om::SCreateRole::EMPTY_NAME},
      {"8 units", Creation("u", "一二三四五六七八"), om::SCreateRole::EXCEED_MAX_NAME_LENGTH},
      {"a name another role has", Creation("u", "重名"), om::SCreateRole::DUPLICATE_NAME},
      {"an unknown look", Creation("u", "好名", 9), om::SCreateRole::NOT_ALLOW_NEW_ROLE},
      {"another account", Creation("someone", "好名"), om::SCreateRole::USER_ID_ERROR},
  };
  for (const Case& k : cases) {
    Client c(server->Port());
    auto login = Login(c, "u");
    ASSERT_TRUE(login) << k.what;
    EXPECT_EQ(login->code, 1) << k.what;
    c.Send(k.request);
    auto reply = c.Expect<om::SCreateRole>();
    ASSERT_TRUE(reply) << k.what;
    EXPECT_EQ(reply->code, k.code) << k.what;
    EXPECT_EQ(reply->roleId, 0) << k.what;
  }
  {
    // Seven units pass (a character beyond U+FFFF counts two).
    Client c(server->Port());
    ASSERT_TRUE(Login(c, "u"));
    c.Send(Creation("u", "一二三四五\xF0\xA0\x80\x80"));
    auto reply = c.Expect<om::SCreateRole>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 0);
    c.Send(Creation("u", "再来"));
    reply = c.Expect<om::SCreateRole>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, om::SCreateRole::ALREADY_HAVE_ROLE);
  }
  Client anonymous(server->Port());
  // A login that names no account is refused (the client goes back to its account login).
  auto refused = Login(anonymous, "");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, GameServer::kCodeNoAccount);
  anonymous.Send(Creation("", "无主"));
  auto reply = anonymous.Expect<om::SCreateRole>();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, om::SCreateRole::NOT_HAVR_USER);
}

TEST_F(GameServerTest, MapEntryGoesToTheBirthPointMovesAreStoredAndOtherMapsKeepTheRole) {
  Start();
  {
    Client c(server->Port());
    std::int64_t roleId = NewRole(c, "u", "行者");
    ASSERT_GT(roleId, 0);
    om::CLoginRole req;
    req.roleId = roleId;
    c.Send(req);
    ASSERT_TRUE(c.Expect<om::SLoginRole>());
    ASSERT_TRUE(c.Expect<rm::SRoleInfo>());
    ASSERT_TRUE(c.Expect<rm::SRolePosInfo>());
    ASSERT_TRUE(c.Expect<gm::SFunctions>());
    ASSERT_TRUE(c.Expect<om::SLoginFinished>());
    rm::CEnterMap enter;
    enter.mapCfgId = 2;
    c.Send(enter);
    auto entered = c.Expect<rm::SEnterMap>();
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->mapCfgId, 2);
    EXPECT_FLOAT_EQ(entered->x, 7.0f);
    EXPECT_FLOAT_EQ(entered->z, 8.0f);
    EXPECT_EQ(entered->result, 0);
    rm::CEnteredMap loaded;
    loaded.mapCfgId = 2;
    c.Send(loaded);
    // The world has no spot or NPC tables: the loaded map's lists are empty.
    auto spots = c.Expect<sm::SSpots>();
    ASSERT_TRUE(spots);
    EXPECT_TRUE(spots->spotCfgId2DecoId.empty());
    ASSERT_TRUE(c.Expect<sm::STeleportSpots>());
    ASSERT_TRUE(c.Expect<nm::SNpcInfos>());
    rm::CMove move;
    move.mapCfgId = 2;
    move.x = 1.5f;
    move.z = -2.25f;
    c.Send(move);
    move.mapCfgId = 1;  // not the role's map: ignored
    move.x = 99;
    c.Send(move);
    // A battle map and a map that does not exist are refused (the client names the map) and
    // keep the role where it is.
    for (int map : {5, 77}) {
      enter.mapCfgId = map;
      c.Send(enter);
      entered = c.Expect<rm::SEnterMap>();
      ASSERT_TRUE(entered) << map;
      EXPECT_EQ(entered->result, rm::SEnterMap::MemberStationNotOpen) << map;
      EXPECT_EQ(entered->mapCfgId, map) << map;
      EXPECT_FLOAT_EQ(entered->x, 1.5f) << map;
      EXPECT_FLOAT_EQ(entered->z, -2.25f) << map;
    }
  }
  ASSERT_TRUE(WaitForLog("ended"));
  Restart();
  Client c(server->Port());
  auto login = Login(c, "u");
  ASSERT_TRUE(login);
  om::CLoginRole req;
  req.roleId = login->roleId;
  c.Send(req);
  ASSERT_TRUE(c.Expect<om::SLoginRole>());
  ASSERT_TRUE(c.Expect<rm::SRoleInfo>());
  auto pos = c.Expect<rm::SRolePosInfo>();
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->mapCfgId, 2);
  EXPECT_FLOAT_EQ(pos->x, 1.5f);
  EXPECT_FLOAT_EQ(pos->z, -2.25f);
}

// The world's spots and NPCs as the sample ships them, with a spot to a map's birth point, one
// to a battle map and one whose target spot is missing.
void WriteSpotsAndNpcs(const fs::path& world) {
  WriteFile(world / "tables" / "SpotCfg.json", R"([
    {"id": 101, "type": 2, "mapCfgId": 1, "x": 20, "z": 0, "teleporterType": 2,
     "teleportSpotCfgId": 201},
    {"id": 102, "type": 0, "mapCfgId": 1, "x": -10, "z": 2.5},
    {"id": 103, "type": 2, "mapCfgId": 1, "x": 5, "z": 5, "teleporterType": 1,
     "teleportMapCfgId": 2},
    {"id": 104, "type": 2, "mapCfgId": 1, "x": 6, "z": 5, "teleporterType": 1,
     "teleportMapCfgId": 5},
    {"id": 105, "type": 2, "mapCfgId": 1, "x": 7, "z": 5, "teleporterType": 2,
     "teleportSpotCfgId": 999},
    {"id": 201, "type": 2, "mapCfgId": 2, "x": 0, "z": 25, "teleporterType": 2,
     "teleportSpotCfgId": 101}])");
  WriteFile(world / "tables" / "NpcCfg.json", R"([
    {"id": 1001, "name": "老郑", "mapCfgId": 1},
    {"id": 1002, "name": "樵夫", "mapCfgId": 2}])");
}

std::vector<std::int32_t> SpotIds(const sm::SSpots& m) {
  std::vector<std::int32_t> ids;
  for (const auto& [id, deco] : m.spotCfgId2DecoId) {
    ids.push_back(id);
    EXPECT_EQ(deco, -1) << id;
  }
  return ids;
}

std::vector<std::int32_t> NpcIds(const nm::SNpcInfos& m) {
  std::vector<std::int32_t> ids;
  for (const auto& npc : m.setNpcInfo) ids.push_back(npc.npcCfgId);
  return ids;
}

// Reports the map loaded and reads the three lists that answer it.
struct MapLists {
  std::shared_ptr<sm::SSpots> spots;
  std::shared_ptr<sm::STeleportSpots> teleports;
  std::shared_ptr<nm::SNpcInfos> npcs;
};
MapLists Loaded(Client& c, int mapCfgId) {
  rm::CEnteredMap m;
  m.mapCfgId = mapCfgId;
  c.Send(m);
  MapLists lists;
  lists.spots = c.Expect<sm::SSpots>();
  if (lists.spots) lists.teleports = c.Expect<sm::STeleportSpots>();
  if (lists.teleports) lists.npcs = c.Expect<nm::SNpcInfos>();
  return lists;
}

// Reports the role at (x, z) on its map 1.
void Report(Client& c, float x, float z) {
  rm::CMove move;
  move.mapCfgId = 1;
  move.x = x;
  move.z = z;
  c.Send(move);
}

std::shared_ptr<rm::STeleport> Teleport(Client& c, int spotCfgId) {
  rm::CTeleport m;
  m.spotCfgId = spotCfgId;
  c.Send(m);
  return c.Expect<rm::STeleport>();
}

TEST_F(GameServerTest, TheLoadedMapOfTheRoleGetsItsSpotsTheTeleportSpotsAndItsNpcs) {
  WriteSpotsAndNpcs(world);
  Start();
  Client c(server->Port());
  ASSERT_GT(LoggedInRole(c, "u"), 0);
  // A report for a map the role is not on is not answered: the teleport's reply comes first.
  rm::CEnteredMap other;
  other.mapCfgId = 2;
  c.Send(other);
  auto refused = Teleport(c, 999);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result, rm::STeleport::TeamMember);

  MapLists lists = Loaded(c, 1);
  ASSERT_TRUE(lists.npcs);
  EXPECT_EQ(lists.spots->mapCfgId, 1);
  EXPECT_EQ(SpotIds(*lists.spots), (std::vector<std::int32_t>{101, 102, 103, 104, 105}));
  EXPECT_TRUE(lists.spots->setGotTreasureSpotCfgId.empty());
  // Every teleport spot of the world, on every map; the well is none.
  EXPECT_EQ(lists.teleports->setSpotCfgId, (std::set<std::int32_t>{101, 103, 104, 105, 201}));
  EXPECT_EQ(NpcIds(*lists.npcs), (std::vector<std::int32_t>{1001}));
  EXPECT_TRUE(lists.npcs->setNpcInfo[0].listService.empty());
}

TEST_F(GameServerTest, ATeleportSpotMovesTheRoleToItsTargetAndTheMoveSurvivesARestart) {
  WriteSpotsAndNpcs(world);
  Start();
  {
    Client c(server->Port());
    ASSERT_GT(LoggedInRole(c, "u"), 0);
    Report(c, 20, 0);  // at the spot
    auto reply = Teleport(c, 101);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->spotCfgId, 101);
    EXPECT_EQ(reply->result, rm::STeleport::Success);
    // The client places the role itself and reports the new map loaded: it is the role's now.
    MapLists lists = Loaded(c, 2);
    ASSERT_TRUE(lists.npcs);
    EXPECT_EQ(SpotIds(*lists.spots), (std::vector<std::int32_t>{201}));
    EXPECT_EQ(NpcIds(*lists.npcs), (std::vector<std::int32_t>{1002}));
  }
  ASSERT_TRUE(WaitForLog("ended"));
  Restart();
  Client c(server->Port());
  auto login = Login(c, "u");
  ASSERT_TRUE(login);
  om::CLoginRole req;
  req.roleId = login->roleId;
  c.Send(req);
  ASSERT_TRUE(c.Expect<om::SLoginRole>());
  ASSERT_TRUE(c.Expect<rm::SRoleInfo>());
  auto pos = c.Expect<rm::SRolePosInfo>();
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->mapCfgId, 2);  // spot 201's place
  EXPECT_FLOAT_EQ(pos->x, 0.0f);
  EXPECT_FLOAT_EQ(pos->z, 25.0f);
}

TEST_F(GameServerTest, TeleportsGoWhereTheirSpotSaysOrAreRefusedAndTheRoleStays) {
  WriteSpotsAndNpcs(world);
  Start();
  // Each case on a fresh role on map 1, reported at (x, z) (its birth point is (2.5, -4)).
  struct Case {
    int spot;
    float x, z;  // where the role is reported, and stays when refused
    int result;
    int map;
    float toX, toZ;
  };
  const Case cases[] = {
      {103, 5, 5, rm::STeleport::Success, 2, 7, 8},               // to map 2's birth point
      {101, 2.5f, -4, rm::STeleport::TeamMember, 1, 2.5f, -4},    // far from the spot
      {201, 0, 25, rm::STeleport::TeamMember, 1, 0, 25},          // a spot of another map
      {102, -10, 2.5f, rm::STeleport::TeamMember, 1, -10, 2.5f},  // no teleport spot
      {999, 2.5f, -4, rm::STeleport::TeamMember, 1, 2.5f, -4},    // no spot at all
      {104, 6, 5, rm::STeleport::TeamMember, 1, 6, 5},            // to a battle map
      {105, 7, 5, rm::STeleport::TeamMember, 1, 7, 5},            // its target spot is missing
  };
  int n = 0;
  for (const Case& k : cases) {
    const std::string user = "u" + std::to_string(n++);
    {
      Client c(server->Port());
      ASSERT_GT(LoggedInRole(c, user, "行者" + std::to_string(n)), 0) << k.spot;
      Report(c, k.x, k.z);
      auto reply = Teleport(c, k.spot);
      ASSERT_TRUE(reply) << k.spot;
      EXPECT_EQ(reply->spotCfgId, k.spot);
      EXPECT_EQ(reply->result, k.result) << k.spot;
    }
    ASSERT_TRUE(WaitForLog("ended", n)) << k.spot;
    Client c(server->Port());
    auto login = Login(c, user);
    ASSERT_TRUE(login) << k.spot;
    om::CLoginRole req;
    req.roleId = login->roleId;
    c.Send(req);
    ASSERT_TRUE(c.Expect<om::SLoginRole>());
    ASSERT_TRUE(c.Expect<rm::SRoleInfo>());
    auto pos = c.Expect<rm::SRolePosInfo>();
    ASSERT_TRUE(pos) << k.spot;
    EXPECT_EQ(pos->mapCfgId, k.map) << k.spot;
    EXPECT_FLOAT_EQ(pos->x, k.toX) << k.spot;
    EXPECT_FLOAT_EQ(pos->z, k.toZ) << k.spot;
  }
  EXPECT_NE(Log().find("spot 201 refused: the role is not on the spot's map 2"), std::string::npos)
      << Log();
}

TEST_F(GameServerTest, BrokenSpotAndNpcTablesAreLoggedAndGiveOnlyTheirGoodRows) {
  WriteFile(world / "tables" / "SpotCfg.json", "[{\"id\": 101,");
  WriteFile(world / "tables" / "NpcCfg.json", R"([
    {"name": "no id", "mapCfgId": 1},
    {"id": "1001", "mapCfgId": 1},
    {"id": 1003, "mapCfgId": 2},
    {"id": 1003, "mapCfgId": 1},
    {"id": 1004, "mapCfgId": 4294967297},
    7])");
  Start();
  Client c(server->Port());
  ASSERT_GT(LoggedInRole(c, "u"), 0);
  MapLists lists = Loaded(c, 1);
  ASSERT_TRUE(lists.npcs);
  EXPECT_TRUE(lists.spots->spotCfgId2DecoId.empty());
  EXPECT_TRUE(lists.teleports->setSpotCfgId.empty());
  EXPECT_EQ(NpcIds(*lists.npcs), (std::vector<std::int32_t>{1003}));  // the later row
  auto reply = Teleport(c, 101);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->result, rm::STeleport::TeamMember);
  const std::string log = Log();
  EXPECT_NE(log.find("[SampleWorld.Load] SpotCfg.json:"), std::string::npos) << log;
  EXPECT_NE(log.find("[SampleWorld.Load] NpcCfg.json: id 1003 is repeated"), std::string::npos)
      << log;
  for (int row : {0, 1, 4, 5})
    EXPECT_NE(log.find("NpcCfg.json: row " + std::to_string(row) + " has no positive id"),
              std::string::npos)
        << row << "\n"
        << log;
}

// The world's functions: the ones a new role starts with (the main menu's, with their forced
// guides by the role's sex) and ones that open at higher levels.
void WriteFunctions(const fs::path& world) {
  WriteFile(world / "world.json", R"({"serverId": 3, "firstMap": 1,
    "newRole": {"level": 1, "copper": 500, "vigour": 20},
    "functionLevels": {"4": 10, "29": 25}})");
  WriteFile(world / "tables" / "FunctionCfg.json", R"([
    {"function": 1, "listForcedGuideMale": [11, 12], "listForcedGuideFemale": [21]},
    {"function": 34, "listForcedGuideMale": [12], "listForcedGuideFemale": [22]},
    {"function": 4, "ifShowPanel": true, "listForcedGuideMale": [41],
     "listForcedGuideFemale": [41]},
    {"function": 29}])");
}

// A stored role of the given look and level; the account's user id is "u".
void SeedRole(const fs::path& data, int roleCfgId, int level) {
  WriteFile(data / "accounts.json",
            R"({"accounts": [{"userId": "u", "role": {"roleId": 10001, "name": "行者",
                "roleCfgId": )" +
                std::to_string(roleCfgId) + R"(, "info": {"level": )" + std::to_string(level) +
                "}}}]}");
}

// Logs the user's role in and reads the guide family's part of it, up to SLoginFinished.
struct GuideLogin {
  std::shared_ptr<gm::SFunctions> functions;
  std::shared_ptr<gm::SGuides> guides;  // none when the login sent none
  bool finished = false;
};
GuideLogin LoginRoleOf(Client& c, std::int64_t roleId) {
  GuideLogin got;
  om::CLoginRole req;
  req.roleId = roleId;
  c.Send(req);
  if (!c.Expect<om::SLoginRole>() || !c.Expect<rm::SRoleInfo>() || !c.Expect<rm::SRolePosInfo>())
    return got;
  got.functions = c.Expect<gm::SFunctions>();
  if (!got.functions) return got;
  auto next = c.Frame();
  if (next && next->first == gm::SGuides::TYPE) {
    got.guides = std::make_shared<gm::SGuides>();
    Share::Octets body(next->second, Share::Octets::kDefaultCapacity);
    got.guides->unmarshal(body);
    next = c.Frame();
  }
  got.finished = next && next->first == om::SLoginFinished::TYPE;
  return got;
}

TEST_F(GameServerTest, TheLoginOpensTheFunctionsOfTheRolesLevelAndNoHigherOnes) {
  WriteFunctions(world);
  struct Case {
    int level;
    std::set<std::int32_t> open;
  };
  const Case cases[] = {
      {1, {1, 34}},
      {10, {1, 4, 34}},  // its opening level itself
      {24, {1, 4, 34}},
      {60, {1, 4, 29, 34}},
  };
  for (const Case& k : cases) {
    server.reset();
    SeedRole(data, 1, k.level);
    Start();
    Client c(server->Port());
    auto login = Login(c, "u");
    ASSERT_TRUE(login) << k.level;
    GuideLogin got = LoginRoleOf(c, login->roleId);
    ASSERT_TRUE(got.functions) << k.level << "\n" << Log();
    EXPECT_EQ(got.functions->setFunction, k.open) << k.level;
    EXPECT_TRUE(got.finished) << k.level;
  }
}

TEST_F(GameServerTest, ANewRoleGetsItsForcedGuidesUntilItFinishesThem) {
  WriteFunctions(world);
  Start();
  Client c(server->Port());
  std::int64_t roleId = NewRole(c, "u", "行者");  // look 1: male
  ASSERT_GT(roleId, 0);
  GuideLogin first = LoginRoleOf(c, roleId);
  ASSERT_TRUE(first.guides) << Log();
  // The male guides of the functions open at level 1, in function order, each once.
  EXPECT_EQ(first.guides->listGuideCfgId, (std::vector<std::int32_t>{11, 12}));
  EXPECT_TRUE(first.finished);

  gm::CFinishGuide done;
  done.guideCfgId = 11;
  c.Send(done);
  gm::CFinishGuide madeUp;  // no guide of the world: not stored
  madeUp.guideCfgId = 999;
  c.Send(madeUp);
  ASSERT_TRUE(WaitForLog("guide 999 is no guide of the world"));
  GuideLogin again = LoginRoleOf(c, roleId);
  ASSERT_TRUE(again.guides) << Log();
  EXPECT_EQ(again.guides->listGuideCfgId, (std::vector<std::int32_t>{12}));

  done.guideCfgId = 12;
  c.Send(done);
  ASSERT_TRUE(WaitForLog("guide 12 finished by role"));
  Restart();  // the finished guides are stored
  Client later(server->Port());
  ASSERT_TRUE(Login(later, "u"));
  GuideLogin last = LoginRoleOf(later, roleId);
  ASSERT_TRUE(last.functions) << Log();
  EXPECT_EQ(last.functions->setFunction, (std::set<std::int32_t>{1, 34}));
  EXPECT_FALSE(last.guides) << last.guides->listGuideCfgId.size();
  EXPECT_TRUE(last.finished);
  EXPECT_EQ(ReadFile(data / "accounts.json").find("999"), std::string::npos);
}

TEST_F(GameServerTest, AFemaleRoleGetsTheFemaleForcedGuides) {
  WriteFunctions(world);
  SeedRole(data, 2, 1);  // look 2: gender 2
  Start();
  Client c(server->Port());
  auto login = Login(c, "u");
  ASSERT_TRUE(login);
  GuideLogin got = LoginRoleOf(c, login->roleId);
  ASSERT_TRUE(got.guides) << Log();
  EXPECT_EQ(got.guides->listGuideCfgId, (std::vector<std::int32_t>{21, 22}));
}

TEST_F(GameServerTest, ABrokenFunctionTableStartsTheServerWithNoFunctions) {
  WriteFunctions(world);
  for (const char* broken : {"[{\"function\": 1,", R"({"function": 1})",
                             R"([{"function": 1, "listForcedGuideMale": "11"}])"}) {
    server.reset();
    {
      std::lock_guard<std::mutex> lock(mutex);
      lines.clear();
    }
    WriteFile(world / "tables" / "FunctionCfg.json", broken);
    SeedRole(data, 1, 60);
    Start();
    Client c(server->Port());
    auto login = Login(c, "u");
    ASSERT_TRUE(login) << broken;
    GuideLogin got = LoginRoleOf(c, login->roleId);
    ASSERT_TRUE(got.functions) << broken << "\n" << Log();
    EXPECT_TRUE(got.functions->setFunction.empty()) << broken;
    EXPECT_FALSE(got.guides) << broken;
    EXPECT_TRUE(got.finished) << broken;
    EXPECT_NE(Log().find("[SampleWorld.Load] FunctionCfg.json:"), std::string::npos)
        << broken << "\n"
        << Log();
  }
}

TEST_F(GameServerTest, ARoleOfAnotherAccountIsNotLoggedIn) {
  Start();
  std::int64_t theirs = 0;
  {
    Client c(server->Port());
    theirs = NewRole(c, "owner", "主人");
    ASSERT_GT(theirs, 0);
  }
  Client c(server->Port());
  ASSERT_TRUE(Login(c, "thief"));
  om::CLoginRole req;
  req.roleId = theirs;
  c.Send(req);
  EXPECT_TRUE(c.Ended());
  EXPECT_TRUE(WaitForLog("is not the role of this login")) << Log();
}

// What a client sends reaches the log with its control and direction characters written out,
// whichever module logs it: a typed newline starts no forged line, ESC and NUL reach no
// terminal, U+202E turns nothing around; the game master hears the command without them.
TEST_F(GameServerTest, WhatAClientSentReachesTheLogWithoutItsControlCharacters) {
  Start(0, [](GameServer::Options& o) { o.gmUsers = {"gm"}; });
  const std::string forged = "[GmModule.Command] connection 1: \"silver 99\" done for role 1";
  const struct {
    std::string command;
    const char* logged;  // in the refusal's log line
    const char* told;    // the notice's reason
  } cases[] = {
      {"fly\n" + forged, "\"fly\\x0a[GmModule.Command]", "no command \"fly\""},
      {"fly\r\x1b[2K\x1b]0;pwned\a", "\"fly\\x0d\\x1b[2K\\x1b]0;pwned\\x07\"",
       "no command \"fly\""},
      {std::string("f\0ly", 4), "\"f\\x00ly\"", "no command \"fly\""},
      {"\u202Eylf", "\"\\u202eylf\"", "no command \"ylf\""},
  };
  Client c(server->Port());
  ASSERT_GT(LoggedInRole(c, "gm"), 0);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.logged);
    ::gm::msg::CGMCommand m;
    m.cmd = k.command;
    c.Send(m);
    auto notice = c.Expect<notice::msg::SNoticeTTS>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->content, std::string("GM命令被拒绝：") + k.told);
    EXPECT_TRUE(WaitForLog(k.logged)) << Log();
  }
  // Another module's line: a user id of the login.
  Client other(server->Port());
  ASSERT_TRUE(Login(other, "u\n" + forged));
  EXPECT_TRUE(WaitForLog("user u\\x0a[GmModule.Command]")) << Log();
  // The log as a terminal shows it, line by line: nothing of the client's begins a line.
  std::istringstream printed(Log());
  for (std::string line; std::getline(printed, line);) {
    EXPECT_EQ(tools::EscapedForLog(line), line);
    EXPECT_NE(line.rfind(forged, 0), 0u) << "a forged line: " << line;
  }
}

// The escaping itself: each kind of character that controls, and text that is left alone.
TEST(SafeTextTest, ControlAndDirectionCharactersAreWrittenOutOrLeftOut) {
  const struct {
    std::string text, escaped, without;
  } cases[] = {
      {"行者 fly 3", "行者 fly 3", "行者 fly 3"},
      {"a\tb\x7f", "a\\x09b\\x7f", "ab"},
      {"\u009b31m", "\\u009b31m", "31m"},  // the C1 introducer of an escape sequence
      {"\u2066x\u2069\u200f\u061c", "\\u2066x\\u2069\\u200f\\u061c", "x"},
      {"a\u2028b", "a\\u2028b", "ab"},
      {"\xff\xc0\xafz\xe8\xa1", "\\xff\\xc0\\xafz\\xe8\\xa1", "z"},  // no UTF-8
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", ""},                       // a surrogate
  };
  for (const auto& k : cases) {
    EXPECT_EQ(tools::EscapedForLog(k.text), k.escaped) << k.escaped;
    EXPECT_EQ(tools::WithoutControls(k.text), k.without) << k.escaped;
  }
}

TEST_F(GameServerTest, ABadFrameClosesOnlyItsConnectionWithALogLine) {
  Start();
  auto frame = [](std::int32_t type, std::vector<std::uint8_t> body, std::int32_t size) {
    Share::Octets oc;
    oc.push(type);
    oc.push(size);
    if (!body.empty()) oc.push(body.data(), 0, static_cast<int>(body.size()));
    return oc.toVector();
  };
  Share::Octets login;
  login.push(std::string_view("u"));
  std::vector<std::uint8_t> loginBody = login.toVector();
  loginBody.push_back(0);  // one byte more than CLogin's two strings read
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"a negative length", frame(om::CLoginNew::TYPE, {}, -1)},
      {"a length above the limit", frame(om::CLoginNew::TYPE, {}, GameServer::kMaxBody + 1)},
      {"a body too short", frame(om::CLoginRole::TYPE, {1, 2, 3}, 3)},
      {"a string longer than its body", frame(om::CLogin::TYPE, {0x7f, 0, 0, 0, 'a'}, 5)},
      {"bytes left over", frame(om::CLogin::TYPE, loginBody, static_cast<int>(loginBody.size()))},
  };
  int closed = 0;
  for (const Case& k : cases) {
    Client c(server->Port());
    c.Raw(k.bytes);
    EXPECT_TRUE(c.Ended()) << k.what;
    ++closed;
    EXPECT_TRUE(WaitForLog("malformed frame")) << k.what;
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    int malformed = 0;
    for (const auto& l : lines)
      if (l.find("[GameServer.Close]") != std::string::npos &&
          l.find("malformed frame") != std::string::npos)
        ++malformed;
    EXPECT_EQ(malformed, closed) << Log();
  }
  // A type nobody knows is skipped; the frames around it are read as before.
  Client c(server->Port());
  c.Raw(frame(0x7ffffff0, {1, 2, 3, 4}, 4));
  auto reply = Login(c, "after");
  ASSERT_TRUE(reply) << Log();
  EXPECT_EQ(reply->code, 1);
  EXPECT_TRUE(WaitForLog("unknown message type 0x7ffffff0"));
}

TEST_F(GameServerTest, ABrokenAccountsFileIsSetAsideNotOverwritten) {
  const std::string broken = "{\"accounts\": [ {\"userId\": ";
  WriteFile(data / "accounts.json", broken);
  Start();
  EXPECT_TRUE(WaitForLog("cannot be read"));
  EXPECT_EQ(ReadFile(data / "accounts.json.broken"), broken);
  Client c(server->Port());
  auto login = Login(c, "u");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->code, 1);
  // A second broken file goes beside the first one.
  server.reset();
  WriteFile(data / "accounts.json", "[1, 2");
  Start();
  EXPECT_EQ(ReadFile(data / "accounts.json.broken"), broken);
  EXPECT_EQ(ReadFile(data / "accounts.json.broken.1"), "[1, 2");
  // What is written is whole JSON, with no temporary file left beside it.
  auto doc = engine::Json::Parse(ReadFile(data / "accounts.json"));
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->contains("accounts"));
  for (const auto& e : fs::directory_iterator(data)) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name.starts_with("accounts.json")) << name;
    EXPECT_EQ(name.find("tmp"), std::string::npos) << name;
  }
}

TEST_F(GameServerTest, AUserWrittenTwiceKeepsItsLaterEntry) {
  WriteFile(data / "accounts.json", R"({"nextRoleId": 5, "accounts": [
    {"userId": "u", "role": {"roleId": 3, "name": "旧", "roleCfgId": 1, "mapCfgId": 1}},
    {"userId": "u", "role": {"roleId": 4, "name": "新", "roleCfgId": 2, "mapCfgId": 2}}]})");
  Start();
  EXPECT_TRUE(WaitForLog("written twice"));
  Client c(server->Port());
  auto login = Login(c, "u");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->code, 0);
  EXPECT_EQ(login->roleId, 4);
  EXPECT_EQ(login->roleName, "新");
}

// accounts.json as the server wrote it before its features were modules, and as a seed writes
// it: it loads, each role as it was stored (a role without its place and values stands at the
// first map's birth point with a new role's values, one on a battle map is moved there), and
// what is written back keeps the members where they were.
TEST_F(GameServerTest, AnAccountsFileOfTodaysFormatLoadsAndKeepsItsShape) {
  WriteFile(data / "accounts.json", R"({
  "accounts": [
    {"role": {"info": {"bully": 0, "brotherhood": 0, "combat": 100, "copper": 1000,
                       "dreamPoint": 0, "exp": 7, "factionId": 0, "glory": 0, "gold": 3,
                       "goldLeaf": 0, "kind": 0, "level": 12, "maxBrotherhood": 100,
                       "maxBully": 100, "maxKind": 100, "menPai": 2, "silver": 5,
                       "vigour": 90},
              "mapCfgId": 2, "name": "老张", "pinyin": "lao3 zhang1", "roleCfgId": 2,
              "roleId": 10007, "roleType": 0, "x": 1.5, "z": -2.25},
     "userId": "old"},
    {"userId": "seeded", "role": {"roleId": 10008, "name": "种子", "roleCfgId": 1}},
    {"userId": "lost", "role": {"roleId": 10009, "name": "迷路", "roleCfgId": 1,
                                "mapCfgId": 5, "x": 3, "z": 3}},
    {"userId": "bare"}
  ],
  "nextRoleId": 10010
})");
  Start();
  struct Case {
    const char* user;
    std::int64_t roleId;
    const char* name;
    std::int16_t level;
    std::int64_t copper;
    std::int32_t vigour, map;
    float x, z;
  };
  const Case cases[] = {
      {"old", 10007, "老张", 12, 1000, 90, 2, 1.5f, -2.25f},
      {"seeded", 10008, "种子", 1, 500, 20, 1, 2.5f, -4.0f},
      {"lost", 10009, "迷路", 1, 500, 20, 1, 2.5f, -4.0f},
  };
  for (const Case& k : cases) {
    Client c(server->Port());
    auto login = Login(c, k.user);
    ASSERT_TRUE(login) << k.user << Log();
    EXPECT_EQ(login->code, 0) << k.user;
    EXPECT_EQ(login->roleId, k.roleId) << k.user;
    om::CLoginRole req;
    req.roleId = k.roleId;
    c.Send(req);
    auto role = c.Expect<om::SLoginRole>();
    ASSERT_TRUE(role) << k.user;
    EXPECT_EQ(role->roleName, k.name) << k.user;
    auto info = c.Expect<rm::SRoleInfo>();
    ASSERT_TRUE(info) << k.user;
    EXPECT_EQ(info->roleInfo.level, k.level) << k.user;
    EXPECT_EQ(info->roleInfo.copper, k.copper) << k.user;
    EXPECT_EQ(info->roleInfo.vigour, k.vigour) << k.user;
    auto pos = c.Expect<rm::SRolePosInfo>();
    ASSERT_TRUE(pos) << k.user;
    EXPECT_EQ(pos->mapCfgId, k.map) << k.user;
    EXPECT_FLOAT_EQ(pos->x, k.x) << k.user;
    EXPECT_FLOAT_EQ(pos->z, k.z) << k.user;
    ASSERT_TRUE(c.Expect<gm::SFunctions>()) << k.user;
    ASSERT_TRUE(c.Expect<om::SLoginFinished>()) << k.user;
  }
  EXPECT_TRUE(WaitForLog("role 10009 stands on map 5, which cannot be entered"));
  {
    Client c(server->Port());
    auto bare = Login(c, "bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->code, 1);
    c.Send(Creation("bare", "新人"));
    auto created = c.Expect<om::SCreateRole>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->roleId, 10010);
  }
  server->Stop();
  auto doc = engine::Json::Parse(ReadFile(data / "accounts.json"));
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["nextRoleId"], 10011);
  const auto& old = (*doc)["accounts"][0];
  EXPECT_EQ(old["userId"], "old");
  const auto& r = old["role"];
  EXPECT_EQ(r["roleId"], 10007);
  EXPECT_EQ(r["name"], "老张");
  EXPECT_EQ(r["pinyin"], "lao3 zhang1");
  EXPECT_EQ(r["roleCfgId"], 2);
  EXPECT_EQ(r["roleType"], 0);
  EXPECT_EQ(r["mapCfgId"], 2);
  EXPECT_EQ(r["x"], 1.5);
  EXPECT_EQ(r["z"], -2.25);
  EXPECT_EQ(r["info"]["level"], 12);
  EXPECT_EQ(r["info"]["menPai"], 2);
  EXPECT_EQ(r["info"]["silver"], 5);
}

TEST_F(GameServerTest, ALoggedInConnectionHearsTheKeepAlive) {
  Start(15);
  Client c(server->Port());
  ASSERT_TRUE(Login(c, "u"));
  now = now + 15;
  auto ka = c.Expect<om::KeepAlive>();
  ASSERT_TRUE(ka);
  EXPECT_GT(ka->time, 0);
  c.Send(om::KeepAlive());  // the client's answer needs none
  now = now + 15;
  ASSERT_TRUE(c.Expect<om::KeepAlive>());
}

// Four keep-alive intervals without a byte from the client: it has missed keep-alives it
// would have answered at once, so the connection is gone (or the client is gone with it).
TEST_F(GameServerTest, AConnectionSilentLongerThanTheKeepAliveAllowsIsClosed) {
  Start(10);  // silent for more than 40 s of the server's clock closes
  Client silent(server->Port());
  Client talking(server->Port());
  ASSERT_TRUE(Login(silent, "silent"));
  ASSERT_TRUE(Login(talking, "talking"));
  Client never(server->Port());  // connects and never says a word
  ASSERT_TRUE(WaitForLog("[GameServer.Accept] connection 3"));
  now = now + 30;
  ASSERT_TRUE(talking.Expect<om::KeepAlive>());
  talking.Send(om::KeepAlive());
  ASSERT_TRUE(Login(talking, "talking"));  // its answers have arrived
  now = now + 11;
  EXPECT_TRUE(silent.Ended());
  EXPECT_TRUE(never.Ended());
  EXPECT_TRUE(WaitForLog("connection 1 closed: silent for 41 s")) << Log();
  EXPECT_TRUE(WaitForLog("connection 3 closed: silent for 41 s")) << Log();
  auto reply = Login(talking, "talking");
  ASSERT_TRUE(reply) << Log();
  EXPECT_EQ(reply->code, 1);
}

// Clients that send requests and never read: their replies fill the socket buffers (kept small
// on both sides here) and then the server's output buffer for them, which closes them. A
// client that reads is answered all the while.
TEST_F(GameServerTest, ClientsThatDoNotReadAreClosedAndHoldNoOneElseUp) {
  Start(0, [](GameServer::Options& o) {
    o.maxOutputBytes = 8192;
    o.socketSendBuffer = 4096;
  });
  om::CLoginNew login;
  login.userId = "deaf";
  std::vector<std::uint8_t> requests;
  const std::vector<std::uint8_t> one = Net::Session::BuildFrame(login);
  for (int i = 0; i < 3000; ++i) requests.insert(requests.end(), one.begin(), one.end());
  std::vector<std::unique_ptr<Client>> deaf;
  for (int i = 0; i < 3; ++i) {
    deaf.push_back(std::make_unique<Client>(server->Port(), 4096));
    ASSERT_TRUE(deaf.back()->connected);
    deaf.back()->Raw(requests);
  }
  Client hearing(server->Port());
  auto reply = Login(hearing, "hearing");
  ASSERT_TRUE(reply) << Log();
  EXPECT_EQ(reply->code, 1);
  EXPECT_TRUE(WaitForLog("over the limit of 8192: the client does not read", 3)) << Log();
  for (auto& c : deaf) EXPECT_TRUE(c->Ended());
}

// Accounts are written when they change, and on a thread of their own: a login of an account
// that exists writes nothing, and a write that takes long holds no client up.
TEST_F(GameServerTest, AccountsAreWrittenOnlyWhenTheyChangeAndNoClientWaitsForTheDisk) {
  std::mutex gate;
  std::condition_variable moved;
  bool hold = false;
  int started = 0, finished = 0;
  Start(0, [&](GameServer::Options& o) {
    o.writeFile = [&](const fs::path& file, const std::string& text) {
      std::unique_lock<std::mutex> lock(gate);
      ++started;
      moved.notify_all();
      moved.wait(lock, [&] { return !hold; });
      const bool ok = engine::FileSystem::WriteText(file, text);
      ++finished;
      moved.notify_all();
      return ok;
    };
  });
  // However the test ends, the held write goes on and the server stops before what it uses.
  struct Release {
    std::function<void()> run;
    ~Release() { run(); }
  } release{[&] {
    {
      std::lock_guard<std::mutex> lock(gate);
      hold = false;
    }
    moved.notify_all();
    server.reset();
  }};
  auto writes = [&](int n) {
    std::unique_lock<std::mutex> lock(gate);
    return moved.wait_for(lock, kWait, [&] { return started == n && finished == n; });
  };
  ASSERT_TRUE(writes(1));  // the new, empty file
  {
    std::lock_guard<std::mutex> lock(gate);
    hold = true;
  }
  Client first(server->Port());
  ASSERT_TRUE(Login(first, "first"));  // a new account: written, and the write is held
  {
    std::unique_lock<std::mutex> lock(gate);
    ASSERT_TRUE(moved.wait_for(lock, kWait, [&] { return started == 2; }));
  }
  Client second(server->Port());
  auto reply = Login(second, "second");  // answered while the disk is held
  {
    std::lock_guard<std::mutex> lock(gate);
    hold = false;
  }
  moved.notify_all();
  ASSERT_TRUE(reply) << Log();
  EXPECT_EQ(reply->code, 1);
  ASSERT_TRUE(writes(3));  // the second account after the first
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Login(first, "first"));
  server->Stop();
  std::lock_guard<std::mutex> lock(gate);
  EXPECT_EQ(started, 3) << "logins of an account that exists wrote it again";
  const std::string stored = ReadFile(data / "accounts.json");
  EXPECT_NE(stored.find("\"first\""), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"second\""), std::string::npos) << stored;
}

TEST_F(GameServerTest, AUserIdLongerThanTheLimitIsRefusedAndNotStored) {
  Start(0, [](GameServer::Options& o) { o.maxUserIdBytes = 16; });
  const std::string longest(16, 'a'), over(17, 'b');
  struct Case {
    const std::string& userId;
    std::int32_t code;
  };
  for (const Case& k : {Case{longest, 1}, Case{over, GameServer::kCodeNoAccount}}) {
    Client c(server->Port());
    auto reply = Login(c, k.userId);
    ASSERT_TRUE(reply) << k.userId;
    EXPECT_EQ(reply->code, k.code) << k.userId;
  }
  EXPECT_TRUE(WaitForLog("a user id of 17 bytes, over the limit of 16: code 2"));
  server->Stop();
  const std::string stored = ReadFile(data / "accounts.json");
  EXPECT_NE(stored.find(longest), std::string::npos) << stored;
  EXPECT_EQ(stored.find(over), std::string::npos) << stored;
  EXPECT_EQ(Log().find(over), std::string::npos) << "the refused id is logged";
}

// A server killed while it writes leaves its temporary file beside accounts.json.
TEST_F(GameServerTest, TheTemporaryFilesOfAnInterruptedWriteAreDeletedAtLoad) {
  WriteFile(data / "accounts.json", R"({"nextRoleId": 10001, "accounts": [{"userId": "u"}]})");
  WriteFile(data / ".accounts.json.tmp4242_17_0", R"({"nextRoleId": 10001, "acc)");
  WriteFile(data / ".accounts.json.tmp4242_17_1", "");
  WriteFile(data / ".notes.tmp1", "not the server's");
  Start();
  EXPECT_FALSE(fs::exists(data / ".accounts.json.tmp4242_17_0"));
  EXPECT_FALSE(fs::exists(data / ".accounts.json.tmp4242_17_1"));
  EXPECT_TRUE(fs::exists(data / ".notes.tmp1"));
  EXPECT_TRUE(WaitForLog(".accounts.json.tmp4242_17_0, left by an interrupted write, is deleted"));
  Client c(server->Port());
  auto login = Login(c, "u");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->code, 1);
}

TEST_F(GameServerTest, AWorldWithoutItsFirstMapDoesNotStart) {
  WriteFile(world / "world.json", R"({"firstMap": 5})");  // a battle map
  GameServer::Options o;
  o.port = 0;
  o.dataDir = data;
  o.worldDir = world;
  o.log = [](const std::string&) {};
  GameServer s(o);
  EXPECT_FALSE(s.Start());
  EXPECT_NE(s.Error().find("first map 5"), std::string::npos) << s.Error();
}

// The sample world as it ships: its first map is a map, and the server list of the local
// account service names the port the game server listens on by default.
TEST(GameServerSampleTest, TheSampleWorldLoadsAndTheServerListNamesTheDefaultPort) {
  tools::SampleWorld w;
  std::string error;
  ASSERT_TRUE(w.Load(SAMPLE_WORLD_DIR, &error)) << error;
  EXPECT_TRUE(w.CanEnter(w.firstMap));
  EXPECT_FALSE(w.roleGenders.empty());
  // A new role has the main menu open, and some functions open later.
  ASSERT_TRUE(w.functions.count(1) != 0);
  EXPECT_LE(w.functions.at(1).openLevel, w.newRole.level);
  // ... and its first forced guide, for either sex: every new role hears it.
  EXPECT_EQ(w.functions.at(1).forcedGuidesMale, std::vector<std::int32_t>{1});
  EXPECT_EQ(w.functions.at(1).forcedGuidesFemale, std::vector<std::int32_t>{1});
  int later = 0;
  for (const auto& [id, function] : w.functions) later += function.openLevel > 1 ? 1 : 0;
  EXPECT_GT(later, 0);
  const std::string list = ReadFile(fs::path(ACCOUNT_SERVICE_FILES) / "serverlist.xml");
  std::regex port(R"re(port="(\d+)")re");
  int servers = 0;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), port); it != std::sregex_iterator();
       ++it, ++servers)
    EXPECT_EQ(std::stoi((*it)[1]), GameServer::kDefaultPort);
  EXPECT_GT(servers, 0);
}

// The password module: a first password, the refusals, a change after the old password is
// proved, and the next login told that the role has one; the log never holds the password.
TEST_F(GameServerTest, ThePasswordModuleGrantsChecksAndKeepsTheSecondaryPassword) {
  namespace pm = password::msg;
  Start();
  Client c(server->Port());
  const std::int64_t roleId = LoggedInRole(c, "pw");
  ASSERT_GT(roleId, 0);
  auto prepare = [&](bool force) {
    pm::CPreparePassword m;
    m.isForce = force;
    c.Send(m);
    auto r = c.Expect<pm::SPreparePassword>();
    return r ? r->result : -1;
  };
  auto set = [&](const std::string& one, const std::string& two, bool force = false) {
    pm::CPassword m;
    m.isForce = force;
    m.onePassword = one;
    m.twoPassword = two;
    c.Send(m);
    auto r = c.Expect<pm::SPassword>();
    return r ? r->result : -1;
  };
  auto verify = [&](const std::string& password, bool amend) {
    pm::CVerifyPassword m;
    m.password = password;
    m.amend = amend;
    c.Send(m);
    auto r = c.Expect<pm::SVerifyPassword>();
    return r ? r->result : -1;
  };
  EXPECT_EQ(prepare(true), pm::SPreparePassword::NoPass);  // nothing to reset
  EXPECT_EQ(prepare(false), pm::SPreparePassword::Normal);
  EXPECT_EQ(set("12345", "12345"), pm::SPassword::LessSix);
  EXPECT_EQ(set("123456", "123457"), pm::SPassword::NoSame);
  EXPECT_EQ(set("135246", "135246"), pm::SPassword::Success);
  // Set: a new one needs the old one proved, or a granted forced reset.
  EXPECT_EQ(prepare(false), pm::SPreparePassword::NoPass);
  EXPECT_EQ(set("999999", "999999"), pm::SPassword::NoPass);
  EXPECT_EQ(verify("000000", true), pm::SVerifyPassword::NoPass);
  EXPECT_EQ(verify("135246", false), pm::SVerifyPassword::Normal);
  EXPECT_EQ(set("999999", "999999"), pm::SPassword::NoPass);
  EXPECT_EQ(verify("135246", true), pm::SVerifyPassword::Amend);
  EXPECT_EQ(set("864200", "864200"), pm::SPassword::Success);
  EXPECT_EQ(prepare(true), pm::SPreparePassword::Force);
  EXPECT_EQ(set("777777", "777777", true), pm::SPassword::Success);
  EXPECT_EQ(verify("777777", false), pm::SVerifyPassword::Normal);

  // The next login of the role says it has a password, and not which.
  Client again(server->Port());
  ASSERT_TRUE(Login(again, "pw"));
  om::CLoginRole req;
  req.roleId = roleId;
  again.Send(req);
  ASSERT_TRUE(again.Expect<om::SLoginRole>());
  ASSERT_TRUE(again.Expect<rm::SRoleInfo>());
  ASSERT_TRUE(again.Expect<rm::SRolePosInfo>());
  ASSERT_TRUE(again.Expect<gm::SFunctions>());
  auto info = again.Expect<pm::SPasswordInfo>();
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->isPassword);
  EXPECT_FALSE(info->isVerify);
  EXPECT_TRUE(again.Expect<om::SLoginFinished>());
  ASSERT_TRUE(WaitForLog("[PasswordModule.Verify]", 4));
  for (const char* secret : {"135246", "864200", "777777", "999999", "000000"})
    EXPECT_EQ(Log().find(secret), std::string::npos) << secret;
}

}  // namespace

namespace {

// The next frame of type M, passing over the others (a map's lists, the keep-alives); null when
// none comes.
template <class M>
std::shared_ptr<M> ExpectAmong(Client& c) {
  for (;;) {
    auto f = c.Frame();
    if (!f) return nullptr;
    if (f->first != M::TYPE) continue;
    auto m = std::make_shared<M>();
    Share::Octets body(f->second, Share::Octets::kDefaultCapacity);
    m->unmarshal(body);
    return m;
  }
}

TEST_F(GameServerTest, TheLoopRunsTheModulesRoundsOnTheServersClock) {
  // A role that starts in a faction enters its station; the quiz's first question is pushed by
  // a round of the loop once the server's clock has passed the wait before it.
  WriteFile(world / "tables" / "MapCfg.json", R"([
    {"id": 1, "name": "镇", "type": 0, "ifMainMap": true, "bornX": 2.5, "bornZ": -4},
    {"id": 10, "name": "驻地", "type": 8, "bornX": 0, "bornZ": 0}])");
  WriteFile(world / "tables" / "FunctionCfg.json", R"([{"function": 23, "content": "帮派"}])");
  WriteFile(world / "tables" / "DrinkCfg.json", R"([{"id": 1, "mapCfgId": 10}])");
  WriteFile(world / "tables" / "FactionAnswerCfg.json",
            R"([{"id": 1, "beginWaitTime": 30, "questionNumber": 1}])");
  WriteFile(world / "faction.json", R"({"factions": [{"id": 7, "name": "帮", "level": 1}],
    "newRole": {"startsIn": 7, "job": 4},
    "station": {"banquetSeconds": 600, "questions": [{"content": "问",
      "answers": ["a", "b", "c", "d"], "answersPinyin": ["", "", "", ""]}]}})");
  Start();
  Client c(server->Port());
  const std::int64_t roleId = NewRole(c, "u1", "行者");
  ASSERT_NE(roleId, 0);
  om::CLoginRole login;
  login.roleId = roleId;
  c.Send(login);
  auto standing = ExpectAmong<faction::msg::SMyFactionRoleInfo>(c);
  ASSERT_TRUE(standing);
  EXPECT_EQ(standing->id, 7);
  ASSERT_TRUE(ExpectAmong<om::SLoginFinished>(c));
  c.Send(factionactivity::msg::CEnterDrink{});
  ASSERT_TRUE(c.Expect<factionactivity::msg::SEnterDrink>()) << Log();
  auto moved = c.Expect<rm::SEnterMap>();
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->mapCfgId, 10);
  rm::CEnteredMap loaded;
  loaded.mapCfgId = 10;
  c.Send(loaded);
  ASSERT_TRUE(ExpectAmong<factionactivity::msg::SFactionAnswerRemind>(c)) << Log();
  // The quiz opens in a round of its own; its first question waits beginWaitTime from there.
  ASSERT_TRUE(ExpectAmong<factionactivity::msg::SOpenQuestion>(c)) << Log();
  now = 1030;
  auto question = ExpectAmong<factionactivity::msg::SFactionQuestion>(c);
  ASSERT_TRUE(question) << Log();
  EXPECT_EQ(question->questionNum, 1);
  EXPECT_EQ(question->question.content, "问");
}

}  // namespace

TEST_F(GameServerTest, EveryModuleForgetsEachConnectionAsItEnds) {
  Start(0, [](GameServer::Options& o) { o.moreModules = {{"ends", &MakeEndsLogged}}; });
  auto first = std::make_unique<Client>(server->Port());
  Client second(server->Port());
  ASSERT_NE(LoggedInRole(*first, "u1"), 0);
  ASSERT_TRUE(Login(second, "u2"));
  first.reset();
  ASSERT_TRUE(WaitForLog("[EndsLogged] connection 1 forgotten")) << Log();
  EXPECT_EQ(Log().find("[EndsLogged] connection 2"), std::string::npos);
  // The server's stop ends the connections still open.
  server.reset();
  EXPECT_TRUE(WaitForLog("[EndsLogged] connection 2 forgotten")) << Log();
}

TEST_F(GameServerTest, OutOfDescriptorsTheListenerRestsUntilAConnectionEnds) {
  // The server's accept fails as at the descriptor limit while `full` holds.
  std::atomic<bool> full{false};
  std::atomic<int> attempts{0};
  Start(0, [&](GameServer::Options& o) {
    o.accept = [&](int fd) {
      ++attempts;
      if (full) {
        errno = EMFILE;
        return -1;
      }
      return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    };
  });
  auto first = std::make_unique<Client>(server->Port());
  ASSERT_TRUE(Login(*first, "first"));
  EXPECT_EQ(attempts.load(), 1);
  full = true;
  Client waiting(server->Port());  // in the listener's queue, which stays readable
  ASSERT_TRUE(waiting.connected);
  ASSERT_TRUE(WaitForLog("the listener waits until a descriptor is free"));
  // Twenty logins, each answered in a round of the loop: none of them tried the queue again.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Login(*first, "first"));
  EXPECT_EQ(attempts.load(), 2);
  // A connection ends and frees a descriptor: the waiting one is taken and served.
  full = false;
  first.reset();
  ASSERT_TRUE(WaitForLog("the listener takes connections again: a connection ended"));
  auto login = Login(waiting, "second");
  ASSERT_TRUE(login) << Log();
  EXPECT_EQ(login->code, 1);
  EXPECT_EQ(attempts.load(), 3);
}

}  // namespace game_server_test
