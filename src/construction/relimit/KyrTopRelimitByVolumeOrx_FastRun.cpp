// The relimitation's part of the fast run: its context, made on first need, and the checks made
// before the engine runs.

#include "KyrBody.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrSubdInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopRelimitByVolumeContextForFastRun.h"
#include "KyrTopRelimitByVolumeContextForFastRunExt.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrVqBody.h"

namespace {

// Whether `body` holds domains of one kind only: shells (`shells` true) or lumps. This is the
// boolean context's domain-dimension check with only that kind allowed.
bool HoldsOnly(KyrBody* body, bool shells) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) return false;
  int lumps = 0, shellCount = 0, wires = 0, vertices = 0;
  vq->CountDomainsPerType(lumps, shellCount, wires, vertices);
  if (wires != 0 || vertices != 0) return false;
  return shells ? lumps == 0 && shellCount > 0 : shellCount == 0 && lumps > 0;
}

// The checks a relimitation makes before a fast run; the first failure sets the status
// impossible with its reason and answers false.
bool CheckPrerequisites(KyrContextForFastRunExt* context) {
  auto refuse = [&](const char* reason) {
    context->SetFastRunStatusImpossible(KyrString(reason));
    return false;
  };
  KyrTopOperator* op = context->GetOperator();
  if (!op) return refuse("No operator associated to context!");
  KyrSoftwareConfiguration* configuration = op->GetSoftwareConfiguration();
  if (!configuration) return refuse("KyrSoftwareConfiguration is NULL!");
  if (configuration->GetOrxLevel("") < KyrOrxVersionLevel_RelByVol_FaceOrder) {
    context->SetStatusImpossible(KyrString(" Necessary prerequisites not activated (Versioning) "));
    return false;
  }
  if (!context->GetOldJournal(1)) return refuse(" OldJournal is NULL ");
  const KyrListPtrKyrBody& newInputs = context->GetNewInputList();
  const KyrListPtrKyrBody& oldInputs = context->GetOldInputList();
  if (newInputs.Size() != 2) return refuse(" ListOfNewInputBodies doesn't contain 2 bodies ");
  if (oldInputs.Size() != 2) return refuse(" ListOfOldInputBodies doesn't contain 2 bodies ");
  if (!HoldsOnly(newInputs[1], true)) return refuse(" First new input is not a 2D body ");
  if (!HoldsOnly(newInputs[2], false)) return refuse(" Second new input is not a 3D body ");
  if (!HoldsOnly(oldInputs[1], true)) return refuse(" First old input is not a 2D body ");
  if (!HoldsOnly(oldInputs[2], false)) return refuse(" Second old input is not a 3D body ");
  return true;
}

}  // namespace

KyrContextForFastRun* KyrTopRelimitByVolumeOrx::GetOrCreateContextForFastRun() {
  if (KyrContextForFastRun* context = GetContextForFastRun()) return context;
  auto* extension = new KyrTopRelimitByVolumeContextForFastRunExt();
  auto* context = new KyrTopRelimitByVolumeContextForFastRun(extension, GetTopOperator());
  SetContextForFastRun(context);  // the extension's reference
  context->Release();             // the creator's
  return context;
}

KyrFastRunStatus KyrTopRelimitByVolumeOrx::PrepareOrExecuteFastRun() {
  KyrContextForFastRun* context = GetContextForFastRun();
  if (!context) return KyrFastRunImpossible;
  KyrContextForFastRunExt* extension = context->GetExtensible();
  if (!extension) return KyrFastRunImpossible;
  if (!GetTopOperator() || !Configuration()) {
    extension->SetFastRunStatusImpossible(KyrString("Vital data missing!"));
    return KyrFastRunImpossible;
  }
  CheckPrerequisites(extension);
  if (extension->GetStatus() != KyrFastRunImpossible) {
    // The new inputs in the order of the old ones, then their persistence.
    auto* relimitContext = dynamic_cast<KyrTopRelimitByVolumeContextForFastRunExt*>(extension);
    if (!relimitContext) KyrSubdBlockThrowInternalError(0x2000d);
    relimitContext->EventuallyReorderThe2Inputs(GetBodyToRelimit(), GetSolidBody());
    relimitContext->ComputeMultiPAD(1, false);
  }
  return extension->GetStatus();
}
