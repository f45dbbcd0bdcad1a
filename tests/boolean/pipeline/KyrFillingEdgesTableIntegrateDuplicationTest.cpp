// The fast run's filling edges after the activation copied the first operand: the pairs and edges
// remembered for the operand's cells are found again on their copies, in both memory modes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFillingEdgesManager.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "fastrun/KyrSubdContextForFastRunExtFixture.h"

namespace {

struct CopyCase {
  const char* name;
  bool symmetric;     // the memory per unordered pair, else per ordered pair
  bool copyVertices;  // the duplication copied the two ends
  bool copyEdges;     // the duplication copied the remembered edges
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
      c.symmetric
          ? configuration_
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

INSTANTIATE_TEST_SUITE_P(Copies, KyrFillingEdgesDuplicationTest,
                         ::testing::Values(CopyCase{"OrderedEverythingCopied", false, true, true},
                                           CopyCase{"OrderedOnlyTheEnds", false, true, false},
                                           CopyCase{"OrderedOnlyTheEdges", false, false, true},
                                           CopyCase{"OrderedNothingCopied", false, false, false},
                                           CopyCase{"SymmetricEverythingCopied", true, true, true},
                                           CopyCase{"SymmetricOnlyTheEnds", true, true, false},
                                           CopyCase{"SymmetricOnlyTheEdges", true, false, true},
                                           CopyCase{"SymmetricNothingCopied", true, false, false}),
                         [](const ::testing::TestParamInfo<CopyCase>& info) {
                           return std::string(info.param.name);
                         });

// Through the activation of a boolean: the first operand (the cube A of a fast run) holds the
// second operand's wire, so it is replaced by its full copy; the filling edges that the session's
// fast-run context remembered between two vertices of A, along one of A's edges, are then found
// between the copies of those vertices, as the copy of that edge.
class KyrFillingEdgesActivationTest : public KyrSubdContextForFastRunExtFixture {};

TEST_F(KyrFillingEdgesActivationTest, DuplicatedFirstOperand_RememberedEdgesFollowTheCopy) {
  KyrTestBrep other(factory_);
  KyrVqWire* wire = other.MakeWire();
  aBrep_.BodyItf()->AddDomainWithLocation(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrOrxJournalList journal(configuration_);
  KyrTopData data(configuration_, &journal);
  aBrep_.Body()->Completed(1, "Test", &data);
  other.Body()->Completed(1, "Test", &data);
  const EdgeRun original = RunOf(a_);
  KyrVqVertex* from = nullptr;
  KyrVqVertex* to = nullptr;
  original.edges[0]->GetVerticesImpl(&from, &to);
  // Touched frozen cells are copied by the duplication.
  for (KyrVqCell* cell :
       std::initializer_list<KyrVqCell*>{original.face, original.edges[0], from, to})
    cell->Touch(aBrep_.BodyItf());
  KyrTopBooleanOperator t(&factory_, &data, nullptr);
  KyrBody* first = aBrep_.BodyItf();
  KyrDomain* domain = nullptr;
  KyrListPtrKyrCell in;
  KyrListPtrKyrCell out;
  bool ran = false;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    ASSERT_NE(parameters, nullptr);
    parameters->_ContextForFastRun = context_.get();
    KyrFillingEdgesManager* manager = context_->GetOrCreateFillingEdgesManager();
    ASSERT_NE(manager, nullptr);
    KyrSubdArrayVqEdgeP chain;
    chain.Add(original.edges[0]);
    manager->AddFillingEdges(from, to, nullptr, chain);
    EXPECT_EQ(t.ActivateBodies(first, other.BodyItf(), domain, nullptr, &in, &out), 1);
    parameters->_ContextForFastRun = nullptr;
    // The copies of the two vertices (at the same points), of the edge between them and a face
    // along it, in the copy of the cube.
    KyrVqBody* copy = KyrOrxTopologyImpl::GetImplementVqBody(first);
    ASSERT_NE(copy, nullptr);
    auto vertexAt = [&](KyrVqVertex* vertex) -> KyrVqVertex* {
      KyrListPtrKyrCell cells;
      copy->GetAllCells(cells, 0);
      for (int i = 1; i <= cells.Size(); ++i) {
        KyrVqVertex* candidate = KyrOrxTopologyImpl::GetImplementVqVertex(cells[i]);
        if (candidate && candidate != vertex &&
            candidate->GetPoint()->GetMathPoint().DistanceTo(vertex->GetPoint()->GetMathPoint()) <
                1e-12)
          return candidate;
      }
      return nullptr;
    };
    KyrVqVertex* fromCopy = vertexAt(from);
    KyrVqVertex* toCopy = vertexAt(to);
    ASSERT_TRUE(fromCopy && toCopy);
    KyrVqEdge* edgeCopy = nullptr;
    KyrListPtrKyrCell edges;
    copy->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size() && !edgeCopy; ++i) {
      KyrVqEdge* candidate = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
      KyrVqVertex *s = nullptr, *e = nullptr;
      if (candidate) candidate->GetVerticesImpl(&s, &e);
      if ((s == fromCopy && e == toCopy) || (s == toCopy && e == fromCopy)) edgeCopy = candidate;
    }
    ASSERT_NE(edgeCopy, nullptr);
    KyrPCurve* line = nullptr;
    KyrListPtrKyrCell faces;
    copy->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size() && !line; ++i)
      if (KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]))
        line = KyrTestBrep::PLineOf(edgeCopy, face);
    ASSERT_NE(line, nullptr);
    KyrSubdArrayVqEdgeP found;
    EXPECT_TRUE(manager->FindFillingEdges(fromCopy, toCopy, line, found));
    EXPECT_EQ(Contents(found), std::vector<KyrVqEdge*>{edgeCopy});
    KyrSubdArrayVqEdgeP none;
    EXPECT_FALSE(manager->FindFillingEdges(
        from, to, KyrTestBrep::PLineOf(original.edges[0], original.face), none));
    context_->DeleteFillingEdgesManager();
    ran = true;
  });
  EXPECT_TRUE(ran);
  EXPECT_NE(first, aBrep_.BodyItf());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
