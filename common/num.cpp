/*
 * Reads numbers out of loosely written text or JSON values, cuts them to integers, and forms the
 * signed and ordinal texts. JSON strings go through the text reader, which gives 0 instead of
 * failing, so callers need no error path.
 */
#include "common/num.hpp"

#include "common/text.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace vk {

double num(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isSpaceChar(s[i])) ++i;
  // Take the longest prefix shaped like a decimal number: sign, digits, point, digits, exponent.
  std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only when a digit follows: "2e3" is 2000, but "2eggs" stops before the e
  // and gives 2.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    std::size_t expDigits = 0;
    while (e < s.size() && s[e] >= '0' && s[e] <= '9') ++e, ++expDigits;
    if (expDigits) i = e;
  }
  // strtod wants a terminated buffer.
  std::string buf(s.substr(start, i - start));
  double v = std::strtod(buf.c_str(), nullptr);
  return std::isfinite(v) ? v : 0;
}

double num(const Json& v) {
  if (v.is_number()) {
    double d = v.get<double>();
    return std::isfinite(d) ? d : 0;
  }
  if (v.is_string()) return num(std::string_view(v.get_ref<const std::string&>()));
  return 0;
}

long long int_(double v) {
  if (!std::isfinite(v)) return 0;
  double t = std::trunc(v);
  constexpr double kMax = 9223372036854774784.0;  // largest double below 2^63
  // Casting a double beyond the 64-bit range is undefined, so both ends return their limit before
  // the cast.
  if (t >= kMax) return std::numeric_limits<long long>::max();
  if (t <= -kMax) return std::numeric_limits<long long>::min();
  return static_cast<long long>(t);
}

long long mod(long long score) {
  long long d = score - 10;
  // Integer division cuts toward zero, so negative differences are shifted to round down: score 7
  // gives d = -3, then -(4 / 2) = -2.
  return d >= 0 ? d / 2 : -((-d + 1) / 2);
}

std::string sMod(long long n) {
  if (n >= 0) return "+" + std::to_string(n);
  return "\u2212" + std::to_string(n).substr(1);
}

std::string plus(long long n) { return n >= 0 ? "+" + std::to_string(n) : std::to_string(n); }

std::string ord(long long n) {
  const char* end = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
  return std::to_string(n) + end;
}

}  // namespace vk
