/*
 * Turns a match result into label text, speech and a sound. onShow maps the winner code to the
 * player's own side through OutcomeOf, builds the written and spoken versions side by side and
 * starts Announce, which plays the sound, waits and then speaks. Both early exits in onShow call
 * Hide, and onHide ends the queued pop-up, so a result that cannot be shown does not hold up the
 * queue.
 */
#include "features/pvp/AttackGameoverPanel.h"

#include <memory>

#include "app/Utils.h"
#include "config/PvpTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/pvp/AttackMgr.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace pvp {

using attack::msg::AttackMsgResult;
using attack::msg::SGameOver;

int AttackGameoverPanel::OutcomeOf(int winner, int camp) {
  switch (winner) {
    case AttackMsgResult::Awin:
      return camp == attack::msg::Camp::A ? SGameOver::Win : SGameOver::Lose;
    case AttackMsgResult::Bwin:
      // Any camp other than A counts as the B side, so with Bwin a player in camp A gets Lose and
      // everyone else gets Win.
      return camp != attack::msg::Camp::A ? SGameOver::Win : SGameOver::Lose;
    case AttackMsgResult::Dogfall:
      return SGameOver::Dogfall;
    default:
      return -1;
  }
}

void AttackGameoverPanel::OnCreated() {
  View::OnCreated();
  txt_content = Owner().Find("txt_content");
  if (txt_content == nullptr)
    engine::Log::Error("[AttackGameoverPanel.OnCreated] the layout lacks txt_content");
  ViewManager::GetInstance().addView(this);
}

void AttackGameoverPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast yields null for a parameter of another type instead of throwing.
  // The type must match exactly, const included; the second test catches an empty shared_ptr.
  const auto* msg = std::any_cast<std::shared_ptr<const SGameOver>>(&param);
  if (msg == nullptr || *msg == nullptr) {
    engine::Log::Warning("[AttackGameoverPanel.onShow] shown without a result: hidden");
    Hide();
    return;
  }
  const int outcome = OutcomeOf((*msg)->result, AttackMgr::Instance().Camp);
  if (outcome < 0) {
    engine::Log::Warning("[AttackGameoverPanel.onShow] unknown winner code " +
                         std::to_string((*msg)->result) + ": hidden");
    Hide();
    return;
  }
  result = outcome;
  text.clear();
  tts.clear();
  if (result == SGameOver::Dogfall) {
    text = Utils::GetString(TTS_ATTACK_DOGFALL);
    tts = Utils::GetTTSText(TTS_ATTACK_DOGFALL);
  } else {
    const int word = result == SGameOver::Win ? TTS_ATTACK_VICTORY : TTS_ATTACK_DEFEAT;
    text = Utils::GetString(TTS_ATTACK_RESULT, {Utils::GetString(word)});
    tts = Utils::GetTTSText(TTS_ATTACK_RESULT, {Utils::GetTTSText(word)});
    for (const attack::msg::AttackRankInfo& r : (*msg)->rankList) {
      text += Utils::GetString(TTS_ATTACK_RANK, {r.rank, r.name}) + "\n";
      tts += Utils::GetTTSText(TTS_ATTACK_RANK, {Utils::GetNumberTTSText(r.rank, false),
                                                 Utils::GetTTSText(r.name, r.namepinyin)}) +
             ",";
    }
  }
  SetLabelText(txt_content, text);
  HoldRoleControl();
  const cfg::AttackContestCfg* row = AttackMgr::Instance().GetAttackContestCfg();
  // Zero means no sound: without a config row Announce skips the audio but still speaks.
  int sound = 0;
  if (row != nullptr)
    sound = result == SGameOver::Win    ? row->winAudio
            : result == SGameOver::Lose ? row->loseAudio
                                        : row->dogfallAudio;
  StartRoutine("announce", Announce(sound, tts));
}

// The speech is taken by value because the coroutine uses it after the wait, when a reference to
// the caller's string might no longer hold the same text.
engine::Routine AttackGameoverPanel::Announce(int sound, std::string spoken) {
  if (sound > 0) ProjectUtils::PlayAudio(sound, 1, 0, "");
  co_await engine::Seconds(kSpeechDelaySeconds);
  // A refused or empty speech hides at once.
  HideWhenSpoken("speech", Say(spoken));
}

void AttackGameoverPanel::onHide(ui::ViewType) {
  EndQueuedPopUp();
}

}  // namespace pvp
