/*
 * Tests the updater in layers: version order, parsing of release descriptions, the whole check
 * against a local HTTPS server, and the swap of the program file on disk. The server tests share
 * one directory, server and signing key, built once per suite. Each run passes a configuration to
 * runUpdateCheck, with fakes in place of the dialogs and the installer, then compares the outcome,
 * what the fakes recorded and the log lines. The last group uses the real ReplaceProgramFile on
 * temporary directories, so it covers the step the fake installer leaves out.
 */
#include "shell/https_fixture.hpp"
#include "shell/update/install.hpp"
#include "shell/update/minisign.hpp"
#include "shell/update/release.hpp"
#include "shell/update/semver.hpp"
#include "shell/update/updater.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vk::shell;
using namespace vk::testing;
namespace fs = std::filesystem;

// ---- semantic versions ----

TEST(SemVer, PrecedenceFollowsTheStandard) {
  // Each entry must rank below the next. Neighbours are picked to catch text comparison: beta.2
  // before beta.11, 1.2.9 before 1.2.10, and 1.2.11 before 1.10.0 would all come out reversed if
  // compared as strings. A new entry has to go in at its exact rank.
  const char* ascending[] = {
      "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",  "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",
      "1.0.0",       "1.2.9",         "1.2.10",           "1.2.11-rc.1", "1.2.11",       "1.10.0",        "2.0.0"};
  // Writing the bound as i + 1 keeps ascending[i + 1] inside the array: 14 entries give 13
  // neighbouring pairs.
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    auto a = parseSemVer(ascending[i]), b = parseSemVer(ascending[i + 1]);
    // Both results are dereferenced below, so a version that fails to parse has to end the test
    // here.
    ASSERT_TRUE(a && b) << ascending[i];
    EXPECT_LT(compareSemVer(*a, *b), 0) << ascending[i] << " < " << ascending[i + 1];
    // The swapped comparison catches a function that is right in one direction only.
    EXPECT_GT(compareSemVer(*b, *a), 0) << ascending[i + 1] << " > " << ascending[i];
  }
  // Build metadata after the plus sign takes no part in precedence, so a rebuild of the same
  // version does not count as newer.
  EXPECT_EQ(compareSemVer(*parseSemVer("1.2.10+build.7"), *parseSemVer("1.2.10")), 0);
}

TEST(SemVer, RefusesMalformedVersions) {
  // The parser takes the whole text or nothing: a leading "v", a trailing space, a fourth number,
  // an empty identifier as in "a..b" and a leading zero, in the core or in a numeric pre-release
  // part, are each refused.
  for (const char* bad : {"", "1.2", "1.2.3.4", "v1.2.10", "01.2.3", "1.2.3-01", "1.2.3-", "1.2.3+", "1.2.x",
                          "1.2.3-a..b", "1.2.3 ", "-1.2.3", "<b>1.2.3</b>"})
    EXPECT_FALSE(parseSemVer(bad)) << bad;
}

// ---- release descriptions ----

TEST(Release, ReadsThisPlatformsPackage) {
  // Two platforms with different addresses show that the third argument selects the entry; the
  // unknown "notes" member must not get in the way.
  auto r = parseRelease(R"({"version":"1.2.11","notes":"x","platforms":{
      "windows-x86_64":{"package":"https://r.example/velkar/w.exe","signature":"https://r.example/velkar/w.minisig"},
      "linux-x86_64":{"package":"https://r.example/velkar/l","signature":"https://r.example/velkar/l.minisig"}}})",
                        "linux-x86_64");
  // parseRelease returns either a Release or an error text. The streamed std::get runs only when
  // the assertion fails, which is when the variant holds the string.
  ASSERT_TRUE(std::holds_alternative<Release>(r)) << std::get<std::string>(r);
  const Release& rel = std::get<Release>(r);
  EXPECT_EQ(rel.version, "1.2.11");
  EXPECT_EQ(rel.packageUrl, "https://r.example/velkar/l");
  EXPECT_EQ(rel.signatureUrl, "https://r.example/velkar/l.minisig");
  // The Debian package is optional: leaving it out gives an empty address, not an error.
  EXPECT_EQ(rel.debUrl, "") << "no Debian package named";

  auto d = parseRelease(R"({"version":"1.2.11","platforms":{"linux-x86_64":{"package":"https://r.example/velkar/l",
      "signature":"https://r.example/velkar/l.minisig","deb":"https://r.example/velkar/v_1.2.11_amd64.deb"}}})",
                        "linux-x86_64");
  ASSERT_TRUE(std::holds_alternative<Release>(d)) << std::get<std::string>(d);
  EXPECT_EQ(std::get<Release>(d).debUrl, "https://r.example/velkar/v_1.2.11_amd64.deb");
}

