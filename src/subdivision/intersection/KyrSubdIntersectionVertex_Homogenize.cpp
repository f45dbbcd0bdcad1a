// Homogenisation and report operations of the intersection vertex: two vertices found at one
// point are made to agree (multi-confusion, unknown sides, flattening of the carrier, merge of
// the model vertices that their projections stand on), and the queries that the homogenisation
// table and the reports walk.

#include <cstddef>

#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

KyrReadOnce<int> gDegeneratedFaceContact;

// The level from which two homogenised vertices of a compatible operation always flatten their
// carrier: the level forced for the name, else the exported constant.
int DegeneratedFaceContactThreshold() {
  return gDegeneratedFaceContact.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_DegeneratedFaceContact");
    return forced != -2 ? forced : KyrOrxVersionLevel_Compatible_DegeneratedFaceContact;
  });
}

bool IsLiveVertex(const KyrSubdOccurence* occurrence) {
  return KyrSubdOccurence::IsLive(occurrence);
}

// The vertex's first live link among InterLink, start and end bounding links gets the state: the
// InterLink directly, a bounding link through its own propagation.
void SpreadMultiConfused(KyrSubdIntersectionVertex* v) {
  v->SetMultiConfused(KyrSubdBooleanTrue);
  v->SetPositions(4, 4, 4, 4);
  if (KyrSubdVertex* twin = v->GetInterLink())
    twin->SetMultiConfused(KyrSubdBooleanTrue);
  else if (KyrSubdVertex* start = v->GetBoundingLink(1))
    start->PropagateMultiConfused(KyrSubdBooleanTrue);
  else if (KyrSubdVertex* end = v->GetBoundingLink(-1))
    end->PropagateMultiConfused(KyrSubdBooleanTrue);
}

// The edge that carries `v` for the flattening decision: its twin's carrier, else the edge of a
// bounding link.
KyrSubdEdge* CarrierForFlattening(KyrSubdIntersectionVertex* v) {
  if (KyrSubdVertex* twin = v->GetInterLink()) {
    KyrSubdIntersectionVertex* inter = twin->CastToIntersectionVertex();
    return inter ? inter->GetCarrier() : nullptr;
  }
  for (int side : {1, -1})
    if (KyrSubdVertex* link = v->GetBoundingLink(side))
      if (KyrSubdBoundingVertex* bounding = link->CastToBoundingVertex())
        return bounding->GetEdge();
  return nullptr;
}

// The bounding vertex that the projection of `v` stands on: through the first confused edge at
// v's corners that has a projection result, the result edge's extremity matching the limit
// bound to v. Null when there is none.
KyrSubdBoundingVertex* ProjectedBoundingVertex(KyrSubdIntersectionVertex* v) {
  KyrSubdArrayEdgeP confused;
  v->CollectConfusedEdges(&confused);
  for (int i = 0; i < confused.GetCount(); ++i) {
    KyrSubdConfusedEdge* edge = confused[i] ? confused[i]->CastToConfusedEdge() : nullptr;
    if (!edge) continue;
    KyrSubdIntersectionEdge* result = edge->GetProjectionResultEdge();
    if (!result) continue;
    KyrSubdConfusionLimitVertex* limit = nullptr;
    for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
      auto* candidate = end && end->IsCLV() == KyrSubdBooleanTrue
                            ? static_cast<KyrSubdConfusionLimitVertex*>(end)
                            : nullptr;
      if (candidate && candidate->GetLimit() == v) {
        limit = candidate;
        break;
      }
    }
    if (!limit) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* projected = limit->RetrieveCorrespondingVertex(result);
    if (!IsLiveVertex(projected)) KyrSubdBlockThrowInternalError();
    return projected;
  }
  return nullptr;
}

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

int OperationKind(const KyrSubdParameters* parameters) {
  return parameters ? static_cast<int>(parameters->_OperationType) : -1;
}

KyrVqCell* ClassOf(KyrSubdOccurence* occurrence) {
  return occurrence ? occurrence->GetClass() : nullptr;
}

}  // namespace

// ---- Homogenisation of two vertices at one point ------------------------------------------------

