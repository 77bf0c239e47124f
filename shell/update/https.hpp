#pragma once
// Small HTTPS GETs for the update check (libcurl). Only https is spoken, redirects included; the
// server's certificate is checked against the system's authorities (or caFile when given, which
// only the tests do); an answer longer than the caller's limit is cut off and refused.
#include <cstddef>
#include <string>
#include <variant>

namespace vk::shell {

struct HttpsOptions {
  std::string caFile;  // empty: the system's certificate authorities
  long connectTimeoutS = 15;
  long totalTimeoutS = 600;  // a stalled transfer fails sooner: no byte for 30 s
};

// The body of a 2xx answer, or an error text.
std::variant<std::string, std::string> httpsGet(const std::string& url, std::size_t limit, const HttpsOptions& options);

}  // namespace vk::shell
