// The checks of what an operation left behind: invalid intersections of a result that its
// inputs did not have.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBooleanOperators_Healing.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "NewTopoProtectedUtilities.h"

namespace {

class KyrSubdBooleanChecks : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { configuration_->Release(); }

  // Runs the check of `result` against `inputs`; answers its verdict and keeps its text.
  unsigned char Check(KyrBody* result, const KyrListPtrKyrBody& inputs) {
    KyrOrxOutput out;
    const unsigned char ok = NewTopoProtectedUtilities::CheckSelfIntersectionsNotInInputs(
        configuration_, result, &journal_, inputs, &out);
    text_ = out.GetText();
    return ok;
  }
  bool Says(const char* line) const { return text_.find(line) != std::string::npos; }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrGeoFactory factory_;
  std::string text_;
};

// A result without invalid intersection passes without looking at its inputs.
TEST_F(KyrSubdBooleanChecks, SelfIntersections_ACleanResultPasses) {
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  KyrTestBrep overlapping(factory_);
  overlapping.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  overlapping.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrListPtrKyrBody inputs;
  inputs.Append(overlapping.BodyItf());
  EXPECT_EQ(Check(cube.BodyItf(), inputs), 1);
  EXPECT_TRUE(Says("CheckSelfIntersectionsNotInInputs - Begin")) << text_;
  EXPECT_TRUE(Says("Test CheckSelfIntersectionsNotInInputs OK for result ")) << text_;
  EXPECT_FALSE(Says("Some invalidities")) << text_;
  EXPECT_TRUE(Says("CheckSelfIntersectionsNotInInputs - End")) << text_;
  EXPECT_TRUE(NoOwedMemberMet());
}

// Crossing faces in the result that no input had are a real error, also without any input.
TEST_F(KyrSubdBooleanChecks, SelfIntersections_AnInvalidityOfTheResultAloneFails) {
  KyrTestBrep result(factory_);
  result.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  result.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrTestBrep clean(factory_);
  clean.MakeClosedCube();
  for (bool withInput : {false, true}) {
    SCOPED_TRACE(withInput ? "a clean input" : "no input");
    KyrListPtrKyrBody inputs;
    if (withInput) inputs.Append(clean.BodyItf());
    EXPECT_EQ(Check(result.BodyItf(), inputs), 0);
    EXPECT_TRUE(Says("Some invalidities are detected on result ")) << text_;
    EXPECT_TRUE(Says("Input bodies have no invalidities.")) << text_;
    EXPECT_TRUE(Says("  Invalid intersection between ")) << text_;
    EXPECT_TRUE(Says("THIS IS A REAL ERROR!")) << text_;
    EXPECT_TRUE(Says("Test CheckSelfIntersectionsNotInInputs >>KO<< for result ")) << text_;
  }
  // Without output the check answers the same.
  KyrListPtrKyrBody none;
  EXPECT_EQ(NewTopoProtectedUtilities::CheckSelfIntersectionsNotInInputs(
                configuration_, result.BodyItf(), &journal_, none, nullptr),
            0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An invalidity that the result keeps from its input is filtered through the cell tracker: a
// result that is its own input, with a journal that changed nothing, passes.
TEST_F(KyrSubdBooleanChecks, SelfIntersections_AnInvalidityOfTheInputIsFiltered) {
  KyrTestBrep body(factory_);
  body.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  body.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrListPtrKyrBody inputs;
  inputs.Append(body.BodyItf());
  const unsigned char ok = Check(body.BodyItf(), inputs);
  EXPECT_TRUE(Says("Also input bodies have invalidities: using CellTracker")) << text_;
  EXPECT_EQ(ok, 1) << text_;
  EXPECT_TRUE(Says(" have an invalid intersection: the result invalidity can be filtered."))
      << text_;
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two crossing faces make one invalidity, whichever the checker names first: a result whose
// two crossing boxes descend each from the other input box (the journal says so) keeps the
// input's invalidity with its faces named the other way round, and the check filters it.
TEST_F(KyrSubdBooleanChecks, SelfIntersections_AncestorsNamedTheOtherWayRoundAreFiltered) {
  const KyrMathPoint lo[2] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)};
  const KyrMathPoint hi[2] = {KyrMathPoint(2, 2, 2), KyrMathPoint(3, 3, 3)};
  KyrTestBrep input(factory_);
  KyrTestBrep result(factory_);
  KyrTestBrep::Solid inputBoxes[2], resultBoxes[2];
  for (int k = 0; k < 2; ++k) {
    inputBoxes[k] = input.MakeClosedBox(lo[k], hi[k]);
    resultBoxes[k] = result.MakeClosedBox(lo[k], hi[k]);
  }
  // Each face of the result's box k comes from the faces of the input's other box.
  for (int k = 0; k < 2; ++k) {
    KyrListPtrKyrIOrxObject sources;
    for (KyrVqFace* face : inputBoxes[1 - k].faces) sources.Append(face->GetInterface());
    for (KyrVqFace* face : resultBoxes[k].faces) {
      KyrListPtrKyrIOrxObject made;
      made.Append(face->GetInterface());
      journal_.ReportUnspecModify(sources, made);
    }
  }
  KyrListPtrKyrBody inputs;
  inputs.Append(input.BodyItf());
  EXPECT_EQ(Check(result.BodyItf(), inputs), 1) << text_;
  EXPECT_TRUE(Says(" have an invalid intersection: the result invalidity can be filtered."))
      << text_;
  EXPECT_FALSE(Says("THIS IS A REAL ERROR!")) << text_;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A missing configuration, result or journal is a null report and a failure.
TEST_F(KyrSubdBooleanChecks, SelfIntersections_MissingArgumentsAreNullReports) {
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  KyrListPtrKyrBody inputs;
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrSubdBooleanOperators::CheckSelfIntersectionsNotInInputs(nullptr, cube.BodyItf(),
                                                                       &journal_, inputs, nullptr),
            0);
  EXPECT_EQ(KyrSubdBooleanOperators::CheckSelfIntersectionsNotInInputs(configuration_, nullptr,
                                                                       &journal_, inputs, nullptr),
            0);
  EXPECT_EQ(KyrSubdBooleanOperators::CheckSelfIntersectionsNotInInputs(
                configuration_, cube.BodyItf(), nullptr, inputs, nullptr),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 3);
}

}  // namespace

