#pragma once

// The cells of a body made one by one, as an operator builds them, for the test bodies whose
// faces lie on surfaces no maker of the library builds (rounds, drafts).

#include <map>
#include <utility>
#include <vector>

#include "KyrMathPoint.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrMapX;
class KyrPCurve;
class KyrPLine;
class KyrSurface;
class KyrVqBody;
class KyrVqEdge;
class KyrVqFace;
class KyrVqVertex;

/// The vertices of a body by index, its edges by their pair of vertices, and each edge's p-curve
/// on each surface it bounds.
class KyrTestCellBuilder {
 public:
  KyrTestCellBuilder(KyrGeoFactory& factory, KyrVqBody* body) : factory_(factory), body_(body) {}

  /// A new vertex at `at`, on a macro point; its index.
  int Vertex(const KyrMathPoint& at);
  /// The edge from vertex `from` to `to` on the edge curve of `reference` (parameter 0 at
  /// `from`, 1 at `to`), which lies on `surface`; null for a null reference.
  KyrVqEdge* Edge(int from, int to, KyrPCurve* reference, KyrSurface* surface);
  /// Adds `pcurve` (on `surface`, read through `map` from the edge's parameter) to the edge from
  /// `from` to `to`; false when there is no such edge or the edge curve refuses the p-curve.
  bool AddPCurve(int from, int to, KyrPCurve* pcurve, KyrSurface* surface, const KyrMapX& map);
  /// The face on `surface` (orientation 1) bounded by the loop through `corners`
  /// (counter-clockwise in its (u, v)): each side on the edge between its two corners, made on a
  /// p-line of this surface when no face made it yet, else given this surface's p-line. Null
  /// when a side cannot be made.
  KyrVqFace* Face(KyrSurface* surface, const std::vector<int>& corners);
  /// The p-line on `surface` from vertex `from` to `to`; null when a vertex does not invert.
  KyrPLine* Line(KyrSurface* surface, int from, int to);

 private:
  KyrGeoFactory& factory_;
  KyrVqBody* body_;
  std::vector<KyrVqVertex*> vertices_;
  std::vector<KyrMathPoint> points_;
  std::map<std::pair<int, int>, std::pair<KyrVqEdge*, KyrEdgeCurve*>> edges_;
  std::map<std::pair<KyrVqEdge*, KyrSurface*>, KyrPCurve*> pcurves_;
};

/// Closes the faces `faces` (each held with orientation 1) into one shell of one volume of one
/// lump of `body`; false when a face is null.
bool KyrTestCloseIntoLump(KyrVqBody* body, const std::vector<KyrVqFace*>& faces);
