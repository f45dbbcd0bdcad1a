// The fillet test of the face analyzer on the declarative representation: a face held by a bone
// fillet or by a joint fillet of the live body, with the faces they rest on. The fixture is the
// closed unit cube; the bones and joints are laid on its faces.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrDistanceHVertex.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrLiveBodyOrx.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrWeekVersioning.h"
#include "live/KyrCellManifold.h"

namespace {
constexpr long kOk = 0;
constexpr long kFail = static_cast<long>(0x80004005L);

enum CubeFace { kBottom, kTop, kFront, kBack, kLeft, kRight };

class KyrFaceAnalyzerDeclarativeFilletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    KyrTestBrep::Solid cube = brep_.MakeClosedCube();
    for (int i = 0; i < 6; ++i) {
      faces_[i] = static_cast<KyrFace*>(cube.faces[i]->GetInterface());
      tags_[i] = cube.faces[i]->GetTag();
    }
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(faces_[i]);
      manifolds_[i] = live_->CreateCellManifold(cells);
      ASSERT_NE(manifolds_[i], nullptr);
    }
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrListPtrKyrCellManifold Manifolds(std::initializer_list<CubeFace> faces) const {
    KyrListPtrKyrCellManifold list;
    for (CubeFace f : faces) list.Append(manifolds_[f]);
    return list;
  }
  // A bone fillet on `face` of `radius`, resting on `side0` and `side1`.
  KyrBoneFillet* Bone(CubeFace face, double radius, std::initializer_list<CubeFace> side0,
                      std::initializer_list<CubeFace> side1) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    EXPECT_NE(bone, nullptr);
    KyrListPtrKyrCellManifold cells = Manifolds({face});
    KyrListPtrKyrCellManifold contexts[2] = {Manifolds(side0), Manifolds(side1)};
    bone->Init(cells, contexts, radius);
    return bone;
  }
  // A joint fillet on `cells` whose bone contexts are `bones`, one group each, resting on the
  // support contexts `rests` (side 0).
  KyrJointFillet* Joint(KyrListPtrKyrCellManifold cells, const std::vector<CubeFace>& bones,
                        const std::vector<CubeFace>& rests = {}) {
    KyrJointFillet* joint = live_->CreateJointFillet();
    EXPECT_NE(joint, nullptr);
    KyrListPtrKyrCellManifold contexts;
    KyrRawCollint sides;
    for (CubeFace bone : bones) {
      contexts.Append(manifolds_[bone]);
      sides.Append(contexts.Size());
    }
    for (CubeFace rest : rests) {
      contexts.Append(manifolds_[rest]);
      sides.Append(0);
    }
    joint->Init(cells, contexts, sides);
    return joint;
  }
  KyrJointFillet* Joint(CubeFace face, const std::vector<CubeFace>& bones,
                        const std::vector<CubeFace>& rests = {}) {
    return Joint(Manifolds({face}), bones, rests);
  }
  std::set<KyrFace*> Set(const KyrListPtrKyrFace& faces) const {
    std::set<KyrFace*> set;
    for (int i = 1; i <= faces.Size(); ++i) set.insert(faces[i]);
    return set;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrFace* faces_[6] = {};
  int tags_[6] = {};
  KyrCellManifold* manifolds_[6] = {};
  KyrLiveBody* live_ = nullptr;
};

// A face held by a bone fillet is a fillet of the bone's radius and kinds; its supports are the
// faces of each side that touch it, by their borders on a face, by their common edges on a cell
// manifold read with the enhancement.
TEST_F(KyrFaceAnalyzerDeclarativeFilletTest, BoneFillet_GivesItsRadiusKindsAndTouchingSupports) {
  KyrBoneFillet* bone = Bone(kTop, 3.0, {kFront, kBottom}, {kLeft});
  bone->SetRadiusType(KyrFilletRadiusVariable);
  bone->SetSectionType(KyrFilletSectionConic);
  bone->SetShapeParameter(0.7);
  KyrFaceAnalyzerImpl onFace(configuration_, faces_[kTop], brep_.BodyItf(), 1, 0);
  KyrFaceAnalyzerImpl onManifold(configuration_, manifolds_[kTop], live_, 0);
  ASSERT_EQ(onManifold.SetUserEnhancementLevel(1), kOk);
  for (KyrFaceAnalyzerImpl* analyzer : {&onFace, &onManifold}) {
    double radius = 0.0;
    KyrListPtrKyrFace supports[2];
    long answer = 0;
    EXPECT_EQ(OwedMemberMetBy([&] { answer = analyzer->IsAFillet(radius, supports); }), "");
    ASSERT_EQ(answer, kOk);
    EXPECT_DOUBLE_EQ(radius, 3.0);
    EXPECT_EQ(Set(supports[0]), std::set<KyrFace*>{faces_[kFront]}) << "the bottom is away";
    EXPECT_EQ(Set(supports[1]), std::set<KyrFace*>{faces_[kLeft]});
    KyrFilletRadiusType radiusType = KyrFilletRadiusUnknown;
    KyrFilletSectionType sectionType = KyrFilletSectionUnknown;
    double parameter = 0.0;
    ASSERT_EQ(analyzer->IsAFillet(radius, radiusType, sectionType, parameter), kOk);
    EXPECT_EQ(radiusType, KyrFilletRadiusVariable);
    EXPECT_EQ(sectionType, KyrFilletSectionConic);
    EXPECT_DOUBLE_EQ(parameter, 0.7);
  }
}

