// Recorded feature specifications and the widening of a face set for a local rebuild.

#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"

long KyrGMTessformUtilities::GetTargetFeatureSpec(KyrDeclarativeManifold* manifold, int number,
                                                  KyrGMSpecInfra* store, int& target,
                                                  unsigned char& flag) {
  (void)manifold;
  (void)number;
  (void)store;
  (void)target;
  (void)flag;
  // Neither `target` nor `flag` is assigned in this body before this point.
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetTargetFeatureSpec");
}

long KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec(KyrDeclarativeManifold* manifold,
                                                            KyrLiveBody& liveBody,
                                                            KyrtfoPersistentContext& context,
                                                            int number, KyrGMSpecInfra* store,
                                                            int& admissible, unsigned char& flag) {
  (void)manifold;
  (void)liveBody;
  (void)context;
  (void)number;
  (void)store;
  (void)admissible;
  (void)flag;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec");
}

long KyrGMTessformUtilities::ExtractRequiredParameters(
    KyrDeclarativeManifold* manifold, int type, KyrListPtrKyrManifoldBaseParameter& parameters) {
  (void)manifold;
  (void)type;
  (void)parameters;
  // `parameters` is neither cleared nor extended on the way here.
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ExtractRequiredParameters");
}

long KyrGMTessformUtilities::ExtractSpecChgFromParam(KyrDeclarativeManifold* manifold,
                                                     KyrManifoldBaseParameter* parameter,
                                                     KyrListPtrKyrOrxAttribute& attributes) {
  (void)manifold;
  (void)parameter;
  (void)attributes;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ExtractSpecChgFromParam");
}

bool KyrGMTessformUtilities::IsEditingChamfer(const KyrListPtrKyrManifoldParameter& parameters) {
  (void)parameters;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::IsEditingChamfer");
}

void KyrGMTessformUtilities::GetAllContexts(const KyrFaceHashTable& faces, KyrLiveBody& liveBody,
                                            KyrFaceHashTable& contexts,
                                            unsigned char* disconnected) {
  (void)faces;
  (void)liveBody;
  (void)contexts;
  (void)disconnected;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetAllContexts");
}

// The input faces are constant and the result has a table of its own, `extended`, so the caller's
// face set cannot change through `faces`.
void KyrGMTessformUtilities::ExtendTroughDeclarativeManifolds_ForLocalBuild(
    const KyrFaceHashTable& faces, KyrLiveBody& liveBody, KyrFaceHashTable& extended,
    bool extendedMode) {
  (void)faces;
  (void)liveBody;
  (void)extended;
  (void)extendedMode;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ExtendTroughDeclarativeManifolds_ForLocalBuild");
}
