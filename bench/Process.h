#pragma once

#include <fmt/core.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Json.h"

namespace bench {

// The figures of one run of a benchmark in a process of its own, told by DRAVIK_BENCH_PART which part to
// run. It starts cold and leaves behind nothing that the others would measure: the graphics driver keeps
// much of its memory for good, and a process's peak of memory never comes down.
inline Json InNewProcess(std::string_view benchmark, std::string_view part) {
    const std::string command =
        fmt::format("DRAVIK_BENCH_PART={} '{}' --benchmark_filter='^{}' --benchmark_format=json 2>/dev/null",
                    part, std::filesystem::read_symlink("/proc/self/exe").string(), benchmark);
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    std::string json;
    for (std::array<char, 4096> chunk{}; output && !std::feof(output.get());)
        json.append(chunk.data(), std::fread(chunk.data(), 1, chunk.size(), output.get()));
    const Json figures = Json::parse(json, nullptr, false);
    if (figures.is_discarded() || figures["benchmarks"].empty()) throw std::runtime_error("the run failed");
    const Json& run = figures["benchmarks"][0];
    if (run.value("error_occurred", false)) throw std::runtime_error(run.value("error_message", ""));
    return run;
}

// From here on, the peak resident memory starts again from what is resident now.
inline void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word != "VmHWM:") continue;
        double kilobytes = 0;
        status >> kilobytes;
        return kilobytes / 1e3;
    }
    return 0;
}

}  // namespace bench