// A bone with several local radii is a variable fillet of their extremes.
TEST_F(KyrFaceAnalyzerDeclarativeFilletTest, VariableBone_GivesItsExtremeRadii) {
  KyrBoneFillet* bone = Bone(kTop, 0.0, {kFront}, {kBack});
  KyrHVertex* first = live_->CreateDistanceHVertex();
  KyrHVertex* second = live_->CreateDistanceHVertex();
  ASSERT_NE(bone->CreateLocalRadius(first, 4.0, nullptr, 1), nullptr);
  ASSERT_NE(bone->CreateLocalRadius(second, 2.0, nullptr, 2), nullptr);
  KyrFaceAnalyzerImpl analyzer(configuration_, faces_[kTop], brep_.BodyItf(), 1, 0);
  double radius = -1.0, minimum = 0.0, maximum = 0.0;
  KyrListPtrKyrFace supports[2];
  long answer = 0;
  EXPECT_EQ(
      OwedMemberMetBy([&] { answer = analyzer.IsAFillet(radius, minimum, maximum, supports); }),
      "");
  ASSERT_EQ(answer, kOk);
  EXPECT_DOUBLE_EQ(minimum, 2.0);
  EXPECT_DOUBLE_EQ(maximum, 4.0);
}

// A joint takes the radius of its bones when they agree within the length tolerance, 0 when they
// differ; a bone context that is no bone fillet fails the test.
TEST_F(KyrFaceAnalyzerDeclarativeFilletTest, JointFillet_TakesTheRadiusItsBonesAgreeOn) {
  struct Row {
    const char* name;
    CubeFace joint, first, second;
    double secondRadius;
    double radius;
  };
  for (const Row& row : {Row{"within the tolerance", kTop, kFront, kRight, 5.0000001, 5.0},
                         Row{"apart", kBottom, kBack, kLeft, 6.0, 0.0}}) {
    SCOPED_TRACE(row.name);
    Bone(row.first, 5.0, {}, {});
    Bone(row.second, row.secondRadius, {}, {});
    Joint(row.joint, {row.first, row.second});
    KyrFaceAnalyzerImpl analyzer(configuration_, manifolds_[row.joint], live_, 0);
    double radius = -1.0;
    long answer = 0;
    EXPECT_EQ(OwedMemberMetBy([&] { answer = analyzer.IsAFillet(radius); }), "");
    ASSERT_EQ(answer, kOk);
    EXPECT_DOUBLE_EQ(radius, row.radius);
  }
}

TEST_F(KyrFaceAnalyzerDeclarativeFilletTest, JointFillet_OnAContextOfNoBone_Fails) {
  Bone(kFront, 5.0, {}, {});
  Joint(kTop, {kFront, kBottom});
  KyrFaceAnalyzerImpl analyzer(configuration_, manifolds_[kTop], live_, 0);
  long answer = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { answer = analyzer.IsAFillet(); }), "");
  EXPECT_EQ(answer, kFail) << "the bottom carries no bone";
}

// Without the enhancement the supports of a joint are the faces around it, those its bones rest
// on first; with it they are the two faces around it that are neither bones nor joint.
TEST_F(KyrFaceAnalyzerDeclarativeFilletTest, JointFillet_FindsTheTwoFacesItRestsOn) {
  Bone(kFront, 5.0, {kLeft}, {});
  Bone(kRight, 5.0, {kBack}, {});
  Joint(kTop, {kFront, kRight});
  KyrFaceAnalyzerImpl byNeighbours(configuration_, manifolds_[kTop], live_, 0);
  double radius = 0.0;
  KyrListPtrKyrFace supports[2];
  long answer = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { answer = byNeighbours.IsAFillet(radius, supports); }), "");
  ASSERT_EQ(answer, kOk);
  EXPECT_DOUBLE_EQ(radius, 5.0);
  ASSERT_EQ(supports[0].Size(), 1);
  ASSERT_EQ(supports[1].Size(), 1);
  EXPECT_EQ(supports[0][1], faces_[kLeft]) << "in the order of the bones' supports";
  EXPECT_EQ(supports[1][1], faces_[kBack]);

  KyrFaceAnalyzerImpl enhanced(configuration_, manifolds_[kTop], live_, 0);
  ASSERT_EQ(enhanced.SetUserEnhancementLevel(1), kOk);
  KyrListPtrKyrFace others[2];
  EXPECT_EQ(OwedMemberMetBy([&] { answer = enhanced.IsAFillet(radius, others); }), "");
  ASSERT_EQ(answer, kOk);
  KyrListPtrKyrFace both;
  both.Append(others[0]);
  both.Append(others[1]);
  EXPECT_EQ(others[0].Size(), 1);
  EXPECT_EQ(Set(both), (std::set<KyrFace*>{faces_[kBack], faces_[kLeft]}));
}

