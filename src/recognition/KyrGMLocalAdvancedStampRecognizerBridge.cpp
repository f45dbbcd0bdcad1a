#include "KyrGMLocalAdvancedStampRecognizerBridge.h"

#include "KyrOrxFunctionRegistry.h"

KYR_DEFINE_POOL(KyrGMLocalAdvancedStampRecognizerBridge, kyrorxPoolTEMP, 3)

KyrGMLocalAdvancedStampRecognizerBridge::~KyrGMLocalAdvancedStampRecognizerBridge() = default;

// The creation function found once per process (no lock: the lookup writes one pointer).
KyrGMLocalAdvancedStampRecognizerBridge* KyrCreateGMLocalAdvancedStampRecognizerBridge(
    KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration,
    KyrCellManifold* start) {
  static KyrGMLocalAdvancedStampRecognizerBridgeCreation creation = nullptr;
  if (!creation)
    creation = reinterpret_cast<KyrGMLocalAdvancedStampRecognizerBridgeCreation>(
        KyrOrxFunctionRegistry::Find("KyrGMLiveOperator",
                                     "KyrCreateGMLocalAdvancedStampRecognizerAdvBridge"));
  return creation ? creation(factory, body, configuration, start) : nullptr;
}
