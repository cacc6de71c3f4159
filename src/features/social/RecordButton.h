#pragma once
// RecordButton: the press-to-talk button of a social panel's layout, the child "m_chat" holding
// the button "m_chat/btn_chat" that carries a VoiceRecord control. The panel binds it once when
// its object is made and, while it shows, joins the uploads of that control alone (an upload
// another control asked for never reaches it). The control itself takes the button's presses
// and asks the chat manager before it records (which says a running cool-down's warning).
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

namespace social {

class RecordButton {
 public:
  using Upload = std::function<void(const std::string&)>;

  // Finds the area and the button below the panel's root and gives the button its recorder;
  // without the button logs "[<panel>.OnCreated] the layout lacks m_chat/btn_chat".
  void Bind(engine::SceneObject& root, const char* panel);

  // Each clip the button's recorder uploads goes to `onUpload` (one listener: a join replaces
  // the one before).
  void JoinUploads(Upload onUpload);
  // Leaves the uploads (the recorder may be gone with its object already).
  void LeaveUploads();

  engine::SceneObject* Area() const { return m_chat; }
  engine::SceneObject* Button() const { return btn_chat.Get(); }
  VoiceRecord* Record() const { return mRecord.Get(); }

 private:
  engine::SceneObject* m_chat = nullptr;
  engine::Handle<engine::SceneObject> btn_chat;
  engine::Handle<VoiceRecord> mRecord;
  std::uint64_t mUploadToken = 0;
};

}  // namespace social
