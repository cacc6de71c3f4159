// GameCore: what a feature module of the local game server sees of the server, and GameModule,
// what a module is.
//
// The core (GameServer) listens, reads and writes frames, keeps the connections, the accounts
// store and the keep-alive, and hands each decoded message to the one handler registered for
// its type. Everything the sample world answers lives in modules, one file per feature
// (OnlineModule.cpp, RoleModule.cpp, ...), listed in the one table of GameModules.cpp in the
// order they install. A module's Install
//   - names the message families it speaks (Speaks),
//   - registers a typed handler per message type it answers (On<M>: the handler receives the
//     decoded struct; a second handler for a type raises std::logic_error),
//   - adds its own section of the stored role (Accounts().AddSection, written from the
//     section's declared fields),
//   - adds its part of a role's login (OnRoleLogin), sent between SLoginRole and
//     SLoginFinished in the order of the table,
//   - adds its part of a map's entry (OnMapEntered), run when the client reports that the
//     role's own map has loaded,
//   - and, for the one module that keeps where the roles stand and their values, names itself
//     the keeper of the places (KeepsPlaces) and of the values (KeepsRoleInfos), which the others
//     read and move through Places() and read through RoleInfos(); likewise the keeper of the
//     battles (KeepsBattles, started through StartBattle) and of the bags (KeepsItems, added to
//     through GiveItems and taken from through TakeItems) and of the purses (KeepsPurses, paid
//     from through TakeGold and TakeMoney and paid into through GiveMoney) and of the faction
//     ids the roles' records name (KeepsFactionIds, set through SetFactionId) and of the posts
//     the roles hold in their factions (KeepsFactionPosts, read through FactionPost),
//     and of the escape game (KeepsEscapes, started through StartEscape) and of the home stores
//     (KeepsHomeStores, added to through StockHome) and of the paid cards (KeepsPurchases, asked
//     through MonthCardOf),
//   - and adds its part of every round of the server's loop (OnTick), run for each logged-in
//     role, for what it pushes when its time comes,
//   - and adds its part of settling where a role stands at its login (OnLoginPlace), run by the
//     keeper of the places before the login tells the place,
//   - and adds its part of every battle a role wins (OnBattleWon), which the battles' keeper
//     raises (BattleWon) once the result is sent, and of every battle a role loses (OnBattleLost,
//     raised through BattleLost likewise), and of every task a role hands in
//     (OnTaskSubmitted), which the tasks' module raises (TaskSubmitted) once the reward is sent,
//     and of every rise of a role's level (OnLevelUp), which the keeper of the levels (KeepsGrowth,
//     given experience through GiveExp, set through SetLevel) raises (LevelRose) once the client
//     has been told the new level, and of every purchase credited (OnRecharged), which the
//     recharge module raises (Recharged),
//   - and, for the one module that keeps which game functions are open to the roles, names itself
//     their keeper (KeepsFunctions: asked through FunctionOpen, opened through OpenFunction).
// A reward a module announces (a battle's, a task's, an item's use) is credited through
// CreditDrop: its money into the purses, its experience through the levels' keeper.
// Every handler, and every round of a role, is one write of what it changes (GameCore::On,
// Ticked): no file on disk holds one half of an outcome, such as the money of a purchase paid and
// its item not had. A refusal checks first and changes nothing.
// Handlers run on the server's one thread; a handler that throws is logged and its connection
// goes on. What a module keeps per connection (by GameConnection::id) it forgets in its
// ConnectionClosed, which the core runs as each connection ends, so that no ended connection
// leaves an entry behind however many come and go. Modules never include each other: they meet
// through the accounts store (their sections of the same role), the role-login and map-entry parts,
// the places and the values.
#pragma once

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/game_server/GameAccounts.h"
#include "common/game_server/SampleWorld.h"
#include "net/DropMsg.h"
#include "net/Message.h"
#include "net/RoleMsg.h"

namespace Net {
class MessageRegistry;
}

namespace tools {

struct FeatureMapReturn;
struct GameModuleRow;

// SLogin's code for a login that names no account (neither 0 nor 1: the client logs out).
inline constexpr std::int32_t kLoginCodeNoAccount = 2;

struct GameServerOptions {
  static constexpr std::uint16_t kDefaultPort = 7000;
  // Frames waiting for a client that does not read, above which its connection is closed: far
  // above what a client that reads ever has waiting.
  static constexpr std::size_t kMaxOutputBytes = 1 << 20;
  // The longest user id a login may give (the account service's ids are a few digits).
  static constexpr std::size_t kMaxUserIdBytes = 64;

