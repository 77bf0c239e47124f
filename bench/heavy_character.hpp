#pragma once
// The heavy character every benchmark measures on, read once from bench/fixtures/heavy-character.json
// (made by tools/make-heavy-character) through the loader.
#include "record/migrate.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vk::bench {

inline const Json& heavyCharacter() {
  static const Json rec = [] {
    std::ifstream in(std::string(VK_SOURCE_DIR) + "/bench/fixtures/heavy-character.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    LoadResult r = readRecordText(text.str());
    if (!r.ok()) throw std::runtime_error("heavy character: " + r.error);
    return r.record;
  }();
  return rec;
}

}  // namespace vk::bench
