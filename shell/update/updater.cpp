#include "shell/update/updater.hpp"

#include "shell/update/minisign.hpp"
#include "shell/update/release.hpp"
#include "shell/update/semver.hpp"

namespace vk::shell {

std::string offerMessage(const std::string& version) {
  return "Version " + version +
         " is ready to install.\n\nThe app will close, update, and reopen. Your characters are "
         "saved separately and are not touched.";
}

std::string packageMessage(const std::string& version) {
  return "Version " + version +
         " is available. This copy was installed as a package \u2014 install the new package to update.";
}

std::string failureMessage(const std::string& error) {
  return "The update could not be installed: " + error + "\n\nThe current version still works.";
}

namespace {

constexpr std::string_view ENDPOINT_END = "/velkar/latest.json";

// The build's settings, checked. An error text when the update service cannot be had.
std::optional<std::string> unusable(const UpdateConfig& c, MinisignKey& key) {
  if (c.endpoint.empty()) return "this build has no release endpoint";
  if (c.publicKey.empty()) return "this build has no update key";
  if (!isHttpsUrl(c.endpoint)) return "the release endpoint is not an https address";
  if (c.endpoint.size() < ENDPOINT_END.size() ||
      c.endpoint.compare(c.endpoint.size() - ENDPOINT_END.size(), ENDPOINT_END.size(), ENDPOINT_END) != 0)
    return "the release endpoint does not end in /velkar/latest.json";
  if (!parseSemVer(c.runningVersion)) return "the running version is not a semantic version";
  auto k = parseMinisignKey(c.publicKey);
  if (auto* e = std::get_if<std::string>(&k)) return *e;
  key = std::get<MinisignKey>(k);
  return std::nullopt;
}

}  // namespace

UpdateOutcome runUpdateCheck(const UpdateConfig& config, UpdatePrompts& prompts, Installer& installer,
                             const std::function<void(const std::string&)>& log) {
  MinisignKey key;
  if (auto e = unusable(config, key)) {
    log("updater unavailable: " + *e);
    return UpdateOutcome::Unavailable;
  }

  auto answer = httpsGet(config.endpoint, RELEASE_LIMIT, config.https);
  if (answer.index() == 1) {
    log("update check failed: " + std::get<1>(answer));
    return UpdateOutcome::CheckFailed;
  }
  auto parsed = parseRelease(std::get<0>(answer), config.platform);
  if (auto* e = std::get_if<std::string>(&parsed)) {
    log("update check failed: " + *e);
    return UpdateOutcome::CheckFailed;
  }
  const Release& release = std::get<Release>(parsed);
  if (compareSemVer(*parseSemVer(release.version), *parseSemVer(config.runningVersion)) <= 0)
    return UpdateOutcome::UpToDate;

  // A package's program is never replaced behind the package manager's back.
  if (!installer.replaceable()) {
    bool download = !release.debUrl.empty();
    if (prompts.packageNotice(release.version, download) && download) prompts.openAddress(release.debUrl);
    return UpdateOutcome::PackageNoticed;
  }

  if (!prompts.offer(release.version)) return UpdateOutcome::Declined;

  auto fail = [&](const std::string& error) {
    log("update failed: " + error);
    prompts.failed(error);
    return UpdateOutcome::Failed;
  };
  auto package = httpsGet(release.packageUrl, PACKAGE_LIMIT, config.https);
  if (package.index() == 1) return fail("download: " + std::get<1>(package));
  auto signature = httpsGet(release.signatureUrl, SIGNATURE_LIMIT, config.https);
  if (signature.index() == 1) return fail("signature download: " + std::get<1>(signature));
  if (auto e = verifyMinisign(key, std::get<0>(package), std::get<0>(signature))) return fail(*e);
  if (auto e = installer.install(std::get<0>(package))) return fail(*e);
  return UpdateOutcome::Installed;
}

}  // namespace vk::shell
