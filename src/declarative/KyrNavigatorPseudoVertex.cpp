#include "KyrNavigatorPseudoVertex.h"

#include "KyrNotYetBuilt.h"

KYR_DEFINE_POOL(KyrNavigatorPseudoVertex, kyrorxPoolTEMP, 3)

KyrNavigatorPseudoVertex::~KyrNavigatorPseudoVertex() {
  id_ = nullptr;
  cells_.RemoveAll();
  manifolds_.RemoveAll();
}

void* GetPairingRecognitionEntry() {
  KYR_NOT_YET_BUILT("GetPairingRecognitionEntry (the platform's loader of functions by name)");
}
