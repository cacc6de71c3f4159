// gridpath: the world's grid path finder on one grid, from the command line, for checking a
// map's grids by hand and in tests.
//
//   gridpath [--size S] [--offset X Z] <grid> <start> <target>
//
// <grid> is either an ASCII grid (one line per row from row 0: '.' passable, '#' blocked, a
// digit that byte; cells of S world units, 1 by default, centred on (X, Z), the origin by
// default) or a grid file as the scene tool writes them (<map>.nav, <map>.pass: its header
// gives the cell size and offsets). A file of nothing but those row characters and line ends is
// an ASCII grid: a grid file's header always holds bytes outside them.
//
// <start> and <target> are cell ids (row x cols + col) or world positions "x,z"; a position is
// turned into a cell as the navigation does: the start into the passable cell near it that lies
// nearest to the target, the target into the one near it nearest to the start.
//
// Prints the path's cell ids in order on one line and exits 0; prints "no path: <reason>" and
// exits 1 when there is none; exits 2 on a bad command line or an unreadable grid.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/SceneSource.h"
#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world/Navigator.h"
#include "features/world/PassGraph.h"

namespace {

int Usage() {
  std::cerr << "usage: gridpath [--size S] [--offset X Z] <grid> <start> <target>\n"
               "  <start>, <target>: a cell id, or a world position x,z\n";
  return 2;
}

bool ParseFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// One end of the search: a cell id, or a position when the text holds a comma.
struct End {
  bool isPosition = false;
  long long id = 0;
  float x = 0, z = 0;
};

std::optional<End> ParseEnd(std::string_view s) {
  End e;
  if (auto comma = s.find(','); comma != std::string_view::npos) {
    e.isPosition = true;
    if (!ParseFloat(s.substr(0, comma), e.x) || !ParseFloat(s.substr(comma + 1), e.z))
      return std::nullopt;
    return e;
  }
  if (s.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), e.id);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return e;
}

bool IsAsciiGrid(const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes)
    if (b != '.' && b != '#' && b != '\n' && b != '\r' && (b < '0' || b > '9')) return false;
  return true;
}

// The rows of an ASCII grid as an inline scene grid, read by the scene tool's own reader.
std::optional<GridFile> ReadAscii(const std::vector<std::uint8_t>& bytes, float size, float x,
                                  float z, std::string* error) {
  engine::Json::Value rows = engine::Json::Value::array();
  std::string line;
  auto flush = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
    line.clear();
  };
  for (std::uint8_t b : bytes) {
    if (b == '\n')
      flush();
    else
      line.push_back(static_cast<char>(b));
  }
  if (!line.empty()) flush();
  engine::Json::Value source{{"gridSize", size}, {"offsetX", x}, {"offsetZ", z}, {"cells", rows}};
  auto grid = tools::SceneSource::GridFromSource(source, size, error);
  if (!grid) return std::nullopt;
  return GridFile{grid->offsetX, grid->offsetZ,  grid->rows,
                  grid->cols,    grid->gridSize, std::move(grid->cells)};
}

}  // namespace

int main(int argc, char** argv) {
  float size = 1, offsetX = 0, offsetZ = 0;
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--size") {
      if (i + 1 >= argc || !ParseFloat(argv[++i], size) || !(size > 0)) return Usage();
    } else if (a == "--offset") {
      if (i + 2 >= argc || !ParseFloat(argv[i + 1], offsetX) || !ParseFloat(argv[i + 2], offsetZ))
        return Usage();
      i += 2;
    } else {
      args.push_back(a);
    }
  }
  if (args.size() != 3) return Usage();
  auto from = ParseEnd(args[1]);
  auto to = ParseEnd(args[2]);
  if (!from || !to) return Usage();

  // The finder logs its own failure; this tool says why in its own words.
  engine::Log::SetMuted(true);
  std::string error;
  auto bytes = engine::FileSystem::ReadBytes(std::string(args[0]), &error);
  if (!bytes) {
    std::cerr << "gridpath: " << args[0] << ": " << error << "\n";
    return 2;
  }
  const bool ascii = IsAsciiGrid(*bytes);
  auto file =
      ascii ? ReadAscii(*bytes, size, offsetX, offsetZ, &error) : GridFile::Parse(*bytes, &error);
  if (!file) {
    std::cerr << "gridpath: " << args[0] << ": " << error << "\n";
    return 2;
  }
  engine::SceneObject* holder = engine::SceneObject::Create("gridpath");
  GridGraph& grid = ascii ? static_cast<GridGraph&>(holder->AddComponent<Navigator>())
                          : static_cast<GridGraph&>(holder->AddComponent<PassGraph>());
  grid.Assign(*file);

  const long long count = static_cast<long long>(grid.GetRow()) * grid.GetCol();
  auto cellOf = [&](const End& e, const End& other, const char* which) -> std::optional<int> {
    if (!e.isPosition) {
      if (e.id < 0 || e.id >= count) {
        std::cout << "no path: " << which << " " << e.id << " is not a cell of the grid (ids 0 to "
                  << count - 1 << ")\n";
        return std::nullopt;
      }
      return static_cast<int>(e.id);
    }
    // The other end's position, or its cell's centre.
    engine::Vector3 there = other.isPosition ? engine::Vector3(other.x, 0, other.z)
                                             : grid.GetPos(static_cast<int>(other.id));
    int id = grid.GetNearestId({e.x, 0, e.z}, there);
    if (id < 0) std::cout << "no path: no passable cell near the " << which << "\n";
    return id < 0 ? std::nullopt : std::optional<int>(id);
  };
  auto start = cellOf(*from, *to, "start");
  if (!start) return 1;
  auto target = cellOf(*to, *from, "target");
  if (!target) return 1;

  std::vector<int> path = grid.FindPath(*start, *target);
  if (path.empty()) {
    if (grid.GetValue(grid.getRow(*target), grid.getCol(*target)) == 0)
      std::cout << "no path: the target cell " << *target << " is blocked\n";
    else
      std::cout << "no path: the target cell " << *target << " cannot be reached from " << *start
                << "\n";
    return 1;
  }
  std::string line;
  for (int id : path) {
    if (!line.empty()) line += ' ';
    line += std::to_string(id);
  }
  std::cout << line << "\n";
  return 0;
}
