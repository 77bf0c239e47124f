#include "shell/update/release.hpp"

#include "shell/update/semver.hpp"

#include <nlohmann/json.hpp>

#include <cctype>

namespace vk::shell {

std::string_view currentPlatform() {
#if defined(_WIN32)
  return "windows-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#else
  return "linux-x86_64";
#endif
}

bool isHttpsUrl(std::string_view url) {
  constexpr std::string_view HTTPS = "https://";
  if (url.size() <= HTTPS.size()) return false;
  for (std::size_t i = 0; i < HTTPS.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != HTTPS[i]) return false;
  char host = url[HTTPS.size()];
  if (host == '/' || host == '?' || host == '#') return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

std::variant<Release, std::string> parseRelease(std::string_view text, std::string_view platform) {
  if (text.size() > RELEASE_LIMIT) return "the release description is too large";
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "the release description is not a JSON object";
  auto v = j.find("version");
  if (v == j.end() || !v->is_string()) return "the release description names no version";
  Release r;
  r.version = v->get<std::string>();
  if (r.version.size() > 64 || !parseSemVer(r.version))
    return "the release description's version is not a semantic version";
  auto ps = j.find("platforms");
  if (ps == j.end() || !ps->is_object()) return "the release description lists no platforms";
  auto p = ps->find(std::string(platform));
  if (p == ps->end() || !p->is_object()) return "the release has no package for " + std::string(platform);
  auto url = [&](const char* key, std::string& out) -> bool {
    auto u = p->find(key);
    if (u == p->end() || !u->is_string() || !isHttpsUrl(u->get_ref<const std::string&>())) return false;
    out = u->get<std::string>();
    return true;
  };
  if (!url("package", r.packageUrl)) return "the release's package address is not an https address";
  if (!url("signature", r.signatureUrl)) return "the release's signature address is not an https address";
  if (p->contains("deb") && !url("deb", r.debUrl))
    return "the release's Debian package address is not an https address";
  return r;
}

}  // namespace vk::shell
