// Geometry of a cell on another cell: the p-curve of an edge on a face, the point of a vertex
// on an edge curve, and the parameter of a vertex on the p-curve of an edge on a face.

#include "TopologicalBasic.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrVqFace.h"
#include "KyrSurface.h"
#include "KyrPointOnCurve.h"
#include "KyrOrxnull.h"
#include "KyrMacroPoint.h"
#include "KyrMathIntError.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrCell.h"
#include "KyrVqCell.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {
// The number of direct curves of `curve` lying on `surface`; the first into `first` when given.
int PCurvesOnSurface(KyrEdgeCurve* curve, KyrSurface* surface, KyrPCurve** first) {
  int count = 0;
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(i));
    if (!pcurve || pcurve->GetSurface() != surface) continue;
    if (first && !*first) *first = pcurve;
    ++count;
  }
  return count;
}

// The p-curve of the engine's first live use of `edge` on `face` (either side), null when there
// is none or its support is not a p-curve.
KyrPCurve* CoedgePCurve(KyrVqEdge* edge, KyrFace* face) {
  KyrSubdBoundingEdge* use = edge->GetSubdEdge(face, 2);
  if (!KyrSubdOccurence::IsLive(use)) return nullptr;
  return dynamic_cast<KyrPCurve*>(use->ReturnPCurve());
}

// The point of `macro` on `curve`, null when it has none.
KyrPointOnEdgeCurve* MacroPointOn(KyrMacroPoint* macro, KyrEdgeCurve* curve) {
  if (!macro || !curve) return nullptr;
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
    auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(i));
    if (point && point->GetEdgeCurve() == curve) return point;
  }
  return nullptr;
}

// The point of `vertex`'s macro point on `curve`, null when it has none.
KyrPointOnEdgeCurve* MacroPointOn(KyrVqVertex* vertex, KyrEdgeCurve* curve) {
  return vertex ? MacroPointOn(dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()), curve) : nullptr;
}

// The point of `vertex` on `edge` when it is one of the edge's ends (`start`, `end`): the edge's
// start point for a closed edge at or above SameVertexOnEdge, else the vertex's own geometry on
// the edge. A platform error there is raised again as the toolbox's.
KyrPointOnEdgeCurve* PointAtEnd(KyrVertex* vertex, KyrEdge* edge, KyrVqEdge* vqEdge,
                                KyrVertex* start, KyrVertex* end, int level) {
  if (vertex != start && vertex != end) return nullptr;
  try {
    if (start == end && level >= KyrOrxVersionLevel_TopologicalBasic_SameVertexOnEdge && vqEdge)
      return vqEdge->GetStartPointOnEdgeCurve();
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqVertex) return nullptr;
    short side = 2;
    return vqVertex->GetGeometryOnEdge(edge, side);
  } catch (KyrError& error) {
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("TopologicalBasic", 1128);
    throw;
  }
}

// The point on edge curve of one of `vertex`'s engine uses that bounds a coedge of `edge`: the
// first lying on the edge's own curve, else the last found; null when none.
KyrPointOnEdgeCurve* PointOfVertexUses(KyrVqVertex* vertex, KyrVqEdge* edge) {
  KyrPointOnEdgeCurve* found = nullptr;
  KyrSubdArrayMemVertexP& uses = vertex->GetSubdVertices();
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdBoundingVertex* use = uses[i] ? uses[i]->CastToBoundingVertex() : nullptr;
    KyrSubdEdge* coedge = use ? use->GetEdge() : nullptr;
    if (!coedge || coedge->GetClass() != edge) continue;
    KyrPointOnEdgeCurve* point = use->GetPOEC();
    if (!point) continue;
    found = point;
    if (point->GetEdgeCurve() == edge->GetCurve()) break;
  }
  return found;
}

// Whether `cell` is among the cells that `other` lies on (its lying-on list).
bool LiesOn(KyrCell* other, KyrCell* cell) {
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(other);
  if (!impl) return false;
  KyrListPtrKyrCell lyingOn;
  impl->GetLyingOn(lyingOn, nullptr);
  return lyingOn.Locate(cell) != 0;
}
}  // namespace

