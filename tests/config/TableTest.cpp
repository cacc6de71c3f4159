// The table file format and the generic table class: reads of every field kind, the error
// texts of bad files, and what a table holds after good and bad loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Records.h"
#include "config/RetiredTables.h"
#include "config/TableLoad.h"
#include "config/TextTables.h"
#include "engine/Engine.h"
#include "engine/Fields.h"

namespace table_test {

namespace {

using cfg::Bytes;
using tools::TableWriter;

// Kinds that no core table holds: an int64 column, a list of int64 and an inline record.
struct WideRow : cfg::Table<WideRow> {
  // The first field is the key, which is what WideRow::Get takes.
  int32_t id = 0;
  int64_t stamp = 0;
  std::vector<int64_t> listStamp;
  cfg::UseTrickProb prob;
  // The order of this list is the order of the bytes in the file, so moving an entry changes the
  // format that the size and error checks below count on.
  static constexpr auto fields =
      engine::FieldList<&WideRow::id, &WideRow::stamp, &WideRow::listStamp, &WideRow::prob>{};
};

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  // Tables keep their rows in static state, so rows from one test would be visible to the next. A
  // test that loads a further table needs that table reset here as well.
  static void ResetAll() {
    engine::Engine::Reset();
    cfg::RetiredTables::Release();
    cfg::Strings::Reset();
    cfg::TerrainSurfaceCfg::Reset();
    cfg::PlayListCfg::Reset();
    cfg::ChannelCfg::Reset();
    cfg::AudioCfg::Reset();
    WideRow::Reset();
  }
  static cfg::Strings Text(int32_t id, std::string content, std::string pinyin = "") {
    cfg::Strings row;
    row.id = id;
    row.content = std::move(content);
    row.pinyin = std::move(pinyin);
    return row;
  }
  // Frames until every kept container is freed (each frame frees at least one).
  static void RunFramesUntilReleased() {
    // The cap of 100 frames keeps a container that is never freed from hanging the run; the
    // caller's check of Count then fails instead.
    for (int i = 0; i < 100 && cfg::RetiredTables::Count() > 0; ++i) engine::Engine::RunFrame();
  }
  // Returns an empty string when the load succeeds, so a bad file that is accepted shows up as a
  // mismatch with the expected text. The plain function pointer lets the static Load of different
  // tables be passed.
  static std::string LoadError(void (*load)(const Bytes&), const Bytes& bytes) {
    try {
      load(bytes);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(TableTest, RowsAreTheirFieldsBackToBackInLittleEndian) {
  cfg::TerrainSurfaceCfg surface;
  surface.id = 7;
  surface.playListCfgId = 300;
  // 300 is 0x012C, so its low byte 2C comes first, then 01 and two zero bytes. Nothing precedes
  // the first row: the file has no header or row count.
  EXPECT_EQ(TableWriter::Write(std::vector{surface}), (Bytes{0x07, 0, 0, 0, 0x2C, 0x01, 0, 0}));
  // The text carries its byte count in front and no terminator. The last four zeros are the count
  // of the empty pinyin, which makes 4 + 4 + 3 + 4 = 15 bytes.
  EXPECT_EQ(TableWriter::Write(std::vector{Text(5, "abc")}),
            (Bytes{5, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0}));

  // The bytes are spelled out rather than taken from the writer, so that a mistake shared by
  // reader and writer cannot cancel out.
  cfg::TerrainSurfaceCfg::Load(Bytes{0x07, 0, 0, 0, 0x2C, 0x01, 0, 0});
  ASSERT_NE(cfg::TerrainSurfaceCfg::Get(7), nullptr);
  EXPECT_EQ(cfg::TerrainSurfaceCfg::Get(7)->playListCfgId, 300);
}

TEST_F(TableTest, BeforeTheFirstLoadNothingIsThere) {
  EXPECT_EQ(cfg::Strings::Get(1), nullptr);
  EXPECT_EQ(cfg::Strings::GetAll(), nullptr);
  EXPECT_EQ(cfg::Strings::GetAllList(), nullptr);
}

TEST_F(TableTest, AnEmptyFileIsALoadedTableWithNoRows) {
  cfg::Strings::Load({});
  // A non-null but empty container is what tells a loaded empty table from one that was never
  // loaded, where both getters return null.
  ASSERT_NE(cfg::Strings::GetAll(), nullptr);
  ASSERT_NE(cfg::Strings::GetAllList(), nullptr);
  EXPECT_TRUE(cfg::Strings::GetAll()->empty());
  EXPECT_TRUE(cfg::Strings::GetAllList()->empty());
  EXPECT_EQ(cfg::Strings::Get(0), nullptr);
}

TEST_F(TableTest, RowsAreFoundByKeyAndListedInFileOrder) {
  // The keys are neither sorted nor all positive, so the list order cannot be mistaken for key
  // order and a negative key is shown to be an ordinary one.
  cfg::Strings::Load(
      TableWriter::Write(std::vector{Text(30, "c"), Text(-1, "minus"), Text(2, "b")}));
  ASSERT_NE(cfg::Strings::Get(-1), nullptr);
  EXPECT_EQ(cfg::Strings::Get(-1)->content, "minus");
  EXPECT_EQ(cfg::Strings::Get(3), nullptr);
  std::vector<int32_t> order;
  for (const auto& row : *cfg::Strings::GetAllList()) order.push_back(row->id);
  EXPECT_EQ(order, (std::vector<int32_t>{30, -1, 2}));
  // The map and the list hold the same row objects.
  EXPECT_EQ(cfg::Strings::GetAll()->at(2).get(), cfg::Strings::GetAllList()->at(2).get());
}

TEST_F(TableTest, ListCountsOfZeroOrLessAreEmptyAndTheNextFieldFollows) {
  for (int32_t count : {0, -3}) {
    SCOPED_TRACE(count);
    // The fields are the key 4, the list count, playType 2 and loopTimes 9. A count of -3 must
    // consume only its own four bytes, or the 2 and the 9 would land in the wrong fields.
    cfg::PlayListCfg::Load(TableWriter().Int32(4).Int32(count).Int32(2).Int32(9).Take());
    const auto* row = cfg::PlayListCfg::Get(4);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->listPlayListOne.empty());
    EXPECT_EQ(row->playType, 2);
    EXPECT_EQ(row->loopTimes, 9);
  }
}

TEST_F(TableTest, ListsOfRecordsAndInlineRecordsReadInDeclarationOrder) {
  WideRow row;
  row.id = 1;
  // This value and 1LL << 40 below do not fit in 32 bits, so a read or write that cuts them to an
  // int32 is caught.
  row.stamp = -5000000000LL;
  row.listStamp = {1, 1LL << 40};
  row.prob.trickCfgId = 12;
  row.prob.level = {1.5f, -2.0f, 0.25f};
  row.prob.prob = 3000;
  const Bytes bytes = TableWriter::Write(std::vector{row});
  // The terms are the key, the stamp, the list count, two int64 items and the record, 52 bytes in
  // all. The record is written in place with no count or marker of its own.
  EXPECT_EQ(bytes.size(), 4u + 8u + 4u + 16u + 20u);  // the inline record takes 20 bytes
  WideRow::Load(bytes);
  const auto* read = WideRow::Get(1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->stamp, -5000000000LL);
  EXPECT_EQ(read->listStamp, (std::vector<int64_t>{1, 1LL << 40}));
  // coef2 is the first float of the record and coef0 the last, so the values would come out
  // swapped if the reader went by the number in the name.
  EXPECT_EQ(read->prob.level.coef2, 1.5f);
  EXPECT_EQ(read->prob.level.coef0, 0.25f);
  EXPECT_EQ(read->prob.prob, 3000);

  cfg::PlayListCfg list;
  list.id = 8;
  list.listPlayListOne = {{101, 10, 20}, {102, 0, 5}};
  cfg::PlayListCfg::Load(TableWriter::Write(std::vector{list}));
  ASSERT_EQ(cfg::PlayListCfg::Get(8)->listPlayListOne.size(), 2u);
  // Checking the second item shows that the reader moves on by one whole record of three int32
  // values per item.
  EXPECT_EQ(cfg::PlayListCfg::Get(8)->listPlayListOne[1].audioCfgId, 102);
  EXPECT_EQ(cfg::PlayListCfg::Get(8)->listPlayListOne[1].maxInterval, 5);
}

TEST_F(TableTest, ABoolIsTrueOnlyForTheByteOne) {
  // The bytes 2 and 255 must read as false, unlike in a C++ conversion, where any non-zero value
  // is true. Each pass loads the same key again, which is no duplicate because a load replaces the
  // table.
  for (auto [byte, expected] :
       std::vector<std::pair<uint8_t, bool>>{{0, false}, {1, true}, {2, false}, {255, false}}) {
    SCOPED_TRACE(int(byte));
    cfg::ChannelCfg::Load(TableWriter().String("ch").String("n").String("p").Byte(byte).Take());
    EXPECT_EQ(cfg::ChannelCfg::Get("ch")->enableDot, expected);
  }
}

TEST_F(TableTest, StringKeyedTablesAcceptTheEmptyKeyAndAZeroCountIsTheEmptyText) {
  // An empty key is a real key: its row has to be found, while a key that is not in the file still
  // gives null.
  cfg::ChannelCfg::Load(TableWriter().String("").String("").String("py").Bool(true).Take());
  const auto* row = cfg::ChannelCfg::Get("");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, "");
  EXPECT_EQ(row->pinyin, "py");
  EXPECT_EQ(cfg::ChannelCfg::Get("other"), nullptr);
}

TEST_F(TableTest, ChineseTextDecodes) {
  // Mixes three-byte, one-byte and four-byte UTF-8 sequences. String counts are in bytes, so this
  // text is stored with a count of 14 although it has far fewer characters.
  const std::string text = "\xE6\xB5\x8B\xE8\xAF\x95 ok \xF0\x9F\x98\x80";
  const std::string pinyin = "ce4 shi4";
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, text, pinyin)}));
  ASSERT_NE(cfg::Strings::Get(1), nullptr);
  EXPECT_EQ(cfg::Strings::Get(1)->content, text);
  EXPECT_EQ(cfg::Strings::Get(1)->pinyin, pinyin);
}

