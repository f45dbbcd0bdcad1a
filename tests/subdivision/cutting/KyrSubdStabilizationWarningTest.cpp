// The stabilisation warning: copies of the edges concerned in one body, one body per chain, in a
// diagnosis appended to the operator the session runs for.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectedChains.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqWire.h"

namespace {

// The number of edges of the body behind `body`.
int EdgesOf(KyrBody* body) {
  auto* vq = dynamic_cast<KyrVqBody*>(body->GetImpl());
  if (!vq) return -1;
  KyrListPtrKyrCell cells;
  vq->GetAllCells(cells, 1);
  return cells.Size();
}

class KyrSubdStabilizationWarningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    wire_ = brep_.MakeWire();
    first_ = wire_->GetFirstEdge();
    second_ = wire_->GetNextEdgeInDomain(first_);
    third_ = wire_->GetNextEdgeInDomain(second_);
  }
  void TearDown() override {
    configuration_->Release();
    SetFactory(nullptr);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqWire* wire_ = nullptr;
  KyrSubdBoundingEdge* first_ = nullptr;
  KyrSubdBoundingEdge* second_ = nullptr;
  KyrSubdBoundingEdge* third_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// The edges' body holds a copy of each edge given; each chain gets a body of its own, in chain
// order, holding copies of exactly its edges; all are located by the diagnosis.
TEST_F(KyrSubdStabilizationWarningTest, EdgesAndEachChainInBodiesOfTheirOwn) {
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  toolbox.RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  KyrSubdArrayEdgeP edges;
  edges.Add(first_);
  KyrSubdArrayEdgeP one, two;
  one.Add(second_);
  one.Add(third_);
  two.Add(third_);
  KyrSubdArrayArrayEdgePP chains;
  chains.Add(&one);
  chains.Add(&two);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    parameters->_CallingOperator = &toolbox;
    KyrSubdAppendStabilizationWarning(&edges, &chains);
    parameters->_CallingOperator = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  KyrTopOpInError* warning = toolbox.GetWarning();
  ASSERT_NE(warning, nullptr);
  ASSERT_EQ(warning->GetDiagnosisCount(), 1);
  KyrOrxDiagnosis* diagnosis = warning->GetDiagnosisList()[1];
  EXPECT_EQ(diagnosis->GetMessageId(), "TopObInBoolWarningStabilization_ERR_4700");
  KyrListPtrKyrBody shown, inputs, contexts;
  diagnosis->GetLocationWithInputBodies(shown, inputs, contexts);
  // The edges' body first, then one body per chain.
  ASSERT_EQ(shown.Size(), 3);
  EXPECT_EQ(EdgesOf(shown[1]), 1);
  EXPECT_EQ(EdgesOf(shown[2]), 2);
  EXPECT_EQ(EdgesOf(shown[3]), 1);
  EXPECT_NE(shown[1], static_cast<KyrBody*>(brep_.Body()->GetInterface())) << "copies";
  delete warning;
}

// Without an operator in the session no warning can be appended: an engine error, after the
// bodies were made. Missing arrays are engine errors too.
TEST_F(KyrSubdStabilizationWarningTest, NoOperatorOrNoArrayIsAnEngineError) {
  KyrSubdArrayEdgeP edges;
  edges.Add(first_);
  KyrSubdArrayArrayEdgePP chains;
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    code = KyrTestModel::SubdCodeOf([&] { KyrSubdAppendStabilizationWarning(&edges, &chains); });
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { KyrSubdAppendStabilizationWarning(nullptr, &chains); }),
              0x2000du);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { KyrSubdAppendStabilizationWarning(&edges, nullptr); }),
              0x2000du);
  });
  EXPECT_EQ(code, 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Without chain the diagnosis shows the edges' body alone, and that body is the only one made.
TEST_F(KyrSubdStabilizationWarningTest, NoChain_OnlyTheEdgesBody) {
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  toolbox.RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  KyrSubdArrayEdgeP edges;
  edges.Add(first_);
  edges.Add(second_);
  KyrSubdArrayArrayEdgePP chains;
  const int bodies = KyrTestBodiesIn(factory_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    parameters->_CallingOperator = &toolbox;
    KyrSubdAppendStabilizationWarning(&edges, &chains);
    parameters->_CallingOperator = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  KyrTopOpInError* warning = toolbox.GetWarning();
  ASSERT_NE(warning, nullptr);
  ASSERT_EQ(warning->GetDiagnosisCount(), 1);
  KyrListPtrKyrBody shown, inputs, contexts;
  warning->GetDiagnosisList()[1]->GetLocationWithInputBodies(shown, inputs, contexts);
  ASSERT_EQ(shown.Size(), 1);
  EXPECT_EQ(EdgesOf(shown[1]), 2);
  delete warning;
}

}  // namespace

namespace {

// A null edge among the edges, a null chain or a null edge of a chain stops the warning with the
// engine's internal error under the source "KyrSubdIntersect" and the line of that walk.
TEST_F(KyrSubdStabilizationWarningTest, NullEntries_InternalErrorUnderTheIntersectionSource) {
  struct Row {
    const char* name;
    bool nullEdge, nullChain, nullChainEdge;
    int line;
  };
  for (const Row& row :
       {Row{"edge", true, false, false, 11983}, Row{"chain", false, true, false, 11993},
        Row{"chain edge", false, false, true, 11995}}) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayEdgeP edges;
    edges.Add(row.nullEdge ? nullptr : first_);
    KyrSubdArrayEdgeP chain;
    chain.Add(row.nullChainEdge ? nullptr : second_);
    KyrSubdArrayArrayEdgePP chains;
    chains.Add(row.nullChain ? nullptr : &chain);
    unsigned code = 0;
    std::string source;
    int line = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      try {
        KyrSubdAppendStabilizationWarning(&edges, &chains);
      } catch (const KyrSubdInternalError& error) {
        code = error.GetId();
        source = error.GetSourceFile() ? error.GetSourceFile() : "";
        line = error.GetSourceLine();
      }
    });
    EXPECT_EQ(code, 0x2000du);
    EXPECT_EQ(source, "KyrSubdIntersect");
    EXPECT_EQ(line, row.line);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
