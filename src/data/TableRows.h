#pragma once

#include <array>
#include <cstddef>

namespace vellicor {

// Whether row i of a table kept for an enumeration is the row of member i, Key naming the
// row's member. A table sized by the enumeration's count gets a row left out as one of
// member 0, so a row left out or put in the wrong place fails the table's static_assert.
template <auto Key, typename Row, std::size_t N>
constexpr bool rowsInPlace(const std::array<Row, N>& rows) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].*Key) != i)
            return false;
    return true;
}

} // namespace vellicor
