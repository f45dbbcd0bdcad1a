#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrMProcAppliManager.h"
#include "KyrRawColl.h"

class KyrSubdArrayInterFaceFaceP;
class KyrSubdFace;

/// The first-generation application manager of the older shell surface intersection, built with
/// the worker function name "IntersectSurfacesMP" (which this library does not export): it keeps
/// the caller's two lists and leaves every framework callback to the framework. Its pair counters
/// classify the pairs one by one, keeping the first face's kind from call to call until the
/// caller resets it (ResetFirstFaceKind) when the first face changes.
class KyrMProcBooleanInterManager : public KyrMProcAppliManagerOrx {
 public:
  KyrMProcBooleanInterManager(const char* functionName, const char* libraryName,
                              KyrGeoFactory* factory, KyrSubdArrayInterFaceFaceP* multiProcess,
                              KyrSubdArrayInterFaceFaceP* local);
  ~KyrMProcBooleanInterManager() override;

  /// Counts the pair of `first` and `second`; true (and the complex count grows) for the pair
  /// kind codes 4, 5, 6 and 8. Without a cached first kind and without geometry under the first
  /// face, the pair is counted but not classified (false).
  static bool CountPairKind(KyrSubdFace* first, KyrSubdFace* second);
  /// Forgets the cached kind of the first face.
  static void ResetFirstFaceKind();
  static unsigned int GetNbComplexPairs();
  /// The pairs counted since the last reset.
  static unsigned int GetNbPairs();
  static void ResetPairCounters();

  KyrSubdArrayInterFaceFaceP* GetMultiProcessList() const { return multiProcess_; }
  KyrSubdArrayInterFaceFaceP* GetLocalList() const { return local_; }

 private:
  KyrSubdArrayInterFaceFaceP* multiProcess_;
  KyrSubdArrayInterFaceFaceP* local_;
  KyrRawCollint starts_;
  KyrRawCollint sizes_;
  int32_t word1_ = 0;
  KyrListPtrKyrIOrxObject objects_;
  int32_t word2_ = 0;
};
