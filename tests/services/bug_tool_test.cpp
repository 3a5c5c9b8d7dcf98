/*
 * Runs BugTool against a temporary folder and a local HTTP server, checking what it writes to its
 * two log files, what it uploads and when a file is removed. Entries come in through spdlog errors
 * or uploadError, are written to disk and then uploaded; the server's answer decides whether the
 * file stays. FinishRequests has to run before the folder or the server is inspected, because an
 * upload's outcome arrives later than the call that caused it. The spdlog hook and the worker are
 * shared by the whole process, so the fixture drains and stops them after a test.
 */
#include "services/bug/BugTool.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "ServicesTestHelpers.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;

const std::string kUpload = "/api/game/game/uploadFile";

class BugToolTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThreadTaskQueue::Clear(); }
  void TearDown() override {
    // Requests still out are finished while the server and folder members exist; stopping comes
    // second, so their answers still meet a running BugTool.
    FinishRequests();
    BugTool::Stop();
  }
  void StartWith(const std::string& url) { BugTool::Start(folder.path(), url); }
  std::string LiveUrl() const { return server.BaseUrl() + "api/game/game/uploadFile"; }

  TempFolder folder;
  LocalHttpServer server;
};

// Two runs share one folder. The first leaves its file behind because the connection is refused,
// and the second appends to it. A single request holding three entries shows that starting over a
// leftover file adds no upload of its own.
TEST_F(BugToolTest, ErrorsWhileTheServerIsDownAreAllSentByTheNextConfirmedUpload) {
  StartWith(LocalHttpServer::RefusedUrl() + "api/game/game/uploadFile");
  spdlog::error("first failure");
  spdlog::error("second failure");
  FinishRequests();
  // The text is read before the second run, since the confirmed upload deletes the file. A logged
  // error ends with an empty line, whereas an uploadError entry ends with a single line break.
  const std::string kept = folder.read(BugTool::kErrorLog);
  EXPECT_EQ(kept, "first failure\n\nsecond failure\n\n");

  server.Answer(kUpload, {200, R"({"errCode":1})"});
  StartWith(LiveUrl());
  spdlog::error("third failure");
  FinishRequests();

  const auto uploads = server.RequestsTo(kUpload);
  ASSERT_EQ(uploads.size(), 1u);
  ASSERT_EQ(uploads[0].files.size(), 1u);
  EXPECT_EQ(uploads[0].files[0].name, "file");
  EXPECT_EQ(uploads[0].files[0].fileName, BugTool::kErrorLog);
  EXPECT_EQ(uploads[0].files[0].content, kept + "third failure\n\n");
  EXPECT_FALSE(folder.has(BugTool::kErrorLog));
}

TEST_F(BugToolTest, AnswersOtherThanErrCodeOneKeepTheFile) {
  // Confirmation needs both HTTP status 200 and the number 1 in errCode: the text "1", a body that
  // is not JSON, an array, and a correct body under status 500 are refused in turn.
  const LocalHttpServer::Reply replies[] = {
      {200, R"({"errCode":0})"},
      {200, R"({"errCode":"1"})"},
      {200, "stored"},
      {500, R"({"errCode":1})"},
      {200, "[1]"},
  };
  StartWith(LiveUrl());
  for (const auto& reply : replies) {
    server.Answer(kUpload, reply);
    BugTool::uploadError("ad failed");
    FinishRequests();
    EXPECT_TRUE(folder.has(BugTool::kCrashLog)) << reply.body;
  }
  EXPECT_EQ(server.RequestsTo(kUpload).size(), std::size(replies));
}

