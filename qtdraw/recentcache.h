// A cache of at most a given number of values by key: a lookup that finds a
// value makes it the most recent, and making room drops the value used
// longest ago. Plain C++; the Qt drawing surface keeps its rendered labels
// and text extents in it.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace parabola::ui {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class RecentCache {
public:
    explicit RecentCache(std::size_t limit) : limit_(limit > 0 ? limit : 1) {}

    std::size_t size() const { return entries_.size(); }
    // Whether the key is held; does not count as a use.
    bool contains(const Key& key) const { return entries_.contains(key); }

    // The value for the key, now the most recent; null when not held.
    const Value* find(const Key& key)
    {
        const auto found = entries_.find(key);
        if (found == entries_.end())
            return nullptr;
        recency_.splice(recency_.begin(), recency_, found->second.recency);
        return &found->second.value;
    }

    // Holds a key that is not held yet; the reference lasts until the next insert.
    const Value& insert(Key key, Value value)
    {
        if (entries_.size() >= limit_) {
            entries_.erase(*recency_.back());
            recency_.pop_back();
        }
        const auto added = entries_.emplace(std::move(key), Entry{std::move(value), {}}).first;
        recency_.push_front(&added->first);
        added->second.recency = recency_.begin();
        return added->second.value;
    }

private:
    // Keys of a node-based map keep their addresses, so the recency list
    // points at them rather than holding a second copy of each key.
    using Recency = std::list<const Key*>;
    struct Entry {
        Value value;
        typename Recency::iterator recency;
    };

    std::size_t limit_;
    std::unordered_map<Key, Entry, Hash> entries_;
    Recency recency_;  // most recent first
};

}  // namespace parabola::ui
