// What an intersection vertex answers about its neighbourhood: the shared extremity of two
// vertices, the limits bounding it on a side, touch-down and point-solution checks.

#include <vector>

#include "KyrCurve.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

// The extremity two vertices share: on one carrier, the end that one of their containers is;
// otherwise the common extremity of their carriers, decided by the side of the vertex's single
// confusion limit.
KyrSubdBoundingVertex* KyrSubdIntersectionVertex::FindCommonExtremity(
    KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* w) {
  if (!v || !w) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* carrierV = v->GetCarrier();
  KyrSubdEdge* carrierW = w->GetCarrier();
  if (!IsLive(carrierV) || !IsLive(carrierW)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration
                        ? configuration->GetOrxLevel("Orx_Versionning_SmartProjection_RI61894")
                        : kKyrOrxNeverReachedVersionLevel;
  if (level >= KyrOrxVersionLevel_SmartProjection_RI61894 && carrierV == carrierW) {
    KyrSubdBoundingVertex* start = carrierV->GetStart();
    KyrSubdBoundingVertex* end = carrierV->GetEnd();
    KyrSubdOccurence* cv = v->container_;
    KyrSubdOccurence* cw = w->container_;
    if (cv != cw && v->GetContainerDimension() != w->GetContainerDimension()) {
      if (start && (cv == start || cw == start)) return start;
      if (end && (cv == end || cw == end)) return end;
    } else if (cv == cw) {
      if (start && cv == start) return start;
      if (end && cv == end) return end;
    }
  }
  KyrSubdBoundingVertex* mine = nullptr;
  KyrSubdBoundingVertex* theirs = nullptr;
  KyrSubdBoundingVertex* myFar = nullptr;
  KyrSubdBoundingVertex* theirFar = nullptr;
  if (!carrierV->HasCommonExtremity(carrierW, &mine, &theirs, &myFar, &theirFar)) return nullptr;
  if (!IsLive(mine) || !IsLive(theirs)) KyrSubdBlockThrowInternalError();
  if (mine->GetClass() != theirs->GetClass()) return nullptr;
  KyrSubdArrayEdgeP mineEdges, theirEdges;
  v->CollectConfusedEdges(&mineEdges);
  w->CollectConfusedEdges(&theirEdges);
  if (mineEdges.GetCount() != 1 || theirEdges.GetCount() != 1 || v->CountConfusionLimits() != 1)
    KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* limit = nullptr;
  for (int corner = 0; corner < 4 && !limit; ++corner) limit = v->GetSetConfusionLimit(corner);
  switch (limit->GetOriVsEdge()) {
    case KyrSubdBooleanTrue:
      return carrierV->GetStart();
    case KyrSubdBooleanFalse:
      return carrierV->GetEnd();
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// The confusion limit that bounds the vertex on `side`: its own, or, when it has none (or is
// excluded), one of another intersection vertex of its model vertex standing on the same cell.
KyrSubdConfusionLimitVertex* KyrSubdIntersectionVertex::SelectCuttings(
    int side, KyrSubdArrayIntersectionVertexP* excluded, KyrSubdConfusionLimitVertex** second) {
  if (!excluded) KyrSubdBlockThrowInternalError();
  const int level = LevelOf("Orx_Versionning_SplitWire_KeepSignOnSmoothEdges");
  KyrSubdParameters* parameters = ParametersInSession();
  const int operation = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  if (excluded->Find(this) < 0) {
    KyrSubdConfusionLimitVertex* local = nullptr;
    KyrSubdConfusionLimitVertex** asked = second;
    if (!asked && operation == KyrSubdOperationSewing &&
        level >= KyrOrxVersionLevel_Sewing_IR351890_AdjacentEdgesOnBoundaries)
      asked = &local;
    KyrSubdConfusionLimitVertex* limit = GetConfusionLimitOnSide(side, asked);
    if (limit) {
      if (!asked || !*asked) return limit;
      // Two limits on the side: the one whose confusion lies along the edge of the bounding
      // vertex this vertex stands at, the second one first.
      KyrSubdBoundingVertex* at = IsLive(container_) ? container_->CastToBoundingVertex() : nullptr;
      KyrSubdEdge* along = at ? at->GetEdge() : nullptr;
      const auto liesAlong = [along](KyrSubdConfusionLimitVertex* candidate) {
        KyrSubdEdge* confused = candidate->GetEdge();
        if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
        return along && confused->GetContainer() == along;
      };
      if (liesAlong(*asked)) return *asked;
      if (liesAlong(limit)) return limit;
      KyrSubdBlockThrowInternalError();
    }
  }
  const bool older = level < KyrOrxVersionLevel_Projection_ProjEdgeEdge;
  if (older && GetIsoDimContainer() == KyrSubdBooleanTrue) return nullptr;
  KyrVqVertex* model = GetVqVertex();
  if (!model || !IsLive(container_)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* bothSides = nullptr;
  KyrSubdConfusionLimitVertex* oppositeOnly = nullptr;
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdIntersectionVertex* other =
        occurrences[i] ? occurrences[i]->CastToIntersectionVertex() : nullptr;
    if (!other || other == this || !IsLive(other) || excluded->Find(other) >= 0) continue;
    if (!other->container_ || other->container_->GetClass() != container_->GetClass()) continue;
    KyrMathPoint point;
    delete other->ComputePoint(point);  // only to have it cached; an error is ignored
    KyrSubdConfusionLimitVertex* onSide = other->GetConfusionLimitOnSide(side);
    KyrSubdConfusionLimitVertex* opposite = other->GetConfusionLimitOnSide(side == 2 ? 2 : -side);
    if (onSide && !opposite) return onSide;
    if (onSide && !bothSides) bothSides = onSide;
    if (!onSide && opposite && !oppositeOnly) oppositeOnly = opposite;
  }
  if (bothSides) return bothSides;
  return older ? oppositeOnly : nullptr;
}
void KyrSubdIntersectionVertex::FindCommonCarrierVertex(KyrSubdIntersectionVertex* other,
                                                        KyrSubdIntersectionVertex*& out) {
  out = nullptr;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  // The first other intersection vertex of the model vertex, on a vertex or an edge, that
  // shares a carrier with `other`.
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence == this || occurrence->IsIV() != KyrSubdBooleanTrue || !IsLive(occurrence))
      continue;
    KyrSubdIntersectionVertex* candidate = occurrence->CastToIntersectionVertex();
    const int dimension = candidate->GetContainerDimension();
    if (dimension != 0 && dimension != 1) continue;
    if (candidate->FindCommonCarrier(other)) {
      out = candidate;
      return;
    }
  }
}
// Whether the two vertices of the pair stand farther apart than `distance` (grown by the gaps of
// their containers' model vertices) and farther than that from the edge curves of the two faces
// met at their containers.
int KyrSubdIntersectionVertex::IsFarFromNeighbours(double distance, KyrSubdOccurence* first,
                                                   KyrSubdOccurence* second) {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) return -1;
  KyrMathPoint p, q;
  KyrError* error = ComputePoint(p);
  if (!error) error = partner->ComputePoint(q);
  if (error) {
    delete error;
    return -1;
  }
  double squared = p.SquareDistanceTo(q);
  if (squared <= distance * distance) return -1;
  struct Side {
    KyrSubdIntersectionVertex* vertex;
    const KyrMathPoint* from;
  };
  for (const Side& side : {Side{this, &q}, Side{partner, &p}}) {
    KyrSubdOccurence* container = side.vertex->container_;
    KyrSubdBoundingVertex* bounding = container ? container->CastToBoundingVertex() : nullptr;
    auto* model =
        bounding && IsLive(bounding) ? dynamic_cast<KyrVqVertex*>(bounding->GetClass()) : nullptr;
    if (!model) continue;
    KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* around = occurrence->CastToBoundingVertex();
      KyrSubdEdge* edge = around ? around->GetEdge() : nullptr;
      if (!edge || edge->IsEC() != KyrSubdBooleanTrue) continue;
      KyrSubdOccurence* face = edge->RetrieveFace();
      if (!face || (face != first && face != second)) continue;
      KyrCurve* curve = edge->HasParametricSupport();
      if (!curve) continue;
      KyrDistanceMinPtCrv* minimum =
          KyrPGMCreateDistanceMin(GetFactory(), KyrSubdSession::SafeGetConfig(), *side.from, curve);
      try {
        minimum->Run();
        const double d = minimum->GetDistance();
        if (d * d < squared) squared = d * d;
      } catch (...) {
        minimum->Remove();
        throw;
      }
      minimum->Remove();
    }
    distance += model->ComputeGap();
  }
  return squared > distance * distance ? 1 : -1;
}

