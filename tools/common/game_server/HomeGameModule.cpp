// HomeGameModule: the escape game a trapped thief plays (homegame.msg) and the jail a caught one
// sits in. It keeps the escape game for the others (KeepsEscapes): the home module's theft starts
// it when the thief steps into a trap.
//   the game started      SPosId with the short track (empty places, a high and a low barrier,
//                         the goal), SEnterHomegame Success and the role taken onto the game's map
//                         (tables/HomegameConstCfg.json, its mapId) as a feature map; once the
//                         client reports the map loaded, SStartHomegame (true)
//   CGameResult           SGameResult; the goal reached: the role back on the map the game began
//                         on (the kitchen) and the theft completed by its starter; caught:
//                         SGoToJail with the jail time (60 s on the server's clock) and the role
//                         moved on to the jail map (tables/HomeConstCfg.json, jailMapCfgId). Only
//                         the first result of a game counts; a result without a game is logged and
//                         answered alone
//   CCostGold             the jail's gold (clearJailTimecostgold) taken, SGoOutJail and the role
//                         back where it stood before it entered the home (FeatureMaps); logged when
//                         not jailed, the time is served already or the gold is short
//   CLeaveJail            once the time is over (a second's leeway for the client's count),
//                         SGoOutJail and the role back likewise; logged before
//                         Either request from a role in the jail with no time to serve lets it
//                         out at once, for nothing
//   the role's login      SGoToJail with the time left while the role is jailed; a role left on
//                         the game's map (its game ended with the last connection), or in the
//                         jail with no time to serve, is back where it stood before it entered the
//                         home (FeatureMaps::ReturnAtLogin); a jail time kept for a role outside
//                         the jail is dropped
// The jail time and the role's move into or out of the jail are one write of the accounts.
// A connection's game ends with it (ConnectionClosed).
// Its section of the stored role: "homegame" (the Unix second the jail time ends, 0: not jailed)
// and the feature maps' "homegameReturn".
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/HomeTables.h"
#include "engine/Fields.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomegameMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace homegame::msg;

constexpr std::int64_t kJailSeconds = 60;

struct JailState {
  std::int64_t jailEndsAt = 0;
  static constexpr auto fields = engine::FieldList<&JailState::jailEndsAt>{};
};

class HomeGameModule final : public FeatureModule, public GameEscapes {
 public:
  HomeGameModule() : FeatureModule("HomeGameModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(homegame::msg::Register);
    core.KeepsEscapes(*this);
    state_ = core.Accounts().AddSection<JailState>("homegame", [] { return JailState{}; });
    maps_.Install(core, "homegameReturn");
    Load();
    // A game lives with its connection: a role a new login finds on the game's map has none. A
    // role found in the jail with no time to serve (its release cut short) is let out likewise.
    maps_.ReturnAtLogin([this](const GameRole& role, std::int32_t map) {
      return (gameMap_ != 0 && map == gameMap_) ||
             (jailMap_ != 0 && map == jailMap_ && state_.Of(role).jailEndsAt == 0);
    });
    // And a jail time kept for a role that stands outside the jail is over: nothing holds it.
    core.OnLoginPlace([this](GameConnection& c, GameRole& role) {
      JailState& s = state_.Of(role);
      if (s.jailEndsAt == 0 || core_->Places().PlaceOf(role).mapCfgId == jailMap_) return;
      s.jailEndsAt = 0;
      core_->Changed(GameCore::Write::Now);
      core_->Log(Head(c, "Login") + "jailed off the jail map; the jail time is dropped");
    });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnMapEntered(
        [this](GameConnection& c, const GameRole&, std::int32_t map) { Entered(c, map); });
    Serve<CGameResult>("Result", &HomeGameModule::Result);
    Serve<CCostGold>("Pay", &HomeGameModule::Pay);
    Serve<CLeaveJail>("LeaveJail", &HomeGameModule::LeaveJail);
  }

  void ConnectionClosed(const GameConnection& c) override { games_.erase(c.id); }

  bool Start(GameConnection& c, GameRole& role, Done done, std::string* why) override {
    if (gameMap_ == 0) {
      *why = "the world has no escape game";
      return false;
    }
    if (games_.count(c.id) != 0) {
      *why = "an escape game runs already";
      return false;
    }
    SPosId track;
    track.posId = {{1, 0}, {2, 1}, {3, 0}, {4, 2}, {5, 0}, {6, 3}};
    core_->Send(c, track);
    SEnterHomegame entered;
    entered.result = SEnterHomegame::Success;
    const std::int32_t from = core_->Places().PlaceOf(role).mapCfgId;
    if (!maps_.Enter(c, role, gameMap_, entered, why)) return false;
    games_[c.id] = Game{std::move(done), false, from};
    core_->Log(Head(c, "Start") + "escape game on map " + std::to_string(gameMap_));
    return true;
  }

 private:
  struct Game {
    Done done;
    bool started = false;
    std::int32_t from = 0;  // the map the game began on (the kitchen of a theft)
  };

