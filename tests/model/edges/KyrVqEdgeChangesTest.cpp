// Changes of an edge seen from what they leave behind: an orientation change turns the engine
// edges over only for a real flip, a new start point keeps the edge's sharpness records only
// when it has the old point's parameters, and the common border of two edges counts a vertex
// once per end of a closed other edge before the cell base removes the copies.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

struct FlipRow {
  const char* name;
  short from;
  short to;
  KyrSubdBoolean after;  // the engine edge's orientation against its class afterwards
};
void PrintTo(const FlipRow& row, std::ostream* os) { *os << row.name; }

class KyrVqEdgeFlipTest : public ::testing::TestWithParam<FlipRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
};

// Only orientations that multiply to -1 turn the engine edges over; a change to or from the
// undetermined orientation 2 leaves them as they are.
TEST_P(KyrVqEdgeFlipTest, OrientationChange_TurnsEngineEdgesOnlyOnARealFlip) {
  const FlipRow& row = GetParam();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  edge->SetCurve(curve, row.from);
  auto* use = new KyrSubdEdgeCurve();
  use->SetOriVsClass(KyrSubdBooleanTrue);
  edge->LinkOccurence(use);
  edge->SetGeometryOrientation(row.to);
  EXPECT_EQ(edge->GetGeometryOrientation(), row.to);
  EXPECT_EQ(use->GetOriVsClass(), row.after);
  edge->RemoveUpwardLink(use);
  use->SetClass(nullptr);
  KyrSubdOccurence* occurrence = use;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KyrVqEdgeFlipTest,
    ::testing::Values(FlipRow{"OneToMinusOne", 1, -1, KyrSubdBooleanFalse},
                      FlipRow{"MinusOneToOne", -1, 1, KyrSubdBooleanFalse},
                      FlipRow{"OneToTwo", 1, 2, KyrSubdBooleanTrue},
                      FlipRow{"TwoToMinusOne", 2, -1, KyrSubdBooleanTrue},
                      FlipRow{"Unchanged", 1, 1, KyrSubdBooleanTrue}),
    [](const auto& info) { return std::string(info.param.name); });

class KyrVqEdgeChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The sharpness records of a cube edge survive a new start point at the old point's parameter
// on the edge's line, and go with one at another parameter.
TEST_F(KyrVqEdgeChangesTest, NewStartPoint_KeepsSharpnessOnlyAtTheOldParameters) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  std::vector<KyrVqFace*> faces;
  for (KyrVqFace* face : cube.faces)
    if (KyrTestBrep::PLineOf(edge, face)) faces.push_back(face);
  ASSERT_EQ(faces.size(), 2u);
  edge->SetSharpness(static_cast<KyrFace*>(faces[0]->GetInterface()),
                     static_cast<KyrFace*>(faces[1]->GetInterface()), KyrTopSharpness::kSharp,
                     0, nullptr, 0.2);
  ASSERT_NE(edge->HasSharpnessData(), nullptr);

  KyrPointOnEdgeCurve* old = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&old, nullptr);
  ASSERT_NE(old, nullptr);
  KyrCurve* first = nullptr;
  KyrCrvParam param;
  ASSERT_TRUE(old->GetPair(1, first, param));

  KyrPointOnEdgeCurve* same = factory_.CreatePointOnEdgeCurve(first, param, edge->GetCurve());
  ASSERT_NE(same, nullptr);
  edge->SetStartPointOnEdgeCurve(same, 1, 1);
  EXPECT_NE(edge->HasSharpnessData(), nullptr);

  KyrPointOnEdgeCurve* moved = factory_.CreatePointOnEdgeCurve(
      first, KyrCrvParam(param.GetParam() + 0.25), edge->GetCurve());
  ASSERT_NE(moved, nullptr);
  edge->SetStartPointOnEdgeCurve(moved, 1, 1);
  EXPECT_EQ(edge->HasSharpnessData(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An open edge from v and an edge closed at v: v is appended once for each end of the closed
// edge, and once after the cell base removes duplicates; two edges closed at v give v four
// times, then once.
TEST_F(KyrVqEdgeChangesTest, CommonBorderWithAClosedEdge_VertexOncePerEndThenOnce) {
  KyrVqVertex* v = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* w = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  auto edgeBetween = [&](KyrVqVertex* start, KyrVqVertex* end) {
    KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    return edge;
  };
  KyrVqEdge* open = edgeBetween(v, w);
  KyrVqEdge* closed = edgeBetween(v, v);
  KyrVqEdge* alsoClosed = edgeBetween(v, v);

  struct Row {
    const char* name;
    KyrVqEdge* self;
    KyrVqEdge* other;
    int appended;
  };
  for (const Row& row : {Row{"open vs closed", open, closed, 2},
                         Row{"closed vs closed", closed, alsoClosed, 4},
                         Row{"closed vs open", closed, open, 2}}) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell raw;
    row.self->GetCommonBorderCellsImpl(row.other, 1, raw, -1);
    ASSERT_EQ(raw.Size(), row.appended);
    for (KyrCell* cell : raw) EXPECT_EQ(cell, Itf(v));
    KyrListPtrKyrCell common;
    row.self->GetCommonBorderCells(Itf(row.other), 1, common, -1);
    ASSERT_EQ(common.Size(), 1);
    EXPECT_EQ(common[1], Itf(v));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
}  // namespace

// The end vertices are part of the edge's record: a change of either end marks an edge that
// tracks its differences modified, so that an incremental save writes it again; setting the
// same vertex again, or an edge that tracks nothing, marks nothing.
struct TrackedEndRow {
  const char* name;
  unsigned flags;  // the dynamic object's flags
  short end;       // 1 the start, -1 the end
  bool same;       // the vertex already at that end is set again
  bool marked;
};
void PrintTo(const TrackedEndRow& row, std::ostream* os) { *os << row.name; }

class KyrVqEdgeTrackedEndTest : public ::testing::TestWithParam<TrackedEndRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
};

TEST_P(KyrVqEdgeTrackedEndTest, EndVertexChange_MarksATrackedEdgeModified) {
  const TrackedEndRow& row = GetParam();
  KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqVertex* first = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* second = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  edge->SetStartVertex(first, 1);
  edge->SetEndVertex(first, 1);
  edge->CreateDynObject();
  edge->GetDynObject()->SetFlags(row.flags);
  edge->ClearStateBits(KyrOrxObject::kModified);
  ForgetOwedMembersMet();
  KyrVqVertex* set = row.same ? first : second;
  if (row.end == 1)
    edge->SetStartVertex(set, 1);
  else
    edge->SetEndVertex(set, 1);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  EXPECT_EQ(row.end == 1 ? start : end, set);
  EXPECT_EQ(edge->HasStateBits(KyrOrxObject::kModified), row.marked);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, KyrVqEdgeTrackedEndTest,
    ::testing::Values(
        TrackedEndRow{"StartTracked", KyrOrxDynObject::kDifferenceTracking, 1, false, true},
        TrackedEndRow{"EndTracked", KyrOrxDynObject::kDifferenceTracking, -1, false, true},
        TrackedEndRow{"SameStartTracked", KyrOrxDynObject::kDifferenceTracking, 1, true, false},
        TrackedEndRow{"StartUntracked", 0, 1, false, false},
        TrackedEndRow{"EndSuspended",
                      KyrOrxDynObject::kDifferenceTracking | KyrOrxDynObject::kDifferenceSuspended,
                      -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Turning an edge over changes its record too (orientation and ends): a tracked edge is marked
// modified, one that tracks nothing or whose tracking is suspended is not.
struct TrackedInvertRow {
  const char* name;
  unsigned flags;  // the dynamic object's flags
  bool marked;
};
void PrintTo(const TrackedInvertRow& row, std::ostream* os) { *os << row.name; }

class KyrVqEdgeTrackedInvertTest : public ::testing::TestWithParam<TrackedInvertRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
};

TEST_P(KyrVqEdgeTrackedInvertTest, Invert_MarksATrackedEdgeModified) {
  const TrackedInvertRow& row = GetParam();
  KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqVertex* first = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* second = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  edge->SetStartVertex(first, 1);
  edge->SetEndVertex(second, 1);
  edge->CreateDynObject();
  edge->GetDynObject()->SetFlags(row.flags);
  edge->ClearStateBits(KyrOrxObject::kModified);
  ForgetOwedMembersMet();
  edge->Invert();
  EXPECT_TRUE(NoOwedMemberMet());
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, second);
  EXPECT_EQ(end, first);
  EXPECT_EQ(edge->GetGeometryOrientation(), -1);
  EXPECT_EQ(edge->HasStateBits(KyrOrxObject::kModified), row.marked);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inverts, KyrVqEdgeTrackedInvertTest,
    ::testing::Values(
        TrackedInvertRow{"Tracked", KyrOrxDynObject::kDifferenceTracking, true},
        TrackedInvertRow{"Untracked", 0, false},
        TrackedInvertRow{"Suspended",
                         KyrOrxDynObject::kDifferenceTracking | KyrOrxDynObject::kDifferenceSuspended,
                         false}),
    [](const auto& info) { return std::string(info.param.name); });


namespace {

// The junction status that a completion gives an edge is part of the edge's record: an edge
// that tracks its differences is marked modified when the completion of its faces sets it, and
// one that tracks nothing, or whose status the completion leaves (a saved-part stream version
// below the junction one, a status already given), is not.
struct CompletedJunctionRow {
  const char* name;
  unsigned flags;     // the dynamic object's flags
  int streamVersion;  // the saved-part stream version
  int before;         // the junction status given before the completion
  int after;
  bool marked;
};
void PrintTo(const CompletedJunctionRow& row, std::ostream* os) { *os << row.name; }

class KyrVqEdgeCompletedJunctionTest : public ::testing::TestWithParam<CompletedJunctionRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    savedVersion_ = KyrOrxStreamVersionOfKyrPartSaved();
  }
  void TearDown() override { KyrOrxSetStreamVersionOfKyrPartSaved(savedVersion_); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};

 private:
  int savedVersion_ = 0;
};

TEST_P(KyrVqEdgeCompletedJunctionTest, FaceCompletion_MarksATrackedEdgeWhoseJunctionItSets) {
  const CompletedJunctionRow& row = GetParam();
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  KyrVqEdge* tracked = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  tracked->VqSetJunctionStatus(row.before);
  tracked->CreateDynObject();
  tracked->GetDynObject()->SetFlags(row.flags);
  tracked->ClearStateBits(KyrOrxObject::kModified);
  other->ClearStateBits(KyrOrxObject::kModified);
  KyrOrxSetStreamVersionOfKyrPartSaved(row.streamVersion);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration);
  ForgetOwedMembersMet();
  for (KyrVqFace* face : cube) face->Completed(1, "Op", &data);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(tracked->GetJunctionStatus(), row.after);
  EXPECT_EQ(tracked->HasStateBits(KyrOrxObject::kModified), row.marked);
  EXPECT_FALSE(other->HasStateBits(KyrOrxObject::kModified));
  configuration->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Completions, KyrVqEdgeCompletedJunctionTest,
    ::testing::Values(
        CompletedJunctionRow{"TrackedSetToTwo", KyrOrxDynObject::kDifferenceTracking,
                             kKyrOrxStreamLevelEdgeJunction, 0, 2, true},
        CompletedJunctionRow{"UntrackedSetToTwo", 0, kKyrOrxStreamLevelEdgeJunction, 0, 2, false},
        CompletedJunctionRow{"TrackedStreamBelowTheJunction", KyrOrxDynObject::kDifferenceTracking,
                             kKyrOrxStreamLevelEdgeJunction - 1, 0, 0, false},
        CompletedJunctionRow{"TrackedAlreadyGiven", KyrOrxDynObject::kDifferenceTracking,
                             kKyrOrxStreamLevelEdgeJunction, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
