#include "common/AccountService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/FileSystem.h"
#include "engine/Json.h"

namespace tools {

namespace {

// Bytes of a form that are not UTF-8 (a user id of "%FF") are replaced, not thrown over.
AccountService::Answer Reply(const engine::Json::Value& json) {
  return {200, "application/json", engine::Json::Dump(json)};
}

AccountService::Answer NotFound() {
  return {404, "text/plain", "not found\n"};
}

// Writes the whole file through a temporary sibling renamed over it, private to its owner from
// the start: a reader sees the old or the new file, and nobody else reads the tokens.
bool WritePrivate(const std::filesystem::path& file, const std::string& text, std::string* why) {
  const std::filesystem::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
  ::unlink(temp.c_str());  // left by a write cut short
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    *why = std::strerror(errno);
    ::unlink(temp.c_str());
  }
  return ok;
}

// The account of a mailbox: one mailbox whatever the case it is typed in.
std::string MailAccount(std::string box) {
  for (char& c : box) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "mail:" + box;
}

// The permit page: the web form the permit login ends on (a desktop host asks for the same two
// fields in its prompt and goes to the form's target with them).
const char* const kPermitPage =
    "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>通行证登录</title>"
    "</head>\n<body><form action=\"/auth/permitDone\" method=\"get\">\n"
    "<label>通行证账号 <input name=\"account\"></label>\n"
    "<label>票据 <input name=\"ticket\" type=\"password\"></label>\n"
    "<button type=\"submit\">登录</button>\n</form></body></html>\n";

}  // namespace

AccountService::AccountService(AccountServiceOptions options)
    : mOptions(std::move(options)),
      mRng(std::random_device{}()),
      mServer(mOptions.port, mOptions.limits,
              [this](const LocalHttpRequest& request, LocalHttpConnection& connection) {
                Serve(request, connection);
              }) {}

bool AccountService::Start() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!LoadTestAccount() || !Load()) return false;
  }
  return mServer.Start();
}

bool AccountService::LoadTestAccount() {
  mTestAccount.reset();
  if (mOptions.files.empty()) return true;
  const auto file = mOptions.files / TestAccount::kFileName;
  if (!engine::FileSystem::Exists(file)) return true;
  std::string why;
  mTestAccount = ReadTestAccount(file, &why);
  if (!mTestAccount) mError = why;
  return mTestAccount.has_value();
}

bool AccountService::Load() {
  mAccounts = {};
  if (mOptions.data.empty()) return true;
  if (!engine::FileSystem::MakeDirs(mOptions.data)) {
    mError = "the data folder " + mOptions.data.string() + " cannot be made";
    return false;
  }
  const auto file = File();
  if (!engine::FileSystem::Exists(file)) {
    Log("no " + file.filename().string() + " yet: the accounts start empty");
    return true;
  }
  try {
    std::string error;
    auto text = engine::FileSystem::ReadText(file, &error);
    if (!text) throw std::runtime_error("it cannot be read");
    auto doc = engine::Json::Parse(*text, &error);
    if (!doc) throw std::runtime_error(error);
    if (!doc->is_object()) throw std::runtime_error("expected an object");
    Accounts read;
    for (const char* key : {"accounts", "tokens"}) {
      auto& into = std::string(key) == "accounts" ? read.users : read.tokens;
      auto list = doc->find(key);
      if (list == doc->end()) continue;
      if (!list->is_object()) throw std::runtime_error(std::string(key) + ": expected an object");
      for (auto it = list->begin(); it != list->end(); ++it) {
        if (!it.value().is_string() || it.value().get<std::string>().empty())
          throw std::runtime_error(std::string(key) + "." + it.key() + ": expected a text");
        into[it.key()] = it.value().get<std::string>();
      }
    }
    std::set<std::string> ids;
    for (const auto& [account, user] : read.users)
      if (!ids.insert(user).second)
        throw std::runtime_error("user " + user + " belongs to two accounts");
    mAccounts = std::move(read);
    Log(std::to_string(mAccounts.users.size()) + " accounts, " +
        std::to_string(mAccounts.tokens.size()) + " tokens");
  } catch (const std::exception& e) {
    std::filesystem::path aside = mOptions.data / "accounts.json.broken";
    for (int n = 1; engine::FileSystem::Exists(aside); ++n)
      aside = mOptions.data / ("accounts.json.broken." + std::to_string(n));
    Log(file.filename().string() + " cannot be read (" + e.what() + "); it is kept as " +
        aside.filename().string() + " and the accounts start empty");
    if (!engine::FileSystem::Move(file, aside)) {
      mError = file.string() + " can be neither read nor set aside";
      return false;
    }
  }
  return true;
}

