// The edge cell on its edge curve between two vertices: its state when new, the orientation and
// its errors, the curve, points and vertices, the junction status against the configuration and
// the saved-part stream version, its downward links and its boundary iterator.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "model/KyrTestFreezeErrors.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqEdgeBnddIter.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"

namespace {
using KyrTestModel::CodeOf;

// Edges made by one test share line_ and the edge curve built on it. Cells come from
// KyrTestModel::Make with a class's CreationOrx function and are then cast to the concrete class,
// so a test can call the Impl methods as well as the public interface.
class KyrVqEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the null reports first, so that a count read in a test does not carry those of an
    // earlier test.
    KyrOrxnullHooks::Reset();
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    curve_ = factory_.CreateEdgeCurve(line_);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use curve_
    // without checking it again.
    ASSERT_NE(curve_, nullptr);
  }
  // The saved-part stream version is set through a free function, not on an object of the fixture,
  // so it would stay in force for the next test. Restoring it here also covers a test that left
  // early at an ASSERT.
  void TearDown() override { KyrOrxSetStreamVersionOfKyrPartSaved(kKyrOrxStreamVersionOfKyrPartSavedDefault); }

  KyrVqEdge* NewEdge() { return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge(); }
  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // The point belongs to curve_, with t as its parameter. AddBoundingCellImpl refuses a point made
  // on a curve other than the edge's own, so this helper suits edges that lie on curve_.
  KyrPointOnEdgeCurve* PointAt(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), curve_);
  }
  /// An edge on the line from 0 to 10 between two new vertices, with its points at 0.2 and 0.7.
  KyrVqEdge* NewLineEdge(KyrVqVertex*& start, KyrVqVertex*& end) {
    KyrVqEdge* edge = NewEdge();
    start = NewVertex();
    end = NewVertex();
    edge->SetCurve(curve_, 1);
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    edge->SetVerticesPointsOnEdgeCurve(PointAt(0.2), PointAt(0.7));
    return edge;
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
};

TEST_F(KyrVqEdgeTest, NewEdge_HasFlagWord505AndNoLinks) {
  KyrVqEdge* edge = NewEdge();
  // In binary 505 is 1 1111 1001: the low three bits hold 1, the orientation read next, and bits 9
  // and 10 hold 0, the junction status.
  EXPECT_EQ(edge->GetFlagWord(), 505u);
  EXPECT_EQ(edge->GetGeometryOrientation(), 1);
  EXPECT_EQ(edge->GetJunctionStatus(), 0);
  EXPECT_EQ(edge->GetTopologyUsage(), 0);
  EXPECT_EQ(edge->GetCurve(), nullptr);
  KyrVqVertex* start = edge->CastToVertex();
  KyrVqVertex* end = start;
  edge->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
  // Both pointers start on a real point, so the null checks below hold only if the getter writes
  // its out arguments for an edge without points.
  KyrPointOnEdgeCurve* p = PointAt(0.1);
  KyrPointOnEdgeCurve* q = p;
  edge->GetVerticesPointsOnEdgeCurve(&p, &q);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(q, nullptr);
  EXPECT_EQ(edge->GetType(), 511);
  EXPECT_EQ(edge->GetStreamPreferedRank(), 13);
  EXPECT_EQ(edge->GetNumberOfDownwardLinks(0), 0);
  EXPECT_EQ(edge->GetNumberOfUpwardLinks(0), 0);
  EXPECT_EQ(CodeOf([&] { edge->AddDomain(nullptr, 1); }), 0x20001);
  EXPECT_EQ(CodeOf([&] { edge->RemoveDomain(nullptr, 0); }), 0x20001);
}

