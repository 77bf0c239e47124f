// The one action dispatcher: every table of the sheet (ui/app/action_tables.cpp) merged into one
// lookup by name.
#include "ui/frame/action.hpp"

#include "common/num.hpp"
#include "common/text.hpp"

#include <cstdio>
#include <unordered_map>

namespace vk {

namespace {

const std::unordered_map<std::string_view, ActionFn>& merged() {
  static const std::unordered_map<std::string_view, ActionFn> all = [] {
    std::unordered_map<std::string_view, ActionFn> m;
    for (const auto& t : actionTables())
      for (const Action& a : t.actions) m.emplace(a.name, a.run);  // a second handler of a name is a bug
    return m;
  }();
  return all;
}

}  // namespace

std::string argText(const Json& args, std::string_view name) {
  const Json* v = get(args, name);
  return v ? textOf(*v) : std::string();
}

std::optional<std::size_t> argIndex(const Json& args, const Json* list) {
  const std::string i = argText(args, "i");
  if (!list || !list->is_array() || i.empty() || i.size() > 9 || leadingDigits(i).size() != i.size())
    return std::nullopt;
  const auto index = static_cast<std::size_t>(whole(i));
  if (index >= list->size()) return std::nullopt;
  return index;
}

void dispatch(Sheet& sh, const std::string& action, const Json& args) {
  const auto& all = merged();
  auto it = all.find(action);
  if (it != all.end()) return it->second(sh, args);
#ifndef NDEBUG
  std::fprintf(stderr, "velkar: no handler for action \"%s\"\n", action.c_str());
#endif
}

std::vector<ActionSource> allActions() {
  std::vector<ActionSource> out;
  for (const auto& t : actionTables())
    for (const Action& a : t.actions) out.push_back({a.name, t.name});
  return out;
}

}  // namespace vk
