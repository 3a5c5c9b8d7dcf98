#include "app/AppLog.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {
// One file of this size and one older copy.
constexpr size_t kFileBytes = 256 * 1024;
constexpr size_t kOlderFiles = 1;
}  // namespace

void AppLog::Start(const std::string& folder, bool verbose) {
  std::vector<spdlog::sink_ptr> sinks;
  auto terminal = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  terminal->set_pattern("[%l] %v");
  terminal->set_level(verbose ? spdlog::level::debug : spdlog::level::err);
  sinks.push_back(terminal);
  if (!folder.empty()) {
    try {
      const std::string path = (std::filesystem::path(folder) / kFileName).string();
      auto file =
          std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kFileBytes, kOlderFiles);
      file->set_level(spdlog::level::info);
      sinks.push_back(file);
    } catch (const spdlog::spdlog_ex&) {
      // A data folder that takes no file: the run goes on, logging to the terminal only.
    }
  }
  auto logger = std::make_shared<spdlog::logger>("", sinks.begin(), sinks.end());
  logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
  // Written through at once: the lines before a crash are the ones worth reading.
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
}
