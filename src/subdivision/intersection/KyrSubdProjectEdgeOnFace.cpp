// The projection of an edge onto a face: the pair's object, its owned geometry and the small
// operations on the limits of an edge that the caller keeps across the faces of one edge.

#include "KyrSubdProjectEdgeOnFace.h"

#include <algorithm>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurLimits.h"

namespace {

// The name under which the pair reads its configuration level.
constexpr const char* kLevelName = "Vb yu v kqgn !";
constexpr int kSolutionsRoom = 5;

}  // namespace

KyrSubdProjectEdgeOnFace::KyrSubdProjectEdgeOnFace(KyrSoftwareConfiguration* configuration)
    : configurationLevel_(
          configuration ? static_cast<int16_t>(configuration->GetOrxLevel(kLevelName)) : 0),
      solutions_(new KyrSubdArrayOccurenceP(kSolutionsRoom)) {}

KyrSubdProjectEdgeOnFace::~KyrSubdProjectEdgeOnFace() {
  delete curveLimits_;
  delete surfaceLimits_;
  delete direction_;
  delete solutions_;
  delete keptError_;
  // The results of the platform projection are owned here only without a cache; emptying them
  // belongs to the projection steps, which keep none yet.
  projectionResults_ = nullptr;
}

void KyrSubdProjectEdgeOnFace::SetDirection(const KyrMathDirection* direction) {
  delete direction_;
  direction_ = direction ? new KyrMathDirection(*direction) : nullptr;
}

void KyrSubdProjectEdgeOnFace::ComputeLimits(uint8_t) {
  KYR_NOT_YET_BUILT("KyrSubdProjectEdgeOnFace::ComputeLimits");
}

void KyrSubdProjectEdgeOnFace::ProjectCurve(KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrSubdProjectEdgeOnFace::ProjectCurve");
}

void KyrSubdProjectEdgeOnFace::StoreInCache() {
  KYR_NOT_YET_BUILT("KyrSubdProjectEdgeOnFace::StoreInCache");
}

void KyrSubdProjectEdgeOnFace::CreateIntersectionEdgeFromPCurve() {
  KYR_NOT_YET_BUILT("KyrSubdProjectEdgeOnFace::CreateIntersectionEdgeFromPCurve");
}

KyrSubdArrayOccurenceP* KyrSubdProjectEdgeOnFace::ChangeTailToSolutions(
    KyrSubdArrayOccurenceP* array, int first, KyrSubdBoundingEdge* edge, int) {
  KyrSubdArrayOccurenceP work;
  for (int i = std::max(first, 0); array && i < array->GetCount(); ++i) work.Add((*array)[i]);
  auto* solutions = new KyrSubdArrayOccurenceP(std::max(work.GetCount(), 1));
  if (work.GetCount() > 0 && edge) edge->ChangeResultToSolution(&work, solutions);
  return solutions;
}

KyrCrvLimits* KyrSubdProjectEdgeOnFace::CreateEdgeLimits(KyrSubdEdge* edge) {
  KyrSubdBoundingVertex* start = edge ? edge->GetStart() : nullptr;
  KyrSubdBoundingVertex* end = edge ? edge->GetEnd() : nullptr;
  if (!start || !end) return nullptr;
  KyrCrvParam low;
  KyrCrvParam high;
  start->GetParamOnCurve(low);
  end->GetParamOnCurve(high);
  if (high < low) std::swap(low, high);
  return new KyrCrvLimits(low, high);
}

void KyrSubdProjectEdgeOnFace::ClearLimits(KyrListPtrKyrCrvLimits** list) {
  if (!list || !*list) return;
  for (int i = 1; i <= (*list)->Size(); ++i) delete (**list)[i];
  delete *list;
  *list = nullptr;
}