TEST_F(TableTest, StringsUpTo1048576BytesAreAccepted) {
  // This is 2^20 bytes, the largest count accepted; the bad file cases below use one more and
  // expect a refusal.
  const std::string longest(1048576, 'x');
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, longest)}));
  EXPECT_EQ(cfg::Strings::Get(1)->content.size(), 1048576u);
}

TEST_F(TableTest, BadFilesFailWithTheCodecsTexts) {
  // Put in front of a broken row, it makes the fault occur in the second row, after a good one has
  // been read.
  const Bytes oneRow = TableWriter::Write(std::vector{Text(1, "one")});
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  // An int32 cut short reports "buffer empty", while string text shorter than its count reports
  // "buffer underflow". A count out of range is refused before any text is read. In the charset
  // cases, 0xB2 cannot start a UTF-8 character, and ED A0 80 would encode a surrogate, which UTF-8
  // forbids.
  const std::vector<Case> cases = {
      {"cut inside the key", TableWriter().Raw(oneRow).Byte(2).Byte(0).Take(), "buffer empty"},
      {"cut inside a string count", TableWriter().Raw(oneRow).Int32(2).Byte(1).Take(),
       "buffer empty"},
      {"fewer bytes than the count", TableWriter().Raw(oneRow).Int32(2).Int32(5).Byte('a').Take(),
       "buffer underflow"},
      {"string count 1048577", TableWriter().Int32(1).Int32(1048577).Take(),
       "wrong string length : 1048577"},
      {"negative string count", TableWriter().Int32(1).Int32(-4).Take(),
       "wrong string length : -4"},
      {"repeated key", TableWriter::Write(std::vector{Text(1, "a"), Text(1, "b")}),
       "duplicate key : 1"},
      {"string bytes that are not UTF-8",
       TableWriter().Raw(oneRow).Int32(2).Int32(4).Raw(Bytes{0xB2, 0xE2, 0xCA, 0xD4}).Take(),
       "wrong charset name"},
      {"a surrogate in the second string",
       TableWriter().Int32(1).Int32(1).Byte('a').Int32(3).Raw(Bytes{0xED, 0xA0, 0x80}).Take(),
       "wrong charset name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has to start as a first load, not as a reload over the rows that the case before
    // it left behind.
    cfg::Strings::Reset();
    EXPECT_EQ(LoadError(&cfg::Strings::Load, c.bytes), c.error);
  }
  // The int64 stamp needs eight bytes and only five are left. In the check after it, a count of 3
  // would need 24 bytes where 8 remain.
  EXPECT_EQ(LoadError(&WideRow::Load, TableWriter().Int32(1).Int32(7).Byte(0).Take()),
            "buffer underflow");
  // A list count that the bytes left cannot hold is refused before any item is read.
  EXPECT_EQ(LoadError(&WideRow::Load, TableWriter().Int32(1).Int64(0).Int32(3).Int64(5).Take()),
            "wrong collection size : 3");
  // A string key appears in quotes in the message, unlike the bare number of an int32 key.
  EXPECT_EQ(LoadError(&cfg::ChannelCfg::Load, TableWriter()
                                                  .String("a")
                                                  .String("")
                                                  .String("")
                                                  .Bool(true)
                                                  .String("a")
                                                  .String("")
                                                  .String("")
                                                  .Bool(false)
                                                  .Take()),
            "duplicate key : \"a\"");
}

TEST_F(TableTest, AFailedFirstLoadKeepsTheRowsBeforeTheBadOne) {
  // Repeated key: the first row stays, the repeat is in neither the map nor the list.
  EXPECT_ANY_THROW(
      cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, "first"), Text(1, "again")})));
  ASSERT_NE(cfg::Strings::Get(1), nullptr);
  EXPECT_EQ(cfg::Strings::Get(1)->content, "first");
  EXPECT_EQ(cfg::Strings::GetAllList()->size(), 1u);

  // Cut inside the last row's key: every earlier row is present.
  cfg::Strings::Reset();
  EXPECT_ANY_THROW(
      cfg::Strings::Load(TableWriter()
                             .Raw(TableWriter::Write(std::vector{Text(1, "a"), Text(2, "b")}))
                             .Byte(3)
                             .Take()));
  EXPECT_EQ(cfg::Strings::GetAllList()->size(), 2u);
  EXPECT_NE(cfg::Strings::Get(2), nullptr);
}

