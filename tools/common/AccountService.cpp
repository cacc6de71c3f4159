#include "common/AccountService.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/Json.h"

namespace tools {

namespace {

std::string UrlDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() &&
               std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::map<std::string, std::string> ParseForm(const std::string& body) {
  std::map<std::string, std::string> form;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t amp = body.find('&', start);
    std::string pair =
        body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    if (!pair.empty()) {
      std::size_t eq = pair.find('=');
      form[UrlDecode(pair.substr(0, eq))] =
          eq == std::string::npos ? "" : UrlDecode(pair.substr(eq + 1));
    }
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return form;
}

// Bytes of a form that are not UTF-8 (a user id of "%FF") are replaced, not thrown over.
AccountService::Answer Reply(const engine::Json::Value& json) {
  return {200, "application/json", engine::Json::Dump(json)};
}

AccountService::Answer NotFound() {
  return {404, "text/plain", "not found\n"};
}

}  // namespace

AccountService::AccountService(AccountServiceOptions options)
    : mOptions(std::move(options)),
      mRng(std::random_device{}()),
      mServer(mOptions.port, mOptions.limits,
              [this](const LocalHttpRequest& request, LocalHttpConnection& connection) {
                Serve(request, connection);
              }) {}

void AccountService::Serve(const LocalHttpRequest& request, LocalHttpConnection& connection) {
  const Answer a = Handle(request.method, request.path, request.body);
  connection.SendReply(a.status, a.body, request.method == "HEAD",
                       "Content-Type: " + a.type + "\r\n");
  if (mOptions.log)
    mOptions.log("account_service: " + request.method + " " + request.path + " " +
                 std::to_string(a.status));
}

AccountService::Answer AccountService::Handle(const std::string& method, const std::string& path,
                                              const std::string& body) {
  if (method == "GET" || method == "HEAD") {
    for (const char* name : {"serverlist.xml", "notice.txt"}) {
      if (path == std::string("/update/") + name || path == std::string("/") + name)
        return File(name);
    }
    return NotFound();
  }
  if (method != "POST") return {405, "text/plain", "method not allowed\n"};
  Form form = ParseForm(body);
  std::lock_guard<std::mutex> lock(mMutex);
  return Post(path, form);
}

AccountService::Answer AccountService::File(const std::string& name) const {
  if (mOptions.files.empty()) return {404, "text/plain", "no files\n"};
  const auto file = ResolveBelow(mOptions.files, name);
  if (!file) return NotFound();
  std::ifstream in(*file, std::ios::binary);
  if (!in) return NotFound();
  std::ostringstream ss;
  ss << in.rdbuf();
  return {200, name.ends_with(".xml") ? "application/xml" : "text/plain; charset=utf-8", ss.str()};
}

AccountService::Answer AccountService::Post(const std::string& path, Form& form) {
  if (path == "/auth/checkToken") return CheckToken(form);
  if (path == "/auth/getToken") return Reply({{"code", "0"}, {"token", Issue(form["user_id"])}});
  if (path == "/auth/getMail") {
    const std::string& box = form["mailbox"];
    if (box.find('@') == std::string::npos) return Reply({{"code", "1"}});
    mAccounts.mailCodes[box] = mOptions.mailCode;
    return Reply({{"code", "0"}});
  }
  if (path == "/auth/checkMail") {
    auto it = mAccounts.mailCodes.find(form["mailbox"]);
    if (it == mAccounts.mailCodes.end() || it->second != form["captcha"])
      return Reply({{"code", "2"}});
    mAccounts.mailCodes.erase(it);
    return Session("mail:" + form["mailbox"]);
  }
  if (path == "/auth/apple" || path == "/auth/google") {
    const std::string& token =
        form[path == "/auth/apple" ? "apple_identity_token" : "google_identity_token"];
    if (token.empty()) return Reply({{"code", "3"}});
    return Session(path.substr(6) + ":" + token.substr(0, 16));
  }
  return NotFound();
}

AccountService::Answer AccountService::CheckToken(Form& form) {
  const std::string& user = form["user_id"];
  const std::string& token = form["token"];
  bool ok = false;
  if (form["isTest"] == "true") {
    ok = !user.empty() && token == mOptions.testToken;
  } else {
    auto it = mAccounts.tokens.find(user);
    ok = it != mAccounts.tokens.end() && !token.empty() && it->second == token;
  }
  if (!ok) return Reply({{"code", "1"}, {"data", "unknown token"}});
  return Reply({{"code", "0"},
                {"user_id", user},
                {"session", Random()},
                {"recommended", false},
                {"beRecommendedRoleId", "0"},
                {"data", "ok"}});
}

AccountService::Answer AccountService::Session(const std::string& account) {
  std::string& user = mAccounts.users[account];
  if (user.empty()) user = std::to_string(10000 + mAccounts.users.size());
  return Reply({{"code", "0"},
                {"user_id", user},
                {"session", Random()},
                {"token", Issue(user)},
                {"recommended", false},
                {"beRecommendedRoleId", "0"}});
}

std::string AccountService::Issue(const std::string& user) {
  std::string token = Random();
  mAccounts.tokens[user] = token;
  return token;
}

std::string AccountService::Random() {
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; ++i) s += hex[mRng() % 16];
  return s;
}

}  // namespace tools
