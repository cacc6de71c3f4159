// RoleModule: the role's own values and where it stands (role.msg).
//   the role's login   SRoleInfo (the "info" section) and SRolePosInfo (the place, once the
//                      other modules have taken the role off a map whose stay is over:
//                      GameCore::SettleLoginPlace)
//   CEnterMap          SEnterMap: the map's birth point, result 0, for a map the role may go to
//                      by the station road (a main map of its level, from a main map); else
//                      result MemberStationNotOpen with the map asked for, and the role stays
//   CMove              nothing; the position is stored for the role's map (written within a
//                      second), a move on another map or to no number is ignored, and so is
//                      one faster than the role runs (tables/Consts.json ROLE_RUN_SPEED): the
//                      role keeps its last good place (see Walk)
//   CEnteredMap        nothing; for the role's own map the other modules' map-entry parts run
//                      (GameCore::MapEntered), a report for another map is logged and ignored
//   CChangePlayerName  SChangePlayerName NotNeedItem: the sample's roles hold no rename item
//   CTranSex           STranSex with no body (roleCfgId 0): they hold no sex-change item either
// A station joins the main maps: the client asks to enter a map only from a station's list, and
// keeps only main maps there. Of the refusals the client honours (it speaks them and ends a
// navigation that waited), MemberStationNotOpen names the map and says its station is not open
// to the role; any other result would move the client's role while the stored one stays.
// It keeps the roles' places for the other modules (GameCore::Places): a move made through it
// goes to a map a role can stand on and a position that is a number, and is written at once.
// It keeps their values too (GameCore::RoleInfos), which the others read, the faction id the
// record names (GameCore::SetFactionId, set by the faction module), and their money
// (GameCore::TakeGold, TakeMoney and GiveMoney: copper, silver, gold, glory, diamonds), which
// another module's price takes from or its trade pays into: written at once, the amount held
// told by its SUpdate message. And it keeps their level and experience (GameCore::GiveExp and
// SetLevel: a reward's experience, a GM command's level): the experience counts within a level,
// and a level is left once its experience reaches the level's needExp of
// tables/RoleUpgradeCfg.json, the rest kept, up to the table's highest level, where the
// experience stops at that level's needExp; written at once, told by SUpdateRoleLevelExp, and a
// rise raises the other modules' level-up parts (GameCore::LevelRose).
// Its sections of the stored role: the place (mapCfgId, x, z as members of the role object)
// and "info" (role.msg.RoleInfo). A new role, and a stored one that lacks them, has the world's
// new-role values at the first map's birth point; a stored role on a map that cannot be entered,
// or on a service map (left only through its panel), is put there too.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/RoleTables.h"
#include "engine/Fields.h"
#include "net/RoleMsg.h"

