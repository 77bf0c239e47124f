#pragma once
// The derived values of one character, computed once per render from the record and the rules
// tables and read by the rail, every page and the dialogs. Nothing here is ever stored.
#include "common/read.hpp"
#include "rules/engine/class_key.hpp"

namespace vk {

struct Derived {
  long long level = 1;             // character level, 1-20
  ClassKey cls = ClassKey::Other;  // the automated class, if any
  bool inventor = false;           // a feat named Inventor, ticked or not
  bool gadgets = false;            // uses gadgets: a Gadgeteer or an Inventor
  bool gadgetsPage = false;        // the fourth page is the Gadgets page, not the Spells page
};

Derived derive(const Json& rec);

}  // namespace vk
