// The vertex's public interface on the closed cube: every operation reached through the
// interface pointer answers what the vertex's own member answers (or does what it does), the
// points on the edges and faces it reaches are those the cube was built with, and no member
// still owed is met.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "model/KyrTestTieQuery.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVertexIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::CodeOf;
using KyrTestTie::Answer;

/// A vertex of the cube with its interface, the cube's edge that starts there, another edge
/// there, and a face the first edge bounds.
struct VertexOnCube {
  KyrVqVertex* vq;
  KyrVertex* itf;
  KyrVqEdge* edge;
  KyrEdge* edgeItf;
  KyrEdge* otherItf;
  KyrVqFace* face;
  KyrFace* faceItf;
  KyrBody* body;
};

using QueryRow = KyrTestTie::QueryRow<VertexOnCube>;

const QueryRow kQueryRows[] = {
    {"GetPoint",
     [](const VertexOnCube& c, bool i, Answer& a) {
       KyrPoint* point = i ? c.itf->GetPoint() : c.vq->GetPoint();
       a << (point != nullptr) << point;
     }},
    {"GetGeometryOnEdge",
     [](const VertexOnCube& c, bool i, Answer& a) {
       for (short asked : {1, 2}) {
         short side = asked;
         KyrPointOnEdgeCurve* point =
             i ? c.itf->GetGeometryOnEdge(c.edgeItf, side) : c.vq->GetGeometryOnEdge(c.edgeItf, side);
         a << (point != nullptr) << point << side;
       }
     }},
    {"GetGeometryOnCell",
     [](const VertexOnCube& c, bool i, Answer& a) {
       KyrGeometry* point = i ? c.itf->GetGeometryOnCell(c.edgeItf, 1) : c.vq->GetGeometryOnCell(c.edgeItf, 1);
       a << (point != nullptr) << point;
     }},
    {"GetParamOnEdgeCurve",
     [](const VertexOnCube& c, bool i, Answer& a) {
       KyrEdgeCurve* curve = nullptr;
       KyrCrvParam param(-7);
       short side = 1;
       if (i) c.itf->GetParamOnEdgeCurve(c.edgeItf, curve, param, side);
       else c.vq->GetParamOnEdgeCurve(c.edgeItf, curve, param, side);
       a << (curve != nullptr) << curve << param;
     }},
    {"GetGeometryOnEdgeAndFace",
     [](const VertexOnCube& c, bool i, Answer& a) {
       KyrPCurve* pcurve = nullptr;
       KyrCrvParam param(-7);
       if (i) c.itf->GetGeometryOnEdgeAndFace(c.edgeItf, c.faceItf, pcurve, param);
       else c.vq->GetGeometryOnEdgeAndFace(c.edgeItf, c.faceItf, pcurve, param);
       a << (pcurve != nullptr) << pcurve << param;
     }},
    {"CreateRadialIterator",
     [](const VertexOnCube& c, bool i, Answer& a) {
       KyrTopData data;
       std::unique_ptr<KyrVertexIterator> iterator(
           i ? c.itf->CreateRadialIterator(c.body, data) : c.vq->CreateRadialIterator(c.body, data));
       a << (iterator != nullptr);
       if (!iterator) return;
       int count = 0;
       short orientation = 0;
       while (KyrCell* cell = iterator->Next(&orientation)) {
         a << cell << orientation;
         ++count;
       }
       a << count;
     }},
    {"EvalSharpness",
     [](const VertexOnCube& c, bool i, Answer& a) {
       short continuity = -5;
       double angle = -1;
       int chaining = 0;
       unsigned char isStatic = 9;
       if (i) c.itf->EvalSharpness(c.edgeItf, c.otherItf, continuity, &angle, &chaining, &isStatic, 0.01);
       else c.vq->EvalSharpness(c.edgeItf, c.otherItf, continuity, &angle, &chaining, &isStatic, 0.01, 1);
       a << (continuity == KyrTopSharpness::kSharp) << continuity << angle << chaining << int(isStatic);
     }},
};

class KyrVqVertexTieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    // The vertex is the start of the edge along x at y = z = 0, whichever way the cube made it.
    const bool forwards = brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    const KyrMathPoint at = forwards ? KyrMathPoint(0, 0, 0) : KyrMathPoint(1, 0, 0);
    KyrVqVertex* vertex = brep_.Vertex(at);
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* other = brep_.Edge(at, KyrMathPoint(at.GetX(), 1, 0));
    KyrVqFace* face = nullptr;
    for (KyrVqFace* candidate : cube_.faces)
      if (!face && KyrTestBrep::PLineOf(edge, candidate)) face = candidate;
    ASSERT_NE(face, nullptr);
    c_ = {vertex,
          static_cast<KyrVertex*>(vertex->GetInterface()),
          edge,
          static_cast<KyrEdge*>(edge->GetInterface()),
          static_cast<KyrEdge*>(other->GetInterface()),
          face,
          static_cast<KyrFace*>(face->GetInterface()),
          brep_.BodyItf()};
    ASSERT_NE(c_.itf, nullptr);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrPointOnEdgeCurve* StartPoint() const {
    KyrPointOnEdgeCurve* start = nullptr;
    c_.edge->GetVerticesPointsOnEdgeCurve(&start, nullptr);
    return start;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  VertexOnCube c_{};
};

