// speech-dispatcher speech engine; see SpeechEngine.h.
//
// The desktop's speech service says each utterance with the player's own output module, voice
// and rate (the speed moves the rate around the player's own, see SpeechdRateForSpeed); a voice
// named by the options replaces the player's voice, and the speaker setting picks a male or
// female voice type only once the player has chosen one other than the first (0), so a player
// who never touches it keeps the desktop's voice.
//
// Each utterance is one message of priority "text", sent as SSML with index marks spread over
// it (about every twentieth of its length, named by the percent reached), so the speech
// controller hears progress for its sound markers. The server reports the begin, the index
// marks, the end and a cancel of every message on libspeechd's own thread; those callbacks do
// nothing but post the report to the main thread (MainThreadPost), where it is matched against
// the current utterance: a report for a message that was stopped or replaced is dropped, a
// cancel that this engine did not ask for (another client's speech, the server) counts as the
// end, so the utterance is reported finished. A message the server refuses, or one that never
// reports its end (a server that died), is reported finished from Pump: at once, or after a
// generous deadline of 10 s + 1 s per character.
//
// Callbacks carry no user data, only the server's client id: a table under its own mutex maps
// the client id to the engine's report route (one engine per client id of a server). Nothing
// else is touched off the main thread.
#include <libspeechd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/Log.h"
#include "engine/SpeechEngine.h"

namespace engine {

namespace {

class SpeechEngineSpeechd;

// What the posted reports reach, on the main thread; lives as long as its engine.
struct Inbox {
  SpeechEngineSpeechd* engine = nullptr;
};

struct Route {
  MainThreadPost post;
  std::weak_ptr<Inbox> inbox;
};

std::mutex& RoutesMutex() {
  static std::mutex m;
  return m;
}
std::map<std::size_t, Route>& Routes() {
  static std::map<std::size_t, Route> routes;
  return routes;
}

void Deliver(std::size_t msgId, std::size_t clientId, SPDNotificationType type, const char* mark);

// libspeechd's thread.
void OnEvent(std::size_t msgId, std::size_t clientId, SPDNotificationType type) {
  Deliver(msgId, clientId, type, nullptr);
}
void OnMark(std::size_t msgId, std::size_t clientId, SPDNotificationType type, char* mark) {
  Deliver(msgId, clientId, type, mark);
}

// Whether a server accepts connections on the Unix socket.
bool Listening(const std::string& path) {
  sockaddr_un addr{};
  if (path.size() >= sizeof(addr.sun_path)) return false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  ::close(fd);
  return ok;
}

// Characters that SSML text must escape.
void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&apos;";
      break;
    default:
      out.push_back(c);
  }
}

// The number of UTF-16 units of a UTF-8 text (the speech controller counts positions so).
std::size_t Utf16Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++n;  // a lead byte starts a character
    if ((c & 0xF8) == 0xF0) ++n;  // four bytes: a surrogate pair
  }
  return n;
}

class SpeechEngineSpeechd final : public SpeechEngine {
 public:
  SpeechEngineSpeechd(SPDConnection* connection, MainThreadPost post, std::string voice)
      : mConnection(connection), mVoice(std::move(voice)), mInbox(std::make_shared<Inbox>()) {
    mInbox->engine = this;
    mConnection->callback_begin = OnEvent;
    mConnection->callback_end = OnEvent;
    mConnection->callback_cancel = OnEvent;
    mConnection->callback_im = OnMark;
    mClientId = static_cast<std::size_t>(spd_get_client_id(mConnection));
    {
      std::lock_guard<std::mutex> lock(RoutesMutex());
      Routes()[mClientId] = Route{std::move(post), mInbox};
    }
    spd_set_notification_on(mConnection, SPD_BEGIN);
    spd_set_notification_on(mConnection, SPD_END);
    spd_set_notification_on(mConnection, SPD_CANCEL);
    spd_set_notification_on(mConnection, SPD_INDEX_MARKS);
    spd_set_data_mode(mConnection, SPD_DATA_SSML);
    mBaseRate = std::clamp(spd_get_voice_rate(mConnection), -100, 100);
    // Every line the client speaks is Chinese; with the desktop's default language a module
    // would spell each Han character out by its code name.
    if (spd_set_language(mConnection, "zh") != 0)
      Log::Warning("[SpeechEngineSpeechd] speech-dispatcher refused the language zh");
    if (!mVoice.empty() && spd_set_synthesis_voice(mConnection, mVoice.c_str()) != 0)
      Log::Warning("[SpeechEngineSpeechd] speech-dispatcher has no voice \"" + mVoice +
                   "\", the desktop's voice speaks");
  }

