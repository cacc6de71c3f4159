// The upload of the error log: the archive the server receives, the secrets kept out of it, the
// size cap, the log writer paused and resumed, and the player's upload that waits for the
// server's acknowledgement.
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "RoleTestEnv.h"
#include "app/OutputLog.h"
#include "app/Utils.h"
#include "engine/FileSystem.h"
#include "engine/Zip.h"
#include "net/Manager.h"
#include "shell/ProjectUtils.h"
#include "support/MessageBytes.h"

namespace roletest {
namespace role_upload_log_test {

namespace {

using namespace role::msg;

class RoleUploadLogTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    OutputLog::SetTimeText([] { return std::string("T"); });
  }

  std::filesystem::path LogFile() const { return Utils::PersistentDataPath() + "/log.txt"; }
  std::filesystem::path ZipFile() const { return Utils::PersistentDataPath() + "/log.zip"; }

  void WriteLog(const std::string& text) {
    std::ofstream out(LogFile(), std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::string ReadLog() const {
    std::ifstream in(LogFile(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // The log writer as the client runs it (the fixture's scene controllers hold it), open on
  // "log.txt", which then holds the text alone: whatever the writer's first frame logged (a
  // panel another fixture of this program registered failing to load here) is not the test's.
  OutputLog& StartWriter(const std::string& text) {
    OutputLog* out = ProjectUtils::GetOutputLog();
    EXPECT_NE(out, nullptr);
    Frame();
    EXPECT_EQ(OutputLog::Ins(), out);
    EXPECT_TRUE(out->HasWriter());
    WriteLog(text);  // the writer appends, so it goes on after the text
    return *out;
  }

  // The one entry of the uploaded archive, which must be "log.txt".
  static std::string OnlyEntry(const CUploadLog& msg) {
    std::string error;
    auto reader = engine::ZipReader::OpenBytes(msg.logzip.toVector(), &error);
    EXPECT_TRUE(reader) << error;
    if (!reader) return {};
    EXPECT_EQ(reader->Entries().size(), 1u);
    auto bytes = reader->Read("log.txt", &error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
};

TEST_F(RoleUploadLogTest, SecretValuesAreReplacedAndEverythingElseKept) {
  struct Case {
    const char* line;
    const char* scrubbed;
  };
  const Case cases[] = {
      {"token=abc", "token=***"},
      {"[auth]login token=abc&user=u1", "[auth]login token=***&user=u1"},
      {"{\"password\":\"x\",\"name\":\"bo\"}", "{\"password\":\"***\",\"name\":\"bo\"}"},
      {"{\"password\": \"a\\\"b\"}", "{\"password\": \"***\"}"},
      {"sessionKey: y", "sessionKey: ***"},
      {"session key: y", "session key: ***"},
      {"SESSION_KEY = z1 next", "SESSION_KEY = *** next"},
      {"passwd=p pwd=q secret=s ticket=t", "passwd=*** pwd=*** secret=*** ticket=***"},
      {"data={\\\"token\\\":\\\"deep\\\"}", "data={\\\"token\\\":\\\"***\\\"}"},
      {"{\"session\": 12345, \"recommended\": true}", "{\"session\": ***, \"recommended\": true}"},
      {"PermitTicket='pt'", "PermitTicket='***'"},
      {"loginKey:abc,level=3", "loginKey:***,level=3"},
      // Harmless lines stay byte for byte.
      {"[12:30:45][RoleMgr.Init] level=3 map: 7", "[12:30:45][RoleMgr.Init] level=3 map: 7"},
      {"[Preferences.Load] ignoring key foo of unsupported type",
       "[Preferences.Load] ignoring key foo of unsupported type"},
      {"token=&user=u1 token:", "token=&user=u1 token:"},
      {"\"token\": {\"a\": 1}", "\"token\": {\"a\": 1}"},
      {"https://host/a?b=1", "https://host/a?b=1"},
      // Verification codes and identity cards by their keys; a plain result code stays.
      {"captcha=493021 smsCode: 1234 verify_code=77", "captcha=*** smsCode: *** verify_code=***"},
      {"{\"idcard\":\"A123\",\"code\":0}", "{\"idcard\":\"***\",\"code\":0}"},
      {"[SdkMessager.RealNameEnd] code length is 0", "[SdkMessager.RealNameEnd] code length is 0"},
      // Identity numbers wherever they stand: 18 digits, 17 and the check letter, 15 digits.
      {"id 110101199003074519 ok", "id *** ok"},
      {"name~11010119900307451X~", "name~***~"},
      {"idno11010119900307451x.", "idno***."},
      {"old:110101900307451", "old:***"},
      // Other numbers are kept: longer or shorter runs, a letter after the seventeen digits.
      {"roleId=1234567 t=1767000000123", "roleId=1234567 t=1767000000123"},
      {"n=1101011990030745190 m=12345678901234", "n=1101011990030745190 m=12345678901234"},
      {"v11010119900307451XY", "v11010119900307451XY"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoleMgr::ScrubLogSecrets(c.line), c.scrubbed) << c.line;
  // Line ends and a last line without one are kept.
  EXPECT_EQ(RoleMgr::ScrubLogSecrets("a=1\r\ntoken=x\r\n\nlast"), "a=1\r\ntoken=***\r\n\nlast");
}

TEST_F(RoleUploadLogTest, TheServersRequestSendsTheScrubbedLogAtOnceAndTheWriterGoesOn) {
  Role();
  LoginToOnline();
  StartWriter("[T]token=abc\n[T]{\"password\":\"x\"}\n[T]sessionKey: y\n[T]a harmless line\n");
  ASSERT_TRUE(engine::FileSystem::WriteBytes(ZipFile(), std::vector<std::uint8_t>{1, 2, 3}));

  ASSERT_TRUE(server.Send(SGMUploadLog()));
  auto sent = ExpectWhilePumping<CUploadLog>();
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->isGm);
  EXPECT_EQ(OnlyEntry(*sent),
            "[T]token=***\n[T]{\"password\":\"***\"}\n[T]sessionKey: ***\n[T]a harmless line\n");
  EXPECT_FALSE(mgr->IsWaiting());  // the server's own request awaits nothing

  // The archive is gone, the log itself stays as it was and new errors are appended to it.
  EXPECT_FALSE(std::filesystem::exists(ZipFile()));
  ASSERT_NE(OutputLog::Ins(), nullptr);
  EXPECT_TRUE(OutputLog::Ins()->HasWriter());
  engine::Log::Error("after the upload");
  EXPECT_EQ(ReadLog(),
            "[T]token=abc\n[T]{\"password\":\"x\"}\n[T]sessionKey: y\n[T]a harmless line\n"
            "[T]after the upload\n");
}

TEST_F(RoleUploadLogTest, APlayersUploadWaitsForTheAcknowledgement) {
  RoleMgr& r = Role();
  LoginToOnline();
  StartWriter("[T]one error\n");
  int finished = 0;
  RoleEvent::OnUploadLogFinished.Add([&finished] { ++finished; });

  EXPECT_TRUE(r.UploadLog(false));
  auto sent = ExpectWhilePumping<CUploadLog>();
  ASSERT_TRUE(sent);
  EXPECT_FALSE(sent->isGm);
  EXPECT_EQ(OnlyEntry(*sent), "[T]one error\n");
  EXPECT_TRUE(mgr->IsWaiting());
  EXPECT_EQ(finished, 0);

  ASSERT_TRUE(server.Send(SUploadLog()));
  ASSERT_TRUE(PumpUntil([&] { return finished > 0; }));
  Frame();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(mgr->IsWaiting());
  EXPECT_TRUE(OutputLog::Ins()->HasWriter());
}

TEST_F(RoleUploadLogTest, WithoutALogNothingIsSentAndLoggingGoesOn) {
  RoleMgr& r = Role();
  LoginToOnline();
  OutputLog& out = StartWriter("");
  std::filesystem::remove(LogFile());  // gone while the writer was open

  EXPECT_FALSE(r.UploadLog(true));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "OnlineMgr.UploadLog file not exist"));
  EXPECT_TRUE(out.HasWriter());
  engine::Log::Error("later");
  EXPECT_EQ(ReadLog(), "[T]OnlineMgr.UploadLog file not exist\n[T]later\n");

  r.GetRoleCombatInfo(78);  // the next frame the server reads is this one, not an upload
  auto next = ExpectWhilePumping<CGetRoleCombatInfo>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->targetRoleId, 78);
}

TEST_F(RoleUploadLogTest, ALargeLogSendsItsLastLinesInOneFrameTheServerAccepts) {
  RoleMgr& r = Role();
  LoginToOnline();
  // Lines of random bytes, 1.5 MiB in all: the worst case for the archive, which deflate can
  // hardly shrink.
  std::mt19937 rng(7);
  std::string text;
  while (text.size() < RoleMgr::kMaxUploadLogBytes * 3 / 2) {
    for (int i = 0; i < 1000; ++i) {
      char c = static_cast<char>(rng() % 256);
      text.push_back(c == '\n' ? ' ' : c);
    }
    text.push_back('\n');
  }
  StartWriter(text);

  EXPECT_TRUE(r.UploadLog(true));
  auto sent = ExpectWhilePumping<CUploadLog>();
  ASSERT_TRUE(sent);
  const std::size_t body = testsupport::Body(*sent).size();
  EXPECT_LE(body, static_cast<std::size_t>(Net::Manager::kDefaultBufferCapacity - 8));
  const std::string entry = OnlyEntry(*sent);
  ASSERT_FALSE(entry.empty());
  EXPECT_LE(entry.size(), RoleMgr::kMaxUploadLogBytes);
  // Whole lines from the end of the log.
  ASSERT_LT(entry.size(), text.size());
  EXPECT_EQ(text.compare(text.size() - entry.size(), entry.size(), entry), 0);
  EXPECT_EQ(text[text.size() - entry.size() - 1], '\n');
  EXPECT_TRUE(log->Contains(engine::LogKind::Log, "[RoleMgr.UploadLog] the log holds " +
                                                      std::to_string(text.size()) +
                                                      " bytes; its last lines are sent"));
  EXPECT_EQ(ReadLog(), text);
}

}  // namespace

}  // namespace role_upload_log_test
}  // namespace roletest
