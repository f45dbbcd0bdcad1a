#include "KyrExplicitCheckOperatorTopOpBridge.h"

#include <atomic>
#include <mutex>

#include "KyrTopOperItf.h"

namespace {
constexpr int kFailure = static_cast<int>(0x80004005u);
// The instance is process-wide: the first calls of two threads ask for it once between them,
// and none of them reads the instance before the asking is over.
std::mutex sMutex;
std::atomic<KyrExplicitCheckOperatorTopOpBridge*> sInstance{nullptr};
std::atomic<bool> sAsked{false};
}  // namespace

KyrExplicitCheckOperatorTopOpBridge* KyrExplicitCheckOperatorTopOpBridge::Instance() {
  Init();
  return sInstance.load(std::memory_order_acquire);
}

void KyrExplicitCheckOperatorTopOpBridge::Init() {
  if (sAsked.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(sMutex);
  if (sAsked.load(std::memory_order_relaxed)) return;
  KyrExplicitCheckOperatorTopOpBridge* bridge = nullptr;
  try {
    KyrTopOperItf* operators =
        KyrTopOperItf::DynamicGetInstance("KyrTopologicalOperators", "GetTopOperItfImpl");
    bridge = operators ? operators->GetExplicitCheckOperatorTopOpBridge() : nullptr;
  } catch (...) {
    // Asked once even when the asking failed.
    sAsked.store(true, std::memory_order_release);
    throw;
  }
  sInstance.store(bridge, std::memory_order_release);
  sAsked.store(true, std::memory_order_release);
}

void KyrExplicitCheckOperatorTopOpBridge::Reset() {
  std::lock_guard<std::mutex> lock(sMutex);
  sInstance.store(nullptr, std::memory_order_release);
  sAsked.store(false, std::memory_order_release);
}

int KyrExplicitCheckOperatorTopOpBridge::ComputeBodyLength(KyrSoftwareConfiguration* configuration,
                                                           KyrBody* body, double& length) {
  KyrExplicitCheckOperatorTopOpBridge* bridge = Instance();
  return bridge ? bridge->BodyLength(configuration, body, length) : kFailure;
}

int KyrExplicitCheckOperatorTopOpBridge::ComputeFaceArea(KyrSoftwareConfiguration* configuration,
                                                         KyrFace* face, double& area) {
  KyrExplicitCheckOperatorTopOpBridge* bridge = Instance();
  return bridge ? bridge->FaceArea(configuration, face, area) : kFailure;
}

int KyrExplicitCheckOperatorTopOpBridge::ComputeLumpVolume(KyrSoftwareConfiguration* configuration,
                                                           KyrLump* lump, double& volume) {
  KyrExplicitCheckOperatorTopOpBridge* bridge = Instance();
  return bridge ? bridge->LumpVolume(configuration, lump, volume) : kFailure;
}

int KyrExplicitCheckOperatorTopOpBridge::ComputeCurveGContinuity(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrListPtrKyrCurve& curves,
    KyrRawCollint& orientations, KyrListPtrKyrCrvLimits& limits, double g0, double g1Max,
    double g1Min, double g2Max, double g2Min, double g2Infinite, bool flag,
    KyrRawColldouble& g0Values, KyrRawColldouble& g1Values, KyrRawColldouble& g2Values) {
  KyrExplicitCheckOperatorTopOpBridge* bridge = Instance();
  return bridge ? bridge->CurveGContinuity(factory, configuration, curves, orientations, limits, g0,
                                           g1Max, g1Min, g2Max, g2Min, g2Infinite, flag, g0Values,
                                           g1Values, g2Values)
                : kFailure;
}

int KyrExplicitCheckOperatorTopOpBridge::AssembleListOfWireBodies(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& bodies,
    KyrBody*& assembled) {
  KyrExplicitCheckOperatorTopOpBridge* bridge = Instance();
  return bridge ? bridge->AssembleWireBodies(factory, configuration, bodies, assembled) : kFailure;
}
