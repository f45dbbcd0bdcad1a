#include "KyrFillingEdgesManager.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrFillingEdgeRecord.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"

KyrFillingEdgesManager::KyrFillingEdgesManager(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration),
      configurationLevel_(
          configuration ? static_cast<short>(configuration->GetOrxLevel("")) : short{0}) {}

KyrFillingEdgesManager::~KyrFillingEdgesManager() {
  if (byVertex_) {
    for (int i = 0; i < byVertex_->Size(); ++i)
      delete static_cast<KyrListPtrKyrCell*>(byVertex_->GetAssoc(i));
    delete byVertex_;
  }
  if (byPair_) {
    for (int i = 0; i < byPair_->Size(); ++i)
      delete static_cast<KyrFillingEdgeRecord*>(byPair_->Get(i));
    delete byPair_;
  }
}

bool KyrFillingEdgesManager::IsSymmetric() const {
  return configurationLevel_ >= KyrOrxVersionLevel_BooleanFastRun_PropagSymetry;
}

void KyrFillingEdgesManager::AddFillingEdges(KyrVqVertex*, KyrVqVertex*, KyrPCurve*,
                                             KyrSubdArrayVqEdgeP&) {
  KYR_NOT_YET_BUILT("KyrFillingEdgesManager::AddFillingEdges");
}

bool KyrFillingEdgesManager::FindFillingEdges(KyrVqVertex*, KyrVqVertex*, KyrPCurve*,
                                              KyrSubdArrayVqEdgeP&) {
  KYR_NOT_YET_BUILT("KyrFillingEdgesManager::FindFillingEdges");
}

void KyrFillingEdgesManager::FindOrCreateFillingEdges(KyrVqVertex*, KyrVqVertex*, KyrPCurve*,
                                                      KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                                                      double, KyrSubdArrayVqEdgeP&,
                                                      KyrSubdArrayEdgeP&, KyrVqBody*,
                                                      KyrGeoFactory*) {
  KYR_NOT_YET_BUILT("KyrFillingEdgesManager::FindOrCreateFillingEdges");
}
