// The relimitation of a skin body by a trimming body: the pieces of the skin on the side asked
// for make a new body; a skin apart from the trimming body is kept whole or not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

class KyrRelimitSkinTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  // A skin of one square face of side `size` at height `z`, its corner at (x, x).
  static void Skin(KyrTestBrep& brep, double x, double z, double size) {
    KyrVqFace* face =
        brep.MakeFace(KyrMathPoint(x, x, z), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                      {{{0, 0}, {size, 0}, {size, size}, {0, size}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep trimming_{factory_};
  KyrTestBrep skin_{factory_};
};

// A skin above the unit cube is outside it: the inside asked for gives nothing and the factory
// keeps no result; the outside gives the whole skin, completed and frozen.
TEST_F(KyrRelimitSkinTest, ASkinApartIsKeptWholeOnItsSideOnly) {
  trimming_.MakeClosedCube();
  Skin(skin_, 0, 5, 1);
  for (int mode : {1, -1}) {
    SCOPED_TRACE(mode);
    ForgetOwedMembersMet();
    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    const int before = factory_.Size();
    KyrBody* result = t.RelimitSkin(trimming_.BodyItf(), skin_.BodyItf(), mode);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(skin_.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(trimming_.BodyItf()->GetNbDomains(), 1);
    if (mode == 1) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(factory_.Size(), before);
      continue;
    }
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetNbDomains(), 1);
    KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(1));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->GetDimension(), 2);
    EXPECT_TRUE(KyrOrxTopologyImpl::GetImplementVqBody(result)->IsFrozen());
  }
}

TEST_F(KyrRelimitSkinTest, ASkinBodyWithAWireIsTheInternalError) {
  trimming_.MakeClosedCube();
  Skin(skin_, 0, 5, 1);
  KyrVqWire* wire = skin_.Body()->CreateWireInContainer();
  wire->AddCellImpl(skin_.Edge(KyrMathPoint(0, 0, 9), KyrMathPoint(1, 0, 9)), 1);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  const int before = factory_.Size();
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t.RelimitSkin(trimming_.BodyItf(), skin_.BodyItf(), 1); }));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t.RelimitSkin(nullptr, skin_.BodyItf(), 1); }));
  EXPECT_EQ(factory_.Size(), before);
}

// A skin through the cube is cut by it: inside, the square the cube's sides cut out of it; outside,
// the frame around that square (one face with a hole). The inputs keep their domains.
TEST_F(KyrRelimitSkinTest, ASkinThroughTheCubeIsCutByItsSides) {
  for (int mode : {1, -1}) {
    SCOPED_TRACE(mode);
    KyrGeoFactory factory;
    KyrTestBrep trimming(factory), skin(factory);
    trimming.MakeClosedCube();
    Skin(skin, -1, 0.5, 3);
    KyrTopologicalOperator t(&factory, &data_, nullptr, nullptr);
    KyrBody* result = nullptr;
    EXPECT_EQ(RunStopOf([&] { result = t.RelimitSkin(trimming.BodyItf(), skin.BodyItf(), mode); }),
              "");
    EXPECT_EQ(trimming.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(skin.BodyItf()->GetNbDomains(), 1);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetNbDomains(), 1);
    KyrListPtrKyrCell faces, edges, loops;
    result->GetAllCells(faces, 2);
    result->GetAllCells(edges, 1);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_EQ(edges.Size(), mode == 1 ? 4 : 8);
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(dynamic_cast<KyrFace*>(faces[1]));
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(std::fabs(face->CalcArea()), mode == 1 ? 1.0 : 8.0, 1e-9);
    ::SetFactory(nullptr);
  }
}

// A skin of two faces folded along the line x = 0.75 of the cube's top: the first lies on the top
// face (z = 1, over [0.25, 0.75]^2, oriented as the top), the second goes down from their common
// edge to the height `bottom` (the plane x = 0.75, facing +x when `downOrientation` is 1, which
// orients the skin consistently across the common edge; -1 turns it against the first face).
struct LyingSkinRow {
  const char* name;
  double bottom;
  short downOrientation;
  int mode;
  /// The stop the relimitation ends in, empty when it answers.
  const char* stop;
  /// The areas of the faces kept, smallest first; none when the answer is null.
  std::vector<double> areas;
};

