/*
 * Writes a cone as its axis system, radius and half angle, with no linked objects, and reads them
 * back in that same order, which both methods must share. Reading goes through locals, and the
 * members are assigned after the range tests.
 */
#include "KyrCone.h"
#include "KyrGeometryStream.h"
#include "KyrMathConstants.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

int KyrCone::GetType() const { return kConeType; }

int KyrCone::GetStreamPreferedRank() const { return kSurfaceRank; }

void KyrCone::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  StreamAxisSystem(out);
  out.WriteDouble(radius_, "Radius");
  out.WriteDouble(halfAngle_, "HalfAngle");
}

void KyrCone::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  UnStreamAxisSystem(in, origin, first, second, third);
  const double radius = ReadFinite(in, "Radius");
  const double halfAngle = ReadFinite(in, "HalfAngle");
  // Zero passes here, unlike for a cylinder; the negated form makes a NaN fail too.
  if (!(radius >= 0.0)) Refuse(KyrOrxStreamError::kCountOutOfRange, "Radius");
  // Both bounds are excluded: the cone would flatten into a cylinder at 0 and into a plane at a
  // right angle.
  if (!(halfAngle > 0.0 && halfAngle < 0.5 * KyrPI))
    Refuse(KyrOrxStreamError::kCountOutOfRange, "HalfAngle");
  SetAxisSystem(origin, first, second, third);
  radius_ = radius;
  halfAngle_ = halfAngle;
}
