#pragma once

#include "KyrOrxPool.h"

class KyrBody;
class KyrCellManifold;
class KyrGMTessformButtonData;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The bridge to the button recognizer of the live-operator library "KyrGMLiveOperator": the
/// recognizers of this library make it through KyrCreateGMTessformButtonRecognizerBridge and use
/// it through the operations that library defines on its bridges.
class KyrGMTessformButtonRecognizerBridge {
 public:
  KYR_DECLARE_POOL();
  virtual ~KyrGMTessformButtonRecognizerBridge();

  /// Recognises the button around the cell manifold last given; may raise errors of the
  /// KyrError family.
  virtual void Run() = 0;
  /// The cell manifold the next run starts from.
  virtual void SetInputCellManifold(KyrCellManifold* manifold) = 0;
  /// Hands over the button found by the last run (owned by the caller), or null.
  virtual void GetButtonData(KyrGMTessformButtonData*& data) = 0;

 protected:
  KyrGMTessformButtonRecognizerBridge() = default;
};

/// The creation function that "KyrGMLiveOperator" registers as
/// "KyrCreateGMTessformButtonRecognizerAdvBridge" (in-process registry).
using KyrGMTessformButtonRecognizerBridgeCreation =
    KyrGMTessformButtonRecognizerBridge* (*)(KyrGeoFactory* factory, KyrBody* body,
                                             KyrSoftwareConfiguration* configuration);

/// The bridge that the function "KyrCreateGMTessformButtonRecognizerAdvBridge" of the library
/// "KyrGMLiveOperator" makes on the arguments; the function is looked up once and kept, and null
/// is answered (the lookup made again at the next call) while it is not registered.
KyrGMTessformButtonRecognizerBridge* KyrCreateGMTessformButtonRecognizerBridge(
    KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration);
