// Reads the strings-table ids that the sources speak or show and checks that the sample
// package's strings table (data/sample/tables/Strings.json) has a text for each, so the sample
// client never says an empty sentence where a panel or manager means to say something.
//
// A text id reaches the sources in three ways, and each is read here:
// - a constant (static constexpr int TTS_... / TXT_... = id, or any int constant handed straight
//   to Utils::GetString / GetTTSText) that some code uses; a constant declared and never used
//   is not spoken and needs no text;
// - a first id that the code counts on from (TTS_GIFTCODE_SUCCEED + result): each such constant
//   must have its run in kRuns, which gives how many ids follow it (in the class that counts on
//   it; a constant of the same name in another class is one id);
// - a first id of a run that a name helper looks a code up in (Run(code, lo, hi, TTS_...): the
//   ids from the constant's for the codes lo..hi);
// - the literal ids of the few text tables written as numbers (kLiteralTables).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/TableJson.h"
#include "config/CfgManager.h"
#include "config/TableCatalog.h"
#include "config/TextTables.h"

namespace sample_texts_test {

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = CLIENT_SOURCE_DIR;

// Constants the code counts on from, and the length of each run (the constant's own id is the
// first of it).
const std::map<std::string, int> kRuns = {
    {"TTS_WEIXIN_ERR_CODE_1", 6},         // WeChat login errors -1 .. -6
    {"TTS_GIFTCODE_SUCCEED", 7},          // gift-code results 0 .. 6
    {"TTS_EXP", 7},                       // the single rank's themes 0 .. 6
    {"TTS_KONGFUSOUL_QUALITY_FIRST", 4},  // kongfu-soul qualities 1 .. 4
    {"TTS_ROOM_QUALITY_FIRST", 4},        // room qualities 0 .. 3
    {"TTS_NUM_ONE", 6},                   // the agreement sections' menu entries
    {"TTS_ONE", 6},                       // the agreement sections
    {"TTS_SIX", 1},                       // the last of them, the run's bound
    {"TTS_SERVER_STATUS_0", 4},           // server statuses 0 .. 3
    {"TTS_POLITICS", 5},                  // the voice report reasons 0 .. 4
    {"TTS_CHANGE_SUCCESS", 7},            // permit rebinding codes 0 .. 6
    {"TTS_TIP_NORMAL_BANQUET", 3},        // the tavern's banquets 0 .. 2
    {"TTS_TIP_ONE_BANQUET", 3},           // the tavern's banquets held 0 .. 2
    {"TTS_APPLY_SUCCESS", 7},             // the couples' application results 0 .. 6
    {"TTS_GOSPOUSE_NUMISWRONG", 4},       // the couples' venue refusals 0 .. 3
    {"TTS_MENUTYPE_APPLYFIGHT", 6},       // the couples lobby's main entries
    {"TTS_SIXTEEN", 4},                   // the couples lobby's stages 16, 8, 4, 2
    {"TTS_WINLOSE", 5},                   // the siege's first five rule topics
    {"TTS_WINLOSE_EXPLAIN", 5},           // their explanations
};

// Constants named like text ids that are something else: the grid levels of the settings and
// agreement menus.
const std::set<std::string> kNotTexts = {"TTS_MENU_LEVEL", "TTS_SUB_MENU_LEVEL"};

// Text tables written as literal ids: the file, and the pattern whose first group is an id.
struct LiteralTable {
  const char* file;
  const char* pattern;
};
const LiteralTable kLiteralTables[] = {
    // The server's error codes and their texts: {code, text} pairs.
    {"src/features/recharge/notice/NoticeManager.cpp", R"(\{\d+,\s*(\d{5})\})"},
    // The main menu's text map: put(category, entry, id) and {entry, id} pairs, the category
    // names in the menu's own source and each sub-menu's texts in the source of its category.
    {"src/features/world_menus/MainPanel.cpp", R"(put\([^;]*?,\s*(\d+)\))"},
    {"src/features/world_menus/MainPanelSociality.cpp", R"(put\([^;]*?,\s*(\d+)\))"},
    {"src/features/world_menus/MainPanelActivity.cpp", R"(put\([^;]*?,\s*(\d+)\))"},
    {"src/features/world_menus/MainPanelActivity.cpp", R"(\{\w+::\w+,\s*(\d+)\})"},
    {"src/features/world_menus/MainPanelImprovement.cpp", R"(put\([^;]*?,\s*(\d+)\))"},
    {"src/features/world_menus/MainPanelImprovement.cpp", R"(\{\w+::\w+,\s*(\d+)\})"},
    {"src/features/world_menus/MainPanelTrade.cpp", R"(put\([^;]*?,\s*(\d+)\))"},
    {"src/features/world_menus/MainPanelTrade.cpp", R"(\{\w+::\w+,\s*(\d+)\})"},
    {"src/features/world_menus/MainPanelRunActivity.cpp", R"(put\([^;]*?,\s*(\d+)\))"},
    {"src/features/world_menus/MainPanelRunActivity.cpp", R"(\{\w+::\w+,\s*(\d+)\})"},
    {"src/features/world_menus/MainPanelSystem.cpp", R"(put\([^;]*?,\s*(\d+)\))"},
    {"src/features/world_menus/MainPanelSystem.cpp", R"(\{\w+::\w+,\s*(\d+)\})"},
    // The general panel's names, advice and grades.
    {"src/features/world_menus/GeneralPanel.cpp",
     R"(constexpr int k\w+\[[^\]]*\] = \{([\d,\s]+)\})"},
    // The home's decoration kinds and buddy properties, by code.
    {"src/features/home/HomeNames.cpp", R"(kIds = \{([\d,\s]+)\})"},
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The text without its comments and string literals, so that a name in a comment neither
// counts as a use nor as a definition.
std::string Code(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
      out += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
      out += ' ';
    } else if (text[i] == '"' || text[i] == '\'') {
      const char quote = text[i];
      out += quote;
      out += quote;
      for (++i; i < text.size() && text[i] != quote; ++i)
        if (text[i] == '\\') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// One source file, read once: its code and the names in it.
struct Source {
  std::string file;  // relative to the root
  std::string stem;  // the class the file belongs to: "MainPanelTrade.cpp" -> "MainPanel..."
  std::string code;
  std::multiset<std::string> names;    // every identifier, and every "Class::name"
  std::multiset<std::string> defined;  // names given a number here: NAME = 12;
  std::set<std::string> countedOn;     // names added to or subtracted from: NAME + i
};

const std::regex kIdentifier(R"([A-Za-z_]\w*(?:::[A-Za-z_]\w*)*)");
const std::regex kNumbered(R"(\b([A-Za-z_]\w*)\s*=\s*\d+\s*;)");
const std::regex kCountedOn(R"(\b([A-Z][A-Z0-9_]+)\s*[-+]|[-+]\s*(?:\w+::)*([A-Z][A-Z0-9_]+)\b)");

std::vector<Source> ReadSources() {
  std::vector<Source> out;
  for (const auto& e : fs::recursive_directory_iterator(kRoot / "src")) {
    const auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    Source s{fs::relative(e.path(), kRoot).generic_string(),
             e.path().stem().string(),
             Code(ReadFile(e.path())),
             {},
             {},
             {}};
    for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), kIdentifier);
         it != std::sregex_iterator(); ++it) {
      const std::string token = it->str();
      s.names.insert(token);
      const size_t last = token.rfind("::");
      if (last != std::string::npos) {
        s.names.insert(token.substr(last + 2));
        // "A::B::NAME" is also "B::NAME".
        const size_t before = token.rfind("::", last - 1);
        if (before != std::string::npos) s.names.insert(token.substr(before + 2));
      }
    }
    for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), kNumbered);
         it != std::sregex_iterator(); ++it)
      s.defined.insert((*it)[1]);
    for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), kCountedOn);
         it != std::sregex_iterator(); ++it)
      s.countedOn.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    out.push_back(std::move(s));
  }
  return out;
}

