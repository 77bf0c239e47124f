#pragma once
// The lenient number reader and the number texts every page uses.
#include "common/read.hpp"

#include <string>
#include <string_view>

namespace vk {

// Reads a leading decimal number the way a player writes one ("3 lb" is 3, " -2.5" is -2.5,
// ".5" is 0.5); anything unreadable, and anything not finite, is 0.
double num(std::string_view s);
// JSON numbers as they are, strings as above, everything else 0.
double num(const Json& v);
inline double num(double v) { return num(Json(v)); }

// num cut toward zero. (Spelled int_ because int is taken.) Saturates at the 64-bit range.
long long int_(double v);
inline long long int_(const Json& v) { return int_(num(v)); }
inline long long int_(std::string_view s) { return int_(num(s)); }

template <class T>
constexpr T clamp(T v, T lo, T hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// Ability modifier: floor((score - 10) / 2).
long long mod(long long score);
// Signed modifier for the player: "+2", "+0", "−1" (true minus sign U+2212).
std::string sMod(long long n);
// Signed modifier for dice texts: "+2", "+0", "-1" (ASCII hyphen-minus).
std::string plus(long long n);
// 1st, 2nd, 3rd, then 4th, 11th, 21th ... (only 1-3 take their own ending).
std::string ord(long long n);

}  // namespace vk
