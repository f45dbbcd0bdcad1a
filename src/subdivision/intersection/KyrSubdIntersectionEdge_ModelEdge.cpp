// The model edge of an intersection edge and the model vertices shared at its ends.

#include "KyrCloneManager.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// The journal kind of a model edge made for an intersection.
constexpr int kIntersectionEdgeCreation = 21;

// Zero and every other value besides 1 and -1 are refused, so an orientation that passes can be
// multiplied with another and still give 1 or -1.
bool IsUnitOrientation(int orientation) { return orientation == 1 || orientation == -1; }

// Gives parameters whose container body is known to be non-null, so callers create cells in it
// without testing again. Outside a session it raises instead of returning null.
KyrSubdParameters* LiveParameters() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_ContainerBody) KyrSubdBlockThrowInternalError();
  return parameters;
}

// The model vertex stored at `index`; an index the table never reached, or a slot left between
// two stored ones, reads null.
KyrVqVertex* VertexAt(const KyrSubdArrayVqVertexP& table, int index) {
  if (index < 0) KyrSubdBlockThrowInternalError(0x20002);
  // A null result has one meaning for the caller, that no model vertex exists yet at this index,
  // whether the table is too short or the slot was skipped.
  return index < table.GetCount() ? table[index] : nullptr;
}

// Stores `vertex` at `index`, the slots skipped on the way reading null.
void StoreVertexAt(KyrSubdArrayVqVertexP& table, int index, KyrVqVertex* vertex) {
  if (index < 0) KyrSubdBlockThrowInternalError(0x20002);
  while (table.GetCount() < index) table.Add(nullptr);
  table[index] = vertex;
}

// Attaches the two engine vertices `a` and `b` to the model vertex of `index`, made (and stored)
// when the table holds none there; the model vertex's point gathers their points on edge curve.
void ShareVertex(KyrSubdBoundingVertex* a, KyrSubdBoundingVertex* b, int index,
                 KyrSubdArrayVqVertexP& table) {
  // The table decides between the two paths: a vertex found at the index is reused, while a null
  // leads to a new one, stored at the end for later calls with the same index.
  KyrVqVertex* model = VertexAt(table, index);
  if (model) {
    // A reused vertex must have a macro point as its geometry, since further points on edge curves
    // are added to it. Other geometry raises before either engine vertex is linked.
    auto* point = dynamic_cast<KyrMacroPoint*>(model->GetGeometry());
    if (!point) KyrSubdBlockThrowInternalError();
    model->LinkOccurence(a);
    model->LinkOccurence(b);
    point->AddPoint(a->RetrievePOEC());
    return;
  }
  KyrSubdParameters* parameters = LiveParameters();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  model = parameters->_ContainerBody->CreateVertexInContainer();
  KyrMacroPoint* point = factory->CreateMacroPoint();
  if (!model || !point) KyrSubdBlockThrowInternalError();
  point->AddPoint(a->RetrievePOEC());
  point->AddPoint(b->RetrievePOEC());
  model->SetGeometry(point, 1);
  model->LinkOccurence(a);
  model->LinkOccurence(b);
  // Storing the vertex is what makes sharing work: a later edge ending at index 5 finds it there
  // and links its own ends to it instead of making a second one.
  StoreVertexAt(table, index, model);
}

}  // namespace

// Makes one model edge for this edge and, when there is one, its paired edge. Neither may have a
// model edge yet. The ends are not handled here; ShareEndVertices does that afterwards and needs
// the model edge made here.
KyrVqEdge* KyrSubdIntersectionEdge::CreateVqEdge(KyrEdgeCurve* curve, short orientation,
                                                 KyrSubdFace* first, KyrSubdFace* second) {
  if (GetClass()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = LiveParameters();
  KyrVqEdge* edge = parameters->_ContainerBody->CreateEdgeInContainer();
  if (!edge) KyrSubdBlockThrowInternalError();
  edge->SetGeometry(curve, orientation);
  edge->LinkOccurence(this);
  // An orientation that is neither 1 nor -1 once the link is made raises 0x20006; by then the
  // model edge already exists in the container body.
  if (!IsUnitOrientation(GetOriVsClass())) KyrSubdBlockThrowInternalError(0x20006);
  if (_Inter) {
    if (_Inter->GetClass()) KyrSubdBlockThrowInternalError();
    edge->LinkOccurence(_Inter);
    if (!IsUnitOrientation(_Inter->GetOriVsClass())) KyrSubdBlockThrowInternalError(0x20006);
  }
  // One flagged edge of the pair is enough, as both stand on the same model edge.
  if (_IsCouplingMergedCrv == KyrSubdBooleanTrue ||
      (_Inter && _Inter->_IsCouplingMergedCrv == KyrSubdBooleanTrue))
    edge->VqSetJunctionStatus(1);
  if (parameters->_Journal && parameters->_JournalMode == 1) {
    KyrListPtrKyrIOrxObject parents;
    KyrListPtrKyrIOrxObject children;
    // A face that is null or has no model face is left out of the parents, so the creation can be
    // reported with one parent or none.
    for (KyrSubdFace* face : {first, second})
      if (face && face->GetVqFace()) parents.Append(face->GetVqFace()->GetInterface());
    children.Append(edge->GetInterface());
    parameters->_Journal->Report(kIntersectionEdgeCreation, parents, children);
  }
  return edge;
}

// Gives both edges of the pair the same model vertices: startIndex serves the two starts and
// endIndex the two ends. The table is kept by the caller and passed again for other edges, which
// is how edges meeting at one index come to share a vertex.
void KyrSubdIntersectionEdge::ShareEndVertices(int startIndex, int endIndex,
                                               KyrSubdArrayVqVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(this) || !IsLive(start) || !IsLive(end) || !IsLive(_Inter))
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* otherStart = _Inter->GetStart();
  KyrSubdBoundingVertex* otherEnd = _Inter->GetEnd();
  if (!IsLive(otherStart) || !IsLive(otherEnd)) KyrSubdBlockThrowInternalError();
  // The four engine vertices must still be without a model vertex, so a second call on the same
  // pair raises here before the table is touched.
  for (KyrSubdBoundingVertex* vertex : {start, end, otherStart, otherEnd})
    if (vertex->GetClass()) KyrSubdBlockThrowInternalError();
  ShareVertex(start, otherStart, startIndex, *vertices);
  // With equal indices, say 2 and 2, the call for the starts stores a vertex at 2 and this one
  // finds it, so the edge closes on a single model vertex.
  ShareVertex(end, otherEnd, endIndex, *vertices);
  auto* edge = dynamic_cast<KyrVqEdge*>(GetClass());
  if (!edge) KyrSubdBlockThrowInternalError();
  // This comes last because the ends have their model vertices only after the two calls above.
  edge->UpdateRefToVertices(this);
}

