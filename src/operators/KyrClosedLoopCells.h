#pragma once

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"

/// The cells of a loop closed by one p-curve, as the face and skin operators build it: two
/// vertices on their macro points and two edges on one edge curve, meeting at the p-curve's
/// ends and at its middle parameter. Only the operators of this folder use it.
struct KyrClosedLoopCells {
  KyrVertex* va = nullptr;
  KyrVertex* vb = nullptr;
  KyrMacroPoint* ma = nullptr;
  KyrMacroPoint* mb = nullptr;
  KyrEdge* ea = nullptr;
  KyrEdge* eb = nullptr;
  KyrSimCurve* curve = nullptr;
  KyrPointOnEdgeCurve* ps = nullptr;  // the start, on `ma`
  KyrPointOnEdgeCurve* pm = nullptr;  // the middle, on `mb`
  KyrPointOnEdgeCurve* pe = nullptr;  // the end, on `ma`

  /// Creates the two vertices, their macro points, the two edges and the edge curve on
  /// `pcurve`, in that order (the order decides their tags).
  static KyrClosedLoopCells Create(KyrBody* body, KyrGeoFactory* factory, KyrPCurve* pcurve) {
    KyrClosedLoopCells cells;
    cells.va = body->CreateVertex();
    cells.vb = body->CreateVertex();
    cells.ma = factory->CreateMacroPoint();
    cells.mb = factory->CreateMacroPoint();
    KyrOrxTopologyImpl::GetImplementVqVertex(cells.va)->SetPoint(cells.ma, 1);
    KyrOrxTopologyImpl::GetImplementVqVertex(cells.vb)->SetPoint(cells.mb, 1);
    cells.ea = body->CreateEdge();
    cells.eb = body->CreateEdge();
    cells.curve = KyrGeoFactoryProtected(factory).CreateSimCurve(pcurve);
    return cells;
  }

  /// Creates the points of `pcurve` at `s`, at the middle of [`s`, `e`] and at `e` on the edge
  /// curve; the start and end go on the first macro point, the middle on the second.
  void AddPoints(KyrGeoFactory* factory, KyrPCurve* pcurve, const KyrCrvParam& s,
                 const KyrCrvParam& e) {
    KyrCrvParam m;
    m.SetParam(0.5, s, e);
    ps = factory->CreatePointOnEdgeCurve(pcurve, s, curve);
    pm = factory->CreatePointOnEdgeCurve(pcurve, m, curve);
    pe = factory->CreatePointOnEdgeCurve(pcurve, e, curve);
    ma->AddPoint(ps);
    ma->AddPoint(pe);
    mb->AddPoint(pm);
  }

  /// Records both vertices as hidden seam cells between the two edges.
  void SetHiddenSeams(KyrSoftwareConfiguration* configuration) const {
    KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(va, ea, eb, configuration);
    KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(vb, ea, eb, configuration);
  }
};
