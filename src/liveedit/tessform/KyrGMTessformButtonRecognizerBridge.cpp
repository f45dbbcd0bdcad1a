/*
 * Finds a creation function by name in the in-process registry and calls it to make a recognizer
 * bridge, so callers have to expect null while nothing is registered under that name.
 */
#include "KyrGMTessformButtonRecognizerBridge.h"

#include "KyrOrxFunctionRegistry.h"

KYR_DEFINE_POOL(KyrGMTessformButtonRecognizerBridge, kyrorxPoolTEMP, 3)

KyrGMTessformButtonRecognizerBridge::~KyrGMTessformButtonRecognizerBridge() = default;

// The creation function found once per process (no lock: the lookup writes one pointer).
KyrGMTessformButtonRecognizerBridge* KyrCreateGMTessformButtonRecognizerBridge(
    KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration) {
  static KyrGMTessformButtonRecognizerBridgeCreation creation = nullptr;
  // The registry entry is cast unchecked, so the registered function must have exactly this
  // signature.
  if (!creation)
    creation = reinterpret_cast<KyrGMTessformButtonRecognizerBridgeCreation>(
        KyrOrxFunctionRegistry::Find("KyrGMLiveOperator",
                                     "KyrCreateGMTessformButtonRecognizerAdvBridge"));
  return creation ? creation(factory, body, configuration) : nullptr;
}