  std::uint16_t port = kDefaultPort;  // 0: the system picks (see GameServer::Port())
  std::filesystem::path dataDir;      // where "accounts.json" lives
  std::filesystem::path worldDir;     // data/sample
  double keepAliveSeconds = 15;       // 0: none
  // A connection that sends nothing for this many keep-alive intervals is closed (0: never;
  // no keep-alive: never). The client answers every keep-alive at once and gives up itself
  // after 60 s without one, which four intervals of 15 s match.
  int idleKeepAlives = 4;
  std::size_t maxOutputBytes = kMaxOutputBytes;
  std::size_t maxUserIdBytes = kMaxUserIdBytes;
  int socketSendBuffer = 0;  // the kernel's send buffer per connection (0: its own)
  // The ids of the clips in the local voice store that the world channel's voice log holds.
  std::vector<std::string> voiceClips;
  // The user ids of the game-master accounts: their role's login says so (SLoginRole isGm) and
  // their GM console's commands are answered (GmModule.cpp); every other account's are refused.
  std::set<std::string> gmUsers;
  std::function<double()> clock;  // seconds, for keep-alives and idleness; none: steady
  GameFileWriter writeFile;       // writes accounts.json; none: atomically and synced
  // Takes the next connection off the listening socket: its descriptor, non-blocking and closed
  // on exec, or -1 with errno set; none: accept4.
  std::function<int(int listenFd)> accept;
  GameLog log;  // every log line; none: standard output
  // Modules installed after those of the module table (GameModules()): a test's own.
  std::vector<GameModuleRow> moreModules;
};

// What a module sees of one connection.
struct GameConnection {
  std::int64_t id = 0;
  std::string userId;       // empty until the login
  std::int64_t roleId = 0;  // 0 until the role's login
};

// Where a role stands: its map and its position on the ground plane.
struct GamePlace {
  std::int32_t mapCfgId = 0;
  float x = 0;
  float z = 0;
};

// The roles' places, kept by one module (the role module) and read and moved by the others.
class GamePlaces {
 public:
  virtual ~GamePlaces() = default;
  virtual GamePlace PlaceOf(const GameRole& role) const = 0;
  // Moves the role and has the move written at once; false, and the role stays, when the place
  // is not one a role can stand on.
  virtual bool MoveTo(GameRole& role, const GamePlace& place) = 0;
};

// The roles' own values (level, money, school, ...), kept by one module (the role module) and
// read by the others.
class GameRoleInfos {
 public:
  virtual ~GameRoleInfos() = default;
  virtual role::msg::RoleInfo InfoOf(const GameRole& role) const = 0;
};

// The faction each role's record names (role.msg.RoleInfo factionId, told at the login), kept by
// one module (the role module) and set by the one that keeps the factions.
class GameFactionIds {
 public:
  virtual ~GameFactionIds() = default;
  // Sets the id (0: none) and has the change written when it is one.
  virtual void SetFactionId(GameRole& role, std::int32_t factionId) = 0;
};

// The post each role holds in its faction, kept by the module that keeps the factions and read
// by the others (the chat relay's mute exemption).
class GameFactionPosts {
 public:
  virtual ~GameFactionPosts() = default;
  // The role's cfg.FactionJob post; -1 for a role in no faction.
  virtual std::int32_t PostOf(const GameRole& role) const = 0;
};

// The battles, run by one module (the battle module) and started by others by a BattleCfg id.
class GameBattles {
 public:
  virtual ~GameBattles() = default;
  // Starts the battle for the connection's role and sends its SBattleInfo; false, with the
  // reason, when none starts (a battle already runs, the battle is not known).
  virtual bool Start(GameConnection& c, const GameRole& role, std::int32_t battleCfgId,
                     std::string* why) = 0;
};

// The roles' bags, kept by one module (the items module) and added to by others (a battle's
// reward).
class GameItems {
 public:
  virtual ~GameItems() = default;
  // Adds the items (item config id -> count) to the role's bag, has the change written and tells
  // the connection each item's new count; false, with the reason, when nothing is added (an item
  // the tables do not have, a count below 1).
  virtual bool Give(GameConnection& c, GameRole& role,
                    const std::map<std::int32_t, std::int32_t>& items, std::string* why) = 0;
  // Whether Give would add the items, by the same checks, changing nothing: a purchase asks
  // before it takes the price. False with the reason when not; a keeper that does not say leaves
  // it to Give.
  virtual bool CanGive(const GameRole&, const std::map<std::int32_t, std::int32_t>&,
                       std::string*) const {
    return true;
  }
  // Takes the items (item config id -> count) from the role's bag, has the change written and
  // tells the connection each item's new count; false, with the reason, when nothing is taken
  // (a count below 1, an item held fewer times than asked). A keeper that takes nothing says so.
  virtual bool Take(GameConnection&, GameRole&, const std::map<std::int32_t, std::int32_t>&,
                    std::string* why) {
    *why = "the bags' keeper takes no items";
    return false;
  }
  // Whether Take would take the items, by the same checks, changing nothing; a keeper that does
  // not say leaves it to Take.
  virtual bool CanTake(const GameRole&, const std::map<std::int32_t, std::int32_t>&,
                       std::string*) const {
    return true;
  }
  // Adds a new piece of equipment (a cfg::EquipmentCfg id at the quality) to the role's bag, has
  // the change written and tells the connection (SAddEquipment); the new instance id, or none,
  // with the reason, when nothing is added (a piece the tables do not have). A keeper that keeps
  // no pieces says so.
  virtual std::optional<std::int32_t> GiveEquipment(GameConnection&, GameRole&, std::int32_t,
                                                    std::int32_t, std::string* why) {
    *why = "the bags' keeper keeps no pieces";
    return std::nullopt;
  }
  // The star of the role's worn slot of the equipment type; none when nothing is worn there.
  virtual std::optional<std::int32_t> SlotStar(const GameRole&, std::int32_t) { return {}; }
  // Sets the star of that slot and has the change written (the caller tells the client); false,
  // with the reason, when nothing is worn there. A keeper that keeps no slots says so.
  virtual bool SetSlotStar(GameRole&, std::int32_t, std::int32_t, std::string* why) {
    *why = "the bags' keeper keeps no worn slots";
    return false;
  }
};

// The roles' gold, kept by one module (the role module) and paid from by others (a buy-off).
class GamePurses {
 public:
  virtual ~GamePurses() = default;
  // Takes the gold from the role, has the change written and tells the connection the gold
  // left; false, with the reason, when nothing is taken (an amount below 0, less gold held).
  virtual bool TakeGold(GameConnection& c, GameRole& role, std::int32_t gold, std::string* why) = 0;
  // The same for any money the role holds, by cfg::Currency code (0 copper, 1 silver, 2 gold,
  // 3 glory, 4 diamonds); a keeper that keeps only gold takes nothing else.
  virtual bool TakeMoney(GameConnection& c, GameRole& role, std::int32_t currency,
                         std::int64_t amount, std::string* why) {
    if (currency == 2 && amount >= 0 && amount <= INT32_MAX)
      return TakeGold(c, role, static_cast<std::int32_t>(amount), why);
    *why = "the purses' keeper takes only gold";
    return false;
  }
  // Gives money of a currency to the role (a sale's pay), has the change written and tells the
  // connection the amount held; false, with the reason, when nothing changes (an amount below
  // 0, more than the purse holds). A keeper that keeps no such purse says so.
  virtual bool GiveMoney(GameConnection&, GameRole&, std::int32_t /*currency*/,
                         std::int64_t /*amount*/, std::string* why) {
    *why = "the purses' keeper gives no money";
    return false;
  }
};

// The roles' level and experience, kept by one module (the role module) and raised by others (a
// reward's experience, a GM command).
class GameGrowth {
 public:
  virtual ~GameGrowth() = default;
  // Adds the experience, with the level-ups the role tables give, has the change written and tells
  // the connection the level and experience (SUpdateRoleLevelExp); false, with the reason, when
  // nothing changes (an amount below 1, the highest level's experience full).
  virtual bool GiveExp(GameConnection& c, GameRole& role, std::int64_t exp, std::string* why) = 0;
  // Sets the level (its experience 0), written and told the same way; false, with the reason, for
  // a level the role tables do not have.
  virtual bool SetLevel(GameConnection& c, GameRole& role, std::int32_t level,
                        std::string* why) = 0;
};

// Which game functions are open to the roles, kept by one module (the guide module) and asked by
// the others before they serve a request of a function.
class GameFunctions {
 public:
  virtual ~GameFunctions() = default;
  virtual bool IsOpen(const GameRole& role, std::int32_t functionId) const = 0;
  // Opens the function to the role whatever its level (a GM command), has it written and tells the
  // connection (SOpenFunction); false, with the reason, for a function the world does not have or
  // one open already.
  virtual bool Open(GameConnection& c, GameRole& role, std::int32_t functionId,
                    std::string* why) = 0;
};

// The keeper of the teams: brings a role and another into one team for a module that pairs them.
class GameTeams {
 public:
  virtual ~GameTeams() = default;
  // Puts the role and the sample role `memberId` into one team that the role leads and tells the
  // role its team; already together, nothing changes. False with the reason when either stands
  // in another team or the other cannot join.
  virtual bool FormTeam(GameConnection& c, const GameRole& role, std::int64_t memberId,
                        std::string* why) = 0;
  // Takes the sample role `memberId` into the team the role leads, while it has room, and tells
  // the role its team; already a member, nothing changes. False with the reason otherwise.
  virtual bool TakeIntoTeam(GameConnection&, const GameRole&, std::int64_t, std::string* why) {
    *why = "the teams' keeper adds no member";
    return false;
  }
  // Takes the sample roles `memberIds` out of the role's team, where a feature took them for its
  // time (FormTeam, TakeIntoTeam), when that feature is done or left; a team formed for them
  // (FormTeam) that the role is left alone in ends. Tells the role; false with the reason when
  // none of them stands in its team.
  virtual bool DropCompanions(GameConnection&, const GameRole&, const std::vector<std::int64_t>&,
                              std::string* why) {
    *why = "the teams' keeper drops no member";
    return false;
  }
  // Whether the role stands in a team.
  virtual bool InTeam(const GameRole&) const { return false; }
  // The id of the role's team (0: none) and its members' role ids, leader first.
  virtual std::int64_t TeamIdOf(const GameRole&) const { return 0; }
  virtual std::vector<std::int64_t> MembersOf(const GameRole&) const { return {}; }
};

// The escape game a trapped thief plays, run by one module (the homegame module) and started by
// another (the home module's theft). The game's end calls done once with its outcome (true: the
// goal was reached); a caught thief is jailed by the game's keeper.
class GameEscapes {
 public:
  virtual ~GameEscapes() = default;
  using Done = std::function<void(GameConnection&, GameRole&, bool)>;
  // Takes the role onto the game's map and starts the game; false, with the reason, when none
  // starts (no game map, a game already runs).
  virtual bool Start(GameConnection& c, GameRole& role, Done done, std::string* why) = 0;
};

// The home stores of the four home resources, kept by one module (the home module) and added to
// by others (a robbery's loot).
class GameHomeStores {
 public:
  virtual ~GameHomeStores() = default;
  // Adds to the store of the resource as far as it takes, has the change written and tells the
  // connection the store; what was added.
  virtual std::int64_t Stock(GameConnection& c, GameRole& role, std::int32_t resType,
                             std::int64_t amount) = 0;
};

// The paid cards, kept by one module (the recharge module) and asked by others (the growth
// fund's purchase needs a month card).
class GamePurchases {
 public:
  virtual ~GamePurchases() = default;
  // The cfg::MonthCardCfg id of the month card the role holds now; 0: none.
  virtual std::int32_t MonthCardOf(const GameRole& role) = 0;
};

class GameCore {
 public:
  using Family = void (*)(Net::MessageRegistry&);
  // When a change of the accounts reaches the disk: at once, or within a second (moves).
  enum class Write { Now, Soon };

