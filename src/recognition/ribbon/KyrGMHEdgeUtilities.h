#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCell;
class KyrEdge;
class KyrFace;
class KyrHEdge;
class KyrRawCollint;
class KyrSoftwareConfiguration;

/// The orientation services of H-edges: the conventional orientation of an edge against the two
/// sides of a fillet, the chains of edges along which the two supports of an H-edge meet, and
/// the edge and parameter at a ratio or a distance along such chains. Orientations are 1 and -1,
/// 2 when unknown. Made on the stack on a software configuration, which it holds.
class KyrGMHEdgeUtilities {
 public:
  KYR_DECLARE_POOL();

  /// Holds a reference on `configuration` (may be null).
  explicit KyrGMHEdgeUtilities(KyrSoftwareConfiguration* configuration);
  KyrGMHEdgeUtilities(const KyrGMHEdgeUtilities&) = delete;
  KyrGMHEdgeUtilities& operator=(const KyrGMHEdgeUtilities&) = delete;
  /// Releases the configuration.
  virtual ~KyrGMHEdgeUtilities();

  // KyrGMHEdgeUtilities.cpp: orientations.
  /// The orientation of `edge` on `face`: the face's orientation in its shell of `body` times
  /// the edge's side on the face, each 1, -1 or 2 when unknown (so 1 or -1 only when both are
  /// known; 2, -2 or 4 otherwise).
  short ComputeEdgeOrientationOnFace(KyrEdge* edge, KyrFace* face, KyrBody* body);
  /// The conventional orientation of `edge` against the faces of the two sides: with one side
  /// only, the orientation of its p-curve on the first side face it bounds (2 without p-curve);
  /// with two sides, its orientation on the side-0 face that tells it (the opposite on a side-1
  /// face), or below the face-orientation convention the sign of the triple product of the
  /// side-0 normal, the side-1 normal and its tangent at its middle. 1 when nothing decides.
  short ComputeEdgeOrientation(KyrEdge* edge, KyrBody* body, const KyrListPtrKyrFace sides[2]);
  // KyrGMHEdgeUtilities_Chains.cpp: the chains of an H-edge.
  /// Links `edges` into chains by their shared vertices; the number of chains. `chains` and
  /// `orientations` receive arrays of one element per edge (null for an empty list), the first
  /// `count` of them used, each orientation +1 or -1 against the chain's direction (set by the
  /// conventional orientation of its first edge); the caller frees them with delete[]. With a
  /// side without faces the link is one-sided: chains grow at their tail only.
  int ChainEdges(const KyrListPtrKyrEdge& edges, const KyrListPtrKyrFace sides[2], KyrBody* body,
                 KyrListPtrKyrEdge*& chains, KyrRawCollint*& orientations);
  /// The chains along which the two supports of `hedge` meet on `body` (arrays as ChainEdges
  /// makes them, `count` chains); false, with null arrays, when the supports share no edge or
  /// `hedge` is null.
  bool GetHEdgeEdgeChains(KyrHEdge* hedge, KyrBody* body, int& count, KyrListPtrKyrEdge*& chains,
                          KyrRawCollint*& orientations);
  // KyrGMHEdgeUtilities_Solve.cpp: a place along the chains.
  /// The edge (`cell`) and the fraction along it between its vertices (`parameter`) at `value`
  /// (a ratio of the chains' length in mode 0, a distance in mode 1) along the `count` chains,
  /// measured from the reference cell at `referenceParameter` (from the start of the walk
  /// without one) in `direction` (1: first chain to last). False with a null cell and a
  /// parameter of 0.5 for a mode other than 0 or 1, a target that falls in a gap between
  /// chains, or one that is never reached.
  bool SolveOnEdgeChains(double lengthTolerance, int count, KyrListPtrKyrEdge* chains,
                         KyrRawCollint* orientations, KyrCell* reference, double referenceParameter,
                         short direction, int mode, double value, KyrCell*& cell,
                         double& parameter);
  // KyrGMHEdgeUtilities_Chains.cpp
  /// Orders `edges` by decreasing distance from their middle to the nearest of `vertices` (the
  /// farthest first; ties within the relative tolerance in no guaranteed order); null edges and
  /// edges without curve drop out. Nothing changes when either list is empty.
  void SortEdgesByDistanceToVertices(KyrListPtrKyrEdge& edges, const KyrListPtrKyrVertex& vertices);

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
