/*
 * Collects the .json files of one folder, sorts them, and passes each to the caller's build
 * callback, which does the conversion and fills in a name or an error text. The walk finishes
 * before the first build, so files that a build writes into the source folder are not picked up.
 * Successes go to standard output and failures to standard error, and the result is a process exit
 * code.
 */
#include "SourceFolder.h"

#include <algorithm>
#include <iostream>
#include <system_error>
#include <vector>

namespace tools {

int BuildSourceFolder(const char* tool, const std::filesystem::path& src,
                      const std::filesystem::path& out, const BuildOne& build) {
  // The folder itself is walked, not its subfolders. The extension test is case-sensitive, so a
  // file ending in .JSON is passed over without a message.
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(src, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Given ec, the iterator does not throw for a folder it cannot open; it gives an empty walk.
  // Without this test a mistyped folder would look like an empty one and return 0.
  if (ec) {
    std::cerr << tool << ": cannot read " << src << ": " << ec.message() << "\n";
    return 1;
  }
  // Directory iteration has no specified order. All paths share the same parent, so sorting them
  // gives name order and the same log on each run.
  std::sort(files.begin(), files.end());
  int failed = 0;
  for (const auto& f : files) {
    // Declared inside the loop so that a name or error from one file cannot show up in the line of
    // the next.
    std::string name, error;
    if (build(f, out, &name, &error)) {
      std::cout << tool << ": " << name << " <- " << f.filename().string() << "\n";
    } else {
      std::cerr << tool << ": " << f.filename().string() << ": " << error << "\n";
      // A failed file is counted and the loop goes on, so one run reports the errors of the whole
      // folder. With 2 failures among 10 files the other 8 are still built, and the exit code is
      // 1, not 2.
      ++failed;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace tools
