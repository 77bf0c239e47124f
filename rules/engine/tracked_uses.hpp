#pragma once
// Tracked uses: the class features' and the gadgets' uses with their maxima worked out now, and what
// is left of them. The count spent lives in `gadg.used[id]`.
#include "common/read.hpp"
#include "rules/data/uses.hpp"
#include "rules/engine/abilities.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct TrackedUse {
  std::string id;
  std::string name;
  long long max = 0;
  Recovery recovery = Recovery::Long;
  std::string_view regain;  // dice of charges that come back by a roll at dawn; empty when all come back
};

// A Gadgeteer's class feature uses: the core ones (Bluescreen Protocol, Troubleshooter), then the
// subclass's, those whose level is reached, in table order. Empty for any other class.
std::vector<TrackedUse> classResDefs(const Json& rec);
std::vector<TrackedUse> classResDefs(const Json& rec, const Basis& b);
// The uses of every gadget (the free ones included) whose definition has uses, kept as "g_" + the
// gadget's id and named without "Magic Item: ". Empty for a character who uses no gadgets.
std::vector<TrackedUse> gadgetResDefs(const Json& rec);
std::vector<TrackedUse> gadgetResDefs(const Json& rec, const Basis& b);

// A count spent as the record holds it (a whole number, read leniently); absent or below 0 is none.
long long spentCount(const Json* v);
// The count spent of the tracked use `id`.
long long usedOf(const Json& rec, std::string_view id);
// What is left: the maximum less the count spent, never below 0.
long long resLeft(const Json& rec, const TrackedUse& use);

}  // namespace vk
