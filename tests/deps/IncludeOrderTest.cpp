// Reads every #include "x/..." in src/ and checks it against the library order of
// docs/Libraries.md: a library includes only its own headers and those of lower lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = CLIENT_SOURCE_DIR;

// Library name -> its line in the order (0 is the lowest).
std::map<std::string, int> ReadLevels() {
  std::ifstream in(kRoot / "docs/Libraries.md");
  std::map<std::string, int> levels;
  std::string line;
  bool inBlock = false;
  int level = 0;
  while (std::getline(in, line)) {
    if (!inBlock) {
      inBlock = line == "```levels";
      continue;
    }
    if (line == "```") break;
    std::istringstream words(line);
    std::string name;
    while (words >> name) levels[name] = level;
    ++level;
  }
  return levels;
}

// "features/role/RoleMgr.h" -> "features/role"; "engine/ui/Layout.h" -> "engine".
std::string LibraryOf(const std::string& path, const std::map<std::string, int>& levels) {
  auto slash = path.find('/');
  if (slash == std::string::npos) return {};
  std::string first = path.substr(0, slash);
  if (first == "features") {
    auto second = path.find('/', slash + 1);
    return second == std::string::npos ? std::string() : path.substr(0, second);
  }
  return levels.count(first) ? first : std::string();
}

TEST(IncludeOrderTest, EveryIncludeFollowsTheLibraryOrder) {
  auto levels = ReadLevels();
  ASSERT_GE(levels.size(), 8u) << "no library order found in docs/Libraries.md";
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> faults;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::string rel = fs::relative(entry.path(), kRoot / "src").generic_string();
    std::string lib = LibraryOf(rel, levels);
    if (lib.empty()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      std::string target = LibraryOf(m[1].str(), levels);
      if (target.empty() || target == lib) continue;
      if (levels.at(target) >= levels.at(lib))
        faults.push_back("src/" + rel + ":" + std::to_string(number) + " (" + lib +
                         ") includes " + m[1].str() + " (" + target + ")");
    }
  }
  EXPECT_GT(files, 100);
  for (const auto& f : faults) ADD_FAILURE() << f;
}

// The socket library is compiled by the network library's own sources only: a header or source
// of src/ outside src/net and src/engine that includes <asio...>, or a header that (through any
// chain) does, would bring its more than a thousand headers into every source that includes it.
TEST(IncludeOrderTest, NothingAboveTheNetworkLibraryPullsInTheSocketLibrary) {
  const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const std::regex socket(R"re(^\s*#\s*include\s*<asio[./>])re");
  std::map<std::string, std::vector<std::string>> includes;  // file -> headers of src/
  std::set<std::string> pulls;                               // files that reach asio
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::string rel = fs::relative(entry.path(), kRoot / "src").generic_string();
    std::ifstream in(entry.path());
    std::string line;
    auto& list = includes[rel];
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_search(line, socket)) pulls.insert(rel);
      if (std::regex_search(line, m, quoted)) list.push_back(m[1].str());
    }
  }
  ASSERT_GT(includes.size(), 100u);
  // Through every chain: a file that includes a header that reaches asio reaches it too.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [file, list] : includes) {
      if (pulls.count(file)) continue;
      for (const auto& target : list) {
        if (!pulls.count(target)) continue;
        pulls.insert(file);
        grew = true;
        break;
      }
    }
  }
  for (const auto& file : pulls) {
    if (file.rfind("net/", 0) == 0 || file.rfind("engine/", 0) == 0) continue;
    ADD_FAILURE() << "src/" << file << " pulls in the socket library";
  }
}

}  // namespace
