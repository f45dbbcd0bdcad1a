#pragma once

#include "KyrCrvEvalCommand.h"
#include "KyrCrvParam.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrCurve;

/// The local values of a curve at one parameter, as a command asked for them: its point, first
/// derivative and second derivative (d point / d parameter, d2 point / d parameter2). Values that
/// were not asked for stay at the origin and the null vector, and GetDone() does not include them.
class KyrCrvEvalLocal {
 public:
  /// Nothing evaluated yet.
  KyrCrvEvalLocal() = default;

  /// Evaluates `curve` at `param` for the requests of `command` and keeps the values, replacing
  /// those of an earlier evaluation. A curve that cannot give a value reports it as its own
  /// evaluation members do (the second derivative is KyrCurve::EvalSecondDerivative's).
  void Eval(const KyrCurve& curve, const KyrCrvParam& param, const KyrCrvEvalCommand& command);

  /// The parameter of the last evaluation (0 before any).
  const KyrCrvParam& GetParam() const { return param_; }
  /// The requests that the last evaluation answered (none before any).
  const KyrCrvEvalCommand& GetDone() const { return done_; }
  /// The point (the origin when it was not asked for).
  const KyrMathPoint& GetPoint() const { return point_; }
  /// The first derivative (the null vector when it was not asked for).
  const KyrMathVector& GetFirstDerivative() const { return first_; }
  /// The second derivative (the null vector when it was not asked for).
  const KyrMathVector& GetSecondDerivative() const { return second_; }

 private:
  KyrCrvParam param_;
  KyrCrvEvalCommand done_;
  KyrMathPoint point_;
  KyrMathVector first_;
  KyrMathVector second_;
};
