#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrExplicitCheckOperatorTopOpBridge;
class KyrGeoFactory;
class KyrMathDirection;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopMaxIsoMoveCalculator;
class KyrTopSplitShellByWires;
class KyrVqBodyDatumiserBridge;

/// The bridge to code of the topological-operators libraries: those libraries return an object
/// of a subclass that gives the operations their bodies. Here every operation reports the
/// impossible null (KyrOrxnull) and answers null, 0 or false.
///
/// Two process-wide instances: the full operators' ("GetTopOperItfImpl" of
/// "KyrTopologicalOperators") and the light operators' ("GetTopOperItfTopoLight" of
/// "KyrTopologicalOperatorsLight"), fetched once from the in-process function registry and kept.
class KyrTopOperItf {
 public:
  virtual ~KyrTopOperItf();
  KyrTopOperItf(const KyrTopOperItf&) = delete;
  KyrTopOperItf& operator=(const KyrTopOperItf&) = delete;

  virtual KyrTopSplitShellByWires* CreateSplitShellByWiresBasicExtrapol(
      KyrGeoFactory* factory, KyrTopData* data, KyrListPtrKyrBody* bodies, KyrBody* body);
  virtual unsigned char IsAThinFace(KyrCell* cell, KyrGeoFactory* factory,
                                    KyrSoftwareConfiguration* configuration, double tolerance);
  virtual unsigned char AreFacesCoincident(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrCell* first, KyrCell* second, double tolerance);
  virtual KyrVqBodyDatumiserBridge* GetVqBodyDatumiserBridge();
  virtual KyrExplicitCheckOperatorTopOpBridge* GetExplicitCheckOperatorTopOpBridge();
  virtual KyrTopMaxIsoMoveCalculator* MakeOperatorIsoMoveSimulator(KyrGeoFactory* factory,
                                                                   KyrTopData* data,
                                                                   KyrListPtrKyrFace* faces,
                                                                   KyrBody* body,
                                                                   const KyrMathDirection& direction);
  virtual KyrBody* RelimitBody(KyrGeoFactory* factory, KyrTopData* data, KyrBody* first,
                               KyrBody* second, int option, unsigned char flag);
  virtual KyrBody* RunCloseWithContextBody(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrBody* body,
                                           KyrBody* context);

  /// The instance that the entry `entryName` of `libraryName` answers (its function of no
  /// argument, called); null when the entry is not registered.
  static KyrTopOperItf* DynamicGetInstance(const char* libraryName, const char* entryName);
  /// The same for an entry that must exist. A missing one is reported (null report) and raises
  /// the model's internal error naming the entry: a caller never calls through a missing bridge.
  static KyrTopOperItf& DynamicGetInstanceRef(const char* libraryName, const char* entryName);

  /// The full and the light operators' instances (fetched on first use; null when missing).
  static KyrTopOperItf* GetFullInstance();
  static KyrTopOperItf* GetLightInstance();

 protected:
  KyrTopOperItf() = default;
};

/// The type of the "GetTopOperItfImpl" and "GetTopOperItfTopoLight" entries.
using KyrGetTopOperItfFunction = KyrTopOperItf* (*)();
