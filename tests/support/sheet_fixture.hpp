#pragma once
// A booted sheet on a fake host, holding the given record (a fresh one when none), and what it draws.
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <string>
#include <utility>

namespace vk::test {

struct SheetAt {
  FakeHost host;
  Sheet sh{host};
  explicit SheetAt(Json rec = Json()) {
    sh.boot();
    if (!rec.is_null()) sh.rec = std::move(rec);
  }
  std::string page() { return viewOf(sh.view())["page"].get<std::string>(); }
  std::string dialog() const { return sh.dlgOpen ? sh.dlgBody : std::string(); }
};

}  // namespace vk::test
