// The model check-up on what a face's boundary and geometry must agree on: an edge that the face
// uses on both of its sides and that bounds no other face is a dangling edge left inside the
// face; every vertex of the face lies on the face's surface within the factory's resolution.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTorus.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqLog.h"
#include "boolean/KyrTestClosedCylinder.h"

namespace {

constexpr const char* kCaller = "KyrVqLogCheckGeometryTest";

std::string Named(const KyrOrxObject* object) {
  return std::string(object->IsA()) + " " + std::to_string(object->GetTag());
}

// The number of lines of `text` that hold `what`.
int LinesWith(const std::string& text, const std::string& what) {
  int lines = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++lines;
  return lines;
}

class KyrVqLogCheckGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  int Check(KyrIOrxObject* object) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrListPtrKyrIOrxObject list;
    list.Append(object);
    return KyrVqLog::check(&factory_, list, kCaller);
  }
  static std::string ErrText() { return KyrOrxOutput::GetErr().GetText(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// A square of the plane z = 0 whose loop runs out along a slit to its middle and back: the slit
// edge has the face on both sides and bounds nothing else. The square without the slit is sound.
TEST_F(KyrVqLogCheckGeometryTest, SlitInAPlaneFace_IsADanglingEdge) {
  KyrVqFace* plain =
      brep_.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* slit = brep_.MakeSeamFace();
  brep_.Reactivate();
  EXPECT_EQ(Check(plain->GetInterface()), 0) << ErrText();
  EXPECT_EQ(Check(slit->GetInterface()), 1);
  EXPECT_EQ(ErrText(),
            std::string("<** ") + kCaller + " : " + Named(slit) +
                " : holds an edge that bounds nothing in it: " + Named(brep_.SeamEdge()) + "\n");
}

// The lateral face of a closed cylinder uses its seam twice, once each way: on a surface closed
// on itself that edge bounds the face on both of its sides and is sound.
TEST_F(KyrVqLogCheckGeometryTest, SeamOfAClosedSurface_IsNoDanglingEdge) {
  auto* body = KyrOrxTopologyImpl::GetImplementVqBody(
      dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_)));
  ASSERT_NE(body, nullptr);
  KyrTestCylinder::MakeClosedCylinderAlong(factory_, body, KyrMathPoint(1, 2, 3),
                                           KyrTestCylinder::kAlongX, 0.5, -1, 2);
  EXPECT_EQ(Check(body->GetInterface()), 0) << ErrText();
}

// The lateral face of a closed cylinder put on the cylinder of the same axis and radius turned
// about its axis by `turn`: its vertices stay on the surface, its seam edge now runs a chord of
// r turn beside the surface's seam. Within the resolution that is still the seam (an engine
// vertex placed on an edge of another operand that the seam touches lies that far from it);
// beyond, the edge the face uses twice bounds nothing.
struct TurnedSeamRow {
  const char* name;
  double turn;
  int faults;
};
void PrintTo(const TurnedSeamRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLogTurnedSeamTest : public KyrVqLogCheckGeometryTest,
                               public ::testing::WithParamInterface<TurnedSeamRow> {};

TEST_P(KyrVqLogTurnedSeamTest, SeamEdgeBesideTheSurfacesSeam_DanglingOnlyBeyondTheResolution) {
  const TurnedSeamRow& row = GetParam();
  ASSERT_DOUBLE_EQ(factory_.GetResolution(), 1e-3);
  auto* body = KyrOrxTopologyImpl::GetImplementVqBody(
      dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_)));
  ASSERT_NE(body, nullptr);
  constexpr double kRadius = 0.5;
  const KyrMathPoint foot(1, 2, 3);
  KyrTestCylinder::MakeClosedCylinderAlong(factory_, body, foot, KyrTestCylinder::kAlongX, kRadius,
                                           -1, 2);
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  KyrVqFace* lateral = nullptr;
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
    if (face && dynamic_cast<KyrCylinder*>(face->GetSurface())) lateral = face;
  }
  ASSERT_NE(lateral, nullptr);
  // The frame along x: first direction y, second z, turned by `turn` about x.
  const double c = std::cos(row.turn), s = std::sin(row.turn);
  KyrMathAxis axis;
  axis.Set(foot, KyrMathVector(0, c, s), KyrMathVector(0, -s, c), KyrMathVector(1, 0, 0));
  lateral->SetSurface(factory_.CreateCylinder(axis, kRadius), 1);
  EXPECT_EQ(Check(body->GetInterface()), row.faults) << ErrText();
  EXPECT_EQ(LinesWith(ErrText(), " : holds an edge that bounds nothing in it: "), row.faults)
      << ErrText();
}

INSTANTIATE_TEST_SUITE_P(Turns, KyrVqLogTurnedSeamTest,
                         ::testing::Values(TurnedSeamRow{"WithinTheResolutionForwards", 1e-3, 0},
                                           TurnedSeamRow{"WithinTheResolutionBackwards", -1e-3, 0},
                                           TurnedSeamRow{"AtNineTenthsOfTheResolution", 1.8e-3, 0},
                                           TurnedSeamRow{"BeyondTheResolutionForwards", 4e-3, 1},
                                           TurnedSeamRow{"BeyondTheResolutionBackwards", -4e-3, 1}),
                         [](const ::testing::TestParamInfo<TurnedSeamRow>& info) {
                           return std::string(info.param.name);
                         });

struct OffsetRow {
  const char* name;
  double offset;  // of the face's plane from its edges, along the plane's normal
  int faults;     // one per vertex off the plane by more than the resolution
};

