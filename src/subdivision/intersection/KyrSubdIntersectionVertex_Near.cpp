// Two services of the intersection vertex for the scar closing: whether two vertices lie within
// the gaps around them, and the destruction of the vertices their report links name.

#include <algorithm>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// Each kind of vertex answers its own point: an intersection vertex on an edge curve evaluates
// its p-curve, which the plain vertex's evaluation does not offer.
KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  // The answered error is ours: it is thrown as a copy of its own kind and deleted.
  if (KyrError* error = vertex->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// The gap of the vertex's model vertex and of its container's model cell: the model vertex of
// the container when the vertex lies on a vertex, the model edge otherwise. A vertex without
// model vertex, or a container whose class is neither, adds nothing.
double GapAround(KyrSubdIntersectionVertex* vertex) {
  double gap = 0.0;
  if (KyrVqVertex* model = vertex->GetVqVertex()) gap = model->ComputeGap();
  KyrSubdOccurence* container = vertex->GetContainer();
  KyrVqCell* cell = container ? container->GetClass() : nullptr;
  if (!cell) return gap;
  if (vertex->GetContainerDimension() == 0) {
    if (KyrVqVertex* model = cell->CastToVertex()) gap = std::max(gap, model->ComputeGap());
  } else if (auto* model = dynamic_cast<KyrVqEdge*>(cell)) {
    gap = std::max(gap, model->ComputeGap(0));
  }
  return gap;
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::IsNearVertex(KyrSubdIntersectionVertex* other,
                                                      double& tolerance,
                                                      double& squareDistance) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  const KyrMathPoint mine = PointOf(this);
  const KyrMathPoint theirs = PointOf(other);
  const double widest =
      std::max({2.0 * GetFactoryResolution(), GapAround(this), GapAround(other)});
  tolerance = 1.05 * widest;
  squareDistance = mine.SquareDistanceTo(theirs);
  return squareDistance < tolerance * tolerance ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// The twin's report link is read after the first destruction: that one may have taken the
// twin's report with it, and the link is then cleared. Neither the vertex nor its twin is
// taken for a report of the other.
void KyrSubdIntersectionVertex::DestroyAttachedData() {
  KyrSubdVertex* twin = interLink_;
  auto destroyReportOf = [&](KyrSubdIntersectionVertex* holder) {
    KyrSubdIntersectionVertex* report = holder ? holder->report_ : nullptr;
    if (!report || report == this || report == twin) return;
    if (!IsLive(report)) KyrSubdBlockThrowInternalError();
    report->Destroy(nullptr);
    KyrSubdOccurence* dead = report;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  };
  destroyReportOf(this);
  destroyReportOf(twin ? twin->CastToIntersectionVertex() : nullptr);
}