namespace {

// The residual-touched check says its verdict on the status stream: only the OK line when no
// object of the factory is touched; the KO line after the named objects otherwise.
TEST(KyrSubdResidualTouched, StatusLineSaysOkOrKo) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqShell* shell = brep.MakeOpenShell();
  struct Row {
    const char* name;
    bool touched;
    int answer;
    const char* status;
  };
  const Row rows[] = {{"nothing touched", false, 0, "   CheckResidualTouchedInFactory : OK\n"},
                      {"a touched shell", true, 2, "   CheckResidualTouchedInFactory : KO\n"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    shell->SetTouched(row.touched);
    KyrOrxOutput named;
    KyrOrxOutput::RedirectStandardToStrings(true);
    const int answer = KyrSubdBooleanOperators::CheckResidualTouchedInFactory(&factory, &named);
    const std::string status = KyrOrxOutput::GetStatus().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(named.GetText().empty(), !row.touched) << named.GetText();
  }
  shell->SetTouched(false);
}

}  // namespace

namespace {

// The healer's simplification of edge curves: a cube edge handed over gets the simplified curve
// of the merged-curve simplification in place, with or without a running session; an edge not
// handed over keeps its curve; no edge changes nothing; a null body is a null report.
TEST(KyrSubdHealerSimplifyEdgeCurves, TheGivenEdgesGetTheirSimplifiedCurvesInPlace) {
  for (const bool inSession : {false, true}) {
    SCOPED_TRACE(inSession ? "in a session" : "outside any session");
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedCube();
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* other = brep.Edge(KyrMathPoint(0, 1, 1), KyrMathPoint(1, 1, 1));
    ASSERT_TRUE(edge && other);
    KyrEdgeCurve* before = edge->GetCurve();
    KyrEdgeCurve* otherBefore = other->GetCurve();
    KyrListPtrKyrCell none, cells;
    cells.Append(static_cast<KyrCell*>(edge->GetInterface()));
    const auto simplify = [&](const KyrListPtrKyrCell& edges) {
      if (!inSession) {
        KyrSubdBooleanOperators::SimplifyEdgeCurves(brep.BodyItf(), nullptr, edges, 0, 0, 0);
        return;
      }
      KyrSoftwareConfiguration configuration;
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(&configuration);
        KyrSubdBooleanOperators::SimplifyEdgeCurves(brep.BodyItf(), nullptr, edges, 0, 0, 0);
      });
    };
    simplify(none);
    EXPECT_EQ(edge->GetCurve(), before);
    simplify(cells);
    EXPECT_NE(edge->GetCurve(), before);
    EXPECT_EQ(other->GetCurve(), otherBefore);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
  KyrGeoFactory factory;
  KyrListPtrKyrCell none;
  const long reports = KyrOrxnullHooks::Count();
  KyrSubdBooleanOperators::SimplifyEdgeCurves(nullptr, nullptr, none, 0, 0, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count() - reports, 1);
}

}  // namespace
