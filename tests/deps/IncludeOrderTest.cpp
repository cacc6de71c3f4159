// Reads the library order of docs/Libraries.md and checks the sources against it: every
// #include "x/..." in src/ and every link of a library in src/CMakeLists.txt reaches only its own
// library and those of lower lines. Every feature stands on the one line `features/*`, so a
// feature that includes or links another is a fault like any other.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace include_order_test {

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = CLIENT_SOURCE_DIR;
// The line that holds every feature folder.
const std::string kFeatures = "features/*";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Library name -> its line in the order (0 is the lowest).
std::map<std::string, int> ReadLevels(const std::string& doc) {
  std::istringstream in(doc);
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

// The line of a library folder; -1 for one that is not in the order.
int LevelOf(const std::string& lib, const std::map<std::string, int>& levels) {
  auto it = levels.find(lib);
  if (it != levels.end()) return it->second;
  if (lib.rfind("features/", 0) == 0) {
    it = levels.find(kFeatures);
    if (it != levels.end()) return it->second;
  }
  return -1;
}

// "features/role/RoleMgr.h" -> "features/role"; "engine/ui/Layout.h" -> "engine"; a path
// outside the libraries (a system or test header) -> "".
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

// One library's own line in src/CMakeLists.txt: its target, its folder and what it links.
struct LinkLine {
  std::string target;
  std::string dir;
  std::vector<std::string> links;
};

// The client_library(name dir links...) calls and the target_link_libraries(name ...) calls of
// a CMake file, comments removed; a call may span lines. target_link_libraries adds to the
// links of a library declared by client_library.
std::vector<LinkLine> ReadLinkLines(const std::string& cmake) {
  std::string text;
  std::istringstream in(cmake);
  std::string line;
  while (std::getline(in, line)) text += line.substr(0, line.find('#')) + "\n";
  const std::regex call(R"re(\b(client_library|target_link_libraries)\s*\(([^)]*)\))re");
  std::vector<LinkLine> lines;
  std::map<std::string, std::size_t> byTarget;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator();
       ++it) {
    std::istringstream words((*it)[2].str());
    std::vector<std::string> args;
    std::string word;
    while (words >> word)
      if (word != "PUBLIC" && word != "PRIVATE" && word != "INTERFACE") args.push_back(word);
    if ((*it)[1] == "client_library") {
      if (args.size() < 2) continue;
      byTarget[args[0]] = lines.size();
      lines.push_back({args[0], args[1], {args.begin() + 2, args.end()}});
    } else if (!args.empty() && byTarget.count(args[0])) {
      auto& links = lines[byTarget[args[0]]].links;
      links.insert(links.end(), args.begin() + 1, args.end());
    }
  }
  return lines;
}

// The links that break the order; a link to anything but a library of the list (a system
// package, a variable) is not the order's business.
std::vector<std::string> LinkFaults(const std::vector<LinkLine>& lines,
                                    const std::map<std::string, int>& levels) {
  std::map<std::string, std::string> dirOf;
  for (const auto& l : lines) dirOf[l.target] = l.dir;
  std::vector<std::string> faults;
  for (const auto& l : lines) {
    int level = LevelOf(l.dir, levels);
    if (level < 0) {
      faults.push_back(l.target + " (" + l.dir + ") is not in the library order");
      continue;
    }
    for (const auto& link : l.links) {
      auto dir = dirOf.find(link);
      if (dir == dirOf.end()) continue;
      int linked = LevelOf(dir->second, levels);
      if (linked >= level)
        faults.push_back(l.target + " (" + l.dir + ") links " + link + " (" + dir->second +
                         "), which is not on a lower line");
    }
  }
  return faults;
}

TEST(IncludeOrderTest, EveryIncludeFollowsTheLibraryOrder) {
  auto levels = ReadLevels(ReadFile(kRoot / "docs/Libraries.md"));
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
    int level = LevelOf(lib, levels);
    if (level < 0) {
      faults.push_back("src/" + rel + " (" + lib + ") is in no library of the order");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      std::string target = LibraryOf(m[1].str(), levels);
      if (target.empty() || target == lib) continue;
      if (LevelOf(target, levels) >= level)
        faults.push_back("src/" + rel + ":" + std::to_string(number) + " (" + lib + ") includes " +
                         m[1].str() + " (" + target + "), which is not on a lower line");
    }
  }
  EXPECT_GT(files, 100);
  for (const auto& f : faults) ADD_FAILURE() << f;
}

TEST(IncludeOrderTest, EveryLibraryLinksOnlyLowerLines) {
  auto levels = ReadLevels(ReadFile(kRoot / "docs/Libraries.md"));
  ASSERT_GE(levels.size(), 8u) << "no library order found in docs/Libraries.md";
  auto lines = ReadLinkLines(ReadFile(kRoot / "src/CMakeLists.txt"));
  EXPECT_GE(lines.size(), 10u) << "no client_library lines found in src/CMakeLists.txt";
  for (const auto& f : LinkFaults(lines, levels)) ADD_FAILURE() << "src/CMakeLists.txt: " << f;
}

// The link check on small files of its own: what it reads and what it reports.
TEST(IncludeOrderTest, TheLinkCheckFindsEachKindOfFault) {
  const auto levels = ReadLevels("```levels\nengine\nui audio\nfeatures/*\nclient\n```\n");
  struct Case {
    const char* name;
    const char* cmake;
    std::vector<std::string> faults;
  };
  const std::vector<Case> cases = {
      {"links to lower lines and to packages pass",
       "client_library(engine engine Threads::Threads ${LIB})\n"
       "client_library(ui ui engine)\n"
       "client_library(root client ui engine)\n",
       {}},
      {"a link on the same line",
       "client_library(ui ui)\nclient_library(audio audio ui)\n",
       {"audio (audio) links ui (ui), which is not on a lower line"}},
      {"a feature linking another feature",
       "client_library(features_role features/role)\n"
       "client_library(features_world features/world features_role)\n",
       {"features_world (features/world) links features_role (features/role), which is not on "
        "a lower line"}},
      {"a call over several lines, a comment and a later target_link_libraries",
       "client_library(engine engine)\n"
       "client_library(ui ui  # the root comes later ) root\n"
       "  engine)\n"
       "client_library(root client ui)\n"
       "target_link_libraries(engine PUBLIC ui)\n",
       {"engine (engine) links ui (ui), which is not on a lower line"}},
      {"a library outside the order",
       "client_library(tools tools)\n",
       {"tools (tools) is not in the library order"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LinkFaults(ReadLinkLines(c.cmake), levels), c.faults) << c.name;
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

}  // namespace include_order_test
