/*
 * Writes the coordinates as three doubles and reads them back in the same order, X, Y, Z.
 */
#include "KyrCartesianPoint.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

int KyrCartesianPoint::GetType() const { return kCartesianPointType; }

int KyrCartesianPoint::GetStreamPreferedRank() const { return kPointRank; }

void KyrCartesianPoint::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  out.WriteDouble(position_.GetX(), "X");
  out.WriteDouble(position_.GetY(), "Y");
  out.WriteDouble(position_.GetZ(), "Z");
}

void KyrCartesianPoint::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  // The values go to locals first: if Z is refused after X and Y were read, position_ still holds
  // the old point.
  const double x = ReadFinite(in, "X");
  const double y = ReadFinite(in, "Y");
  const double z = ReadFinite(in, "Z");
  position_ = KyrMathPoint(x, y, z);
}
