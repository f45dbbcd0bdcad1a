/*
 * Forwards static computations on bodies, faces, lumps and curves to one bridge object, which is
 * obtained by name from the topological operators interface. Each entry point asks Instance for
 * the bridge, and Instance runs Init, which does the lookup once and keeps the answer. Without a
 * bridge the entry points return kFailure. Reset is the way to make the next call look again.
 */
#include "KyrExplicitCheckOperatorTopOpBridge.h"

#include "KyrTopOperItf.h"

namespace {
// The literal has its top bit set, so the cast gives a negative int, -2147467259.
constexpr int kFailure = static_cast<int>(0x80004005u);
KyrExplicitCheckOperatorTopOpBridge* sInstance = nullptr;
// Tells "not looked up yet" from "looked up and found nothing", since sInstance is null in both
// cases.
bool sAsked = false;
}  // namespace

KyrExplicitCheckOperatorTopOpBridge* KyrExplicitCheckOperatorTopOpBridge::Instance() {
  Init();
  return sInstance;
}

void KyrExplicitCheckOperatorTopOpBridge::Init() {
  if (sAsked) return;
  // Set before the lookup, so an unsuccessful one is not repeated on every call.
  sAsked = true;
  KyrTopOperItf* operators =
      KyrTopOperItf::DynamicGetInstance("KyrTopologicalOperators", "GetTopOperItfImpl");
  sInstance = operators ? operators->GetExplicitCheckOperatorTopOpBridge() : nullptr;
}

void KyrExplicitCheckOperatorTopOpBridge::Reset() {
  sAsked = false;
  // The pointer is dropped without a delete, because the bridge belongs to the interface that
  // supplied it.
  sInstance = nullptr;
}

// When there is no bridge, `length` is left as the caller set it, so the return code has to be
// tested first.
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
