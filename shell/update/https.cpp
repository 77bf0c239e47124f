#include "shell/update/https.hpp"

#include "shell/settings.hpp"
#include "shell/update/release.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vk::shell {

namespace {

struct Sink {
  std::string body;
  std::size_t limit;
  bool tooLarge = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t n, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::size_t bytes = size * n;
  if (sink->body.size() + bytes > sink->limit) {
    sink->tooLarge = true;
    return 0;  // ends the transfer
  }
  sink->body.append(data, bytes);
  return bytes;
}

}  // namespace

std::variant<std::string, std::string> httpsGet(const std::string& url, std::size_t limit,
                                                const HttpsOptions& options) {
  using Result = std::variant<std::string, std::string>;
  auto failure = [](std::string e) { return Result(std::in_place_index<1>, std::move(e)); };
  if (!isHttpsUrl(url)) return failure("not an https address");
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return failure("the HTTPS client could not start");
  Sink sink{{}, limit};
  char errbuf[CURL_ERROR_SIZE] = "";
  static const std::string agent = std::string(PRODUCT_NAME) + "/" + std::string(VERSION);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutS);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, options.totalTimeoutS);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  if (curl_off_t(limit) > 0) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limit));

  CURLcode rc = curl_easy_perform(c);
  if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
    return failure("the answer is larger than " + std::to_string(limit) + " bytes");
  if (rc != CURLE_OK) return failure(errbuf[0] ? std::string(errbuf) : curl_easy_strerror(rc));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return failure("the server answered HTTP " + std::to_string(status));
  return Result(std::in_place_index<0>, std::move(sink.body));
}

}  // namespace vk::shell
