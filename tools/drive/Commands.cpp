/*
 * Carries out one line of text as a command on the driver and answers in JSON. Execute() looks up
 * the first word in a table of functions, which take their arguments from the same Words object in
 * order and call the driver. Errors are thrown from wherever they arise and become an answer in
 * Execute(), so the commands need no error paths of their own. Words hands out views into the
 * line, which must outlive the command.
 */
#include <fmt/core.h>

#include "base/Format.h"
#include "base/Utf8.h"
#include "drive/Driver.h"

namespace drive {
namespace {

constexpr double kLongestWaitSeconds = 1e7;
constexpr double kUntilLimitSeconds = 120;

// The words of one command line, taken from left to right.
class Words final {
public:
    // The rest is kept trimmed, so that being empty means there are no more words.
    explicit Words(std::string_view line) : rest_(base::Trim(line)) {}

    bool HasMore() const { return !rest_.empty(); }
    // Takes everything left, blanks included, for texts and JSON that are not a single word.
    std::string_view Rest() { return std::exchange(rest_, {}); }
    // Leaves the word in place, so that a command can choose how to read it.
    std::string_view Peek() const { return rest_.substr(0, rest_.find_first_of(" \t")); }

    std::string_view Word() {
        if (!HasMore()) throw Failure("an argument is missing");
        const std::string_view word = rest_.substr(0, rest_.find_first_of(" \t"));
        rest_ = base::Trim(rest_.substr(word.size()));
        return word;
    }

    double Number(double least, double most) {
        const std::string_view word = Word();
        const std::optional<double> number = base::ParseDouble(word);
        // Both ends of the range are allowed. Text that is no number is refused with the same
        // message.
        if (!number || *number < least || *number > most) {
            throw Failure(fmt::format("{} is not a number from {} to {}", word, least, most));
        }
        return *number;
    }

