// The ribbon sorter's joints: the smooth skins of the older joint building, the final merge of a
// bone and a joint that share one cell manifold, the spheres inside joints, the joint step with
// nothing to sort, the step types around a sphere, the order of a joint's bones in the older joint
// search, and two joints glued by the small face they share.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrIsoParameter.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrGMLiveFilletPortion.h"
#include "recognition/KyrTestRibbonSorterStrip.h"

namespace {

using KyrGMLiveRibbonSorterJointsTest = KyrTestRibbonSorterStrip;

// Two fillet pieces on the neighbours B and C, with the strip in one shell: one smooth skin, so
// one joint below the complex split, and one joint per piece from the Drop2 level on (their
// borders share no edge and neither supports the other).
TEST_F(KyrGMLiveRibbonSorterJointsTest, BuildJoints_OneSkinIsOneJointBelowTheComplexSplit) {
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Fillet(Faces({B()}), 1.0));
  seeds.Append(Fillet(Faces({C()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  const struct {
    const char* name;
    int level;
    int joints;
  } kCases[] = {{"BelowComplexSplit", KyrOrxVersionLevel_FilletRecog_ComplexJointSplit - 1, 1},
                {"Drop2", KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2, 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    configuration_->SetOrxLevel("", c.level);
    KyrListPtrKyrFilletJointData joints;
    EXPECT_EQ(OwedMemberMetBy([&] {
                sorter->BuildJoints(Faces({B(), C()}), joints, false, false);
              }),
              "");
    EXPECT_EQ(joints.Size(), c.joints);
    KyrListPtrKyrFace all;
    KyrFilletJointData::GetAllJointFaces(joints, all);
    EXPECT_EQ(all.Size(), 2);
    for (KyrFilletJointData* joint : joints) delete joint;
  }
}

// The bottom and the top of an open box make one cell manifold: a constant fillet piece on the
// bottom makes a bone (below the radius-rounding level the shared manifold does not make it a
// joint piece), a plain fillet piece on the top a joint. The final merge turns both into one
// joint.
TEST_F(KyrGMLiveRibbonSorterJointsTest, Run_BoneAndJointSharingACellManifoldBecomeOneJoint) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1);
  KyrGeoFactory factory;
  KyrTestBrep box(factory);
  SharedManifold made;
  ASSERT_NO_FATAL_FAILURE(SortInOneManifold(factory, box, 2.0, made));
  KyrLiveBodyOrx* live = made.live;
  KyrFace *bottom = made.bottom, *top = made.top;
  sorter_->SetKeepBonesWithoutSupports(true);
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter_->Run(); }), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sorter_->GetNbBones(), 0);
  ASSERT_EQ(sorter_->GetNbJoints(), 1);
  KyrListPtrKyrFace boneFaces, jointFaces;
  sorter_->GetBoneAndJointFaces(boneFaces, jointFaces);
  EXPECT_EQ(jointFaces.Size(), 2);
  EXPECT_TRUE(jointFaces.Locate(bottom) && jointFaces.Locate(top));
  // The front meets the joint along sharp edges only: no face of its cell manifold is smoothly
  // adjacent to the joint, and it is of type 1.
  KyrListPtrKyrCell front;
  front.Append(Itf(box.Faces()[2]));
  KyrListPtrKyrCellManifold around;
  around.Append(live->CreateCellManifold(front));
  ASSERT_NE(around[1], nullptr);
  KyrRawCollint types;
  EXPECT_EQ(OwedMemberMetBy([&] { sorter_->GetJointCellManifoldTypes(1, around, types); }), "");
  ASSERT_EQ(types.Size(), 1);
  EXPECT_EQ(types[1], 1);
  sorter_.reset();
}

