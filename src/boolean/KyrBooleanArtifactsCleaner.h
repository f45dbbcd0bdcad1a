#pragma once

class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSubdArrayOccurenceP;
class KyrSubdEdge;
class KyrVqEdge;
class KyrEdgeCurve;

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
  /// is looked at and the array is left as it is.
  static void Run(KyrSubdArrayOccurenceP& occurrences, KyrGeoFactory* factory,
                  KyrSoftwareConfiguration* configuration);
  /// The number of live confused faces of `occurrences` whose partner confused face is live.
  static int CountConfusedFacePairs(const KyrSubdArrayOccurenceP& occurrences);
  /// Moves the support `support` onto the border of the model edge `edge` with the merged curve
  /// `curve` (the move of one edge of an artefact).
  static void MoveOnBorder(KyrSubdEdge* support, KyrVqEdge* edge, KyrEdgeCurve* curve);
};
