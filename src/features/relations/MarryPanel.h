#pragma once
// MarryPanel: the matchmaker's spoken grid, opened by the NPC service of marriage. Four entries:
// the introduction to marriage, applying for marriage, entering the wedding being held as a guest
// (its couple is asked for and spoken once the entry's own speech has ended while it is still
// selected; refused in a team with 8331) and divorce (the first double tap warns with the fee and
// the cool-down, the next one sends; a sideways swipe disarms it; with a secondary password
// pending it speaks 876, and the next double tap opens the password check and closes every
// panel). Every answer of the server is spoken by its result code; codes outside the tables are
// silent. A refusal for the level names the level needed, one for the ring names the ring and
// where it is sold. Entering another map (the wedding's) hides the panel.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace marry::msg {
struct SMarryName;
}

namespace relations {

class MarryPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MarryPanel";
  static constexpr int menuLevel = 2;
  static constexpr int marryStartID = 8306;
  static constexpr int marryEndID = 8308;
  static constexpr int BTN_DIVORCE = 8338;
  static constexpr int kIntroType = 38;
  // The password prompt's place in selectIndex.
  static constexpr int kPasswordIndex = 4;

  static constexpr int TTS_TIP_CLOSE = 1502;
  static constexpr int TTS_SAME_SEX = 8316;
  static constexpr int TTS_HAS_MARRIED = 8317;
  static constexpr int TTS_TWO_PLAYER = 8318;
  static constexpr int TTS_HAS_RING = 8319;
  static constexpr int TTS_LOW_LEVEL = 8320;
  static constexpr int TTS_MARRING = 8321;
  static constexpr int TTS_JOIN_SUCCESS = 8322;
  static constexpr int TTS_NO_WEDDING = 8323;
  static constexpr int TTS_APPLY_SUCCESS = 8324;
  static constexpr int TTS_SILVER_NOT_ENOUGH = 8330;
  static constexpr int TTS_IN_TEAM = 8331;
  static constexpr int TTS_CANNOT_BACK = 8332;
  static constexpr int TTS_DAYS_NOT_ENOUGH = 8337;
  static constexpr int TTS_UNMARRIED = 8339;
  static constexpr int TTS_DIVORCE_TIPS = 8340;
  static constexpr int TTS_DIVORCE_SUCCESS = 8341;
  static constexpr int TTS_NEED_TEAM = 8342;
  static constexpr int TTS_WEDDING_NAME = 8343;
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;
  static constexpr int TTS_NEED_LEVEL = 7326;
  // Our own words after the ring's refusal: where the ring is sold ({0} the ring, {1} the NPC),
  // or, when no NPC's shop sells it, which ring is needed.
  static constexpr const char* kRingSoldAt = "，{0}可在{1}的商店购买";
  static constexpr const char* kRingNeeded = "，需要{0}";

  // The text of an answer by its result code; 0 when the code is silent.
  static int ApplyTextId(int result);
  // What an application's answer says: its table text, with what the player needs added where
  // the text alone does not say it (the level MarryCfg asks for; the ring MarryCfg names and the
  // NPC whose shop sells it, tables/ShopCfg.json); empty for a silent code.
  static std::string ApplyText(int result);
  static int JoinTextId(int result);
  static int DivorceTextId(int result);

  // --- State (tests) ----------------------------------------------------------------------
  int SelectIndex() const { return selectIndex; }
  bool ConfirmDivorce() const { return confirmDivorce; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override {}
  void OnSwipeDown() override;
  void OnStepBack() override;

 private:
  void buildMenu();
  void Tips();
  void OnSwipe(int index);
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnMsgApply(int result);
  void OnJoinWedding(int result);
  void OnDivorce(int result);
  void ResponseMarryName(const marry::msg::SMarryName& msg);
  void speak(const std::string& text);
  void stopOwnSpeech();

  bool canDoubleTap = false;
  int selectIndex = 0;
  int playTextAndAudioState = 0;
  bool confirmDivorce = false;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
};

}  // namespace relations
