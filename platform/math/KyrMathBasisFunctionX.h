#pragma once

/// A real function of one variable, as the platform's solvers take it: evaluated at a
/// parameter, and duplicated for a solver that keeps its own copy.
class KyrMathBasisFunctionX {
 public:
  KyrMathBasisFunctionX() = default;
  KyrMathBasisFunctionX(const KyrMathBasisFunctionX&) = default;
  KyrMathBasisFunctionX& operator=(const KyrMathBasisFunctionX&) = default;
  virtual ~KyrMathBasisFunctionX() = default;

  /// The class name of the function.
  virtual const char* ClassName() const = 0;
  /// The value at `t`.
  virtual double Eval(double t) const = 0;
  /// A new function answering the same values (the caller deletes it).
  virtual KyrMathBasisFunctionX* Duplicate() const = 0;
};
