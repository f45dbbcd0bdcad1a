// The copy of an intersection edge that lies on a cell of the other operand: a new edge with its
// own model edge and model vertices, carrying the lying edge's positions, codes and end
// intersection vertices, recorded in the operation's journal.

#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The copy recorded after `old` in a flat list of (old, copy) pairs, with `found` telling
// whether `old` stands at an even position.
template <typename List, typename T>
T* CopyInPairs(List& pairs, T* old, bool& found) {
  for (int i = 0; i + 1 < pairs.GetCount(); i += 2) {
    if (pairs[i] == old) {
      found = true;
      return pairs[i + 1];
    }
  }
  found = false;
  return nullptr;
}

KyrVqVertex* ModelVertexOf(KyrSubdBoundingVertex* vertex) {
  KyrVqCell* cell = vertex->GetClass();
  KyrVqVertex* model = cell ? dynamic_cast<KyrVqVertex*>(cell) : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

KyrSubdIntersectionVertex* TwinInterOf(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* twin = vertex->GetTwinData();
  return twin ? twin->GetInter() : nullptr;
}

// The copy of the intersection vertex `old` at the end `oldEnd` of the lying edge, duplicated on
// `model` (the model vertex of the copy's end `newEnd`) unless duplicate mode finds it in
// `pairs`. A copy made here is recorded in `pairs`, gives `newEnd` its twin data and takes the
// place of `oldEnd` among the bounding links; `made` tells whether it was made here.
KyrSubdIntersectionVertex* CopyEndIntersection(KyrSubdIntersectionVertex* old,
                                               KyrSubdBoundingVertex* oldEnd,
                                               KyrSubdBoundingVertex* newEnd, KyrVqVertex* model,
                                               int duplicateMode,
                                               KyrSubdArrayIntersectionVertexP& pairs, bool& made) {
  made = false;
  if (duplicateMode == 1) {
    bool found = false;
    KyrSubdIntersectionVertex* copy = CopyInPairs(pairs, old, found);
    if (found) {
      if (!copy) KyrSubdBlockThrowInternalError();
      return copy;
    }
  }
  KyrSubdIntersectionVertex* copy = old->DuplicateOnReference(model);
  if (!copy) KyrSubdBlockThrowInternalError();
  pairs.Add(old);
  pairs.Add(copy);
  made = true;
  if (!newEnd->GetTwinData()) newEnd->CreateTwinData();
  for (const int side : {1, -1}) {
    if (old->GetBoundingLink(side) != oldEnd) continue;
    copy->SetBoundingLink(side, newEnd);
    newEnd->GetTwinData()->SetInter(copy);
  }
  return copy;
}

// The product of two orientations against a class, unset (2) when either is.
KyrSubdBoolean Product(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return a == b ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// The intersection vertex held by the limit vertex of `confused` that stands for the end `end`
// of `edge`.
KyrSubdIntersectionVertex* HeldAtEnd(KyrSubdBoundingVertex* end, KyrSubdEdge* edge,
                                     KyrSubdEdge* confused) {
  KyrSubdBoundingVertex* limit = end->ComputeOriVsEdge(edge, confused);
  KyrSubdConfusionLimitVertex* asLimit = limit ? limit->CastToCLV() : nullptr;
  KyrSubdIntersectionVertex* held = asLimit ? asLimit->GetLimit() : nullptr;
  if (!KyrSubdOccurence::IsLive(held)) KyrSubdBlockThrowInternalError();
  return held;
}

// The copy of the intersection vertex `old` that bounds a confusion of the lying edge's model
// edge: the one already made (listed in `pairs`), else one duplicated on the copy of its model
// vertex (listed in `vertexPairs`) and listed.
KyrSubdIntersectionVertex* CopyLimitIntersection(KyrSubdIntersectionVertex* old,
                                                 KyrSubdArrayVqVertexP& vertexPairs,
                                                 KyrSubdArrayIntersectionVertexP& pairs) {
  bool found = false;
  KyrSubdIntersectionVertex* copy = CopyInPairs(pairs, old, found);
  if (found) {
    if (!copy) KyrSubdBlockThrowInternalError();
    return copy;
  }
  KyrVqVertex* model = dynamic_cast<KyrVqVertex*>(old->GetClass());
  KyrVqVertex* newModel = model ? CopyInPairs(vertexPairs, model, found) : nullptr;
  if (!newModel) KyrSubdBlockThrowInternalError();
  copy = old->DuplicateOnReference(newModel);
  if (!copy) KyrSubdBlockThrowInternalError();
  pairs.Add(old);
  pairs.Add(copy);
  return copy;
}

// A new confused edge in the container of `confused`, with its orientation against the class.
KyrSubdConfusedEdge* NewConfusionLike(KyrSubdConfusedEdge* confused) {
  KyrSubdOccurence* container = confused->GetContainer();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  auto* copy = new KyrSubdConfusedEdge();
  copy->SetOriVsClass(confused->GetOriVsClass());
  container->LinkIsoDimContent(copy, 0);
  return copy;
}

// The limits of `copy`, a new confused edge on the support curve of `confused`, bound to
// `atStart` and `atEnd` (the copies standing at the lying edge's start and end): the start
// limit at the lying edge's start with `relative` 1, at its end with -1. Their points are those
// of `confused`'s ends; the two vertices' corners follow the orientation of the copy against the
// material before and after.
void BindConfusionLimits(KyrSubdConfusedEdge* copy, KyrSubdConfusedEdge* confused,
                         KyrSubdIntersectionVertex* atStart, KyrSubdIntersectionVertex* atEnd,
                         KyrSubdBoolean relative) {
  const KyrSubdBoolean material = copy->RetrieveOriVsMaterial();
  const auto reorder = [&] {
    for (KyrSubdIntersectionVertex* vertex : {atStart, atEnd})
      if (vertex->HasConfusionLimit() == KyrSubdBooleanTrue)
        vertex->ReorderConfusionLimits(material, relative);
  };
  reorder();
  if (relative == KyrSubdBooleanTrue)
    copy->CreateLimitVertices(confused->GetSupportCurve(), atStart, atEnd, KyrSubdBooleanTrue);
  else if (relative == KyrSubdBooleanFalse)
    copy->CreateLimitVertices(confused->GetSupportCurve(), atEnd, atStart, KyrSubdBooleanTrue);
  else
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* ends[2] = {confused->GetStart(), confused->GetEnd()};
  KyrSubdBoundingVertex* copies[2] = {copy->GetStart(), copy->GetEnd()};
  for (int i = 0; i < 2; ++i) {
    if (!KyrSubdOccurence::IsLive(ends[i]) || !KyrSubdOccurence::IsLive(copies[i]))
      KyrSubdBlockThrowInternalError();
    copies[i]->SetSupportPoint(ends[i]->RetrievePOEC());
  }
  copy->UpdateMacroPoints();
  reorder();
}

}  // namespace

KyrSubdIntersectionEdge* KyrSubdIntersectionEdge::CreateLyingOn(
    KyrSubdIntersectionEdge* lyingEdge, int duplicateMode, KyrSubdArrayVqVertexP* vertexPairs,
    KyrSubdArrayIntersectionVertexP* vertexListPairs) {
  if (!IsLive(lyingEdge) || lyingEdge->_IsLyingOn != KyrSubdBooleanTrue || !vertexPairs ||
      !vertexListPairs)
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* oldStart = lyingEdge->GetStart();
  KyrSubdBoundingVertex* oldEnd = lyingEdge->GetEnd();
  auto* oldModelEdge = dynamic_cast<KyrVqEdge*>(lyingEdge->GetClass());
  if (!IsLive(oldStart) || !IsLive(oldEnd) || !oldModelEdge) KyrSubdBlockThrowInternalError();

  // What the copy is made of.
  if (KyrSubdSession::IsOutsideAnySubdSession()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrGeoFactory* factory = GetFactory();
  if (!parameters || !factory) KyrSubdBlockThrowInternalError();
  KyrCurve* support = lyingEdge->GetSupportCurve();
  short curveOrientation = 2;
  KyrEdgeCurve* edgeCurve = lyingEdge->RetrieveEdgeCurve(&curveOrientation);
  const KyrSubdBoolean orientation = lyingEdge->GetOriVsClass();
  KyrPointOnEdgeCurve* startPoint = oldStart->RetrievePOEC();
  KyrPointOnEdgeCurve* endPoint = oldEnd->RetrievePOEC();
  const short junction = oldModelEdge->GetJunctionStatus();

  auto* edge = new KyrSubdIntersectionEdge(support, startPoint, endPoint);

  // Its model edge.
  KyrVqBody* body = parameters->_ContainerBody;
  KyrVqEdge* modelEdge = body ? body->CreateEdgeInContainer() : nullptr;
  if (!modelEdge) KyrSubdBlockThrowInternalError();
  modelEdge->SetGeometry(edgeCurve, curveOrientation);
  modelEdge->VqSetJunctionStatus(junction);
  modelEdge->LinkOccurence(edge);
  edge->SetOriVsClass(orientation);

  // Positions and codes.
  edge->SetSidePositions(lyingEdge->BeforVsBefor, lyingEdge->BeforVsAfter, lyingEdge->AfterVsBefor,
                         lyingEdge->AfterVsAfter);
  edge->SetTopoStatus(lyingEdge->_IntersectionSign, lyingEdge->_TopoStatus,
                      lyingEdge->_IntersectionCrossing);
  edge->_InitialOrder = lyingEdge->_InitialOrder;
  edge->SetContainerDimension(lyingEdge->_ContainerDimension);
  edge->SetLyingOnFlag(KyrSubdBooleanFalse);

  // Model vertices: one per model vertex of the lying edge, shared through the vertex list.
  KyrSubdBoundingVertex* newEnds[2] = {edge->GetStart(), edge->GetEnd()};
  KyrSubdBoundingVertex* oldEnds[2] = {oldStart, oldEnd};
  KyrPointOnEdgeCurve* points[2] = {startPoint, endPoint};
  KyrVqVertex* newModels[2] = {nullptr, nullptr};
  std::vector<std::pair<KyrVqVertex*, KyrVqVertex*>> madeHere;
  const int operation = parameters->_OperationType;
  for (int i = 0; i < 2; ++i) {
    KyrVqVertex* old = ModelVertexOf(oldEnds[i]);
    bool found = false;
    KyrVqVertex* copy = CopyInPairs(*vertexPairs, old, found);
    if (!found) {
      copy = body->CreateVertexInContainer();
      KyrMacroPoint* point = factory->CreateMacroPoint();
      if (!copy || !point || !points[i]) KyrSubdBlockThrowInternalError();
      point->AddPoint(points[i]);
      copy->SetGeometry(point, 1);
      vertexPairs->Add(old);
      vertexPairs->Add(copy);
      madeHere.emplace_back(old, copy);
      if (operation == KyrSubdOperationCheckAutoIntersection ||
          operation == KyrSubdOperationCompatible)
        old->CreateCuttingOnIncidentEdgeCurves(copy);
    } else {
      if (!copy || copy->IsBeingRemoved()) KyrSubdBlockThrowInternalError();
      auto* point = dynamic_cast<KyrMacroPoint*>(copy->GetGeometry());
      if (!point || !points[i]) KyrSubdBlockThrowInternalError();
      point->AddPoint(points[i]);
    }
    newModels[i] = copy;
  }
  for (int i = 0; i < 2; ++i) newModels[i]->LinkOccurence(newEnds[i]);
  modelEdge->UpdateRefToVertices(edge);

  // The intersection vertices at the ends: those bounding the confusion of the lying edge,
  // else those of the twin data of its ends.
  KyrSubdEdge* lyingConfusion = lyingEdge->GetConfusedEdge();
  KyrSubdConfusedEdge* confused = lyingConfusion ? lyingConfusion->CastToConfusedEdge() : nullptr;
  if (lyingConfusion && !IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* oldInters[2] = {nullptr, nullptr};
  if (confused) {
    oldInters[0] = HeldAtEnd(oldStart, lyingEdge, confused);
    oldInters[1] = HeldAtEnd(oldEnd, lyingEdge, confused);
  } else {
    oldInters[0] = TwinInterOf(oldStart);
    oldInters[1] = TwinInterOf(oldEnd);
  }
  KyrSubdIntersectionVertex* newInters[2] = {nullptr, nullptr};
  bool startMade = false;
  for (int i = 0; i < 2; ++i) {
    if (!oldInters[i]) continue;
    if (i == 1 && duplicateMode != 1 && !startMade) continue;
    bool made = false;
    newInters[i] = CopyEndIntersection(oldInters[i], oldEnds[i], newEnds[i], newModels[i],
                                       duplicateMode, *vertexListPairs, made);
    if (i == 0) startMade = made;
  }

  if (confused) {
    // The confusion: a copy in the container of the lying edge's confusion, bound to the copies
    // of its two intersection vertices (made now when the step above left one out).
    for (int i = 0; i < 2; ++i) {
      if (newInters[i]) continue;
      bool made = false;
      newInters[i] = CopyEndIntersection(oldInters[i], oldEnds[i], newEnds[i], newModels[i],
                                         duplicateMode, *vertexListPairs, made);
    }
    KyrSubdConfusedEdge* copy = NewConfusionLike(confused);
    const KyrSubdBoolean relative = Product(orientation, confused->GetOriVsClass());
    edge->LinkConfusedEdge(copy, relative);
    edge->_ContainerDimension = 0;
    BindConfusionLimits(copy, confused, newInters[0], newInters[1], relative);
  } else if (KyrSubdOccurence* container = lyingEdge->GetContainer()) {
    container->LinkLowerDimContent(edge, 0);
  }

  if (duplicateMode == 1)
    for (auto& [old, copy] : madeHere) old->DuplicateLyingIVs(copy, vertexListPairs);

  // The confused edges of the lying model edge inside the operand shell get copies too.
  KyrSubdArrayMemEdgeP& engineEdges = oldModelEdge->GetSubdEdges();
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    KyrSubdEdge* other = engineEdges[i];
    if (!other || other->IsCE() != KyrSubdBooleanTrue || other->GetConfusedEdge()) continue;
    KyrSubdOccurence* container = other->GetContainer();
    KyrSubdEdge* holder = container ? container->CastToEdge() : nullptr;
    if (!parameters->_CurrentShell) KyrSubdBlockThrowInternalError();
    if (!holder || holder->BelongsToShell(parameters->_CurrentShell) != KyrSubdBooleanTrue)
      continue;
    KyrSubdConfusedEdge* onModel = other->CastToConfusedEdge();
    if (!onModel) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* atStart = CopyLimitIntersection(
        HeldAtEnd(oldStart, lyingEdge, onModel), *vertexPairs, *vertexListPairs);
    KyrSubdIntersectionVertex* atEnd = CopyLimitIntersection(HeldAtEnd(oldEnd, lyingEdge, onModel),
                                                             *vertexPairs, *vertexListPairs);
    KyrSubdConfusedEdge* copy = NewConfusionLike(onModel);
    modelEdge->LinkOccurence(copy);
    BindConfusionLimits(copy, onModel, atStart, atEnd,
                        Product(orientation, onModel->GetOriVsClass()));
    copy->PropagateMultiConfused(lyingEdge->GetMultiConfused());
  }

  if (lyingEdge->GetMultiConfused() == KyrSubdBooleanTrue)
    edge->PropagateMultiConfused(KyrSubdBooleanTrue);

  // The journal.
  if (parameters->_Journal) {
    const int level = KyrSubdEdgeSessionLevel("Orx_Versionning_Project_Journal_PartiallyLyingOn");
    if (level < KyrOrxVersionLevel_Project_Journal_PartiallyLyingOn) {
      edge->JournalReport(modelEdge);
    } else {
      KyrSubdFace* face = lyingEdge->RetrieveContainerFace(nullptr);
      KyrVqFace* modelFace = face ? face->GetVqFace() : nullptr;
      if (!modelFace) KyrSubdBlockThrowInternalError();
      const bool followed = parameters->_JournalMode == KyrSubdBooleanTrue;
      if (level < KyrOrxVersionLevel_Sewing_SuiviEdge || followed) {
        KyrListPtrKyrIOrxObject parents;
        parents.Append(modelFace->GetInterface());
        parents.Append(oldModelEdge->GetInterface());
        parameters->_Journal->ReportCreation(parents, modelEdge->GetInterface(), nullptr);
      }
    }
  }
  return edge;
}
