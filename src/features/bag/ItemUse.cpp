/*
 * Turns table rows, the role's state and a server message into spoken text about using a bag item.
 * One function runs its checks in a fixed order and returns the first reason against the use, the
 * other describes a use that has happened. Neither keeps anything between calls.
 */
#include "features/bag/ItemUse.h"

#include "app/Utils.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "features/bag/BagPanel.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/ItemMsg.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"

namespace bag {

namespace {

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

}  // namespace

std::string ItemUseRefusal(int id) {
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(id);
  if (row == nullptr) return T(BagPanel::TTS_NONE_ITEM);
  if (!row->ifCanUse) return T(BagPanel::TTS_NO_CAN_USE);
  if (hub::Role().Level() < row->useLevel)
    return T(BagPanel::TTS_LEVEL_USE_ITEM, {Utils::GetNumberTTSText(row->useLevel)});
  if (row->randomTaskCfgId > 0) {
    const cfg::RandomTaskCfg* task = cfg::RandomTaskCfg::Get(row->randomTaskCfgId);
    // A missing task row is logged but does not refuse by itself: the same-task check still runs,
    // with an empty name, and both team checks are passed over.
    if (task == nullptr)
      engine::Log::Error("[ItemUseRefusal] no random task row, randomTaskCfgId=" +
                         std::to_string(row->randomTaskCfgId));
    if (hub::Tasks().HaveSameRandomTask(row->randomTaskCfgId))
      return T(BagPanel::TTS_HAVE_SAME_TASK,
               {task ? Utils::GetTTSText(task->name, task->pinyin) : std::string()});
    // A task closed to teams is refused in every state but NoTeam; one open to teams is refused
    // just to a TeamMember.
    const int team = hub::Team().GetTeamState();
    if (task != nullptr && !task->canTeam && team != hub::ITeam::NoTeam)
      return T(BagPanel::TTS_IN_TEAM);
    if (task != nullptr && task->canTeam && team == hub::ITeam::TeamMember)
      return T(BagPanel::TTS_NO_LEADER);
  }
  // Counted last, so a role below the use level hears about the level even when it holds none of
  // the item.
  if (ItemMgr::Instance().GetItemNum(id) < 1) return T(BagPanel::TTS_NO_ITEM_NUM);
  return {};
}

std::string ItemUseText(const item::msg::SUseItem& msg) {
  std::string text = T(BagPanel::TTS_USE_ITEM);
  if (msg.useNum < 0) text += T(BagPanel::TTS_USE_NUM_NEGATIVE);
  if (const cfg::ItemCfg* row = cfg::ItemCfg::Get(msg.itemId))
    text += Utils::GetTTSText(row->name, row->namePinyin);
  else
    engine::Log::Error("[ItemUseText] no item row, itemId=" + std::to_string(msg.itemId));
  text += "。";
  if (!Utils::IsDropInfoEmpty(msg.dropInfo))
    text += Utils::GetDropInfo(msg.dropInfo, true, true, false) + "。";
  if (const cfg::TaskCfg* task = cfg::TaskCfg::Get(msg.acceptedTaskCfgId))
    text += T(BagPanel::TTS_GET_TASK) + Utils::GetTTSText(task->name, task->pinyin) + "。";
  return text;
}

}  // namespace bag
