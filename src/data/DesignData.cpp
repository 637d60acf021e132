#include "data/DesignData.h"

#include <type_traits>

#include "data/LoginCalendar.h"
#include "data/Rules.h"
#include "data/Table.h"

namespace data {

void LoadDesignData(const base::Assets& assets, const ResourceProbe& resources) {
    Faults faults;
#define TABLE(Class) \
    if constexpr (!std::is_same_v<Class, Dravik_LoginEvent>) Table<Class>::Load(assets, resources, faults);
#define COLUMN(...)
#define MEMBERS(...)
#define END_TABLE
#include "data/Schema.def"
    LoadLoginCalendar(assets, resources, faults);
    CheckRules(resources, faults);
    if (resources.checkOthers) {
        // rule: file-decodes
        for (auto& [file, fault] : resources.checkOthers()) faults.Add(file, 0, {}, std::move(fault));
    }
    faults.ThrowIfAny();
}

void SetTuning(std::string_view key, float value) {
    const Dravik_PublicData* existing = Dravik_PublicData::FindKey(key);
    EditTable<Dravik_PublicData>([&](auto& rows) {
        Dravik_PublicData& row = existing ? rows[existing->Index] : rows.emplace_back();
        row.keyName = key;
        row.FloatValue = value;
    });
}

}  // namespace data
