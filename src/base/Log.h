#pragma once

#include <fmt/core.h>

#include <string_view>

namespace base {

// The log goes to standard error and is off unless the game runs with --dev.
void SetLogEnabled(bool enabled);
bool IsLogEnabled();
void WriteLog(std::string_view line);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    if (IsLogEnabled()) WriteLog(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace base