void KyrSubdIntersectionVertex::HomogenizeVsVertex(KyrSubdIntersectionVertex* a,
                                                   KyrSubdIntersectionVertex* b) {
  if (!IsLiveVertex(a) || !IsLiveVertex(b)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  const int level = LevelOf("Orx_Versionning_Compatible_DegeneratedFaceContact");
  const int kind = OperationKind(parameters);

  SpreadMultiConfused(a);
  SpreadMultiConfused(b);
  KyrSubdEdge* carrier = CarrierForFlattening(b);

  bool flatten = true;
  if (level < DegeneratedFaceContactThreshold() && kind == KyrSubdOperationCompatible) {
    // Two vertices of a compatible operation whose carrier and twin container stand for the same
    // model cell touch without flattening anything.
    KyrVqCell* carrierCell = nullptr;
    KyrSubdFace* carrierFace = nullptr;
    if (a->GetInterLink() && carrier) {
      carrierCell = carrier->GetClass();
      carrierFace = carrier->RetrieveContainerFace(nullptr);
    }
    KyrSubdVertex* twin = b->GetInterLink();
    KyrVqCell* containerCell = twin ? ClassOf(twin->GetContainer()) : nullptr;
    if (carrierCell == containerCell) {
      flatten = false;
    } else if (carrierFace && carrierFace->GetLowerDimContentsCount() == 0) {
      KyrVqLoop* loop = carrier->ReturnLoop();
      flatten = loop && loop->GetLocation(nullptr) != 2;
    }
  }
  if (flatten && carrier) carrier->SetFlattenedContainerFace(KyrSubdBooleanTrue);
  MergeCellsAfterHomogenization(a, b);
}

// The projections of the two vertices stand on bounding vertices of other model cells; their
// model vertices become one unless a lay-down with a large gap finds them far apart.
void KyrSubdIntersectionVertex::MergeCellsAfterHomogenization(KyrSubdIntersectionVertex* a,
                                                              KyrSubdIntersectionVertex* b) {
  if (!IsLiveVertex(b)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* projectedA = ProjectedBoundingVertex(a);
  KyrSubdBoundingVertex* projectedB = ProjectedBoundingVertex(b);
  if (!projectedA || !projectedB) return;
  KyrSubdIntersectionVertex* twinA = projectedA->GetTwinInter();
  KyrSubdIntersectionVertex* twinB = projectedB->GetTwinInter();
  if (!twinA || !twinB) return;
  KyrSubdOccurence* containerA = twinA->GetContainer();
  KyrSubdOccurence* containerB = twinB->GetContainer();
  if (!IsLiveVertex(containerA) || !IsLiveVertex(containerB)) return;
  if (containerA->GetClass() == containerB->GetClass()) return;
  KyrSubdEdge* carrierA = twinA->GetCarrier();
  KyrVqCell* modelEdge = carrierA ? carrierA->GetClass() : nullptr;
  if (twinB->FindOccurrenceOfCell(modelEdge)) return;

  KyrVqVertex* first = projectedA->GetVqVertex();
  KyrVqVertex* second = projectedB->GetVqVertex();
  if (!first || !second) KyrSubdBlockThrowInternalError();
  if (first != second) {
    KyrSubdParameters* parameters = SessionParameters();
    const double r = GetFactoryResolution();
    bool apart = false;
    if (OperationKind(parameters) == KyrSubdOperationPosage &&
        parameters->_MinimalGap > 100.0 * r) {
      KyrMathPoint pa, pb;
      if (KyrError* error = projectedA->GetMathPoint(pa))
        KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
      if (KyrError* error = projectedB->GetMathPoint(pb))
        KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
      const double dx = pa.GetX() - pb.GetX(), dy = pa.GetY() - pb.GetY(),
                   dz = pa.GetZ() - pb.GetZ();
      apart = dx * dx + dy * dy + dz * dz > 10000.0 * r * r;
    }
    if (!apart) first->Merge(second, KyrSubdSession::SafeGetConfig());
  }
  first->PropagateMultiConfusedOnCutting(KyrSubdBooleanTrue);
}

void KyrSubdIntersectionVertex::PropagateMultiConfusedIfApart(KyrSubdIntersectionVertex* a,
                                                              KyrSubdIntersectionVertex* b) {
  if (!IsLiveVertex(b)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* projectedA = ProjectedBoundingVertex(a);
  KyrSubdBoundingVertex* projectedB = ProjectedBoundingVertex(b);
  KyrSubdIntersectionVertex* twinA = projectedA ? projectedA->GetTwinInter() : nullptr;
  KyrSubdIntersectionVertex* twinB = projectedB ? projectedB->GetTwinInter() : nullptr;
  if (!twinA || !twinB) return;
  KyrSubdEdge* carrierA = twinA->GetCarrier();
  if (!IsLiveVertex(carrierA)) KyrSubdBlockThrowInternalError();
  if (twinB->FindOccurrenceOfCell(carrierA->GetClass())) return;
  if (!a->GetVqVertex()) KyrSubdBlockThrowInternalError();
  a->GetVqVertex()->PropagateMultiConfusedOnCutting(KyrSubdBooleanTrue);
}

// ---- Queries ------------------------------------------------------------------------------------

int KyrSubdIntersectionVertex::GetCornerPattern(KyrSubdIntersectionVertex* v) {
  if (!v) KyrSubdBlockThrowInternalError();
  const auto live = [v](int corner) { return v->GetSetConfusionLimit(corner) != nullptr; };
  if (!live(3)) return 3;
  if (!live(2)) return 2;
  if (!live(1)) return 1;
  return live(0) ? 4 : 0;
}

void KyrSubdIntersectionVertex::CollectLinkedEdges(KyrSubdIntersectionVertex* v,
                                                   KyrSubdArrayEdgeP* edges) {
  if (!v || !edges) KyrSubdBlockThrowInternalError();
  const auto add = [edges](KyrSubdEdge* edge) {
    if (edge && edges->Find(edge) < 0) edges->Add(edge);
  };
  for (int side : {1, -1})
    if (KyrSubdVertex* link = v->GetBoundingLink(side))
      if (KyrSubdBoundingVertex* bounding = link->CastToBoundingVertex()) add(bounding->GetEdge());
  for (int corner : {2, 3, 1, 0})
    if (KyrSubdConfusionLimitVertex* limit = v->GetSetConfusionLimit(corner)) add(limit->GetEdge());
}

void KyrSubdIntersectionVertex::CollectLinkedEdgesOfModelVertex(KyrSubdIntersectionVertex* v,
                                                                KyrSubdArrayEdgeP* edges) {
  if (!v || !edges) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = v->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* inter = occurrence->CastToIntersectionVertex())
      CollectLinkedEdges(inter, edges);
  }
}

void KyrSubdIntersectionVertex::CollectSiblingsTouching(KyrSubdIntersectionVertex* v,
                                                        KyrSubdEdge* e,
                                                        KyrSubdArrayIntersectionVertexP* out) {
  if (!v || !v->GetVqVertex() || !out) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemVertexP& occurrences = v->GetVqVertex()->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    KyrSubdIntersectionVertex* w = occurrence ? occurrence->CastToIntersectionVertex() : nullptr;
    if (!w || w == v) continue;
    if (!IsLiveVertex(w)) KyrSubdBlockThrowInternalError();
    if (w->GetContainerDimension() == 2) continue;
    if (w->RetrieveContactOn(e) && out->Find(w) < 0) out->Add(w);
  }
}

