/*
 * Ties a panel to its voice button by wrapping and later restoring the listeners of two scene
 * objects and by holding one upload subscription. Bind has to run first, since the joins look the
 * button and recorder up through the handles it fills and skip whichever is gone. Uploads and
 * touches are joined and left independently of each other.
 */
#include "features/social/RecordButton.h"

#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIEventListener.h"
#include "ui/View.h"

namespace social {

using engine::ui::UIEventListener;

void RecordButton::Bind(engine::SceneObject& root, const char* panel) {
  m_chat = root.Find("m_chat");
  engine::SceneObject* button = root.Find("m_chat/btn_chat");
  btn_chat = engine::Handle<engine::SceneObject>(button);
  if (button != nullptr)
    mRecord = engine::Handle<VoiceRecord>(ui::View::AddComponentIfNotExist<VoiceRecord>(button));
  else
    engine::Log::Error(std::string("[") + panel + ".OnCreated] the layout lacks m_chat/btn_chat");
}

void RecordButton::JoinUploads(Upload onUpload) {
  // Must come before the Add: mUploadToken still names the earlier subscription here, and
  // overwriting it first would leave that listener attached.
  LeaveUploads();
  if (VoiceRecord* record = mRecord.Get())
    mUploadToken = record->OnUploadedFile.Add(std::move(onUpload));
}

void RecordButton::LeaveUploads() {
  if (VoiceRecord* record = mRecord.Get()) record->OnUploadedFile.Remove(mUploadToken);
  mUploadToken = 0;
}

void RecordButton::JoinTouches(engine::SceneObject& root, Press onPress, DragOut onDragOut) {
  // A second pass would save the panel's own wrapper as the former listener, and one press would
  // then run the panel's step twice.
  if (mJoinedTouches) return;
  mJoinedTouches = true;
  mRoot = engine::Handle<engine::SceneObject>(&root);
  if (engine::SceneObject* button = btn_chat.Get()) {
    auto& listener = UIEventListener::Get(*button);
    mFormerPress = listener.onPress;
    listener.onPress = [onPress = std::move(onPress), former = mFormerPress](
                           engine::SceneObject& go, bool pressed) {
      onPress(pressed);
      if (former) former(go, pressed);
    };
  }
  auto& own = UIEventListener::Get(root);
  mFormerDragOut = own.onDragOut;
  own.onDragOut = [onDragOut = std::move(onDragOut),
                   former = mFormerDragOut](engine::SceneObject& go) {
    onDragOut();
    if (former) former(go);
  };
}

void RecordButton::LeaveTouches() {
  if (!mJoinedTouches) return;
  mJoinedTouches = false;
  if (engine::SceneObject* button = btn_chat.Get())
    if (auto* listener = button->GetComponent<UIEventListener>()) listener->onPress = mFormerPress;
  if (engine::SceneObject* root = mRoot.Get())
    if (auto* own = root->GetComponent<UIEventListener>()) own->onDragOut = mFormerDragOut;
  // Drops whatever the saved callbacks captured; the next join saves the listeners afresh.
  mFormerPress = nullptr;
  mFormerDragOut = nullptr;
  mRoot = {};
}

}  // namespace social
