// The smart manager's records of the faces of two operands (two boxes, A = [0, 2]^3 and
// B = [1, 3]^3) and its smart pairs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "subdivision/multivolume/KyrSubdOverlappingBoxesFixture.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSmartManager.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::SubdCodeOf;

// A level below both smart-geometry levels.
int BelowBoth() {
  return std::min(KyrOrxVersionLevel_SmartGeometry_AllSurfaces,
                  KyrOrxVersionLevel_SmartGeometry_Step3) -
         1;
}

class KyrVqShellSubdSupportSmartManagerTest : public KyrSubdOverlappingBoxesFixture {
 protected:
  // A configuration at `level` (the caller releases it).
  static KyrSoftwareConfiguration* At(int level) { return new KyrSoftwareConfiguration(level); }
};

// Two boxes share no face: every face has its record, no pair is smart, and the steps around
// the surface intersections have nothing to do.
TEST_F(KyrVqShellSubdSupportSmartManagerTest, TwoBoxes_RecordEveryFaceAndShareNone) {
  KyrSoftwareConfiguration* configuration = At(BelowBoth());
  {
    KyrSubdSmartManager manager(&factory_, configuration);
    manager.AddOperand(&first_, 0, 0);
    manager.AddOperand(&second_, 1, 0);
    manager.AddOperand(&first_, 0, 0);
    EXPECT_EQ(manager.GetSecondTable().Size(), 12);
    KyrSubdSurfaceSurfaceLists* record = manager.GetFaceRecord(a_.faces[5]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CountFaces(0), 1) << "a face registered twice keeps one entry";
    EXPECT_EQ(record->CountFaces(1), 0);
    EXPECT_FALSE(manager.HasSharedFaces());
    EXPECT_EQ(manager.IsSmartPair(a_.faces[5], b_.faces[4]), KyrSubdBooleanFalse);
    KyrSubdSmartPairData* data = nullptr;
    EXPECT_EQ(manager.GetPairData(a_.faces[5]->GetSubdFace(), b_.faces[4]->GetSubdFace(), &data),
              KyrSubdBooleanTrue);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(manager.GetFirstTable().Size(), 0);
    // Every face registered is listed on its surface for its operand.
    KyrSubdSurfaceSurfaceLists* lists = manager.GetSurfaceLists(a_.faces[5]->GetSurface());
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->CountFaces(0), 1);
    EXPECT_EQ(lists->GetFaces(0)[0], a_.faces[5]->GetSubdFace());
    manager.BeforeSurfaceIntersections();
    manager.AfterSurfaceIntersections();
    manager.EndSurfaceIntersections();
    manager.UpdateVertexParameters(nullptr);
    EXPECT_EQ(manager.IsSmartSurface(a_.faces[0]->GetSurface()), KyrSubdBooleanTrue);
    EXPECT_EQ(manager.IsSmartSurface(nullptr), KyrSubdBooleanFalse);
    EXPECT_EQ(SubdCodeOf([&] { manager.GetPairData(nullptr, nullptr, nullptr); }), 0x2000du);
  }
  configuration->Release();
}

struct LevelCase {
  const char* name;
  int level;
  bool pairSet;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class KyrVqShellSubdSupportSmartPairTest : public KyrVqShellSubdSupportSmartManagerTest,
                                           public ::testing::WithParamInterface<LevelCase> {};

// A face met through two bounding faces of the first operand makes its pairs smart: their data
// is made once and, from SmartGeometry_Step3 on, the pairs of bounding faces are recorded.
TEST_P(KyrVqShellSubdSupportSmartPairTest, SharedFace_MakesSmartPairsWithTheirData) {
  KyrSoftwareConfiguration* configuration = At(GetParam().level);
  {
    KyrSubdSmartManager manager(&factory_, configuration);
    manager.AddOperand(&first_, 0, 0);
    manager.AddOperand(&second_, 1, 0);
    KyrSubdFaceSurface* faceA = a_.faces[5]->GetSubdFace();
    KyrSubdFaceSurface* faceB = b_.faces[4]->GetSubdFace();
    manager.GetFaceRecord(a_.faces[5])->AddFace(a_.faces[4]->GetSubdFace(), 0);
    EXPECT_TRUE(manager.HasSharedFaces());
    EXPECT_EQ(manager.IsSmartPair(a_.faces[5], b_.faces[4]), KyrSubdBooleanTrue);
    EXPECT_EQ(manager.IsSmartPair(b_.faces[4], a_.faces[5]), KyrSubdBooleanFalse)
        << "the first face's record is read for the first operand";
    KyrSubdSmartPairData* data = nullptr;
    EXPECT_EQ(manager.GetPairData(faceA, faceB, &data), KyrSubdBooleanTrue);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetFirst(), a_.faces[5]);
    EXPECT_EQ(data->GetSecond(), b_.faces[4]);
    data->SetCanAnswer(true);
    KyrSubdSmartPairData* again = nullptr;
    EXPECT_EQ(manager.GetPairData(faceA, faceB, &again), KyrSubdBooleanFalse);
    EXPECT_EQ(again, data);
    EXPECT_EQ(manager.GetFirstTable().Size(), 1);
    if (GetParam().pairSet) {
      ASSERT_NE(manager.GetPairSet(), nullptr);
      EXPECT_EQ(manager.GetPairSet()->Size(), 1);
      EXPECT_TRUE(manager.GetPairSet()->Locate(faceA, faceB));
    } else {
      EXPECT_EQ(manager.GetPairSet(), nullptr);
    }
    // The steps run over the surface/surface records, none made here; the update of the
    // vertices on smart geometries is still owed.
    manager.BeforeSurfaceIntersections();
    manager.AfterSurfaceIntersections();
    manager.EndSurfaceIntersections();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(OwedMemberMetBy([&] { manager.UpdateVertexParameters(nullptr); }),
              "KyrSubdSmartManager::UpdateVertexParameters");
    ForgetOwedMembersMet();
  }
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrVqShellSubdSupportSmartPairTest,
    ::testing::Values(LevelCase{"BelowBoth", BelowBoth(), false},
                      LevelCase{"Step3", KyrOrxVersionLevel_SmartGeometry_Step3, true},
                      LevelCase{"AllSurfaces", KyrOrxVersionLevel_SmartGeometry_AllSurfaces,
                                KyrOrxVersionLevel_SmartGeometry_AllSurfaces >=
                                    KyrOrxVersionLevel_SmartGeometry_Step3}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

}  // namespace
