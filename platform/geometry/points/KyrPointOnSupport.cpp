/*
 * Keeps a reference on a support and a parameter on it, and evaluates the position from the two on
 * each call instead of storing it. Every change of the reference goes through Hold.
 */
#include "KyrPointOnSupport.h"

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrOrxnull.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

template <class Support, class Param>
KyrPointOnSupport<Support, Param>::KyrPointOnSupport(KyrOrxContainer* container, Support* support,
                                                     const Param& param)
    : KyrPoint(container), param_(param) {
  Hold(support_, support);
}

template <class Support, class Param>
KyrPointOnSupport<Support, Param>::~KyrPointOnSupport() {
  // Support is named because it cannot be deduced from nullptr.
  Hold<Support>(support_, nullptr);
}

template <class Support, class Param>
KyrMathPoint KyrPointOnSupport<Support, Param>::GetMathPoint() const {
  if (!support_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathPoint();
  }
  return support_->EvalPoint(param_);
}

template <class Support, class Param>
void KyrPointOnSupport<Support, Param>::Clear() {
  // param_ keeps its value; GetMathPoint tests the support alone.
  Hold<Support>(support_, nullptr);
  KyrPoint::Clear();
}

template <class Support, class Param>
void KyrPointOnSupport<Support, Param>::SetSupport(Support* support, const Param& param) {
  Hold(support_, support);
  param_ = param;
}

// The member definitions are in this .cpp, so a new pair of support and parameter must be
// instantiated here to link.
template class KyrPointOnSupport<KyrCurve, KyrCrvParam>;
template class KyrPointOnSupport<KyrSurface, KyrSurParam>;
