#pragma once

class KyrTolerance;

/// `value` moved by whole periods `period` to the side of `reference`: a value above the
/// reference comes down to the first value at or below it, a value below the reference goes up
/// to the first value at or above it. A value within the parametric margin of the tolerance
/// (`GetParametricMargin`) of the reference, or of a value reached by whole periods, counts as
/// lying there, so that a value a period away from the reference comes onto it. A period that
/// is not larger than that margin, or an argument that is not finite, answers `value`
/// unchanged.
///
/// Used to bring a parameter range of a closed surface onto the range of another surface with
/// the same period (the parameters of an angle, in radians on the elementary surfaces).
double KyrOrxComputeAngleScaleSafe(const KyrTolerance& tolerance, double value, double reference,
                                   double period);
