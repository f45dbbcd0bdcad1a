// The confused edge built for a lay-down interval: the coupling of the second edge's ends along
// the second edge, marked on the second edge's face, the interval giving up what it held.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrMacroPoint.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdProjectionData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

using KyrTestModel::SubdCodeOf;

namespace {

// An edge curve that answers a face of its own, as a bounding edge of a face does.
class FacedEdge : public KyrSubdEdgeCurve {
 public:
  using KyrSubdEdgeCurve::KyrSubdEdgeCurve;
  KyrSubdBoundingFace* RetrieveFace() override { return face; }
  KyrSubdBoundingFace* face = nullptr;
};

class KyrSubdLayDownBuildTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
    // The second edge of the intervals is a faced edge over the fixture's line.
    edge_->GetStart()->SetClass(nullptr);
    edge_->GetEnd()->SetClass(nullptr);
    edge_->IsolateAndDelete();
    faced_ = new FacedEdge(pline_, Point(0.0), Point(1.0));
    edge_ = faced_;
    edge_->GetStart()->SetClass(ModelVertex());
    edge_->GetEnd()->SetClass(ModelVertex());
    first_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    first_->GetStart()->SetClass(ModelVertex());
    first_->GetEnd()->SetClass(ModelVertex());
  }
  void TearDown() override {
    first_->GetStart()->SetClass(nullptr);
    first_->GetEnd()->SetClass(nullptr);
    first_->IsolateAndDelete();
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A vertex inside `edge` at `t`, held by a model vertex of its own; the interval that takes
  // it releases it.
  KyrSubdIntersectionVertex* On(KyrSubdEdge* edge, double t) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(t), pline_, 7);
    v->LinkOnEdgeByKind(edge);
    ModelVertex()->LinkOccurence(v);
    return v;
  }
  FacedEdge* faced_ = nullptr;
  KyrSubdEdgeCurve* first_ = nullptr;
};

}  // namespace

// A second edge without a live face, or on a confused face, is refused before anything is built:
// the edge carries no new confusion and the interval keeps its four vertices.
TEST_F(KyrSubdLayDownBuildTest, NoFaceOrAConfusedFace_IsRefusedBeforeBuilding) {
  KyrSubdIntersectionVertex* a = On(first_, 0.3);
  KyrSubdIntersectionVertex* b = On(first_, 0.6);
  KyrSubdIntersectionVertex* c = On(edge_, 0.3);
  KyrSubdIntersectionVertex* d = On(edge_, 0.6);
  auto* interval = new KyrSubdLayDownInterval(a, b, c, d, first_, edge_);
  KyrSubdArrayEdgeP built;
  const int before = edge_->GetIsoDimContentsCount();
  unsigned code = 0;
  InSession([&] {
    KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationUnion;
    code = SubdCodeOf([&] { KyrSubdLayDownInterval::BuildConfusedEdge(interval, &built); });
  });
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(built.GetCount(), 0);
  EXPECT_EQ(edge_->GetIsoDimContentsCount(), before);
  EXPECT_EQ(interval->GetFirstStart(), a);
  EXPECT_EQ(interval->GetSecondEnd(), d);
  // The interval's end releases its vertices.
  for (KyrSubdIntersectionVertex* v : {a, b, c, d}) v->GetVqVertex()->RemoveOccurence(v, 0);
  delete interval;
}

// The main road: the built edge runs between the second edge's ends on their model vertices,
// lies on the second edge as a confusion, its one projected confusion takes the interval's
// distance, the face is marked, the built model edge is no junction (neither edge is one) and
// the interval holds nothing any more.
TEST_F(KyrSubdLayDownBuildTest, BuildsTheCouplingAlongTheSecondEdge) {
  KyrTestBrep brep(factory_);
  KyrSubdFaceSurface face;
  faced_->face = &face;
  KyrVqEdge* secondModel = ModelEdge();
  secondModel->SetGeometry(curve_, 1);
  edge_->SetClass(secondModel);
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  first_->SetClass(ModelEdge());
  first_->SetOriVsClass(KyrSubdBooleanTrue);
  KyrSubdIntersectionVertex* a = On(first_, 0.3);
  KyrSubdIntersectionVertex* b = On(first_, 0.6);
  KyrSubdIntersectionVertex* c = On(edge_, 0.3);
  KyrSubdIntersectionVertex* d = On(edge_, 0.6);
  for (KyrSubdIntersectionVertex* v : {a, b, c, d})
    v->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
  auto* interval = new KyrSubdLayDownInterval(a, b, c, d, first_, edge_);
  const int before = edge_->GetIsoDimContentsCount();
  KyrSubdArrayEdgeP built;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_ContainerBody = brep.Body();
    KyrSubdLayDownInterval::BuildConfusedEdge(interval, &built);
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(built.GetCount(), 1);
  KyrSubdIntersectionEdge* coupling = built[0]->CastToIntersectionEdge();
  ASSERT_NE(coupling, nullptr);
  EXPECT_EQ(coupling->GetStart()->GetVqVertex(), c->GetVqVertex());
  EXPECT_EQ(coupling->GetEnd()->GetVqVertex(), d->GetVqVertex());
  EXPECT_GT(edge_->GetIsoDimContentsCount(), before);
  EXPECT_EQ(face.GetIntersected(), 1);
  auto* model = dynamic_cast<KyrVqEdge*>(coupling->GetClass());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetJunctionStatus(), 0);
  EXPECT_EQ(coupling->GetIsCouplingMergedCrv(), KyrSubdBooleanFalse);
  ASSERT_NE(coupling->GetProjectionSources(), nullptr);
  KyrSubdOccurence* join = coupling->GetProjectionSources()->Data()[0]->GetConfusedEdge();
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->CastToConfusedEdge()->GetDistance(), -1.0) << "the interval's distance";
  EXPECT_EQ(interval->GetFirstStart(), nullptr);
  EXPECT_EQ(interval->GetSecondEnd(), nullptr);
  EXPECT_EQ(interval->GetResult(), nullptr);
  delete interval;
}
