/*
 * Turns a LevelUpSum into label text and speech, then runs the pop-up from sound to closing.
 * onShow keeps the summary and starts play(), which waits, speaks and hides the panel; onHide
 * undoes all of it and frees the queue for its next entry.
 */
#include "features/role/LevelUpPanel.h"

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/role/RoleMgr.h"
#include "hub/IBuddies.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

// Builds both texts side by side, lines broken by a newline for display and closed by a full stop
// for speech. An empty summary gives two empty strings.
LevelUpPanel::Lines LevelUpPanel::Build(const LevelUpSum& sum) {
  Lines out;
  if (sum.ifRoleLevelUp) {
    const int level = RoleMgr::Instance().Level;
    out.display += Utils::GetString(TTS_TIP_CONGRATULATION, {level}) + "\n";
    out.speech +=
        Utils::GetTTSText(TTS_TIP_CONGRATULATION, {Utils::GetNumberTTSText(level)}) + "。";
  }
  for (int id : sum.listBuddyCfgId) {
    const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(id);
    const auto info = hub::Buddies().GetBuddyInfo(id);
    // Both are needed: the row gives the name and pinyin, the info gives the level. The remaining
    // buddies are still announced.
    if (row == nullptr || !info) {
      engine::Log::Warning("[LevelUpPanel.Build] the buddy " + std::to_string(id) +
                           (row == nullptr ? " has no row" : " is not owned") + ": left out");
      continue;
    }
    out.display += Utils::GetString(TTS_BUDDY_NAME, {row->name}) + "\n" +
                   Utils::GetString(TTS_BUDDY_LEVEL, {info->level}) + "\n";
    out.speech += Utils::GetTTSText(TTS_BUDDY_NAME, {Utils::GetTTSText(row->name, row->pinyin)}) +
                  Utils::GetTTSText(TTS_BUDDY_LEVEL, {Utils::GetNumberTTSText(info->level)}) + "。";
  }
  return out;
}

void LevelUpPanel::OnCreated() {
  View::OnCreated();
  m_menu = Owner().Find("m_menu");
  txt_Label = Owner().Find("m_menu/txt_Label");
  if (txt_Label == nullptr)
    engine::Log::Error("[LevelUpPanel.OnCreated] the layout has no m_menu/txt_Label");
  ViewManager::GetInstance().addView(this);
}

void LevelUpPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The parameter must hold exactly a shared_ptr to LevelUpSum; another type gives null here, and
  // an empty pointer is refused as well.
  const auto* sum = std::any_cast<std::shared_ptr<LevelUpSum>>(&param);
  if (sum == nullptr || !*sum) {
    engine::Log::Warning("[LevelUpPanel.onShow] shown without a summary: hidden");
    Hide();
    return;
  }
  mLevelUpSum = *sum;
  JoinSwipe([this](const engine::Gesture& g) {
    // deltaTime is in seconds: 0.2 becomes 200 ms before it is compared with the limit.
    if (g.swipe == engine::SwipeDirection::Down &&
        g.deltaTime * 1000.0f <= static_cast<float>(cfg::Consts::TOUCH_MIN_TIME))
      Hide();
  });
  HoldRoleControl();
  SetLabelText(txt_Label, Build(*mLevelUpSum).display);
  StartRoutine("play", play());
  ProjectUtils::PlayAudioUIOpen();
}

engine::Routine LevelUpPanel::play() {
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_LEVEL_UP, 1, 0);
  co_await engine::Seconds(kSoundSeconds);
  // The level-up answers no key: it waits for the line being said to end.
  co_await shell::UntilTurn(shell::LineKind::Unasked);
  // onHide drops the summary, so there may be nothing left to speak after the waits.
  if (!mLevelUpSum) co_return;
  // Built anew rather than taken from the label, so a level gained during the waits is spoken.
  const std::string text =
      Build(*mLevelUpSum).speech + RoleMgr::Instance().GetCombatChangeTTSText();
  TTSInfoPtr info = Say(text);
  // A refused (or empty) speech ends the pop-up at once.
  AfterSpeech("speech", std::move(info), [this] { Hide(); });
}

void LevelUpPanel::onHide(ui::ViewType) {
  // Stopped first, so that play() cannot go on without its summary.
  StopAllRoutines();
  mLevelUpSum.reset();
  ReleaseRoleControl();
  if (ViewQueue* queue = ViewQueue::Instance()) {
    const ViewContext* current = queue->CurViewContext();
    // Ends the queue's entry only when it is a level-up; otherwise another pop-up would be closed.
    if (queue->IsShowing() && current != nullptr &&
        current->GetType() == ViewContext::Type::LevelUp)
      queue->HideView();
  }
  ProjectUtils::PlayAudioUIClose();
}
