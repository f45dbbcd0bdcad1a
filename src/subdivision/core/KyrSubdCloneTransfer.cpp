// Transfer of engine data onto the copy of a model, and the comparison of the lying-on debug
// records before and after the copy.

#include "KyrSubdCloneTransfer.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

namespace {

// The map from source occurrences to cloned occurrences, sized for the list; the walk stops at
// the first object that has no container.
KyrOrxHashTableWithAssoc* BuildCloneOccurrenceMap(KyrCloneManager&, KyrSubdArrayOccurenceP& list) {
  auto* map = new KyrOrxHashTableWithAssoc(64 * list.GetCount());
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdOccurence* object = list[i];
    if (!object) continue;
    if (!object->GetContainer()) break;
    KYR_NOT_YET_BUILT("KyrSubdMapContainerToClone");
  }
  return map;
}

}  // namespace

void KyrSubdTransferEngineDataToClones(KyrCloneManager* cloner, KyrSubdArrayOccurenceP* objects) {
  if (!cloner || !objects || objects->GetCount() == 0) return;
  KyrSubdArrayOccurenceP copy(objects->GetCount());
  copy.Concat(*objects);
  KyrOrxHashTableWithAssoc* map = BuildCloneOccurrenceMap(*cloner, copy);
  try {
    for (int i = 0; i < objects->GetCount(); ++i)
      if (KyrSubdOccurence* object = (*objects)[i]) object->Clone(*cloner, *map);
  } catch (...) {
    delete map;
    throw;
  }
  delete map;
}

unsigned int KyrSubdCheckLyingOnTransfer(KyrOrxContainer*, KyrOrxContainer*, KyrCloneManager*) {
  KyrOrxOutput::GetOut() << "LyingOn Info Treatment"
                         << "\n";
  KYR_NOT_YET_BUILT("KyrOrxDbgPoseSurGet");
}

void KyrSubdDumpLyingOnInfo(KyrOrxDbgPoseSur*) { KYR_NOT_YET_BUILT("KyrOrxDbgPoseSur"); }
