#pragma once
// Small helpers of the scenario tests that run the client with the local servers: a fresh
// folder under the system's temporary folder, whole files read and written, a text's
// occurrences replaced, and the port a local server announces on its first line.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace scenario {

// A new empty folder named prefix + six random characters; empty when none could be made.
inline std::filesystem::path TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) return {};
  return buf.data();
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the whole file, making its folder first.
inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The port of a local server's first line ("... listening on [http://]127.0.0.1:PORT"); 0 when
// no such line came before the deadline.
inline int ListeningPort(ClientProcess& server) {
  auto line = server.WaitForLine("listening on");
  if (!line) return 0;
  std::smatch m;
  if (!std::regex_search(*line, m, std::regex(R"(127\.0\.0\.1:(\d+))"))) return 0;
  return std::stoi(m[1]);
}

}  // namespace scenario