TEST(Release, RefusesUnusableDescriptions) {
  // A valid pair of members without the enclosing braces, so that a case can add to it and have
  // only one thing wrong.
  const std::string pkg = R"("package":"https://h/p","signature":"https://h/p.minisig")";
  struct Case {
    std::string text;
    std::string error;
  };
  // Where a text has more than one fault, the expected error also fixes the order of the checks.
  // The last case names no version, yet must be reported as too large, so size is tested first;
  // its wrapper adds 10 characters to RELEASE_LIMIT of padding.
  const Case cases[] = {
      {"<!doctype html><p>Not found</p>", "the release description is not a JSON object"},
      {R"(["1.2.11"])", "the release description is not a JSON object"},
      {R"({"platforms":{}})", "the release description names no version"},
      {R"({"version":"<script>1.3</script>","platforms":{}})",
       "the release description's version is not a semantic version"},
      {R"({"version":"1.2.11"})", "the release description lists no platforms"},
      {R"({"version":"1.2.11","platforms":{"windows-x86_64":{)" + pkg + "}}}",
       "the release has no package for linux-x86_64"},
      {R"({"version":"1.2.11","platforms":{"linux-x86_64":{"package":"http://h/p","signature":"https://h/s"}}})",
       "the release's package address is not an https address"},
      {R"({"version":"1.2.11","platforms":{"linux-x86_64":{"package":"https://h/p","signature":"file:///etc/passwd"}}})",
       "the release's signature address is not an https address"},
      {R"({"version":"1.2.11","platforms":{"linux-x86_64":{"package":"https://h/a b","signature":"https://h/s"}}})",
       "the release's package address is not an https address"},
      {R"({"version":"1.2.11","platforms":{"linux-x86_64":{)" + pkg + R"(,"deb":"http://h/v.deb"}}})",
       "the release's Debian package address is not an https address"},
      {R"({"version":"1.2.11","platforms":{"linux-x86_64":{)" + pkg + R"(,"deb":7}}})",
       "the release's Debian package address is not an https address"},
      {std::string(R"({"pad":")") + std::string(RELEASE_LIMIT, 'x') + "\"}", "the release description is too large"},
  };
  // Messages show only the first 80 characters, which keeps the oversized case from filling the
  // output.
  for (const Case& c : cases) {
    auto r = parseRelease(c.text, "linux-x86_64");
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.text.substr(0, 80);
    EXPECT_EQ(std::get<std::string>(r), c.error) << c.text.substr(0, 80);
  }
}

// ---- the check against a real HTTPS server ----

