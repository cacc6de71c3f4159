// RoleMgr: the upload of the error log to the server.
//
// The log should never hold a secret; as a second guard the upload replaces the value of any
// key=value, key: value or "key":"value" whose key names a secret (a token, password, session
// key, ticket, verification code or identity card) and every identity number, wherever it
// stands, before the text leaves the device. The upload carries at most the last kMaxUploadLogBytes
// of the log, fewer when even that would not fit in one frame the server accepts.
#include <cctype>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/OutputLog.h"
#include "app/Utils.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Zip.h"
#include "features/role/RoleMgr.h"
#include "login/OnlineMgr.h"
#include "net/Manager.h"
#include "net/RoleMsg.h"

namespace {

constexpr std::size_t kReadChunk = 4096;
// The largest body the server reads in one frame: its receive buffer less the frame header.
constexpr std::size_t kMaxFrameBody = Net::Manager::kDefaultBufferCapacity - 8;
// CUploadLog's own bytes around the archive: isGm and the blob's length.
constexpr std::size_t kUploadLogOverhead = 1 + 4;

bool IsKeyChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
}

// A key names a secret: compared without case and without "_", "-", ".".
bool IsSecretKey(std::string_view key) {
  std::string k;
  for (char c : key)
    if (c != '_' && c != '-' && c != '.')
      k.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (k.empty()) return false;
  static const char* const kParts[] = {
      "token",      "password", "passwd",  "pwd",        "secret",           "ticket",
      "sessionkey", "loginkey", "authkey", "apikey",     "appkey",           "privatekey",
      "signkey",    "captcha",  "smscode", "verifycode", "verificationcode", "checkcode",
      "authcode",   "idcard",   "idnumber"};
  for (const char* part : kParts)
    if (k.find(part) != std::string::npos) return true;
  // The account service's session member is the session key.
  return k == "session" || k == "key";
}

// Where the value after a separator ends (one past), its start in *valueBegin; the value is
// empty when end == *valueBegin. A quoted value ("x", 'x', or \"x\" inside logged JSON text)
// keeps its quotes; an unquoted one runs to white space or a delimiter.
std::size_t ValueEnd(std::string_view line, std::size_t afterSep, std::size_t* valueBegin) {
  std::size_t i = afterSep;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string_view quote;
  if (i < line.size() && (line[i] == '"' || line[i] == '\'')) {
    quote = line.substr(i, 1);
  } else if (i + 1 < line.size() && line[i] == '\\' &&
             (line[i + 1] == '"' || line[i + 1] == '\'')) {
    quote = line.substr(i, 2);
  }
  if (!quote.empty()) {
    const std::size_t begin = i + quote.size();
    *valueBegin = begin;
    for (std::size_t j = begin; j < line.size(); ++j) {
      if (line.compare(j, quote.size(), quote) == 0) return j;
      if (quote.size() == 1 && line[j] == '\\') ++j;  // an escaped character inside the value
    }
    return line.size();  // unterminated: the rest of the line is the value
  }
  *valueBegin = i;
  // A value that opens an object or a list is not a scalar to replace.
  static constexpr std::string_view kStops = " \t\r\n,;&\"'{}[]()<>";
  while (i < line.size() && kStops.find(line[i]) == std::string_view::npos) ++i;
  return i;
}

void ScrubLine(std::string_view line, std::string& out) {
  std::size_t copied = 0;
  for (std::size_t sep = 0; sep < line.size(); ++sep) {
    if (line[sep] != '=' && line[sep] != ':') continue;
    // The key: the name right before the separator, past spaces and its closing quote.
    std::size_t k = sep;
    while (k > copied && line[k - 1] == ' ') --k;
    while (k > copied && (line[k - 1] == '"' || line[k - 1] == '\'' || line[k - 1] == '\\')) --k;
    const std::size_t keyEnd = k;
    while (k > copied && IsKeyChar(line[k - 1])) --k;
    if (!IsSecretKey(line.substr(k, keyEnd - k))) continue;
    std::size_t valueBegin = 0;
    const std::size_t valueEnd = ValueEnd(line, sep + 1, &valueBegin);
    if (valueEnd == valueBegin) continue;
    out.append(line.substr(copied, valueBegin - copied));
    out.append("***");
    copied = valueEnd;
    sep = valueEnd - 1;
  }
  out.append(line.substr(copied));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAlnum(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Replaces every identity number, wherever it stands: a run of exactly 18 or 15 digits, or of
// 17 digits followed by the check letter X (not followed by another letter or digit).
std::string ScrubIdentityNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    std::size_t run = end - i;
    if (run == 17 && end < text.size() && (text[end] == 'X' || text[end] == 'x') &&
        (end + 1 == text.size() || !IsAlnum(text[end + 1]))) {
      ++end;
      run = 18;
    }
    if (run == 15 || run == 18)
      out.append("***");
    else
      out.append(text.substr(i, end - i));
    i = end;
  }
  return out;
}

