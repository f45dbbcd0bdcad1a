// Edge and wire objects on solids that have what a box lacks: a concave edge (an L-shaped
// block), a smooth edge (a box whose top is split in two coplanar faces), a free border (an
// open shell) and an edge of four faces (two boxes touching along an edge).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecWir.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOperator.h"
#include "KyrTopExtrudeRecog.h"
#include "KyrTopExtrudeRecogImp.h"

namespace {

using Loop = std::vector<std::pair<double, double>>;

std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

class KyrTopRecEdgesAndWiresTest : public KyrTestRecognitionObjects {
 protected:
  // The edge shared by faces `a` and `b` of `recFaces_`.
  KyrTopRecEdg* Shared(int a, int b) {
    KyrListPtrOf<KyrTopRecEdg> edges;
    recFaces_[static_cast<size_t>(a)]->GetEdges(edges, 0);
    for (KyrTopRecEdg* edge : edges)
      if (edge->IsBoundedBy(recFaces_[static_cast<size_t>(b)])) return edge;
    return nullptr;
  }
  // The L-shaped block: the profile (0,0) (4,0) (4,1) (1,1) (1,3) (0,3) of the plane xz swept
  // from y = 0 to y = 2. Faces: 0 y = 0, 1 y = 2, 2 z = 0, 3 x = 4, 4 the step z = 1, 5 the
  // inner wall x = 1, 6 z = 3, 7 x = 0; the step and the inner wall meet at a concave edge.
  void MakeLBlock() {
    TakeEnclosed({brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}}),
                  brep_.MakeFace({0, 2, 0}, kZ, kX, {{{3, 0}, {3, 1}, {1, 1}, {1, 4}, {0, 4}, {0, 0}}}),
                  brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
                  brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}),
                  brep_.MakeFace({1, 0, 1}, kX, kY, {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}),
                  brep_.MakeFace({1, 0, 1}, kY, kZ, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}),
                  brep_.MakeFace({0, 0, 3}, kX, kY, {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}}),
                  brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}})});
    Recognize();
  }
  // The box [0, 4] x [0, 3] x [0, 2] whose top is two faces, x <= 2 and x >= 2. Faces: 0 z = 0,
  // 1 and 2 the top halves, 3 y = 0, 4 y = 3, 5 x = 4, 6 x = 0.
  void MakeSplitTopBox() {
    TakeEnclosed({brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {3, 0}, {3, 4}, {0, 4}}}),
                  brep_.MakeFace({0, 0, 2}, kX, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}),
                  brep_.MakeFace({2, 0, 2}, kX, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}),
                  brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {0, 2}}}),
                  brep_.MakeFace({0, 3, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 2}, {2, 4}, {0, 4}}}),
                  brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}),
                  brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}})});
    Recognize();
  }
};

// The signed angle of an edge: negative on the concave edge, near 0 on the smooth one, a right
// angle on a convex one; each edge is in exactly its own class.
TEST_F(KyrTopRecEdgesAndWiresTest, Angles_ConcaveNegativeSmoothNearZero) {
  MakeLBlock();
  KyrTopRecEdg* concave = Shared(4, 5);
  ASSERT_NE(concave, nullptr);
  EXPECT_TRUE(concave->IsConcave());
  EXPECT_FALSE(concave->IsConvex());
  EXPECT_FALSE(concave->IsSmooth());
  EXPECT_LT(concave->GetAngle(), 0.0);
  EXPECT_NEAR(concave->GetAngle(), -3.14159265358979323846 / 2.0, 1e-9);
  KyrTopRecEdg* convex = Shared(5, 6);
  ASSERT_NE(convex, nullptr);
  EXPECT_TRUE(convex->IsConvex());
  EXPECT_GT(convex->GetAngle(), 0.0);
}

TEST_F(KyrTopRecEdgesAndWiresTest, Angles_SmoothEdgeNearZero) {
  MakeSplitTopBox();
  KyrTopRecEdg* smooth = Shared(1, 2);
  ASSERT_NE(smooth, nullptr);
  EXPECT_TRUE(smooth->IsSmooth());
  EXPECT_FALSE(smooth->IsConvex());
  EXPECT_FALSE(smooth->IsConcave());
  EXPECT_FALSE(smooth->HasUnknownConvexity());
  EXPECT_NEAR(smooth->GetAngle(), 0.0, 1e-9);
}

