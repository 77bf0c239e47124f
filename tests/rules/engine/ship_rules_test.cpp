#include "common/json.hpp"
#include "rules/data/ship_fitout.hpp"
#include "rules/engine/ship_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace vk;

namespace {

std::string S(std::string_view v) { return std::string(v); }

}  // namespace

// ---- Prerequisites ---------------------------------------------------------------------------

TEST(ShipPrereq, SizeAndEngineClass) {
  struct Case {
    const char* prereq;
    const char* size;
    long long vkClass;
    bool met;
  };
  const Case cases[] = {
      {"Personal Size or larger", "Personal", 1, true},
      {"Transport Size or larger", "Personal", 1, false},
      {"Personal Size or larger", "Fighter", 9, false},
      {"Transport Size or larger", "Frigate", 0, true},
      // The size word is read ignoring case; the rest of the phrase too.
      {"transport size or larger", "Transport", 1, true},
      {"CORVETTE Size or Larger", "Transport", 1, false},
      {"CORVETTE Size or Larger", "Corvette", 1, true},
      // A ship whose size is not one of the seven meets no size prerequisite.
      {"Personal Size or larger", "transport", 9, false},
      {"Personal Size or larger", "", 9, false},
      {"Personal Size or larger", "Huge", 9, false},
      {"Velkar Class 1+", "Transport", 1, true},
      {"Velkar Class 1+", "Transport", 0, false},
      {"velkar class 1+", "Transport", 0, false},
      {"Velkar Class 3+", "Transport", 2, false},
      {"Velkar Class 3+", "Transport", 3, true},
      // Anything else holds nothing back.
      {"—", "", 0, true},
      {"", "", 0, true},
      {"Needs a docking permit", "Huge", 0, true},
      {"Velkar Class +", "Transport", 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(prereqOk(c.prereq, c.size, c.vkClass), c.met) << c.prereq << " / " << c.size << " / " << c.vkClass;

  for (auto size : SIZE_ORDER) {
    std::string p = S(size) + " Size or larger";
    EXPECT_TRUE(prereqOk(p, "Capital", 1)) << p;
    EXPECT_EQ(prereqOk(p, "Fighter", 1), size == "Fighter") << p;
  }
}

TEST(ShipPrereq, ReadsTheShipRecordLeniently) {
  struct Case {
    const char* ship;
    const char* prereq;
    bool met;
  };
  const Case cases[] = {
      {R"({"size":"Personal","vkClass":3})", "Personal Size or larger", true},
      {R"({"size":"Personal","vkClass":3})", "Transport Size or larger", false},
      {R"({"size":"Transport","vkClass":"1"})", "Velkar Class 1+", true},  // the class select stores text
      {R"({"size":"Transport","vkClass":"0"})", "Velkar Class 1+", false},
      {R"({"size":"Transport","vkClass":"none"})", "Velkar Class 1+", false},
      {R"({"size":"Transport"})", "Velkar Class 1+", false},
      {R"({"size":7,"vkClass":3})", "Fighter Size or larger", false},
      {R"({})", "Fighter Size or larger", false},
      {R"({})", "—", true},
      {R"([])", "Velkar Class 1+", false},
  };
  for (const auto& c : cases) {
    const Json ship = *parseJson(c.ship);
    EXPECT_EQ(prereqOk(c.prereq, ship), c.met) << c.ship << " / " << c.prereq;
  }
}

// Every prerequisite of the catalogues is a form the sheet understands, naming a real size: an
// unknown ship without an engine meets none of them, a Capital ship with an engine meets them all,
// and a Fighter meets no size prerequisite (none names Fighter).
TEST(ShipPrereq, CatalogueTextsAreUnderstood) {
  std::vector<std::string_view> all;
  for (const auto& s : SHIP_SYSTEMS) all.push_back(s.prereq);
  for (const auto& u : SHIP_UPGRADES) all.push_back(u.prereq);
  for (auto p : all) {
    EXPECT_TRUE(prereqOk(p, "Capital", 1)) << p;
    if (p == PREREQ_NONE) continue;
    EXPECT_FALSE(prereqOk(p, "", 0)) << p;
    if (p.find("Size") != std::string_view::npos) EXPECT_FALSE(prereqOk(p, "Fighter", 9)) << p;
  }
}

// ---- Installed systems and upgrades -----------------------------------------------------------

TEST(ShipHas, NamesComparedIgnoringCase) {
  const Json list = *parseJson(R"([{"id":"a","name":"Sensors"},{"id":"b"},"Cloaking",
                                   {"name":7},{"name":"Mk II Hypercapacitor"}])");
  struct Case {
    const char* name;
    bool has;
    bool hasLike;
  };
  const Case cases[] = {
      {"Sensors", true, true},    {"sensors", true, true},    {"SENSORS", true, true}, {"Sensor", false, true},
      {"Sensors ", false, false}, {"Cloaking", false, false}, {"7", false, false},     {"hypercapacitor", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shipHas(list, c.name), c.has) << c.name;
    EXPECT_EQ(shipHasLike(list, c.name), c.hasLike) << c.name;
  }
  for (const char* notAList : {R"({"name":"Sensors"})", "null", R"("Sensors")"}) {
    EXPECT_FALSE(shipHas(*parseJson(notAList), "Sensors")) << notAList;
    EXPECT_FALSE(shipHasLike(*parseJson(notAList), "Sensors")) << notAList;
  }
}
