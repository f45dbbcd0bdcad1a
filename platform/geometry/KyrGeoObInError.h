#pragma once

#include "KyrError.h"

/// Input error of the geometric objects raised by the geometric operators (message identifier
/// "GeoObInError_<number>", catalogue "KyrGeometricObjects"), with a number that tells the case.
/// Numbers 1015 and 1016 (kPCurveLeavesSupport, kPointLeavesSupport) are an image of a p-curve,
/// or of a point on a surface, that leaves the limits of its image surface.
class KyrGeoObInError : public KyrInputError {
 public:
  static constexpr int kPCurveLeavesSupport = 1015;
  static constexpr int kPointLeavesSupport = 1016;

  /// The error of the case `number`, naming the refusing member `member` (may be null).
  explicit KyrGeoObInError(int number, const char* member = nullptr);
  KYR_DECLARE_ERROR_CLASS();

  /// The number of the case.
  int GetNumber() const { return number_; }

 private:
  int number_;
};