  // --- Registration, from a module's Install --------------------------------------------------

  // The handler of message type M: called as handler(GameConnection&, const M&). What the
  // handler changes, through whichever keepers, is one write (OneWrite): a request's outcome
  // (money paid and an item given, a state and a move) reaches the disk whole or not at all.
  template <class M, class F>
  void On(F handler) {
    AddHandler(M::TYPE, Net::DemangledName(typeid(M).name()),
               [this, handler](GameConnection& c, const Net::Message& m) {
                 OneWrite write(*this);
                 handler(c, static_cast<const M&>(m));
               });
  }
  // A message family whose frames the server reads; a family named twice is read once.
  virtual void Speaks(Family family) = 0;
  // A part of every role's login, sent after SLoginRole and before SLoginFinished.
  virtual void OnRoleLogin(std::function<void(GameConnection&, const GameRole&)> part) = 0;
  // A part of every report that the role's own map has loaded: part(connection, role, map).
  virtual void OnMapEntered(
      std::function<void(GameConnection&, const GameRole&, std::int32_t)> part) = 0;
  // The keeper of the roles' places; a second keeper raises std::logic_error.
  virtual void KeepsPlaces(GamePlaces& keeper) = 0;
  // The keeper of the roles' values; a second keeper raises std::logic_error.
  virtual void KeepsRoleInfos(GameRoleInfos& keeper) = 0;