// The loop of a top half (three convex edges and the smooth one) is a closed ring of kind 5;
// ordering rotates it to begin at the first change of edge class, whichever edge it was given
// first.
struct RingRow {
  const char* name;
  bool smoothGivenFirst;
  bool smoothFirst;  // the ordered ring begins with the smooth edge
};
void PrintTo(const RingRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecRingOrderTest : public KyrTopRecEdgesAndWiresTest,
                               public ::testing::WithParamInterface<RingRow> {};

TEST_P(KyrTopRecRingOrderTest, Order_StartsAtTheFirstChangeOfClass) {
  const RingRow& row = GetParam();
  MakeSplitTopBox();
  KyrTopRecEdg* smooth = Shared(1, 2);
  ASSERT_NE(smooth, nullptr);
  KyrListPtrOf<KyrTopRecEdg> loop;
  recFaces_[1]->GetEdges(loop, 1);
  ASSERT_EQ(loop.Size(), 4);
  KyrListPtrOf<KyrTopRecEdg> given;
  if (row.smoothGivenFirst) given.Append(smooth);
  for (KyrTopRecEdg* edge : loop)
    if (edge != smooth) given.Append(edge);
  if (!row.smoothGivenFirst) given.Append(smooth);
  KyrTopRecWir* ring = container_->GetOrCreateRecWir(given);
  ASSERT_NE(ring, nullptr);
  bool failed = true;
  ring->Order(failed, 0);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(ring->IsClosed());
  EXPECT_EQ(ring->GetEdge(1) == smooth, row.smoothFirst);
  EXPECT_EQ(ring->GetEdge(4) == smooth, !row.smoothFirst);
  EXPECT_EQ(ring->GetConvexityKind(), 5);
  EXPECT_TRUE(ring->IsConvexAndSmooth());
  EXPECT_FALSE(ring->IsAllConvex());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecRingOrderTest,
                         ::testing::Values(RingRow{"ConvexGivenFirst", false, true},
                                           RingRow{"SmoothGivenFirst", true, false}),
                         [](const ::testing::TestParamInfo<RingRow>& info) {
                           return info.param.name;
                         });

// The open shell (the unit cube without its face x = 1): an edge around the missing face has
// one face, its angles are 0, it is smooth and neither convex nor concave; asking its second
// face reports the free-border warning, which without an operator taking warnings is raised.
// A wire of a face beside the hole mixes convex edges and one free border: kind 5.
TEST_F(KyrTopRecEdgesAndWiresTest, FreeBorder_OneFaceNoAngle) {
  KyrVqShell* open = brep_.MakeOpenShell();
  shell_ = static_cast<KyrShell*>(open->GetInterface());
  for (KyrVqFace* face : brep_.Faces()) faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
  ASSERT_EQ(faces_.size(), 5u);
  Recognize();
  // Face 0 is z = 0; its edge x = 1 borders the missing face.
  KyrListPtrOf<KyrTopRecEdg> loop;
  recFaces_[0]->GetEdges(loop, 1);
  ASSERT_EQ(loop.Size(), 4);
  KyrTopRecEdg* border = nullptr;
  for (KyrTopRecEdg* edge : loop)
    if (edge->IsFreeBorder()) border = edge;
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->GetNbFaces(), 1);
  EXPECT_EQ(border->GetFace(1), recFaces_[0]);
  EXPECT_EQ(border->GetAngle(), 0.0);
  EXPECT_EQ(border->GetMinAngle(), 0.0);
  EXPECT_EQ(border->GetMaxAngle(), 0.0);
  EXPECT_FALSE(border->IsConstantAngle());
  EXPECT_TRUE(border->IsSmooth());
  EXPECT_FALSE(border->IsConvex());
  EXPECT_FALSE(border->IsConcave());
  EXPECT_FALSE(border->HasUnknownConvexity());
  EXPECT_EQ(border->GetOtherFace(recFaces_[0]), nullptr);
  EXPECT_EQ(MessageOf([&] { border->GetFace(3); }), "TopOpIntInvalidInput");
  EXPECT_EQ(MessageOf([&] { border->GetFace(0); }), "TopOpIntInvalidInput");
  EXPECT_EQ(MessageOf([&] { border->GetFace(2); }), "TopOpInExtrusionRecognition_WNG_8741")
      << "no operator takes the warning: it is raised";

  // An operator in warning mode takes the warning, and the missing face is null.
  KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  ASSERT_NE(op, nullptr);
  op->SetWarningMode(kKyrOrxWarningOn);
  container_->SetOperator(op->GetImp());
  EXPECT_EQ(border->GetFace(2), nullptr);
  KyrListPtrKyrOrxDiagnosis warnings;
  op->GetImp()->GetLocalWarningDiagnosis(warnings);
  ASSERT_EQ(warnings.Size(), 1);
  EXPECT_EQ(warnings[1]->GetMessageId(), "TopOpInExtrusionRecognition_WNG_8741");
  for (KyrOrxDiagnosis* warning : warnings) warning->Release();  // the references were moved

  KyrTopRecWir* wire = container_->GetOrCreateRecWir(loop);
  bool failed = true;
  wire->Order(failed, 0);
  ASSERT_FALSE(failed);
  EXPECT_EQ(wire->GetConvexityKind(), 5);
  delete op;
}

