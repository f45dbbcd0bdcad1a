// The confused copy of a loop: one confusion limit edge per loop edge, tied to the loop edge by an
// intersection edge, a confused edge and the intersection vertices at its ends. The copy is what
// the engine cuts and rebuilds when a face of one operand lies on a face of the other, so that
// the input loop itself is never touched.

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

bool IsUnit(int value) { return value == 1 || value == -1; }

// Whether the model cells of the loop are copied (1) or reused (any other value).
int DuplicationMode(const KyrSubdParameters& parameters) {
  int mode = -1;
  if (parameters._OperationType == KyrSubdOperationHealing)
    mode = 1;
  else if (parameters._Journal && parameters._JournalMode == 1)
    mode = -1;
  if (parameters._SoftwareConfiguration->GetOrxLevel(
          "Orx_Versionning_IntersectShell_DuplicateLoop") >=
      KyrOrxVersionLevel_IntersectShell_DuplicateLoop)
    mode = 1;
  return mode;
}

KyrVqFace* ModelFaceOf(KyrSubdOccurence* face) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  auto* model = dynamic_cast<KyrVqFace*>(face->GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

}  // namespace

KyrSubdConfusedLoop* KyrVqLoop::Duplicate(KyrSubdBoolean side, KyrSubdArrayVqVertexP* oldVertices,
                                          KyrSubdArrayVqVertexP* newVertices,
                                          KyrSubdArrayVqEdgeP* oldEdges,
                                          KyrSubdArrayVqEdgeP* newEdges) {
  if (!oldVertices || !newVertices || !oldEdges || !newEdges) KyrSubdBlockThrowInternalError();
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrGeoFactory* factory = ::GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!factory || !parameters || !parameters->_SoftwareConfiguration)
    KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  KyrOrxJournalList* journal = parameters->_Journal;
  KyrVqBody* body = parameters->_ContainerBody;
  const int mode = DuplicationMode(*parameters);
  const bool reported = journal && parameters->_JournalMode == 1;

  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdge();

  // The shell across which adjacent faces are found for the journal.
  KyrVqShell* shell = nullptr;
  if (IsConfusedLoop() != KyrSubdBooleanTrue) {
    KyrSubdBoundingFace* face = RetrieveFace();
    KyrSubdOccurence* checked = face;
    if (!face || !KyrSubdOccurence::IsLive(checked)) KyrSubdBlockThrowInternalError();
    KyrVqShell* one = nullptr;
    KyrVqShell* two = nullptr;
    checked->RetrieveShells(one, two);
    shell = one ? one : two;
    if (!shell) KyrSubdBlockThrowInternalError();
  }

  auto* copy = new KyrSubdConfusedLoop(GetContainer());
  copy->SetLocation(GetLocation());

  try {
    KyrSubdIntersectionVertex* firstVertex = nullptr;
    KyrSubdIntersectionVertex* carried = nullptr;
    // The far ends of the previous limit and intersection edge wait for the model vertex of
    // the next corner, and the far ends of the last ones for the first corner's.
    KyrVqVertex* firstModel = nullptr;
    KyrSubdBoundingVertex* farEnds[2] = {nullptr, nullptr};
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (!IsUnit(side)) KyrSubdBlockThrowInternalError(0x20006);
      const int o = edge->GetOriVsEdgeDomain();
      auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
      KyrSubdBoundingVertex* v1 = edge->GetStart();
      KyrSubdBoundingVertex* v2 = edge->GetEnd();
      KyrSubdOccurence* l1 = v1;
      KyrSubdOccurence* l2 = v2;
      if (!KyrSubdOccurence::IsLive(l1) || !KyrSubdOccurence::IsLive(l2))
        KyrSubdBlockThrowInternalError();
      auto* c1 = dynamic_cast<KyrVqVertex*>(v1->GetClass());
      auto* c2 = dynamic_cast<KyrVqVertex*>(v2->GetClass());
      if (!model || !c1 || !c2) KyrSubdBlockThrowInternalError();
      KyrPointOnEdgeCurve* p1 = v1->RetrievePOEC();
      KyrPointOnEdgeCurve* p2 = v2->RetrievePOEC();
      KyrPCurve* pcurve = edge->RetrievePCurve();

      auto* limit = new KyrSubdConfusionLimitEdge(pcurve, p1, p2);
      auto* inter = new KyrSubdIntersectionEdge(pcurve, p1, p2);
      inter->SetTopoStatus(side == KyrSubdBooleanTrue ? 3 : 4, -1, 5);
      // The ends of the intersection edge are twinned later (a limit edge flattened onto it)
      // and record multi-confusions: they hold twin data from the start, as the ends of every
      // intersection edge paired with a confused edge do.
      inter->GetStart()->CreateTwinData();
      inter->GetEnd()->CreateTwinData();

      KyrPointOnEdgeCurve* q1 = nullptr;
      KyrPointOnEdgeCurve* q2 = nullptr;
      KyrVqVertex* placed = nullptr;
      int k1 = 0, k2 = 0;
      KyrSubdBoundingVertex* x1 = nullptr;
      KyrSubdBoundingVertex* x2 = nullptr;
      if (o == 1) {
        q1 = p1, q2 = p2, placed = c1, k1 = 1, k2 = 2;
        x1 = inter->GetStart(), x2 = limit->GetStart();
      } else if (o == -1) {
        q1 = p2, q2 = p1, placed = c2, k1 = 2, k2 = 1;
        x1 = inter->GetEnd(), x2 = limit->GetEnd();
      } else {
        KyrSubdBlockThrowInternalError(0x20006);
      }

      auto* iv1 = new KyrSubdIntersectionVertex();
      iv1->SetCuttingData(q1, pcurve, 5, k1, KyrSubdBooleanFalse);
      iv1->SetPositions(4, 4, 4, 4);
      if (edge == first) firstVertex = iv1;
      auto* iv2 = new KyrSubdIntersectionVertex();
      iv2->SetCuttingData(q2, pcurve, 5, k2, KyrSubdBooleanFalse);
      iv2->SetPositions(4, 4, 4, 4);
      KyrSubdIntersectionVertex* a = o == 1 ? iv1 : iv2;
      KyrSubdIntersectionVertex* b = o == 1 ? iv2 : iv1;

      // The model vertex of the copy at the first end.
      if (iv1->GetClass()) KyrSubdBlockThrowInternalError();
      KyrVqVertex* vertex = placed;
      if (mode == 1) {
        const int at = oldVertices->Find(placed);
        if (at >= 0) {
          vertex = (*newVertices)[at];
        } else {
          if (!body) KyrSubdBlockThrowInternalError();
          vertex = body->CreateVertexInContainer();
          KyrMacroPoint* point = factory->CreateMacroPoint();
          if (!vertex || !point) KyrSubdBlockThrowInternalError();
          point->AddPoint(q1);
          vertex->SetGeometry(point, 1);
          // With vertices reported, the copy is traced to the corner it stands for, as the
          // copied edges are to theirs.
          if (reported && parameters->_ReportMode == 1) {
            KyrListPtrKyrIOrxObject inputs;
            inputs.Append(placed->GetInterface());
            KyrListPtrKyrIOrxObject outputs;
            outputs.Append(vertex->GetInterface());
            journal->Report(21, inputs, outputs);
          }
          oldVertices->Add(placed);
          newVertices->Add(vertex);
        }
      }
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertex->LinkOccurence(iv1);
      vertex->LinkOccurence(x1);
      vertex->LinkOccurence(x2);
      if (edge == first) firstModel = vertex;
      for (KyrSubdBoundingVertex* end : farEnds)
        if (end) vertex->LinkOccurence(end);
      farEnds[0] = o == 1 ? inter->GetEnd() : inter->GetStart();
      farEnds[1] = o == 1 ? limit->GetEnd() : limit->GetStart();

      auto* confused = new KyrSubdConfusedEdge();
      confused->CreateLimitVertices(pcurve, a, b, KyrSubdBooleanTrue);
      confused->GetStart()->SetSupportPoint(a->GetSupportPoint());
      confused->GetEnd()->SetSupportPoint(b->GetSupportPoint());

      // The model edge of the copy, and the limit of an earlier duplication of it in this loop.
      KyrVqEdge* copied = model;
      KyrSubdBoundingEdge* twin = nullptr;
      const int known = mode == 1 ? oldEdges->Find(model) : -1;
      if (mode != 1) {
        twin = model->AlreadyDuplicated(this);
      } else if (known >= 0) {
        copied = (*newEdges)[known];
        if (!copied) KyrSubdBlockThrowInternalError();
        twin = copied->AlreadyDuplicated(this);
        KyrSubdOccurence* checked = twin;
        if (!KyrSubdOccurence::IsLive(checked)) KyrSubdBlockThrowInternalError();
      } else {
        short orientation = 2;
        KyrEdgeCurve* curve = edge->RetrieveEdgeCurve(&orientation);
        if (!body) KyrSubdBlockThrowInternalError();
        copied = body->CreateEdgeInContainer();
        if (!copied) KyrSubdBlockThrowInternalError();
        copied->SetGeometry(curve, orientation);
        copied->VqSetJunctionStatus(model->GetJunctionStatus());
        copied->DuplicateSharpnessData(model, 0);
        if (reported) {
          KyrListPtrKyrIOrxObject inputs;
          auto* onCurve = dynamic_cast<KyrSubdEdgeCurve*>(edge);
          KyrSubdEdge* adjacent = shell && onCurve ? onCurve->GetAdjacentEdge(shell, 1) : nullptr;
          if (adjacent) {
            inputs.Append(ModelFaceOf(edge->RetrieveFace())->GetInterface());
            inputs.Append(ModelFaceOf(adjacent->RetrieveFace())->GetInterface());
          } else {
            inputs.Append(model->GetInterface());
          }
          KyrListPtrKyrIOrxObject outputs;
          outputs.Append(copied->GetInterface());
          journal->Report(21, inputs, outputs);
        }
        oldEdges->Add(model);
        newEdges->Add(copied);
      }

      copied->LinkOccurence(confused);
      confused->SetOriVsClass(edge->GetOriVsClass());
      confused->LinkConfusedEdge(inter, KyrSubdBooleanTrue);
      // The intersection edge lies in its confused edge, not in a face: container dimension 0.
      inter->SetContainerDimension(0);

      const int material = edge->RetrieveOriVsMaterial();
      const int product = material == 2 || side == 2 ? 2 : material * side;
      const int corner = KyrSubdOrientationPairToCorner(static_cast<KyrSubdBoolean>(material),
                                                        static_cast<KyrSubdBoolean>(product));
      limit->SetOriVsClass(inter->GetOriVsClass());
      inter->AttachConfusionLimit(corner, limit, KyrSubdBooleanTrue);
      copy->LinkBoundary(limit, static_cast<KyrSubdBoolean>(o));

      edge->LinkIsoDimContent(confused, 0);
      v1->LinkIsoDimContent(a, 0);
      v2->LinkIsoDimContent(b, 0);
      const int ceMaterial = confused->RetrieveOriVsMaterial();
      const int ieMaterial = inter->RetrieveOriVsMaterial();
      a->ReorderConfusionLimits(ceMaterial, ieMaterial);
      b->ReorderConfusionLimits(ceMaterial, ieMaterial);

      // One intersection vertex per corner of the loop.
      KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
      if (edge != first) {
        KyrSubdOccurence* held = carried;
        if (!KyrSubdOccurence::IsLive(held)) KyrSubdBlockThrowInternalError();
        iv1->AbsorbAndDiscard(configuration, carried);
      }
      carried = nullptr;
      if (next && next != first) {
        carried = iv2;
      } else {
        KyrSubdOccurence* held = firstVertex;
        if (!KyrSubdOccurence::IsLive(held)) KyrSubdBlockThrowInternalError();
        firstVertex->AbsorbAndDiscard(configuration, iv2);
      }

      if (twin) {
        auto* earlier = twin->CastToCLE();
        if (!earlier) KyrSubdBlockThrowInternalError();
        limit->SetInternalAdjacent(earlier);
      }
      if (!next || next == first) {
        if (!firstModel) KyrSubdBlockThrowInternalError();
        for (KyrSubdBoundingVertex* end : farEnds) firstModel->LinkOccurence(end);
        break;
      }
      edge = next;
    }
    copy->Close();
  } catch (const KyrError&) {
    auto* holder = new KyrSubdConfusedFace(RetrieveSurface());
    holder->AddExternalLoop(copy, static_cast<short>(side));
    holder->Isolate();
    KyrSubdOccurence* collected = holder;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    throw;
  }
  return copy;
}
