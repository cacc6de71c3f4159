// The spoken sizes of the update offers.
#include "login/PanelTestEnv.h"
#include "login/UpdateText.h"

namespace update_text_test {

using login::UpdateText;

namespace {

class UpdateTextTest : public PanelTest {};

TEST_F(UpdateTextTest, SizesAreSpokenInBytesKilobytesOrMegabytes) {
  SetStrings({{UpdateText::TTS_UPDATE_TIPS, "更新{0}"},
              {UpdateText::TTS_ZIJIE, "字节"},
              {UpdateText::TTS_QIANZIJIE, "千字节"},
              {UpdateText::TTS_ZHAOZIJIE, "兆字节"},
              {UpdateText::TTS_LOAD_NEW_CLIENT, "新版本{0}"},
              {UpdateText::TTS_UPDATE_FAIL, "大小未知"}});
  // The cases sit on the unit limits. Kilobytes are rounded to whole numbers: 1536 / 1024 = 1.5
  // gives "2", and 1023999 gives "1000". Megabytes begin at 1000 * 1024 = 1024000 bytes, not at
  // 1048576, and keep one decimal: 1024000 / 1048576 = 0.98 gives "1.0".
  struct Case {
    std::int64_t bytes;
    std::string number;
    std::string unit;
  } cases[] = {
      {1023, "1023", "字节"},      {1024, "1", "千字节"},      {1536, "2", "千字节"},
      {1023999, "1000", "千字节"}, {1024000, "1.0", "兆字节"}, {5242880, "5.0", "兆字节"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(UpdateText::SizeTTS(c.bytes), Utils::GetNumberTTSText(c.number) + c.unit);
  }
  EXPECT_EQ(UpdateText::UpdateTips(1536), "更新" + Utils::GetNumberTTSText("2") + "千字节");
  // Zero and negative sizes both count as unknown and get the fixed text, without a number.
  EXPECT_EQ(UpdateText::InstallTips(-1), "大小未知");
  EXPECT_EQ(UpdateText::InstallTips(0), "大小未知");
  EXPECT_EQ(UpdateText::InstallTips(1023), "新版本" + Utils::GetNumberTTSText("1023") + "字节");
}

}  // namespace

}  // namespace update_text_test
