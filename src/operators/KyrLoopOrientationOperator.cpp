/*
 * Computes a loop's sign from its geometric turning sense, then corrects it by the loop's mark in
 * its face.
 */
#include "KyrLoopOrientationOperator.h"

#include "KyrLoop.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrVqLoop.h"

KyrLoopOrientationOperator* CreateLoopOrientationOperator(KyrSoftwareConfiguration* configuration,
                                                          KyrLoop* loop) {
  return new KyrLoopOrientationOperatorImpl(configuration, loop);
}

short KyrLoopOrientationOperatorImpl::GetOrientation() {
  KyrVqLoop* loop = loop_ ? KyrOrxTopologyImpl::GetImplementVqLoop(loop_) : nullptr;
  if (!loop) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  const int sense = loop->MathematicalCalculateOrientation(configuration_);
  // Zero has to stop here, since the next line would turn it into +1.
  if (sense == 0) KyrSubdBlockThrowInternalError();
  short sign = sense == -1 ? -1 : 1;
  // With sense -1, location 1 and the reversed mark set, the answer is +1; at location 2 it stays
  // -1.
  if (loop->GetLocation() != 2 && loop->IsReversedInFace()) sign = static_cast<short>(-sign);
  return sign;
}
