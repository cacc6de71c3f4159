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

std::string HttpResponse::FailureText() const {
  if (!error.empty()) return error;
  if (status < 200 || status >= 300) return "HTTP " + std::to_string(status);
  return {};
}

void HttpCall::Cancel() {
  if (mDone) return;
  mCancelled.store(true);
  mDone = true;
  mResult = HttpResponse{};
  mResult.error = "cancelled";
  mOnDone = nullptr;
  mOnProgress = nullptr;
  auto hook = std::move(mCancelHook);
  mCancelHook = nullptr;
  if (hook) hook();
}

void HttpCall::Deliver(HttpResponse result) {
  if (mDone) return;
  mResult = std::move(result);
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

void Http::SetClient(std::shared_ptr<IHttpClient> client) {
  ClientRef() = std::move(client);
  AttachToFrameLoop();
}

void Http::AttachToFrameLoop() {
  auto& token = FrameServiceToken();
  if (token != 0) Engine::RemoveFrameService(token);
  token = Engine::AddFrameService([] { Http::Poll(); });
}

void Http::Reset() {
  ClientRef().reset();
}
const engine::Resets::Entry kResetEntry("Http", engine::Resets::kEngine, &Http::Reset);

int Http::Poll() {
  auto& client = ClientRef();
  return client ? client->Poll() : 0;
}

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

}  // namespace engine
