#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace base {
class Assets;
}

namespace data {

// Says whether the path in a cell names a sprite, sound or object template that the game can load.
using ResourceProbe = std::function<bool(std::string_view path)>;

// Reads and checks all tables, replacing whatever was loaded before. Bad data throws a base::FatalError
// that lists every fault with its file, line and column; the tables are then unfit for use. Without a probe,
// paths are not checked.
void LoadDesignData(const base::Assets& assets, const ResourceProbe& resourceExists = {});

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