  // The keeper of the battles; a second keeper raises std::logic_error.
  void KeepsBattles(GameBattles& keeper) {
    if (battles_ != nullptr && battles_ != &keeper)
      throw std::logic_error("[GameCore.KeepsBattles] the battles have a keeper already");
    battles_ = &keeper;
  }

  // The keeper of the bags; a second keeper raises std::logic_error.
  void KeepsItems(GameItems& keeper) {
    if (items_ != nullptr && items_ != &keeper)
      throw std::logic_error("[GameCore.KeepsItems] the bags have a keeper already");
    items_ = &keeper;
  }

  // The keeper of the purses; a second keeper raises std::logic_error.
  void KeepsPurses(GamePurses& keeper) {
    if (purses_ != nullptr && purses_ != &keeper)
      throw std::logic_error("[GameCore.KeepsPurses] the purses have a keeper already");
    purses_ = &keeper;
  }

  // The keeper of the roles' faction ids; a second keeper raises std::logic_error.
  void KeepsFactionIds(GameFactionIds& keeper) {
    if (factionIds_ != nullptr && factionIds_ != &keeper)
      throw std::logic_error("[GameCore.KeepsFactionIds] the faction ids have a keeper already");
    factionIds_ = &keeper;
  }

  // The keeper of the faction posts; a second keeper raises std::logic_error.
  void KeepsFactionPosts(GameFactionPosts& keeper) {
    if (factionPosts_ != nullptr && factionPosts_ != &keeper)
      throw std::logic_error("[GameCore.KeepsFactionPosts] the posts have a keeper already");
    factionPosts_ = &keeper;
  }
  // The keeper of the levels; a second keeper raises std::logic_error.
  void KeepsGrowth(GameGrowth& keeper) {
    if (growth_ != nullptr && growth_ != &keeper)
      throw std::logic_error("[GameCore.KeepsGrowth] the levels have a keeper already");
    growth_ = &keeper;
  }

  // The keeper of the open functions; a second keeper raises std::logic_error.
  void KeepsFunctions(GameFunctions& keeper) {
    if (functions_ != nullptr && functions_ != &keeper)
      throw std::logic_error("[GameCore.KeepsFunctions] the functions have a keeper already");
    functions_ = &keeper;
  }

  // The keeper of the teams; a second keeper raises std::logic_error.
  void KeepsTeams(GameTeams& keeper) {
    if (teams_ != nullptr && teams_ != &keeper)
      throw std::logic_error("[GameCore.KeepsTeams] the teams have a keeper already");
    teams_ = &keeper;
  }

  // The keeper of the escape game; a second keeper raises std::logic_error.
  void KeepsEscapes(GameEscapes& keeper) {
    if (escapes_ != nullptr && escapes_ != &keeper)
      throw std::logic_error("[GameCore.KeepsEscapes] the escape game has a keeper already");
    escapes_ = &keeper;
  }

  // The keeper of the home stores; a second keeper raises std::logic_error.
  void KeepsHomeStores(GameHomeStores& keeper) {
    if (homeStores_ != nullptr && homeStores_ != &keeper)
      throw std::logic_error("[GameCore.KeepsHomeStores] the home stores have a keeper already");
    homeStores_ = &keeper;
  }

