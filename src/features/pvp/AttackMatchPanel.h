#pragma once
// AttackMatchPanel: the entry to the siege battleground. Its grid offers the match request and
// the rules; a player in a team or a closed battleground is refused at once. While the server
// searches it shows the matching notice, plays the matching sound (one sound per showing) and
// a swipe up cancels; when no free entry is left a double tap enters with the ticket item. The
// manager closes it with every panel when the match is found.
//
// Until the activity calendar exists it is opened by name ("AttackMatchPanel"). While shown it
// holds the role still. Main thread only.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class Audio;

namespace pvp {

class AttackMatchPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AttackMatchPanel";

  enum class Menu : int { Menu = 0, IsMatching = 1, RealMatch = 2, Explain = 3 };
  enum class MenuType : int { StartMatch = 0, DetailExplain = 1 };

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_START_MATCH = 9508;
  static constexpr int TTS_PLAY_EXPLAIN = 9509;
  static constexpr int TTS_IS_MATCHING = 9510;
  static constexpr int TTS_NO_TIMES = 9511;
  static constexpr int TTS_ITEM_LOW = 9512;
  static constexpr int TTS_IS_MATCHING_DOUBLE = 9513;
  static constexpr int TTS_CANCEL_MATCH = 9514;
  static constexpr int TTS_WINLOSE = 9590;          // .. 9594: the first five topics
  static constexpr int TTS_WINLOSE_EXPLAIN = 9595;  // .. 9599: their explanations
  static constexpr int TTS_CONTRIBUTION_RULE = 9616;
  static constexpr int TTS_CONTRIBUTION_EXPLAIN = 9617;
  static constexpr int TTS_ATTACK_NOTOPEN = 9608;
  static constexpr int TTS_ATTACK_TEAM = 9609;

  // The entry and explanation texts of rules topic i (0 to 5).
  static int TopicText(int i);
  static int ExplainText(int i);

  Menu State() const { return mMenu; }
  // How many matching sounds this showing has made.
  int SoundsMade() const { return mSoundsMade; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  void OnSMatching(int result);
  void OnSRealMatching(int result);
  void OnSCancelMatch();
  void toMenu();
  void toMatching();
  void fillGrid(const std::vector<int>& texts, int index);
  void showText(const std::string& shown);
  std::string ticketName(bool spoken) const;
  void tips();

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0;
  int mExplainTypeIndex = 0;
  std::shared_ptr<Audio> mAudioMatching;
  int mSoundsMade = 0;
  engine::SceneObject* m_text = nullptr;
};

}  // namespace pvp
