#pragma once

/// The ratio of a circle's circumference to its diameter, to double precision.
inline constexpr double KyrPI = 3.14159265358979323846;

/// The mathematics library's stand-in for an unbounded value: the maximal limits of an unbounded
/// surface are at plus and minus it, and searches for a smallest distance start from a length of
/// the tolerances times it. It is finite (1.0e20, never the largest double) so that such a start
/// value, its square and the sum of a few of them stay finite; it is far beyond any coordinate
/// of a model (KyrTolerance::GetModelSize) and beyond the square of any distance in it.
inline constexpr double KyrMathInfinite = 1.0e20;

/// Twice KyrPI: a full turn in radians.
inline constexpr double Kyr2PI = 2.0 * KyrPI;

/// Half of KyrPI: a right angle in radians.
inline constexpr double KyrPIBY2 = KyrPI / 2.0;

/// The square root of 3 (the ratio of a cube's diagonal to its side), to double precision.
inline constexpr double KyrSQRT3 = 1.73205080756887729353;

/// The factor that turns an angle in radians into degrees (180 / KyrPI).
inline constexpr double KyrRadianToDegree = 180.0 / KyrPI;

/// The largest finite double: the value a guarded division answers in place of an overflow.
inline constexpr double KyrdoubleMax = 1.7976931348623157e308;

/// The factor that turns an angle in degrees into radians (KyrPI / 180).
inline constexpr double KyrDegreeToRadian = KyrPI / 180.0;
