// The edge curve's check against its class model edge (gap classes, leftover twin data), its
// end-of-subdivision cleaner and its display by position.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestBrep.h"
#include "KyrTestDiagnoses.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrTestDiagnoses::Finding;
using KyrTestDiagnoses::FindingsOf;
using KyrTestModel::SubdCodeOf;

namespace {

std::string Texts(const std::vector<Finding>& found) {
  std::string all;
  for (const Finding& f : found) all += std::to_string(f.message) + ":" + f.text + "\n";
  return all;
}

class KyrSubdEdgeCheckCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    brep_.MakeClosedCube();
    edge_ = brep_.Edge({0, 0, 0}, {1, 0, 0});
    ASSERT_GT(edge_->GetSubdEdges().GetCount(), 0);
    curve_ = edge_->GetSubdEdges()[0]->CastToEdgeCurve();
    ASSERT_NE(curve_, nullptr);
    r_ = GetFactoryResolution();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrSubdSettingsHooks::Reset();
  }
  // The check of the edge curve in a configured session, stopping at the first finding that
  // must be thrown unless `full`.
  std::vector<Finding> Check(KyrSubdBoolean full) {
    std::vector<Finding> found;
    RunInConfiguredSession([&] {
      KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
      check.SetFullCheckMode(full);
      curve_->_SubdCheck(&check);
      found = FindingsOf(check);
    });
    return found;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* edge_ = nullptr;
  KyrSubdEdgeCurve* curve_ = nullptr;
  double r_ = 0.0;
};

}  // namespace

TEST_F(KyrSubdEdgeCheckCurveTest, SoundEdgeCurve_HasNoFinding) {
  EXPECT_EQ(Texts(Check(KyrSubdBooleanFalse)), "");
  EXPECT_EQ(SubdCodeOf([&] { curve_->_SubdCheck(nullptr); }), 0x2000du);
}

TEST_F(KyrSubdEdgeCheckCurveTest, Gap_ClassifiedAgainstTheResolution) {
  struct Case {
    double factor;
    const char* prefix;  // the start of the one finding, null for none
  };
  const Case cases[] = {{0.5, nullptr},
                        {1.0, nullptr},
                        {50.0, "Gap of Edge[%d] = "},
                        {100.0, "Gap of Edge[%d] = "},
                        {200.0, "ATTENTION Gap of Edge[%d] = "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    edge_->GetCurve()->SetGap(c.factor * r_);
    const std::vector<Finding> found = Check(KyrSubdBooleanFalse);
    if (!c.prefix) {
      EXPECT_EQ(Texts(found), "");
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << Texts(found);
    EXPECT_EQ(found[0].message, 15);
    char format[64];
    std::snprintf(format, sizeof format, "%s%%.20lf", c.prefix);
    char expected[128];
    std::snprintf(expected, sizeof expected, format, edge_->GetTag(), c.factor * r_);
    EXPECT_EQ(found[0].text, expected);
  }
  edge_->GetCurve()->SetGap(0.0);
}

TEST_F(KyrSubdEdgeCheckCurveTest, TwinData_RemainingEndsTheCheckAndTheLargeGapGoesOn) {
  curve_->BecomeTwin(1);
  ASSERT_NE(curve_->GetTwinData(), nullptr);
  std::vector<Finding> found = Check(KyrSubdBooleanFalse);
  ASSERT_EQ(found.size(), 1u) << Texts(found);
  EXPECT_EQ(found[0].message, 11);
  EXPECT_EQ(found[0].text, "Twin data remaining");
  // In full-check mode both gap findings are followed by the rest of the check. Stopping at
  // the first finding to throw, a gap up to 100 resolutions (not to throw) lets the check go
  // on, a larger one (to throw) ends it at the next stop.
  struct Case {
    double factor;
    std::size_t stopAtFirst;
  };
  for (const Case& c : {Case{50.0, 2}, Case{200.0, 1}}) {
    SCOPED_TRACE(c.factor);
    edge_->GetCurve()->SetGap(c.factor * r_);
    found = Check(KyrSubdBooleanTrue);
    ASSERT_EQ(found.size(), 2u) << Texts(found);
    EXPECT_EQ(found[0].message, 15);
    EXPECT_EQ(found[1].text, "Twin data remaining");
    found = Check(KyrSubdBooleanFalse);
    ASSERT_EQ(found.size(), c.stopAtFirst) << Texts(found);
    EXPECT_EQ(found[0].message, 15);
  }
  edge_->GetCurve()->SetGap(0.0);
  curve_->CleanTwin(KyrSubdBooleanFalse);
}

TEST_F(KyrSubdEdgeCheckCurveTest, Cleaner_ReportsThenCleansTwinDataAndStates) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(curve_->SubdCleaner(KyrSubdBooleanFalse, nullptr), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");

  curve_->BecomeTwin(1);
  edge_->SetTouched(true);
  edge_->SetReportDone(1);
  EXPECT_EQ(curve_->SubdCleaner(KyrSubdBooleanFalse, nullptr), KyrSubdBooleanFalse);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            " **** SubdCleaner : Edge [" + std::to_string(edge_->GetTag()) +
                "] remains Touched Status\n"
                " **** SubdCleaner : Edge [" + std::to_string(edge_->GetTag()) +
                "] remains Report Done Status\n"
                " **** SubdCleaner : Edge [" + std::to_string(edge_->GetTag()) +
                "] remains Twin Data\n");
  // Any other mode only answers.
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(curve_->SubdCleaner(0, nullptr), KyrSubdBooleanFalse);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  ASSERT_NE(curve_->GetTwinData(), nullptr);

  // Mode TRUE cleans: the next call finds nothing left.
  EXPECT_EQ(curve_->SubdCleaner(KyrSubdBooleanTrue, nullptr), KyrSubdBooleanFalse);
  EXPECT_EQ(curve_->GetTwinData(), nullptr);
  EXPECT_FALSE(edge_->IsTouched());
  EXPECT_NE(edge_->GetReportDone(), 1);
  EXPECT_EQ(curve_->SubdCleaner(KyrSubdBooleanFalse, nullptr), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
}

TEST_F(KyrSubdEdgeCheckCurveTest, VisuScarEdge_KeepsThePositionsPointAndTheBlackEdge) {
  // The holder of slot 3 gains the point at the middle of the edge, coloured by the position,
  // then the edge's geometry in black.
  struct Row {
    KyrSubdPosition position;
    int red, green, blue;
  };
  const Row rows[] = {{KyrSubdPositionIn, 0, 15, 0},
                      {KyrSubdPositionOut, 15, 15, 0},
                      {KyrSubdPositionUnknown, 0, 15, 15},
                      {KyrSubdPositionError, 15, 0, 0}};
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(3);
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.position));
    const int before = garbage->GetCount();
    curve_->VisuScarEdge(row.position);
    ASSERT_EQ(garbage->GetCount(), before + 2);
    int red = -1, green = -1, blue = -1;
    ASSERT_TRUE(garbage->Get(before)->GetColor(red, green, blue));
    EXPECT_EQ(red, row.red);
    EXPECT_EQ(green, row.green);
    EXPECT_EQ(blue, row.blue);
    ASSERT_TRUE(garbage->Get(before + 1)->GetColor(red, green, blue));
    EXPECT_EQ(red + green + blue, 0);
  }
  garbage->Flush();
}

