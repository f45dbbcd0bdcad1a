#pragma once

// Steps shared by the deposits of a bounding vertex on the edge curve that holds a confused
// edge: the checks made before anything is made, the deposit and its report onto the edge
// curve's counterpart across its shell. Internal to the bounding vertex.

class KyrSubdBoundingEdge;
class KyrSubdBoundingVertex;
class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrSubdParameters;
class KyrVqShell;
class KyrVqVertex;

namespace KyrSubdBoundingVertexConfusionDeposit {

/// Where a bounding vertex goes for a confused edge: the edge curve that holds the confused
/// edge (its container, a live bounding edge), the vertex's model vertex, the session's
/// parameters and the edge curve's shell.
struct Place {
  KyrSubdBoundingEdge* curve;
  KyrVqVertex* model;
  KyrSubdParameters* parameters;
  KyrVqShell* shell;
};

/// The place of `vertex` for the live `confused`; any part missing (or a dead edge curve) is
/// the engine's internal error, raised before anything is made.
Place PlaceFor(KyrSubdBoundingVertex& vertex, KyrSubdEdge* confused);

/// A new intersection vertex forced on the edge curve at the point of `vertex`, linked on the
/// edge by its kind and to the model vertex. The vertex's error for its point is raised; a dead
/// deposit is the engine's internal error.
KyrSubdIntersectionVertex* Deposit(KyrSubdBoundingVertex& vertex, const Place& place);

/// Reports `deposited` onto the edge curve's counterpart across its shell, with that shell the
/// session's current one; nothing without counterpart. A dead counterpart or report is the
/// engine's internal error.
void ReportAcross(KyrSubdIntersectionVertex* deposited, const Place& place);

}  // namespace KyrSubdBoundingVertexConfusionDeposit
