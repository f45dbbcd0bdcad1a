// The geometric intersection check of two edges of one face: the expected meeting points at a
// common vertex, the empty list, edges that do not meet, the modes of the check with
// parameters that need no repair, and what an unexpected meeting becomes in diagnosis and
// topological result modes.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCheckDiagnosisList.h"
#include "KyrEdge.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosis.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"

using KyrTestModel::SubdCodeOf;

namespace {

class KyrSubdEdgeCheckIntersectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // The unit square of z = 0; its loop runs (0,0) (1,0) (1,1) (0,1).
    KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                     {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    for (int i = 0; i < 4; ++i, edge = loop->GetNextEdgeInDomain(edge)) edges_.push_back(edge);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }
  // The points where edges_[i] ends and edges_[i + 1] starts, as an expected pair.
  void ExpectCommonVertex(int i, KyrSubdArrayPointOnEdgeCurveP& expected) {
    expected.Add(edges_[i]->GetEnd()->GetPOEC());
    expected.Add(edges_[i + 1]->GetStart()->GetPOEC());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdBoundingEdge*> edges_;
};

}  // namespace

TEST_F(KyrSubdEdgeCheckIntersectionTest, WithoutParameters_OnlyUnexpectedMeetingsCount) {
  KyrSubdArrayPointOnEdgeCurveP none;
  KyrSubdArrayPointOnEdgeCurveP common;
  ExpectCommonVertex(0, common);
  struct Case {
    const char* name;
    int first, second;
    KyrSubdArrayPointOnEdgeCurveP* expected;
    KyrSubdBoolean answer;
  };
  const Case cases[] = {
      {"adjacent, meeting expected", 0, 1, &common, KyrSubdBooleanFalse},
      {"adjacent, nothing expected", 0, 1, &none, KyrSubdBooleanTrue},
      {"opposite sides", 0, 2, &none, KyrSubdBooleanFalse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(edges_[c.first]->CheckGeometricIntersection(nullptr, edges_[c.second], *c.expected),
              c.answer);
  }
  // An expected pair met at another vertex does not stand for this one.
  KyrSubdArrayPointOnEdgeCurveP elsewhere;
  ExpectCommonVertex(1, elsewhere);
  EXPECT_EQ(edges_[0]->CheckGeometricIntersection(nullptr, edges_[1], elsewhere),
            KyrSubdBooleanTrue);
}

TEST_F(KyrSubdEdgeCheckIntersectionTest, WithoutParameters_RefusesBadArguments) {
  KyrSubdArrayPointOnEdgeCurveP odd;
  odd.Add(edges_[0]->GetEnd()->GetPOEC());
  EXPECT_EQ(SubdCodeOf([&] { edges_[0]->CheckGeometricIntersection(nullptr, edges_[1], odd); }),
            0x2000du);
  KyrSubdArrayPointOnEdgeCurveP none;
  EXPECT_EQ(SubdCodeOf([&] { edges_[0]->CheckGeometricIntersection(nullptr, edges_[0], none); }),
            0x2000du);
}

TEST_F(KyrSubdEdgeCheckIntersectionTest, BoxesOverlap_GivesBothBoxesEnds) {
  KyrPointOnEdgeCurve* ends[4] = {nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(edges_[0]->BoxesOverlap(edges_[1], &ends[0], &ends[1], &ends[2], &ends[3], 0.0),
            KyrSubdBooleanTrue);
  for (KyrPointOnEdgeCurve* end : ends) EXPECT_NE(end, nullptr);
  EXPECT_NE(ends[0], ends[1]);
  EXPECT_EQ(edges_[0]->BoxesOverlap(edges_[1], nullptr, nullptr, nullptr, nullptr, 0.0),
            KyrSubdBooleanTrue);
}

TEST_F(KyrSubdEdgeCheckIntersectionTest, WithParameters_AnswersWithoutDiagnosisOrRepair) {
  // With nothing asked but the answer, an unexpected meeting answers TRUE in both check modes
  // and leaves nothing on the edges.
  for (KyrSubdBoolean full : {KyrSubdBooleanFalse, KyrSubdBooleanTrue}) {
    SCOPED_TRACE(full);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(full);
    KyrSubdArrayPointOnEdgeCurveP none;
    KyrSubdArrayOccurenceP made;
    RunInConfiguredSession([&] {
      EXPECT_EQ(edges_[0]->CheckGeometricIntersection(&check, edges_[1], nullptr, none, made),
                KyrSubdBooleanTrue);
      EXPECT_EQ(edges_[0]->CheckGeometricIntersection(&check, edges_[2], nullptr, none, made),
                KyrSubdBooleanFalse);
    });
    EXPECT_EQ(made.GetCount(), 0);
    EXPECT_EQ(edges_[0]->GetLowerDimContentsCount(), 0);
  }
}

TEST_F(KyrSubdEdgeCheckIntersectionTest, Repair_SkipsEdgesRecordedWithAnInvalidCurve) {
  // An edge recorded by an earlier repair (its curve failed its check) is recorded once, and a
  // later repair-mode check of two loop edges of which it is one answers FALSE at once, even
  // where the edges meet unexpectedly.
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  check.SetRepairMode();
  KyrSubdArrayPointOnEdgeCurveP none;
  KyrSubdArrayOccurenceP made;
  RunInConfiguredSession([&] {
    KyrSubdParameters* session = KyrSubdSession::GetParameters();
    ASSERT_NE(session, nullptr);
    session->AddEdgeWithInvalidCurve(edges_[1]);
    session->AddEdgeWithInvalidCurve(edges_[1]);
    ASSERT_NE(session->_Edges, nullptr);
    EXPECT_EQ(session->_Edges->GetCount(), 1);
    EXPECT_EQ(edges_[0]->CheckGeometricIntersection(&check, edges_[1], nullptr, none, made),
              KyrSubdBooleanFalse);
    EXPECT_EQ(edges_[1]->CheckGeometricIntersection(&check, edges_[0], nullptr, none, made),
              KyrSubdBooleanFalse);
  });
  EXPECT_EQ(made.GetCount(), 0);
}

// An unexpected meeting of two loop edges becomes what the parameters ask: in topological
// result mode a vertex of the result body in a vertex-in-volume domain of its own, on both
// solution points; in diagnosis mode an edge-edge diagnosis of the two model edges, located
// 2 + 2 x (at this edge's end) + (at the other's end). With a result, the diagnosis stands on
// the new vertex and is marked to be dumped; without, it stands on nothing and is not.
TEST_F(KyrSubdEdgeCheckIntersectionTest, UnexpectedPoint_GivesResultVertexAndDiagnosis) {
  struct Case {
    const char* name;
    KyrSubdBoolean diagnosis;
    KyrSubdBoolean topological;
  };
  const Case cases[] = {
      {"diagnosis only", KyrSubdBooleanTrue, KyrSubdBooleanFalse},
      {"result only", KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {"both", KyrSubdBooleanTrue, KyrSubdBooleanTrue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrTestBrep result(factory_);
    const bool topological = c.topological == KyrSubdBooleanTrue;
    KyrSubdCheckParameters check(&factory_, c.diagnosis, c.topological,
                                 topological ? result.Body() : nullptr);
    KyrSubdArrayPointOnEdgeCurveP none;
    KyrSubdArrayOccurenceP made;
    RunInConfiguredSession([&] {
      EXPECT_EQ(edges_[0]->CheckGeometricIntersection(&check, edges_[1], nullptr, none, made),
                KyrSubdBooleanTrue);
    });
    EXPECT_EQ(made.GetCount(), 0);

    KyrVqVertex* vertex = nullptr;
    int vertexDomains = 0;
    KyrVqLocatedDomains* domains = result.Body()->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i)
      if (KyrVqVertexInVolume* domain = (*domains)[i]->CastToVertexInVolume()) {
        ++vertexDomains;
        ASSERT_EQ(domain->GetNbCellUses(), 1);
        vertex = domain->GetCellImpl(1)->CastToVertex();
      }
    EXPECT_EQ(vertexDomains, topological ? 1 : 0);
    if (topological) {
      ASSERT_NE(vertex, nullptr);
      auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
      ASSERT_NE(macro, nullptr);
      EXPECT_EQ(macro->GetNumberOfPoints(), 2);
      const KyrMathPoint at = macro->GetMathPoint();
      EXPECT_NEAR(at.DistanceTo(KyrMathPoint(1, 0, 0)), 0.0, 1e-9);
    }

    KyrCheckDiagnosisList* list = check.GetDiagnosisList();
    if (c.diagnosis != KyrSubdBooleanTrue) {
      EXPECT_TRUE(!list || list->GetNbDiagnoses() == 0);
      continue;
    }
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetNbDiagnoses(), 1);
    list->InitDiagnosis();
    auto* diagnosis = dynamic_cast<KyrEdgeEdgeIntersectionCheckDiagnosis*>(list->NextDiagnosis());
    ASSERT_NE(diagnosis, nullptr);
    // The meeting point is the end of edges_[0] and the start of edges_[1].
    EXPECT_EQ(diagnosis->GetCheckDiagnosisLocation(), 5);
    EXPECT_EQ(diagnosis->MustDump(), topological ? 1 : 0);
    KyrEdge* first = nullptr;
    KyrEdge* second = nullptr;
    diagnosis->GetIntersectedEdges(first, second);
    EXPECT_EQ(first, static_cast<KyrEdge*>(edges_[0]->GetClass()->GetInterface()));
    EXPECT_EQ(second, static_cast<KyrEdge*>(edges_[1]->GetClass()->GetInterface()));
    EXPECT_EQ(diagnosis->GetAssociatedObject(),
              vertex ? vertex->GetInterface() : nullptr);
  }
}

// With a target factory the check runs on copies of the curves, of the box ends and of the
// expected points made in that factory: it answers as on the originals (an expected meeting
// stays expected, an unexpected one is found at both ends, edges apart do not meet), and the
// engine-wide factory is the factory of the edges' p-curves afterwards.
TEST_F(KyrSubdEdgeCheckIntersectionTest, OnCopiesInATargetFactory_AnswersAsOnTheOriginals) {
  KyrGeoFactory target;
  for (KyrGeoFactory* copies : {static_cast<KyrGeoFactory*>(nullptr), &target}) {
    SCOPED_TRACE(copies ? "copies" : "originals");
    SetTargetFactory(copies);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    KyrSubdArrayPointOnEdgeCurveP none;
    KyrSubdArrayPointOnEdgeCurveP common;
    ExpectCommonVertex(0, common);
    KyrSubdArrayOccurenceP made;
    RunInConfiguredSession([&] {
      EXPECT_EQ(edges_[0]->CheckGeometricIntersection(&check, edges_[1], nullptr, common, made),
                KyrSubdBooleanFalse);
      EXPECT_EQ(edges_[0]->CheckGeometricIntersection(&check, edges_[2], nullptr, none, made),
                KyrSubdBooleanFalse);
      EXPECT_EQ(edges_[0]->CheckGeometricIntersection(&check, edges_[1], nullptr, none, made),
                KyrSubdBooleanTrue);
    });
    SetTargetFactory(nullptr);
    EXPECT_EQ(GetFactory(), &factory_);
    EXPECT_EQ(made.GetCount(), 0);
    KyrCheckDiagnosisList* list = check.GetDiagnosisList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetNbDiagnoses(), 1);
    list->InitDiagnosis();
    auto* diagnosis = dynamic_cast<KyrEdgeEdgeIntersectionCheckDiagnosis*>(list->NextDiagnosis());
    ASSERT_NE(diagnosis, nullptr);
    EXPECT_EQ(diagnosis->GetCheckDiagnosisLocation(), 5);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// The meeting of edges 0 and 1 at (1, 0) against expected pairs that hold the meeting's own
// points or other points of the two curves: a pair whose points lie apart (more than the
// resolution) lets one side match loosely when the other matches exactly, never both loosely;
// a pair whose points lie together matches only the identical points.
TEST_F(KyrSubdEdgeCheckIntersectionTest, ExpectedPairs_LooseOnOneSideOnlyAndOnlyWhenApart) {
  const double r = GetFactoryResolution();
  KyrPointOnEdgeCurve* p1 = edges_[0]->GetEnd()->GetPOEC();
  KyrPointOnEdgeCurve* p2 = edges_[1]->GetStart()->GetPOEC();
  // A point of the edge's p-curve `shift` away from `from` into the edge (0: a new point at the
  // same place).
  auto near = [&](KyrSubdBoundingEdge* edge, KyrPointOnEdgeCurve* from, double shift) {
    auto* pcurve = static_cast<KyrCurve*>(edge->GetSupportCurve());
    KyrCrvParam param;
    EXPECT_TRUE(from->GetParam(pcurve, param));
    KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(
        pcurve, KyrCrvParam(param.GetParam() + shift), from->GetEdgeCurve());
    point->AddRef();
    return point;
  };
  struct Row {
    const char* name;
    double a, b;  // -1: the meeting's own point; else the shift of a new point into the edge
    KyrSubdBoolean unexpected;
  };
  const Row rows[] = {{"both identical", -1, -1, KyrSubdBooleanFalse},
                      {"identical, then loose", -1, 10, KyrSubdBooleanFalse},
                      {"loose, then identical", 10, -1, KyrSubdBooleanFalse},
                      {"both loose", 5, 5, KyrSubdBooleanTrue},
                      {"together: a copy does not match", 0, -1, KyrSubdBooleanTrue}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrPointOnEdgeCurve* a = row.a < 0 ? p1 : near(edges_[0], p1, -row.a * r);
    KyrPointOnEdgeCurve* b = row.b < 0 ? p2 : near(edges_[1], p2, row.b * r);
    KyrSubdArrayPointOnEdgeCurveP expected;
    expected.Add(a);
    expected.Add(b);
    EXPECT_EQ(edges_[0]->CheckGeometricIntersection(nullptr, edges_[1], expected),
              row.unexpected);
    if (a != p1) a->Release();
    if (b != p2) b->Release();
  }
}
