#pragma once
// AttackGameoverPanel: the queued pop-up of a siege match's end (kind AttackFinish). It writes
// the outcome for the player's camp (victory, defeat or a draw) and, after a victory or a
// defeat, the ranking, plays the outcome's sound and, a second later, speaks it all; it hides
// when that speech has ended. A speech that is refused, a message that is missing or a winner
// code it does not know hide it at once, so the queue never waits on it.
//
// Main thread only.

#include <any>
#include <string>

#include "engine/Routine.h"
#include "features/pvp/AttackMsg.h"
#include "shell/SpokenPanel.h"

namespace pvp {

class AttackGameoverPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AttackGameoverPanel";
  static constexpr int TTS_ATTACK_VICTORY = 9505;
  static constexpr int TTS_ATTACK_DEFEAT = 9506;
  static constexpr int TTS_ATTACK_RESULT = 9580;
  static constexpr int TTS_ATTACK_RANK = 9581;
  static constexpr int TTS_ATTACK_DOGFALL = 9605;
  static constexpr float kSpeechDelaySeconds = 1;

  // The player's outcome (SGameOver::Win, Lose, Dogfall) for a winner code; -1 for a code
  // outside them.
  static int OutcomeOf(int winner, int camp);

  const std::string& Text() const { return text; }
  int Outcome() const { return result; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }

 private:
  engine::Routine Announce(int sound, std::string spoken);

  std::string text;
  std::string tts;
  int result = 0;
  engine::SceneObject* txt_content = nullptr;
};

}  // namespace pvp