  // The keeper of the paid cards; a second keeper raises std::logic_error.
  void KeepsPurchases(GamePurchases& keeper) {
    if (purchases_ != nullptr && purchases_ != &keeper)
      throw std::logic_error("[GameCore.KeepsPurchases] the paid cards have a keeper already");
    purchases_ = &keeper;
  }

  // A part of every purchase credited: part(connection, role, hundredths of the money unit
  // paid), which the recharge reward activities count.
  using RechargedPart = std::function<void(GameConnection&, GameRole&, std::int32_t)>;
  void OnRecharged(RechargedPart part) { recharged_.push_back(std::move(part)); }

  // A part of every rise of a role's level: part(connection, role, from, to).
  using LevelUpPart = std::function<void(GameConnection&, GameRole&, std::int32_t, std::int32_t)>;
  void OnLevelUp(LevelUpPart part) { levelUp_.push_back(std::move(part)); }

  // A part of every battle a role wins: part(connection, role, battleCfgId, fallen), fallen
  // giving each monster cfg id of the battle and how many of them fell.
  using BattleWonPart = std::function<void(GameConnection&, GameRole&, std::int32_t,
                                           const std::map<std::int32_t, std::int32_t>&)>;
  void OnBattleWon(BattleWonPart part) { battleWon_.push_back(std::move(part)); }

  // A part of every battle a role loses: part(connection, role, battleCfgId).
  using BattleLostPart = std::function<void(GameConnection&, GameRole&, std::int32_t)>;
  void OnBattleLost(BattleLostPart part) { battleLost_.push_back(std::move(part)); }

  // A part of every battle a role leaves before its end (the client could not show it, or went
  // on without it): part(connection, role, battleCfgId). Such a battle is neither won nor lost.
  void OnBattleLeft(BattleLostPart part) { battleLeft_.push_back(std::move(part)); }

  // A part of every task a role hands in: part(connection, role, taskCfgId).
  using TaskSubmittedPart = std::function<void(GameConnection&, GameRole&, std::int32_t)>;
  void OnTaskSubmitted(TaskSubmittedPart part) { taskSubmitted_.push_back(std::move(part)); }

  // A part of every round of the server's loop (several a second), once for each connection
  // whose role has logged in: what a module pushes when its time comes (a quiz's next phase),
  // looked at on the server's clock (GameServerOptions::clock).
  using TickPart = std::function<void(GameConnection&, GameRole&)>;
  void OnTick(TickPart part) { ticks_.push_back(std::move(part)); }

  // A part of every role's login that runs before the login tells where the role stands: a
  // module whose map the role stands on takes it back from there when what held it there is gone
  // (FeatureMaps::ReturnAtLogin).
  using LoginPlacePart = std::function<void(GameConnection&, GameRole&)>;
  void OnLoginPlace(LoginPlacePart part) { loginPlaces_.push_back(std::move(part)); }

  // --- Services, from handlers ------------------------------------------------------------------
  // What the parts of a raised outcome change (a won battle, a task handed in, a level risen)
  // is one write, as a handler's is, also where it is raised outside a handler.

  // Runs the parts of a won battle, in the order they were added: raised by the battles' keeper
  // after the battle's result has gone out.
  void BattleWon(GameConnection& c, GameRole& role, std::int32_t battleCfgId,
                 const std::map<std::int32_t, std::int32_t>& fallen) {
    OneWrite write(*this);
    for (const BattleWonPart& part : battleWon_) part(c, role, battleCfgId, fallen);
  }

  // Runs the parts of a lost battle, in the order they were added: raised by the battles' keeper
  // after the battle's result has gone out.
  void BattleLost(GameConnection& c, GameRole& role, std::int32_t battleCfgId) {
    OneWrite write(*this);
    for (const BattleLostPart& part : battleLost_) part(c, role, battleCfgId);
  }

  // Runs the parts of a battle left before its end: raised by the battles' keeper once it has
  // forgotten the battle.
  void BattleLeft(GameConnection& c, GameRole& role, std::int32_t battleCfgId) {
    OneWrite write(*this);
    for (const BattleLostPart& part : battleLeft_) part(c, role, battleCfgId);
  }

  // Runs the parts of a rise of the level, in the order they were added: raised by the levels'
  // keeper after the new level has been told.
  void LevelRose(GameConnection& c, GameRole& role, std::int32_t from, std::int32_t to) {
    OneWrite write(*this);
    for (const LevelUpPart& part : levelUp_) part(c, role, from, to);
  }

  // Runs the parts of a credited purchase, in the order they were added: raised by the
  // recharge module once the purchase's own messages have gone out.
  void Recharged(GameConnection& c, GameRole& role, std::int32_t paid) {
    OneWrite write(*this);
    for (const RechargedPart& part : recharged_) part(c, role, paid);
  }

  // The month card the role holds by the keeper of the paid cards; without one, none (0).
  std::int32_t MonthCardOf(const GameRole& role) {
    return purchases_ == nullptr ? 0 : purchases_->MonthCardOf(role);
  }

  // Gives experience through the levels' keeper; without one nothing changes.
  bool GiveExp(GameConnection& c, GameRole& role, std::int64_t exp, std::string* why) {
    if (growth_ == nullptr) {
      *why = "no module keeps the levels";
      return false;
    }
    return growth_->GiveExp(c, role, exp, why);
  }

