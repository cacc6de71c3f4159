// HomeModule: the sample role's home (home.msg): the main room, its rooms with their designs and
// decorations, the decoration events and the rooms' production.
//   the role's login      SHome: the main room (level 2, upgrading for an hour from the role's
//                         first login) with its store of the four resources, the study (room 1:
//                         a design of two positions, both open and empty, one event with two
//                         options) and the kitchen (room 2: a design, nothing placed); then
//                         SRoomDesignInfos with the two placed designs; it has played the
//                         escape game once one of its games has ended
//   a room map entered    SHomeMap naming the room (the main room's map: room 0), or the robbed
//                         room of another home while the role steals
//   CEnterMainRoom, CEnterRoom, CLeaveHome  the main room's and the rooms' maps are feature maps
//                         (FeatureMaps): SEnterMainRoom / SEnterRoom Success and the map, or
//                         InTeam (logged) when the map cannot be entered; NotInNormalMap (logged)
//                         from a map that is neither the world's nor the home's (another
//                         feature's, the escape game's, the jail). SLeaveHome and back from the
//                         home's maps only; anywhere else the request is refused as the server
//                         refuses a request (SNoticeErrorMessage FAIL, logged) and the role stays:
//                         the jail, the wedding and every other feature's map are left by their
//                         own requests
//   CIsMainRoomUpgradeComplete  SMainRoomUpgradeComplete with the next level once its hour is over
//   CUpgradeMainRoomKillCD  the running upgrade finished at once for the gold its time left costs
//                         (tables/MainRoomUpgradeCfg.json, the next level's costTime and costGold;
//                         at least 1): Success with the level reached; ShortOfGold (logged) with
//                         too little gold, AlreadyUpgraded when no upgrade runs
//   CEquipDeco            the decoration item taken from the bag and placed at level 1 (Success);
//                         AlreadyEquiped for a taken position, PosNotOpen for one the design lacks
//   CUpgradeDeco          the level's cost (tables/DecoUpgradeCfg.json) taken from the home store
//                         (SUpdateHomeStoreInfo), the level raised (Success); ShortOfRes,
//                         AlreadyUpgraded for a level that is not the current one or the top
//                         one, AlreadyUnequiped
//   CInteractionSelect    the room's current event answered with its option's first result and
//                         100 silver (credited); TimeOut for an event answered or run out
//   CStartRoomProduce     the run's production items taken (tables/RoomUpgradeCfg.json), the run
//                         started (Success); SRoomRiped pushed when it has run its duration on the
//                         server's clock. HaveStarted while one runs, NoItem without the items
//   CRoomSetTrap          the trap items taken, the room's traps raised (SRoomSetTrap)
//   CRoomHarvest          the ripe yield put into the home store as far as it takes (Success);
//                         HaveHarvest when there is nothing to harvest
//   CGetCanStealPlayers   one other player, 萧远, whose kitchen is ripe
//   CEnterRoomForSteal    SEnterRoomForSteal Success, SOtherRoomInfo with the ripe kitchen, and
//                         the kitchen's map; NotInNormalMap as the entries above
//   CRoomSteal            SRoomSteal Success with one theft's amount put into the home store while
//                         thefts are left; NoStolenTimes after. The kitchen holds one trap: the
//                         first theft steps into it (TriggerTrap) and starts the escape game
//                         (GameCore::StartEscape); the goal reached completes that theft
//                         (GameSuccess, the amount put into the home store, as one of the
//                         thefts allowed: NoStolenTimes when none is left), a caught thief
//                         steals nothing. The escape game's and the jail's maps keep the role
//                         a thief, but it steals only standing in the kitchen (NotHarvestState)
// It keeps the home stores for the others (KeepsHomeStores: a robbery's loot).
// What a request takes (gold, items, the bag's decoration) and what it gives or changes for it
// (the upgrade, the placed decoration, the run, the traps, the answer's silver, the trap sprung
// with the escape game's map) reach the disk as one write (GameCore::OneWrite).
// A world without the home's rooms (tables/RoomCfg.json) is told nothing of a home.
// Its section of the stored role: "home" (the main room, the rooms, the upgrade's end and the
// running productions' ends), made from the sample home at the role's first login.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/HomeTables.h"
#include "engine/Fields.h"
#include "features/home/HomeMsg.h"
#include "features/recharge/notice/NoticeMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace home::msg;

constexpr std::int32_t kStudy = 1;
constexpr std::int32_t kKitchen = 2;
constexpr std::int32_t kHangerType = 24;  // cfg::DecoType
constexpr std::int32_t kSilverPerAnswer = 100;
constexpr std::int64_t kUpgradeSeconds = 3600;
constexpr std::int64_t kThief = 91001;
constexpr std::int32_t kStealAmount = 6;
constexpr std::int32_t kSteals = 3;

