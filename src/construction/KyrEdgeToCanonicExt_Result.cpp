// The queries of the edge-to-canonic operator that read the result's mathematical form, the
// output check and the output dump.

#include "KyrCircle.h"
#include "KyrCurve.h"
#include "KyrEdgeToCanonicExt.h"
#include "KyrLine.h"
#include "KyrMathCircle.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"

namespace {
// Answers whether the result is a line or a circle and, if so, gives its geometry. Each query
// first asks the plain type test, which also requires a successful run, then casts the curve to
// its class to read the mathematical form. The output check calls all these queries and compares
// their answers, while the dump uses them to choose what to print. Nothing here changes the
// extension.
void Write(KyrOrxOutput& out, double x, double y, double z) {
  out << "(" << x << ", " << y << ", " << z << ")";
}
}  // namespace

bool KyrEdgeToCanonicExt::IsLinear(KyrMathLine& line) const {
  if (!IsLinear()) return false;
  const auto* result = dynamic_cast<const KyrLine*>(result_);
  // Either refusal comes before any writing, so `line` keeps its former value when the answer is
  // false.
  if (!result) return false;
  double scale = 0.0;
  result->GetMathLine(line, scale);
  return true;
}

bool KyrEdgeToCanonicExt::IsLinear(KyrMathPoint& start, KyrMathPoint& end) const {
  if (!IsLinear()) return false;
  const auto* result = dynamic_cast<const KyrLine*>(result_);
  if (!result) return false;
  KyrMathLine line;
  double scale = 0.0;
  result->GetMathLine(line, scale);
  start = line.GetOrigin();
  // The scale is the length of one parameter unit along the direction: origin (1, 0, 0), direction
  // (0, 1, 0) and scale 5 give the end point (1, 5, 0). The result's limits are not used here.
  end = line.GetOrigin() + line.GetDirection() * scale;
  return true;
}

bool KyrEdgeToCanonicExt::IsCircular(KyrMathCircle& circle) const {
  if (!IsCircular()) return false;
  const auto* result = dynamic_cast<const KyrCircle*>(result_);
  if (!result) return false;
  // The two directions fix the plane of the circle and where its angles start, so their order must
  // be kept.
  circle = KyrMathCircle(result->GetCentre(), KyrMathDirection(result->GetFirstDirection()),
                         KyrMathDirection(result->GetSecondDirection()), result->GetRadius());
  return true;
}

bool KyrEdgeToCanonicExt::IsCircular(KyrMathPlane& plane, double& radius, double& startAngle,
                                     double& endAngle) const {
  if (!IsCircular()) return false;
  const auto* result = dynamic_cast<const KyrCircle*>(result_);
  if (!result) return false;
  result->GetMathPlane(plane);
  radius = result->GetRadius();
  // The angles come from the limits kept with the result, not from the circle, because the edge
  // may cover only an arc.
  startAngle = resultLimits_.GetLow().GetParam();
  endAngle = resultLimits_.GetHigh().GetParam();
  return true;
}

// A result must answer the line queries all alike and the circle queries all alike: a curve of
// the line type whose mathematical form cannot be read is a disagreement.
int KyrEdgeToCanonicExt::CheckOutputExt(KyrOrxOutput&) const {
  // This covers both a failed run and one that has not taken place, whose status is 1.
  if (status_ != 0) return 2;
  if (!result_) return 0;
  KyrMathLine line;
  KyrMathPoint start, end;
  const bool linear = IsLinear();
  // A curve of the line type that is not a KyrLine object answers true to the first query and
  // false to the others, which gives 2. For a circle the line queries are all false and so agree.
  if (IsLinear(line) != linear || IsLinear(start, end) != linear) return 2;
  KyrMathCircle circle;
  KyrMathPlane plane;
  double radius = 0.0, low = 0.0, high = 0.0;
  const bool circular = IsCircular();
  if (IsCircular(circle) != circular || IsCircular(plane, radius, low, high) != circular) return 2;
  return 0;
}

void KyrEdgeToCanonicExt::DumpOutputExt(KyrOrxOutput& out) const {
  if (!result_) {
    out << "No Canonic has been detected "
        << "\n";
    return;
  }
  // Class, tag and limits are printed for any result; a curve that is neither line nor circle gets
  // these lines alone.
  out << "Result Curve is a " << result_->IsA() << "  " << result_->GetTag() << "\n";
  out << "Curve low  = " << resultLimits_.GetLow().GetParam() << "\n";
  out << "Curve high = " << resultLimits_.GetHigh().GetParam() << "\n";
  KyrMathPoint start, end;
  if (IsLinear(start, end)) {
    out << "Linear curve, Start Point = ";
    Write(out, start.GetX(), start.GetY(), start.GetZ());
    out << ", End Point = ";
    Write(out, end.GetX(), end.GetY(), end.GetZ());
    out << "\n";
  }
  KyrMathPlane plane;
  double radius = 0.0, low = 0.0, high = 0.0;
  // The same test as for lines: a false answer leaves the variables unset by the query, so they
  // are printed only on success.
  if (IsCircular(plane, radius, low, high)) {
    const KyrMathPoint& centre = plane.GetOrigin();
    const KyrMathDirection& normal = plane.GetNormal();
    out << "Circular curve, Radius = " << radius << ", Start Angle = " << low
        << ", End Angle = " << high << ", Circle plane = ";
    Write(out, centre.GetX(), centre.GetY(), centre.GetZ());
    out << " ";
    Write(out, normal.GetX(), normal.GetY(), normal.GetZ());
    out << "\n";
  }
}
