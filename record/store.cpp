/*
 * Puts texts into the host's key-value store and tells by the result whether they are held there.
 * saveLocal and keepPreconvert write nothing unless storeOk is set. guardDamaged and
 * keepUnreadable both rely on keepAside, which saves a text under a second key before its own key
 * is overwritten.
 */
#include "record/store.hpp"

namespace vk {

bool probeStore(Host& host) {
  if (!host.storeSet("__t", "1")) return false;
  auto back = host.storeGet("__t");
  host.storeRemove("__t");
  // The second storeGet checks that the removal took effect too.
  return back && *back == "1" && !host.storeGet("__t");
}

SaveResult saveLocal(Host& host, bool storeOk, const Json& rec, std::string* written) {
  if (!storeOk) return SaveResult::NoStorage;
  std::string text = toCompactText(rec);
  const bool ok = host.storeSet(std::string(KEY_LIVE), text);
  // The text is handed over after a failed write as well, so only the result tells whether it was
  // stored.
  if (written) *written = std::move(text);
  return ok ? SaveResult::Written : SaveResult::Failed;
}

std::string ownerKey(const Json& rec) {
  std::string id = text(rec, "_rid");
  return id.empty() ? "name:" + text(rec, "name") : id;
}

std::string preconvertKey(const Json& rec) { return std::string(KEY_PRECONVERT_PREFIX) + ownerKey(rec); }

bool keepPreconvert(Host& host, bool storeOk, std::string_view text, const LoadResult& loaded) {
  if (!loaded.ok() || !loaded.converted || !storeOk) return false;
  std::string key = preconvertKey(loaded.record);
  if (auto old = host.storeGet(key); old && !old->empty()) return true;
  return host.storeSet(key, std::string(text));
}

bool keepUnreadable(Host& host, const std::string& text) { return keepAside(host, KEY_LIVE, KEY_UNREADABLE, text); }

bool keepAside(Host& host, std::string_view key, std::string_view asideKey, const std::string& text) {
  const std::string aside(asideKey), from(key);
  if (host.storeSet(aside, text)) return true;
  // Removing the original frees its room for the copy, so text must be the caller's own copy of
  // what key held.
  host.storeRemove(from);
  if (host.storeSet(aside, text)) return true;
  host.storeSet(from, text);  // it fitted there a moment ago
  return false;
}

bool damagedObjectText(const std::string& text) {
  if (text.empty()) return false;
  auto j = parseJson(text);
  return !j || !j->is_object();
}

bool guardDamaged(Host& host, std::string_view key, std::string_view asideKey) {
  auto old = host.storeGet(std::string(key));
  if (!old || !damagedObjectText(*old)) return true;
  // An identical copy already aside needs no new write, which also spares key from being removed
  // to make room.
  if (auto kept = host.storeGet(std::string(asideKey)); kept && *kept == *old) return true;
  return keepAside(host, key, asideKey, *old);
}

}  // namespace vk