// A spherical piece on C (radius 1) between the bones on B and D; or, with the strip in one
// shell, between the bone on B and a plain fillet piece on D, which shares its joint. The older
// treatment keeps the sphere when a bone of its radius continues it, else takes it out and rebuilds
// the joint from the rest; the advanced one leaves a sphere whose bones have another radius in its
// joint and puts it into the one bone of its radius; without a spherical piece neither treatment
// changes the joint.
struct SphereRow {
  const char* name;
  bool advanced;       // the level of the advanced treatment; else just below it
  bool sphere;         // C is held by a spherical piece; else by a plain fillet piece
  double boneRadius;   // radius of the bones on B and D
  bool jointOnD;       // D is held by a plain fillet piece, and the strip is one shell
  const char* joints;  // the faces of the joints, joint after joint
  const char* bones = nullptr;  // the faces of the bones, bone after bone, when checked
};
void PrintTo(const SphereRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterSphereTest : public KyrTestRibbonSorterStrip,
                                        public ::testing::WithParamInterface<SphereRow> {};

TEST_P(KyrGMLiveRibbonSorterSphereTest, SpheresInsideJoints) {
  const SphereRow& row = GetParam();
  if (!row.advanced) {
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_AdvancedSphereTreatment - 1);
  }
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Fillet(Faces({B()}), row.boneRadius));
  if (row.jointOnD) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    auto* onD = new KyrGMLiveFilletPiece(Faces({D()}));
    owned_.push_back(onD);
    seeds.Append(onD);
  } else {
    seeds.Append(Fillet(Faces({D()}), row.boneRadius));
  }
  KyrDRepSeed* onC = nullptr;
  if (row.sphere) {
    onC = new KyrGMLiveFilletSphericalPiece(Faces({C()}), 1.0);
  } else {
    onC = new KyrGMLiveFilletPiece(Faces({C()}));
  }
  owned_.push_back(onC);
  seeds.Append(onC);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->SetKeepBonesWithoutSupports(true);
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter->Run(); }), "");
  EXPECT_EQ(status, 0);
  std::string joints;
  const char* names = "ABCDEFG";
  for (int i = 1; i <= sorter->GetNbJoints(); ++i) {
    KyrListPtrKyrCellManifold faces, context, supports;
    sorter->GetJointCellManifolds(i, faces, context, supports);
    if (!joints.empty()) joints += " | ";
    for (KyrCellManifold* manifold : faces) joints += names[manifolds_.Locate(manifold) - 1];
  }
  EXPECT_EQ(joints, row.joints);
  if (row.bones != nullptr) {
    std::string bones;
    for (int i = 1; i <= sorter->GetNbBones(); ++i) {
      KyrListPtrKyrCellManifold faces, side0, side1;
      bool twoRadii = false;
      sorter->GetBoneCellManifolds(i, faces, side0, side1, twoRadii);
      if (!bones.empty()) bones += " | ";
      for (KyrCellManifold* manifold : faces) bones += names[manifolds_.Locate(manifold) - 1];
    }
    EXPECT_EQ(bones, row.bones);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterSphereTest,
    ::testing::Values(
        SphereRow{"OlderKeepsASphereItsBonesContinue", false, true, 1.0, false, "C"},
        SphereRow{"OlderTakesOutASphereOfAnotherRadius", false, true, 3.0, false, ""},
        SphereRow{"OlderKeepsTheSphereInItsSharedJoint", false, true, 1.0, true, "CD"},
        SphereRow{"OlderRebuildsTheJointFromTheRest", false, true, 3.0, true, "D"},
        SphereRow{"OlderWithoutSpheresChangesNothing", false, false, 3.0, false, "C"},
        SphereRow{"AdvancedWithoutSpheresChangesNothing", true, false, 3.0, false, "C"},
        SphereRow{"AdvancedKeepsASphereBetweenBonesOfAnotherRadius", true, true, 3.0, false, "C",
                  "D | B"},
        // The one bone of the sphere's radius, whose track edges meet the sphere on both sides,
        // takes the sphere in.
        SphereRow{"AdvancedTheBoneOfItsRadiusTakesTheSphereIn", true, true, 1.0, true, "D", "BC"}),
    [](const ::testing::TestParamInfo<SphereRow>& info) { return info.param.name; });

