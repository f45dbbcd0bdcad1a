#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrSphere.h"

using namespace KyrGeometryStream;

int KyrSphere::GetType() const { return kSphereType; }

int KyrSphere::GetStreamPreferedRank() const { return kSurfaceRank; }

void KyrSphere::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  StreamAxisSystem(out);
  out.WriteDouble(radius_, "Radius");
}

void KyrSphere::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  UnStreamAxisSystem(in, origin, first, second, third);
  const double radius = ReadFinite(in, "Radius");
  if (!(radius > 0.0)) Refuse(KyrOrxStreamError::kCountOutOfRange, "Radius");
  SetAxisSystem(origin, first, second, third);
  radius_ = radius;
}
