// The working records of fillet bones and joints: radius storage and its switches, re-basing,
// the border analyzer kept with a bone, same-face searches and duplicate removal, and the faces
// that join a bone smoothly across its track.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrLiveBody.h"

namespace {

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrFilletBoneDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
    for (KyrVqFace* face : cube) f_.push_back(Itf(face));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(f_[static_cast<size_t>(i)]);
    return list;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrFace*> f_;
};

TEST_F(KyrFilletBoneDataTest, NewRecord_CopiesFacesAndSupportsAndHoldsNothingElse) {
  KyrListPtrKyrFace bone = Faces({0, 1});
  KyrFilletBoneData data(bone, Faces({2}), Faces({3, 4}));
  bone.Append(f_[5]);  // the record keeps its own copy
  KyrListPtrKyrFace faces, side0, side1;
  faces.Append(f_[5]);
  data.GetBoneFaces(faces);
  EXPECT_EQ(faces, Faces({5, 0, 1}));  // appended after what the list held
  side0.Append(f_[0]);
  data.GetSupportFaces(side0, side1);
  EXPECT_EQ(side0, Faces({2}));  // replaced, not appended
  EXPECT_EQ(side1, Faces({3, 4}));
  double r = -1, s = -1;
  short convexity = 7;
  EXPECT_FALSE(data.GetConstantRadius(r));
  EXPECT_FALSE(data.GetTwoRadii(r, s));
  EXPECT_FALSE(data.GetTwoDValues(r, s));
  EXPECT_FALSE(data.GetOptionalValue(convexity));
  EXPECT_EQ(r, -1);
  EXPECT_EQ(convexity, 7);
  KyrGMFilletBorderAnalyzer* analyzer = reinterpret_cast<KyrGMFilletBorderAnalyzer*>(1);
  data.GetBorderAnalyzer(analyzer);
  EXPECT_EQ(analyzer, nullptr);
  EXPECT_FALSE(data.IsTriTangent());
  EXPECT_FALSE(data.IsChordal());
}

TEST_F(KyrFilletBoneDataTest, RadiusCount_SwitchesBetweenConstantAndTwoEndValues) {
  KyrFilletBoneData data(Faces({0}), Faces({}), Faces({}));
  double a = 0, b = 0;
  data.SetTwoRadii(2.0, 3.0);
  data.SetTwoDValues(0.5, -0.5);
  ASSERT_TRUE(data.GetTwoRadii(a, b));
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 3.0);
  ASSERT_TRUE(data.GetTwoDValues(a, b));
  EXPECT_EQ(a, 0.5);
  EXPECT_EQ(b, -0.5);
  EXPECT_FALSE(data.GetConstantRadius(a));

  // Back to a constant radius: one value, count 1; the D values stored earlier are not read.
  data.SetConstantRadius(4.0);
  EXPECT_EQ(data.GetRadiusCount(), 1);
  ASSERT_TRUE(data.GetConstantRadius(a));
  EXPECT_EQ(a, 4.0);
  a = b = -1;
  EXPECT_FALSE(data.GetTwoRadii(a, b));
  EXPECT_FALSE(data.GetTwoDValues(a, b));
  EXPECT_EQ(a, -1);

  // Count raised to 2 by the sorter without end values: the radius getters answer false.
  KyrFilletBoneData variable(Faces({0}), Faces({}), Faces({}));
  variable.SetRadiusCount(2);
  EXPECT_FALSE(variable.GetTwoRadii(a, b));
  EXPECT_FALSE(variable.GetConstantRadius(a));
}

TEST_F(KyrFilletBoneDataTest, StorageFailure_IsReportedAndLeavesTheRecordAsItWas) {
  KyrFilletBoneData data(Faces({0}), Faces({}), Faces({}));
  data.SetConstantRadius(1.5);
  const long reports = KyrOrxnullHooks::Count();
  KyrOrxPoolStats::FailNextAllocations(1);
  data.SetTwoRadii(2.0, 3.0);  // frees the one value, cannot get room for two
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  double a = 0, b = 0;
  EXPECT_FALSE(data.GetTwoRadii(a, b));
  EXPECT_EQ(data.GetRadiusCount(), 1);

  KyrOrxPoolStats::FailNextAllocations(1);
  data.SetTwoDValues(1.0, 1.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 2);
  EXPECT_EQ(data.GetRadiusCount(), 1);

  KyrOrxPoolStats::FailNextAllocations(1);
  data.SetOptionalValue(-1);  // no storage: nothing stored, no report
  short convexity = 0;
  EXPECT_FALSE(data.GetOptionalValue(convexity));
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 2);
  KyrOrxPoolStats::FailNextAllocations(0);
  data.SetOptionalValue(-1);
  data.SetOptionalValue(1);
  ASSERT_TRUE(data.GetOptionalValue(convexity));
  EXPECT_EQ(convexity, 1);
}

