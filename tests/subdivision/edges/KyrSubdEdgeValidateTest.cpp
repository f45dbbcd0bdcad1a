// The validation of what the intersection of an edge with an intersection edge made when the two
// edges share an extremity (which intersection vertices only repeat the common extremity), and
// the removal of coincident mixed solutions.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrSubdTest::NotYetBuiltMember;

namespace {

// The model vertices of the fixture: the edge runs from A to B, the intersection edge between
// two of them (from A, and to B when both extremities are shared).
enum Corner { kA, kB, kC, kD };

struct ValidateRow {
  const char* name;
  Corner intersectionStart;
  Corner intersectionFar;
  KyrSubdBoolean mixed;
  Corner holder;      // the class the vertex's container stands for
  Corner twinHolder;  // the same for its twin
  bool older;         // below "Projection_DontRemoveOtherExtremity"
  bool removed;
};
void PrintTo(const ValidateRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeValidate : public ::testing::TestWithParam<ValidateRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    const KyrMathPoint at[] = {KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0),
                               KyrMathPoint(0, 10, 0), KyrMathPoint(0, 0, 10)};
    for (int i = 0; i < 4; ++i) vertices_[i] = brep_.Vertex(at[i]);
  }
  // Releases what the test made: the solutions first, then the vertices that held them, then
  // the edges with their extremities.
  void TearDown() override {
    for (KyrSubdIntersectionVertex* solution : solutions_) {
      solution->SetTwin(nullptr);
      solution->SetContainer(nullptr);
    }
    for (KyrSubdOccurence* made : solutions_) Release(made);
    for (KyrSubdOccurence* made : holders_) Release(made);
    for (KyrSubdEdge* edge : edges_) {
      KyrSubdBoundingVertex* ends[] = {edge->GetStart(), edge->GetEnd()};
      for (KyrSubdBoundingVertex* end : ends) end->SetEdge(nullptr);
      Release(edge);
      for (KyrSubdBoundingVertex* end : ends) Release(end);
    }
    SetFactory(nullptr);
  }
  // Solutions the code under test destroyed with their twins (deleted at once: the session has
  // no collector) are not released again.
  void Destroyed(std::initializer_list<KyrSubdIntersectionVertex*> dead) {
    for (KyrSubdIntersectionVertex* vertex : dead)
      solutions_.erase(std::remove(solutions_.begin(), solutions_.end(), vertex),
                       solutions_.end());
  }
  static void Release(KyrSubdOccurence* occurrence) {
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  KyrSubdBoundingVertex* On(Corner corner) {
    auto* vertex = new KyrSubdBoundingVertex();
    vertex->SetClass(vertices_[corner]);
    return vertex;
  }
  template <class EdgeKind>
  EdgeKind* Between(Corner from, Corner to) {
    auto* edge = new EdgeKind();
    edge->LinkStart(On(from));
    edge->LinkEnd(On(to));
    edges_.push_back(edge);
    return edge;
  }
  // An intersection vertex held by an occurrence of `holder`, twin of one held by `twinHolder`.
  KyrSubdIntersectionVertex* Solution(KyrSubdBoolean mixed, Corner holder, Corner twinHolder) {
    auto* vertex = new KyrSubdIntersectionVertex();
    auto* twin = new KyrSubdIntersectionVertex();
    solutions_.push_back(vertex);
    solutions_.push_back(twin);
    holders_.push_back(On(holder));
    holders_.push_back(On(twinHolder));
    vertex->SetContainer(holders_[holders_.size() - 2]);
    twin->SetContainer(holders_.back());
    vertex->SetTwin(twin);
    twin->SetTwin(vertex);
    vertex->SetMixed(mixed);
    return vertex;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqVertex* vertices_[4] = {};
  std::vector<KyrSubdIntersectionVertex*> solutions_;
  std::vector<KyrSubdBoundingVertex*> holders_;
  std::vector<KyrSubdEdge*> edges_;
};

}  // namespace

