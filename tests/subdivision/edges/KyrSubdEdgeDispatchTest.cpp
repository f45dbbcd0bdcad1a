// The engine edge in the double dispatch of intersections: what a face or a virtual edge made on
// the edge comes back as its twins, in creation order.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// Answers IsIntersectedByEdge with the occurrences it is given, recording who asked.
template <class Base>
class Answering : public Base {
 public:
  using Base::Base;
  void IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) override {
    asker = edge;
    for (KyrSubdOccurence* occurrence : answer) results.Add(occurrence);
  }
  std::vector<KyrSubdOccurence*> answer;
  KyrSubdEdge* asker = nullptr;
};

class KyrSubdEdgeDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    made1_.SetTwin(&twin1_);
    made2_.SetTwin(&twin2_);
    madeIE_.SetInter(&twinIE_);
    madeCE_.SetConfusedEdge(&twinCE_);
  }
  void TearDown() override {
    made1_.SetTwin(nullptr);
    made2_.SetTwin(nullptr);
    madeIE_.SetInter(nullptr);
    madeCE_.SetConfusedEdge(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdBoundingEdge edge_;
  KyrSubdIntersectionVertex made1_, twin1_, made2_, twin2_;
  KyrSubdIntersectionEdge madeIE_, twinIE_;
  KyrSubdConfusedEdge madeCE_, twinCE_;
};

}  // namespace

TEST_F(KyrSubdEdgeDispatch, Face_GivesTheTwinsOfWhatItMadeInCreationOrder) {
  Answering<KyrSubdFace> face;
  face.answer = {&made1_, &madeIE_, &made2_};
  KyrSubdOccurence* already = &edge_;
  KyrSubdArrayOccurenceP results;
  results.Add(already);
  edge_.IsIntersectedByFace(&face, results);
  EXPECT_EQ(face.asker, &edge_);
  ASSERT_EQ(results.GetCount(), 4);
  EXPECT_EQ(results[0], already);
  EXPECT_EQ(results[1], &twin1_);
  EXPECT_EQ(results[2], &twinIE_);
  EXPECT_EQ(results[3], &twin2_);

  // A null face asks nothing; a confused edge is not translated for a face.
  edge_.IsIntersectedByFace(nullptr, results);
  EXPECT_EQ(results.GetCount(), 4);
  face.answer = {&madeCE_};
  EXPECT_EQ(CodeOf([&] { edge_.IsIntersectedByFace(&face, results); }), kAbort);
  face.answer = {nullptr};
  EXPECT_EQ(CodeOf([&] { edge_.IsIntersectedByFace(&face, results); }), kAbort);
  EXPECT_EQ(results.GetCount(), 4);
}

TEST_F(KyrSubdEdgeDispatch, VirtualEdge_GivesTwinsPartnersAndConfusedPartners) {
  Answering<KyrSubdVirtualEdge> virtualEdge(nullptr, nullptr);
  virtualEdge.answer = {&madeCE_, &made1_, &madeIE_};
  KyrSubdArrayOccurenceP results;
  edge_.IsIntersectedByVirtualEdge(&virtualEdge, results);
  EXPECT_EQ(virtualEdge.asker, &edge_);
  ASSERT_EQ(results.GetCount(), 3);
  EXPECT_EQ(results[0], &twinCE_);
  EXPECT_EQ(results[1], &twin1_);
  EXPECT_EQ(results[2], &twinIE_);
  EXPECT_EQ(CodeOf([&] { edge_.IsIntersectedByVirtualEdge(nullptr, results); }), kAbort);
  virtualEdge.answer = {nullptr};
  EXPECT_EQ(CodeOf([&] { edge_.IsIntersectedByVirtualEdge(&virtualEdge, results); }), kAbort);
}

TEST_F(KyrSubdEdgeDispatch, IntersectGeometry_AsksTheOtherWithThisEdge) {
  Answering<KyrSubdFace> face;
  face.answer = {&made1_};
  KyrSubdArrayOccurenceP results;
  edge_.IntersectGeometry(&face, results);
  EXPECT_EQ(face.asker, &edge_);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], &made1_);  // the face's own answer, untranslated
  EXPECT_EQ(CodeOf([&] { edge_.IntersectGeometry(nullptr, results); }), kAbort);
  // A plain face does not intersect edges.
  KyrSubdFace plain;
  EXPECT_EQ(CodeOf([&] { edge_.IntersectGeometry(&plain, results); }), 0x20002u);
}

// An asked occurrence that makes nothing leaves the results as they are, in all three
// operations; a dead occurrence is refused before it is asked.
TEST_F(KyrSubdEdgeDispatch, EmptyAnswersLeaveTheResultsAndADeadOccurrenceIsNotAsked) {
  Answering<KyrSubdFace> face;
  Answering<KyrSubdVirtualEdge> virtualEdge(nullptr, nullptr);
  KyrSubdOccurence* already = &edge_;
  KyrSubdArrayOccurenceP results;
  results.Add(already);
  edge_.IsIntersectedByFace(&face, results);
  edge_.IsIntersectedByVirtualEdge(&virtualEdge, results);
  edge_.IntersectGeometry(&face, results);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], already);

  face.asker = nullptr;
  face.answer = {&made1_};
  face.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { edge_.IntersectGeometry(&face, results); }), kAbort);
  face.SetCollectorMark(KyrSubdOccurence::kLiveMark);
  EXPECT_EQ(face.asker, nullptr);
  EXPECT_EQ(results.GetCount(), 1);
}
