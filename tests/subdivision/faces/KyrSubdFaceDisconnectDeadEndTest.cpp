// The dangling ends of a face's decomposition graph: whether an edge curve left dangling is a
// dead end that separates nothing, whether a dangling bar may therefore be destroyed, and the
// scar closing that is tried first at a dangling connector.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdPosition IN = KyrSubdPositionIn;
constexpr KyrSubdPosition OUT = KyrSubdPositionOut;
constexpr KyrSubdPosition UNKNOWN = KyrSubdPositionUnknown;
constexpr KyrSubdPosition BOUNDARY = KyrSubdPositionBoundary;

class KyrSubdFaceDisconnectDeadEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    edges_ = EdgesOf(cube_.faces[0]);
    ASSERT_EQ(edges_.size(), 4u);
    edge_ = edges_[0];
    twin_ = Across(edge_);
    ASSERT_NE(twin_, nullptr);
    edge_->BecomeTwin(1);
    twin_->BecomeTwin(1);
    edge_->LinkTwin(twin_);
    edge_->SetInter(&inter_);
    twin_->SetInter(&inter_);
    // The cutting lies in the bottom face, whose shell the volume's engine side federates: the
    // 3D disconnector the positions are read against.
    cube_.faces[0]->GetSubdFace()->LinkLowerDimContent(&inter_, 0);
    cube_.shells[0]->SetFederator(cube_.volumes[0]->GetSubdVolume());
  }
  void TearDown() override {
    cube_.shells[0]->SetFederator(nullptr);
    cube_.faces[0]->GetSubdFace()->UnlinkLowerDimContent(&inter_, 0);
    edge_->SetInter(nullptr);
    twin_->SetInter(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }

  /// The engine edge curves of the outer loop of `face`, in loop order.
  static std::vector<KyrSubdEdgeCurve*> EdgesOf(KyrVqFace* face) {
    std::vector<KyrSubdEdgeCurve*> edges;
    KyrVqLoop* loop = KyrTestBrep::Loops(face).at(0);
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e;) {
      edges.push_back(e->CastToEdgeCurve());
      e = loop->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
    return edges;
  }
  /// The edge curve of another face on the model edge of `edge`.
  KyrSubdEdgeCurve* Across(KyrSubdEdgeCurve* edge) {
    for (KyrVqFace* face : cube_.faces)
      for (KyrSubdEdgeCurve* other : EdgesOf(face))
        if (other != edge && other->GetVqEdge() == edge->GetVqEdge()) return other;
    return nullptr;
  }
  KyrSubdBoolean DeadEnd(KyrSubdEdgeCurve* edge) {
    KyrSubdBoolean verdict = KyrSubdBooleanUnset;
    edge->DeadEndCriteria(verdict);
    return verdict;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrSubdEdgeCurve*> edges_;
  KyrSubdEdgeCurve* edge_ = nullptr;
  KyrSubdEdgeCurve* twin_ = nullptr;
  KyrSubdIntersectionEdge inter_;
};

// Twins on the same side of the disconnector, or one undecided, separate nothing; twins on
// either side do. In a boolean of volumes the pair decides whether its twin data name an
// intersection edge or not (the two edge curves made for a free intersection edge name none);
// elsewhere a pair naming none is no dead end. Without twin data or twin, an edge curve is no
// dead end.
TEST_F(KyrSubdFaceDisconnectDeadEndTest, DeadEndCriteria_TwinsThatAgreeOrAreUndecided) {
  struct Row {
    KyrSubdPosition own, other;
    KyrSubdBoolean deadEnd;
  };
  const Row rows[] = {{IN, IN, KyrSubdBooleanTrue},
                      {IN, OUT, KyrSubdBooleanFalse},
                      {OUT, IN, KyrSubdBooleanFalse},
                      {IN, UNKNOWN, KyrSubdBooleanTrue},
                      {BOUNDARY, OUT, KyrSubdBooleanTrue}};
  const struct {
    const char* name;
    bool named;
    KyrSubdOperation operation;
    bool decides;  // false: no dead end whatever the positions
  } settings[] = {
      {"an intersection edge named", true, KyrSubdOperationUnset, true},
      {"none named, in a union", false, KyrSubdOperationUnion, true},
      {"none named, in a difference", false, KyrSubdOperationDifference, true},
      {"none named, in a lay-down of wires", false, KyrSubdOperationPosage, false},
      {"none named, no operation", false, KyrSubdOperationUnset, false},
  };
  for (const auto& setting : settings) {
    SCOPED_TRACE(setting.name);
    edge_->SetInter(setting.named ? &inter_ : nullptr);
    twin_->SetInter(setting.named ? &inter_ : nullptr);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = setting.operation;
      for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.own << " " << row.other);
        edge_->SetPositionVs3DDisconnector(row.own);
        twin_->SetPositionVs3DDisconnector(row.other);
        const KyrSubdBoolean expected = setting.decides ? row.deadEnd : KyrSubdBooleanFalse;
        EXPECT_EQ(DeadEnd(edge_), expected);
        EXPECT_EQ(DeadEnd(twin_), expected);
      }
    });
  }
  edge_->SetInter(&inter_);
  twin_->SetInter(&inter_);
  EXPECT_EQ(DeadEnd(edges_[1]), KyrSubdBooleanFalse) << "no twin data";
  edges_[1]->BecomeTwin(1);
  edges_[1]->SetPositionVs3DDisconnector(IN);
  EXPECT_EQ(DeadEnd(edges_[1]), KyrSubdBooleanFalse) << "twin data without twin";
}

