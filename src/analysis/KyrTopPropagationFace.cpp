#include "KyrTopPropagationFace.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopPropagationFace::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopPropagationFace", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

void KyrTopPropagationFace::Dump(KyrOrxOutput&) { KYR_NOT_YET_BUILT("KyrTopPropagationFace::Dump"); }

void KyrTopPropagationFace::DumpOutput(KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("KyrTopPropagationFace::DumpOutput");
}

void KyrTopPropagationFace::DumpOutput(KyrOrxStream&, KyrOrxOutput&, int) {
  KYR_NOT_YET_BUILT("KyrTopPropagationFace::DumpOutput");
}
