// The fast run's filling edges after the activation copied the first operand: the pairs and edges
// remembered for the operand's cells are found again on their copies, in both memory modes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrFillingEdgesManager.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"

namespace {

struct CopyCase {
  const char* name;
  bool symmetric;      // the memory per unordered pair, else per ordered pair
  bool copyVertices;   // the duplication copied the two ends
  bool copyEdges;      // the duplication copied the remembered edges
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

std::vector<KyrVqEdge*> Contents(const KyrSubdArrayVqEdgeP& edges) {
  std::vector<KyrVqEdge*> out;
  for (int i = 0; i < edges.GetCount(); ++i) out.push_back(edges[i]);
  return out;
}

// Two edges following each other on the outer loop of the first face of a cube, and their ends.
struct EdgeRun {
  KyrVqFace* face = nullptr;
  KyrVqEdge* edges[2] = {nullptr, nullptr};
  KyrVqVertex* from = nullptr;  // the end of the run's first edge not on the second
  KyrVqVertex* to = nullptr;    // the end of the run's second edge not on the first
};

EdgeRun RunOf(const KyrTestBrep::Solid& cube) {
  EdgeRun run;
  run.face = cube.faces[0];
  std::vector<KyrSubdBoundingEdge*> loop =
      KyrTestModel::ChainOf(KyrTestBrep::Loops(run.face).at(0));
  run.edges[0] = loop.at(0)->GetVqEdge();
  run.edges[1] = loop.at(1)->GetVqEdge();
  KyrVqVertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  run.edges[0]->GetVerticesImpl(&a, &b);
  run.edges[1]->GetVerticesImpl(&c, &d);
  run.from = (a == c || a == d) ? b : a;
  run.to = (c == a || c == b) ? d : c;
  return run;
}

class KyrFillingEdgesDuplicationTest : public ::testing::TestWithParam<CopyCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// A chain is remembered for the operand's cells (ordered memory: the two-edge run from end to
// end; symmetric memory: the run's first edge between its own ends, on its line); the
// duplication copies the ends and the edges, or some of them, onto the same run of another
// cube. Afterwards the pair of the ends' copies gives the edges' copies, both ways, and the pair
// of the original ends, when they were copied, gives nothing.
TEST_P(KyrFillingEdgesDuplicationTest, RememberedPairs_FoundAgainOnTheCopies) {
  const CopyCase& c = GetParam();
  EdgeRun original = RunOf(a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)));
  EdgeRun copy = RunOf(b_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1)));
  const int length = c.symmetric ? 1 : 2;
  if (c.symmetric)
    for (EdgeRun* run : {&original, &copy}) run->edges[0]->GetVerticesImpl(&run->from, &run->to);
  KyrSoftwareConfiguration* levels =
      c.symmetric ? configuration_
                  : new KyrSoftwareConfiguration(KyrOrxVersionLevel_BooleanFastRun_PropagSymetry - 1);
  KyrFillingEdgesManager manager(levels);
  if (!c.symmetric) {
    levels->Release();
    manager.SetFillingEdgesByVertex(new KyrOrxHashTableWithAssoc(4));
  }
  ASSERT_EQ(manager.IsSymmetric(), c.symmetric);
  KyrSubdArrayVqEdgeP chain;
  for (int i = 0; i < length; ++i) chain.Add(original.edges[i]);
  manager.AddFillingEdges(original.from, original.to, nullptr, chain);

  KyrVqSmartBodyDuplicator duplicator(&factory_, a_.Body(), b_.Body(), data_);
  if (c.copyVertices) {
    duplicator.LogDuplication(original.from, copy.from);
    duplicator.LogDuplication(original.to, copy.to);
  }
  if (c.copyEdges)
    for (int i = 0; i < length; ++i) duplicator.LogDuplication(original.edges[i], copy.edges[i]);
  KyrFillingEdgesTableIntegrateDuplication(&manager, duplicator);

  KyrVqVertex* from = c.copyVertices ? copy.from : original.from;
  KyrVqVertex* to = c.copyVertices ? copy.to : original.to;
  const EdgeRun& carried = c.copyEdges ? copy : original;
  KyrPCurve* line = c.symmetric ? KyrTestBrep::PLineOf(carried.edges[0], carried.face) : nullptr;
  std::vector<KyrVqEdge*> expected(carried.edges, carried.edges + length);
  KyrSubdArrayVqEdgeP forward;
  EXPECT_TRUE(manager.FindFillingEdges(from, to, line, forward));
  EXPECT_EQ(Contents(forward), expected);
  KyrSubdArrayVqEdgeP backward;
  EXPECT_TRUE(manager.FindFillingEdges(to, from, line, backward));
  EXPECT_EQ(Contents(backward), std::vector<KyrVqEdge*>(expected.rbegin(), expected.rend()));
  if (c.copyVertices) {
    KyrSubdArrayVqEdgeP none;
    EXPECT_FALSE(manager.FindFillingEdges(original.from, original.to, line, none));
  }
}

// A null manager (no filling edge made yet) is left alone.
TEST(KyrFillingEdgesDuplicationNoManager, NullManager_NothingHappens) {
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  a.MakeClosedCube();
  b.MakeClosedCube();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    KyrVqSmartBodyDuplicator duplicator(&factory, a.Body(), b.Body(), data);
    EXPECT_NO_THROW(KyrFillingEdgesTableIntegrateDuplication(nullptr, duplicator));
  }
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Copies, KyrFillingEdgesDuplicationTest,
    ::testing::Values(CopyCase{"OrderedEverythingCopied", false, true, true},
                      CopyCase{"OrderedOnlyTheEnds", false, true, false},
                      CopyCase{"OrderedOnlyTheEdges", false, false, true},
                      CopyCase{"OrderedNothingCopied", false, false, false},
                      CopyCase{"SymmetricEverythingCopied", true, true, true},
                      CopyCase{"SymmetricOnlyTheEnds", true, true, false},
                      CopyCase{"SymmetricOnlyTheEdges", true, false, true},
                      CopyCase{"SymmetricNothingCopied", true, false, false}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

}  // namespace