// A dangling bar may go exactly when its edge is a dead end; a bar without edge is broken.
TEST_F(KyrSubdFaceDisconnectDeadEndTest, IsDestroyableImpasse_FollowsTheDeadEndOfItsEdges) {
  KyrSubdBar bar;
  bar.SetEdge(edge_, 1);
  edge_->SetPositionVs3DDisconnector(IN);
  twin_->SetPositionVs3DDisconnector(IN);
  EXPECT_EQ(bar.IsDestroyableImpasse(), 1);
  twin_->SetPositionVs3DDisconnector(OUT);
  EXPECT_EQ(bar.IsDestroyableImpasse(), -1);
  edge_->GetVqEdge()->UnlinkGraphObject(&bar);

  KyrSubdBar empty;
  EXPECT_EQ(CodeOf([&] { empty.IsDestroyableImpasse(); }), kAbort);
}

// Without a current shell nothing is tried and the outputs stay as they were; with one, a
// vertex without missing intersections closes nothing, with the outputs cleared; a missing
// connector is a broken state.
TEST_F(KyrSubdFaceDisconnectDeadEndTest, CloseScarAtConnector_NothingToCloseOnto) {
  KyrSubdFace* face = cube_.faces[0]->GetSubdFace();
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  auto* connector = new KyrSubdConnector;
  vertex->LinkGraphObject(connector, 0);
  KyrSubdBar bar;
  KyrSubdEdge* closing = edge_;
  KyrSubdBar* split = &bar;
  KyrVqVertex* reached = vertex;
  int answer = 0;
  unsigned missing = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    answer = face->CloseScarAtConnector(connector, &bar, closing, split, reached);
    EXPECT_EQ(closing, edge_);
    EXPECT_EQ(split, &bar);
    EXPECT_EQ(reached, vertex);
    parameters->_CurrentShell = cube_.shells[0];
    EXPECT_EQ(face->CloseScarAtConnector(connector, &bar, closing, split, reached), -1);
    missing = CodeOf([&] { face->CloseScarAtConnector(nullptr, &bar, closing, split, reached); });
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(closing, nullptr);
  EXPECT_EQ(split, nullptr);
  EXPECT_EQ(reached, nullptr);
  EXPECT_EQ(missing, kAbort);
  connector->Isolate();
  delete connector;
}

}  // namespace