  // Sets the level through the levels' keeper; without one nothing changes.
  bool SetLevel(GameConnection& c, GameRole& role, std::int32_t level, std::string* why) {
    if (growth_ == nullptr) {
      *why = "no module keeps the levels";
      return false;
    }
    return growth_->SetLevel(c, role, level, why);
  }

  // Whether the function is open to the role: the keeper's answer; without one, a function of
  // the world's table whose opening level the role has reached.
  bool FunctionOpen(const GameRole& role, std::int32_t functionId) {
    if (functions_ != nullptr) return functions_->IsOpen(role, functionId);
    auto it = World().functions.find(functionId);
    return it != World().functions.end() && it->second.openLevel <= RoleInfos().InfoOf(role).level;
  }

  // Opens a function through its keeper; without one nothing opens.
  bool OpenFunction(GameConnection& c, GameRole& role, std::int32_t functionId, std::string* why) {
    if (functions_ == nullptr) {
      *why = "no module keeps the functions";
      return false;
    }
    return functions_->Open(c, role, functionId, why);
  }

  // Credits what a reward announces beside its items (which the announcing module puts into the
  // bag itself): its copper, silver, gold, glory and diamonds into the purses, its experience
  // through the levels' keeper, each told as the keeper tells it. What cannot be credited is
  // logged under `where` ("[Module.Method] connection N: "), and the rest is credited all the same.
  void CreditDrop(GameConnection& c, GameRole& role, const drop::msg::DropInfo& drop,
                  const std::string& where) {
    const std::pair<std::int32_t, std::int64_t> money[] = {
        {0, drop.copper}, {1, drop.silver}, {2, drop.gold}, {3, drop.glory}, {4, drop.diamond}};
    std::string why;
    for (const auto& [currency, amount] : money)
      if (amount > 0 && !GiveMoney(c, role, currency, amount, &why))
        Log(where + "currency " + std::to_string(currency) + " x " + std::to_string(amount) +
            " is not credited: " + why);
    if (drop.exp > 0 && !GiveExp(c, role, drop.exp, &why))
      Log(where + "experience " + std::to_string(drop.exp) + " is not credited: " + why);
  }

  // Runs the parts of a handed-in task, in the order they were added: raised by the tasks'
  // module after the task's reward has gone out.
  void TaskSubmitted(GameConnection& c, GameRole& role, std::int32_t taskCfgId) {
    OneWrite write(*this);
    for (const TaskSubmittedPart& part : taskSubmitted_) part(c, role, taskCfgId);
  }

  // Runs the parts that settle where the role stands at its login, in the order they were added:
  // raised by the places' keeper before it tells the place.
  void SettleLoginPlace(GameConnection& c, GameRole& role) {
    OneWrite write(*this);
    for (const LoginPlacePart& part : loginPlaces_) part(c, role);
  }

  // Runs the parts of a round for the connection's role, in the order they were added: raised by
  // the server's loop. What the round changes for the role is one write, as a handler's is.
  void Ticked(GameConnection& c, GameRole& role) {
    OneWrite write(*this);
    for (const TickPart& part : ticks_) part(c, role);
  }

  // Starts a battle through its keeper; without one none starts.
  bool StartBattle(GameConnection& c, const GameRole& role, std::int32_t battleCfgId,
                   std::string* why) {
    if (battles_ == nullptr) {
      *why = "no module runs battles";
      return false;
    }
    return battles_->Start(c, role, battleCfgId, why);
  }

  // Starts the escape game through its keeper; without one none starts.
  bool StartEscape(GameConnection& c, GameRole& role, GameEscapes::Done done, std::string* why) {
    if (escapes_ == nullptr) {
      *why = "no module runs the escape game";
      return false;
    }
    return escapes_->Start(c, role, std::move(done), why);
  }

  // Adds to the role's home store through its keeper; without one nothing is added.
  std::int64_t StockHome(GameConnection& c, GameRole& role, std::int32_t resType,
                         std::int64_t amount) {
    return homeStores_ == nullptr ? 0 : homeStores_->Stock(c, role, resType, amount);
  }

  // Adds items to the role's bag through its keeper; without one nothing is added.
  bool GiveItems(GameConnection& c, GameRole& role,
                 const std::map<std::int32_t, std::int32_t>& items, std::string* why) {
    if (items_ == nullptr) {
      *why = "no module keeps the bags";
      return false;
    }
    return items_->Give(c, role, items, why);
  }

  // Whether the bags' keeper would add the items; without one it would not.
  bool CanGiveItems(const GameRole& role, const std::map<std::int32_t, std::int32_t>& items,
                    std::string* why) const {
    if (items_ == nullptr) {
      *why = "no module keeps the bags";
      return false;
    }
    return items_->CanGive(role, items, why);
  }

  // Whether the bags' keeper would take the items; without one it would not.
  bool CanTakeItems(const GameRole& role, const std::map<std::int32_t, std::int32_t>& items,
                    std::string* why) const {
    if (items_ == nullptr) {
      *why = "no module keeps the bags";
      return false;
    }
    return items_->CanTake(role, items, why);
  }

  // Takes items from the role's bag through its keeper; without one nothing is taken.
  bool TakeItems(GameConnection& c, GameRole& role,
                 const std::map<std::int32_t, std::int32_t>& items, std::string* why) {
    if (items_ == nullptr) {
      *why = "no module keeps the bags";
      return false;
    }
    return items_->Take(c, role, items, why);
  }

