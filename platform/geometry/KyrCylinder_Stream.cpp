/*
 * Writes a cylinder as its axis system followed by its radius, with no linked objects, and reads
 * them back in that order. The members are assigned after the radius has been read and tested.
 */
#include "KyrCylinder.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

int KyrCylinder::GetType() const { return kCylinderType; }

int KyrCylinder::GetStreamPreferedRank() const { return kSurfaceRank; }

void KyrCylinder::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  StreamAxisSystem(out);
  out.WriteDouble(radius_, "Radius");
}

void KyrCylinder::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  UnStreamAxisSystem(in, origin, first, second, third);
  const double radius = ReadFinite(in, "Radius");
  // Zero is refused as well as negative values, and the negated comparison also catches a NaN.
  if (!(radius > 0.0)) Refuse(KyrOrxStreamError::kCountOutOfRange, "Radius");
  SetAxisSystem(origin, first, second, third);
  radius_ = radius;
}
