#include "shell/update/minisign.hpp"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace vk::shell {

namespace {

std::optional<std::vector<unsigned char>> fromBase64(std::string_view text) {
  std::vector<unsigned char> out(text.size() / 4 * 3 + 3);
  std::size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(len);
  return out;
}

std::string_view trimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The lines of a small text file, without line ends; a last empty line is dropped.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto nl = text.find('\n');
    lines.push_back(trimEnd(text.substr(0, nl)));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

bool sodiumReady() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

}  // namespace

std::variant<MinisignKey, std::string> parseMinisignKey(std::string_view base64File) {
  const std::string bad = "the update key is not a minisign public key";
  auto file = fromBase64(trimEnd(base64File));
  if (!file) return bad;
  auto lines = linesOf(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
  if (lines.size() != 2 || lines[0].rfind("untrusted comment:", 0) != 0) return bad;
  auto raw = fromBase64(lines[1]);
  if (!raw || raw->size() != 42 || (*raw)[0] != 'E' || (*raw)[1] != 'd') return bad;
  MinisignKey k;
  std::memcpy(k.id.data(), raw->data() + 2, 8);
  std::memcpy(k.key.data(), raw->data() + 10, 32);
  return k;
}

std::optional<std::string> verifyMinisign(const MinisignKey& key, std::string_view data,
                                          std::string_view signatureFile) {
  if (!sodiumReady()) return "the signature library could not start";
  auto lines = linesOf(signatureFile);
  const std::string bad = "the signature file is malformed";
  if (lines.size() < 4 || lines[0].rfind("untrusted comment:", 0) != 0) return bad;
  constexpr std::string_view TRUSTED = "trusted comment: ";
  if (lines[2].rfind(TRUSTED, 0) != 0) return bad;
  auto sig = fromBase64(lines[1]);
  auto global = fromBase64(lines[3]);
  if (!sig || sig->size() != 74 || !global || global->size() != crypto_sign_BYTES) return bad;

  bool prehashed;
  if ((*sig)[0] == 'E' && (*sig)[1] == 'D') prehashed = true;
  else if ((*sig)[0] == 'E' && (*sig)[1] == 'd') prehashed = false;
  else return "the signature uses an unknown algorithm";
  if (std::memcmp(sig->data() + 2, key.id.data(), 8) != 0) return "the signature was made with another key";

  const unsigned char* s = sig->data() + 10;
  int r;
  if (prehashed) {
    unsigned char hash[crypto_generichash_BYTES_MAX];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
    r = crypto_sign_verify_detached(s, hash, sizeof hash, key.key.data());
  } else {
    r = crypto_sign_verify_detached(s, reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                    key.key.data());
  }
  if (r != 0) return "the signature does not match the package";

  // The trusted comment is signed together with the signature.
  std::string_view comment = lines[2].substr(TRUSTED.size());
  std::vector<unsigned char> signedPart(s, s + crypto_sign_BYTES);
  signedPart.insert(signedPart.end(), comment.begin(), comment.end());
  if (crypto_sign_verify_detached(global->data(), signedPart.data(), signedPart.size(), key.key.data()) != 0)
    return "the signature's trusted comment does not verify";
  return std::nullopt;
}

}  // namespace vk::shell