TEST_F(KyrSubdEdgeCheckCurveTest, ClassRows_MissingClassAndReportDoneState) {
  // Without class the check cannot go on.
  {
    KyrSubdEdgeCurve lone;
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(KyrSubdBooleanTrue);
    lone._SubdCheck(&check);
    EXPECT_EQ(Texts(FindingsOf(check)), "10:Edge without class\n");
  }
  // The report-done state of the class is a finding of its own; cleared, the check finds
  // nothing.
  edge_->SetReportDone(1);
  EXPECT_EQ(Texts(Check(KyrSubdBooleanTrue)), "11:ReportDone flag set\n");
  edge_->SetReportDone(-1);
  EXPECT_EQ(Texts(Check(KyrSubdBooleanTrue)), "");
}

// An edge curve whose two ends stand for one model vertex without running round its curve (here
// the cube edge's end taken over by its start vertex, the ends a unit apart) is reported as
// "Start and End in the same Vertex"; the closed edges that run round their circle are not
// (the checkers' test on cylinders, cones and tori).
TEST_F(KyrSubdEdgeCheckCurveTest, EndsOnOneVertexWithoutRunningRound_AreReported) {
  KyrVqVertex* start = brep_.Vertex({0, 0, 0});
  KyrVqVertex* end = brep_.Vertex({1, 0, 0});
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  KyrSubdBoundingVertex* startUse = curve_->GetStart();
  KyrSubdBoundingVertex* endUse = curve_->GetEnd();
  ASSERT_NE(endUse, nullptr);
  // The end of the occurrence that lies at the far vertex.
  KyrSubdBoundingVertex* far = startUse && startUse->GetVqVertex() == end ? startUse : endUse;
  ASSERT_EQ(far->GetVqVertex(), end);
  start->LinkOccurence(far);
  const std::string found = Texts(Check(KyrSubdBooleanTrue));
  end->LinkOccurence(far);
  char expected[64];
  std::snprintf(expected, sizeof expected, "10:Start and End in the same Vertex[%d]\n",
                start->GetTag());
  EXPECT_NE(found.find(expected), std::string::npos) << found;
}
