// Members owed by other subsystems to the face analyzer and the analysis tools.

#include "KyrFaceAnalyzer_Owed.h"

#include "KyrNotYetBuilt.h"
#include "KyrtfoProjectPilot.h"

void KyrFaceAnalyzerOwed::GetCells(KyrCellManifold*, KyrListPtrKyrCell&) {
  KYR_NOT_YET_BUILT("KyrCellManifold::GetCells");
}

KyrGeoFactory* KyrFaceAnalyzerOwed::GetFactory(KyrCellManifold*) {
  KYR_NOT_YET_BUILT("KyrCellManifold::GetFactory");
}

KyrLiveBody* KyrFaceAnalyzerOwed::GetLiveBody(KyrBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBody::GetLiveBody");
}

KyrBody* KyrFaceAnalyzerOwed::GetBody(KyrLiveBody*) { KYR_NOT_YET_BUILT("KyrLiveBody::GetBody"); }

KyrCellManifold* KyrFaceAnalyzerOwed::GetCellManifoldFromCell(KyrLiveBody*, KyrFace*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetCellManifoldFromCell");
}

KyrDeclarativeManifold* KyrFaceAnalyzerOwed::GetDeclarativeManifold(KyrCellManifold*) {
  KYR_NOT_YET_BUILT("KyrCellManifold::GetDeclarativeManifold");
}

int KyrFaceAnalyzerOwed::GetTFOProjectLevel(int project) {
  return ::GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(project));
}
