/*
 * Writes and reads a cone as its axis system, then the radius, then the half angle; both
 * directions must keep this order.
 */
#include "KyrCone.h"
#include "KyrGeometryStream.h"
#include "KyrMathConstants.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

int KyrCone::GetType() const { return kConeType; }

int KyrCone::GetStreamPreferedRank() const { return kSurfaceRank; }

void KyrCone::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = StreamAxisSystem(stream);
  out.WriteDouble(radius_, "Radius");
  out.WriteDouble(halfAngle_, "HalfAngle");
}

void KyrCone::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const AxisSystem axes = UnStreamAxisSystem(in);
  const double radius = ReadFinite(in, "Radius");
  const double halfAngle = ReadFinite(in, "HalfAngle");
  // Zero is accepted: the origin is then the apex.
  if (!(radius >= 0.0)) Refuse(KyrOrxStreamError::kCountOutOfRange, "Radius");
  // The bounds are excluded because GetApexHeight divides by tan a, which is 0 at angle 0.
  if (!(halfAngle > 0.0 && halfAngle < 0.5 * KyrPI))
    Refuse(KyrOrxStreamError::kCountOutOfRange, "HalfAngle");
  // Members change only after the last check.
  SetAxisSystem(axes);
  radius_ = radius;
  halfAngle_ = halfAngle;
}