int KyrSubdIntersectionVertex::ValidateTouchDownOnEdge(KyrSubdEdge* edge, double tolerance) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (!projectionData_) return edge->ComputeMinDistance(this) > tolerance ? 2 : 1;
  // The projection target on `edge`: the single record's, or the one lying on `edge`.
  KyrSubdOccurence* target = nullptr;
  const int count = projectionData_->GetCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdProjectionData* record = (*projectionData_)[i];
    KyrSubdOccurence* candidate = record ? record->GetConfusedEdge() : nullptr;
    if (!IsLive(candidate)) KyrSubdBlockThrowInternalError();
    if (count == 1 || candidate->GetContainer() == edge) {
      target = candidate;
      break;
    }
  }
  KyrSubdEdge* targetEdge = target ? target->CastToEdge() : nullptr;
  if (!targetEdge || target->GetContainer() != edge) KyrSubdBlockThrowInternalError();
  KyrMathPoint point;
  if (KyrError* error = ComputePoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSubdBoundingVertex* ends[2] = {nullptr, nullptr};
  targetEdge->RetrieveTopologicalLimits(KyrSubdBooleanTrue, ends[0], ends[1]);
  for (KyrSubdBoundingVertex* end : ends) {
    if (!IsLive(end)) KyrSubdBlockThrowInternalError();
    KyrMathPoint at;
    if (KyrError* error = end->ComputeMathPoint(at))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    if (point.DistanceTo(at) > tolerance) return 2;
  }
  KyrSubdParameters* parameters = ParametersInSession();
  if (parameters && parameters->_OperationType == KyrSubdOperationSewing) {
    KyrVqVertex* model = GetVqVertex();
    if (!model) KyrSubdBlockThrowInternalError();
    for (KyrSubdBoundingVertex* end : ends) {
      auto* cell = dynamic_cast<KyrVqVertex*>(end->RetrieveClass());
      if (!cell) KyrSubdBlockThrowInternalError();
      MergeModelVertices(model, cell);
    }
  }
  return 1;
}
// A point solution on an edge curve cuts the edges of the face across its edge (in `shell`)
// that pass through its point: each such edge gets an occurrence of the vertex's model vertex
// inside it, the vertex is reported onto the edge across, and the edge's model edge is
// disconnected there (its pieces join the session's list of cuttings when it keeps one). 1 when
// an edge was cut.
int KyrSubdIntersectionVertex::SplitContainerEdges(KyrVqShell* shell) {
  if (!IsLive(container_) || container_->IsEC() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = LevelOf("");
  int answer = level >= KyrOrxVersionLevel_InterShellShell_IVNotMissing
                   ? IsSplittingIntersectionEdgesOnFace(configuration)
                   : -1;
  KyrSubdEdge* carrier = container_->CastToEdge();
  if (!carrier) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* across = answer != -1 ? nullptr : carrier->GetAdjacentEdge(shell, 1);
  if (!across) return answer;
  KyrSubdBoundingFace* face = across->RetrieveFace();
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = face->GetLowerDimContents();
  if (!contents || contents->GetCount() == 0) return answer;
  // A point that cannot be computed is no error: nothing is cut.
  KyrMathPoint point;
  if (KyrError* error = ComputePoint(point)) {
    delete error;
    return answer;
  }
  KyrVqVertex* model = GetVqVertex();
  KyrGeoFactory* factory = GetFactory();
  if (!model || !factory) KyrSubdBlockThrowInternalError();
  // Walk a copy: cut edges leave the face's contents.
  std::vector<KyrSubdOccurence*> edges(contents->GetCount());
  for (int i = 0; i < contents->GetCount(); ++i) edges[i] = (*contents)[i];
  for (KyrSubdOccurence* content : edges) {
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = content->CastToEdge();
    if (!edge) continue;
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (!IsLive(start) || !IsLive(end)) continue;
    if (start->GetVqVertex() == model || end->GetVqVertex() == model) continue;
    KyrSubdArrayOccurenceP deposited;
    edge->Deposit(point, model, KyrSubdBooleanTrue, factory->GetResolution(), KyrSubdBooleanTrue,
                  deposited);
    if (deposited.GetCount() == 0) continue;
    if (deposited.GetCount() != 1) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* made =
        deposited[0] ? deposited[0]->CastToIntersectionVertex() : nullptr;
    if (!made) KyrSubdBlockThrowInternalError();
    if (made->GetCuttingKind() != 7) {
      // It fell on an end of the edge: nothing to cut.
      made->Isolate();
      KyrSubdOccurence* dropped = made;
      AddInGlobalGarbageCollectorOrDelete(dropped);
      continue;
    }
    if (!GetReport()) {
      bool report = true;
      if (level >= KyrOrxVersionLevel_SplitByPointSolution_NoReportIfCEIsCut) {
        KyrVqEdge* carried = carrier->GetVqEdge();
        const bool reported = carried && ((carried->GetFlagWord() >> 3) & 7u) == 1u;
        KyrSubdBoundingEdge* bounding = across->CastToBoundingEdge();
        if (!reported && bounding && bounding->IsParametricallyInsideAConfusedEdge(this))
          report = false;
      }
      if (report) {
        // This vertex's image on the edge across (the edge reports the vertex onto itself).
        KyrSubdOccurence* onAcross = across->Report(this, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                                    nullptr, KyrSubdBooleanFalse);
        KyrSubdIntersectionVertex* reportVertex =
            IsLive(onAcross) ? onAcross->CastToIntersectionVertex() : nullptr;
        if (!reportVertex) KyrSubdBlockThrowInternalError();
        MergeReportRings(reportVertex);
      }
    }
    made->LinkOnEdgeByKind(edge);
    made->SetTopoStatus(1);
    made->ClearUnsetConfusionLimits();
    if (made->GetVqVertex()) KyrSubdBlockThrowInternalError();
    model->LinkOccurence(made);
    KyrVqEdge* cut = edge->GetVqEdge();
    if (!cut) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP pieces;
    if (cut->Disconnect(edge, &pieces) != KyrSubdStatusReplaced) KyrSubdBlockThrowInternalError();
    // The pieces are cuttings still to treat when the session keeps its list of them.
    KyrSubdParameters* parameters = ParametersInSession();
    if (KyrSubdArrayOccurenceP* pending = parameters ? parameters->_CurrentOccurences : nullptr)
      for (int i = 0; i < pieces.GetCount(); ++i) pending->Add(pieces[i]);
    edge->Isolate();
    KyrSubdOccurence* gone = edge;
    AddInGlobalGarbageCollectorOrDelete(gone);
    answer = 1;
  }
  return answer;
}
namespace {
// Whether `iv`, another occurrence of the model vertex than `self`, is a point solution on
// `face` still without point-on-face record.
bool AwaitsPointOnFace(KyrSubdIntersectionVertex* iv, KyrSubdIntersectionVertex* self,
                       KyrSubdOccurence* face) {
  if (!iv || iv == self || iv->IsPointSolution() != KyrSubdBooleanTrue || iv->GetPointOnFace())
    return false;
  return static_cast<KyrSubdOccurence*>(iv->RetrieveFace()) == face;
}
}  // namespace

// The other point solutions of the model vertex in `face` receive the vertex's point-on-face
// record (the vertex first takes one from `donor` when it has none).
void KyrSubdIntersectionVertex::CreatePointSolutions(KyrSubdOccurence* face, KyrSubdVertex* donor) {
  if (!IsLive(face) || face->IsFS() != KyrSubdBooleanTrue) return;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    if (!AwaitsPointOnFace(iv, this, face)) continue;
    if (!pointOnFace_) {
      if (!IsLive(donor)) KyrSubdBlockThrowInternalError();
      CreatePointOnFace(donor);
      if (!pointOnFace_) KyrSubdBlockThrowInternalError();
    }
    iv->SetPointOnFace(
        new KyrSubdPointSolutionData(pointOnFace_->GetFace(), pointOnFace_->GetParameter(), -1));
  }
}

