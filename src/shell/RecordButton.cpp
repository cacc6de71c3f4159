/*
 * Ties a panel to the recorder on one button of its layout. Find must run first: it looks up the
 * button and gives it a VoiceRecord, without which JoinUploads drops the callback. The token kept
 * from a join is what LeaveUploads removes the callback by.
 */
#include "shell/RecordButton.h"

#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "ui/View.h"

namespace shell {

bool RecordButton::Find(engine::SceneObject& root, const std::string& path) {
  engine::SceneObject* button = root.Find(path);
  mButton = engine::Handle<engine::SceneObject>(button);
  mArea = button != nullptr ? button->Parent() : nullptr;
  if (button == nullptr) return false;
  mRecord = engine::Handle<VoiceRecord>(ui::View::AddComponentIfNotExist<VoiceRecord>(button));
  return true;
}

void RecordButton::Bind(engine::SceneObject& root, const char* panel, const std::string& path) {
  if (!Find(root, path))
    engine::Log::Error(std::string("[") + panel + ".OnCreated] the layout lacks " + path);
}

void RecordButton::JoinUploads(Upload onUpload) {
  // Otherwise the earlier callback would stay registered while its token was overwritten.
  LeaveUploads();
  if (VoiceRecord* record = mRecord.Get())
    mUploadToken = record->OnUploadedFile.Add(std::move(onUpload));
}

void RecordButton::LeaveUploads() {
  if (VoiceRecord* record = mRecord.Get()) record->OnUploadedFile.Remove(mUploadToken);
  mUploadToken = 0;
}

}  // namespace shell
