// What the face/face intersection driver leaves undone: a pair of faces whose shells' composite
// shells are neighbours is never intersected, and the parameter boxes handed to the operator are
// discretised only for the surface kinds and from the levels that ask for it.

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The shared face x = 1 of two cubes side by side and the far face x = 2 of the second cube:
// once the composite shells of the two cubes' shells are neighbours, Compute leaves the pair as
// it found it: no status, no identical-surface or extrusion answer, no results array.
TEST(KyrSubdInterFaceFaceFilters, FacesOfNeighbourCompositeShells_AreNotIntersected) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    KyrSubdFace* shared = cubes.faces[5]->GetSubdFace();
    KyrSubdFace* far = cubes.faces[10]->GetSubdFace();
    KyrSubdCompositeShell first, second;
    first.SetShell(cubes.shells[0]);
    second.SetShell(cubes.shells[1]);
    first.LinkNeighbours(&second);
    ASSERT_EQ(KyrSubdFace::ShareCompositeShell(shared, far), KyrSubdBooleanTrue);
    auto* configuration = new KyrSoftwareConfiguration();
    {
      KyrSubdInterFaceFace driver(&factory, configuration, shared, far, cubes.shells[0],
                                  cubes.shells[1]);
      driver.Compute();
      EXPECT_EQ(driver.GetSameSurface(), KyrSubdBooleanUnset) << "no status was computed";
      EXPECT_EQ(driver.GetExtrudeCase(), KyrSubdBooleanUnset);
      EXPECT_EQ(driver.GetResults(), nullptr) << "no object was made";
      EXPECT_EQ(driver.GetHasSolutions(), 0);
      EXPECT_EQ(driver.GetCurveCount(), 0);
      EXPECT_EQ(driver.GetLimits1(), nullptr);
    }
    configuration->Release();
    first.ClearNeighbours();
    second.ClearNeighbours();
    first.UnsetShell(cubes.shells[0]);
    second.UnsetShell(cubes.shells[1]);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
}

struct DiscretizeRow {
  const char* name;
  bool cylinder;     // else a plane
  int levelOffset;   // against KyrOrxVersionLevel_InterFaceFace_DiscretizeBoxUV
  bool discretised;
};

void PrintTo(const DiscretizeRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdInterFaceFaceDiscretizeTest : public ::testing::TestWithParam<DiscretizeRow> {};

// From the discretisation level on, every kind but cylinders and cones is discretised; below it
// the first step's level, which no configuration reaches while nothing forces it, keeps every
// box as it is (planes included).
TEST_P(KyrSubdInterFaceFaceDiscretizeTest, TheBoxIsRewrittenOnlyWhereItsLevelAndKindAsk) {
  const DiscretizeRow& row = GetParam();
  ASSERT_EQ(Get_BOO_Versionning_OrxLevel("InterFaceFace_DiscrBoxUV_Step1"), -2);
  ASSERT_EQ(Get_BOO_Versionning_OrxLevel("InterFaceFace_DiscretizeBoxUV"), -2);
  // A factory of a coarser resolution, whose rounding widens the box below.
  KyrTolerance tolerance;
  tolerance.SetResolution(0.01);
  KyrGeoFactory factory(tolerance);
  KyrSurface* surface = nullptr;
  if (row.cylinder) {
    surface = factory.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  } else {
    // The rewritten box must stay strictly inside the surface's own limits to be taken.
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    ASSERT_TRUE(plane->SetLimits(KyrSurLimits(-10, -10, 10, 10)));
    surface = plane;
  }
  auto extremities = [](const KyrSurLimits& limits) {
    std::array<double, 4> e{};
    limits.GetExtremities(e[0], e[1], e[2], e[3]);
    return e;
  };
  const KyrSurLimits given(0.1200001, 0.2200001, 1.8000001, 2.7000001);
  KyrSurLimits rounded = given;
  KyrSubdBooleanOperators::DiscretizeSurLimitsRespectingMaxLimits(*surface, rounded, 1);
  ASSERT_NE(extremities(rounded), extremities(given)) << "the rounding must show";

  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdInterFaceFace driver(&factory, configuration, nullptr, nullptr, nullptr, nullptr);
  KyrSurLimits limits = given;
  driver.DiscretizeBoxUV(surface, &limits,
                         KyrOrxVersionLevel_InterFaceFace_DiscretizeBoxUV + row.levelOffset);
  EXPECT_EQ(extremities(limits), extremities(row.discretised ? rounded : given));
  driver.DiscretizeBoxUV(surface, nullptr, 0);  // no limits: nothing to do
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdInterFaceFaceDiscretizeTest,
    ::testing::Values(DiscretizeRow{"PlaneAtTheLevel", false, 0, true},
                      DiscretizeRow{"PlaneJustBelow", false, -1, false},
                      DiscretizeRow{"PlaneAtLevelZero", false,
                                    -KyrOrxVersionLevel_InterFaceFace_DiscretizeBoxUV, false},
                      DiscretizeRow{"CylinderAtTheLevel", true, 0, false},
                      DiscretizeRow{"CylinderJustBelow", true, -1, false}),
    [](const ::testing::TestParamInfo<DiscretizeRow>& info) { return info.param.name; });

}  // namespace
