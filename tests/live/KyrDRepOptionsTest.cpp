// The DRep options of a live body: their comparison with a representation behaviour (the
// outdated test and its reason, the count of differing settings), their record and the
// optional record (round trip, refused versions, the labels written), and their pool.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrDRepBehavior.h"
#include "live/KyrDeclarativeContext.h"
#include "KyrDRepOptions.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxStream.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"

namespace {

// Options (level 5, origin modeler 2, application 3, industry -1) against a behaviour.
struct BehaviourRow {
  // Becomes the test's suffix, so it must be unique among the rows and hold only letters and
  // digits.
  const char* name;
  // These stand in another order than the constructor's arguments, which are level, origin
  // modeler, application and industry.
  int application, originModeler, industry;
  bool outdated;
  // The rows tie 0 to no difference, 2 to the application, 3 to the industry and 4 to the origin
  // modeler.
  int reason;
  // Counts the settings that differ, while the reason names just the first one found.
  int differences;
};
// GoogleTest finds this overload by argument type; without it a failing row would be printed as
// raw bytes.
void PrintTo(const BehaviourRow& row, std::ostream* os) { *os << row.name; }

class KyrDRepOptionsOutdatedTest : public ::testing::TestWithParam<BehaviourRow> {};

TEST_P(KyrDRepOptionsOutdatedTest, IsOutdated_GivesTheFirstDifference) {
  const BehaviourRow& row = GetParam();
  // Paired with the NoOwedMemberMet check at the end, so that check speaks for this row alone.
  ForgetOwedMembersMet();
  const KyrDRepOptions options(5, 2, 3, -1);
  // Industry -1: a behaviour without declarative context.
  KyrDeclarativeContext* context =
      row.industry < 0 ? nullptr
                       : KyrDeclarativeContext::KyrCreateDeclarativeContext(row.industry, nullptr);
  KyrPGMDRepBehavior* behaviour = KyrCreateDRepBehavior(context, row.application, row.originModeler);
  // No row expects -7, so a matching reason proves that IsOutdated wrote it, also when the answer
  // is 0.
  KyrDRepOptions::Outdated_Reason reason{-7};
  EXPECT_EQ(options.IsOutdated(behaviour, nullptr, reason), row.outdated);
  EXPECT_EQ(static_cast<int>(reason), row.reason);
  // Runs on the same behaviour but does not stop at the first difference: AllThree has reason 2
  // and count 3.
  EXPECT_EQ(options.CheckResult(behaviour, nullptr), row.differences);
  behaviour->Release();
  if (context) context->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The rows fix the order of comparison: application, industry, origin modeler. IndustryAndOrigin
// has application 3 like the options, then industry 1 against -1 and origin 1 against 2, so the
// reason is 3 and the count 2.
const BehaviourRow kBehaviours[] = {
    {"AllSame", 3, 2, -1, false, 0, 0},    {"ApplicationAndIndustry", 4, 2, 0, true, 2, 2},
    {"IndustryOnly", 3, 2, 1, true, 3, 1}, {"IndustryAndOrigin", 3, 1, 1, true, 3, 2},
    {"OriginOnly", 3, 7, -1, true, 4, 1},  {"AllThree", 1, 1, 1, true, 2, 3},
};

INSTANTIATE_TEST_SUITE_P(Behaviours, KyrDRepOptionsOutdatedTest, ::testing::ValuesIn(kBehaviours),
                         [](const ::testing::TestParamInfo<BehaviourRow>& info) {
                           return std::string(info.param.name);
                         });

// A behaviour that is no KyrDRepBehavior.
class PlainBehaviour : public KyrPGMDRepBehavior {
 public:
  PlainBehaviour(int application, int originModeler)
      : application_(application), originModeler_(originModeler) {}
  // No context, the same situation as industry -1 in the table above.
  KyrDeclarativeContext* GetDeclarativeContext() const override { return nullptr; }
  int GetDeclarativeApplication() const override { return application_; }
  int GetDeclarativeOriginModeler() const override { return originModeler_; }
  double GetFilletRoundingTolerance() const override { return 0; }
  void SetDeclarativeContext(KyrDeclarativeContext*) override {}
  void Stream(KyrMathStream&) const override {}
  void UnStream(KyrMathStream&, KyrSoftwareConfiguration*, KyrOrxNoxScaleManager*) override {}
  void Dump(KyrOrxOutput&) const override {}
  // The null answer makes this behaviour fail where IsOutdated needs the implementation.
  KyrDRepBehavior* CastToDRepBehaviorImpl() override { return nullptr; }

 private:
  int application_, originModeler_;
};

TEST(KyrDRepOptionsTest, IsOutdated_OfABehaviourWithoutImplementation_IsAnInternalError) {
  const KyrDRepOptions options(5, 2, 3, -1);
  // Application 3 equals that of the options, so the comparison goes past it and reaches the step
  // that needs the implementation.
  PlainBehaviour sameApplication(3, 9);
  KyrDRepOptions::Outdated_Reason reason{0};
  KyrOrxOutput::RedirectStandardToStrings(true);
  try {
    options.IsOutdated(&sameApplication, nullptr, reason);
    ADD_FAILURE() << "no error";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
  }
  // Placed after the catch block, so the output is restored whether or not the error came.
  KyrOrxOutput::RedirectStandardToStrings(false);
  // The application is told first; the count leaves the industry out.
  PlainBehaviour otherApplication(4, 9);
  // Application 4 against 3 settles the answer before the implementation is needed, so nothing is
  // thrown.
  EXPECT_TRUE(options.IsOutdated(&otherApplication, nullptr, reason));
  EXPECT_EQ(static_cast<int>(reason), 2);
  // Only origin 9 against 2 counts here; the next behaviour adds application 4 against 3, which
  // makes 2.
  EXPECT_EQ(options.CheckResult(&sameApplication, nullptr), 1);
  EXPECT_EQ(options.CheckResult(&otherApplication, nullptr), 2);
}

// Accepts null options, which give a record too. With a trace, each written field is also noted
// there with its label.
std::vector<uint8_t> Written(const KyrDRepOptions* options,
                             std::vector<KyrStreamFieldTrace>* trace = nullptr) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.GetImpl()->SetFieldTrace(trace);
  KyrDRepOptions::Stream(out, options);
  return out.GetImpl()->TakeBytes();
}

TEST(KyrDRepOptionsTest, Stream_RoundTripKeepsTheFourSettings) {
  ForgetOwedMembersMet();
  struct Row {
    short level;
    int origin, application, industry;
  };
  // The rows cover negative, zero and large values; 32000 is still within the range of a short.
  for (const Row& row : {Row{5, 2, 3, -1}, Row{-3, 0, 9, 12}, Row{32000, -2, 1, 0}}) {
    const KyrDRepOptions options(row.level, row.origin, row.application, row.industry);
    const std::vector<uint8_t> bytes = Written(&options);
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    // The caller owns the object that was read, hence the unique_ptr.
    std::unique_ptr<KyrDRepOptions> read(KyrDRepOptions::UnStreamAndCreate(in));
    ASSERT_NE(read, nullptr);
    // Nothing left over means that the reader takes exactly the bytes the writer made.
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    EXPECT_EQ(read->GetOrxSoftWareLevel(), row.level);
    EXPECT_EQ(read->GetDeclarativeOriginModeler(), row.origin);
    EXPECT_EQ(read->GetDeclarativeApplication(), row.application);
    EXPECT_EQ(read->GetDeclarativeContextIndustry(), row.industry);
  }
  // No options: "exist" false and nothing else.
  const std::vector<uint8_t> none = Written(nullptr);
  KyrOrxStream in;
  in.GetImpl()->StartReading(none.data(), none.size());
  EXPECT_EQ(KyrDRepOptions::UnStreamAndCreate(in), nullptr);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrDRepOptionsTest, Stream_WritesTheLabelsInOrder) {
  const KyrDRepOptions options(5, 2, 3, -1);
  std::vector<KyrStreamFieldTrace> trace;
  Written(&options, &trace);
  std::vector<std::string> labels;
  for (const KyrStreamFieldTrace& field : trace) labels.push_back(field.label);
  // Comparing whole vectors also fails on an additional or missing field, not just on a changed
  // order.
  EXPECT_EQ(labels,
            (std::vector<std::string>{"exist", "version", "OrxLevel", "DeclarativeOriginModeler",
                                      "DeclarativeApplication", "DecalarativeIndustry"}));
}

// The dump's labels are written as they stand, the industry's misspelt one included.
TEST(KyrDRepOptionsTest, Dump_WritesTheLabelsAsTheyStand) {
  const KyrDRepOptions options(5, 2, 3, -1);
  KyrOrxOutput out;
  options.Dump(out);
  const std::string text = out.GetText();
  // rfind with position 0 can match only at the start, so this is a test of the text's beginning.
  EXPECT_EQ(text.rfind("--- DRepOptions ---\n  _OrxLevel = 5\n  _DeclarativeOriginModeler = ", 0), 0u)
      << text;
  for (const char* label :
       {"\n  _DeclarativeApplication = ", "\n  _DecalarativeIndustry = "}) {
    // The leading line break in each label makes it match only at the start of a line; the values
    // behind it are left open.
    EXPECT_NE(text.find(label), std::string::npos) << label << "\n" << text;
  }
}

TEST(KyrDRepOptionsTest, UnStream_RefusesAnotherVersion) {
  // One version above the accepted one, then zero and a negative one.
  for (short version : {short{2}, short{0}, short{-1}}) {
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    out.WriteBoolean(true, "exist");
    out.WriteShort(version, "version");
    // Four values follow the version, so a reader that went on would have something to consume.
    for (short value : {short{5}, short{2}, short{3}, short{-1}}) out.WriteShort(value, "");
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    KyrOrxOutput::RedirectStandardToStrings(true);
    try {
      // Should the read succeed, the object is freed before the failure is noted; deleting null
      // does nothing.
      delete KyrDRepOptions::UnStreamAndCreate(in);
      ADD_FAILURE() << version << ": read";
    } catch (const KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505") << version;
    }
    // Both texts are collected before the redirection ends.
    const std::string trace = KyrOrxOutput::GetOut().GetText() + KyrOrxOutput::GetErr().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_NE(trace.find("KyrDRepOptions.cpp(259)"), std::string::npos) << trace;
    // Nothing after the version was read.
    KyrOrxStream rest;
    // The expected remainder is measured by writing the same four values again, so the test need
    // not know how many bytes a short takes.
    rest.GetImpl()->StartWriting();
    for (short value : {short{5}, short{2}, short{3}, short{-1}}) rest.WriteShort(value, "");
    EXPECT_EQ(in.GetNumberOfBytesToRead(), rest.GetImpl()->TakeBytes().size()) << version;
  }
}

TEST(KyrDRepOptionsTest, Pool_HoldsTheOptionsAndAFailedAllocationReadsNone) {
  // Counts are compared with this starting value, since other options may already be alive in the
  // process.
  const long live = KyrOrxPoolStats::Live("KyrDRepOptions");
  auto* options = new KyrDRepOptions(1, 2, 3, 4);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrDRepOptions"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrDRepOptions"), kyrorxPoolTOPO);
  // Taken while the options exist, for the failed read further down.
  const std::vector<uint8_t> bytes = Written(options);
  delete options;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrDRepOptions"), live);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  // The next pool allocation fails, so the read has a valid record but no memory, and must answer
  // null rather than throw.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(KyrDRepOptions::UnStreamAndCreate(in), nullptr);
  // Takes back the request, so that no later test can meet a failure left pending.
  KyrOrxPoolStats::FailNextAllocations(0);
}

}  // namespace
