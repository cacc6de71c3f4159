#pragma once
// NpcMgr: the single holder of what the server says about NPCs: the NpcInfo of every NPC of the
// current map, the station NPC of that list, the station NPC of every map and the main maps
// with an open station (routes between maps, the role's station check, the station menu), the
// NPC chats that play when the player walks into a dialog spot, and the results of the two
// dream-tower raiding requests. It sends the NPC battle request and the raiding requests.
//
// The NPC objects themselves belong to the map's scene: NpcMgr shows or hides them by raising
// NpcEvent::OnSetNpcActive. Chats play as dialogue trees through the hub's dialogues; the task
// dialogues an NPC offers come from the hub's tasks.
//
// Init (the NpcMgr position of the module table) builds the chat table and adds the handlers.
// The NPC list belongs to the current map: each SNpcInfos replaces it and stops the chats of
// the previous map. The station tables and the raiding list span maps; all of it is forgotten
// on logout and on a change of role (ClearRoleState).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/world/NpcMsg.h"
#include "hub/NpcEvent.h"
#include "net/DreamMsg.h"
#include "net/DropMsg.h"

class NpcMgr {
 public:
  // A chat played since the current NPC list arrived.
  struct NpcChat {
    bool inSpot = false;     // the player is still in the chat's spot
    float lastPlayTime = 0;  // real time since start-up when the chat last started
  };

  // More NPCs than this on one map are logged and left out.
  static constexpr std::size_t kMaxNpcs = 1024;

  static NpcMgr& Instance();

  // Builds the chat table and adds the handlers (again once more: the earlier ones leave).
  void Init();
  // Forgets everything the server said (the chat table stays: it comes from the tables).
  void ClearRoleState();

  // The NPC's info in the current list, or null.
  const npc::msg::NpcInfo* GetNpcInfo(int npcCfgId) const;
  // The NPC ids of the current list, ascending.
  std::vector<int> GetNpcCfgIdList() const;
  // The map's station NPC, 0 when it has none.
  int GetStationNpcCfgId(int mapCfgId) const;
  // The NPC lists a service, or the tasks offer a task dialogue at it.
  bool IfHasMenu(int npcCfgId) const;
  // The map is one of the main maps with an open station.
  bool IsStationOpen(int mapCfgId) const;

  // Sends CBattleService, awaiting SBattleService.
  void BattleService(int npcCfgId, int rootLogicTreeCfgId, int childLogicTreeCfgId);
  // Sends CGetCanRaidingList, awaiting SGetCanRaidingList.
  void GetCanRaidingList();
  // Sends CRaiding, awaiting SRaiding.
  void Rading(int dream_play_id);

  // The player's body entered, left a spot's zone (every spot reports; spots without a chat
  // are ignored).
  void EnterNpcChat(int spotCfgId);
  void ExitNpcChat(int spotCfgId);
  // Plays again every chat whose player is still in its spot and whose last start lies more
  // than NPC_GREETING_INTERVAL_TIME ms back. No loop drives it: a chat plays once per entry.
  void Update();

  // The station NPC of the current map's list (0: none).
  int StationNpcCfgId() const { return stationNpcCfgId_; }
  // The main maps with an open station, ascending, without duplicates.
  const std::vector<int>& StationMapCfgIdList() const { return stationMapCfgIdList_; }
  // The chat of a dialog spot (0: none), and the record of a played chat (null: none).
  int GetSpotChatCfgId(int spotCfgId) const;
  const NpcChat* GetNpcChat(int npcChatCfgId) const;

  // The dream plays that may be raided and the reward of the last raid, as last received.
  std::vector<std::int32_t> can_raiding_list;
  drop::msg::DropInfo drop_info;

  // Back to the state before Init (tests).
  static void Reset();

 private:
  NpcMgr() = default;
  void OnSNpcInfos(const npc::msg::SNpcInfos& msg);
  void OnSStationNpcs(const npc::msg::SStationNpcs& msg);
  void OnSOpenStationMaps(const npc::msg::SOpenStationMaps& msg);
  void OnSAddNpc(const npc::msg::SAddNpc& msg);
  void OnSRemoveNpc(const npc::msg::SRemoveNpc& msg);
  void OnSUpdateNpc(const npc::msg::SUpdateNpc& msg);
  void OnSGetCanRaidingList(const dream::msg::SGetCanRaidingList& msg);
  void OnSRaiding(const dream::msg::SRaiding& msg);
  void BuildChatTable();
  void StopChats();
  void PlayChat(int npcChatCfgId);
  void UpdateStationNpc(int npcCfgId);
  void RemoveHandlers();

  std::map<int, npc::msg::NpcInfo> mDicNpcInfos;
  int stationNpcCfgId_ = 0;
  std::vector<int> stationMapCfgIdList_;
  std::map<int, int> mDicSpotCfgId2NpcChatCfgId;
  std::map<int, NpcChat> mDicNpcChats;
  std::map<int, int> mDicMapCfgId2StationNpcCfgId;
  std::vector<std::uint64_t> tokens_;
};