// ---- Members that wait for later stages ---------------------------------------------------------

// A confused edge and an intersection edge with the same two end model vertices stand for one
// stretch: the twins of the intersection edge and of the confused edge's projection result,
// when they lie in one face, are homogenised there.
void KyrSubdIntersectionVertex::MarkConfusedPairsForHomogenization(KyrSubdIntersectionVertex*,
                                                                   KyrSubdArrayEdgeP* confused,
                                                                   KyrSubdArrayEdgeP* inters) {
  if (!confused || !inters) KyrSubdBlockThrowInternalError();
  const auto boundModel = [](KyrSubdConfusedEdge* e, int side) -> KyrVqVertex* {
    KyrSubdIntersectionVertex* bound = e->GetExtremityLimit(side);
    if (!bound) KyrSubdBlockThrowInternalError();
    return bound->GetVqVertex();
  };
  for (int i = 0; i < confused->GetCount(); ++i) {
    KyrSubdEdge* entry = (*confused)[i];
    if (!entry) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* e = entry->CastToConfusedEdge();
    if (!e) continue;
    KyrVqVertex* first = boundModel(e, 1);
    KyrVqVertex* second = boundModel(e, -1);
    for (int j = 0; j < inters->GetCount(); ++j) {
      KyrSubdEdge* f = (*inters)[j];
      if (!f) KyrSubdBlockThrowInternalError();
      KyrVqCell* fStart = f->GetStartClass();
      KyrVqCell* fEnd = f->GetEndClass();
      const bool sameEnds =
          (fStart == first && fEnd == second) || (fStart == second && fEnd == first);
      if (!sameEnds) continue;
      KyrSubdIntersectionEdge* g = f->GetInter();
      KyrSubdIntersectionEdge* projected = e->GetProjectionResultEdge();
      KyrSubdIntersectionEdge* gProjected = projected ? projected->GetInter() : nullptr;
      if (!g || !gProjected) continue;
      KyrSubdOccurence* container = g->_Container;
      if (!container || container != gProjected->_Container ||
          container->IsFace() != KyrSubdBooleanTrue)
        continue;
      gProjected->SetHomogenize(KyrSubdBooleanTrue);
      g->SetHomogenize(KyrSubdBooleanTrue);
      static_cast<KyrSubdFace*>(container)->SetHomogenizeMark(1);
    }
  }
}

