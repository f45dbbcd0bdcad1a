// The planar faces of a body for draft recognition: the faces on planes, and the faces on cones
// so nearly flat that the surface recogniser finds a plane on them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCone.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrFeatureRecognitionBridge.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListPtrOf.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMakeCylinder.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

class KyrGMLiveDraftPlanarFacesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A face of the body on `surface` over the (u, v) rectangle [u0, u1] x [v0, v1], bounded by
  // p-lines.
  KyrFace* FaceOn(KyrSurface* surface, double u0, double u1, double v0, double v1) {
    KyrVqFace* face = kyr_test::FaceOnParameterRectangle(factory_, brep_, surface, 1,
                                                         KyrSurParam(u0, v0), KyrSurParam(u1, v1));
    return static_cast<KyrFace*>(face->GetInterface());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// A face analyser that reads the surfaces' own kinds only, without recognising them by sampling:
// a face on a cone is then conical whatever its extent, and never planar.
KyrFaceAnalyzer* GeometryOnlyAnalyzer(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                      unsigned char, KyrBody* body) {
  return KyrFaceAnalyzerCreateOnFace(configuration, face, 0, body);
}

struct ConeRow {
  const char* name;
  double turn;        // the extent of the face around the axis (radians)
  bool geometryOnly;  // the face analyser does not recognise surfaces
  bool listed;        // the cone face is listed as planar
  bool said;          // the choice of the plane is traced
};
void PrintTo(const ConeRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveDraftPlanarConeTest : public KyrGMLiveDraftPlanarFacesTest,
                                     public ::testing::WithParamInterface<ConeRow> {
 protected:
  void TearDown() override {
    KyrFaceAnalyzerStartUp();
    KyrGMLiveDraftPlanarFacesTest::TearDown();
  }
};

// A plane face and a face on a nearly flat cone about z, of radius 10 at its origin, whose angle
// from its base plane (0.001 rad, its half angle from the axis pi / 2 less that) is below the
// angle tolerance (the factory refuses such a cone: it is made directly); the face runs from the
// radius 10 to 110. A narrow strip of it (0.01 rad around the axis) lies within the linear
// tolerance of a plane, a quarter turn does not. When the face analyser finds no plane on the
// strip itself, the recogniser asked for a plane finds one, and the choice is traced.
TEST_P(KyrGMLiveDraftPlanarConeTest, NearlyFlatConeIsPlanarWhenAPlaneIsRecognisedOnIt) {
  const ConeRow& row = GetParam();
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrFace* plane = static_cast<KyrFace*>(
      brep_.MakeFace(KyrMathPoint(0, 0, -5), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
          ->GetInterface());
  const double flat = 0.001;
  auto* cone = new KyrCone(&factory_, KyrMathPoint(0, 0, 0), x, y, z, 10.0, 0.5 * KyrPI - flat);
  KyrFace* onCone = FaceOn(cone, 0.0, row.turn, 0.0, 100.0 * std::tan(flat));
  KyrVqBody* body = brep_.Body();
  KyrVqShell* shell = body->CreateShellInContainer(3);
  for (KyrFace* face : {plane, onCone})
    shell->AddCellImpl(KyrOrxTopologyImpl::GetImplementVqFace(face), 1);
  body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  if (row.geometryOnly)
    KyrFaceAnalyzerHooks::SetCreation(&KyrFaceAnalyzerCreateOnLiveCellManifold,
                                      &GeometryOnlyAnalyzer);

  KyrGMLiveDraftUtilities utilities(configuration_);
  std::unordered_map<KyrFace*, int> faces;
  KyrListValKyrMathPoint origins;
  KyrListValKyrMathVector normals;
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(utilities.GetPlanarFaces(brep_.BodyItf(), faces, origins, normals), 0);
  const std::string said = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);

  const std::string tag = std::to_string(onCone->GetImpl()->GetTag());
  EXPECT_EQ(said, row.said ? "\t F_" + tag + " has both conical and planar surface (1).\n" +
                                 "\t\t We choose the planar solution.\n"
                           : "");
  ASSERT_EQ(faces.count(plane), 1u);
  EXPECT_EQ(faces[plane], 1);
  ASSERT_EQ(faces.count(onCone), row.listed ? 1u : 0u);
  ASSERT_EQ(origins.Size(), row.listed ? 2 : 1);
  ASSERT_EQ(normals.Size(), origins.Size());
  if (!row.listed) return;
  EXPECT_EQ(faces[onCone], 2);
  // The strip's plane is about the cone's base plane (normal along z) and holds its corner.
  EXPECT_NEAR(std::fabs(normals[2].GetZ()), 1.0, 1e-3);
  const KyrMathPoint corner = cone->EvalPoint(KyrSurParam(0.0, 0.0));
  EXPECT_NEAR((corner - origins[2]).Dot(normals[2]), 0.0, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Cones, KyrGMLiveDraftPlanarConeTest,
    ::testing::Values(ConeRow{"StripSeenPlanarByTheAnalyser", 0.01, false, true, false},
                      ConeRow{"StripRecognisedAsAPlane", 0.01, true, true, true},
                      ConeRow{"QuarterTurnNotAPlane", 1.5, true, false, false}),
    [](const ::testing::TestParamInfo<ConeRow>& info) { return std::string(info.param.name); });

// The faces of the closed unit cube that lie parallel to the plane of neutral curves: the plane
// of two lines of z = 0.5 gives the bottom and the top; one line, or lines that span space, give
// no plane and no face.
TEST_F(KyrGMLiveDraftPlanarFacesTest, NeutralCurvePlane_FacesParallelToThePlaneOfTheCurves) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  auto face = [&](int i) { return static_cast<KyrFace*>(cube.faces[i]->GetInterface()); };
  KyrCurve* alongX = factory_.CreateLine(KyrMathPoint(0, 0, 0.5), KyrMathPoint(1, 0, 0.5));
  KyrCurve* alongY = factory_.CreateLine(KyrMathPoint(0, 0, 0.5), KyrMathPoint(0, 1, 0.5));
  KyrCurve* upwards = factory_.CreateLine(KyrMathPoint(0, 0, 0.5), KyrMathPoint(0, 0, 1.5));
  KyrGMLiveDraftUtilities utilities(configuration_);
  const struct {
    const char* name;
    std::vector<KyrCurve*> curves;
    std::vector<int> faces;
  } rows[] = {{"TwoLinesOfAPlane", {alongX, alongY, alongX}, {0, 1}},
              {"OneLine", {alongX}, {}},
              {"LinesSpanningSpace", {alongX, alongY, upwards}, {}},
              {"NoCurve", {nullptr}, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCurve curves;
    for (KyrCurve* curve : row.curves) curves.Append(curve);
    KyrListPtrKyrFace out;
    EXPECT_EQ(utilities.GetNeutralFacesFromNeutralCurvePlane(brep_.BodyItf(), curves, 0.01, out,
                                                             nullptr, nullptr),
              0);
    ASSERT_EQ(out.Size(), static_cast<int>(row.faces.size()));
    for (size_t k = 0; k < row.faces.size(); ++k)
      EXPECT_EQ(out[static_cast<int>(k) + 1], face(row.faces[k]));
  }
  // A given table of planar faces is used as it is; one whose size differs from its normals
  // is refused.
  std::unordered_map<KyrFace*, int> table = {{face(2), 1}};
  KyrListValKyrMathVector normals;
  normals.Append(KyrMathVector(0, 0, 1));
  KyrListPtrKyrCurve plane;
  plane.Append(alongX);
  plane.Append(alongY);
  KyrListPtrKyrFace out;
  EXPECT_EQ(utilities.GetNeutralFacesFromNeutralCurvePlane(brep_.BodyItf(), plane, 0.01, out,
                                                           &table, &normals),
            0);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], face(2));
  normals.Append(KyrMathVector(1, 0, 0));
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(utilities.GetNeutralFacesFromNeutralCurvePlane(brep_.BodyItf(), plane, 0.01, out,
                                                           &table, &normals),
            static_cast<long>(0x80004005));
  KyrOrxnullHooks::Reset();
}

// The faces of the closed unit cube on which a neutral curve lies when laid down: the line of the
// edge between the front face (drafted) and the bottom lies on the bottom only; the top, the back
// and the side faces are farther or take it as a point. A face of a list found before stands for
// the whole list.
TEST_F(KyrGMLiveDraftPlanarFacesTest, LayDown_FacesTheNeutralCurveLiesOn) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  ASSERT_NE(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr), nullptr);
  auto face = [&](int i) { return static_cast<KyrFace*>(cube.faces[i]->GetInterface()); };
  KyrCurve* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrGMLiveDraftUtilities utilities(configuration_);
  KyrListPtrListPOfKyrFace none;
  KyrListPtrKyrFace out;
  EXPECT_EQ(OwedMemberMetBy([&] {
              EXPECT_EQ(utilities.GetNeutralFacesFromLayDown(brep_.BodyItf(), face(2), line,
                                                             nullptr, nullptr, nullptr, none, out),
                        0);
            }),
            "");
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], face(0));

  KyrListPtrKyrFace list;
  list.Append(face(0));
  list.Append(face(5));
  KyrListPtrListPOfKyrFace found;
  found.Append(&list);
  EXPECT_EQ(utilities.GetNeutralFacesFromLayDown(brep_.BodyItf(), face(2), line, nullptr, nullptr,
                                                 nullptr, found, out),
            0);
  ASSERT_EQ(out.Size(), 2);
  EXPECT_EQ(out[1], face(0));
  EXPECT_EQ(out[2], face(5));
}

