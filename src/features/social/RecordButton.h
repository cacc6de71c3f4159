#pragma once
// RecordButton: the press-to-talk button of a social panel's layout, the child "m_chat" holding
// the button "m_chat/btn_chat" that carries a VoiceRecord control. The panel binds it once when
// its object is made and, while it shows, joins the uploads of that control alone (an upload
// another control asked for never reaches it) and, where it needs them, the button's presses
// and the drag-out of its own object.
//
// The touches: the button's per-object listener holds one press callback, which the recorder
// takes when it is activated. JoinTouches puts the panel's step in front of whatever listens
// (the recorder still gets every press, after the panel), and LeaveTouches gives both objects
// their former listeners back; a second join without a leave changes nothing.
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
  using Press = std::function<void(bool)>;
  using DragOut = std::function<void()>;

  // Finds the area and the button below the panel's root and gives the button its recorder;
  // without the button logs "[<panel>.OnCreated] the layout lacks m_chat/btn_chat".
  void Bind(engine::SceneObject& root, const char* panel);

  // Each clip the button's recorder uploads goes to `onUpload` (one listener: a join replaces
  // the one before).
  void JoinUploads(Upload onUpload);
  // Leaves the uploads (the recorder may be gone with its object already).
  void LeaveUploads();

  // The button's presses (true pressed, false released) to `onPress`, then to the recorder; the
  // drag-out of the panel's root to `onDragOut`, then to its former listener.
  void JoinTouches(engine::SceneObject& root, Press onPress, DragOut onDragOut);
  void LeaveTouches();

  engine::SceneObject* Area() const { return m_chat; }
  engine::SceneObject* Button() const { return btn_chat.Get(); }
  VoiceRecord* Record() const { return mRecord.Get(); }

 private:
  engine::SceneObject* m_chat = nullptr;
  engine::Handle<engine::SceneObject> btn_chat;
  engine::Handle<VoiceRecord> mRecord;
  std::uint64_t mUploadToken = 0;
  bool mJoinedTouches = false;
  engine::Handle<engine::SceneObject> mRoot;
  std::function<void(engine::SceneObject&, bool)> mFormerPress;
  std::function<void(engine::SceneObject&)> mFormerDragOut;
};

}  // namespace social
