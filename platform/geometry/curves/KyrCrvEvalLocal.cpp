/*
 * Asks the curve once for each requested order, after a full reset, so values not requested never
 * survive from an earlier evaluation.
 */
#include "KyrCrvEvalLocal.h"

#include "KyrCurve.h"

void KyrCrvEvalLocal::Eval(const KyrCurve& curve, const KyrCrvParam& param,
                           const KyrCrvEvalCommand& command) {
  *this = KyrCrvEvalLocal();
  param_ = param;
  if (command.AsksPoint()) point_ = curve.EvalPoint(param);
  if (command.AsksFirstDerivative()) first_ = curve.EvalFirstDerivative(param);
  if (command.AsksSecondDerivative()) second_ = curve.EvalSecondDerivative(param);
  done_ = command;
}