  ~SpeechEngineSpeechd() override {
    {
      std::lock_guard<std::mutex> lock(RoutesMutex());
      auto it = Routes().find(mClientId);
      if (it != Routes().end() && it->second.inbox.lock() == mInbox) Routes().erase(it);
    }
    mInbox->engine = nullptr;  // reports still queued find no engine
    spd_cancel(mConnection);
    spd_close(mConnection);
  }

  bool Init(const std::string&, int speed, int speaker) override {
    SetSpeed(speed);
    SetSpeaker(speaker);
    return true;
  }

  void Speak(const std::string& text, const std::string& utteranceId) override {
    if (mMessage >= 0) spd_cancel(mConnection);
    mCurrent = utteranceId;
    mLastPercent = -1;
    std::size_t length = Utf16Length(text);
    mDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10) +
                std::chrono::seconds(static_cast<long long>(length));
    mMessage = spd_say(mConnection, SPD_TEXT, ToSsml(text, length).c_str());
    if (mMessage < 0 && !mSayFailed) {
      Log::Error("[SpeechEngineSpeechd.Speak] speech-dispatcher refused the message");
      mSayFailed = true;
    } else if (mMessage >= 0) {
      mSayFailed = false;
    }
  }

  void Stop() override {
    if (mMessage >= 0) spd_cancel(mConnection);
    Forget();
  }

  void Shutdown() override { Stop(); }

  void SetSpeed(int speed) override {
    mSpeed = std::clamp(speed, 1, 10);
    spd_set_voice_rate(mConnection, SpeechdRateForSpeed(mSpeed, mBaseRate));
  }

  void SetSpeaker(int speaker) override {
    if (!mVoice.empty()) return;               // a voice named by the options stays
    if (speaker == 0 && !mTypeChosen) return;  // the desktop's own voice
    mTypeChosen = true;
    spd_set_voice_type(mConnection, speaker == 0 ? SPD_FEMALE1 : SPD_MALE1);
  }

  void Pump() override {
    if (mCurrent.empty()) return;
    bool refused = mMessage < 0;
    if (!refused && std::chrono::steady_clock::now() < mDeadline) return;
    if (!refused)
      Log::Warning("[SpeechEngineSpeechd.Pump] no end reported for utterance " + mCurrent +
                   ", counted as finished");
    std::string id = mCurrent;
    Forget();
    ReportFinish(id);
  }

  bool IsSpeaking() const override { return !mCurrent.empty(); }
  int WordsPerMinuteAt(int speed) const override {
    return SpeechdEspeakRate(SpeechdRateForSpeed(speed, mBaseRate));
  }

  // A report of the server, on the main thread.
  void OnReport(int message, SPDNotificationType type, const std::string& mark) {
    if (mCurrent.empty() || message != mMessage) return;  // stopped or replaced
    std::string id = mCurrent;
    switch (type) {
      case SPD_EVENT_BEGIN:
        Progress(id, 0);
        break;
      case SPD_EVENT_INDEX_MARK: {
        char* end = nullptr;
        long percent = std::strtol(mark.c_str(), &end, 10);
        if (end != mark.c_str()) Progress(id, static_cast<int>(std::clamp(percent, 0L, 100L)));
        break;
      }
      case SPD_EVENT_END:
        Progress(id, 100);
        Forget();
        ReportFinish(id);
        break;
      case SPD_EVENT_CANCEL:  // not asked for by this engine: cut by the server or another client
        Forget();
        ReportFinish(id);
        break;
      default:
        break;
    }
  }

 private:
  void Forget() {
    mCurrent.clear();
    mMessage = -1;
  }

  void Progress(const std::string& id, int percent) {
    if (percent <= mLastPercent) return;
    mLastPercent = percent;
    ReportProgress(id, percent);
  }

  // The text as SSML with index marks named by the percent of the text spoken before them.
  static std::string ToSsml(const std::string& text, std::size_t length) {
    std::string out = "<speak>";
    std::size_t step = std::max<std::size_t>(1, (length + 19) / 20);
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      auto c = static_cast<unsigned char>(text[i]);
      bool lead = (c & 0xC0) != 0x80;
      if (lead && units > 0 && units % step == 0 && units < length) {
        std::size_t percent = (units * 100 + length - 1) / length;
        out += "<mark name=\"" + std::to_string(percent) + "\"/>";
      }
      if (lead) units += (c & 0xF8) == 0xF0 ? 2 : 1;
      AppendEscaped(out, text[i]);
    }
    out += "</speak>";
    return out;
  }

  SPDConnection* mConnection;
  std::string mVoice;
  std::shared_ptr<Inbox> mInbox;
  std::size_t mClientId = 0;
  int mBaseRate = 0;
  int mSpeed = 5;
  bool mTypeChosen = false;
  bool mSayFailed = false;
  std::string mCurrent;  // the utterance id being said, empty when none
  int mMessage = -1;     // its message id at the server, -1 when none or refused
  int mLastPercent = -1;
  std::chrono::steady_clock::time_point mDeadline;
};

