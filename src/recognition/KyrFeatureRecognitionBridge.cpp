/*
 * Forwards two body measurements to an implementation object that is reached through a function
 * found by name in the registry. Each static entry runs Init first and then calls through _Bridge,
 * the shared pointer that bridges take over and give back as they are made and destroyed.
 */
#include "KyrFeatureRecognitionBridge.h"

#include "KyrMathPoint.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxnull.h"

KyrFeatureRecognitionBridge* KyrFeatureRecognitionBridge::_Bridge = nullptr;
bool KyrFeatureRecognitionBridge::sLoadingAttempted = false;

// The library's implementation is loaded first, so that a bridge made before any measure stands
// over it and gives it back when it goes.
KyrFeatureRecognitionBridge::KyrFeatureRecognitionBridge() {
  Init();
  replaced_ = _Bridge;
  _Bridge = nullptr;
}

KyrFeatureRecognitionBridge::~KyrFeatureRecognitionBridge() {
  // A bridge that has since been replaced by another leaves the pointer alone, so stacked bridges
  // should be destroyed in the reverse order of their making.
  if (_Bridge == this) _Bridge = replaced_;
}

void KyrFeatureRecognitionBridge::Init() {
  if (sLoadingAttempted) return;
  // Must be set before the call below: the initialiser may make a bridge, whose base constructor
  // runs Init again, and the flag makes that inner call return at once.
  sLoadingAttempted = true;
  using Initialisation = void (*)();
  auto initialise = reinterpret_cast<Initialisation>(
      KyrOrxFunctionRegistry::Find("KyrTopologicalOperators", "KyrFeatureRecognitionBridgeImp_INIT"));
  if (initialise != nullptr) initialise();
}

double KyrFeatureRecognitionBridge::HoleDepth(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrBody* body, const KyrMathLine& axis,
                                              const KyrMathPoint& point, KyrMathPoint& end) {
  Init();
  if (_Bridge == nullptr) {
    // The missing implementation is reported on each call, and `end` keeps the caller's value.
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  return _Bridge->DoHoleDepth(factory, configuration, body, axis, point, end);
}

void KyrFeatureRecognitionBridge::BodyExtrema(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrBody* body, const KyrMathDirection& direction,
                                              const KyrMathPoint& origin, double& minimum,
                                              double& maximum) {
  Init();
  if (_Bridge == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  _Bridge->DoBodyExtrema(factory, configuration, body, direction, origin, minimum, maximum);
}
