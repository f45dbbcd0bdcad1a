// The image of a contextual manifold carried from the live body of one cube to that of a copy of
// it: the contexts' images that only a creation the agent made gives (on the same surface as the
// context, or from deleted contexts and the manifold's own cell manifolds), and the images that a
// run keeping manifolds asks of the manifolds already on the image cells; and whether a face on a
// surface of revolution counts as a face of the manifold's kind.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCircle.h"
#include "KyrContextualManifoldOrx.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrLine.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrRevolutionSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSweptSurfaceCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {

// Cube faces: 0 z = 0, 1 z = 1, 2 y = 0, 3 y = 1, 4 x = 0, 5 x = 1.
class KyrContextualImageTest : public ::testing::Test {
 protected:
  struct Cube {
    explicit Cube(KyrGeoFactory& factory) : brep(factory) {}
    KyrTestBrep brep;
    KyrTestBrep::Solid solid;
    KyrLiveBodyOrx* live = nullptr;
    std::vector<KyrCellManifold*> cms;
  };
  void SetUp() override {
    for (Cube* cube : {&in_, &out_}) {
      cube->solid = cube->brep.MakeClosedCube();
      cube->live = dynamic_cast<KyrLiveBodyOrx*>(
          KyrLiveBodyOrx::CreateLiveBody(cube->brep.BodyItf(), nullptr));
      ASSERT_NE(cube->live, nullptr);
      for (KyrVqFace* face : cube->solid.faces) {
        KyrListPtrKyrCell cells;
        cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
        cube->cms.push_back(cube->live->CreateCellManifold(cells));
        ASSERT_NE(cube->cms.back(), nullptr);
      }
    }
    configuration_ = new KyrSoftwareConfiguration;
    manager_ =
        std::make_unique<KyrCellManifoldsManager>(&factory_, configuration_, out_.brep.BodyItf());
    carrier_.SetCellManifoldsManager(manager_.get());
    carrier_.SetCellManifoldJournal(&journal_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    carrier_.SetCellManifoldsManager(nullptr);
    manager_.reset();
    configuration_->Release();
  }
  static KyrListPtrKyrCellManifold List(const Cube& cube, std::initializer_list<int> faces) {
    KyrListPtrKyrCellManifold list;
    for (int i : faces) list.Append(cube.cms[static_cast<size_t>(i)]);
    return list;
  }
  static KyrListPtrKyrIOrxObject Objects(const Cube& cube, std::initializer_list<int> faces) {
    KyrListPtrKyrIOrxObject list;
    for (int i : faces) list.Append(cube.cms[static_cast<size_t>(i)]);
    return list;
  }
  static KyrBoneFillet* Bone(Cube& cube, int face) {
    KyrBoneFillet* bone = cube.live->CreateBoneFillet();
    EXPECT_NE(bone, nullptr);
    KyrListPtrKyrCellManifold rep = List(cube, {face}), contexts[2];
    if (bone) bone->Init(rep, contexts, 2.0);
    return bone;
  }
  static KyrJointFillet* Joint(Cube& cube, int face, int context, int side) {
    KyrJointFillet* joint = cube.live->CreateJointFillet();
    EXPECT_NE(joint, nullptr);
    KyrListPtrKyrCellManifold rep = List(cube, {face}), contexts = List(cube, {context});
    KyrRawCollint sides;
    sides.Append(side);
    if (joint) joint->Init(rep, contexts, sides);
    return joint;
  }
  // The joint's image on the bottom face of the copy.
  KyrListPtrKyrDeclarativeManifold Carry(KyrJointFillet* joint) {
    KyrListPtrKyrDeclarativeManifold antecedents, result;
    antecedents.Append(joint);
    KyrListPtrKyrCellManifold images = List(out_, {0});
    dynamic_cast<KyrContextualManifoldOrx*>(joint->GetImpl())
        ->CreateImageManifolds(out_.live, antecedents, images, &carrier_, result);
    return result;
  }
  // The bone contexts and their sides of the only joint of `result`.
  static void ContextsOf(const KyrListPtrKyrDeclarativeManifold& result,
                         KyrListPtrKyrCellManifold& contexts, KyrRawCollint& sides) {
    ASSERT_EQ(result.Size(), 1);
    ASSERT_NE(result[1], nullptr);
    KyrJointFillet* joint = result[1]->GetAsJointFillet();
    ASSERT_NE(joint, nullptr);
    joint->GetBoneContexts(contexts, &sides);
  }
  void Inactive(KyrOrxJournalItem* item) {
    ASSERT_NE(item, nullptr);
    item->SetActiveMode(0);
  }

  KyrGeoFactory factory_;
  Cube in_{factory_}, out_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDeclarativeManifoldCarrier carrier_;
  KyrOrxJournalList journal_;
};

// The front face of the copy, which the agent created (in an item the journal no longer reads)
// from the front face of the cube, lies on the same plane: it is the context's image.
TEST_F(KyrContextualImageTest, CreatedOnTheSameSurface_IsTheContextsImage) {
  KyrJointFillet* joint = Joint(in_, 0, 2, 1);
  Bone(in_, 2);
  Bone(out_, 2);
  EXPECT_EQ(Carry(joint).Size(), 0) << "no image of the context";
  Inactive(journal_.Report(KyrOrxJournal::Creation, Objects(in_, {2}), Objects(out_, {2})));
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;
  ContextsOf(Carry(joint), contexts, sides);
  EXPECT_EQ(contexts, List(out_, {2}));
  ASSERT_EQ(sides.Size(), 1);
  EXPECT_EQ(sides[1], 1);
}

// A face made from the front face and the joint's own bottom face on another plane is no image
// of the front face while that one lives; once it is deleted, it is.
TEST_F(KyrContextualImageTest, DeletedContexts_ImagedByWhatTheyAndTheManifoldMade) {
  KyrJointFillet* joint = Joint(in_, 0, 2, 1);
  Bone(in_, 2);
  Bone(out_, 4);
  Inactive(journal_.Report(KyrOrxJournal::Creation, Objects(in_, {2, 0}), Objects(out_, {4})));
  EXPECT_EQ(Carry(joint).Size(), 0) << "the front face is not deleted";
  journal_.ReportDeletion(Objects(in_, {2}));
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;
  ContextsOf(Carry(joint), contexts, sides);
  EXPECT_EQ(contexts, List(out_, {4}));
}

// A run that keeps manifolds from the copy's own live body: the joint already on the image cells
// makes the image, with its own contexts and sides carried onto their cells.
TEST_F(KyrContextualImageTest, KeptManifolds_MakeTheirOwnImages) {
  KyrJointFillet* joint = Joint(in_, 0, 2, 1);
  Bone(in_, 2);
  Bone(out_, 2);
  Joint(out_, 0, 2, 3);
  Inactive(journal_.Report(KyrOrxJournal::Creation, Objects(in_, {2}), Objects(out_, {2})));
  KyrDMAgentContext context(nullptr, out_.brep.BodyItf());
  context.SetOriginalBodyForKeepManifolds(out_.live);
  carrier_.SetAgentContext(&context);
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;
  ContextsOf(Carry(joint), contexts, sides);
  carrier_.SetAgentContext(nullptr);
  EXPECT_EQ(contexts, List(out_, {2}));
  ASSERT_EQ(sides.Size(), 1);
  EXPECT_EQ(sides[1], 3) << "the kept joint's side";
}

// A surface of revolution laid on a plane that gives its profile.
class ProfiledRevolution : public KyrTestOnPlane<KyrRevolutionSurface>,
                           public KyrSweptSurfaceCurve {
 public:
  ProfiledRevolution(KyrOrxContainer* container, KyrSurface* plane, KyrCurve* profile)
      : KyrTestOnPlane(container, plane), profile_(profile) {}
  KyrCurve* GetDefiningCurve() const override { return profile_; }
  void GetAxisSystem(KyrMathAxis& axis) const override { axis = KyrMathAxis(); }
  bool IsClosedU() const override { return true; }

 private:
  KyrCurve* profile_;
};

// A face on a surface of revolution counts for a fillet when its profile is a line or a conic;
// without a profile it does not.
TEST_F(KyrContextualImageTest, FaceOfKind_SurfaceOfRevolutionByItsProfile) {
  KyrBoneFillet* bone = Bone(in_, 2);
  auto* impl = dynamic_cast<KyrBoneFilletOrx*>(bone->GetImpl());
  ASSERT_NE(impl, nullptr);
  KyrVqFace* vq = in_.solid.faces[1];
  short orientation = 1;
  KyrSurface* plane = vq->GetSurface(&orientation);
  auto* face = dynamic_cast<KyrFace*>(vq->GetInterface());
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(impl->IsFaceOfKind(face)) << "a plane counts";
  struct Row {
    const char* name;
    KyrCurve* profile;
    bool counts;
  };
  const Row rows[] = {
      {"Line", factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), true},
      {"Circle", factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0),
       true},
      {"None", nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vq->SetSurface(new ProfiledRevolution(&factory_, plane, row.profile), orientation);
    EXPECT_EQ(impl->IsFaceOfKind(face), row.counts);
  }
}

}  // namespace
