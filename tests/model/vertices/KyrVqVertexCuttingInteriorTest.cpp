// The cutting faces of a vertex on the face shared by two cubes: the shared face bounds both
// shells (an interior face) and gives no record; each other face at the vertex gives one record
// for its shell, unless that shell is left out.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdFace.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

struct InteriorRow {
  const char* name;
  std::vector<int> leftOut;     // the cubes (0, 1) whose shells are left out
  int records[2];               // the records expected for the shell of each cube
  /// Names the row in the test output.
  friend void PrintTo(const InteriorRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqVertexCuttingInteriorTest : public ::testing::TestWithParam<InteriorRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The vertex (1, 0, 0) stands on the shared face x = 1 and on the faces z = 0 and y = 0 of each
// cube: five faces, the shared one interior.
TEST_P(KyrVqVertexCuttingInteriorTest, SharedFaceGivesNoRecord) {
  const InteriorRow& row = GetParam();
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  ASSERT_EQ(cubes.shells.size(), 2u);
  KyrVqFace* shared = cubes.faces[5];
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrSubdArrayVqShellP leftOut;
  KyrTestBrep elsewhere(factory_);
  leftOut.Add(elsewhere.MakeOpenShell());
  for (int cube : row.leftOut) leftOut.Add(cubes.shells[cube]);
  KyrSubdArrayMissingDataP records;
  vertex->RetrieveCuttingFaces(&leftOut, &records);
  int counts[2] = {0, 0};
  for (int i = 0; i < records.GetCount(); ++i) {
    ASSERT_NE(records[i], nullptr);
    KyrSubdFace* face = records[i]->GetFace();
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->GetClass(), shared) << "the interior face is no cutting face";
    for (int cube = 0; cube < 2; ++cube)
      if (records[i]->GetShell() == cubes.shells[cube]) ++counts[cube];
    for (int j = 0; j < i; ++j) EXPECT_NE(face, records[j]->GetFace());
  }
  EXPECT_EQ(counts[0], row.records[0]);
  EXPECT_EQ(counts[1], row.records[1]);
  EXPECT_EQ(records.GetCount(), row.records[0] + row.records[1]);
  for (int i = 0; i < records.GetCount(); ++i) delete records[i];
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqVertexCuttingInteriorTest,
    ::testing::Values(InteriorRow{"NoCubeLeftOut", {}, {2, 2}},
                      InteriorRow{"FirstCubeLeftOut", {0}, {0, 2}},
                      InteriorRow{"BothCubesLeftOut", {0, 1}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
