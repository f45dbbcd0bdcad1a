// The text dumps of planes and transformations: the lines their callers' traces hold, on the
// output given or, without one, on the standard output.

#include <gtest/gtest.h>

#include <string>

#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"

namespace {

TEST(KyrMathDump, Plane_OriginDirectionsAndNormalOnTheGivenOutput) {
  // The vectors have lengths 2 and 5 but are dumped as unit directions, and the normal is U x V:
  // (0, 1, 0) x (0, 0, 1) = (1, 0, 0).
  const KyrMathPlane plane(KyrMathPoint(1, 2, 3), KyrMathVector(0, 2, 0), KyrMathVector(0, 0, 5));
  KyrOrxOutput out;
  plane.Dump(&out);
  EXPECT_EQ(out.GetText(), "Origin : 1 2 3\nU : 0 1 0\nV : 0 0 1\nNormal : 1 0 0\n");
}

TEST(KyrMathDump, TransformationWithoutOutput_GoesToTheStandardOutput) {
  // The redirection is shared by the whole process, so it is switched on before Dump and off again
  // before the checks. The text is copied to a string while it is still on.
  KyrOrxOutput::RedirectStandardToStrings(true);
  const KyrMathTransformation turn = KyrMathTransformation::Rotation(
      KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.14159265358979323846);
  KyrMathTransformation moved = KyrMathTransformation::Translation(KyrMathVector(4, -1, 0.5));
  moved.Dump();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text, "Row 1 : 1 0 0\nRow 2 : 0 1 0\nRow 3 : 0 0 1\nTranslation : 4 -1 0.5\n");

  KyrOrxOutput out;
  turn.Dump(&out);
  // Searching backwards from position 0 makes this a prefix test. The rest of the row is left out
  // because the sine of a rounded pi is not exactly 0.
  EXPECT_EQ(out.GetText().rfind("Row 1 : -1 ", 0), 0u) << out.GetText();
  EXPECT_NE(out.GetText().find("Row 3 : 0 0 1\n"), std::string::npos) << out.GetText();
}

}  // namespace
