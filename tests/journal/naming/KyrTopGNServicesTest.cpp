// The generic-naming questions on the cube: with record mode off they answer as the body's
// kernels; a non-empty output list of the neighbours query is refused; the internal vertices
// of a common boundary; refusals of missing inputs; the record-mode test on the recorder's keep
// names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrTopGN_Services.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// The tests compare this refusal answer exactly. Where long has 64 bits the cast gives the
// positive 2147500037, so a check for a negative answer would not do in its place.
constexpr long kFailed = static_cast<long>(0x80004005);

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

class KyrTopGNServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    cube_.MakeClosedCube();
    body_ = cube_.BodyItf();
    // This is the implementation behind the same body, so a test can call the kernels on vq_ and
    // the entry points on body_ and compare them. If it is null, the assertion skips the test
    // body, but TearDown still runs.
    vq_ = KyrOrxTopologyImpl::GetImplementVqBody(body_);
    ASSERT_NE(vq_, nullptr);
  }
  void TearDown() override {
    // The recorder's state and the environment belong to the whole process, so a row of the
    // record-mode table would leak into later tests without this reset. ForgetAll comes after
    // unsetenv so that the next read of the switch finds it gone.
    KyrOrxReplayRecord::SetRecording(false);
    KyrOrxReplayRecord::SetKeepName(nullptr);
    unsetenv("TopGenericServiceManager_ForceOp");
    KyrReadOnceHooks::ForgetAll();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrListPtrKyrCell Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrCell faces;
    // Indices count from 0 in the cube's faces, while the lists built here are read from 1, as in
    // edges[1] below.
    for (int i : indices) faces.Append(Itf(cube_.Faces()[i]));
    return faces;
  }

  // factory_ must stay above cube_, which is built from it: members are constructed in this order
  // and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrBody* body_ = nullptr;
  KyrVqBody* vq_ = nullptr;
};

TEST_F(KyrTopGNServices, RecordModeOff_TheEntryPointsAnswerAsTheKernels) {
  ASSERT_FALSE(KyrTopGenericServiceManager::IsRecordModeON());
  const KyrListPtrKyrCell one = Faces({0});
  for (short mode : {short(0), short(2)}) {
    KyrListPtrKyrCell neighbours, expected;
    KyrRawCollKyrLONG32 none, runs, expectedRuns;
    unsigned char unsure = 0;
    const long answer = KyrTopGN_CellNeighbours(body_, &one, &none, neighbours, runs, mode, nullptr);
    vq_->NewCellNeighbours_Kernel(&one, &none, expectedRuns, unsure, mode, expected, nullptr);
    // The entry point folds the kernel's unsure flag into its answer: 1 when it is set, otherwise
    // 0.
    EXPECT_EQ(answer, unsure ? 1 : 0);
    // Each of the square's four edges leads to one other face. The fixed count keeps two empty
    // lists from passing as equal.
    EXPECT_EQ(neighbours.Size(), 4);
    EXPECT_EQ(neighbours, expected);
    EXPECT_EQ(runs, expectedRuns);
  }

  // Two opposite faces and one adjacent to both: one group of three.
  const KyrListPtrKyrCell three = Faces({0, 1, 2});
  KyrListPtrKyrCell grouped, expectedGrouped;
  KyrRawCollKyrLONG32 sizes, expectedSizes;
  const int modeBefore = KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours();
  EXPECT_EQ(KyrTopGN_GroupCells(body_, &three, sizes, grouped, 0, nullptr), 0);
  // The neighbours mode is static state, so the grouping has to leave it as it was found.
  EXPECT_EQ(KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours(), modeBefore);
  vq_->GroupCells_Kernel(&three, expectedSizes, expectedGrouped, 0, 1, nullptr);
  EXPECT_EQ(grouped, expectedGrouped);
  EXPECT_EQ(sizes, expectedSizes);

  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(cube_.Faces()[0]->GetInterface()));
  KyrListPtrKyrCell edges, expectedEdges;
  EXPECT_EQ(KyrTopGN_SelectEdgesFromFaces(body_, &faces, edges, 0, nullptr), 0);
  vq_->SelectEdgesFromFaces_Kernel(&faces, expectedEdges, 0, 1, nullptr);
  EXPECT_EQ(edges.Size(), 4);
  EXPECT_EQ(edges, expectedEdges);
}

TEST_F(KyrTopGNServices, CellNeighbours_NonEmptyOutput_IsRefusedAndLeftAsItWas) {
  const KyrListPtrKyrCell one = Faces({0});
  KyrListPtrKyrCell neighbours = Faces({3});
  KyrRawCollKyrLONG32 runs;
  EXPECT_EQ(KyrTopGN_CellNeighbours(body_, &one, nullptr, neighbours, runs, 1, nullptr), kFailed);
  // The list is neither cleared nor extended: it still holds just face 3.
  EXPECT_EQ(neighbours, Faces({3}));
  EXPECT_EQ(runs.Size(), 0);
}