TEST_F(TableTest, AFailedReloadKeepsTheRowsTheTableHeld) {
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, "a"), Text(2, "b")}));
  // The pointer is kept to show that the failed loads leave the very same map in place, not an
  // equal copy of it.
  const auto* before = cfg::Strings::GetAll();
  // The three faults are a repeated key, a string without its bytes and a cut key. The first file
  // has a good row 3 before its fault, and even that row must not appear, in contrast to a failed
  // first load.
  for (const Bytes& bad : {TableWriter::Write(std::vector{Text(3, "c"), Text(3, "c")}),
                           TableWriter().Int32(3).Int32(9).Take(), TableWriter().Byte(1).Take()}) {
    EXPECT_ANY_THROW(cfg::Strings::Load(bad));
    EXPECT_EQ(cfg::Strings::GetAll(), before);
    EXPECT_EQ(cfg::Strings::GetAllList()->size(), 2u);
    EXPECT_EQ(cfg::Strings::Get(3), nullptr);
  }
}

TEST_F(TableTest, ALoadReplacesTheWholeTableAndHeldTablesStayWhole) {
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, "a"), Text(2, "b")}));
  // Copies the shared pointer, so the old map and its rows live on after the next load.
  auto held = cfg::Strings::all;
  // Key 2 is in both files with different text and key 1 only in the old one, so merging the rows
  // instead of replacing them would show.
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(3, "c"), Text(2, "B")}));
  EXPECT_EQ(cfg::Strings::Get(1), nullptr);
  EXPECT_EQ(cfg::Strings::Get(2)->content, "B");
  EXPECT_EQ(cfg::Strings::GetAllList()->front()->id, 3);
  ASSERT_EQ(held->size(), 2u);
  EXPECT_EQ(held->at(1)->content, "a");
}

