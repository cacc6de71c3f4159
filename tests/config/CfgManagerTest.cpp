// The table registry: its files and order, the early group, loading from the client's folders
// (the data copy first) and the report of what loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/TableWriter.h"
#include "config/CfgManager.h"
#include "config/Consts.h"
#include "config/TextTables.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace cfg_manager_test {

namespace {

namespace fs = std::filesystem;
using cfg::Bytes;
using cfg::CfgManager;
using tools::TableWriter;

// Builds a package and a data folder under a temporary root and points the file system at them, so
// a load finds only what the test has put there. The tables are static and shared by the whole
// process, which is why they are reset both before and after each test.
class CfgManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    CfgManager::ResetAllTables();
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("cfg_manager_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    // Process ids come round again, so a folder of this name may remain from an earlier run; its
    // files would be loaded as if this test had written them.
    fs::remove_all(root_);
    fs::create_directories(root_ / "package" / "res" / "cfg");
    fs::create_directories(root_ / "data");
    engine::FileSystem::SetPackageDir(root_ / "package");
    engine::FileSystem::SetDataDir(root_ / "data");
  }
  void TearDown() override {
    CfgManager::ResetAllTables();
    engine::FileSystem::Reset();
    engine::Log::Reset();
    fs::remove_all(root_);
  }

  // Writes one table file below the chosen folder. SetUp makes res/cfg for the package only, so
  // the parent folders are created here for the data copy. A failed ASSERT_TRUE leaves this helper
  // alone; the test goes on with the failure recorded.
  void Put(const std::string& folder, const std::string& name, const Bytes& bytes) {
    const fs::path file = root_ / folder / "res" / "cfg" / name;
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(engine::FileSystem::WriteBytes(file, bytes));
  }
  // Encodes each row as an id, a text and a second text that is left empty.
  static Bytes Texts(std::vector<std::pair<int32_t, std::string>> rows) {
    TableWriter w;
    for (auto& [id, text] : rows) w.Int32(id).String(text).String("");
    return w.Take();
  }
  // The rows differ in their id alone; repeating an id in the list makes a file with a duplicate
  // key.
  static Bytes Sounds(std::vector<int32_t> ids) {
    std::vector<cfg::AudioCfg> rows(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) rows[i].id = ids[i];
    return TableWriter::Write(rows);
  }

  fs::path root_;
};

TEST_F(CfgManagerTest, TheRegistryNames266FilesInItsOrder) {
  const auto& names = CfgManager::FileNames();
  ASSERT_EQ(names.size(), 266u);
  EXPECT_EQ(names.front(), "cfg.NoticeRankCfg.oc");
  EXPECT_EQ(names.back(), "cfg.Consts.oc");
  // A set drops repeats, so a size that is still 266 proves that no name occurs twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 266u);
  for (const auto& name : names) {
    EXPECT_TRUE(name.rfind("cfg.", 0) == 0 && name.ends_with(".oc")) << name;
  }
}

// The registry's file names, the groups' loaders and the writer's row types are all made from
// one list of tables; a file name that is not its class's file, or a table whose group does not
// register it, leaves a registry file without its loader.
TEST_F(CfgManagerTest, EveryFileOfTheRegistryIsLoadedByTheTableOfItsName) {
  const auto loaders = CfgManager::Loaders();
  std::set<std::string> loaded;
  for (const auto& [name, loader] : loaders) loaded.insert(name);
  const auto& names = CfgManager::FileNames();
  // Equality works both ways: it fails for a registry file without a loader and for a loader whose
  // file the registry does not name.
  EXPECT_EQ(loaded, std::set<std::string>(names.begin(), names.end()));
}

TEST_F(CfgManagerTest, GetAllGivesAFreshRegistryOfTheBuiltFilesInOrder) {
  engine::LogRecorder log;
  const auto first = CfgManager::GetAll();
  const auto second = CfgManager::GetAll();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_NE(&first, &second);
  const auto report = CfgManager::GetReport();
  EXPECT_EQ(report.total, 266);
  EXPECT_EQ(static_cast<std::size_t>(report.built), first.size());
  // Built and not built must add up to the whole registry, so a file without a table class is
  // reported and not lost.
  EXPECT_EQ(report.built + static_cast<int>(report.notBuilt.size()), 266);
  for (const auto& name : report.notBuilt) {
    EXPECT_TRUE(log.Contains("[CfgManager.GetAll] no table class for " + name + ", skipped"));
  }
  // Registry order is kept: the entries are a subsequence of FileNames().
  std::size_t at = 0;
  const auto& names = CfgManager::FileNames();
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].name, second[i].name);
    while (at < names.size() && names[at] != first[i].name) ++at;
    // The position only moves forward. An entry that comes too early in the registry is not found
    // in the rest of the names, and the position runs to names.size().
    EXPECT_LT(at, names.size()) << first[i].name;
  }
  // The 20 core tables and the constants are always part of the build.
  EXPECT_GE(first.size(), 21u);
}

TEST_F(CfgManagerTest, EveryEntryLoadsTheTableWhoseFileItNames) {
  for (const auto& entry : CfgManager::GetAll()) {
    SCOPED_TRACE(entry.name);
    const auto* info = cfg::TableCatalog::Instance().Find(entry.name);
    ASSERT_NE(info, nullptr);
    info->reset();
    // A table that is not loaded counts -1 rows, which keeps it apart from a loaded table with 0
    // rows.
    ASSERT_EQ(info->rowCount(), -1);
    // A table of rows takes an empty file as zero rows. The constants are one record of fixed
    // layout, for which an empty file would be cut short, so a whole record is given and counts as
    // one row.
    if (info->rows) {
      entry.onLoaded({});
      EXPECT_EQ(info->rowCount(), 0);
    } else {
      entry.onLoaded(TableWriter::WriteConsts());
      EXPECT_EQ(info->rowCount(), 1);
    }
    EXPECT_EQ(CfgManager::StateOf(entry.name), CfgManager::FileState::Loaded);
  }
}

