// Two faces whose supports meet within both faces at a single point: the point solution becomes
// a pair of twin intersection vertices, one on each support.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestModel.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

class KyrSubdFacePointSolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // The unit square of z = 0, and a square upright on the plane x + y = 2 around (1, 1, 0):
    // the two planes cross on a line that leaves the first square at its corner (1, 1, 0).
    a_ = brep_
             .MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
             ->GetSubdFace();
    const double h = 0.5 * std::sqrt(2.0);
    b_ = brep_
             .MakeFace(KyrMathPoint(1, 1, 0), KyrMathVector(-h, h, 0), KyrMathVector(0, 0, 1),
                       {{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}})
             ->GetSubdFace();
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  template <class Body>
  void InSession(Body body) {
    // Below the level that looks for the extrusion case: these faces belong to no shell.
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_SameSurface_RelimitationOptimisation",
                               KyrOrxVersionLevel_Boolean_Perfo - 1);
    {
      KyrSubdSession session(KyrSubdBooleanTrue, 0);
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep_.Body();
      body();
      session.SubdCleaner(nullptr);
    }
    configuration->Release();
  }

  /// Checks one vertex of the pair: on `support` at the corner, its record naming `other`.
  static void ExpectOnCorner(KyrSubdIntersectionVertex* vertex, KyrSurface* support,
                             KyrSubdFace* other) {
    ASSERT_NE(vertex, nullptr);
    KyrMathPoint point;
    ASSERT_EQ(vertex->ComputeMathPoint(point), nullptr);
    EXPECT_NEAR(point.DistanceTo(KyrMathPoint(1, 1, 0)), 0.0, 1e-9);
    auto* onSurface = dynamic_cast<KyrPointOnSurface*>(vertex->GetSupportPoint());
    ASSERT_NE(onSurface, nullptr);
    EXPECT_EQ(onSurface->GetSurface(), support);
    ASSERT_NE(vertex->GetPointOnFace(), nullptr);
    EXPECT_EQ(vertex->GetPointOnFace()->GetFace(), other);
    EXPECT_EQ(vertex->IsPointSolution(), KyrSubdBooleanTrue);
    EXPECT_EQ(vertex->GetTopoStatus(), 1);
    EXPECT_EQ(vertex->GetContainerDimension(), 2);
    for (int position : {vertex->GetBeforeBefore(), vertex->GetBeforeAfter(),
                         vertex->GetAfterBefore(), vertex->GetAfterAfter()})
      EXPECT_EQ(position, 4);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdFace* a_ = nullptr;
  KyrSubdFace* b_ = nullptr;
};

TEST_F(KyrSubdFacePointSolutionTest, IsIntersectedByFace_AnswersTheTwinOnBsSupport) {
  KyrSubdArrayOccurenceP results;
  InSession([&] {
    a_->IsIntersectedByFace(b_, results);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(results.GetCount(), 1);
    auto* onB = dynamic_cast<KyrSubdIntersectionVertex*>(results[0]);
    ASSERT_NE(onB, nullptr);
    auto* onA = dynamic_cast<KyrSubdIntersectionVertex*>(onB->GetInterLink());
    ASSERT_NE(onA, nullptr);
    EXPECT_EQ(onA->GetInterLink(), onB);
    ExpectOnCorner(onB, b_->GetSupportSurface(), a_);
    ExpectOnCorner(onA, a_->GetSupportSurface(), b_);
    EXPECT_EQ(a_->GetLower2DimContentsCount(), 0) << "nothing linked into the faces here";
    EXPECT_EQ(b_->GetLower2DimContentsCount(), 0);
  });
}

TEST_F(KyrSubdFacePointSolutionTest, IntersectSupports_LinksEachVertexIntoItsFace) {
  KyrSubdArrayOccurenceP results;
  InSession([&] {
    KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, results);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(results.GetCount(), 0);
    ASSERT_EQ(a_->GetLower2DimContentsCount(), 1);
    ASSERT_EQ(b_->GetLower2DimContentsCount(), 1);
    auto* onA = dynamic_cast<KyrSubdIntersectionVertex*>((*a_->GetLower2DimContents())[0]);
    auto* onB = dynamic_cast<KyrSubdIntersectionVertex*>((*b_->GetLower2DimContents())[0]);
    ASSERT_NE(onA, nullptr);
    ASSERT_NE(onB, nullptr);
    EXPECT_EQ(onA->GetInterLink(), onB);
    ExpectOnCorner(onA, a_->GetSupportSurface(), b_);
    ExpectOnCorner(onB, b_->GetSupportSurface(), a_);
  });
}

