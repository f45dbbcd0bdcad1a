/*
 * Fetches the pattern group manager from a carrier and runs its specific attribute computation
 * with temporary navigators over the input bodies. The navigators live only for that call: they
 * are built first, lent to the manager, and deleted on both the normal and the throwing path.
 */
#include "KyrPatternGroupCarrying.h"

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"

namespace KyrPatternGroupCarrying {

KyrCellManifoldSpecificGroupCarrierManager* ManagerOf(KyrCellManifoldGroupCarrier* carrier,
                                                      const char* file, int line) {
  KyrCellManifoldSpecificGroupCarrierManager* manager = carrier->CreatePatternGroupCarrierManager();
  if (!manager) KYR_THROW(KyrtfoCreateInvalidInternalDataError(file, line));
  return manager;
}

void ComputeSpecificAttribute(KyrCellManifoldSpecificGroupCarrierManager& manager,
                              KyrCellManifoldGroupCarrier& carrier,
                              const KyrListPtrKyrCellManifoldGroup& parents,
                              KyrListPtrKyrCellManifoldGroup& sonImages) {
  KyrCellManifoldsManagerImpl* impl =
      carrier.HaveCellManifoldManager() && carrier.GetCellManifoldsManager()
          ? carrier.GetCellManifoldsManager()->GetCMManagerImpl()
          : nullptr;
  KyrListPtrOf<KyrDRepNavigator> navigators;
  // A null impl ends the loop at once, and the computation then runs with an empty navigator list.
  // An input body without a live body gets no navigator, so positions in the list need not match
  // input body numbers.
  for (int i = 1; impl && i <= impl->GetNbOfInputBodies(); ++i)
    if (KyrLiveBody* live = KyrLiveBody::GetLiveBody(impl->GetInputBody(i)))
      navigators.Append(new KyrDRepNavigator(KyrTopData(), live));
  try {
    KyrManifoldAttribute* made = manager.ComputeSpecificAttribute(parents, sonImages, navigators);
    if (made) made->Release();
  } catch (...) {
    for (KyrDRepNavigator* navigator : navigators) delete navigator;
    throw;
  }
  for (KyrDRepNavigator* navigator : navigators) delete navigator;
}

}  // namespace KyrPatternGroupCarrying
