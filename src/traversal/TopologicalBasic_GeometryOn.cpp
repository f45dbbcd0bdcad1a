// Geometry of a cell on another cell: the p-curve of an edge on a face, the point of a vertex
// on an edge curve, and the parameter of a vertex on the p-curve of an edge on a face.

#include "TopologicalBasic.h"

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrCell.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

KyrPCurve* TopologicalBasic::GetGeometryOn(KyrSoftwareConfiguration*, KyrEdge* edge,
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
  // The p-curve found on the surface of the face through the edge curve.
  KYR_NOT_YET_BUILT("TopologicalBasic::GetGeometryOn");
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
  // The vertex's uses, its macro point and the vertices it lies on.
  KYR_NOT_YET_BUILT("TopologicalBasic::GetGeometryOn");
}

bool TopologicalBasic::GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                                     KyrEdge* edge, KyrFace* face, KyrCrvParam& param,
                                     KyrPCurve*& pcurve) {
  if (!vertex || !edge || !face) KyrVqThrowModelError(0x20007, "TopologicalBasic", 1271);
  short orientation = 2;
  pcurve = GetGeometryOn(configuration, edge, face, &orientation);
  KyrPointOnEdgeCurve* point = GetGeometryOn(configuration, vertex, edge);
  if (!point || !pcurve) {
    // The search of the macro point and of the edge curve's p-curves on the surface.
    KYR_NOT_YET_BUILT("TopologicalBasic::GetGeometryOn");
  }
  return point->GetParam(pcurve, param);
}

void TopologicalBasic::GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrCrvParam& param) {
  if (KyrPointOnEdgeCurve* point = GetGeometryOn(nullptr, vertex, edge)) {
    param = point->GetParam();
    return;
  }
  // The vertex's uses, its macro point and its points on curves.
  KYR_NOT_YET_BUILT("TopologicalBasic::GetGeometryOn");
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
  return side1 != side2 ? 1 : -1;
}