// The last `maxBytes` of the file from a line start (the whole file when it is smaller);
// nothing when it cannot be read.
std::optional<std::string> ReadTail(const std::string& path, std::size_t maxBytes,
                                    std::int64_t* fileSize) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string text;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  *fileSize = size;
  ok = ok && size >= 0;
  const bool cut = ok && static_cast<std::size_t>(size) > maxBytes;
  if (ok) ok = std::fseek(f, cut ? size - static_cast<long>(maxBytes) : 0, SEEK_SET) == 0;
  char buf[kReadChunk];
  while (ok) {
    std::size_t n = std::fread(buf, 1, sizeof buf, f);
    if (n == 0) {
      ok = std::ferror(f) == 0;
      break;
    }
    text.append(buf, n);
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  if (cut) {
    // The first line was cut: drop it whole rather than send a part of it.
    const std::size_t nl = text.find('\n');
    text.erase(0, nl == std::string::npos ? text.size() : nl + 1);
  }
  return text;
}

// Keeps the last `maxBytes` of the text from a line start.
void KeepTail(std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  const std::size_t from = text.size() - maxBytes;
  const std::size_t nl = text.find('\n', from == 0 ? 0 : from - 1);
  text.erase(0, nl == std::string::npos ? text.size() : nl + 1);
}

// Resumes the log writer however the upload ends.
struct WriterPause {
  WriterPause() {
    if (OutputLog* out = OutputLog::Ins()) out->stop();
  }
  ~WriterPause() {
    if (OutputLog* out = OutputLog::Ins()) out->restart();
  }
  WriterPause(const WriterPause&) = delete;
  WriterPause& operator=(const WriterPause&) = delete;
};

}  // namespace

std::string RoleMgr::ScrubLogSecrets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    ScrubLine(text.substr(start, end - start), out);
    start = end;
  }
  return ScrubIdentityNumbers(out);
}

bool RoleMgr::UploadLog(bool isGm) {
  WriterPause pause;
  const std::string dir = Utils::PersistentDataPath();
  const std::string logPath = dir + "/log.txt";
  const std::string zipPath = dir + "/log.zip";
  try {
    if (!engine::FileSystem::Exists(logPath)) {
      engine::Log::Error("OnlineMgr.UploadLog file not exist");
      return false;
    }
    std::int64_t fileSize = 0;
    std::optional<std::string> read = ReadTail(logPath, kMaxUploadLogBytes, &fileSize);
    if (!read) {
      engine::Log::Error("[RoleMgr.UploadLog] cannot read " + logPath);
      return false;
    }
    bool capped = read->size() < static_cast<std::size_t>(fileSize);
    std::string text = ScrubLogSecrets(*read);
    std::vector<std::uint8_t> zipped;
    for (;;) {
      if (!engine::FileSystem::Delete(zipPath)) {
        engine::Log::Error("[RoleMgr.UploadLog] cannot delete " + zipPath);
        return false;
      }
      engine::ZipWriter writer;
      writer.AddText("log.txt", text);
      std::string error;
      if (!writer.WriteTo(zipPath, &error)) {
        engine::Log::Error("[RoleMgr.UploadLog] " + error);
        engine::FileSystem::Delete(zipPath);
        return false;
      }
      std::optional<std::vector<std::uint8_t>> bytes = engine::FileSystem::ReadBytes(zipPath);
      engine::FileSystem::Delete(zipPath);
      if (!bytes) {
        engine::Log::Error("[RoleMgr.UploadLog] cannot read " + zipPath);
        return false;
      }
      if (bytes->size() + kUploadLogOverhead <= kMaxFrameBody || text.empty()) {
        zipped = std::move(*bytes);
        break;
      }
      // Text that hardly compresses: send a shorter tail rather than a frame the server drops.
      KeepTail(text, text.size() / 2);
      capped = true;
    }
    if (zipped.size() + kUploadLogOverhead > kMaxFrameBody) {
      engine::Log::Error("[RoleMgr.UploadLog] the archive does not fit in a frame");
      return false;
    }
    if (capped)
      engine::Log::Info("[RoleMgr.UploadLog] the log holds " + std::to_string(fileSize) +
                        " bytes; its last lines are sent");

    role::msg::CUploadLog msg;
    msg.isGm = isGm;
    msg.logzip = Share::Octets(zipped, Share::Octets::kDefaultCapacity);
    if (isGm) {
      OnlineMgr::Ins().Send(msg);
    } else {
      OnlineMgr::Ins().Send<role::msg::SUploadLog>(msg);
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "[RoleMgr.UploadLog]");
  } catch (...) {
    engine::Log::Exception("[RoleMgr.UploadLog] unknown exception");
  }
  engine::FileSystem::Delete(zipPath);
  return false;
}
