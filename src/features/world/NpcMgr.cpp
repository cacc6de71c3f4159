/*
 * Holds what the server reports about NPCs and station maps, answers lookups on it, and plays the
 * chats tied to dialog spots. Init builds the spot-to-chat table and hooks the message handlers,
 * so it has to run before messages or spots have an effect here. SNpcInfos and SStationNpcs
 * replace their data whole; the add, update, remove and open messages then change it in place.
 * Events go out after the data is stored, so a listener reads the new state. Chats take their own
 * path: entering a spot starts one, Update repeats it, and leaving the spot ends the repeats.
 */
#include "features/world/NpcMgr.h"

#include <algorithm>
#include <string>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "hub/IDialogues.h"
#include "hub/ITasks.h"
#include "login/OnlineMgr.h"

namespace {

using npc::msg::NpcInfo;

std::string Str(int v) {
  return std::to_string(v);
}

bool HasStationService(const NpcInfo& info) {
  return std::any_of(
      info.listService.begin(), info.listService.end(),
      [](const npc::msg::NpcServiceInfo& s) { return s.type == cfg::NpcServiceType::Station; });
}

// Shows or hides an NPC of the map's scene; logged once while no scene listens.
void SetNpcActive(int npcCfgId, bool active) {
  if (NpcEvent::OnSetNpcActive.Empty()) engine::NotAvailable("MapMgr.SetNpcActive");
  NpcEvent::OnSetNpcActive.Raise(npcCfgId, active);
}

// Gives the form that IsStationOpen's binary search needs: ascending and without repeats, so {3,
// 7, 7, 5} becomes {3, 5, 7}.
void SortUnique(std::vector<int>& list) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

}  // namespace

NpcMgr& NpcMgr::Instance() {
  static NpcMgr ins;
  return ins;
}

void NpcMgr::Init() {
  BuildChatTable();
  // Drops the handlers of an earlier Init, so that a second Init does not make each message arrive
  // twice.
  RemoveHandlers();
  NpcMgr* self = this;
  // The order of this list is a contract with RemoveHandlers, which takes the tokens back by
  // index. A new handler needs its place in both lists and a new count in the size check there.
  tokens_ = {
      npc::msg::SNpcInfos::handler.Add([self](npc::msg::SNpcInfos& m) { self->OnSNpcInfos(m); }),
      npc::msg::SStationNpcs::handler.Add(
          [self](npc::msg::SStationNpcs& m) { self->OnSStationNpcs(m); }),
      npc::msg::SOpenStationMaps::handler.Add(
          [self](npc::msg::SOpenStationMaps& m) { self->OnSOpenStationMaps(m); }),
      npc::msg::SAddNpc::handler.Add([self](npc::msg::SAddNpc& m) { self->OnSAddNpc(m); }),
      npc::msg::SRemoveNpc::handler.Add([self](npc::msg::SRemoveNpc& m) { self->OnSRemoveNpc(m); }),
      npc::msg::SUpdateNpc::handler.Add([self](npc::msg::SUpdateNpc& m) { self->OnSUpdateNpc(m); }),
      dream::msg::SGetCanRaidingList::handler.Add(
          [self](dream::msg::SGetCanRaidingList& m) { self->OnSGetCanRaidingList(m); }),
      dream::msg::SRaiding::handler.Add([self](dream::msg::SRaiding& m) { self->OnSRaiding(m); }),
  };
}

void NpcMgr::RemoveHandlers() {
  // Before the first Init and after a removal the list is empty, so calling this again does
  // nothing.
  if (tokens_.size() != 8) return;
  npc::msg::SNpcInfos::handler.Remove(tokens_[0]);
  npc::msg::SStationNpcs::handler.Remove(tokens_[1]);
  npc::msg::SOpenStationMaps::handler.Remove(tokens_[2]);
  npc::msg::SAddNpc::handler.Remove(tokens_[3]);
  npc::msg::SRemoveNpc::handler.Remove(tokens_[4]);
  npc::msg::SUpdateNpc::handler.Remove(tokens_[5]);
  dream::msg::SGetCanRaidingList::handler.Remove(tokens_[6]);
  dream::msg::SRaiding::handler.Remove(tokens_[7]);
  tokens_.clear();
}

