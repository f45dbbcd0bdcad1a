// Duplication of frozen model edges when the boolean cuts them: a frozen edge whose uses lie in
// loops that may change gets a modifiable copy, unless one of its uses is cut inside or holds a
// content of another class; a model vertex asks each of its incident edges once.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqEdgeDuplicateIfNecessaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  }
  void TearDown() override {
    for (KyrSubdOccurence* content : lower_) content->GetContainer()->UnlinkLowerDimContent(content, 0);
    for (KyrSubdOccurence* content : iso_) content->GetContainer()->UnlinkIsoDimContent(content, 0);
    for (KyrSubdOccurence* content : lower_) delete content;
    for (KyrSubdOccurence* content : iso_) delete content;
    SetFactory(nullptr);
  }

  KyrSubdEdgeCurve* FirstUse(KyrVqEdge* edge) {
    return edge->GetSubdEdges().GetCount() > 0 ? edge->GetSubdEdges()[0]->CastToEdgeCurve()
                                                : nullptr;
  }
  static void Freeze(KyrOrxObject* object) { object->SetStateBits(KyrOrxObject::kFrozen1); }
  void InSession(const std::function<void()>& work) {
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      work();
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqEdge* model_ = nullptr;
  std::vector<KyrSubdOccurence*> lower_;
  std::vector<KyrSubdOccurence*> iso_;
};

// What the edge and its uses hold decides: a frozen edge of modifiable loops is replaced by a copy
// that takes all its uses; a use cut inside, a content of another class, loops all frozen or an
// edge that is not frozen keep the edge.
struct DuplicateRow {
  const char* name;
  void (*prepare)(KyrVqEdgeDuplicateIfNecessaryTest&, KyrVqEdge*);
  bool frozen;
  bool copied;
  /// Names the row in the test output.
  friend void PrintTo(const DuplicateRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqEdgeDuplicateRowsTest : public KyrVqEdgeDuplicateIfNecessaryTest,
                                   public ::testing::WithParamInterface<DuplicateRow> {
 public:
  void CutInside(KyrVqEdge* edge) {
    auto* cutting = new KyrSubdIntersectionVertex();
    FirstUse(edge)->LinkLowerDimContent(cutting, 0);
    lower_.push_back(cutting);
  }
  void HoldContent(KyrVqEdge* edge, KyrVqCell* cls) {
    auto* content = new KyrSubdTest::OccurrenceOf<KyrSubdOccurence>("lying", 1);
    content->SetClass(cls);
    FirstUse(edge)->LinkIsoDimContent(content, 0);
    iso_.push_back(content);
  }
  void FreezeLoops(KyrVqEdge* edge) {
    for (int i = 0; i < edge->GetSubdEdges().GetCount(); ++i) {
      KyrSubdEdgeCurve* use = edge->GetSubdEdges()[i]->CastToEdgeCurve();
      if (use && use->ReturnLoop()) Freeze(use->ReturnLoop());
    }
  }
  KyrVqEdge* Other() { return brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)); }
};

TEST_P(KyrVqEdgeDuplicateRowsTest, DuplicateIfNecessary) {
  const DuplicateRow& row = GetParam();
  const int uses = model_->GetSubdEdgesCount();
  ASSERT_GT(uses, 0);
  KyrSubdEdgeCurve* use = FirstUse(model_);
  ASSERT_NE(use, nullptr);
  row.prepare(*this, model_);
  if (row.frozen) Freeze(model_);
  model_->GetInterface()->AddRef();  // looked at after a copy took its place
  InSession([&] { model_->DuplicateIfNecessary(); });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrVqEdge* now = use->GetVqEdge();
  ASSERT_NE(now, nullptr);
  if (row.copied) {
    EXPECT_NE(now, model_);
    EXPECT_FALSE(now->IsFrozen());
    EXPECT_EQ(now->GetSubdEdgesCount(), uses);
    EXPECT_EQ(model_->GetSubdEdgesCount(), 0);
  } else {
    EXPECT_EQ(now, model_);
    EXPECT_EQ(model_->GetSubdEdgesCount(), uses);
  }
  model_->GetInterface()->Release();
}

