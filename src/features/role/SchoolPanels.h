#pragma once
// The school's two spoken pop-ups, both shown by the pop-up queue (ViewQueue) and both holding
// the role still while they are up.
//
// SelectMenpaiPanel: a role without a school picks one. The grid lists the schools of
// cfg::MenPaiCfg in table order (a page holds at most kPageSize of them; two-finger swipes turn
// the page); a swipe or a touch selects a school and speaks its name and description, a double
// tap anywhere asks to join it (RoleMgr::JoinMenpai) and the joined school is announced when
// the server confirms (RoleEvent::OnJoinMenpai), after which the panel closes. The first
// prompt of a showing starts with the introduction, and so does the prompt repeated after a
// silence. A join refused before sending brings the grid and its prompt back; the joined
// speech closes the panel also when it is refused. A short swipe down closes the panel in
// every stage.
//
// MenPaiLevelPanel: a new school rank title (a cfg::MenPaiLevelCfg id): the function-opened
// sound, one second, the spoken title, and the panel closes when that speech ends (at once
// when it is refused). A short swipe down closes it early.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
}
namespace cfg {
struct MenPaiCfg;
struct MenPaiLevelCfg;
}  // namespace cfg

class SelectMenpaiPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SelectMenpaiPanel";

  static constexpr int TTS_SELECT_MENPAI = 1075;
  static constexpr int TTS_JOIN_MENPAI = 1076;
  static constexpr int TTS_JOINED_MENPAI = 1077;
  static constexpr int MENU_LEVEL = 1;
  // The most schools one page of the grid shows.
  static constexpr int kPageSize = 10;

  enum class Stage { Select = 0, Joined = 1 };

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Stage CurrentStage() const { return mStage; }
  // The selected school's place in the list (from 0) and the page shown.
  int SelectedIndex() const { return mMenpaiIndex; }
  int Page() const { return mPage; }
  // The school keys listed, in table order.
  const std::vector<int>& Schools() const { return mSchools; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mStage == Stage::Select; }

 private:
  void OnSelect(int cell);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OnJoinMenpai();
  bool TurnPage(int step);
  // Fills the grid with the page of the selected school.
  void fillMenu();
  void tips();
  // Keeps the selection inside the list (0 when the list is empty).
  void clampIndex();
  int pageCount() const;
  const cfg::MenPaiCfg* Selected() const;

  std::vector<int> mSchools;
  int mMenpaiIndex = 0;
  int mPage = 0;
  bool mFirstTime = true;
  Stage mStage = Stage::Select;
};

class MenPaiLevelPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MenPaiLevelPanel";

  static constexpr int TTS_MENPAI_LEVEL = 4605;
  static constexpr int TTS_MENPAI_LEVEL_CONTENT = 4606;
  // The pause between the sound and the title.
  static constexpr double kSoundSeconds = 1;

  // The row shown (null before a showing with a title).
  const cfg::MenPaiLevelCfg* Shown() const { return menPaiLevelCfg; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }

 private:
  engine::Routine play();

  const cfg::MenPaiLevelCfg* menPaiLevelCfg = nullptr;
  engine::SceneObject* txt_content = nullptr;
};
