#include <cmath>
#include <cstdint>

#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPlane.h"

using namespace KyrGeometryStream;

int KyrPlane::GetType() const { return kPlaneType; }

int KyrPlane::GetStreamPreferedRank() const { return kSurfaceRank; }

void KyrPlane::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  WriteVector(out, origin_ - KyrMathPoint(), "OriginX", "OriginY", "OriginZ");
  WriteVector(out, first_, "FirstX", "FirstY", "FirstZ");
  WriteVector(out, second_, "SecondX", "SecondY", "SecondZ");
  if (!HasOwnLimits()) return;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  ownLimits_.GetExtremities(lowU, lowV, highU, highV);
  const int32_t patches[4] = {0, 0, 0, 0};
  out.WriteSurLimitsField(lowU, lowV, highU, highV, false, patches, "Limits");
}

void KyrPlane::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const KyrMathVector origin = ReadVector(in, "OriginX", "OriginY", "OriginZ");
  const KyrMathVector first = ReadVector(in, "FirstX", "FirstY", "FirstZ");
  const KyrMathVector second = ReadVector(in, "SecondX", "SecondY", "SecondZ");
  KyrMathVector normal = first.Cross(second);
  if (normal.SquareNorm() == 0.0) Refuse(KyrOrxStreamError::kCountOutOfRange, "SecondX");
  normal.Normalize();
  origin_ = KyrMathPoint() + origin;
  first_ = first;
  second_ = second;
  normal_ = normal;
  ownLimits_.SetToEmpty();
  // Own limits follow the frame; a record of a plane without them ends here.
  if (in.GetNumberOfBytesToRead() == 0) return;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  bool empty = true;
  int32_t patches[4] = {0, 0, 0, 0};
  in.ReadSurLimitsField(lowU, lowV, highU, highV, empty, patches, "Limits");
  const bool finite = std::isfinite(lowU) && std::isfinite(lowV) && std::isfinite(highU) &&
                      std::isfinite(highV);
  if (empty || !finite || lowU > highU || lowV > highV || !SetLimits(KyrSurLimits(lowU, lowV, highU, highV)))
    Refuse(KyrOrxStreamError::kCountOutOfRange, "Limits");
}
