// The toolbox's queries of whether open wires can split shells (both ends held by the shell),
// over the three forms for one shell and the form for two bodies, and its reading and dropping
// of the confusion links between coincident engine faces of two boxes. No query changes the
// model and no session stays open.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class TopDisconnectableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_);
    solid_ = cube_.MakeClosedCube();
    other_ = box_.MakeClosedBox({0, 0, 1}, {1, 1, 2});
    wire_ = wires_.MakeWire();
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, cube_.BodyItf(), nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    delete toolbox_;
    delete data_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrShell* Shell() { return static_cast<KyrShell*>(solid_.shells[0]->GetInterface()); }
  KyrWire* Wire() { return static_cast<KyrWire*>(wire_->GetInterface()); }
  static KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep box_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTestBrep empty_{factory_};
  KyrTestBrep::Solid solid_;
  KyrTestBrep::Solid other_;
  KyrVqWire* wire_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrTopologicalOperator* toolbox_ = nullptr;
};

// An open wire of another body, which no cutting of the cube's shell meets: no end is held, and
// each form says so its own way (answers 0, cells null).
TEST_F(TopDisconnectableTest, WireApartFromTheShell_NoEndHeld) {
  EXPECT_EQ(toolbox_->ShellDisconnectable(Shell(), Wire()), 0);
  unsigned char start = 7, end = 7;
  EXPECT_EQ(toolbox_->ShellDisconnectable(Shell(), Wire(), start, end), 0);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  KyrCell* startCell = FaceItf(solid_.faces[0]);
  KyrCell* endCell = FaceItf(solid_.faces[0]);
  EXPECT_EQ(toolbox_->ShellDisconnectable(Shell(), Wire(), startCell, endCell), 0);
  EXPECT_EQ(startCell, nullptr);
  EXPECT_EQ(endCell, nullptr);
}

// A closed wire (a square of four edges above the cube) is held at both ends by any shell:
// every form answers 1, the third leaves both cells null, and a body holding only that wire is
// settled by the cube.
TEST_F(TopDisconnectableTest, ClosedWire_HeldByAnyShell) {
  KyrTestBrep square(factory_);
  KyrVqWire* closed = square.Body()->CreateWireInContainer();
  const KyrMathPoint corners[] = {{0, 0, 3}, {1, 0, 3}, {1, 1, 3}, {0, 1, 3}};
  for (int i = 0; i < 4; ++i) closed->AddCellImpl(square.Edge(corners[i], corners[(i + 1) % 4]), 1);
  square.Body()->AddDomain(static_cast<KyrDomain*>(closed->GetInterface()), 3);
  closed->Done();
  ASSERT_EQ(closed->GetStartVertex(), closed->GetEndVertex());
  KyrWire* wire = static_cast<KyrWire*>(closed->GetInterface());
  EXPECT_EQ(toolbox_->ShellDisconnectable(Shell(), wire), 1);
  unsigned char start = 0, end = 0;
  EXPECT_EQ(toolbox_->ShellDisconnectable(Shell(), wire, start, end), 1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 1);
  KyrCell* startCell = FaceItf(solid_.faces[0]);
  KyrCell* endCell = FaceItf(solid_.faces[0]);
  EXPECT_EQ(toolbox_->ShellDisconnectable(Shell(), wire, startCell, endCell), 1);
  EXPECT_EQ(startCell, nullptr);
  EXPECT_EQ(endCell, nullptr);
  EXPECT_EQ(toolbox_->BodyDisconnectable(cube_.BodyItf(), square.BodyItf()), 1);
}