// One change of orientation. A refused change must leave the edge at `from`: the row Three goes
// from 1 to 3, expects 0x2000b and reads 1 afterwards, while Flip expects 0 and reads -1.
struct OrientationCase {
  // Used for printing and also as the suffix of the test name, where GoogleTest needs a unique
  // string of letters, digits and underscores.
  const char* name;
  short from;
  short to;
  int code;  // 0 when accepted
  /// Names the row in the test output.
  friend void PrintTo(const OrientationCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqEdgeOrientationTest : public KyrVqEdgeTest,
                                 public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(KyrVqEdgeOrientationTest, SetGeometryOrientation_AcceptsOneMinusOneAndTwoOnly) {
  const OrientationCase& c = GetParam();
  KyrVqEdge* edge = NewEdge();
  // The first orientation goes in together with the curve, and SetCurve takes -1 and 2 as readily
  // as 1. The mask ~7u below drops the three orientation bits, so the rest of the word is compared
  // as 504.
  edge->SetCurve(curve_, c.from);
  EXPECT_EQ(CodeOf([&] { edge->SetGeometryOrientation(c.to); }), c.code);
  EXPECT_EQ(edge->GetGeometryOrientation(), c.code ? c.from : c.to);
  // The other fields of the flag word stay as they were.
  EXPECT_EQ(edge->GetFlagWord() & ~7u, 505u & ~7u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqEdgeOrientationTest,
    ::testing::Values(OrientationCase{"Zero", 1, 0, 0x2000b}, OrientationCase{"Three", 1, 3, 0x2000b},
                      OrientationCase{"MinusTwo", -1, -2, 0x2000b},
                      OrientationCase{"Flip", 1, -1, 0}, OrientationCase{"FlipBack", -1, 1, 0},
                      OrientationCase{"Undetermined", -1, 2, 0},
                      OrientationCase{"FromUndetermined", 2, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqEdgeTest, SetCurve_AttachesTheCurveAndSameCurveOnlyChangesOrientation) {
  KyrVqEdge* edge = NewEdge();
  // Later counts are compared with this one, so the test does not depend on how many users the
  // curve has before the edge takes it.
  const unsigned long before = curve_->GetUseCount();
  edge->SetCurve(curve_, -1);
  short orientation = 0;
  EXPECT_EQ(edge->GetCurve(&orientation), curve_);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(edge->GetGeometry(), curve_);
  EXPECT_EQ(curve_->GetUseCount(), before + 1);

  // Setting the same curve again must not count a second use, or one would be left over when the
  // curve is replaced: the count stays at before + 1 here and returns to before once the other
  // curve takes its place.
  edge->SetCurve(curve_, 1);
  EXPECT_EQ(edge->GetGeometryOrientation(), 1);
  EXPECT_EQ(curve_->GetUseCount(), before + 1);

  KyrEdgeCurve* other = factory_.CreateEdgeCurve(line_);
  edge->SetCurve(other, 1);
  EXPECT_EQ(edge->GetCurve(), other);
  EXPECT_EQ(curve_->GetUseCount(), before);
}

TEST_F(KyrVqEdgeTest, FrozenEdge_RefusesChangesButNotTheCurrentValues) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* edge = NewLineEdge(start, end);
  // The freeze comes after the edge is built, because the setters used by NewLineEdge would be
  // refused on a frozen edge.
  edge->SetStateBits(KyrOrxObject::kFrozen1);
  // Each lambda asks for a value that differs from the current one, since a setter given the
  // current value is accepted even on a frozen edge. A new row has to keep to that. The lambdas
  // capture by reference and create their curve or points when called.
  struct {
    const char* method;
    std::function<void()> change;
  } refused[] = {
      {"EdgeSetCurve", [&] { edge->SetCurve(factory_.CreateEdgeCurve(line_), 1); }},
      {"EdgeSetGeometryOrientation", [&] { edge->SetGeometryOrientation(-1); }},
      {"SetStartVertex", [&] { edge->SetStartVertex(nullptr, 1); }},
      {"SetEndVertex", [&] { edge->SetEndVertex(start, 1); }},
      {"SetStartPointOnEdgeCurve", [&] { edge->SetStartPointOnEdgeCurve(PointAt(0.3), 1, 1); }},
      {"SetEndPointOnEdgeCurve", [&] { edge->SetEndPointOnEdgeCurve(nullptr, 1, 1); }},
      {"SetJunctionStatus", [&] { edge->SetJunctionStatus(nullptr, 1); }},
  };
  // A fatal failure inside a called function returns from that function alone; the wrapper makes
  // it end this test too.
  ASSERT_NO_FATAL_FAILURE(KyrTestExpectFreezeErrors(refused));
  // Setting what is already there is no change.
  edge->SetGeometryOrientation(1);
  edge->SetCurve(curve_, 1);
  edge->SetStartVertex(start, 1);
  // The start vertex is still in place, so the refused call with null changed nothing.
  // GetVerticesImpl takes a null pointer for the end that is not wanted.
  KyrVqVertex* s = nullptr;
  edge->GetVerticesImpl(&s, nullptr);
  EXPECT_EQ(s, start);
}

TEST_F(KyrVqEdgeTest, Vertices_GiveSidesAndDownwardLinksInOrder) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* edge = NewLineEdge(start, end);
  // The side is 1 for the start vertex, -1 for the end vertex and 2 for a vertex that bounds
  // neither end.
  EXPECT_EQ(edge->GetVertexSide(start), 1);
  EXPECT_EQ(edge->GetVertexSide(end), -1);
  EXPECT_EQ(edge->GetVertexSide(NewVertex()), 2);
  KyrVertex* startItf = nullptr;
  KyrVertex* endItf = nullptr;
  edge->GetVertices(&startItf, &endItf);
  // The public getter hands out interfaces while the edge works with KyrVqVertex, so the two are
  // compared at their common type KyrIOrxObject.
  EXPECT_EQ(static_cast<KyrIOrxObject*>(startItf), start->GetInterface());
  EXPECT_EQ(static_cast<KyrIOrxObject*>(endItf), end->GetInterface());

  // Links are numbered from 0, the start before the end, so index 2 is already out of range here
  // and stops with 0x20009. The cell list read further down counts from 1.
  ASSERT_EQ(edge->GetNumberOfDownwardLinks(0), 2);
  KyrVqTopology* lower = nullptr;
  KyrVqLinkType link;
  edge->GetDownwardLink(0, lower, link);
  EXPECT_EQ(lower, start);
  EXPECT_EQ(link.Value(), 0x1014u);
  edge->GetDownwardLink(1, lower, link);
  EXPECT_EQ(lower, end);
  EXPECT_EQ(link.Value(), 0xFF4u);
  EXPECT_EQ(CodeOf([&] { edge->GetDownwardLink(2, lower, link); }), 0x20009);

  // The vertices are the cells below the edge, in link order.
  KyrListPtrKyrCell cells;
  edge->GetAllCells(cells, 0);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(static_cast<KyrIOrxObject*>(cells[1]), start->GetInterface());
  EXPECT_EQ(static_cast<KyrIOrxObject*>(cells[2]), end->GetInterface());
}

TEST_F(KyrVqEdgeTest, OnlyEndVertex_IsTheFirstDownwardLink) {
  KyrVqEdge* edge = NewEdge();
  KyrVqVertex* end = NewVertex();
  // Without a start vertex the end moves up to index 0. An index therefore does not tell which end
  // a link belongs to; the orientation of the link does, -1 for the end.
  edge->SetEndVertex(end, 1);
  ASSERT_EQ(edge->GetNumberOfDownwardLinks(0), 1);
  KyrVqTopology* lower = nullptr;
  KyrVqLinkType link;
  edge->GetDownwardLink(0, lower, link);
  EXPECT_EQ(lower, end);
  EXPECT_EQ(link.GetOrientation(), -1);
  EXPECT_EQ(CodeOf([&] { edge->GetDownwardLink(1, lower, link); }), 0x20009);
}

TEST_F(KyrVqEdgeTest, ClosedEdge_AnswersStartSideForItsVertex) {
  KyrVqEdge* edge = NewEdge();
  KyrVqVertex* vertex = NewVertex();
  edge->SetStartVertex(vertex, 1);
  edge->SetEndVertex(vertex, 1);
  // Both ends match this vertex and the start wins, so GetVertexSide alone cannot reveal that it
  // is the end as well. The links are counted per end, not per distinct vertex, which gives 2.
  EXPECT_EQ(edge->GetVertexSide(vertex), 1);
  EXPECT_EQ(edge->GetNumberOfDownwardLinks(0), 2);
  // Removing the start keeps the end.
  edge->SetStartVertex(nullptr, 1);
  EXPECT_EQ(edge->GetVertexSide(vertex), -1);
}

TEST_F(KyrVqEdgeTest, ParamsOnEdgeCurve_ComeFromThePointsAndNeedACurve) {
  KyrVqEdge* bare = NewEdge();
  KyrCrvParam s;
  // An edge without a curve stops with 0x20013, even when just one of the two parameters is asked
  // for.
  EXPECT_EQ(CodeOf([&] { bare->GetVerticesParamsOnEdgeCurve(&s, nullptr); }), 0x20013);

  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* edge = NewLineEdge(start, end);
  KyrCrvParam e;
  edge->GetVerticesParamsOnEdgeCurve(&s, &e);
  EXPECT_DOUBLE_EQ(s.GetParam(), 0.2);
  EXPECT_DOUBLE_EQ(e.GetParam(), 0.7);

  // A missing point is a null report and leaves its parameter alone.
  edge->SetEndPointOnEdgeCurve(nullptr, 1, 1);
  KyrCrvParam untouched(42.0);
  // Passing null for the start leaves the end as the one parameter asked for, so exactly one
  // report is added. The value 42 differs from both 0.2 and 0.7 and would show a stray write.
  const long reports = KyrOrxnullHooks::Count();
  edge->GetVerticesParamsOnEdgeCurve(nullptr, &untouched);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_DOUBLE_EQ(untouched.GetParam(), 42.0);
}

// SetJunctionStatus stores a status when the configuration's level and the saved stream version
// both reach their limits, the limits included. Offset 0 with the version
// kKyrOrxStreamLevelEdgeJunction gives 1; offset -1, or a version one lower, gives 0. An unmet
// condition raises no error, and the edge stays at 0.
struct JunctionCase {
  const char* name;
  bool withConfiguration;
  int levelOffset;  // the configuration's junction level minus the junction-edges level
  int streamVersion;
  short expected;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const JunctionCase& row, std::ostream* os) { *os << row.name; }

class KyrVqEdgeJunctionTest : public KyrVqEdgeTest,
                              public ::testing::WithParamInterface<JunctionCase> {};

TEST_P(KyrVqEdgeJunctionTest, SetJunctionStatus_NeedsLevelAndStreamVersion) {
  const JunctionCase& c = GetParam();
  // Created for every row, even NoConfiguration, where it is simply not handed to data; the
  // Release at the end therefore needs no condition.
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("Orx_Versionning_Junction_Edges",
                             KyrOrxVersionLevel_Junction_Edges + c.levelOffset);
  KyrTopData data(c.withConfiguration ? configuration : nullptr);
  // This has to precede SetJunctionStatus, which depends on the stream version without receiving
  // it as an argument.
  KyrOrxSetStreamVersionOfKyrPartSaved(c.streamVersion);
  KyrVqEdge* edge = NewEdge();
  edge->SetJunctionStatus(&data, 1);
  EXPECT_EQ(edge->GetJunctionStatus(), c.expected);
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqEdgeJunctionTest,
    ::testing::Values(JunctionCase{"AtLevelAnd1009", true, 0, kKyrOrxStreamLevelEdgeJunction, 1},
                      JunctionCase{"AboveLevelNewest", true, 5, kKyrOrxStreamLevelModelBlocks, 1},
                      JunctionCase{"BelowLevel", true, -1, kKyrOrxStreamLevelModelBlocks, 0},
                      JunctionCase{"StreamBelow1009", true, 0, kKyrOrxStreamLevelEdgeJunction - 1,
                                   0},
                      JunctionCase{"NoConfiguration", false, 0, kKyrOrxStreamLevelModelBlocks, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqEdgeTest, VqSetJunctionStatus_StoresTwoBitsOnly) {
  KyrVqEdge* edge = NewEdge();
  // This setter takes neither a KyrTopData nor a version check. The value 7 is cut to its two low
  // bits, 3, and these go to bits 9 and 10: 505 + 1536 = 2041, with the neighbouring bits
  // unchanged.
  edge->VqSetJunctionStatus(7);
  EXPECT_EQ(edge->GetJunctionStatus(), 3);
  EXPECT_EQ(edge->GetFlagWord(), 505u | (3u << 9));
}

TEST_F(KyrVqEdgeTest, Completion_SetsJunctionStatusTwoOnlyFromStreamVersion1009) {
  // The two versions lie on either side of the limit: the status stays 0 for the lower one and
  // becomes 2 for the other. Each pass makes a new edge, so no status is carried over.
  for (int version : {kKyrOrxStreamLevelEdgeJunction - 1, kKyrOrxStreamLevelEdgeJunction}) {
    SCOPED_TRACE(version);
    KyrOrxSetStreamVersionOfKyrPartSaved(version);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrTopData data(configuration);
    KyrVqEdge* edge = NewEdge();
    // Both passes use curve_. Completion freezes it in the first pass and the second edge still
    // takes it, so a frozen curve can be attached to a new edge.
    edge->SetCurve(curve_, 1);
    edge->Completed(1, "Op", &data);
    EXPECT_EQ(edge->GetJunctionStatus(), version >= kKyrOrxStreamLevelEdgeJunction ? 2 : 0);
    EXPECT_TRUE(curve_->HasStateBits(KyrOrxObject::kFrozen1));
    configuration->Release();
  }
}

TEST_F(KyrVqEdgeTest, BoundaryIterator_YieldsStartThenEndThenNothing) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* edge = NewLineEdge(start, end);
  // The caller owns the iterator, and likewise the clone made below.
  std::unique_ptr<KyrBoundaryIterator> it(edge->CreateBoundaryIterator());
  ASSERT_NE(it, nullptr);
  short side = 0;
  // The address of side serves as a non-null marker and is never followed; Next has to overwrite
  // it with null. In the same way -5 lies outside the values 0 and 1 that Next writes to
  // newDomain.
  KyrDomain* domain = reinterpret_cast<KyrDomain*>(&side);
  int newDomain = -5;
  EXPECT_EQ(static_cast<KyrIOrxObject*>(it->Next(&side, &domain, &newDomain)), start->GetInterface());
  EXPECT_EQ(side, 1);
  EXPECT_EQ(domain, nullptr);
  EXPECT_EQ(newDomain, 1);
  // Cloned between the two vertices, so the copy must take over the position. The original then
  // runs to its end without moving the copy.
  std::unique_ptr<KyrBoundaryIterator> copy(it->Clone());
  EXPECT_EQ(static_cast<KyrIOrxObject*>(it->Next(&side, &domain, &newDomain)), end->GetInterface());
  EXPECT_EQ(side, -1);
  EXPECT_EQ(newDomain, 1);
  // The end is reported by a null cell together with side 2 and newDomain 0; Reset then starts
  // again from the start vertex.
  EXPECT_EQ(it->Next(&side, &domain, &newDomain), nullptr);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(newDomain, 0);
  // The copy goes on from where the original was.
  EXPECT_EQ(static_cast<KyrIOrxObject*>(copy->Next(&side, nullptr, nullptr)), end->GetInterface());
  it->Reset();
  EXPECT_EQ(static_cast<KyrIOrxObject*>(it->Next(&side, nullptr, nullptr)), start->GetInterface());
}

TEST_F(KyrVqEdgeTest, BoundaryIterator_ClosedEdgeYieldsItsVertexTwiceAndChecksItsCell) {
  KyrVqEdge* edge = NewEdge();
  KyrVqVertex* vertex = NewVertex();
  edge->SetStartVertex(vertex, 1);
  edge->SetEndVertex(vertex, 1);
  std::unique_ptr<KyrBoundaryIterator> it(edge->CreateBoundaryIterator());
  // Next accepts null for its three out arguments. The vertex is yielded once per end, so code
  // that collects the vertices of a closed edge must expect the duplicate.
  EXPECT_EQ(static_cast<KyrIOrxObject*>(it->Next(nullptr, nullptr, nullptr)), vertex->GetInterface());
  EXPECT_EQ(static_cast<KyrIOrxObject*>(it->Next(nullptr, nullptr, nullptr)), vertex->GetInterface());
  EXPECT_EQ(it->Next(nullptr, nullptr, nullptr), nullptr);

  EXPECT_EQ(CodeOf([&] { it->SetCell(KyrTestModel::Itf(vertex)); }), 0x20002);

  // An edge without start vertex ends at once.
  KyrVqEdge* bare = NewEdge();
  // The iterator has run out by now and can still be set on another edge. This one has no
  // vertices, and its first Next already gives the end values.
  it->SetCell(KyrTestModel::Itf(bare));
  short side = 0;
  EXPECT_EQ(it->Next(&side, nullptr, nullptr), nullptr);
  EXPECT_EQ(side, 2);
}
TEST_F(KyrVqEdgeTest, ActiveEdge_GivesItsVerticesUpwardLinksToIt) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* edge = NewLineEdge(start, end);
  KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  // The upward links are read after the inverse cache is ensured for the body. Each vertex then
  // has one link to the edge, with the same code as the edge's downward link to it.
  edge->EnsureInverseCache(body, "Test", 0);
  ASSERT_TRUE(edge->HasUpwardLinksInContextOfBody(body));
  for (auto [vertex, code] : {std::pair{start, 0x1014u}, std::pair{end, 0xFF4u}}) {
    ASSERT_EQ(vertex->GetNumberOfUpwardLinks(0), 1);
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    vertex->GetUpwardLink(0, upper, link);
    EXPECT_EQ(upper, edge);
    EXPECT_EQ(link.Value(), code);
  }
  // A vertex set on the active edge gets its link at once; the one it replaces loses it.
  KyrVqVertex* other = NewVertex();
  edge->SetEndVertex(other, 1);
  EXPECT_EQ(other->GetNumberOfUpwardLinks(0), 1);
  EXPECT_EQ(end->GetNumberOfUpwardLinks(0), 0);
}

TEST_F(KyrVqEdgeTest, BoundedCellsIterator_OfAnEdgeInNoFaceYieldsNothing) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* edge = NewLineEdge(start, end);
  KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  // The iterator keeps the edge and the body it was made for and returns both, even though it has
  // no face to yield.
  std::unique_ptr<KyrBoundedCellsIterator> it(
      edge->CreateBoundedCellsIterator(static_cast<KyrBody*>(body->GetInterface())));
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(static_cast<KyrIOrxObject*>(it->GetCell()), edge->GetInterface());
  EXPECT_EQ(static_cast<KyrIOrxObject*>(it->GetBody()), body->GetInterface());
  EXPECT_STREQ(it->GetClassName(), "KyrVqEdgeBnddIter");
  EXPECT_EQ(it->GetTypeOfCell(), 0x8011005);
  EXPECT_EQ(it->GetDimensionOfCell(), 1);
  EXPECT_EQ(it->Next(nullptr, nullptr), nullptr);

  EXPECT_EQ(CodeOf([&] {
              it->Set(static_cast<KyrCell*>(start->GetInterface()),
                      static_cast<KyrBody*>(body->GetInterface()));
            }),
            0x20002);
  // An iterator that was never set stops with 0x20012 instead of returning null, which keeps "not
  // set" apart from "nothing found".
  KyrVqEdgeBnddIter unset;
  EXPECT_EQ(CodeOf([&] { unset.Next(nullptr, nullptr); }), 0x20012);
}
TEST_F(KyrVqEdgeTest, PublicInterface_ForwardsToTheEdge) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* edge = NewLineEdge(start, end);
  KyrEdge* itf = static_cast<KyrEdge*>(edge->GetInterface());
  // The edge already lies on curve_, so this changes the orientation alone. The ends do not change
  // places: the start parameter read below is still 0.2. Invert is the call that exchanges them.
  itf->SetCurve(curve_, -1);
  short orientation = 0;
  EXPECT_EQ(itf->GetCurve(&orientation), curve_);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(CodeOf([&] { itf->SetCurve(curve_, 0); }), 0x2000b);
  KyrVertex* s = nullptr;
  KyrVertex* e = nullptr;
  itf->GetVertices(&s, &e);
  EXPECT_EQ(static_cast<KyrIOrxObject*>(s), start->GetInterface());
  KyrCrvParam p;
  itf->GetVerticesParamsOnEdgeCurve(&p, nullptr);
  EXPECT_DOUBLE_EQ(p.GetParam(), 0.2);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  // No junction level is set on this configuration and the stream version is the default one;
  // these defaults meet both conditions, so the status 2 is stored.
  KyrTopData data(configuration);
  itf->SetJunctionStatus(&data, 2);
  EXPECT_EQ(itf->GetJunctionStatus(), 2);
  configuration->Release();
}
}  // namespace

