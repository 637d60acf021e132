/*
 * Parses settings.toml once and turns it into a Settings value, or throws a FatalError at the
 * first entry that does not fit. Load builds a Reader, whose constructor parses the file, and then
 * asks it for each setting by its dotted key. The getters look the key up, check what they find
 * and hand a mismatch to Fail, so Load returns a complete Settings or none.
 */
#include "base/Settings.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <cmath>

#include "base/Assets.h"
#include "base/Format.h"

namespace base {
namespace {

constexpr std::string_view kFileName = "settings.toml";

// The parsed file, with getters whose errors say where to look.
class Reader final {
public:
    // Only syntax errors are translated here; whatever Require or Read throws passes through
    // unchanged.
    explicit Reader(const Assets& assets) : assets_(assets), path_(assets.Require(kFileName).string()) {
        try {
            table_ = toml::parse(assets.Read(kFileName));
        } catch (const toml::parse_error& error) {
            throw FatalError(Refusal::BadSettings, path_,
                             fmt::format("{}:{}: {}", path_, error.source().begin.line, error.description()));
        }
    }

    std::string Text(std::string_view key) const {
        // The path is split at its dots, so "ads.game_id" finds game_id in [ads]. A missing key
        // and one of another type both come back empty.
        const auto text = table_.at_path(key).value<std::string>();
        if (!text || text->empty()) Fail(key, "a text that is not empty");
        return *text;
    }

    // Returns the text as written, not the parsed number, so "1.10" does not turn into 1.1.
    std::string DecimalText(std::string_view key) const {
        std::string text = Text(key);
        if (!ParseFloat(text)) Fail(key, "a decimal number in quotes");
        return text;
    }

    int UtcOffsetSeconds(std::string_view key) const {
        constexpr double kFarthestZone = 14;
        constexpr int kSecondsPerHour = 3600;
        const auto hours = table_.at_path(key).value<double>();
        // Written as a negated <= so that NaN, for which <= is false, is refused too.
        if (!hours || !(std::abs(*hours) <= kFarthestZone)) Fail(key, "a number from -14 to 14");
        // A half-hour zone works: 5.5 gives 19800 seconds.
        return ClampToInt(*hours * kSecondsPerHour);
    }

    double Number(std::string_view key, double least) const {
        const auto number = table_.at_path(key).value<double>();
        if (!number || !(*number >= least) || !std::isfinite(*number)) {
            Fail(key, fmt::format("a number of at least {}", least));
        }
        return *number;
    }

    // Every entry of a table, each a finite number; none if the table is missing.
    std::map<std::string, double, std::less<>> Numbers(std::string_view tableKey) const {
        std::map<std::string, double, std::less<>> numbers;
        const toml::table* table = table_.at_path(tableKey).as_table();
        if (!table) return numbers;
        for (const auto& [key, value] : *table) {
            const auto number = value.value<double>();
            // TOML can spell inf and nan as floats, so having a number is not enough.
            if (!number || !std::isfinite(*number))
                Fail(fmt::format("{}.{}", tableKey, key.str()), "a number");
            numbers[std::string(key.str())] = *number;
        }
        return numbers;
    }

    // Whoever opens the file reports it missing: the service reads the settings but needs no fonts.
    std::filesystem::path File(std::string_view key) const { return assets_.Folder() / Text(key); }

    // Keeps the order of the list and accepts an empty one.
    std::vector<std::filesystem::path> Files(std::string_view key) const {
        const toml::array* list = table_.at_path(key).as_array();
        if (!list) Fail(key, "a list of file names");
        std::vector<std::filesystem::path> files;
        for (const toml::node& item : *list) {
            const auto text = item.value<std::string>();
            if (!text || text->empty()) Fail(key, "a list of file names");
            files.push_back(assets_.Folder() / *text);
        }
        return files;
    }

private:
    // Being noreturn, it lets the getters use their optionals right after the check.
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const {
        throw FatalError(Refusal::BadSettings, path_, fmt::format("{}: {} must be {}", path_, key, expected));
    }

    // A reference, so the Assets must outlive the Reader; Load's Reader ends with the call.
    const Assets& assets_;
    std::string path_;
    toml::table table_;
};

}  // namespace

Settings Settings::Load(const Assets& assets) {
    const Reader file(assets);
    // Designated initializers must follow the order in which Settings declares its members. They
    // also run in that order, so of several bad entries the first one listed is reported.
    return {
        .version = file.DecimalText("version"),
        .savePassword = file.Text("save_password"),
        .supportAddress = file.Text("support_address"),
        .versionDeviceId = file.Text("service.version_device_id"),
        .chatAppId = file.Text("service.chat_app_id"),
        .utcOffsetSeconds = file.UtcOffsetSeconds("service.utc_offset_hours"),
        .boards = {.totalTapCount = file.Text("boards.total_tap_count"),
                   .totalRebirth = file.Text("boards.total_rebirth"),
                   .highestStage = file.Text("boards.highest_stage"),
                   .loginDays = file.Text("boards.login_days")},
        .ads = {.liveUnit = file.Text("ads.live_unit"),
                .testUnit = file.Text("ads.test_unit"),
                .gameId = file.Text("ads.game_id")},
        .developer = {.userId = file.Text("developer.user_id"), .nickname = file.Text("developer.nickname")},
        .serviceLimits = file.Numbers("service_limits"),
        .fonts = {.body = file.File("fonts.body"),
                  .heading = file.File("fonts.heading"),
                  .fallbacks = file.Files("fonts.fallbacks")},
    };
}

}  // namespace base
