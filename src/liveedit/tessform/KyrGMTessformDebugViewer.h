#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrDeclarativeManifold;
class KyrGeoFactory;
class KyrLiveBody;
class KyrSoftwareConfiguration;

/// Shows, while a recognizer is debugged, the cells of a declarative manifold as a coloured body
/// of their own, through the platform's debug display (KyrOrxDebug::Show), and may stop at a
/// debug check point (KyrOrxActivateDebug::CheckPoint). The viewer owns the bodies it makes and
/// removes them from the factory when it is deleted.
class KyrGMTessformDebugViewer {
 public:
  KYR_DECLARE_POOL();

  /// A viewer on `factory`; holds a reference to `configuration` (may be null).
  KyrGMTessformDebugViewer(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory);
  /// Releases the configuration and removes every body made from the factory.
  ~KyrGMTessformDebugViewer();
  KyrGMTessformDebugViewer(const KyrGMTessformDebugViewer&) = delete;
  KyrGMTessformDebugViewer& operator=(const KyrGMTessformDebugViewer&) = delete;

  /// Builds a body of the cells of every cell manifold of `manifold`, colours the cells and the
  /// body (`red`, `green`, `blue`) and shows it; with `stop`, switches the debug mode on and stops
  /// at the check point `text` (whether or not a body was made), the debug mode being switched
  /// off again afterwards. Nothing for a null manifold or a live body without body.
  void ShowDeclarativeManifold(KyrDeclarativeManifold* manifold, KyrLiveBody* liveBody, int red,
                               int green, int blue, bool stop, const char* text);
  /// The bodies made so far.
  const KyrListPtrKyrBody& GetDisplayedBodies() const { return bodies_; }

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrListPtrKyrBody bodies_;
};
