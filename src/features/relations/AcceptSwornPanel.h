#pragma once
// AcceptSwornPanel: the pop-up asking a member to accept (double tap) or refuse (swipe up)
// another member's application; it names the applicant and repeats until answered, speaks the
// answer and hides. An applicant who is not in the role's team is logged and dropped; an answer
// whose reply does not come within kReplyWaitSeconds closes the pop-up too, so the queue goes on.
//
// Main thread only.

#include <any>
#include <memory>

#include "features/relations/SwornMsg.h"
#include "shell/SpokenPanel.h"

namespace relations {

class AcceptSwornPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AcceptSwornPanel";
  static constexpr int TTS_IFACCEPT_SWORN = 9832;
  static constexpr int TTS_NO_TEAM = 9833;
  static constexpr int TTS_TEAM_LESSMEMBER = 9834;
  static constexpr int TTS_ACCEPT = 9835;
  static constexpr int TTS_REFUSE = 9836;
  static constexpr double kReplyWaitSeconds = 12.1;

  static int AnswerTextId(int result);
  bool CanDouble() const { return mCanDouble; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mCanDouble; }

 private:
  void tips();
  void answer(bool accept);
  void OnSIfAcceptSworn(int result);

  std::shared_ptr<const sworn::msg::SAcceptSworn> msg;
  bool mCanDouble = true;
  int mReplyWait = 0;
  engine::SceneObject* m_menu = nullptr;
  engine::SceneObject* m_invite = nullptr;
};

}  // namespace relations
