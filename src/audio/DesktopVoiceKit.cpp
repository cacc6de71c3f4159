/*
 * Records, transfers and plays voice messages, reporting results through one completion queue. An
 * operation returns a code at once; work that ends later, such as a transfer or playback, queues a
 * function in mDone, and Poll runs it on a later call. A refused call queues nothing, so its
 * return code is the only answer. mRecordClip and mSource double as the "recording" and "playing"
 * states. HTTP callbacks hold a weak reference to mAlive and do nothing once the kit is gone.
 */
#include "audio/DesktopVoiceKit.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Microphone.h"

namespace fs = std::filesystem;

namespace audio {

namespace {

// The whole file when it exists and holds at most `cap` bytes.
bool ReadCapped(const std::string& path, std::size_t cap, std::string& bytes) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size > cap) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Catches a file whose length changed between measuring and reading.
  return bytes.size() == size;
}

// Written to a temporary name and renamed when whole, so a reader never finds half a file.
bool WriteWhole(const std::string& path, const void* data, std::size_t size) {
  std::error_code ec;
  const fs::path target(path);
  // The error is not looked at: if the directory is missing, the stream below fails to open and
  // the write check returns false.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temp = target.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace

DesktopVoiceKit::DesktopVoiceKit(std::string server) {
  SetServerInfo(server, {});
}

DesktopVoiceKit::~DesktopVoiceKit() {
  *mAlive = false;
  // The microphone is shared, so it is ended only when this kit has a recording open.
  if (mRecordClip) engine::Microphone::Get().End();
  if (mSource) mSource->Stop();
}

int DesktopVoiceKit::SetAppInfo(const std::string&, const std::string&, const std::string&) {
  return Available() ? kOk : kUnavailable;
}

int DesktopVoiceKit::Init() {
  return Available() ? kOk : kUnavailable;
}

int DesktopVoiceKit::Invoke(int, int, int, const std::string&) {
  return Available() ? kOk : kUnavailable;
}

int DesktopVoiceKit::SetMessageMode() {
  return Available() ? kOk : kUnavailable;
}

int DesktopVoiceKit::SetServerInfo(const std::string& address, const std::string&) {
  // Cleared before any check, so a rejected address also drops the previous store and makes the
  // kit unavailable.
  mServer.clear();
  if (address.empty()) return kUnavailable;
  if (!engine::Http::IsHttpUrl(address)) {
    engine::Log::Error("[DesktopVoiceKit.SetServerInfo] the voice store is not an http address");
    return kUnavailable;
  }
  mServer = address;
  while (!mServer.empty() && mServer.back() == '/') mServer.pop_back();
  return kOk;
}

// The local store needs no key: the key is granted at the next poll.
int DesktopVoiceKit::ApplyMessageKey(int) {
  if (!Available()) return kUnavailable;
  Complete([this] {
    if (mHandlers.onApplyMessageKey) mHandlers.onApplyMessageKey(Result::Success);
  });
  return kOk;
}

// Queued functions capture the bare kit pointer. That holds because mDone dies with the kit, and
// Poll checks the life token before running each function it has moved out.
void DesktopVoiceKit::Complete(std::function<void()> fn) {
  mDone.push_back(std::move(fn));
}

VoiceKit::Result DesktopVoiceKit::ResultOf(const std::string& error) {
  // Matches only at the start of the text: "timed out after 5 s" is TimedOut, "connect timed out"
  // is Failed.
  return error.rfind("timed out", 0) == 0 ? Result::TimedOut : Result::Failed;
}

int DesktopVoiceKit::Poll() {
  if (!Available()) return kUnavailable;
  if (mRecordClip) engine::Microphone::Get().Pump();
  // Runs before the queue is taken, so a message found finished here is reported in this same poll
  // unless the kit is paused.
  if (mSource && !mSource->IsPlaying()) EndPlay(Result::PlayFinished);
  // Pausing holds back only the delivery; capture and the end of playback are still handled above.
  if (mPaused) return kOk;
  // Completions queued by a handler wait for the next poll.
  std::deque<std::function<void()>> due;
  due.swap(mDone);
  const std::weak_ptr<bool> alive = mAlive;
  for (auto& fn : due) {
    // A handler may destroy the kit. The queue being walked and the token are locals, so the loop
    // can stop without touching a member.
    if (alive.expired()) break;
    fn();
  }
  return kOk;
}

// --- Recording ---------------------------------------------------------------------------

int DesktopVoiceKit::StartRecording(const std::string& path) {
  if (!Available()) return kUnavailable;
  if (path.empty() || mRecordClip) return kRefused;
  // The clip is also the recording flag: a null result leaves the kit idle, and the path is stored
  // only once capture has begun.
  mRecordClip = engine::Microphone::Get().Start(kMaxRecordSeconds, kRecordRate);
  if (!mRecordClip) return kRefused;
  mRecordPath = path;
  return kOk;
}

int DesktopVoiceKit::StopRecording() {
  if (!Available()) return kUnavailable;
  if (!mRecordClip) return kRefused;
  engine::Microphone& mic = engine::Microphone::Get();
  mic.End();
  const std::size_t frames = mic.Captured();
  // Only the captured frames are encoded, not the whole clip: 3 seconds at 8000 Hz are 24000
  // frames, where a full recording has 480000.
  const std::vector<std::uint8_t> wave = engine::AudioClip::EncodeWave16(*mRecordClip, frames);
  // Released before the file is written, so a failed write loses this recording but does not block
  // the next StartRecording.
  mRecordClip.reset();
  if (!WriteWhole(mRecordPath, wave.data(), wave.size())) {
    engine::Log::Error("[DesktopVoiceKit.StopRecording] cannot write the recording");
    return kRefused;
  }
  return kOk;
}

// --- Transfers ---------------------------------------------------------------------------

int DesktopVoiceKit::UploadRecordedFile(const std::string& path, int timeoutMs) {
  if (!Available()) return kUnavailable;
  std::string bytes;
  // An unreadable, oversized or empty file is refused before anything is sent, and onUpload is
  // then not called.
  if (!ReadCapped(path, kMaxClipBytes, bytes) || bytes.empty()) return kRefused;
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = mServer + "/voice/upload";
  request.form = {{"clip", std::move(bytes)}};
  request.answerTimeoutMs = request.totalTimeoutMs = timeoutMs;
  request.followRedirects = false;
  request.maxBodyBytes = 256;
  const std::weak_ptr<bool> alive = mAlive;
  engine::Http::Client().Send(std::move(request), [this, alive,
                                                   path](const engine::HttpResponse& r) {
    // Must come before any use of the captured kit pointer, because the answer can arrive after
    // the kit was destroyed.
    if (alive.expired()) return;
    Result result = Result::Success;
    std::string id;
    if (!r.Ok()) {
      // An empty error text gives a plain Failed; only a transport error can become TimedOut.
      result = r.error.empty() ? Result::Failed : ResultOf(r.error);
      engine::Log::Error("[DesktopVoiceKit.UploadRecordedFile] upload failed: " + r.FailureText());
    } else if (id = r.Text(); !IsServiceFileId(id)) {
      engine::Log::Error("[DesktopVoiceKit.UploadRecordedFile] the store answered no file id");
      result = Result::Failed;
      // The handler gets either a well-formed id or an empty one, never the store's unexpected
      // text.
      id.clear();
    }
    Complete([this, result, path, id] {
      if (mHandlers.onUpload) mHandlers.onUpload(result, path, id);
    });
  });
  return kOk;
}

int DesktopVoiceKit::DownloadRecordedFile(const std::string& fileId, const std::string& path,
                                          int timeoutMs) {
  if (!Available()) return kUnavailable;
  // The id becomes part of the request path, so it is checked before the address is put together.
  if (!IsServiceFileId(fileId) || path.empty()) return kRefused;
  engine::HttpRequest request;
  request.url = mServer + "/voice/" + fileId;
  request.answerTimeoutMs = request.totalTimeoutMs = timeoutMs;
  request.maxBodyBytes = static_cast<std::int64_t>(kMaxClipBytes);
  const std::weak_ptr<bool> alive = mAlive;
  engine::Http::Client().Send(
      std::move(request), [this, alive, fileId, path](const engine::HttpResponse& r) {
        if (alive.expired()) return;
        Result result = Result::Success;
        if (!r.Ok()) {
          result = r.error.empty() ? Result::Failed : ResultOf(r.error);
          engine::Log::Error("[DesktopVoiceKit.DownloadRecordedFile] download failed: " +
                             r.FailureText());
        } else if (!WriteWhole(path, r.body.data(), r.body.size())) {
          engine::Log::Error("[DesktopVoiceKit.DownloadRecordedFile] cannot write the clip");
          result = Result::Failed;
        }
        Complete([this, result, path, fileId] {
          if (mHandlers.onDownload) mHandlers.onDownload(result, path, fileId);
        });
      });
  return kOk;
}

// The language argument is ignored. On failure the handler receives an empty text with the result,
// and the text of a successful answer is passed on as it came.
int DesktopVoiceKit::SpeechToText(const std::string& fileId, int, int timeoutMs) {
  if (!Available()) return kUnavailable;
  if (!IsServiceFileId(fileId)) return kRefused;
  engine::HttpRequest request;
  request.url = mServer + "/voice/" + fileId + "/text";
  request.answerTimeoutMs = request.totalTimeoutMs = timeoutMs;
  request.maxBodyBytes = 4096;
  const std::weak_ptr<bool> alive = mAlive;
  engine::Http::Client().Send(std::move(request),
                              [this, alive, fileId](const engine::HttpResponse& r) {
                                if (alive.expired()) return;
                                const Result result = r.Ok()            ? Result::Success
                                                      : r.error.empty() ? Result::Failed
                                                                        : ResultOf(r.error);
                                std::string text = r.Ok() ? r.Text() : std::string();
                                Complete([this, result, fileId, text] {
                                  if (mHandlers.onSpeechToText)
                                    mHandlers.onSpeechToText(result, fileId, text);
                                });
                              });
  return kOk;
}

// --- Playback ----------------------------------------------------------------------------

int DesktopVoiceKit::PlayRecordedFile(const std::string& path) {
  if (!Available()) return kUnavailable;
  // One message at a time. mSource stays set until EndPlay, so after the sound has ended a new
  // message is still refused until Poll notices.
  if (mSource) return kRefused;
  std::string bytes;
  if (!ReadCapped(path, kMaxClipBytes, bytes)) return kRefused;
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  engine::AudioClipPtr clip = engine::AudioClip::Decode(data, "voice message");
  // Refused before a source exists, so a clip that cannot be decoded or has no frames leaves the
  // playback state unchanged and produces no onPlay.
  if (!clip || clip->Frames() == 0) return kRefused;
  mSource = std::make_unique<engine::AudioSource>();
  mSource->SetSpatialBlend(0);
  mSource->SetClip(std::move(clip));
  mSource->Play();
  mPlayPath = path;
  engine::Log::Info("[DesktopVoiceKit.PlayRecordedFile] playing a voice message");
  return kOk;
}

void DesktopVoiceKit::EndPlay(Result result) {
  // With nothing playing no completion is queued, although StopPlayFile still answers kOk.
  if (!mSource) return;
  mSource->Stop();
  mSource.reset();
  // The path is taken and the source dropped before the completion is queued, so the onPlay
  // handler can start the next message at once.
  const std::string path = std::exchange(mPlayPath, {});
  if (result == Result::PlayFinished)
    engine::Log::Info("[DesktopVoiceKit.Poll] a voice message played to its end");
  Complete([this, result, path] {
    if (mHandlers.onPlay) mHandlers.onPlay(result, path);
  });
}

int DesktopVoiceKit::StopPlayFile() {
  if (!Available()) return kUnavailable;
  // A stop by the caller is reported as PlayFailed, which lets the handler tell it from a message
  // that played to its end.
  EndPlay(Result::PlayFailed);
  return kOk;
}

int DesktopVoiceKit::Pause() {
  if (!Available()) return kUnavailable;
  // Completions keep gathering in mDone while paused and are delivered in their order by the first
  // Poll after Resume.
  mPaused = true;
  return kOk;
}

int DesktopVoiceKit::Resume() {
  if (!Available()) return kUnavailable;
  mPaused = false;
  return kOk;
}

void DesktopVoiceKit::SetHandlers(Handlers handlers) {
  // Completions look up mHandlers when they run, so results queued earlier go to the new handlers.
  mHandlers = std::move(handlers);
}

}  // namespace audio
