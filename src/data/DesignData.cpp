#include "data/DesignData.h"

#include "data/Rules.h"
#include "data/Table.h"

namespace data {

void LoadDesignData(const base::Assets& assets, const ResourceProbe& resources) {
    Faults faults;
#define TABLE(Class) Table<Class>::Load(assets, resources, faults);
#define COLUMN(...)
#define MEMBERS(...)
#define END_TABLE
#include "data/Schema.def"
    CheckRules(resources, faults);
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
