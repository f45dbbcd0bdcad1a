// The smart manager's records of the faces of two operands (two boxes, A = [0, 2]^3 and
// B = [1, 3]^3) and its smart pairs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "subdivision/multivolume/KyrSubdOverlappingBoxesFixture.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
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
    // The steps run over the surface/surface records, none made here.
    manager.BeforeSurfaceIntersections();
    manager.AfterSurfaceIntersections();
    manager.EndSurfaceIntersections();
    EXPECT_TRUE(NoOwedMemberMet());
    // The update of the vertices: nothing is made from the smart data without made occurrences
    // or for an intersection edge inside a face of no smart pair; an edge inside a face of the
    // smart pair, or an occurrence that names no face, still owes its update.
    constexpr const char* kOwed =
        "KyrSubdSmartManager::UpdateVertexParameters (vertices made by the intersection of a "
        "smart pair)";
    struct Row {
      const char* name;
      KyrVqFace* face;  // the face the intersection edge lies in (null: no edge)
      bool vertex;      // a free intersection vertex in the list
      bool list;        // a list is given
      const char* owed;
    };
    const Row rows[] = {
        {"no list", nullptr, false, false, ""},
        {"an empty list", nullptr, false, true, ""},
        {"an edge inside a face of no smart pair", a_.faces[0], false, true, ""},
        {"an edge inside the second face of the pair", b_.faces[4], false, true, kOwed},
        {"an edge inside the first face of the pair", a_.faces[5], false, true, kOwed},
        {"an intersection vertex", nullptr, true, true, kOwed},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      KyrSubdArrayOccurenceP made(2);
      KyrSubdIntersectionEdge* edge = nullptr;
      KyrSubdIntersectionVertex* vertex = nullptr;
      if (row.face) {
        edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
        row.face->GetSubdFace()->LinkLowerDimContent(edge, 0);
        made.Add(edge);
      }
      if (row.vertex) {
        vertex = KyrSubdIntersectionVertex::CreateOnPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 1, 1)),
                                                          nullptr, 7);
        made.Add(vertex);
      }
      EXPECT_EQ(OwedMemberMetBy([&] { manager.UpdateVertexParameters(row.list ? &made : nullptr); }),
                std::string(row.owed));
      ForgetOwedMembersMet();
      if (edge) {
        row.face->GetSubdFace()->UnlinkLowerDimContent(edge, 0);
        edge->IsolateAndDelete();
      }
      if (vertex) vertex->IsolateAndDelete();
    }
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
