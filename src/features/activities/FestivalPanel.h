#pragma once
// FestivalPanel: the spoken menu of the running festival. The main menu opens it with the id of
// the festival's cfg.FestivalActivityCfg row (an int); each entry of the row's menu is a grid
// cell, spoken by its label and its hint. Nothing is joined from here: a double tap does nothing.
// The selected cell is kept from one show to the next, inside the grid of the festival shown.
// Shown without a festival the panel hides.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class FestivalPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "FestivalPanel";
  static constexpr int TTS_MENU_LEVEL = 2;

  int MenuIndex() const { return mMenuIndex; }
  const std::vector<std::string>& Entries() const { return mListTXT; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void OnStepBack() override { Hide(); }
  void OnTouchSelect(int index);
  void tips();

  int mFestivalCfgId = 0;
  int mMenuIndex = 0;
  std::vector<std::string> mListTXT;
  std::vector<std::string> mListTXT_tishi;
  std::vector<std::string> mListTTS_tishi;
};
