#include "record/files.hpp"

#include "record/store.hpp"
#include "common/text.hpp"

namespace vk {

namespace {
bool keptInName(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ' ';
}
}  // namespace

std::string proposedFileName(const Json& rec, std::string_view suffix) {
  std::string kept;
  for (unsigned char c : text(rec, "name"))
    if (keptInName(c)) kept += static_cast<char>(c);
  std::string_view name = trimmed(kept);
  return std::string(name.empty() ? std::string_view("character") : name) + std::string(suffix);
}

std::string withJsonExt(std::string_view path) {
  constexpr std::string_view ext = ".json";
  bool has = path.size() >= ext.size() && equalsNoCase(path.substr(path.size() - ext.size()), ext);
  return std::string(path) + (has ? "" : ".json");
}

std::string baseName(std::string_view path) {
  auto cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

Json fileFilters() { return Json::array({Json{{"name", FILTER_NAME}, {"extensions", Json::array({FILTER_EXT})}}}); }

Json filePaths(Host& host) {
  auto stored = host.storeGet(std::string(KEY_PATHS));
  if (!stored) return Json::object();
  auto j = parseJson(*stored);
  return j && j->is_object() ? std::move(*j) : Json::object();
}

std::string rememberedPath(Host& host, std::string_view owner) {
  Json paths = filePaths(host);
  const Json* p = get(paths, owner);
  return p && p->is_string() ? p->get<std::string>() : std::string();
}

void rememberPath(Host& host, std::string_view owner, std::string_view path) {
  Json paths = filePaths(host);
  paths[std::string(owner)] = std::string(path);
  host.storeSet(std::string(KEY_PATHS), toCompactText(paths));
}

std::string loadedMessage(std::string_view fileName, const Json& rec) {
  std::string msg = "Loaded " + std::string(fileName);
  const Json* extra = get(rec, "_extra");
  std::size_t n = extra && extra->is_object() ? extra->size() : 0;
  if (n > 0) msg += " (kept " + std::to_string(n) + " unrecognised field" + (n > 1 ? "s" : "") + ")";
  return msg;
}

}  // namespace vk
