#pragma once

#include <cstddef>

// A fixed list of rows, as a table refers to another table.
template <class Row>
struct RowList
{
    const Row* rows = nullptr;
    std::size_t count = 0;

    constexpr RowList() = default;
    constexpr RowList(const Row* first, std::size_t n) : rows(first), count(n) {}
    template <std::size_t N>
    constexpr RowList(const Row (&table)[N]) : rows(table), count(N)
    {
    }
    constexpr const Row* begin() const { return rows; }
    constexpr const Row* end() const { return rows + count; }
    constexpr bool empty() const { return count == 0; }
};
