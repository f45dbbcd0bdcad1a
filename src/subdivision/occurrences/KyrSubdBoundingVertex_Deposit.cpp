// Point, deposit and relimitation of bounding vertices: the geometric answers of a vertex at one
// end of its edge, and its deposit as an intersection vertex on another edge.

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrMathPoint.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqShell.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kBroken = 0x2000d;

// The live edge of `vertex`, else the engine internal error.
KyrSubdEdge* LiveEdge(KyrSubdBoundingVertex* vertex) {
  KyrSubdEdge* edge = vertex->GetEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

}  // namespace

// ---- Geometric answers -----------------------------------------------------------------------

KyrCurve* KyrSubdBoundingVertex::GetCurve() {
  KyrSubdEdge* edge = LiveEdge(this);
  KyrCurve* curve = edge->RetrievePCurve();
  if (!curve) KyrSubdBlockThrowInternalError();
  return curve;
}

KyrCurve* KyrSubdBoundingVertex::RetrieveSupportCurve() { return LiveEdge(this)->RetrieveCurve(); }

void KyrSubdBoundingVertex::GetParamOnCurve(KyrCrvParam& param) {
  KyrSubdEdge* edge = LiveEdge(this);
  KyrPointOnEdgeCurve* point = GetPOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  if (!point->GetParam(edge->RetrieveCurve(), param)) KyrSubdBlockThrowInternalError();
}

// Errors are answered, not thrown: the callers throw them with their own source position.
KyrError* KyrSubdBoundingVertex::GetMathPoint(KyrMathPoint& point) {
  KyrPointOnEdgeCurve* poec = GetPOEC();
  // A vertex standing on a plain point (not on its edge's curve) answers that point.
  if (!poec && GetSupportPoint()) return KyrSubdVertex::GetMathPoint(point);
  KyrSubdEdge* edge = GetEdge();
  if (!edge) return new KyrSubdInternalError(kBroken);
  if (!edge->HasParametricSupport()) {
    // A gap carries no curve: the point is read on the neighbouring edge.
    KyrSubdBoundingVertex* adjacent = GetAdjacentVertex();
    if (!IsLive(adjacent)) return new KyrSubdInternalError(kBroken);
    edge = adjacent->GetEdge();
    if (!IsLive(edge)) return new KyrSubdInternalError(kBroken);
  }
  KyrCurve* curve = edge->HasParametricSupport();
  if (!curve || !poec) return new KyrSubdInternalError(kBroken);
  KyrCrvParam param;
  if (poec->GetNumberOfPairs() > 0 && poec->IsOnCurve(curve) && poec->GetParam(curve, param)) {
    point = curve->EvalPoint(param);
    return nullptr;
  }
  return new KyrGeometricObjectsInputError(KyrGeometricObjectsInputError::kPointNotOnCurve,
                                           "KyrSubdBoundingVertex::GetMathPoint");
}

void KyrSubdBoundingVertex::DumpPoint(KyrMathPoint& point, const char* label) {
  KyrCurve* curve = GetCurve();
  KyrCrvParam param;
  GetParamOnCurve(param);
  point = curve->EvalPoint(param);
  if (label)
    KyrOrxOutput::GetOut() << label << "(" << point.GetX() << "," << point.GetY() << ","
                           << point.GetZ() << ")" << KyrOrxEndl;
}

// ---- Deposits --------------------------------------------------------------------------------

int KyrSubdBoundingVertex::DepositOnEdge(KyrSubdEdge* edge, KyrSubdIntersectionVertex*& made) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  made = nullptr;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* twin = GetTwinData() ? GetTwinData()->GetInter() : nullptr;
  // Already in contact: nothing to deposit.
  if (twin && twin->RetrieveContactOn(edge)) return 1;
  if (model->RetrieveContactOn(edge)) return 1;
  // The deposit of the vertex's point on the edge, within the resolution.
  KyrMathPoint point;
  if (KyrError* error = GetMathPoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSubdArrayOccurenceP deposited;
  edge->Deposit(point, model, KyrSubdBooleanFalse, GetFactoryResolution(), KyrSubdBooleanTrue,
                deposited);
  if (deposited.GetCount() == 0) return -1;
  if (deposited.GetCount() > 1) KyrSubdBlockThrowInternalError();
  made = static_cast<KyrSubdIntersectionVertex*>(deposited[0]);
  made->LinkOnEdgeByKind(edge);
  model->LinkOccurence(made);
  // Both vertices of the pair record that they coincide.
  if (twin) {
    twin->SetCoincidence(KyrSubdBooleanTrue);
    made->SetCoincidence(KyrSubdBooleanTrue);
  }
  return 1;
}