TEST_F(KyrFilletBoneDataTest, Reset_RebasesFacesAndKeepsTheRadiusData) {
  KyrFilletBoneData data(Faces({0, 1}), Faces({2}), Faces({3}));
  data.SetTwoRadii(1.0, 2.0);
  data.SetTwoDValues(0.1, 0.2);
  data.SetOptionalValue(-1);
  data.SetTriTangent(true);
  data.SetChordal(true, 0.75);
  data.AddConnectedFaces(Faces({4}));
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(reinterpret_cast<KyrDRepSeed*>(&data));
  data.AddObjectList(pieces);
  KyrListPtrKyrEdge tracks[2];
  KyrListPtrKyrVertex vertices[2];
  const KyrListPtrKyrEdge none[2];
  const long live = KyrOrxPoolStats::Live("KyrGMFilletBorderAnalyzer");
  data.SetBorderAnalyzer(new KyrGMFilletBorderAnalyzer(nullptr, nullptr, nullptr, Faces({0}), none),
                         tracks, vertices);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrGMFilletBorderAnalyzer"), live + 1);

  // Reset from the record's own faces works on a copy.
  KyrListPtrKyrFace own;
  data.GetBoneFaces(own);
  own.Append(f_[5]);
  data.Reset(own, Faces({3}), Faces({2}));
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrGMFilletBorderAnalyzer"), live);
  KyrListPtrKyrFace faces, side0, side1, connected;
  KyrListPtrKyrDRepSeed kept;
  data.GetBoneFaces(faces);
  data.GetSupportFaces(side0, side1);
  data.GetConnectedFaces(connected);
  data.GetObjectList(kept);
  EXPECT_EQ(faces, Faces({0, 1, 5}));
  EXPECT_EQ(side0, Faces({3}));
  EXPECT_EQ(side1, Faces({2}));
  EXPECT_EQ(connected.Size(), 0);
  EXPECT_EQ(kept.Size(), 0);
  KyrGMFilletBorderAnalyzer* analyzer = nullptr;
  data.GetBorderAnalyzer(analyzer);
  EXPECT_EQ(analyzer, nullptr);

  double a = 0, b = 0;
  ASSERT_TRUE(data.GetTwoRadii(a, b));
  EXPECT_EQ(b, 2.0);
  ASSERT_TRUE(data.GetTwoDValues(a, b));
  EXPECT_EQ(a, 0.1);
  short convexity = 0;
  ASSERT_TRUE(data.GetOptionalValue(convexity));
  EXPECT_EQ(convexity, -1);
  EXPECT_TRUE(data.IsTriTangent());
  EXPECT_TRUE(data.IsChordal());
  EXPECT_EQ(data.GetChordLength(), 0.75);
}

