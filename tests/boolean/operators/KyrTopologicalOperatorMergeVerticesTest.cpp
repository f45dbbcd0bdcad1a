// The boolean toolbox's merge of two model vertices: two edges of a wire end at the two vertices;
// after the merge both edges end at the kept vertex, with the trace line when the toolbox traces,
// and the macro point of the kept vertex gathers the other's points when asked.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdSession.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

class KyrTopologicalOperatorMergeVerticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_);
    configuration_->Release();
    MakePair(0);
  }
  void TearDown() override { delete data_; }

  // A wire of the edges (0,y,0)-(1,y,0) and (2,y,0)-(3,y,0): the first one's end is kept, the
  // second one's start absorbed.
  void MakePair(double y) {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    first_ = brep_.Edge(KyrMathPoint(0, y, 0), KyrMathPoint(1, y, 0));
    second_ = brep_.Edge(KyrMathPoint(2, y, 0), KyrMathPoint(3, y, 0));
    wire->AddCellImpl(first_, 1);
    wire->AddCellImpl(second_, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrVertex* unused = nullptr;
    first_->GetVertices(&unused, &kept_);
    absorbed_ = StartOfSecond();
  }
  KyrVertex* StartOfSecond() {
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    second_->GetVertices(&start, &end);
    return start;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrVqEdge* first_ = nullptr;
  KyrVqEdge* second_ = nullptr;
  KyrVertex* kept_ = nullptr;
  KyrVertex* absorbed_ = nullptr;
};

}  // namespace

// The end of the first edge absorbs the start of the second: both edges end at the kept vertex.
// With the trace on one line names the two vertices; a vertex merged with itself changes nothing
// and says nothing.
TEST_F(KyrTopologicalOperatorMergeVerticesTest, Absorbed_VertexGivesWayToTheKeptOne) {
  for (bool trace : {false, true}) {
    SCOPED_TRACE(trace);
    if (trace) MakePair(5);
    KyrTopologicalOperator toolbox(&factory_, data_, brep_.BodyItf(), nullptr);
    toolbox.SetTraceMode(trace ? 1 : 0);
    KyrVqVertex* keptImpl = KyrOrxTopologyImpl::GetImplementVqVertex(kept_);
    KyrVqVertex* absorbedImpl = KyrOrxTopologyImpl::GetImplementVqVertex(absorbed_);
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    toolbox.MergeVertices(kept_, kept_);
    const std::string silent = KyrOrxOutput::GetOut().GetText();
    toolbox.MergeVertices(kept_, absorbed_);
    const std::string said = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(silent, "");
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(StartOfSecond(), kept_);
    if (trace) {
      std::ostringstream line;
      line << "MergeVertices " << static_cast<const void*>(keptImpl) << " et "
           << static_cast<const void*>(absorbedImpl) << "\n";
      EXPECT_EQ(said, line.str());
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

// With the macro-point switch the kept macro point also holds the points of the absorbed one.
TEST_F(KyrTopologicalOperatorMergeVerticesTest, MacroPointSwitch_GathersThePoints) {
  KyrTopologicalOperator toolbox(&factory_, data_, brep_.BodyItf(), nullptr);
  auto* into = dynamic_cast<KyrMacroPoint*>(
      KyrOrxTopologyImpl::GetImplementVqVertex(kept_)->GetPoint());
  auto* from = dynamic_cast<KyrMacroPoint*>(
      KyrOrxTopologyImpl::GetImplementVqVertex(absorbed_)->GetPoint());
  ASSERT_NE(into, nullptr);
  ASSERT_NE(from, nullptr);
  std::vector<KyrPoint*> gathered;
  for (int i = 1; i <= from->GetNumberOfPoints(); ++i) gathered.push_back(from->GetPoint(i));
  ASSERT_FALSE(gathered.empty());
  toolbox.MergeVertices(kept_, absorbed_, 1);
  for (KyrPoint* point : gathered) EXPECT_GT(into->Locate(point), 0);
  EXPECT_EQ(StartOfSecond(), kept_);
}

// A missing vertex is the engine internal error.
TEST_F(KyrTopologicalOperatorMergeVerticesTest, MissingVertex_IsTheInternalError) {
  KyrTopologicalOperator toolbox(&factory_, data_, brep_.BodyItf(), nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { toolbox.MergeVertices(kept_, nullptr); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { toolbox.MergeVertices(nullptr, absorbed_); }),
            0x2000du);
  EXPECT_EQ(StartOfSecond(), absorbed_);
}

// A toolbox that reports vertices into a journal merges inside a session of its own, closed
// afterwards; the merge itself is the same.
TEST_F(KyrTopologicalOperatorMergeVerticesTest, ReportingToolbox_MergesInASessionOfItsOwn) {
  KyrOrxJournalList journal;
  KyrTopData reporting(configuration_, &journal);
  KyrTopologicalOperator toolbox(&factory_, &reporting, brep_.BodyItf(), nullptr);
  toolbox.SetVertexReporting(1);
  ASSERT_TRUE(KyrSubdSession::IsOutsideAnySubdSession());
  ForgetOwedMembersMet();
  toolbox.MergeVertices(kept_, absorbed_);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_TRUE(KyrSubdSession::IsOutsideAnySubdSession());
  EXPECT_EQ(StartOfSecond(), kept_);
}