void Deliver(std::size_t msgId, std::size_t clientId, SPDNotificationType type, const char* mark) {
  std::string markText = mark ? mark : "";
  Route route;
  {
    std::lock_guard<std::mutex> lock(RoutesMutex());
    auto it = Routes().find(clientId);
    if (it == Routes().end()) return;
    route = it->second;
  }
  if (!route.post) return;
  int message = static_cast<int>(msgId);
  route.post([inbox = route.inbox, message, type, markText] {
    if (auto in = inbox.lock(); in && in->engine) in->engine->OnReport(message, type, markText);
  });
}

}  // namespace

int SpeechdRateForSpeed(int speed, int baseRate) {
  return std::clamp(baseRate + (std::clamp(speed, 1, 10) - 5) * 12, -100, 100);
}

int SpeechdEspeakRate(int rate) {
  constexpr int kMin = 80, kNormal = 170, kMax = 449;
  rate = std::clamp(rate, -100, 100);
  return rate < 0 ? kNormal + (kNormal - kMin) * rate / 100
                  : kNormal + (kMax - kNormal) * rate / 100;
}

std::unique_ptr<SpeechEngine> MakeSpeechdSpeechEngine(const SpeechdOptions& options,
                                                      MainThreadPost post, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<SpeechEngine> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  SPDConnectionAddress own{};
  SPDConnectionAddress* desktop = nullptr;
  const SPDConnectionAddress* address = nullptr;
  std::string socket = options.socketPath;
  if (!socket.empty()) {
    own.method = SPD_METHOD_UNIX_SOCKET;
    own.unix_socket_name = socket.data();
    address = &own;
  } else {
    char* why = nullptr;
    desktop = spd_get_default_address(&why);
    std::free(why);
    address = desktop;
    if (desktop && desktop->method == SPD_METHOD_UNIX_SOCKET && desktop->unix_socket_name)
      socket = desktop->unix_socket_name;
  }
  // Without a server to start, a socket nobody listens on is the usual answer on a desktop
  // without the service: told at once, without a connection attempt.
  if (!options.autospawn && !socket.empty() && !Listening(socket)) {
    if (desktop) SPDConnectionAddress__free(desktop);
    return fail("no speech-dispatcher listens on " + socket);
  }
  char* why = nullptr;
  SPDConnection* connection = spd_open2("client", "speech", nullptr, SPD_MODE_THREADED, address,
                                        options.autospawn ? 1 : 0, &why);
  if (desktop) SPDConnectionAddress__free(desktop);
  std::string reason = why ? why : "no connection";
  std::free(why);
  if (!connection) return fail(reason);
  return std::make_unique<SpeechEngineSpeechd>(connection, std::move(post), options.voice);
}

}  // namespace engine
