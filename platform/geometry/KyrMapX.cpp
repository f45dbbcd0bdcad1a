/*
 * Handles the affine map s = scale * t + offset between two parameters: building it from pairs,
 * composing, inverting and telling its direction.
 */
#include "KyrMapX.h"

#include <cmath>

#include "KyrOrxnull.h"

bool KyrMapX::FromPairs(double from1, double to1, double from2, double to2, KyrMapX& map) {
  if (from1 == from2 || to1 == to2) return false;
  // Pairs 0 to 10 and 2 to 14 give scale 2 and offset 10.
  const double scale = (to2 - to1) / (from2 - from1);
  KyrMapX made(scale, to1 - scale * from1);
  if (!made.IsInvertible()) return false;
  // The output is written only on success, so a refused pair leaves the caller's map as it was.
  map = made;
  return true;
}

KyrMapX* KyrMapX::CreateComposition(const KyrMapX& outer, const KyrMapX& inner) {
  auto* made = new KyrMapX(outer * inner);
  made->SetCurves(inner.first_, outer.paired_);
  return made;
}

short KyrMapX::GetOrientation() const {
  if (!IsInvertible()) return 0;
  return scale_ > 0.0 ? 1 : -1;
}

bool KyrMapX::IsInvertible() const {
  return std::isfinite(scale_) && std::isfinite(offset_) && scale_ != 0.0;
}

double KyrMapX::ApplyInverse(double s) const {
  if (!IsInvertible()) {
    KyrOrxnull(__FILE__, __LINE__);
    return s;
  }
  return (s - offset_) / scale_;
}

bool KyrMapX::Inverse(KyrMapX& inverse) const {
  if (!IsInvertible()) return false;
  // Scale 2 and offset 10 invert to 0.5 and -5, taking 14 back to 2.
  inverse = KyrMapX(1.0 / scale_, -offset_ / scale_);
  return true;
}