struct Constant {
  std::string name;
  int id;
  const Source* source;
};

// Whether the constant is used: its name outside its definition, in a file of its own class
// (MainPanel.h's constants in MainPanelTrade.cpp) or qualified by its class anywhere.
bool IsUsed(const Constant& c, const std::vector<Source>& sources) {
  const std::string qualified = c.source->stem + "::" + c.name;
  for (const Source& s : sources) {
    const bool own = s.stem.rfind(c.source->stem, 0) == 0;
    if (own ? s.names.count(c.name) > s.defined.count(c.name) : s.names.count(qualified) > 0)
      return true;
  }
  return false;
}

class SampleTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sources = ReadSources();
    std::ifstream in(kRoot / "data/sample/tables/Strings.json");
    ASSERT_TRUE(in) << "no sample strings table";
    cfg::CfgManager::Loaders();  // the catalog of every table
    const cfg::TableInfo* table = cfg::TableCatalog::Instance().FindClass("Strings");
    ASSERT_NE(table, nullptr);
    cfg::Strings::Load(tools::TableJson::Encode(*table, tools::TableJson::Json::parse(in)));
  }
  void TearDown() override { cfg::Strings::Reset(); }

  static bool HasText(int id) {
    const cfg::Strings* row = cfg::Strings::Get(id);
    return row != nullptr && !row->content.empty();
  }

  // Every int constant named like a text id, or handed straight to a text call.
  std::vector<Constant> TextConstants() const {
    std::set<std::string> handed;
    const std::regex call(R"((?:GetString|GetTTSText)\(\s*(?:\w+::)*([A-Z][A-Z0-9_]+)\b)");
    for (const Source& s : sources)
      for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), call);
           it != std::sregex_iterator(); ++it)
        handed.insert((*it)[1]);
    std::vector<Constant> out;
    const std::regex def(R"(constexpr\s+(?:std::)?int(?:32_t)?\s+([A-Za-z_]\w*)\s*=\s*(\d+)\s*;)");
    for (const Source& s : sources)
      for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), def);
           it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        const bool named = name.rfind("TTS_", 0) == 0 || name.rfind("TXT_", 0) == 0;
        if ((!named && !handed.count(name)) || kNotTexts.count(name)) continue;
        out.push_back({name, std::stoi((*it)[2]), &s});
      }
    return out;
  }

  std::vector<Source> sources;
};

