// The shell filler: propagation of a consistent orientation across edges shared by two faces of
// the list, the list keeping what was not added, and the start face missing from the list.

#include <gtest/gtest.h>

#include <vector>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTopToolsFillShellWithFaces.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::Itf;

KyrFace* FaceItf(const KyrOrxObject* object) { return dynamic_cast<KyrFace*>(Itf(object)); }

class KyrTopToolsFillShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    shell_ = brep_.Body()->CreateShellInContainer(3);
  }
  void TearDown() override { configuration_->Release(); }

  // The unit square [x, x + 1] x [0, 1] of the plane z = 0; `reversed` runs its loop the other
  // way, so that its sides on its edges are the opposite ones.
  KyrVqFace* Square(double x, bool reversed = false) {
    std::vector<std::pair<double, double>> loop = {{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}};
    if (reversed) loop = {{x, 0}, {x, 1}, {x + 1, 1}, {x + 1, 0}};
    return brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {loop});
  }
  // Runs a filler of the shell from `list` and `start` with orientation 1; answers its status.
  int Fill(KyrListPtrKyrFace& list, KyrVqFace* start) {
    KyrTopData data(configuration_);
    KyrTopToolsFillShellWithFaces* op = KyrCreateTopToolsFillShellWithFaces(
        static_cast<KyrShell*>(Itf(shell_)), list, FaceItf(start), 1, data);
    EXPECT_NE(op, nullptr);
    if (!op) return -2;
    const int status = op->RunOperator();
    op->Release();
    return status;
  }
  // The orientation of `face` in the shell, 2 when not in it.
  short InShell(KyrVqFace* face) {
    short orientation = 2;
    shell_->Owns(FaceItf(face), &orientation);
    return orientation;
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
};

TEST_F(KyrTopToolsFillShellTest, ThreeFacesInARow_AllAddedWithConsistentOrientations) {
  KyrVqFace* a = Square(0);
  KyrVqFace* b = Square(1, /*reversed=*/true);
  KyrVqFace* c = Square(2);
  KyrListPtrKyrFace list;
  for (KyrVqFace* face : {a, b, c, a}) list.Append(FaceItf(face));
  EXPECT_EQ(Fill(list, a), 0);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(shell_->GetNbCellUses(), 3);
  EXPECT_EQ(InShell(a), 1);
  EXPECT_EQ(InShell(b), -1);  // its loop runs the other way: flipped to agree with a and c
  EXPECT_EQ(InShell(c), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopToolsFillShellTest, EdgeSharedByThreeFaces_DoesNotPropagate) {
  // a and b share the edge x = 1 in the plane z = 0; the upright square d stands on it too.
  KyrVqFace* a = Square(0);
  KyrVqFace* b = Square(1);
  KyrVqFace* d = brep_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0),
                                KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrListPtrKyrFace list;
  for (KyrVqFace* face : {a, b, d}) list.Append(FaceItf(face));
  EXPECT_EQ(Fill(list, a), 0);
  EXPECT_EQ(shell_->GetNbCellUses(), 1);
  EXPECT_EQ(InShell(b), 2);
  EXPECT_EQ(InShell(d), 2);
  EXPECT_EQ(list.Size(), 2);
}

TEST_F(KyrTopToolsFillShellTest, StartFaceNotInTheList_IsAddedAlone) {
  KyrVqFace* a = Square(0);
  KyrVqFace* b = Square(1);
  KyrListPtrKyrFace list;
  list.Append(FaceItf(b));
  EXPECT_EQ(Fill(list, a), 0);
  EXPECT_EQ(shell_->GetNbCellUses(), 1);
  EXPECT_EQ(InShell(a), 1);
  EXPECT_EQ(list.Size(), 1);
}

TEST_F(KyrTopToolsFillShellTest, NullShell_GivesNoOperator) {
  KyrListPtrKyrFace list;
  KyrTopData data(configuration_);
  EXPECT_EQ(KyrCreateTopToolsFillShellWithFaces(nullptr, list, nullptr, 1, data), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
