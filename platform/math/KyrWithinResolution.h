#pragma once

/// The one test of "within the resolution" that the operators and the subdivision engine share
/// when they decide whether geometry lies on other geometry (a point on a plane, a line or a
/// point, two planes on each other, an edge on a face): a distance is within the resolution when
/// it is not above it by more than the rounding its computation carries.
///
/// A distance measured between coordinates carries the rounding of those coordinates: the same
/// corner read from two edges that run in opposite senses (0.999 and 2 + (0.999 - 2)) stands at
/// distances from a plane that differ by a unit in the last place, so a bare `<=` against the
/// resolution reads one corner of a face on the plane and the next one off it, and the face is
/// then neither merged nor exact. The resolution is therefore widened by kRoundingAllowance of
/// itself (1e-10 at the default resolution): far above the rounding of coordinates of up to 1e5
/// lengths, and far below the length-test epsilon (1e-6), so that no length the model or a
/// computation tells apart is read otherwise.
namespace KyrWithinResolution {

/// The widening of the resolution, relative to it.
inline constexpr double kRoundingAllowance = 1.0e-7;

/// The largest distance read as within `resolution`.
constexpr double Reach(double resolution) { return resolution * (1.0 + kRoundingAllowance); }

/// Whether `distance` is within `resolution`.
constexpr bool IsWithin(double distance, double resolution) {
  return distance <= Reach(resolution);
}

/// Whether `distance` is beyond `resolution` (the negation of IsWithin).
constexpr bool IsBeyond(double distance, double resolution) {
  return !IsWithin(distance, resolution);
}

/// Whether a squared distance is within `resolution`.
constexpr bool IsSquareWithin(double squareDistance, double resolution) {
  return squareDistance <= Reach(resolution) * Reach(resolution);
}

}  // namespace KyrWithinResolution
