// Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/) from the messages of
// the decoder targets' list (every family the client reads), so the seeds always follow the
// current families. The files are rewritten only when their content changes. That list holds
// the families of every feature.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/AllFamilies.h"
#include "net/DropMsg.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "net/Session.h"
#include "support/ScriptedGameServer.h"

namespace fuzz_corpus_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Goes up from tests/net to tests by way of this source's own path, so the result depends on where
// the source lies and on how the compiler was given its path, not on the test's arguments.
fs::path CorpusDir(const std::string& target) {
  return fs::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / target;
}

// Creates the directory when needed, then compares before writing, so an unchanged seed keeps its
// file and modification time.
void WriteSeed(const fs::path& dir, const std::string& name, const Bytes& bytes) {
  fs::create_directories(dir);
  fs::path file = dir / name;
  if (fs::exists(file)) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators read raw bytes without skipping white space. The extra parentheses
    // keep this from being parsed as a function declaration.
    Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old == bytes) return;
  }
  // Truncation matters when the new seed is shorter than the old one: no old tail may stay behind
  // it.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A few filled messages besides the default ones: strings, nested records and lists.
std::vector<std::shared_ptr<Net::Message>> FilledSamples() {
  auto login = std::make_shared<online::msg::SLogin>();
  login->code = 1;
  // Too large for 32 bits, so the upper half of the encoded id is filled as well.
  login->roleId = 1234567890123LL;
  // Two Chinese characters in UTF-8, three bytes each; message strings must be UTF-8 to decode.
  login->roleName = "\xE6\xB5\x8B\xE8\xAF\x95";
  login->tips = "tip";
  login->selectRoleType = true;
  auto drop = std::make_shared<drop::msg::STestDrop>();
  drop->dropMainCfgId = 7;
  drop->dropInfo.gold = 10;
  // Two records with different values, so the seed has a list count above one and nested fields
  // behind it.
  drop->dropInfo.setDropDetailInfo = {{0, 1001, 5, 2}, {3, 12, 0, 1}};
  auto bind = std::make_shared<online::msg::CBindOtherLoginType>();
  bind->otherLoginType = 2;
  // The blob holds an encoded string, not bare characters: a 4-byte length and 11 digits, 15 bytes
  // in all.
  bind->data.push(std::string("13800000000"));
  return {login, drop, bind};
}

// One read of the session target: its bytes, then how far the clocks move (0 none, 1 0.1 s,
// 2 6.5 s, 3 61 s). Bytes beyond 63 go in further reads that do not move the clocks.
struct Read {
  Bytes bytes;
  // Must stay within 0 to 3, because SessionSeed stores it in two bits.
  int step = 0;
};

// Joins whole frames in the order given, so that several messages arrive in a single read.
Bytes Frames(std::initializer_list<const Net::Message*> msgs) {
  Bytes all;
  for (const Net::Message* m : msgs) {
    Bytes frame = Net::Session::BuildFrame(*m);
    all.insert(all.end(), frame.begin(), frame.end());
  }
  return all;
}

// Encodes each read as chunks of one head byte and up to 63 data bytes. The head's low six bits
// are the chunk length and its top two bits the clock step. A read of 100 bytes with step 2
// becomes head 63 and 63 bytes, then head 165 (37 + 128) and 37 bytes.
Bytes SessionSeed(const std::vector<Read>& reads) {
  Bytes seed;
  for (const Read& r : reads) {
    std::size_t pos = 0;
    // The body runs at least once, so a read without bytes still writes its head: an empty read
    // with step 3 becomes the single byte 192.
    do {
      std::size_t n = std::min<std::size_t>(63, r.bytes.size() - pos);
      // Only the chunk that reaches the end carries the step; otherwise a long read would move the
      // clocks several times. With 126 bytes the second chunk of 63 is the last, and no empty
      // chunk follows.
      bool last = pos + n == r.bytes.size();
      seed.push_back(static_cast<std::uint8_t>(n | ((last ? r.step : 0) << 6)));
      seed.insert(seed.end(), r.bytes.begin() + static_cast<long>(pos),
                  r.bytes.begin() + static_cast<long>(pos + n));
      pos += n;
    } while (pos < r.bytes.size());
  }
  return seed;
}

