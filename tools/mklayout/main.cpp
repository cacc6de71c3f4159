// mklayout: builds the layout bundles of panels from their JSON sources.
//
//   mklayout <source folder> <output folder>
//
// Every <source folder>/*.json is one panel layout (fragments live in <source folder>/fragments
// and are only included). Each becomes <output folder>/res/platform/ui/<class>.ab. Exits 1 when
// any source fails, after reporting every failure.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include "common/LayoutSource.h"
#include "engine/Log.h"
#include "ui/ViewRegistry.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mklayout <source folder> <output folder>\n";
    return 2;
  }
  engine::Log::SetMuted(true);
  ui::RegisterLayoutTypes();
  std::filesystem::path src = argv[1], out = argv[2];
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(src, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    std::cerr << "mklayout: cannot read " << src << ": " << ec.message() << "\n";
    return 1;
  }
  std::sort(files.begin(), files.end());
  int failed = 0;
  for (const auto& f : files) {
    std::string cls, error;
    if (tools::LayoutSource::Build(f, out, &cls, &error)) {
      std::cout << "mklayout: " << cls << " <- " << f.filename().string() << "\n";
    } else {
      std::cerr << "mklayout: " << f.filename().string() << ": " << error << "\n";
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