void PrintTo(const OffsetRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLogVertexOffSurfaceTest : public KyrVqLogCheckGeometryTest,
                                     public ::testing::WithParamInterface<OffsetRow> {};

// The unit square is made on z = 0, then its face is put on the plane z = offset: each of the
// four vertices is off the surface by the offset.
TEST_P(KyrVqLogVertexOffSurfaceTest, PlaneApartFromItsEdges_OneFaultPerVertexBeyondResolution) {
  const OffsetRow& row = GetParam();
  ASSERT_DOUBLE_EQ(factory_.GetResolution(), 1e-3);
  KyrVqFace* face =
      brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  face->SetSurface(factory_.CreatePlane(KyrMathPoint(0, 0, row.offset), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0)),
                   1);
  EXPECT_EQ(Check(face->GetInterface()), row.faults) << ErrText();
  char what[96];
  std::snprintf(what, sizeof what,
                " : has a vertex %.3g off its surface (resolution 0.001): ", row.offset);
  EXPECT_EQ(LinesWith(ErrText(), Named(face) + what), row.faults) << ErrText();
}

INSTANTIATE_TEST_SUITE_P(Offsets, KyrVqLogVertexOffSurfaceTest,
                         ::testing::Values(OffsetRow{"OnThePlane", 0, 0},
                                           OffsetRow{"WithinTheResolution", 4e-4, 0},
                                           OffsetRow{"JustBeyondTheResolution", 1.5e-3, 4},
                                           OffsetRow{"FarOff", 0.25, 4}),
                         [](const ::testing::TestParamInfo<OffsetRow>& info) {
                           return std::string(info.param.name);
                         });

// The closed ring of radii 3 and 1 about the z axis whose one face walks its parameter square
// with the equator (v = 0, the seam round the axis) cut into two edges at the angle `split`
// from x, each used once on either side of the seam, and the meridian at angle 0 (the seam round
// the tube) one closed edge used twice. A chord between two points of the equator more than
// about 83 degrees apart has its middle nearer the ring's inner side than the equator.
KyrVqBody* RingWithTheEquatorCutAt(KyrGeoFactory& factory, double split) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  auto* body = KyrOrxTopologyImpl::GetImplementVqBody(
      dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory)));
  if (!body) return nullptr;
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrTorus* torus = factory.CreateTorus(axis, 3, 1);
  const auto line = [&](double u0, double v0, double u1, double v1) {
    return factory.CreatePLine(torus, KyrSurParam(u0, v0), KyrSurParam(u1, v1));
  };
  const auto vertex = [&] {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    v->SetPoint(factory.CreateMacroPoint(), 1);
    return v;
  };
  KyrVqVertex* corner = vertex();
  KyrVqVertex* cut = vertex();
  // An edge from `from` to `to` on the edge curve of `reference` (parameter 0 to 1) and `twin`.
  const auto seam = [&](KyrPLine* reference, KyrPLine* twin, KyrVqVertex* from, KyrVqVertex* to) {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(reference);
    e->SetCurve(curve, 1);
    e->SetStartVertex(from, 1);
    e->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    curve->AddCurve(twin);
    return e;
  };
  KyrPLine* first0 = line(0, 0, split, 0);
  KyrPLine* first2 = line(0, kTurn, split, kTurn);
  KyrPLine* second0 = line(split, 0, kTurn, 0);
  KyrPLine* second2 = line(split, kTurn, kTurn, kTurn);
  KyrPLine* meridian0 = line(0, 0, 0, kTurn);
  KyrPLine* meridian2 = line(kTurn, 0, kTurn, kTurn);
  KyrVqEdge* first = seam(first0, first2, corner, cut);
  KyrVqEdge* second = seam(second0, second2, cut, corner);
  KyrVqEdge* meridian = seam(meridian0, meridian2, corner, corner);

  KyrVqShell* shell = body->CreateShellInContainer(1);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
  face->SetSurface(torus, 1);
  KyrLoop* loop = body->CreateLoop(1);
  face->AddDomain(loop, 1);
  const auto use = [&](KyrVqEdge* e, short orientation, KyrPCurve* pcurve) {
    face->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pcurve);
  };
  use(first, 1, first0);
  use(second, 1, second0);
  use(meridian, 1, meridian2);
  use(second, -1, second2);
  use(first, -1, first2);
  use(meridian, -1, meridian0);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  shell->AddCellImpl(face, 1);
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  return body;
}

struct RingSeamRow {
  const char* name;
  double degrees;  // where the equator is cut
};
void PrintTo(const RingSeamRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLogRingSeamTest : public KyrVqLogCheckGeometryTest,
                             public ::testing::WithParamInterface<RingSeamRow> {};

// Both pieces of the ring's equator are its seam, whatever their lengths: a piece is read at
// its own middle, not at the middle of the chord between its ends.
TEST_P(KyrVqLogRingSeamTest, EquatorCutInTwo_BothPiecesAreSeams) {
  KyrVqBody* body = RingWithTheEquatorCutAt(factory_, GetParam().degrees * std::numbers::pi / 180);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(Check(body->GetInterface()), 0) << ErrText();
  EXPECT_EQ(LinesWith(ErrText(), " : holds an edge that bounds nothing in it: "), 0) << ErrText();
}

INSTANTIATE_TEST_SUITE_P(Cuts, KyrVqLogRingSeamTest,
                         ::testing::Values(RingSeamRow{"AShortAndALongPiece", 30},
                                           RingSeamRow{"AThirdAndTwoThirds", 120},
                                           RingSeamRow{"TwoHalves", 180},
                                           RingSeamRow{"ThreeQuartersAndAQuarter", 270}),
                         [](const ::testing::TestParamInfo<RingSeamRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