KyrSubdHomogenizationInterval* KyrSubdIntersectionVertex::HomogenizeWithReport(
    KyrSubdIntersectionVertex* v, KyrSubdEdgeCurveComputation* computation,
    KyrSubdIntersectionVertex* w, KyrSubdHomogenizationTable* table,
    KyrSubdHomogenizationTable* limits, KyrSubdArrayIntersectionVertexP* reports, int& status) {
  if (!IsLiveVertex(w) || !table || !limits || !v) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = table->GetReferenceEdge();
  KyrSubdEdge* limitEdge = limits->GetReferenceEdge();
  KyrSubdIntersectionVertex* redundant = nullptr;
  KyrSubdHomogenizationInterval* second = nullptr;
  KyrSubdBoolean cuts = KyrSubdBooleanFalse;
  HomogenizeCuttings(v, computation, edge, limitEdge, limits, table, reports, redundant, second,
                     cuts, -1);
  if (cuts == KyrSubdBooleanTrue) {
    // The probe cuts the table: the report made for it goes again.
    status = 1;
    KyrSubdIntersectionVertex* report = v->FindReportOnEdge(edge);
    if (!IsLiveVertex(report)) KyrSubdBlockThrowInternalError();
    if (computation && !computation->GetComputedEdgeCurve()) KyrSubdBlockThrowInternalError();
    report->Isolate();
    KyrSubdOccurence* dead = report;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    return second;
  }
  if (cuts != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x20006);
  status = -1;
  if (redundant && second) KyrSubdBlockThrowInternalError();
  if (redundant) return second;
  for (KyrSubdIntersectionVertex* member = v->GetReport(); member && member != v;
       member = member->GetReport()) {
    if (member == w) return second;
  }
  KyrSubdIntersectionVertex* report = v->FindReportOnEdge(edge);
  if (!IsLiveVertex(report)) KyrSubdBlockThrowInternalError();
  // The other side: w homogenised against the tables in the other roles.
  KyrSubdIntersectionVertex* otherFound = nullptr;
  KyrSubdHomogenizationInterval* otherConfusion = nullptr;
  KyrSubdBoolean otherCuts = KyrSubdBooleanFalse;
  HomogenizeCuttings(w, computation, limitEdge, edge, table, limits, reports, otherFound,
                     otherConfusion, otherCuts, 1);
  if (!v->GetVqVertex()) KyrSubdBlockThrowInternalError();
  if (!second) {
    // Without confusion interval on this side the other side may find none either.
    if (otherFound) KyrSubdBlockThrowInternalError();
    if (otherCuts == KyrSubdBooleanTrue && otherConfusion) KyrSubdBlockThrowInternalError();
  } else {
    if (otherConfusion) KyrSubdBlockThrowInternalError();
    if (otherCuts == KyrSubdBooleanTrue && IsLiveVertex(otherFound))
      KyrSubdBlockThrowInternalError();
    MarkTangentPairsWith(v, report, -1);
  }
  return second;
}

