/*
 * Loads the design tables, checks them together and reports what is wrong as one exception at the
 * end. The steps share one list of faults and go on after a fault. The login calendar waits for
 * the other tables because it can be built from one of them, and the rules follow because they
 * compare loaded rows.
 */
#include "data/DesignData.h"

#include <memory>
#include <type_traits>
#include <unordered_map>

#include "data/LoginCalendar.h"
#include "data/Rules.h"
#include "data/Table.h"

namespace data {
namespace {

// Gives each question's answer once: a long table names the same few files on row after row.
template <class Answer, class... Texts>
std::function<Answer(Texts...)> Remembered(std::function<Answer(Texts...)> ask) {
    // An empty probe stays empty, since a wrapper around it would look like one that can be asked.
    if (!ask) return ask;
    return [ask = std::move(ask),
            answers = std::make_shared<std::unordered_map<std::string, Answer>>()](Texts... texts) {
        // The end mark after each text keeps "ab", "c" apart from "a", "bc", which would otherwise
        // share an answer.
        std::string question;
        ((question.append(texts) += '\0'), ...);
        auto found = answers->find(question);
        if (found == answers->end()) found = answers->emplace(std::move(question), ask(texts...)).first;
        return found->second;
    };
}

}  // namespace

void LoadDesignData(const base::Assets& assets, const ResourceProbe& probe) {
    ResourceProbe resources = probe;
    resources.hasSprite = Remembered(probe.hasSprite);
    resources.hasClip = Remembered(probe.hasClip);
    resources.hasModel = Remembered(probe.hasModel);
    resources.checkModel = Remembered(probe.checkModel);
    resources.checkSprite = Remembered(probe.checkSprite);
    resources.checkClip = Remembered(probe.checkClip);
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
    // The edit works on a copy of the rows, so only the position of this row is of use there.
    const Dravik_PublicData* existing = Dravik_PublicData::FindKey(key);
    EditTable<Dravik_PublicData>([&](auto& rows) {
        Dravik_PublicData& row = existing ? rows[existing->Index] : rows.emplace_back();
        row.keyName = key;
        row.FloatValue = value;
    });
}

}  // namespace data
