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

#include "common/SourceFolder.h"
#include "common/SceneSource.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mkscene <source folder> <output folder>\n";
    return 2;
  }
  engine::Log::SetMuted(true);
  return tools::BuildSourceFolder("mkscene", argv[1], argv[2], &tools::SceneSource::Build);
}