// The joint step without cell manifolds to sort answers 0 and takes no attribute key; with one
// registered it takes its keys.
TEST_F(KyrGMLiveRibbonSorterJointsTest, FilletJoints_NothingToSortTakesNoKey) {
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "Registered" : "NothingToSort");
    KyrListPtrKyrDRepSeed seeds;
    KyrListPtrKyrCellManifold inputs;
    sorter_ = std::make_unique<KyrGMLiveRibbonSorter>(configuration_, &factory_, brep_.BodyItf(),
                                                      nullptr, inputs, seeds, live_);
    if (registered) sorter_->RegisterCellManifold(manifolds_);
    const int before = KyrGiveUniqueAttributeKey();
    int status = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { status = sorter_->ComputeFilletJoints(seeds); }), "");
    EXPECT_EQ(status, 0);
    const int after = KyrGiveUniqueAttributeKey();
    if (registered) {
      EXPECT_GT(after, before + 1);
    } else {
      EXPECT_EQ(after, before + 1);
    }
    EXPECT_EQ(sorter_->GetNbJoints(), 0);
  }
}

// Step types around a spherical piece on C: B and D, smoothly adjacent, have C as their only
// joint-side neighbour, a special face, and are recorded with type 2; with no type 1 recorded the
// packing makes it 1, and F, adjacent but unrecorded, takes the next type, 2.
TEST_F(KyrGMLiveRibbonSorterJointsTest, StepTypes_NeighboursOfASphere) {
  auto* sphere = new KyrGMLiveFilletSphericalPiece(Faces({C()}), 1.0);
  owned_.push_back(sphere);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(sphere);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrRawCollint types;
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter->ComputeStepTypes(Faces({C()}), Faces({B(), D(), F()}), types);
            }),
            "");
  ASSERT_EQ(types.Size(), 3);
  EXPECT_EQ(types[1], 1);
  EXPECT_EQ(types[2], 1);
  EXPECT_EQ(types[3], 2);
}

}  // namespace

namespace {

// A grid of unit squares on z = 0, `kColumns` columns and three rows in one shell, each face with
// a cell manifold of its own in a live body.
template <int kColumns>
class KyrTestSorterGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < kColumns; ++column)
        grid_[row][column] =
            Itf(brep_.MakeFace(KyrMathPoint(column, row, 0), KyrMathVector(1, 0, 0),
                               KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < kColumns; ++column) {
        KyrListPtrKyrCell cells;
        cells.Append(grid_[row][column]);
        KyrCellManifold* manifold = live_->CreateCellManifold(cells);
        ASSERT_NE(manifold, nullptr);
        manifolds_.Append(manifold);
      }
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    sorter_.reset();
    for (KyrDRepSeed* seed : owned_) delete seed;
    for (KyrFilletBoneData* bone : bones_) delete bone;
    configuration_->Release();
  }
  KyrFace* At(int column, int row) const { return grid_[row][column]; }
  // A constant fillet piece of radius 1 on (column, 1), resting on the faces above and below it.
  KyrGMLiveFilletRibbonPiece* Bone(int column) {
    KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
    radii.SetConstantRadius(1.0);
    auto* piece = new KyrGMLiveFilletRibbonPiece(Faces({At(column, 1)}), Faces({At(column, 0)}),
                                                 Faces({At(column, 2)}), radii, nullptr);
    piece->SetSignature(1);
    piece->SetConvexity(1, brep_.BodyItf());
    owned_.push_back(piece);
    return piece;
  }
  // The grid cell of `manifold`, as "column row".
  std::string Name(KyrCellManifold* manifold) const {
    const int i = manifolds_.Locate(manifold) - 1;
    return std::to_string(i % kColumns) + std::to_string(i / kColumns);
  }
  std::string Names(const KyrListPtrKyrCellManifold& list) const {
    std::string names;
    for (KyrCellManifold* manifold : list) names += (names.empty() ? "" : " ") + Name(manifold);
    return names;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrFace* grid_[3][kColumns] = {};
  KyrLiveBodyOrx* live_ = nullptr;
  KyrListPtrKyrCellManifold manifolds_;
  std::vector<KyrDRepSeed*> owned_;
  std::vector<KyrFilletBoneData*> bones_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  std::unique_ptr<KyrGMLiveRibbonSorter> sorter_;
};