TEST_F(KyrTopGNServices, MissingInputs_AreRefused) {
  KyrListPtrKyrCell out;
  KyrRawCollKyrLONG32 sizes;
  EXPECT_EQ(KyrTopGN_GroupCells(nullptr, nullptr, sizes, out, 0, nullptr), kFailed);
  EXPECT_EQ(KyrTopGN_GroupCells(body_, nullptr, sizes, out, 0, nullptr), kFailed);
  EXPECT_EQ(KyrTopGN_SelectEdgesFromFaces(body_, nullptr, out, 0, nullptr), kFailed);
  EXPECT_EQ(KyrTopGN_SelectEdgesFromFaces(nullptr, nullptr, out, 0, nullptr), kFailed);
  // Four refused calls leave four null reports in all, counted from the reset in SetUp, although
  // two of the calls lack both the body and the list.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
}

// Adjacent faces of the cube share one edge whose ends bound other edges too: no internal
// vertex. Opposite faces share no edge. A cell that is not a face is refused.
TEST_F(KyrTopGNServices, InternalVerticesOfCommonBoundary_OnTheCube) {
  KyrListPtrKyrCell a = Faces({0}), b = Faces({2}), c = Faces({1}), vertices;
  EXPECT_EQ(KyrTopGN_InternalVerticesOfCommonBoundary(body_, a, b, vertices), 0);
  EXPECT_EQ(vertices.Size(), 0);
  EXPECT_EQ(KyrTopGN_InternalVerticesOfCommonBoundary(body_, a, c, vertices), 0);
  EXPECT_EQ(vertices.Size(), 0);
  // The whole cube against itself: every edge is common, so every vertex is internal.
  KyrListPtrKyrCell all = Faces({0, 1, 2, 3, 4, 5}), same = Faces({0, 1, 2, 3, 4, 5});
  EXPECT_EQ(KyrTopGN_InternalVerticesOfCommonBoundary(body_, all, same, vertices), 0);
  // A cube has eight corners. The list is reused, so this count also relies on the two earlier
  // queries having left it empty.
  EXPECT_EQ(vertices.Size(), 8);

  KyrListPtrKyrCell edges;
  // The 1 asks for cells of dimension one, which are the edges of the face.
  cube_.Faces()[0]->GetAllCells(edges, 1);
  KyrListPtrKyrCell notFaces;
  notFaces.Append(edges[1]);
  EXPECT_EQ(KyrTopGN_InternalVerticesOfCommonBoundary(body_, notFaces, b, vertices), kFailed);
}

struct RecordModeRow {
  // It also becomes the suffix of the test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  bool recording;
  const char* keep;  // null: none
  bool force;
  bool on;
};
void PrintTo(const RecordModeRow& row, std::ostream* os) { *os << row.name; }

class KyrTopGNRecordMode : public KyrTopGNServices,
                           public ::testing::WithParamInterface<RecordModeRow> {};

TEST_P(KyrTopGNRecordMode, IsRecordModeON_FollowsTheRecorderAndItsKeepNames) {
  const RecordModeRow& row = GetParam();
  KyrOrxReplayRecord::SetRecording(row.recording);
  KyrOrxReplayRecord::SetKeepName(row.keep);
  if (row.force) setenv("TopGenericServiceManager_ForceOp", "1", 1);
  // This must stand between setenv and the query, or a value read earlier could hide the switch
  // just set.
  KyrReadOnceHooks::ForgetAll();
  EXPECT_EQ(KyrTopGenericServiceManager::IsRecordModeON(), row.on);
}

// A name counts when a comma-separated field begins with it: "Sweep,CellNeighboursX" turns the
// mode on, "xCellNeighbours" does not. The force switch replaces a matching name but not the
// recording itself, so the first row stays off with both a name and the switch.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrTopGNRecordMode,
    ::testing::Values(RecordModeRow{"NotRecording", false, "CellNeighbours", true, false},
                      RecordModeRow{"AmongOtherFields", true, "Boolean,CellNeighbours,Fillet",
                                    false, true},
                      RecordModeRow{"FieldBeginningWithTheName", true, "Sweep,CellNeighboursX",
                                    false, true},
                      RecordModeRow{"EachName", true, "GenService_GrpCells", false, true},
                      RecordModeRow{"VertexBoundedCells", true, "VertexBoundedCells", false, true},
                      RecordModeRow{"CommonEdges", true, "a,b,CommonEdges", false, true},
                      RecordModeRow{"NameInsideAField", true, "xCellNeighbours", false, false},
                      RecordModeRow{"NoKeepName", true, nullptr, false, false},
                      RecordModeRow{"ForcedWithoutName", true, nullptr, true, true},
                      RecordModeRow{"ForcedWithOtherNames", true, "Boolean", true, true}),
    [](const ::testing::TestParamInfo<RecordModeRow>& info) { return info.param.name; });

}  // namespace
