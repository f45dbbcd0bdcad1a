#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrTorus.h"

using namespace KyrGeometryStream;

int KyrTorus::GetType() const { return kTorusType; }

int KyrTorus::GetStreamPreferedRank() const { return kSurfaceRank; }

void KyrTorus::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  StreamAxisSystem(out);
  out.WriteDouble(majorRadius_, "MajorRadius");
  out.WriteDouble(minorRadius_, "MinorRadius");
  out.WriteDouble(vStart_, "VStart");
}

void KyrTorus::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  UnStreamAxisSystem(in, origin, first, second, third);
  const double majorRadius = ReadFinite(in, "MajorRadius");
  const double minorRadius = ReadFinite(in, "MinorRadius");
  if (!(minorRadius > 0.0 && minorRadius < majorRadius))
    Refuse(KyrOrxStreamError::kCountOutOfRange, "MinorRadius");
  const double vStart = ReadFinite(in, "VStart");
  SetAxisSystem(origin, first, second, third);
  majorRadius_ = majorRadius;
  minorRadius_ = minorRadius;
  vStart_ = vStart;
}