TEST_F(KyrFilletBoneDataTest, BorderAnalyzer_IsOwnedReplacedAndGivesItsListsOnlyWhenHeld) {
  const KyrListPtrKyrEdge none[2];
  const long live = KyrOrxPoolStats::Live("KyrGMFilletBorderAnalyzer");
  auto data = std::make_unique<KyrFilletBoneData>(Faces({0}), Faces({}), Faces({}));
  KyrListPtrKyrEdge tracks[2];
  KyrListPtrKyrVertex vertices[2];
  tracks[0].Append(nullptr);
  vertices[1].Append(nullptr);
  vertices[1].Append(nullptr);
  auto* first = new KyrGMFilletBorderAnalyzer(nullptr, nullptr, nullptr, Faces({0}), none);
  data->SetBorderAnalyzer(first, tracks, vertices);
  // The same analyzer again keeps it alive.
  data->SetBorderAnalyzer(first, tracks, vertices);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrGMFilletBorderAnalyzer"), live + 1);
  auto* second = new KyrGMFilletBorderAnalyzer(nullptr, nullptr, nullptr, Faces({0}), none);
  data->SetBorderAnalyzer(second, none, vertices);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrGMFilletBorderAnalyzer"), live + 1);

  KyrGMFilletBorderAnalyzer* held = nullptr;
  KyrListPtrKyrEdge outTracks[2];
  KyrListPtrKyrVertex outVertices[2];
  outTracks[0].Append(nullptr);
  data->GetBorderAnalyzer(held, outTracks, outVertices);
  EXPECT_EQ(held, second);
  EXPECT_EQ(outTracks[0].Size(), 0);  // replaced by the kept (empty) list
  EXPECT_EQ(outVertices[1].Size(), 2);
  data.reset();
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrGMFilletBorderAnalyzer"), live);

  // Without an analyzer the outputs are left alone.
  KyrFilletBoneData bare(Faces({0}), Faces({}), Faces({}));
  outTracks[0].Append(nullptr);
  bare.GetBorderAnalyzer(held, outTracks, outVertices);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(outTracks[0].Size(), 1);
}

TEST_F(KyrFilletBoneDataTest, SameFaces_IgnoreOrderAndRepeatsAndDuplicatesKeepTheFirst) {
  const long live = KyrOrxPoolStats::Live("KyrFilletBoneData");
  KyrListPtrKyrFilletBoneData bones;
  bones.Append(new KyrFilletBoneData(Faces({0, 1}), Faces({}), Faces({})));
  bones.Append(nullptr);
  bones.Append(new KyrFilletBoneData(Faces({1, 0, 1}), Faces({}), Faces({})));
  bones.Append(new KyrFilletBoneData(Faces({2}), Faces({}), Faces({})));
  bones.Append(new KyrFilletBoneData(Faces({1}), Faces({}), Faces({})));
  bones.Append(new KyrFilletBoneData(Faces({2}), Faces({}), Faces({})));
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrFilletBoneData"), live + 5);

  KyrRawCollint positions;
  positions.Append(99);
  bones[3]->FindBonesWithSameFaces(bones, positions);
  ASSERT_EQ(positions.Size(), 2);
  EXPECT_EQ(positions[1], 1);
  EXPECT_EQ(positions[2], 3);  // its own position
  EXPECT_EQ(KyrFilletBoneData::FindBoneOfFace(f_[1], bones), 1);
  EXPECT_EQ(KyrFilletBoneData::FindBoneOfFace(f_[2], bones), 4);
  EXPECT_EQ(KyrFilletBoneData::FindBoneOfFace(f_[5], bones), 0);
  KyrListPtrKyrFace all;
  KyrFilletBoneData::GetAllBoneFaces(bones, all);
  EXPECT_EQ(all, Faces({0, 1, 1, 0, 1, 2, 1, 2}));

  KyrFilletBoneData* first = bones[1];
  KyrFilletBoneData* single = bones[5];
  KyrFilletBoneData::RemoveDuplicateBones(bones);
  ASSERT_EQ(bones.Size(), 3);
  EXPECT_EQ(bones[1], first);
  EXPECT_EQ(bones[3], single);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrFilletBoneData"), live + 3);
  for (KyrFilletBoneData* bone : bones) delete bone;
}

