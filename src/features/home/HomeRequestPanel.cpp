/*
 * Runs one wait at a time for a request's answer: AwaitAnswer starts a delay, and an answer, a
 * hide or a newer request cancels it.
 */
#include "features/home/HomeRequestPanel.h"

#include <string>
#include <utility>

#include "engine/Log.h"

namespace home {

void HomeRequestPanel::BindLines(const char* info, const char* tip) {
  txt_info = Owner().Find(info);
  txt_tip = Owner().Find(tip);
  SetTipLabel(txt_tip);
}

void HomeRequestPanel::resetLabel() {
  if (txt_info != nullptr) SetLabelText(txt_info, "");
  if (txt_tip != nullptr) SetLabelText(txt_tip, "");
}

void HomeRequestPanel::message(const Words& text) {
  Notice(text.shown, text.spoken);
}

void HomeRequestPanel::AwaitAnswer(const char* panelName, std::function<void()> back) {
  mCanDouble = false;
  HideBoth();
  CancelDelay(mWaitId);
  // panelName is captured as a bare pointer, so it must outlive the wait, as a string literal
  // does. Setting mCanDouble again is left to back.
  mWaitId = DelayCall(kAnswerWait, [this, panelName, back = std::move(back)] {
    mWaitId = 0;
    engine::Log::Info(std::string("[") + panelName + "] no answer, the menu is back");
    back();
  });
}

void HomeRequestPanel::onHide(ui::ViewType) {
  // Keeps back from running on a hidden panel.
  CancelDelay(mWaitId);
}

}  // namespace home
