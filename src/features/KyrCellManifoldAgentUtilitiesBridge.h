#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCellManifoldPatternNavigator;
class KyrFaceHashTable;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrtfoDataCache;

/// The measures and operations that the feature agents and the live pattern services ask of the
/// topological-operators library, which this library does not link against: the library makes an
/// implementation through its creation function "KyrCreateCellManifoldAgentUtilitiesAdvBridge",
/// found by name in the in-process function registry (KyrOrxFunctionRegistry). Made for each use by
/// `KyrCreateCellManifoldAgentUtilitiesBridge` and deleted by its caller.
class KyrCellManifoldAgentUtilitiesBridge {
 public:
  KYR_DECLARE_POOL();

  virtual ~KyrCellManifoldAgentUtilitiesBridge();

  /// The area of `faces`, and in `tolerance` a tolerance for comparing such areas (0 or less
  /// when the implementation has none).
  virtual double ComputeArea(KyrSoftwareConfiguration* configuration,
                             const KyrListPtrKyrFace& faces, double& tolerance) = 0;
  /// The area of the faces of `faces`.
  virtual double ComputeArea(KyrSoftwareConfiguration* configuration,
                             const KyrFaceHashTable& faces) = 0;
  /// The distance between the cells of `first` and those of `second`; negative when it cannot
  /// be computed.
  virtual double ComputeDistance(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 const KyrListPtrKyrCell& first,
                                 const KyrListPtrKyrCell& second) = 0;
  /// Whether `first` and `second` intersect (touch or overlap).
  virtual bool ComputeClash(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                            KyrBody* first, KyrBody* second) = 0;
  /// A new body made of the reference face of rank `rank` (1-based) of the pattern that
  /// `navigator` walks, taken on `body` with the adjacency of `cache`; null when it cannot be
  /// made.
  virtual KyrBody* CreateReferenceFaceBody(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrtfoDataCache* cache, int rank, KyrBody* body,
                                           KyrCellManifoldPatternNavigator* navigator) = 0;
  /// Fills `journal` with the journal of the compatible operation of `first` and `second` (a
  /// union that keeps their shells apart).
  virtual void ComputeCompatibleJournal(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration, KyrBody* first,
                                        KyrBody* second, KyrOrxJournalList& journal) = 0;
  /// Chooses among the faces of `candidates` of `body` those that stand with `references`: 0
  /// when `chosen` (emptied first) holds the choice, any other value when there is none.
  virtual int ChooseFaces(KyrBody* body, KyrSoftwareConfiguration* configuration,
                          const KyrListPtrKyrFace& references, const KyrListPtrKyrFace& candidates,
                          KyrListPtrKyrFace& chosen) = 0;

 protected:
  KyrCellManifoldAgentUtilitiesBridge();
  KyrCellManifoldAgentUtilitiesBridge(const KyrCellManifoldAgentUtilitiesBridge&) = delete;
  KyrCellManifoldAgentUtilitiesBridge& operator=(const KyrCellManifoldAgentUtilitiesBridge&) =
      delete;
};

/// The signature of the creation function the topological-operators library registers.
using KyrCellManifoldAgentUtilitiesBridgeCreator = KyrCellManifoldAgentUtilitiesBridge* (*)();

/// A new bridge made by the creation function "KyrCreateCellManifoldAgentUtilitiesAdvBridge" of
/// "KyrTopologicalOperators" (the caller deletes it); null when that library registered none.
KyrCellManifoldAgentUtilitiesBridge* KyrCreateCellManifoldAgentUtilitiesBridge();