TEST_P(KyrSubdEdgeValidate, SolutionsThatOnlyRepeatTheCommonExtremity_AreRemoved) {
  const ValidateRow& row = GetParam();
  auto* edge = Between<KyrSubdEdge>(kA, kB);
  auto* intersection = Between<KyrSubdIntersectionEdge>(row.intersectionStart, row.intersectionFar);
  KyrSubdIntersectionVertex* solution = Solution(row.mixed, row.holder, row.twinHolder);
  KyrSubdIntersectionVertex* twin = solutions_.back();
  KyrSubdArrayOccurenceP results;
  results.Add(solution);
  std::string met = "?";
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  const int level = row.older ? KyrOrxVersionLevel_Projection_DontRemoveOtherExtremity - 1 : -1;
  RunInConfiguredSession(
      [&] {
        met = NotYetBuiltMember([&] {
          answer = edge->IntersectionIsValidatedByIntersectionEdge(intersection, results);
        });
      },
      level);
  if (row.removed) {
    EXPECT_EQ(met, "");
    EXPECT_EQ(results.GetCount(), 0);
    Destroyed({solution, twin});
  } else {
    EXPECT_EQ(met, "");
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results[0], solution);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdEdgeValidate,
    ::testing::Values(
        ValidateRow{"NoCommonExtremity", kC, kD, KyrSubdBooleanFalse, kA, kA, false, false},
        ValidateRow{"MixedAtTheCommonVertexStays", kA, kC, KyrSubdBooleanTrue, kA, kA, false,
                    false},
        ValidateRow{"BothSharedHeldAtTheCommonVertex", kA, kB, KyrSubdBooleanFalse, kA, kD, false,
                    true},
        ValidateRow{"BothSharedTwinAtTheOtherCommonVertex", kA, kB, KyrSubdBooleanFalse, kD, kB,
                    false, true},
        ValidateRow{"BothSharedOlderLevel", kA, kB, KyrSubdBooleanFalse, kB, kD, true, true},
        ValidateRow{"OneSharedTwinAtAFarVertexStays", kA, kC, KyrSubdBooleanFalse, kA, kC, false,
                    false},
        ValidateRow{"OneSharedTwinAtAFarVertexOlderLevel", kA, kC, KyrSubdBooleanFalse, kA, kC,
                    true, true},
        ValidateRow{"OneSharedTwinElsewhere", kA, kC, KyrSubdBooleanFalse, kA, kD, false, true},
        ValidateRow{"OneSharedHeldElsewhere", kA, kC, KyrSubdBooleanFalse, kD, kD, false, false}),
    [](const ::testing::TestParamInfo<ValidateRow>& info) { return info.param.name; });

