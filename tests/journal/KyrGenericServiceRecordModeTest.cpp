// While the generic-naming services are recorded, the body's and the tools' query helpers ask
// their questions through the service manager; the answers are those of the kernels, whichever
// way they are asked.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqTools.h"

namespace {

// Each test puts one question to the same closed cube twice, first through a _Helper call and then
// through the matching _Kernel call, and expects equal output. The bool parameter decides whether
// recording is on, so every comparison runs both with and without it. SetUp builds the cube before
// it switches recording on, and TearDown puts the static recorder settings back for the next test.
class KyrGenericServiceRecordMode : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    cube_.MakeClosedCube();
    KyrOrxReplayRecord::SetRecording(GetParam());
    KyrOrxReplayRecord::SetKeepName(GetParam() ? "GenService" : nullptr);
    // Stops the test here if the settings did not take effect; otherwise a "Recorded" run could
    // pass without recording anything.
    ASSERT_EQ(KyrTopGenericServiceManager::IsRecordModeON(), GetParam());
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so the static settings are
    // reset in that case too.
    KyrOrxReplayRecord::SetRecording(false);
    KyrOrxReplayRecord::SetKeepName(nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* Face(int i) const { return static_cast<KyrCell*>(cube_.Faces()[i]->GetInterface()); }

  // Must stay declared before cube_, which is constructed from it and destroyed before it.
  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
};

TEST_P(KyrGenericServiceRecordMode, GroupCells_AnswersAsTheKernel) {
  KyrListPtrKyrCell cells;
  for (int i : {0, 1, 2, 4}) cells.Append(Face(i));
  KyrListPtrKyrCell grouped, expected;
  KyrRawCollKyrLONG32 sizes, expectedSizes;
  cube_.Body()->GroupCells_Helper(&cells, sizes, grouped, 0, 1, nullptr);
  cube_.Body()->GroupCells_Kernel(&cells, expectedSizes, expected, 0, 1, nullptr);
  EXPECT_EQ(grouped, expected);
  EXPECT_EQ(sizes, expectedSizes);
  // Equality alone would also hold for two empty lists; the count rules that out.
  EXPECT_EQ(grouped.Size(), 4);
}

TEST_P(KyrGenericServiceRecordMode, CellNeighbours_AnswersAsTheKernel) {
  KyrListPtrKyrCell cells;
  cells.Append(Face(0));
  KyrRawCollKyrLONG32 none, runs, expectedRuns;
  // Both flags start from the same arbitrary value, so a flag written on one path only shows up as
  // a difference, unless 7 itself is written.
  unsigned char unsure = 7, expectedUnsure = 7;
  KyrListPtrKyrCell neighbours, expected;
  cube_.Body()->NewCellNeighbours_Helper(&cells, &none, runs, unsure, 2, neighbours, nullptr);
  cube_.Body()->NewCellNeighbours_Kernel(&cells, &none, expectedRuns, expectedUnsure, 2, expected,
                                         nullptr);
  EXPECT_EQ(neighbours, expected);
  EXPECT_EQ(runs, expectedRuns);
  EXPECT_EQ(unsure, expectedUnsure);
  // A cube face shares edges with four faces; the opposite one is not a neighbour.
  EXPECT_EQ(neighbours.Size(), 4);
}

TEST_P(KyrGenericServiceRecordMode, SelectEdges_AnswersAsTheKernel) {
  KyrListPtrKyrFace faces;
  for (int i : {0, 2}) faces.Append(static_cast<KyrFace*>(cube_.Faces()[i]->GetInterface()));
  KyrListPtrKyrCell edges, expected;
  cube_.Body()->SelectEdgesFromFaces_Helper(&faces, edges, 0, 1, nullptr);
  cube_.Body()->SelectEdgesFromFaces_Kernel(&faces, expected, 0, 1, nullptr);
  EXPECT_EQ(edges, expected);
  EXPECT_GT(edges.Size(), 0);
}

// The caller's list is filled; under append its earlier cells stay in front.
TEST_P(KyrGenericServiceRecordMode, ExpectedCells_FillTheCallersList) {
  for (short append : {0, 1}) {
    SCOPED_TRACE(append);
    KyrListPtrKyrCell cells, expected;
    // The seed shows whether the list is replaced or extended: 6 cells without append, 1 + 6 = 7
    // with it.
    cells.Append(Face(3));
    expected.Append(Face(3));
    KyrVqTools::GetExpectedCellsForReporting_Helper(cube_.BodyItf(), cells, append, 0, nullptr);
    KyrVqTools::GetExpectedCellsForReporting_Kernel(cube_.BodyItf(), expected, append, 0, nullptr);
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(cells.Size(), append ? 7 : 6);
  }
}

INSTANTIATE_TEST_SUITE_P(DirectAndRecorded, KyrGenericServiceRecordMode, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Recorded" : "Direct"; });

}  // namespace