// Bounding cells -----------------------------------------------------------------------------------

// An edge takes a vertex at either end through the cell base, with a point of its own edge curve;
// a cell that is not a vertex or a point of another curve is refused; removing by side clears
// that end whatever cell is given, the points staying.
TEST_F(KyrVqEdgeTest, BoundingCells_VerticesAtTheirEndsAndTheRefusedCases) {
  KyrVqEdge* edge = NewEdge();
  edge->SetCurve(curve_, 1);
  KyrVqVertex* start = NewVertex();
  KyrVqVertex* end = NewVertex();
  KyrPointOnEdgeCurve* startPoint = PointAt(0.2);
  // Side 1 is the start and -1 the end. The point is optional: the end vertex goes in without one.
  edge->AddBoundingCellImpl(start, 1, nullptr, startPoint);
  edge->AddBoundingCellImpl(end, -1, nullptr, nullptr);
  KyrVqVertex* first = nullptr;
  KyrVqVertex* last = nullptr;
  edge->GetVerticesImpl(&first, &last);
  EXPECT_EQ(first, start);
  EXPECT_EQ(last, end);
  KyrPointOnEdgeCurve* startRead = nullptr;
  KyrPointOnEdgeCurve* endRead = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startRead, &endRead);
  EXPECT_EQ(startRead, startPoint);

  KyrVqEdge* other = NewEdge();
  EXPECT_EQ(CodeOf([&] { edge->AddBoundingCellImpl(other, 1, nullptr, nullptr); }), 0x20002);
  KyrVqCell* face = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(CodeOf([&] { edge->AddBoundingCellImpl(face, -1, nullptr, nullptr); }), 0x20002);
  // This line runs parallel at y = 1, so the foreign point lies on another edge curve, although
  // 0.5 is an ordinary parameter. The vertex passed with it was accepted before, so 0x20009 comes
  // from the point.
  KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(10, 1, 0));
  KyrEdgeCurve* otherCurve = factory_.CreateEdgeCurve(elsewhere);
  KyrPointOnEdgeCurve* foreign =
      factory_.CreatePointOnEdgeCurve(elsewhere, KyrCrvParam(0.5), otherCurve);
  EXPECT_EQ(CodeOf([&] { edge->AddBoundingCellImpl(start, 1, nullptr, foreign); }), 0x20009);

  edge->RemoveBoundingCellImpl(end, 1, 0);  // side 1: the start goes, whatever the cell
  edge->GetVerticesImpl(&first, &last);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(last, end);
  // Side 0 names neither end, and the vertex still goes from the end it occupies.
  edge->RemoveBoundingCellImpl(end, 0, 0);
  edge->GetVerticesImpl(&first, &last);
  EXPECT_EQ(last, nullptr);
  // The start point is still there after its vertex has gone, so a point on the edge is no proof
  // of a vertex at that end.
  edge->GetVerticesPointsOnEdgeCurve(&startRead, &endRead);
  EXPECT_EQ(startRead, startPoint);
}

