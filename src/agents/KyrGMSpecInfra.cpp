#include "KyrGMSpecInfra.h"

#include "KyrNotYetBuilt.h"

KYR_DEFINE_POOL(KyrGMSpecInfra, kyrorxPoolTEMP, 4)

// The store is empty until SetParameterList is built, so it has no reference to release.
KyrGMSpecInfra::~KyrGMSpecInfra() {
  delete secondaryManifolds_;
  secondaryManifolds_ = nullptr;
}

void KyrGMSpecInfra::GetParameterList(int, KyrListPtrKyrManifoldBaseParameter&) {
  KYR_NOT_YET_BUILT("KyrGMSpecInfra::GetParameterList");
}

void KyrGMSpecInfra::GetParameterList(KyrCellManifoldGroup*, int,
                                      KyrListPtrKyrManifoldBaseParameter&) {
  KYR_NOT_YET_BUILT("KyrGMSpecInfra::GetParameterList");
}

void KyrGMSpecInfra::GetParameterList(KyrDeclarativeManifold*, int,
                                      KyrListPtrKyrManifoldBaseParameter&) {
  KYR_NOT_YET_BUILT("KyrGMSpecInfra::GetParameterList");
}

void KyrGMSpecInfra::SetParameterList(KyrListPtrKyrManifoldBaseParameter&, int) {
  KYR_NOT_YET_BUILT("KyrGMSpecInfra::SetParameterList");
}

void KyrGMSpecInfra::StreamParameters(KyrOrxStream&, int) {
  KYR_NOT_YET_BUILT("KyrGMSpecInfra::StreamParameters");
}

void KyrGMSpecInfra::UnStreamParameters(KyrOrxStream&, int, KyrGeoFactory*, KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrGMSpecInfra::UnStreamParameters");
}

KyrDeclarativeManifold* KyrGMSpecInfra::GetParameterSecondaryDM(KyrDeclarativeManifold*) {
  KYR_NOT_YET_BUILT("KyrGMSpecInfra::GetParameterSecondaryDM");
}

void KyrGMSpecInfra::CleanParameterSecondaryDM(KyrDeclarativeManifold*) {
  KYR_NOT_YET_BUILT("KyrGMSpecInfra::CleanParameterSecondaryDM");
}

void KyrGMSpecInfra::UpdateParameterWithSecondaryDM(KyrDeclarativeManifold*,
                                                    KyrDeclarativeManifold*) {
  KYR_NOT_YET_BUILT("KyrGMSpecInfra::UpdateParameterWithSecondaryDM");
}
