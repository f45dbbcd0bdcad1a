#pragma once

// The engine objects made of a face/face intersection's solutions, shared by the faces' own
// intersection and by the stored intersection of two faces.

#include <functional>

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrOrxContainer;
class KyrPCurve;
class KyrSubdArrayVqVertexP;
class KyrSubdFace;
class KyrSubdIntersectionEdge;
class KyrSurface;
class KyrVqBody;

namespace KyrSubdFaceSolutions {

/// The p-curve of `curve` on `surface`: the first direct member that is a p-curve of it.
KyrPCurve* PCurveOn(KyrEdgeCurve* curve, KyrSurface* surface);

/// Under the clash code (operation 8) an intersection edge whose curve fails the check, on the
/// edge or else on its partner, is dropped (destroyed and collected): answers true then.
bool DropsFailedCurve(KyrSubdIntersectionEdge* edge, int operation);

/// One boundary curve of a confusion region: the curve, its orientation along the region (1 or
/// -1) and the vertex-table indices of its two ends.
struct RegionBoundary {
  KyrEdgeCurve* curve = nullptr;
  int along = 0;
  int start = -1;
  int end = -1;
};

/// A confusion region as the operator answered it: its orientations against support 1 and
/// support 2, its number of boundary curves, and the j-th of them (0-based). `boundary` is
/// called once for each curve, in order; it raises the caller's own error when the curve cannot
/// be had and never answers a null curve.
struct Region {
  int orientation1 = 0;
  int orientation2 = 0;
  int count = 0;
  std::function<RegionBoundary(int)> boundary;
};

/// The region as two linked confused faces, one on each support, each with one confused loop
/// made in `loopContainer` (the body's container when null) and bounded by confusion limit
/// edges along the region's boundary curves. The model vertices at the curves' ends are made in
/// `body` and shared through `vertexTable`; `factory` makes their macro points. Answers the
/// confused face on support 2; its partner is on support 1.
KyrSubdFace* MakeRegionFaces(const Region& region, KyrSurface* support1, KyrSurface* support2,
                             KyrSubdFace* face1, KyrSubdFace* face2, KyrVqBody* body,
                             KyrGeoFactory* factory, KyrOrxContainer* loopContainer,
                             KyrSubdArrayVqVertexP& vertexTable);

}  // namespace KyrSubdFaceSolutions