void PrintTo(const LyingSkinRow& row, std::ostream* os) { *os << row.name; }

class KyrRelimitLyingSkinTest : public KyrRelimitSkinTest,
                                public ::testing::WithParamInterface<LyingSkinRow> {};

// The face areas of `body`, smallest first.
std::vector<double> AreasOf(KyrBody* body) {
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  std::vector<double> areas;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(dynamic_cast<KyrFace*>(faces[i]));
    areas.push_back(face ? std::fabs(face->CalcArea()) : -1);
  }
  std::sort(areas.begin(), areas.end());
  return areas;
}

void ExpectAreas(const std::vector<double>& got, const std::vector<double>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
}

// The lying face is on the cube's boundary: it is kept with what is inside (mode 1) and dropped
// with it (mode -1); the down face is cut by the cube's bottom when it goes through it. A skin
// whose two faces use their common edge in the same direction has no consistent side along it:
// both of its edge curves there claim the same side of the cut on the top face, and the engine
// ends in its internal error. Either way the inputs keep their domains and the skin its faces; a
// run with no result, null or failed, leaves the factory with the objects it had.
TEST_P(KyrRelimitLyingSkinTest, TheLyingFaceGoesWithTheInside) {
  const LyingSkinRow& row = GetParam();
  trimming_.MakeClosedCube();
  const double depth = 1 - row.bottom;
  KyrVqFace* lying =
      skin_.MakeFace(KyrMathPoint(0.25, 0.25, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}});
  KyrVqFace* down =
      skin_.MakeFace(KyrMathPoint(0.75, 0.75, 1), KyrMathVector(0, -1, 0), KyrMathVector(0, 0, -1),
                     {{{0, 0}, {0.5, 0}, {0.5, depth}, {0, depth}}});
  KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(lying, 1);
  shell->AddCellImpl(down, row.downOrientation);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);

  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrBody* result = nullptr;
  const int before = factory_.Size();
  EXPECT_EQ(
      RunStopOf([&] { result = t.RelimitSkin(trimming_.BodyItf(), skin_.BodyItf(), row.mode); }),
      row.stop);
  EXPECT_EQ(trimming_.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(skin_.BodyItf()->GetNbDomains(), 1);
  ExpectAreas(AreasOf(skin_.BodyItf()), {0.5 * std::min(depth, 0.5), 0.5 * std::max(depth, 0.5)});
  if (row.areas.empty()) {
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(factory_.Size(), before) << "the pieces of a run with no result are not left behind";
    return;
  }
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  ExpectAreas(AreasOf(result), row.areas);
  EXPECT_TRUE(KyrOrxTopologyImpl::GetImplementVqBody(result)->IsFrozen());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrRelimitLyingSkinTest,
    ::testing::Values(LyingSkinRow{"IntoTheCube_Inside", 0.75, 1, 1, "", {0.125, 0.25}},
                      LyingSkinRow{"IntoTheCube_Outside", 0.75, 1, -1, "", {}},
                      LyingSkinRow{"ThroughTheBottom_Inside", -0.25, 1, 1, "", {0.25, 0.5}},
                      LyingSkinRow{"ThroughTheBottom_Outside", -0.25, 1, -1, "", {0.125}},
                      LyingSkinRow{"Misoriented_Inside", 0.75, -1, 1, "Abort", {}},
                      LyingSkinRow{"Misoriented_Outside", 0.75, -1, -1, "Abort", {}},
                      LyingSkinRow{
                          "MisorientedThroughTheBottom_Outside", -0.25, -1, -1, "Abort", {}}),
    [](const ::testing::TestParamInfo<LyingSkinRow>& info) { return info.param.name; });

}  // namespace
