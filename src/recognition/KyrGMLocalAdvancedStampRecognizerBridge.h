#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCellManifold;
class KyrGMAdvancedStampLiveData;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The bridge to the advanced stamp recognizer of the live-operator library "KyrGMLiveOperator":
/// the stamp recognition agents make it through KyrCreateGMLocalAdvancedStampRecognizerBridge on
/// a first start cell manifold and give it the next ones one at a time.
class KyrGMLocalAdvancedStampRecognizerBridge {
 public:
  KYR_DECLARE_POOL();
  virtual ~KyrGMLocalAdvancedStampRecognizerBridge();

  /// Recognises the stamp around the cell manifold last given; may raise errors of the
  /// KyrError family.
  virtual void Run() = 0;
  /// The cell manifold the next run starts from.
  virtual void SetInputCellManifold(KyrCellManifold* manifold) = 0;
  /// The stamp found by the last run, or null; it stays the bridge's.
  virtual KyrGMAdvancedStampLiveData* GetAdvancedStampLiveData() = 0;
  /// Fills `manifolds` with the cell manifolds the last run took into the stamp.
  virtual void GetRecognizedCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;

 protected:
  KyrGMLocalAdvancedStampRecognizerBridge() = default;
};

/// The creation function that "KyrGMLiveOperator" registers as
/// "KyrCreateGMLocalAdvancedStampRecognizerAdvBridge" (in-process registry).
using KyrGMLocalAdvancedStampRecognizerBridgeCreation =
    KyrGMLocalAdvancedStampRecognizerBridge* (*)(KyrGeoFactory* factory, KyrBody* body,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrCellManifold* start);

/// The bridge that function makes on the arguments (owned by the caller); the function is looked
/// up once and kept, and null is answered (the lookup made again at the next call) while it is
/// not registered.
KyrGMLocalAdvancedStampRecognizerBridge* KyrCreateGMLocalAdvancedStampRecognizerBridge(
    KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration,
    KyrCellManifold* start);