// Inverting turns the edge over its curve: the ends change places with their points, twice gives
// the edge back; an edge without a known orientation cannot be inverted.
TEST_F(KyrVqEdgeTest, Invert_ExchangesTheEndsAndFlipsTheOrientation) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* edge = NewLineEdge(start, end);
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  // Before the call the edge has start at 0.2, end at 0.7 and orientation 1; afterwards it has end
  // at 0.7, start at 0.2 and orientation -1. The curve object stays the same, and a vertex must
  // move together with its point.
  ASSERT_EQ(CodeOf([&] { edge->Invert(); }), 0u);
  KyrVqVertex* first = nullptr;
  KyrVqVertex* last = nullptr;
  edge->GetVerticesImpl(&first, &last);
  EXPECT_EQ(first, end);
  EXPECT_EQ(last, start);
  KyrPointOnEdgeCurve* firstPoint = nullptr;
  KyrPointOnEdgeCurve* lastPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&firstPoint, &lastPoint);
  EXPECT_EQ(firstPoint, endPoint);
  EXPECT_EQ(lastPoint, startPoint);
  EXPECT_EQ(edge->GetGeometryOrientation(), -1);
  EXPECT_EQ(edge->GetCurve(), curve_);
  edge->Invert();
  edge->GetVerticesImpl(&first, &last);
  EXPECT_EQ(first, start);
  EXPECT_EQ(edge->GetGeometryOrientation(), 1);

  // SetCurve accepts the undetermined orientation 2 without complaint; the error comes later, when
  // Invert needs a direction to flip.
  KyrVqEdge* unknown = NewEdge();
  unknown->SetCurve(curve_, 2);
  EXPECT_THROW(unknown->Invert(), KyrSubdInternalError);
}