TEST_F(TableTest, BytesAfterTheLastRowAreReadAsAFurtherRow) {
  // A row takes eight bytes and rows are read until the bytes run out, so the four numbers make
  // the rows (1, 2) and (3, 4). With a single byte left over, the next row fails inside its key.
  cfg::TerrainSurfaceCfg::Load(TableWriter().Int32(1).Int32(2).Int32(3).Int32(4).Take());
  EXPECT_EQ(cfg::TerrainSurfaceCfg::GetAllList()->size(), 2u);
  EXPECT_EQ(
      LoadError(&cfg::TerrainSurfaceCfg::Load, TableWriter().Int32(1).Int32(2).Byte(9).Take()),
      "buffer empty");
}

TEST_F(TableTest, LoadedRowsWriteBackByteForByte) {
  cfg::AudioCfg sound;
  sound.id = 12;
  sound.resource = "audio/ui.ab|click";
  sound.type = 10;
  sound.spatialBlend = 0.5f;
  sound.minDistance = 1.25f;
  sound.maxDistance = 30;
  sound.volume = 0.8f;
  sound.pitch = 1;
  sound.loop = true;
  // The minimum is above the maximum on purpose of the data only: the loader must carry both
  // numbers through unchanged, without ordering them.
  sound.minLoopInterval = 500;
  sound.maxLoopInterval = 200;
  sound.effectedByRoom = true;
  sound.stereoPan = -1;
  sound.hasPostfix = true;
  cfg::AudioCfg other = sound;
  // Key 3 comes after key 12 in the file. The bytes can match only if WriteTable follows the list,
  // because the map would put key 3 first.
  other.id = 3;
  other.resource = "";
  const Bytes file = TableWriter::Write(std::vector{sound, other});
  cfg::AudioCfg::Load(file);
  EXPECT_EQ(TableWriter::WriteTable<cfg::AudioCfg>(), file);
  EXPECT_EQ(cfg::AudioCfg::Get(12)->resource, "audio/ui.ab|click");
  EXPECT_EQ(cfg::AudioCfg::Get(12)->stereoPan, -1.0f);
}

