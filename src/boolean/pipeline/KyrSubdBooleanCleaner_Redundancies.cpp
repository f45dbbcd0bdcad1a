// Redundant cuttings left on model edges and vertices, an intersection vertex moved onto an edge
// end, and the face choices of trims and fast runs.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxMode.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
// The edge curves that carry the confused edges of the cuttings of `edge`.
void CollectConfusionCarriers(KyrVqEdge* edge, std::vector<KyrSubdEdgeCurve*>& carriers) {
  KyrSubdArrayEdgeP cuttings;
  KyrSubdSplitEdgeCollectCuttingEdges(edge, cuttings, 0);
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    KyrSubdEdge* cutting = cuttings[i];
    KyrSubdEdge* confused = cutting ? cutting->GetConfusedEdge() : nullptr;
    if (!confused) continue;
    KyrSubdOccurence* container = confused->HasContainer();
    KyrSubdEdgeCurve* curve =
        KyrSubdOccurence::IsLive(container) ? container->CastToEdgeCurve() : nullptr;
    if (!curve) KyrSubdBlockThrowInternalError();
    carriers.push_back(curve);
  }
}
}  // namespace

// Runs in a session of its own. The plain engine edges that lie in a container and carry no
// confusion duplicate the cuttings: they go; the confusions of the cuttings are homogenised
// against the bounding edges of the shell.
void KyrSubdBooleanOperators::EliminateCuttingRedondancies(KyrEdge* edge, KyrShell* shell) {
  if (!edge || !shell) KyrSubdBlockThrowInternalError();
  auto* session = new KyrSubdSession(KyrSubdBooleanFalse, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  auto close = [&](KyrError* error) {
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(error);
    delete session;
    delete ownCollector;  // empties it
  };
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqShell || !vqEdge) KyrSubdBlockThrowInternalError();
    parameters->_CurrentShell = vqShell;
    std::vector<KyrSubdEdgeCurve*> carriers;
    CollectConfusionCarriers(vqEdge, carriers);
    KyrSubdArrayEdgeP contained;
    KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetSubdEdges();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* occurrence = occurrences[i];
      if (!KyrSubdOccurence::IsLive(occurrence) || !occurrence->HasContainer() ||
          occurrence->GetConfusedEdge())
        continue;
      if (occurrence->IsIE() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      contained.Add(occurrence);
    }
    for (int i = 0; i < contained.GetCount(); ++i) contained[i]->IsolateAndDelete();
    for (KyrSubdEdgeCurve* curve : carriers) {
      auto* border = dynamic_cast<KyrSubdBoundingEdge*>(curve->GetAdjacentEdge(vqShell, 1));
      if (!border) KyrSubdBlockThrowInternalError();
      KyrSubdHomogenizationTable* first = nullptr;
      KyrSubdHomogenizationTable* second = nullptr;
      KyrSubdArrayIntersectionVertexP a(5), b(5), c(5);
      try {
        curve->HomogenizeConfusion(border, nullptr, &first, &second, &a, &b, &c);
      } catch (...) {
        delete first;
        delete second;
        throw;
      }
      // The tables are the call's own.
      delete first;
      delete second;
    }
  } catch (KyrError& error) {
    close(&error);
    throw;
  } catch (...) {
    close(nullptr);
    throw;
  }
  close(nullptr);
}

namespace {
// Gives up `point`, which no occurrence of `vertex` uses any more: it leaves the vertex and,
// when it was unused, its factory.
void GiveUpPoint(KyrVqVertex* vertex, KyrPoint* point) {
  point->AddRef();
  try {
    if (vertex->RemovePointIfUnused(point) == KyrSubdBooleanTrue)
      if (KyrOrxContainer* factory = point->GetContainer()) factory->Remove(point);
  } catch (...) {
    point->Release();
    throw;
  }
  point->Release();
}

// Every occurrence of `vertex` resting on `from` rests on `to`; with `edges`, the model edges of
// those occurrences that start or end on `from` start or end on `to`.
void ReplacePoint(KyrVqVertex* vertex, KyrPoint* from, KyrPoint* to, bool edges) {
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int k = 0; k < occurrences.GetCount(); ++k) {
    KyrSubdVertex* occurrence = occurrences[k];
    if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->GetSupportPoint() != from) continue;
    occurrence->SetSupportPoint(to);
    if (!edges) continue;
    auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(occurrence);
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    KyrVqEdge* model = KyrSubdOccurence::IsLive(edge) ? edge->GetVqEdge() : nullptr;
    if (!model) continue;
    auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(to);
    if (model->GetStartPointOnEdgeCurve() == from) model->SetStartPointOnEdgeCurve(onCurve, 1, 1);
    if (model->GetEndPointOnEdgeCurve() == from) model->SetEndPointOnEdgeCurve(onCurve, 1, 1);
  }
}

void Discard(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}
}  // namespace

