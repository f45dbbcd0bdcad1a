// Angles and sharpness of the cube edge (0,0,0)-(1,0,0) between its two planar faces, from the
// edge's own geometry and through the edge and faces.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBox.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "TopologicalBasic.h"
#include "traversal/KyrTestCoplanarSquares.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

class KyrTopToolsAnglesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_NE(edge_, nullptr);
    for (KyrVqFace* face : cube_.faces)
      if (KyrTestBrep::PLineOf(edge_, face)) faces_.push_back(face);
    ASSERT_EQ(faces_.size(), 2u);
    curve_ = edge_->GetCurve(&orientation_);
    for (int k = 0; k < 2; ++k) {
      sides_[k] = edge_->GetSideOnFace(FaceItf(faces_[k]));
      pcurves_[k] = edge_->GetGeometryOnFace(FaceItf(faces_[k]), sides_[k]);
      surfaces_[k] = faces_[k]->GetSurface(&faceOrientations_[k]);
    }
    start_ = edge_->GetStartPointOnEdgeCurve()->GetParam();
    end_ = edge_->GetEndPointOnEdgeCurve()->GetParam();
  }

  double Angle(unsigned char order, const KyrCrvParam& param) {
    double angle = 0.0;
    KyrTopTools::ComputeAngleOnEdge(0.0, order, curve_, orientation_, param, pcurves_, sides_,
                                    faceOrientations_, surfaces_, angle);
    return angle;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqEdge* edge_ = nullptr;
  std::vector<KyrVqFace*> faces_;
  short orientation_ = 1;
  KyrEdgeCurve* curve_ = nullptr;
  short sides_[2] = {2, 2};
  short faceOrientations_[2] = {1, 1};
  KyrPCurve* pcurves_[2] = {nullptr, nullptr};
  KyrSurface* surfaces_[2] = {nullptr, nullptr};
  KyrCrvParam start_;
  KyrCrvParam end_;
};