namespace {

// Stands in for the dialogs: it answers each question with the one value given at construction and
// records every call, so a test can check what the player would have seen and in what number.
class Prompts : public UpdatePrompts {
 public:
  explicit Prompts(bool accept) : accept_(accept) {}
  bool offer(const std::string& version) override {
    offers.push_back(version);
    return accept_;
  }
  void failed(const std::string& error) override { failures.push_back(error); }
  // Folds both arguments into one string so a single comparison covers them: version 1.2.11 with a
  // package to download is recorded as "1.2.11 +download", without one as "1.2.11".
  bool packageNotice(const std::string& version, bool download) override {
    notices.push_back(version + (download ? " +download" : ""));
    return accept_;
  }
  void openAddress(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> offers, failures, notices, opened;

 private:
  bool accept_;
};

// Keeps the package bytes it is given instead of writing them. Its install reports success by
// returning no error, so a Failed outcome in these tests comes from the steps before installation.
class RecordingInstaller : public Installer {
 public:
  std::optional<std::string> install(const std::string& package) override {
    installed.push_back(package);
    return std::nullopt;
  }
  bool replaceable() const override { return replaceable_; }
  std::vector<std::string> installed;
  // Public so a test can set it to false and act as a copy that may not be replaced.
  bool replaceable_ = true;
};

// Served by the HTTPS tests and written by the file tests. It is over 5,000 bytes long, which the
// file size limit of 1,000 in the last test relies on to interrupt the write.
const std::string PACKAGE = "#!/bin/sh\necho 'Velkar Crew Cadrex 1.2.11'\n" + std::string(5000, 'p');

}  // namespace

// Shares the directory, server and key between its tests, as making certificates and signatures
// once is enough. Tests must treat them as read-only; each gets its own UpdateConfig copy to
// alter.
class UpdateCheck : public ::testing::Test {
 protected:
  // The order matters: keys come before the signatures made with them, the package before its
  // signatures, and the server before any call to release(), which asks it for addresses.
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    const TempDir& d = *dir_;
    makeCertificate(d);
    key_ = makeMinisignKey(d, "release");
    makeMinisignKey(d, "other");
    fs::create_directories(d.path() / "www/files");
    std::string files = d.file("www/files/");
    writeFile(files + "pkg", PACKAGE);
    minisignFile(d, "release", files + "pkg", files + "pkg.minisig");
    minisignFile(d, "release", files + "pkg", files + "pkg.legacy.minisig", true);
    minisignFile(d, "other", files + "pkg", files + "pkg.other.minisig");
    // A different package properly signed with the release key. Its signature is later paired with
    // "pkg", giving a genuine signature over the wrong bytes.
    writeFile(files + "changed", PACKAGE + "x");
    minisignFile(d, "release", files + "changed", files + "changed.minisig");
    writeFile(files + "pkg.truncated", PACKAGE.substr(0, PACKAGE.size() / 2));
    // The same signature line under a trusted comment that was edited afterwards.
    std::string sig = readFile(files + "pkg.minisig");
    // The replacement has the same 12-character length and changes only letter case. If the text
    // were not found, replace would throw on the npos position instead of leaving an unedited file
    // that makes the test meaningless.
    auto at = sig.find("test release");
    writeFile(files + "pkg.comment.minisig", sig.replace(at, 12, "test RELEASE"));

    // Each scenario is a directory of its own because the updater insists on an endpoint ending in
    // /velkar/latest.json; the scenario name goes in front of that ending.
    auto site = [&](const std::string& name, const std::string& body) {
      fs::create_directories(d.path() / "www" / name / "velkar");
      writeFile(d.file("www/" + name + "/velkar/latest.json"), body);
    };
    server_ = std::make_unique<HttpsServer>(d.file("www"), d.file("cert.pem"), d.file("key.pem"));
    // Builds a description with one entry, for the platform the tests run on, so the same
    // scenarios work on each platform. The result ends in a quote and three closing braces, which
    // the "deb" scenario depends on.
    auto release = [&](const std::string& version, const std::string& pkg, const std::string& sigFile) {
      return R"({"version":")" + version + R"(","platforms":{")" + std::string(currentPlatform()) +
             R"(":{"package":")" + server_->url("/files/" + pkg) + R"(","signature":")" +
             server_->url("/files/" + sigFile) + "\"}}}";
    };
    site("newer", release("1.2.11", "pkg", "pkg.minisig"));
    site("legacy", release("1.2.11", "pkg", "pkg.legacy.minisig"));
    site("same", release("1.2.10", "pkg", "pkg.minisig"));
    site("older", release("1.2.9", "pkg", "pkg.minisig"));
    site("html", "<!doctype html><html><body>Maintenance</body></html>");
    site("malformed", R"({"version": "1.2.11", "platforms": )");
    site("huge", R"({"version":"1.2.11","pad":")" + std::string(2 * RELEASE_LIMIT, 'x') + "\"}");
    site("wrongsig", release("1.2.11", "pkg", "changed.minisig"));
    site("otherkey", release("1.2.11", "pkg", "pkg.other.minisig"));
    site("truncated", release("1.2.11", "pkg.truncated", "pkg.minisig"));
    site("comment", release("1.2.11", "pkg", "pkg.comment.minisig"));
    // No file of this name is written, so the package can be fetched but its signature answers
    // 404.
    site("nosig", release("1.2.11", "pkg", "missing.minisig"));
    std::string withDeb = release("1.2.11", "pkg", "pkg.minisig");
    // Position size - 3 lies after the signature's closing quote and before the three closing
    // braces, so the new member joins the platform's own object. The .deb file itself is not
    // created: the tests only compare its address.
    withDeb.insert(withDeb.size() - 3, R"(,"deb":")" + server_->url("/files/velkar-cadrex_1.2.11_amd64.deb") + "\"");
    site("deb", withDeb);
  }
  // The server goes first because it was given paths inside the directory that is removed next.
  static void TearDownTestSuite() {
    server_.reset();
    dir_.reset();
  }

  // A configuration that works as it stands, trusting the test certificate and the release key.
  // The running version 1.2.10 sits between the scenarios: 1.2.9 is older, 1.2.10 the same and
  // 1.2.11 newer.
  UpdateConfig config(const std::string& site) const {
    UpdateConfig c;
    c.endpoint = server_->url("/" + site + "/velkar/latest.json");
    c.publicKey = key_;
    c.runningVersion = "1.2.10";
    c.platform = std::string(currentPlatform());
    c.https.caFile = dir_->file("cert.pem");
    c.https.connectTimeoutS = 5;
    c.https.totalTimeoutS = 30;
    return c;
  }

  struct Run {
    UpdateOutcome outcome;
    std::vector<std::string> log;
  };
  // Log lines are gathered through the callback while the check runs, in the order they are
  // written.
  static Run check(const UpdateConfig& c, Prompts& prompts, RecordingInstaller& installer) {
    Run r;
    r.outcome = runUpdateCheck(c, prompts, installer, [&](const std::string& l) { r.log.push_back(l); });
    return r;
  }

  static std::unique_ptr<TempDir> dir_;
  static std::unique_ptr<HttpsServer> server_;
  static std::string key_;
};