// Two occurrences of the vertex in one container (or a vertex occurrence whose container's
// adjacent vertex is the other's container) say the same thing: the second goes when the
// intersection vertices agree, and its point gives way to the first's.
void KyrSubdBooleanOperators::EliminateCuttingRedondancies(KyrVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vqVertex) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  try {
    KyrSubdArrayOccurenceP list;
    KyrSubdSplitEdgeCollectContainedVertices(vqVertex, list);
    for (int i = 0; i < list.GetCount(); ++i) {
      for (int j = 0; j < list.GetCount(); ++j) {
        if (j == i || !list[i] || !list[j]) continue;
        KyrSubdOccurence* first = list[i];
        KyrSubdOccurence* second = list[j];
        KyrSubdOccurence* container = first->HasContainer();
        KyrSubdOccurence* other = second->HasContainer();
        bool redundant = other == container;
        if (!redundant && second->GetDimension() == 0) {
          if (!KyrSubdOccurence::IsLive(other)) KyrSubdBlockThrowInternalError();
          auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(other);
          redundant = bounding && bounding->GetAdjacentVertex() == container;
        }
        if (!redundant) continue;
        auto* kept = dynamic_cast<KyrSubdVertex*>(first);
        auto* dropped = dynamic_cast<KyrSubdVertex*>(second);
        if (!kept || !dropped) KyrSubdBlockThrowInternalError();
        if (first->GetDimension() != 2) {
          KyrPoint* keptPoint = kept->GetSupportPoint();
          KyrPoint* droppedPoint = dropped->GetSupportPoint();
          KyrSubdIntersectionVertex* a = first->CastToIntersectionVertex();
          KyrSubdIntersectionVertex* b = second->CastToIntersectionVertex();
          if (!a || !b) KyrSubdBlockThrowInternalError();
          // The other edge curve case needs the dropped vertex's adjacent vertex alive.
          auto* onKept = dynamic_cast<KyrPointOnEdgeCurve*>(keptPoint);
          auto* onDropped = dynamic_cast<KyrPointOnEdgeCurve*>(droppedPoint);
          const bool differ = keptPoint != droppedPoint;
          const bool sameCurve =
              onKept && onDropped && onKept->GetEdgeCurve() == onDropped->GetEdgeCurve();
          if (differ && !sameCurve) {
            auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(other);
            if (!bounding || !KyrSubdOccurence::IsLive(bounding->GetAdjacentVertex()))
              KyrSubdBlockThrowInternalError();
          }
          if (a->EliminateRedundancy(configuration, b) == 2) {
            // The point is held in mode 8 while its vertex goes; an implicit point is made
            // implicit again afterwards.
            const int explicitPoint = droppedPoint ? KyrOrxIsExplicit(*droppedPoint) : 1;
            if (droppedPoint) droppedPoint->SetMode(KyrOrxModeCreation);
            list.RemoveByIndex(j);
            if (j < i) --i;
            --j;
            Discard(second);
            if (droppedPoint && !explicitPoint) droppedPoint->SetMode(KyrOrxModeImplicit);
          }
          if (differ && droppedPoint) {
            if (sameCurve) ReplacePoint(vqVertex, droppedPoint, keptPoint, true);
            GiveUpPoint(vqVertex, droppedPoint);
          }
        } else {
          KyrPoint* keptPoint = kept->RetrievePoint();
          KyrPoint* droppedPoint = dropped->RetrievePoint();
          if (keptPoint != droppedPoint) {
            auto* s1 = dynamic_cast<KyrPointOnSurface*>(keptPoint);
            auto* s2 = dynamic_cast<KyrPointOnSurface*>(droppedPoint);
            if (!s1 || !s2 || s1->GetSurface() != s2->GetSurface())
              KyrSubdBlockThrowInternalError();
            ReplacePoint(vqVertex, droppedPoint, keptPoint, false);
            GiveUpPoint(vqVertex, droppedPoint);
          }
          list.RemoveByIndex(j);
          if (j < i) --i;
          --j;
          Discard(second);
        }
      }
    }
  } catch (KyrError& error) {
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    throw;
  }
}

bool KyrSubdBooleanOperators::EnsureIVOnEdgeExtremity(KyrSubdIntersectionVertex* vertex,
                                                      KyrSubdEdge* edge, KyrVqCell* model) {
  if (!vertex || !edge) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* target = nullptr;
  if (start->GetClass() == model)
    target = start;
  else if (end->GetClass() == model)
    target = end;
  if (!target) return false;
  vertex->MoveOn(target, KyrSubdBooleanTrue, KyrSubdBooleanTrue);
  return true;
}

namespace {

constexpr const char* kAmbiguousKeepRemove = "TopOpInHybOpInvalidKeepRemoveAmbiguous_ERR_6608";
constexpr const char* kOperatorsCatalogue = "KyrTopologicalOperators";

// The engine face of the first oriented face of `shell` that has `shell` on one of its sides.
KyrSubdOccurence* FirstFaceBoundedBy(KyrVqShell* shell) {
  const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    KyrSubdFaceSurface* engine = face ? face->GetSubdFace() : nullptr;
    if (KyrSubdOccurence::IsLive(engine) &&
        engine->IsBoundedByShell(shell, 0) == KyrSubdBooleanTrue)
      return engine;
  }
  return nullptr;
}

