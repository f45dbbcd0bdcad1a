/*
 * Writes a spline as its degree, pole count and rational flag followed by knots, poles and
 * weights, and reads it back in that same order. The three leading values size the rest, so both
 * directions have to keep the same sequence.
 */
#include "KyrSplineStream.h"

#include <vector>

#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"

using namespace KyrGeometryStream;

namespace {
// Row dimension - 2 is used, so the dimension has to be 2 or 3. In space, value 4 has 4 % 3 = 1
// and is labelled PoleY.
const char* const kPoleLabels[2][3] = {{"PoleU", "PoleV", ""}, {"PoleX", "PoleY", "PoleZ"}};
// The most poles a record takes (far beyond any marched curve; bounds what a damaged count
// would make the reader allocate before the bytes left are checked).
constexpr int kMaxPoles = 1 << 20;
}  // namespace

void KyrSplineStream::Write(KyrOrxStreamImpl& out, const KyrSplineData& data) {
  const int dimension = data.GetDimension();
  out.WriteLong(data.GetDegree(), "Degree");
  out.WriteLong(data.GetPoleCount(), "NbPoles");
  out.WriteLong(data.IsRational() ? 1 : 0, "Rational");
  for (const double knot : data.GetKnots()) out.WriteDouble(knot, "Knot");
  const std::vector<double>& poles = data.GetPoles();
  for (size_t i = 0; i < poles.size(); ++i)
    out.WriteDouble(poles[i], kPoleLabels[dimension - 2][i % dimension]);
  for (const double weight : data.GetWeights()) out.WriteDouble(weight, "Weight");
}

KyrSplineData KyrSplineStream::Read(KyrOrxStreamImpl& in, int dimension) {
  const int degree = ReadCount(in, "Degree", 1, KyrSplineData::kMaxDegree);
  const int count = ReadCount(in, "NbPoles", degree + 1, kMaxPoles);
  const bool rational = ReadCount(in, "Rational", 0, 1) == 1;
  // A rational cubic with 4 poles in space needs 8 knots, 12 coordinates and 4 weights, so 24
  // values.
  const int64_t values =
      int64_t{count} + degree + 1 + int64_t{count} * dimension + (rational ? count : 0);
  CheckBytesLeft(in, values * kDoubleFieldBytes, "NbPoles");
  std::vector<double> knots(count + degree + 1);
  for (double& knot : knots) knot = ReadFinite(in, "Knot");
  std::vector<double> poles(static_cast<size_t>(count) * dimension);
  for (size_t i = 0; i < poles.size(); ++i)
    poles[i] = ReadFinite(in, kPoleLabels[dimension - 2][i % dimension]);
  std::vector<double> weights(rational ? count : 0);
  for (double& weight : weights) weight = ReadPositive(in, "Weight");
  KyrSplineData data(dimension, degree, std::move(knots), std::move(poles), std::move(weights));
  // The field checks look at one value at a time; the order and repetition of knots and the length
  // of the domain are judged only here.
  if (!data.IsValid()) Refuse(KyrOrxStreamError::kCountOutOfRange, "Knot");
  return data;
}
