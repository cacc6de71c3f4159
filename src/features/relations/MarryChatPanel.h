#pragma once
// MarryChatPanel: the wedding's strip over the wedding map's scene, shown by the mist layer while
// the role stands there. It runs the wedding clock (the seconds since it was shown plus the
// seconds the wedding had run by the server's last time), speaks the countdown to the ceremony
// (8, 6, 4 and 2 minutes at 120, 240, 360 and 480 s while the wait lasts; a notice that answers
// no key, so it waits its turn, shell::Say as an unasked line, after the line being said), then runs the silent
// ceremony: voice playback stops, the candy and cash-gift panels close, the "93001" sound is
// lowered to 30 %, the ceremony's steps are said by the wedding map's first NPC at their seconds;
// at its end the sound is back at full volume and the clock stops. Each clock second is acted on
// once, also one a long frame stepped over; the server's time is asked for on every showing.
//
// It greets the couple (who may always speak) and the guests (who may speak when a friend or a
// fellow faction member of the couple); the record button records a clip for the wedding only
// and sends its id; the clips of the others are played; received candy is spoken.
//
// It neither holds the role nor takes gestures. Main thread only.

#include <any>
#include <string>

#include "engine/Routine.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace hub {
class Speaker;
}

namespace relations {

class MarryChatPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MarryChatPanel";
  static constexpr int TTS_KEEP_QUIET = 8303;
  static constexpr int TTS_GET_CANDY = 8326;
  static constexpr int TTS_START_TIME = 8345;
  static constexpr int TTS_GUEST_TIPS = 8346;
  static constexpr int TTS_MASTER_TIPS = 8347;
  static constexpr int TTS_CANNOT_SPEAK = 8348;
  static constexpr const char* kCeremonySound = "93001";
  static constexpr float kSilentVolume = 0.3f;
  static constexpr int tipsTimeArr[4] = {120, 240, 360, 480};

  // The silent button's press (true) and release (false).
  void PressSilent(bool pressed);

  // --- State (tests) ----------------------------------------------------------------------
  int TotalTime() const { return totalTime; }
  bool CanSpeak() const { return canSpeak; }
  bool RecordShown() const;
  bool SilentShown() const;
  int LastAudioId() const { return lastAudioId; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }
  void Tick() override;
  void OnDestroyed() override;

 private:
  engine::Routine Greeting();
  // A guest may speak when a friend or a faction member of the couple.
  void speakingCheck();
  // Acts on one second of the wedding clock.
  void clockSecond(int second);
  void showButtons(bool record, bool silent);
  static void setCeremonyVolume(float volume);
  // Who says the ceremony's steps: the wedding map's first NPC in the scene; null without one.
  static hub::Speaker* ceremonyNpc();

  double enterWeddingTime = 0;
  int stayWeddingTime = 0;
  int totalTime = 0;
  int preTotalTime = 0;
  int leftMinute = 0;
  int lastAudioId = 0;
  bool canSpeak = false;
  engine::SceneObject* m_button = nullptr;
  engine::SceneObject* btn_silent = nullptr;
  engine::SceneObject* txt_startTime = nullptr;
  engine::SceneObject* txt_enterTime = nullptr;
  engine::SceneObject* txt_weddingTime = nullptr;
  engine::SceneObject* txt_audioID = nullptr;
  shell::RecordButton mRecord;
};

}  // namespace relations