struct HomeState {
  MainRoomInfo mainRoom;
  std::int64_t upgradeEndsAt = 0;
  std::vector<RoomInfo> rooms;
  // Room -> the Unix second its running production ripens.
  std::map<std::int32_t, std::int64_t> ripeAt;
  std::int32_t stealsLeft = kSteals;
  // Whether the thief stepped into the other player's trap already.
  bool trapSprung = false;
  // Whether an escape game of the role's has ended (its first one is introduced with a guide).
  bool playedGame = false;
  static constexpr auto fields =
      engine::FieldList<&HomeState::mainRoom, &HomeState::upgradeEndsAt, &HomeState::rooms,
                        &HomeState::ripeAt, &HomeState::stealsLeft, &HomeState::trapSprung,
                        &HomeState::playedGame>{};
};

RoomDesignInfo Design(std::int64_t instanceId, std::int32_t cfgId, std::int64_t owner) {
  RoomDesignInfo d;
  d.instanceId = instanceId;
  d.roomDesignCfgId = cfgId;
  d.mapDecoPosInfo = {{0, {kHangerType, 0, 1}}, {1, {kHangerType, 1, 1}}};
  d.ownerId = owner;
  d.isEquiped = true;
  return d;
}

RoomInfo Room(std::int32_t id, std::int32_t type, std::int64_t owner) {
  RoomInfo r;
  r.roomCfgId = id;
  r.roomType = type;
  r.level = 1;
  r.roomDesignInfo = Design(id, 500 + id, owner);
  r.mapDecoPos2DecoInfo = {{0, {0, 0, 0}}, {1, {0, 0, 0}}};
  r.roomStoreInfo = {type, 1000, 0};
  r.produceStateInfo.haveHarvest = true;
  return r;
}

