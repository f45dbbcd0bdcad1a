#pragma once

class KyrGeoFactory;

/// The tolerance comparison of the feature attributes and navigators: lengths a and b are equal
/// when |a - b| <= max(|a|, |b|) * r + l, with l the resolution of the tolerance of `factory`
/// (the platform's default tolerance when null) and r the relative epsilon of the default
/// tolerance.
namespace KyrFeatureTolerance {
bool AreEqual(double a, double b, KyrGeoFactory* factory);
/// Whether x is positive beyond the tolerance: x > max(0, |x|) * r + l.
bool IsPositive(double x, KyrGeoFactory* factory);
}  // namespace KyrFeatureTolerance