// Four columns: a bone piece at each end of the middle row, (0, 1) and (3, 1); (1, 1) and (2, 1)
// are free faces between the two.
using KyrGMLiveRibbonSorterOlderJointGridTest = KyrTestSorterGrid<4>;

// The older joint search on the grid: the two free faces make one joint between the two bones,
// which have the radius and convexity of each other and no crossing neighbour, so the bones merge
// through it. The joint's bones come in the order of its faces, so bone 1 is the bone that the
// joint's first face touches (the other bone's candidate seeds the joint's smooth skin, which ends
// with its seed); the merged bone lists the joint faces, then bone 1's face, then bone 2's, and
// each side bone 1's support first.
struct OlderJointRow {
  const char* name;
  int level;
  bool rightSeedFirst;  // the seed on (3, 1) comes before the seed on (0, 1)
  const char* faces;    // the merged bone's faces, as "column row"
  const char* side1;
  const char* side2;
};
void PrintTo(const OlderJointRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterOlderJointOrderTest
    : public KyrGMLiveRibbonSorterOlderJointGridTest,
      public ::testing::WithParamInterface<OlderJointRow> {};

TEST_P(KyrGMLiveRibbonSorterOlderJointOrderTest, MergedBone_LedByTheBoneOfTheJointsFirstFace) {
  const OlderJointRow& row = GetParam();
  configuration_->SetOrxLevel("", row.level);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Bone(row.rightSeedFirst ? 3 : 0));
  seeds.Append(Bone(row.rightSeedFirst ? 0 : 3));
  sorter_ = std::make_unique<KyrGMLiveRibbonSorter>(configuration_, &factory_, brep_.BodyItf(),
                                                    nullptr, manifolds_, seeds, live_);
  sorter_->RegisterCellManifold(manifolds_);
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter_->Run(); }), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sorter_->GetNbJoints(), 0);
  ASSERT_EQ(sorter_->GetNbBones(), 1);
  KyrListPtrKyrCellManifold bone, side1, side2;
  bool twoRadii = true;
  sorter_->GetBoneCellManifolds(1, bone, side1, side2, twoRadii);
  EXPECT_FALSE(twoRadii);
  EXPECT_EQ(Names(bone), row.faces);
  EXPECT_EQ(Names(side1), row.side1);
  EXPECT_EQ(Names(side2), row.side2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterOlderJointOrderTest,
    ::testing::Values(OlderJointRow{"SkinSiding_LeftSeedFirst",
                                    KyrOrxVersionLevel_FilletRecog_BoneSupportSiding - 1, false,
                                    "11 21 01 31", "00 30 10 20", "02 32 12 22"},
                      OlderJointRow{"SkinSiding_RightSeedFirst",
                                    KyrOrxVersionLevel_FilletRecog_BoneSupportSiding - 1, true,
                                    "21 11 31 01", "30 00 20 10", "32 02 22 12"},
                      OlderJointRow{"BelowTheComplexSplit_LeftSeedFirst",
                                    KyrOrxVersionLevel_FilletRecog_ComplexJointSplit - 1, false,
                                    "11 21 01 31", "00 30 10 20", "02 32 12 22"},
                      OlderJointRow{"BelowTheComplexSplit_RightSeedFirst",
                                    KyrOrxVersionLevel_FilletRecog_ComplexJointSplit - 1, true,
                                    "21 11 31 01", "30 00 20 10", "32 02 22 12"}),
    [](const ::testing::TestParamInfo<OlderJointRow>& info) { return info.param.name; });