TEST_F(BugToolTest, WarningsAndOrdinaryMessagesAreNotWritten) {
  StartWith(LiveUrl());
  spdlog::warn("a warning");
  spdlog::info("an ordinary message");
  spdlog::debug("a detail");
  FinishRequests();
  EXPECT_FALSE(folder.has(BugTool::kErrorLog));
  EXPECT_FALSE(folder.has(BugTool::kCrashLog));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(BugToolTest, UploadErrorWritesTheCrashLogAndLogsTheAnswer) {
  // With errCode 0 the file survives the answer, so its content can still be read below.
  server.Answer(kUpload, {200, R"({"errCode":0,"msg":"later"})"});
  StartWith(LiveUrl());
  LogCapture log;
  BugTool::uploadError("OnError:40001,no fill");
  FinishRequests();
  EXPECT_EQ(folder.read(BugTool::kCrashLog), "OnError:40001,no fill\n");
  EXPECT_FALSE(folder.has(BugTool::kErrorLog));
  EXPECT_NE(log.text().find(R"("msg":"later")"), std::string::npos) << log.text();
}

TEST_F(BugToolTest, AConfirmationKeepsEntriesAddedAfterItsUploadWasRead) {
  // Atomic because the handler raises it on another thread while the test thread polls it.
  std::atomic<int> seen{0};
  server.On(kUpload, [&](const LocalHttpServer::Request&) {
    // The first upload is confirmed late, after the second entry was added; the second fails.
    return ++seen == 1 ? LocalHttpServer::Reply{200, R"({"errCode":1})", "application/json", 300ms}
                       : LocalHttpServer::Reply{200, R"({"errCode":0})"};
  });
  StartWith(LiveUrl());
  BugTool::uploadError("entry A");
  while (seen == 0) std::this_thread::sleep_for(1ms);
  // By now the server holds the upload with entry A only, and its reply is delayed by 300 ms. When
  // that confirmation comes it may remove only what was sent, so entry B has to remain.
  BugTool::uploadError("entry B");
  FinishRequests();
  EXPECT_EQ(folder.read(BugTool::kCrashLog), "entry B\n");
}

TEST_F(BugToolTest, EachFileStaysWithinItsCapDroppingTheOldestLines) {
  StartWith("");
  const std::string filler(1000, 'x');
  // An entry takes 1009 to 1011 bytes with its line break, so 400 of them come to 404290 bytes.
  // Dropping whole lines can leave the file up to one line short of the cap, which the 2000-byte
  // margin below allows for.
  for (int i = 0; i < 400; ++i) BugTool::uploadError("entry " + std::to_string(i) + " " + filler);
  const std::string text = folder.read(BugTool::kCrashLog);
  EXPECT_LE(text.size(), BugTool::kMaxLogBytes);
  EXPECT_GT(text.size(), BugTool::kMaxLogBytes - 2000);
  EXPECT_NE(text.find("entry 399 "), std::string::npos);
  EXPECT_EQ(text.find("entry 0 "), std::string::npos);
  EXPECT_EQ(text.substr(0, 6), "entry ") << "the file starts at a whole line";

  // One entry bigger than the cap keeps its newest part, cut at a character boundary.
  std::string huge;
  while (huge.size() < BugTool::kMaxLogBytes + 5000) huge += "宠物";
  BugTool::uploadError(huge + "END");
  const std::string capped = folder.read(BugTool::kCrashLog);
  EXPECT_LE(capped.size(), BugTool::kMaxLogBytes);
  EXPECT_EQ(capped.substr(capped.size() - 4), "END\n");
  // In UTF-8 a byte of the form 10xxxxxx continues a character. The first one here is E5 AE A0: E5
  // masked with C0 gives C0 and passes, while a cut before AE would give 80 and fail.
  EXPECT_NE(static_cast<unsigned char>(capped[0]) & 0xC0, 0x80u);
}

TEST_F(BugToolTest, AFailureToWriteIsToldOnceOnStderrAndNeverLogged) {
  // The "folder" is a plain file, so nothing can be written under it.
  const std::string notAFolder = folder.file("plain");
  TextFile::Write(notAFolder, "x", nullptr);
  BugTool::Start(notAFolder, LiveUrl());
  testing::internal::CaptureStderr();
  spdlog::error("first");
  spdlog::error("second");
  BugTool::uploadError("third");
  const std::string err = testing::internal::GetCapturedStderr();
  FinishRequests();

  size_t told = 0;
  for (size_t at = err.find("Failed to write to file: "); at != std::string::npos;
       at = err.find("Failed to write to file: ", at + 1)) {
    ++told;
  }
  EXPECT_EQ(told, 1u) << err;
  EXPECT_TRUE(server.Requests().empty()) << "nothing is uploaded when the write failed";
}

TEST_F(BugToolTest, AnUnhandledExceptionGoesToTheCrashLog) {
  // The dying child runs this test again from the start, so the folder has a fixed name.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path crashFolder =
      std::filesystem::path(PETNEST_BINARY_DIR) / "test-data" / "bug-tool-crash";
  // Parent and child both clear the folder before the death statement. The child then writes the
  // crash log and dies, and the parent reads that file afterwards.
  std::filesystem::remove_all(crashFolder);
  std::filesystem::create_directories(crashFolder);
  BugTool::Start(crashFolder.string(), "");
  // The exception is thrown on its own thread because one leaving a thread function calls
  // std::terminate; on the test thread GoogleTest would catch it first.
  EXPECT_DEATH({ std::thread([] { throw std::runtime_error("nest index out of range"); }).join(); },
               "");
  EXPECT_EQ(TextFile::Read((crashFolder / BugTool::kCrashLog).string()).value_or(""),
            "std::runtime_error: nest index out of range\n");
  EXPECT_FALSE(std::filesystem::exists(crashFolder / BugTool::kErrorLog));
  std::filesystem::remove_all(crashFolder);
}

}  // namespace
