// The debug measures on small bodies with a known defect: border edges, cracks (two free edges
// between the same two vertices), micro faces, and the gaps and angles of the platform's
// explicit check, read through the operator report and the measure members.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrtfoUtilDebug.h"
#include "KyrtfoUtilDebugCheck.h"

// Opens the private measures of the debug checks to the tests.
class KyrtfoUtilDebugCheckTestAccess {
 public:
  static int BorderEdges(KyrBody* body, int expected) {
    return KyrtfoUtilDebugCheck::GetNumberOfBorderEdgesForDebug(body, expected);
  }
  static double Gap(KyrBody* body) {
    return KyrtfoUtilDebugCheck::DetectMaxGapG0(body, true, 10.0);
  }
  static double Angle(KyrBody* body) {
    return KyrtfoUtilDebugCheck::DetectMaxAngleG1(body, true, 30.0);
  }
};

namespace {

const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// The square [1, 2] x [0, 1] of the plane z = 0 whose side x = 1 is `side`, an edge of its own
// from (1, 0) to (1, 1) or back; its other sides are the fixture's edges.
KyrVqFace* SquareBeside(KyrTestBrep& brep, KyrGeoFactory& factory, KyrVqEdge* side,
                        bool sideUpwards) {
  const KyrMathPoint origin(0, 0, 0);
  KyrPlane* plane = factory.CreatePlane(origin, kX, kY);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
  face->SetSurface(plane, 1);
  KyrLoop* loop = brep.Body()->CreateLoop(1);
  face->AddDomain(loop, 1);
  const KyrMathPoint corners[4] = {KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0),
                                   KyrMathPoint(2, 1, 0), KyrMathPoint(1, 1, 0)};
  for (int i = 0; i < 4; ++i) {
    const KyrMathPoint& a = corners[i];
    const KyrMathPoint& b = corners[(i + 1) % 4];
    const bool isSide = i == 3;
    KyrVqEdge* edge = isSide ? side : brep.Edge(a, b);
    // The edge's own direction on the plane.
    const bool forwards = isSide ? !sideUpwards : brep.RunsFrom(a, b);
    const KyrMathPoint& start = forwards ? a : b;
    const KyrMathPoint& end = forwards ? b : a;
    KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(start.GetX(), start.GetY()),
                                          KyrSurParam(end.GetX(), end.GetY()));
    auto* edgeItf = static_cast<KyrEdge*>(static_cast<KyrCell*>(edge->GetInterface()));
    EXPECT_TRUE(edgeItf->GetCurve()->AddCurve(pline));
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), forwards ? 1 : -1, loop,
                          pline);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return face;
}

// Puts `faces` in one open shell of the body.
void Shell(KyrTestBrep& brep, const std::vector<KyrVqFace*>& faces) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
}

KyrVqFace* UnitSquare(KyrTestBrep& brep) {
  return brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
}

struct DefectRow {
  const char* name;
  std::function<void(KyrTestBrep&, KyrGeoFactory&)> make;
  int borderEdges;  // edges of the reported cells
  int cracks;       // edges in crack pairs
  int microFaces;   // at a width factor of 1000
  double thinnest;  // the thinnest micro face, when there is one
};
void PrintTo(const DefectRow& row, std::ostream* os) { *os << row.name; }

const DefectRow kDefects[] = {
    {"ClosedCube", [](KyrTestBrep& b, KyrGeoFactory&) { b.MakeClosedCube(); }, 12, 0, 0, 0.0},
    {"OpenShell", [](KyrTestBrep& b, KyrGeoFactory&) { b.MakeOpenShell(); }, 12, 0, 0, 0.0},
    {"SewnSquares",
     [](KyrTestBrep& b, KyrGeoFactory& f) {
       KyrVqFace* left = UnitSquare(b);
       KyrVqEdge* shared = b.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
       Shell(b, {left, SquareBeside(b, f, shared,
                                    b.RunsFrom(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)))});
     },
     7, 0, 0, 0.0},
    {"CrackSameDirection",
     [](KyrTestBrep& b, KyrGeoFactory& f) {
       KyrVqFace* left = UnitSquare(b);
       const bool up = b.RunsFrom(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
       KyrVqEdge* copy = up ? KyrTestLooseEdge(b, f, KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))
                            : KyrTestLooseEdge(b, f, KyrMathPoint(1, 1, 0), KyrMathPoint(1, 0, 0));
       Shell(b, {left, SquareBeside(b, f, copy, up)});
     },
     8, 2, 0, 0.0},
    {"CrackOppositeDirection",
     [](KyrTestBrep& b, KyrGeoFactory& f) {
       KyrVqFace* left = UnitSquare(b);
       const bool up = b.RunsFrom(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
       KyrVqEdge* copy = up ? KyrTestLooseEdge(b, f, KyrMathPoint(1, 1, 0), KyrMathPoint(1, 0, 0))
                            : KyrTestLooseEdge(b, f, KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
       Shell(b, {left, SquareBeside(b, f, copy, !up)});
     },
     8, 2, 0, 0.0},
    {"ThinStrip",
     [](KyrTestBrep& b, KyrGeoFactory&) {
       Shell(b,
             {b.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, {{{0, 0}, {1, 0}, {1, 0.01}, {0, 0.01}}}),
              b.MakeFace(KyrMathPoint(0, 0, 0), kX, kZ, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})});
     },
     7, 0, 1, 0.01},
};