int KyrSubdIntersectionVertex::ValidatePointSolutions(KyrSubdOccurence* first,
                                                      KyrSubdOccurence* second) {
  Redress();
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  if (!pointOnFace_) {
    if (partner->pointOnFace_) KyrSubdBlockThrowInternalError();
    return 1;
  }
  if (!partner->pointOnFace_) KyrSubdBlockThrowInternalError();
  // A vertex not placed yet is placed by the face of its side first.
  for (KyrSubdIntersectionVertex* vertex : {this, partner}) {
    if (vertex->container_) continue;
    KyrSubdOccurence* face = vertex == this ? first : second;
    if (!IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrSubdPosition position = KyrSubdPositionUnset;
    face->Position(vertex, position);
    if (position == KyrSubdPositionOut) return 2;
    if (position != KyrSubdPositionIn && position != KyrSubdPositionBoundary)
      KyrSubdBlockThrowInternalError();
  }
  if (!IsLive(container_) || !IsLive(partner->container_)) KyrSubdBlockThrowInternalError();
  if (pointOnFace_->GetFace() != second || partner->pointOnFace_->GetFace() != first)
    KyrSubdBlockThrowInternalError();
  SetCellsTouched(1);
  partner->SetCellsTouched(1);
  for (KyrSubdIntersectionVertex* vertex : {this, partner}) {
    if (vertex->GetMultiConfused() != KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* face = vertex == this ? first : second;
    auto* asFace = dynamic_cast<KyrSubdFace*>(face);
    if (!asFace || face->IsFace() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    asFace->UpdateFlattened(1);
    vertex->CreatePointSolutions(face, nullptr);
  }
  return 1;
}

int KyrSubdIntersectionVertex::CheckBoundingLinks(KyrSubdBoundingVertex* bounding,
                                                  KyrSubdEdge* edge) {
  if (!IsLive(bounding) || !IsLive(edge)) KyrSubdBlockThrowInternalError();
  if ((startBounding_ == bounding && endBounding_) || (endBounding_ == bounding && startBounding_))
    return -1;
  if (KyrSubdOccurence* confused = edge->RetrieveConfusedOccurence()) {
    // Every corner limit must be the bounding vertex's counterpart on the confused edge.
    if (confused->IsCE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* counterpart = bounding->ComputeOriVsEdge(edge, confused->CastToEdge());
    if (!IsLive(counterpart)) KyrSubdBlockThrowInternalError();
    for (int corner = 0; corner < 4; ++corner) {
      KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
      if (limit && limit != counterpart) return -1;
    }
    return 1;
  }
  return CountConfusionLimits() > 0 ? -1 : 1;
}
