#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrScanTopo.h"

class HashTableAssocList;
class KyrAdaptiveHashTable;
class KyrBody;
class KyrCell;
class KyrCompareTopoContext;
class KyrDomain;
class KyrNewHashTable2Entries;
class KyrOrxObject;
class KyrSoftwareConfiguration;
class KyrSubstituteManager;
class KyrTopology;
class KyrVertex;
class UpwardLinksManagerForSmartifyList;

/// A downward scan down to the vertex-in-face domains that collects into its target set the
/// points that edges use at their ends and the vertices of vertex-in-face domains; vertices
/// themselves are neither queued nor visited.
class KyrPointCollectorScan : public KyrScanTopo {
 public:
  explicit KyrPointCollectorScan(KyrAdaptiveHashTable& target);
  ~KyrPointCollectorScan() override;

 protected:
  bool AcceptVertexOfVertexInFace(KyrVqVertexInFace* domain, KyrVqVertex* vertex) override;
  bool AcceptVertexOfEdge(KyrVqEdge* edge, KyrVqVertex* vertex, short end,
                          KyrOrxObject* endData) override;

 private:
  KyrAdaptiveHashTable& target_;
};

/// The procedures with which smartification substitutes cells locally instead of cloning whole
/// bodies: which cells and geometries of a body go to the substitute manager and with which
/// substitutes, end points of edges following the substituted vertices, chains of substituted
/// geometry, the local scan over the bodies, and the smartified body rebuilt domain by domain.
/// "Same" is the comparison outcome 2.
class KyrSmartifyTools {
 public:
  static void SubstituteLocally(KyrSubstituteManager* manager, KyrCompareTopoContext* context,
                                UpwardLinksManagerForSmartifyList* upwardLinks,
                                KyrRawCollPV* referenceUpwardTables,
                                KyrAdaptiveHashTable& cellsToTreat, KyrAdaptiveHashTable& kept,
                                KyrListPtrKyrCell& firstCellsOfIdenticalPairs,
                                HashTableAssocList& same);
  /// Each cell is given to the manager as an object to treat, without substitute.
  static void DeclareCellsToTreat(KyrSubstituteManager* manager, KyrAdaptiveHashTable& cells,
                                  unsigned char flag);
  /// `output` receives each cell and its boundaries (AddCellBoundaries).
  static void AddBoundingCells(KyrAdaptiveHashTable& cells, KyrAdaptiveHashTable& output);
  /// For a face each of its loops and every cell of each loop; for an edge its two end vertices.
  static void AddCellBoundaries(KyrCell* cell, KyrAdaptiveHashTable& output);
  static void SelectCellsToSubstitute(UpwardLinksManagerForSmartifyList* upwardLinks,
                                      KyrAdaptiveHashTable& cells, KyrAdaptiveHashTable& kept,
                                      KyrListPtrKyrCell& firstCellsOfIdenticalPairs,
                                      HashTableAssocList& same, KyrAdaptiveHashTable& output);
  static void DeclareIdenticalCells(KyrAdaptiveHashTable& cells, HashTableAssocList& same,
                                    KyrSubstituteManager* manager,
                                    KyrNewHashTable2Entries& pointPairs,
                                    KyrNewHashTable2Entries& otherPairs);
  static void SubstituteEndPoints(HashTableAssocList& same, KyrNewHashTable2Entries& pointPairs,
                                  HashTableAssocList& geometryTable,
                                  UpwardLinksManagerForSmartifyList* upwardLinks,
                                  KyrRawCollPV* referenceUpwardTables,
                                  KyrAdaptiveHashTable& kept, KyrCompareTopoContext* context,
                                  KyrSubstituteManager* manager,
                                  KyrNewHashTable2Entries& otherPairs);
  static void FindIdenticalEndPoint(HashTableAssocList& same, KyrVertex* vertex,
                                    KyrOrxObject* oldPoint, KyrOrxObject* newPoint,
                                    KyrTopology* edgeOrVertexInFace, KyrOrxObject* endPoint,
                                    void* referenceUpwardTable, KyrAdaptiveHashTable& kept,
                                    KyrCompareTopoContext* context,
                                    KyrNewHashTable2Entries& otherPairs);
  static void CompleteGeometryPairs(KyrNewHashTable2Entries& otherPairs,
                                    KyrCompareTopoContext* context,
                                    KyrSubstituteManager* manager);
  /// Adds to `pairs` the pairs (A k, B k) of the geometric objects A k, chains of substitutes
  /// resolved: a chain x -> y -> ... -> z gives (x, z) and each intermediate object paired with
  /// itself.
  static void ResolvePairChains(const KyrListPtrKyrOrxObject& first,
                                const KyrListPtrKyrOrxObject& second,
                                KyrNewHashTable2Entries& pairs);
  static void DistributeLocalScan(KyrListPtrKyrBody& bodies, KyrAdaptiveHashTable& replaceable,
                                  KyrRawCollPV& replaceableByBody,
                                  KyrAdaptiveHashTable& outsideReplaceable,
                                  KyrRawCollPV& upwardTablesByBody,
                                  KyrRawCollPV& localScanByBody);
  static void CollectLocalScanCells(KyrBody* body, KyrAdaptiveHashTable& replaceable,
                                    KyrAdaptiveHashTable* replaceableOfBody,
                                    KyrAdaptiveHashTable& outsideReplaceable,
                                    KyrAdaptiveHashTable& output, void** upwardTable);
  static int CountNeighbourCells(KyrCell* cell, KyrAdaptiveHashTable& set);
  static void BuildUpwardLinksTables(KyrRawCollPV& setsByBody, KyrRawCollPV& tablesByBody);
  static KyrBody* BuildSmartifiedBody(KyrSoftwareConfiguration* configuration,
                                      KyrSubstituteManager* manager, KyrBody* body);
  static void RebuildDomainsOfBody(KyrSoftwareConfiguration* configuration,
                                   KyrSubstituteManager* manager, KyrBody* source,
                                   KyrBody* target);
  static KyrDomain* RebuildDomain(KyrSoftwareConfiguration* configuration,
                                  KyrSubstituteManager* manager, KyrBody* target,
                                  KyrDomain* domain);
  static KyrCell* RebuildVolume(KyrSoftwareConfiguration* configuration,
                                KyrSubstituteManager* manager, KyrBody* target, KyrCell* volume);
  static KyrDomain* FindSubstituteEdgeDomain(KyrSubstituteManager* manager, KyrDomain* domain);
  static int GetEdgeDomainsOfEdge(KyrCell* cell, KyrAdaptiveHashTable& domains);
  static void CollectPointsOfTopologies(KyrListPtrKyrTopology& topologies,
                                        KyrAdaptiveHashTable& output);
  /// The lowest dimension of the body's domains; 4 for a body without domain.
  static short GetLowestDomainDimension(KyrBody* body);
};