void AccountService::Save() {
  if (mOptions.data.empty()) return;
  engine::Json::Value users = engine::Json::Value::object();
  for (const auto& [account, user] : mAccounts.users) users[account] = user;
  engine::Json::Value tokens = engine::Json::Value::object();
  for (const auto& [user, token] : mAccounts.tokens) tokens[user] = token;
  const engine::Json::Value doc = {{"accounts", std::move(users)}, {"tokens", std::move(tokens)}};
  std::string why;
  if (!WritePrivate(File(), engine::Json::Dump(doc, 2) + "\n", &why))
    Log(File().string() + " cannot be written (" + why + "); the change is kept in memory");
}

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
    if (path == "/auth/permit") return Permit();
    if (path == "/auth/permitPage") return {200, "text/html; charset=utf-8", kPermitPage};
    if (path == "/auth/permitDone")
      return {200, "text/html; charset=utf-8",
              "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>"
              "通行证登录</title></head><body>登录成功</body></html>\n"};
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
    mAccounts.mailCodes[MailAccount(box)] = mOptions.mailCode;
    return Reply({{"code", "0"}});
  }
  if (path == "/auth/checkMail") {
    const std::string account = MailAccount(form["mailbox"]);
    auto it = mAccounts.mailCodes.find(account);
    if (it == mAccounts.mailCodes.end() || it->second != form["captcha"])
      return Reply({{"code", "2"}});
    mAccounts.mailCodes.erase(it);
    return Session(account);
  }
  if (path == "/auth/getSms" || path == "/auth/checkSms") return Sms(path == "/auth/getSms", form);
  if (path == "/auth/apple" || path == "/auth/google") {
    const std::string& token =
        form[path == "/auth/apple" ? "apple_identity_token" : "google_identity_token"];
    if (token.empty()) return Reply({{"code", "3"}});
    return Session(path.substr(6) + ":" + token.substr(0, 16));
  }
  return NotFound();
}

// A number is the zone's and the phone's digits: "1" for anything else.
AccountService::Answer AccountService::Sms(bool send, Form& form) {
  const std::string& zone = form["zone"];
  const std::string& phone = form["phone"];
  auto digits = [](const std::string& t) {
    return !t.empty() && t.size() <= 20 && t.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(zone) || !digits(phone)) return Reply({{"code", "1"}});
  const std::string number = zone + "_" + phone;
  if (send) {
    mAccounts.smsCodes[number] = mOptions.smsCode;
    Log("sent an SMS code to +" + zone + " " + phone);
    return Reply({{"code", "0"}});
  }
  auto it = mAccounts.smsCodes.find(number);
  if (it == mAccounts.smsCodes.end() || it->second != form["code"]) return Reply({{"code", "2"}});
  mAccounts.smsCodes.erase(it);
  return Reply({{"code", "0"}});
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
  const std::string user = UserOf(account);
  return Reply({{"code", "0"},
                {"user_id", user},
                {"session", Random()},
                {"token", Issue(user)},
                {"recommended", false},
                {"beRecommendedRoleId", "0"}});
}

AccountService::Answer AccountService::Permit() const {
  return Reply({{"code", "SUCCESS"},
                {"data", "http://127.0.0.1:" + std::to_string(Port()) + "/auth/permitPage"},
                {"message", ""}});
}

std::string AccountService::Issue(const std::string& user) {
  std::string token = Random();
  mAccounts.tokens[user] = token;
  Save();
  return token;
}

std::string AccountService::UserOf(const std::string& account) {
  if (mTestAccount && account == MailAccount(mTestAccount->mailbox)) return mTestAccount->userId;
  auto known = mAccounts.users.find(account);
  if (known != mAccounts.users.end()) return known->second;
  // Eight digits from the account's text (FNV-1a); the next free one when another account
  // holds them. The id is stored with the account, so it never changes afterwards.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : account) hash = (hash ^ c) * 1099511628211ull;
  std::set<std::string> taken;
  for (const auto& [other, id] : mAccounts.users) taken.insert(id);
  if (mTestAccount) taken.insert(mTestAccount->userId);
  std::string user;
  do {
    user = std::to_string(10000000 + hash % 90000000);
    ++hash;
  } while (taken.count(user) != 0);
  mAccounts.users[account] = user;
  Save();  // Issue saves again with the token; the account is kept even if that write fails
  return user;
}

std::string AccountService::Random() {
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; ++i) s += hex[mRng() % 16];
  return s;
}

}  // namespace tools
