#pragma once
// Actions: a button's `data-act` name and the handler the dispatcher runs for it. Each part of the
// interface (the frame, the notes block, the settings dialog, files and data, the rail, each page)
// keeps its own table; the dispatcher merges them.
#include "common/read.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class Sheet;

using ActionFn = void (*)(Sheet& sh, const Json& args);
struct Action {
  std::string_view name;
  ActionFn run;
};
using ActionTable = std::span<const Action>;

// One argument of a click as text ("" when absent); arguments arrive as the button's data-* values.
std::string argText(const Json& args, std::string_view name);

// The index argument `i` of a click, when it is a whole number naming an element of the list (a
// missing list, or one that is not a list, has none).
std::optional<std::size_t> argIndex(const Json& args, const Json* list);

// Runs the handler of an action name. An unknown name changes nothing (debug builds say so on the
// error output).
void dispatch(Sheet& sh, const std::string& action, const Json& args);

// One part's table with the name it is listed under.
struct NamedTable {
  std::string_view name;
  ActionTable actions;
};
// Every table of the sheet, in order (ui/app/action_tables.cpp assembles them).
std::vector<NamedTable> actionTables();

// Every action of every table with the table it comes from, in table order (a name that two tables
// both carry appears twice).
struct ActionSource {
  std::string_view name;
  std::string_view table;
};
std::vector<ActionSource> allActions();

}  // namespace vk
