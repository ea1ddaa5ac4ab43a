#pragma once
// A two-level map: each first key owns an inner map from second keys to values. It is the outer
// std::map itself, so `[key1]` returns the inner map of `key1`, created empty and stored if absent.
// Ordered maps, so iteration order is the same on every run.
#include <map>

namespace Tenvar {

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    using InnerMap = std::map<K2, V>;

    /// True when the inner map of `key1` exists and holds `key2`; creates nothing.
    [[nodiscard]] bool ContainsKey(const K1& key1, const K2& key2) const {
        const auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};

}  // namespace Tenvar
