// The clash operator: the answer for two boxes apart, touching, overlapping and one inside the
// other, the options, the answer before a run, the refusals and the intersection road.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopClashOperator.h"
#include "KyrTopClashOperatorExt.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"

namespace {

// The number of bodies in `factory`.
int BodiesIn(KyrGeoFactory& factory) {
  int count = 0;
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object))
    count += object->IsATypeOf(KyrOrxTopologyImpl::kBodyCode) ? 1 : 0;
  return count;
}

class KyrTopClashOperatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  // Two frozen boxes: A = [0,1]^3 and B = [lo, hi].
  void MakeBoxes(const KyrMathPoint& lo, const KyrMathPoint& hi) {
    a_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    a_.Body()->Freeze();
    b_.MakeClosedBox(lo, hi);
    b_.Body()->Freeze();
  }
  KyrTopClashOperator* Make() {
    return KyrCreateTopClashOperator(&factory_, KyrTopData(configuration_, nullptr), a_.BodyItf(),
                                     b_.BodyItf());
  }
  static KyrTopClashOperatorExt& Ext(KyrTopClashOperator* op) {
    return static_cast<KyrTopClashOperatorImpl*>(op)->Extension();
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

struct ClashCase {
  const char* name;
  KyrMathPoint lo, hi;
  bool clash;           // with the inclusion option on (the default)
  bool clashNoInclude;  // with it off: contact only
  /// Names the row in the test output.
  friend void PrintTo(const ClashCase& row, std::ostream* os) { *os << row.name; }
};

class KyrTopClashOperatorCases : public KyrTopClashOperatorFixture,
                                 public ::testing::WithParamInterface<ClashCase> {};

// The default run only tests: the answer, and neither result body nor journal left. Boxes that
// touch meet; a box inside the other clashes through the inclusion option only.
TEST_P(KyrTopClashOperatorCases, AnswersWhetherTheBoxesMeet) {
  const ClashCase& c = GetParam();
  MakeBoxes(c.lo, c.hi);
  for (int mode = 1; mode >= 0; --mode) {
    SCOPED_TRACE(mode);
    const bool clash = mode ? c.clash : c.clashNoInclude;
    KyrTopClashOperator* op = Make();
    op->SetClashMode(static_cast<unsigned char>(mode));
    const int bodiesBefore = BodiesIn(factory_);
    EXPECT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetClashAnswer(), clash);
    EXPECT_EQ(Ext(op).GetClashAnswerValue(), clash ? 1 : -1);
    EXPECT_EQ(op->GetResult(), nullptr);
    EXPECT_EQ(Ext(op).GetClashJournal(), nullptr);
    // Nothing made for the test stays in the factory.
    EXPECT_EQ(BodiesIn(factory_), bodiesBefore);
    EXPECT_EQ(a_.Body()->GetNbDomains(), 1);
    EXPECT_EQ(b_.Body()->GetNbDomains(), 1);
    EXPECT_TRUE(NoOwedMemberMet());
    op->Release();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrTopClashOperatorCases,
    ::testing::Values(ClashCase{"apart", {3, 0, 0}, {4, 1, 1}, false, false},
                      ClashCase{"touching", {1, 0, 0}, {2, 1, 1}, true, true},
                      ClashCase{"overlapping", {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}, true, true},
                      ClashCase{"inside", {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}, true, false}),
    [](const ::testing::TestParamInfo<ClashCase>& info) { return std::string(info.param.name); });

// Defaults, the answer before a run, and the forwarding of the options.
TEST_F(KyrTopClashOperatorFixture, DefaultsAndOptions) {
  MakeBoxes({3, 0, 0}, {4, 1, 1});
  KyrTopClashOperator* op = Make();
  KyrTopClashOperatorExt& ext = Ext(op);
  EXPECT_TRUE(ext.GetTestOnly());
  EXPECT_EQ(ext.GetClashMode(), 1);
  EXPECT_EQ(ext.GetClashAnswerValue(), KyrTopClashOperatorExt::kAnswerUnset);
  const long nullsBefore = KyrOrxnullHooks::Count();
  EXPECT_FALSE(op->GetClashAnswer());
  EXPECT_EQ(KyrOrxnullHooks::Count(), nullsBefore + 1);
  op->SetTestOnly(false);
  op->SetClashMode(0);
  EXPECT_FALSE(ext.GetTestOnly());
  EXPECT_EQ(ext.GetClashMode(), 0);
  // The record's inputs: one list for each body.
  KyrListPtrKyrBody first, second;
  ext.ReadInputBodies(first, second);
  ASSERT_EQ(first.Size(), 1);
  ASSERT_EQ(second.Size(), 1);
  EXPECT_EQ(first[1], a_.BodyItf());
  EXPECT_EQ(second[1], b_.BodyItf());
  op->Release();
}

// The answer the record writes and dumps is the run's: a state that is neither "clash" nor "no
// clash" (no run yet) is an impossible answer, reported once and read as no clash.
TEST_F(KyrTopClashOperatorFixture, RecordedAnswer_OnlyARunAnswersWithoutReport) {
  MakeBoxes({0.5, 0.5, 0.5}, {1.5, 1.5, 1.5});
  for (const bool run : {false, true}) {
    SCOPED_TRACE(run ? "after the run" : "before any run");
    auto* op = static_cast<KyrTopClashOperatorImpl*>(Make());
    if (run) {
      ASSERT_EQ(op->Run(), 0);
    }
    KyrOrxOutput::RedirectStandardToStrings(true);
    const long nullsBefore = KyrOrxnullHooks::Count();
    op->DumpOutput(KyrOrxOutput::GetOut());
    const long reports = KyrOrxnullHooks::Count() - nullsBefore;
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(reports, run ? 0 : 1);
    EXPECT_NE(text.find(run ? " Clash found" : " Clash not found"), std::string::npos) << text;
    op->Release();
  }
}

// A missing body: a null report, no answer, no work.
TEST_F(KyrTopClashOperatorFixture, MissingBodyIsANullReport) {
  a_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  KyrTopClashOperator* op = KyrCreateTopClashOperator(
      &factory_, KyrTopData(configuration_, nullptr), a_.BodyItf(), nullptr);
  const long nullsBefore = KyrOrxnullHooks::Count();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_GT(KyrOrxnullHooks::Count(), nullsBefore);
  EXPECT_EQ(Ext(op).GetClashAnswerValue(), KyrTopClashOperatorExt::kAnswerUnset);
  op->Release();
}

// With the test-only option off the run computes the intersection body: the common box
// [0.5, 1]^3 as one closed shell of six faces, with a journal; the operands keep their domains.
// Boxes apart give no result body and no journal, and the answer is false.
TEST_F(KyrTopClashOperatorFixture, IntersectionRoadGivesTheCommonBody) {
  MakeBoxes({0.5, 0.5, 0.5}, {1.5, 1.5, 1.5});
  const int bodies = BodiesIn(factory_);
  KyrTopClashOperator* op = Make();
  op->SetTestOnly(false);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Ext(op).GetClashAnswerValue(), 1);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(BodiesIn(factory_), bodies + 1);
  EXPECT_NE(Ext(op).GetClashJournal(), nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 6);
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
  op->Release();
}

