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

#include "common/SourceFolder.h"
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
  return tools::BuildSourceFolder("mklayout", argv[1], argv[2], &tools::LayoutSource::Build);
}
