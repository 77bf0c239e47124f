#pragma once
// The Defence & senses panel of the At the table page: eight tiles, "Why this AC?", Exhaustion, the
// armour notes and the sense line.
#include "rules/engine/senses.hpp"
#include "ui/frame/page.hpp"

namespace vk {

// The sense line: up to three lines ("Senses:", "Resist / immune:", "Saves:"), each list joined
// with " · "; empty lists are left out, and the whole note when all three are empty.
std::string senseLine(const SenseInfo& s);

Panel defencePanel(const PageCtx& ctx);

}  // namespace vk
