/*
 * Runs a game client in a terminal against local voice, game, account and update services, presses
 * keys for a player and waits for the lines the client speaks. SetUp asks the test for its scene,
 * makes a temporary folder, starts the services when the scene wants them, and then launches the
 * client or logs a seeded role in. From there Keys sends input, Hear waits for output and keeps
 * the last line it matched, and the menu helpers chain the two, passing the first failure back to
 * the test. GameLog and ClientLog look at the logs instead of the speech. TearDown ends the client
 * before the services and removes the folder last.
 */
#include "Scenario.h"

#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

namespace scenario {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// mkdtemp writes the chosen name over the six X characters in place, so it needs a writable buffer
// with its own ending null. An empty path means that no folder was made; SetUp stops on it.
fs::path TempFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) return {};
  return buf.data();
}

// A file that cannot be opened reads as an empty string. ClientLog leans on this: it may poll
// before the client has written its log.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the parent folders first and replaces what the file held. The stream is a temporary,
// closed at the end of the statement, so a program started next finds the text written out.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again: "a" to "aa" in "aba" gives "aabaa".
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Frames(3) is the escape sequence ESC [ = 3 w; zero and negative counts are raised to 1.
std::string Frames(int n) {
  return "\x1b[=" + std::to_string(std::max(n, 1)) + "w";
}

std::string Mark(int id) {
  return "\x1b[=" + std::to_string(id) + "m";
}

// The gap stands between presses, not before the first or after the last. Three presses 4 frames
// apart give key, Frames(3), key, Frames(3), key; with 1 or less the keys follow each other
// directly.
std::string KeysPaced(std::string_view key, int presses, int framesApart) {
  std::string keys;
  for (int i = 0; i < presses; ++i) {
    if (i > 0 && framesApart > 1) keys += Frames(framesApart - 1);
    keys += key;
  }
  return keys;
}

int ListeningPort(ClientProcess& server) {
  auto line = server.WaitForLine("listening on");
  if (!line) return 0;
  std::smatch m;
  if (!std::regex_search(*line, m, std::regex(R"(127\.0\.0\.1:(\d+))"))) return 0;
  return std::stoi(m[1]);
}

namespace {

// A JSON string of plain text (the seeded names and ids).
std::string Quoted(const std::string& text) {
  // Only quotes and backslashes are escaped; control characters would pass through as they are, so
  // the text must hold none.
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The values the sample world gives a new role (world.json's "newRole" object as written), so
// a seeded role starts as a created one does; "{}" when there are none.
std::string NewRoleValues() {
  const std::string world = ReadFile(fs::path(SAMPLE_WORLD_DIR) / "world.json");
  // When "newRole" is missing, the min turns npos into the text's length; the search for the brace
  // then finds nothing, the loop below does not run and "{}" is returned.
  std::size_t open = world.find('{', std::min(world.find("\"newRole\""), world.size()));
  // Counts braces to find the end of the object with its nested ones: in {"a": {"b": 1}} the depth
  // goes 1, 2, 1, 0, and the text up to the brace that brings it to 0 is returned.
  for (std::size_t i = open, depth = 0; i < world.size(); ++i) {
    if (world[i] == '{') ++depth;
    if (world[i] == '}' && --depth == 0) return world.substr(open, i - open + 1);
  }
  return "{}";
}

// The new role's values with one of them replaced.
std::string Replaced(std::string values, const std::string& name, int value) {
  // Works on the text, at the first place where the quoted name stands, and suits plain numbers
  // only, since the old value is taken to end at the next comma or closing brace. Setting level to
  // 35 in {"level": 1, "exp": 0} gives {"level": 35, "exp": 0}. A name that is not there leaves
  // the values unchanged.
  const std::size_t at = values.find("\"" + name + "\"");
  if (at == std::string::npos) return values;
  const std::size_t colon = values.find(':', at);
  const std::size_t end = values.find_first_of(",}", colon);
  return values.substr(0, colon + 1) + " " + std::to_string(value) + values.substr(end);
}

// The new role's values with the level, the school, the silver, the diamonds and the gold
// replaced, when they are given.
std::string RoleValues(const Scenario::Role& r) {
  std::string values = NewRoleValues();
  // For the level and the school 0 means "not given". The three currencies below accept 0 as a
  // real amount, so a scene can seed a role without money, and use a negative number for "not
  // given".
  if (r.level > 0) values = Replaced(values, "level", r.level);
  if (r.menPai > 0) values = Replaced(values, "menPai", r.menPai);
  if (r.silver >= 0) values = Replaced(values, "silver", r.silver);
  if (r.goldLeaf >= 0) values = Replaced(values, "goldLeaf", r.goldLeaf);
  if (r.gold >= 0) values = Replaced(values, "gold", r.gold);
  return values;
}

// The game server's accounts file with the one account and its role.
std::string AccountsFile(const Scenario::Role& r) {
  // The ids are joined with commas, and an empty list gives an empty JSON array.
  std::string guides;
  for (int id : r.finishedGuides) guides += (guides.empty() ? "" : ", ") + std::to_string(id);
  std::string won;
  for (int id : r.battleFunctions) won += (won.empty() ? "" : ", ") + std::to_string(id);
  // The next role id is one past the seeded role's, so 10001 leaves 10002. The role's extra
  // sections are pasted in raw behind "login", still inside the role object, so a non-empty value
  // must begin with a comma, as in , "arenaReturn": {...}.
  return "{\n  \"nextRoleId\": " + std::to_string(r.roleId + 1) +
         ",\n  \"accounts\": [{\"userId\": " + Quoted(r.userId) +
         ", \"role\": {\"roleId\": " + std::to_string(r.roleId) + ", \"name\": " + Quoted(r.name) +
         ", \"pinyin\": " + Quoted(r.pinyin) + ", \"roleCfgId\": " + std::to_string(r.roleCfgId) +
         ", \"roleType\": 0, \"mapCfgId\": " + std::to_string(r.mapCfgId) +
         ", \"x\": " + std::to_string(r.x) + ", \"z\": " + std::to_string(r.z) +
         ", \"info\": " + RoleValues(r) + ", \"guide\": {\"finishedGuides\": [" + guides +
         "], \"battleFunctions\": [" + won + "]}, \"login\": {\"loginType\": " + std::to_string(r.loginType) + "}" + r.sections +
         "}}]\n}\n";
}

// One request to a local service that answers and closes; the whole reply, or nothing when no
// whole reply came before the deadline.
std::optional<std::string> Exchange(int port, const std::string& request) {
  // One deadline for the whole reply, not for each piece of it: the time left is worked out again
  // before each poll.
  const auto end = Clock::now() + ClientProcess::kDeadline;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  std::string reply;
  bool whole = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    // A request that is not taken whole by one send counts as failed. MSG_NOSIGNAL turns a
    // connection closed by the service into an error here, where SIGPIPE would by default end the
    // test program.
    bool sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(request.size());
    // The service answers and closes: the reply is whole at the end of the stream.
    while (sent && !whole) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      pollfd p{fd, POLLIN, 0};
      // The cast to milliseconds cuts off the fraction, so 1 is added: with 5.7 ms left the poll
      // waits 6 ms, not 5.
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) break;
      char buf[4096];
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n < 0) break;
      // Zero bytes mean that the service closed its side. Only this marks the reply as whole; a
      // timeout or an error leaves the loop with it unset, and the part received is dropped.
      if (n == 0) whole = true;
      reply.append(buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    }
  }
  ::close(fd);
  // A reply without the blank line that ends the headers is turned down here, so Body can cut at
  // it without a check.
  if (!whole || reply.find("\r\n\r\n") == std::string::npos) return std::nullopt;
  return reply;
}

// The reply must contain the blank line after the headers, as one returned by Exchange does.
std::string Body(const std::string& reply) {
  return reply.substr(reply.find("\r\n\r\n") + 4);
}

// A form POST to a local service; the reply's body.
std::optional<std::string> PostForm(int port, const std::string& path, const std::string& form) {
  // The status line is not looked at, so an error page comes back as a body too; the caller has to
  // check for what it expects, as SeedReturningPlayer does with the token.
  auto reply =
      Exchange(port, "POST " + path +
                         " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                         "Content-Type: application/x-www-form-urlencoded\r\n"
                         "Content-Length: " +
                         std::to_string(form.size()) + "\r\nConnection: close\r\n\r\n" + form);
  if (!reply) return std::nullopt;
  return Body(*reply);
}

// Cuts a carriage return and trailing spaces as well, so that the result can be searched for in a
// spoken line even when the notice file has Windows line ends.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// A wave file of a short tone (16-bit mono at 22050 Hz): the sound the voice store's recording
// hears through its file microphone, standing for a player's voice.
std::string ToneWave(double seconds) {
  const int rate = 22050;
  // Half a second gives 11025 frames of 2 bytes: 22050 bytes of data, and 36 more, 22086, in the
  // RIFF header's size field.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::string out;
  // Wave files store numbers with the low byte first; writing them byte by byte keeps the file the
  // same whatever the machine's own order.
  auto le = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  out += "RIFF";
  le(36 + frames * 2, 4);
  out += "WAVEfmt ";
  // The format chunk, 16 bytes long: plain PCM, one channel, the rate, the bytes per second
  // (44100), the bytes per frame and the bits per sample. These must agree with the samples
  // written below.
  le(16, 4);
  le(1, 2);
  le(1, 2);
  le(rate, 4);
  le(rate * 2, 4);
  le(2, 2);
  le(16, 2);
  out += "data";
  le(frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i)
    le(static_cast<std::uint16_t>(
           static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * i / rate))),
       2);
  return out;
}
}  // namespace

