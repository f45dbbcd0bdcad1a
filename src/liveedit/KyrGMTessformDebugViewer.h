#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrDeclarativeManifold;
class KyrGeoFactory;
class KyrLiveBody;
class KyrSoftwareConfiguration;

/// Shows, while a recognizer is debugged, the cells of a declarative manifold as a coloured body
/// of their own. This library has no viewer: showing a body writes its tag and colour on the
/// standard output, and a checkpoint writes its text there. The viewer owns the bodies it makes
/// and removes them from the factory when it is deleted.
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
  /// body (`red`, `green`, `blue`) and shows it; with `stop`, stops at the checkpoint `text`
  /// (whether or not a body was made). Nothing for a null manifold or a live body without body.
  void ShowDeclarativeManifold(KyrDeclarativeManifold* manifold, KyrLiveBody* liveBody, int red,
                               int green, int blue, bool stop, const char* text);
  /// The bodies made so far.
  const KyrListPtrKyrBody& GetDisplayedBodies() const { return bodies_; }

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrListPtrKyrBody bodies_;
};
