// Every declared table through the content tools' path: made-up rows written from JSON load
// through the table's own loader and write back byte for byte; the JSON source rules.
#include <gtest/gtest.h>

#include "common/TableJson.h"
#include "common/TableWriter.h"
#include "config/CfgManager.h"
#include "config/TextTables.h"

namespace table_json_test {

namespace {

using cfg::Bytes;
using tools::TableJson;
using Json = TableJson::Json;

class TableJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result is not used; the call itself has to come before Reset, which walks the catalogue.
    cfg::CfgManager::Loaders();
    Reset();
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    for (const auto* info : cfg::TableCatalog::Instance().All()) info->reset();
  }
  // Throws on an unknown class name, so callers can use the reference without a null check.
  static const cfg::TableInfo& Table(const std::string& className) {
    const auto* info = cfg::TableCatalog::Instance().FindClass(className);
    if (!info) throw std::runtime_error("no table " + className);
    return *info;
  }
};

TEST_F(TableJsonTest, EveryDeclaredTableRoundTripsByteForByte) {
  const auto all = cfg::TableCatalog::Instance().All();
  // A lower bound, so that declaring further tables does not break the test.
  ASSERT_GE(all.size(), 21u);
  for (const auto* info : all) {
    SCOPED_TRACE(info->path);
    const Json source = TableJson::SampleRows(*info, 5, 17);
    const Bytes bytes = TableJson::Encode(*info, source);
    ASSERT_NO_THROW(info->load(bytes));
    // A table without the rows flag counts as a single row, whatever number of samples was asked
    // for.
    EXPECT_EQ(info->rowCount(), info->rows ? 5 : 1);
    const Json decoded = TableJson::Decode(*info, bytes);
    // Equal JSON shows that no value was lost on the way through the bytes; encoding it once more
    // shows that the decoded form also gives the identical file.
    EXPECT_EQ(decoded, source);
    EXPECT_EQ(TableJson::Encode(*info, decoded), bytes);
  }
}

TEST_F(TableJsonTest, TypedRowsAndJsonSourcesGiveTheSameFile) {
  cfg::PlayListCfg row;
  row.id = 3;
  row.listPlayListOne = {{101, 10, 20}};
  row.playType = 4;
  row.loopTimes = 2;
  const Json source = Json::parse(R"([{"id": 3, "listPlayListOne": [{"audioCfgId": 101,
      "minInterval": 10, "maxInterval": 20}], "playType": 4, "loopTimes": 2}])");
  // TableWriter works from the typed row, so its bytes check the JSON encoder against the declared
  // C++ fields rather than against its own decoder.
  EXPECT_EQ(TableJson::Encode(Table("PlayListCfg"), source),
            tools::TableWriter::Write(std::vector{row}));

  cfg::ReverbPreset preset;
  preset.reverbPreset = 1;
  preset.listParam = {{"room", 0.1f}};
  const Bytes file = tools::TableWriter::Write(std::vector{preset});
  // Widened to double, 0.1f is about 0.100000001490116, so a plain conversion would dump a long
  // number. The decoder has to pick the short decimal that still gives the same float when
  // encoded.
  const Json dumped = TableJson::Decode(Table("ReverbPreset"), file);
  EXPECT_EQ(dumped[0]["listParam"][0]["paramValue"].dump(), "0.1");  // shortest exact form
  EXPECT_EQ(TableJson::Encode(Table("ReverbPreset"), dumped), file);
}

TEST_F(TableJsonTest, MissingFieldsAreZeroAndUnknownOrMistypedOnesAreErrors) {
  const auto& audio = Table("AudioCfg");
  cfg::AudioCfg row;
  row.id = 9;
  EXPECT_EQ(TableJson::Encode(audio, Json::parse(R"([{"id": 9}])")),
            tools::TableWriter::Write(std::vector{row}));
  struct Case {
    const char* source;
    const char* error;
  };
  // Row indexes in the messages count from zero. 4294967296 is 2^32, beyond int32, and 1e39 fits a
  // double but exceeds the float maximum of about 3.4e38. A source that is not a list has no row
  // to name, so its message starts with the table.
  for (const auto& c : std::vector<Case>{
           {R"([{"id": 1, "volum": 1}])", "rows[0]: unknown field \"volum\""},
           {R"([{"id": "1"}])", "rows[0].id: expected an integer"},
           {R"([{"id": 4294967296}])", "rows[0].id: number out of range"},
           {R"([{"id": 1, "volume": 1e39}])", "rows[0].volume: number out of range"},
           {R"([{"id": 1}, {"id": 2, "loop": "yes"}])", "rows[1].loop: expected true or false"},
           {R"({"id": 1})", "AudioCfg: expected a list of rows"}}) {
    SCOPED_TRACE(c.source);
    try {
      TableJson::Encode(audio, Json::parse(c.source));
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST_F(TableJsonTest, ABrokenFileDumpsTheRowsBeforeTheBadOne) {
  const auto& strings = Table("Strings");
  // The first row is complete: key 1, "a" and an empty pinyin. The second has key 2 and a string
  // count one above the limit of 1048576, and no text needs to follow because the count itself is
  // refused.
  const Bytes bytes =
      tools::TableWriter().Int32(1).String("a").String("").Int32(2).Int32(1048577).Take();
  Json partial;
  try {
    TableJson::Decode(strings, bytes, &partial);
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Strings rows[1]: wrong string length : 1048577");
  }
  // The output argument must be filled before the exception leaves Decode, since the call returns
  // nothing. The size check guards the index below.
  ASSERT_EQ(partial.size(), 1u);
  EXPECT_EQ(partial[0]["content"], "a");
}

}  // namespace

}  // namespace table_json_test
