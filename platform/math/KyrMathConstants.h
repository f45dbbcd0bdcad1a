#pragma once

/// The ratio of a circle's circumference to its diameter, to double precision.
inline constexpr double KyrPI = 3.14159265358979323846;

/// The mathematics library's stand-in for an unbounded value: the maximal limits of an unbounded
/// surface are at plus and minus it, and searches for a smallest distance start from a length of
/// the tolerances times it. It is finite (1.0e20, never the largest double) so that such a start
/// value, its square and the sum of a few of them stay finite; it is far beyond any coordinate
/// of a model (KyrTolerance::GetModelSize) and beyond the square of any distance in it.
inline constexpr double KyrMathInfinite = 1.0e20;
