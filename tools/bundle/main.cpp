// bundle: makes a resource bundle (a zip archive of named assets) from files.
//
//   bundle OUT.ab FILE[=ENTRY] ...
//
// Each FILE becomes an entry named ENTRY, or the file's own name when no ENTRY is given. The
// archive is written atomically; the exit code is 0 on success, 1 on any failure.

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/Zip.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: bundle OUT.ab FILE[=ENTRY] ...\n";
    return 1;
  }
  engine::ZipWriter writer;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    std::string file = arg, entry;
    if (auto eq = arg.find('='); eq != std::string::npos) {
      file = arg.substr(0, eq);
      entry = arg.substr(eq + 1);
    }
    if (entry.empty()) entry = std::filesystem::path(file).filename().string();
    std::string error;
    if (!writer.AddFile(entry, file, &error)) {
      std::cerr << "bundle: cannot read " << file << ": " << error << "\n";
      return 1;
    }
  }
  std::string error;
  if (!writer.WriteTo(argv[1], &error)) {
    std::cerr << "bundle: cannot write " << argv[1] << ": " << error << "\n";
    return 1;
  }
  return 0;
}
