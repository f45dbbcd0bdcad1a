/*
 * Keeps a (u, v) rectangle whose low ends never exceed its high ends, with a flag for emptiness.
 * Empty limits store zeros, so the set operations and the containment tests look at the flag
 * before the numbers; otherwise they would take them for the point (0, 0).
 */
#include "KyrSurLimits.h"

#include <algorithm>

#include "KyrOrxnull.h"

KyrSurLimits::KyrSurLimits(double lowU, double lowV, double highU, double highV)
    : lowU_(std::min(lowU, highU)),
      lowV_(std::min(lowV, highV)),
      highU_(std::max(lowU, highU)),
      highV_(std::max(lowV, highV)),
      empty_(false) {}

KyrSurLimits::KyrSurLimits(const KyrSurParam& corner1, const KyrSurParam& corner2)
    : KyrSurLimits(corner1.GetU(), corner1.GetV(), corner2.GetU(), corner2.GetV()) {}

void KyrSurLimits::SetToEmpty() { *this = KyrSurLimits(); }

void KyrSurLimits::GetExtremities(double& lowU, double& lowV, double& highU, double& highV) const {
  lowU = lowU_;
  lowV = lowV_;
  highU = highU_;
  highV = highV_;
}

KyrSurParam KyrSurLimits::GetParamAt(double ratioU, double ratioV) const {
  if (empty_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrSurParam();
  }
  // The ratios are not clamped: 1.5 on [0, 2] gives 3, outside the limits.
  return KyrSurParam((1.0 - ratioU) * lowU_ + ratioU * highU_,
                     (1.0 - ratioV) * lowV_ + ratioV * highV_);
}

// One parameter makes a rectangle of no extent that is still not empty.
void KyrSurLimits::AddInside(const KyrSurParam& param) { SetToUnion(KyrSurLimits(param, param)); }

void KyrSurLimits::SetToUnion(const KyrSurLimits& other) {
  if (other.empty_) return;
  if (empty_) {
    *this = other;
    return;
  }
  lowU_ = std::min(lowU_, other.lowU_);
  lowV_ = std::min(lowV_, other.lowV_);
  highU_ = std::max(highU_, other.highU_);
  highV_ = std::max(highV_, other.highV_);
}

void KyrSurLimits::SetToIntersection(const KyrSurLimits& other) {
  if (empty_) return;
  if (other.empty_) {
    SetToEmpty();
    return;
  }
  const double lowU = std::max(lowU_, other.lowU_);
  const double lowV = std::max(lowV_, other.lowV_);
  const double highU = std::min(highU_, other.highU_);
  const double highV = std::min(highV_, other.highV_);
  // Strict, so [0, 1] and [1, 2] keep [1, 1]. For [0, 1] and [2, 3] the low end 2 exceeds the high
  // end 1; without this test the constructor would reorder them into [1, 2].
  if (lowU > highU || lowV > highV) {
    SetToEmpty();
    return;
  }
  *this = KyrSurLimits(lowU, lowV, highU, highV);
}

bool KyrSurLimits::IsContaining(const KyrSurParam& param, double tolerance) const {
  if (empty_) return false;
  return param.GetU() >= lowU_ - tolerance && param.GetU() <= highU_ + tolerance &&
         param.GetV() >= lowV_ - tolerance && param.GetV() <= highV_ + tolerance;
}

bool KyrSurLimits::IsContaining(const KyrSurLimits& other, double tolerance) const {
  if (other.empty_) return true;
  // Two opposite corners suffice because both rectangles follow the u and v directions.
  return IsContaining(other.GetLow(), tolerance) && IsContaining(other.GetHigh(), tolerance);
}

bool KyrSurLimits::operator==(const KyrSurLimits& other) const {
  if (empty_ || other.empty_) return empty_ == other.empty_;
  return lowU_ == other.lowU_ && lowV_ == other.lowV_ && highU_ == other.highU_ &&
         highV_ == other.highV_;
}
