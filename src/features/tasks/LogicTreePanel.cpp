/*
 * Presents a running dialogue tree: spoken nodes go into a scrolling list, a node's text is shown
 * and read aloud, and options are offered on the gesture grid. Events raised through
 * LogicTreeEvent drive it, and its answers go back through LogicTreeController as
 * ReadContentFinished, Opt, Stop and SkipTree. mRootLogicTreeCfgId names the tree that owns the
 * panel, mStage decides which gestures count, and mReading holds the roots whose speech is still
 * pending. OnLogicTreeStart has to set the root before the finish events can match it.
 */
#include "features/tasks/LogicTreePanel.h"

#include <memory>
#include <utility>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/tasks/LogicTree.h"
#include "features/tasks/LogicTreeController.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/LogicTreeEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchMenu.h"
#include "ui/UIScrollPanel2.h"
#include "ui/ViewManager.h"

namespace {

using ST = cfg::LogicTreeSpeakerType;

// The root is part of the routine's name, so readings of two trees can wait side by side; root 12
// gives "LogicTreePanel.Read.12".
std::string ReadingRoutine(int root) {
  return "LogicTreePanel.Read." + std::to_string(root);
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void LogicTreePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  engine::SceneObject& root = Owner();
  m_content = root.Find("m_content");
  txt_content = root.Find("m_content/content/txt_content");
  m_dialogs = root.Find("m_dialogs");
  if (engine::SceneObject* list = root.Find("m_dialogs/scp_dialog_list"))
    mDialogList = list->GetComponent<ui::UIScrollPanel2>();
  m_cell = root.Find("m_dialogs/scp_dialog_list/panel/m_cell");
  AddComponentIfNotExist<ui::GNpcDialogCell>(m_cell);
  // A missing part is logged and the panel goes on: the names are gathered into one message, such
  // as "m_content, m_dialogs". The methods below test m_content, m_dialogs and mDialogList for
  // null before they use them.
  std::string missing;
  for (auto [part, name] :
       {std::pair{m_content, "m_content"}, std::pair{txt_content, "m_content/content/txt_content"},
        std::pair{m_dialogs, "m_dialogs"}}) {
    if (part == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (mDialogList == nullptr)
    missing += (missing.empty() ? "" : ", ") + std::string("the list m_dialogs/scp_dialog_list");
  if (!missing.empty())
    engine::Log::Error("[LogicTreePanel.OnCreated] the layout lacks " + missing);
  ViewManager::GetInstance().addView(this);
}

void LogicTreePanel::onInit() {
  InitMenuAndList();
}

// Subscribes to the gestures and tree events, then resets to a panel without a tree. The three
// areas stay hidden until an event turns one on. mListDialogs is not emptied here but in
// OnLogicTreeStart.
void LogicTreePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinGesture(engine::GestureKind::TouchStart, [this](const engine::Gesture&) { OnTouchStart(); });
  Join(LogicTreeEvent::OnOpt, [this](int id) { OnOpt(id); });
  Join(LogicTreeEvent::OnLogicTreeStart, [this](int id) { OnLogicTreeStart(id); });
  Join(LogicTreeEvent::OnLogicTreeFinish, [this](int id) { OnLogicTreeFinish(id); });
  Join(LogicTreeEvent::OnSpeak, [this](int id) { OnSpeak(id); });
  Join(LogicTreeEvent::OnReadContent, [this](int root, int id) { OnReadContent(root, id); });
  Join(LogicTreeEvent::OnReadFinishContent, [this](int root, int) { OnReadFinishContent(root); });
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  if (TTSController* tts = Speech()) tts->StopSynthesis();
  // The tree this show is for has not started yet: the end of an earlier one must not hide it.
  mRootLogicTreeCfgId = 0;
  mStage = Stage::LogicTree;
  mOptionTaken = false;
  mFirstTime = true;
  mReading.clear();
  StopTips();
  ShowParts(false, false, false);
}

void LogicTreePanel::onHide(ui::ViewType) {
  // Hidden by something else while a tree still waits for this reader: nothing would ever read
  // its text or take its choice.
  const int root = std::exchange(mRootLogicTreeCfgId, 0);
  // Taken into a local set, as the root was above: events raised by the controller calls below
  // then find root 0, and a change to mReading cannot disturb the loop.
  std::set<int> reading;
  reading.swap(mReading);
  LogicTreeController* controller = Controller();
  // The panel's own state is already cleared at this point, so the next show starts fresh even
  // without a controller.
  if (controller == nullptr) return;
  if (root != 0 && mStage != Stage::ReadingFinishContent && controller->GetLogicTree(root)) {
    engine::Log::Warning("[LogicTreePanel.onHide] hidden while the tree " + std::to_string(root) +
                         " waits for it: stopped");
    controller->Stop(root);
  }
  for (int other : reading) controller->ReadContentFinished(other);
}

// Asks ProjectUtils first and falls back on the singleton. The result can still be null, so
// callers test it.
LogicTreeController* LogicTreePanel::Controller() {
  LogicTreeController* controller = ProjectUtils::GetLogicTreeController();
  return controller ? controller : LogicTreeController::Instance();
}

// Sets the three areas in one call, so that none keeps its state from the previous stage.
// OnLogicTreeStart and OnReadContent switch on a single part themselves and leave the others as
// they are.
void LogicTreePanel::ShowParts(bool grid, bool dialogs, bool content) {
  ShowMenuAndList(grid, false);
  if (m_dialogs) m_dialogs->SetActive(dialogs);
  if (m_content) m_content->SetActive(content);
}

// --- The tree's events -----------------------------------------------------------------------

void LogicTreePanel::OnLogicTreeStart(int id) {
  // Unshown trees (the NPC chatter) play beside the shown one without taking the panel.
  LogicTreeController* controller = Controller();
  std::shared_ptr<LogicTree> tree = controller ? controller->GetLogicTree(id) : nullptr;
  if (!tree || !tree->show) return;
  mRootLogicTreeCfgId = id;
  mStage = Stage::LogicTree;
  mOptionTaken = false;
  StopTips();
  if (m_dialogs) m_dialogs->SetActive(true);
  // Refilling with the emptied list also removes the cells of the previous tree.
  mListDialogs.clear();
  RefillDialogs();
}

// Appends the node and trims from the front: the 201st entry makes the size 201, so one is erased
// and 200 remain. The size test also keeps the unsigned subtraction from wrapping below zero.
void LogicTreePanel::OnSpeak(int id) {
  mListDialogs.push_back(id);
  if (mListDialogs.size() > kMaxDialogs)
    mListDialogs.erase(mListDialogs.begin(),
                       mListDialogs.begin() + static_cast<long>(mListDialogs.size() - kMaxDialogs));
  RefillDialogs();
}

// Shows and speaks one node's text. Blank text, a refused speech and the end of the speech all
// lead to ReadContentFinished. A node without a row leaves the text empty and so takes the blank
// way, which lets the tree go on after the error is logged.
void LogicTreePanel::OnReadContent(int rootLogicTreeCfgId, int curLogicTreeCfgId) {
  std::string text, pinyin;
  if (const cfg::LogicTreeCfg* node = cfg::LogicTreeCfg::Get(curLogicTreeCfgId)) {
    const bool male = hub::Role().IsMale();
    text = male ? node->maleText : node->femaleText;
    pinyin = male ? node->malePinyin : node->femalPinyin;
  } else {
    engine::Log::Error("[LogicTreePanel.OnReadContent] no node " +
                       std::to_string(curLogicTreeCfgId) + " in cfg.LogicTreeCfg");
  }
  if (engine::text::IsBlank(text)) {
    ReadContentFinished(rootLogicTreeCfgId);
    return;
  }
  if (m_content) m_content->SetActive(true);
  SetLabelText(txt_content, Utils::GetString(text, {}));
  TTSInfoPtr info = Say(Utils::GetTTSText(text, pinyin));
  // A speech that is already finished without success counts as refused; one that finished with
  // success goes through AfterSpeech like a running one.
  if (!info || (info->finished && !info->succeed)) {
    // Refused or empty: the tree must not wait for a speech that never comes.
    ReadContentFinished(rootLogicTreeCfgId);
    return;
  }
  // Recorded before the wait is set up, so that the callback finds the entry to erase and onHide
  // can answer for this tree in the meantime.
  mReading.insert(rootLogicTreeCfgId);
  AfterSpeech(ReadingRoutine(rootLogicTreeCfgId), std::move(info),
              [this, rootLogicTreeCfgId] { ReadContentFinished(rootLogicTreeCfgId); });
}

// Erases the root before telling the controller. The tree may reach its next node inside that call
// and enter OnReadContent again, which inserts the same root; erasing afterwards would drop the
// new entry.
void LogicTreePanel::ReadContentFinished(int rootLogicTreeCfgId) {
  mReading.erase(rootLogicTreeCfgId);
  if (LogicTreeController* controller = Controller())
    controller->ReadContentFinished(rootLogicTreeCfgId);
}

// Opens a choice at option 0. The stage and the row are set before tips is called, because tips
// returns silently without them. An unknown node is logged and leaves the current stage as it is.
void LogicTreePanel::OnOpt(int id) {
  const cfg::LogicTreeCfg* node = cfg::LogicTreeCfg::Get(id);
  if (node == nullptr) {
    engine::Log::Error("[LogicTreePanel.OnOpt] no node " + std::to_string(id) +
                       " in cfg.LogicTreeCfg");
    return;
  }
  // A copy of the row is kept because touches and repeated prompts need its options long after
  // this event has returned.
  mLogicTreeCfg = *node;
  mStage = Stage::Opt;
  mOptionTaken = false;
  ShowParts(true, false, false);
  mOptionIdx = 0;
  const int count = static_cast<int>(mLogicTreeCfg->listOptions.size());
  if (mTouchMenu) {
    mTouchMenu->Init(count, mOptionIdx, MENU_LEVEL);
    for (int i = 0; i < count; ++i)
      mTouchMenu->SetLabel(i, mLogicTreeCfg->listOptions[static_cast<std::size_t>(i)].content);
  }
  mFirstTime = true;
  tips();
}

// From this stage on, onHide no longer stops the tree and TipRepeats answers false. The event of
// another root is ignored.
void LogicTreePanel::OnReadFinishContent(int rootLogicTreeCfgId) {
  if (rootLogicTreeCfgId != mRootLogicTreeCfgId) return;
  mStage = Stage::ReadingFinishContent;
  StopTips();
}

// Forgets the root before hiding, so that onHide sees 0 and does not stop a tree that has just
// finished. Id 0 is refused first because a panel without a tree also holds 0 and would match.
void LogicTreePanel::OnLogicTreeFinish(int id) {
  if (id == 0 || id != mRootLogicTreeCfgId) return;
  mRootLogicTreeCfgId = 0;
  Hide();
}

// --- Gestures --------------------------------------------------------------------------------

void LogicTreePanel::OnTouchSelect(int idx) {
  if (mStage != Stage::Opt || mOptionTaken || !mLogicTreeCfg) return;
  // With three options the indexes 0 to 2 pass. A touch elsewhere keeps the option chosen before,
  // so mOptionIdx stays valid for the double tap.
  if (idx < 0 || idx >= static_cast<int>(mLogicTreeCfg->listOptions.size())) return;
  mOptionIdx = idx;
  // The player is now browsing, so the option is read alone until RepeatTip or the next OnOpt
  // brings the lead-in back.
  mFirstTime = false;
  tips();
}

// Hands the current option to the tree. mOptionTaken then shuts out a second tap and further
// touches on the same options, and makes TipRepeats answer false.
void LogicTreePanel::OnDoubleTap() {
  if (mStage != Stage::Opt || mOptionTaken) return;
  ProjectUtils::PlayAudioDoubleTap();
  if (LogicTreeController* controller = Controller())
    controller->Opt(mRootLogicTreeCfgId, mOptionIdx);
  mOptionTaken = true;
  StopTips();
  ShowParts(false, true, true);
}

void LogicTreePanel::OnTouchStart() {
  if (mStage == Stage::LogicTree) ProjectUtils::PlayAudioUIError();
}

void LogicTreePanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (gesture.swipe != engine::SwipeDirection::Down) return;
  if (!cfg::Consts::IS_GM_SKIPTREE || hub::Team().GetTeamState() != hub::ITeam::NoTeam) return;
  if (LogicTreeController* controller = Controller()) controller->SkipTree();
}

// --- The option prompt -----------------------------------------------------------------------

void LogicTreePanel::tips() {
  if (mStage != Stage::Opt || !mLogicTreeCfg) return;
  const auto& options = mLogicTreeCfg->listOptions;
  // A node with an empty option list fails here too: index 0 is not below size 0, so nothing is
  // spoken.
  if (mOptionIdx < 0 || mOptionIdx >= static_cast<int>(options.size())) return;
  const cfg::LogicTreeOption& option = options[static_cast<std::size_t>(mOptionIdx)];
  std::string text = Utils::GetTTSText(option.content, option.pinyin);
  // The flag is read but not cleared here; a repeated prompt at the same option therefore carries
  // the lead-in again.
  if (mFirstTime) text = Utils::GetTTSText(TTS_STAGE_OPT) + text;
  SpeakTip(text);
}

void LogicTreePanel::RepeatTip() {
  // After a long silence the choice to be made is named again.
  mFirstTime = true;
  tips();
}

// --- The spoken nodes ------------------------------------------------------------------------

void LogicTreePanel::RefillDialogs() {
  // Rebuilds the whole list, since trimming in OnSpeak shifts the indexes by which cells are
  // filled. The view then moves to the newest node: with 5 nodes that is index 4, while an empty
  // list skips the move because the index would be -1.
  if (mDialogList == nullptr) return;
  const int count = static_cast<int>(mListDialogs.size());
  mDialogList->Clear();
  mDialogList->Reset(count,
                     [this](engine::SceneObject* cell, int index) { FillDialogCell(cell, index); });
  if (count > 0) mDialogList->MoveTo(count - 1);
}

// Fills one cell from its index in mListDialogs. A node without a row is still shown: its speaker
// becomes None, which selects the other side's bubble with audio id 0, and the method returns
// before it looks for a name.
void LogicTreePanel::FillDialogCell(engine::SceneObject* cell, int index) {
  if (cell == nullptr || index < 0 || index >= static_cast<int>(mListDialogs.size())) return;
  const int id = mListDialogs[static_cast<std::size_t>(index)];
  const cfg::LogicTreeCfg* node = cfg::LogicTreeCfg::Get(id);
  const int speaker = node ? node->speakerType : ST::None;
  const std::string info =
      "l:" + std::to_string(id) + "  a:" + std::to_string(node ? node->dialogAudioCfgId : 0);
  auto& bubbles = cell->GetOrAddComponent<ui::GNpcDialogCell>();
  ui::GNpcDialog* self = bubbles.m_dialog_self;
  ui::GNpcDialog* other = bubbles.m_dialog_other;
  const bool isSelf = speaker == ST::Self;
  // Both bubbles are switched explicitly, since a reused cell may have shown the opposite speaker
  // before.
  if (self) self->Owner().SetActive(isSelf);
  if (other) other->Owner().SetActive(!isSelf);
  ui::GNpcDialog* shown = isSelf ? self : other;
  if (shown == nullptr) return;
  SetLabelText(shown->txt_info, info);
  if (isSelf || node == nullptr) return;
  if (speaker == ST::Spot) {
    SetLabelText(shown->txt_name, "spot_" + std::to_string(node->spotCfgId));
  } else if (speaker == ST::Buddy) {
    if (const cfg::BuddyCfg* buddy = cfg::BuddyCfg::Get(node->buddyCfgId))
      SetLabelText(shown->txt_name, buddy->name);
  } else if (speaker == ST::Npc) {
    if (const cfg::NpcCfg* npc = cfg::NpcCfg::Get(node->npcCfgId))
      SetLabelText(shown->txt_name, npc->name);
  }
}