// Roads through the connection manager: logins, role creation, time-outs, logouts, faults.
std::map<std::string, Bytes> SessionSeeds() {
  using namespace online::msg;
  // Three login answers steer the roads below: code 0 with a role id, code 1 with role selection,
  // and code 5 with a tip for the refused login.
  SLogin hasRole;
  hasRole.code = 0;
  hasRole.roleId = 55;
  hasRole.userId = "u";
  SLogin noRole;
  noRole.code = 1;
  noRole.selectRoleType = true;
  SLogin refused;
  refused.code = 5;
  refused.tips = "no";
  SLoginRole role;
  role.roleId = 55;
  SLoginFinished finished;
  SCreateRole created;
  created.code = 0;
  created.roleId = 808;
  KeepAlive ping;
  SDayChanged day;
  SClearLogin clear;
  SBackToLogin back;
  SReloginFinished relogin;
  SReloginFailed reloginFailed;
  SLogoutAccount account;
  account.logout_state = true;
  // Both messages share one read, so the second frame is already waiting when the first is
  // handled.
  const Read online = {Frames({&role, &finished})};
  // The keys become file names under fuzz_session. Entries without bytes only move the clocks:
  // "login_timeout" lets 6.5 s pass twice, 13 s in all, before SLoginRole comes. "too_large" sends
  // just a header that announces a body of 1048569 bytes, and "bad_body" gives SLoginFinished an
  // empty body.
  return {
      {"login", SessionSeed({{Frames({&hasRole})},
                             online,
                             {Frames({&ping}), 1},
                             {Frames({&day, &account})},
                             {{}, 3},
                             {{}, 0}})},
      {"new_role", SessionSeed({{Frames({&noRole})}, {Frames({&created})}, {Frames({&finished})}})},
      {"new_role_silent",
       SessionSeed({{Frames({&noRole})}, {Frames({&created}), 1}, {{}, 2}, {{}, 2}})},
      {"clear_login", SessionSeed({{Frames({&hasRole})}, online, {Frames({&clear, &finished})}})},
      {"login_timeout", SessionSeed({{Frames({&hasRole}), 2}, {{}, 2}, {Frames({&role})}})},
      {"refused", SessionSeed({{Frames({&refused})}, {Frames({&hasRole})}})},
      {"back_to_login", SessionSeed({{Frames({&hasRole})},
                                     online,
                                     {Frames({&back})},
                                     {Frames({&relogin, &reloginFailed})}})},
      {"too_large", SessionSeed({{Frames({&hasRole})},
                                 online,
                                 {{0x00, 0x00, 0x40, 0x00, 0xF9, 0xFF, 0x0F, 0x00}},
                                 {{}, 0}})},
      {"bad_body",
       SessionSeed({{Frames({&hasRole})},
                    {testsupport::ScriptedGameServer::FrameBytes(SLoginFinished::TYPE, {})}})},
      {"unknown", SessionSeed({{testsupport::ScriptedGameServer::FrameBytes(0x5600001, {9, 9, 9})},
                               {Frames({&day})}})},
  };
}

}  // namespace

TEST(FuzzCorpusTest, TheDecoderTargetsListTheFamiliesOfEveryFeature) {
  // The family list is shared by the whole test process, so it is reset here and again at the end;
  // families added by another test must not count.
  online::AllMsgs::ResetFamilies();
  const auto& all = fuzzfamilies::All().All();
  const struct {
    const char* feature;
    const char* family;  // the namespace its messages' class names start with
  } families[] = {
      {"the connection", "online::msg::"},
      {"home", "home::msg::"},
      {"home game", "homegame::msg::"},
      {"arena", "bloody::msg::"},
      {"ladder", "ladder::msg::"},
      {"tower", "tower::msg::"},
      {"new tower", "newtower::msg::"},
      {"bosses", "boss::msg::"},
      {"grab", "grab::msg::"},
      {"dream", "dream::msg::"},
      {"spring", "spring::msg::"},
      {"recall", "recall::msg::"},
      {"calendar", "activity::msg::"},
      {"rankings", "rank::msg::"},
      {"single ranking", "operation::singlerank::msg::"},
      {"mounts", "mount::msg::"},
      {"marriage", "marry::msg::"},
      {"wedding", "merriage::msg::"},
      {"sworn", "sworn::msg::"},
      {"melody", "minigame::melody::msg::"},
      {"poem", "minigame::poem::msg::"},
      {"wishing well", "wishingwell::msg::"},
      {"tournament", "allserverfight::msg::"},
      {"couples", "spousefight::msg::"},
      {"team contest", "contest::msg::"},
      {"recharge", "recharge::msg::"},
      {"month card", "monthcard::msg::"},
      {"fund", "fund::msg::"},
      {"sign-in", "sign::msg::"},
      {"online time", "onlinetime::msg::"},
      {"recommendation", "recommend::msg::"},
  };
  for (const auto& f : families) {
    // Counts class names that begin with the family's namespace. The search is tied to position 0,
    // so "operation::singlerank::msg::" does not count for "rank::msg::", and the full
    // "home::msg::" does not match "homegame::msg::".
    std::size_t listed = 0;
    for (const auto& [type, proto] : all)
      if (proto->className().rfind(f.family, 0) == 0) ++listed;
    EXPECT_GT(listed, 0u) << f.feature << " (" << f.family << ")";
  }
  online::AllMsgs::ResetFamilies();
}