// Static members need these definitions outside the class. They stay empty until SetUpTestSuite
// fills them, so nothing may use them during static initialisation.
std::unique_ptr<TempDir> UpdateCheck::dir_;
std::unique_ptr<HttpsServer> UpdateCheck::server_;
std::string UpdateCheck::key_;

namespace {

// Standard padded Base64, written out here so the key texts below do not come from the code under
// test.
std::string base64(std::string_view bytes) {
  static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Packs up to three bytes into 24 bits, zero-filled, and emits n + 1 letters followed by
  // padding. "Ed" gives n = 2 and v = 0x456400, whose six-bit groups 17, 22, 16 and 0 become
  // "RWQ=".
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned v = 0;
    for (std::size_t j = 0; j < 3; ++j) v = (v << 8) | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
    for (std::size_t j = 0; j < 4; ++j) out += j <= n ? ALPHABET[(v >> (18 - 6 * j)) & 63] : '=';
  }
  return out;
}

// The raw key line of a minisign public key: algorithm, key id, Ed25519 key.
std::string rawKey(std::string_view algorithm, const std::array<unsigned char, 8>& id,
                   const std::array<unsigned char, 32>& key) {
  // The parts total 2 + 8 + 32 = 42 bytes, which is 56 Base64 characters with no padding.
  std::string raw(algorithm);
  raw.append(id.begin(), id.end());
  raw.append(key.begin(), key.end());
  return raw;
}

}  // namespace