const DuplicateRow kDuplicateRows[] = {
    {"FrozenInModifiableLoops", [](KyrVqEdgeDuplicateIfNecessaryTest&, KyrVqEdge*) {}, true,
     true},
    {"NotFrozen", [](KyrVqEdgeDuplicateIfNecessaryTest&, KyrVqEdge*) {}, false, false},
    {"AUseCutInside",
     [](KyrVqEdgeDuplicateIfNecessaryTest& t, KyrVqEdge* e) {
       static_cast<KyrVqEdgeDuplicateRowsTest&>(t).CutInside(e);
     },
     true, false},
    {"AContentOfAnotherClass",
     [](KyrVqEdgeDuplicateIfNecessaryTest& t, KyrVqEdge* e) {
       auto& rows = static_cast<KyrVqEdgeDuplicateRowsTest&>(t);
       rows.HoldContent(e, rows.Other());
     },
     true, false},
    {"AContentOfItsOwnClass",
     [](KyrVqEdgeDuplicateIfNecessaryTest& t, KyrVqEdge* e) {
       static_cast<KyrVqEdgeDuplicateRowsTest&>(t).HoldContent(e, e);
     },
     true, true},
    {"EveryLoopFrozen",
     [](KyrVqEdgeDuplicateIfNecessaryTest& t, KyrVqEdge* e) {
       static_cast<KyrVqEdgeDuplicateRowsTest&>(t).FreezeLoops(e);
     },
     true, false},
};

INSTANTIATE_TEST_SUITE_P(Edges, KyrVqEdgeDuplicateRowsTest, ::testing::ValuesIn(kDuplicateRows),
                         [](const ::testing::TestParamInfo<DuplicateRow>& info) {
                           return std::string(info.param.name);
                         });

// Outside a subdivision session a frozen edge is a null report and stays.
TEST_F(KyrVqEdgeDuplicateIfNecessaryTest, OutsideASession_NullReportAndNoCopy) {
  KyrSubdEdgeCurve* use = FirstUse(model_);
  ASSERT_NE(use, nullptr);
  Freeze(model_);
  const long reports = KyrOrxnullHooks::Count();
  model_->DuplicateIfNecessary();
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(use->GetVqEdge(), model_);
}

// The cube's corner: its three frozen edges are each replaced once by a copy that keeps the
// corner's bounding vertices; a frozen edge away from the corner is not asked.
TEST_F(KyrVqEdgeDuplicateIfNecessaryTest, IncidentEdges_EachFrozenEdgeAtTheVertexIsCopiedOnce) {
  const KyrMathPoint origin(0, 0, 0);
  std::vector<KyrVqEdge*> incident = {model_, brep_.Edge(origin, KyrMathPoint(0, 1, 0)),
                                      brep_.Edge(origin, KyrMathPoint(0, 0, 1))};
  // The corner is the vertex the first two edges share.
  KyrVqVertex *s0 = nullptr, *e0 = nullptr, *s1 = nullptr, *e1 = nullptr;
  incident[0]->GetVerticesImpl(&s0, &e0);
  incident[1]->GetVerticesImpl(&s1, &e1);
  KyrVqVertex* corner = (s0 == s1 || s0 == e1) ? s0 : e0;
  ASSERT_TRUE(corner == s1 || corner == e1);
  KyrVqEdge* away = brep_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 0));
  Freeze(away);
  std::vector<KyrSubdEdgeCurve*> uses;
  for (KyrVqEdge* edge : incident) {
    ASSERT_NE(FirstUse(edge), nullptr);
    uses.push_back(FirstUse(edge));
    Freeze(edge);
    edge->GetInterface()->AddRef();
  }
  KyrSubdEdgeCurve* awayUse = FirstUse(away);
  ASSERT_NE(awayUse, nullptr);
  const int bounding = corner->GetSubdVerticesCount();
  InSession([&] { corner->DuplicateIncidentEdgesIfNecessary(); });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  std::vector<KyrVqEdge*> copies;
  for (std::size_t i = 0; i < incident.size(); ++i) {
    SCOPED_TRACE(i);
    KyrVqEdge* copy = uses[i]->GetVqEdge();
    EXPECT_NE(copy, incident[i]);
    EXPECT_EQ(incident[i]->GetSubdEdgesCount(), 0);
    for (KyrVqEdge* seen : copies) EXPECT_NE(copy, seen);
    copies.push_back(copy);
  }
  EXPECT_EQ(awayUse->GetVqEdge(), away);
  EXPECT_EQ(corner->GetSubdVerticesCount(), bounding);
  for (KyrVqEdge* edge : incident) edge->GetInterface()->Release();
}

}  // namespace
