// The cutting homogenisation of a vertex whose report falls strictly inside the confusion zone of
// the table: the zone's edge is cut at the report into exactly two edges, each of which gives the
// table one interval in place of the zone's.

#include "KyrSubdIVHomogenizeCuttingsFixture.h"

#include <algorithm>
#include <vector>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrVqShell.h"

namespace {

// The zone lies on E; what the cut leaves on E goes with the test, and the cut zone stays in the
// collector until the end.
class KyrSubdIVHomogenizeSplitTest : public KyrSubdIVHomogenizeCuttingsTest {
 protected:
  // Everything the cut left on the two edges and their ends goes with the test, the pieces and
  // every vertex on them; the cut zone and what the run handed over stay in the collector.
  void TearDown() override {
    std::vector<KyrSubdOccurence*> dead;
    const auto gather = [&](KyrSubdOccurence* holder) {
      for (KyrSubdArrayOccurenceP* contents :
           {holder->GetIsoDimContents(), holder->GetLowerDimContents()})
        for (int i = 0; contents && i < contents->GetCount(); ++i)
          if (std::find(dead.begin(), dead.end(), (*contents)[i]) == dead.end())
            dead.push_back((*contents)[i]);
    };
    for (KyrSubdEdge* edge : {e_, e2_}) {
      gather(edge);
      gather(edge->GetStart());
      gather(edge->GetEnd());
    }
    for (KyrSubdOccurence* occurrence : dead)
      if (KyrVqCell* model = occurrence->GetClass()) model->RemoveOccurence(occurrence, 0);
    for (KyrSubdOccurence* occurrence : dead)
      if (KyrSubdOccurence::IsLive(occurrence)) occurrence->Isolate();
    for (KyrSubdOccurence* occurrence : dead)
      if (KyrSubdOccurence::IsLive(occurrence))
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    configuration_->Release();
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  KyrSubdGarbageCollector garbage_;
};

}  // namespace

// A vertex inside E2 a quarter along the edge from the corner, handed its report inside E by a
// computation record: the report falls strictly inside the zone, which is cut there into two
// confused edges; the table holds one interval for each in the zone's place, in order along the
// zone, meeting at the vertex made at the cut, which shares the vertex's model vertex and report
// ring. The zone goes to the collector.
TEST_F(KyrSubdIVHomogenizeSplitTest, InsideTheZone_TwoPiecesEachGiveTheTableAnInterval) {
  KyrSubdIntersectionVertex* zoneLimits[2] = {zone_->GetExtremityLimit(1),
                                              zone_->GetExtremityLimit(-1)};
  KyrSubdIntersectionVertex* v = Placed(e2_, On(0.25), 7);
  KyrSubdIntersectionVertex* report = Placed(e_, On(0.25), 7);
  KyrVqShell* shell = nullptr;
  e_->RetrieveFace()->RetrieveCommonShells(e_->RetrieveFace(), shell);
  ASSERT_NE(shell, nullptr);
  KyrSubdHomogenizationTable::SetConfusionTest(&NeverConfused);
  KyrSubdHomogenizationTable table(e_, 1);
  KyrSubdHomogenizationTable own(e2_, 1);
  KyrSubdEdgeCurveComputation record(v, report);
  KyrSubdIntersectionVertex* found = nullptr;
  KyrSubdHomogenizationInterval* confusion = nullptr;
  KyrSubdBoolean status = KyrSubdBooleanUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_CurrentShell = shell;
    parameters->_ContainerBody = brep_.Body();
    parameters->_GarbageCollector = &garbage_;
    e_->LinkIsoDimContent(zone_, 0);
    table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone_));
    KyrSubdIntersectionVertex::HomogenizeCuttings(v, &record, e_, e2_, &own, &table, nullptr,
                                                  found, confusion, status, 1);
    parameters->_GarbageCollector = nullptr;
    parameters->_ContainerBody = nullptr;
    parameters->_CurrentShell = nullptr;
  });
  KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
  record.SetFirstInput(nullptr);
  record.SetSecondInput(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(found, nullptr);
  EXPECT_NE(confusion, nullptr);
  EXPECT_FALSE(KyrSubdOccurence::IsLive(zone_)) << "the cut zone went to the collector";
  KyrSubdArrayIntervalP& intervals = table.GetIntervals();
  ASSERT_EQ(intervals.GetCount(), 2);
  KyrSubdHomogenizationInterval* first = intervals[0];
  KyrSubdHomogenizationInterval* second = intervals[1];
  EXPECT_NE(first->Confusion, second->Confusion);
  for (KyrSubdHomogenizationInterval* interval : {first, second}) {
    EXPECT_NE(interval->Confusion, zone_);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(interval->Confusion));
  }
  // The pieces meet at the cut, the zone's limits stay at the outer ends.
  KyrSubdIntersectionVertex* cut = first->SupLimit;
  EXPECT_EQ(second->InfLimit, cut);
  EXPECT_TRUE((first->InfLimit == zoneLimits[0] && second->SupLimit == zoneLimits[1]) ||
              (first->InfLimit == zoneLimits[1] && second->SupLimit == zoneLimits[0]));
  KyrCrvParam at;
  cut->GetCurveParameter(at);
  EXPECT_NEAR(at.GetParam(), at_(0.25), 1e-12);
  EXPECT_EQ(cut->GetVqVertex(), v->GetVqVertex());
  EXPECT_EQ(v->GetReport(), cut);
}
