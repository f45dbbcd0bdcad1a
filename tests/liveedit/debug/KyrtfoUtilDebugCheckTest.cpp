// The debug measures of bodies: the slope of one couple of moved points (thin areas, coincident
// points, collection without duplicates), the big-slope and micro-edge reports, and their
// headers written once per process.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrtfoUtilDebug.h"
#include "KyrtfoUtilDebugCheck.h"

namespace {

// One couple of a line of points along x at `spacing`, the point j moved by `move` along y.
struct CoupleRow {
  const char* name;
  int i, j;
  double spacing;
  double move;
  double threshold;
  double slope;   // the largest slope after the couple
  int collected;  // indices collected
};
void PrintTo(const CoupleRow& row, std::ostream* os) { *os << row.name; }

const CoupleRow kCouples[] = {
    {"SameIndexNothing", 2, 2, 1.0, 5.0, 0.1, 0.0, 0},
    {"ThinAreaBelowThreshold", 1, 3, 1.0, 0.6, 10.0, 0.3, 2},
    {"NeighboursBelowThresholdNotThin", 1, 2, 1.0, 0.6, 10.0, 0.6, 0},
    {"FarApartNotThin", 1, 3, 2.0, 1.2, 10.0, 0.3, 0},
    {"AboveThreshold", 1, 2, 1.0, 0.6, 0.5, 0.6, 2},
    {"CoincidentPointsNothing", 1, 2, 0.0, 1.0, 0.0, 0.0, 0},
};

class KyrtfoBigSlopeCoupleTest : public ::testing::TestWithParam<CoupleRow> {};

TEST_P(KyrtfoBigSlopeCoupleTest, Couple_SlopeAndCollection) {
  ForgetOwedMembersMet();
  const CoupleRow& row = GetParam();
  KyrListValKyrMathPoint before, after;
  for (int k = 1; k <= 3; ++k) {
    before.Append(KyrMathPoint(row.spacing * (k - 1), 0, 0));
    after.Append(KyrMathPoint(row.spacing * (k - 1), k == row.j ? row.move : 0.0, 0));
  }
  double threshold = row.threshold;
  double slope = 0.0;
  KyrListValKyrMathPoint points;
  KyrRawCollint indices;
  KyrtfoUtilDebugCheck::DetectBigSlopeForOneCouple(before, after, threshold, row.i, row.j, slope,
                                                   points, indices);
  EXPECT_NEAR(slope, row.slope, 1e-12);
  ASSERT_EQ(indices.Size(), row.collected);
  EXPECT_EQ(points.Size(), 2 * row.collected);
  if (row.collected == 2) {
    EXPECT_EQ(indices[1], row.i);
    EXPECT_EQ(indices[2], row.j);
    // The couple again adds nothing: its indices are collected already.
    KyrtfoUtilDebugCheck::DetectBigSlopeForOneCouple(before, after, threshold, row.i, row.j, slope,
                                                     points, indices);
    EXPECT_EQ(indices.Size(), 2);
    EXPECT_EQ(points.Size(), 4);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrtfoBigSlopeCoupleTest, ::testing::ValuesIn(kCouples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrtfoUtilDebugCheckTest, BigSlope_EqualListsFindNothingAndMismatchedSizesFail) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  KyrListValKyrMathPoint points;
  for (int k = 0; k < 4; ++k) points.Append(KyrMathPoint(k, 0, 0));
  KyrOrxOutput first, second;
  KyrtfoUtilDebugCheck::DetectBigSlope(brep.BodyItf(), points, points, first, 1.0);
  KyrtfoUtilDebugCheck::DetectBigSlope(brep.BodyItf(), points, points, second, 1.0);
  const std::string line = "  CheckBigSlope,0,0\n";
  EXPECT_NE(first.GetText().find(line), std::string::npos);
  EXPECT_EQ(second.GetText(), line);  // the header only ever comes once
  KyrListValKyrMathPoint shorter = points;
  shorter.RemovePosition(1);
  EXPECT_EQ(RunStopOf([&] {
              KyrtfoUtilDebugCheck::DetectBigSlope(brep.BodyItf(), points, shorter, first, 1.0);
            }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(
      RunStopOf([&] { KyrtfoUtilDebugCheck::DetectBigSlope(nullptr, points, points, first, 1.0); }),
      "TopOpInAllTopo_ERR_7505");
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrtfoUtilDebugCheckTest, MicroEdge_NullBodyReportsZeroAndACubeHasNone) {
  ForgetOwedMembersMet();
  double shortest = 0.0;
  KyrOrxOutput first, second;
  EXPECT_EQ(KyrtfoUtilDebugCheck::DetectMicroEdge(nullptr, shortest, &first, 10.0), 0);
  EXPECT_EQ(shortest, -1.0);
  EXPECT_NE(first.GetText().find("  CheckMicroEdge,0,\n"), std::string::npos);
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  EXPECT_EQ(KyrtfoUtilDebugCheck::DetectMicroEdge(brep.BodyItf(), shortest, &second, 10.0), 0);
  EXPECT_GT(shortest, 1.0);  // nothing found: the start length stays
  EXPECT_EQ(second.GetText(), "  CheckMicroEdge,0,\n");
  // A factor that makes the unit edges micro counts all twelve and gathers them into the red
  // debug body of the factory.
  EXPECT_FALSE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugMicroEdge", &factory));
  EXPECT_EQ(KyrtfoUtilDebugCheck::DetectMicroEdge(brep.BodyItf(), shortest, nullptr, 2000.0), 12);
  EXPECT_NEAR(shortest, 1.0, 1e-9);
  EXPECT_TRUE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugMicroEdge", &factory));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A point moved far from its neighbour is a big slope: both points of the couple, before and
// after, make the vertices of the red debug body, and the report counts those points.
TEST(KyrtfoUtilDebugCheckTest, BigSlope_CollectedPointsMakeTheDebugBody) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  KyrListValKyrMathPoint before, after;
  for (int k = 0; k < 4; ++k) {
    before.Append(KyrMathPoint(10.0 * k, 0, 0));
    after.Append(KyrMathPoint(10.0 * k, k == 3 ? 5.0 : 0.0, 0));  // the last point moves by 5
  }
  KyrOrxOutput report;
  KyrtfoUtilDebugCheck::DetectBigSlope(brep.BodyItf(), before, after, report, 0.4);
  // Only the couple (3, 4) has a slope above 0.4 (5 / 10): 2 indices, 4 points.
  EXPECT_NE(report.GetText().find("  CheckBigSlope,4,0.5\n"), std::string::npos)
      << report.GetText();
  ASSERT_TRUE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugBigSlope", &factory));
  KyrBody* debug = nullptr;
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object)) {
    auto* body = dynamic_cast<KyrBody*>(object->GetInterface());
    KyrUnicodeString name;
    if (body) KyrBodyGetName(body, name);
    if (body && name == KyrUnicodeString("DebugBigSlope")) debug = body;
  }
  ASSERT_NE(debug, nullptr);
  int vertices = 0, edges = 0, faces = 0, volumes = 0;
  debug->GetCellNumbers(&vertices, &edges, &faces, &volumes);
  EXPECT_EQ(vertices, 4);
  EXPECT_EQ(edges + faces + volumes, 0);
  EXPECT_EQ(debug->GetNbDomains(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