KyrPCurve* TopologicalBasic::GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                                           KyrFace* face, short* orientation) {
  if (orientation) *orientation = 2;
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge || !face) return nullptr;
  // The topological answer first; a platform error there leaves the geometric fallback.
  try {
    const short side = vqEdge->GetSideOnFace(face);
    if (side == 1 || side == -1) {
      if (KyrPCurve* pcurve = vqEdge->GetGeometryOnFace(face, side, orientation)) return pcurve;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  // The geometric fallback: the edge curve's curve on the surface of the face.
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrSurface* surface = vqFace ? vqFace->GetSurface() : nullptr;
  short edgeOrientation = 1;
  KyrEdgeCurve* curve = vqEdge->GetCurve(&edgeOrientation);
  if (!surface || !curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const int level =
      configuration ? configuration->GetOrxLevel("TopologicalBasic::GetGeometryOn") : 0;
  const bool multiple = level >= KyrOrxVersionLevel_GetGeometryOn_MultiPCurves;
  KyrPCurve* pcurve = nullptr;
  const int count = PCurvesOnSurface(curve, surface, &pcurve);
  if (count > 1 || (!multiple && (surface->IsClosedU() || surface->IsClosedV()))) {
    // Two curves on the surface (a seam) or a closed surface: the engine's use of the edge on
    // the face (its coedge) gives the curve; without one the first curve on the surface stays.
    if (KyrPCurve* coedge = CoedgePCurve(vqEdge, face)) pcurve = coedge;
  }
  if (!pcurve) return nullptr;
  if (orientation) {
    const short inCurve = curve->GetOrientation(pcurve);
    const short own = edgeOrientation == 1 || edgeOrientation == -1 ? edgeOrientation : 1;
    *orientation = inCurve == -1 ? static_cast<short>(-own) : own;
  }
  return pcurve;
}

KyrPointOnEdgeCurve* TopologicalBasic::GetGeometryOn(KyrSoftwareConfiguration* configuration,
                                                     KyrVertex* vertex, KyrEdge* edge) {
  if (!vertex || !edge) return nullptr;
  const int level = configuration ? configuration->GetOrxLevel("TopologicalBasic::GetGeometryOn")
                                  : 0;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  // The search goes through the vertex, then through the vertices it lies on, each once; a
  // vertex that gives nothing queues its macro point's point on the edge's curve before the
  // vertices it lies on, the last of its lying-on list first.
  struct Candidate {
    KyrVertex* vertex;
    KyrMacroPoint* macro;
  };
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  std::deque<Candidate> candidates{{vertex, nullptr}};
  std::vector<KyrVertex*> visited{vertex};
  while (!candidates.empty()) {
    const Candidate candidate = candidates.front();
    candidates.pop_front();
    if (candidate.macro) {
      if (KyrPointOnEdgeCurve* point = MacroPointOn(candidate.macro, vqEdge->GetCurve()))
        return point;
      continue;
    }
    if (KyrPointOnEdgeCurve* point =
            PointAtEnd(candidate.vertex, edge, vqEdge, start, end, level))
      return point;
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(candidate.vertex);
    auto* macro = vqVertex ? dynamic_cast<KyrMacroPoint*>(vqVertex->GetPoint()) : nullptr;
    if (!macro) KYR_THROW(KyrMathIntError("MathIntNullPointer_ERR_100"));
    if (!vqEdge) KyrVqThrowModelError(0x20008, __FILE__, __LINE__);
    if (KyrPointOnEdgeCurve* point = PointOfVertexUses(vqVertex, vqEdge)) return point;
    candidates.push_back({nullptr, macro});
    KyrListPtrKyrCell lyingOn;
    vqVertex->GetLyingOn(lyingOn, nullptr);
    for (int i = lyingOn.Size(); i >= 1; --i) {
      auto* other = dynamic_cast<KyrVertex*>(lyingOn[i]);
      if (!other || std::find(visited.begin(), visited.end(), other) != visited.end()) continue;
      visited.push_back(other);
      candidates.push_back({other, nullptr});
    }
  }
  return nullptr;
}

bool TopologicalBasic::GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                                     KyrEdge* edge, KyrFace* face, KyrCrvParam& param,
                                     KyrPCurve*& pcurve) {
  if (!vertex || !edge || !face) KyrVqThrowModelError(0x20007, "TopologicalBasic", 1271);
  short orientation = 2;
  pcurve = GetGeometryOn(configuration, edge, face, &orientation);
  KyrPointOnEdgeCurve* point = GetGeometryOn(configuration, vertex, edge);
  if (!point) {
    if (!pcurve) KyrVqThrowModelError(0x20007, "TopologicalBasic", 1317);
    // A point of the macro point on the curve on surface itself.
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    auto* macro = vqVertex ? dynamic_cast<KyrMacroPoint*>(vqVertex->GetPoint()) : nullptr;
    for (int i = 1; macro && i <= macro->GetNumberOfPoints(); ++i) {
      auto* onCurve = dynamic_cast<KyrPointOnCurve*>(macro->GetPoint(i));
      if (onCurve && onCurve->GetCurve() == pcurve) {
        param = onCurve->GetParam();
        return true;
      }
    }
    KyrVqThrowModelError(0x20007, "TopologicalBasic", 1317);
  }
  if (!pcurve) KyrVqThrowModelError(0x20007, "TopologicalBasic", 1333);
  return point->GetParam(pcurve, param);
}

KyrPointOnEdgeCurve* TopologicalBasic::GetGeometryOn(KyrSoftwareConfiguration* configuration,
                                                     KyrVertex* vertex, KyrEdge* edge,
                                                     KyrFace* face, KyrPCurve*& pcurve) {
  pcurve = GetGeometryOn(configuration, edge, face, nullptr);
  if (!pcurve) return nullptr;
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  return MacroPointOn(vqVertex, vqEdge ? vqEdge->GetCurve() : nullptr);
}

KyrPCurve* TopologicalBasic::GetGeometryOn(KyrEdge* edge, KyrFace* face, short& orientation) {
  return GetGeometryOn(nullptr, edge, face, &orientation);
}

KyrPointOnEdgeCurve* TopologicalBasic::GetGeometryOn(KyrVertex* vertex, KyrEdge* edge) {
  return GetGeometryOn(nullptr, vertex, edge);
}

KyrPointOnEdgeCurve* TopologicalBasic::GetGeometryOn(KyrVertex* vertex, KyrEdge* edge,
                                                     KyrFace* face, KyrPCurve*& pcurve) {
  return GetGeometryOn(nullptr, vertex, edge, face, pcurve);
}

bool TopologicalBasic::GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
                                     KyrCrvParam& param, KyrPCurve*& pcurve) {
  return GetGeometryOn(nullptr, vertex, edge, face, param, pcurve);
}

