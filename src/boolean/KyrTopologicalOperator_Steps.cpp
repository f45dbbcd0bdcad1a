// The last step of a boolean build, shared by the pipeline's builder and the trimmed builds:
// the output body is ordered, then frozen or kept with its upward links inside its boundaries.

#include "KyrBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVq_NOrx.h"

void KyrTopologicalOperator::FinalizeOutput(KyrBody* body) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq || !configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif");
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  KyrSubdContextForFastRunExt* context = p ? p->_ContextForFastRun : nullptr;

  if (faceOrdering_) KYR_NOT_YET_BUILT("KyrFaceOrder::Run");
  if (context && level >= KyrOrxVersionLevel_DynBoolean_Smartification &&
      level < KyrOrxVersionLevel_SmartificationAfterFreeze)
    KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::DoSmartificationIfFastRunWasIncomplete");
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("FinalizeOutput_BeforeFreeze")) dump->Save(body);

  if (freezeResultBody_ != 0) {
    vq->CompletedFreeze(this);
  } else {
    vq->KeepUpwardLinksInsideBoundaries();
  }
  vq->CleanNewerUnused(0);
}