// Turns the chat rows round into a lookup by spot. A row that fails a check is logged but still
// entered, and of two rows with the same spot the later one wins.
void NpcMgr::BuildChatTable() {
  mDicSpotCfgId2NpcChatCfgId.clear();
  const cfg::NpcChatCfg::List* rows = cfg::NpcChatCfg::GetAllList();
  if (rows == nullptr) return;
  for (const auto& row : *rows) {
    const std::string id = Str(row->id);
    if (row->spotCfgId < 1)
      engine::Log::Error("[NpcChatMgr.Init] spot cfg id can not lower than 0, npcChatCfgId=" + id);
    if (row->listLogicTreeCfgId.empty())
      engine::Log::Error("[NpcChatMgr.Init] npc chat logicTreeCfgId count is 0, npcChatCfgId=" +
                         id);
    if (mDicSpotCfgId2NpcChatCfgId.count(row->spotCfgId) != 0)
      engine::Log::Error(
          "[NpcChatMgr.Init] more than 1 npc chat have the same spot, npcChatCfgId=" + id);
    const cfg::SpotCfg* spot = cfg::SpotCfg::Get(row->spotCfgId);
    if (spot == nullptr || spot->type != cfg::SpotType::Dialog)
      engine::Log::Error(
          "[NpcChatMgr.Init] spot of npcChat does not have the type of dialog, npcChatCfgId=" + id);
    mDicSpotCfgId2NpcChatCfgId[row->spotCfgId] = row->id;
  }
}

// Forgets what belongs to the role. The spot-to-chat table stays, since it comes from the config
// tables, and so do the message handlers.
void NpcMgr::ClearRoleState() {
  StopChats();
  mDicNpcInfos.clear();
  stationNpcCfgId_ = 0;
  stationMapCfgIdList_.clear();
  mDicMapCfgId2StationNpcCfgId.clear();
  can_raiding_list.clear();
  drop_info = drop::msg::DropInfo();
}

// --- Queries -----------------------------------------------------------------------------------

const NpcInfo* NpcMgr::GetNpcInfo(int npcCfgId) const {
  // The pointer leads into the map itself: an update of the NPC rewrites the object it points to,
  // while a removal or a new full list ends its life. Don't keep it across messages.
  auto it = mDicNpcInfos.find(npcCfgId);
  return it == mDicNpcInfos.end() ? nullptr : &it->second;
}

std::vector<int> NpcMgr::GetNpcCfgIdList() const {
  std::vector<int> ids;
  ids.reserve(mDicNpcInfos.size());
  for (const auto& [id, info] : mDicNpcInfos) ids.push_back(id);
  return ids;
}

int NpcMgr::GetStationNpcCfgId(int mapCfgId) const {
  auto it = mDicMapCfgId2StationNpcCfgId.find(mapCfgId);
  return it == mDicMapCfgId2StationNpcCfgId.end() ? 0 : it->second;
}

// An NPC without an info entry can still have a menu, because the task dialogues are counted
// separately.
bool NpcMgr::IfHasMenu(int npcCfgId) const {
  const NpcInfo* info = GetNpcInfo(npcCfgId);
  if (info != nullptr && !info->listService.empty()) return true;
  return hub::Tasks().NpcTaskLogicTreeCount(npcCfgId) > 0;
}

bool NpcMgr::IsStationOpen(int mapCfgId) const {
  // Relies on the list being sorted; each handler that changes it sorts it again.
  return std::binary_search(stationMapCfgIdList_.begin(), stationMapCfgIdList_.end(), mapCfgId);
}

int NpcMgr::GetSpotChatCfgId(int spotCfgId) const {
  auto it = mDicSpotCfgId2NpcChatCfgId.find(spotCfgId);
  return it == mDicSpotCfgId2NpcChatCfgId.end() ? 0 : it->second;
}