// Whether the centre estimate of `vertex` finds a point: its point, unless that is a macro point
// without points, else the support point of one of its engine vertices.
bool HasCentre(KyrVqVertex* vertex) {
  KyrPoint* point = vertex->GetPoint();
  if (!point) return false;
  auto* macro = dynamic_cast<KyrMacroPoint*>(point);
  if (!macro || macro->GetNumberOfPoints() > 0) return true;
  KyrSubdArrayMemVertexP& engine = vertex->GetSubdVertices();
  for (int i = 0; i < engine.GetCount(); ++i) {
    if (!engine[i]) KyrSubdBlockThrowInternalError(0x2000d);
    if (engine[i]->GetSupportPoint()) return true;
  }
  return false;
}

// The face of a shell of `shells` that places the centre of `vertex` inside it or on its
// boundary; null when none.
KyrSubdOccurence* FaceAroundVertex(KyrVqCell* vertex, KyrSubdArrayVqShellP* shells) {
  KyrVqVertex* model = vertex ? vertex->CastToVertex() : nullptr;
  if (!shells || !model) KyrSubdBlockThrowInternalError();
  // The centre must be found: the vertex's point, or the support of one of its engine vertices
  // when its macro point is still empty.
  if (!HasCentre(model)) KyrSubdBlockThrowInternalError();
  KyrMathPoint centre;
  model->EstimateCenter(centre);
  for (int i = 0; i < shells->GetCount(); ++i) {
    KyrVqShell* shell = (*shells)[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdPosition position = shell->CalculatePosition(centre, nullptr);
    if (position != 1 && position != 3) continue;
    if (KyrSubdOccurence* face = FirstFaceBoundedBy(shell)) return face;
  }
  return nullptr;
}

// The keep/remove cell names nothing that the engine can stand for: the error carries a body
// made of that cell alone, so that the caller can show it.
[[noreturn]] void ThrowAmbiguous(KyrCell* cell, KyrTopData* data) {
  KyrBody* body = GetFactory()->CreateBody(1, "", __FILE__, __LINE__);
  if (!body) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrCell cells;
  cells.Append(cell);
  KyrSubdBooleanOperators::CreateDomainsFromCells(data ? data->GetSoftwareConfiguration() : nullptr,
                                                  body, cells);
  auto* diagnosis = new KyrOrxDiagnosis(kAmbiguousKeepRemove, kOperatorsCatalogue);
  KyrListPtrKyrBody locations, inputs;
  locations.Append(body);
  diagnosis->SetLocationWithInputBodies(locations, inputs);
  KyrTopOpInError error(kAmbiguousKeepRemove, kOperatorsCatalogue);
  error.AddDiagnosis(diagnosis);
  KYR_THROW(error);
}

}  // namespace

KyrSubdOccurence* KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(KyrCell* cell,
                                                                     KyrTopData* data,
                                                                     KyrSubdArrayVqShellP* shells) {
  if (!cell) return nullptr;
  KyrVqCell* model = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  KyrSubdOccurence* occurrence = model ? GetOccurence(model) : nullptr;
  const bool isVertex = model ? model->GetDimension() == 0 : dynamic_cast<KyrVertex*>(cell) != nullptr;
  bool search = false;
  if (!occurrence) {
    if (!isVertex) ThrowAmbiguous(cell, data);
    search = true;
  } else if (KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex()) {
    // An intersection vertex stands for the vertex only on a face of the session's body.
    KyrSubdBoundingFace* face = vertex->RetrieveFace();
    KyrVqCell* faceCell = KyrSubdOccurence::IsLive(face) ? face->GetClass() : nullptr;
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
    if (!faceCell || !body) KyrSubdBlockThrowInternalError();
    KyrVqBody* owner = faceCell->GetUpwardLinksBody();
    search = !owner || owner != body;
  }
  if (search) {
    KyrSubdOccurence* face = FaceAroundVertex(model, shells);
    if (!face) ThrowAmbiguous(cell, data);
    return face;
  }

  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  switch (model->GetDimension()) {
    case 2:
      return occurrence;
    case 3: {
      KyrVqLocatedDomains* domains = model->GetDomains();
      KyrVqDomain* domain = domains ? domains->FirstShellFound() : nullptr;
      KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
      const KyrVqOrientedFaces* faces = shell ? &shell->GetOrientedFaces() : nullptr;
      KyrVqFace* first = faces && faces->Size() > 0 ? (*faces)[0] : nullptr;
      KyrSubdFaceSurface* engine = first ? first->GetSubdFace() : nullptr;
      if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
      return engine;
    }
    case 0:
    case 1: {
      KyrSubdBoundingFace* face = occurrence->RetrieveFace();
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      return face;
    }
    default:
      ThrowAmbiguous(cell, data);
  }
}