// The enhanced joint support search needs the live body held by the analyzer: an analyzer made
// on a face raises the invalid-internal-data error.
TEST_F(KyrFaceAnalyzerDeclarativeFilletTest, EnhancedJointSupports_NeedTheLiveBody) {
  Bone(kFront, 5.0, {}, {});
  Joint(kTop, {kFront});
  KyrFaceAnalyzerImpl onFace(configuration_, faces_[kTop], brep_.BodyItf(), 1, 0);
  ASSERT_EQ(onFace.SetUserEnhancementLevel(1), kOk);
  double radius = 0.0;
  KyrListPtrKyrFace supports[2];
  try {
    onFace.IsAFillet(radius, supports);
    ADD_FAILURE() << "no error";
  } catch (KyrError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
    error.Flush();
  }
}

// With the dated switch closed the joint's own account of its supports gives the two faces: the
// faces around it that relimit it (all its neighbours but its bones, the cube's edges being
// sharp), then those it rests on, each once. Its answer is the one stored, and where the older
// search finds otherwise the difference is written on the trace output.
struct NewerJointRow {
  const char* name;
  std::vector<CubeFace> bones, rests;
  bool onTwoFaces;  // the joint spans the top and the back: the analysed face is unknown
  std::vector<CubeFace> side1, side2;
  bool differs;
  /// Names the row in the test output.
  friend void PrintTo(const NewerJointRow& row, std::ostream* os) { *os << row.name; }
};

class KyrFaceAnalyzerNewerJointSupportsTest
    : public KyrFaceAnalyzerDeclarativeFilletTest,
      public ::testing::WithParamInterface<NewerJointRow> {};

TEST_P(KyrFaceAnalyzerNewerJointSupportsTest, StoresItsTwoFacesAndReportsADifference) {
  const NewerJointRow& row = GetParam();
  for (CubeFace bone : row.bones) Bone(bone, 5.0, {}, {});
  KyrListPtrKyrCellManifold cells = Manifolds({kTop});
  if (row.onTwoFaces) {
    for (CubeFace face : {kTop, kBack}) {
      ASSERT_EQ(live_->Remove(manifolds_[face]), kOk);
      manifolds_[face] = nullptr;
    }
    KyrListPtrKyrCell both;
    both.Append(faces_[kTop]);
    both.Append(faces_[kBack]);
    cells.RemoveAll();
    cells.Append(live_->CreateCellManifold(both));
    ASSERT_NE(cells[1], nullptr);
    KyrListPtrKyrCell held;
    cells[1]->GetCells(held);
    ASSERT_EQ(held.Size(), 2);
  }
  Joint(cells, row.bones, row.rests);

  SetWeekVersioningForTest("FaceAnalyzer_JointSupport", 0);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrFaceAnalyzerImpl analyzer(configuration_, cells[1], live_, 0);
  ASSERT_EQ(analyzer.SetUserEnhancementLevel(1), kOk);
  double radius = 0.0;
  KyrListPtrKyrFace supports[2];
  long answer = 0;
  const std::string stop =
      OwedMemberMetBy([&] { answer = analyzer.IsAFillet(radius, supports); });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  SetWeekVersioningForTest("FaceAnalyzer_JointSupport", -1);

  EXPECT_EQ(stop, "");
  EXPECT_EQ(answer, kOk);
  EXPECT_DOUBLE_EQ(radius, 5.0);
  const auto faces = [&](const std::vector<CubeFace>& side) {
    std::vector<KyrFace*> list;
    for (CubeFace f : side) list.push_back(faces_[f]);
    return list;
  };
  const auto listed = [](const KyrListPtrKyrFace& side) {
    std::vector<KyrFace*> list;
    for (int i = 1; i <= side.Size(); ++i) list.push_back(side[i]);
    return list;
  };
  EXPECT_EQ(listed(supports[0]), faces(row.side1));
  EXPECT_EQ(listed(supports[1]), faces(row.side2));
  EXPECT_EQ(trace, row.differs ? "#FaceAnalyser_Convergence : Different Result on F_" +
                                     std::to_string(tags_[kTop]) + "\n"
                               : "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFaceAnalyzerNewerJointSupportsTest,
    ::testing::Values(
        NewerJointRow{"AsTheOlderSearch", {kFront, kRight}, {kLeft}, false, {kBack}, {kLeft},
                      false},
        NewerJointRow{"OtherThanTheOlderSearch", {kFront, kRight, kBack}, {kFront}, false,
                      {kLeft}, {kFront}, true},
        NewerJointRow{"OneCandidate", {kFront, kRight, kBack}, {kBottom}, false, {}, {}, true},
        NewerJointRow{"NothingToRestOn", {kFront, kRight}, {}, false, {}, {}, true},
        NewerJointRow{"NoAnalysedFace", {kFront, kRight}, {kLeft}, true, {}, {}, false}),
    [](const ::testing::TestParamInfo<NewerJointRow>& info) { return info.param.name; });
}  // namespace
