#pragma once
// The walk that the source-to-package tools share: every .json file of a source folder, in name
// order, handed to the tool's builder; one line per file built or refused.

#include <filesystem>
#include <functional>
#include <string>

namespace tools {

// build(file, out, &name, &error) makes one file's package output. Prints "<tool>: name <- file"
// or the error; returns the exit code of the tool (1 when the folder cannot be read or a file
// failed, else 0).
using BuildOne =
    std::function<bool(const std::filesystem::path& file, const std::filesystem::path& out,
                       std::string* name, std::string* error)>;
int BuildSourceFolder(const char* tool, const std::filesystem::path& src,
                      const std::filesystem::path& out, const BuildOne& build);

}  // namespace tools
