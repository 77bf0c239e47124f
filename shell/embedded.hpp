#pragma once
// The page's files carried inside the program, Brotli-compressed at build time (tools in
// shell/embed.cmake) and decompressed when the web view asks for one.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vk::shell {

struct EmbeddedFile {
  std::string_view path;      // "/index.html", "/icons/icon-192.png", ...
  const unsigned char* data;  // Brotli stream
  std::size_t size;
  std::size_t plainSize;  // size once decompressed
};

// The files of this build (generated at build time).
std::span<const EmbeddedFile> embeddedFiles();

// The file a request path names: "/" and "" name "/index.html"; a query or fragment is ignored.
const EmbeddedFile* findEmbedded(std::span<const EmbeddedFile> files, std::string_view path);

// The file's bytes, or nullopt when the stream is damaged or not of the recorded size.
std::optional<std::string> decompress(const EmbeddedFile& file);

// The content type of an answer, by the path's extension.
std::string_view contentTypeFor(std::string_view path);

}  // namespace vk::shell