const NpcMgr::NpcChat* NpcMgr::GetNpcChat(int npcChatCfgId) const {
  auto it = mDicNpcChats.find(npcChatCfgId);
  return it == mDicNpcChats.end() ? nullptr : &it->second;
}

// --- Requests ----------------------------------------------------------------------------------

void NpcMgr::BattleService(int npcCfgId, int rootLogicTreeCfgId, int childLogicTreeCfgId) {
  npc::msg::CBattleService msg;
  msg.npcCfgId = npcCfgId;
  msg.rootCfgId = rootLogicTreeCfgId;
  msg.childCfgId = childLogicTreeCfgId;
  OnlineMgr::Ins().Send<npc::msg::SBattleService>(msg);
}

// The answer comes back through OnSGetCanRaidingList, which stores the list and raises the event.
void NpcMgr::GetCanRaidingList() {
  OnlineMgr::Ins().Send<dream::msg::SGetCanRaidingList>(dream::msg::CGetCanRaidingList());
}

void NpcMgr::Rading(int dream_play_id) {
  dream::msg::CRaiding msg;
  msg.dream_play_id = dream_play_id;
  OnlineMgr::Ins().Send<dream::msg::SRaiding>(msg);
}

// --- The server's lists ------------------------------------------------------------------------

void NpcMgr::OnSNpcInfos(const npc::msg::SNpcInfos& msg) {
  // The new list is built aside and swapped in at the end, so the old entries stay readable until
  // it is complete.
  std::map<int, NpcInfo> infos;
  int station = 0;
  for (const NpcInfo& info : msg.setNpcInfo) {
    // The limit counts distinct ids: at kMaxNpcs entries a repeated id still replaces its earlier
    // entry, while a new id is left out.
    if (infos.count(info.npcCfgId) == 0 && infos.size() >= kMaxNpcs) {
      engine::Log::Error("[NpcMgr.OnSNpcInfos] more than " + std::to_string(kMaxNpcs) +
                         " npcs, npcCfgId=" + Str(info.npcCfgId) + " left out");
      continue;
    }
    if (infos.count(info.npcCfgId) != 0)
      engine::Log::Error("[NpcMgr.OnSNpcInfos] repeated npcCfgId=" + Str(info.npcCfgId) +
                         ", the later one is kept");
    infos[info.npcCfgId] = info;
    // The first NPC in message order that offers a station service is taken; later ones don't
    // displace it.
    if (station == 0 && HasStationService(info)) station = info.npcCfgId;
  }
  stationNpcCfgId_ = 0;
  StopChats();
  mDicNpcInfos.swap(infos);
  stationNpcCfgId_ = station;
  NpcEvent::OnGetNpcInfos.Raise();
}

void NpcMgr::OnSStationNpcs(const npc::msg::SStationNpcs& msg) {
  std::map<int, int> stations;
  for (std::int32_t npcCfgId : msg.setNpcCfgId) {
    const cfg::NpcCfg* npc = cfg::NpcCfg::Get(npcCfgId);
    if (npc == nullptr) {
      engine::Log::Error("[NpcMgr.OnSStationNpcs]npc is not exist, npcCfgId=" + Str(npcCfgId));
      continue;
    }
    if (stations.count(npc->mapCfgId) != 0)
      engine::Log::Error("[NpcMgr.OnSStationNpcs]more than 1 station npc in map " +
                         Str(npc->mapCfgId));
    // With two station NPCs in one map the later one in the message is kept, unlike in
    // UpdateStationNpc, where the one already known stays.
    stations[npc->mapCfgId] = npcCfgId;
  }
  std::vector<int> maps(msg.setStationMapCfgId.begin(), msg.setStationMapCfgId.end());
  SortUnique(maps);
  mDicMapCfgId2StationNpcCfgId.swap(stations);
  stationMapCfgIdList_.swap(maps);
}

