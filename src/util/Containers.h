#pragma once
// Duplicate-free push and erase for sequence containers (listener lists); both search
// linearly from the front with ==.

#include <algorithm>

namespace QV {

// Appends v and answers true, unless an element equal to v is already there (false, unchanged).
template <typename Container, typename Value>
bool stdPushOnce(Container& c, const Value& v) {
    if (std::find(c.begin(), c.end(), v) != c.end())
        return false;
    c.push_back(v);
    return true;
}

// Removes the first element equal to v, keeping the order of the others; false when there is none.
template <typename Container, typename Value>
bool stdEraseFromVector(Container& c, const Value& v) {
    const auto found = std::find(c.begin(), c.end(), v);
    if (found == c.end())
        return false;
    c.erase(found);
    return true;
}

}  // namespace QV
