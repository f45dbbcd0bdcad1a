// The self-check of an engine edge against the model edge it stands for: the edge must be an
// occurrence of that model edge, oriented against it, and end on bounding vertices that stand
// for the model edge's vertices in the edge's direction and know the edge.

#include <utility>
#include <vector>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqReport.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"

namespace {

// The category of the check-up's faults of structure, kept as the record's error value.
constexpr int kStructureFault = 10;

}  // namespace

int KyrSubdEdge::CheckUpInternal(KyrVqEdge* edge, KyrVq_CHECKUP& report) {
  int faults = 0;
  auto record = [&](const char* name, std::vector<KyrOrxObject*> objects) {
    report.AddReport(new KyrVqReport(name, std::move(objects), {}, kStructureFault));
    ++faults;
  };
  if (!edge) {
    record("SubdEdge.WithoutModelEdge", {});
    return faults;
  }
  if (class_ != edge) {
    // Nothing else of the edge can be judged against a model edge it does not stand for.
    record("SubdEdge.NotOccurenceOfClass", {edge});
    return faults;
  }
  if (edge->GetSubdEdges().Find(this) < 0) record("SubdEdge.NotAmongOccurences", {edge});
  const KyrSubdBoolean orientation = GetOriVsClass();
  const bool oriented = orientation == KyrSubdBooleanTrue || orientation == KyrSubdBooleanFalse;
  if (!oriented) record("SubdEdge.InvalidOrientation", {edge});
  KyrVqVertex* modelEnds[2] = {nullptr, nullptr};
  edge->GetVerticesImpl(&modelEnds[0], &modelEnds[1]);
  KyrSubdBoundingVertex* const ends[2] = {start_, end_};
  for (int k = 0; k < 2; ++k) {
    KyrSubdBoundingVertex* end = ends[k];
    if (!end) {
      record("SubdEdge.WithoutExtremity", {edge});
      continue;
    }
    if (end->GetEdge() != this) {
      std::vector<KyrOrxObject*> objects{edge};
      if (end->GetClass()) objects.push_back(end->GetClass());
      record("SubdEdge.ExtremityOfAnotherEdge", std::move(objects));
    }
    if (!oriented) continue;
    // Under orientation -1 the edge's start stands for the model edge's end.
    KyrVqVertex* expected = modelEnds[orientation == KyrSubdBooleanTrue ? k : 1 - k];
    if (end->GetClass() != expected) {
      std::vector<KyrOrxObject*> objects{edge};
      if (expected) objects.push_back(expected);
      record("SubdEdge.ExtremityMismatch", std::move(objects));
    }
  }
  return faults;
}
