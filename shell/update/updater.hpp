#pragma once
// The start-up update check, apart from any window: ask the release endpoint for the newest
// release, offer it when it is newer than the running version, and on a yes download the package
// and its signature, verify them against the build's key and install. Runs on a background
// thread; the prompts it calls may block until the player answers.
#include "shell/update/https.hpp"

#include <functional>
#include <optional>
#include <string>

namespace vk::shell {

inline constexpr std::size_t PACKAGE_LIMIT = 256u * 1024 * 1024;
inline constexpr std::size_t SIGNATURE_LIMIT = 4096;

// The texts the player sees.
inline constexpr const char* OFFER_TITLE = "Update available";
inline constexpr const char* OFFER_ACCEPT = "Update now";
inline constexpr const char* OFFER_DECLINE = "Not now";
inline constexpr const char* FAILURE_TITLE = "Update failed";
// A copy the update may not replace (installed as a package): the notice and its buttons.
inline constexpr const char* PACKAGE_DOWNLOAD = "Download package";
inline constexpr const char* PACKAGE_OK = "OK";
std::string offerMessage(const std::string& version);
std::string packageMessage(const std::string& version);
std::string failureMessage(const std::string& error);

struct UpdateConfig {
  std::string endpoint;   // https address ending "/velkar/latest.json"
  std::string publicKey;  // Base64 of the two-line minisign public-key file
  std::string runningVersion;
  std::string platform;
  HttpsOptions https;
};

// The message boxes. offer() returns true for "Update now", false for "Not now" or a closed box.
class UpdatePrompts {
 public:
  virtual ~UpdatePrompts() = default;
  virtual bool offer(const std::string& version) = 0;
  virtual void failed(const std::string& error) = 0;
  // The notice for a copy installed as a package; with download, its "Download package" button.
  // True when the player chose to download.
  virtual bool packageNotice(const std::string& version, bool download) = 0;
  // Hands an https address to the system's browser, which downloads it.
  virtual void openAddress(const std::string& url) = 0;
};

// Puts a verified package in place. nullopt on success, else an error text.
class Installer {
 public:
  virtual ~Installer() = default;
  virtual std::optional<std::string> install(const std::string& package) = 0;
  // False when the program may not be replaced in place (a package's, or the player may not write
  // it): the check then only says where the new version is.
  virtual bool replaceable() const = 0;
};

enum class UpdateOutcome { Unavailable, CheckFailed, UpToDate, Declined, Failed, Installed, PackageNoticed };

// One whole check. log receives each log line (without a line end).
UpdateOutcome runUpdateCheck(const UpdateConfig& config, UpdatePrompts& prompts, Installer& installer,
                             const std::function<void(const std::string&)>& log);

}  // namespace vk::shell