  // The role's post in its faction by the keeper of the factions; without one, -1 (none).
  std::int32_t FactionPost(const GameRole& role) const {
    return factionPosts_ == nullptr ? -1 : factionPosts_->PostOf(role);
  }

  // Sets the faction id of the role's record through its keeper; without one nothing is kept.
  void SetFactionId(GameRole& role, std::int32_t factionId) {
    if (factionIds_ != nullptr) factionIds_->SetFactionId(role, factionId);
  }

  // Takes money of a currency from the role through the purses' keeper; without one nothing is
  // taken.
  bool TakeMoney(GameConnection& c, GameRole& role, std::int32_t currency, std::int64_t amount,
                 std::string* why) {
    if (purses_ == nullptr) {
      *why = "no module keeps the purses";
      return false;
    }
    return purses_->TakeMoney(c, role, currency, amount, why);
  }

  // Takes gold from the role through the purses' keeper; without one nothing is taken.
  bool TakeGold(GameConnection& c, GameRole& role, std::int32_t gold, std::string* why) {
    if (purses_ == nullptr) {
      *why = "no module keeps the purses";
      return false;
    }
    return purses_->TakeGold(c, role, gold, why);
  }

  // Gives money of a currency to the role through the purses' keeper; without one nothing
  // changes.
  bool GiveMoney(GameConnection& c, GameRole& role, std::int32_t currency, std::int64_t amount,
                 std::string* why) {
    if (purses_ == nullptr) {
      *why = "no module keeps the purses";
      return false;
    }
    return purses_->GiveMoney(c, role, currency, amount, why);
  }

  // The star of a worn slot and its change, through the bags' keeper (none without one).
  std::optional<std::int32_t> GiveEquipment(GameConnection& c, GameRole& role,
                                            std::int32_t equipmentCfgId, std::int32_t quality,
                                            std::string* why) {
    if (items_ == nullptr) {
      *why = "no module keeps the bags";
      return std::nullopt;
    }
    return items_->GiveEquipment(c, role, equipmentCfgId, quality, why);
  }
  std::optional<std::int32_t> SlotStar(const GameRole& role, std::int32_t equipmentType) {
    return items_ == nullptr ? std::nullopt : items_->SlotStar(role, equipmentType);
  }
  bool SetSlotStar(GameRole& role, std::int32_t equipmentType, std::int32_t star,
                   std::string* why) {
    if (items_ == nullptr) {
      *why = "no module keeps the bags";
      return false;
    }
    return items_->SetSlotStar(role, equipmentType, star, why);
  }

  // Brings the role and another into one team through the teams' keeper; without one no team
  // is formed.
  // Whether the role stands in a team, by the teams' keeper; without one no role does.
  bool InTeam(const GameRole& role) const { return teams_ != nullptr && teams_->InTeam(role); }
  // The role's team id and members by the teams' keeper; without one, none.
  std::int64_t TeamIdOf(const GameRole& role) const {
    return teams_ == nullptr ? 0 : teams_->TeamIdOf(role);
  }
  std::vector<std::int64_t> TeamMembersOf(const GameRole& role) const {
    return teams_ == nullptr ? std::vector<std::int64_t>{} : teams_->MembersOf(role);
  }

  bool FormTeam(GameConnection& c, const GameRole& role, std::int64_t memberId, std::string* why) {
    if (teams_ == nullptr) {
      *why = "no module keeps the teams";
      return false;
    }
    return teams_->FormTeam(c, role, memberId, why);
  }

  // Takes sample roles out of the role's team through the teams' keeper (GameTeams::
  // DropCompanions); without one nothing changes.
  bool DropCompanions(GameConnection& c, const GameRole& role,
                      const std::vector<std::int64_t>& memberIds, std::string* why) {
    if (teams_ == nullptr) {
      *why = "no module keeps the teams";
      return false;
    }
    return teams_->DropCompanions(c, role, memberIds, why);
  }

  // Takes a sample role into the team the role leads through the teams' keeper.
  bool TakeIntoTeam(GameConnection& c, const GameRole& role, std::int64_t memberId,
                    std::string* why) {
    if (teams_ == nullptr) {
      *why = "no module keeps the teams";
      return false;
    }
    return teams_->TakeIntoTeam(c, role, memberId, why);
  }

  // The sections of the stored role in which the movers onto feature maps (FeatureMaps.h) keep
  // where a role goes back to: each mover adds its own, and they keep one place per role between
  // them, so a move from one mover's map onto another's keeps the place the first one kept.
  std::vector<RoleSection<FeatureMapReturn>>& FeatureMapReturns() { return featureMapReturns_; }

