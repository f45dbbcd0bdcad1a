// Projection of engine edges onto faces: an edge already on the face's surface is copied as a
// projected intersection edge without projecting; an edge on another plane is merged with its
// image there, or gives nothing when the image stands apart; a curve the projection cannot take
// is refused with the projection's own error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrEdgeCurve.h"
#include "KyrCylinder.h"
#include "KyrMakeCylinder.h"
#include "KyrSubdIntersectionVertex.h"
#include "boolean/KyrTestTurnedBody.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrOrxOutput.h"
#include "KyrEdge.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayMapXP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdParameters.h"
#include "KyrSurLimits.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestArcPCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdEdgeProject : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }
  // The first engine edge of the loop of a unit square on z = 0, and the square's face.
  KyrSubdBoundingEdge* SquareEdge(KyrTestBrep& brep, KyrVqFace*& face) {
    face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    return KyrTestBrep::Loops(face).at(0)->GetFirstEdge();
  }
  KyrGeoFactory factory_;
};

// Drops the projected edges that a test made.
void Release(KyrSubdArrayOccurenceP& results) {
  for (int i = 0; i < results.GetCount(); ++i) {
    KyrSubdOccurence* made = results[i];
    made->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
  }
  results.Reset();
}

}  // namespace

// The copy runs on the edge's own p-curve between its own two points, with its own orientation
// against the class, whichever that orientation is; it is a free intersection edge waiting for
// its positions.
TEST_F(KyrSubdEdgeProject, EdgeOnTheFaceSurface_IsCopiedWithoutProjecting) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = nullptr;
  KyrSubdBoundingEdge* edge = SquareEdge(brep, face);
  ASSERT_NE(edge, nullptr);
  KyrSubdFaceSurface* target = face->GetSubdFace();
  ASSERT_NE(target, nullptr);
  const KyrSubdBoolean own = edge->GetOriVsClass();
  for (KyrSubdBoolean orientation : {own, static_cast<KyrSubdBoolean>(-own)}) {
    SCOPED_TRACE(orientation);
    edge->SetOriVsClass(orientation);
    KyrSubdArrayOccurenceP results;
    RunInConfiguredSession([&] {
      edge->IsProjectedXYZOnFace(target, nullptr, KyrSubdBooleanTrue, results, nullptr,
                                 KyrSubdBooleanTrue);
    });
    ASSERT_EQ(results.GetCount(), 1);
    KyrSubdIntersectionEdge* copy = results[0]->CastToIntersectionEdge();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSupportCurve(), edge->RetrievePCurve());
    EXPECT_EQ(copy->GetStart()->GetPOEC(), edge->GetStart()->GetPOEC());
    EXPECT_EQ(copy->GetEnd()->GetPOEC(), edge->GetEnd()->GetPOEC());
    EXPECT_EQ(copy->GetOriVsClass(), orientation);
    EXPECT_EQ(copy->GetTopoStatus(), KyrSubdIntersectionEdge::kNonRedressed)
        << "a status of 1, -1 or 2: the redress of a pair asks both sides for the same";
    EXPECT_EQ(copy->GetIntersectionSign(), 5);
    EXPECT_EQ(copy->GetIntersectionCrossing(), 5);
    for (int position : {copy->GetBeforVsBefor(), copy->GetBeforVsAfter(), copy->GetAfterVsBefor(),
                         copy->GetAfterVsAfter()})
      EXPECT_EQ(position, 4);
    EXPECT_EQ(copy->GetInter(), nullptr);
    Release(results);
  }
  edge->SetOriVsClass(own);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The face must be live, a configured session open and the edge must have a class.
TEST_F(KyrSubdEdgeProject, IsProjectedXYZOnFace_Preconditions) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = nullptr;
  KyrSubdBoundingEdge* edge = SquareEdge(brep, face);
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(CodeOf([&] {
              edge->IsProjectedXYZOnFace(face->GetSubdFace(), nullptr, KyrSubdBooleanTrue, results,
                                         nullptr, KyrSubdBooleanTrue);
            }),
            kAbort);
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] {
                edge->IsProjectedXYZOnFace(nullptr, nullptr, KyrSubdBooleanTrue, results, nullptr,
                                           KyrSubdBooleanTrue);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] { edge->ProjectXYZ(nullptr, nullptr, KyrSubdBooleanTrue,
                                            KyrSubdBooleanTrue, results); }),
              kAbort);
  });
  EXPECT_EQ(results.GetCount(), 0);
}

