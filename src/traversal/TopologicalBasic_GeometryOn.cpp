// Geometry of a cell on another cell: the p-curve of an edge on a face, the point of a vertex
// on an edge curve, and the parameter of a vertex on the p-curve of an edge on a face.

#include "TopologicalBasic.h"

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrVqFace.h"
#include "KyrSurface.h"
#include "KyrPointOnCurve.h"
#include "KyrOrxnull.h"
#include "KyrMacroPoint.h"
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

// The point of `vertex`'s macro point on `curve`, null when it has none.
KyrPointOnEdgeCurve* MacroPointOn(KyrVqVertex* vertex, KyrEdgeCurve* curve) {
  auto* macro = vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
  if (!macro || !curve) return nullptr;
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
    auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(i));
    if (point && point->GetEdgeCurve() == curve) return point;
  }
  return nullptr;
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
  if (vertex == start || vertex == end) {
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (start == end && level >= KyrOrxVersionLevel_TopologicalBasic_SameVertexOnEdge && vqEdge)
      return vqEdge->GetStartPointOnEdgeCurve();
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (vqVertex) {
      short side = 2;
      if (KyrPointOnEdgeCurve* point = vqVertex->GetGeometryOnEdge(edge, side)) return point;
    }
  }
  // The vertex's macro point may hold a point on the edge's curve (a vertex lying on the edge
  // without bounding it). This model keeps no lying-on vertices to look further.
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqEdge) KyrVqThrowModelError(0x20008, __FILE__, __LINE__);
  return MacroPointOn(vqVertex, vqEdge->GetCurve());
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
  // Every way to a point of the vertex on the edge's curve was tried above.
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
