#pragma once

class KyrBody;
class KyrEdge;
class KyrSoftwareConfiguration;
class KyrSortEdgesTool;
class KyrVertex;
class KyrVqVertex;

/// A stable order of the edges of a body that meet at one vertex, independent of the scale and
/// of the placement of the model, so that two runs on equivalent models list them alike.
///
/// The order comes from the directions in which the edges leave the vertex, expressed in a base
/// computed from those directions (KyrVectorUtilities::ComputeStableBase), with the curvature
/// vector as second key: the edges come in decreasing order of the x coordinate of their
/// tangent in that base, then y, then z, then of their curvature vector likewise (values closer
/// than 1e-8 compare equal). Edges that compare equal keep the order the sort leaves them in.
///
/// A cloud of directions without dominant axis (the three orthogonal edges at a corner of a box)
/// has no base of its own: the axes of space serve, and the order then follows the placement of
/// the model.
///
/// Inconsistent inputs (missing body, vertex, implementation, edge curve, point on the edge
/// curve, an orientation or side other than 1 or -1, a rank out of range) go to the null report
/// and the work goes on with what is at hand. A null engine vertex in the vertex's list raises
/// the engine's internal error 0x2000d.
///
/// The object owns its tool; it cannot be copied.
class KyrSortEdges {
 public:
  /// Lists and orders the edges of `body` at `vertex`: the model edges of the engine edge
  /// curves whose bounding vertices stand for the vertex. The vertex must lie in the body's
  /// upward context, which is built when the body has none. Answers a new object owned by the
  /// caller (never null).
  static KyrSortEdges* CreateAndRun(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                    KyrVertex* vertex);
  /// Deletes the tool.
  virtual ~KyrSortEdges();
  KyrSortEdges(const KyrSortEdges&) = delete;
  KyrSortEdges& operator=(const KyrSortEdges&) = delete;

  /// The number of edges listed.
  int GetNbEdges() const;
  /// The edge at `rank` (1..GetNbEdges()); null after a null report outside.
  KyrEdge* GetOrderedEdge(int rank) const;
  /// The rank of `edge` (1-based); 0 when it is not listed, and after a null report for null.
  int GetRank(KyrEdge* edge) const;
  /// -1 when `first` comes before `second`, 1 when after; 0 after a null report when both have
  /// the same rank (the same edge, or two edges that are not listed).
  int Compare2Edges(KyrEdge* first, KyrEdge* second) const;
  /// The vertex's public interface.
  KyrVertex* GetVertex() const;
  /// The vertex itself.
  KyrVqVertex* GetCxVertex() const;

 private:
  explicit KyrSortEdges(KyrSortEdgesTool* tool) : tool_(tool) {}
  KyrSortEdgesTool* tool_;
};