// Unusable inputs: the first two forms refuse them, the third answers -1 with a null report
// and empties its output cells.
TEST_F(TopDisconnectableTest, MissingShellOrWire_RefusedOrMinusOne) {
  unsigned char start = 0, end = 0;
  const std::function<void()> refused[] = {
      [&] { toolbox_->ShellDisconnectable(nullptr, Wire()); },
      [&] { toolbox_->ShellDisconnectable(Shell(), nullptr); },
      [&] { toolbox_->ShellDisconnectable(nullptr, Wire(), start, end); },
      [&] { toolbox_->ShellDisconnectable(Shell(), nullptr, start, end); },
  };
  for (const auto& call : refused) EXPECT_EQ(KyrTestModel::SubdCodeOf(call), 0x2000du);
  for (const bool noShell : {true, false}) {
    SCOPED_TRACE(noShell ? "no shell" : "no wire");
    KyrCell* startCell = FaceItf(solid_.faces[0]);
    KyrCell* endCell = FaceItf(solid_.faces[0]);
    const long nulls = KyrOrxnullHooks::Count();
    EXPECT_EQ(toolbox_->ShellDisconnectable(noShell ? nullptr : Shell(), noShell ? Wire() : nullptr,
                                            startCell, endCell),
              -1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
    EXPECT_EQ(startCell, nullptr);
    EXPECT_EQ(endCell, nullptr);
  }
}

// The form over two bodies: every open wire of the second must be held by one shell of the
// first; a second body without wires is settled, a first body without shells settles nothing,
// and a second body holding anything but wires is refused.
TEST_F(TopDisconnectableTest, BodyDisconnectable_Table) {
  struct Row {
    const char* what;
    KyrBody* shells;
    KyrBody* wires;
    int answer;  // -1: refused
  };
  const Row rows[] = {
      {"second body without domain", cube_.BodyItf(), empty_.BodyItf(), 1},
      {"first body without domain, one open wire", empty_.BodyItf(), wires_.BodyItf(), 0},
      {"an open wire no shell holds", cube_.BodyItf(), wires_.BodyItf(), 0},
      {"a second body holding a solid", cube_.BodyItf(), box_.BodyItf(), -1},
      {"no first body", nullptr, wires_.BodyItf(), -1},
      {"no second body", cube_.BodyItf(), nullptr, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.answer < 0) {
      EXPECT_EQ(
          KyrTestModel::SubdCodeOf([&] { toolbox_->BodyDisconnectable(row.shells, row.wires); }),
          0x2000du);
    } else {
      EXPECT_EQ(toolbox_->BodyDisconnectable(row.shells, row.wires), row.answer);
    }
  }
}

// The confusion link of a face: none gives null; a link answers the partner's model face, from
// either side; dropping the links of one shell clears both faces of each pair and leaves their
// orientations undecided, and the faces then answer null.
TEST_F(TopDisconnectableTest, ConfusionLinks_ReadAndDropped) {
  KyrVqFace* top = solid_.faces[1];     // z = 1 of the cube
  KyrVqFace* bottom = other_.faces[0];  // z = 1 of the box above it
  EXPECT_EQ(toolbox_->IsConfused(FaceItf(top)), nullptr);

  KyrSubdFaceSurface* topEngine = top->GetSubdFace();
  KyrSubdFaceSurface* bottomEngine = bottom->GetSubdFace();
  ASSERT_NE(topEngine, nullptr);
  ASSERT_NE(bottomEngine, nullptr);
  topEngine->LinkConfusedFace(bottomEngine, KyrSubdBooleanFalse);
  ASSERT_EQ(topEngine->GetConfusedFace(), bottomEngine);
  EXPECT_EQ(toolbox_->IsConfused(FaceItf(top)), FaceItf(bottom));
  EXPECT_EQ(toolbox_->IsConfused(FaceItf(bottom)), FaceItf(top));

  toolbox_->RemoveConfusedFaceLink(Shell());
  EXPECT_EQ(topEngine->GetConfusedFace(), nullptr);
  EXPECT_EQ(bottomEngine->GetConfusedFace(), nullptr);
  EXPECT_EQ(topEngine->GetOriVsClass(), KyrSubdBooleanUnset);
  EXPECT_EQ(bottomEngine->GetOriVsClass(), KyrSubdBooleanUnset);
  EXPECT_EQ(toolbox_->IsConfused(FaceItf(top)), nullptr);
  EXPECT_EQ(toolbox_->IsConfused(FaceItf(bottom)), nullptr);
}

TEST_F(TopDisconnectableTest, ConfusionLinks_Refusals) {
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { toolbox_->IsConfused(nullptr); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { toolbox_->RemoveConfusedFaceLink(nullptr); }), 0x2000du);
}

}  // namespace

