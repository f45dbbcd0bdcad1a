#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayVqEdgeP.h"

class KyrSubdArrayCurveP;

/// The per-edge results of the simplified curves of merged edges, one entry per edge that
/// received a new curve, in the order of processing: the edge, its new edge curve, the
/// orientation, the start and end points on the new curve, and two curve arrays for the update.
/// The curve arrays are owned here and deleted with the results.
struct KyrSubdSimplifiedCurves {
  KyrSubdSimplifiedCurves() = default;
  KyrSubdSimplifiedCurves(const KyrSubdSimplifiedCurves&) = delete;
  KyrSubdSimplifiedCurves& operator=(const KyrSubdSimplifiedCurves&) = delete;
  ~KyrSubdSimplifiedCurves();

  /// The number of entries.
  int Size() const { return edges.GetCount(); }

  KyrSubdArrayVqEdgeP edges;
  KyrListPtrKyrGeometry curves;
  KyrRawCollint orientations;
  KyrListPtrKyrGeometry starts;
  KyrListPtrKyrGeometry ends;
  KyrListPtrOf<KyrSubdArrayCurveP> firstCurves;
  KyrListPtrOf<KyrSubdArrayCurveP> secondCurves;
};
