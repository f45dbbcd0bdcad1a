// Absorption of redundant cuttings: reports and intersections leave several intersection
// vertices on one edge that stand for one cut; one survives and the others are absorbed into it.

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"

void KyrSubdBoundingEdge::AbsorbRedondantCutting(KyrSubdHomogenizationTable* table,
                                                 KyrSubdArrayIntersectionVertexP* free,
                                                 KyrSubdArrayIntersectionVertexP* vertices) {
  // The output must start empty: the survivors are what is left in it.
  if (!free || free->GetCount() != 0) KyrSubdBlockThrowInternalError();
  // Free cuttings go to the output, the limited ones (bounding a confusion or reported) aside.
  KyrSubdArrayIntersectionVertexP limited;
  RetrieveCuttings(table, free, &limited, vertices);
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::AbsorbRedondantCutting");
}

void KyrSubdBoundingEdge::AbsorbRedondantCuttingForSecondReport() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::AbsorbRedondantCuttingForSecondReport");
}

void KyrSubdBoundingEdge::SuppressNoTrackIV(KyrSubdBoundingEdge* other) {
  (void)other;
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::SuppressNoTrackIV");
}

// Three passes, over the vertices inside the edge, then those placed at its start and at its
// end (each from last to first): a confusion cutting whose twin does not lie inside a face
// collects the cuttings its confusion made redundant, when its twin's carrier is in `domain`
// (any domain when null); what a pass collected is destroyed before the next pass.
void KyrSubdBoundingEdge::EliminateConfusionRedondancy2x2(KyrVqEdgeDomain* domain) {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionVertexP collected(10);
  const auto examine = [&](KyrSubdOccurence* content, bool atStart) {
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
    if (!vertex || vertex->GetOrigin() != KyrSubdBooleanTrue) return;
    auto* twin = static_cast<KyrSubdIntersectionVertex*>(vertex->GetInterLink());
    if (!twin || twin->GetContainerDimension() == 2) return;
    KyrSubdEdge* carrier = twin->GetCarrier();
    if (!carrier) {
      if (!atStart) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* container = twin->GetContainer();
      if (!container || container->IsVIF() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      return;
    }
    if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
    if (!domain || carrier->RetrieveEdgeDomain() == domain)
      vertex->EliminateCornerRedundancy(collected);
  };
  const auto flush = [&]() {
    for (int i = 0; i < collected.GetCount(); ++i) {
      KyrSubdOccurence* vertex = collected[i];
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertex->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertex);
    }
    if (collected.GetCount() > 0) collected.RemoveAllFrom(0);
  };
  if (KyrSubdArrayOccurenceP* inner = GetLowerDimContents())
    for (int i = 0; i < inner->GetCount(); ++i) examine((*inner)[i], false);
  flush();
  for (KyrSubdVertex* end : {GetStart(), GetEnd()}) {
    if (KyrSubdArrayOccurenceP* placed = end->GetIsoDimContents())
      for (int i = placed->GetCount() - 1; i >= 0; --i) examine((*placed)[i], end == GetStart());
    flush();
  }
}

void KyrSubdBoundingEdge::EliminateIntersectionRedondancy2x2() {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation = GetOriVsEdgeDomain();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  KyrSubdVertex* last = orientation == KyrSubdBooleanTrue ? GetEnd() : GetStart();
  KyrSubdBoundingVertex* vertex = last->CastToBoundingVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  vertex->EliminateRedundancy2x2(vertex->GetNextAround());
}

void KyrSubdBoundingEdge::EliminateIntersectionRedondancy2x2FromWire() {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation = GetOriVsEdgeDomain();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  KyrSubdVertex* last = orientation == KyrSubdBooleanTrue ? GetEnd() : GetStart();
  KyrSubdBoundingVertex* vertex = last->CastToBoundingVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  vertex->EliminateRedundancy2x2FromWire(vertex->GetNextAround());
}

void KyrSubdBoundingEdge::DumpCuttings() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const int inner = GetLowerDimContentsCount();
  const int along = GetIsoDimContentsCount();
  if (inner == 0 && along == 0) {
    out << KyrOrxEndl;
    return;
  }
  for (int i = 0; i < inner; ++i) {
    KyrSubdOccurence* content = (*GetLowerDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* cut = content->CastToIntersectionVertex();
    if (!cut || KyrSubdVertexHasConfusionLimit(cut) == KyrSubdBooleanTrue) continue;
    cut->DumpCutting(nullptr);
    out << KyrOrxEndl;
    if (KyrSubdVertex* associated = cut->GetInterLink()) {
      if (KyrSubdIntersectionVertex* inter = associated->CastToIntersectionVertex()) {
        inter->DumpCutting("Inter");
        out << KyrOrxEndl;
      }
    }
  }
  for (int i = 0; i < along; ++i) {
    KyrSubdOccurence* content = (*GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    content->Dump(out);
    out << KyrOrxEndl;
    if (KyrSubdEdge* edge = content->CastToEdge()) {
      if (KyrSubdIntersectionEdge* carried = edge->GetInter()) {
        carried->Dump(out);
        out << KyrOrxEndl;
      }
    }
  }
}