namespace tools {

namespace {

using namespace role::msg;

// How far a reported move may run ahead of the role's speed, in seconds of running: the client
// walks its role to a place the server names when it is closer than this, and puts it there
// anew when farther (RoleMgr::OnSMove), so its own moves are never further ahead. Standing
// still counts for as long towards a later move, so moves that the network or a busy server
// delayed and then hands over at once are not refused.
constexpr double kMoveAheadSeconds = 3.5;
constexpr double kStandingCountsSeconds = 3.5;

// Where a role stands.
struct RolePlace {
  std::int32_t mapCfgId = 0;
  float x = 0;
  float z = 0;
  static constexpr auto fields =
      engine::FieldList<&RolePlace::mapCfgId, &RolePlace::x, &RolePlace::z>{};
};

class RoleModule final : public FeatureModule,
                         private GamePlaces,
                         private GameRoleInfos,
                         private GamePurses,
                         private GameFactionIds,
                         private GameGrowth {
 public:
  RoleModule() : FeatureModule("RoleModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(role::msg::Register);
    runSpeed_ = content::ReadNumberConst(TablesDir() / "Consts.json", "ROLE_RUN_SPEED",
                                         "RoleModule.Install", ContentLog());
    if (!(runSpeed_ > 0))
      core.Log("[RoleModule.Install] Consts.json has no ROLE_RUN_SPEED: moves are not bounded");
    GameAccounts& accounts = core.Accounts();
    place_ = accounts.AddSection<RolePlace>(
        "", [this] { return BirthPoint(core_->World().firstMap); },
        [this](const GameRole& role, RolePlace& place) {
          const SampleWorld& world = core_->World();
          if (world.CanEnter(place.mapCfgId) && !world.ServiceMap(place.mapCfgId)) return;
          // A service map is left only through its panel, which a new login does not open.
          core_->Log("[RoleModule.Settle] role " + std::to_string(role.roleId) + " stands on map " +
                     std::to_string(place.mapCfgId) +
                     ", which cannot be entered or is a service map; it goes to the first map");
          place = BirthPoint(core_->World().firstMap);
        });
    info_ = accounts.AddSection<RoleInfo>(
        "info", [this] { return core_->World().newRole; },
        [](const GameRole& role, RoleInfo& info) { info.roleCfgId = role.roleCfgId; });
    core.KeepsPlaces(*this);
    core.KeepsRoleInfos(*this);
    core.KeepsPurses(*this);
    core.KeepsFactionIds(*this);
    InstallGrowth(core);
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    Serve<CEnterMap>("EnterMap", [this](GameConnection& c, GameRole& role, const CEnterMap& m) {
      EnterMap(c, role, m.mapCfgId);
    });
    core.On<CMove>([this](GameConnection& c, const CMove& m) { Move(c, m); });
    core.On<CEnteredMap>([this](GameConnection& c, const CEnteredMap& m) { EnteredMap(c, m); });
    core.On<CChangePlayerName>(
        [this](GameConnection& c, const CChangePlayerName&) { RefuseRename(c); });
    core.On<CTranSex>([this](GameConnection& c, const CTranSex&) { RefuseTranSex(c); });
  }

 private:
  // GamePlaces
  GamePlace PlaceOf(const GameRole& role) const override {
    const RolePlace& place = place_.Of(role);
    return GamePlace{place.mapCfgId, place.x, place.z};
  }
  bool MoveTo(GameRole& role, const GamePlace& to) override {
    if (!core_->World().CanEnter(to.mapCfgId) || !std::isfinite(to.x) || !std::isfinite(to.z)) {
      core_->Log("[RoleModule.MoveTo] role " + std::to_string(role.roleId) +
                 " cannot stand on map " + std::to_string(to.mapCfgId) + " there; it stays");
      return false;
    }
    place_.Of(role) = RolePlace{to.mapCfgId, to.x, to.z};
    Placed(role);
    core_->Changed(GameCore::Write::Now);
    return true;
  }

  // GameRoleInfos
  RoleInfo InfoOf(const GameRole& role) const override {
    RoleInfo info = info_.Of(role);
    info.roleCfgId = role.roleCfgId;
    return info;
  }

  // GameFactionIds
  void SetFactionId(GameRole& role, std::int32_t factionId) override {
    RoleInfo& info = info_.Of(role);
    if (info.factionId == factionId) return;
    info.factionId = factionId;
    core_->Changed(GameCore::Write::Now);
  }

  // GamePurses
  bool TakeGold(GameConnection& c, GameRole& role, std::int32_t gold, std::string* why) override {
    return TakeMoney(c, role, 2, gold, why);
  }

  bool TakeMoney(GameConnection& c, GameRole& role, std::int32_t currency, std::int64_t amount,
                 std::string* why) override {
    if (amount < 0) {
      *why = "a price of " + std::to_string(amount);
      return false;
    }
    return ChangeMoney(c, role, currency, -amount, why);
  }

  bool GiveMoney(GameConnection& c, GameRole& role, std::int32_t currency, std::int64_t amount,
                 std::string* why) override {
    if (amount < 0) {
      *why = "a payment of " + std::to_string(amount);
      return false;
    }
    return ChangeMoney(c, role, currency, amount, why);
  }

  // Adds `delta` (negative: takes) to one purse of the role.
  bool ChangeMoney(GameConnection& c, GameRole& role, std::int32_t currency, std::int64_t delta,
                   std::string* why) {
    RoleInfo& info = info_.Of(role);
    switch (currency) {
      case 0:
        return Change<SUpdateCopper>(c, info.copper, &SUpdateCopper::copper, "copper", delta, why);
      case 1:
        return Change<SUpdateSilver>(c, info.silver, &SUpdateSilver::silver, "silver", delta, why);
      case 2:
        return Change<SUpdateGold>(c, info.gold, &SUpdateGold::gold, "gold", delta, why);
      case 3:
        return Change<SUpdateGlory>(c, info.glory, &SUpdateGlory::glory, "glory", delta, why);
      case 4:
        return Change<SUpdateGoldLeaf>(c, info.goldLeaf, &SUpdateGoldLeaf::goldLeaf, "diamonds",
                                       delta, why);
      default:
        *why = "currency " + std::to_string(currency) + " is not kept";
        return false;
    }
  }

  // Changes one money field by `delta`, has it written at once and tells the amount held; the
  // field never goes below 0 nor past what it can hold.
  template <class Update, class T>
  bool Change(GameConnection& c, T& held, T Update::*told, const char* name, std::int64_t delta,
              std::string* why) {
    const std::int64_t before = static_cast<std::int64_t>(held);
    if (delta < 0 && before < -delta) {
      *why = "the role holds " + std::to_string(held) + " " + name + ", " + std::to_string(-delta) +
             " asked";
      return false;
    }
    if (delta > 0 && static_cast<std::int64_t>(std::numeric_limits<T>::max()) - before < delta) {
      *why = "the role's " + std::string(name) + " cannot hold " + std::to_string(delta) + " more";
      return false;
    }
    held = static_cast<T>(before + delta);
    core_->Changed(GameCore::Write::Now);
    Update update;
    update.*told = held;
    core_->Send(c, update);
    return true;
  }

  // GameGrowth
  void InstallGrowth(GameCore& core) {
    const content::Log log = [this](const std::string& line) { core_->Log(line); };
    levels_ = content::ReadTable<cfg::RoleUpgradeCfg>(
        core.ServerOptions().worldDir / "tables" / "RoleUpgradeCfg.json", "RoleModule.Install",
        log);
    core.KeepsGrowth(*this);
  }

  bool GiveExp(GameConnection& c, GameRole& role, std::int64_t exp, std::string* why) override {
    if (exp < 1) {
      *why = "an experience of " + std::to_string(exp);
      return false;
    }
    RoleInfo& info = info_.Of(role);
    const std::int32_t from = info.level;
    std::int64_t held = std::int64_t{info.exp} + exp;
    std::int32_t level = from;
    for (auto row = levels_.find(level); row != levels_.end() && held >= row->second.needExp;
         row = levels_.find(level)) {
      if (levels_.count(level + 1) == 0) {
        held = std::min<std::int64_t>(held, std::max(row->second.needExp, 0));
        break;
      }
      held -= std::max(row->second.needExp, 0);
      ++level;
    }
    held = std::min<std::int64_t>(held, std::numeric_limits<std::int32_t>::max());
    if (level == from && held == info.exp) {
      *why = "level " + std::to_string(from) + " holds no more experience";
      return false;
    }
    return Grow(c, role, level, static_cast<std::int32_t>(held));
  }

  bool SetLevel(GameConnection& c, GameRole& role, std::int32_t level, std::string* why) override {
    if (levels_.count(level) == 0) {
      *why = "level " + std::to_string(level) + " is not in RoleUpgradeCfg.json";
      return false;
    }
    return Grow(c, role, level, 0);
  }

  // Stores and tells the level and experience, then raises the level-up parts for a rise.
  bool Grow(GameConnection& c, GameRole& role, std::int32_t level, std::int32_t exp) {
    RoleInfo& info = info_.Of(role);
    const std::int32_t from = info.level;
    info.level = static_cast<std::int16_t>(level);
    info.exp = exp;
    core_->Changed(GameCore::Write::Now);
    SUpdateRoleLevelExp update;
    update.exp = info.exp;
    update.level = info.level;
    core_->Send(c, update);
    core_->Log(Head(c, "Grow") + "role " + std::to_string(role.roleId) + " at level " +
               std::to_string(level) + ", experience " + std::to_string(exp));
    if (level > from) core_->LevelRose(c, role, from, level);
    return true;
  }

  void EnteredMap(GameConnection& c, const CEnteredMap& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr || m.mapCfgId != place_.Of(*role).mapCfgId) {
      core_->Log(Head(c, "EnteredMap") + "map " + std::to_string(m.mapCfgId) +
                 " loaded, which is not the role's; ignored");
      return;
    }
    core_->Log(Head(c, "EnteredMap") + "map " + std::to_string(m.mapCfgId) + " loaded");
    core_->MapEntered(c, *role, m.mapCfgId);
  }