    double Seconds() { return Number(0, kLongestWaitSeconds); }
    // A missing count gives the fallback, but a bad one is still an error. Fractions are cut off,
    // so 2.9 gives 2.
    int Count(int most, int fallback) { return HasMore() ? static_cast<int>(Number(1, most)) : fallback; }

private:
    std::string_view rest_;
};

using Command = void (*)(Driver& driver, Words& words, Json& answer);

void Click(Driver& driver, Words& words, Json&) {
    // Read in a statement of its own, because C++ does not fix the order in which arguments of a
    // call are evaluated.
    const std::string_view path = words.Word();
    driver.Click(path, words.Count(10'000'000, 1));
}

void Hold(Driver& driver, Words& words, Json&) {
    engine::Node& widget = driver.Find(words.Word());
    driver.Hold(widget, words.Seconds());
}

void Drag(Driver& driver, Words& words, Json&) {
    constexpr double kFarthest = 1e6;
    engine::Node& widget = driver.Find(words.Word());
    // Inside braces the order is fixed from left to right, so x is read before y.
    driver.Drag(widget, {words.Number(-kFarthest, kFarthest), words.Number(-kFarthest, kFarthest)});
}

void Type(Driver& driver, Words& words, Json&) {
    engine::Node& field = driver.Find(words.Word());
    driver.Type(field, words.Rest());
}

void Expect(Driver& driver, Words& words, Json&) {
    const std::string_view path = words.Word();
    driver.Expect(path, words.Rest());
}

void Until(Driver& driver, Words& words, Json&) {
    const std::string_view path = words.Word();
    const std::string_view text = words.Rest();
    std::optional<std::string> unseen;
    try {
        // Each look stores what is still missing, and an empty result ends the wait. The last one
        // is kept for the message below.
        driver.WaitUntil([&] { return !(unseen = driver.Unseen(path, text)); }, kUntilLimitSeconds, "");
    } catch (const Failure&) {
        // Nothing was recorded as missing, so the failure has another cause and is passed on as it
        // is.
        if (!unseen) throw;
        throw Failure(fmt::format("waited {} s in vain: {}", kUntilLimitSeconds, *unseen));
    }
}

void Absent(Driver& driver, Words& words, Json&) {
    const std::string_view path = words.Word();
    // A passing check says nothing; only a widget that is shown makes the command fail.
    if (driver.IsShown(path)) throw Failure(fmt::format("{} is shown", path));
}

void Shot(Driver& driver, Words& words, Json&) {
    const std::string file(words.Word());
    driver.Shot(file, words.Count(2880, 540));
}

void Store(Driver& driver, Words& words, Json&) {
    const std::string_view key = words.Word();
    driver.Store(key, Json::parse(words.Rest()));
}

void ExpectSaved(Driver& driver, Words& words, Json&) {
    const std::string place(words.Word());
    // Splits the place at the first slash: "a/b/c" means the pointer "/b/c" within the value saved
    // under "a". Without a slash the pointer is empty and stands for the whole value.
    const std::size_t slash = std::min(place.find('/'), place.size());
    const Json saved = driver.Saved(place.substr(0, slash)).at(Json::json_pointer(place.substr(slash)));
    const Json wanted = Json::parse(words.Rest());
    // Compared as JSON values, so the spacing and the order of object keys in the line do not
    // matter.
    if (saved != wanted) throw Failure(fmt::format("{} is {}, not {}", place, saved.dump(), wanted.dump()));
}

// After some seconds, or at a date and time, which may lie before the clock's.
void Restart(Driver& driver, Words& words, Json&) {
    if (!words.HasMore()) return driver.Restart();
    // A dash marks a date. A negative number is therefore read as a date too, not as seconds.
    if (words.Peek().find('-') == std::string_view::npos) return driver.Restart(words.Seconds());
    const std::string_view text = words.Word();
    const std::optional<base::DateTime> time = base::DateTime::Parse(text);
    if (!time) throw Failure(fmt::format("{} is not a date and time", text));
    driver.RestartAt(*time);
}

void Outage(Driver& driver, Words& words, Json&) {
    const std::string_view state = words.Word();
    // Other words are refused, as they would otherwise count as "off".
    if (state != "on" && state != "off") throw Failure("outage is on or off");
    driver.Game().GetHost().services.SetOutage(state == "on");
}

// A new command needs an entry here. Lambdas fit beside the functions because they capture
// nothing. Only those that return data write to the answer.
const std::map<std::string_view, Command> kCommands = {
    {"wait", [](Driver& d, Words& w, Json&) { d.Wait(w.Seconds()); }},
    {"click", Click},
    {"hold", Hold},
    {"drag", Drag},
    {"type", Type},
    {"key", [](Driver& d, Words& w, Json&) { d.PressKey(w.Word()); }},
    {"tree", [](Driver& d, Words&, Json& answer) { answer["widgets"] = d.Tree(); }},
    {"expect", Expect},
    {"until", Until},
    {"absent", Absent},
    {"shot", Shot},
    {"saved", [](Driver& d, Words& w, Json& answer) { answer["value"] = d.Saved(w.Word()); }},
    {"store", Store},
    {"expect-saved", ExpectSaved},
    {"outage", Outage},
    {"latency", [](Driver& d, Words& w, Json&) { d.Game().GetHost().services.SetLatency(w.Seconds()); }},
    {"signin", [](Driver& d, Words&, Json&) { d.SignIn(); }},
    {"restart", Restart},
    {"close", [](Driver& d, Words&, Json&) { d.Close(); }},
};

}  // namespace

Json Driver::Execute(std::string_view line) {
    Json answer{{"ok", true}};
    // Builds a fresh answer, so nothing that a command had written before it failed is mixed in.
    // The line is repeated to show which one went wrong.
    const auto refuse = [&](const std::exception& error) {
        return Json{{"ok", false}, {"error", fmt::format("{}: {}", base::Trim(line), error.what())}};
    };
    try {
        Words words(line);
        // Blank lines and comments succeed without doing anything. This has to come before Word(),
        // which throws on an empty line.
        if (!words.HasMore() || base::Trim(line).starts_with('#')) return answer;
        const auto command = kCommands.find(words.Word());
        if (command == kCommands.end()) throw Failure("there is no such command");
        // The name has been taken off by now, so the command sees only its arguments.
        command->second(*this, words, answer);
        return answer;
    } catch (const Failure& error) {
        // Failures and JSON errors, such as a value that does not parse or a path that is not
        // there, are answers. Other exceptions go on to the caller.
        return refuse(error);
    } catch (const Json::exception& error) {
        return refuse(error);
    }
}

}  // namespace drive
