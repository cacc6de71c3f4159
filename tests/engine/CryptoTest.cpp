/*
 * Compares MD5 and Base64 results with published vectors, then adds cases those vectors leave out:
 * a large file, every byte value and malformed text. Operations that can fail return an optional,
 * so a missing file or bad input shows as an empty result and not as an exception.
 */
#include <gtest/gtest.h>

#include "IoTestUtil.h"
#include "engine/Crypto.h"
#include "engine/FileSystem.h"

namespace crypto_test {

namespace {

using engine::Crypto;

TEST(Crypto, Md5MatchesTheReferenceVectors) {
  struct Case {
    const char* input;
    const char* hex;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Crypto::Md5Hex(std::string_view(c.input)), c.hex) << c.input;
  }
  // The second argument selects upper-case digits; the digest itself is the same.
  EXPECT_EQ(Crypto::Md5Hex(std::string_view("abc"), true), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Crypto::Md5(std::vector<std::uint8_t>{}).size(), 16u);
}

TEST(Crypto, Md5OfAFileEqualsMd5OfItsBytes) {
  iotest::TempDir dir;
  // The odd byte at 12345 breaks the uniform run of q, so file data that was skipped or read out
  // of order around it would change the digest.
  std::string big(200000, 'q');
  big[12345] = 'x';
  ASSERT_TRUE(engine::FileSystem::WriteText(dir / "f.bin", big));
  EXPECT_EQ(Crypto::Md5HexOfFile(dir / "f.bin").value_or(""),
            Crypto::Md5Hex(std::string_view(big)));
  std::string error;
  // Failure is reported twice over: an empty result, and a text in the optional error argument.
  EXPECT_FALSE(Crypto::Md5HexOfFile(dir / "missing", false, &error));
  EXPECT_FALSE(error.empty());
}

TEST(Crypto, Base64MatchesTheStandardVectorsBothWays) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // The inputs grow from 0 to 6 bytes and so meet each remainder modulo 3: one byte left over ends
  // in "==", two in "=", none without padding.
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Crypto::Base64Encode(std::string_view(c.plain)), c.encoded);
    auto decoded = Crypto::Base64Decode(c.encoded);
    ASSERT_TRUE(decoded) << c.encoded;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
  }
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(all)).value(), all);
  // The bits 11111011 11111111 split into 62, 63 and 60, which encode as '+', '/' and '8'. This
  // pins the standard alphabet, not the URL one.
  EXPECT_EQ(Crypto::Base64Encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Crypto, Base64RejectsTextThatIsNotBase64) {
  // Covers missing padding, too much padding, a foreign character, data after padding, and spaces
  // or line ends, which are refused and not skipped.
  const char* bad[] = {
      "Zg", "Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9v", "Zm9v\n", "====", "Zm=v"};
  for (const char* text : bad) EXPECT_FALSE(Crypto::Base64Decode(text)) << text;
}

}  // namespace

}  // namespace crypto_test
