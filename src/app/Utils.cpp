/*
 * Implements the queue, path, digest, compression, parsing and number helpers of Utils on three
 * process-wide objects: a callback queue, a data path and a random generator. Callbacks are posted
 * to the queue and wait there until Update drains it, which it does only once IsInited reports
 * true. The path builders read the data path on each call, so it has to be set before they are
 * used. Both list parsers cut text with Split and convert items with ParseInt32, but they treat
 * empty and malformed items differently. The growth formulas depend on their arguments alone.
 */
#include "app/Utils.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <iostream>

#include "engine/Log.h"
#include "engine/CallbackQueue.h"
#include "config/ItemTables.h"
#include "config/Records.h"
#include "engine/Crypto.h"
#include "engine/FileSystem.h"
#include "engine/Gzip.h"
#include "engine/Resets.h"
#include "engine/Text.h"

namespace {
// Built on the first call, and C++ makes that initialisation thread-safe, so a first post from any
// thread finds a constructed queue.
CallbackQueue& UtilityQueue() {
  static CallbackQueue queue("Utils.Update");
  return queue;
}

std::string& DataPath() {
  static std::string path;
  return path;
}

std::mt19937& Generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

// The pieces are views into s, so its storage must outlive them. "a;;b;" gives "a", "", "b", ""
// when empty pieces are kept and "a", "b" when they are dropped; empty text gives one empty piece
// or none.
std::vector<std::string_view> Split(std::string_view s, char sep, bool dropEmpty) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    std::string_view piece = s.substr(start, pos == std::string_view::npos ? s.npos : pos - start);
    if (!(dropEmpty && piece.empty())) out.push_back(piece);
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return out;
}

enum class ParseResult { Ok, Format, Range };

// A decimal 32-bit integer with optional surrounding blanks and sign.
ParseResult ParseInt32(std::string_view text, int& out) {
  std::string_view t = engine::text::Trim(text);
  if (t.empty()) return ParseResult::Format;
  bool neg = false;
  if (t[0] == '+' || t[0] == '-') {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return ParseResult::Format;
  std::int64_t v = 0;
  bool overflow = false;
  // The scan goes on after an overflow so that a later bad character still decides the result:
  // "99999999999x" is Format, not Range.
  for (char c : t) {
    if (c < '0' || c > '9') return ParseResult::Format;
    if (!overflow) {
      v = v * 10 + (c - '0');
      // The limit is the magnitude of INT32_MIN, one above INT32_MAX, because the sign is applied
      // later. Accumulation stops once it is passed, so v never exceeds 21474836489 and cannot
      // overflow 64 bits.
      if (v > 2147483648LL) overflow = true;
    }
  }
  if (neg) v = -v;
  // 2147483648 passes the loop but is Range here without a minus sign; with one it is exactly
  // INT32_MIN and accepted.
  if (overflow || v > INT32_MAX || v < INT32_MIN) return ParseResult::Range;
  // Written on success only; after Format or Range the caller's variable keeps its old value.
  out = static_cast<int>(v);
  return ParseResult::Ok;
}
}  // namespace

// --- Utility queue ---------------------------------------------------------------------------

void Utils::AddMainThreadFunc(VoidDelegate func) {
  UtilityQueue().Post(std::move(func));
}

void Utils::Update() {
  // Callbacks posted before Init stay queued for a later call.
  if (!IsInited()) return;
  if (UtilityQueue().LooksEmpty()) return;
  UtilityQueue().Drain();
}

size_t Utils::QueuedCount() {
  return UtilityQueue().Count();
}

// The random generator is not touched, so a seeded sequence continues across a reset.
void Utils::Reset() {
  ResetUtilsObject();
  UtilityQueue().Clear();
  DataPath().clear();
}
const engine::Resets::Entry kResetEntry("Utils", engine::Resets::kApp, &Utils::Reset);

// --- Paths -----------------------------------------------------------------------------------

const std::string& Utils::PersistentDataPath() {
  return DataPath();
}

