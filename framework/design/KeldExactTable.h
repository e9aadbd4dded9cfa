#pragma once

#include <array>
#include <cstddef>

// Fixed-size data tables: std::array fills missing rows with empty ones without a word, so tables
// are written as std::to_array(...) and passed through ExactTable, which refuses to compile when
// the number of rows is not the one the header promises.
template <std::size_t Expected, typename T, std::size_t N>
constexpr std::array<T, Expected> ExactTable(const std::array<T, N>& rows) {
    static_assert(N == Expected, "the table does not have the promised number of rows");
    return rows;
}
