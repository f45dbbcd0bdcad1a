// The draft-plane and profile propagators on frustums of square pyramids (each side plane leaning
// towards the axis) and on a box: the rings around a seed's loop, the solve of the pulling
// direction and draft angle, the skins made once per ring, the refusals of a ring whose planes
// lean by different angles and of rings with cylinders; the draft recognition of a face on a
// platform whose surface recognizer finds no draft without an expected pulling direction; and
// the decomposition into local extrusions of a skin whose wire reverses convexity (a boss flush
// with the side of its plate); the base growth, which enters a face only across its outer loop;
// and whole runs on more planar solids (a frustum, a flush boss, a boss in the middle of a
// plate, a stepped pocket, stairs, a grooved block), one replayed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRecognitionObjects.h"
#include "KyrTopExtrudeRecog.h"
#include "KyrTopExtrudeRecogImp.h"
#include "KyrTopPpgDrp.h"
#include "KyrTopPpgFac.h"
#include "KyrTopPpgPrf.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecDrf.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"
#include "KyrVqFace.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

class KyrTopDraftPlanePropagatorsTest : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }

  // The side plane over the bottom edge a -> b (counter-clockwise seen from above) up to the top
  // edge ta -> tb, its normal pointing out of the solid.
  KyrVqFace* Side(const KyrMathPoint& a, const KyrMathPoint& b, const KyrMathPoint& ta,
                  const KyrMathPoint& tb) {
    KyrMathVector u = b - a;
    u.Normalize();
    KyrMathVector up = ta - a;
    KyrMathVector v = up - u * up.Dot(u);
    v.Normalize();
    const auto at = [&](const KyrMathPoint& p) {
      return std::make_pair((p - a).Dot(u), (p - a).Dot(v));
    };
    return brep_.MakeFace(a, u, v, {{at(a), at(b), at(tb), at(ta)}});
  }

  // The frustum over the square [0, 4]^2 at z = 0 up to the rectangle [x0, x1] x [y0, y1] at
  // z = 2. Faces: bottom, top, then the sides over y = 0, x = 4, y = 4, x = 0.
  void MakeFrustum(double x0, double y0, double x1, double y1) {
    const KyrMathPoint b[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    const KyrMathPoint t[4] = {{x0, y0, 2}, {x1, y0, 2}, {x1, y1, 2}, {x0, y1, 2}};
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 2}, kX, kY, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}})};
    for (int i = 0; i < 4; ++i) faces.push_back(Side(b[i], b[(i + 1) % 4], t[i], t[(i + 1) % 4]));
    Enclose(faces);
  }

  // The plate [0, 6]^2 x [0, 1] with the boss [0, 2] x [2, 4] x [1, 3] flush with its side
  // x = 0. Faces: bottom, plate top, boss top, the plate sides y = 0, x = 6, y = 6, the T face
  // x = 0, the boss sides y = 2, x = 2, y = 4.
  void MakeFlushBoss() {
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}}),
        brep_.MakeFace({0, 0, 1}, kX, kY,
                       {{{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 4}, {2, 4}, {2, 2}, {0, 2}}}),
        brep_.MakeFace({0, 0, 3}, kX, kY, {{{0, 2}, {2, 2}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {6, 0}, {6, 1}, {0, 1}}}),
        brep_.MakeFace({6, 0, 0}, kY, kZ, {{{0, 0}, {6, 0}, {6, 1}, {0, 1}}}),
        brep_.MakeFace({0, 6, 0}, kZ, kX, {{{0, 0}, {1, 0}, {1, 6}, {0, 6}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY,
                       {{{0, 0}, {1, 0}, {1, 2}, {3, 2}, {3, 4}, {1, 4}, {1, 6}, {0, 6}}}),
        brep_.MakeFace({0, 2, 0}, kX, kZ, {{{0, 1}, {2, 1}, {2, 3}, {0, 3}}}),
        brep_.MakeFace({2, 0, 0}, kY, kZ, {{{2, 1}, {4, 1}, {4, 3}, {2, 3}}}),
        brep_.MakeFace({0, 4, 0}, kZ, kX, {{{1, 0}, {3, 0}, {3, 2}, {1, 2}}})};
    Enclose(faces);
  }

  // The plate [0, 6]^2 x [0, 1] with the boss [2, 4]^2 x [1, 3] in its middle.
  void MakeBossInTheMiddle() {
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}}),
        brep_.MakeFace({0, 0, 1}, kX, kY,
                       {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}}),
        brep_.MakeFace({0, 0, 3}, kX, kY, {{{2, 2}, {4, 2}, {4, 4}, {2, 4}}}),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {6, 0}, {6, 1}, {0, 1}}}),
        brep_.MakeFace({6, 0, 0}, kY, kZ, {{{0, 0}, {6, 0}, {6, 1}, {0, 1}}}),
        brep_.MakeFace({0, 6, 0}, kZ, kX, {{{0, 0}, {1, 0}, {1, 6}, {0, 6}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {1, 0}, {1, 6}, {0, 6}}}),
        brep_.MakeFace({0, 2, 0}, kX, kZ, {{{2, 1}, {4, 1}, {4, 3}, {2, 3}}}),
        brep_.MakeFace({4, 0, 0}, kY, kZ, {{{2, 1}, {4, 1}, {4, 3}, {2, 3}}}),
        brep_.MakeFace({0, 4, 0}, kZ, kX, {{{1, 2}, {3, 2}, {3, 4}, {1, 4}}}),
        brep_.MakeFace({2, 0, 0}, kZ, kY, {{{1, 2}, {3, 2}, {3, 4}, {1, 4}}})};
    Enclose(faces);
  }

  // Two steps: the profile (0, 0), (4, 0), (4, 1), (2, 1), (2, 2), (0, 2) of the xz plane over
  // y in [0, 3].
  void MakeStairs() {
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {3, 0}, {3, 4}, {0, 4}}}),
        brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}}),
        brep_.MakeFace({0, 0, 1}, kX, kY, {{{2, 0}, {4, 0}, {4, 3}, {2, 3}}}),
        brep_.MakeFace({2, 0, 0}, kY, kZ, {{{0, 1}, {3, 1}, {3, 2}, {0, 2}}}),
        brep_.MakeFace({0, 0, 2}, kX, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 2}, {0, 2}}}),
        brep_.MakeFace({0, 3, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 4}, {0, 4}}})};
    Enclose(faces);
  }

  // The block [0, 4]^2 x [0, 2] with the pocket [0.5, 3.5]^2 down to z = 1.5 over the pocket
  // [1, 3]^2 down to z = 1. Faces: bottom, top, the sides y = 0, y = 4, x = 0, x = 4, the step
  // face, the floor, the four walls of the wide pocket, the four of the narrow one.
  void MakeSteppedPocket() {
    const auto walls = [this](double a, double b, double z0, double z1, std::vector<KyrVqFace*>& out) {
      out.push_back(brep_.MakeFace({a, 0, 0}, kY, kZ, {{{a, z0}, {b, z0}, {b, z1}, {a, z1}}}));
      out.push_back(brep_.MakeFace({b, 0, 0}, kZ, kY, {{{z0, a}, {z1, a}, {z1, b}, {z0, b}}}));
      out.push_back(brep_.MakeFace({0, a, 0}, kZ, kX, {{{z0, a}, {z1, a}, {z1, b}, {z0, b}}}));
      out.push_back(brep_.MakeFace({0, b, 0}, kX, kZ, {{{a, z0}, {b, z0}, {b, z1}, {a, z1}}}));
    };
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 2}, kX, kY, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{0.5, 0.5}, {0.5, 3.5}, {3.5, 3.5}, {3.5, 0.5}}}),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({0, 4, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({0, 0, 1.5}, kX, kY, {{{0.5, 0.5}, {3.5, 0.5}, {3.5, 3.5}, {0.5, 3.5}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}}),
        brep_.MakeFace({0, 0, 1}, kX, kY, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}})};
    walls(0.5, 3.5, 1.5, 2, faces);
    walls(1, 3, 1, 1.5, faces);
    Enclose(faces);
  }

  // The block [0, 4]^2 x [0, 2] with the groove x in [1, 3], z in [1, 2] along y.
  void MakeGroovedBlock() {
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 2}, kX, kY, {{{0, 0}, {1, 0}, {1, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 2}, kX, kY, {{{3, 0}, {4, 0}, {4, 4}, {3, 4}}}),
        brep_.MakeFace({0, 0, 1}, kX, kY, {{{1, 0}, {3, 0}, {3, 4}, {1, 4}}}),
        brep_.MakeFace({1, 0, 0}, kY, kZ, {{{0, 1}, {4, 1}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({3, 0, 0}, kZ, kY, {{{1, 0}, {2, 0}, {2, 4}, {1, 4}}}),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {3, 2}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}}),
        brep_.MakeFace({0, 4, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {2, 3}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}})};
    Enclose(faces);
  }

  void MakeBox() { UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2})); }

  // A closed solid of `faces`: one shell, one volume, one lump; then its recognition objects.
  void Enclose(const std::vector<KyrVqFace*>& faces) {
    TakeEnclosed(faces);
    Recognize();
  }
};

