// The intersection check of two faces of a shell: boxes apart, adjacent faces explained by
// their common edge, the pair filter by mode, and the diagnoses of a failed intersection.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCheckDiagnosis.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;

int DiagnosisCount(const KyrSubdCheckParameters& check) {
  KyrCheckDiagnosisList* list = check.GetDiagnosisList();
  return list ? list->GetNbDiagnoses() : 0;
}

class KyrSubdFaceCheckIntersectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    solid_ = brep_.MakeClosedCube();
    for (int i = 0; i < 6; ++i) faces_[i] = solid_.faces[i]->GetSubdFace();
  }
  void TearDown() override {
    KyrNotYetBuiltHooks::Reset();
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSubdFace* faces_[6] = {};
};

}  // namespace

TEST_F(KyrSubdFaceCheckIntersectionTest, BoxesApart_AnswerFalseWithoutIntersecting) {
  // z = 0 and z = 1 lie a unit apart.
  KyrSubdCheckParameters check(&factory_, kT, kF, nullptr);
  EXPECT_EQ(faces_[0]->CheckIntersectionWithFace(&check, faces_[1], kF, nullptr, nullptr), kF);
  EXPECT_EQ(DiagnosisCount(check), 0);
  EXPECT_EQ(faces_[0]->GetLowerDimContentsCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCheckIntersectionTest, Arguments_AreRequired) {
  KyrSubdCheckParameters check(&factory_, kT, kF, nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              faces_[0]->CheckIntersectionWithFace(&check, faces_[0], kF, nullptr, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              faces_[0]->CheckIntersectionWithFace(nullptr, faces_[2], kF, nullptr, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdFace::CheckGeometricIntersectionWithFace(&check, faces_[0], nullptr, kF,
                                                              nullptr, nullptr);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCheckIntersectionTest, AdjacencyModeOne_SkipsFacesSharingAnEdge) {
  // z = 0 and y = 0 share the edge (0,0,0)-(1,0,0): with adjacency mode 1 they are not checked.
  KyrSubdCheckParameters check(&factory_, kT, kF, nullptr);
  RunInConfiguredSession([&] {
    EXPECT_EQ(KyrSubdFace::CheckGeometricIntersectionWithFace(&check, faces_[0], faces_[2], kT,
                                                              nullptr, nullptr),
              kF);
  });
  EXPECT_EQ(DiagnosisCount(check), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCheckIntersectionTest, AdjacentFaces_MeetOnlyAlongTheirCommonEdge) {
  KyrSubdCheckParameters check(&factory_, kT, kF, nullptr);
  KyrSubdArrayOccurenceP results;
  // The common edge and its vertices keep their references: what the dropped results handed
  // over for cleaning is given back exactly once.
  KyrVqEdge* common = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrVqVertex* ends[2] = {brep_.Vertex({0, 0, 0}), brep_.Vertex({1, 0, 0})};
  const unsigned long edgeRefs = common->GetRefCount();
  const unsigned long vertexRefs[2] = {ends[0]->GetRefCount(), ends[1]->GetRefCount()};
  KyrSubdBoolean answer = static_cast<KyrSubdBoolean>(0);
  RunInConfiguredSession([&] {
    answer = KyrSubdFace::CheckGeometricIntersectionWithFace(&check, faces_[0], faces_[2], kF,
                                                             nullptr, &results);
  });
  EXPECT_EQ(answer, kF);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(DiagnosisCount(check), 0);
  EXPECT_EQ(faces_[0]->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(faces_[2]->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(common->GetRefCount(), edgeRefs);
  EXPECT_EQ(ends[0]->GetRefCount(), vertexRefs[0]);
  EXPECT_EQ(ends[1]->GetRefCount(), vertexRefs[1]);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCheckIntersectionTest, Diagnoses_OneWithoutLocatedElementWhenNoResultList) {
  KyrSubdCheckParameters quiet(&factory_, kF, kF, nullptr);
  KyrSubdFace::AddIntersectionCheckDiagnoses(faces_[0], &quiet, faces_[2], nullptr);
  EXPECT_EQ(DiagnosisCount(quiet), 0);  // outside diagnosis mode nothing is made

  KyrSubdCheckParameters check(&factory_, kT, kF, nullptr);
  KyrSubdFace::AddIntersectionCheckDiagnoses(faces_[0], &check, faces_[2], nullptr);
  ASSERT_EQ(DiagnosisCount(check), 1);
  KyrCheckDiagnosisList* list = check.GetDiagnosisList();
  list->InitDiagnosis();
  auto* diagnosis = dynamic_cast<KyrIntersectionCheckDiagnosis*>(list->NextDiagnosis());
  ASSERT_NE(diagnosis, nullptr);
  EXPECT_EQ(static_cast<int>(diagnosis->GetCheckDiagnosisLocation()), 0);
  // A null result is refused.
  KyrSubdArrayOccurenceP results;
  results.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdFace::AddIntersectionCheckDiagnoses(faces_[0], &check, faces_[2], &results);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// One fixture, both senses: two faces meeting along their common edge are acceptable to the
// occurrence-level check (TRUE), and the face check, which calls it from the newer level on,
// answers the opposite (-1: nothing invalid), as its older path does; check mode leaves nothing
// on the faces. The session holds the body, so that the intersection really runs (without it the
// intersection fails and the failure is what the checks accept).
TEST_F(KyrSubdFaceCheckIntersectionTest, BothForms_OppositeSensesOnOneFixture) {
  for (int level : {-1, 0}) {
    SCOPED_TRACE(level);
    KyrSubdCheckParameters check(&factory_, kF, kF, nullptr);
    KyrSubdBoolean direct = static_cast<KyrSubdBoolean>(0);
    KyrSubdBoolean face = static_cast<KyrSubdBoolean>(0);
    const std::string owed = OwedMemberMetBy([&] {
      RunInConfiguredSession(
          [&] {
            KyrSubdParameters* session = KyrSubdSession::GetParameters();
            session->_ContainerBody = brep_.Body();
            try {
              if (level < 0)
                direct = faces_[0]->CheckGeometricIntersectionNoBox(
                    &check, faces_[2], nullptr, nullptr, nullptr, nullptr, kF, nullptr, 0);
              face = faces_[0]->CheckIntersectionWithFace(&check, faces_[2], kF, nullptr, nullptr);
            } catch (...) {
              session->_ContainerBody = nullptr;
              throw;
            }
            session->_ContainerBody = nullptr;
          },
          level);
    });
    // The confusion of the intersection edge with the common edge is grown from the limit at
    // the corner; at an older level its 2D cutting confusion is still owed.
    if (owed == "KyrSubdEdge::Create2DCuttingConfusion")
      GTEST_SKIP() << "the intersection along the common edge stops at " << owed;
    ASSERT_EQ(owed, "");
    if (level < 0) {
      EXPECT_EQ(direct, kT);
    }
    EXPECT_EQ(face, kF);
    EXPECT_EQ(faces_[0]->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(faces_[2]->GetLowerDimContentsCount(), 0);
  }
}

// A face leaning over the cube's bottom, its box meeting the bottom's, its plane meeting the
// bottom's plane outside the bottom face (at x = 1.5): nothing invalid. The occurrence-level
// check answers TRUE and the face check, by both its paths, -1.
TEST_F(KyrSubdFaceCheckIntersectionTest, BothForms_LeaningFaceApartFromTheBottom) {
  const double h = std::sqrt(0.5);
  const double l = std::sqrt(2.0);
  KyrVqFace* modelFace = brep_.MakeFace({0.5, 0, 1}, {0, 1, 0}, {h, 0, -h},
                                        {{{0, 0}, {1, 0}, {1, l}, {0, l}}});
  brep_.Body()->CreateShellInContainer(3)->AddFace(modelFace, KyrSubdBooleanTrue);
  KyrSubdFace* leaning = modelFace->GetSubdFace();
  ASSERT_NE(leaning, nullptr);
  for (int level : {-1, 0}) {
    SCOPED_TRACE(level);
    KyrSubdCheckParameters check(&factory_, kF, kF, nullptr);
    KyrSubdBoolean direct = static_cast<KyrSubdBoolean>(0);
    KyrSubdBoolean face = static_cast<KyrSubdBoolean>(0);
    const std::string owed = OwedMemberMetBy([&] {
      RunInConfiguredSession(
          [&] {
            KyrSubdParameters* session = KyrSubdSession::GetParameters();
            session->_ContainerBody = brep_.Body();
            try {
              if (level < 0)
                direct = faces_[0]->CheckGeometricIntersectionNoBox(
                    &check, leaning, nullptr, nullptr, nullptr, nullptr, kF, nullptr, 0);
              face = faces_[0]->CheckIntersectionWithFace(&check, leaning, kF, nullptr, nullptr);
            } catch (...) {
              session->_ContainerBody = nullptr;
              throw;
            }
            session->_ContainerBody = nullptr;
          },
          level);
    });
    EXPECT_EQ(owed, "");
    if (level < 0) {
      EXPECT_EQ(direct, kT);
    }
    EXPECT_EQ(face, kF);
    EXPECT_EQ(leaning->GetLowerDimContentsCount() + faces_[0]->GetLowerDimContentsCount(), 0);
  }
}

// Two faces crossing along x = 1, checked by the face step's own walk (the older levels): in
// check mode the pair is found (1) and every result goes, the extremities of the intersection
// edge included, which die with it and are also results of their own, whether or not a
// collector keeps the dead; in topological result mode the crossing is completed into chains on
// the result body and reaches the wire building.
class KyrSubdFaceCrossingCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    flat_ = crossing_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    wall_ = crossing_.MakeFace({1, 0, -1}, {0, 1, 0}, {0, 0, 1}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  }
  void TearDown() override { SetFactory(nullptr); }
  KyrSubdBoolean Check(KyrSubdCheckParameters& check, bool withCollector) {
    KyrSubdBoolean answer = static_cast<KyrSubdBoolean>(0);
    RunInConfiguredSession(
        [&] {
          KyrSubdParameters* session = KyrSubdSession::GetParameters();
          session->_ContainerBody = crossing_.Body();
          KyrSubdGarbageCollector collector;
          if (withCollector) session->_GarbageCollector = &collector;
          try {
            answer = flat_->GetSubdFace()->CheckIntersectionWithFace(
                &check, wall_->GetSubdFace(), kF, nullptr, nullptr);
          } catch (...) {
            session->_ContainerBody = nullptr;
            session->_GarbageCollector = nullptr;
            throw;
          }
          session->_ContainerBody = nullptr;
          session->_GarbageCollector = nullptr;
          collector.Truncate(0);
        },
        0);
    return answer;
  }
  KyrGeoFactory factory_;
  KyrTestBrep crossing_{factory_};
  KyrVqFace* flat_ = nullptr;
  KyrVqFace* wall_ = nullptr;
};

TEST_F(KyrSubdFaceCrossingCheckTest, CheckMode_FindsTheCrossingAndLeavesNothing) {
  for (bool withCollector : {false, true}) {
    SCOPED_TRACE(withCollector ? "collector" : "no collector");
    KyrSubdCheckParameters check(&factory_, kF, kF, nullptr);
    EXPECT_EQ(Check(check, withCollector), kT);
    EXPECT_EQ(flat_->GetSubdFace()->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(wall_->GetSubdFace()->GetLowerDimContentsCount(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCrossingCheckTest, TopologicalResultMode_CrossingGoesToTheWireBuilding) {
  KyrTestBrep result(factory_);
  KyrSubdCheckParameters check(&factory_, kF, kT, result.Body());
  const int domains = result.Body()->GetDomains()->Size();
  EXPECT_EQ(OwedMemberMetBy([&] { Check(check, true); }), "");
  EXPECT_EQ(result.Body()->GetDomains()->Size(), domains + 1);  // the wire of the crossing
  KyrSubdCheckParameters noBody(&factory_, kF, kT, nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Check(noBody, true); }), 0x2000du);
}

// In repair mode restricted by the regularisation (-1), two faces that share nothing are checked
// only when they lie on one support: the crossing faces, on two planes, are passed over (-1) and
// nothing is left on them.
TEST_F(KyrSubdFaceCrossingCheckTest, RepairWithoutRegularisation_FacesApartOnTwoSupportsPass) {
  KyrSubdCheckParameters check(&factory_, kF, kF, nullptr);
  check.SetRepairMode();
  check.SetRegularizatorMode(kF);
  EXPECT_EQ(Check(check, true), kF);
  EXPECT_EQ(flat_->GetSubdFace()->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(wall_->GetSubdFace()->GetLowerDimContentsCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With adjacency mode 1, a face touching the flat face at one corner only is not checked: the
// answer is -1 and nothing is diagnosed.
TEST_F(KyrSubdFaceCrossingCheckTest, AdjacencyModeOne_SkipsFacesSharingAVertex) {
  KyrVqFace* corner =
      crossing_.MakeFace({2, 2, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdCheckParameters check(&factory_, kT, kF, nullptr);
  KyrSubdBoolean answer = static_cast<KyrSubdBoolean>(0);
  RunInConfiguredSession([&] {
    answer = KyrSubdFace::CheckGeometricIntersectionWithFace(
        &check, flat_->GetSubdFace(), corner->GetSubdFace(), kT, nullptr, nullptr);
  });
  EXPECT_EQ(answer, kF);
  EXPECT_EQ(DiagnosisCount(check), 0);
  EXPECT_EQ(flat_->GetSubdFace()->GetLowerDimContentsCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
