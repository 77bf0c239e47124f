// The two text forms of a value. The sheet writes the whole record on every keystroke, so the
// writer takes the short way where it can: a text of plain printable ASCII (a picture's base64, most
// names and notes) is copied as it stands; well-formed UTF-8 (markup, accented names) is escaped here
// exactly as the library escapes it. Everything else - numbers, and texts that are not UTF-8 - is
// written by the JSON library itself, so the output is byte for byte what the library's own dump gives.
#include "common/json.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vk {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Whether any of the eight bytes is zero (the classic bit trick; exact for the any-byte question).
constexpr std::uint64_t anyZero(std::uint64_t v) { return (v - kOnes) & ~v & kHighs; }

// True when the text can go between quotes unchanged: bytes 0x20-0x7E except '"' and '\'. Eight
// bytes at a time: a picture is a long run of such bytes.
bool plainAscii(const std::string& s) {
  const char* p = s.data();
  std::size_t n = s.size(), i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, p + i, 8);
    std::uint64_t bad = (x & kHighs)                          // 0x80 and above
                        | ((x - kOnes * 0x20) & ~x & kHighs)  // below 0x20
                        | anyZero(x ^ (kOnes * 0x7f)) | anyZero(x ^ (kOnes * '"')) | anyZero(x ^ (kOnes * '\\'));
    if (bad) return false;
  }
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  }
  return true;
}

// Whether the text is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF, nothing cut short.
bool wellFormedUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + len > n || p[i + 1] < lo || p[i + 1] > hi) return false;
    for (std::size_t k = 2; k < len; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    i += len;
  }
  return true;
}

// A well-formed text with its quotes, backslashes and control characters escaped the way the
// library escapes them; the runs between are copied whole (markup is mostly such runs).
void writeEscaped(std::string& out, const std::string& s) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;
  const char* p = s.data();
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Eight bytes at a time up to the next one to escape: markup is long runs between quotes.
    while (i + 8 <= n) {
      std::uint64_t x;
      std::memcpy(&x, p + i, 8);
      if (((x - kOnes * 0x20) & ~x & kHighs) | anyZero(x ^ (kOnes * '"')) | anyZero(x ^ (kOnes * '\\'))) break;
      i += 8;
    }
    if (i >= n) break;
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s, run, i - run);
    run = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += "\\u00";
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
  }
  out.append(s, run, std::string::npos);
  out += '"';
}

void writeText(std::string& out, const std::string& s) {
  if (plainAscii(s)) {
    out += '"';
    out += s;
    out += '"';
    return;
  }
  if (wellFormedUtf8(s)) return writeEscaped(out, s);
  out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);  // replaces what is not UTF-8
}

void newline(std::string& out, int indent, int level) {
  out += '\n';
  out.append(static_cast<std::size_t>(indent * level), ' ');
}

// indent < 0: compact.
void write(std::string& out, const Json& j, int indent, int level) {
  switch (j.type()) {
    case Json::value_t::object: {
      if (j.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ',';
        first = false;
        if (indent >= 0) newline(out, indent, level + 1);
        writeText(out, it.key());
        out += indent >= 0 ? ": " : ":";
        write(out, it.value(), indent, level + 1);
      }
      if (indent >= 0) newline(out, indent, level);
      out += '}';
      return;
    }
    case Json::value_t::array: {
      if (j.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& v : j) {
        if (!first) out += ',';
        first = false;
        if (indent >= 0) newline(out, indent, level + 1);
        write(out, v, indent, level + 1);
      }
      if (indent >= 0) newline(out, indent, level);
      out += ']';
      return;
    }
    case Json::value_t::string:
      writeText(out, j.get_ref<const std::string&>());
      return;
    case Json::value_t::boolean:
      out += j.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::null:
      out += "null";
      return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      char buf[64];
      char* end = buf;
      if (j.is_number_integer() && !j.is_number_unsigned())
        end = std::to_chars(buf, buf + sizeof buf, j.get_ref<const Json::number_integer_t&>()).ptr;
      else if (j.is_number_unsigned())
        end = std::to_chars(buf, buf + sizeof buf, j.get_ref<const Json::number_unsigned_t&>()).ptr;
      else if (double d = j.get_ref<const Json::number_float_t&>(); !std::isfinite(d))
        end = std::copy_n("null", 4, buf);
      else  // the library's own shortest round-trip form ("1.5", "3.0", "1e+300")
        end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);
      out.append(buf, end);
      return;
    }
    default:  // binary and discarded values: whatever the library writes
      out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
  }
}

std::string written(const Json& j, int indent) {
  std::string out;
  out.reserve(4096);
  write(out, j, indent, 0);
  return out;
}

}  // namespace

std::string toFileText(const Json& j) { return written(j, 2); }

std::string toCompactText(const Json& j) { return written(j, -1); }

}  // namespace vk
