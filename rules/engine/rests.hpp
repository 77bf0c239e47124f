#pragma once
// Short and Long Rests: what a rest will change, row by row, before anything is applied, and the rest
// itself. Every row of the preview comes true when the rest is applied.
#include "common/json.hpp"

#include <string>
#include <vector>

namespace vk {

struct RestRow {
  std::string label;
  std::string text;
};

// What the rest will do, in the order the rest dialog lists it.
std::vector<RestRow> restPreview(const Json& rec, bool longRest);
// Applies the rest to the record (the caller keeps the undo step and commits): the same steps that
// made the preview's rows, which it returns.
std::vector<RestRow> doRest(Json& rec, bool longRest);

// The tracked uses of class features and gadgets at a rest, and for a Gadgeteer on a Long Rest the
// M.A.C., the Sentry Turret and the drones: the rows it shows, and when `apply` is set the changes.
std::vector<RestRow> gadgRest(Json& rec, bool longRest, bool apply);
std::vector<RestRow> gadgRestPreview(const Json& rec, bool longRest);

}  // namespace vk