void Utils::SetPersistentDataPath(std::string path) {
  DataPath() = std::move(path);
}

std::string Utils::GetDataLocalFilePath(std::string_view relPath) {
  return DataPath() + "/" + std::string(relPath);
}

std::string Utils::GetWWWDataLocalFilePath(std::string_view relPath) {
  return GetDataLocalFilePath(relPath);
}

std::string Utils::GetWWWLocalFilePath(std::string_view relPath) {
  return engine::FileSystem::PackageDir().string() + "/" + std::string(relPath);
}

std::string Utils::GetIconImagePath(std::string_view name) {
  return "res/platform/icon/" + std::string(name) + ".ab";
}

// --- Digest and compression --------------------------------------------------------------------

std::string Utils::Md5Sum(std::string_view input) {
  // Each character outside 7-bit ASCII becomes one "?": a UTF-8 lead byte gives the "?", its
  // continuation bytes are dropped.
  std::string ascii;
  // Each input byte adds at most one character, so this capacity is enough.
  ascii.reserve(input.size());
  for (unsigned char c : input) {
    if (c < 0x80)
      ascii.push_back(static_cast<char>(c));
    else if (c >= 0xC0)
      ascii.push_back('?');
    else if (c < 0xC0 && (ascii.empty() || ascii.back() != '?'))
      ascii.push_back('?');  // a stray continuation byte counts as a character of its own
  }
  return engine::Crypto::Md5Hex(ascii, true);
}

std::string Utils::CompressString(std::string_view input) {
  return engine::Crypto::Base64Encode(engine::Gzip::Compress(input));
}

std::string Utils::DecompressString(std::string_view input) {
  auto bytes = engine::Crypto::Base64Decode(input);
  if (!bytes) throw std::invalid_argument("[Utils.DecompressString] input is not Base64");
  std::string error;
  auto plain = engine::Gzip::Decompress(*bytes, &error);
  if (!plain) throw std::invalid_argument("[Utils.DecompressString] " + error);
  return std::string(plain->begin(), plain->end());
}

// --- Parsers ---------------------------------------------------------------------------------

std::optional<std::map<int, int>> Utils::GetArrayStringToDic(std::string_view str) {
  if (str.empty()) return std::nullopt;
  std::map<int, int> dic;
  // Dropping empty pieces makes stray separators harmless: "1,2;;1,3;" gives {1: 5}, and ";" alone
  // gives an empty map rather than nullopt.
  for (std::string_view piece : Split(str, ';', true)) {
    auto parts = Split(piece, ',', true);
    if (parts.size() != 2) {
      engine::Log::Error("GetArrayStringToDic items is error");
      continue;
    }
    int key = 0, value = 0;
    for (int i = 0; i < 2; ++i) {
      int& dst = i == 0 ? key : value;
      switch (ParseInt32(parts[i], dst)) {
        case ParseResult::Ok:
          break;
        case ParseResult::Format:
          // One bad number abandons the whole call, including pairs already summed. A blank part
          // such as the first in " ,5" counts as a part and ends up here.
          throw std::invalid_argument("Input string was not in a correct format.");
        case ParseResult::Range:
          throw std::out_of_range("Value was either too large or too small for an Int32.");
      }
    }
    auto it = dic.find(key);
    // A repeated key adds to its sum. The addition runs in 64 bits to avoid signed overflow, and
    // the cast back wraps a sum outside 32 bits.
    if (it != dic.end())
      it->second = static_cast<int>(static_cast<std::int64_t>(it->second) + value);
    else
      dic.emplace(key, value);
  }
  return dic;
}

