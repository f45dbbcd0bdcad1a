#pragma once

#include "KyrListTypes.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrGeometry;
class KyrMacroPoint;

/// Finds the cells of a factory's bodies that lie on a given geometry.
class KyrTopCellRetrieve {
 public:
  /// Empties both lists and fills them in parallel with the edges (for a curve) or vertices (for
  /// a point) of every body of `factory` whose geometry is or holds `geometry`, with the body of
  /// each cell. Any other geometry gives two empty lists.
  static void GetCellFromGeometry(KyrGeoFactory* factory, KyrGeometry* geometry,
                                  KyrListPtrKyrBody& bodies, KyrListPtrKyrCell& cells);
  /// Whether the edge curve is, or is made of (at any depth), `geometry`.
  static bool FindGeom(KyrEdgeCurve* edgeCurve, KyrGeometry* geometry);
  /// Whether the macro point is, or holds, `geometry`.
  static bool FindGeom(KyrMacroPoint* macroPoint, KyrGeometry* geometry);
  /// FindGeom with the edge curves already visited in `visited`.
  static bool FindGeomRec(KyrEdgeCurve* edgeCurve, KyrGeometry* geometry,
                          KyrListPtrKyrGeometry& visited);
};