void NpcMgr::OnSOpenStationMaps(const npc::msg::SOpenStationMaps& msg) {
  // Adds to the open maps instead of replacing them. Maps that are not main maps are passed over
  // without a log.
  std::vector<int> maps = stationMapCfgIdList_;
  for (std::int32_t mapCfgId : msg.setStationMapCfgId) {
    const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
    if (map == nullptr) {
      engine::Log::Error("[NpcMgr.OnSOpenStationMaps]map is not exist, mapCfgId=" + Str(mapCfgId));
      continue;
    }
    if (map->ifMainMap) maps.push_back(mapCfgId);
  }
  SortUnique(maps);
  stationMapCfgIdList_.swap(maps);
}

void NpcMgr::OnSAddNpc(const npc::msg::SAddNpc& msg) {
  const int id = msg.npcInfo.npcCfgId;
  // An id already held passes even when the table is full, since replacing it adds no entry.
  if (mDicNpcInfos.count(id) == 0 && mDicNpcInfos.size() >= kMaxNpcs) {
    engine::Log::Error("[NpcMgr.OnSAddNpc] more than " + std::to_string(kMaxNpcs) +
                       " npcs, npcCfgId=" + Str(id) + " left out");
    return;
  }
  mDicNpcInfos[id] = msg.npcInfo;
  SetNpcActive(id, true);
  UpdateStationNpc(id);
}

void NpcMgr::OnSUpdateNpc(const npc::msg::SUpdateNpc& msg) {
  const int id = msg.npcInfo.npcCfgId;
  auto it = mDicNpcInfos.find(id);
  // An update never adds an NPC: an unknown id is dropped before any event is raised.
  if (it == mDicNpcInfos.end()) return;
  it->second = msg.npcInfo;
  SetNpcActive(id, true);
  UpdateStationNpc(id);
}

void NpcMgr::OnSRemoveNpc(const npc::msg::SRemoveNpc& msg) {
  const int id = msg.npcCfgId;
  mDicNpcInfos.erase(id);
  SetNpcActive(id, false);
  // Erasing invalidates the iterator, so the loop goes on from the one erase returns. The list of
  // open station maps is not touched.
  for (auto it = mDicMapCfgId2StationNpcCfgId.begin(); it != mDicMapCfgId2StationNpcCfgId.end();)
    it = it->second == id ? mDicMapCfgId2StationNpcCfgId.erase(it) : std::next(it);
}

// Registers the NPC as its map's station if it offers the service and the map has none yet. If NPC
// 12 already holds the map and NPC 15 arrives, the clash is logged and 12 stays; a repeat for 12
// itself passes silently.
void NpcMgr::UpdateStationNpc(int npcCfgId) {
  const NpcInfo* info = GetNpcInfo(npcCfgId);
  if (info == nullptr || !HasStationService(*info)) return;
  const cfg::NpcCfg* npc = cfg::NpcCfg::Get(npcCfgId);
  if (npc == nullptr) {
    engine::Log::Error("[NpcMgr.updateStationNpc]npc is not exist, npcCfgId=" + Str(npcCfgId));
    return;
  }
  auto it = mDicMapCfgId2StationNpcCfgId.find(npc->mapCfgId);
  if (it != mDicMapCfgId2StationNpcCfgId.end()) {
    if (it->second != npcCfgId)
      engine::Log::Error("[NpcMgr.updateStationNpc]more than 1 station npc in map " +
                         Str(npc->mapCfgId));
    return;
  }
  mDicMapCfgId2StationNpcCfgId[npc->mapCfgId] = npcCfgId;
  // The check keeps the list free of repeats, and the sort after the push keeps it fit for the
  // binary search.
  if (!IsStationOpen(npc->mapCfgId)) {
    stationMapCfgIdList_.push_back(npc->mapCfgId);
    std::sort(stationMapCfgIdList_.begin(), stationMapCfgIdList_.end());
  }
}

void NpcMgr::OnSGetCanRaidingList(const dream::msg::SGetCanRaidingList& msg) {
  can_raiding_list = msg.can_raiding_list;
  NpcEvent::OnGetCanRaidingList.Raise();
}