TEST_F(KyrTopClashOperatorFixture, IntersectionRoadOfBoxesApartGivesNoBody) {
  MakeBoxes({3, 3, 3}, {4, 4, 4});
  const int bodies = BodiesIn(factory_);
  KyrTopClashOperator* op = Make();
  op->SetTestOnly(false);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Ext(op).GetClashAnswerValue(), -1);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(Ext(op).GetClashJournal(), nullptr);
  EXPECT_EQ(BodiesIn(factory_), bodies);
  op->Release();
}

// A second run replaces the first one's result and journal: the first result body leaves the
// factory even though the caller took it, and the new result is another body of the same shape.
TEST_F(KyrTopClashOperatorFixture, SecondRunRemovesTheFirstResultEvenTaken) {
  MakeBoxes({0.5, 0.5, 0.5}, {1.5, 1.5, 1.5});
  const int bodies = BodiesIn(factory_);
  KyrTopClashOperator* op = Make();
  op->SetTestOnly(false);
  EXPECT_EQ(op->Run(), 0);
  KyrBody* first = op->GetResult();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(Ext(op).GetClashJournal(), nullptr);
  KyrVqBody* firstBody = KyrOrxTopologyImpl::GetImplementVqBody(first);
  firstBody->AddRef();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(firstBody->GetContainer(), nullptr);
  KyrBody* second = op->GetResult();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_NE(Ext(op).GetClashJournal(), nullptr);
  EXPECT_EQ(BodiesIn(factory_), bodies + 1);
  KyrListPtrKyrCell faces;
  second->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 6);
  firstBody->Release();
  op->Release();
}

}  // namespace