// No whole reply and a status other than 200 both give nothing, so a caller cannot tell them
// apart.
std::optional<std::string> HttpGet(int port, const std::string& path) {
  auto reply =
      Exchange(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  if (!reply || reply->rfind("HTTP/1.1 200 ", 0) != 0) return std::nullopt;
  return Body(*reply);
}

// --- The scene ---------------------------------------------------------------------------------

void Scenario::SetUp() {
  // Scene is virtual and is asked here, not in a constructor, so that the test class's override
  // answers, with its own members already built.
  mSetup = Scene();
  if (mSetup.content == Content::Sample) {
    mPackage = CLIENT_SAMPLE_PACKAGE;
    // Without the built sample the test is skipped, not failed. That happens before the temporary
    // folder is made, so TearDown has to cope with an empty mRoot.
    if (!fs::exists(mPackage / "res/platform/ui") || !fs::exists(fs::path(SAMPLE_UPDATE_DIR))) {
      GTEST_SKIP() << "the sample package is not built (scripts/sample.sh)";
    }
  }
  mRoot = TempFolder("scenario_");
  ASSERT_FALSE(mRoot.empty());
  if (mSetup.content == Content::Empty) {
    mPackage = mRoot / "package";
    fs::create_directories(mPackage);
  }
  // The services come before the client, because the client's configuration is written with the
  // ports they were given.
  if (mSetup.services) {
    ASSERT_TRUE(StartServices());
  }
  if (mSetup.start == Start::Road) {
    Launch();
    ASSERT_TRUE(mClient->Started());
  } else if (mSetup.start == Start::World) {
    ASSERT_TRUE(EnterWorld());
  }
}

void Scenario::TearDown() {
  // The client goes first, so it does not see its services vanish and write more lines about it.
  // The folder can be removed only after the processes that write in it have ended.
  mClient.reset();  // killed when still running
  for (auto* s : {&mGame, &mAccounts, &mUpdates, &mVoices}) {
    if (*s && (*s)->Started()) {
      (*s)->Signal(SIGTERM);
      (*s)->WaitForExit();
    }
    s->reset();
  }
  // With an error code the removal reports trouble without throwing, so a leftover file does not
  // fail a test that passed.
  std::error_code ec;
  if (!mRoot.empty()) fs::remove_all(mRoot, ec);
}

std::unique_ptr<ClientProcess> Scenario::Service(const char* program,
                                                 std::vector<std::string> args) {
  // Does not check that the program started; ListeningPort shows that by returning 0.
  ClientProcess::Options o;
  o.program = program;
  o.args = std::move(args);
  return std::make_unique<ClientProcess>(o);
}

::testing::AssertionResult Scenario::StartServices() {
  // The order below follows what each service needs. The accounts file must exist before the game
  // server starts, the voice clip's id is one of that server's arguments, its port goes into the
  // server list that the update service hands out, and the ports of the others go into the
  // client's configuration.
  if (mSetup.content != Content::Sample)
    return ::testing::AssertionFailure() << "the local services need the sample package";
  if (mSetup.start == Start::World)
    WriteFile(GameData() / "accounts.json", AccountsFile(mSetup.role));
  // The voice store holds one clip, recorded from a file source; the world channel's voice log
  // names it.
  WriteFile(mRoot / "tone.wav", ToneWave(0.5));
  mVoices = Service(VOICE_SERVICE_EXE, {"--root", (mRoot / "voices").string(), "--port", "0",
                                        "--record", (mRoot / "tone.wav").string()});
  if (auto seeded = mVoices->WaitForLine("voice_service seeded ")) {
    std::smatch m;
    if (std::regex_search(*seeded, m, std::regex(R"(seeded ([A-Za-z0-9]+) )"))) mVoiceClip = m[1];
  }
  mVoicePort = ListeningPort(*mVoices);
  if (mVoiceClip.empty() || mVoicePort <= 0)
    return ::testing::AssertionFailure() << "the voice service did not start\n" << Transcripts();
  mGame =
      Service(GAME_SERVER_EXE, {"--port", "0", "--data", GameData().string(), "--world",
                                SAMPLE_WORLD_DIR, "--keep-alive", "5", "--voice-clip", mVoiceClip,
                                "--gm-account", ACCOUNT_SERVICE_FILES "/test_account.json"});
  mGamePort = ListeningPort(*mGame);
  mAccounts = Service(ACCOUNT_SERVICE_EXE, {"--port", "0", "--files", ACCOUNT_SERVICE_FILES,
                                            "--data", AccountData().string()});
  mAccountPort = ListeningPort(*mAccounts);
  if (mGamePort <= 0 || mAccountPort <= 0)
    return ::testing::AssertionFailure() << "a service did not start\n" << Transcripts();

  // The served folder is the sample's, with the server list and the notice of the scene.
  const fs::path served = mRoot / "update";
  fs::copy(SAMPLE_UPDATE_DIR, served, fs::copy_options::recursive);
  // A scene may bring its own list, for example one that leads to a proxy in front of the game
  // server. Otherwise each port in the sample's list is replaced, so whichever server the player
  // picks, it is this one.
  std::string list = mSetup.serverList;
  if (list.empty())
    list = std::regex_replace(ReadFile(fs::path(ACCOUNT_SERVICE_FILES) / "serverlist.xml"),
                              std::regex(R"re(port="\d+")re"),
                              "port=\"" + std::to_string(mGamePort) + "\"");
  WriteFile(served / "serverlist.xml", list);
  // The default is stored back in mSetup because EnterWorld later waits for the notice's first
  // line.
  if (mSetup.notice.empty())
    mSetup.notice = ReadFile(fs::path(ACCOUNT_SERVICE_FILES) / "notice.txt");
  WriteFile(served / "notice.txt", mSetup.notice);
  std::vector<std::string> args{"--root", served.string(), "--port", "0"};
  args.insert(args.end(), mSetup.updateArgs.begin(), mSetup.updateArgs.end());
  mUpdates = Service(UPDATE_SERVICE_EXE, args);
  mUpdatePort = ListeningPort(*mUpdates);
  if (mUpdatePort <= 0)
    return ::testing::AssertionFailure() << "the update service did not start\n" << Transcripts();

  // The data folder's copy of the configuration wins over the package's: the addresses of
  // these services.
  std::string conf = ReadFile(mPackage / "res" / "config.txt");
  // Only these two exact addresses are exchanged for the real ones; other spellings in the
  // configuration stay as they are.
  conf = ReplaceAll(conf, "127.0.0.1:8080", "127.0.0.1:" + std::to_string(mUpdatePort));
  conf = ReplaceAll(conf, "127.0.0.1:8081", "127.0.0.1:" + std::to_string(mAccountPort));
  conf += "\n[voice]\nserver = http://127.0.0.1:" + std::to_string(mVoicePort) + "\n";
  WriteFile(Data() / "res" / "config.txt", conf);
  if (mSetup.start == Start::World) return SeedReturningPlayer();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Scenario::SeedReturningPlayer() {
  // The token the client stored at its last login, issued by the account service (which keeps
  // it in its data folder).
  auto reply = PostForm(mAccountPort, "/auth/getToken", "user_id=" + mSetup.role.userId);
  // The match points into the reply's text, so the reply has to stay alive until the token is read
  // from m[1] below.
  std::smatch m;
  if (!reply || !std::regex_search(*reply, m, std::regex(R"re("token"\s*:\s*"([^"]+)")re")))
    return ::testing::AssertionFailure()
           << "the account service issued no token: " << reply.value_or("(no reply)") << "\n"
           << Transcripts();
  // The stored login of a returning player: the user name and the intro seen among the
  // preferences, the token in the protected store (which wants its file private).
  WriteFile(Data() / "prefs.json",
            "{\"KEY_INTRO_NUM\": 1, \"KEY_USERNAME\": " + Quoted(mSetup.role.userId) + "}\n");
  const fs::path secrets = Data() / "secrets.json";
  WriteFile(secrets, "{\"KEY_TOKEN\": " + Quoted(m[1]) + "}\n");
  fs::permissions(secrets, fs::perms::owner_read | fs::perms::owner_write);
  return ::testing::AssertionSuccess();
}

// --- The client --------------------------------------------------------------------------------

ClientProcess& Scenario::Launch() {
  std::vector<std::string> args = mSetup.clientArgs;
  // StartServices writes this tone file, so a scene with a microphone counts on its services.
  if (mSetup.microphone) args.insert(args.end(), {"--microphone", (mRoot / "tone.wav").string()});
  return Launch(args, mSetup.terminal);
}

ClientProcess& Scenario::Launch(std::vector<std::string> args, bool terminal) {
  // The old client is gone before the new one opens the same data folder. What it stored stays
  // there, so a second Launch meets the login and settings the first one left.
  mClient.reset();
  ClientProcess::Options o;
  o.args = {"--package", mPackage.string(), "--data", Data().string()};
  o.args.insert(o.args.end(), args.begin(), args.end());
  o.terminal = terminal;
  return LaunchProgram(std::move(o));
}

ClientProcess& Scenario::LaunchProgram(ClientProcess::Options options) {
  mClient.reset();
  // Nothing goes to the home folder.
  options.env.emplace("XDG_DATA_HOME", (mRoot / "xdg-data").string());
  // The state folder, like the data folder, lies under mRoot and is removed with it.
  options.env.emplace("XDG_STATE_HOME", (mRoot / "xdg-state").string());
  mClient = std::make_unique<ClientProcess>(std::move(options));
  return *mClient;
}

::testing::AssertionResult Scenario::EnterWorld() {
  if (mSetup.start != Start::World || !mGame)
    return ::testing::AssertionFailure() << "the scene has no returning player (Start::World)";
  Launch();
  // The intro is known; skipped all the same. The stored token proves the account at once, so
  // the login panel speaks the notice, then offers the servers; a double tap logs in.
  if (auto heard = Hear("欢迎来到声音的江湖"); !heard) return heard;
  // Each key waits until the line before it has been heard; sent earlier, it could reach a screen
  // that is not yet ready for it.
  Keys(key::Skip);
  if (auto heard = Hear(FirstLine(mSetup.notice)); !heard) return heard;
  Keys(key::Enter);
  if (auto heard = Hear("全部服务器"); !heard) return heard;
  Keys(key::Enter);
  // With mapEntered unset the role may land on another map than the seeded one, or on none, so
  // only the login itself is awaited. Both waits read the server's log and not the speech, which
  // leaves the lines spoken on arrival for the test's own first Hear.
  if (!mSetup.mapEntered) return GameLog("[OnlineModule.LoginRole] connection 1: role ");
  return GameLog("map " + std::to_string(mSetup.role.mapCfgId) + " loaded");
}

void Scenario::Keys(std::string_view keys) {
  // Keys returns nothing, so a missing client is recorded as a test failure here and the test goes
  // on.
  if (!mClient) {
    ADD_FAILURE() << "keys for a client not launched";
    return;
  }
  for (auto* s : {&mGame, &mAccounts, &mUpdates, &mVoices})
    if (*s) (*s)->Drain();
  mClient->Send(keys);
}

::testing::AssertionResult Scenario::Hear(std::initializer_list<std::string_view> texts,
                                          Deadline deadline) {
  if (!mClient) return ::testing::AssertionFailure() << "no client launched";
  // The deadline is shared by all the texts: if the first of two takes 4 of 10 seconds, 6 remain
  // for the second. Once the time is up, the wait is called with 0, never with a negative time.
  const auto end = Clock::now() + deadline;
  std::string before;
  for (std::string_view text : texts) {
    for (auto* s : {&mGame, &mAccounts, &mUpdates, &mVoices})
      if (*s) (*s)->Drain();
    const auto left = std::chrono::duration_cast<Deadline>(end - Clock::now());
    auto line = mClient->WaitForLine(text, std::max(left, Deadline(0)));
    if (!line) {
      return ::testing::AssertionFailure()
             << "no line with \"" << text << "\" within " << deadline.count() << " ms"
             << (before.empty() ? "" : " (after " + before + ")") << ClientEnded() << "\n"
             << Transcripts();
    }
    // Overwritten by each text found, so after a list it holds the line of the last one. A failed
    // wait leaves the earlier line in place.
    mHeard = std::move(*line);
    before += (before.empty() ? "\"" : ", \"") + std::string(text) + "\"";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Scenario::PressUntil(std::string_view keys, std::string_view text,
                                                int presses) {
  // For keys that may be pressed again without harm: the press is repeated when the text was not
  // heard within 2 seconds, for instance because the game was still busy. Unlike StepUntil, it
  // accepts the text in any line of that time, not just the first.
  for (int i = 0; i < presses; ++i) {
    Keys(keys);
    if (Hear(text, std::chrono::seconds(2))) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << text << "\" not heard after " << presses << " presses";
}

::testing::AssertionResult Scenario::StepUntil(std::string_view keys, std::string_view text,
                                               int steps) {
  for (int i = 0; i < steps; ++i) {
    // The answer is the first line after the press: a line of the panel's own said before it
    // is not taken for it.
    if (mClient) mClient->SkipToEnd();
    Keys(keys);
    // The closing bracket and space matter: "[speech:host] " and "[speech refused] " do not match,
    // so the host's echo of a key is passed over and the game's own answer is judged.
    if (auto answer = Hear("[speech] "); !answer) return answer;
    // The key comes before the look, so the entry a menu opens on is not checked; steps counts the
    // entries after it.
    if (mHeard.find(text) != std::string::npos) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << text << "\" not heard after " << steps << " steps";
}

::testing::AssertionResult Scenario::JoinFromCalendar(std::string_view activity, int steps,
                                                      std::string_view join) {
  if (auto hub = PressUntil("t", "[speech] 快捷菜单"); !hub) return hub;
  if (auto entry = StepUntil(key::Right, "[speech] 活动。", 3); !entry) return entry;
  Keys(key::Enter);
  if (auto calendar = Hear("[speech] 日常活动"); !calendar) return calendar;
  // The first activity is named with the list's title.
  if (mHeard.find(activity) == std::string::npos)
    if (auto found = StepUntil(key::Right, activity, steps); !found) return found;
  Keys(key::Enter);
  if (auto grid = Hear("[speech] 活动说明"); !grid) return grid;
  if (auto cell = StepUntil(key::Right, join, 2); !cell) return cell;
  Keys(key::Enter);
  // Success means that the last Enter was sent, not that the activity let the player in; the
  // caller has to listen for the answer.
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Scenario::EnterAllServerVenue() {
  if (auto lobby = JoinFromCalendar("全服争霸赛", 12); !lobby) return lobby;
  if (auto heard = Hear("[speech] 报名参赛"); !heard) return heard;
  if (auto entry = StepUntil(key::Right, "[speech] 进入赛场", 4); !entry) return entry;
  Keys(key::Enter);
  // Both lines must come, in this order: the entry's own answer, then the venue's name on arrival.
  return Hear({"[speech] 进入全服争霸赛场", "全服争霸场。"});
}

::testing::AssertionResult Scenario::CreateTeam() {
  if (auto daily = OpenMenu("[speech] 活动", "[speech] 活动:日常活动", 6); !daily) return daily;
  if (auto team = StepUntil(key::Right, "[speech] 组队", 6); !team) return team;
  Keys(key::Enter);
  if (auto create = Hear("[speech] 组队菜单，创建队伍"); !create) return create;
  Keys(key::Enter);
  return Hear("[speech] 队伍管理，队伍信息");
}

::testing::AssertionResult Scenario::OpenMenu(std::string_view entry, std::string_view firstLine,
                                              int steps) {
  // Starts from the map, where "l" opens the main menu. The steps must reach from the menu's first
  // entry to the wanted one, and firstLine is what the submenu says when it opens.
  if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
  if (auto found = StepUntil(key::Right, entry, steps); !found) return found;
  Keys(key::Enter);
  return Hear(firstLine);
}

::testing::AssertionResult Scenario::OpenSocial(std::string_view entry,
                                                std::string_view firstLine) {
  if (auto chat = OpenMenu("[speech] 社交", "[speech] 社交:聊天", 10); !chat) return chat;
  // The social menu opens on the chat, so the chat itself cannot be asked for here; the other
  // entries are looked for within 4 steps.
  if (auto found = StepUntil(key::Right, entry, 4); !found) return found;
  Keys(key::Enter);
  return Hear(firstLine);
}

::testing::AssertionResult Scenario::EnterFactionStation(
    std::initializer_list<std::string_view> walk) {
  // Expects an open menu that holds this entry. The walk's lines are the caller's, since they
  // depend on where the role starts; the last of them should tell that the envoy is reached,
  // because the next Enter talks to him. The arrival in the station is left for the caller to
  // hear.
  if (auto way = StepUntil(key::Right, "[speech] 回到帮派驻地", 12); !way) return way;
  Keys(key::Enter);
  if (auto envoy = Hear(walk); !envoy) return envoy;
  Keys(key::Enter);
  if (auto talk = Hear({"[speech] 与帮派接引人交谈中", "[speech] 回到帮派驻地"}); !talk)
    return talk;
  Keys(key::Enter);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Scenario::TalkTo(std::string_view name, std::string_view firstEntry) {
  // Enter is repeated until the talk opens, so the role must already stand where Enter addresses
  // this person.
  if (auto talk = PressUntil(key::Enter, "[speech] 与" + std::string(name) + "交谈中"); !talk)
    return talk;
  return Hear(firstEntry);
}

::testing::AssertionResult Scenario::GameLog(std::string_view text, Deadline deadline) {
  if (!mGame) return ::testing::AssertionFailure() << "the scene has no game server";
  if (mGame->WaitForLine(text, deadline)) return ::testing::AssertionSuccess();
  // What the client did meanwhile: whether it still runs, and how far its own log got (a
  // silent client and one that has died look the same from the server's side).
  return ::testing::AssertionFailure()
         << "the game server logged no \"" << text << "\"" << ClientEnded() << "\n"
         << Transcripts() << "=== the client's log ===\n"
         << ClientLogText();
}

std::string Scenario::ClientEnded() const {
  if (!mClient) return "; no client was launched";
  // A client that has ended hears nothing more: the failure says how it ended.
  const auto exit = mClient->WaitForExit(Deadline(0));
  if (!exit) return "";
  return exit->exited ? "; the client ended with exit code " + std::to_string(exit->code)
                      : "; the client ended by signal " + std::to_string(exit->signal);
}

std::string Scenario::ClientLogText() const {
  return ReadFile(Data() / "client.log");
}

::testing::AssertionResult Scenario::ClientLog(std::string_view text, int times,
                                               Deadline deadline) {
  // Counts in the whole log from its beginning, not from the last call: to wait for a second
  // occurrence, pass 2 even when the first was already waited for.
  auto count = [&] {
    const std::string log = ClientLogText();
    int n = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
      ++n;
    return n;
  };
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (count() >= times) return ::testing::AssertionSuccess();
    for (auto* s : {&mGame, &mAccounts, &mUpdates, &mVoices})
      if (*s) (*s)->Drain();
    // No line is expected to hold this character, so the call serves as a pause of up to 200 ms
    // between two readings of the log, during which the client's output is still followed.
    if (mClient) mClient->WaitForLine("\x01", std::chrono::milliseconds(200));
  }
  // One more look for text logged during the last pause; with a deadline of 0 it is the only look.
  if (count() >= times) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the client logged \"" << text << "\" fewer than " << times << " times\n"
         << ClientLogText();
}

::testing::AssertionResult Scenario::Exits(int code, Deadline deadline) {
  if (!mClient) return ::testing::AssertionFailure() << "no client launched";
  auto exit = mClient->WaitForExit(deadline);
  if (!exit) return ::testing::AssertionFailure() << "the client did not end\n" << Transcripts();
  // An end by a signal is told apart from an exit, since the exit code has a meaning only for the
  // latter.
  if (!exit->exited)
    return ::testing::AssertionFailure() << "the client ended by signal " << exit->signal << "\n"
                                         << Transcripts();
  if (exit->code != code)
    return ::testing::AssertionFailure()
           << "the client ended with exit code " << exit->code << ", not " << code << "\n"
           << Transcripts();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Scenario::NothingRefused() const {
  if (!mClient) return ::testing::AssertionFailure() << "no client launched";
  // A refused line counts as heard when the same text is spoken later (a panel's refused tip
  // is said once the voice is free).
  auto textOf = [](const std::string& line) {
    // Takes the bare text, without the tag in front and the note on what it cut off: "[speech] 等级
    // (interrupts: 角色)" gives "等级", the same as "[speech refused] 等级", so the two can be compared.
    std::string text = line.substr(line.find("] ") + 2);
    if (auto cut = text.find(" (interrupts: "); cut != std::string::npos) text.erase(cut);
    return text;
  };
  const std::vector<std::string> lines = mClient->Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("[speech", 0) != 0 || line.find(" refused] ") == std::string::npos) continue;
    const std::string text = textOf(line);
    // Only lines after the refused one count, and a repeat that was refused as well does not.
    bool heardLater = false;
    for (std::size_t j = i + 1; j < lines.size() && !heardLater; ++j)
      heardLater = lines[j].rfind("[speech", 0) == 0 &&
                   lines[j].find(" refused] ") == std::string::npos && textOf(lines[j]) == text;
    if (!heardLater)
      return ::testing::AssertionFailure() << "refused: " << line << "\n" << Transcripts();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Scenario::CutAtMost(std::string_view text) const {
  // Judges the last line heard, so it belongs right after the Hear in question. It passes when
  // that line cut nothing, or when what it cut begins with the text.
  const std::size_t cut = mHeard.find("(interrupts: ");
  if (cut == std::string::npos || mHeard.find("(interrupts: " + std::string(text)) == cut)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cut more than " << text << ": " << mHeard << "\n"
                                       << Transcripts();
}

::testing::AssertionResult Scenario::NotCut(std::string_view text) const {
  if (!mClient) return ::testing::AssertionFailure() << "no client launched";
  static constexpr std::string_view kCut = " (interrupts: ";
  static constexpr std::string_view kShortened = "...";
  for (const std::string& line : mClient->Lines()) {
    const std::size_t at = line.find(kCut);
    // The prefix is tested first, so an empty line is left out before its last character is asked
    // for.
    if (line.rfind("[speech", 0) != 0 || at == std::string::npos || line.back() != ')') continue;
    // The cut line is shown by its first characters, "..." after them when it was longer.
    std::string_view brief(line);
    // Keeps what stands between the marker and the closing bracket; the 1 taken off is that
    // bracket.
    brief = brief.substr(at + kCut.size(), brief.size() - at - kCut.size() - 1);
    // With "abcd..." the cut line went on after "abcd", so the texts "ab" and "abcdef" both count
    // as cut. With "abcd" alone the line was complete: "ab" still counts, but "abcdef" must have
    // been another line.
    const bool shortened = brief.ends_with(kShortened);
    if (shortened) brief.remove_suffix(kShortened.size());
    // The whole cut line begins with the text, or the text with the cut line's first characters.
    if (!brief.empty() && (brief.starts_with(text) || (shortened && text.starts_with(brief))))
      return ::testing::AssertionFailure() << "cut: " << line << "\n" << Transcripts();
  }
  return ::testing::AssertionSuccess();
}

std::string Scenario::Transcripts() const {
  std::string t = mClient ? "=== the client ===\n" + mClient->Transcript() : std::string();
  // Holds pointers to the owners, since a unique_ptr cannot be copied into the table; a service
  // that was not started is left out below.
  const std::pair<const char*, const std::unique_ptr<ClientProcess>*> services[] = {
      {"game_server", &mGame}, {"account_service", &mAccounts}, {"update_service", &mUpdates}};
  for (const auto& [name, s] : services)
    if (*s) t += "=== " + std::string(name) + " ===\n" + (*s)->Transcript();
  return t;
}

}  // namespace scenario