class HomeModule final : public FeatureModule, public GameHomeStores {
 public:
  HomeModule() : FeatureModule("HomeModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.KeepsHomeStores(*this);
    core.Speaks(home::msg::Register);
    core.Speaks(notice::msg::Register);
    state_ = core.Accounts().AddSection<HomeState>("home", [this] { return NewHome(); });
    maps_.Install(core, "homeReturn");
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole& role, std::int32_t map) {
      Entered(c, role, map);
    });
    core.OnTick([this](GameConnection& c, GameRole& role) { Ripen(c, role); });
    core.On<CEnterMainRoom>([this](GameConnection& c, const CEnterMainRoom&) {
      Enter(c, consts_.mainRoomMapCfgId, SEnterMainRoom{}, "EnterMainRoom");
    });
    core.On<CEnterRoom>([this](GameConnection& c, const CEnterRoom& m) {
      SEnterRoom reply;
      reply.roomId = m.roomCfgId;
      Enter(c, MapOf(m.roomCfgId), reply, "EnterRoom");
    });
    Serve<CLeaveHome>("Leave", &HomeModule::Leave);
    Serve<CIsMainRoomUpgradeComplete>("Completed", &HomeModule::Completed);
    Serve<CUpgradeMainRoomKillCD>("FinishForGold", &HomeModule::FinishForGold);
    Serve<CEquipDeco>("Equip", &HomeModule::Equip);
    Serve<CUpgradeDeco>("Upgrade", &HomeModule::Upgrade);
    Serve<CInteractionSelect>("Answer", &HomeModule::Answer);
    Serve<CStartRoomProduce>("Produce", &HomeModule::Produce);
    Serve<CRoomSetTrap>("Traps", &HomeModule::Traps);
    Serve<CRoomHarvest>("Harvest", &HomeModule::Harvest);
    Serve<CGetCanStealPlayers>("Thieves", &HomeModule::Thieves);
    Serve<CEnterRoomForSteal>("EnterToSteal", &HomeModule::EnterToSteal);
    Serve<CRoomSteal>("Steal", &HomeModule::Steal);
  }

  void ConnectionClosed(const GameConnection& c) override { stealing_.erase(c.id); }

 private:
  void Load() {
    const fs::path tables = TablesDir();
    const std::string where = "HomeModule.Load";
    const content::Log log = ContentLog();
    auto consts = content::ReadTable<cfg::HomeConstCfg>(tables / "HomeConstCfg.json", where, log);
    if (!consts.empty()) consts_ = consts.begin()->second;
    auto game =
        content::ReadTable<cfg::HomegameConstCfg>(tables / "HomegameConstCfg.json", where, log);
    if (!game.empty()) escapeMap_ = game.begin()->second.mapId;
    rooms_ = content::ReadTable<cfg::RoomCfg>(tables / "RoomCfg.json", where, log);
    mainLevels_ =
        content::ReadTable<cfg::MainRoomUpgradeCfg>(tables / "MainRoomUpgradeCfg.json", where, log);
    upgrades_ = content::ReadTable<cfg::RoomUpgradeCfg>(tables / "RoomUpgradeCfg.json", where, log);
    decos_ = content::ReadTable<cfg::DecoCfg>(tables / "DecoCfg.json", where, log);
    decoUps_ = content::ReadTable<cfg::DecoUpgradeCfg>(tables / "DecoUpgradeCfg.json", where, log);
    events_ = content::ReadTable<cfg::DecoEvent>(tables / "DecoEvent.json", where, log);
    buddies_ =
        content::ReadTable<cfg::DecoGainUpgradeCfg>(tables / "DecoGainUpgradeCfg.json", where, log);
  }

  HomeState NewHome() const {
    HomeState s;
    const std::int64_t now = core_->UnixSeconds();
    s.mainRoom.level = 2;
    s.mainRoom.isUpgrading = true;
    s.upgradeEndsAt = now + kUpgradeSeconds;
    s.mainRoom.setRes = {{0, 5000, 3000}, {1, 5000, 100}, {2, 5000, 100}, {3, 5000, 100}};
    RoomInfo study = Room(kStudy, 1, 0);
    DecoEventInfo event;
    event.decoEventId = events_.empty() ? 1 : events_.begin()->first;
    event.buddyCfgId = SampleBuddy();
    event.startTime = static_cast<std::int32_t>(now);
    event.durationTime = 3600;
    event.lefttime = 3600;
    study.decoEventInfolist = {event};
    s.rooms = {study, Room(kKitchen, 2, 0)};
    return s;
  }

  // The buddy the sample decorations strengthen (the first one their gain rows name).
  std::int32_t SampleBuddy() const {
    for (const auto& [id, row] : buddies_) {
      try {
        return std::stoi(row.buddyCfgIdString);
      } catch (const std::exception&) {
      }
    }
    return 0;
  }

  static RoomInfo* RoomIn(HomeState& s, std::int32_t roomCfgId) {
    for (RoomInfo& r : s.rooms)
      if (r.roomCfgId == roomCfgId) return &r;
    return nullptr;
  }
  std::int32_t MapOf(std::int32_t roomCfgId) const {
    auto it = rooms_.find(roomCfgId);
    return it == rooms_.end() ? 0 : it->second.mapCfgId;
  }
  std::int32_t RoomOfMap(std::int32_t mapCfgId) const {
    for (const auto& [id, row] : rooms_)
      if (row.mapCfgId == mapCfgId) return id;
    return -1;
  }
  // The home's own maps: the main room's and the rooms'.
  bool HomeMap(std::int32_t mapCfgId) const {
    return mapCfgId != 0 && (mapCfgId == consts_.mainRoomMapCfgId || RoomOfMap(mapCfgId) > 0);
  }
  // Why the home cannot be entered from where the role stands (empty: it can): it is entered
  // from a map of the world (type Normal) or from the home's own.
  std::string EntryRefusal(const GameRole& role) const {
    const std::int32_t here = core_->Places().PlaceOf(role).mapCfgId;
    auto map = core_->World().maps.find(here);
    if (HomeMap(here) || (map != core_->World().maps.end() && map->second.type == 0)) return {};
    return "refused: the role stands on map " + std::to_string(here) +
           ", neither the world's nor the home's";
  }
  HomeStoreInfo* Store(HomeState& s, std::int32_t resType) {
    for (HomeStoreInfo& store : s.mainRoom.setRes)
      if (store.resType == resType) return &store;
    return nullptr;
  }
  void TellStore(GameConnection& c, const HomeStoreInfo& store) {
    SUpdateHomeStoreInfo m;
    m.homeStoreInfo = store;
    core_->Send(c, m);
  }
  // Adds to the home store as far as it takes; what was added.
  std::int64_t Stock(GameConnection& c, HomeState& s, std::int32_t resType, std::int64_t amount) {
    HomeStoreInfo* store = Store(s, resType);
    if (store == nullptr) return 0;
    const std::int64_t added = std::max<std::int64_t>(0, std::min(amount, store->max - store->cur));
    store->cur += added;
    TellStore(c, *store);
    return added;
  }

  std::int64_t Stock(GameConnection& c, GameRole& role, std::int32_t resType,
                     std::int64_t amount) override {
    const std::int64_t added = Stock(c, state_.Of(role), resType, amount);
    if (added > 0) core_->Changed(GameCore::Write::Now);
    return added;
  }

  void Login(GameConnection& c, const GameRole& role) {
    if (rooms_.empty()) return;
    const HomeState& s = state_.Of(role);
    SHome home;
    home.mainRoomInfo = s.mainRoom;
    if (s.mainRoom.isUpgrading)
      home.mainRoomInfo.upgradeLeftTime = static_cast<std::int32_t>(
          std::max<std::int64_t>(0, s.upgradeEndsAt - core_->UnixSeconds()));
    home.setRoomInfos = s.rooms;
    home.hasPlayedGame = s.playedGame;
    core_->Send(c, home);
    SRoomDesignInfos designs;
    for (const RoomInfo& r : s.rooms) designs.setRoomDesignInfo.push_back(r.roomDesignInfo);
    core_->Send(c, designs);
  }

  void Entered(GameConnection& c, const GameRole& role, std::int32_t mapCfgId) {
    if (rooms_.empty()) return;
    SHomeMap m;
    m.roleId = role.roleId;
    if (auto it = stealing_.find(c.id); it != stealing_.end()) {
      if (mapCfgId != 0 && (mapCfgId == escapeMap_ || mapCfgId == consts_.jailMapCfgId)) return;
      if (mapCfgId == MapOf(kKitchen)) {
        m.roomCfgId = kKitchen;
        m.inOtherHome = true;
        m.roleId = kThief;
        m.otherName = "萧远";
        m.otherPinyin = "xiao1 yuan3";
        core_->Send(c, m);
        return;
      }
      stealing_.erase(it);
    }
    if (mapCfgId == consts_.mainRoomMapCfgId && mapCfgId != 0) {
      m.roomCfgId = 0;
    } else if (const std::int32_t room = RoomOfMap(mapCfgId); room > 0) {
      m.roomCfgId = room;
    } else {
      return;
    }
    core_->Send(c, m);
    core_->Log(Head(c, "Entered") + "home map, room " + std::to_string(m.roomCfgId));
  }

  template <class Answer>
  void Enter(GameConnection& c, std::int32_t mapCfgId, Answer answer, const char* method) {
    GameRole* role = Role(c, method);
    if (role == nullptr) return;
    if (const std::string refused = EntryRefusal(*role); !refused.empty()) {
      answer.result = Answer::NotInNormalMap;
      core_->Send(c, answer);
      core_->Log(Head(c, method) + refused);
      return;
    }
    answer.result = Answer::Success;
    std::string why;
    if (mapCfgId == 0 || !maps_.Enter(c, *role, mapCfgId, answer, &why)) {
      answer.result = Answer::InTeam;
      core_->Send(c, answer);
      core_->Log(Head(c, method) + "map " + std::to_string(mapCfgId) + " refused: " + why);
      return;
    }
    core_->Log(Head(c, method) + "to map " + std::to_string(mapCfgId));
  }

  // The home is left from its own maps only: a role elsewhere (the jail, the escape game, another
  // feature's map) is refused and stays, and its time and what it owes there with it.
  void Leave(GameConnection& c, GameRole& role, const CLeaveHome&) {
    const std::int32_t here = core_->Places().PlaceOf(role).mapCfgId;
    if (!HomeMap(here)) {
      notice::msg::SNoticeErrorMessage refusal;
      refusal.errorCode = notice::msg::ErrorType::FAIL;
      core_->Send(c, refusal);
      core_->Log(Head(c, "Leave") + "refused: map " + std::to_string(here) +
                 " is none of the home's");
      return;
    }
    stealing_.erase(c.id);
    std::string why;
    if (!maps_.Leave(c, role, here, SLeaveHome{}, &why)) core_->Log(Head(c, "Leave") + why);
  }

  void Completed(GameConnection& c, GameRole& role, const CIsMainRoomUpgradeComplete&) {
    HomeState& s = state_.Of(role);
    if (!s.mainRoom.isUpgrading || core_->UnixSeconds() + 1 < s.upgradeEndsAt) {
      core_->Log(Head(c, "Completed") + "no upgrade is over");
      return;
    }
    s.mainRoom.isUpgrading = false;
    ++s.mainRoom.level;
    core_->Changed(GameCore::Write::Now);
    SMainRoomUpgradeComplete m;
    m.newLevel = s.mainRoom.level;
    core_->Send(c, m);
  }

  void FinishForGold(GameConnection& c, GameRole& role, const CUpgradeMainRoomKillCD&) {
    GameCore::OneWrite write(*core_);
    HomeState& s = state_.Of(role);
    SUpgradeMainRoomKillCD reply;
    reply.level = s.mainRoom.level;
    if (!s.mainRoom.isUpgrading) {
      reply.result = SUpgradeMainRoomKillCD::AlreadyUpgraded;
      core_->Send(c, reply);
      return;
    }
    // The time left's share of the next level's gold, at least 1.
    auto next = mainLevels_.find(s.mainRoom.level + 1);
    const std::int64_t left = std::max<std::int64_t>(0, s.upgradeEndsAt - core_->UnixSeconds());
    const std::int64_t gold =
        next == mainLevels_.end() ? 1 : cfg::MainRoomUpgradeCfg::CutShortGold(next->second, left);
    std::string why;
    if (!core_->TakeGold(c, role, static_cast<std::int32_t>(gold), &why)) {
      core_->Log(Head(c, "FinishForGold") + why);
      reply.result = SUpgradeMainRoomKillCD::ShortOfGold;
      core_->Send(c, reply);
      return;
    }
    s.mainRoom.isUpgrading = false;
    ++s.mainRoom.level;
    core_->Changed(GameCore::Write::Now);
    reply.level = s.mainRoom.level;
    reply.gold = static_cast<std::int32_t>(gold);
    core_->Log(Head(c, "FinishForGold") + "level " + std::to_string(reply.level) + " for " +
               std::to_string(gold) + " gold");
    core_->Send(c, reply);
  }

  void Equip(GameConnection& c, GameRole& role, const CEquipDeco& m) {
    GameCore::OneWrite write(*core_);
    HomeState& s = state_.Of(role);
    SEquipDeco reply;
    reply.roomCfgId = m.roomCfgId;
    reply.pos = m.pos;
    reply.decoCfgId = m.decoCfgId;
    reply.ownerId = role.roleId;
    RoomInfo* room = RoomIn(s, m.roomCfgId);
    auto deco = decos_.find(m.decoCfgId);
    std::string why;
    if (room == nullptr || room->roomDesignInfo.mapDecoPosInfo.count(m.pos) == 0 ||
        room->mapDecoPos2DecoInfo.count(m.pos) == 0 || deco == decos_.end() ||
        deco->second.type != room->roomDesignInfo.mapDecoPosInfo[m.pos].decoType) {
      reply.result = SEquipDeco::PosNotOpen;
    } else if (room->mapDecoPos2DecoInfo[m.pos].decoCfgId != 0) {
      reply.result = SEquipDeco::AlreadyEquiped;
    } else if (!core_->TakeItems(c, role, {{m.decoCfgId, 1}}, &why)) {
      reply.result = SEquipDeco::PosNotOpen;
    } else {
      room->mapDecoPos2DecoInfo[m.pos] = DecoInfo{m.decoCfgId, 1, role.roleId};
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Equip") + "decoration " + std::to_string(m.decoCfgId) + " at " +
               std::to_string(m.pos) + ": result " + std::to_string(reply.result) +
               (why.empty() ? "" : " (" + why + ")"));
  }

  // The cost of the decoration's next level; none at its top level (the highest row of its
  // kind and quality) or without a row.
  const cfg::DecoUpgradeCfg* UpgradeRow(const DecoInfo& deco) const {
    auto row = decos_.find(deco.decoCfgId);
    if (row == decos_.end()) return nullptr;
    const cfg::DecoUpgradeCfg* found = nullptr;
    std::int32_t top = 0;
    for (const auto& [id, up] : decoUps_) {
      if (up.decoType != row->second.type || up.decoQuality != row->second.quality) continue;
      top = std::max(top, up.level);
      if (up.level == deco.level) found = &up;
    }
    return deco.level >= top ? nullptr : found;
  }

  void Upgrade(GameConnection& c, GameRole& role, const CUpgradeDeco& m) {
    HomeState& s = state_.Of(role);
    SUpgradeDeco reply;
    reply.roomCfgId = m.roomCfgId;
    reply.pos = m.pos;
    RoomInfo* room = RoomIn(s, m.roomCfgId);
    DecoInfo* deco = nullptr;
    if (room != nullptr)
      if (auto it = room->mapDecoPos2DecoInfo.find(m.pos); it != room->mapDecoPos2DecoInfo.end())
        deco = &it->second;
    const cfg::DecoUpgradeCfg* up = deco == nullptr ? nullptr : UpgradeRow(*deco);
    if (room == nullptr || deco == nullptr) {
      reply.result = SUpgradeDeco::PosNotOpen;
    } else if (deco->decoCfgId == 0) {
      reply.result = SUpgradeDeco::AlreadyUnequiped;
    } else if (deco->level != m.curLevel || up == nullptr) {
      reply.result = SUpgradeDeco::AlreadyUpgraded;
    } else {
      bool enough = true;
      for (const cfg::HomeResAmount& cost : up->listCostResAmount) {
        const HomeStoreInfo* store = Store(s, cost.resType);
        enough = enough && store != nullptr && store->cur >= cost.amount;
      }
      if (!enough) {
        reply.result = SUpgradeDeco::ShortOfRes;
      } else {
        for (const cfg::HomeResAmount& cost : up->listCostResAmount) {
          HomeStoreInfo* store = Store(s, cost.resType);
          store->cur -= cost.amount;
          TellStore(c, *store);
        }
        ++deco->level;
        core_->Changed(GameCore::Write::Now);
      }
    }
    reply.level = deco == nullptr ? 0 : deco->level;
    core_->Send(c, reply);
    core_->Log(Head(c, "Upgrade") + "position " + std::to_string(m.pos) + ": result " +
               std::to_string(reply.result) + ", level " + std::to_string(reply.level));
  }

  void Answer(GameConnection& c, GameRole& role, const CInteractionSelect& m) {
    GameCore::OneWrite write(*core_);
    HomeState& s = state_.Of(role);
    SInteractionSelect reply;
    reply.roomCfgId = m.roomCfgId;
    RoomInfo* room = RoomIn(s, m.roomCfgId);
    auto event = events_.find(m.decoEventId);
    DecoEventInfo* current = room == nullptr || room->decoEventInfolist.empty()
                                 ? nullptr
                                 : &room->decoEventInfolist.back();
    if (current == nullptr || current->decoEventId != m.decoEventId || current->hadInteraction ||
        event == events_.end() || m.selectIndex < 0 ||
        m.selectIndex >= static_cast<int>(event->second.allSelect.size())) {
      reply.result = SInteractionSelect::TimeOut;
    } else {
      const cfg::EventSelect& option =
          event->second.allSelect[static_cast<std::size_t>(m.selectIndex)];
      reply.resultId = option.listRandomResult.empty() ? 0 : option.listRandomResult[0].resultId;
      reply.dropInfo.silver = kSilverPerAnswer;
      current->hadInteraction = true;
      core_->Changed(GameCore::Write::Now);
      core_->CreditDrop(c, role, reply.dropInfo, Head(c, "Answer"));
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Answer") + "event " + std::to_string(m.decoEventId) + " option " +
               std::to_string(m.selectIndex) + ": result " + std::to_string(reply.result));
  }

  const cfg::RoomUpgradeCfg* RoomRow(const RoomInfo& room) const {
    const cfg::RoomUpgradeCfg* found = nullptr;
    for (const auto& [id, row] : upgrades_)
      if (row.roomType == room.roomType && row.level == room.level) found = &row;
    return found;
  }

  void Produce(GameConnection& c, GameRole& role, const CStartRoomProduce& m) {
    GameCore::OneWrite write(*core_);
    HomeState& s = state_.Of(role);
    SStartRoomProduce reply;
    reply.roomCfgId = m.roomCfgId;
    reply.durationIndex = m.durationIndex;
    RoomInfo* room = RoomIn(s, m.roomCfgId);
    const cfg::RoomUpgradeCfg* row = room == nullptr ? nullptr : RoomRow(*room);
    const auto i = static_cast<std::size_t>(std::max(0, m.durationIndex));
    std::string why;
    if (room == nullptr || row == nullptr || i >= consts_.listProduceDuration.size() ||
        i >= row->listCostItemAmount.size()) {
      reply.result = SStartRoomProduce::NoItem;
      why = "no such room or duration";
    } else if (room->produceStateInfo.isProducing || !room->produceStateInfo.haveHarvest) {
      reply.result = SStartRoomProduce::HaveStarted;
    } else if (!core_->TakeItems(c, role, {{row->produceItemCfgId, row->listCostItemAmount[i]}},
                                 &why)) {
      reply.result = SStartRoomProduce::NoItem;
    } else {
      const std::int32_t seconds = consts_.listProduceDuration[i];
      room->produceStateInfo = ProduceStateInfo{};
      room->produceStateInfo.isProducing = true;
      room->produceStateInfo.leftTime = seconds;
      room->produceStateInfo.durationIndex = m.durationIndex;
      reply.leftTime = seconds;
      s.ripeAt[m.roomCfgId] = core_->UnixSeconds() + seconds;
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Produce") + "room " + std::to_string(m.roomCfgId) + ": result " +
               std::to_string(reply.result) + (why.empty() ? "" : " (" + why + ")"));
  }

  void Ripen(GameConnection& c, GameRole& role) {
    HomeState& s = state_.Of(role);
    const std::int64_t now = core_->UnixSeconds();
    for (auto it = s.ripeAt.begin(); it != s.ripeAt.end();) {
      RoomInfo* room = RoomIn(s, it->first);
      const cfg::RoomUpgradeCfg* row = room == nullptr ? nullptr : RoomRow(*room);
      if (room == nullptr || row == nullptr) {
        it = s.ripeAt.erase(it);
        continue;
      }
      if (now < it->second) {
        ++it;
        continue;
      }
      ProduceStateInfo& state = room->produceStateInfo;
      const auto i = static_cast<std::size_t>(std::max(0, state.durationIndex));
      const std::int32_t seconds =
          i < consts_.listProduceDuration.size() ? consts_.listProduceDuration[i] : 0;
      const std::int32_t speed =
          i < row->listProduceResSpeedPerHour.size() ? row->listProduceResSpeedPerHour[i] : 0;
      const auto amount =
          static_cast<std::int32_t>(cfg::RoomUpgradeCfg::ProductionYield(seconds, speed));
      state = ProduceStateInfo{};
      state.harvestAmount = amount;
      state.leftAmount = amount;
      state.durationIndex = static_cast<std::int32_t>(i);
      SRoomRiped ripe;
      ripe.roomCfgId = room->roomCfgId;
      ripe.amount = amount;
      ripe.durationIndex = static_cast<std::int32_t>(i);
      core_->Send(c, ripe);
      core_->Log(Head(c, "Ripen") + "room " + std::to_string(room->roomCfgId) + " ripe, " +
                 std::to_string(amount));
      it = s.ripeAt.erase(it);
      core_->Changed(GameCore::Write::Now);
    }
  }

  void Traps(GameConnection& c, GameRole& role, const CRoomSetTrap& m) {
    GameCore::OneWrite write(*core_);
    HomeState& s = state_.Of(role);
    RoomInfo* room = RoomIn(s, m.roomCfgId);
    std::string why = room == nullptr ? "no such room" : "";
    if (room != nullptr && m.trapNum > 0 &&
        core_->TakeItems(c, role, {{consts_.trapItemCfgId, m.trapNum}}, &why)) {
      room->trapNum += m.trapNum;
      core_->Changed(GameCore::Write::Now);
    }
    SRoomSetTrap reply;
    reply.roomCfgId = m.roomCfgId;
    reply.trapNum = room == nullptr ? 0 : room->trapNum;
    core_->Send(c, reply);
    core_->Log(Head(c, "Traps") + "room " + std::to_string(m.roomCfgId) + " holds " +
               std::to_string(reply.trapNum) + (why.empty() ? "" : " (" + why + ")"));
  }

  void Harvest(GameConnection& c, GameRole& role, const CRoomHarvest& m) {
    HomeState& s = state_.Of(role);
    SRoomHarvest reply;
    reply.roomCfgId = m.roomCfgId;
    RoomInfo* room = RoomIn(s, m.roomCfgId);
    auto row = rooms_.find(m.roomCfgId);
    if (room == nullptr || row == rooms_.end() || room->produceStateInfo.isProducing ||
        room->produceStateInfo.haveHarvest || room->produceStateInfo.leftAmount < 1) {
      reply.result = SRoomHarvest::HaveHarvest;
    } else {
      reply.resNumber = static_cast<std::int32_t>(
          Stock(c, s, row->second.produceResType, room->produceStateInfo.leftAmount));
      room->produceStateInfo.leftAmount = 0;
      room->produceStateInfo.haveHarvest = true;
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Harvest") + "room " + std::to_string(m.roomCfgId) + ": result " +
               std::to_string(reply.result) + ", " + std::to_string(reply.resNumber));
  }

  RoomInfo RipeKitchen(const HomeState& s) const {
    RoomInfo r = Room(kKitchen, 2, kThief);
    r.trapNum = s.trapSprung ? 0 : 1;
    r.produceStateInfo = ProduceStateInfo{};
    r.produceStateInfo.harvestAmount = 60;
    r.produceStateInfo.leftAmount = 60;
    return r;
  }

  void Thieves(GameConnection& c, GameRole& role, const CGetCanStealPlayers&) {
    SGetCanStealPlayers reply;
    CanStealPlayerInfo p;
    p.roleId = kThief;
    p.name = "萧远";
    p.pinyin = "xiao1 yuan3";
    p.roomCfgId = kKitchen;
    p.canStealNumber = kStealAmount;
    p.leftStealTime = state_.Of(role).stealsLeft;
    p.trapNum = state_.Of(role).trapSprung ? 0 : 1;
    reply.canstealPlayers = {p};
    core_->Send(c, reply);
  }

  void EnterToSteal(GameConnection& c, GameRole& role, const CEnterRoomForSteal& m) {
    SEnterRoomForSteal reply;
    reply.homeRoleId = m.homeRoleId;
    reply.roomCfgId = m.roomCfgId;
    std::string why;
    if (m.homeRoleId != kThief || m.roomCfgId != kKitchen) {
      reply.result = SEnterRoomForSteal::NotInNormalMap;
      core_->Send(c, reply);
      core_->Log(Head(c, "EnterToSteal") + "no such home");
      return;
    }
    if (const std::string refused = EntryRefusal(role); !refused.empty()) {
      reply.result = SEnterRoomForSteal::NotInNormalMap;
      core_->Send(c, reply);
      core_->Log(Head(c, "EnterToSteal") + refused);
      return;
    }
    SOtherRoomInfo other;
    other.otherRoomInfo = RipeKitchen(state_.Of(role));
    other.leftStealTime = state_.Of(role).stealsLeft;
    other.canStealNumber = kStealAmount;
    core_->Send(c, other);
    stealing_.insert(c.id);
    if (!maps_.Enter(c, role, MapOf(kKitchen), reply, &why)) {
      stealing_.erase(c.id);
      reply.result = SEnterRoomForSteal::NotInNormalMap;
      core_->Send(c, reply);
      core_->Log(Head(c, "EnterToSteal") + why);
    }
  }

  void Steal(GameConnection& c, GameRole& role, const CRoomSteal& m) {
    HomeState& s = state_.Of(role);
    SRoomSteal reply;
    reply.resType = 2;
    // A thief steals only standing in the kitchen: not while its escape game runs, nor from
    // the jail.
    if (m.homeRoleId != kThief || m.roomCfgId != kKitchen || stealing_.count(c.id) == 0 ||
        core_->Places().PlaceOf(role).mapCfgId != MapOf(kKitchen)) {
      reply.result = SRoomSteal::NotHarvestState;
    } else if (s.stealsLeft < 1) {
      reply.result = SRoomSteal::NoStolenTimes;
    } else if (!s.trapSprung) {
      SpringTrap(c, role, reply);
      return;
    } else {
      --s.stealsLeft;
      reply.resNumber = static_cast<std::int32_t>(Stock(c, s, reply.resType, kStealAmount));
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Steal") + "result " + std::to_string(reply.result));
  }

  // The thief steps into the kitchen's trap: TriggerTrap, then the escape game, whose goal
  // completes the theft.
  void SpringTrap(GameConnection& c, GameRole& role, SRoomSteal reply) {
    // The trap sprung and the move onto the escape game's map are one write: no file holds the
    // trap gone with the thief still in the kitchen.
    GameCore::OneWrite write(*core_);
    state_.Of(role).trapSprung = true;
    core_->Changed(GameCore::Write::Now);
    reply.result = SRoomSteal::TriggerTrap;
    core_->Send(c, reply);
    std::string why;
    const bool started = core_->StartEscape(
        c, role,
        [this](GameConnection& c, GameRole& role, bool won) {
          HomeState& s = state_.Of(role);
          s.playedGame = true;
          if (!won) {
            core_->Changed(GameCore::Write::Now);
            return;
          }
          SRoomSteal done;
          done.resType = 2;
          // The theft counts among those allowed: none left (used up meanwhile elsewhere), it
          // takes nothing.
          if (s.stealsLeft < 1) {
            done.result = SRoomSteal::NoStolenTimes;
            core_->Changed(GameCore::Write::Now);
            core_->Send(c, done);
            core_->Log(Head(c, "Steal") + "escaped, no thefts left");
            return;
          }
          done.result = SRoomSteal::GameSuccess;
          --s.stealsLeft;
          done.resNumber = static_cast<std::int32_t>(Stock(c, s, done.resType, kStealAmount));
          core_->Changed(GameCore::Write::Now);
          core_->Send(c, done);
          core_->Log(Head(c, "Steal") + "completed after the escape");
        },
        &why);
    core_->Log(Head(c, "Steal") + "trap sprung" + (started ? "" : ", no escape game: " + why));
  }

  RoleSection<HomeState> state_;
  FeatureMaps maps_;
  cfg::HomeConstCfg consts_;
  std::int32_t escapeMap_ = 0;
  std::map<std::int32_t, cfg::RoomCfg> rooms_;
  std::map<std::int32_t, cfg::RoomUpgradeCfg> upgrades_;
  std::map<std::int32_t, cfg::MainRoomUpgradeCfg> mainLevels_;
  std::map<std::int32_t, cfg::DecoCfg> decos_;
  std::map<std::int32_t, cfg::DecoUpgradeCfg> decoUps_;
  std::map<std::int32_t, cfg::DecoEvent> events_;
  std::map<std::int32_t, cfg::DecoGainUpgradeCfg> buddies_;
  // The connections whose role stands in the other player's home.
  std::set<int> stealing_;
};

}  // namespace

std::unique_ptr<GameModule> MakeHomeModule() {
  return std::make_unique<HomeModule>();
}

}  // namespace tools
