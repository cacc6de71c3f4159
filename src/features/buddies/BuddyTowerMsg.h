// buddytower.msg (module 0x43): the buddy tower. The server reports each buddy's hit points in
// the tower, the tower line-up, the floor to fight next, the buffs held and chosen per floor and
// whether the day's hit-point reset is used; the client sets the line-up, asks for buff offers
// and chooses one, resets the hit points and enters a floor's battle.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "features/buddies/BuddyMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace buddytower::msg {

// One buddy in the tower: hit points left (below 1 it has fallen), a state the client keeps
// without reading it, and its line-up position (1 to 3).
struct BuddyTowerInfo {
  std::int32_t buddyCfgId = 0;
  std::int32_t curhp = 0;
  std::int32_t status = 0;
  std::int32_t position = 0;
  static constexpr auto fields =
      engine::FieldList<&BuddyTowerInfo::buddyCfgId, &BuddyTowerInfo::curhp,
                        &BuddyTowerInfo::status, &BuddyTowerInfo::position>{};
  bool operator==(const BuddyTowerInfo&) const = default;
};

// The whole tower state. Every record is read; the id lists are read as they come, and the
// manager keeps each id once, in the order received (so do the offers below).
struct SBuddyTowers : Net::MessageOf<SBuddyTowers, 0x4300000> {
  std::vector<BuddyTowerInfo> buddyTowers;
  std::vector<std::int32_t> listTowerBuddyCfgId;
  std::int32_t curFloor = 0;
  std::vector<std::int32_t> buffids;
  static constexpr auto fields =
      engine::FieldList<&SBuddyTowers::buddyTowers, &SBuddyTowers::listTowerBuddyCfgId,
                        &SBuddyTowers::curFloor, &SBuddyTowers::buffids>{};
};

// Put a buddy at a line-up position; SAddBattleBuddy answers.
struct CAddBattleBuddy : Net::MessageOf<CAddBattleBuddy, 0x4300001> {
  std::int32_t buddyCfgId = 0;
  std::int32_t position = 0;
  static constexpr auto fields =
      engine::FieldList<&CAddBattleBuddy::buddyCfgId, &CAddBattleBuddy::position>{};
};

struct SAddBattleBuddy : Net::MessageOf<SAddBattleBuddy, 0x4300002> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Defeat = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SAddBattleBuddy::result>{};
};

// Choose an offered buff (a cfg::BuddyTowerBuffCfg id).
struct CSelectPropAdd : Net::MessageOf<CSelectPropAdd, 0x4300003> {
  std::int32_t buddytowerbuffid = 0;
  static constexpr auto fields = engine::FieldList<&CSelectPropAdd::buddytowerbuffid>{};
};
struct SSelectPropAdd : Net::MessageOf<SSelectPropAdd, 0x4300004> {};

// Which buffs are held; SCheckPropAdd answers.
struct CCheckPropAdd : Net::MessageOf<CCheckPropAdd, 0x4300005> {};
struct SCheckPropAdd : Net::MessageOf<SCheckPropAdd, 0x4300006> {
  std::vector<std::int32_t> buffids;
  static constexpr auto fields = engine::FieldList<&SCheckPropAdd::buffids>{};
};

// Reset the tower hit points (once a day).
struct CBuddyHpReset : Net::MessageOf<CBuddyHpReset, 0x4300007> {};
struct SBuddyHpReset : Net::MessageOf<SBuddyHpReset, 0x4300008> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Defeat = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SBuddyHpReset::result>{};
};

// May the floor be fought; SPreEnterBuddyTowerBattle answers.
struct CPreEnterBuddyTowerBattle : Net::MessageOf<CPreEnterBuddyTowerBattle, 0x4300009> {
  std::int32_t floor = 0;
  static constexpr auto fields = engine::FieldList<&CPreEnterBuddyTowerBattle::floor>{};
};
struct SPreEnterBuddyTowerBattle : Net::MessageOf<SPreEnterBuddyTowerBattle, 0x430000a> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoBuddy = 1;
  static constexpr std::int32_t NoPropAdd = 2;
  static constexpr std::int32_t BuddyIsLow = 3;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SPreEnterBuddyTowerBattle::result>{};
};

// Fight the floor: the battle follows.
struct CRealEnterBuddyTowerBattle : Net::MessageOf<CRealEnterBuddyTowerBattle, 0x430000b> {
  std::int32_t floor = 0;
  static constexpr auto fields = engine::FieldList<&CRealEnterBuddyTowerBattle::floor>{};
};

// The floor's first, free offer of buffs; SReFreshPropAdd answers with the offer.
struct CReFreshPropAdd : Net::MessageOf<CReFreshPropAdd, 0x430000c> {};
struct SReFreshPropAdd : Net::MessageOf<SReFreshPropAdd, 0x430000d> {
  std::vector<std::int32_t> setPropAddBuffid;
  static constexpr auto fields = engine::FieldList<&SReFreshPropAdd::setPropAddBuffid>{};
};

// A new offer, paid in gold; SAgainReFreshPropAdd answers with it.
struct CAgainReFreshPropAdd : Net::MessageOf<CAgainReFreshPropAdd, 0x430000e> {};
struct SAgainReFreshPropAdd : Net::MessageOf<SAgainReFreshPropAdd, 0x430000f> {
  std::vector<std::int32_t> setPropAddBuffid;
  static constexpr auto fields = engine::FieldList<&SAgainReFreshPropAdd::setPropAddBuffid>{};
};

// The floor to fight next (above the last floor: every floor cleared).
struct SBuddyTowerFloor : Net::MessageOf<SBuddyTowerFloor, 0x4300010> {
  std::int32_t floor = 0;
  static constexpr auto fields = engine::FieldList<&SBuddyTowerFloor::floor>{};
};

// A buddy's tower record, new or replaced.
struct SAddBuddyTower : Net::MessageOf<SAddBuddyTower, 0x4300011> {
  BuddyTowerInfo buddyTowerInfo;
  static constexpr auto fields = engine::FieldList<&SAddBuddyTower::buddyTowerInfo>{};
};
struct SUpdateBuddyTower : Net::MessageOf<SUpdateBuddyTower, 0x4300012> {
  BuddyTowerInfo buddyTowerInfo;
  static constexpr auto fields = engine::FieldList<&SUpdateBuddyTower::buddyTowerInfo>{};
};

// Floor -> the buff chosen on it (a repeated floor keeps the later entry).
struct SBuffids : Net::MessageOf<SBuffids, 0x4300013> {
  std::vector<buddy::msg::IntEntry> mfloor2buffid;
  static constexpr auto fields = engine::FieldList<&SBuffids::mfloor2buffid>{};
};

// Whether the day's hit-point reset is used up.
struct SHpReset : Net::MessageOf<SHpReset, 0x4300014> {
  bool hpreset = false;
  static constexpr auto fields = engine::FieldList<&SHpReset::hpreset>{};
};

// Adds the 21 classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace buddytower::msg
