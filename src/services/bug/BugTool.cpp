/*
 * Keeps error and crash entries in two capped files and, while started with an upload address,
 * sends the whole file after each entry. Entries arrive from the spdlog sink, from the terminate
 * handler or through uploadError, and pass through Append, then Upload, then, once the server has
 * answered with success, Confirmed. One state object holds the folder, address and started flag
 * behind a mutex that each of these steps takes for itself, so Append must have returned before
 * Upload runs.
 */
#include "services/bug/BugTool.h"

#include <cxxabi.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <typeinfo>

#include "core/settings/Settings.h"
#include "services/host/DataFolder.h"
#include "services/host/TextFile.h"
#include "services/web/PhpWeb.h"

namespace {

struct State {
  std::mutex mutex;  // guards the files and the fields below
  std::string folder;
  std::string uploadUrl;
  bool started = false;
  std::terminate_handler previousTerminate = nullptr;
};

State& state() {
  static State s;
  return s;
}

// Set while a failure to write is being reported, so it is told once and not again until a
// write works.
std::atomic<bool> writeFailureReported{false};

// An entry logged while the crash log itself is handling one (on the same thread) is dropped
// instead of fed back into the log.
thread_local bool insideCrashLog = false;

class ErrorSink final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level < spdlog::level::err || insideCrashLog) return;
    std::string stack;
    // Without a source location the second line stays empty; with one, "boom" is followed by a
    // line such as "at a.cpp:12 (Run)".
    if (!msg.source.empty()) {
      stack = std::string("at ") + msg.source.filename + ":" + std::to_string(msg.source.line);
      if (msg.source.funcname && *msg.source.funcname)
        stack += std::string(" (") + msg.source.funcname + ")";
    }
    BugTool::WriteToFile(BugTool::kErrorLog,
                         std::string(msg.payload.data(), msg.payload.size()) + "\n" + stack);
  }
  void flush_() override {}
};

std::shared_ptr<ErrorSink>& sinkInstance() {
  static auto sink = std::make_shared<ErrorSink>();
  return sink;
}

// Keeps the newest part of `text` within `limit` bytes, cutting at a line start so the oldest
// lines go first; a single longer line keeps its end, cut at a character boundary.
void Trim(std::string& text, size_t limit) {
  if (text.size() <= limit) return;
  size_t cut = text.size() - limit;
  // Searching from cut - 1 keeps a cut that already falls on a line start. With "aaa\nbbb\nccc\n",
  // 12 bytes, limit 8 gives cut 4 and keeps "bbb\nccc\n"; limit 6 gives cut 6, finds the newline
  // at 7 and keeps only "ccc\n".
  const size_t lineStart = text.find('\n', cut == 0 ? 0 : cut - 1);
  // A newline that ends the text is no use as a cut, since everything would be erased; the other
  // branch then skips UTF-8 continuation bytes.
  if (lineStart != std::string::npos && lineStart + 1 < text.size()) {
    cut = lineStart + 1;
  } else {
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
  }
  text.erase(0, cut);
}

std::string ExceptionText(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // The result is allocated with malloc, hence the free below; if demangling fails, the mangled
  // name is used.
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string text = (status == 0 && plain) ? plain : mangled;
  std::free(plain);
  return text + ": " + e.what();
}

[[noreturn]] void OnTerminate() {
  // Rethrowing is the way to reach the exception's type and text; termination without an
  // exception, or with one not derived from std::exception, writes no entry.
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      // The process is ending: the entry is kept for the next upload, none is started now.
      const bool wasInside = insideCrashLog;
      insideCrashLog = true;
      BugTool::WriteToFile(BugTool::kCrashLog, ExceptionText(e));
      insideCrashLog = wasInside;
    } catch (...) {
    }
  }
  std::terminate_handler previous = state().previousTerminate;
  // Calling itself would recurse without end; abort covers a previous handler that is absent or
  // returns.
  if (previous && previous != &OnTerminate) previous();
  std::abort();
}

}  // namespace

void BugTool::Start(const std::string& folder, const std::string& uploadUrl) {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    s.folder = folder;
    s.uploadUrl = uploadUrl;
    // A repeated Start changes only the folder and address; hooking in again would make
    // OnTerminate its own previous handler.
    if (s.started) return;
    s.started = true;
  }
  auto& sinks = spdlog::default_logger()->sinks();
  if (std::find(sinks.begin(), sinks.end(), sinkInstance()) == sinks.end()) {
    sinks.push_back(sinkInstance());
  }
  s.previousTerminate = std::set_terminate(&OnTerminate);
  spdlog::info("开启bug收集");
}