int KyrSubdBoundingVertex::DepositPairOnEdges(KyrSubdBoundingVertex* first,
                                              KyrSubdBoundingVertex* second,
                                              KyrSubdArrayEdgeP* firstEdges,
                                              KyrSubdArrayEdgeP* secondEdges) {
  if (!first || !IsLive(second) || !firstEdges || !secondEdges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < firstEdges->GetCount(); ++i) {
    KyrSubdEdge* edge = (*firstEdges)[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* firstMade = nullptr;
    if (first->DepositOnEdge(edge, firstMade) != 1) continue;
    KyrSubdIntersectionVertex* secondMade = nullptr;
    const int answer = second->DepositOnEdge((*secondEdges)[i], secondMade);
    if (answer == 1) return 1;
    if (answer != -1) KyrSubdBlockThrowInternalError();
    if (firstMade) {
      firstMade->Isolate();
      KyrSubdOccurence* collected = firstMade;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
  return -1;
}

int KyrSubdBoundingVertex::DepositProjectionOnEdge(KyrSubdEdge*, KyrSubdIntersectionVertex*,
                                                   KyrSubdHomogenizationInterval*, double,
                                                   KyrSubdIntersectionVertex*& first,
                                                   KyrSubdIntersectionVertex*& second) {
  first = nullptr;
  second = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::DepositProjectionOnEdge");
}

// ---- Relimitation, lay-down and tracks ---------------------------------------------------------

KyrSubdBoundingVertex* KyrSubdBoundingVertex::RetrieveRelimitationVertex() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveRelimitationVertex");
}

void KyrSubdBoundingVertex::RetrieveConfusedExtremity(KyrSubdVertex*, KyrSubdBoundingVertex*& vertex,
                                                      KyrSubdIntersectionVertex*& inter) {
  vertex = nullptr;
  inter = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveConfusedExtremity");
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveNearestProjectedIntersectionVertex() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveNearestProjectedIntersectionVertex");
}

void KyrSubdBoundingVertex::ConnectLayDown() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::ConnectLayDown");
}

namespace {

// The intersection vertex placed at `vertex` (the first of them; several must share its model
// vertex), null when none is placed there.
KyrSubdIntersectionVertex* PlacedIntersectionVertex(KyrSubdBoundingVertex* vertex) {
  KyrSubdArrayOccurenceP* contents = vertex->GetIsoDimContents();
  KyrSubdIntersectionVertex* first = nullptr;
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    KyrSubdIntersectionVertex* placed = content ? content->CastToIntersectionVertex() : nullptr;
    if (!placed) continue;
    if (!first)
      first = placed;
    else if (placed->GetClass() != first->GetClass())
      KyrSubdBlockThrowInternalError();
  }
  return first;
}

constexpr int kAroundWalkLimit = 100000;

}  // namespace

// Around the model vertex, from this vertex and its adjacent one across the edges of the
// session's shell, the first intersection vertex placed at a vertex met. At a free edge the walk
// starts again from this vertex the other way, across its own edge; coming back where it
// started, or reaching a free edge that way too, it finds nothing.
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveIntersectionVertexAround(
    KyrSubdArrayEdgeP* edges) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  KyrSubdBoundingVertex* v = this;
  KyrSubdBoundingVertex* w = adjacentVertex_;
  for (int steps = 0;; ++steps) {
    if (steps > kAroundWalkLimit || !IsLive(v)) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* found = PlacedIntersectionVertex(v)) return found;
    if (!IsLive(w)) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* found = PlacedIntersectionVertex(w)) return found;
    if (!IsLive(w->edge_)) KyrSubdBlockThrowInternalError();
    if (edges) edges->Add(w->edge_);
    KyrSubdEdge* across = w->edge_->GetAdjacentEdge(shell, 1);
    if (!across) break;
    v = w->RetrieveCorrespondingVertexOnEdge(w->edge_, across);
    if (!IsLive(v)) KyrSubdBlockThrowInternalError();
    w = v->adjacentVertex_;
    if (v == this || v == adjacentVertex_) return nullptr;
  }
  // The other way: across this vertex's own edge, as far as the edges across go.
  KyrSubdBoundingVertex* x = this;
  KyrSubdEdge* last = nullptr;
  for (int steps = 0;; ++steps) {
    if (steps > kAroundWalkLimit || !IsLive(x) || !IsLive(x->edge_))
      KyrSubdBlockThrowInternalError();
    KyrSubdEdge* across = x->edge_->GetAdjacentEdge(shell, 1);
    if (!across) break;
    last = across;
    KyrSubdBoundingVertex* y = x->RetrieveCorrespondingVertexOnEdge(x->edge_, across);
    if (!IsLive(y)) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* found = PlacedIntersectionVertex(y)) return found;
    x = y->adjacentVertex_;
    if (!IsLive(x)) KyrSubdBlockThrowInternalError();
    if (x == this || x == adjacentVertex_) break;
    if (KyrSubdIntersectionVertex* found = PlacedIntersectionVertex(x)) return found;
  }
  if (edges && last) edges->Add(last);
  return nullptr;
}