TEST_F(CfgManagerTest, TheEarlyGroupIsTheSixStartTables) {
  std::vector<std::string> names;
  for (const auto& entry : CfgManager::EarlyGroup()) names.push_back(entry.name);
  // Vectors are compared, not sets, so the order of the group is fixed along with its members.
  EXPECT_EQ(names, (std::vector<std::string>{"cfg.Strings.oc", "cfg.AudioCfg.oc",
                                             "cfg.AudioTypeCfg.oc", "cfg.NotificationCfg.oc",
                                             "cfg.Consts.oc", "cfg.PlatformLoginCfg.oc"}));
}

TEST_F(CfgManagerTest, TheDataFolderCopyIsReadInsteadOfThePackagedOne) {
  Put("package", "cfg.Strings.oc", Texts({{1, "packaged"}}));
  Put("data", "cfg.Strings.oc", Texts({{1, "updated"}}));
  // Both copies hold id 1 with different texts, so the text read back tells which file was used.
  CfgManager::LoadFiles(CfgManager::EarlyGroup());
  ASSERT_NE(cfg::Strings::Get(1), nullptr);
  EXPECT_EQ(cfg::Strings::Get(1)->content, "updated");
}

TEST_F(CfgManagerTest, AMissingOrBadFileIsLoggedAndTheOthersGoOn) {
  engine::LogRecorder log;
  Put("package", "cfg.Strings.oc", Texts({{1, "a"}}));
  // The repeat stands in the middle: 1 and 2 are read, the second 2 raises, and 3 is not reached.
  // That leaves two rows.
  Put("package", "cfg.AudioCfg.oc", Sounds({1, 2, 2, 3}));
  // One row of five numbers; the third, 10, is read back below as maxNum.
  Put("package", "cfg.NoticeCfg.oc",
      TableWriter().Int32(1).Int32(60).Int32(10).Int32(0).Int32(3).Take());
  // cfg.TipsCfg.oc is in neither folder.
  const auto report = CfgManager::LoadFiles(CfgManager::GetAll());

  EXPECT_TRUE(log.Contains("cfg.TipsCfg.oc"));
  EXPECT_TRUE(log.Contains("[CfgManager.LoadFiles] cfg.AudioCfg.oc: duplicate key : 2"));
  EXPECT_EQ(cfg::TipsCfg::GetAllList(), nullptr);
  EXPECT_EQ(CfgManager::StateOf("cfg.TipsCfg.oc"), CfgManager::FileState::NotLoaded);
  // The duplicate ends that file: the rows before it stay.
  ASSERT_NE(cfg::AudioCfg::GetAllList(), nullptr);
  EXPECT_EQ(cfg::AudioCfg::GetAllList()->size(), 2u);
  EXPECT_EQ(CfgManager::StateOf("cfg.AudioCfg.oc"), CfgManager::FileState::Failed);
  EXPECT_EQ(cfg::NoticeCfg::GetAllList()->front()->maxNum, 10);

  const auto loaded = CfgManager::LoadedFiles();
  // The sound table is absent here although two of its rows can be read: a file that failed is not
  // counted as loaded.
  EXPECT_EQ(loaded, (std::vector<std::string>{"cfg.NoticeCfg.oc", "cfg.Strings.oc"}));
  EXPECT_EQ(report.loaded, 2);
  EXPECT_EQ(report.failed, (std::vector<std::string>{"cfg.AudioCfg.oc"}));
  // Of the built tables two loaded and one failed. The others have no file in either folder, hence
  // the three taken off.
  EXPECT_EQ(report.notLoaded.size(), static_cast<std::size_t>(report.built - 3));
}

TEST_F(CfgManagerTest, ABadSecondLoadKeepsTheEarlyContent) {
  Put("package", "cfg.AudioCfg.oc", Sounds({1, 2, 3}));
  CfgManager::LoadFiles(CfgManager::EarlyGroup());
  ASSERT_EQ(cfg::AudioCfg::GetAllList()->size(), 3u);

  // This copy is read in place of the good packaged one. Its first row is valid, yet Get(7) finds
  // nothing afterwards: a failed reload brings in no row at all. A failed first load differs, as
  // it keeps the rows read before the error.
  Put("data", "cfg.AudioCfg.oc", Sounds({7, 7}));
  CfgManager::LoadFiles(CfgManager::GetAll());
  EXPECT_EQ(cfg::AudioCfg::GetAllList()->size(), 3u);
  EXPECT_EQ(cfg::AudioCfg::Get(7), nullptr);
  // The state tells how the last load went, not whether there is content: it is Failed while three
  // usable rows are still held.
  EXPECT_EQ(CfgManager::StateOf("cfg.AudioCfg.oc"), CfgManager::FileState::Failed);
}

TEST_F(CfgManagerTest, AddingTheSameFileTwiceRaises) {
  cfg::LoaderMap loaders;
  cfg::AddLoader<cfg::TipsCfg>(loaders);
  // The second call throws instead of replacing the first loader, so a table registered twice
  // shows at once.
  EXPECT_THROW(cfg::AddLoader<cfg::TipsCfg>(loaders), cfg::TableError);
}

}  // namespace

}  // namespace cfg_manager_test
