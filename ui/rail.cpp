#include "ui/rail.hpp"

namespace vk {

// The rail's boxes read the derived numbers of the rules engine; until those exist it stays empty.
std::string railView(const PageCtx&) { return {}; }

ActionTable railActions() { return {}; }

}  // namespace vk
