#include "features/social/RecordButton.h"

#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "ui/View.h"

namespace social {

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
  LeaveUploads();
  if (VoiceRecord* record = mRecord.Get())
    mUploadToken = record->OnUploadedFile.Add(std::move(onUpload));
}

void RecordButton::LeaveUploads() {
  if (VoiceRecord* record = mRecord.Get()) record->OnUploadedFile.Remove(mUploadToken);
  mUploadToken = 0;
}

}  // namespace social
