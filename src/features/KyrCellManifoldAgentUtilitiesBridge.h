#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrFaceHashTable;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The measures that the feature agents ask of the topological-operators library, which this
/// library does not link against: the library makes an implementation through its creation
/// function "KyrCreateCellManifoldAgentUtilitiesAdvBridge", found by name in the in-process
/// function registry (KyrOrxFunctionRegistry). Made for each use by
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