std::optional<std::vector<std::vector<int>>> Utils::ParseArrayInt(std::string_view input) {
  if (input.empty()) return std::nullopt;
  std::vector<std::vector<int>> out;
  // Empty pieces and items are kept so that positions stay aligned: "1,2;;3" gives {1, 2}, {0},
  // {3}, and a trailing ";" adds one more {0}.
  for (std::string_view piece : Split(input, ';', false)) {
    auto items = Split(piece, ',', false);
    std::vector<int> arr(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
      switch (ParseInt32(items[i], arr[i])) {
        case ParseResult::Ok:
          break;
        case ParseResult::Format:
          std::cout << "Input string was not in a correct format." << std::endl;
          arr[i] = 0;
          break;
        case ParseResult::Range:
          throw std::out_of_range("Value was either too large or too small for an Int32.");
      }
    }
    out.push_back(std::move(arr));
  }
  return out;
}

// --- Numbers ---------------------------------------------------------------------------------

float Utils::GetQuadraticValueF(float coef2, float coef1, float coef0, int v) {
  float x = static_cast<float>(v);
  float t = (coef2 * x) * x;
  float u = coef1 * x;
  return coef0 + (t + u);
}

int Utils::GetQuadraticValue(float coef2, float coef1, float coef0, int v) {
  float s = GetQuadraticValueF(coef2, coef1, coef0, v);
  // Adding 0.5 before truncating rounds positive sums to the nearest integer, halves up: 2.5 gives
  // 3, 2.4 gives 2.
  return static_cast<int>(std::trunc(s + 0.5f));
}

double Utils::GetQuadraticValueLF(float coef2, float coef1, float coef0, int v) {
  // Widening before the arithmetic avoids the float rounding of intermediate results that
  // GetQuadraticValueF has.
  double x = static_cast<double>(v);
  return (x * static_cast<double>(coef2)) * x + x * static_cast<double>(coef1) +
         static_cast<double>(coef0);
}

int Utils::GetQuadraticValue(const cfg::QuadraticCoef& c, int v) {
  return GetQuadraticValue(c.coef2, c.coef1, c.coef0, v);
}
float Utils::GetQuadraticValueF(const cfg::QuadraticCoef& c, int v) {
  return GetQuadraticValueF(c.coef2, c.coef1, c.coef0, v);
}
double Utils::GetQuadraticValueLF(const cfg::QuadraticCoef& c, int v) {
  return GetQuadraticValueLF(c.coef2, c.coef1, c.coef0, v);
}

// Compares a fixed amount a with a quadratic in level b, both scaled by f. With coefficients 1, 2,
// 3, level 10, extraCoef0 100, extraCoef1 0.5 and scale 1, f is 1.5, a is 150 and b is 123 * 1.5 =
// 184.5; func 0 takes the larger and gives 185, any other func takes the smaller and gives 150.
int Utils::getExp(int func, float coef2, float coef1, float coef0, float extraCoef0,
                  float extraCoef1, int level, float scale) {
  float f = extraCoef1 * scale + 1.0f;
  float L = static_cast<float>(level);
  float q = coef0 + ((coef2 * L) * L + coef1 * L);
  float a = extraCoef0 * f;
  float b = q * f;
  if (func == 0) return static_cast<int>(std::trunc((a > b ? a : b) + 0.5f));
  int r = static_cast<int>(std::trunc((a < b ? a : b) + 0.5f));
  // The minimum of 1 applies to this branch only; func 0 can return 0 or less.
  return r < 1 ? 1 : r;
}

int Utils::getExp(const cfg::ExpCoefs& e, int level, float scale) {
  return getExp(e.func, e.quadraticCoef.coef2, e.quadraticCoef.coef1, e.quadraticCoef.coef0,
                e.extraCoef0, e.extraCoef1, level, scale);
}

int Utils::Random(int min, int max) {
  if (min > max) throw std::invalid_argument("[Utils.Random] min is greater than max");
  // The distribution below needs min <= max - 1, so equal bounds must return first. Shuffle relies
  // on this for a one-item list, where it asks for Random(0, 0).
  if (min == max) return min;
  // The distribution includes both ends, hence max - 1.
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(Generator());
}

void Utils::SeedRandom(std::uint32_t seed) {
  Generator().seed(seed);
}