namespace {

constexpr double kHalfRoot = 0.70710678118654752;

// Where an edge is projected, and what comes of it.
enum class Outcome { kMerged, kNothing, kRaises };

struct OntoPlaneCase {
  const char* name;
  bool backwards;  // the edge of the lower square, which runs against its class
  // The target square: its plane through `origin` spanned by `u` and `v`, the square [0, 3]^2
  // of those axes.
  KyrMathPoint origin;
  KyrMathVector u, v;
  KyrSubdBoolean strict, required;
  Outcome outcome;
  // The tolerance that the trace output gives for a failed merged curve; null when nothing is
  // written.
  const char* tracedTolerance;
};
void PrintTo(const OntoPlaneCase& c, std::ostream* os) { *os << c.name; }

// Runs `work` in a session whose configuration `setUp` adjusts and whose new model cells go to
// `body`.
template <class SetUp, class Work>
void RunInSession(KyrVqBody* body, SetUp setUp, Work work) {
  auto* configuration = new KyrSoftwareConfiguration();
  setUp(*configuration);
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = body;
      try {
        work();
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  } catch (...) {
    configuration->Release();
    throw;
  }
  configuration->Release();
}

// Two unit squares on z = 0 sharing the model edge (0, 0, 0)-(1, 0, 0): the upper one,
// [0, 1]^2, and the lower one, [0, 1] x [-1, 0]. The engine edge of the upper square runs along
// its class and its p-line; a row may turn it round, against both.
template <class Base>
class TwoSquares : public Base {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    upper_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    lower_ = brep_.MakeFace(KyrMathPoint(0, -1, 0), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    SetFactory(nullptr);
  }
  // The engine edge of `face` on the model edge (0, 0, 0)-(1, 0, 0).
  KyrSubdBoundingEdge* SharedEdgeOf(KyrVqFace* face) {
    KyrVqEdge* shared = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrSubdBoundingEdge* first = KyrTestBrep::Loops(face).at(0)->GetFirstEdge();
    KyrSubdBoundingEdge* edge = first;
    do {
      if (edge->GetVqEdge() == shared) return edge;
      edge = edge->GetNextInEdgeDomain();
    } while (edge && edge != first);
    return nullptr;
  }
  KyrVqFace* Target(const OntoPlaneCase& c) {
    return brep_.MakeFace(c.origin, c.u, c.v, {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  }
  // The edge runs from its class's end to its start: its p-line then runs against it.
  static void Reverse(KyrSubdEdge* edge) {
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    edge->LinkStart(end);
    edge->LinkEnd(start);
    edge->SetOriVsClass(KyrSubdBooleanFalse);
  }
  // `results` holds the one projected edge of `edge` onto `surface`: on a p-curve there, its
  // class now on the merged curve of the edge's own curve and that image, the edge standing on
  // it, the new edge running along its image between the images of the edge's ends (`from` and
  // `to`), its orientation against the class telling whether it starts where the class starts.
  static void ExpectMergedWithItsImage(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results,
                                       KyrSurface* surface, KyrCurve* ownCurve,
                                       KyrPCurve* ownPCurve, const KyrMathPoint& from,
                                       const KyrMathPoint& to) {
    KyrVqEdge* model = edge->GetVqEdge();
    ASSERT_EQ(results.GetCount(), 1);
    KyrSubdIntersectionEdge* projected = results[0]->CastToIntersectionEdge();
    ASSERT_NE(projected, nullptr);
    auto* image = dynamic_cast<KyrPCurve*>(projected->GetSupportCurve());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSurface(), surface);

    // The class's curve carries the edge's own p-line and the image; the edge stands on it.
    auto* merged = dynamic_cast<KyrEdgeCurve*>(model->GetCurve());
    ASSERT_NE(merged, nullptr);
    EXPECT_NE(merged, ownCurve);
    EXPECT_TRUE(merged->HasCurve(ownPCurve));
    EXPECT_TRUE(merged->HasCurve(image));
    KyrPointOnEdgeCurve* start = projected->GetStart()->GetPOEC();
    KyrPointOnEdgeCurve* end = projected->GetEnd()->GetPOEC();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->GetEdgeCurve(), merged);
    EXPECT_EQ(end->GetEdgeCurve(), merged);
    for (KyrSubdBoundingVertex* vertex : {edge->GetStart(), edge->GetEnd()}) {
      EXPECT_EQ(vertex->GetPOEC()->GetEdgeCurve(), merged);
      EXPECT_TRUE(vertex->GetPOEC() == start || vertex->GetPOEC() == end);
      // The model vertex's point gathers the new point.
      auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetVqVertex()->GetPoint());
      ASSERT_NE(macro, nullptr);
      EXPECT_NE(macro->Locate(vertex->GetPOEC()), 0);
    }

