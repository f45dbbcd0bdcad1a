// The ribbon sorter's joints: the smooth skins of the older joint building, the final merge of a
// bone and a joint that share one cell manifold, the spheres inside joints, the joint step with
// nothing to sort, and the step types around a sphere.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRibbonSorterStrip.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrGMLiveFilletPortion.h"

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
// the joint from the rest; without a spherical piece neither treatment changes the joint.
struct SphereRow {
  const char* name;
  bool advanced;       // the level of the advanced treatment; else just below it
  bool sphere;         // C is held by a spherical piece; else by a plain fillet piece
  double boneRadius;   // radius of the bones on B and D
  bool jointOnD;       // D is held by a plain fillet piece, and the strip is one shell
  const char* joints;  // the faces of the joints, joint after joint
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
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterSphereTest,
    ::testing::Values(
        SphereRow{"OlderKeepsASphereItsBonesContinue", false, true, 1.0, false, "C"},
        SphereRow{"OlderTakesOutASphereOfAnotherRadius", false, true, 3.0, false, ""},
        SphereRow{"OlderKeepsTheSphereInItsSharedJoint", false, true, 1.0, true, "CD"},
        SphereRow{"OlderRebuildsTheJointFromTheRest", false, true, 3.0, true, "D"},
        SphereRow{"OlderWithoutSpheresChangesNothing", false, false, 3.0, false, "C"},
        SphereRow{"AdvancedWithoutSpheresChangesNothing", true, false, 3.0, false, "C"}),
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
