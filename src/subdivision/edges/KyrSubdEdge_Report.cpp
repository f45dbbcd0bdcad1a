// Reports of an engine edge: before its class is cut, every occurrence of one model edge must
// carry the same cutting vertices and confusion zones, so contents are copied between them; and
// the journal items that the engine writes for the model edges and vertices it makes.

#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned kDisconnectFailure = 0x20004;
constexpr unsigned kBadTriState = 0x20006;
constexpr unsigned kBrokenLink = 0x2000c;

KyrSubdBoolean Product(KyrSubdBoolean a, KyrSubdBoolean b) {
  const bool known = (a == 1 || a == -1) && (b == 1 || b == -1);
  return known ? static_cast<KyrSubdBoolean>(a * b) : KyrSubdBooleanUnset;
}

bool IsOrientation(KyrSubdBoolean o) { return o == KyrSubdBooleanTrue || o == KyrSubdBooleanFalse; }

}  // namespace

// ---- Class report -----------------------------------------------------------------------------

void KyrSubdEdge::ClassReport(KyrVqShell* shell, short level) {
  KyrVqEdge* cls = GetVqEdge();
  if (!cls) throw *KyrSubdDisconnectIntError(kDisconnectFailure).Setup(__FILE__, __LINE__);
  KyrSubdArrayMemEdgeP& occurrences = cls->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* q = occurrences[i];
    if (!q) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    if (q == this || q->IsEC() != KyrSubdBooleanTrue) continue;
    KYR_NOT_YET_BUILT("KyrSubdOccurence::ReportContents");
  }
  SortVerticesContents();
  CutBoundary();
  const bool isIE =
      level >= KyrOrxVersionLevel_Sweep_CompatibleTotalReport && IsIE() == KyrSubdBooleanTrue;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* q = occurrences[i];
    if (!q) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    if (q == this || (!isIE && q->IsEC() != KyrSubdBooleanTrue)) continue;
    KYR_NOT_YET_BUILT("KyrSubdOccurence::ReportContents");
  }
  (void)shell;
}

// ---- Confusion zones --------------------------------------------------------------------------

void KyrSubdEdge::ReportIsoDimContents(KyrSubdEdge* source, KyrSubdBoolean orientation, int inShell,
                                       KyrSubdBoolean search) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = source->GetIsoDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    KyrSubdConfusedEdge* zone = content->CastToConfusedEdge();
    if (!zone) continue;
    ReportIsoDim(zone, orientation, inShell, search);
  }
}

void KyrSubdEdge::ReportAllDimContents(KyrSubdEdge* source, KyrSubdBoolean orientation, int inShell,
                                       KyrSubdBoolean search) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  if (source->GetLowerDimContentsCount() > 0) KYR_NOT_YET_BUILT("KyrSubdOccurence::ReportContents");
  ReportIsoDimContents(source, orientation, inShell, search);
}

KyrSubdOccurence* KyrSubdEdge::ReportIsoDim(KyrSubdConfusedEdge* source, KyrSubdBoolean orientation,
                                            int inShell, KyrSubdBoolean search) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  KyrVqCell* zoneClass = source->GetClass();
  const bool projected = source->GetProjectionResult() != nullptr;
  if (search == KyrSubdBooleanTrue) {
    if (inShell != 0) {
      if (projected) return nullptr;
      if (!zoneClass) KyrSubdBlockThrowInternalError();
    } else if (!zoneClass) {
      if (projected) return nullptr;
      KyrSubdBlockThrowInternalError();
    }
    if (KyrSubdArrayOccurenceP* contents = GetIsoDimContents()) {
      for (int i = 0; i < contents->GetCount(); ++i) {
        KyrSubdOccurence* content = (*contents)[i];
        if (content && content->IsCE() == KyrSubdBooleanTrue && content->GetClass() == zoneClass)
          return content;
      }
    }
  } else if (search != KyrSubdBooleanFalse) {
    KyrSubdBlockThrowInternalError(kBadTriState);
  }
  if (!zoneClass) KyrSubdBlockThrowInternalError();
  if (!IsLive(source->GetStart()) || !IsLive(source->GetEnd())) KyrSubdBlockThrowInternalError();
  if (!IsOrientation(orientation)) KyrSubdBlockThrowInternalError(kBadTriState);
  KYR_NOT_YET_BUILT("KyrSubdConfusedEdge::CreateLimitVertices");
}

// ---- Extremities ------------------------------------------------------------------------------

void KyrSubdEdge::ReportBoundary(KyrSubdEdge* source, KyrSubdBoolean orientation,
                                 KyrSubdBoolean mode) {
  if (!IsLive(source) || !IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  if (!IsOrientation(orientation)) KyrSubdBlockThrowInternalError(kBadTriState);
  (void)mode;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::ReportFromVertex");
}

void KyrSubdEdge::DoubleReport(KyrSubdEdge* source, KyrSubdBoolean orientation) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  if (source->GetLowerDimContentsCount() == 0) return;
  if (!IsLive(confusedEdge_)) KyrSubdBlockThrowInternalError(kBrokenLink);
  (void)orientation;
  KYR_NOT_YET_BUILT("KyrSubdOccurence::ReportContents");
}

void KyrSubdEdge::DoubleReportBoundary(KyrSubdEdge* source, KyrSubdBoolean orientation) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  if (!IsLive(confusedEdge_) || !IsLive(start_) || !IsLive(end_))
    KyrSubdBlockThrowInternalError(kBrokenLink);
  if (!IsOrientation(orientation)) KyrSubdBlockThrowInternalError(kBadTriState);
  const KyrSubdBoolean q =
      Product(Product(confusedEdge_->GetOriVsClass(), GetOriVsClass()), orientation);
  if (!IsOrientation(q)) KyrSubdBlockThrowInternalError(kBadTriState);
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::ReportFromVertex");
}

// ---- Journal ----------------------------------------------------------------------------------

void KyrSubdEdge::JournalReport(KyrVqCell* cell) {
  if (!cell) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  if (!journal) return;
  KyrSubdArrayOccurenceP parents;
  RetrieveParents(parents);
  if (parents.GetCount() == 0 || !IsLive(parents[0])) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject sources;
  for (int i = 0; i < parents.GetCount(); ++i) {
    KyrSubdOccurence* parent = parents[i];
    if (!parent || parent->MustBeLogged() != KyrSubdBooleanTrue) continue;
    KyrVqCell* parentClass = parent->GetClass();
    if (!parentClass) KyrSubdBlockThrowInternalError();
    sources.Append(parentClass->GetInterface());
  }
  journal->ReportCreation(sources, cell->GetInterface());
}

void KyrSubdEdge::BuildJournalExtremities(KyrOrxJournalList* journal) {
  if (!journal) KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingVertex* vertex : {start_, end_}) {
    if (!vertex || !vertex->GetClass()) KyrSubdBlockThrowInternalError();
    KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveJournalOrigin");
  }
}
