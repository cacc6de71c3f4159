// Every test source keeps what follows its includes in a namespace named after the file, so that
// CI can compile a test program's sources together (CLIENT_TEST_UNITY) without the helpers of one
// file meeting those of another. A new test source without it builds and passes on its own and
// fails only in CI's batches, when it meets a file with a helper of the same name: this check
// says so in every build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_namespaces_test {

namespace fs = std::filesystem;

namespace {

const fs::path kTests = fs::path(CLIENT_SOURCE_DIR) / "tests";

// BagPanelTest -> bag_panel_test, UITextTest -> ui_text_test, Http2Test -> http2_test.
std::string FileNamespace(const std::string& stem) {
  std::string out;
  for (std::size_t i = 0; i < stem.size(); ++i) {
    const char c = stem[i];
    const bool upper = c >= 'A' && c <= 'Z';
    if (upper && i > 0) {
      const char prev = stem[i - 1];
      const bool prevLowerOrDigit = (prev >= 'a' && prev <= 'z') || (prev >= '0' && prev <= '9');
      const bool prevUpper = prev >= 'A' && prev <= 'Z';
      const bool nextLower = i + 1 < stem.size() && stem[i + 1] >= 'a' && stem[i + 1] <= 'z';
      if (prevLowerOrDigit || (prevUpper && nextLower)) out += '_';
    }
    if (upper)
      out += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      out += c;
    else
      out += '_';
  }
  return out;
}

bool HoldsTests(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("TEST(", 0) == 0 || line.rfind("TEST_F(", 0) == 0 ||
        line.rfind("TEST_P(", 0) == 0)
      return true;
  return false;
}

TEST(TestNamespacesTest, FileNamesBecomeTheirNamespaces) {
  const struct {
    const char* stem;
    const char* name;
  } cases[] = {
      {"BagPanelTest", "bag_panel_test"},
      {"UITextTest", "ui_text_test"},
      {"Http2Test", "http2_test"},
      {"DomainTablesRoundTrip1Test", "domain_tables_round_trip1_test"},
      {"lower_case", "lower_case"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNamespace(c.stem), c.name) << c.stem;
}

TEST(TestNamespacesTest, EveryTestSourceKeepsItsNamesInItsOwnNamespace) {
  std::vector<std::string> missing;
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kTests)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    const std::string rel = fs::relative(entry.path(), kTests).generic_string();
    // The shared support library and the programs that are never batched.
    if (rel.rfind("support/", 0) == 0 || rel.rfind("fuzz/", 0) == 0 ||
        rel.rfind("resets/", 0) == 0)
      continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    if (!HoldsTests(text.str())) continue;
    ++checked;
    const std::string name = FileNamespace(entry.path().stem().string());
    if (text.str().find("namespace " + name + " {") == std::string::npos)
      missing.push_back(rel + " (namespace " + name + ")");
  }
  EXPECT_GT(checked, 100);
  std::string list;
  for (const auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "test sources without their own namespace:" << list;
}

}  // namespace

}  // namespace test_namespaces_test