TEST_F(KyrSubdEdgeValidate, WithoutCommonExtremity_AnEmptyArrayIsNotValid) {
  auto* edge = Between<KyrSubdEdge>(kA, kB);
  auto* intersection = Between<KyrSubdIntersectionEdge>(kC, kD);
  KyrSubdArrayOccurenceP results;
  RunInConfiguredSession([&] {
    EXPECT_EQ(edge->IntersectionIsValidatedByIntersectionEdge(intersection, results),
              KyrSubdBooleanFalse);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two consecutive mixed solutions held at one and the same model vertex both leave the array;
// mixed solutions at two model vertices stay.
TEST_F(KyrSubdEdgeValidate, CoincidentMixedSolutions_BothLeave) {
  KyrSubdArrayOccurenceP apart;
  apart.Add(Solution(KyrSubdBooleanTrue, kA, kA));
  apart.Add(Solution(KyrSubdBooleanTrue, kB, kB));
  EXPECT_EQ(KyrSubdEdgeRemoveCoincidentMixedSolutions(apart), KyrSubdBooleanTrue);
  EXPECT_EQ(apart.GetCount(), 2);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrSubdArrayOccurenceP coincident;
  KyrSubdIntersectionVertex* first = Solution(KyrSubdBooleanTrue, kA, kA);
  KyrSubdIntersectionVertex* firstTwin = solutions_.back();
  KyrSubdIntersectionVertex* second = Solution(KyrSubdBooleanTrue, kA, kA);
  KyrSubdIntersectionVertex* secondTwin = solutions_.back();
  KyrSubdIntersectionVertex* plain = Solution(KyrSubdBooleanFalse, kA, kA);
  coincident.Add(first);
  coincident.Add(second);
  coincident.Add(plain);
  EXPECT_EQ(NotYetBuiltMember([&] { KyrSubdEdgeRemoveCoincidentMixedSolutions(coincident); }), "");
  Destroyed({first, firstTwin, second, secondTwin});
  ASSERT_EQ(coincident.GetCount(), 1);
  EXPECT_EQ(coincident[0], plain);
}

// The check of the forced homogenisation changes nothing and never validates; with one result at
// a common extremity that result must be live.
TEST_F(KyrSubdEdgeValidate, ForcedHomogenisationCheck_NeverValidates) {
  auto* edge = Between<KyrSubdEdge>(kA, kB);
  auto* intersection = Between<KyrSubdIntersectionEdge>(kA, kC);
  KyrSubdIntersectionVertex* solution = Solution(KyrSubdBooleanFalse, kA, kC);
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(KyrSubdTest::CodeOf([&] {
              edge->IntersectionIsValidatedByIntersectionEdgeOreille(intersection, nullptr);
            }),
            0x2000du);
  results.Add(solution);
  EXPECT_EQ(edge->IntersectionIsValidatedByIntersectionEdgeOreille(intersection, &results),
            KyrSubdBooleanFalse);
  ASSERT_EQ(results.GetCount(), 1);
  solution->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(KyrSubdTest::CodeOf([&] {
              edge->IntersectionIsValidatedByIntersectionEdgeOreille(intersection, &results);
            }),
            0x2000du);
  solution->SetCollectorMark(KyrSubdOccurence::kLiveMark);
}

// A confused edge found with an intersection edge that shares an extremity with the edge is an
// artefact of that extremity when one of its limits lies at it on both sides (the edge's vertex
// there, the intersection edge's vertex there with the same model vertex) and the other limit
// lies within the resolution of it: it is removed with its partner. A far limit, or a partner
// that does not lie at the common extremity, keeps it.
TEST_F(KyrSubdEdgeValidate, ConfusionOfTheCommonExtremityOnly_IsRemoved) {
  // Which limit lies at the common vertex; the model vertex of the other limit; whether the
  // partner's matching limit lies at the intersection edge's common vertex.
  struct Row {
    const char* name;
    bool startAtCommon;
    Corner otherClass;
    bool partnerAtCommon;
    bool removed;
  } rows[] = {{"start at the common vertex, end on it too", true, kA, true, true},
              {"end at the common vertex, start on it too", false, kA, true, true},
              {"other limit far away", true, kD, true, false},
              {"partner elsewhere", true, kA, false, false}};
  // The distance between model vertices is read on their macro points.
  for (Corner corner : {kA, kD}) {
    auto* macro = static_cast<KyrMacroPoint*>(vertices_[corner]->GetPoint());
    ASSERT_NE(macro, nullptr);
    macro->AddPoint(factory_.CreateCartesianPoint(corner == kA ? KyrMathPoint(0, 0, 0)
                                                               : KyrMathPoint(0, 0, 10)));
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    auto* edge = Between<KyrSubdEdge>(kA, kB);
    auto* intersection = Between<KyrSubdIntersectionEdge>(kA, kC);
    auto* k = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, KyrSubdBooleanTrue);
    auto* partner = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, KyrSubdBooleanTrue);
    k->LinkConfusedEdge(partner, KyrSubdBooleanTrue);
    KyrSubdIntersectionVertex* atCommon = k->GetExtremityLimit(row.startAtCommon ? 1 : -1);
    KyrSubdIntersectionVertex* other = k->GetExtremityLimit(row.startAtCommon ? -1 : 1);
    KyrSubdIntersectionVertex* partnerAtCommon =
        partner->GetExtremityLimit(row.startAtCommon ? 1 : -1);
    KyrSubdIntersectionVertex* partnerOther =
        partner->GetExtremityLimit(row.startAtCommon ? -1 : 1);
    holders_.push_back(On(kD));
    holders_.push_back(On(kD));
    holders_.push_back(On(kD));
    atCommon->SetContainer(edge->GetStart());
    other->SetContainer(holders_[holders_.size() - 3]);
    partnerAtCommon->SetContainer(row.partnerAtCommon ? intersection->GetStart()
                                                      : holders_[holders_.size() - 2]);
    partnerOther->SetContainer(holders_.back());
    atCommon->SetClass(vertices_[kA]);
    other->SetClass(vertices_[row.otherClass]);
    partnerAtCommon->SetClass(vertices_[kA]);
    partnerOther->SetClass(vertices_[row.otherClass]);
    KyrSubdArrayOccurenceP results;
    results.Add(k);
    std::string met = "?";
    RunInConfiguredSession([&] {
      met = NotYetBuiltMember(
          [&] { edge->IntersectionIsValidatedByIntersectionEdge(intersection, results); });
    });
    EXPECT_EQ(met, "");
    EXPECT_EQ(results.GetCount(), row.removed ? 0 : 1);
    for (KyrSubdIntersectionVertex* v : {atCommon, other, partnerAtCommon, partnerOther}) {
      v->SetContainer(nullptr);
      v->SetClass(nullptr);
    }
    if (!row.removed) {
      k->Destroy(nullptr);
      Release(k);
    } else {
      // The removal destroyed the confused edges while their limits' vertices were still held;
      // the vertices, free now, go.
      for (KyrSubdIntersectionVertex* v : {atCommon, other, partnerAtCommon, partnerOther}) {
        v->Isolate();
        Release(v);
      }
    }
  }
}
