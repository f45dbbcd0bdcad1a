/*
 * Answers the hooks of a fast run for the relimitation by a volume. The option check, the buffer
 * filling and the attribute transfer reach the operator's KyrTopRelimitByVolumeOrx through
 * RelimitOf and do nothing without it. The check admits an operator that has no run yet and whose
 * selection type is 1 or 2. The choice of shells and the marking of skins go to ready-made
 * helpers, and the two orientation hooks hand back the value they are given.
 */
#include "KyrTopRelimitByVolumeContextForFastRunExt.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrString.h"
#include "KyrTopOperator.h"
#include "KyrTopRelimitByVolumeOrx.h"

namespace {

// Null stands both for a missing operator and for an extension of another type, so the callers
// need a single test for the two cases.
KyrTopRelimitByVolumeOrx* RelimitOf(KyrTopOperator* op) {
  return op ? dynamic_cast<KyrTopRelimitByVolumeOrx*>(op->GetExtensible()) : nullptr;
}

}  // namespace

KyrString KyrTopRelimitByVolumeContextForFastRunExt::GetType() {
  return KyrString("TopRelimitByVolumeContextForFastRun");
}

// Returns 1 when the fast run may go on and 0 otherwise. Without the extension the 0 comes with no
// status text, whereas the two refusals below record their reason.
unsigned char KyrTopRelimitByVolumeContextForFastRunExt::CheckForbiddenOptions() {
  KyrTopRelimitByVolumeOrx* ext = RelimitOf(GetOperator());
  if (!ext) return 0;
  // Tested before the selection type: a count of 1 with selection type 2 is still refused, and the
  // reason recorded is the multiple run.
  if (ext->GetNbRuns() != 0) {
    SetFastRunStatusImpossible(KyrString(" RelimitByVolume Fast Run forbidden for multiple run. "));
    return 0;
  }
  const int type = ext->GetSelectionType();
  if (type == 1 || type == 2) return 1;
  SetFastRunStatusImpossible(
      KyrString(" RelimitByVolume Fast Run forbidden because SelectionType is not compatible. "));
  return 0;
}

void KyrTopRelimitByVolumeContextForFastRunExt::FillFastRunBuffer(KyrOrxStream& stream) {
  if (KyrTopRelimitByVolumeOrx* ext = RelimitOf(GetOperator())) ext->WriteOptions(stream);
}

void KyrTopRelimitByVolumeContextForFastRunExt::TransferFastRunAttributeToResult() {
  KyrTopRelimitByVolumeOrx* ext = RelimitOf(GetOperator());
  if (!ext) return;
  // The attribute needs a result body to sit on, so an operator without a result is passed over in
  // silence.
  if (KyrBody* result = ext->GetResult()) TransferFastRunAttribute(result);
}

void KyrTopRelimitByVolumeContextForFastRunExt::ToDoBeforeSmartDuplication(
    KyrSubdArrayOccurenceP*, KyrSubdArrayVqTopologyP*) {
  if (GetLevelToExecute() < KyrOrxVersionLevel_BooleanFastRun_RetardShellTouching) return;
  KYR_NOT_YET_BUILT(
      "KyrTopRelimitByVolumeContextForFastRunExt::ToDoBeforeSmartDuplication (old operand "
      "shells set touched)");
}

void KyrTopRelimitByVolumeContextForFastRunExt::ToDoBeforeShellDisconnection(KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT(
      "KyrTopRelimitByVolumeContextForFastRunExt::ToDoBeforeShellDisconnection (face "
      "substitutions of the context)");
}

void KyrTopRelimitByVolumeContextForFastRunExt::ToDoAfterShellDisconnection() {
  KYR_NOT_YET_BUILT(
      "KyrTopRelimitByVolumeContextForFastRunExt::ToDoAfterShellDisconnection (skins "
      "positioned by the context)");
}

// The position is independent of the second argument here: position 2 stays 2 whatever the
// operation type.
int KyrTopRelimitByVolumeContextForFastRunExt::AdaptOriToOperationType(int position, int) {
  return position;
}

// Neither the shell nor the face has a say: an orientation of -1 comes back as -1.
short KyrTopRelimitByVolumeContextForFastRunExt::DecideOrientationForLinking(KyrShell*, KyrFace*,
                                                                             short orientation) {
  return orientation;
}

bool KyrTopRelimitByVolumeContextForFastRunExt::ComputeOneIntersection(KyrSubdBoundingFace*,
                                                                      KyrSubdBoundingFace*,
                                                                      KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolumeContextForFastRunExt::ComputeOneIntersection");
}

void KyrTopRelimitByVolumeContextForFastRunExt::RetrieveOperandShells(short operand,
                                                                     KyrListPtrKyrShell& shells) {
  RetrieveOperandShells_FromMultiVolumes(operand, shells);
}

KyrShell* KyrTopRelimitByVolumeContextForFastRunExt::DecideShellForLinking(
    KyrListPtrKyrShell& shells) {
  return DecideShellForLinking_FirstOneIsOK(shells);
}

void KyrTopRelimitByVolumeContextForFastRunExt::MarkSkinToKeepOrNot(KyrSubdIntersectionSkin* skin,
                                                                   bool keep) {
  MarkSkinToKeepOrNot_Simple(skin, keep);
}

void KyrTopRelimitByVolumeContextForFastRunExt::SaveForNox(const KyrString&) {
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolumeContextForFastRunExt::SaveForNox");
}
