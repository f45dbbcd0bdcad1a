#pragma once

class KyrBody;
class KyrEdge;
class KyrSubdArrayFaceP;
class KyrSubdArrayVqEdgeP;

/// The search of the face confusion body: the engine confused faces of one body that the edges
/// of another body's wires run along. Used by KyrTopBooleanOperator::BuildFaceConfusion and
/// KyrTopBooleanOperator::IsInterBodyRelimitingAConfusionOn.
///
/// Errors: a missing argument is a null report (the search goes on with what it has); the
/// platform errors of the engine pass with this class's source position.
class KyrSubdBuildFaceConfusion {
 public:
  /// Appends to `faces` the confused faces of `second` along every edge of the wires (domains of
  /// dimension 1) of `first`, in domain and cell order, and to `freeEdges`, once each, the wire
  /// edges along which no face of `second` is confused. The upward links of `second` are
  /// computed in its own context first. A missing body, or a second body of no model of this
  /// library, is a null report.
  static void RetrieveConfusedFaces(KyrBody* first, KyrBody* second, KyrSubdArrayFaceP& faces,
                                    KyrSubdArrayVqEdgeP& freeEdges);
  /// Appends to `faces` the confused faces of `body` along `edge`
  /// (KyrVqEdge::RetrieveConfusedFaces, run in a subdivision session of its own, with a garbage
  /// collector of its own when the session has none), or the edge to `freeEdges` (once) when there
  /// is none. A missing edge, body or model is a null report and nothing is searched; a cell that
  /// is no edge is passed over. The session is closed and the collector freed also on failure; a
  /// platform error is then thrown again with this class's position.
  static void RetrieveConfusedFacesOfEdge(KyrEdge* edge, KyrBody* body, KyrSubdArrayFaceP& faces,
                                          KyrSubdArrayVqEdgeP& freeEdges);
};