TEST_F(UpdateCheck, BuildKeyIsTheBase64OfTheTwoLineFile) {
  // The key minisign made, carried as the Base64 of its file. Its comment names the key id as one
  // hexadecimal number (without leading zeros) of the id's little-endian bytes.
  auto made = parseMinisignKey(key_);
  ASSERT_TRUE(std::holds_alternative<MinisignKey>(made)) << std::get<std::string>(made);
  std::string pub = readFile(dir_->file("release.pub"));
  const std::string PREFIX = "untrusted comment: minisign public key ";
  ASSERT_EQ(pub.rfind(PREFIX, 0), 0u) << pub;
  // The length passed to substr ends the number at the first line break, so only the hexadecimal
  // digits reach stoull.
  std::uint64_t named = std::stoull(pub.substr(PREFIX.size(), pub.find('\n') - PREFIX.size()), nullptr, 16);
  std::uint64_t id = 0;
  // Starts at byte 7 because the last byte is the most significant: an id stored as 12 34 56 78 9a
  // bc de f0 reads as F0DEBC9A78563412.
  for (int i = 7; i >= 0; --i) id = id << 8 | std::get<MinisignKey>(made).id[i];
  EXPECT_EQ(id, named);

  // A file written here, so that every byte is known: with a 16-digit key id it is 152 characters.
  const std::array<unsigned char, 8> ID = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0};
  std::array<unsigned char, 32> KEY;
  // Gives 3, 10, 17 and so on up to 220: all different and within a byte, so a shifted or
  // reordered key cannot compare equal.
  for (std::size_t i = 0; i < KEY.size(); ++i) KEY[i] = static_cast<unsigned char>(7 * i + 3);
  const std::string COMMENT = "untrusted comment: minisign public key F0DEBC9A78563412\n";
  const std::string LINE = base64(rawKey("Ed", ID, KEY));
  ASSERT_EQ(LINE.size(), 56u);
  for (std::string good : {base64(COMMENT + LINE + "\n"), base64(COMMENT + LINE)}) {  // the last line end is optional
    auto k = parseMinisignKey(good);
    ASSERT_TRUE(std::holds_alternative<MinisignKey>(k)) << good << ": " << std::get<std::string>(k);
    EXPECT_EQ(std::get<MinisignKey>(k).id, ID);
    EXPECT_EQ(std::get<MinisignKey>(k).key, KEY);
  }
  EXPECT_EQ(base64(COMMENT + LINE + "\n").size(), 152u);

  // Each of these differs from that file in a way that makes it no key.
  std::string shortKey(KEY.begin(), KEY.end() - 1), longKey = std::string(KEY.begin(), KEY.end()) + "x";
  // Each entry stays well formed in other respects, so that one check has to catch it. The cut
  // line keeps 52 characters, 13 whole groups, and is still valid Base64; the line starting with
  // "!" keeps its full length.
  const std::pair<const char*, std::string> bad[] = {
      {"the start of a key line", "RWQ"},
      {"not Base64", std::string(152, '!')},
      {"the key line alone", base64(LINE + "\n")},
      {"the key line cut short", base64(COMMENT + LINE.substr(0, 52) + "\n")},
      {"a key one byte short", base64(COMMENT + base64("Ed" + std::string(ID.begin(), ID.end()) + shortKey) + "\n")},
      {"a key one byte long", base64(COMMENT + base64("Ed" + std::string(ID.begin(), ID.end()) + longKey) + "\n")},
      {"the prehashed signature algorithm", base64(COMMENT + base64(rawKey("ED", ID, KEY)) + "\n")},
      {"an unknown algorithm", base64(COMMENT + base64(rawKey("ed", ID, KEY)) + "\n")},
      {"a key line that is not Base64", base64(COMMENT + "!" + LINE.substr(1) + "\n")},
      {"no untrusted comment", base64("minisign public key F0DEBC9A78563412\n" + LINE + "\n")},
      {"a third line", base64(COMMENT + LINE + "\n" + LINE + "\n")},
  };
  for (const auto& [what, text] : bad) {
    auto k = parseMinisignKey(text);
    EXPECT_TRUE(std::holds_alternative<std::string>(k)) << what << " was read as a key";
    // get_if avoids a throw when a bad text was accepted after all, so the remaining cases are
    // still tried. All of them share one message.
    if (auto* e = std::get_if<std::string>(&k)) EXPECT_EQ(*e, "the update key is not a minisign public key") << what;
  }
}

TEST_F(UpdateCheck, NewerSignedReleaseIsOfferedAndInstalled) {
  for (const char* site : {"newer", "legacy"}) {  // prehashed and legacy signatures
    Prompts prompts(true);
    RecordingInstaller installer;
    Run r = check(config(site), prompts, installer);
    EXPECT_EQ(r.outcome, UpdateOutcome::Installed) << site;
    EXPECT_EQ(prompts.offers, std::vector<std::string>{"1.2.11"});
    EXPECT_TRUE(prompts.failures.empty()) << prompts.failures[0];
    ASSERT_EQ(installer.installed.size(), 1u) << site;
    // The installer receives the package's contents, not a path or an address.
    EXPECT_EQ(installer.installed[0], PACKAGE);
    EXPECT_TRUE(r.log.empty());
  }
  EXPECT_EQ(offerMessage("1.2.11"),
            "Version 1.2.11 is ready to install.\n\nThe app will close, update, and reopen. Your "
            "characters are saved separately and are not touched.");
}

