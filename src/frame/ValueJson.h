#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "frame/RecordJson.h"

// Any saved value to and from JSON. Unlike the library's own conversions, these read over what is there, and
// hold a number that is too large for its field at the field's limit.

template <class T>
Json ToJson(const T& value) {
    return Json(value);
}

// Written as 0.56, not as the 0.5600000023841858 that widening would give.
inline Json ToJson(float value) {
    char digits[32];
    double wide = 0;
    std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, wide);
    return Json(wide);
}

template <class T>
void ReadJson(const Json& json, T& value) {
    if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
        value = static_cast<T>(base::ClampToInt(json.get<double>()));
    } else if constexpr (std::is_same_v<T, float>) {
        constexpr double kLargest = std::numeric_limits<float>::max();
        value = static_cast<float>(std::clamp(json.get<double>(), -kLargest, kLargest));
    } else {
        json.get_to(value);
    }
}

// Each stored record is read over the one at its position, and records beyond the stored ones stay.
template <class T>
void ReadJson(const Json& json, std::vector<T>& list) {
    const auto& stored = json.get_ref<const Json::array_t&>();
    if (list.size() < stored.size()) list.resize(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) ReadJson(stored[i], list[i]);
}

template <class T>
void ReadJson(const Json& json, std::map<std::string, T>& dictionary) {
    for (const auto& [key, stored] : json.get_ref<const Json::object_t&>()) ReadJson(stored, dictionary[key]);
}