// Two vertices of the faces made twins again: each is given the record of the other face only
// when both faces' model cells are frozen (the operands of a boolean), and keeps none otherwise.
TEST_F(KyrSubdFacePointSolutionTest, PairWith_RecordsTheOtherFaceOnlyBetweenFrozenFaces) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen);
    KyrSubdArrayOccurenceP results;
    InSession([&] {
      KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, results);
      // The pair this session made (a face keeps what an earlier session linked into it).
      ASSERT_GE(a_->GetLower2DimContentsCount(), 1);
      auto* onA = dynamic_cast<KyrSubdIntersectionVertex*>(
          (*a_->GetLower2DimContents())[a_->GetLower2DimContentsCount() - 1]);
      auto* onB = dynamic_cast<KyrSubdIntersectionVertex*>(
          (*b_->GetLower2DimContents())[b_->GetLower2DimContentsCount() - 1]);
      ASSERT_NE(onA, nullptr);
      ASSERT_NE(onB, nullptr);
      ASSERT_EQ(onA->GetInterLink(), onB);
      onA->SetInterLink(nullptr);
      onB->SetInterLink(nullptr);
      onA->SetPointOnFace(nullptr);
      onB->SetPointOnFace(nullptr);
      for (KyrSubdFace* face : {a_, b_})
        if (frozen) face->GetClass()->SetStateBits(KyrOrxObject::kFrozen1);
      onA->PairWith(onB);
      for (KyrSubdFace* face : {a_, b_}) face->GetClass()->ClearStateBits(KyrOrxObject::kFrozen1);
      EXPECT_EQ(onA->GetInterLink(), onB);
      EXPECT_TRUE(NoOwedMemberMet());
      if (frozen) {
        ASSERT_NE(onA->GetPointOnFace(), nullptr);
        ASSERT_NE(onB->GetPointOnFace(), nullptr);
        EXPECT_EQ(onA->GetPointOnFace()->GetFace(), b_);
        EXPECT_EQ(onB->GetPointOnFace()->GetFace(), a_);
      } else {
        EXPECT_EQ(onA->GetPointOnFace(), nullptr);
        EXPECT_EQ(onB->GetPointOnFace(), nullptr);
      }
    });
  }
}

// A vertex taken into a confusion hands its place on its face to its twin: a twin without a
// record receives one of the vertex's face at the vertex's surface parameter (code -1); a twin
// with a record keeps it. A missing twin, or the vertex as its own twin, is refused.
TEST_F(KyrSubdFacePointSolutionTest, CopyPointSolutionData_TheTwinReceivesTheVertexsPlace) {
  for (const bool twinHasRecord : {false, true}) {
    SCOPED_TRACE(twinHasRecord ? "the twin has a record" : "the twin has none");
    KyrSubdArrayOccurenceP results;
    InSession([&] {
      KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, results);
      ASSERT_GE(a_->GetLower2DimContentsCount(), 1);
      auto* onA = dynamic_cast<KyrSubdIntersectionVertex*>(
          (*a_->GetLower2DimContents())[a_->GetLower2DimContentsCount() - 1]);
      ASSERT_NE(onA, nullptr);
      auto* onB = dynamic_cast<KyrSubdIntersectionVertex*>(onA->GetInterLink());
      ASSERT_NE(onB, nullptr);
      KyrSubdPointSolutionData* own = onB->GetPointOnFace();
      ASSERT_NE(own, nullptr);
      if (!twinHasRecord) onB->SetPointOnFace(nullptr);
      onA->SetPointOnFace(nullptr);

      KyrSubdIntersectionVertex::CopyPointSolutionData(onB, onA);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(onA->GetPointOnFace(), nullptr) << "the vertex itself receives nothing";
      KyrSubdPointSolutionData* record = onB->GetPointOnFace();
      ASSERT_NE(record, nullptr);
      if (twinHasRecord) {
        EXPECT_EQ(record, own);
      } else {
        EXPECT_EQ(record->GetFace(), a_);
        EXPECT_EQ(record->GetCode(), -1);
        auto* onSurface = dynamic_cast<KyrPointOnSurface*>(onA->GetSupportPoint());
        ASSERT_NE(onSurface, nullptr);
        EXPECT_NEAR(record->GetParameter().GetU(), onSurface->GetSurParam().GetU(), 1e-12);
        EXPECT_NEAR(record->GetParameter().GetV(), onSurface->GetSurParam().GetV(), 1e-12);
      }
      for (KyrSubdIntersectionVertex* twin : {static_cast<KyrSubdIntersectionVertex*>(nullptr), onA})
        EXPECT_EQ(KyrTestModel::SubdCodeOf(
                      [&] { KyrSubdIntersectionVertex::CopyPointSolutionData(twin, onA); }),
                  0x2000du);
    });
  }
}

}  // namespace
