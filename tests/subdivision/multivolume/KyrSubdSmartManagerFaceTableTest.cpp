// The smart manager's table of faces: which supports it records below the smart-geometry
// levels, and one entry per face and operand however often the face is registered. The faces are
// those of two boxes (A = [0, 2]^3, B = [1, 3]^3), some put on other supports; the manager reads
// no more than their supports.

#include <gtest/gtest.h>

#include <algorithm>

#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSubdOverlappingBoxesFixture.h"
#include "KyrSubdArrayBoundingFaceP.h"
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

class KyrSubdSmartManagerFaceTableTest : public KyrSubdOverlappingBoxesFixture {};

// Below both smart-geometry levels only planes and cylinders are recorded: a face on a sphere
// never enters the table, so none of its pairs is smart; at the newest level it is recorded.
TEST_F(KyrSubdSmartManagerFaceTableTest, BelowBothLevels_OnlyPlanesAndCylindersAreRecorded) {
  KyrSphere* sphere = factory_.CreateSphere(KyrMathPoint(0, 0, 0), 1);
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1);
  ASSERT_NE(sphere, nullptr);
  ASSERT_NE(cylinder, nullptr);
  a_.faces[5]->SetSurface(sphere, 1);
  a_.faces[4]->SetSurface(cylinder, 1);
  const int belowBoth = std::min(KyrOrxVersionLevel_SmartGeometry_AllSurfaces,
                                 KyrOrxVersionLevel_SmartGeometry_Step3) -
                        1;
  for (const bool older : {true, false}) {
    SCOPED_TRACE(older ? "below both levels" : "newest level");
    auto* configuration =
        older ? new KyrSoftwareConfiguration(belowBoth) : new KyrSoftwareConfiguration();
    {
      KyrSubdSmartManager manager(&factory_, configuration);
      manager.AddOperand(&first_, 0, 0);
      manager.AddOperand(&second_, 1, 0);
      EXPECT_EQ(manager.GetFaceRecord(a_.faces[5]) == nullptr, older);
      EXPECT_EQ(manager.IsSmartSurface(sphere), older ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
      EXPECT_NE(manager.GetFaceRecord(a_.faces[4]), nullptr);
      EXPECT_NE(manager.GetFaceRecord(a_.faces[0]), nullptr);
      if (older) {
        EXPECT_EQ(manager.IsSmartPair(a_.faces[5], b_.faces[0]), KyrSubdBooleanFalse);
      }
    }
    configuration->Release();
  }
}

// An operand registered twice lists each of its faces once for its index.
TEST_F(KyrSubdSmartManagerFaceTableTest, FaceRegisteredTwice_KeepsOneEntry) {
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrSubdSmartManager manager(&factory_, configuration);
    manager.AddOperand(&first_, 0, 0);
    manager.AddOperand(&first_, 0, 0);
    KyrSubdSurfaceSurfaceLists* record = manager.GetFaceRecord(a_.faces[0]);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->GetFaces(0).GetCount(), 1);
    EXPECT_EQ(record->GetFaces(0)[0],
              static_cast<KyrSubdBoundingFace*>(a_.faces[0]->GetSubdFace()));
  }
  configuration->Release();
}

}  // namespace
