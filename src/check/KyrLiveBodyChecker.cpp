// The live-body checker and the validity services: owed until the live-body model (live
// bodies, cell manifolds, declarative manifolds) exists.

#include "KyrLiveBodyChecker.h"

#include "KyrNotYetBuilt.h"

KyrLiveBodyChecker::~KyrLiveBodyChecker() {
  configuration_ = nullptr;
  behavior_ = nullptr;
}

int KyrLiveBodyChecker::CheckLiveBody(KyrLiveBody*, bool) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckLiveBody");
}

int KyrLiveBodyChecker::QuickCheckLiveBody(KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::QuickCheckLiveBody");
}

void KyrLiveBodyChecker::RemoveLiveBody(KyrLiveBody*&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::RemoveLiveBody");
}

void KyrLiveBodyChecker::RemoveLiveSHMAttributes(KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::RemoveLiveSHMAttributes");
}

int KyrLiveBodyChecker::CheckLiveBody_Priv(KyrLiveBody*, bool, bool) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckLiveBody_Priv");
}

int KyrLiveBodyChecker::CheckRule0(KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule0");
}

int KyrLiveBodyChecker::CheckRule1(KyrLiveBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&, KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule1");
}

int KyrLiveBodyChecker::CheckRule2(KyrLiveBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&, KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule2");
}

int KyrLiveBodyChecker::CheckRule3(KyrLiveBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&, KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule3");
}

int KyrLiveBodyChecker::CheckRule4(KyrLiveBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&, KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule4");
}

int KyrLiveBodyChecker::CheckRule5(KyrLiveBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&, KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule5");
}

int KyrLiveBodyChecker::CheckRule6(KyrLiveBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&, KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule6");
}

int KyrLiveBodyChecker::CheckRule7(KyrLiveBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&, KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule7");
}

int KyrLiveBodyChecker::CheckRule8(KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule8");
}

int KyrLiveBodyChecker::CheckRule9(KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule9");
}

int KyrLiveBodyChecker::CheckRule10(KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule10");
}

int KyrLiveBodyChecker::CheckRule11(KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule11");
}

int KyrLiveBodyChecker::CheckRule12(const KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckRule12");
}

int KyrLiveBodyChecker::CheckDRepOptions(const KyrLiveBody*, const KyrPGMDRepBehavior*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckDRepOptions");
}

int KyrLiveBodyChecker::CheckCellManifoldPattern(KyrLiveBody*, KyrCellManifoldPatternNavigator*, bool) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckCellManifoldPattern");
}

int KyrLiveBodyChecker::CheckLocalFilletRadii(KyrLiveBody*, KyrBoneFillet*, KyrListPtrKyrFace&, KyrListPtrKyrFace&, double) {
  KYR_NOT_YET_BUILT("KyrLiveBodyChecker::CheckLocalFilletRadii");
}

KyrLiveBodyValidity KyrLiveBodyValidityServices::GetValidity(KyrBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyValidityServices::GetValidity");
}

bool KyrLiveBodyValidityServices::PassedForValidation(const KyrListPtrKyrBody&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyValidityServices::PassedForValidation");
}

bool KyrLiveBodyValidityServices::PassedForValidation(KyrBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyValidityServices::PassedForValidation");
}

void KyrLiveBodyValidityServices::SetNotValid(KyrBody*, KyrLiveBodyValidity) {
  KYR_NOT_YET_BUILT("KyrLiveBodyValidityServices::SetNotValid");
}
