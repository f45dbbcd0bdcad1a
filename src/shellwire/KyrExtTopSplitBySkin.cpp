/*
 * Forwards the extension's run to its split operator and adds one bit to the volume-of-body
 * options, keeping the bits already set.
 */
#include "KyrExtTopSplitBySkin.h"

#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxnull.h"
#include "KyrTopSplitBySkinOrx.h"

KYR_DEFINE_POOL(KyrExtTopSplitBySkin, kyrorxPoolTEMP, 16)

int KyrExtTopSplitBySkin::RunOperator() {
  // The cast gives null for an operator of another type as well as for none.
  auto* op = dynamic_cast<KyrTopSplitBySkinOrx*>(GetOperator());
  if (!op) {
    KyrOrxnull("KyrExtTopSplitBySkin", __LINE__);
    return 1;
  }
  return op->RunOperator();
}

void KyrExtTopSplitBySkin::AdaptVoBOptions() {
  if (KyrOrxVoBOptionControl* control = GetVoBOperatorOptionControl())
    control->SetWord(control->GetWord() | 0x400u);
}
