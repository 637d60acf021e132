/*
 * Measures how long the design data takes to load and how much memory that needs, beside merely
 * reading the same files' bytes. TableLoad has two roles: with DRAVIK_BENCH_PART set it measures
 * that one part through RunPart, and without it, it runs four parts through InNewProcess and
 * gathers their figures into its own counters. Tables supplies the files to both kinds of part, as
 * shipped or with one table lengthened.
 */
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "Process.h"
#include "Samples.h"
#include "base/Assets.h"
#include "data/DesignData.h"
#include "support/TableCopy.h"

namespace bench {
namespace {

constexpr std::size_t kLongTableBytes = 200'000'000;
constexpr int kShippedRuns = 20;

// The shipped tables, or a copy whose Weapon.csv runs on to 200 MB with rows of keys of their own.
class Tables final {
public:
    explicit Tables(bool isLong) {
        if (!isLong) return;
        copy_.emplace();
        const std::string shipped = copy_->Read("Weapon");
        // The header's line is not a row. A header and 30 rows, each ended by a newline, give 30,
        // which is then the first added row's number.
        const auto rows = std::ranges::count(shipped, '\n') - 1;
        // The columns after name, idNum and keyName of the first row.
        std::string_view pattern(shipped);
        pattern = pattern.substr(pattern.find('\n') + 1);
        pattern = pattern.substr(0, pattern.find('\n'));
        // Drops one field at each comma, so "Sword,0,Sword_0,5,7" leaves "5,7". The view points
        // into `shipped`, which has to live until the last row is written.
        for (int comma = 0; comma < 3; ++comma) pattern.remove_prefix(pattern.find(',') + 1);
        std::ofstream file(copy_->PathOf("Weapon"), std::ios::app | std::ios::binary);
        for (auto row = rows; file.tellp() < static_cast<std::streamoff>(kLongTableBytes); ++row) {
            // The name stays empty, while the number makes both idNum and keyName new: row 30 with
            // "5,7" becomes ",30,Long_30,5,7". Rows are written whole, so the file may end
            // slightly over the limit.
            file << fmt::format(",{},Long_{},{}\n", row, row, pattern);
        }
    }

    const base::Assets& Assets() const { return copy_ ? copy_->Assets() : shipped_; }

    double Megabytes() const {
        std::size_t bytes = 0;
        for (const auto& file : std::filesystem::directory_iterator(Assets().Folder() / "tables"))
            bytes += file.file_size();
        // Decimal megabytes of all the tables together, not of Weapon.csv alone.
        return bytes / 1e6;
    }

    void ReadBytes() const {
        for (const auto& file : std::filesystem::directory_iterator(Assets().Folder() / "tables"))
            benchmark::DoNotOptimize(Assets().Read("tables/" + file.path().filename().string()).size());
    }

    // Without the checks of pictures and sounds, which are the engine's.
    void Load() const { data::LoadDesignData(Assets()); }

private:
    base::Assets shipped_;
    std::optional<tests::TableCopy> copy_;
};

// One part in a process of its own, whose peak memory is that of the part alone.
void RunPart(benchmark::State& state, std::string_view part) {
    const Tables tables(part.starts_with("long"));
    const bool loads = part.ends_with("load");
    // Comes after the tables are made, or the text held while copying would count towards the
    // part's peak.
    ResetPeakMemory();
    Samples runs;
    for (int run = 0; run < (part.starts_with("long") ? 1 : kShippedRuns); ++run) {
        runs.Add(SecondsFor([&] { loads ? tables.Load() : tables.ReadBytes(); }));
    }
    // The median keeps one slow run among the 20 from moving the figure; a long part has a single
    // run.
    state.counters = {{"seconds", runs.Percentile(50)},
                      {"peak_mb", PeakResidentMegabytes()},
                      {"table_mb", tables.Megabytes()}};
}

// The design data's load, against reading the bytes of its files alone.
void TableLoad(benchmark::State& state) try {
    for (auto _ : state) {
        if (const char* part = std::getenv("DRAVIK_BENCH_PART")) {
            RunPart(state, part);
            continue;
        }
        const Json shipped = InNewProcess("TableLoad", "shipped-load");
        const Json shippedBytes = InNewProcess("TableLoad", "shipped-bytes");
        const Json longLoad = InNewProcess("TableLoad", "long-load");
        const Json longBytes = InNewProcess("TableLoad", "long-bytes");
        const auto figure = [](const Json& run, const char* name) { return run[name].get<double>(); };
        // Shipped times are shown in milliseconds, so 0.25 s becomes 250, and long ones stay in
        // seconds.
        state.counters = {{"shipped_ms", figure(shipped, "seconds") * 1e3},
                          {"baseline_shipped_bytes_ms", figure(shippedBytes, "seconds") * 1e3},
                          {"shipped_peak_mb", figure(shipped, "peak_mb")},
                          {"baseline_shipped_bytes_peak_mb", figure(shippedBytes, "peak_mb")},
                          {"long_table_s", figure(longLoad, "seconds")},
                          {"baseline_long_bytes_s", figure(longBytes, "seconds")},
                          {"long_table_peak_mb", figure(longLoad, "peak_mb")},
                          {"baseline_long_bytes_peak_mb", figure(longBytes, "peak_mb")},
                          {"long_tables_mb", figure(longLoad, "table_mb")}};
    }
} catch (const std::exception& error) {
    state.SkipWithError(error.what());
}

// One iteration is enough, since the shipped parts repeat their own work and another would start
// four more processes.
BENCHMARK(TableLoad)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
