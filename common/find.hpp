#pragma once
// Finding a row of a table. Every table's lookup (findSpell, findFeat, findWeapon, ...) is one of
// these with that table's own matching rule: a column equal to a value, a text column equal
// without regard to the case of ASCII letters, or any other test. Each gives a pointer to the first
// row that matches, or nullptr; constexpr, so constant tables can be searched at compile time.
#include "common/text.hpp"

#include <string_view>
#include <type_traits>

namespace vk {

// The first row of `table` for which `matches(row)` holds.
template <class Table, class Pred>
constexpr auto findIf(const Table& table, Pred matches) -> decltype(&*table.begin()) {
  for (const auto& row : table)
    if (matches(row)) return &row;
  return nullptr;
}

// The first row whose `column` equals `value` exactly.
template <class Table, class Row, class Column>
constexpr const Row* findRow(const Table& table, Column Row::*column, const std::type_identity_t<Column>& value) {
  return findIf(table, [&](const Row& row) { return row.*column == value; });
}

// The first row whose text `column` equals `text` ignoring the case of ASCII letters.
template <class Table, class Row>
constexpr const Row* findRowNoCase(const Table& table, std::string_view Row::*column, std::string_view text) {
  return findIf(table, [&](const Row& row) { return equalsNoCase(row.*column, text); });
}

}  // namespace vk
