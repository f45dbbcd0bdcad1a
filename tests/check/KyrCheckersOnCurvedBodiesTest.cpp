// The checkers on sound curved bodies: a sphere, a box with a rounded edge, a box with a rounded
// corner and a rounded wedge, then a cylinder, a cone and a torus. Each checker must find
// nothing (its logical result 0, no diagnosis), meet no member not built yet, and raise nothing:
// a face or a crossing on a curved surface that a checker cannot read is an error, never an
// anomaly of a valid body. The circle edges of the last three are closed (one vertex each, the
// edge running round its circle), and the cone's and the torus's loops meet themselves at their
// seam vertex: both are sound (the torus's loop runs along each of its two seams on both sides).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrError.h"
#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrFaceChecker.h"
#include "KyrGeoFactory.h"
#include "KyrMakeCone.h"
#include "KyrMakeCylinder.h"
#include "KyrMakeSphere.h"
#include "KyrMakeTorus.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBox.h"
#include "KyrTestRoundedCorner.h"
#include "KyrTestRoundedWedge.h"
#include "KyrTopData.h"
#include "check/intersection/KyrIntersectionCheckerFixture.h"

namespace {

using P = KyrMathPoint;

struct BodyRow {
  const char* name;
  std::function<KyrBody*(KyrGeoFactory&)> make;
  // Listed: what the checkers still find on this sound body, for the reason given in the row;
  // the row fails once they find nothing, so that it leaves the list.
  const char* listed = "";
};
void PrintTo(const BodyRow& row, std::ostream* os) { *os << row.name; }

// What `checker` finds wrong, run with its diagnoses collected: empty when it runs and finds
// nothing.
template <typename Checker>
std::string Faults(const char* what, Checker* checker) {
  if (!checker) return std::string(what) + ": no checker\n";
  std::string faults;
  try {
    checker->SetDiagnosisMode(1);
    checker->Run();
    if (checker->GetLogicalResult() != 0) faults += std::string(what) + ": found something\n";
    if (checker->GetNbDiagnoses() != 0)
      faults +=
          std::string(what) + ": " + std::to_string(checker->GetNbDiagnoses()) + " diagnoses\n";
  } catch (KyrError& error) {
    faults += std::string(what) + ": raised " + error.GetText() + "\n";
  }
  checker->Release();
  return faults;
}

class KyrCheckersOnCurvedBodiesTest : public KyrIntersectionCheckerFixture,
                                      public ::testing::WithParamInterface<BodyRow> {
 protected:
  void SetUp() override {
    KyrIntersectionCheckerFixture::SetUp();
    body_ = GetParam().make(factory_);
    ASSERT_NE(body_, nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrIntersectionCheckerFixture::TearDown();
  }

  KyrBody* body_ = nullptr;
};

// The face checker, the two intersection checkers of shells and of face boundaries, and the body
// checker, each on its own, find the body valid.
TEST_P(KyrCheckersOnCurvedBodiesTest, EveryCheckerFindsTheBodyValid) {
  std::string faults;
  faults += Faults("face checker", KyrCreateFaceChecker(&factory_, data_.get(), body_));
  faults += Faults("face boundary intersection checker",
                   KyrCreateFaceBoundaryIntersectionChecker(&factory_, data_.get(), body_));
  faults += Faults("shell intersection checker",
                   KyrCreateShellIntersectionChecker(&factory_, data_.get(), body_));
  if (KyrCheckerBody* checker = KyrCreateBodyChecker(&factory_, data_.get(), body_, nullptr)) {
    try {
      if (checker->Run() != 0 || checker->GetLogicalResult() != 1)
        faults += "body checker: the body is not valid\n";
    } catch (KyrError& error) {
      faults += std::string("body checker: raised ") + error.GetText() + "\n";
    }
    checker->Release();
  } else {
    faults += "body checker: no checker\n";
  }
  EXPECT_EQ(faults, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, KyrCheckersOnCurvedBodiesTest,
    ::testing::Values(
        BodyRow{"Sphere", [](KyrGeoFactory& f) { return KyrMakeSphere(f, P(1, 2, 3), 2); }},
        BodyRow{"RoundedEdge",
                [](KyrGeoFactory& f) { return KyrMakeTestRoundedBox(f, 10, 10, 10, 2).body; }},
        BodyRow{"RoundedCorner",
                [](KyrGeoFactory& f) { return KyrMakeTestRoundedCorner(f, 10, 10, 10, 2).body; }},
        BodyRow{"RoundedWedge",
                [](KyrGeoFactory& f) {
                  return KyrMakeTestRoundedWedge(f, 5, 4, 6, 2 * std::numbers::pi / 3, 2).body;
                }},
        BodyRow{"Cylinder", [](KyrGeoFactory& f) { return KyrMakeCylinder(f, P(0, 0, 0), 2, 5); }},
        BodyRow{"Cone", [](KyrGeoFactory& f) { return KyrMakeCone(f, P(0, 0, 0), 3, 1, 4); }},
        // The torus face is bounded by its two seams alone, each met on both of its sides at
        // the one vertex: a ring, a thin ring and a fat one (the tube near the axis).
        BodyRow{"Torus", [](KyrGeoFactory& f) { return KyrMakeTorus(f, P(0, 0, 0), 5, 1); }},
        BodyRow{"ThinTorus",
                [](KyrGeoFactory& f) { return KyrMakeTorus(f, P(1, -2, 3), 4, 0.25); }},
        BodyRow{"FatTorus",
                [](KyrGeoFactory& f) { return KyrMakeTorus(f, P(0, 0, -1), 2, 1.75); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
