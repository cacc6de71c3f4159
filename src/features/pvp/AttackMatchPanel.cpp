/*
 * Runs the siege matching screen as a state machine held in mMenu, which tips, OnTouchSelect,
 * OnDoubleTap and OnStepBack all branch on. Match and cancel requests go to AttackMgr, and the
 * screen moves on when the answering events, joined in onShow, arrive. Success leads to the
 * matching state, a needed item to the confirmation state and a cancellation back to the menu.
 * onHide releases the matching sound and drops the joins.
 */
#include "features/pvp/AttackMatchPanel.h"

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/PvpTables.h"
#include "engine/Log.h"
#include "features/pvp/AttackMgr.h"
#include "hub/ITeam.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace pvp {

namespace {

AttackMgr& Mgr() {
  return AttackMgr::Instance();
}

constexpr int kTopics = 6;

}  // namespace

// The first five topics are consecutive text ids, so index 3 gives TTS_WINLOSE + 3, while the
// sixth has an id of its own. Other indexes give 0. ExplainText must keep the same order, as one
// index picks both the topic and its explanation.
int AttackMatchPanel::TopicText(int i) {
  if (i >= 0 && i < 5) return TTS_WINLOSE + i;
  return i == 5 ? TTS_CONTRIBUTION_RULE : 0;
}

int AttackMatchPanel::ExplainText(int i) {
  if (i >= 0 && i < 5) return TTS_WINLOSE_EXPLAIN + i;
  return i == 5 ? TTS_CONTRIBUTION_EXPLAIN : 0;
}

void AttackMatchPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_text = Owner().Find("m_text");
  if (m_text == nullptr) engine::Log::Error("[AttackMatchPanel.OnCreated] the layout lacks m_text");
  ViewManager::GetInstance().addView(this);
}

void AttackMatchPanel::onInit() {
  InitMenuAndList();
}

void AttackMatchPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  mAudioMatching.reset();
  mSoundsMade = 0;
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  Join(AttackEvent::OnSMatching, [this](int r) { OnSMatching(r); });
  Join(AttackEvent::OnSRealMatching, [this](int r) { OnSRealMatching(r); });
  Join(AttackEvent::OnSCancelMatch, [this] { OnSCancelMatch(); });
  toMenu();
}

void AttackMatchPanel::onHide(ui::ViewType) {
  if (mAudioMatching) {
    // The controller gets the handle back before the panel drops its own reference; without a
    // controller only the reference is dropped.
    if (AudioController* ac = AudioController::Instance()) ac->Release(mAudioMatching);
    mAudioMatching.reset();
  }
  LeaveAll();
}

void AttackMatchPanel::fillGrid(const std::vector<int>& texts, int index) {
  ShowGrid();
  if (m_text) m_text->SetActive(false);
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(texts.size()), index, TTS_MENU_LEVEL);
  for (std::size_t i = 0; i < texts.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(texts[i]));
}

void AttackMatchPanel::toMenu() {
  mMenu = Menu::Menu;
  mMenuTypeIndex = 0;
  fillGrid({TTS_START_MATCH, TTS_PLAY_EXPLAIN}, 0);
  tips();
}

void AttackMatchPanel::showText(const std::string& shown) {
  HideBoth();
  if (m_text) {
    m_text->SetActive(true);
    SetLabelText(m_text, shown);
  }
}