// The scar of the missing vertex `target` continued along this vertex's edge: to the nearest
// cutting of the edge from this end, else to the intersection vertex the far end's walk finds;
// with neither and `create` 1, to a new occurrence made at the far end (a created track).
void KyrSubdBoundingVertex::CreateMissingTrack(KyrSubdVertex* target, int create,
                                               KyrSubdArrayMissingToTrackDataP* tracks,
                                               KyrSubdArrayMissingToTrackDataP* created) {
  if (!IsLive(target) || !tracks || !IsLive(edge_)) KyrSubdBlockThrowInternalError();
  KyrVqCell* model = edge_->GetClass();
  if (!model) KyrSubdBlockThrowInternalError();
  edge_->SortVerticesContents();
  KyrSubdBoundingVertex* far = nullptr;
  if (oriVsEdge_ == KyrSubdBooleanTrue)
    far = edge_->GetEnd();
  else if (oriVsEdge_ == KyrSubdBooleanFalse)
    far = edge_->GetStart();
  else
    KyrSubdBlockThrowInternalError();
  if (!IsLive(far)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* missing = target->CastToIntersectionVertex();
  if (!missing) KyrSubdBlockThrowInternalError();

  // The first cutting from this end, else what the far end's walk finds.
  KyrSubdIntersectionVertex* found = nullptr;
  KyrSubdArrayOccurenceP* cuttings = edge_->GetLowerDimContents();
  bool hasCuttings = false;
  for (int i = 0; cuttings && i < cuttings->GetCount(); ++i)
    if ((*cuttings)[i] && (*cuttings)[i]->CastToIntersectionVertex()) hasCuttings = true;
  if (hasCuttings) {
    const int n = cuttings->GetCount();
    for (int k = 0; k < n && !found; ++k) {
      KyrSubdOccurence* content = (*cuttings)[oriVsEdge_ == KyrSubdBooleanTrue ? k : n - 1 - k];
      found = content ? content->CastToIntersectionVertex() : nullptr;
    }
    if (!IsLive(found)) KyrSubdBlockThrowInternalError();
  } else {
    found = far->RetrieveIntersectionVertexAround(nullptr);
  }

  auto record = [&](KyrSubdOccurence* cell, int cellOwned, KyrSubdIntersectionVertex* at,
                    KyrSubdArrayMissingToTrackDataP* into) {
    KyrSubdIntersectionVertex* linked = nullptr;
    KyrSubdOccurence* otherCell = missing->FindOrLinkOnEdgeOf(edge_, &linked);
    if (!IsLive(otherCell)) KyrSubdBlockThrowInternalError();
    KyrMathPoint from, to;
    if (KyrError* error = missing->ComputePoint(from))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    if (KyrError* error = at->ComputePoint(to))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    auto* track = new KyrSubdMissingTrack;
    track->SetCell(cell);
    track->SetCellOwned(cellOwned);
    track->otherCell = otherCell;
    track->otherCellOwned = otherCell == target ? -1 : 1;
    track->word = reinterpret_cast<uint64_t>(model);
    track->distance = std::fabs(from.DistanceTo(to));
    into->Add(track);
  };

  if (found) {
    if (!edge_->CastToBoundingEdge()) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* linked = nullptr;
    KyrSubdOccurence* cell = found->FindOrLinkOnEdgeOf(edge_, &linked);
    if (!IsLive(cell)) KyrSubdBlockThrowInternalError();
    record(cell, cell == found ? -1 : 1, found, tracks);
    return;
  }
  if (create != 1) return;
  if (!created || hasCuttings) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* made = far->CreateModelVertex(nullptr);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  record(made, 1, made, created);
}

// The model vertex's macro point gathers this vertex's point on edge curve, when the macro
// point may change.
void KyrSubdBoundingVertex::UpdateMacroPoint() {
  KyrVqCell* cell = GetClass();
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  KyrPoint* point = model ? model->GetPoint() : nullptr;
  if (!point || !point->IsATypeOf(KyrGeometricTypes::kMacroPoint)) KyrSubdBlockThrowInternalError();
  auto* macro = static_cast<KyrMacroPoint*>(point);
  if (!macro->IsModifiable()) return;
  KyrPointOnEdgeCurve* own = RetrievePOEC();
  if (macro->Locate(own) == 0) macro->AddPoint(own);
}
