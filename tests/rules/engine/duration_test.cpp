/*
 * Pins how durationMinutes turns a duration text into minutes, first on hand-picked texts and then
 * on each row of SPELLS; 0 means instantaneous, while no value means that no length could be read.
 */
#include "rules/data/spells.hpp"
#include "rules/engine/duration.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace vk;

TEST(Spells, DurationMinutes) {
  // Ten rounds make 1 minute, so a round counts 0.1; 10 days give 10 × 1440 = 14400.
  const struct {
    std::string_view text;
    std::optional<double> minutes;
  } cases[] = {
      {"Conc., 1 min", 1},
      {"Conc., 10 min", 10},
      {"Conc., 1 hour", 60},
      {"1 minute", 1},
      {"8 hours", 480},
      {"10 days", 14400},
      {"Concentration, up to 1 hour", 60},
      {"Concentration, up to 1 minute", 1},
      {"10 ROUNDS", 1},
      {"2 hrs", 120},
      {"1.5 hours", 90},
      {"Instantaneous", 0},
      {"  ", std::nullopt},
      {"", std::nullopt},
      {"Until dispelled", std::nullopt},
      {"Permanent", std::nullopt},
      {"Special", std::nullopt},
      {"3 months", std::nullopt},
      {"a while", std::nullopt},
      {"30 days, 1 hour", 43200},  // the first number with a unit counts
  };
  for (const auto& c : cases) EXPECT_EQ(durationMinutes(c.text), c.minutes) << '"' << c.text << '"';

  // Every duration in the table reads: concentration and timed rows to minutes, the rest to 0.
  for (const auto& s : SPELLS) {
    const auto m = durationMinutes(s.duration);
    // Stops the test on a missing value, since *m below needs one.
    ASSERT_TRUE(m.has_value()) << s.name << ": " << s.duration;
    EXPECT_EQ(*m == 0, s.duration == "Instantaneous") << s.name;
  }
}
