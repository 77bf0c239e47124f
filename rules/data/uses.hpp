#pragma once
// Tracked uses, of class features and gadgets alike: how their maximum is found and how they
// recover. The count spent lives in the record's `gadg.used[id]`.
#include <algorithm>
#include <string_view>

namespace vk {

// How a tracked use comes back. Short: all on a Short or Long Rest. Short1: one on a Short Rest,
// all on a Long Rest. Long: all on a Long Rest only.
enum class Recovery { Short, Short1, Long };

// The record and file word for a recovery kind: "short", "short1" or "long".
constexpr std::string_view recoveryKey(Recovery r) {
  switch (r) {
    case Recovery::Short: return "short";
    case Recovery::Short1: return "short1";
    case Recovery::Long: return "long";
  }
  return "long";
}

// A maximum that may depend on the character. Fixed: `value`. IntMod: the Intelligence modifier of
// the effective score, but never below `value` (the tables use a minimum of 1). Level: the character
// level.
struct UseMax {
  enum Kind { Fixed, IntMod, Level } kind;
  int value;
  constexpr bool operator==(const UseMax&) const = default;
};
inline constexpr UseMax fixedMax(int n) { return {UseMax::Fixed, n}; }
inline constexpr UseMax INT_MOD_MIN1{UseMax::IntMod, 1};
inline constexpr UseMax PER_LEVEL{UseMax::Level, 0};

// The maximum of `m` for a character of this level and Intelligence modifier.
constexpr int useMax(UseMax m, int level, int intMod) {
  switch (m.kind) {
    case UseMax::Fixed: return m.value;
    case UseMax::IntMod: return std::max(m.value, intMod);
    case UseMax::Level: return level;
  }
  return 0;
}

// A tracked use: how many there are and how they come back. `regain` is the dice of charges that
// come back by a roll at dawn (restored on a Long Rest); empty when all come back. Gadgets and magic
// item gadgets carry one each (kept as "g_" + the gadget's id); class features bring FeatureUses.
struct Uses {
  UseMax max;
  Recovery recovery;
  std::string_view regain{};
};

// A tracked use a class feature brings: kept as `id`, shown as `name`, available from class level
// `level`.
struct FeatureUse : Uses {
  std::string_view id;
  std::string_view name;
  int level;
};
constexpr FeatureUse featureUse(std::string_view id, std::string_view name, int level, UseMax max, Recovery recovery) {
  return {{max, recovery}, id, name, level};
}

}  // namespace vk
