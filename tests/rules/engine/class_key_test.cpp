// Which class the sheet automates: one test of the class text, the Gadgeteer first.
#include "record/record.hpp"
#include "rules/engine/class_key.hpp"

#include <gtest/gtest.h>

using namespace vk;

// Class text matches in any letter case and with other words around it, so "PALADIN 5" is a
// Paladin. When both classes appear, Gadgeteer wins even if written second.
TEST(ClassKey, ClassTextAndInventorFeat) {
  struct Case {
    const char* className;
    ClassKey key;
    const char* registryName;  // "" for none
  };
  const Case cases[] = {
      {"Paladin", ClassKey::Paladin, "Paladin"},
      {"PALADIN 5", ClassKey::Paladin, "Paladin"},
      {"gadgeteer (Mastermaker)", ClassKey::Gadgeteer, "Gadgeteer"},
      {"Paladin / Gadgeteer", ClassKey::Gadgeteer, "Gadgeteer"},
      {"Fighter", ClassKey::Other, ""},
      {"", ClassKey::Other, ""},
  };
  for (const auto& c : cases) {
    Json rec = defaults();
    rec["className"] = c.className;
    EXPECT_EQ(classKey(rec), c.key) << c.className;
    EXPECT_EQ(isGadg(rec), c.key == ClassKey::Gadgeteer) << c.className;
    const ClassInfo* info = classInfo(rec);
    // The info pointer is null for a class the registry doesn't hold, so it is tested before the
    // name is read.
    EXPECT_EQ(info ? std::string(info->name) : std::string(), c.registryName) << c.className;
  }
  Json odd = defaults();
  // A number in place of the class text counts as no known class and must not throw.
  odd["className"] = 7;
  EXPECT_EQ(classKey(odd), ClassKey::Other);

  // The feat must match as a whole name, ignoring case and outer blanks: " inventor " counts,
  // "Inventors" does not. An inactive feat still counts, while bare text, in a list or alone, does
  // not.
  const std::pair<Json, bool> feats[] = {
      {Json::array({Json{{"name", " inventor "}, {"active", false}}}), true},
      {Json::array({Json{{"name", "Inventors"}}}), false},
      {Json::array({"Inventor"}), false},
      {Json("Inventor"), false},
  };
  for (const auto& [list, has] : feats) {
    Json rec = defaults();
    rec["feats"] = list;
    EXPECT_EQ(hasInventor(rec), has) << list;
  }
}
