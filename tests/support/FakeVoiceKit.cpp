/*
 * Runs voice operations with no threads or timers. An accepted asynchronous call leaves an entry
 * in a queue kept per operation name, a Finish call moves its outcome to one shared list, and Poll
 * runs that list through the handlers. The order is therefore the call, its Finish, then a Poll.
 * Uploads and downloads copy between real files and the in-memory store. StartVoiceController puts
 * such a kit into a controller and completes its key request.
 */
#include "support/FakeVoiceKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "audio/VoiceMessageController.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace testsupport {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

int FakeVoiceKit::Count(const std::string& op) const {
  int n = 0;
  for (const Call& c : calls) n += c.op == op ? 1 : 0;
  return n;
}

std::vector<std::string> FakeVoiceKit::Args(const std::string& op) const {
  std::vector<std::string> out;
  for (const Call& c : calls)
    if (c.op == op) out.push_back(c.arg);
  return out;
}

// An operation that is finished but not yet polled no longer counts.
std::size_t FakeVoiceKit::Pending(const std::string& op) const {
  auto it = pending_.find(op);
  return it == pending_.end() ? 0 : it->second.size();
}

// Logs before looking up the code, so refused calls show in Count and Args too.
int FakeVoiceKit::Answer(const std::string& op, const std::string& arg) {
  calls.push_back(Call{op, arg});
  auto it = codes.find(op);
  return it == codes.end() ? kOk : it->second;
}

// Throws when nothing is pending, as after a refused call, instead of queueing a completion nobody
// asked for.
FakeVoiceKit::Pend FakeVoiceKit::Take(const std::string& op) {
  auto& queue = pending_[op];
  if (queue.empty()) throw std::logic_error("FakeVoiceKit: no pending " + op);
  Pend p = queue.front();
  queue.pop_front();
  return p;
}

void FakeVoiceKit::FinishKey(Result result) {
  Take("ApplyMessageKey");
  // The handler is looked up when Poll runs this, so handlers replaced in between get the result.
  ready_.push_back([this, result] {
    if (handlers_.onApplyMessageKey) handlers_.onApplyMessageKey(result);
  });
}

void FakeVoiceKit::FinishUpload(Result result) {
  Pend p = Take("UploadRecordedFile");
  std::string id;
  // The file is read now, not when the upload was asked for. A failure reports an empty id and
  // uses up no number: a failure, then a success, still gives voice-1.
  if (result == Result::Success) {
    id = "voice-" + std::to_string(++nextId_);
    store[id] = ReadFile(p.path);
  }
  ready_.push_back([this, result, p, id] {
    if (handlers_.onUpload) handlers_.onUpload(result, p.path, id);
  });
}

void FakeVoiceKit::FinishDownload(Result result) {
  Pend p = Take("DownloadRecordedFile");
  // Written before the completion is queued, so the file is in place when onDownload runs.
  if (result == Result::Success) std::ofstream(p.path, std::ios::binary) << store[p.fileId];
  ready_.push_back([this, result, p] {
    if (handlers_.onDownload) handlers_.onDownload(result, p.path, p.fileId);
  });
}

void FakeVoiceKit::FinishPlay(Result result) {
  Pend p = Take("PlayRecordedFile");
  ready_.push_back([this, result, p] {
    if (handlers_.onPlay) handlers_.onPlay(result, p.path);
  });
}

void FakeVoiceKit::FinishSpeechToText(Result result, const std::string& text) {
  Pend p = Take("SpeechToText");
  ready_.push_back([this, result, p, text] {
    if (handlers_.onSpeechToText) handlers_.onSpeechToText(result, p.fileId, text);
  });
}

int FakeVoiceKit::SetAppInfo(const std::string& id, const std::string& key,
                             const std::string& user) {
  appId = id;
  appKey = key;
  userId = user;
  return Answer("SetAppInfo", user);
}

int FakeVoiceKit::Init() {
  return Answer("Init", {});
}

int FakeVoiceKit::Invoke(int command, int, int, const std::string&) {
  return Answer("Invoke", std::to_string(command));
}