  // Seconds on the server's clock (GameServerOptions::clock; none: the steady clock), for what
  // the server and its modules time.
  double ClockSeconds() const {
    if (const auto& clock = ServerOptions().clock) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  virtual const GameServerOptions& ServerOptions() const = 0;
  // The server's clock in whole Unix seconds (GameServerOptions::clock, else the system's).
  std::int64_t UnixSeconds() const {
    if (const auto& clock = ServerOptions().clock)
      return static_cast<std::int64_t>(std::floor(clock()));
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  virtual const SampleWorld& World() const = 0;
  virtual GameAccounts& Accounts() = 0;
  // The role logged in on the connection, or none.
  virtual GameRole* RoleOf(GameConnection& c) = 0;
  // Runs the modules' parts of the role's login, in the order of the module table.
  virtual void RoleLoggedIn(GameConnection& c, const GameRole& role) = 0;
  // Runs the modules' parts of a map's entry, in the order of the module table: raised by the
  // module that hears the client's report, once it knows the map is the role's own.
  virtual void MapEntered(GameConnection& c, const GameRole& role, std::int32_t mapCfgId) = 0;
  // The roles' places; with no keeper installed every role stands nowhere (map 0) and no move
  // is made.
  virtual GamePlaces& Places() = 0;
  // The roles' values; with no keeper installed every role has the world's new-role values.
  virtual const GameRoleInfos& RoleInfos() = 0;
  // Queues a frame for the connection; never waits for the client.
  virtual void Send(GameConnection& c, const Net::Message& msg) = 0;
  // Ends the connection after this round with a log line giving the reason.
  virtual void Close(GameConnection& c, const std::string& why) = 0;
  // The accounts have changed: they are written now or soon. The change is taken to be the
  // account of the connection whose handler or round runs (outside them: every account's); a
  // handler that changes another account's role names it too (Accounts().Changed(userId)).
  virtual void Changed(Write when) = 0;
  virtual void Log(const std::string& line) = 0;

  // While one lives, the changes reported (Changed) wait, and as the last one ends they are
  // written as one change (now when one of them was to be written now): what several keepers
  // change for one outcome (a reward paid with the move it comes with) reaches the disk whole
  // or not at all, never in part.
  class OneWrite {
   public:
    explicit OneWrite(GameCore& core) : core_(core) { ++core_.writesHeld_; }
    // A write that fails as the hold ends is logged: a destructor lets no exception out.
    ~OneWrite() {
      if (--core_.writesHeld_ > 0 || !core_.heldWrite_) return;
      const Write when = *core_.heldWrite_;
      core_.heldWrite_.reset();
      try {
        core_.Changed(when);
      } catch (const std::exception& e) {
        core_.Log(std::string("[GameCore.OneWrite] the change is not written: ") + e.what());
      }
    }
    OneWrite(const OneWrite&) = delete;
    OneWrite& operator=(const OneWrite&) = delete;

   private:
    GameCore& core_;
  };

 protected:
  using Handler = std::function<void(GameConnection&, const Net::Message&)>;
  // For an implementation's Changed: whether a OneWrite holds the change (then it is reported
  // again as the hold ends, and the implementation does nothing with it now).
  bool WriteHeld(Write when) {
    if (writesHeld_ == 0) return false;
    heldWrite_ = heldWrite_ == Write::Now ? Write::Now : when;
    return true;
  }
  ~GameCore() = default;
  virtual void AddHandler(std::int32_t type, const std::string& name, Handler handler) = 0;
  // Forgets the keepers (the core installs its modules again).
  void ForgetKeepers() {
    battles_ = nullptr;
    items_ = nullptr;
    purses_ = nullptr;
    factionIds_ = nullptr;
    factionPosts_ = nullptr;
    growth_ = nullptr;
    functions_ = nullptr;
    teams_ = nullptr;
    purchases_ = nullptr;
    recharged_.clear();
    levelUp_.clear();
    battleWon_.clear();
    battleLost_.clear();
    battleLeft_.clear();
    taskSubmitted_.clear();
    ticks_.clear();
    loginPlaces_.clear();
    featureMapReturns_.clear();
  }

 private:
  GameBattles* battles_ = nullptr;
  GameItems* items_ = nullptr;
  GamePurses* purses_ = nullptr;
  GameFactionIds* factionIds_ = nullptr;
  GameFactionPosts* factionPosts_ = nullptr;
  GameGrowth* growth_ = nullptr;
  GameFunctions* functions_ = nullptr;
  GameTeams* teams_ = nullptr;
  GameEscapes* escapes_ = nullptr;
  GameHomeStores* homeStores_ = nullptr;
  GamePurchases* purchases_ = nullptr;
  std::vector<RechargedPart> recharged_;
  std::vector<LevelUpPart> levelUp_;
  std::vector<BattleWonPart> battleWon_;
  std::vector<BattleLostPart> battleLost_;
  std::vector<BattleLostPart> battleLeft_;
  std::vector<TaskSubmittedPart> taskSubmitted_;
  std::vector<TickPart> ticks_;
  std::vector<LoginPlacePart> loginPlaces_;
  std::vector<RoleSection<FeatureMapReturn>> featureMapReturns_;
  int writesHeld_ = 0;
  std::optional<Write> heldWrite_;
};

class GameModule {
 public:
  virtual ~GameModule() = default;
  virtual void Install(GameCore& core) = 0;
  // Forgets what the module keeps for the connection (a game it runs, a greeting it owes): run
  // by the core once for every connection as it ends, after the last of its messages. A module
  // that keeps nothing per connection keeps this.
  virtual void ConnectionClosed(const GameConnection&) {}
};

// One row of the module table.
struct GameModuleRow {
  const char* name;
  std::unique_ptr<GameModule> (*make)();
};

// The modules of the server, in the order they install (GameModules.cpp).
const std::vector<GameModuleRow>& GameModules();

}  // namespace tools
