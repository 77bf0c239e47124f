/*
 * Draws the container table and handles adding and deleting. An item is tied to its container by
 * name, through its own container field, and not by the container's id. So a new container gets a
 * name that isn't in use yet, and a deletion finds the contents by comparing names. The table's
 * inputs are bound to paths made of the place in the list, and the Del buttons carry that place as
 * well.
 */
#include "ui/pages/gear/containers.hpp"

#include "common/read.hpp"
#include "record/record.hpp"
#include "rules/engine/carrying.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/gear_text.hpp"

namespace vk {

// Two containers of the same name would claim the same items, so the name must be free. With "New
// container" and "New container 3" in the list the result is "New container 2", as gaps are filled
// first. The loop ends because the list is finite.
std::string newContainerName(const Json& rec) {
  auto taken = [&rec](const std::string& name) {
    for (const Json& c : listOf(rec, "containers"))
      if (text(c, "name") == name) return true;
    return false;
  };
  std::string name = "New container";
  for (long long n = 2; taken(name); ++n) name = "New container " + std::to_string(n);
  return name;
}

void addContainer(Json& rec) {
  if (!rec.is_object()) return;
  const std::string name = newContainerName(rec);
  Json& list = rec["containers"];
  // A missing list, or a value that isn't a list, is replaced by an empty one before the container
  // is added.
  if (!list.is_array()) list = Json::array();
  list.push_back(Json{{"id", uid()}, {"name", name}, {"capacity", 0}, {"note", ""}});
}

// The checks come before the first write, so false also means that the record is unchanged.
bool deleteContainer(Json& rec, long long index) {
  if (!rec.is_object() || index < 0) return false;
  auto list = rec.find("containers");
  if (list == rec.end() || !list->is_array() || static_cast<unsigned long long>(index) >= list->size()) return false;
  // The name has to be read before the container is erased, as it is the only link to the items
  // inside. An empty container field means carried loose, so for a container without a name this
  // loop changes nothing.
  const std::string name = text((*list)[static_cast<std::size_t>(index)], "name");
  if (auto inv = rec.find("inventory"); inv != rec.end() && inv->is_array())
    for (Json& item : *inv)
      if (item.is_object() && text(item, "container") == name) item["container"] = "";
  list->erase(static_cast<std::size_t>(index));
  return true;
}

Panel containersPanel(const Json& rec) {
  // The same flag decides the heading cells and the row cells, which must stay in step or the
  // columns would shift.
  const bool weight = weightOn(rec);
  const Json& list = listOf(rec, "containers");
  std::string body;
  if (list.empty()) {
    body += "<p class=\"hint\">No containers yet.</p>";
  } else {
    body += "<table class=\"conts\"><thead><tr><th>Name</th>";
    if (weight) body += "<th>Load / capacity (lb)</th><th>Holding</th>";
    body += "<th>Notes</th><th><span class=\"sr\">Delete</span></th></tr></thead><tbody>";
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      // For the first container this gives paths such as containers.0.name. They hold only for the
      // list as drawn: after a deletion the later places move down by one.
      const std::string path = "containers." + std::to_string(i);
      const std::string name = text(c, "name");
      body += "<tr><td><input type=\"text\" data-bind=\"" + esc(path) + ".name\" value=\"" + esc(name) +
              "\" aria-label=\"Name\"></td>";
      if (weight) {
        const double load = containerLoad(rec, name), cap = numberOf(c, {"capacity"});
        const std::string shown = twoDecimals(load);
        // A capacity of 0 means no limit is set. A load of 30 gets the red badge with a capacity
        // of 20, but not with 0 or with exactly 30.
        body += "<td class=\"cload\">" +
                (cap > 0 && load > cap ? "<span class=\"badge bad\">" + esc(shown) + "</span>" : esc(shown)) +
                " / <input type=\"number\" step=\"any\" min=\"0\" data-bind=\"" + esc(path) + ".capacity\" value=\"" +
                esc(twoDecimals(cap)) + "\" aria-label=\"Capacity (lb)\"></td>";
        body += "<td><input type=\"checkbox\" data-bind=\"" + esc(path) + ".holding\"" +
                (flagOf(c, {"holding"}) ? " checked" : "") +
                " title=\"Extradimensional (Deck or Bag of Holding): contents don't count toward carried weight\" "
                "aria-label=\"Holding\"></td>";
      }
      // Each row's button reads just "Del", so the label added to its arguments tells a screen
      // reader which container it deletes.
      body += "<td><input type=\"text\" data-bind=\"" + esc(path) + ".note\" value=\"" + esc(text(c, "note")) +
              "\" aria-label=\"Notes\"></td><td>" +
              btn("Del", "cont-del",
                  arg("i", static_cast<long long>(i)) + " aria-label=\"Del: delete " + esc(name) + "\"", "sm") +
              "</td></tr>";
    }
    body += "</tbody></table>";
  }
  body += "<div class=\"row\">" + btn("+ Add container", "cont-add", "", "sm") + "</div>";
  body += "<p class=\"hint\">" +
          std::string(weight ? "Tick Holding for a Deck or Bag of Holding: its contents stop counting toward your "
                               "carried weight. "
                             : "") +
          "Renaming a container keeps its items; deleting one moves them back to you.</p>";
  PanelOpts o;
  o.id = "containers";
  o.sum = list.empty() ? "none" : counted(static_cast<long long>(list.size()), "container", "containers");
  return panel(rec, "gear", "Containers", body, o);
}

namespace {

constexpr Action ACTIONS[] = {
    {"cont-add",
     [](Sheet& sh, const Json&) {
       sh.remember("container");
       addContainer(sh.rec);
       sh.commit();
     }},
    {"cont-del",
     [](Sheet& sh, const Json& a) {
       // The index is checked against the list as it is now. Without a valid one nothing is
       // remembered, so undo gets no empty step.
       const auto i = argIndex(a, get(sh.rec, "containers"));
       if (!i) return;
       sh.remember("container");
       deleteContainer(sh.rec, static_cast<long long>(*i));
       sh.commit();
     }},
};

}  // namespace

ActionTable containerActions() { return ACTIONS; }

}  // namespace vk
