/*
 * Writes a polyline as a point count followed by the coordinates, with the curve it approximates
 * as an optional linked object. Reading applies the same conditions on the points as Create, and
 * fills local variables first, so that a refused record leaves the polyline unchanged.
 */
#include <vector>

#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrPolyhedralEdgeCurve.h"

using namespace KyrGeometryStream;

namespace {
// The most points a record takes (bounds what a damaged count would make the reader allocate
// before the bytes left are checked).
constexpr int kMaxPoints = 1 << 22;
}  // namespace

int KyrPolyhedralEdgeCurve::GetType() const { return kPolyhedralEdgeCurveType; }

int KyrPolyhedralEdgeCurve::GetStreamPreferedRank() const { return kEdgeCurveRank; }

void KyrPolyhedralEdgeCurve::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  // The count must agree with the next line, which writes the object only when there is one.
  out.WriteLinkedObjectsCount(this, underlying_ ? 1 : 0, 0);
  if (underlying_) out.WriteObject(nullptr, underlying_, "Underlying", 0);
  out.WriteLong(GetNbPoints(), "NbPoints");
  for (const KyrMathPoint& p : points_) WriteVector(out, p - KyrMathPoint(0, 0, 0), "X", "Y", "Z");
}

void KyrPolyhedralEdgeCurve::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  if (linked.Size() > 1) Refuse(KyrOrxStreamError::kBadReference, "Underlying");
  KyrCurve* underlying = linked.Size() == 1
                             ? Linked<KyrCurve>(linked, 1, KyrGeometricTypes::kCurve, this,
                                                "Underlying")
                             : nullptr;
  // The minimum of 2 guarantees at least one segment.
  const int count = ReadCount(in, "NbPoints", 2, kMaxPoints);
  // The product is formed in 64 bits because the count can reach 4194304. The check comes before
  // the vector is sized, so a false count is refused before memory is taken for it.
  CheckBytesLeft(in, int64_t{count} * 3 * kDoubleFieldBytes, "NbPoints");
  std::vector<KyrMathPoint> points(count);
  for (int i = 0; i < count; ++i) {
    points[i] = KyrMathPoint(0, 0, 0) + ReadVector(in, "X", "Y", "Z");
    // Each point is compared with the one just read, so a repeated point stops the reading at
    // once.
    if (i > 0 && points[i] == points[i - 1]) Refuse(KyrOrxStreamError::kCountOutOfRange, "X");
  }
  points_ = std::move(points);
  underlying_ = underlying;
}
