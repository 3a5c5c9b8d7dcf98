#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace spdlog::sinks {
class sink;
}

// The crash log. Error entries of the log go to "error_log.log", unhandled exceptions and
// reported failures (ad errors) to "crash_log.log", both in the data folder. Each time an entry
// is added the whole file is uploaded; the server's confirmation ("errCode" 1) deletes what it
// confirmed. A file never grows past kMaxLogBytes: the oldest lines go first.
class BugTool {
 public:
  static constexpr const char* kErrorLog = "error_log.log";
  static constexpr const char* kCrashLog = "crash_log.log";
  static constexpr const char* kUploadPath = "api/game/game/uploadFile";
  static constexpr size_t kMaxLogBytes = 256 * 1024;

  // Starts collecting: adds the error sink to the default logger, installs the handler for
  // unhandled exceptions and logs "开启bug收集". `folder` holds the files; an empty `uploadUrl`
  // keeps the files local.
  static void Start(const std::string& folder, const std::string& uploadUrl);
  // Start() with the data folder and the upload address from the settings.
  static void Start();
  // Removes the sink and the exception handler (tests; the game never stops collecting).
  static void Stop();

  // The upload address: the setting "crash_upload_url", else the server address + kUploadPath,
  // else empty.
  static std::string UploadUrlFromSettings();

  // Appends `content` + "\n" to `fileName` in the folder, then uploads the whole file.
  static void WriteToFile(const std::string& fileName, const std::string& content);
  // WriteToFile("crash_log.log", msg); the server's answer is logged.
  static void uploadError(const std::string& msg);

  // The sink that turns error entries into "error_log.log" entries.
  static std::shared_ptr<spdlog::sinks::sink> Sink();
  static std::string FilePath(const std::string& fileName);

 private:
  static bool Append(const std::string& fileName, const std::string& content, std::string* text);
  static void Upload(const std::string& fileName, std::string text, bool logAnswer);
  static void Confirmed(const std::string& fileName, const std::string& uploaded);
  static void ReportWriteFailure(const std::string& message);
};