// Two planar faces at a right angle: +-pi/2 at every point, the sign flipped by the order flag;
// the average takes that single value and the extremes and mean agree on the first sample.
TEST_F(KyrTopToolsAnglesTest, RightAngle_HalfPiSignedByOrder) {
  for (double ratio : {0.0, 0.3, 1.0}) {
    const KyrCrvParam param(start_.GetParam() + ratio * (end_.GetParam() - start_.GetParam()));
    const double angle = Angle(0, param);
    EXPECT_NEAR(std::fabs(angle), kPi / 2, 1e-12) << ratio;
    EXPECT_DOUBLE_EQ(Angle(1, param), -angle) << ratio;
  }
  const double first = Angle(0, start_);
  double average = 0.0;
  KyrTopTools::ComputeAverageAngleOnEdge(0.0, 0, curve_, orientation_, start_, end_, pcurves_,
                                         sides_, faceOrientations_, surfaces_, average, 7);
  EXPECT_DOUBLE_EQ(average, first);
  EXPECT_DOUBLE_EQ(KyrTopTools::AverageAngleComputation(EdgeItf(edge_), FaceItf(faces_[0]),
                                                        FaceItf(faces_[1]), 0),
                   first);
  KyrRawColldouble angles;
  KyrRawColldouble params;
  angles.Append(99.0);  // the lists are appended to
  KyrTopTools::ComputeAdvancedAnglesOnEdge(0.0, 0, curve_, orientation_, start_, end_, pcurves_,
                                           sides_, faceOrientations_, surfaces_, angles, params,
                                           7);
  ASSERT_EQ(angles.Size(), 4);
  ASSERT_EQ(params.Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(angles[i + 1], first) << i;
    EXPECT_DOUBLE_EQ(params[i], start_.GetParam()) << i;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Equal normals give 0; a normal turned by its side or face orientation gives +-pi.
TEST_F(KyrTopToolsAnglesTest, SameFaceTwice_ZeroOrPi) {
  KyrPCurve* pcurves[2] = {pcurves_[0], pcurves_[0]};
  KyrSurface* surfaces[2] = {surfaces_[0], surfaces_[0]};
  struct Row {
    short sides[2];
    short orientations[2];
    double magnitude;
  };
  const short s = sides_[0];
  const short o = faceOrientations_[0];
  for (const Row& row : {Row{{s, s}, {o, o}, 0.0}, Row{{s, static_cast<short>(-s)}, {o, o}, kPi},
                         Row{{s, s}, {o, static_cast<short>(-o)}, kPi}}) {
    double angle = 1.0;
    KyrTopTools::ComputeAngleOnEdge(0.0, 0, curve_, orientation_, start_, pcurves, row.sides,
                                    row.orientations, surfaces, angle);
    EXPECT_NEAR(std::fabs(angle), row.magnitude, 1e-12) << row.sides[1] << row.orientations[1];
  }
}

// An angle of 0 everywhere (the same face on both sides): the smallest angle is taken at the
// first sample, the largest stays at its start (0 at parameter value 0, whatever the samples),
// and the mean is 0 at the mean parameter.
TEST_F(KyrTopToolsAnglesTest, AdvancedAngles_ZeroEverywhereKeepsTheLargestAtParameterZero) {
  KyrPCurve* pcurves[2] = {pcurves_[0], pcurves_[0]};
  KyrSurface* surfaces[2] = {surfaces_[0], surfaces_[0]};
  short sides[2] = {sides_[0], sides_[0]};
  short orientations[2] = {faceOrientations_[0], faceOrientations_[0]};
  const KyrCrvParam from(start_.GetParam() + 0.25 * (end_.GetParam() - start_.GetParam()));
  ASSERT_NE(from.GetParam(), 0.0);
  KyrRawColldouble angles;
  KyrRawColldouble params;
  KyrTopTools::ComputeAdvancedAnglesOnEdge(0.0, 0, curve_, orientation_, from, end_, pcurves,
                                           sides, orientations, surfaces, angles, params, 7);
  ASSERT_EQ(angles.Size(), 3);
  ASSERT_EQ(params.Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(angles[i], 0.0, 1e-12) << i;
  EXPECT_DOUBLE_EQ(params[1], from.GetParam());  // the smallest: the first (only) sample
  EXPECT_DOUBLE_EQ(params[2], 0.0);              // the largest was never replaced
  EXPECT_DOUBLE_EQ(params[3], from.GetParam());  // planes: one sample
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The local sharpness agrees with the angle: sharp, its magnitude pi/2 and a convexity; the
// global one is sharp and convex in canonical order, and a cube edge is not smooth between its faces.
TEST_F(KyrTopToolsAnglesTest, Sharpness_SharpWithConvexity) {
  const unsigned char order = sides_[0] == 1 ? 0 : 1;
  KyrTopSharpness local;
  double localAngle = 0.0;
  KyrTopTools::ComputeLocalSharpness(start_, orientation_, curve_, pcurves_, order, sides_,
                                     faceOrientations_, surfaces_, local, localAngle, 0.0087);
  EXPECT_EQ(local.sharpness, KyrTopSharpness::kSharp);
  EXPECT_NE(local.convexity, 0);
  EXPECT_NEAR(std::fabs(localAngle), kPi / 2, 1e-12);
  KyrTopSharpness global;
  double middleAngle = 0.0;
  KyrTopTools::ComputeGlobalSharpness(start_, end_, orientation_, curve_, pcurves_, order,
                                      sides_, faceOrientations_, surfaces_, global,
                                      &middleAngle, 0.0087);
  EXPECT_EQ(global.sharpness, KyrTopSharpness::kSharp);
  // With the faces in canonical order (side 1 first) the model's evaluator reads a cube edge
  // convex; the point evaluation takes the selector as given, so its sign is the opposite one.
  EXPECT_EQ(global.convexity, KyrTopSharpness::kConvex);
  EXPECT_EQ(local.convexity, -global.convexity);
  EXPECT_NEAR(middleAngle, localAngle, 1e-12);
  KyrTopData data;
  EXPECT_FALSE(KyrTopTools::IsCellSmooth(&data, EdgeItf(edge_), FaceItf(faces_[0]),
                                         FaceItf(faces_[1])));
  EXPECT_FALSE(KyrTopTools::IsCellSmooth(&data, EdgeItf(edge_), nullptr, FaceItf(faces_[1])));
  // A cube vertex between two of its edges meets them at a right angle.
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  auto* vertex = static_cast<KyrCell*>(brep_.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  EXPECT_FALSE(KyrTopTools::IsCellSmooth(&data, vertex, EdgeItf(edge_), EdgeItf(other)));
  EXPECT_FALSE(KyrTopTools::IsCellSmooth(&data, vertex, EdgeItf(edge_), FaceItf(faces_[0])));
  // An edge between a face and an edge is no combination that can be smooth.
  EXPECT_FALSE(KyrTopTools::IsCellSmooth(&data, EdgeItf(edge_), FaceItf(faces_[0]),
                                         EdgeItf(edge_)));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two collinear edges chained at a vertex are smooth there.
TEST(KyrTopToolsCellSmoothTest, CollinearEdges_SmoothAtVertex) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* first = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* second = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0));
  KyrVqEdge* bent = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  auto* vertex = static_cast<KyrCell*>(brep.Vertex(KyrMathPoint(1, 0, 0))->GetInterface());
  KyrTopData data;
  EXPECT_TRUE(KyrTopTools::IsCellSmooth(&data, vertex, EdgeItf(first), EdgeItf(second)));
  EXPECT_FALSE(KyrTopTools::IsCellSmooth(&data, vertex, EdgeItf(first), EdgeItf(bent)));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Missing geometry is a null report and leaves the outputs alone; a global sharpness that
// cannot be evaluated is reported too.
TEST_F(KyrTopToolsAnglesTest, MissingGeometry_NullReport) {
  KyrPCurve* missing[2] = {pcurves_[0], nullptr};
  double angle = 5.0;
  KyrTopTools::ComputeAngleOnEdge(0.0, 0, curve_, orientation_, start_, missing, sides_,
                                  faceOrientations_, surfaces_, angle);
  EXPECT_EQ(angle, 5.0);
  KyrTopTools::ComputeAngleOnEdge(0.0, 0, nullptr, orientation_, start_, pcurves_, sides_,
                                  faceOrientations_, surfaces_, angle);
  EXPECT_EQ(angle, 5.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrTopSharpness sharpness;
  KyrTopTools::ComputeGlobalSharpness(start_, end_, orientation_, curve_, missing, 1, sides_,
                                      faceOrientations_, surfaces_, sharpness, nullptr, 0.0087);
  EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kUndetermined);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_EQ(KyrTopTools::AverageAngleComputation(nullptr, FaceItf(faces_[0]),
                                                 FaceItf(faces_[1]), 0),
            0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
}

// A cube edge is sharp at both ends and so never changes between smooth and sharp; missing
// arguments are null reports answering false.
TEST_F(KyrTopToolsAnglesTest, CheckSmoothSharpEdge_CubeEdgeAndNulls) {
  EXPECT_FALSE(KyrTopTools::CheckSmoothSharpEdge(EdgeItf(edge_), FaceItf(faces_[0]),
                                                 FaceItf(faces_[1])));
  EXPECT_FALSE(KyrTopTools::CheckSmoothSharpEdge(EdgeItf(edge_), FaceItf(faces_[1]),
                                                 FaceItf(faces_[0])));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(KyrTopTools::CheckSmoothSharpEdge(nullptr, FaceItf(faces_[0]),
                                                 FaceItf(faces_[1])));
  EXPECT_FALSE(KyrTopTools::CheckSmoothSharpEdge(EdgeItf(edge_), FaceItf(faces_[0]), nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The edge's point sharpness reads a cube edge sharp and convex in either order of its faces,
// as its global sharpness does, with the right angle at the point.
TEST_F(KyrTopToolsAnglesTest, EdgePointSharpness_AgreesWithGlobal) {
  const KyrCrvParam middle(0.5 * (start_.GetParam() + end_.GetParam()));
  for (int first = 0; first < 2; ++first) {
    KyrTopSharpness point;
    short relative = 0;
    const double angle = edge_->EvalSharpness(middle, FaceItf(faces_[first]),
                                              FaceItf(faces_[1 - first]), point, &relative,
                                              nullptr);
    EXPECT_EQ(point.sharpness, KyrTopSharpness::kSharp) << first;
    EXPECT_EQ(point.convexity, KyrTopSharpness::kConvex) << first;
    EXPECT_NEAR(std::fabs(angle), kPi / 2, 1e-12) << first;
    EXPECT_EQ(relative, 1) << first;
    KyrTopSharpness global;
    edge_->EvalGlobalSharpness(FaceItf(faces_[first]), FaceItf(faces_[1 - first]), global,
                               nullptr, nullptr, nullptr);
    EXPECT_EQ(global.convexity, point.convexity) << first;
  }
  // A stored smooth record turns a sharp point smooth.
  edge_->SetSharpness(FaceItf(faces_[0]), FaceItf(faces_[1]), KyrTopSharpness::kSmooth, 1,
                      nullptr, 0.0);
  KyrTopSharpness stored;
  edge_->EvalSharpness(middle, FaceItf(faces_[0]), FaceItf(faces_[1]), stored, nullptr, nullptr);
  EXPECT_EQ(stored.sharpness, KyrTopSharpness::kSmooth);
  KyrTopSharpness none;
  EXPECT_EQ(edge_->EvalSharpness(middle, FaceItf(faces_[0]), nullptr, none, nullptr, nullptr),
            0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Planes do not bend across an edge: the transversal curvature is 0 and evaluated, through
// both forms; a missing face is a null report with the flag false.
TEST_F(KyrTopToolsAnglesTest, EvalTransversalCurvature_PlanesAreFlat) {
  auto* configuration = new KyrSoftwareConfiguration();
  for (KyrVqFace* face : faces_) {
    bool ok = false;
    EXPECT_EQ(KyrTopTools::EvalTransversalCurvature(start_, EdgeItf(edge_), FaceItf(face), ok),
              0.0);
    EXPECT_TRUE(ok);
    ok = false;
    EXPECT_EQ(KyrTopTools::EvalTransversalCurvature(configuration, end_, EdgeItf(edge_),
                                                    FaceItf(face), ok),
              0.0);
    EXPECT_TRUE(ok);
  }
  bool ok = true;
  EXPECT_EQ(KyrTopTools::EvalTransversalCurvature(start_, EdgeItf(edge_), nullptr, ok), 0.0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A sharp edge and an edge of one face answer the inverse of the factory's resolution; a
// smooth edge between two planes has no curvature step; null arguments give 0.
TEST(KyrTopToolsCurvatureStepTest, SharpSmoothAndSingleFace) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrGeoFactory factory;
  const double inverse = 1.0 / factory.GetTolerance().GetResolution();
  {
    KyrTestBrep cube(factory);
    cube.MakeClosedCube();
    KyrVqEdge* edge = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    EXPECT_DOUBLE_EQ(KyrTopTools::GetCurvatureStep(configuration, cube.BodyItf(), EdgeItf(edge),
                                                   0.0),
                     inverse);
  }
  {
    KyrTestBrep flat(factory);
    KyrVqShell* shell = KyrTestMakeCoplanarSquares(flat);
    ASSERT_NE(shell, nullptr);
    KyrVqEdge* inner = flat.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    KyrVqEdge* border = flat.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(KyrTopTools::GetCurvatureStep(configuration, flat.BodyItf(), EdgeItf(inner), 0.0),
              0.0);
    EXPECT_DOUBLE_EQ(KyrTopTools::GetCurvatureStep(configuration, flat.BodyItf(),
                                                   EdgeItf(border), 0.0),
                     inverse);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_EQ(KyrTopTools::GetCurvatureStep(nullptr, flat.BodyItf(), EdgeItf(inner), 0.0), 0.0);
    EXPECT_EQ(KyrTopTools::GetCurvatureStep(configuration, nullptr, EdgeItf(inner), 0.0), 0.0);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The curvature across the tangent edges of a rounded box: the round (radius r) bends by 1/r
// across the edge it shares with a side face, the side face is flat, so the jump of curvature
// over that smooth edge is exactly 1/r; the sharp edge between the round and the bottom face
// answers the inverse of the resolution. Several radii: the answers follow the radius.
class KyrTopToolsRoundCurvatureTest : public ::testing::TestWithParam<double> {};

// The edge that `first` and `second` both bound in `body`, null when none.
KyrEdge* SharedEdge(KyrBody* body, KyrVqFace* first, KyrVqFace* second) {
  KyrListPtrKyrCell edges;
  KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* edge = static_cast<KyrEdge*>(edges[i]);
    KyrListPtrKyrFace faces;
    TopologicalBasic::GetBnddFaces(edge, body, faces);
    if (faces.Locate(FaceItf(first)) != 0 && faces.Locate(FaceItf(second)) != 0) return edge;
  }
  return nullptr;
}

TEST_P(KyrTopToolsRoundCurvatureTest, TangentEdge_StepIsTheRoundsCurvature) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  const double radius = GetParam();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrGeoFactory factory;
  const KyrTestRoundedBox box = KyrMakeTestRoundedBox(factory, 2.0, 3.0, 1.0, radius);
  ASSERT_NE(box.body, nullptr);
  KyrEdge* tangent = SharedEdge(box.body, box.round, box.sideX);
  ASSERT_NE(tangent, nullptr);
  KyrCrvParam start;
  KyrCrvParam end;
  KyrOrxTopologyImpl::GetImplementVqEdge(tangent)->GetVerticesParamsOnEdgeCurve(&start, &end);
  const KyrCrvParam middle(0.5 * (start.GetParam() + end.GetParam()));
  // Faces held outwards on their surfaces: a convex round bends away from its normal.
  bool ok = false;
  EXPECT_NEAR(KyrTopTools::EvalTransversalCurvature(configuration, middle, tangent,
                                                    FaceItf(box.round), ok),
              -1.0 / radius, 1e-9);
  EXPECT_TRUE(ok);
  ok = false;
  EXPECT_NEAR(KyrTopTools::EvalTransversalCurvature(configuration, middle, tangent,
                                                    FaceItf(box.sideX), ok),
              0.0, 1e-12);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(KyrTopTools::GetCurvatureStep(configuration, box.body, tangent, 0.0), 1.0 / radius,
              1e-9);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Radii, KyrTopToolsRoundCurvatureTest, ::testing::Values(0.25, 0.5, 1.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return "Radius" + std::to_string(static_cast<int>(info.param * 100));
                         });
}  // namespace

namespace {
// A factory whose tolerance refused a setting: the measures that read its resolution report the
// refusal once (the tolerance's pending error) before they use the value; with sound tolerances
// they report nothing. Each row reads the factory's tolerance through one measure.
struct ToleranceReportRow {
  const char* name;
  double (*measure)(KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration);
};
void PrintTo(const ToleranceReportRow& row, std::ostream* os) { *os << row.name; }

double SharpEdgeCurvatureStep(KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration) {
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrVqEdge* edge = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  return KyrTopTools::GetCurvatureStep(configuration, cube.BodyItf(), EdgeItf(edge), 0.0);
}

double SquareRectangle(KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration) {
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSurLimits limits;
  return TopologicalBasic::IsRectangularShape(configuration, FaceItf(face), limits) ? 1.0 : 0.0;
}

class KyrRefusedToleranceReportTest : public ::testing::TestWithParam<ToleranceReportRow> {};

TEST_P(KyrRefusedToleranceReportTest, Measure_ReportsTheRefusedSettingOnceAndAnswersTheSame) {
  ForgetOwedMembersMet();
  auto* configuration = new KyrSoftwareConfiguration();
  double answers[2] = {0.0, 0.0};
  for (const bool refused : {false, true}) {
    KyrTolerance tolerance;
    if (refused) tolerance.SetResolution(-1.0);
    KyrGeoFactory factory(tolerance);
    KyrOrxnullHooks::Reset();
    answers[refused] = GetParam().measure(factory, configuration);
    EXPECT_EQ(KyrOrxnullHooks::Count(), refused ? 1 : 0) << (refused ? "refused" : "sound");
  }
  // The refused setting kept the former value: the answer does not change.
  EXPECT_EQ(answers[0], answers[1]);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

const ToleranceReportRow kToleranceReportRows[] = {
    {"CurvatureStepOfASharpEdge", &SharpEdgeCurvatureStep},
    {"RectangleOfASquareFace", &SquareRectangle},
};
INSTANTIATE_TEST_SUITE_P(Measures, KyrRefusedToleranceReportTest,
                         ::testing::ValuesIn(kToleranceReportRows),
                         [](const ::testing::TestParamInfo<ToleranceReportRow>& info) {
                           return std::string(info.param.name);
                         });
}  // namespace

namespace {
// Along the quarter circle where the round of a rounded box meets its bottom face, the faces
// stand at a right angle at every point: five samples of one angle, the smallest and the largest
// kept at the first sample (replaced only by a strictly smaller or larger one), the mean
// parameter the middle of the edge; the average over the samples is the same angle.
TEST(KyrTopToolsRoundAnglesTest, RoundOverBottom_ConstantRightAngleKeptAtTheFirstSample) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  const KyrTestRoundedBox box = KyrMakeTestRoundedBox(factory, 2.0, 3.0, 1.0, 0.5);
  ASSERT_NE(box.body, nullptr);
  // The round's edges bound the two sides it is tangent to, and the bottom and top faces along
  // its arcs: an arc's other face is the one at z = 0 there.
  KyrListPtrKyrCell edges;
  KyrOrxTopologyImpl::GetImplementVqBody(box.body)->GetAllCells(edges, 1);
  KyrVqEdge* arc = nullptr;
  KyrVqFace* bottom = nullptr;
  for (int i = 1; i <= edges.Size() && !arc; ++i) {
    auto* edge = static_cast<KyrEdge*>(edges[i]);
    KyrListPtrKyrFace faces;
    TopologicalBasic::GetBnddFaces(edge, box.body, faces);
    if (faces.Size() != 2 || faces.Locate(FaceItf(box.round)) == 0) continue;
    KyrFace* other = faces[1] == FaceItf(box.round) ? faces[2] : faces[1];
    if (other == FaceItf(box.sideX) || other == FaceItf(box.sideY)) continue;
    KyrMathPoint from, to;
    KyrTopTools::EvalExtremities(edge, from, to);
    if (from.GetZ() != 0.0 || to.GetZ() != 0.0) continue;
    arc = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    bottom = KyrOrxTopologyImpl::GetImplementVqFace(other);
  }
  ASSERT_NE(arc, nullptr);
  KyrVqFace* faces[2] = {box.round, bottom};
  short orientation = 1;
  KyrEdgeCurve* curve = arc->GetCurve(&orientation);
  short sides[2] = {2, 2};
  short faceOrientations[2] = {1, 1};
  KyrPCurve* pcurves[2] = {nullptr, nullptr};
  KyrSurface* surfaces[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    sides[k] = arc->GetSideOnFace(FaceItf(faces[k]));
    pcurves[k] = arc->GetGeometryOnFace(FaceItf(faces[k]), sides[k]);
    surfaces[k] = faces[k]->GetSurface(&faceOrientations[k]);
  }
  const KyrCrvParam start = arc->GetStartPointOnEdgeCurve()->GetParam();
  const KyrCrvParam end = arc->GetEndPointOnEdgeCurve()->GetParam();
  KyrRawColldouble angles;
  KyrRawColldouble params;
  KyrTopTools::ComputeAdvancedAnglesOnEdge(0.0, 0, curve, orientation, start, end, pcurves, sides,
                                           faceOrientations, surfaces, angles, params, 5);
  ASSERT_EQ(angles.Size(), 3);
  ASSERT_EQ(params.Size(), 3);
  const double right = angles[1];
  EXPECT_NEAR(std::fabs(right), kPi / 2, 1e-12);
  EXPECT_EQ(angles[2], right);
  EXPECT_NEAR(angles[3], right, 1e-12);
  EXPECT_EQ(params[1], start.GetParam());
  EXPECT_EQ(params[2], start.GetParam());
  EXPECT_NEAR(params[3], 0.5 * (start.GetParam() + end.GetParam()), 1e-12);
  double average = 0.0;
  KyrTopTools::ComputeAverageAngleOnEdge(0.0, 0, curve, orientation, start, end, pcurves, sides,
                                         faceOrientations, surfaces, average, 5);
  EXPECT_NEAR(average, right, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