  RolePlace BirthPoint(std::int32_t mapCfgId) const {
    const SampleWorld::Map& map = core_->World().maps.at(mapCfgId);
    return RolePlace{map.id, map.bornX, map.bornZ};
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    // A feature map whose stay ended with the last connection is left before the place is told.
    if (GameRole* mine = core_->RoleOf(c); mine != nullptr && mine->roleId == role.roleId)
      core_->SettleLoginPlace(c, *mine);
    Placed(role);
    SRoleInfo info;
    info.roleInfo = info_.Of(role);
    info.roleInfo.roleCfgId = role.roleCfgId;
    core_->Send(c, info);
    const RolePlace& place = place_.Of(role);
    SRolePosInfo pos;
    pos.mapCfgId = place.mapCfgId;
    pos.x = place.x;
    pos.z = place.z;
    core_->Send(c, pos);
    std::ostringstream line;
    line << Head(c, "LoginRole") << "role " << role.roleId << " on map " << place.mapCfgId
         << " at (" << place.x << ", " << place.z << ")";
    core_->Log(line.str());
  }

  void EnterMap(GameConnection& c, GameRole& role, std::int32_t mapCfgId) {
    RolePlace& place = place_.Of(role);
    SEnterMap reply;
    reply.result = SEnterMap::Success;
    if (const std::string why = EntryRefusal(role, mapCfgId); why.empty()) {
      place = BirthPoint(mapCfgId);
      Placed(role);
      core_->Changed(GameCore::Write::Now);
    } else {
      core_->Log(Head(c, "EnterMap") + "map " + std::to_string(mapCfgId) + " refused: " + why +
                 "; the role stays");
      reply.result = SEnterMap::MemberStationNotOpen;
    }
    reply.mapCfgId = mapCfgId;  // on a refusal, the map the client names
    reply.x = place.x;
    reply.z = place.z;
    core_->Send(c, reply);
  }

