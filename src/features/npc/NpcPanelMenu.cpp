// The NPC panel's main menu and station map list: the service names, the building of the menu
// (tasks by state then id, then services, quiz entries per open activity), the pages and the
// tips.
#include <algorithm>
#include <set>

#include "app/Utils.h"
#include "config/MapTables.h"
#include "config/MinigameTables.h"
#include "config/TaskTables.h"
#include "features/npc/NpcPanel.h"
#include "hub/IActivities.h"
#include "hub/IMinigames.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"

namespace npc {

namespace {

const engine::Color kRed(1, 0, 0, 1);
const engine::Color kWhite(1, 1, 1, 1);

// The tasks' order in the menu: state ascending, equal states by id ascending.
struct TaskCfgIdComparer {
  // The pairs hold the id first and the state second. For example (7,2), (3,2), (9,1) come out as
  // 9, 3, 7.
  bool operator()(const std::pair<int, int>& a, const std::pair<int, int>& b) const {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  }
};

}  // namespace

// Builds a shown and a spoken name for each service type. A row's own string goes first, then its
// activity's name; -1 marks an unset column. With both unset the type still gets an entry, with
// empty names. A later row of the same type replaces the earlier one.
void NpcPanel::buildServiceNames() {
  mListNpcServiceTXT.clear();
  mListNpcServiceTTS.clear();
  const auto* rows = cfg::NpcTypeCfg::GetAllList();
  if (rows == nullptr) return;
  for (const auto& row : *rows) {
    std::string txt, tts;
    if (row->str_table_id != -1) {
      tts = Utils::GetTTSText(row->str_table_id);
      txt = Utils::GetString(row->str_table_id);
    } else if (row->activity_table_type != -1) {
      tts = hub::Activities().ActivityTTSName(row->activity_table_type);
      txt = hub::Activities().ActivityName(row->activity_table_type);
      if (row->relevancy_str_id != -1) {
        tts += "," + Utils::GetTTSText(row->relevancy_str_id);
        txt += "," + Utils::GetString(row->relevancy_str_id);
      }
    }
    mListNpcServiceTTS[row->type] = tts;
    mListNpcServiceTXT[row->type] = txt;
  }
}

void NpcPanel::updateNpcMenus() {
  mMenuPage = 0;
  mNpcMenuIdx = 0;
  mListNpcMenu.clear();
  std::vector<std::pair<int, int>> tasks;  // id, state
  std::set<int> seenTasks;
  for (int task : hub::Tasks().NpcTaskCfgIds(mNpcCfgId)) {
    // The task list may name a task twice; the set keeps its first occurrence so that it takes one
    // menu entry.
    if (!seenTasks.insert(task).second) continue;
    const std::optional<int> state = hub::Tasks().GetTaskState(task);
    // A task without a state is sorted as state 0 but stays in the list. menuTips closes the panel
    // when such an entry is the selected one.
    tasks.emplace_back(task, state.value_or(0));
  }
  std::sort(tasks.begin(), tasks.end(), TaskCfgIdComparer{});
  for (const auto& [task, state] : tasks) {
    NpcMenu m;
    m.type = NpcMenu::Type::Task;
    m.taskCfgId = task;
    mListNpcMenu.push_back(m);
  }
  const auto services = hub::World().NpcServices(mNpcCfgId);
  if (!services) return;
  for (const hub::IWorld::NpcService& s : *services) {
    if (s.type != Service::AnswerActivity) {
      mListNpcMenu.push_back({NpcMenu::Type::Service, s.type, 0, s.context});
      continue;
    }
    const auto* quizzes = cfg::AnswerActivityCfg::GetAllList();
    if (quizzes == nullptr) continue;
    // Several quiz rows can belong to one activity. The set is filled after the NPC and open
    // tests, so an activity gets one entry for this service as soon as one of its rows passes.
    std::set<int> added;
    for (const auto& q : *quizzes) {
      if (q->activity_id == 0 || q->trigger_npc != mNpcCfgId) continue;
      if (!hub::Minigames().AnswerActivityOpen(q->activity_id)) continue;
      if (!added.insert(q->activity_id).second) continue;
      // The context holds the activity id here, not the service's own context, because fillMenus
      // and menuTips look the quiz up by it.
      mListNpcMenu.push_back({NpcMenu::Type::Service, s.type, 0, q->activity_id});
    }
  }
}

std::string NpcPanel::taskName(int taskCfgId, bool tts) const {
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  if (row == nullptr) return {};
  return tts ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
}

namespace {

// Returns the first row of the activity, whichever NPC that row names. The pointer refers to the
// table's own row and is not the caller's to free.
const cfg::AnswerActivityCfg* QuizRow(int activityId) {
  const auto* rows = cfg::AnswerActivityCfg::GetAllList();
  if (rows == nullptr) return nullptr;
  for (const auto& r : *rows)
    if (r->activity_id == activityId) return r.get();
  return nullptr;
}

}  // namespace

void NpcPanel::fillMenus() {
  const int col = Col();
  const int count = static_cast<int>(mListNpcMenu.size());
  mMenuPageNum = PageCount(count, col);
  // The inner max keeps the upper bound at 0 for an empty menu. Without it the bound would be -1,
  // below the lower one, which std::clamp does not allow.
  mMenuPage = std::clamp(mMenuPage, 0, std::max(mMenuPageNum - 1, 0));
  std::vector<std::string> labels;
  std::set<int> labelledQuizzes;
  // Draws one page of the list: with 3 entries a page, page 1 covers indexes 3 to 5, or 3 and 4 if
  // the menu has five entries.
  for (int i = mMenuPage * col; i < std::min(count, (mMenuPage + 1) * col); ++i) {
    const NpcMenu& m = mListNpcMenu[static_cast<std::size_t>(i)];
    std::string label;
    if (m.type == NpcMenu::Type::Task) {
      label = Utils::GetString(TTS_TASK_LABEL) + taskName(m.taskCfgId, false);
      if (hub::Tasks().GetTaskState(m.taskCfgId) == TaskState::FinishedNoAward)
        label += Utils::GetString(TTS_FINISHED);
    } else if (m.service == Service::AnswerActivity) {
      const cfg::AnswerActivityCfg* q = QuizRow(m.context);
      // A quiz that has closed since the menu was built, or one already labelled on this page,
      // gets an empty label. The label is still pushed, so bar positions keep matching the indexes
      // of mListNpcMenu.
      if (q != nullptr && hub::Minigames().AnswerActivityOpen(m.context) &&
          labelledQuizzes.insert(m.context).second)
        label = q->activity_name;
    } else {
      auto it = mListNpcServiceTXT.find(m.service);
      if (it != mListNpcServiceTXT.end()) label = it->second;
    }
    labels.push_back(label);
  }
  mNpcMenuIdx = fillBars(labels, mNpcMenuIdx);
}

// Turns the page and the bar position into an index of the whole list, or null when nothing lies
// there. The pointer is good until updateNpcMenus rebuilds the list.
const NpcPanel::NpcMenu* NpcPanel::SelectedMenu() const {
  const int i = Selected(mMenuPage, mNpcMenuIdx);
  if (i < 0 || i >= static_cast<int>(mListNpcMenu.size())) return nullptr;
  return &mListNpcMenu[static_cast<std::size_t>(i)];
}

// Gives the words spoken before the selected entry: the introduction with page count and page on a
// first showing, the page alone after a page change, otherwise nothing. The page flag is cleared
// on use, but mFirstTime is left set here.
std::string NpcPanel::leadIn(int introText, bool hasIntroArg, int pageNum, int page) {
  std::string text;
  if (mFirstTime) {
    std::string name;
    if (hasIntroArg) {
      const cfg::NpcCfg* row = cfg::NpcCfg::Get(mNpcCfgId);
      if (row != nullptr) name = Utils::GetTTSText(row->name, row->pinyin);
    }
    text = hasIntroArg ? Utils::GetTTSText(introText, {name}) : Utils::GetTTSText(introText);
    text += ProjectUtils::GetPageTips(pageNum, page);
  } else if (mPageFirstTime) {
    mPageFirstTime = false;
    text = ProjectUtils::GetPageTips(page);
  }
  return text;
}

// Builds the speech for the selected entry and can close the panel while doing so; the returned
// text is then empty. With no entry selected the lead-in alone is returned.
std::string NpcPanel::menuTips() {
  const NpcMenu* m = SelectedMenu();
  if (m != nullptr && m->type == NpcMenu::Type::Task &&
      !hub::Tasks().GetTaskState(m->taskCfgId).has_value()) {
    // The task manager no longer knows the task: the menu is stale.
    HideSelf();
    return {};
  }
  std::string text = leadIn(TTS_STAGE_MENU, true, mMenuPageNum, mMenuPage);
  if (m == nullptr) return text;
  if (m->type == NpcMenu::Type::Task) {
    text += Utils::GetTTSText(TTS_TASK_LABEL) + taskName(m->taskCfgId, true);
    if (hub::Tasks().GetTaskState(m->taskCfgId) == TaskState::FinishedNoAward)
      text += Utils::GetTTSText(TTS_FINISHED);
  } else if (m->service == Service::AnswerActivity) {
    if (const cfg::AnswerActivityCfg* q = QuizRow(m->context))
      text += Utils::GetTTSText(q->activity_name, q->activity_name_pinyin);
  } else {
    auto it = mListNpcServiceTTS.find(m->service);
    if (it != mListNpcServiceTTS.end()) text += it->second;
    text += chapterLevelText(m->service);
  }
  return text;
}

// --- Station maps ----------------------------------------------------------------------------

void NpcPanel::fillMaps() {
  const int col = Col();
  const int count = static_cast<int>(mListMapCfgId.size());
  mMapPageNum = PageCount(count, col);
  mMapPage = std::clamp(mMapPage, 0, std::max(mMapPageNum - 1, 0));
  std::vector<std::string> labels;
  std::vector<engine::Color> colors;
  const int level = hub::Role().Level();
  for (int i = mMapPage * col; i < std::min(count, (mMapPage + 1) * col); ++i) {
    const cfg::MapCfg* map = cfg::MapCfg::Get(mListMapCfgId[static_cast<std::size_t>(i)]);
    // A map without a row still gets a blank label and a colour. Both lists must stay the same
    // length and in step with the map list, or the later bars would show the wrong map.
    if (map == nullptr) {
      labels.emplace_back();
      colors.push_back(kWhite);
      continue;
    }
    labels.push_back(map->name + "(Lv." + std::to_string(map->accessLevel) + ")");
    // The level needed is inclusive: for a map of level 25, a player of level 24 sees red and one
    // of level 25 sees white.
    colors.push_back(level < map->accessLevel ? kRed : kWhite);
  }
  mMapIdx = fillBars(labels, mMapIdx, colors);
}

std::string NpcPanel::mapTips() {
  // The maps' introduction takes no NPC name, unlike the menu's.
  std::string text = leadIn(TTS_MAP_TIP, false, mMapPageNum, mMapPage);
  const int i = Selected(mMapPage, mMapIdx);
  if (i < 0 || i >= static_cast<int>(mListMapCfgId.size())) return text;
  if (const cfg::MapCfg* map = cfg::MapCfg::Get(mListMapCfgId[static_cast<std::size_t>(i)]))
    text += Utils::GetTTSText(map->name, map->pinyin);
  return text;
}

}  // namespace npc
