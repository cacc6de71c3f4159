// AccountService: the local account service of the sample package, for the run command and the
// tests. It listens on 127.0.0.1 only and serves
//   GET  /update/serverlist.xml, /update/notice.txt   the files of the files folder (query
//                                                     ignored; also without "/update")
//   POST /auth/getToken, /auth/checkToken             login tokens
//   POST /auth/getMail, /auth/checkMail               mailbox verification codes
//   POST /auth/apple, /auth/google                    identity-token checks
// Every POST answers a JSON object whose "code" is a string ("0" success). A successful check
// issues a token, which the token check of a later start accepts while the service runs. The
// mailbox code is fixed (`mailCode`), the test platform's token is `testToken`.
//
// Requests are served at once, each on its own connection (see LocalHttpServer for the request
// deadline and the cap), so one slow or silent client holds up nobody. The accounts, tokens and
// mailbox codes are one `Accounts` record under one lock; they live in memory only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "common/LocalHttpServer.h"

namespace tools {

struct AccountServiceOptions {
  std::uint16_t port = 8081;    // 0 lets the system choose
  std::filesystem::path files;  // the server list and the notice; none when empty
  std::string mailCode = "123456";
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

  // False (with the reason in Error()) when the socket could not be bound.
  bool Start() { return mServer.Start(); }
  void Stop() { mServer.Stop(); }
  std::uint16_t Port() const { return mServer.Port(); }
  const std::string& Error() const { return mServer.Error(); }
  LocalHttpStats Stats() const { return mServer.Stats(); }

  // The answer to one request (the path without its query); safe from several threads at once.
  Answer Handle(const std::string& method, const std::string& path, const std::string& body);

 private:
  // What the service knows of its players: account -> user id, user id -> token, mailbox ->
  // code. Read and changed only under mMutex.
  struct Accounts {
    std::map<std::string, std::string> users;
    std::map<std::string, std::string> tokens;
    std::map<std::string, std::string> mailCodes;
  };
  using Form = std::map<std::string, std::string>;

  void Serve(const LocalHttpRequest& request, LocalHttpConnection& connection);
  Answer File(const std::string& name) const;
  Answer Post(const std::string& path, Form& form);
  Answer CheckToken(Form& form);
  Answer Session(const std::string& account);
  std::string Issue(const std::string& user);
  std::string Random();

  AccountServiceOptions mOptions;
  std::mutex mMutex;
  std::mt19937_64 mRng;
  Accounts mAccounts;
  LocalHttpServer mServer;  // last: its threads stop before the members above go
};

}  // namespace tools