// The top face of a frustum whose sides all lean by atan(1/2): its loop's ring of four planes
// solves to the axis and that draft angle; the ring becomes one propagator-seeded skin. The
// bottom face finds the same ring and makes no second skin.
TEST_F(KyrTopDraftPlanePropagatorsTest, Profile_FrustumRingSolvesOnceForBothEnds) {
  MakeFrustum(1, 1, 3, 3);
  KyrTopPpgPrf* top = container_->CreatePpgPrf(recFaces_[1]);
  top->Run();
  EXPECT_TRUE(top->IsDone());
  ASSERT_TRUE(top->IsFound());
  EXPECT_EQ(top->GetProfileFaces().Size(), 4);
  EXPECT_EQ(top->GetProfileLoops(), std::vector<int>({1, 1, 1, 1}));
  EXPECT_NEAR(std::fabs(top->GetDraftDirection().Dot(kZ)), 1.0, 1e-9);
  EXPECT_NEAR(top->GetDraftAngle(), std::atan(0.5), 1e-9);
  ASSERT_TRUE(top->CreateSkins());
  ASSERT_EQ(container_->GetNbSkins(), 1);
  KyrTopRecSki* skin = container_->GetSkin(1);
  EXPECT_TRUE(skin->HasSameFaces(Faces({2, 3, 4, 5})));
  EXPECT_TRUE(skin->IsPropagatorSeeded());
  EXPECT_NEAR(skin->GetDraftAngle(), std::atan(0.5), 1e-9);
  EXPECT_EQ(top->GetSkin(), skin);

  KyrTopPpgPrf* bottom = container_->CreatePpgPrf(recFaces_[0]);
  bottom->Run();
  EXPECT_TRUE(bottom->IsFound());
  EXPECT_FALSE(bottom->CreateSkins()) << "the ring is a skin already";
  EXPECT_EQ(container_->GetNbSkins(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Rings that give no profile: the top of a box (side planes square to it make a straight
// extrusion) and the top of a frustum whose sides lean by different angles (the windows of three
// planes disagree). Neither makes a skin.
struct NoRingCase {
  const char* name;
  bool box;
  /// Names the row in the test output.
  friend void PrintTo(const NoRingCase& row, std::ostream* os) { *os << row.name; }
};

class KyrTopProfileNoRingTest : public KyrTopDraftPlanePropagatorsTest,
                                public ::testing::WithParamInterface<NoRingCase> {};

TEST_P(KyrTopProfileNoRingTest, NoProfileAndNoSkin) {
  if (GetParam().box)
    MakeBox();
  else
    MakeFrustum(1, 1, 3, 3.5);
  KyrTopPpgPrf* ppg = container_->CreatePpgPrf(recFaces_[1]);
  ppg->Run();
  EXPECT_FALSE(ppg->IsFound());
  EXPECT_EQ(ppg->GetProfileFaces().Size(), 0);
  EXPECT_FALSE(ppg->CreateSkins());
  EXPECT_EQ(container_->GetNbSkins(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rings, KyrTopProfileNoRingTest,
                         ::testing::Values(NoRingCase{"BoxTop", true},
                                           NoRingCase{"UnequalLeans", false}),
                         [](const ::testing::TestParamInfo<NoRingCase>& info) {
                           return std::string(info.param.name);
                         });

// The draft-plane propagator on the ring skin of a frustum's sides: every triple agrees, the
// skin keeps the axis as direction, the draft angle and profile kind 4. With one side leaning
// otherwise a triple disagrees and the committed skin is abandoned.
TEST_F(KyrTopDraftPlanePropagatorsTest, DraftPlane_EqualLeansKeepTheSkin) {
  MakeFrustum(1, 1, 3, 3);
  KyrTopRecSki* ring = container_->CreateSkin(Faces({2, 3, 4, 5}), 6);
  ASSERT_NE(ring, nullptr);
  KyrTopPpgDrp* ppg = container_->CreatePpgDrp(ring);
  ppg->Propagate();
  EXPECT_FALSE(ppg->IsRefused());
  EXPECT_TRUE(ppg->CommitSkin());
  EXPECT_TRUE(ring->IsPropagatorSeeded());
  EXPECT_EQ(ring->GetProfileKind(), 4);
  EXPECT_NEAR(ring->GetDraftAngle(), std::atan(0.5), 1e-9);
  KyrMathVector direction;
  ring->GetDirection(direction);
  EXPECT_NEAR(std::fabs(direction.Dot(kZ)), 1.0, 1e-9);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopDraftPlanePropagatorsTest, DraftPlane_UnequalLeansAbandonTheSkin) {
  MakeFrustum(1, 1, 3, 3.5);
  KyrTopRecSki* ring = container_->CreateSkin(Faces({2, 3, 4, 5}), 6);
  ASSERT_NE(ring, nullptr);
  KyrTopPpgDrp* ppg = container_->CreatePpgDrp(ring);
  ppg->Propagate();
  EXPECT_TRUE(ppg->IsRefused());
  EXPECT_FALSE(ppg->CommitSkin());
  EXPECT_TRUE(ring->IsAbandoned());
  EXPECT_TRUE(NoOwedMemberMet());
}

// A ring marked with cylinders needs six faces alternating between cylinders and other faces:
// four planes are refused for their number, six planes for not alternating.
TEST_F(KyrTopDraftPlanePropagatorsTest, RingWithCylinders_TooSmallOrNotAlternatingIsRefused) {
  MakeFrustum(1, 1, 3, 3);
  KyrTopRecSki* ring = container_->CreateSkin(Faces({2, 3, 4, 5}), 6);
  ASSERT_NE(ring, nullptr);
  ring->SetRingWithCylinders();
  KyrTopPpgDrp* four = container_->CreatePpgDrp(ring);
  four->Propagate();
  EXPECT_TRUE(four->IsRefused());
  EXPECT_FALSE(four->SolveRingWithCylinders());
  KyrTopRecSki* six = container_->CreateSkin(Faces({0, 1, 2, 3, 4, 5}), 6);
  ASSERT_NE(six, nullptr);
  six->SetRingWithCylinders();
  KyrTopPpgDrp* planes = container_->CreatePpgDrp(six);
  planes->Propagate();
  EXPECT_TRUE(planes->IsRefused());
  EXPECT_TRUE(NoOwedMemberMet());
}

// The draft recognition of a side plane: the recognizer of this platform finds no draft without
// an expected pulling direction, so the face is no draft and has no draft data.
TEST_F(KyrTopDraftPlanePropagatorsTest, DraftRecognition_LeaningPlaneIsNoDraftHere) {
  MakeFrustum(1, 1, 3, 3);
  KyrTopRecDrf draft(recFaces_[2]);
  EXPECT_FALSE(draft.IsDraft());
  EXPECT_FALSE(draft.IsDraft()) << "the verdict is kept";
  double angle = 0.0;
  KyrMathVector direction;
  EXPECT_EQ(MessageOf([&] { draft.GetDraftData(angle, direction); }), "TopOpIntInvalidInput");
  EXPECT_TRUE(NoOwedMemberMet());
}
// A whole run on a frustum: its faces meet at acute angles along the bottom, where an outside
// face folds back over a skin; such a wire ends no prism, and the run completes instead of
// failing with bad topology.
TEST_F(KyrTopDraftPlanePropagatorsTest, Frustum_AcuteEndsDoNotFailTheRun) {
  MakeFrustum(1, 1, 3, 3);
  KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  op->SetGlobalRecog();
  EXPECT_EQ(MessageOf([&] { EXPECT_EQ(op->Run(), 0); }), "");
  EXPECT_GE(op->GetNbExtrusions(), 0);
  delete op;
  EXPECT_TRUE(NoOwedMemberMet());
}
// The same run in draft-plane mode 1 (in a process of its own, with the switch): one profile
// propagator per face; the top and bottom faces find the ring of the sides once, and the run
// completes with the ring as a propagator-seeded skin.
TEST_F(KyrTopDraftPlanePropagatorsTest, Frustum_ProfileModeMakesTheRingOnce) {
  const auto work = [&] {
    setenv("KyrRecog_DrfPln", "1", 1);
    KyrOrxDebugAvailableHooks::Force(1);
    MakeFrustum(1, 1, 3, 3);
    KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
    op->SetGlobalRecog();
    int failed = op->Run() == 0 ? 0 : 1;
    KyrTopExtrudeRecogImp* imp = op->GetImp();
    if (imp->GetRecContext()->GetDraftPlaneMode() != 1) failed |= 2;
    KyrTopRecContainer* container = imp->GetContainer();
    if (container->GetNbPpgPrf() != 6) failed |= 4;
    int rings = 0;
    for (int i = 1; i <= container->GetNbSkins(); ++i) {
      KyrTopRecSki* skin = container->GetSkin(i);
      if (skin->GetNbFaces() == 4 && skin->IsPropagatorSeeded()) ++rings;
    }
    if (rings != 1) failed |= 8;
    delete op;
    if (!NoOwedMemberMet()) failed |= 16;
    return failed;
  };
  EXPECT_EXIT(std::exit(work()), ::testing::ExitedWithCode(0), "");
  // Exit bits: 1 the run, 2 the mode, 4 the propagators, 8 the ring skins, 16 a marker met.
}
// A boss standing on a plate, flush with the plate's side x = 0 (one T-shaped face holds both):
// the skin of the faces along z has a convex bottom wire, a convex boss top wire and, around
// the plate's top face, a wire whose edges change convexity (convex along the plate, concave
// along the boss). Its runs of one convexity seed two local extrusions inside the skin: the
// boss's three free sides and the plate's sides with the T face. The skin is decomposed
// (abandoned, type 1, faces no longer ordered) and both parts are its children.
TEST_F(KyrTopDraftPlanePropagatorsTest, LocalExtrusions_FlushBossSplitsIntoPlateAndBoss) {
  MakeFlushBoss();
  KyrTopRecSki* skin = container_->CreateSkin(Faces({3, 4, 5, 6, 7, 8, 9}), 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  skin->SetDirection(kZ);
  ASSERT_EQ(skin->GetNbWires(), 3);
  const int before = container_->GetNbSkins();
  skin->RecognizeLocalExtrusions();
  EXPECT_TRUE(skin->IsAbandoned());
  EXPECT_EQ(skin->GetTypeCode(), 1u);
  EXPECT_FALSE(skin->IsFacesOrdered());
  EXPECT_EQ(skin->GetLocalPairsCount(), 2);
  EXPECT_EQ(skin->GetFailureCount(), 0);
  ASSERT_EQ(container_->GetNbSkins(), before + 2);
  const KyrListPtrOf<KyrTopRecFac> parts[2] = {Faces({7, 8, 9}), Faces({3, 4, 5, 6})};
  for (const KyrListPtrOf<KyrTopRecFac>& part : parts) {
    KyrTopRecSki* child = nullptr;
    for (int i = before + 1; i <= container_->GetNbSkins(); ++i)
      if (container_->GetSkin(i)->HasSameFaces(part)) child = container_->GetSkin(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTypeCode(), 2u);
    EXPECT_EQ(child->GetParent(), skin);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
// A whole run on the flush boss completes: the strip outside the plate's top wire is no
// decoration (undetermined), and its side is not asked.
TEST_F(KyrTopDraftPlanePropagatorsTest, FlushBoss_WholeRunCompletes) {
  MakeFlushBoss();
  KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  op->SetGlobalRecog();
  EXPECT_EQ(MessageOf([&] { EXPECT_EQ(op->Run(), 0); }), "");
  EXPECT_GE(op->GetNbExtrusions(), 1);
  delete op;
  EXPECT_TRUE(NoOwedMemberMet());
}
// The local pairs of the flush boss's skin: room for two per mixed wire is reserved before the
// first pair, so its one mixed wire with two runs fills the pairs exactly, without growing them
// by ten.
TEST_F(KyrTopDraftPlanePropagatorsTest, LocalExtrusions_TwoPairsReservedPerMixedWire) {
  MakeFlushBoss();
  KyrTopRecSki* skin = container_->CreateSkin(Faces({3, 4, 5, 6, 7, 8, 9}), 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  skin->SetDirection(kZ);
  int mixed = 0;
  for (int i = 1; i <= skin->GetNbWires(); ++i) {
    const int kind = skin->GetWire(i)->GetConvexityKind();
    if (kind != 1 && kind != -1) ++mixed;
  }
  ASSERT_EQ(mixed, 1);
  EXPECT_EQ(skin->GetLocalPairsCapacity(), 0);
  skin->RecognizeLocalExtrusions();
  EXPECT_EQ(skin->GetLocalPairsCount(), 2);
  EXPECT_EQ(skin->GetLocalPairsCapacity(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}
// A propagator that accepts every face it is offered, to see which faces the base growth offers.
class KyrTestAcceptAllPpg : public KyrTopPpgFac {
 public:
  KyrTestAcceptAllPpg(KyrTopRecContainer* container, KyrTopRecFac* seed, int loop)
      : KyrTopPpgFac(container, seed), loop_(loop) {}
  int GetLoopIndex() const override { return loop_; }
  void Init() override {}
  void Finish() override {}
  bool Accept(KyrTopRecFac*, KyrTopRecFac*) override { return true; }

 private:
  int loop_;
};

// On a boss in the middle of a plate, the plate top's inner loop runs round the boss: a face is
// entered only across its outer loop, so growth from a boss side never takes the plate top, and
// growth from a plate side across outer loops never reaches the boss; only growth across all
// loops from the plate top takes the whole solid.
TEST_F(KyrTopDraftPlanePropagatorsTest, Growth_EntersAFaceOnlyAcrossItsOuterLoop) {
  MakeBossInTheMiddle();
  struct Row {
    const char* name;
    int seed, loop;
    std::set<int> faces;
  };
  const Row rows[] = {
      {"from a boss side", 7, 1, {2, 7, 8, 9, 10}},
      {"from a plate side", 3, 1, {0, 1, 3, 4, 5, 6}},
      {"from the plate top, all loops", 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const Row& row : rows) {
    KyrTestAcceptAllPpg ppg(container_, recFaces_[static_cast<size_t>(row.seed)], row.loop);
    ppg.Propagate();
    std::set<int> got;
    for (int i = 1; i <= ppg.GetFaces().Size(); ++i)
      for (size_t f = 0; f < recFaces_.size(); ++f)
        if (recFaces_[f] == ppg.GetFaces()[i]) got.insert(static_cast<int>(f));
    EXPECT_EQ(got, row.faces) << row.name;
    EXPECT_TRUE(ppg.IsDone()) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A whole run on a boss in the middle of a plate: the plate's three prisms open at both ends,
// and the boss a prism along z standing on the plate (type 1).
TEST_F(KyrTopDraftPlanePropagatorsTest, WholeRuns_BossInTheMiddleStandsOnThePlate) {
  const auto run = [this](std::vector<KyrMathVector>& directions, std::vector<int>& sizes,
                          std::vector<int>& types) {
    KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
    op->SetGlobalRecog();
    EXPECT_EQ(MessageOf([&] { EXPECT_EQ(op->Run(), 0); }), "");
    for (int e = 1; e <= op->GetNbExtrusions(); ++e) {
      KyrGMLiveExtrusionPrimitive* primitive = nullptr;
      op->GetExtrusion(e, primitive);
      ASSERT_NE(primitive, nullptr);
      KyrListPtrKyrFace extruded;
      primitive->GetPrimitiveExtrude(extruded);
      KyrMathVector direction;
      primitive->GetPrimitiveVector(direction);
      directions.push_back(direction);
      sizes.push_back(extruded.Size());
      types.push_back(primitive->GetExtrusionType());
      delete primitive;
    }
    delete op;
  };
  MakeBossInTheMiddle();
  std::vector<KyrMathVector> directions;
  std::vector<int> sizes, types;
  run(directions, sizes, types);
  ASSERT_EQ(directions.size(), 4u);
  int boss = 0;
  for (size_t e = 0; e < directions.size(); ++e) {
    EXPECT_EQ(sizes[e], 4);
    if (types[e] == 1) {
      ++boss;
      EXPECT_NEAR(std::fabs(directions[e].Dot(kZ)), 1.0, 1e-9);
    } else {
      EXPECT_EQ(types[e], 3);
    }
  }
  EXPECT_EQ(boss, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Solids that are one prism of their profile faces along y, open at both ends (type 3): a
// staircase of two steps (six profile faces) and a block with a groove along y (eight).
struct ProfilePrismCase {
  const char* name;
  bool stairs;
  int faces;
  /// Names the row in the test output.
  friend void PrintTo(const ProfilePrismCase& row, std::ostream* os) { *os << row.name; }
};

class KyrTopProfilePrismTest : public KyrTopDraftPlanePropagatorsTest,
                               public ::testing::WithParamInterface<ProfilePrismCase> {};

TEST_P(KyrTopProfilePrismTest, OnePrismAlongY) {
  if (GetParam().stairs)
    MakeStairs();
  else
    MakeGroovedBlock();
  KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  op->SetGlobalRecog();
  EXPECT_EQ(MessageOf([&] { EXPECT_EQ(op->Run(), 0); }), "");
  ASSERT_EQ(op->GetNbExtrusions(), 1);
  KyrGMLiveExtrusionPrimitive* primitive = nullptr;
  op->GetExtrusion(1, primitive);
  ASSERT_NE(primitive, nullptr);
  KyrListPtrKyrFace extruded;
  primitive->GetPrimitiveExtrude(extruded);
  KyrMathVector direction;
  primitive->GetPrimitiveVector(direction);
  EXPECT_EQ(extruded.Size(), GetParam().faces);
  EXPECT_NEAR(std::fabs(direction.Dot(kY)), 1.0, 1e-9);
  EXPECT_EQ(primitive->GetExtrusionType(), 3);
  delete primitive;
  delete op;
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Solids, KyrTopProfilePrismTest,
    ::testing::Values(
        ProfilePrismCase{"Stairs", true, 6}, ProfilePrismCase{"GroovedBlock", false, 8}),
    [](const ::testing::TestParamInfo<ProfilePrismCase>& info) {
      return std::string(info.param.name);
    });
// A pocket with a step (a wide shallow pocket over a narrow one): the block's three prisms and
// two pockets along z (type 2), one of each step's four walls.
TEST_F(KyrTopDraftPlanePropagatorsTest, WholeRuns_SteppedPocketIsTwoPockets) {
  MakeSteppedPocket();
  KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  op->SetGlobalRecog();
  EXPECT_EQ(MessageOf([&] { EXPECT_EQ(op->Run(), 0); }), "");
  EXPECT_EQ(op->GetNbExtrusions(), 5);
  std::vector<std::set<KyrFace*>> pockets;
  for (int e = 1; e <= op->GetNbExtrusions(); ++e) {
    KyrGMLiveExtrusionPrimitive* primitive = nullptr;
    op->GetExtrusion(e, primitive);
    ASSERT_NE(primitive, nullptr);
    KyrListPtrKyrFace extruded;
    primitive->GetPrimitiveExtrude(extruded);
    KyrMathVector direction;
    primitive->GetPrimitiveVector(direction);
    if (primitive->GetExtrusionType() == 2) {
      EXPECT_NEAR(std::fabs(direction.Dot(kZ)), 1.0, 1e-9);
      pockets.emplace_back(extruded.begin(), extruded.end());
    } else {
      EXPECT_EQ(primitive->GetExtrusionType(), 3);
    }
    delete primitive;
  }
  delete op;
  const std::set<KyrFace*> wide(faces_.begin() + 8, faces_.begin() + 12);
  const std::set<KyrFace*> narrow(faces_.begin() + 12, faces_.begin() + 16);
  ASSERT_EQ(pockets.size(), 2u);
  EXPECT_TRUE((pockets[0] == wide && pockets[1] == narrow) ||
              (pockets[0] == narrow && pockets[1] == wide));
  EXPECT_TRUE(NoOwedMemberMet());
}
// Replayed, the stepped pocket's result body holds one shell per extrusion, made of the
// lateral faces of all five: every face but the step face and the floor.
TEST_F(KyrTopDraftPlanePropagatorsTest, Replay_SteppedPocketResultHasAShellPerExtrusion) {
  MakeSteppedPocket();
  KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  op->GetImp()->SetShInput(100);
  op->SetGlobalRecog();
  EXPECT_EQ(MessageOf([&] { EXPECT_EQ(op->Run(), 0); }), "");
  KyrBody* result = op->GetImp()->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetNbDomains(), 5);
  KyrListPtrKyrCell cells;
  result->GetAllCells(cells, 2);
  std::set<KyrFace*> faces;
  for (KyrCell* cell : cells) faces.insert(dynamic_cast<KyrFace*>(cell));
  std::set<KyrFace*> lateral(faces_.begin(), faces_.end());
  lateral.erase(faces_[6]);
  lateral.erase(faces_[7]);
  EXPECT_EQ(faces, lateral);
  delete op;
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