// A copy installed from the package lies where the player may not write (or the package manager
// owns it): it is never replaced, and the notice offers the release's Debian package when it names one.
TEST_F(UpdateCheck, PackagedCopyIsNeverReplacedInPlace) {
  struct Case {
    const char* site;
    bool accept;
    std::string notice;
    std::vector<std::string> opened;
  };
  const std::string deb = server_->url("/files/velkar-cadrex_1.2.11_amd64.deb");
  // The address is opened only when a package is named and the player accepts; declining, or
  // having no package to offer, opens nothing. The outcome is PackageNoticed in each case.
  const Case cases[] = {
      {"deb", true, "1.2.11 +download", {deb}},
      {"deb", false, "1.2.11 +download", {}},
      {"newer", true, "1.2.11", {}},  // no package named: the notice only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.site) + (c.accept ? " accepted" : " declined"));
    Prompts prompts(c.accept);
    RecordingInstaller installer;
    installer.replaceable_ = false;
    Run r = check(config(c.site), prompts, installer);
    EXPECT_EQ(r.outcome, UpdateOutcome::PackageNoticed);
    EXPECT_EQ(prompts.notices, std::vector<std::string>{c.notice});
    EXPECT_EQ(prompts.opened, c.opened);
    EXPECT_TRUE(prompts.offers.empty() && prompts.failures.empty());
    EXPECT_TRUE(installer.installed.empty());
    EXPECT_TRUE(r.log.empty());
  }
  // Nothing is said when the package is no newer.
  Prompts prompts(true);
  RecordingInstaller installer;
  installer.replaceable_ = false;
  // The version is compared before the question of how to update arises, so an up-to-date packaged
  // copy gets no notice.
  EXPECT_EQ(check(config("same"), prompts, installer).outcome, UpdateOutcome::UpToDate);
  EXPECT_TRUE(prompts.notices.empty());
  EXPECT_EQ(packageMessage("1.2.11"),
            "Version 1.2.11 is available. This copy was installed as a package \u2014 install the new package to "
            "update.");
}

TEST_F(UpdateCheck, DeclinedOfferDownloadsNothing) {
  Prompts prompts(false);
  RecordingInstaller installer;
  Run r = check(config("newer"), prompts, installer);
  // A refusal is an outcome of its own, not a failure: one offer is made, the installer is not
  // called and nothing is logged.
  EXPECT_EQ(r.outcome, UpdateOutcome::Declined);
  EXPECT_EQ(prompts.offers.size(), 1u);
  EXPECT_TRUE(installer.installed.empty());
  EXPECT_TRUE(r.log.empty());
}

TEST_F(UpdateCheck, QuietOutcomesShowNothing) {
  struct Case {
    std::string site;
    UpdateOutcome outcome;
    std::string logStart;  // "" for no log line
  };
  // A failed check goes to the log and not to the player, who did not ask for it. "huge" is
  // stopped by the limit on the answer's size, hence a message unlike the parser's own; "absent"
  // has no directory on the server.
  const Case cases[] = {
      {"same", UpdateOutcome::UpToDate, ""},
      {"older", UpdateOutcome::UpToDate, ""},
      {"html", UpdateOutcome::CheckFailed, "update check failed: the release description is not a JSON object"},
      {"malformed", UpdateOutcome::CheckFailed, "update check failed: the release description is not a JSON object"},
      {"huge", UpdateOutcome::CheckFailed, "update check failed: the answer is larger than 65536 bytes"},
      {"absent", UpdateOutcome::CheckFailed, "update check failed: the server answered HTTP 404"},
  };
  for (const Case& c : cases) {
    Prompts prompts(true);
    RecordingInstaller installer;
    Run r = check(config(c.site), prompts, installer);
    EXPECT_EQ(r.outcome, c.outcome) << c.site;
    EXPECT_TRUE(prompts.offers.empty() && prompts.failures.empty() && installer.installed.empty()) << c.site;
    if (c.logStart.empty()) {
      EXPECT_TRUE(r.log.empty()) << c.site;
    } else {
      // Stops before log[0] is read if no line was written.
      ASSERT_EQ(r.log.size(), 1u) << c.site;
      EXPECT_EQ(r.log[0], c.logStart) << c.site;
    }
  }
}

TEST_F(UpdateCheck, UnreachableOrUntrustedEndpointFailsTheCheck) {
  std::vector<UpdateConfig> configs;
  UpdateConfig down = config("newer");
  down.endpoint = "https://127.0.0.1:1/velkar/latest.json";  // nothing listens there
  configs.push_back(down);
  UpdateConfig untrusted = config("newer");
  untrusted.https.caFile.clear();  // the test certificate is not one of the system's
  configs.push_back(untrusted);
  for (const UpdateConfig& c : configs) {
    Prompts prompts(true);
    RecordingInstaller installer;
    Run r = check(c, prompts, installer);
    EXPECT_EQ(r.outcome, UpdateOutcome::CheckFailed) << c.endpoint;
    ASSERT_EQ(r.log.size(), 1u);
    // The two setups fail for different reasons, one to connect and one to verify the certificate,
    // so only their common prefix is compared.
    EXPECT_EQ(r.log[0].rfind("update check failed: ", 0), 0u) << r.log[0];
    EXPECT_TRUE(prompts.offers.empty());
  }
}

