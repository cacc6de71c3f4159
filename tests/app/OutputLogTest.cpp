#include <fstream>
#include <sstream>

#include "AppTestEnv.h"

namespace {
class OutputLogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Utils::Init();
    OutputLog::SetTimeText([] { return std::string("T"); });
  }
  OutputLog& Start() {
    auto* go = engine::SceneObject::CreateHiddenPersistent("controllers");
    OutputLog& out = go->AddComponent<OutputLog>();
    engine::Engine::RunFrame();  // first tick opens the file and hooks the log
    return out;
  }
  std::string File() {
    std::ifstream in(Data() / "log.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(OutputLogTest, ErrorsAndExceptionsAreWrittenInOrderWarningsAreNot) {
  Start();
  engine::Log::Error("first");
  engine::Log::Warning("a warning");
  engine::Log::Info("plain");
  engine::Log::Exception("second", "at A\nat B");
  EXPECT_EQ(File(), "[T]first\n[T]second\nat A\nat B\n");
}

TEST_F(OutputLogTest, FileOverTheLimitIsDeletedAtStartAndOneAtTheLimitKept) {
  struct Case {
    size_t size;
    bool kept;
  } cases[] = {{1048576, true}, {1048577, false}};
  for (const Case& c : cases) {
    WriteFile(Data() / "log.txt", std::string(c.size, 'x'));
    auto* go = engine::SceneObject::CreateHiddenPersistent("c");
    go->AddComponent<OutputLog>();
    engine::Engine::RunFrame();
    engine::Log::Error("e");
    std::string f = File();
    EXPECT_EQ(f.size(), (c.kept ? c.size : 0) + std::string("[T]e\n").size()) << c.size;
    go->Destroy();
    engine::Engine::RunFrame();
  }
}

TEST_F(OutputLogTest, ErrorsLoggedWhileStoppedAreWrittenAfterRestartInOrder) {
  OutputLog& out = Start();
  out.stop();
  engine::Log::Error("one");
  engine::Log::Error("two");
  EXPECT_EQ(File(), "");
  EXPECT_EQ(out.QueuedCount(), 2u);
  out.restart();
  out.Flush();
  EXPECT_EQ(File(), "[T]one\n[T]two\n");
  EXPECT_EQ(OutputLog::Ins(), &out);
}

TEST_F(OutputLogTest, UnopenableFileKeepsEntriesInMemory) {
  // The data folder holds a folder named log.txt: the writer cannot open it.
  std::filesystem::create_directories(Data() / "log.txt");
  OutputLog& out = Start();
  EXPECT_FALSE(out.HasWriter());
  engine::Log::Error("kept");
  EXPECT_GE(out.QueuedCount(), 1u);
}
}  // namespace
