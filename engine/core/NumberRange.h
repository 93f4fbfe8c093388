// Outside numbers into integers and positions: only finite values the target type can hold get through.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Json.h"

namespace gx {

// Converting NaN, an infinity or a value out of range to an integer is undefined behaviour, so every
// number read from a file, the driver or a computation on those passes here first. Fractions are
// truncated toward zero, as a cast would.
template <std::integral I>
std::optional<I> wholeNumber(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double t = std::trunc(v);
  // The bounds are powers of two (or one less), so comparing against min and max + 1 is exact.
  constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
  constexpr double hiExclusive = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
  if (t < lo || t >= hiExclusive) return std::nullopt;
  return static_cast<I>(t);
}

// The same for a value known to be a number of the wider integer types.
template <std::integral I, std::integral From>
std::optional<I> wholeNumber(From v) {
  if (!std::in_range<I>(v)) return std::nullopt;
  return static_cast<I>(v);
}

// A finite float, or nothing for NaN, the infinities and doubles beyond float's range.
inline std::optional<float> finiteFloat(double v) {
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(v);
}

inline bool allFinite(std::floating_point auto... v) { return (std::isfinite(v) && ...); }

// A JSON number as an integer of type I, or nothing when it is not a number or does not fit.
template <std::integral I>
std::optional<I> wholeNumber(const Json& j) {
  if (j.is_number_unsigned()) return wholeNumber<I>(j.get<std::uint64_t>());
  if (j.is_number_integer()) return wholeNumber<I>(j.get<std::int64_t>());
  if (j.is_number_float()) return wholeNumber<I>(j.get<double>());
  return std::nullopt;
}

// A JSON number as a finite float, or nothing.
inline std::optional<float> finiteFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  return finiteFloat(j.get<double>());
}

// A JSON number as a finite double, or nothing.
inline std::optional<double> finiteDouble(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

}  // namespace gx
