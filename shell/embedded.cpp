#include "shell/embedded.hpp"

#include <array>
#include <brotli/decode.h>
#include <utility>

namespace vk::shell {

const EmbeddedFile* findEmbedded(std::span<const EmbeddedFile> files, std::string_view path) {
  if (auto cut = path.find_first_of("?#"); cut != std::string_view::npos) path = path.substr(0, cut);
  if (path.empty() || path == "/") path = "/index.html";
  for (const EmbeddedFile& f : files)
    if (f.path == path) return &f;
  return nullptr;
}

std::optional<std::string> decompress(const EmbeddedFile& file) {
  // One byte of room past the recorded size tells a longer stream from one of the right size.
  std::string out(file.plainSize + 1, '\0');
  std::size_t outSize = out.size();
  auto r = BrotliDecoderDecompress(file.size, file.data, &outSize, reinterpret_cast<std::uint8_t*>(out.data()));
  if (r != BROTLI_DECODER_RESULT_SUCCESS || outSize != file.plainSize) return std::nullopt;
  out.resize(outSize);
  return out;
}

std::string_view contentTypeFor(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> TYPES{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".wasm", "application/wasm"},
  }};
  auto dot = path.rfind('.');
  auto slash = path.rfind('/');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string_view ext = path.substr(dot);
    for (const auto& [e, type] : TYPES)
      if (e == ext) return type;
  }
  return "application/octet-stream";
}

}  // namespace vk::shell
