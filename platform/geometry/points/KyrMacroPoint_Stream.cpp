/*
 * Writes the points of a macro point as linked objects followed by their count, and rebuilds the
 * set from such a record. Reading fills a local list and touches points_ only once every link is
 * accepted.
 */
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrMacroPoint.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

int KyrMacroPoint::GetType() const { return kMacroPointType; }

int KyrMacroPoint::GetStreamPreferedRank() const { return kMacroPointRank; }

void KyrMacroPoint::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  // The stream does not use the writer\'s interface: its tie is not fetched for it.
  const KyrIOrxObject* owner = nullptr;
  out.WriteLinkedObjectsCount(this, points_.Size(), 0);
  for (const KyrPoint* point : points_) out.WriteObject(owner, point, "Point", 0);
  out.WriteLong(points_.Size(), "NbPoints");
}

void KyrMacroPoint::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const int count = ReadCount(in, "NbPoints", 0, linked.Size());
  CheckCountEquals(count, linked.Size(), "NbPoints");
  KyrListPtrKyrPoint points(count);
  for (int i = 1; i <= count; ++i) {
    auto* point = Linked<KyrPoint>(linked, i, KyrGeometricTypes::kPoint, this, "Point");
    // Applies the rules AddPoint keeps, but refuses the record where AddPoint would just answer
    // false.
    if (point->IsATypeOf(KyrGeometricTypes::kMacroPoint) || points.Locate(point) != 0) {
      Refuse(KyrOrxStreamError::kBadReference, "Point");
    }
    points.Append(point);
  }
  // The new references are taken before the old ones are dropped: a point in both sets could
  // otherwise die in ReleasePoints while still listed here.
  for (KyrPoint* point : points) point->AddRef();
  ReleasePoints();
  points_ = points;
}