class KyrtfoDebugCheckDefectTest : public ::testing::TestWithParam<DefectRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    GetParam().make(brep_, factory_);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrtfoDebugCheckDefectTest, Measures_CountTheKnownDefect) {
  const DefectRow& row = GetParam();
  KyrBody* body = brep_.BodyItf();
  EXPECT_EQ(KyrtfoUtilDebugCheck::GetNumberOfCrackEdgesForDebug(body), row.cracks);
  EXPECT_EQ(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugCrackEdge", &factory_), row.cracks > 0);
  double thinnest = 0.0;
  KyrOrxOutput micro;
  EXPECT_EQ(KyrtfoUtilDebugCheck::DetectMicroFace(body, thinnest, &micro, 1000.0), row.microFaces);
  EXPECT_EQ(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugMicroFace", &factory_),
            row.microFaces > 0);
  if (row.microFaces > 0) {
    EXPECT_NEAR(thinnest, row.thinnest, 1e-9);
  }
  EXPECT_NE(micro.GetText().find("  CheckMicroFace," + std::to_string(row.microFaces) + ","),
            std::string::npos);
  // The border edges: no debug body while the count is the one expected (or none is).
  EXPECT_EQ(KyrtfoUtilDebugCheckTestAccess::BorderEdges(body, -1), row.borderEdges);
  EXPECT_EQ(KyrtfoUtilDebugCheckTestAccess::BorderEdges(body, row.borderEdges), row.borderEdges);
  EXPECT_FALSE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugBorderEdges", &factory_));
  EXPECT_EQ(KyrtfoUtilDebugCheckTestAccess::BorderEdges(body, row.borderEdges + 1),
            row.borderEdges);
  EXPECT_TRUE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugBorderEdges", &factory_));
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrtfoDebugCheckDefectTest, ::testing::ValuesIn(kDefects),
                         [](const auto& info) { return std::string(info.param.name); });

// The gap and angle measures run the platform's explicit check on the body: the closed cube
// has no vertex or edge gap and no edge between 0.5 and 30 degrees; two squares sharing a side
// at 10 degrees, or at 45, have their common edge found by the angle check only in the first
// case (the red debug body named after the check tells a find); a missing body is the
// internal-data error before any check.
TEST(KyrtfoUtilDebugCheckGapAngleTest, Body_CheckedByThePlatformAndNullBodyFails) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrtfoUtilDebugCheckTestAccess::Gap(body), 0.0);
  EXPECT_EQ(KyrtfoUtilDebugCheckTestAccess::Angle(body), 0.0);
  KyrOrxOutput report;
  KyrtfoUtilDebugCheck::DetectMaxGapG0G1WithTrace(nullptr, KyrUnicodeString("probe"), nullptr,
                                                  body, report, 10.0, 30.0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_FALSE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugG0Gap", &factory));
  EXPECT_FALSE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugG1Angle", &factory));
  for (const auto& [degrees, found] : std::vector<std::pair<double, bool>>{{10, true}, {45, false}}) {
    SCOPED_TRACE(degrees);
    KyrGeoFactory hingeFactory;
    KyrTestBrep hinge{hingeFactory};
    const double a = degrees * 3.14159265358979323846 / 180.0;
    KyrVqFace* flat = UnitSquare(hinge);
    KyrVqFace* turned = hinge.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(std::cos(a), 0, std::sin(a)),
                                       kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    Shell(hinge, {flat, turned});
    ForgetOwedMembersMet();
    KyrtfoUtilDebugCheckTestAccess::Angle(hinge.BodyItf());
    KyrtfoUtilDebugCheckTestAccess::Gap(hinge.BodyItf());
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugG1Angle", &hingeFactory), found);
    EXPECT_FALSE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugG0Gap", &hingeFactory));
  }
  ForgetOwedMembersMet();
  EXPECT_EQ(RunStopOf([] { KyrtfoUtilDebugCheckTestAccess::Gap(nullptr); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(RunStopOf([] { KyrtfoUtilDebugCheckTestAccess::Angle(nullptr); }),
            "TopOpInAllTopo_ERR_7505");
  double gap = -1.0, angle = -1.0;
  KyrtfoUtilDebugCheck::DetectMaxGapG0G1WithTrace(nullptr, gap, angle, 10.0, 30.0);
  EXPECT_EQ(gap, -1.0);  // nothing for a null body
  EXPECT_EQ(angle, -1.0);
  // Without bodies the operator report has its two empty blocks.
  KyrOrxOutput empty;
  KyrtfoUtilDebugCheck::DetectMaxGapG0G1WithTrace(nullptr, KyrUnicodeString("probe"), nullptr,
                                                  nullptr, empty, 10.0, 30.0);
  const std::string text = empty.GetText();
  EXPECT_EQ(text.substr(text.rfind("  CheckG0G1,,")), "  CheckG0G1,,probe,,,,\n");
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
