/*
 * Holds the switch of the log and the logger that prints its lines with the time.
 */
#include "base/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>

namespace base {
namespace {

std::atomic<bool> logEnabled = false;

spdlog::logger MakeLogger() {
    spdlog::logger logger("dravik", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    logger.set_pattern("[%T.%e] %v");
    return logger;
}

}  // namespace

void SetLogEnabled(bool enabled) {
    logEnabled = enabled;
}

bool IsLogEnabled() {
    return logEnabled;
}

void WriteLog(std::string_view line) {
    // Built by the first call, so a run that logs nothing never creates it.
    static spdlog::logger logger = MakeLogger();
    logger.info(line);
}

}  // namespace base
