// The members of the live body whose work needs classes that are not built yet: the labels and
// their index table.

#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "live/KyrDeclarativeManifold.h"

void KyrLiveBodyOrx::GetManifoldWithPersistentName(KyrOrxObjectHashTable&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetManifoldWithPersistentName");
}
KyrManifold* KyrLiveBodyOrx::GetManifold(const KyrDRepName*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetManifold");
}
long KyrLiveBodyOrx::PushLabelRequest(const KyrDRepName*, const KyrListPtrKyrManifold&,
                                      const KyrListPtrKyrManifoldParamId&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::PushLabelRequest");
}
long KyrLiveBodyOrx::RemoveLabelRequest(const KyrListPtrKyrManifold&, const KyrRawCollint&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::RemoveLabelRequest");
}