// A stand-in for the measures of the topological operators: the extremes of a body along a
// direction are those of its vertices.
class VertexExtrema : public KyrFeatureRecognitionBridge {
 public:
  VertexExtrema() { _Bridge = this; }
  int bodies = 0;

 protected:
  double DoHoleDepth(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, const KyrMathLine&,
                     const KyrMathPoint&, KyrMathPoint&) override {
    return 0.0;
  }
  void DoBodyExtrema(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody* body,
                     const KyrMathDirection& direction, const KyrMathPoint& origin, double& minimum,
                     double& maximum) override {
    ++bodies;
    KyrListPtrKyrCell vertices;
    body->GetAllCells(vertices, 0);
    bool first = true;
    for (KyrCell* cell : vertices) {
      auto* vertex = dynamic_cast<KyrVertex*>(cell);
      if (!vertex || !vertex->GetPoint()) continue;
      const double at = (vertex->GetPoint()->GetMathPoint() - origin).Dot(direction.GetVector());
      minimum = first ? at : std::min(minimum, at);
      maximum = first ? at : std::max(maximum, at);
      first = false;
    }
  }
};

// The directed separation of edge sets of the closed unit cube along z: each edge measured as a
// wire body of its own. The top edges lie one ahead of the bottom ones, the bottom one behind
// the top; a vertical edge overlaps both; a set sharing a cell gives 0.
TEST_F(KyrGMLiveDraftPlanarFacesTest, DirectedSeparation_GapAlongTheDirection) {
  brep_.MakeClosedCube();
  auto edge = [&](const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrCell*>(brep_.Edge(a, b)->GetInterface());
  };
  KyrListPtrKyrCell bottom, top, vertical;
  bottom.Append(edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  bottom.Append(edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  top.Append(edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1)));
  vertical.Append(edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1)));
  const KyrMathDirection z(0, 0, 1);
  VertexExtrema measures;
  const int before = factory_.Size();
  double gap = 0.0;
  EXPECT_EQ(OwedMemberMetBy([&] {
              gap = KyrGMLiveDraftUtilities::GetDirectedSeparation(&factory_, configuration_, z,
                                                                   bottom, top);
            }),
            "");
  EXPECT_NEAR(gap, 1.0, 1e-9);
  EXPECT_EQ(measures.bodies, 3);
  EXPECT_EQ(factory_.Size(), before) << "the wire bodies leave the factory";
  EXPECT_NEAR(
      KyrGMLiveDraftUtilities::GetDirectedSeparation(&factory_, configuration_, z, top, bottom),
      -1.0, 1e-9);
  EXPECT_EQ(KyrGMLiveDraftUtilities::GetDirectedSeparation(&factory_, configuration_, z, bottom,
                                                           vertical),
            0.0);
  EXPECT_EQ(
      KyrGMLiveDraftUtilities::GetDirectedSeparation(&factory_, configuration_, z, bottom, bottom),
      0.0);
}

}  // namespace

