#pragma once
// Checks minisign signatures (Ed25519): the prehashed form "ED" (BLAKE2b-512 of the file is
// signed) and the legacy form "Ed" (the file itself is signed). The key id in the signature must
// be the key's, and the trusted comment's global signature must verify too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vk::shell {

struct MinisignKey {
  std::array<unsigned char, 8> id{};
  std::array<unsigned char, 32> key{};
};

// The key from the Base64 text of a whole two-line public-key file (comment line, key line), the
// form the build carries: 152 characters for most of minisign's own files, fewer when the key id
// the comment names (in hexadecimal, without leading zeros) is short. The last line end may be
// missing. An error text otherwise.
std::variant<MinisignKey, std::string> parseMinisignKey(std::string_view base64File);

// nullopt when signatureFile (the text of a .minisig file) is a valid signature of data by key;
// otherwise why not.
std::optional<std::string> verifyMinisign(const MinisignKey& key, std::string_view data,
                                          std::string_view signatureFile);

}  // namespace vk::shell
