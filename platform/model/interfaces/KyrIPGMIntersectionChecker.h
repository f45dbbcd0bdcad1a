#pragma once

#include "KyrIPGMChecker.h"

/// The interface of the intersection checkers (identifier "IID_KyrIPGMIntersectionChecker"):
/// the modes of the intersection check, each forwarding to the checker.
class KyrIPGMIntersectionChecker : public KyrIPGMChecker {
 public:
  virtual unsigned char GetCheckOnlySelfIntersection() = 0;
  virtual unsigned char GetCheckOnlyDomainsIntersection() = 0;
  virtual unsigned char GetTopologicalResultMode() = 0;
  virtual unsigned char GetToleranceRestrictedMode() = 0;
  /// Checks only the intersections of each domain with itself.
  virtual void SetCheckOnlySelfIntersection() = 0;
  /// Checks only the intersections between domains.
  virtual void SetCheckOnlyDomainsIntersection() = 0;
  virtual void SetTopologicalResultMode(unsigned char mode) = 0;
  virtual void SetToleranceRestrictedMode(unsigned char mode) = 0;
};
