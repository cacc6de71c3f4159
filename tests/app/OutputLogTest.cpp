/*
 * Checks how OutputLog copies logged errors and exceptions to log.txt in the data folder. A test
 * adds the component to a scene object, runs a frame so that it starts, logs through engine::Log
 * and reads the file back. While the log is stopped or its file cannot be opened, entries wait in
 * a bounded queue and the overflow is counted.
 */
#include <fstream>
#include <sstream>

#include "AppTestEnv.h"

namespace output_log_test {

namespace {
class OutputLogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Utils::Init();
    // A fixed time text makes each prefix "[T]", so whole files can be compared.
    OutputLog::SetTimeText([] { return std::string("T"); });
  }
  OutputLog& Start() {
    auto* go = engine::SceneObject::CreateHiddenPersistent("controllers");
    OutputLog& out = go->AddComponent<OutputLog>();
    engine::Engine::RunFrame();  // first tick opens the file and hooks the log
    return out;
  }
  std::string File() {
    // A file that cannot be opened also reads as an empty string, so an expected "" does not tell
    // a missing file from an empty one.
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
  // The time prefix stands before the message alone. The stack follows on lines of its own without
  // a prefix.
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
    // "[T]e\n" is 5 characters: the kept file grows from 1048576 to 1048581, while the one a byte
    // larger is replaced by a file of 5.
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

TEST_F(OutputLogTest, TheWaitingQueueIsBoundedAndTheDroppedEventsAreCounted) {
  struct Case {
    const char* name;
    std::size_t events;
    std::string message;
    std::string stack;
    std::size_t queued;  // entries kept
    // Counts errors, not entries: an error with a stack takes two entries but is dropped as one.
    std::size_t dropped;
  };
  const std::size_t maxEntries = OutputLog::kMaxQueuedEntries;
  const std::string big(300 * 1024, 'b');  // 3 fit in the byte bound, the 4th does not
  // With stack traces, maxEntries / 2 errors fill the queue at two entries each, so 3 of the
  // maxEntries / 2 + 3 are dropped. This needs an even maxEntries.
  const Case cases[] = {
      {"many small errors", maxEntries + 10, "e", "", maxEntries, 10},
      {"errors with stack traces", maxEntries / 2 + 3, "x", "at A", maxEntries, 3},
      {"large errors", 5, big, "", 3, 2},
      {"under the bounds", 7, "ok", "", 7, 0},
  };
  for (const Case& c : cases) {
    // Lines left by the previous case would otherwise be read as part of this one.
    std::filesystem::remove(Data() / "log.txt");
    auto* go = engine::SceneObject::CreateHiddenPersistent("c");
    OutputLog& out = go->AddComponent<OutputLog>();
    engine::Engine::RunFrame();
    out.stop();
    for (std::size_t i = 0; i < c.events; ++i) engine::Log::Exception(c.message, c.stack);
    EXPECT_EQ(out.QueuedCount(), c.queued) << c.name;
    EXPECT_EQ(out.DroppedCount(), c.dropped) << c.name;

    out.restart();
    engine::Log::Error("later");  // written after what waited and its count line
    std::vector<std::string> lines;
    std::istringstream in(File());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::size_t countLines = c.dropped > 0 ? 1 : 0;
    // Each kept entry is one line, then comes the count line if anything was dropped, then
    // "later". The first case gives maxEntries + 2 lines.
    ASSERT_EQ(lines.size(), c.queued + countLines + 1) << c.name;
    EXPECT_EQ(lines[0], "[T]" + c.message) << c.name;
    if (c.dropped > 0) {
      EXPECT_EQ(lines[c.queued], "[T][OutputLog.LogHandler] " + std::to_string(c.dropped) +
                                     " errors were dropped while the log could not be written")
          << c.name;
    }
    EXPECT_EQ(lines.back(), "[T]later") << c.name;
    EXPECT_EQ(out.QueuedCount(), 0u) << c.name;
    EXPECT_EQ(out.DroppedCount(), 0u) << c.name;
    go->Destroy();
    engine::Engine::RunFrame();
  }
}

TEST_F(OutputLogTest, AnErrorLargerThanTheQueueIsWrittenWhileTheWriterIsOpen) {
  Start();
  // One byte over the bound for waiting entries. That bound must not cut off an error that can be
  // written straight away.
  const std::string huge(OutputLog::kMaxQueuedBytes + 1, 'h');
  engine::Log::Error(huge);
  EXPECT_EQ(File(), "[T]" + huge + "\n");
}

TEST_F(OutputLogTest, UnopenableFileKeepsEntriesInMemory) {
  // The data folder holds a folder named log.txt: the writer cannot open it.
  std::filesystem::create_directories(Data() / "log.txt");
  // The folder must exist before this call, because the frame run inside it tries to open the
  // file.
  OutputLog& out = Start();
  EXPECT_FALSE(out.HasWriter());
  engine::Log::Error("kept");
  EXPECT_GE(out.QueuedCount(), 1u);
  // Nothing empties the queue in such a run: it stops at its bound.
  for (std::size_t i = 0; i < OutputLog::kMaxQueuedEntries; ++i) engine::Log::Error("more");
  // "kept" and the errors of the loop make at least one more than the bound, so at least one is
  // dropped.
  EXPECT_EQ(out.QueuedCount(), OutputLog::kMaxQueuedEntries);
  EXPECT_GT(out.DroppedCount(), 0u);
}
}  // namespace

}  // namespace output_log_test
