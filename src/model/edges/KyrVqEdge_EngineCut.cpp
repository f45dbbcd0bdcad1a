// What the engine's cut of an edge class asks of the model edge: the sorting of its subdivision
// edges into pairs and single occurrences, and the update of a new edge's vertices and end points
// from the piece it stands for.

#include <utility>

#include "KyrEdgeCurve.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdgeCurveComparison.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrIOrxObject.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"

KyrSubdBoolean KyrVqEdge::RetrieveBinomialAndMonomialEdges(
    KyrSubdArrayBoundingEdgeP* binomials, KyrSubdArrayEdgeP* inShell, KyrSubdArrayEdgeP* offShell,
    KyrVqShell* shell, KyrVqWire* wire, KyrSubdBoolean check, KyrSubdEdge* reference) {
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  const int count = subdEdges_.GetCount();
  int first = 0;
  for (int i = 0; i < count; ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    const int cuttings = edge->GetLowerDimContentsCount();
    if (i == 0) first = cuttings;
    if (check == KyrSubdBooleanTrue && cuttings != first) {
      KyrOrxOutput::GetOut() << "Nb vertices coupants sur this        : " << cuttings << "\n"
                             << "Nb vertices coupants sur la reference: " << first << "\n";
      throw *KyrSubdDisconnectIntError(0x20004).Setup(__FILE__, __LINE__);
    }
    answer = edge->BinomialOrMonomialEdge(binomials, inShell, offShell, shell, wire,
                                          count == 2 ? reference : nullptr);
  }
  return answer;
}

// A subdivision edge that is gone, or whose ends are gone or stand for no model vertex, is a
// null report that leaves the edge as it is: the edge's references come from no broken piece.
void KyrVqEdge::UpdateRefToVertices(KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  int level = 0;
  if (!KyrSubdSession::IsOutsideAnySubdSession()) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (parameters && parameters->_SoftwareConfiguration)
      level = parameters->_SoftwareConfiguration->GetOrxLevel("");
  }
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrPointOnEdgeCurve* pa = start->GetPOEC();
  KyrPointOnEdgeCurve* pb = end->GetPOEC();
  // A confusion limit has no model vertex of its own: it stands for its intersection vertex's.
  const auto modelVertexOf = [](KyrSubdBoundingVertex* vertex) -> KyrVqVertex* {
    if (KyrVqVertex* own = vertex->GetVqVertex()) return own;
    KyrVqCell* cell = vertex->CastToCLV() ? vertex->RetrieveClass() : nullptr;
    return cell ? cell->CastToVertex() : nullptr;
  };
  KyrVqVertex* va = modelVertexOf(start);
  KyrVqVertex* vb = modelVertexOf(end);
  if (!va || !vb) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxValidObject(va->GetInterface(), KyrOrxTopologyImpl::kVertexCode, GetInterface());
  KyrOrxValidObject(vb->GetInterface(), KyrOrxTopologyImpl::kVertexCode, GetInterface());

  const short own = GetGeometryOrientation();
  const KyrSubdBoolean against = edge->GetOriVsClass();
  int d = 0;
  if (against == KyrSubdBooleanTrue)
    d = own;
  else if (against == KyrSubdBooleanFalse)
    d = -own;
  else
    KyrSubdBlockThrowInternalError(0x20009);
  if (d == -1) {
    std::swap(va, vb);
    std::swap(pa, pb);
  } else if (d != 1) {
    KyrSubdBlockThrowInternalError();
  }
  if (startVertex_ == va && endVertex_ == vb && startPoint_ == pa && endPoint_ == pb) return;
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "EdgeUpdateRefToVertices");
  if (startVertex_ != va) SetStartVertex(va, 1);
  if (endVertex_ != vb) SetEndVertex(vb, 1);
  if (d == -1 || level < KyrOrxVersionLevel_UpdateRefToVertices_GoodCurve) {
    if (startPoint_ != pa) SetStartPointOnEdgeCurve(pa, 1, 1);
    if (endPoint_ != pb) SetEndPointOnEdgeCurve(pb, 1, 1);
    return;
  }
  // Both points on one other edge curve that runs along the edge's own: the edge moves onto it.
  KyrEdgeCurve* curve = GetCurve();
  KyrEdgeCurve* carrier = pa ? pa->GetEdgeCurve() : nullptr;
  if (curve && carrier && carrier != curve && pb && pb->GetEdgeCurve() == carrier &&
      KyrSubdCompareEdgeCurves(carrier, curve) == 1) {
    SetCurve(carrier, 1);
    curve = carrier;
  }
  auto fits = [curve](KyrPointOnEdgeCurve* point) {
    return !point || !curve || point->GetEdgeCurve() == curve;
  };
  if (startPoint_ != pa && fits(pa)) SetStartPointOnEdgeCurve(pa, 1, 1);
  if (endPoint_ != pb && fits(pb)) SetEndPointOnEdgeCurve(pb, 1, 1);
}

// The edge is touched as soon as one of its edge curves is; an edge curve answering neither
// touched nor untouched, or a null entry in the list, is a broken state. The callers read the
// mark, not an answer.
void KyrVqEdge::CalculateTouched() {
  SetTouched(false);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* occurrence = subdEdges_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (occurrence->IsEC() != KyrSubdBooleanTrue) continue;
    const KyrSubdBoolean touched = occurrence->IsTouched();
    if (touched == KyrSubdBooleanTrue) {
      SetTouched(true);
      return;
    }
    if (touched != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x20006);
  }
}

// ---- Modifiable copy of a frozen edge --------------------------------------------------------

void KyrVqEdge::DuplicateAndGetMerged() {
  KyrSubdParameters* parameters = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue
                                       ? KyrSubdSession::GetParameters()
                                       : nullptr;
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqEdge* copy = body->CreateEdgeInContainer();
  if (!copy) KyrSubdBlockThrowInternalError();
  short orientation = 1;
  KyrEdgeCurve* curve = GetCurve(&orientation);
  copy->SetGeometry(curve, orientation);
  // The merge takes this edge out of its factory; it is still read and marked below, so it is
  // held until the end.
  KyrIOrxObject* held = GetInterface();
  if (held) held->AddRef();
  struct Release {
    KyrIOrxObject* object;
    ~Release() {
      if (object) object->Release();
    }
  } release{held};
  const short reportDone = GetReportDone();
  const short isScar = GetIsScar();
  copy->Merge(this, nullptr);
  copy->SetReportDone(reportDone);
  copy->SetIsScar(isScar);
  SetReportDone(-1);
  SetIsScar(-1);

  KyrSubdEdge* source = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = copy->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount() && !source; ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence || !KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = occurrence->GetStart();
    KyrSubdBoundingVertex* end = occurrence->GetEnd();
    if (start && end && start->GetClass() && end->GetClass()) source = occurrence;
  }
  if (!source) KyrSubdBlockThrowInternalError();
  copy->UpdateRefToVertices(source);
  DuplicateSharpnessData(copy, 0);
  DuplicateSharpnessDataForBoundingVertices(copy);
  SetTouched(false);
}
