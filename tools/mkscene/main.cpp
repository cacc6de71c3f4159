// mkscene: builds the package's scene files from their readable sources.
//
//   mkscene <source folder> <output folder>
//
// Every <source folder>/*.json is one scene; each becomes <output folder>/res/scene/<name>.json
// with its grid files and terrain image beside it (docs/SceneFormat.md). Exits 1 when any
// source fails, after reporting every failure.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include "common/SceneSource.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mkscene <source folder> <output folder>\n";
    return 2;
  }
  engine::Log::SetMuted(true);
  std::filesystem::path src = argv[1], out = argv[2];
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(src, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    std::cerr << "mkscene: cannot read " << src << ": " << ec.message() << "\n";
    return 1;
  }
  std::sort(files.begin(), files.end());
  int failed = 0;
  for (const auto& f : files) {
    std::string name, error;
    if (tools::SceneSource::Build(f, out, &name, &error)) {
      std::cout << "mkscene: " << name << " <- " << f.filename().string() << "\n";
    } else {
      std::cerr << "mkscene: " << f.filename().string() << ": " << error << "\n";
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