TEST_F(SampleTextsTest, EveryTextIdTheSourcesUseHasASampleText) {
  const std::vector<Constant> constants = TextConstants();
  ASSERT_GT(constants.size(), 100u) << "the scan found too few text constants";

  // A constant that the code counts on from must have its run listed.
  std::set<std::string> counted;
  for (const Constant& c : constants)
    for (const Source& s : sources)
      if (s.countedOn.count(c.name)) counted.insert(c.name);
  for (const std::string& name : counted)
    EXPECT_TRUE(kRuns.count(name)) << name << " is counted on from: add its run to kRuns";

  std::map<int, std::string> wanted;  // id -> where it comes from
  std::set<std::string> defined;
  for (const Constant& c : constants) {
    defined.insert(c.name);
    if (!IsUsed(c, sources)) continue;
    // A run is the class's that counts on it: another class's constant of the same name is
    // one id.
    auto run = kRuns.find(c.name);
    bool countsOn = false;
    for (const Source& s : sources)
      countsOn = countsOn || (s.stem.rfind(c.source->stem, 0) == 0 && s.countedOn.count(c.name));
    const int count = run == kRuns.end() || !countsOn ? 1 : run->second;
    for (int i = 0; i < count; ++i)
      wanted.emplace(c.id + i,
                     c.source->file + " " + c.name + (i ? " + " + std::to_string(i) : ""));
  }
  for (const auto& [name, count] : kRuns)
    EXPECT_TRUE(defined.count(name)) << name << " of kRuns is no constant of the sources";

  // The runs the name helpers look codes up in: Run(code, lo, hi, FIRST) names hi - lo + 1 ids
  // from FIRST's, a constant of the helper's own class.
  const std::regex lookUp(
      R"(\bRun\(\s*\w+\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(?:\w+::)*(\w+)\s*\))");
  int runs = 0;
  for (const Source& s : sources)
    for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), lookUp);
         it != std::sregex_iterator(); ++it, ++runs) {
      const int lo = std::stoi((*it)[1]), hi = std::stoi((*it)[2]);
      const std::string name = (*it)[3];
      const Constant* first = nullptr;
      for (const Constant& c : constants)
        if (c.name == name && s.stem.rfind(c.source->stem, 0) == 0) first = &c;
      ASSERT_NE(first, nullptr) << s.file << " looks codes up from " << name
                                << ", no text constant of its class";
      for (int i = 0; i <= hi - lo; ++i)
        wanted.emplace(first->id + i, s.file + " " + name + " + " + std::to_string(i));
    }
  EXPECT_GT(runs, 0) << "the scan found no run of a name helper";

  for (const LiteralTable& t : kLiteralTables) {
    const std::string code = Code(ReadFile(kRoot / t.file));
    const std::regex pattern(t.pattern);
    int found = 0;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), pattern);
         it != std::sregex_iterator(); ++it) {
      const std::string ids = (*it)[1];
      const std::regex number(R"(\d+)");
      for (auto n = std::sregex_iterator(ids.begin(), ids.end(), number);
           n != std::sregex_iterator(); ++n, ++found)
        wanted.emplace(std::stoi(n->str()), std::string(t.file) + " text table");
    }
    EXPECT_GT(found, 0) << t.file << " has no ids matching " << t.pattern;
  }

  for (const auto& [id, where] : wanted)
    EXPECT_TRUE(HasText(id)) << "no text " << id << ": " << where;
}

}  // namespace

}  // namespace sample_texts_test