std::string AttackMatchPanel::ticketName(bool spoken) const {
  const cfg::AttackContestCfg* row = Mgr().GetAttackContestCfg();
  const cfg::ItemCfg* item = row ? cfg::ItemCfg::Get(row->itemId) : nullptr;
  // With no contest row or no such item the name is empty, and the sentences built around it are
  // still shown and spoken.
  if (item == nullptr) return {};
  return spoken ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

void AttackMatchPanel::toMatching() {
  mMenu = Menu::IsMatching;
  showText(Utils::GetString(TTS_IS_MATCHING));
  const cfg::AttackContestCfg* row = Mgr().GetAttackContestCfg();
  AudioController* ac = AudioController::Instance();
  // The sound is made once per showing. Cancelling only stops it, so matching, cancelling and
  // matching again plays the same handle and leaves mSoundsMade at 1.
  if (!mAudioMatching && row != nullptr && ac != nullptr) {
    mAudioMatching = ac->Create(row->matchAudio, nullptr, {}, "");
    if (mAudioMatching) ++mSoundsMade;
  }
  if (mAudioMatching) mAudioMatching->Play();
  tips();
}

void AttackMatchPanel::tips() {
  switch (mMenu) {
    case Menu::Menu:
      SpeakTip(Utils::GetTTSText(mMenuTypeIndex == 0 ? TTS_START_MATCH : TTS_PLAY_EXPLAIN));
      return;
    case Menu::IsMatching:
      SpeakTip(Utils::GetTTSText(TTS_IS_MATCHING));
      return;
    case Menu::RealMatch:
      SpeakTip(Utils::GetTTSText(TTS_NO_TIMES, {ticketName(true)}));
      return;
    case Menu::Explain:
      SpeakTip(Utils::GetTTSText(TopicText(mExplainTypeIndex)));
      return;
  }
}

// The menu and the topic list share the same controls, so the state decides which index is stored.
// In the other states nothing is stored and the current tip is spoken again.
void AttackMatchPanel::OnTouchSelect(int index) {
  if (mMenu == Menu::Explain)
    mExplainTypeIndex = index;
  else if (mMenu == Menu::Menu)
    mMenuTypeIndex = index;
  tips();
}

void AttackMatchPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      if (mMenuTypeIndex == static_cast<int>(MenuType::StartMatch)) {
        // The team is checked before the opening state, so a player in a team hears the team
        // refusal even when the contest is closed.
        if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
          Say(Utils::GetTTSText(TTS_ATTACK_TEAM));
        else if (Mgr().IsOpen)
          Mgr().AttackMatch();
        else
          Say(Utils::GetTTSText(TTS_ATTACK_NOTOPEN));
        return;
      }
      mMenu = Menu::Explain;
      mExplainTypeIndex = 0;
      {
        std::vector<int> topics;
        for (int i = 0; i < kTopics; ++i) topics.push_back(TopicText(i));
        fillGrid(topics, 0);
      }
      tips();
      return;
    case Menu::IsMatching:
      Say(Utils::GetTTSText(TTS_IS_MATCHING_DOUBLE));
      return;
    case Menu::RealMatch:
      // The second step of a match that needs an item: OnSMatching has named the item, and this
      // double tap confirms.
      Mgr().RealAttackMatch();
      return;
    case Menu::Explain:
      SpeakTip(Utils::GetTTSText(ExplainText(mExplainTypeIndex)));
      return;
  }
}

void AttackMatchPanel::OnSwipeDown() {
  if (mMenu != Menu::IsMatching) SpokenPanel::OnSwipeDown();
}

void AttackMatchPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::IsMatching:
      // Stepping back while matching only asks for the cancellation; the screen stays as it is
      // until OnSCancelMatch arrives.
      Mgr().AttackCancelMatch();
      return;
    case Menu::RealMatch:
    case Menu::Explain:
      toMenu();
      return;
  }
}

void AttackMatchPanel::OnSMatching(int result) {
  HideBoth();
  if (m_text) m_text->SetActive(true);
  if (result == attack::msg::SMatching::NeedItem) {
    mMenu = Menu::RealMatch;
    SetLabelText(m_text, Utils::GetString(TTS_NO_TIMES, {ticketName(false)}));
    tips();
  } else if (result == attack::msg::SMatching::Success) {
    toMatching();
  }
}

void AttackMatchPanel::OnSRealMatching(int result) {
  if (result == attack::msg::SRealMatching::Success) {
    toMatching();
  } else if (result == attack::msg::SRealMatching::LowItem) {
    // The return to the menu waits for the speech, because toMenu speaks a tip of its own.
    ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_ITEM_LOW, {ticketName(true)})),
                   [this] { toMenu(); });
  }
}

void AttackMatchPanel::OnSCancelMatch() {
  if (mAudioMatching) mAudioMatching->Stop();
  ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_CANCEL_MATCH)), [this] { toMenu(); });
}

}  // namespace pvp