TEST_F(TableTest, KeysOutOfOrderAreFoundAndARepeatAmongThemIsTheFirstFault) {
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(5, "e"), Text(2, "b"), Text(9, "i")}));
  std::vector<int32_t> byKey, inFile;
  for (const auto& [key, row] : *cfg::Strings::GetAll()) byKey.push_back(key);
  for (const auto& row : *cfg::Strings::GetAllList()) inFile.push_back(row->id);
  EXPECT_EQ(byKey, (std::vector<int32_t>{2, 5, 9}));
  EXPECT_EQ(inFile, (std::vector<int32_t>{5, 2, 9}));
  EXPECT_EQ(cfg::Strings::Get(2)->content, "b");
  EXPECT_EQ(cfg::Strings::Get(3), nullptr);

  // A first load keeps the rows before the first row, in file order, that repeats a key, also
  // when a later row is broken as well.
  const Bytes repeated = TableWriter::Write(std::vector{
      Text(5, "e"), Text(2, "b"), Text(9, "i"), Text(2, "again"), Text(1, "a"), Text(9, "again")});
  // The keys are 5, 2, 9, 2, 1, 9, so the first repeat in file order is the fourth row. Rows 5, 2
  // and 9 stay and key 1, which comes later, does not. The extra byte in the second file would
  // give "buffer empty", but the repeat comes earlier and decides the message.
  for (const Bytes& bad : {repeated, TableWriter().Raw(repeated).Byte(7).Take()}) {
    cfg::Strings::Reset();
    EXPECT_EQ(LoadError(&cfg::Strings::Load, bad), "duplicate key : 2");
    ASSERT_EQ(cfg::Strings::GetAllList()->size(), 3u);
    EXPECT_EQ(cfg::Strings::GetAll()->size(), 3u);
    EXPECT_EQ(cfg::Strings::Get(2)->content, "b");
    EXPECT_EQ(cfg::Strings::Get(1), nullptr);
  }
  // A table that held rows keeps them.
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(4, "d")}));
  // The same file as above, but the table now holds key 4, so none of the file's good rows are
  // taken over.
  EXPECT_EQ(LoadError(&cfg::Strings::Load, repeated), "duplicate key : 2");
  EXPECT_EQ(cfg::Strings::GetAllList()->size(), 1u);
  EXPECT_EQ(cfg::Strings::Get(4)->content, "d");
}

TEST_F(TableTest, LargeFilesKeepEveryRow) {
  // Rows of very different sizes, so the chunk sizes estimated from the first rows are wrong.
  std::vector<cfg::Strings> rows;
  for (int32_t id = 1; id <= 5000; ++id) {
    // Ids below 100 give rows of 14 bytes. Later rows hold 0 to 96 characters, so they range from
    // 13 to 109 bytes; id 194, for example, has empty content because 194 % 97 is 0.
    rows.push_back(Text(id, id < 100 ? "x" : std::string(std::size_t(id % 97), 'a'), "p"));
  }
  cfg::Strings::Load(TableWriter::Write(rows));
  ASSERT_EQ(cfg::Strings::GetAllList()->size(), rows.size());
  for (const auto& row : rows) {
    const auto* got = cfg::Strings::Get(row.id);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->content, row.content);
    // Ids run from 1 in file order, so a row sits at id - 1 in the list. Comparing addresses shows
    // that the map and the list share each row across the whole file.
    EXPECT_EQ(cfg::Strings::GetAllList()->at(std::size_t(row.id - 1)).get(), got);
  }
}