// The arguments come as sign, status, crossing, all three plain integers, so a swapped pair would
// compile unnoticed.
void KyrSubdIntersectionEdge::SetTopoStatus(int32_t sign, int32_t status, int32_t crossing) {
  _IntersectionSign = sign;
  _TopoStatus = status;
  _IntersectionCrossing = crossing;
}

// A frozen model edge is never changed in place: a new edge would take its place.
KyrVqEdge* KyrSubdIntersectionEdge::ComputeAdequatEdge() {
  auto* edge = dynamic_cast<KyrVqEdge*>(GetClass());
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!edge || !IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  const int curveOrientation = edge->GetGeometryOrientation();
  if (!IsUnitOrientation(curveOrientation)) KyrSubdBlockThrowInternalError();
  const int own = GetOriVsClass();
  // The product tells whether this edge runs along the model edge's curve: -1 against the class
  // and a curve orientation of -1 give 1, the same way. An unset orientation is passed through and
  // never multiplied.
  const int relative = own == KyrSubdBooleanUnset ? KyrSubdBooleanUnset : own * curveOrientation;
  KyrVqCell* first = start->GetClass();
  KyrVqCell* last = end->GetClass();
  if (!first || !last) KyrSubdBlockThrowInternalError();
  KyrVqVertex *edgeStart = nullptr, *edgeEnd = nullptr;
  edge->GetVerticesImpl(&edgeStart, &edgeEnd);
  // Run the same way, start must meet start and end meet end; run the opposite way, they cross
  // over.
  const bool match = (relative == 1 && first == edgeStart && last == edgeEnd) ||
                     (relative == -1 && first == edgeEnd && last == edgeStart);
  // An edge that is not frozen is returned as it is, provided its vertices agree with the ends of
  // this edge; otherwise it raises.
  if (!edge->IsFrozen()) {
    if (!match) KyrSubdBlockThrowInternalError();
    return edge;
  }
  // A new model edge on the frozen one's curve takes its scar state and absorbs it.
  KyrVqEdge* made = LiveParameters()->_ContainerBody->CreateEdgeInContainer();
  if (!made) KyrSubdBlockThrowInternalError();
  // The scar state has to be read before it is overwritten on the old edge two lines below.
  made->SetIsScar(edge->GetIsScar());
  edge->SetReportDone(-1);
  edge->SetIsScar(-1);
  made->SetCurve(edge->GetCurve(), static_cast<short>(curveOrientation));
  made->Merge(edge, nullptr);
  return made;
}

