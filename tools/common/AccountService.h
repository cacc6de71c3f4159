// AccountService: the local account service of the sample package, for the run command and the
// tests. It listens on 127.0.0.1 only and serves
//   GET  /update/serverlist.xml, /update/notice.txt   the files of the files folder (query
//                                                     ignored; also without "/update")
//   POST /auth/getToken, /auth/checkToken             login tokens
//   POST /auth/getMail, /auth/checkMail               mailbox verification codes
//   POST /auth/getSms, /auth/checkSms                 SMS codes (zone, phone; code)
//   POST /auth/apple, /auth/google                    identity-token checks
//   GET  /auth/permit                                 the web-permit login: its page's address
//   GET  /auth/permitPage, /auth/permitDone           the permit page (account and ticket)
// Every POST answers a JSON object whose "code" is a string ("0" success). A successful check
// issues a token, which the token check of a later start accepts. The mailbox code is fixed
// (`mailCode`), the test platform's token is `testToken`. The permit answer is
// {"code": "SUCCESS", "data": page address}; the page's form ends on /auth/permitDone with the
// account and the ticket in its query, the address the client reads them from.
//
// A user id belongs to its account (the mailbox, or the identity token's kind and start): it
// is derived from the account's text, so the same mailbox gets the same id whatever the order
// of logins, and an id another account holds is never handed out again.
//
// With `data` set the accounts and their tokens are kept in DATA/accounts.json (read at Start,
// written after each change: a temporary file renamed over it, mode 0600, since it holds the
// tokens), so a restarted service knows the accounts and accepts the tokens it issued before.
// A file that cannot be read is set aside as accounts.json.broken (logged) and the service
// starts empty. Without `data` everything lives in memory only.
//
// The files folder may hold the sample's test account (TestAccount.h): its mailbox's account
// always has the file's user id, which no other account is given.
//
// Requests are served at once, each on its own connection (see LocalHttpServer for the request
// deadline and the cap), so one slow or silent client holds up nobody. The accounts, tokens and
// mailbox codes are one `Accounts` record under one lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "common/LocalHttpServer.h"
#include "common/TestAccount.h"

namespace tools {

struct AccountServiceOptions {
  std::uint16_t port = 8081;    // 0 lets the system choose
  std::filesystem::path files;  // the server list and the notice; none when empty
  std::filesystem::path data;   // where the accounts are kept; in memory only when empty
  std::string mailCode = "123456";
  // The code every "text message" carries; the log says a code went to a number, never which.
  std::string smsCode = "123456";
  std::string testToken = "oskaro-test-token";
  LocalHttpLimits limits;
  // One line per answered request ("account_service: POST /auth/getMail 200"); no secret.
  LocalHttpLog log;
};

class AccountService {
 public:
  struct Answer {
    int status = 200;
    std::string type = "application/json";
    std::string body;
  };

  explicit AccountService(AccountServiceOptions options);
  AccountService(const AccountService&) = delete;
  AccountService& operator=(const AccountService&) = delete;

  // False (with the reason in Error()) when the data folder cannot be made or the socket could
  // not be bound.
  bool Start();
  void Stop() { mServer.Stop(); }
  std::uint16_t Port() const { return mServer.Port(); }
  const std::string& Error() const { return mError.empty() ? mServer.Error() : mError; }
  LocalHttpStats Stats() const { return mServer.Stats(); }

  // The answer to one request (the path without its query); safe from several threads at once.
  Answer Handle(const std::string& method, const std::string& path, const std::string& body);

 private:
  // What the service knows of its players: account -> user id, user id -> token, mailbox ->
  // code (the codes are never stored). Read and changed only under mMutex.
  struct Accounts {
    std::map<std::string, std::string> users;
    std::map<std::string, std::string> tokens;
    std::map<std::string, std::string> mailCodes;
    std::map<std::string, std::string> smsCodes;  // zone + "_" + phone -> code
  };
  using Form = std::map<std::string, std::string>;

  void Serve(const LocalHttpRequest& request, LocalHttpConnection& connection);
  Answer File(const std::string& name) const;
  Answer Post(const std::string& path, Form& form);
  Answer CheckToken(Form& form);
  Answer Sms(bool send, Form& form);
  Answer Session(const std::string& account);
  Answer Permit() const;
  std::string Issue(const std::string& user);
  std::string UserOf(const std::string& account);
  // Reads the test account of the files folder, when it has one (at Start).
  bool LoadTestAccount();
  std::string Random();
  // The stored accounts: Load at Start, Save after a change (under mMutex).
  bool Load();
  void Save();
  std::filesystem::path File() const { return mOptions.data / "accounts.json"; }
  void Log(const std::string& line) const {
    if (mOptions.log) mOptions.log("account_service: " + line);
  }

  AccountServiceOptions mOptions;
  std::mutex mMutex;
  std::mt19937_64 mRng;
  Accounts mAccounts;
  std::string mError;
  std::optional<TestAccount> mTestAccount;  // read at Start from the files folder
  LocalHttpServer mServer;                  // last: its threads stop before the members above go
};

}  // namespace tools
