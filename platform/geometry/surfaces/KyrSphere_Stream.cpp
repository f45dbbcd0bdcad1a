/*
 * Writes and reads the sphere's record: the axis system first, then the radius, an order both
 * directions must share.
 */
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrSphere.h"

using namespace KyrGeometryStream;

int KyrSphere::GetType() const { return kSphereType; }

int KyrSphere::GetStreamPreferedRank() const { return kSurfaceRank; }

void KyrSphere::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = StreamAxisSystem(stream);
  out.WriteDouble(radius_, "Radius");
}

void KyrSphere::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const AxisSystem axes = UnStreamAxisSystem(in);
  const double radius = ReadPositive(in, "Radius");
  // Both reads precede the first assignment, so a throw changes nothing.
  SetAxisSystem(axes);
  radius_ = radius;
}
