// The ribbon sorter's joints: the smooth skins of the older joint building, and the final merge
// of a bone and a joint that share one cell manifold.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRibbonSorterStrip.h"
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
  box.MakeOpenShell();
  KyrBody* body = box.BodyItf();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(body, nullptr));
  ASSERT_NE(live, nullptr);
  KyrFace* bottom = Itf(box.Faces()[0]);
  KyrFace* top = Itf(box.Faces()[1]);
  KyrListPtrKyrCell pair;
  pair.Append(bottom);
  pair.Append(top);
  KyrListPtrKyrCellManifold inputs;
  inputs.Append(live->CreateCellManifold(pair));
  ASSERT_NE(inputs[1], nullptr);
  KyrGMLiveFilletRibbonPiece* bone = Fillet(Faces({bottom}), 2.0);
  bone->SetConvexity(1, body);
  auto* joint = new KyrGMLiveFilletPiece(Faces({top}));
  owned_.push_back(joint);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(bone);
  seeds.Append(joint);
  sorter_ = std::make_unique<KyrGMLiveRibbonSorter>(configuration_, &factory, body, nullptr, inputs,
                                                    seeds, live);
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
  sorter_.reset();
}

}  // namespace