void BugTool::Start() { Start(DataFolder::Ensure(), UploadUrlFromSettings()); }

void BugTool::Stop() {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (!s.started) return;
    s.started = false;
  }
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sinkInstance()), sinks.end());
  std::set_terminate(s.previousTerminate);
  s.previousTerminate = nullptr;
}

std::string BugTool::UploadUrlFromSettings() {
  const Settings& settings = Settings::Instance();
  const std::string crashUrl = settings.Get("crash_upload_url");
  if (!crashUrl.empty()) return crashUrl;
  std::string server = settings.Get("server_url");
  // No server means no upload: the empty address makes Upload return early. Otherwise "srv" and
  // "srv/" both give "srv/" + kUploadPath.
  if (server.empty()) return server;
  if (server.back() != '/') server += '/';
  return server + kUploadPath;
}

std::shared_ptr<spdlog::sinks::sink> BugTool::Sink() { return sinkInstance(); }

std::string BugTool::FilePath(const std::string& fileName) {
  // This mutex is not recursive; Append and Confirmed already hold it and so build the path
  // themselves.
  std::lock_guard lock(state().mutex);
  return (std::filesystem::path(state().folder) / fileName).string();
}

void BugTool::ReportWriteFailure(const std::string& message) {
  // Told on stderr, never through the log: an error entry would come straight back here.
  if (!writeFailureReported.exchange(true)) {
    std::fprintf(stderr, "Failed to write to file: %s\n", message.c_str());
  }
}

bool BugTool::Append(const std::string& fileName, const std::string& content, std::string* text) {
  State& s = state();
  // Held across read, trim and write, so entries from two threads cannot overwrite each other;
  // `text` returns what was written, for Confirmed to compare later.
  std::lock_guard lock(s.mutex);
  const std::string path = (std::filesystem::path(s.folder) / fileName).string();
  std::string error;
  if (s.folder.empty()) {
    error = "no data folder for " + fileName;
  } else {
    *text = TextFile::Read(path).value_or(std::string());
    *text += content;
    *text += '\n';
    Trim(*text, kMaxLogBytes);
    if (TextFile::Write(path, *text, &error)) {
      writeFailureReported = false;
      return true;
    }
  }
  ReportWriteFailure(error);
  return false;
}

void BugTool::WriteToFile(const std::string& fileName, const std::string& content) {
  // The old value is restored, not cleared, because OnTerminate calls in with the flag already
  // set.
  const bool wasInside = insideCrashLog;
  insideCrashLog = true;
  std::string text;
  if (Append(fileName, content, &text)) Upload(fileName, std::move(text), false);
  insideCrashLog = wasInside;
}

void BugTool::uploadError(const std::string& msg) {
  const bool wasInside = insideCrashLog;
  insideCrashLog = true;
  std::string text;
  if (Append(kCrashLog, msg, &text)) Upload(kCrashLog, std::move(text), true);
  insideCrashLog = wasInside;
}

void BugTool::Upload(const std::string& fileName, std::string text, bool logAnswer) {
  std::string url;
  {
    std::lock_guard lock(state().mutex);
    // Before Start or after Stop, entries can still be written if a folder is set, but they stay
    // local.
    if (!state().started) return;
    url = state().uploadUrl;
  }
  if (url.empty()) return;
  std::vector<HttpFormSection> form{{"file", text, fileName}};
  PhpWeb::Post(url, std::move(form),
               [fileName, uploaded = std::move(text), logAnswer](const nlohmann::json& answer) {
                 if (logAnswer) spdlog::info("crash log upload answer: {}", PhpWeb::ToBody(answer));
                 // Anything but the integer 1 leaves the file in place: a non-object answer gives
                 // end(), and a string "1" fails the type test.
                 const auto code = answer.is_object() ? answer.find("errCode") : answer.end();
                 if (code != answer.end() && code->is_number_integer() && *code == 1) {
                   Confirmed(fileName, uploaded);
                 }
               });
}

void BugTool::Confirmed(const std::string& fileName, const std::string& uploaded) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  const std::string path = (std::filesystem::path(s.folder) / fileName).string();
  // If "a\n" was uploaded and the file is now "a\nb\n", "b\n" remains. If trimming has since
  // removed the oldest lines, the file no longer begins with the upload and stays whole.
  const std::optional<std::string> current = TextFile::Read(path);
  if (!current) return;
  // Entries added after this upload was read are kept for the next one.
  if (*current == uploaded) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  } else if (current->compare(0, uploaded.size(), uploaded) == 0) {
    std::string error;
    TextFile::Write(path, current->substr(uploaded.size()), &error);
  }
}
