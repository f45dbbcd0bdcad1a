// The gap computation's public class and its creation function.

#include "KyrTopComputeGap.h"

#include "KyrBody.h"
#include "KyrBodyFreezeMode.h"
#include "KyrObjectModel.h"
#include "KyrSubdInternalError.h"
#include "KyrTopComputeGapOrx.h"
#include "KyrTopData.h"
#include "KyrVq_NOrx.h"

// Supplies the base construction with freezing on, the meta-class and the creation function, which
// returns the KyrTopComputeGapOrx implementation through the abstract type.
KyrTopComputeGap::KyrTopComputeGap(KyrGeoFactory* factory, const KyrTopData& data)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On) {}

KyrTopComputeGap::~KyrTopComputeGap() = default;

const KyrOrxVirtualMetaClass* KyrTopComputeGap::StaticMetaClass() {
  // The static is initialised once, on the first call, so all callers compare against one pointer.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopComputeGap", KyrTopOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopComputeGap::GetMetaClass() const { return StaticMetaClass(); }

KyrTopComputeGap* KyrCreateComputeGap(KyrGeoFactory* factory, const KyrTopData& data,
                                      KyrBody* body) {
  // Dumped before construction, so the body is saved even if the constructor then throws.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateComputeGap", "", 0); dump && body)
    dump->Save(body, nullptr, "", 1);
  return new KyrTopComputeGapOrx(factory, data, body);
}
