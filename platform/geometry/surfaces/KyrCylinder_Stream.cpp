/*
 * Writes and reads a cylinder as its axis system followed by the radius, an order both directions
 * must share.
 */
#include "KyrCylinder.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

int KyrCylinder::GetType() const { return kCylinderType; }

int KyrCylinder::GetStreamPreferedRank() const { return kSurfaceRank; }

void KyrCylinder::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = StreamAxisSystem(stream);
  out.WriteDouble(radius_, "Radius");
}

void KyrCylinder::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const AxisSystem axes = UnStreamAxisSystem(in);
  const double radius = ReadPositive(in, "Radius");
  // Both values are read and checked by now, so a refused radius leaves the old axis system in
  // place.
  SetAxisSystem(axes);
  radius_ = radius;
}
