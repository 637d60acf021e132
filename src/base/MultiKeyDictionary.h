#pragma once

#include <map>

// A dictionary of dictionaries. Indexing by a first key that is absent adds an empty inner one.
template <class T1, class T2, class T3>
class MultiKeyDictionary final : public std::map<T1, std::map<T2, T3>> {
public:
    bool ContainsKey(const T1& key1, const T2& key2) const {
        const auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};