TEST_F(UpdateCheck, BadPackagesAreNeverInstalled) {
  struct Case {
    std::string site;
    std::string error;
  };
  // All of these pass the version check and are accepted by the player, then fail during download
  // or verification. In "comment" the signature still fits the package and only the signed comment
  // was altered, which is why it has its own message.
  const Case cases[] = {
      {"wrongsig", "the signature does not match the package"},
      {"truncated", "the signature does not match the package"},
      {"otherkey", "the signature was made with another key"},
      {"comment", "the signature's trusted comment does not verify"},
      {"nosig", "signature download: the server answered HTTP 404"},
  };
  for (const Case& c : cases) {
    Prompts prompts(true);
    RecordingInstaller installer;
    Run r = check(config(c.site), prompts, installer);
    EXPECT_EQ(r.outcome, UpdateOutcome::Failed) << c.site;
    EXPECT_TRUE(installer.installed.empty()) << c.site;
    // The player is shown the bare error, while the log has the same text behind "update failed:
    // ".
    EXPECT_EQ(prompts.failures, std::vector<std::string>{c.error}) << c.site;
    EXPECT_EQ(r.log, std::vector<std::string>{"update failed: " + c.error}) << c.site;
  }
  EXPECT_EQ(failureMessage("x"), "The update could not be installed: x\n\nThe current version still works.");
}

TEST_F(UpdateCheck, UnusableSettingsMeanNoUpdater) {
  struct Case {
    std::string endpoint, key, error;
  };
  const std::string ok = "https://releases.example/velkar/latest.json";
  // Each case spoils one setting of a configuration that otherwise works. Cutting 4 characters
  // from the key removes one whole Base64 group, so the rest still decodes but its first line has
  // lost its opening "unt".
  const Case cases[] = {
      {"", key_, "this build has no release endpoint"},
      {ok, "", "this build has no update key"},
      {"http://releases.example/velkar/latest.json", key_, "the release endpoint is not an https address"},
      {"https://releases.example/latest.json", key_, "the release endpoint does not end in /velkar/latest.json"},
      {ok, key_.substr(4), "the update key is not a minisign public key"},
  };
  for (const Case& c : cases) {
    UpdateConfig cfg = config("newer");
    cfg.endpoint = c.endpoint;
    cfg.publicKey = c.key;
    Prompts prompts(true);
    RecordingInstaller installer;
    Run r = check(cfg, prompts, installer);
    EXPECT_EQ(r.outcome, UpdateOutcome::Unavailable);
    EXPECT_EQ(r.log, std::vector<std::string>{"updater unavailable: " + c.error});
  }
}

// ---- installing: the program file is replaced in one step ----

