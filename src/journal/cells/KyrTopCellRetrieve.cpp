/*
 * Walks the objects of a factory, keeps the bodies, and compares the geometry under each body's
 * edges or vertices with the one asked for. The kind of geometry picks the cell dimension once;
 * each cell then goes through SameTag and, for composite geometry, the matching FindGeom. Edge
 * curves are searched recursively, macro points one level deep.
 */
#include "KyrTopCellRetrieve.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {
// Geometries are compared by their tag in the factory (the persistent tag stays 0 on objects
// never streamed, so it would take every geometry for the same one).
bool SameTag(const KyrOrxObject* a, const KyrOrxObject* b) {
  // The container is compared as well, because equal tags in two factories do not mean the same
  // object.
  return a && b && a->GetContainer() == b->GetContainer() && a->GetTag() == b->GetTag();
}
}  // namespace

bool KyrTopCellRetrieve::FindGeomRec(KyrEdgeCurve* edgeCurve, KyrGeometry* geometry,
                                     KyrListPtrKyrGeometry& visited) {
  if (!edgeCurve || !geometry) return false;
  if (SameTag(edgeCurve, geometry)) return true;
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
    KyrCurve* curve = edgeCurve->GetCurve(i);
    if (!curve) continue;
    if (SameTag(curve, geometry)) return true;
    // A curve reached twice was already compared and, if composite, descended into, so skipping it
    // saves work and ends the recursion on curves that refer to each other.
    if (visited.Locate(curve)) continue;
    visited.Append(curve);
    if (auto* nested = dynamic_cast<KyrEdgeCurve*>(curve))
      if (FindGeomRec(nested, geometry, visited)) return true;
  }
  visited.Append(nullptr);
  return false;
}

bool KyrTopCellRetrieve::FindGeom(KyrEdgeCurve* edgeCurve, KyrGeometry* geometry) {
  KyrListPtrKyrGeometry visited;
  return FindGeomRec(edgeCurve, geometry, visited);
}

bool KyrTopCellRetrieve::FindGeom(KyrMacroPoint* macroPoint, KyrGeometry* geometry) {
  if (!macroPoint || !geometry) return false;
  if (SameTag(macroPoint, geometry)) return true;
  for (KyrPoint* point : macroPoint->GetPoints())
    if (SameTag(point, geometry)) return true;
  return false;
}

void KyrTopCellRetrieve::GetCellFromGeometry(KyrGeoFactory* factory, KyrGeometry* geometry,
                                             KyrListPtrKyrBody& bodies, KyrListPtrKyrCell& cells) {
  // Emptied before the argument checks, so that an early return does not leave the caller with
  // older results.
  bodies.RemoveAll();
  cells.RemoveAll();
  if (!factory || !geometry) return;
  short dimension = -1;
  if (dynamic_cast<KyrCurve*>(geometry))
    dimension = 1;
  else if (dynamic_cast<KyrPoint*>(geometry))
    dimension = 0;
  if (dimension < 0) return;
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object)) {
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    if (!topology || !topology->IsBody()) continue;
    auto* body = dynamic_cast<KyrBody*>(object->GetInterface());
    if (!body) continue;
    KyrListPtrKyrCell bodyCells;
    body->GetAllCells(bodyCells, dimension);
    for (KyrCell* cell : bodyCells) {
      if (cells.Locate(cell) && bodies.Locate(body)) continue;
      bool match = false;
      if (dimension == 1) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
        KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
        match = curve && (SameTag(curve, geometry) || FindGeom(curve, geometry));
      } else {
        KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(cell);
        KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
        // A plain point leaves macro null and is matched by its own tag alone.
        auto* macro = dynamic_cast<KyrMacroPoint*>(point);
        match = point && (SameTag(point, geometry) || (macro && FindGeom(macro, geometry)));
      }
      if (match) {
        // The two appends go together to keep bodies[i] the body of cells[i]; a body with two
        // matching edges is therefore listed twice.
        cells.Append(cell);
        bodies.Append(body);
      }
    }
  }
}
