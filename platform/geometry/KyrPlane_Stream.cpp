/*
 * Writes a plane as its origin and two directions, and reads the nine values back under the same
 * names in the same order. The normal is not written: reading rebuilds it from the directions.
 */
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
}

void KyrPlane::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const KyrMathVector origin = ReadVector(in, "OriginX", "OriginY", "OriginZ");
  const KyrMathVector first = ReadVector(in, "FirstX", "FirstY", "FirstZ");
  const KyrMathVector second = ReadVector(in, "SecondX", "SecondY", "SecondZ");
  KyrMathVector normal = first.Cross(second);
  // Parallel directions such as (1, 0, 0) and (2, 0, 0) have a zero cross product, which cannot be
  // normalized.
  if (normal.SquareNorm() == 0.0) Refuse(KyrOrxStreamError::kCountOutOfRange, "SecondX");
  normal.Normalize();
  // The fields change after all the reads and the check, so an exception before this point leaves
  // the plane as it was.
  origin_ = KyrMathPoint() + origin;
  first_ = first;
  second_ = second;
  normal_ = normal;
}
