// The steps of an edge's homogenisation of its cuttings: when the table of confusion intervals
// is built, and what becomes of a plain vertex that falls into a confusion interval.

#include <gtest/gtest.h>

#include "KyrSubdConfusionZoneFixture.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrMacroPoint.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

KyrSubdBoolean SameParameter(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y) {
  KyrCrvParam px, py;
  x->GetCurveParameter(px);
  y->GetCurveParameter(py);
  return px.GetParam() == py.GetParam() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

class KyrSubdEdgeHomogenizeStepsTest : public ::testing::Test,
                                       public KyrSubdConfusionZoneFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdHomogenizationTable::SetConfusionTest(&SameParameter);
    SetUpEdge();
  }
  void TearDown() override {
    KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
    ReleaseZones(edge_);
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Runs `f` in a union session whose new cells go to `brep`'s body and whose collected
  // occurrences `garbage` holds.
  template <typename F>
  void InUnion(KyrTestBrep& brep, KyrSubdGarbageCollector& garbage, F f) {
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_ContainerBody = brep.Body();
      parameters->_GarbageCollector = &garbage;
      f();
      parameters->_GarbageCollector = nullptr;
      parameters->_ContainerBody = nullptr;
    });
  }
};

}  // namespace

// An edge with one confused edge and no plain cutting vertex builds no table: a zone whose
// interval cannot be made (it has no limit vertices) is then never read. With one plain vertex
// besides, the table is built and its filling raises.
TEST_F(KyrSubdEdgeHomogenizeStepsTest, OneZoneWithoutPlainVertex_BuildsNoTable) {
  KyrTestBrep brep(factory_);
  auto* zone = new KyrSubdConfusedEdge();
  ModelEdge()->LinkOccurence(zone);
  edge_->LinkIsoDimContent(zone, 0);
  {
    KyrSubdGarbageCollector garbage;
    EXPECT_EQ(SubdCodeOf([&] { InUnion(brep, garbage, [&] { edge_->_HomogenizeCuttings(); }); }),
              0u);
  }
  EXPECT_EQ(edge_->GetIsoDimContentsCount(), 1);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(zone));
  Linked(0.5);
  {
    KyrSubdGarbageCollector garbage;
    EXPECT_EQ(SubdCodeOf([&] { InUnion(brep, garbage, [&] { edge_->_HomogenizeCuttings(); }); }),
              0x2000cu);
  }
}

// Against the zone [0.2, 0.6]: a plain vertex inside it is taken into the interval, leaves the
// plain list and is collected; a plain vertex beyond it stays in the list, live; a vertex inside
// that bounds a confusion of its own is taken in and leaves the list but is not collected.
TEST_F(KyrSubdEdgeHomogenizeStepsTest, PlainVertexInsideAZone_IsTakenInAndCollected) {
  KyrTestBrep brep(factory_);
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.6);
  KyrSubdIntersectionVertex* inside = Linked(0.4);
  KyrSubdIntersectionVertex* beyond = Linked(0.8);
  KyrSubdIntersectionVertex* bounding = Linked(0.5);
  KyrSubdIntersectionVertex* otherEnd = Linked(0.55);
  for (KyrSubdIntersectionVertex* v : {inside, bounding, otherEnd})
    v->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
  KyrSubdConfusedEdge* zone = Zone(a, b, 0.2, 0.6);
  // `bounding` bounds a confusion of its own; the table holds only the large zone's interval.
  Zone(bounding, otherEnd, 0.5, 0.55);
  ASSERT_EQ(KyrSubdVertexHasConfusionLimit(bounding), KyrSubdBooleanTrue);
  ASSERT_EQ(KyrSubdVertexHasConfusionLimit(inside), KyrSubdBooleanFalse);
  KyrVqVertex* insideClass = inside->GetVqVertex();
  KyrVqVertex* boundingClass = bounding->GetVqVertex();
  KyrSubdHomogenizationTable table(edge_, 1);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone));
  KyrSubdArrayIntersectionVertexP plain;
  plain.Add(inside);
  plain.Add(beyond);
  plain.Add(bounding);
  KyrSubdGarbageCollector garbage;
  bool insideCollected = false, boundingLive = false, beyondLive = false;
  InUnion(brep, garbage, [&] {
    edge_->HomogenizeConfusionVsVertex(&table, &plain);
    insideCollected = inside->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue;
    boundingLive = KyrSubdOccurence::IsLive(bounding) &&
                   bounding->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanFalse;
    beyondLive = KyrSubdOccurence::IsLive(beyond) &&
                 beyond->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanFalse;
  });
  ASSERT_EQ(plain.GetCount(), 1);
  EXPECT_EQ(plain[0], beyond);
  EXPECT_TRUE(insideCollected);
  EXPECT_TRUE(boundingLive);
  EXPECT_TRUE(beyondLive);
  if (insideCollected) Forget(inside);
  // The zone's interval now passes through both vertices taken in.
  bool throughInside = false, throughBounding = false;
  for (int i = 0; i < table.GetIntervals().GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = table.GetIntervals()[i];
    for (KyrSubdIntersectionVertex* limit : {interval->InfLimit, interval->SupLimit}) {
      throughInside |= limit && limit->GetVqVertex() == insideClass;
      throughBounding |= limit && limit->GetVqVertex() == boundingClass;
    }
  }
  EXPECT_TRUE(throughInside);
  EXPECT_TRUE(throughBounding);
}