    // The new edge runs along its image, between the images of the edge's ends.
    KyrCrvParam first, second;
    ASSERT_TRUE(start->GetParam(image, first));
    ASSERT_TRUE(end->GetParam(image, second));
    EXPECT_LT(first.GetParam(), second.GetParam());
    const KyrMathPoint startImage = image->EvalPoint(first);
    const KyrMathPoint endImage = image->EvalPoint(second);
    const bool asTheEdge = startImage.DistanceTo(from) < endImage.DistanceTo(from);
    ExpectSamePlace(startImage, asTheEdge ? from : to);
    ExpectSamePlace(endImage, asTheEdge ? to : from);
    // Its orientation against the class says whether it starts where the class starts.
    KyrVqVertex *classStart = nullptr, *classEnd = nullptr;
    model->GetVerticesImpl(&classStart, &classEnd);
    ASSERT_NE(classStart, nullptr);
    const bool startsTheClass = startImage.DistanceTo(KyrMathPoint(0, 0, 0)) < 2e-3;
    EXPECT_EQ(projected->GetOriVsClass(), startsTheClass ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(projected->GetTopoStatus(), KyrSubdIntersectionEdge::kNonRedressed);
    EXPECT_EQ(projected->GetInter(), nullptr);
}
  static KyrMathPoint At(KyrPointOnEdgeCurve* point) { return point->GetMathPoint(); }
  static void ExpectSamePlace(const KyrMathPoint& a, const KyrMathPoint& b) {
    EXPECT_NEAR(a.DistanceTo(b), 0.0, 2e-3) << "(" << a.GetX() << ", " << a.GetY() << ", "
                                            << a.GetZ() << ") against (" << b.GetX() << ", "
                                            << b.GetY() << ", " << b.GetZ() << ")";
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* upper_ = nullptr;
  KyrVqFace* lower_ = nullptr;
};

using KyrSubdEdgeProjectOntoPlane = TwoSquares<::testing::TestWithParam<OntoPlaneCase>>;

}  // namespace

// An edge on the plane z = 0 projected onto another plane: where its image lies within the
// tolerance of the edge (the lay-down tolerance unless strict, else the edge curve's own gap
// and the resolution), the class takes the merged curve of the edge and its image and a new
// intersection edge runs on the image between the two ends, along the image, consistent with
// the class; elsewhere nothing is made, and a strict, required projection raises.
TEST_P(KyrSubdEdgeProjectOntoPlane, AnotherPlane_MergesTheEdgeWithItsImageOrMakesNone) {
  const OntoPlaneCase& c = GetParam();
  KyrSubdBoundingEdge* edge = SharedEdgeOf(upper_);
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(edge->GetOriVsClass(), KyrSubdBooleanTrue);
  if (c.backwards) Reverse(edge);
  KyrVqFace* target = Target(c);
  KyrSubdFaceSurface* face = target->GetSubdFace();
  KyrPlane* plane = KyrTestBrep::PlaneOf(target);
  KyrVqEdge* model = edge->GetVqEdge();
  KyrCurve* ownCurve = model->GetCurve();
  KyrPCurve* ownPCurve = edge->RetrievePCurve();
  const KyrMathPoint from = At(edge->GetStart()->GetPOEC());
  const KyrMathPoint to = At(edge->GetEnd()->GetPOEC());
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdArrayOccurenceP results;
  const unsigned code = CodeOf([&] {
    RunInSession(brep_.Body(), [](KyrSoftwareConfiguration&) {}, [&] {
      edge->IsProjectedXYZOnFace(face, nullptr, c.strict, results, nullptr, c.required);
    });
  });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(trace.find("::IsProjectedXYZOnFace ==") != std::string::npos,
            c.tracedTolerance != nullptr)
      << trace;
  if (c.tracedTolerance) {
    EXPECT_NE(trace.find("\n============== KyrSubdEdge[" + std::to_string(model->GetTag()) +
                         "]::IsProjectedXYZOnFace ==============\n Creation KO de la "
                         "MergedCurve a la tolerance (" +
                         c.tracedTolerance + ") entre :\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("  -> PCurve Source[" + std::to_string(ownPCurve->GetTag()) +
                         "] sur l'intervalle StartPOEC["),
              std::string::npos);
  }
  if (c.outcome != Outcome::kMerged) {
    EXPECT_EQ(code, c.outcome == Outcome::kRaises ? kAbort : 0u);
    EXPECT_EQ(results.GetCount(), 0);
    // The class keeps its curve and the edge its points.
    EXPECT_EQ(model->GetCurve(), ownCurve);
    ExpectSamePlace(At(edge->GetStart()->GetPOEC()), from);
    return;
  }
  ASSERT_EQ(code, 0u);
  ExpectMergedWithItsImage(edge, results, plane, ownCurve, ownPCurve, from, to);
  Release(results);
}

INSTANTIATE_TEST_SUITE_P(
    LineEdge, KyrSubdEdgeProjectOntoPlane,
    ::testing::Values(
        // The plane z = y holds the edge's line: the image is the edge itself.
        OntoPlaneCase{"InATiltedPlaneThroughTheEdge", false, KyrMathPoint(-1, -1, -1),
                      KyrMathVector(1, 0, 0), KyrMathVector(0, kHalfRoot, kHalfRoot), KyrSubdBooleanTrue,
                      KyrSubdBooleanTrue, Outcome::kMerged, nullptr},
        OntoPlaneCase{"AgainstItsClassInTheTiltedPlane", true, KyrMathPoint(-1, -1, -1),
                      KyrMathVector(1, 0, 0), KyrMathVector(0, kHalfRoot, kHalfRoot), KyrSubdBooleanTrue,
                      KyrSubdBooleanTrue, Outcome::kMerged, nullptr},
        // The plane z = 5e-4 lies within the resolution (1e-3), beyond the lay-down tolerance.
        OntoPlaneCase{"JustAboveWithinTheResolution", false, KyrMathPoint(-1, -1, 5e-4),
                      KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrSubdBooleanFalse,
                      KyrSubdBooleanTrue, Outcome::kMerged, nullptr},
        OntoPlaneCase{"JustAboveAgainstItsClass", true, KyrMathPoint(-1, -1, 5e-4),
                      KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrSubdBooleanFalse,
                      KyrSubdBooleanTrue, Outcome::kMerged, nullptr},
        // The plane z = 1.5e-3: beyond the resolution. A strict projection tries again at twice
        // the resolution, but an edge curve takes no member farther than the resolution.
        OntoPlaneCase{"BeyondTheResolution", false, KyrMathPoint(-1, -1, 1.5e-3),
                      KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrSubdBooleanFalse,
                      KyrSubdBooleanTrue, Outcome::kNothing, nullptr},
        OntoPlaneCase{"BeyondTheResolutionStrictTriesAgain", false, KyrMathPoint(-1, -1, 1.5e-3),
                      KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrSubdBooleanTrue,
                      KyrSubdBooleanFalse, Outcome::kNothing, "0.002"},
        // The plane z = 5e-3: beyond twice the resolution.
        OntoPlaneCase{"BeyondTwiceTheResolutionStrictNotRequired", false,
                      KyrMathPoint(-1, -1, 5e-3), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                      KyrSubdBooleanTrue, KyrSubdBooleanFalse, Outcome::kNothing, "0.002"},
        OntoPlaneCase{"BeyondTwiceTheResolutionStrictAndRequired", false,
                      KyrMathPoint(-1, -1, 5e-3), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                      KyrSubdBooleanTrue, KyrSubdBooleanTrue, Outcome::kRaises, "0.002"},
        // The plane z = 1 is far from the edge: its image merges at no tolerance.
        OntoPlaneCase{"FarAbove", false, KyrMathPoint(-1, -1, 1), KyrMathVector(1, 0, 0),
                      KyrMathVector(0, 1, 0), KyrSubdBooleanFalse, KyrSubdBooleanTrue,
                      Outcome::kNothing, nullptr},
        OntoPlaneCase{"FarAboveStrictAndRequired", false, KyrMathPoint(-1, -1, 1),
                      KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrSubdBooleanTrue,
                      KyrSubdBooleanTrue, Outcome::kRaises, "0.002"},
        // The plane x = 0.5 crosses the edge: its image is a point, and the crossing of the
        // edge curve with the plane is no stretch.
        OntoPlaneCase{"AcrossTheEdge", false, KyrMathPoint(0.5, -1, -1), KyrMathVector(0, 1, 0),
                      KyrMathVector(0, 0, 1), KyrSubdBooleanFalse, KyrSubdBooleanTrue,
                      Outcome::kNothing, nullptr},
        OntoPlaneCase{"AcrossTheEdgeStrictAndRequired", false, KyrMathPoint(0.5, -1, -1),
                      KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), KyrSubdBooleanTrue,
                      KyrSubdBooleanTrue, Outcome::kRaises, nullptr},
        // A face of the plane z = 0 far along x: the image misses the face's box.
        OntoPlaneCase{"BesideTheFaceInItsPlane", false, KyrMathPoint(5, 5, 0),
                      KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrSubdBooleanFalse,
                      KyrSubdBooleanTrue, Outcome::kNothing, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

using KyrSubdEdgeProjectCurve = TwoSquares<::testing::Test>;

// The error of a projection that `f` raises: its number, or 0 when none is raised.
int ProjectionRefusalOf(const std::function<void()>& f) {
  try {
    f();
  } catch (KyrGeoOperatorsError& error) {
    const int number = error.GetNumber();
    error.Flush();
    return number;
  }
  return 0;
}

}  // namespace

// An edge of the square z = 0 running over half a circle from (1, 0, 0) to (0, 0, 0), projected
// onto the tilted plane z = y: the projection takes only straight curves, and its refusal comes
// out as it is, with nothing made and the class left on its curve.
TEST_F(KyrSubdEdgeProjectCurve, NonLineEdge_RaisesTheProjectionsRefusal) {
  KyrPlane* plane = KyrTestBrep::PlaneOf(upper_);
  auto* arc = new KyrTestArcPCurve(&factory_, plane, KyrSurParam(0.5, 0), 0.5, std::numbers::pi);
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(arc);
  KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
  model->SetCurve(curve, 1);
  model->SetStartVertex(brep_.Vertex(KyrMathPoint(1, 0, 0)), 1);
  model->SetEndVertex(brep_.Vertex(KyrMathPoint(0, 0, 0)), 1);
  KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(arc, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 =
      factory_.CreatePointOnEdgeCurve(arc, KyrCrvParam(std::numbers::pi), curve);
  model->SetVerticesPointsOnEdgeCurve(p0, p1);
  auto* edge = new KyrSubdIntersectionEdge();
  KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model);
  edge->SetOriVsClass(KyrSubdBooleanTrue);
  edge->SetSupportCurve(arc);
  KyrVqFace* target = brep_.MakeFace(KyrMathPoint(-1, -1, -1), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, kHalfRoot, kHalfRoot),
                                     {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  KyrSubdFaceSurface* face = target->GetSubdFace();

  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(ProjectionRefusalOf([&] {
              RunInSession(brep_.Body(), [](KyrSoftwareConfiguration&) {}, [&] {
                edge->IsProjectedXYZOnFace(face, nullptr, KyrSubdBooleanFalse, results, nullptr,
                                           KyrSubdBooleanTrue);
              });
            }),
            KyrGeoOperatorsError::kUnsupportedOperands);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(model->GetCurve(), curve);
  EXPECT_EQ(edge->GetStart()->GetPOEC(), p0);

  KyrSubdArrayPCurveP curves;
  KyrSubdArrayBoolean senses;
  KyrSubdArrayMapXP mappings;
  EXPECT_EQ(ProjectionRefusalOf([&] {
              edge->ProjectOnFace(face, KyrMathDirection(KyrMathVector(0, 0, 1)), &curves,
                                  &senses, &mappings);
            }),
            KyrGeoOperatorsError::kUnsupportedOperands);
  EXPECT_EQ(curves.GetCount(), 0);
  EXPECT_EQ(mappings.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdFaceTest::CollectLive(std::vector<KyrSubdIntersectionEdge*>{edge});
}

namespace {

struct AlongCase {
  const char* name;
  bool backwards;
  KyrMathVector direction;
  bool inSession;
  int count;                      // images
  KyrMathPoint startImage, endImage;  // where the edge's start and end land
};
void PrintTo(const AlongCase& c, std::ostream* os) { *os << c.name; }

using KyrSubdEdgeProjectAlongRows = TwoSquares<::testing::TestWithParam<AlongCase>>;

}  // namespace

// The edge (0, 0, 0)-(1, 0, 0) of the upper square projected onto the plane z = 1 along a
// direction: each image comes with the sense in which it runs from the edge's start to its end
// and the map of the edge curve's parameter onto it; a direction along the plane gives none.
// Outside any session the call makes a configuration of its own.
TEST_P(KyrSubdEdgeProjectAlongRows, ProjectOnFace_GivesEachImageWithItsSenseAndMap) {
  const AlongCase& c = GetParam();
  KyrSubdBoundingEdge* edge = SharedEdgeOf(upper_);
  ASSERT_NE(edge, nullptr);
  if (c.backwards) Reverse(edge);
  KyrVqFace* target = brep_.MakeFace(KyrMathPoint(-1, -1, 1), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}});
  KyrPlane* plane = KyrTestBrep::PlaneOf(target);
  KyrSubdFaceSurface* face = target->GetSubdFace();
  KyrEdgeCurve* curve = edge->RetrieveEdgeCurve(nullptr);
  KyrCrvParam p0, p1;
  ASSERT_TRUE(edge->GetStart()->GetPOEC()->GetParam(curve, p0));
  ASSERT_TRUE(edge->GetEnd()->GetPOEC()->GetParam(curve, p1));
  KyrSubdArrayPCurveP curves;
  KyrSubdArrayBoolean senses;
  KyrSubdArrayMapXP mappings;
  auto project = [&] {
    edge->ProjectOnFace(face, KyrMathDirection(c.direction), &curves, &senses, &mappings);
  };
  if (c.inSession)
    RunInSession(brep_.Body(), [](KyrSoftwareConfiguration&) {}, project);
  else
    project();
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(curves.GetCount(), c.count);
  ASSERT_EQ(senses.GetCount(), c.count);
  ASSERT_EQ(mappings.GetCount(), c.count);
  for (int i = 0; i < c.count; ++i) {
    KyrPCurve* image = curves[i];
    KyrMapX* map = mappings[i];
    ASSERT_NE(image, nullptr);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(image->GetSurface(), plane);
    const double q0 = map->Apply(p0.GetParam());
    const double q1 = map->Apply(p1.GetParam());
    ExpectSamePlace(image->EvalPoint(KyrCrvParam(q0)), c.startImage);
    ExpectSamePlace(image->EvalPoint(KyrCrvParam(q1)), c.endImage);
    EXPECT_EQ(senses[i], q0 < q1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(senses[i], c.backwards ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    delete map;
  }
  // The model edge is not touched.
  EXPECT_EQ(edge->RetrieveEdgeCurve(nullptr), curve);
}

INSTANTIATE_TEST_SUITE_P(
    OntoZ1, KyrSubdEdgeProjectAlongRows,
    ::testing::Values(
        AlongCase{"Straight", false, KyrMathVector(0, 0, 1), true, 1, KyrMathPoint(0, 0, 1),
                  KyrMathPoint(1, 0, 1)},
        AlongCase{"StraightOutsideAnySession", false, KyrMathVector(0, 0, 1), false, 1,
                  KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1)},
        AlongCase{"Slanted", false, KyrMathVector(0, 1, 1), true, 1, KyrMathPoint(0, 1, 1),
                  KyrMathPoint(1, 1, 1)},
        AlongCase{"AgainstItsCurve", true, KyrMathVector(0, 0, 1), true, 1,
                  KyrMathPoint(1, 0, 1), KyrMathPoint(0, 0, 1)},
        AlongCase{"AlongThePlane", false, KyrMathVector(1, 0, 0), true, 0, KyrMathPoint(),
                  KyrMathPoint()}),
    [](const auto& info) { return std::string(info.param.name); });

// Below the level of the one-curve points, the edge's new points stand on every curve that its
// old point and the image's point stand on; the image's points are then kept.
TEST_F(KyrSubdEdgeProjectCurve, OlderLevel_TheNewPointsStandOnBothCurves) {
  KyrSubdBoundingEdge* edge = SharedEdgeOf(upper_);
  ASSERT_NE(edge, nullptr);
  auto curvesOf = [](KyrPointOnEdgeCurve* point) {
    std::vector<KyrCurve*> on;
    for (int i = 1; i <= point->GetNumberOfPairs(); ++i) {
      KyrCurve* pairCurve = nullptr;
      KyrCrvParam param;
      if (point->GetPair(i, pairCurve, param)) on.push_back(pairCurve);
    }
    return on;
  };
  const std::vector<KyrCurve*> before[2] = {curvesOf(edge->GetStart()->GetPOEC()),
                                            curvesOf(edge->GetEnd()->GetPOEC())};
  ASSERT_FALSE(before[0].empty());
  KyrVqFace* target = brep_.MakeFace(KyrMathPoint(-1, -1, 5e-4), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  KyrSubdArrayOccurenceP results;
  RunInSession(
      brep_.Body(),
      [](KyrSoftwareConfiguration& configuration) {
        configuration.SetOrxLevel("Orx_Versionning_POECCreationOptimisation",
                                  KyrOrxVersionLevel_POECCreationOptimisation - 1);
      },
      [&] {
        edge->IsProjectedXYZOnFace(target->GetSubdFace(), nullptr, KyrSubdBooleanFalse, results,
                                   nullptr, KyrSubdBooleanTrue);
      });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(results.GetCount(), 1);
  auto* image = dynamic_cast<KyrPCurve*>(results[0]->CastToIntersectionEdge()->GetSupportCurve());
  ASSERT_NE(image, nullptr);
  for (int side = 0; side < 2; ++side) {
    KyrPointOnEdgeCurve* point = (side == 0 ? edge->GetStart() : edge->GetEnd())->GetPOEC();
    EXPECT_EQ(point->GetEdgeCurve(), edge->GetVqEdge()->GetCurve());
    const std::vector<KyrCurve*> on = curvesOf(point);
    for (KyrCurve* old : before[side])
      EXPECT_NE(std::find(on.begin(), on.end(), old), on.end()) << side;
    EXPECT_NE(std::find(on.begin(), on.end(), image), on.end()) << side;
  }
  Release(results);
}

// A frozen class keeps its curve: a new model edge of the session's body takes the merged curve,
// absorbs the old class, and the projected edge is one of its occurrences.
TEST_F(KyrSubdEdgeProjectCurve, FrozenClass_ANewModelEdgeTakesTheMergedCurve) {
  KyrSubdBoundingEdge* edge = SharedEdgeOf(upper_);
  ASSERT_NE(edge, nullptr);
  KyrVqEdge* frozen = edge->GetVqEdge();
  KyrCurve* ownCurve = frozen->GetCurve();
  KyrPCurve* own = edge->RetrievePCurve();
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  KyrVqFace* target = brep_.MakeFace(KyrMathPoint(-1, -1, -1), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, kHalfRoot, kHalfRoot),
                                     {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  KyrSubdArrayOccurenceP results;
  RunInSession(brep_.Body(), [](KyrSoftwareConfiguration&) {}, [&] {
    edge->IsProjectedXYZOnFace(target->GetSubdFace(), nullptr, KyrSubdBooleanTrue, results,
                               nullptr, KyrSubdBooleanTrue);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(results.GetCount(), 1);
  KyrSubdIntersectionEdge* projected = results[0]->CastToIntersectionEdge();
  KyrVqEdge* made = edge->GetVqEdge();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, frozen);
  EXPECT_EQ(projected->GetVqEdge(), made);
  auto* merged = dynamic_cast<KyrEdgeCurve*>(made->GetCurve());
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, ownCurve);
  EXPECT_TRUE(merged->HasCurve(own));
  EXPECT_TRUE(merged->HasCurve(projected->GetSupportCurve()));
  EXPECT_EQ(edge->GetOriVsClass(), KyrSubdBooleanTrue);
  Release(results);
}

// The face's parameter box that bounds the projection grows by the lay-down tolerance: below
// the level of the box kept in the model the face's own box grows at each projection; from it
// the face's box keeps its size.
TEST_F(KyrSubdEdgeProjectCurve, FaceBox_GrowsInPlaceOnlyBelowItsLevel) {
  KyrSubdBoundingEdge* edge = SharedEdgeOf(upper_);
  ASSERT_NE(edge, nullptr);
  KyrVqFace* target = brep_.MakeFace(KyrMathPoint(-1, -1, 1), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  KyrSubdFaceSurface* face = target->GetSubdFace();
  auto lowU = [&] {
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    face->CalculateBoxOnSupport()->GetBoxUV()->GetLimits().GetExtremities(u0, v0, u1, v1);
    return u0;
  };
  const double before = lowU();
  const double margin = KyrSubdGetLayDownTolerance();
  for (const bool older : {false, true, true}) {
    SCOPED_TRACE(older);
    const double was = lowU();
    KyrSubdArrayOccurenceP results;
    RunInSession(
        brep_.Body(),
        [&](KyrSoftwareConfiguration& configuration) {
          if (older)
            configuration.SetOrxLevel("Orx_Versionning_Projection_CreateProjectionWithConfig",
                                      KyrOrxVersionLevel_Boolean_DontIncreaseBoxUVinModel - 1);
        },
        [&] {
          edge->IsProjectedXYZOnFace(face, nullptr, KyrSubdBooleanFalse, results, nullptr,
                                     KyrSubdBooleanTrue);
        });
    EXPECT_EQ(results.GetCount(), 0);
    EXPECT_NEAR(lowU(), older ? was - margin : was, 1e-12);
  }
  EXPECT_NEAR(lowU(), before - 2 * margin, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The edge (0, 0, 0)-(1, 0, 0) of the upper square projected onto the confused face that the
// square [-1, 2]^2 of an identical plane z = 0 makes with the upper square: that face reads the
// other plane's parameters through its map, and the image of the edge's p-line under the map is
// the projection. From the level of the confusion operation the merged curve is computed as for
// any projection; below it, from the correspondence of the parameters sampled along the edge.
TEST_F(KyrSubdEdgeProjectCurve, ConfusedFace_TheMappedImageIsMergedWithTheEdge) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrVqFace* upper = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* beside = brep.MakeFace(KyrMathPoint(-1, -1, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
    KyrSubdFace* a = beside->GetSubdFace();
    KyrSubdFace* b = upper->GetSubdFace();
    ASSERT_NE(a->RetrieveSurface(), b->RetrieveSurface());
    KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(upper).at(0)->GetFirstEdge();
    ASSERT_EQ(edge->GetVqEdge(), brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
    KyrCurve* ownCurve = edge->GetVqEdge()->GetCurve();
    KyrPCurve* ownPCurve = edge->RetrievePCurve();
    const KyrMathPoint from = At(edge->GetStart()->GetPOEC());
    const KyrMathPoint to = At(edge->GetEnd()->GetPOEC());
    KyrSubdArrayOccurenceP pair;
    KyrSubdArrayOccurenceP results;
    KyrSubdFace* onA = nullptr;
    auto* configuration = new KyrSoftwareConfiguration();
    if (older)
      configuration->SetOrxLevel("Orx_Versionning_Projection_CreateProjectionWithConfig",
                                 KyrOrxVersionLevel_Intersection_ConfusionOperationCreation - 1);
    {
      KyrSubdSession session(KyrSubdBooleanTrue, 0);
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep.Body();
      ASSERT_EQ(KyrSubdFace::IntersectSameSurface(a, b, KyrSubdBooleanFalse,
                                                  KyrSubdBooleanFalse, pair, KyrSubdBooleanFalse),
                KyrSubdBooleanTrue);
      ASSERT_EQ(a->GetIsoDimContentsCount(), 1);
      onA = dynamic_cast<KyrSubdFace*>((*a->GetIsoDimContents())[0]);
      ASSERT_NE(onA, nullptr);
      ASSERT_NE(onA->GetTransformation2D(), nullptr);
      ASSERT_EQ(onA->RetrieveSurface(), a->RetrieveSurface());
      edge->IsProjectedXYZOnFace(onA, nullptr, KyrSubdBooleanTrue, results, nullptr,
                                 KyrSubdBooleanTrue);
      parameters->_ContainerBody = nullptr;
      session.SubdCleaner(nullptr);
    }
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    ExpectMergedWithItsImage(edge, results, a->RetrieveSurface(), ownCurve, ownPCurve, from, to);
    Release(results);
    for (KyrSubdFace* face : {a, b}) {
      while (face->GetIsoDimContentsCount() > 0) {
        KyrSubdOccurence* content = (*face->GetIsoDimContents())[0];
        content->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
      }
    }
  }
  SetFactory(&factory_);
}

namespace {

// The lateral face of the cylinder `body` (the face on a cylinder).
KyrVqFace* LateralFace(KyrBody* body) {
  KyrVqBody* model = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!model) return nullptr;
  KyrListPtrKyrCell faces;
  model->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
    if (face && dynamic_cast<KyrCylinder*>(face->GetSubdFace()->RetrieveSurface())) return face;
  }
  return nullptr;
}

// The engine edge of `face`'s loop that runs once round at height `z` (a closed edge).
KyrSubdBoundingEdge* CircleAt(KyrVqFace* face, double z) {
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrVqEdge* model = edge->GetVqEdge();
      KyrVqVertex *from = nullptr, *to = nullptr;
      if (model) model->GetVerticesImpl(&from, &to);
      if (model && from == to &&
          std::fabs(edge->GetStart()->GetPOEC()->GetMathPoint().GetZ() - z) < 1e-9)
        return edge;
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return nullptr;
}

}  // namespace

// A cylinder's lateral face and the lateral face of its copy turned a radian about the axis lie
// on one surface parametrised two ways: the confused face that the first makes with the copy
// reads the copy's parameters through its map. The copy's bottom circle, once round from the
// copy's seam, has there an image that runs across the first cylinder's seam, which no p-line
// within the limits carries: with a cuttings array the circle is cut where its image crosses
// that seam (the first cylinder's seam point on the circle) and nothing is projected; without
// one nothing is made.
TEST(KyrSubdEdgeProjectAcrossTheSeam, ACircleOfATurnedCopy_IsCutWhereItsImageCrossesTheSeam) {
  for (const bool withCuttings : {true, false}) {
    SCOPED_TRACE(withCuttings);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    SetFactory(&factory);
    const KyrMathPoint foot(1, 2, 3);
    KyrBody* first = KyrMakeCylinder(factory, foot, 2, 5);
    KyrBody* copy = KyrMakeCylinder(factory, foot, 2, 5);
    ASSERT_TRUE(first && copy);
    KyrTestTurnedBody::TurnInPlace(copy, foot, KyrMathVector(0, 0, 1), 1);
    KyrVqFace* onFirst = LateralFace(first);
    KyrVqFace* onCopy = LateralFace(copy);
    ASSERT_TRUE(onFirst && onCopy);
    KyrSubdFace* a = onFirst->GetSubdFace();
    KyrSubdFace* b = onCopy->GetSubdFace();
    KyrSubdBoundingEdge* circle = CircleAt(onCopy, 3);
    ASSERT_NE(circle, nullptr);
    KyrSubdArrayOccurenceP pair, results;
    KyrSubdArrayIntersectionVertexP cuttings;
    auto* configuration = new KyrSoftwareConfiguration();
    {
      KyrSubdSession session(KyrSubdBooleanTrue, 0);
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = KyrOrxTopologyImpl::GetImplementVqBody(copy);
      ASSERT_EQ(KyrSubdFace::IntersectSameSurface(a, b, KyrSubdBooleanFalse,
                                                  KyrSubdBooleanFalse, pair, KyrSubdBooleanFalse),
                KyrSubdBooleanTrue);
      ASSERT_EQ(a->GetIsoDimContentsCount(), 1);
      auto* confused = dynamic_cast<KyrSubdFace*>((*a->GetIsoDimContents())[0]);
      ASSERT_NE(confused, nullptr);
      ASSERT_NE(confused->GetTransformation2D(), nullptr);
      circle->IsProjectedXYZOnFace(confused, nullptr, KyrSubdBooleanFalse, results,
                                   withCuttings ? &cuttings : nullptr, KyrSubdBooleanFalse);
      EXPECT_EQ(results.GetCount(), 0);
      ASSERT_EQ(cuttings.GetCount(), withCuttings ? 1 : 0);
      if (withCuttings) {
        KyrMathPoint at;
        ASSERT_EQ(cuttings[0]->GetMathPoint(at), nullptr);
        EXPECT_LT(at.DistanceTo(KyrMathPoint(3, 2, 3)), 1e-9);
      }
      parameters->_ContainerBody = nullptr;
      session.SubdCleaner(nullptr);
    }
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }
}