// Two unit boxes touching along the edge x = 1, y = 1 in one shell: that edge has four faces.
// Without the non-manifold mode the third face is refused; with it, the edge and all four of
// its faces are rejected and the other faces are not.
struct NonManifoldRow {
  const char* name;
  int mode;
  const char* message;
};
void PrintTo(const NonManifoldRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecNonManifoldTest : public KyrTopRecEdgesAndWiresTest,
                                 public ::testing::WithParamInterface<NonManifoldRow> {};

TEST_P(KyrTopRecNonManifoldTest, ThirdFace_RefusedOrRejected) {
  const NonManifoldRow& row = GetParam();
  std::vector<KyrVqFace*> faces;
  for (const auto& [lo, hi] : {std::pair<KyrMathPoint, KyrMathPoint>{{0, 0, 0}, {1, 1, 1}},
                               std::pair<KyrMathPoint, KyrMathPoint>{{1, 1, 0}, {2, 2, 1}}}) {
    faces.push_back(brep_.MakeFace(lo, kY, kX, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces.push_back(brep_.MakeFace(lo + kZ, kX, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces.push_back(brep_.MakeFace(lo, kX, kZ, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces.push_back(brep_.MakeFace(lo + kY, kZ, kX, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces.push_back(brep_.MakeFace(lo, kZ, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces.push_back(brep_.MakeFace(lo + kX, kY, kZ, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  }
  TakeEnclosed(faces);
  container_ = new KyrTopRecContainer(&factory_, &data_, brep_.BodyItf(), shell_);
  context_ = new KyrTopRecContext(configuration_);
  context_->SetContainer(container_);
  context_->SetNMFMode(row.mode);
  container_->SetContext(context_);
  std::string message;
  for (KyrFace* face : faces_) {
    KyrTopRecFac* object = container_->GetOrCreateRecFac(face);
    recFaces_.push_back(object);
    message = MessageOf([&] { object->Complete(); });
    if (!message.empty()) break;
  }
  EXPECT_EQ(message, row.message);
  if (row.mode != 1) return;
  ASSERT_EQ(recFaces_.size(), 12u);
  // The faces on the touching edge: x = 1 (5) and y = 1 (3) of the first box, y = 1 (8) and
  // x = 1 (10) of the second.
  for (int i = 0; i < 12; ++i) {
    const bool onEdge = i == 3 || i == 5 || i == 8 || i == 10;
    EXPECT_EQ(recFaces_[static_cast<size_t>(i)]->IsRejected(), onEdge) << i;
  }
  KyrTopRecEdg* touching = Shared(3, 5);
  ASSERT_NE(touching, nullptr);
  EXPECT_TRUE(touching->IsRejected());
  EXPECT_EQ(touching->GetNbFaces(), 4);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecNonManifoldTest,
                         ::testing::Values(NonManifoldRow{"ManifoldMode", 0, "TopOpIntInvalidInput"},
                                           NonManifoldRow{"NonManifoldMode", 1, ""}),
                         [](const ::testing::TestParamInfo<NonManifoldRow>& info) {
                           return info.param.name;
                         });

}  // namespace