  // Why the role may not take the station road to the map (empty: it may).
  std::string EntryRefusal(const GameRole& role, std::int32_t mapCfgId) const {
    const SampleWorld& world = core_->World();
    std::string why = world.EntryRefusal(mapCfgId, info_.Of(role).level);
    if (!why.empty()) return why;
    if (!world.maps.at(mapCfgId).mainMap)
      return "map " + std::to_string(mapCfgId) + " is no main map";
    const std::int32_t from = place_.Of(role).mapCfgId;
    auto here = world.maps.find(from);
    if (here == world.maps.end() || !here->second.mainMap)
      return "the role's map " + std::to_string(from) + " is no main map";
    return {};
  }

  void Move(GameConnection& c, const CMove& move) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr || move.mapCfgId != place_.Of(*role).mapCfgId) {
      core_->Log(Head(c, "Move") + "a move on map " + std::to_string(move.mapCfgId) +
                 " is not the role's; ignored");
      return;
    }
    // A position that is no number would be stored as null and spoil the file.
    if (!std::isfinite(move.x) || !std::isfinite(move.z)) {
      core_->Log(Head(c, "Move") + "a move to a position that is not a number; ignored");
      return;
    }
    RolePlace& place = place_.Of(*role);
    if (const std::string why = Walk(*role, place, move.x, move.z); !why.empty()) {
      std::ostringstream line;
      line << Head(c, "Move") << "a move to (" << move.x << ", " << move.z << ") " << why
           << "; the role stays at (" << place.x << ", " << place.z << ")";
      core_->Log(line.str());
      return;
    }
    place.x = move.x;
    place.z = move.z;
    core_->Changed(GameCore::Write::Soon);
  }

  // The role stands where the server put it (its login, a map's entry, a teleport): its moves
  // are measured from there, as from a role that has stood still.
  void Placed(const GameRole& role) {
    walked_[role.roleId] = core_->ClockSeconds() - kStandingCountsSeconds;
  }

  // Whether the role can have run from its place to (x, z) by now; the reason when not, else
  // empty, and the run is counted. Each role has a running clock: a move takes it on by the
  // move's length at the role's speed, from no earlier than kStandingCountsSeconds ago, and a
  // move that would take it more than kMoveAheadSeconds past the server's clock is refused.
  std::string Walk(const GameRole& role, const RolePlace& from, float x, float z) {
    if (!(runSpeed_ > 0)) return {};
    const double now = core_->ClockSeconds();
    auto it = walked_.try_emplace(role.roleId, now - kStandingCountsSeconds).first;
    const double length = std::hypot(double{x} - from.x, double{z} - from.z);
    const double start = std::max(it->second, now - kStandingCountsSeconds);
    const double done = start + length / runSpeed_;
    if (done > now + kMoveAheadSeconds) {
      std::ostringstream why;
      why << "of " << length << " units is faster than the role runs (" << runSpeed_
          << " a second)";
      return why.str();
    }
    it->second = done;
    return {};
  }

  // The sample world has no bag: a rename or a sex change lacks its item and changes nothing.
  void RefuseRename(GameConnection& c) {
    core_->Log(Head(c, "RefuseRename") + "no rename item; the name stays");
    SChangePlayerName reply;
    reply.result = SChangePlayerName::NotNeedItem;
    core_->Send(c, reply);
  }
  void RefuseTranSex(GameConnection& c) {
    core_->Log(Head(c, "RefuseTranSex") + "no sex-change item; the body stays");
    core_->Send(c, STranSex{});
  }

  RoleSection<RolePlace> place_;
  RoleSection<RoleInfo> info_;
  double runSpeed_ = 0;  // units a second; 0: moves are not bounded
  // Each role's running clock (see Walk), on the server's clock.
  std::map<std::int64_t, double> walked_;
  std::map<std::int32_t, cfg::RoleUpgradeCfg> levels_;  // by level
};

}  // namespace

std::unique_ptr<GameModule> MakeRoleModule() {
  return std::make_unique<RoleModule>();
}

}  // namespace tools
