/*
 * Keeps the one process-wide HTTP client and ties it to the engine's frame loop, settles the state
 * of single calls, and holds the text rules for addresses and forms. A request goes through
 * Client(), which makes the curl client when none is installed; the registered frame service then
 * calls Poll, and the client's Poll ends each call through Deliver. Cancel and Deliver compete for
 * the same call, and whichever comes first wins because both stop at mDone.
 */
#include "engine/Http.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/HttpCurl.h"
#include "engine/Resets.h"
#include "engine/Text.h"

namespace engine {

namespace {

std::shared_ptr<IHttpClient>& ClientRef() {
  static std::shared_ptr<IHttpClient> client;
  return client;
}

Engine::ServiceToken& FrameServiceToken() {
  static Engine::ServiceToken token = 0;
  return token;
}

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (text::EqualsIgnoreCase(key, name)) return value;
  }
  return {};
}

// The error goes first because a failed exchange can still carry a good status, such as a download
// cut short after a 200.
std::string HttpResponse::FailureText() const {
  if (!error.empty()) return error;
  if (status < 200 || status >= 300) return "HTTP " + std::to_string(status);
  return {};
}

void HttpCall::Cancel() {
  if (mDone) return;
  // Set before the hook runs, so a worker the hook wakes already sees the call as cancelled.
  mCancelled.store(true);
  mDone = true;
  mResult = HttpResponse{};
  mResult.error = "cancelled";
  mOnDone = nullptr;
  mOnProgress = nullptr;
  // Moved out first, so the member is already empty while the hook runs.
  auto hook = std::move(mCancelHook);
  mCancelHook = nullptr;
  if (hook) hook();
}

void HttpCall::Deliver(HttpResponse result) {
  if (mDone) return;
  mResult = std::move(result);
  // Done before the callback runs, so the callback sees a finished call and a Cancel from inside
  // it does nothing.
  mDone = true;
  mCancelHook = nullptr;
  mOnProgress = nullptr;
  auto onDone = std::move(mOnDone);
  mOnDone = nullptr;
  if (onDone) onDone(mResult);
}

void HttpCall::DeliverProgress() {
  if (mDone || !mOnProgress) return;
  // A copy: the callback may cancel the call, which clears the member.
  auto onProgress = mOnProgress;
  onProgress(mCurrent.load(), mTotal.load());
}

IHttpClient& Http::Client() {
  auto& client = ClientRef();
  if (!client) {
    client = std::make_shared<CurlHttpClient>();
    AttachToFrameLoop();
  }
  return *client;
}

// A null client is allowed: the next Client() then makes a curl client.
void Http::SetClient(std::shared_ptr<IHttpClient> client) {
  ClientRef() = std::move(client);
  AttachToFrameLoop();
}

void Http::AttachToFrameLoop() {
  auto& token = FrameServiceToken();
  // Token 0 means nothing is registered yet. Dropping the old registration first keeps Poll from
  // running twice a frame.
  if (token != 0) Engine::RemoveFrameService(token);
  token = Engine::AddFrameService([] { Http::Poll(); });
}

// The frame service stays registered; Poll returns 0 until there is a client again.
void Http::Reset() {
  ClientRef().reset();
}
const engine::Resets::Entry kResetEntry("Http", engine::Resets::kEngine, &Http::Reset);

int Http::Poll() {
  // Reads the reference directly, since Client() would create a curl client just to poll it.
  auto& client = ClientRef();
  return client ? client->Poll() : 0;
}

// Fields not set here keep HttpRequest's defaults: no time-outs, redirects followed, a 1 MiB body
// cap.
std::shared_ptr<HttpCall> Http::Get(std::string url, HttpHeaders headers, HttpCallback onDone) {
  HttpRequest request;
  request.url = std::move(url);
  request.headers = std::move(headers);
  return Client().Send(std::move(request), std::move(onDone));
}

std::shared_ptr<HttpCall> Http::Post(std::string url, HttpForm form, HttpCallback onDone) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.form = std::move(form);
  return Client().Send(std::move(request), std::move(onDone));
}

std::string Http::UrlEncode(std::string_view text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, because bytes above 0x7f would otherwise be negative for isalnum and as an index
  // into digits. The two UTF-8 bytes C3 A9 become %C3%A9.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

std::string Http::FormEncode(const HttpForm& form) {
  std::string out;
  for (const auto& [name, value] : form) {
    // Once a pair is written, out holds at least its '=', so even an empty first name gets its
    // separator: (a, "1 2") and (b, "") give a=1%202&b=.
    if (!out.empty()) out += '&';
    out += UrlEncode(name);
    out += '=';
    out += UrlEncode(value);
  }
  return out;
}

bool Http::IsHttpUrl(std::string_view url) {
  auto colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  return text::EqualsIgnoreCase(scheme, "http") || text::EqualsIgnoreCase(scheme, "https");
}

std::string Http::BodyTooLong(std::int64_t cap) {
  return "the answer is longer than " + std::to_string(cap) + " bytes; refused";
}

bool Http::IsSecureOrLoopback(std::string_view url) {
  auto colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string_view rest = url.substr(colon + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  // An IPv6 host contains colons itself, so it ends at its bracket instead of at the first colon.
  if (host.starts_with("[")) {
    auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return IsSecureOrLoopback(url.substr(0, colon), host);
}

bool Http::IsSecureOrLoopback(std::string_view scheme, std::string_view host) {
  // Comes before the https test, so https without a host is refused as well.
  if (host.empty()) return false;
  if (text::EqualsIgnoreCase(scheme, "https")) return true;
  if (!text::EqualsIgnoreCase(scheme, "http")) return false;
  const std::string h = text::ToLower(host);
  if (h == "localhost" || h == "[::1]" || h == "::1") return true;
  // 127.0.0.0/8 in dotted decimal.
  if (!h.starts_with("127.")) return false;
  int parts = 0;
  std::string_view rest = h;
  while (true) {
    auto dot = rest.find('.');
    std::string_view p = rest.substr(0, dot);
    // Length and digits are checked before stoi, which therefore gets one to three digits and
    // can't throw.
    if (p.empty() || p.size() > 3 || p.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(p)) > 255)
      return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  // Short forms are refused: 127.1 has only two parts. A trailing dot already failed above as an
  // empty part.
  return parts == 4;
}

}  // namespace engine
