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
  /// A new function answering the derivative of this one (the caller deletes it), null when
  /// none can be made. By default a central difference of step 1e-6 (1 + |t|), which holds
  /// a copy of this function.
  virtual KyrMathBasisFunctionX* CreateDeriv() const;
};