void TopologicalBasic::GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrCrvParam& param) {
  if (KyrPointOnEdgeCurve* point = GetGeometryOn(nullptr, vertex, edge)) {
    param = point->GetParam();
    return;
  }
  // The search above went through the vertex uses and the macro point's points on edge curves;
  // what is left is a plain point on the edge curve in the macro point.
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  auto* macro = vqVertex ? dynamic_cast<KyrMacroPoint*>(vqVertex->GetPoint()) : nullptr;
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrEdgeCurve* curve = vqEdge ? vqEdge->GetCurve() : nullptr;
  if (!macro || !curve) KyrVqThrowModelError(0x20007, "TopologicalBasic", 1155);
  KyrSubdArrayMemVertexP& uses = vqVertex->GetSubdVertices();
  for (int i = 0; i < uses.GetCount(); ++i)
    if (!uses[i]) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
    auto* onCurve = dynamic_cast<KyrPointOnCurve*>(macro->GetPoint(i));
    if (!onCurve) continue;
    auto* onEdgeCurve = dynamic_cast<KyrEdgeCurve*>(onCurve->GetCurve());
    if (!onEdgeCurve) KyrVqThrowModelError(0x20007, "TopologicalBasic", 1237);
    if (onEdgeCurve == curve) {
      param = onCurve->GetParam();
      return;
    }
  }
  KyrVqThrowModelError(0x20007, "TopologicalBasic", 1249);
}

short TopologicalBasic::GetGoodOrientation(KyrCell* cell1, KyrCell* cell2, KyrCell* border) {
  KyrVqCell* vqBorder = border ? KyrOrxTopologyImpl::GetImplementVqCell(border) : nullptr;
  if (!vqBorder || !cell1 || !cell2) return 0;
  short side1 = 0;
  short side2 = 0;
  if (!vqBorder->IsOnBorder(cell1, &side1)) side1 = 0;
  if (!vqBorder->IsOnBorder(cell2, &side2)) side2 = 0;
  if (side1 == 0 || side2 == 0) return 0;
  if (cell1 == cell2) return 1;
  const short answer = side1 != side2 ? 1 : -1;
  // A cell lying on the other meets the border from the other's inside: the sides compare the
  // other way round.
  return LiesOn(cell1, cell2) || LiesOn(cell2, cell1) ? static_cast<short>(-answer) : answer;
}
