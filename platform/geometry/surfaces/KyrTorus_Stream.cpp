#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrTorus.h"

using namespace KyrGeometryStream;

int KyrTorus::GetType() const { return kTorusType; }

int KyrTorus::GetStreamPreferedRank() const { return kSurfaceRank; }

void KyrTorus::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = StreamAxisSystem(stream);
  out.WriteDouble(majorRadius_, "MajorRadius");
  out.WriteDouble(minorRadius_, "MinorRadius");
  // The start of the v range closes the record only when the tube seam is turned: a torus with
  // its seam at 0 is written as tori always were, and a record without it reads as a start of 0.
  if (vStart_ != 0.0) out.WriteDouble(vStart_, "VStart");
}

void KyrTorus::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const AxisSystem axes = UnStreamAxisSystem(in);
  const double majorRadius = ReadFinite(in, "MajorRadius");
  const double minorRadius = ReadFinite(in, "MinorRadius");
  if (!(minorRadius > 0.0 && minorRadius < majorRadius))
    Refuse(KyrOrxStreamError::kCountOutOfRange, "MinorRadius");
  const double vStart = in.GetNumberOfBytesToRead() > 0 ? ReadFinite(in, "VStart") : 0.0;
  SetAxisSystem(axes);
  majorRadius_ = majorRadius;
  minorRadius_ = minorRadius;
  vStart_ = vStart;
}
