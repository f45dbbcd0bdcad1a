// The supports of the boundary cells that two grouped cells share, and the upward links of the
// body's cells that lie on them: what the connection test of two cells reads when the body has
// no upward links of its own.

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
/// Adds the surfaces of the p-curves found at the leaves of `curve`.
void AddLeafSurfaces(const KyrEdgeCurve* curve, KyrAdaptiveHashTable& supports) {
  // The iterator is asked for p-curves only, yet each leaf is still cast and tested, so a leaf of
  // another class or without a surface adds nothing.
  KyrEdgeCurveIterator leaves(curve, 1);
  leaves.SetTargetType(KyrGeometricTypes::kPCurve);
  while (KyrCurve* leaf = leaves.Next()) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
    if (pcurve && pcurve->GetSurface()) supports.Insert(pcurve->GetSurface());
  }
}

/// Associates the end vertices of `edge` with it in `table`.
void AssociateVertices(KyrVqEdge* edge, KyrCell* edgeItf, CellHashTableAssocList& table) {
  // Both ends start as null and are tested separately, so an edge with one vertex still gets that
  // one associated.
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  if (start) table.AddAssoc(start, edgeItf);
  if (end) table.AddAssoc(end, edgeItf);
}
}  // namespace

// Adds to the supports without clearing them, so the supports of several shared cells can be
// gathered by repeated calls. Cells other than edges and vertices add nothing.
void KyrVqBody::AddSharedCellSupports(KyrCell* cell, KyrAdaptiveHashTable& supports) {
  KyrVqCell* impl = cell ? GetImplementVqCell(cell) : nullptr;
  if (!impl) return;
  if (KyrVqEdge* edge = impl->CastToEdge()) {
    // An edge gives only the surfaces under its curve, not the curve itself.
    if (KyrEdgeCurve* curve = edge->GetCurve()) AddLeafSurfaces(curve, supports);
    return;
  }
  KyrVqVertex* vertex = impl->CastToVertex();
  auto* point = vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
  if (!point) return;
  for (KyrPoint* member : point->GetPoints()) {
    auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(member);
    KyrEdgeCurve* curve = onCurve ? onCurve->GetEdgeCurve() : nullptr;
    if (!curve) continue;
    // The curve is added beside its surfaces because wires are later matched by curve and faces by
    // surface. A macro point with members on C1 (surfaces S1 and S2) and C2 (S2 and S3) inserts
    // C1, S1, S2, C2, S2, S3.
    supports.Insert(curve);
    AddLeafSurfaces(curve, supports);
  }
}

// Needs supports filled beforehand by AddSharedCellSupports. The links go one level up: an edge to
// its face, a vertex to its edge.
void KyrVqBody::FillUpwardLinksOnSupports(KyrBody* body, KyrAdaptiveHashTable& supports,
                                          CellHashTableAssocList& table) {
  KyrVqBody* vq = body ? GetImplementVqBody(body) : nullptr;
  if (!vq) return;
  KyrListPtrKyrDomain shells;
  vq->GetAllDomains(2, 3, shells);
  for (KyrDomain* shell : shells) {
    KyrVqDomain* domain = GetImplementVqDomain(shell);
    if (!domain) continue;
    KyrListPtrKyrCell faces;
    domain->GetAllCells(faces, 2);
    for (KyrCell* faceItf : faces) {
      KyrVqFace* face = GetImplementVqFace(faceItf);
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      // Skipping faces on other surfaces keeps the table to the neighbourhood of the shared cells.
      if (!surface || !supports.Locate(surface)) continue;
      KyrListPtrKyrCell edges;
      face->GetAllCells(edges, 1);
      for (KyrCell* edgeItf : edges) {
        KyrVqEdge* edge = GetImplementVqEdge(edgeItf);
        if (!edge) continue;
        // An edge between two retained faces is associated once with each of them, and its
        // vertices are then associated with it on both passes.
        table.AddAssoc(edgeItf, faceItf);
        AssociateVertices(edge, edgeItf, table);
      }
    }
  }
  KyrListPtrKyrDomain wires;
  vq->GetAllDomains(1, 3, wires);
  for (KyrDomain* wire : wires) {
    KyrVqDomain* domain = GetImplementVqDomain(wire);
    if (!domain) continue;
    KyrListPtrKyrCell edges;
    domain->GetAllCells(edges, 1);
    for (KyrCell* edgeItf : edges) {
      KyrVqEdge* edge = GetImplementVqEdge(edgeItf);
      if (!edge) continue;
      // A wire edge has no face above it, so null stands in its place. This is done for every wire
      // edge, before the support test, which limits only the vertex links.
      table.AddAssoc(edgeItf, nullptr);
      KyrEdgeCurve* curve = edge->GetCurve();
      if (curve && supports.Locate(curve)) AssociateVertices(edge, edgeItf, table);
    }
  }
}
