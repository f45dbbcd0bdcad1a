// Checks of laid-down wires: free ends of the result edges and uncovered stretches of a wire.

#include "KyrSubdCuspsCheck.h"

#include "HashTableAssocList.h"
#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned int kEdgeTypeCode = 0x8011005;
}  // namespace

int KyrSubdCompareCurvePieces(const KyrSubdCurvePiece* first, const KyrSubdCurvePiece* second) {
  if (!first || !second || first == second) return 0;
  if (first->curve != second->curve) KyrSubdBlockThrowInternalError();
  if (first->start < second->start) return -1;
  if (second->start < first->start) return 1;
  return 0;
}

int KyrSubdFindFreeWireEnds(KyrSubdArrayOccurenceP* occurrences, KyrListPtrKyrCell* cells) {
  if (!occurrences) return 0;
  // Model vertex -> the model edges of the array that reach it.
  // An edge met through several occurrences counts once at each of its vertices.
  HashTableAssocList edgesAt(31);
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = occurrence->CastToEdge();
    KyrVqCell* cell = edge ? edge->GetClass() : nullptr;
    if (!cell || !cell->IsATypeOf(kEdgeTypeCode)) continue;
    auto* model = static_cast<KyrVqEdge*>(cell);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    model->GetVerticesImpl(&start, &end);
    if (start) edgesAt.AddAssoc(start, model);
    if (end) edgesAt.AddAssoc(end, model);
  }
  int found = 0;
  for (int k = 0; k < edgesAt.Size(); ++k) {
    auto* vertex = static_cast<KyrVqVertex*>(edgesAt.Get(k));
    KyrListPtrOrxVoid* edges = edgesAt.LocateAssoc(vertex);
    if (!edges || edges->Size() != 1) continue;
    auto* model = static_cast<KyrVqEdge*>((*edges)[1]);
    if (!model) KyrSubdBlockThrowInternalError();
    if (vertex->IsOnBoundaryShell() == KyrSubdBooleanTrue) continue;
    if (vertex->IsProjectionOfExtremityWire() == KyrSubdBooleanTrue) continue;
    if (cells) cells->Append(static_cast<KyrCell*>(model->GetInterface()));
    found = 1;
  }
  return found;
}

KyrOrxDiagnosis* KyrSubdCheckCuspsOnEdgeDomain(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrVqEdgeDomain* domain, KyrBody* shellBody,
                                               KyrBody* wireBody) {
  if (!factory || !configuration || !domain || !shellBody || !wireBody)
    KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdCheckCuspsOnEdgeDomain");
  return nullptr;
}
