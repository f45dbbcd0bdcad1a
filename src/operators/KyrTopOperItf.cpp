/*
 * Gives callers access to operations whose real bodies live in separately registered libraries. A
 * registry lookup by library and entry name yields a function, and calling that function yields
 * the bridge object; the full and light getters do this lookup on demand and cache what they find,
 * each in its own atomic pointer. The base operations are fallbacks that report and return an
 * empty answer, so a subclass that leaves one out still links and runs.
 */
#include "KyrTopOperItf.h"

#include <atomic>

#include "KyrError.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"

KyrTopOperItf::~KyrTopOperItf() = default;

KyrTopSplitShellByWires* KyrTopOperItf::CreateSplitShellByWiresBasicExtrapol(KyrGeoFactory*,
                                                                            KyrTopData*,
                                                                            KyrListPtrKyrBody*,
                                                                            KyrBody*) {
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

unsigned char KyrTopOperItf::IsAThinFace(KyrCell*, KyrGeoFactory*, KyrSoftwareConfiguration*,
                                         double) {
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

unsigned char KyrTopOperItf::AreFacesCoincident(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                KyrCell*, KyrCell*, double) {
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

KyrVqBodyDatumiserBridge* KyrTopOperItf::GetVqBodyDatumiserBridge() {
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrExplicitCheckOperatorTopOpBridge* KyrTopOperItf::GetExplicitCheckOperatorTopOpBridge() {
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrTopMaxIsoMoveCalculator* KyrTopOperItf::MakeOperatorIsoMoveSimulator(KyrGeoFactory*,
                                                                       KyrTopData*,
                                                                       KyrListPtrKyrFace*,
                                                                       KyrBody*,
                                                                       const KyrMathDirection&) {
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrBody* KyrTopOperItf::RelimitBody(KyrGeoFactory*, KyrTopData*, KyrBody*, KyrBody*, int,
                                    unsigned char) {
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrBody* KyrTopOperItf::RunCloseWithContextBody(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                KyrBody*, KyrBody*) {
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrTopOperItf* KyrTopOperItf::DynamicGetInstance(const char* libraryName, const char* entryName) {
  // The registry's answer is cast without a check of its type, so whatever is registered under
  // this name must have exactly the signature of KyrGetTopOperItfFunction. Each call runs the
  // entry function again; only InstanceOf caches.
  auto entry = reinterpret_cast<KyrGetTopOperItfFunction>(
      KyrOrxFunctionRegistry::Find(libraryName, entryName));
  return entry ? entry() : nullptr;
}

KyrTopOperItf& KyrTopOperItf::DynamicGetInstanceRef(const char* libraryName,
                                                    const char* entryName) {
  KyrTopOperItf* instance = DynamicGetInstance(libraryName, entryName);
  // Null stands for two cases here: the entry is not registered, or its function was called and
  // returned null. Both end in the error, so the reference returned below is bound to an object.
  if (!instance) {
    // No operators library: an orderly error instead of a call through a missing bridge.
    KyrOrxnull(__FILE__, __LINE__);
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kBrokenInvariant,
                                     entryName ? entryName : "", "KyrTopOperItf"));
  }
  return *instance;
}

// The instances are kept once found; a missing library is asked again at the next use, so that
// a library registered later is found. The pointers are atomic, since the first caller to ask
// may run on any thread: all callers then share the first instance found.
namespace {
KyrTopOperItf* InstanceOf(std::atomic<KyrTopOperItf*>& instance, const char* libraryName,
                          const char* entryName) {
  KyrTopOperItf* found = instance.load(std::memory_order_acquire);
  if (found) return found;
  found = KyrTopOperItf::DynamicGetInstance(libraryName, entryName);
  if (!found) return nullptr;
  // Two threads may both get past the load with nothing stored. The first exchange stores its
  // pointer; the second fails, and the failure writes the stored pointer into `expected`, which is
  // then returned. Null is left unstored above, which is what allows a later retry.
  KyrTopOperItf* expected = nullptr;
  return instance.compare_exchange_strong(expected, found, std::memory_order_acq_rel) ? found
                                                                                      : expected;
}
}  // namespace

KyrTopOperItf* KyrTopOperItf::GetFullInstance() {
  // This pointer is separate from the one in GetLightInstance, so finding one library has no
  // effect on the lookup of the other.
  static std::atomic<KyrTopOperItf*> instance{nullptr};
  return InstanceOf(instance, "KyrTopologicalOperators", "GetTopOperItfImpl");
}

KyrTopOperItf* KyrTopOperItf::GetLightInstance() {
  static std::atomic<KyrTopOperItf*> instance{nullptr};
  return InstanceOf(instance, "KyrTopologicalOperatorsLight", "GetTopOperItfTopoLight");
}
