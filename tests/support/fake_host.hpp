#pragma once
// An in-memory Host for native tests: a local store that can be told to refuse writes (or to refuse
// once it holds more than a quota), scripted confirmation answers, and a record of every toast,
// download, print and request.
#include "record/host.hpp"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vk::test {

class FakeHost : public Host {
 public:
  std::map<std::string, std::string> store;
  bool storeBroken = false;         // every set fails (and the probe with it)
  std::size_t quota = SIZE_MAX;     // total characters of keys and values the store takes
  std::deque<bool> confirmAnswers;  // answers in order; empty means "yes"
  std::vector<std::string> questions;
  struct Toast {
    std::string text;
    int delayMs;
  };
  std::vector<Toast> toasts;
  std::vector<std::pair<std::string, std::string>> downloads;
  int prints = 0;
  std::vector<std::string> printedSheets;  // the markup of each whole-sheet print
  struct Request {
    int id;
    std::string kind;
    Json args;
  };
  std::vector<Request> requests;
  std::string mode = "plain";
  double now = 1700000000000.0;

  std::optional<std::string> storeGet(const std::string& key) override {
    auto it = store.find(key);
    if (it == store.end()) return std::nullopt;
    return it->second;
  }
  bool storeSet(const std::string& key, const std::string& value) override {
    if (storeBroken) return false;
    std::size_t used = 0;
    for (const auto& [k, v] : store)
      if (k != key) used += k.size() + v.size();
    if (used + key.size() + value.size() > quota) return false;
    store[key] = value;
    return true;
  }
  void storeRemove(const std::string& key) override { store.erase(key); }
  bool confirm(const std::string& question) override {
    questions.push_back(question);
    if (confirmAnswers.empty()) return true;
    bool a = confirmAnswers.front();
    confirmAnswers.pop_front();
    return a;
  }
  void toast(const std::string& message, int delayMs) override { toasts.push_back({message, delayMs}); }
  void download(const std::string& fileName, const std::string& text) override {
    downloads.emplace_back(fileName, text);
  }
  void print() override { ++prints; }
  void printSheet(const std::string& html) override { printedSheets.push_back(html); }
  void request(int id, const std::string& kind, const Json& args) override { requests.push_back({id, kind, args}); }
  std::string localDateTime(double ms) override { return "date:" + std::to_string(static_cast<long long>(ms)); }
  double nowMs() override { return now; }
  std::string fileMode() override { return mode; }

  std::string lastToast() const { return toasts.empty() ? std::string() : toasts.back().text; }
};

}  // namespace vk::test
