#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {
class Assets;
}

namespace data {

// Asks whether a path in a cell leads to what the game will make of it, in the way that the game will ask
// for it. A missing member leaves those paths unchecked.
struct ResourceProbe {
    std::function<bool(std::string_view path)> hasSprite;
    std::function<bool(std::string_view path)> hasClip;
    // Whether there is an object template or figure of that path.
    std::function<bool(std::string_view path)> hasModel;
    // Why the object template or figure cannot be made and drawn in the skin (for an empty one, in the skin
    // that it is drawn in when none is chosen), or nothing if it can.
    std::function<std::optional<std::string>(std::string_view path, std::string_view skin)> checkModel;
    // Why the picture or sound that the path leads to cannot be decoded as the game will decode it, or
    // nothing.
    std::function<std::optional<std::string>(std::string_view path)> checkSprite;
    std::function<std::optional<std::string>(std::string_view path)> checkClip;
    // The same for the pictures that the game shows but no cell has named, such as the panels' own: each
    // file with its fault.
    std::function<std::vector<std::pair<std::string, std::string>>()> checkOthers;
    // Whether one of the game's fonts draws the letter of a shown text, which would otherwise be shown as
    // "?".
    std::function<bool(char32_t letter)> hasLetter;
};

// Reads and checks all tables, replacing whatever was loaded before. Bad data throws a base::FatalError
// that lists every fault with its file, line and column; the tables are then unfit for use.
void LoadDesignData(const base::Assets& assets, const ResourceProbe& resources = {});

// The rest is for tests and tools. It skips the data rules and lasts until the next load.

// Sets each row's Index: ReplaceTable<Dravik_Vip>({{.MaxExp = 100}, {.StartExp = 100, .MaxExp = 300}}).
template <class R>
void ReplaceTable(std::vector<R> rows);

// EditTable<Dravik_Monster>([](auto& rows) { rows[3].TimeLimit = 0; });
template <class R, class Edit>
void EditTable(Edit edit) {
    std::vector<R> rows(R::All().begin(), R::All().end());
    edit(rows);
    ReplaceTable(std::move(rows));
}

// Sets or adds one number key of Dravik_PublicData.
void SetTuning(std::string_view key, float value);

}  // namespace data
