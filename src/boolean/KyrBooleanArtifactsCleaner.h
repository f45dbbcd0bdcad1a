#pragma once

#include <cstdint>

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSubdArrayOccurenceP;
class KyrSubdBoundingEdge;
class KyrSubdEdge;
class KyrSubdFace;
class KyrVqEdge;
class KyrVqFace;

/// One configuration of four engine bounding edges found along the border of a zone of confused
/// faces: the supports of the first and fourth rest on engine edge curves, those of the second
/// and third on face surfaces; the first and second (and the third and fourth) run side by
/// side a little above the resolution. The two model edges are the classes of the edge curves
/// of the first and fourth supports; their curves are to be merged with the faces' edges.
struct KyrBooleanArtifact {
  KyrSubdBoundingEdge* edges[4] = {};
  /// The engine edge each bounding edge rests on (its limit), its container face and the model
  /// face of that face.
  KyrSubdEdge* supports[4] = {};
  KyrSubdFace* containerFaces[4] = {};
  KyrVqFace* modelFaces[4] = {};
  KyrVqEdge* modelEdges[2] = {};
  /// Process-wide creation number.
  int64_t serial = 0;
  /// The largest distance measured between the two sides, and gap plus resolution.
  double gap = 0.0;
  double mergingTolerance = 0.0;
  /// The merged curves: the first for the third edge with the first model edge, the second for
  /// the second edge with the second model edge. Null until made (and when left).
  KyrEdgeCurve* mergedCurves[2] = {};
  /// Set when some pair of confused faces already joins the artefact's faces.
  bool left = false;
  KyrSoftwareConfiguration* configuration = nullptr;

  /// The number of artefacts made by the process so far.
  static int64_t GetCreatedCount();
  /// Takes the next serial number.
  void TakeSerial();
};

/// The boolean artefacts cleaner: along the border of zones of confused faces, two edges may run
/// side by side a little above the resolution without being recognised as confused, leaving a
/// sliver face between them. The cleaner finds such pairs of edges, merges their curves within
/// the local gap and moves the edges onto the merged curve so that they become one confused
/// edge. It runs inside the subdivision session, after the topology intersection.
///
/// Errors: the engine internal error 0x2000d for a missing engine object that is required or an
/// edge already multi-confused; missing or impossible objects that the cleaning can do without
/// go to the null report.
class KyrBooleanArtifactsCleaner {
 public:
  /// Cleans the artefacts among the occurrences `occurrences` made by the intersection, with the
  /// resolution of `factory` as tolerance. With fewer than three pairs of confused faces nothing
  /// is looked at and the array is left as it is; otherwise the array is compacted at the end
  /// (null and collected entries replaced by the last one).
  static void Run(KyrSubdArrayOccurenceP& occurrences, KyrGeoFactory* factory,
                  KyrSoftwareConfiguration* configuration);
  /// The number of live confused faces of `occurrences` whose partner confused face is live.
  static int CountConfusedFacePairs(const KyrSubdArrayOccurenceP& occurrences);
  /// Removes the engine edges of the sliver between the artefact's two sides: for each model
  /// edge, the engine edges lying on it in the face across the sliver from its side (first face
  /// with fourth, second with third) whose ends lie, within the merging tolerance, between the
  /// ends of the side's own engine edge. They are destroyed and handed to the garbage collector
  /// (deleted at once outside a session that keeps one). Edges moved onto the border, and the
  /// confused edges they were confused with there, stay. A side's edge without end points, or a
  /// model edge whose curve is not straight, goes to the null report and removes nothing there.
  static void RemoveSliverEdges(KyrBooleanArtifact& artifact);
  /// Moves the support `support` (an intersection edge in a face) onto the border of the model
  /// edge `edge` with the merged curve `curve`, points made by `factory`: the support's model edge
  /// N takes `curve` and ends facing its old ends; the support, its confusion limits and its
  /// flattened confused edge take the curve of `edge`'s engine edge E in the face; every engine
  /// edge of N ends on N's new ends; an intersection vertex on E at each end of the support
  /// bounds a new confused edge held by E and listed by N; the support leaves its face, is
  /// confused with the new edge and is marked as moved onto the border (true).
  /// A multi-confused support, a dead container face, dead ends or twin of the support, or an
  /// intersection vertex that E cannot hold at its end raise 0x2000d. A container face without
  /// engine edge of `edge`, an E without p-curve, a support without model edge, and every missing
  /// or disagreeing geometry go to the null report before anything changes (false).
  static bool MoveOnBorder(KyrGeoFactory* factory, KyrSubdEdge* support, KyrVqEdge* edge,
                           KyrEdgeCurve* curve);
};