  void Load() {
    const fs::path tables = TablesDir();
    const std::string where = "HomeGameModule.Load";
    const content::Log log = ContentLog();
    auto game =
        content::ReadTable<cfg::HomegameConstCfg>(tables / "HomegameConstCfg.json", where, log);
    if (!game.empty()) gameMap_ = game.begin()->second.mapId;
    auto consts = content::ReadTable<cfg::HomeConstCfg>(tables / "HomeConstCfg.json", where, log);
    if (!consts.empty()) {
      jailMap_ = consts.begin()->second.jailMapCfgId;
      jailGold_ = consts.begin()->second.clearJailTimecostgold;
    }
  }

  std::int64_t LeftOf(const GameRole& role) const {
    const std::int64_t ends = state_.Of(role).jailEndsAt;
    return ends == 0 ? 0 : std::max<std::int64_t>(0, ends - core_->UnixSeconds());
  }

  void Login(GameConnection& c, const GameRole& role) {
    games_.erase(c.id);
    if (state_.Of(role).jailEndsAt == 0) return;
    home::msg::SGoToJail jail;
    jail.leftTime = static_cast<std::int32_t>(LeftOf(role));
    core_->Send(c, jail);
  }

  void Entered(GameConnection& c, std::int32_t mapCfgId) {
    auto game = games_.find(c.id);
    if (game == games_.end() || mapCfgId != gameMap_ || game->second.started) return;
    game->second.started = true;
    SStartHomegame start;
    start.isStarting = true;
    core_->Send(c, start);
  }

  void Result(GameConnection& c, GameRole& role, const CGameResult& m) {
    SGameResult reply;
    reply.result = m.result;
    auto game = games_.find(c.id);
    if (game == games_.end()) {
      core_->Send(c, reply);
      core_->Log(Head(c, "Result") + "no escape game runs");
      return;
    }
    const Done done = std::move(game->second.done);
    const std::int32_t from = game->second.from;
    games_.erase(game);
    core_->Send(c, reply);
    std::string why;
    if (m.result) {
      // The goal reached, the thief is back on the map the game began on, on the road that
      // brought it there.
      if (!maps_.MoveOn(c, role, gameMap_, from, &why)) core_->Log(Head(c, "Result") + why);
      if (done) done(c, role, true);
      core_->Log(Head(c, "Result") + "the goal reached");
      return;
    }
    if (done) done(c, role, false);
    // The jail time and the move to the jail are written together, so no file holds one
    // without the other.
    state_.Of(role).jailEndsAt = core_->UnixSeconds() + kJailSeconds;
    home::msg::SGoToJail jail;
    jail.leftTime = static_cast<std::int32_t>(kJailSeconds);
    core_->Send(c, jail);
    if (!maps_.MoveOn(c, role, gameMap_, jailMap_, &why)) {
      core_->Changed(GameCore::Write::Now);
      core_->Log(Head(c, "Result") + why);
    }
    core_->Log(Head(c, "Result") + "caught, jailed for " + std::to_string(kJailSeconds) + " s");
  }

  void Pay(GameConnection& c, GameRole& role, const CCostGold&) {
    std::string why;
    if (FreeInJail(c, role, "Pay")) return;
    if (state_.Of(role).jailEndsAt == 0) {
      why = "not jailed";
    } else if (LeftOf(role) < 1) {
      why = "the time is served already";
    } else if (core_->TakeGold(c, role, jailGold_, &why)) {
      Release(c, role, "Pay");
      return;
    }
    core_->Log(Head(c, "Pay") + "refused: " + why);
  }

  void LeaveJail(GameConnection& c, GameRole& role, const CLeaveJail&) {
    if (FreeInJail(c, role, "LeaveJail")) return;
    if (state_.Of(role).jailEndsAt == 0 || LeftOf(role) > 1) {
      core_->Log(Head(c, "LeaveJail") + "refused: " +
                 (state_.Of(role).jailEndsAt == 0 ? std::string("not jailed")
                                                  : std::to_string(LeftOf(role)) + " s left"));
      return;
    }
    Release(c, role, "LeaveJail");
  }

  // A role in the jail with no time to serve (its release cut short) is let out at its asking,
  // for nothing; true when it was.
  bool FreeInJail(GameConnection& c, GameRole& role, const char* method) {
    if (state_.Of(role).jailEndsAt != 0 || jailMap_ == 0 ||
        core_->Places().PlaceOf(role).mapCfgId != jailMap_)
      return false;
    core_->Log(Head(c, method) + "in the jail with no time to serve");
    Release(c, role, method);
    return true;
  }

  // The jail time ends and the role leaves the jail in one write, so no file holds a role in the
  // jail with no time to serve.
  void Release(GameConnection& c, GameRole& role, const char* method) {
    state_.Of(role).jailEndsAt = 0;
    std::string why;
    if (!maps_.Leave(c, role, jailMap_, home::msg::SGoOutJail{}, &why)) {
      core_->Changed(GameCore::Write::Now);
      core_->Log(Head(c, method) + why);
    }
    core_->Log(Head(c, method) + "released");
  }

  RoleSection<JailState> state_;
  FeatureMaps maps_;
  std::int32_t gameMap_ = 0;
  std::int32_t jailMap_ = 0;
  std::int32_t jailGold_ = 0;
  // Connection id -> its running escape game.
  std::map<std::int64_t, Game> games_;
};

}  // namespace

std::unique_ptr<GameModule> MakeHomeGameModule() {
  return std::make_unique<HomeGameModule>();
}

}  // namespace tools