int FakeVoiceKit::SetMessageMode() {
  return Answer("SetMessageMode", {});
}

int FakeVoiceKit::SetServerInfo(const std::string& address, const std::string&) {
  server = address;
  return Answer("SetServerInfo", address);
}

int FakeVoiceKit::ApplyMessageKey(int timeoutMs) {
  int code = Answer("ApplyMessageKey", std::to_string(timeoutMs));
  if (code == kOk) pending_["ApplyMessageKey"].push_back({});
  return code;
}

int FakeVoiceKit::Poll() {
  // Logged directly, not through Answer, so an entry in codes has no effect on Poll.
  calls.push_back(Call{"Poll", {}});
  std::deque<std::function<void()>> now;
  // Swapped out first because a handler may finish further operations: their completions land in
  // the emptied ready_ and wait for the next Poll, instead of changing the list being walked.
  now.swap(ready_);
  for (auto& fn : now) fn();
  return kOk;
}

int FakeVoiceKit::StartRecording(const std::string& path) {
  int code = Answer("StartRecording", path);
  if (code == kOk) recordingPath_ = path;
  return code;
}

int FakeVoiceKit::StopRecording() {
  // Logs the path given at the start, or an empty string when nothing is being recorded. A refused
  // stop writes no file, yet the path is forgotten either way.
  int code = Answer("StopRecording", recordingPath_);
  if (code == kOk && !recordingPath_.empty())
    std::ofstream(recordingPath_, std::ios::binary) << recording;
  recordingPath_.clear();
  return code;
}

int FakeVoiceKit::UploadRecordedFile(const std::string& path, int) {
  int code = Answer("UploadRecordedFile", path);
  if (code == kOk) pending_["UploadRecordedFile"].push_back({{}, path});
  return code;
}

int FakeVoiceKit::DownloadRecordedFile(const std::string& fileId, const std::string& path, int) {
  int code = Answer("DownloadRecordedFile", fileId);
  if (code == kOk) pending_["DownloadRecordedFile"].push_back({fileId, path});
  return code;
}

int FakeVoiceKit::PlayRecordedFile(const std::string& path) {
  int code = Answer("PlayRecordedFile", path);
  if (code == kOk) pending_["PlayRecordedFile"].push_back({{}, path});
  return code;
}

int FakeVoiceKit::StopPlayFile() {
  return Answer("StopPlayFile", {});
}

int FakeVoiceKit::SpeechToText(const std::string& fileId, int, int) {
  int code = Answer("SpeechToText", fileId);
  if (code == kOk) pending_["SpeechToText"].push_back({fileId, {}});
  return code;
}

int FakeVoiceKit::Pause() {
  return Answer("Pause", {});
}

int FakeVoiceKit::Resume() {
  return Answer("Resume", {});
}

void FakeVoiceKit::SetHandlers(Handlers handlers) {
  handlers_ = std::move(handlers);
  // Judged by onUpload alone.
  hasHandlers = static_cast<bool>(handlers_.onUpload);
  if (onSetHandlers) onSetHandlers(hasHandlers);
}

FakeVoiceKit* StartVoiceController(VoiceMessageController*& controller) {
  auto* go = engine::SceneObject::CreateHiddenPersistent("Voice");
  controller = &go->AddComponent<VoiceMessageController>();
  auto owned = std::make_unique<FakeVoiceKit>();
  // Taken before the move, which leaves owned null.
  FakeVoiceKit* kit = owned.get();
  controller->SetKit(std::move(owned));
  controller->SetSettings(
      {"123456789", "0123456789abcdef0123456789abcdef", "udp://voice.test:8700"});
  engine::Engine::SetFocus(true);
  controller->Init("device-1");
  if (!controller->IsAvailable()) {
    ADD_FAILURE() << "the voice-message controller did not start";
    return nullptr;
  }
  // Init must have asked for the key by now, or Take throws. The result is only queued here and
  // reaches the handler at the next Poll.
  kit->FinishKey(audio::VoiceKit::Result::Success);
  return kit;
}

}  // namespace testsupport
