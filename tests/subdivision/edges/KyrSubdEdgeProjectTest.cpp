// Projection of engine edges onto faces: an edge already on the face's surface is copied as a
// projected intersection edge without projecting; an edge on another plane is merged with its
// image there, or gives nothing when the image stands apart; a curve the projection cannot take
// is refused with the projection's own error.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeometricTypes.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrOrxOutput.h"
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
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "../faces/KyrSubdFaceTestCuttings.h"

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
class KyrSubdEdgeProjectOntoPlane : public ::testing::TestWithParam<OntoPlaneCase> {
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
  ASSERT_EQ(results.GetCount(), 1);
  KyrSubdIntersectionEdge* projected = results[0]->CastToIntersectionEdge();
  ASSERT_NE(projected, nullptr);
  auto* image = dynamic_cast<KyrPCurve*>(projected->GetSupportCurve());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSurface(), plane);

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
