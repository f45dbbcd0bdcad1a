// The smart manager's judgement of a pair of faces on two cylinders below the smart-geometry
// levels: the pair is smart only when the cylinders differ. The faces are those of two boxes
// (A = [0, 2]^3, B = [1, 3]^3) put on cylinders; the manager reads no more than their supports.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdOverlappingBoxesFixture.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSmartManager.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

struct CylinderPairCase {
  const char* name;
  double radius;          // of the second cylinder (the first has radius 1)
  KyrMathPoint origin;    // of the second cylinder's axis (the first runs through (0, 0, 0))
  KyrMathDirection axis;  // of the second cylinder (the first runs along z)
  bool smart;
};
void PrintTo(const CylinderPairCase& c, std::ostream* os) { *os << c.name; }

int BelowBoth() {
  return std::min(KyrOrxVersionLevel_SmartGeometry_AllSurfaces,
                  KyrOrxVersionLevel_SmartGeometry_Step3) -
         1;
}

class KyrSubdSmartManagerCylinderPairTest
    : public KyrSubdOverlappingBoxesFixture,
      public ::testing::WithParamInterface<CylinderPairCase> {};

TEST_P(KyrSubdSmartManagerCylinderPairTest, SharedFace_SmartOnlyWhenTheCylindersDiffer) {
  const CylinderPairCase& c = GetParam();
  KyrCylinder* one = factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1);
  KyrCylinder* two = factory_.CreateCylinder(c.origin, c.axis, c.radius);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  a_.faces[5]->SetSurface(one, 1);
  b_.faces[4]->SetSurface(two, 1);
  auto* configuration = new KyrSoftwareConfiguration(BelowBoth());
  {
    KyrSubdSmartManager manager(&factory_, configuration);
    manager.AddOperand(&first_, 0, 0);
    manager.AddOperand(&second_, 1, 0);
    KyrSubdSurfaceSurfaceLists* record = manager.GetFaceRecord(a_.faces[5]);
    ASSERT_NE(record, nullptr) << "faces on cylinders are recorded below both levels";
    EXPECT_EQ(record->GetSurface(), one);
    // Without a second use of the face nothing is smart, whatever the cylinders.
    EXPECT_EQ(manager.IsSmartPair(a_.faces[5], b_.faces[4]), KyrSubdBooleanFalse);
    record->AddFace(a_.faces[4]->GetSubdFace(), 0);
    EXPECT_EQ(manager.IsSmartPair(a_.faces[5], b_.faces[4]),
              c.smart ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    // A cylinder against a plane is any other pair of smart surfaces.
    EXPECT_EQ(manager.IsSmartPair(a_.faces[5], b_.faces[0]), KyrSubdBooleanTrue);
  }
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cylinders, KyrSubdSmartManagerCylinderPairTest,
    ::testing::Values(CylinderPairCase{"SameCylinder", 1, KyrMathPoint(0, 0, 0),
                                       KyrMathDirection(0, 0, 1), false},
                      CylinderPairCase{"SameCylinderOtherOriginOnTheAxis", 1, KyrMathPoint(0, 0, 5),
                                       KyrMathDirection(0, 0, -1), false},
                      CylinderPairCase{"RadiusWithinResolution", 1 + 1e-5, KyrMathPoint(0, 0, 0),
                                       KyrMathDirection(0, 0, 1), false},
                      CylinderPairCase{"OtherRadius", 1.5, KyrMathPoint(0, 0, 0),
                                       KyrMathDirection(0, 0, 1), true},
                      // Below the level 32000 the axes are not compared: same radius, same answer.
                      CylinderPairCase{"TiltedAxisSameRadius", 1, KyrMathPoint(0, 0, 0),
                                       KyrMathDirection(1, 0, 0), false},
                      CylinderPairCase{"ShiftedAxisSameRadius", 1, KyrMathPoint(4, 0, 0),
                                       KyrMathDirection(0, 0, 1), false}),
    [](const ::testing::TestParamInfo<CylinderPairCase>& info) { return info.param.name; });

}  // namespace