class KyrVqVertexTieQueryTest : public KyrVqVertexTieTest,
                                public ::testing::WithParamInterface<QueryRow> {};

// Each query answers through the interface what the member answers; the answer's first field
// says it is a real answer (a point, a curve, an iterator, the sharp corner of the cube).
TEST_P(KyrVqVertexTieQueryTest, AnswersAsTheMember) {
  Answer viaInterface, viaMember;
  GetParam().ask(c_, true, viaInterface);
  GetParam().ask(c_, false, viaMember);
  EXPECT_EQ(viaInterface.str(), viaMember.str());
  EXPECT_EQ(viaInterface.str().rfind("0 ", 0), std::string::npos) << viaInterface.str();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, KyrVqVertexTieQueryTest, ::testing::ValuesIn(kQueryRows),
                         KyrTestTie::LettersAndDigitsOfName());

// The vertex's points on its edge and on the edge's p-curve are those the cube was made with:
// the start point of the edge, at parameter 0 of the edge curve and of the face's p-line.
TEST_F(KyrVqVertexTieTest, PointsOnTheEdgeAreTheEdgeStart) {
  EXPECT_EQ(c_.itf->GetGeometryOnCell(c_.edgeItf, 1), StartPoint());

  KyrEdgeCurve* curve = nullptr;
  KyrCrvParam param(-7);
  short side = 1;
  c_.itf->GetParamOnEdgeCurve(c_.edgeItf, curve, param, side);
  EXPECT_EQ(curve, c_.edge->GetCurve());
  EXPECT_NEAR(param.GetParam(), StartPoint()->GetParam().GetParam(), 1e-12);

  KyrPCurve* pcurve = nullptr;
  KyrCrvParam onPCurve(-7);
  c_.itf->GetGeometryOnEdgeAndFace(c_.edgeItf, c_.faceItf, pcurve, onPCurve);
  KyrPLine* pline = KyrTestBrep::PLineOf(c_.edge, c_.face);
  EXPECT_EQ(pcurve, pline);
  KyrCrvParam expected(-9);
  ASSERT_TRUE(StartPoint()->GetParam(pline, expected));
  EXPECT_NEAR(onPCurve.GetParam(), expected.GetParam(), 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The cell forms want an edge, and the setter a point on its edge curve; a null cell is a null
// report; a vertex the edge does not end at has no point on it.
TEST_F(KyrVqVertexTieTest, CellFormsRefuseWhatIsNotAnEdgePoint) {
  EXPECT_EQ(CodeOf([&] { c_.itf->GetGeometryOnCell(c_.faceItf, 1); }), 0x20002);
  EXPECT_EQ(CodeOf([&] { c_.itf->SetGeometryOnCell(c_.faceItf, 1, StartPoint()); }), 0x20002);
  EXPECT_EQ(CodeOf([&] { c_.itf->SetGeometryOnCell(c_.edgeItf, 1, c_.vq->GetPoint()); }), 0x20009);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  EXPECT_EQ(c_.itf->GetGeometryOnCell(nullptr, 1), nullptr);
  c_.itf->SetGeometryOnCell(c_.edgeItf, 1, nullptr);
  KyrEdgeCurve* curve = c_.edge->GetCurve();
  KyrCrvParam param;
  short side = 1;
  c_.itf->GetParamOnEdgeCurve(nullptr, curve, param, side);
  EXPECT_EQ(curve, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);

  KyrVqVertex* far = brep_.Vertex(KyrMathPoint(1, 1, 1));
  auto* farItf = static_cast<KyrVertex*>(far->GetInterface());
  KyrPCurve* pcurve = KyrTestBrep::PLineOf(c_.edge, c_.face);
  farItf->GetGeometryOnEdgeAndFace(c_.edgeItf, c_.faceItf, pcurve, param);
  EXPECT_EQ(pcurve, nullptr);
  EXPECT_EQ(CodeOf([&] { farItf->GetGeometryOnCell(c_.edgeItf, 1); }), 0x20009);
}

// The setters reach the vertex: setting the edge's own start point again, through the edge and
// cell forms, keeps it; the interface's SetSharpness stores the record that the interface's
// EvalSharpness then answers from (the stored records count there).
TEST_F(KyrVqVertexTieTest, SettersReachTheVertex) {
  KyrPointOnEdgeCurve* start = StartPoint();
  short side = 1;
  c_.itf->SetGeometryOnEdge(c_.edgeItf, side, start);
  c_.itf->SetGeometryOnCell(c_.edgeItf, 1, start);
  EXPECT_EQ(StartPoint(), start);

  c_.itf->SetSharpness(c_.edgeItf, c_.otherItf, KyrTopSharpness::kSmooth, 0.25);
  short continuity = 0;
  double angle = 0;
  unsigned char isStatic = 0;
  c_.itf->EvalSharpness(c_.edgeItf, c_.otherItf, continuity, &angle, nullptr, &isStatic, 0.01);
  EXPECT_EQ(continuity, KyrTopSharpness::kSmooth);
  EXPECT_EQ(isStatic, 1);

  auto* macro = dynamic_cast<KyrMacroPoint*>(c_.vq->GetPoint());
  ASSERT_NE(macro, nullptr);
  const int before = macro->GetNumberOfPoints();
  c_.itf->UnlinkUselessGeometry(nullptr, 0);
  EXPECT_EQ(macro->GetNumberOfPoints(), before);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