TEST_F(TableTest, RowsReplacedByAReloadLastUntilTheFrameHasEnded) {
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, "old one"), Text(2, "old two")}));
  // This pointer and beforeList own nothing. After the reload they stay valid only while
  // RetiredTables keeps the old containers, so they must not be read once frames have run.
  const cfg::Strings* before = cfg::Strings::Get(1);
  const auto* beforeList = cfg::Strings::GetAllList();
  auto held = cfg::Strings::all;

  // Outside a frame: kept until the next frame.
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, "new one")}));
  EXPECT_EQ(cfg::Strings::Get(1)->content, "new one");
  EXPECT_EQ(before->content, "old one");
  EXPECT_EQ(beforeList->size(), 2u);
  // One replaced table counts as two containers, its map and its list.
  EXPECT_EQ(cfg::RetiredTables::Count(), 2u);
  // Freed from the next frame on, a frame's share of time at a time (at least one per frame).
  engine::Engine::RunFrame();
  EXPECT_LE(cfg::RetiredTables::Count(), 1u);
  RunFramesUntilReleased();
  EXPECT_EQ(cfg::RetiredTables::Count(), 0u);
  // A kept shared pointer keeps its whole table.
  EXPECT_EQ(held->at(2)->content, "old two");

  // In a frame: the reader of the old row in the same frame still reads it; the next frame
  // frees it.
  const cfg::Strings* seen = cfg::Strings::Get(1);
  std::string readAfterReload;
  int frame = 0;
  // The service runs in every later frame too, so the counter limits the reload to the first one.
  // It captures locals by reference and must not run after this test returns.
  engine::Engine::AddFrameService([&] {
    if (++frame != 1) return;
    cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, "newer")}));
    // Read after Load has returned, when the table already holds "newer", so the old row has to be
    // still alive at this point of the frame.
    readAfterReload = seen->content;
  });
  engine::Engine::RunFrame();
  EXPECT_EQ(readAfterReload, "new one");
  // Both containers retired during the frame are still kept when it ends.
  EXPECT_EQ(cfg::RetiredTables::Count(), 2u);
  RunFramesUntilReleased();
  EXPECT_EQ(cfg::RetiredTables::Count(), 0u);

  // Kept in a frame whose routine step had begun freeing: kept until a later frame.
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, "a")}));
  cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, "b")}));
  int laterFrame = 0;
  // The load inside the frame retires the table holding "b", while containers from the two loads
  // above are already waiting to be freed. The earlier service is still called but returns at
  // once, as its counter has passed 1.
  engine::Engine::AddFrameService([&] {
    if (++laterFrame == 1) cfg::Strings::Load(TableWriter::Write(std::vector{Text(1, "c")}));
  });
  engine::Engine::RunFrame();
  // How many of the older containers this frame frees depends on its share of time, so only a
  // lower bound can be checked.
  EXPECT_GE(cfg::RetiredTables::Count(), 2u);  // the two kept in this frame at least
  RunFramesUntilReleased();
  EXPECT_EQ(cfg::RetiredTables::Count(), 0u);
  EXPECT_EQ(cfg::Strings::Get(1)->content, "c");
}

TEST_F(TableTest, TheMapOfATableReadsLikeAMapByKey) {
  cfg::Strings::Map map;
  // The id is set through a pointer to a mutable row before it is converted to the RowPtr type
  // that the map stores.
  auto row = [](int32_t id) {
    auto r = std::make_shared<cfg::Strings>();
    r->id = id;
    return cfg::Strings::RowPtr(r);
  };
  // Keys go in as 7, 3, 5, so the ascending order seen below comes from the map and not from the
  // order of insertion.
  map[7] = row(7);
  map[3] = row(3);
  EXPECT_TRUE(map.emplace(5, row(5)).second);
  // The refused row has id 30 under key 3, so the later check that at(3) has id 3 would reveal an
  // overwrite.
  EXPECT_FALSE(map.emplace(3, row(30)).second);  // an existing key keeps its row
  std::vector<int32_t> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<int32_t>{3, 5, 7}));
  EXPECT_EQ(map.at(3)->id, 3);
  // A missing key throws from at() but gives end() from find(), as with std::map.
  EXPECT_THROW(map.at(4), std::out_of_range);
  EXPECT_EQ(map.find(4), map.end());
  EXPECT_EQ(map.count(5), 1u);
  // Key 4 is absent, so the lower bound is the next key, 5. The upper bound of 5 skips the equal
  // key and gives 7.
  EXPECT_EQ(map.lower_bound(4)->first, 5);
  EXPECT_EQ(map.upper_bound(5)->first, 7);
  EXPECT_EQ(map.rbegin()->first, 7);
}

}  // namespace

}  // namespace table_test
