// The merging of full wires into the loops they link in faces with more holes: the holes a wire
// does not touch go to the new face whole from the corrected level on; below it only the one at
// the face's position in the list of faces to treat does.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "NewTopoProtectedUtilities.h"

namespace {

struct LevelRow {
  const char* name;
  int levelOffset;  // added to the corrected level
  bool corrected;   // every remaining hole comes along
};

void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdMergeFullCellsLevelsTest : public ::testing::TestWithParam<LevelRow> {};

}  // namespace

// Three faces of one shell, 10 apart along x: each the square [0, 6]^2 with the
// holes [1, 2]^2, [3, 4] x [1, 2] and [3, 4]^2, and a full loop of one edge from the outer corner
// (0, 0) to the first hole's corner (1, 1). In each, the outer loop and the first hole become one
// loop and the two other holes remain. From the corrected level on both come along; below it the
// first face (position 1) takes only the first of them, the second face only the second, and the
// third face none.
TEST_P(KyrSubdMergeFullCellsLevelsTest, Merge_TheOtherHolesByLevelAndPosition) {
  const LevelRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel(
      "Orx_Versionning_Extrude_FullCellsTreatmentCorrected",
      KyrOrxVersionLevel_Extrude_FullCellsTreatmentCorrected + row.levelOffset);
  {
    KyrTestBrep brep(factory);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    std::vector<std::vector<KyrVqLoop*>> before;
    for (int k = 0; k < 3; ++k) {
      const double x = 10.0 * k;
      KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), u, v,
                                      {{{0, 0}, {6, 0}, {6, 6}, {0, 6}},
                                       {{1, 1}, {1, 2}, {2, 2}, {2, 1}},
                                       {{3, 1}, {3, 2}, {4, 2}, {4, 1}},
                                       {{3, 3}, {3, 4}, {4, 4}, {4, 3}}});
      before.push_back(KyrTestBrep::Loops(face));
      ASSERT_EQ(before.back().size(), 4u);
      KyrVqEdge* edge = brep.Edge(KyrMathPoint(x, 0, 0), KyrMathPoint(x + 1, 1, 0));
      KyrPLine* line =
          factory.CreatePLine(KyrTestBrep::PlaneOf(face), KyrSurParam(0, 0), KyrSurParam(1, 1));
      edge->GetCurve()->AddCurve(line);
      KyrLoop* full = brep.BodyItf()->CreateLoop(2);
      face->AddDomain(full, 2);
      face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, full, line);
      shell->AddCellImpl(face, 1);
    }
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    NewTopoProtectedUtilities::MergeFullCellsIntoLinkedDomains(
        brep.BodyItf(), dynamic_cast<KyrShell*>(shell->GetInterface()), configuration, nullptr);
    ASSERT_EQ(shell->GetNbCellUses(), 3);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      auto* made = dynamic_cast<KyrVqFace*>(shell->GetCellImpl(k + 1));
      ASSERT_NE(made, nullptr);
      std::vector<KyrVqLoop*> holes = KyrTestBrep::Loops(made);
      ASSERT_FALSE(holes.empty());
      holes.erase(holes.begin());  // the loop made of the outer loop and the first hole
      std::vector<KyrVqLoop*> expected{before[k][2], before[k][3]};
      if (!row.corrected)
        expected = k < 2 ? std::vector<KyrVqLoop*>{before[k][2 + k]} : std::vector<KyrVqLoop*>{};
      EXPECT_EQ(holes, expected);
    }
  }
  configuration->Release();
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdMergeFullCellsLevelsTest,
                         ::testing::Values(LevelRow{"at the corrected level", 0, true},
                                           LevelRow{"below it", -1, false}));
