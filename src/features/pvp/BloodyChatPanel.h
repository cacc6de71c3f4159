#pragma once
// BloodyChatPanel: the voice panel of the one-against-one battles. The battle panel shows it for
// an arena battle, a friend duel and a hot-spring challenge and hides it with them. It holds the
// press-to-talk button ("m_chat/btn_chat", a VoiceRecord control in the area "m_chat"); each
// clip that control uploads goes to the other side through the running battle's feature (the
// arena, the friend duel or the hot spring); in any other battle the clip is dropped, and an
// upload another control asked for never reaches it. The panel speaks nothing and leaves the
// role's control alone. Main thread only.

#include <any>
#include <string>

#include "audio/VoiceRecord.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace pvp {

class BloodyChatPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BloodyChatPanel";
  static constexpr int kBattleTypeBloody = 9;
  static constexpr int kBattleTypeCompete = 10;
  static constexpr int kBattleTypeSpring = 13;

  // The press-to-talk control on the button (tests).
  VoiceRecord* Record() const { return mButton.Record(); }
  // Hands one uploaded clip to the running battle's feature.
  static void OnUpload(const std::string& url);

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }
  void OnDestroyed() override;

 private:
  shell::RecordButton mButton;
};

}  // namespace pvp
