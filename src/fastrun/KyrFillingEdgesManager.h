#pragma once

class KyrFillingEdgeRecord;
class KyrGeoFactory;
class KyrOrxHashTableWithAssoc;
class KyrAdaptiveHashTable;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSubdArrayEdgeP;
class KyrSubdArrayVqEdgeP;
class KyrVqBody;
class KyrVqSmartBodyDuplicator;
class KyrVqVertex;

/// The filling edges of the fast run's border substitution: new edges that follow the curves of
/// the engine's subdivision edges between two vertices, remembered per pair of vertices so that
/// every face whose border runs between the two gets the same edges. Below the symmetric
/// propagation level (the configuration's level) the memory is per ordered pair, in a table the
/// context makes; from it on, per unordered pair with one chain per p-curve family.
class KyrFillingEdgesManager {
 public:
  explicit KyrFillingEdgesManager(KyrSoftwareConfiguration* configuration);
  virtual ~KyrFillingEdgesManager();
  KyrFillingEdgesManager(const KyrFillingEdgesManager&) = delete;
  KyrFillingEdgesManager& operator=(const KyrFillingEdgesManager&) = delete;

  /// Whether the manager remembers unordered pairs.
  bool IsSymmetric() const;
  short GetConfigurationLevel() const { return configurationLevel_; }
  /// The table of the ordered mode (vertex -> its partners and their edges), made by the context.
  KyrOrxHashTableWithAssoc* GetFillingEdgesByVertex() const { return byVertex_; }
  void SetFillingEdgesByVertex(KyrOrxHashTableWithAssoc* table) { byVertex_ = table; }

  /// Remembers `edges` as the filling edges from `from` to `to` on `pcurve`.
  void AddFillingEdges(KyrVqVertex* from, KyrVqVertex* to, KyrPCurve* pcurve,
                       KyrSubdArrayVqEdgeP& edges);
  /// Appends the remembered edges from `from` to `to` on `pcurve`; FALSE when there are none.
  bool FindFillingEdges(KyrVqVertex* from, KyrVqVertex* to, KyrPCurve* pcurve,
                        KyrSubdArrayVqEdgeP& edges);
  /// Fills `edges` (empty on entry) with the edges that cover the gap from `from` to `to` along
  /// `pcurve`, from `from` on: the edges of `subdEdges` (edge curves carrying `pcurve`) chosen at
  /// both ends, whole where the gap reaches their far vertex, the edges between them in the
  /// first one's edge domain, and the parts of the end edges up to the gap's ends, made in
  /// `body` on the end edges' curves (with a connector on the curve of an end's point when that
  /// is another) and remembered for the pair, or found again when remembered. An inconsistent
  /// input (a missing argument, no edge at an end, an edge that is no edge curve, a degenerate
  /// edge, a failed creation) is the engine internal error (0x2000d).
  void FindOrCreateFillingEdges(KyrVqVertex* from, KyrVqVertex* to, KyrPCurve* pcurve,
                                KyrPointOnEdgeCurve* fromPoint, KyrPointOnEdgeCurve* toPoint,
                                double tolerance, KyrSubdArrayVqEdgeP& edges,
                                KyrSubdArrayEdgeP& subdEdges, KyrVqBody* body,
                                KyrGeoFactory* factory);

 private:
  friend void KyrFillingEdgesTableIntegrateDuplication(KyrFillingEdgesManager* manager,
                                                       const KyrVqSmartBodyDuplicator& duplicator);
  /// The record of the unordered pair, made when missing and `create` is set.
  KyrFillingEdgeRecord* LocateRecord(KyrVqVertex* from, KyrVqVertex* to, bool create);

  KyrSoftwareConfiguration* configuration_;  // not owned
  short configurationLevel_ = 0;
  KyrOrxHashTableWithAssoc* byVertex_ = nullptr;  // owned, with its lists
  KyrAdaptiveHashTable* byPair_ = nullptr;        // owned, with its records
};

/// Takes the copies a duplication made in place of the vertices and edges the manager remembers:
/// every pair of ends and every filling edge becomes its copy (`FindNext`), in both modes, so that
/// a gap between the copied vertices finds the edges remembered for the originals. Nothing for a
/// null manager.
void KyrFillingEdgesTableIntegrateDuplication(KyrFillingEdgesManager* manager,
                                              const KyrVqSmartBodyDuplicator& duplicator);
