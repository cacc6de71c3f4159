// audit: the content audit reports of a package, printed one after the other.
//
//   audit <package-folder> [audio] [spots] [pure] [pairs] [npcs]
//
// With no report named, all five run in that order: audio-table entries nothing plays, spots
// nothing needs, spots that only play sound, task spots with their sound spot, and NPCs that
// are only in the table or only in a map. Each report is one block on standard output, blocks
// separated by an empty line; what the tables loader has to say goes to standard error.
//
// Exit status 0 when the reports ran, 1 when the folder holds no tables, 2 on a usage error.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/ContentAudit.h"

namespace fs = std::filesystem;
using tools::ContentAudit;

namespace {

int Usage() {
  std::cerr << "usage: audit <package-folder> [audio] [spots] [pure] [pairs] [npcs]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const fs::path package = fs::absolute(argv[1]);
  std::vector<std::string> reports(argv + 2, argv + argc);
  if (reports.empty()) reports = {"audio", "spots", "pure", "pairs", "npcs"};
  for (const std::string& r : reports)
    if (r != "audio" && r != "spots" && r != "pure" && r != "pairs" && r != "npcs") return Usage();

  std::error_code ec;
  if (!fs::is_directory(package / "res" / "cfg", ec)) {
    std::cerr << "audit: " << package.string() << " holds no res/cfg folder\n";
    return 1;
  }
  for (const std::string& note : ContentAudit::LoadPackage(package))
    std::cerr << "audit: " << note << "\n";

  bool first = true;
  for (const std::string& r : reports) {
    std::string text;
    if (r == "audio") text = ContentAudit::GetNotUseAudioCfgId(package);
    if (r == "spots") text = ContentAudit::GetNoUseSpotCfgId();
    if (r == "pure") text = ContentAudit::GetPureSpotCfgId();
    if (r == "pairs") text = ContentAudit::GetGuideTaskPairSpot();
    if (r == "npcs") text = ContentAudit::GetNotMatchNpcs(package);
    if (text.empty()) text = "(nothing to report: " + r + ")";
    std::cout << (first ? "" : "\n") << text << "\n";
    first = false;
  }
  return 0;
}
