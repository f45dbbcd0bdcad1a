#include "KyrNavigatorPseudoVertex.h"

#include "KyrOrxFunctionRegistry.h"

KYR_DEFINE_POOL(KyrNavigatorPseudoVertex, kyrorxPoolTEMP, 3)

KyrNavigatorPseudoVertex::~KyrNavigatorPseudoVertex() {
  id_ = nullptr;
  cells_.RemoveAll();
  manifolds_.RemoveAll();
}

void* GetPairingRecognitionEntry() {
  return KyrOrxFunctionRegistry::Find("KyrTopologicalOperators", "KyrRunPairingRecognition");
}
