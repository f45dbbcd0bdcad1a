#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCellManifold;
class KyrGMAdvancedStampLiveData;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The bridge to the advanced stamp recognizer of the live-operator library "KyrGMLiveOperator":
/// the stamp recognition agents make it around one cell manifold, run it, read the stamp data it
/// recognised and the cell manifolds the stamp covers, and aim it at the next cell manifold.
class KyrGMLocalAdvancedStampRecognizerBridge {
 public:
  KYR_DECLARE_POOL();
  virtual ~KyrGMLocalAdvancedStampRecognizerBridge();
  /// Runs the recognition around the current cell manifold.
  virtual void Run() = 0;
  /// Aims the bridge at `manifold`.
  virtual void SetInputCellManifold(KyrCellManifold* manifold) = 0;
  /// The recognised stamp data.
  virtual KyrGMAdvancedStampLiveData* GetAdvancedStampLiveData() = 0;
  /// `manifolds` receives the cell manifolds that the recognised stamp covers.
  virtual void GetRecognizedCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;

 protected:
  KyrGMLocalAdvancedStampRecognizerBridge() = default;
  KyrGMLocalAdvancedStampRecognizerBridge(const KyrGMLocalAdvancedStampRecognizerBridge&) = default;
  KyrGMLocalAdvancedStampRecognizerBridge& operator=(
      const KyrGMLocalAdvancedStampRecognizerBridge&) = default;
};

/// The creation function that "KyrGMLiveOperator" registers as
/// "KyrCreateGMLocalAdvancedStampRecognizerAdvBridge" (in-process registry).
using KyrGMLocalAdvancedStampRecognizerBridgeCreation =
    KyrGMLocalAdvancedStampRecognizerBridge* (*)(KyrGeoFactory& factory, KyrBody& body,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrCellManifold* manifold);

/// The bridge that the function "KyrCreateGMLocalAdvancedStampRecognizerAdvBridge" of the
/// library "KyrGMLiveOperator" makes on the arguments; the function's address is kept once
/// found, and null is answered (the lookup made again at the next call) while it is not there.
KyrGMLocalAdvancedStampRecognizerBridge* KyrCreateGMLocalAdvancedStampRecognizerBridge(
    KyrGeoFactory& factory, KyrBody& body, KyrSoftwareConfiguration* configuration,
    KyrCellManifold* manifold);
