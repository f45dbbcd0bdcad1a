// The intersection vertex's answers to the engine's double dispatch: separation by an edge, a
// face surface or a vertex, positioning by an edge, a vertex or a face surface (where a point
// solution is placed in the face, dropped or split onto its boundary), and the validity of an
// intersection between two faces.

#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned kBadLocation = 0x20005;

void CheckArguments(const KyrSubdOccurence* separator) {
  if (!KyrSubdOccurence::IsLive(separator)) KyrSubdBlockThrowInternalError();
}
}  // namespace

// ---- Separation ----------------------------------------------------------------------------

// At an end of the edge the vertex goes to that end's vertex; inside it, it stays where it is.
KyrSubdStatus KyrSubdIntersectionVertex::SeparateByEdge(KyrSubdEdge* edge,
                                                        KyrSubdArrayOccurenceP& pieces) {
  CheckArguments(edge);
  const int location = GetCuttingKind();
  if (location != 1 && location != 2 && location != 7) KyrSubdBlockThrowInternalError(kBadLocation);
  if (location != 7) LinkOnEdgeByKind(edge);
  pieces.Add(this);
  return KyrSubdStatusKept;
}

KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                                                KyrSubdArrayOccurenceP& pieces) {
  return SeparateByEdge(separator, pieces);
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByIntersectionEdge(
    KyrSubdIntersectionEdge* separator, KyrSubdArrayOccurenceP& pieces) {
  return SeparateByEdge(separator, pieces);
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByConfusionLimitEdge(
    KyrSubdConfusionLimitEdge* separator, KyrSubdArrayOccurenceP& pieces) {
  return SeparateByEdge(separator, pieces);
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByConfusedEdge(KyrSubdConfusedEdge* separator,
                                                                   KyrSubdArrayOccurenceP& pieces) {
  return SeparateByEdge(separator, pieces);
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByVirtualEdge(KyrSubdVirtualEdge* separator,
                                                                  KyrSubdArrayOccurenceP& pieces) {
  CheckArguments(separator);
  if (GetCuttingKind() == 7) KyrSubdBlockThrowInternalError(kBadLocation);
  return SeparateByEdge(separator, pieces);
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                                                  KyrSubdArrayOccurenceP& pieces) {
  CheckArguments(separator);
  pieces.Add(this);
  return KyrSubdStatusKept;
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByVertex(KyrSubdVertex* separator,
                                                             KyrSubdArrayOccurenceP& pieces) {
  CheckArguments(separator);
  separator->LinkIsoDimContent(this, 0);
  pieces.Add(this);
  return KyrSubdStatusKept;
}

// The relimitation keeps a vertex whose location on its relimited support edge is inside it or
// at one of its ends, and dissolves the partner of one that lies beyond the ends. A vertex not
// located on an edge (location 9) that its face's positioning placed inside the face lies in
// its container too, and stays.
KyrSubdStatus KyrSubdIntersectionVertex::RedressGeomVsTopo() {
  switch (GetCuttingKind()) {
    case 1:
    case 2:
    case 7:
      return KyrSubdStatusKept;
    case 8:
      return KyrSubdStatusReplaced;
    case 9:
      if (GetContainerDimension() == 2 && IsLive(container_)) return KyrSubdStatusKept;
      if (GetContainerDimension() == 0 && IsLive(container_)) return KyrSubdStatusKept;
      KyrSubdBlockThrowInternalError();
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// ---- Positioning ---------------------------------------------------------------------------

KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByEdge(KyrSubdEdge* edge) {
  CheckArguments(edge);
  if (container_ && (container_ == edge->GetStart() || container_ == edge->GetEnd()))
    return KyrSubdPositionBoundary;
  if (container_ && container_ != edge) return KyrSubdPositionOut;
  if (!container_) edge->LinkLowerDimContent(this, 0);
  return KyrSubdPositionIn;
}

KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByVertex(KyrSubdVertex* vertex) {
  CheckArguments(vertex);
  return KyrSubdPositionIn;
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByEdgeCurve(KyrSubdEdgeCurve* edge) {
  return IsPositionnedByEdge(edge);
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByIntersectionEdge(
    KyrSubdIntersectionEdge* edge) {
  return IsPositionnedByEdge(edge);
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByConfusionLimitEdge(
    KyrSubdConfusionLimitEdge* edge) {
  return IsPositionnedByEdge(edge);
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByConfusedEdge(KyrSubdConfusedEdge* edge) {
  return IsPositionnedByEdge(edge);
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByVirtualEdge(KyrSubdVirtualEdge* edge) {
  CheckArguments(edge);
  if (container_ && (container_ == edge->GetStart() || container_ == edge->GetEnd()))
    return KyrSubdPositionBoundary;
  KyrSubdBlockThrowInternalError(kBadLocation);
}

KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByFaceSurface(KyrSubdFaceSurface* face) {
  return PositionOnFaceSurface(face);
}

// A point solution against the face it was found in: inside, it becomes a content of the face;
// outside and multi-confused, the other point solutions of its model vertex go; on the boundary,
// it is split onto the boundary edges.
KyrSubdPosition KyrSubdIntersectionVertex::PositionOnFaceSurface(KyrSubdFaceSurface* face) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = GetVqVertex();
  auto* onSurface = dynamic_cast<KyrPointOnSurface*>(GetSupportPoint());
  if (!model || !onSurface || container_) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  bool recordWaitsForFace = false;
  if (GetPositionMerge() == KyrSubdBooleanTrue && partner) {
    KyrSubdPointSolutionData* record = partner->GetPointOnFace();
    if (!record) KyrSubdBlockThrowInternalError();
    if (!record->GetFace())
      recordWaitsForFace = true;
    else if (record->GetFace() != face)
      partner->SetPointOnFace(
          new KyrSubdPointSolutionData(face, record->GetParameter(), record->GetCode()));
  }
  const double resolution = GetFactoryResolution();
  if (onSurface->GetSurface() != face->RetrieveSurface()) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingEdgeP edges;
  KyrSubdArrayCrvParam params;
  KyrSubdArrayVertexP vertices;
  const KyrSubdPosition position =
      face->MathematicalCalculatePosition(onSurface->GetSurParam(), KyrSubdBooleanTrue, resolution,
                                          &edges, &params, nullptr, &vertices);
  auto giveFace = [&]() {
    if (!recordWaitsForFace) return;
    KyrSubdPointSolutionData* record = partner->GetPointOnFace();
    partner->SetPointOnFace(
        new KyrSubdPointSolutionData(face, record->GetParameter(), record->GetCode()));
  };
  switch (position) {
    case KyrSubdPositionIn:
      face->LinkLower2DimContent(this, 0);
      giveFace();
      break;
    case KyrSubdPositionOut:
      if (GetMultiConfused() == KyrSubdBooleanTrue) {
        KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
        KyrSubdArrayOccurenceP doomed;
        for (int i = 0; i < occurrences.GetCount(); ++i) {
          KyrSubdIntersectionVertex* other =
              occurrences[i] ? occurrences[i]->CastToIntersectionVertex() : nullptr;
          if (!other || other == this || other == partner || other->interLink_) continue;
          if (other->IsPointSolution() == KyrSubdBooleanTrue) doomed.Add(other);
        }
        for (int i = 0; i < doomed.GetCount(); ++i) {
          doomed[i]->Isolate();
          KyrSubdOccurence* dead = doomed[i];
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
        }
      }
      break;
    case KyrSubdPositionBoundary:
      SplitOntoBoundaryEdges(face, edges, params, vertices);
      giveFace();
      break;
    default:
      break;
  }
  return position;
}

// ---- Validity of an intersection -------------------------------------------------------------

KyrSubdBoolean KyrSubdIntersectionVertex::IsValidIntersection(KyrSubdOccurence* faceA,
                                                              KyrSubdOccurence* faceB,
                                                              KyrSubdArrayVqVertexP& vertices,
                                                              KyrSubdArrayVqEdgeP& edges) {
  if (!IsLive(faceA) || !IsLive(faceB)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!interLink_) return KyrSubdBooleanFalse;
  if (!partner) KyrSubdBlockThrowInternalError();
  const int d0 = GetContainerDimension();
  const int d1 = partner->GetContainerDimension();
  if (!IsLive(container_) || !IsLive(partner->container_)) KyrSubdBlockThrowInternalError();
  KyrVqCell* m0 = container_->GetClass();
  KyrVqCell* m1 = partner->container_->GetClass();
  if (!m0 || !m1) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean same = m0 == m1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (d0 == 2) return KyrSubdBooleanTrue;
  // A vertex on a vertex or inside an edge stands on a listed cell first, wherever its partner
  // lies; a partner in a face then makes the pair valid.
  if (d0 == 0) {
    if (vertices.Find(dynamic_cast<KyrVqVertex*>(m0)) < 0) return KyrSubdBooleanFalse;
    if (d1 == 0) return same;
    if (d1 == 1) return KyrSubdBooleanFalse;
  } else if (d0 == 1) {
    if (edges.Find(dynamic_cast<KyrVqEdge*>(m0)) < 0) return KyrSubdBooleanFalse;
    if (d1 == 0) return KyrSubdBooleanFalse;
    if (d1 == 1) return same;
  }
  if ((d0 == 0 || d0 == 1) && d1 == 2) return KyrSubdBooleanTrue;
  KyrSubdBlockThrowInternalError();
}