namespace {
// The angle of two faces at a common vertex, between their oriented normals there: a right angle
// at a corner of a box (for each pair of its three faces) and between a cylinder's wall and its
// cap at the seam's end; no angle for a vertex the two faces do not share.
TEST(KyrGMLiveDraftAngleAtCommonVertex, CornersOfABoxAndOfACylinder) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  auto* corner = dynamic_cast<KyrVertex*>(brep.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  auto face = [&](int i) { return dynamic_cast<KyrFace*>(box.faces[i]->GetInterface()); };
  // Faces 0, 2 and 4 meet at the origin (z = 0, y = 0, x = 0); face 1 (z = 2) does not.
  for (auto [a, b] : {std::pair{0, 2}, std::pair{2, 4}, std::pair{4, 0}}) {
    double angle = -1;
    ASSERT_TRUE(KyrGMLiveDraftUtilities::GetAngleAtCommonVertex(face(a), face(b), corner, angle));
    EXPECT_NEAR(angle, 0.5 * M_PI, 1e-12) << a << " and " << b;
  }
  double angle = -1;
  EXPECT_FALSE(KyrGMLiveDraftUtilities::GetAngleAtCommonVertex(face(0), face(1), corner, angle));

  KyrBody* cylinder = KyrMakeCylinder(factory, KyrMathPoint(5, 5, 0), 1.0, 2.0);
  ASSERT_NE(cylinder, nullptr);
  KyrListPtrKyrCell faces, vertices;
  cylinder->GetAllCells(faces, 2);
  cylinder->GetAllCells(vertices, 0);
  ASSERT_EQ(faces.Size(), 3);
  for (KyrCell* v : vertices) {
    auto* vertex = dynamic_cast<KyrVertex*>(v);
    int pairs = 0;
    for (int i = 1; i <= 3; ++i) {
      for (int j = i + 1; j <= 3; ++j) {
        auto* a = dynamic_cast<KyrFace*>(faces[i]);
        auto* b = dynamic_cast<KyrFace*>(faces[j]);
        if (!KyrGMLiveDraftUtilities::GetAngleAtCommonVertex(a, b, vertex, angle)) continue;
        ++pairs;
        EXPECT_NEAR(angle, 0.5 * M_PI, 1e-9) << "the wall and a cap";
      }
    }
    EXPECT_EQ(pairs, 1) << "each seam end is shared by the wall and one cap";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