namespace {

// An open wire across the bottom face of the closed cube, from S through M to T, S and T on the
// face's side y = 0 and recorded as cuts of that cube edge, with one more cutting edge leaving
// each of its ends: two cutting edges of the shell meet at each end, which holds it though the
// shell has no free border. The first and third forms answer 1 (the third anchors both ends on
// the cube edge they lie on); the second reads the free border alone and answers 0.
TEST_F(TopDisconnectableTest, EndsWhereCuttingEdgesMeet_HeldWithoutFreeBorder) {
  // The bottom face's (u, v) are (y, x).
  KyrPlane* plane = KyrTestBrep::PlaneOf(solid_.faces[0]);
  const KyrSurParam s(0, 0.25), m(0.5, 0.5), t(0, 0.75);
  const KyrSurParam pieces[4][2] = {{s, m}, {m, t}, {s, {0.5, 0.25}}, {t, {0.5, 0.75}}};
  KyrTestBrep cutter(factory_);
  KyrVqEdge* edges[4] = {};
  for (int i = 0; i < 4; ++i) {
    KyrPLine* pline = factory_.CreatePLine(plane, pieces[i][0], pieces[i][1]);
    edges[i] = KyrTestEdgeOn(cutter, factory_, pline);
    toolbox_->SetCutting(FaceItf(solid_.faces[0]), static_cast<KyrEdge*>(edges[i]->GetInterface()),
                         pline);
  }
  KyrVqEdge* side = cube_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const bool fromOrigin = cube_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = side->GetCurve();
  KyrPointOnEdgeCurve *from = nullptr, *to = nullptr;
  side->GetVerticesPointsOnEdgeCurve(&from, &to);
  KyrCrvParam a, b;
  ASSERT_TRUE(from->GetParam(curve, a) && to->GetParam(curve, b));
  for (const double x : {0.25, 0.75}) {
    KyrCrvParam at;
    at.SetParam(fromOrigin ? x : 1 - x, a, b);
    KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(curve, at, curve);
    auto* cut = static_cast<KyrVertex*>(cutter.Vertex(KyrMathPoint(x, 0, 0))->GetInterface());
    toolbox_->SetCutting(FaceItf(solid_.faces[0]), static_cast<KyrEdge*>(side->GetInterface()), 1,
                         cut, point, nullptr);
  }
  KyrVqWire* open = cutter.Body()->CreateWireInContainer();
  open->AddCellImpl(edges[0], 1);
  open->AddCellImpl(edges[1], 1);
  cutter.Body()->AddDomain(static_cast<KyrDomain*>(open->GetInterface()), 3);
  open->Done();
  ASSERT_NE(open->GetStartVertex(), open->GetEndVertex());
  KyrWire* wire = static_cast<KyrWire*>(open->GetInterface());
  EXPECT_EQ(toolbox_->ShellDisconnectable(Shell(), wire), 1);
  unsigned char start = 7, end = 7;
  EXPECT_EQ(toolbox_->ShellDisconnectable(Shell(), wire, start, end), 0);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  KyrCell* startCell = nullptr;
  KyrCell* endCell = nullptr;
  EXPECT_EQ(toolbox_->ShellDisconnectable(Shell(), wire, startCell, endCell), 1);
  EXPECT_EQ(startCell, static_cast<KyrCell*>(side->GetInterface()));
  EXPECT_EQ(endCell, static_cast<KyrCell*>(side->GetInterface()));
}

}  // namespace
