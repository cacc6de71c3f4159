#pragma once
// RecordButton: the press-to-talk button of a panel's layout, a button object carrying a
// VoiceRecord control (the social panels' "m_chat/btn_chat" inside the area "m_chat", the
// faction panel's "m_button/btn_record"). The panel binds it once when its object is made and,
// while it shows, joins the uploads of that control alone (an upload another control asked for
// never reaches it). The control itself takes the button's presses and asks the chat manager
// before it records (which says a running cool-down's warning).
//
// The callbacks are the panel's own, wrapped by it so that they run only while it lives
// (SpokenPanel::WhileAlive). Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "audio/VoiceRecord.h"
#include "engine/Handle.h"

namespace engine {
class SceneObject;
}

namespace shell {

class RecordButton {
 public:
  using Upload = std::function<void(const std::string&)>;

  static constexpr const char* kChatButton = "m_chat/btn_chat";

  // Finds the button at `path` below the panel's root (its area is the button's parent) and
  // gives it its recorder; answers whether the layout has it. Logs nothing: for a panel that
  // names its missing layout parts in one line of its own.
  bool Find(engine::SceneObject& root, const std::string& path = kChatButton);
  // As Find; without the button logs "[<panel>.OnCreated] the layout lacks <path>".
  void Bind(engine::SceneObject& root, const char* panel, const std::string& path = kChatButton);

  // Each clip the button's recorder uploads goes to `onUpload` (one listener: a join replaces
  // the one before).
  void JoinUploads(Upload onUpload);
  // Leaves the uploads (the recorder may be gone with its object already).
  void LeaveUploads();

  engine::SceneObject* Area() const { return mArea; }
  engine::SceneObject* Button() const { return mButton.Get(); }
  VoiceRecord* Record() const { return mRecord.Get(); }

 private:
  engine::SceneObject* mArea = nullptr;
  engine::Handle<engine::SceneObject> mButton;
  engine::Handle<VoiceRecord> mRecord;
  std::uint64_t mUploadToken = 0;
};

}  // namespace shell