TEST(ReplaceProgramFile, ReplacesTheFileWholeAndExecutableAndKeepsItsNeighbours) {
  // Whatever has the old temporary's name beside the program stays as it was.
  const Entries neighbours[] = {
      {},
      {{"velkar-cadrex.update", "file:player's"}},
      {{"other", "file:other"}, {"velkar-cadrex.update", "link:other"}},
      {{"velkar-cadrex.update", "fifo"}},
      {{"velkar-cadrex.update", "dir"}, {"velkar-cadrex.update/keep", "file:k"}},
  };
  // The neighbours catch different mistakes with a fixed temporary name: overwriting a file,
  // writing through a link into "other", waiting on a fifo that has no reader, or clearing away a
  // folder.
  for (const Entries& before : neighbours) {
    TempDir dir;
    makeEntries(dir.path(), before);
    std::string program = dir.file("velkar-cadrex");
    writeFile(program, "old program");
    // Runs under a time limit because opening a fifo for writing can wait forever. The path is
    // captured by value so the call does not depend on this loop's variable.
    auto err = returnsWithinASecond([program] { return ReplaceProgramFile(program).install(PACKAGE); });
    // Two optionals are nested: the outer one is empty when time ran out, the inner one when the
    // install succeeded.
    ASSERT_TRUE(err) << "the install blocked";
    EXPECT_FALSE(*err) << **err;
    Entries after = listEntries(dir.path());
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole package.
    EXPECT_TRUE(after["velkar-cadrex"] == "file:" + PACKAGE);
    after.erase("velkar-cadrex");
    // With the program taken out, the listing must equal the starting one, which also proves that
    // no temporary file is left behind.
    EXPECT_EQ(after, before);
    struct stat st {};
    ASSERT_EQ(::stat(program.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
  }
}

namespace {

// mayReplaceProgram for a user without root's privileges: as root, asked in a child process that
// has given them up.
bool mayReplaceAsUser(const std::string& path) {
  // Root passes permission checks that would stop an ordinary user, so the answer is meaningful
  // only without those privileges. The child gives them up for itself and the test process keeps
  // its own.
  if (::geteuid() != 0) return mayReplaceProgram(path);
  pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t NOBODY = 65534;
    // Groups and group id must go before the user id, because after setuid the process no longer
    // has the right to change them. Exit code 2 marks a failed drop, apart from 0 for yes and 1
    // for no; _exit avoids running the parent's exit handlers in the child.
    if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) ::_exit(2);
    ::_exit(mayReplaceProgram(path) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << "the unprivileged question did not run";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(ReplaceProgramFile, OnlyAProgramThePlayerMayWriteIsReplaced) {
  TempDir dir;
  // Lets the unprivileged child reach the files below, whoever owns the directory.
  fs::permissions(dir.path(), fs::perms::all);
  makeEntries(dir.path(), {{"mine", "dir"}, {"locked", "dir"}});
  std::string mine = dir.file("mine/velkar-cadrex"), locked = dir.file("locked/velkar-cadrex");
  writeFile(mine, "program");
  writeFile(locked, "program");
  ASSERT_EQ(::chmod(dir.file("mine").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(mine.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0777), 0);  // the file allows it, its folder not
  // Closed only after the program has been written, since an ordinary user could not create a file
  // in it afterwards. A replacement needs write access to the folder, not just to the file.
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0555), 0);
  EXPECT_TRUE(mayReplaceAsUser(mine));
  EXPECT_FALSE(mayReplaceAsUser(locked));
  // The folder is writable here, so the refusal rests on the missing file alone.
  EXPECT_FALSE(mayReplaceAsUser(dir.file("mine/absent")));
  // A package's program, whoever runs it; and no program file at all.
  EXPECT_FALSE(mayReplaceProgram("/usr/bin/velkar-cadrex"));
  // An empty path or a bare name without a folder does not locate the running program, so both are
  // refused.
  EXPECT_FALSE(mayReplaceProgram(""));
  EXPECT_FALSE(mayReplaceProgram("velkar-cadrex"));
  EXPECT_TRUE(ReplaceProgramFile(mine).replaceable());
  EXPECT_FALSE(ReplaceProgramFile("/usr/bin/velkar-cadrex").replaceable());
}

TEST(ReplaceProgramFile, FailureLeavesTheProgramAsItWas) {
  TempDir dir;
  // The program's path is a folder that cannot be replaced by a file.
  std::string program = dir.file("velkar-cadrex");
  // A file cannot be renamed over a directory, so the install fails at its final step; the listing
  // then shows that the new file was cleaned up too.
  fs::create_directories(program + "/inside");
  auto err = ReplaceProgramFile(program).install(PACKAGE);
  ASSERT_TRUE(err);
  EXPECT_EQ(*err, program + ": Is a directory");
  EXPECT_EQ(listEntries(dir.path()), (Entries{{"velkar-cadrex", "dir"}, {"velkar-cadrex/inside", "dir"}}));

  // A full disk while the package is written.
  fs::remove_all(program);
  writeFile(program, "old program");
  {
    // The limit makes writing fail part-way through the package. The enclosing braces end it
    // before the checks, so that later writes are not held to it.
    FileSizeLimit full(1000);
    err = ReplaceProgramFile(program).install(PACKAGE);
  }
  ASSERT_TRUE(err);
  EXPECT_EQ(*err, program + ": File too large");
  // The old contents are intact and no partial file remains, so a failed update leaves a program
  // that still starts.
  EXPECT_EQ(listEntries(dir.path()), (Entries{{"velkar-cadrex", "file:old program"}}));

  EXPECT_EQ(*ReplaceProgramFile("").install(PACKAGE), "the program's own file could not be found");
}