// Default messages come first, in registry order, and the filled ones after them. The number in a
// seed's name is its place in that list, so a new type in the middle shifts the names of those
// behind it.
TEST(FuzzCorpusTest, WritesSeedsForEveryRegisteredMessage) {
  online::AllMsgs::ResetFamilies();
  const auto& all = fuzzfamilies::All().All();
  std::vector<std::shared_ptr<Net::Message>> samples;
  for (const auto& [type, proto] : all) samples.push_back(proto->create());
  for (auto& m : FilledSamples()) samples.push_back(m);

  // Frames: one seed per message, plus one seed holding all of them back to back.
  Bytes batch;
  int n = 0;
  for (const auto& m : samples) {
    Bytes frame = Net::Session::BuildFrame(*m);
    // One byte stands before the frame: its size modulo 64, so a 12-byte frame gives 12 and a
    // 64-byte frame gives 0.
    Bytes seed = {static_cast<std::uint8_t>(frame.size() % 64)};
    seed.insert(seed.end(), frame.begin(), frame.end());
    WriteSeed(CorpusDir("fuzz_frames"), "frame_" + std::to_string(n++), seed);
    batch.insert(batch.end(), frame.begin(), frame.end());
  }
  // 63 is the largest value the single-frame seeds can have in this place.
  Bytes batchSeed = {63};
  batchSeed.insert(batchSeed.end(), batch.begin(), batch.end());
  WriteSeed(CorpusDir("fuzz_frames"), "batch", batchSeed);

  // Messages: the registry index and the body.
  std::map<std::int32_t, std::size_t> indexOf;
  std::size_t i = 0;
  // Records each type's position in the registry's iteration order, which is what a message seed
  // stores instead of the type id. Adding a family can therefore change the index in existing
  // seeds.
  for (const auto& [type, proto] : all) indexOf[type] = i++;
  // Numbering starts again over the same samples, so frame_5 and message_5 come from the same
  // message.
  n = 0;
  for (const auto& m : samples) {
    // Throws if a sample's type is not in the registry, so every type used in FilledSamples must
    // belong to a listed family.
    std::size_t idx = indexOf.at(m->getType());
    Share::Octets body;
    m->marshal(body);
    // The index takes two bytes, low byte first: 300 is written as 0x2C, 0x01. Only the body
    // follows, without the frame's type and length.
    Bytes seed = {static_cast<std::uint8_t>(idx & 0xFF), static_cast<std::uint8_t>(idx >> 8)};
    Bytes b = body.toVector();
    seed.insert(seed.end(), b.begin(), b.end());
    WriteSeed(CorpusDir("fuzz_messages"), "message_" + std::to_string(n++), seed);
  }
  // The session target: roads through the connection manager.
  for (const auto& [name, seed] : SessionSeeds()) WriteSeed(CorpusDir("fuzz_session"), name, seed);

  EXPECT_TRUE(fs::exists(CorpusDir("fuzz_frames") / "batch"));
  EXPECT_TRUE(fs::exists(CorpusDir("fuzz_session") / "login"));
  // At least, not exactly: the filled samples add files, and seeds left from a longer list are not
  // deleted. A default-constructed directory iterator marks the end.
  EXPECT_GE(
      std::distance(fs::directory_iterator(CorpusDir("fuzz_messages")), fs::directory_iterator()),
      static_cast<long>(all.size()));
  online::AllMsgs::ResetFamilies();
}

}  // namespace fuzz_corpus_test