TEST_F(KyrFilletBoneDataTest, Joint_KeepsEachBoneOnceAndFindsItsTwins) {
  KyrFilletBoneData bone(Faces({0}), Faces({}), Faces({}));
  KyrFilletJointData joint(Faces({1, 2}));
  joint.AddBone(&bone);
  joint.AddBone(&bone);
  joint.AddBone(nullptr);
  KyrListPtrKyrFilletBoneData bones;
  joint.GetBones(bones);
  ASSERT_EQ(bones.Size(), 1);
  EXPECT_EQ(bones[1], &bone);
  joint.AddStepFaces(Faces({3}));
  KyrListPtrKyrFace steps, faces;
  joint.GetStepFaces(steps);
  EXPECT_EQ(steps, Faces({3}));

  KyrListPtrKyrFilletBoneData none;
  joint.Reset(Faces({4}), none);
  joint.GetJointFaces(faces);
  EXPECT_EQ(faces, Faces({4}));
  bones.RemoveAll();
  joint.GetBones(bones);
  EXPECT_EQ(bones.Size(), 0);

  const long live = KyrOrxPoolStats::Live("KyrFilletJointData");
  KyrListPtrKyrFilletJointData joints;
  joints.Append(new KyrFilletJointData(Faces({1, 2})));
  joints.Append(new KyrFilletJointData(Faces({3})));
  joints.Append(nullptr);
  joints.Append(new KyrFilletJointData(Faces({2, 1})));
  KyrRawCollint positions;
  joints[4]->FindJointsWithSameFaces(joints, positions);
  ASSERT_EQ(positions.Size(), 2);
  EXPECT_EQ(positions[1], 1);
  EXPECT_EQ(positions[2], 4);
  EXPECT_EQ(KyrFilletJointData::FindJointOfFace(f_[2], joints), 1);
  EXPECT_EQ(KyrFilletJointData::FindJointOfFace(f_[0], joints), 0);
  KyrListPtrKyrFace all;
  KyrFilletJointData::GetAllJointFaces(joints, all);
  EXPECT_EQ(all, Faces({1, 2, 3, 2, 1}));
  KyrFilletJointData::RemoveDuplicateJoints(joints);
  ASSERT_EQ(joints.Size(), 2);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrFilletJointData"), live + 2);
  for (KyrFilletJointData* j : joints) delete j;
}

// Two unit cubes side by side: the bottom of the first is the bone, its front and back faces
// (y = 0 and y = 1) the supports. The bottom of the second cube meets it smoothly across the
// track's end; the faces x = 0 and x = 1 meet it there sharply.
class KyrFilletBoneSmoothAdjacency : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cubes_ = brep_.MakeTwoCubes();
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* F(int i) const { return Itf(cubes_.faces[static_cast<size_t>(i)]); }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(F(i));
    return list;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrLiveBody* live_ = nullptr;
};

TEST_F(KyrFilletBoneSmoothAdjacency, SmoothFaceAcrossTheTrackEnd_IsFoundOnce) {
  ASSERT_NE(live_, nullptr);
  KyrFilletBoneData bone(Faces({0}), Faces({2}), Faces({3}));
  KyrListPtrKyrFace found;
  bone.GetSmoothAdjacentFaces(live_, configuration_, found);
  EXPECT_EQ(found, Faces({6}));
  // A face already listed is not appended again.
  bone.GetSmoothAdjacentFaces(live_, configuration_, found);
  EXPECT_EQ(found, Faces({6}));
}

// With the side y = 0 of the second cube among the bone faces, the second bottom meets the bone
// smoothly across the first bottom but sharply across that side: one sharp common edge makes the
// frontier sharp, so the face is not taken although it crosses the track's end.
TEST_F(KyrFilletBoneSmoothAdjacency, AFrontierWithASharpEdge_IsNotSmooth) {
  ASSERT_NE(live_, nullptr);
  KyrFilletBoneData bone(Faces({0, 8}), Faces({2}), Faces({3}));
  KyrListPtrKyrFace found;
  bone.GetSmoothAdjacentFaces(live_, configuration_, found);
  EXPECT_EQ(found.Size(), 0);
}

TEST_F(KyrFilletBoneSmoothAdjacency, SupportFacesAndMissingBody_GiveNothing) {
  // The smooth neighbour is a support of this bone: never returned.
  KyrFilletBoneData bone(Faces({0}), Faces({2, 6}), Faces({3}));
  KyrListPtrKyrFace found;
  bone.GetSmoothAdjacentFaces(live_, configuration_, found);
  EXPECT_EQ(found.Size(), 0);
  // Without supports there is no track end to cross.
  KyrFilletBoneData bare(Faces({0}), Faces({}), Faces({}));
  bare.GetSmoothAdjacentFaces(live_, configuration_, found);
  EXPECT_EQ(found.Size(), 0);
  KyrFilletBoneData other(Faces({0}), Faces({2}), Faces({3}));
  other.GetSmoothAdjacentFaces(nullptr, configuration_, found);
  EXPECT_EQ(found.Size(), 0);
}

}  // namespace
