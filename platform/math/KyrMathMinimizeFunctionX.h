#pragma once

#include <string>
#include <vector>

class KyrMathBasisFunctionX;
class KyrMathSetOfPointsND;
class KyrSoftwareConfiguration;
class KyrTolerance;

/// One attribute of a mathematical solver call: a method name with a value, a scale option
/// (two integers) or a tolerance object.
struct KyrMathAttribute {
  enum Kind { kString, kScaleOption, kTolObject };
  Kind kind = kString;
  std::string text;
  int first = 0;
  int second = 0;
  const KyrTolerance* tolerance = nullptr;
};
using KyrMathAttrList = std::vector<KyrMathAttribute>;

/// The method attribute `name` with `value` (the minimiser knows "BrentMethod").
KyrMathAttribute KyrMathAttrString(const char* name, int value);
/// The scale option attribute.
KyrMathAttribute KyrMathAttrScaleOption(int first, int second);
/// The tolerance attribute: the solver's precision follows the tolerance's resolution.
KyrMathAttribute KyrMathAttrTolObject(const KyrTolerance& tolerance);

/// Bits of the minimiser's diagnostic.
constexpr int kKyrMathMinimizeBadInput = 0x1;    ///< empty interval or no function
constexpr int kKyrMathMinimizeAtLimit = 0x2;     ///< a minimum lies at a limit (not listed)
constexpr int kKyrMathMinimizeNoConverge = 0x4;  ///< a refinement did not converge

/// The one-dimensional minimiser. `derivative` is the derivative D of the function to
/// minimise on [a, b]: the interval is sampled at 200 even steps, and each place where D
/// changes sign from negative to positive (a local minimum of the function, kinks included;
/// values of D within 1e-8 of 0 on both sides of a step are rounding noise and change nothing)
/// is refined by Brent's root search on D to a relative precision of 1e-12 of the interval,
/// and appended to `results` (a one-dimensional set) in increasing order. A minimum at a
/// limit (D > 0 at a, or D < 0 at b) is not listed and sets the bit kKyrMathMinimizeAtLimit.
/// Answers the diagnostic (0 when nothing is to report). Only the method "BrentMethod" is
/// known; an attribute list naming another method answers kKyrMathMinimizeBadInput.
int MinimizeFunctionX(const KyrMathBasisFunctionX* derivative, double a, double b,
                      KyrMathSetOfPointsND& results, const KyrMathAttrList& attributes,
                      KyrSoftwareConfiguration* configuration);