// The session's callback chooses among `vertices`; each choice comes with the value the callback
// leaves in the word that all the calls share.
void KyrSubdIntersectionVertex::SelectByCallback(void* context,
                                                 KyrSubdArrayIntersectionVertexP* vertices,
                                                 KyrSubdOccurence* occurrence, KyrSubdEdge* edge,
                                                 KyrSubdArrayIntersectionVertexP* chosen,
                                                 KyrRawCollint* values) {
  if (!vertices || !IsLiveVertex(occurrence) || !IsLiveVertex(edge) || !chosen || !values)
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  if (!parameters || !parameters->_SelectionCallback) KyrSubdBlockThrowInternalError();
  int word = 0;
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrSubdIntersectionVertex* v = (*vertices)[i];
    if (!v) KyrSubdBlockThrowInternalError();
    if (parameters->_SelectionCallback(context, v, edge, occurrence, &word) == 1) {
      chosen->Add(v);
      values->Append(word);
    }
  }
}

namespace {

// The vertices deposited at a point of `model` on `neighbour` (the deposit adds their points to
// the model vertex's point set), registered with the model vertex and linked where they lie; the
// first one is reported onto the other edge-curve uses of the neighbour's model edge, whose loops
// are marked touched.
void DepositOnNeighbour(KyrVqVertex* model, const KyrMathPoint& point, KyrSubdEdge* neighbour) {
  KyrSubdArrayOccurenceP deposited;
  neighbour->Deposit(point, model, KyrSubdBooleanFalse, GetFactoryResolution(), KyrSubdBooleanTrue,
                     deposited);
  if (deposited.GetCount() == 0) return;
  for (int i = 0; i < deposited.GetCount(); ++i) {
    KyrSubdIntersectionVertex* made =
        deposited[i] ? deposited[i]->CastToIntersectionVertex() : nullptr;
    if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError();
    model->LinkOccurence(made);
    made->LinkOnEdgeByKind(neighbour);
  }
  KyrSubdIntersectionVertex* first = deposited[0]->CastToIntersectionVertex();
  KyrSubdBoundingEdge* carrier = neighbour->CastToBoundingEdge();
  KyrVqEdge* edge = neighbour->GetVqEdge();
  if (!carrier || !edge) return;
  KyrSubdArrayMemEdgeP& uses = edge->GetSubdEdges();
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdEdge* use = uses[i];
    if (!use) KyrSubdBlockThrowInternalError();
    if (use == neighbour || use->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdBoundingEdge* other = use->CastToBoundingEdge();
    if (!other) KyrSubdBlockThrowInternalError();
    other->ReportOnEdgeCurve(first, carrier);
    if (KyrVqLoop* loop = use->ReturnLoop()) loop->SetTouched(true);
  }
}

}  // namespace

// Only a vertex inside an edge curve with at most two cuttings reaches the neighbouring edges:
// the previous edge of its edge domain and the next one of an outer loop, each when it holds
// neither the vertex's model vertex nor a confusion. A platform error met there is answered, and
// the deposits made before it stay.
KyrError* KyrSubdIntersectionVertex::DepositOnNeighbourEdges(KyrSubdIntersectionVertex* v) {
  if (!v || !SessionParameters()) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = v->GetContainer();
  KyrSubdEdge* carrier = container ? container->CastToEdge() : nullptr;
  if (!carrier || carrier->IsEC() != KyrSubdBooleanTrue || carrier->GetLowerDimContentsCount() > 2)
    return nullptr;
  try {
    KyrSubdBoundingEdge* bounding = carrier->CastToBoundingEdge();
    if (!bounding) KyrSubdBlockThrowInternalError();
    KyrVqLoop* loop = carrier->ReturnLoop();
    KyrSubdEdge* next =
        loop && loop->GetLocation() == 2 ? bounding->GetNextInEdgeDomain() : nullptr;
    for (KyrSubdEdge* neighbour :
         {static_cast<KyrSubdEdge*>(bounding->GetPreviousInEdgeDomain()), next}) {
      if (!neighbour) continue;
      if (neighbour->GetClassInLowerDimContents(v->GetVqVertex()) != -1) continue;
      if (neighbour->GetIsoDimContentsCount() > 0) continue;
      KyrVqVertex* model = v->GetVqVertex();
      if (!model) KyrSubdBlockThrowInternalError();
      KyrMathPoint point;
      if (KyrError* error = v->GetMathPoint(point))
        KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
      DepositOnNeighbour(model, point, neighbour);
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    return error.Clone();
  }
  return nullptr;
}

void KyrSubdIntersectionVertex::ForgetHomogenizeLevels() { gDegeneratedFaceContact.Forget(); }