// Two joints on the middle row of a grid of five columns, {(1, 1)} with the bone on (0, 1) and
// {(3, 1)} with the bone on (4, 1), both touching the small face (2, 1) between them. They are
// glued into one joint holding that face when every neighbour of (2, 1) is a face of a joint or
// supports a bone of each joint; the faces below and above it, (2, 0) and (2, 2), always support
// the first bone. The plane (2, 1) is small enough for a joint below the level that refuses planar
// faces.
struct InterferingFaceRow {
  const char* name;
  bool planarRefused;      // at the level that refuses planar faces
  bool belowSupportsBoth;  // (2, 0) is also a support of the second bone
  bool aboveSupportsBoth;  // (2, 2) is also a support of the second bone
  long status;
  const char* joints;  // the faces of both joints afterwards, "column row", joint after joint
};
void PrintTo(const InterferingFaceRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterInterferingFaceTest
    : public KyrTestSorterGrid<5>,
      public ::testing::WithParamInterface<InterferingFaceRow> {
 protected:
  std::string FaceNames(const KyrFilletJointData& joint) const {
    KyrListPtrKyrFace faces;
    joint.GetJointFaces(faces);
    std::string names;
    for (KyrFace* face : faces)
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
          if (At(column, row) == face)
            names += (names.empty() ? "" : " ") + std::to_string(column) + std::to_string(row);
    return names;
  }
};

TEST_P(KyrGMLiveRibbonSorterInterferingFaceTest, JointsSharingASmallFace) {
  const InterferingFaceRow& row = GetParam();
  configuration_->SetOrxLevel("",
                              KyrOrxVersionLevel_FilletRecog_CompleteSkeletonRadiusValidity_Drop1 -
                                  (row.planarRefused ? 0 : 1));
  KyrListPtrKyrFace below2 = Faces({At(3, 0), At(4, 0)}), above2 = Faces({At(3, 2), At(4, 2)});
  if (row.belowSupportsBoth) below2.Append(At(2, 0));
  if (row.aboveSupportsBoth) above2.Append(At(2, 2));
  bones_.push_back(new KyrFilletBoneData(Faces({At(0, 1)}), Faces({At(0, 0), At(1, 0), At(2, 0)}),
                                         Faces({At(0, 2), At(1, 2), At(2, 2)})));
  bones_.push_back(new KyrFilletBoneData(Faces({At(4, 1)}), below2, above2));
  KyrListPtrKyrDRepSeed seeds;
  sorter_ = std::make_unique<KyrGMLiveRibbonSorter>(configuration_, &factory_, brep_.BodyItf(),
                                                    nullptr, manifolds_, seeds, live_);
  KyrFilletJointData first(Faces({At(1, 1)})), second(Faces({At(3, 1)}));
  first.AddBone(bones_[0]);
  second.AddBone(bones_[1]);
  KyrListPtrKyrFilletJointData joints;
  joints.Append(&first);
  joints.Append(&second);
  long status = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter_->MergeJointsSharingInterferingFaces(joints); }),
            "");
  EXPECT_EQ(status, row.status);
  EXPECT_EQ(FaceNames(first) + " | " + FaceNames(second), row.joints);
  KyrListPtrKyrFilletBoneData bones;
  first.GetBones(bones);
  EXPECT_EQ(bones.Size(), row.status == 0 ? 2 : 1);
}

constexpr long kFail = static_cast<long>(0x80004005);

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterInterferingFaceTest,
    ::testing::Values(
        InterferingFaceRow{"NeighboursSupportBothBones", false, true, true, 0,
                           "21 11 31 | 21 11 31"},
        InterferingFaceRow{"FaceBelowSupportsOneBone", false, false, true, kFail, "11 | 31"},
        InterferingFaceRow{"FaceAboveSupportsOneBone", false, true, false, kFail, "11 | 31"},
        InterferingFaceRow{"PlanarSmallFaceRefused", true, true, true, kFail, "11 | 31"}),
    [](const ::testing::TestParamInfo<InterferingFaceRow>& info) { return info.param.name; });

}  // namespace
