#pragma once
// The release description the endpoint serves (JSON, at most RELEASE_LIMIT bytes):
//   {
//     "version": "1.2.11",
//     "platforms": {
//       "linux-x86_64": {
//         "package":   "https://…/velkar-cadrex",           the new program file
//         "signature": "https://…/velkar-cadrex.minisig",   its detached minisign signature
//         "deb":       "https://…/velkar-cadrex_1.2.11_amd64.deb"   the Debian package (optional)
//       },
//       "windows-x86_64": { … }
//     }
//   }
// Other fields are ignored. Every address must be https. A copy installed from the Debian package is
// never replaced in place: it offers the "deb" address to download instead. The README's "Releases" section says
// the same for whoever publishes a release.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace vk::shell {

inline constexpr std::size_t RELEASE_LIMIT = 64 * 1024;

struct Release {
  std::string version;  // a valid semantic version
  std::string packageUrl;
  std::string signatureUrl;
  std::string debUrl;  // "" when the release names no Debian package
};

// This build's key in "platforms".
std::string_view currentPlatform();

// True for an absolute https address with a host.
bool isHttpsUrl(std::string_view url);

// The release for platform, or an error text.
std::variant<Release, std::string> parseRelease(std::string_view text, std::string_view platform);

}  // namespace vk::shell