// Copies this edge's own values and its place in the container, but sets no link to the paired
// edge, the side edges or the confusion limits. Clone is the way that follows those links.
KyrSubdOccurence* KyrSubdIntersectionEdge::CloneSelf() {
  auto* clone = new KyrSubdIntersectionEdge;
  clone->SetSupportCurve(GetSupportCurve());
  clone->SetOriVsClass(GetOriVsClass());
  clone->SetSidePositions(BeforVsBefor, BeforVsAfter, AfterVsBefor, AfterVsAfter);
  clone->SetTopoStatus(_IntersectionSign, _TopoStatus, _IntersectionCrossing);
  clone->_InitialOrder = _InitialOrder;
  clone->_ContainerDimension = _ContainerDimension;
  clone->SetHomogenize(_Homogenize);
  clone->_IsCouplingMergedCrv = _IsCouplingMergedCrv;
  if (_Container) {
    // An edge lying on its container just refers to it, whereas one that cuts it is entered in the
    // container's lower-dimension content. With a container, a flag that is neither true nor false
    // raises.
    if (_IsLyingOn == KyrSubdBooleanTrue) {
      clone->SetContainer(_Container);
      clone->SetLyingOn(KyrSubdBooleanTrue);
    } else if (_IsLyingOn == KyrSubdBooleanFalse) {
      _Container->LinkLowerDimContent(clone, 0);
      if (_Homogenize == KyrSubdBooleanTrue) {
        if (auto* face = dynamic_cast<KyrSubdFace*>(_Container)) face->SetHomogenizeMark(1);
      }
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  return clone;
}

// ---- Decomposition graph -----------------------------------------------------------------------

// Before the edge gives its connectors and bars to the graph, the sides it does not know take
// the value of those it knows, on both edges of the pair; its model edge then forgets its
// redundancy reference.
void KyrSubdIntersectionEdge::AddConnectorsAndBars(KyrSubdBoolean flag,
                                                   KyrSubdArrayConnectorP& connectors,
                                                   KyrSubdArrayBarP& bars) {
  // With another flag the positions go to the graph as they stand, unknown sides included.
  if (flag == KyrSubdBooleanFalse) {
    HomogenizePositions();
    if (_Inter) _Inter->HomogenizePositions();
  }
  _AddConnectorsAndBars(&connectors, &bars);
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  model->ResetRedondancyReference();
}

// ---- Duplication ------------------------------------------------------------------------------

KyrSubdOccurence* KyrSubdIntersectionEdge::Clone(KyrCloneManager& manager,
                                                 KyrOrxHashTableWithAssoc& map) {
  if (KyrSubdOccurence* known = KyrSubdOccurence::Clone(manager, map)) return known;
  if (_IsLyingOn != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  auto* clone = new KyrSubdIntersectionEdge;
  // The map must hold the clone before its data is copied, because the links can lead back here.
  // For a pair A and B, copying A clones B, and copying B asks for the clone of A; finding it in
  // the map ends the loop.
  map.Insert(this, clone);
  clone->CopyData(this, manager, map);
  return clone;
}

namespace {

// The clone of a linked occurrence, null when there is none or it gives none.
KyrSubdOccurence* CloneOf(KyrSubdOccurence* object, KyrCloneManager& manager,
                          KyrOrxHashTableWithAssoc& map) {
  return object ? object->Clone(manager, map) : nullptr;
}

}  // namespace

void KyrSubdIntersectionEdge::CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                                       KyrOrxHashTableWithAssoc& map) {
  // This test is what makes the static cast below valid.
  if (!source || source->IsIE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  auto* edge = static_cast<KyrSubdIntersectionEdge*>(source);
  KyrSubdEdge::CopyData(source, manager, map);
  SetSidePositions(edge->BeforVsBefor, edge->BeforVsAfter, edge->AfterVsBefor,
                   edge->AfterVsAfter);
  _IntersectionCrossing = edge->_IntersectionCrossing;
  _IntersectionSign = edge->_IntersectionSign;
  _TopoStatus = edge->_TopoStatus;
  _InitialOrder = edge->_InitialOrder;
  _ContainerDimension = edge->_ContainerDimension;
  SetHomogenize(edge->_Homogenize);
  _IsCouplingMergedCrv = edge->_IsCouplingMergedCrv;
  _NonManifold = edge->_NonManifold;
  _IsDegeneratedCF = edge->_IsDegeneratedCF;
  SetMultiConfused(edge->GetMultiConfused());
  // Lying-on is set without looking at the source's flag, which agrees with Clone, where an edge
  // not lying on its container is refused.
  if (KyrSubdOccurence* container = CloneOf(edge->_Container, manager, map)) {
    SetContainer(container);
    SetLyingOn(KyrSubdBooleanTrue);
  }
  if (KyrSubdOccurence* linked = CloneOf(edge->_Inter, manager, map))
    if (KyrSubdIntersectionEdge* pair = linked->CastToIntersectionEdge()) SetInter(pair);
  if (KyrSubdOccurence* left = CloneOf(edge->_Left, manager, map)) _Left = left->CastToEdge();
  if (KyrSubdOccurence* right = CloneOf(edge->_Right, manager, map)) _Right = right->CastToEdge();
  if (KyrSubdOccurence* flattened = CloneOf(edge->_FlattenedCE, manager, map))
    _FlattenedCE = flattened->CastToConfusedEdge();
  // Each limit keeps its corner number, so one at corner 2 is copied to corner 2. A limit without
  // a container is skipped, and its corner is not filled on the clone.
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* limit = edge->GetConfusionLimit(corner);
    if (!limit || !limit->GetContainer()) continue;
    KyrSubdOccurence* copy = CloneOf(limit, manager, map);
    if (copy && copy->IsCLE() == KyrSubdBooleanTrue)
      CornerSlot(corner) = static_cast<KyrSubdConfusionLimitEdge*>(copy);
  }
}