void NpcMgr::OnSRaiding(const dream::msg::SRaiding& msg) {
  drop_info = msg.drop_info;
  NpcEvent::OnSRaiding.Raise();
}

// --- Chats -------------------------------------------------------------------------------------

void NpcMgr::StopChats() {
  // The records are moved out first, so the loop walks a local copy that nothing called from Stop
  // can change, and the manager already counts no chat as running.
  std::map<int, NpcChat> chats;
  chats.swap(mDicNpcChats);
  for (const auto& [chatId, chat] : chats) {
    const cfg::NpcChatCfg* row = cfg::NpcChatCfg::Get(chatId);
    if (row == nullptr) continue;
    // A record doesn't say which tree was drawn, so each tree of the row is stopped.
    for (std::int32_t tree : row->listLogicTreeCfgId) hub::Dialogues().Stop(tree);
  }
}

void NpcMgr::EnterNpcChat(int spotCfgId) {
  const int chatId = GetSpotChatCfgId(spotCfgId);
  if (chatId == 0) return;
  const cfg::NpcChatCfg* row = cfg::NpcChatCfg::Get(chatId);
  if (row == nullptr) return;
  hub::IDialogues& dialogues = hub::Dialogues();
  for (std::int32_t tree : row->listLogicTreeCfgId)
    if (dialogues.IsRegistered(tree)) return;  // the chat is still playing
  PlayChat(chatId);
}

// Plays one tree of the row, drawn at random, and marks the chat as in its spot. The interval to
// the next repeat runs from this start, not from the end of the dialogue.
void NpcMgr::PlayChat(int npcChatCfgId) {
  const cfg::NpcChatCfg* row = cfg::NpcChatCfg::Get(npcChatCfgId);
  if (row == nullptr || row->listLogicTreeCfgId.empty()) return;
  const auto count = static_cast<int>(row->listLogicTreeCfgId.size());
  // The draw becomes an index, so it must stay below count; the empty list has been turned away
  // above.
  const int tree = row->listLogicTreeCfgId[static_cast<std::size_t>(Utils::Random(0, count))];
  hub::Dialogues().PlayDialog(tree);
  NpcChat& chat = mDicNpcChats[npcChatCfgId];
  chat.inSpot = true;
  chat.lastPlayTime = static_cast<float>(engine::Clock::RealTime());
}

void NpcMgr::ExitNpcChat(int spotCfgId) {
  const int chatId = GetSpotChatCfgId(spotCfgId);
  if (chatId == 0) return;
  auto it = mDicNpcChats.find(chatId);
  // Ends the repeats alone: a dialogue that is already playing is not stopped here.
  if (it != mDicNpcChats.end()) it->second.inSpot = false;
}

void NpcMgr::Update() {
  const double now = engine::Clock::RealTime();
  // The constant is in milliseconds and the clock in seconds: a value of 30000 would give 30, so a
  // chat started at 100 would be due once the clock passes 130.
  const double interval = cfg::Consts::NPC_GREETING_INTERVAL_TIME / 1000.0;
  // Due ids are gathered before any is played, because PlayChat writes to mDicNpcChats and calls
  // into the dialogues while the loop above would still be walking the map.
  std::vector<int> due;
  for (const auto& [chatId, chat] : mDicNpcChats)
    if (chat.inSpot && now - chat.lastPlayTime > interval) due.push_back(chatId);
  for (int chatId : due) PlayChat(chatId);
}

void NpcMgr::Reset() {
  NpcMgr& ins = Instance();
  // Must come before the assignment, which overwrites the tokens: without them the handlers could
  // no longer be removed. After a reset no message is handled until Init runs again.
  ins.RemoveHandlers();
  ins = NpcMgr();
}

namespace {
const engine::Resets::Entry kResetEntry("NpcMgr", engine::Resets::kFeatures + 1, &NpcMgr::Reset);
}  // namespace
