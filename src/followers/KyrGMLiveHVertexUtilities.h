#pragma once

class KyrGeoFactory;
class KyrHVertex;

/// Comparisons of the specific parameters of the H-vertices of fillets. No state.
class KyrGMLiveHVertexUtilities {
 public:
  KyrGMLiveHVertexUtilities() = delete;

  /// Whether `a` and `b` have the same specific parameter: two ratio H-vertices compare their
  /// ratios, two intersection H-vertices their parameters (of the same kind when their sides
  /// are equal); with `acceptReversed`, H-vertices of different kinds are the same when 1 − p
  /// equals q. Values agree within the default relative-test value and the resolution of
  /// `factory`'s tolerance (the default tolerance without factory). A null H-vertex raises the
  /// invalid-internal-data error "TopOpInAllTopo_ERR_7505".
  static bool HaveSameSpecificParam(KyrHVertex* a, KyrHVertex* b, KyrGeoFactory* factory,
                                    bool acceptReversed);
};
