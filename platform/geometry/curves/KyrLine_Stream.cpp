/*
 * Writes a line as six numbers and reads them back in the same order, so the two methods must
 * change together. Nothing is assigned until every value has been read and checked.
 */
#include "KyrGeometryStream.h"
#include "KyrLine.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

int KyrLine::GetType() const { return kLineType; }

int KyrLine::GetStreamPreferedRank() const { return kLineRank; }

void KyrLine::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  out.WriteDouble(origin_.GetX(), "OriginX");
  out.WriteDouble(origin_.GetY(), "OriginY");
  out.WriteDouble(origin_.GetZ(), "OriginZ");
  out.WriteDouble(vector_.GetX(), "VectorX");
  out.WriteDouble(vector_.GetY(), "VectorY");
  out.WriteDouble(vector_.GetZ(), "VectorZ");
}

void KyrLine::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const double ox = ReadFinite(in, "OriginX");
  const double oy = ReadFinite(in, "OriginY");
  const double oz = ReadFinite(in, "OriginZ");
  const double vx = ReadFinite(in, "VectorX");
  const double vy = ReadFinite(in, "VectorY");
  const double vz = ReadFinite(in, "VectorZ");
  const KyrMathVector vector(vx, vy, vz);
  // A null vector would make GetLimits and InvertPoint divide by zero.
  if (vector.SquareNorm() == 0.0) Refuse(KyrOrxStreamError::kCountOutOfRange, "VectorX");
  // From here on nothing can refuse the record, so origin and vector are replaced together.
  origin_ = KyrMathPoint(ox, oy, oz);
  vector_ = vector;
}
