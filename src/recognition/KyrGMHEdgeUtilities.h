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

  /// The orientation of `edge` on `face`: the face's orientation in its shell of `body` times
  /// the edge's side on the face, each 1, -1 or 2 when unknown (so 1 or -1 only when both are
  /// known; 2, -2 or 4 otherwise).
  short ComputeEdgeOrientationOnFace(KyrEdge* edge, KyrFace* face, KyrBody* body);
  /// The conventional orientation of `edge` against the faces of the two sides.
  short ComputeEdgeOrientation(KyrEdge* edge, KyrBody* body, const KyrListPtrKyrFace sides[2]);
  /// Links `edges` into oriented chains (arrays of one element per edge, owned by the caller);
  /// the number of chains.
  int ChainEdges(const KyrListPtrKyrEdge& edges, const KyrListPtrKyrFace sides[2], KyrBody* body,
                 KyrListPtrKyrEdge*& chains, KyrRawCollint*& orientations);
  /// The chains along which the two supports of `hedge` meet on `body`; true when one is found.
  bool GetHEdgeEdgeChains(KyrHEdge* hedge, KyrBody* body, int& count, KyrListPtrKyrEdge*& chains,
                          KyrRawCollint*& orientations);
  /// The cell and the parameter at `value` (a ratio in mode 0, a distance in mode 1) along the
  /// chains from the reference cell and parameter in `direction`; true when one is found.
  bool SolveOnEdgeChains(double lengthTolerance, int count, KyrListPtrKyrEdge* chains,
                         KyrRawCollint* orientations, KyrCell* reference, double referenceParameter,
                         short direction, int mode, double value, KyrCell*& cell,
                         double& parameter);
  /// Orders `edges` by their distance to `vertices`.
  void SortEdgesByDistanceToVertices(KyrListPtrKyrEdge& edges, const KyrListPtrKyrVertex& vertices);

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
