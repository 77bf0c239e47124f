#include "common/json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vk {

// toFileText and toCompactText: json_write.cpp.

namespace {

// Builds the value from the parser's events. nlohmann's own builder inserts every key through the
// ordered map's linear search, which makes an object of n keys cost n^2; here keys are appended,
// and an object that grows past a few keys gets a hash index for the repeated-key check.
class Builder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit Builder(std::size_t maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(number_integer_t v) { return put(v); }
  bool number_unsigned(number_unsigned_t v) { return put(v); }
  bool number_float(number_float_t v, const string_t&) {
    if (!std::isfinite(v)) return put(nullptr);
    return put(v);
  }
  bool string(string_t& v) { return put(std::move(v)); }
  bool binary(binary_t&) { return false; }  // never produced by JSON text

  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(string_t& k) {
    Frame& f = frames_.back();
    auto& items = static_cast<Container&>(f.value->get_ref<Json::object_t&>());
    if (f.index) {
      items.emplace_back(std::move(k), nullptr);
      auto [it, fresh] = f.index->insert(items.size() - 1);
      if (!fresh) items.pop_back();
      slot_ = &items[*it].second;
      return true;
    }
    for (auto& item : items)
      if (item.first == k) {
        slot_ = &item.second;
        return true;
      }
    items.emplace_back(std::move(k), nullptr);
    slot_ = &items.back().second;
    if (items.size() >= kIndexFrom) {
      f.index = std::make_unique<Index>(items.size() * 2, KeyHash{&items}, KeyEq{&items});
      for (std::size_t i = 0; i < items.size(); ++i) f.index->insert(i);
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    overflow_ = ex.id == kNumberOverflow;
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  bool overflow() const { return overflow_; }
  Json take() { return std::move(root_); }

 private:
  using Container = Json::object_t::Container;
  static constexpr std::size_t kIndexFrom = 16;
  // The index holds positions in the object's list and hashes the key stored there.
  struct KeyHash {
    const Container* items;
    std::size_t operator()(std::size_t i) const { return std::hash<std::string>{}((*items)[i].first); }
  };
  struct KeyEq {
    const Container* items;
    bool operator()(std::size_t a, std::size_t b) const { return (*items)[a].first == (*items)[b].first; }
  };
  using Index = std::unordered_set<std::size_t, KeyHash, KeyEq>;
  struct Frame {
    Json* value;
    std::unique_ptr<Index> index;
  };

  // Places a finished value where the parser is: the root, the end of the open list, or the
  // member named by the last key.
  template <class V>
  Json* place(V&& v) {
    if (frames_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Json* top = frames_.back().value;
    if (top->is_array()) {
      auto& list = top->get_ref<Json::array_t&>();
      list.emplace_back(std::forward<V>(v));
      return &list.back();
    }
    *slot_ = Json(std::forward<V>(v));
    return slot_;
  }
  template <class V>
  bool put(V&& v) {
    place(std::forward<V>(v));
    return true;
  }
  bool open(Json empty) {
    if (frames_.size() >= maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    frames_.push_back(Frame{place(std::move(empty)), nullptr});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }

  static constexpr int kNumberOverflow = 406;  // nlohmann's "number overflow parsing"
  std::size_t maxDepth_;
  bool tooDeep_ = false;
  bool overflow_ = false;
  Json root_;
  Json* slot_ = nullptr;
  std::vector<Frame> frames_;
};

// The text with every number literal too large for a double (1e999, or an integer of hundreds of
// digits) written as null. JSON allows such numbers and a browser reads them as Infinity, which it
// writes back as null; nlohmann refuses them instead. One pass, strings copied untouched.
std::string nullOverflows(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    char c = text[i];
    if (c == '"') {
      std::size_t j = i + 1;
      while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
      j = std::min(j + 1, n);
      out.append(text.substr(i, j - i));
      i = j;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t j = i;
      while (j < n && (text[j] == '-' || text[j] == '+' || text[j] == '.' || text[j] == 'e' || text[j] == 'E' ||
                       (text[j] >= '0' && text[j] <= '9')))
        ++j;
      std::string token(text.substr(i, j - i));
      out += std::isfinite(std::strtod(token.c_str(), nullptr)) ? token : "null";
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

ParsedJson parseOnce(std::string_view text, std::size_t maxDepth, bool* overflow) {
  Builder b(maxDepth);
  bool ok = Json::sax_parse(text.begin(), text.end(), &b);
  if (overflow) *overflow = !ok && b.overflow();
  if (!ok) return {std::nullopt, b.tooDeep() ? ParseFault::TooDeep : ParseFault::NotJson};
  return {b.take(), ParseFault::None};
}

}  // namespace

ParsedJson parseJsonChecked(std::string_view text, std::size_t maxDepth) {
  bool overflow = false;
  ParsedJson p = parseOnce(text, maxDepth, &overflow);
  if (overflow) return parseOnce(nullOverflows(text), maxDepth, nullptr);
  return p;
}

std::optional<Json> parseJson(std::string_view text) { return parseJsonChecked(text).value; }

std::size_t nestingDepth(const Json& j, std::size_t stopAbove) {
  std::size_t deepest = 0;
  std::vector<std::pair<const Json*, std::size_t>> todo{{&j, 0}};
  while (!todo.empty()) {
    auto [v, d] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    if (++d > deepest) deepest = d;
    if (deepest > stopAbove) return deepest;
    if (v->is_object()) {
      for (const auto& item : v->get_ref<const Json::object_t&>()) todo.emplace_back(&item.second, d);
    } else {
      for (const auto& item : v->get_ref<const Json::array_t&>()) todo.emplace_back(&item, d);
    }
  }
  return deepest;
}

Json jnum(double v) {
  if (!std::isfinite(v)) return 0;
  constexpr double kExact = 9007199254740992.0;  // 2^53
  if (v == std::trunc(v) && std::fabs(v) <= kExact) {
    if (v == 0) return 0;  // no negative zero in files
    return static_cast<std::int64_t>(v);
  }
  return v;
}

}  // namespace vk
