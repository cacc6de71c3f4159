#pragma once
// ChapterPanel: the chapter screen, from which a team leader starts a chapter at a level. The
// NPC panel of a chapter's NPC opens it by name with a hub::ShowChapterParam (the chapter and
// the level); a later show without one keeps the chapter it had. A gesture grid offers two
// entries, enter (3212) and times left (3214, spoken with the entries left as a number); the
// first tip after a show starts with the chapter's spoken activity name.
//
// A double tap on enter speaks the first check that fails: for chapter 6, a team of exactly two
// with the spouse (8518, 8519); then an entry left (3204), a team (3202), its leader (3203), two
// members (3210), no chapter already started (3207). When all pass the grid hides and the
// chapter model checks the levels and sends the start; a refusal of the model, or of the
// server, is spoken (the server's names the members it concerns) and the grid shows again, so
// the leader can choose anew. While the answer is awaited double taps are ignored; the wait
// ends with the answer or after kStartReplySeconds, when the menu comes back.
//
// Once the chapter has started the panel stays shown without its grid, speaks nothing and takes
// no gestures, while the role moves about the chapter map; the leave answer hides it. A swipe
// up hides the panel, a swipe down closes every panel with the spoken closing; swipes longer
// than cfg::Consts TOUCH_MIN_TIME ms are ignored. Entering a chapter map shows the team chat
// overlay where the team allows. The role is held still while the menu is shown.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/world_menus/ChapterMgr.h"
#include "hub/IChapters.h"
#include "shell/SpokenPanel.h"

namespace world_menus {

class ChapterPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ChapterPanel";

  enum class ChapterState { InPanel = 0, InChapter = 1 };
  enum class MenuType { Into = 0, Info = 1, Times = 2 };

  static constexpr int TTS_CHAPYER_NO_TEAM = 3202;
  static constexpr int TTS_CHAPTER_NO_LEADER = 3203;
  static constexpr int TTS_CHAPTER_NO_LEFTTIMES = 3204;
  static constexpr int TTS_CHAPTER_IN_CHAPTER = 3207;
  static constexpr int TTS_CHAPTER_NO_OPEN = 3208;
  static constexpr int TTS_CHAPTER_NO_MEMBER = 3210;
  static constexpr int TTS_INTO = 3212;
  static constexpr int TTS_TIMES = 3214;
  static constexpr int TTS_SHENGYU_TIMES = 3215;
  static constexpr int TTS_MUST_TWO = 8518;
  static constexpr int TTS_NOT_SPOUSE = 8519;
  // The level refusals of the chapter model, as the NPC panel speaks them: the level is too low;
  // "member {0}" before it names the member.
  static constexpr int TTS_NOT_LEVEL = 531;
  static constexpr int TTS_TEAM_MEMBER_NOT_LEVEL = 532;
  static constexpr int TTS_MENU_LEVEL = 2;
  // The chapter for two: the team must be the role and its spouse.
  static constexpr int kSpouseChapterCfgId = 6;
  // The longest the screen waits for the server's answer to a start.
  static constexpr float kStartReplySeconds = 12.1f;

  // --- Read-outs (tests) -------------------------------------------------------------------
  ChapterState State() const { return mChapterState; }
  bool WaitingForStart() const { return mStartWait != 0; }
  int ChapterCfgId() const { return mChapterCfgId; }
  int ChapterLevelIndex() const { return mChapterLevelIndex; }
  int SelectedIndex() const { return mCaoZuoIndex; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // The idle repeat starts with the chapter's name again.
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  void initMenu();
  MenuType SelectedType() const;
  void tips();
  void OnTouchSelect(int inc);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OnChapterStarted(const chapter::msg::SStartChapter& msg);
  void OnEnterMapFinished(int mapCfgId);
  // The first failing check of the screen's own, as a spoken text; "" when all pass.
  std::string IntoRefusal() const;
  // The spoken reason of a refusal by the chapter model.
  std::string ModelRefusal(const ChapterMgr::StartResult& result) const;
  // The spoken names of those team members, in the set's order; members the team does not hold
  // are left out.
  std::string Names(const std::set<std::int64_t>& roleIds) const;
  // Speaks a refusal and gives the leader the menu back.
  void Refuse(const std::string& text);
  void EndStartWait();

  std::optional<hub::ShowChapterParam> mShowChapterParam;
  int mChapterCfgId = 0;
  int mChapterLevelIndex = 0;
  ChapterState mChapterState = ChapterState::InPanel;
  int mCaoZuoIndex = 0;
  std::vector<int> mMenuTypeList;
  std::map<int, MenuType> mDicIndex2MenuType;
  bool mFirstTimeInChapter = true;
  int mStartWait = 0;  // the time-out of the wait for the start's answer (0: not waiting)
};

}  // namespace world_menus
