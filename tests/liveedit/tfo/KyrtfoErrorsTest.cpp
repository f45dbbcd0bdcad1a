// The errors of the face-editing layer: identifiers, numbers and trace lines of the three
// creation functions, and the diagnosis query.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrExtTopOperator.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrTopOpInError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoErrorUtilities.h"

namespace {

// An extended operator whose identifier the test chooses (null: none).
class NamedExtension : public KyrExtTopOperator {
 public:
  // Only the pointer is kept, so the text must outlive the object. The callers pass a literal or
  // null.
  explicit NamedExtension(const char* id) : id_(id) {}
  const char* GetOperatorId() const override { return id_; }

 private:
  const char* id_;
};

struct ErrorRow {
  const char* name;
  std::function<KyrTopOpInError(const char* file)> create;
  const char* messageId;
  int errorNumber;
  const char* traceLine;  // what a call from "Site.cpp" line 42 writes
};
// Lets the test framework print a row by its name in place of its raw bytes.
void PrintTo(const ErrorRow& row, std::ostream* os) { *os << row.name; }

class KyrtfoErrors : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(KyrtfoErrors, IdentifiersAndTraceLine) {
  const ErrorRow& row = GetParam();
  // The redirection is set by a static call and outlasts this test unless undone, so it is
  // switched off again before any expectation is checked.
  KyrOrxOutput::RedirectStandardToStrings(true);
  // Drops text that earlier output may have left, so that the exact comparison sees this call's
  // line alone.
  KyrOrxOutput::GetOut().ClearText();
  const KyrTopOpInError error = row.create("Site.cpp");
  const std::string traced = KyrOrxOutput::GetOut().GetText();
  // Without this second clearing, the line of the first call would still be there and the null
  // file name would seem to have written it.
  KyrOrxOutput::GetOut().ClearText();
  const KyrTopOpInError silent = row.create(nullptr);
  const std::string none = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);

  EXPECT_EQ(error.GetMessageId(), row.messageId);
  EXPECT_EQ(error.GetCatalog(), "KyrTopologicalOperators");
  EXPECT_EQ(error.GetErrorNumber(), row.errorNumber);
  EXPECT_EQ(traced, row.traceLine) << "one line on the standard output";
  EXPECT_EQ(none, "") << "a null file name writes nothing";
  EXPECT_EQ(silent.GetMessageId(), row.messageId) << "and still makes the error";
}

// A static local keeps the operator alive after the function returns, as the error creators
// receive its address.
const KyrExtTopOperator* Named() {
  static NamedExtension named("MoveFaces");
  return &named;
}
const KyrExtTopOperator* Unnamed() {
  static NamedExtension unnamed(nullptr);
  return &unnamed;
}

// The first four rows share one identifier and number 0 and differ in the name that opens the
// trace: the operator's own identifier if it has one, such as MoveFaces, otherwise
// TessformOperator, for a null identifier as for a null operator. Invalid input data has its own
// identifier and number 5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrtfoErrors,
    ::testing::Values(
        ErrorRow{"InternalData",
                 [](const char* f) { return KyrtfoCreateInvalidInternalDataError(f, 42); },
                 "TopOpInAllTopo_ERR_7505", 0,
                 "Site.cpp(42): TessformOperator Error -- Invalid internal data\n"},
        ErrorRow{"OperatorNamed",
                 [](const char* f) { return KyrtfoCreateInternalOperatorError(f, 42, Named()); },
                 "TopOpInAllTopo_ERR_7505", 0,
                 "Site.cpp(42): MoveFaces Error -- Invalid internal data\n"},
        ErrorRow{"OperatorWithoutIdentifier",
                 [](const char* f) { return KyrtfoCreateInternalOperatorError(f, 42, Unnamed()); },
                 "TopOpInAllTopo_ERR_7505", 0,
                 "Site.cpp(42): TessformOperator Error -- Invalid internal data\n"},
        ErrorRow{"NoOperator",
                 [](const char* f) { return KyrtfoCreateInternalOperatorError(f, 42, nullptr); },
                 "TopOpInAllTopo_ERR_7505", 0,
                 "Site.cpp(42): TessformOperator Error -- Invalid internal data\n"},
        ErrorRow{"InputData",
                 [](const char* f) { return KyrtfoCreateInvalidInputDataError(f, 42); },
                 "TopOpInInvalidOperator", 5,
                 "Site.cpp(42): TessformOperator Error -- Invalid input data\n"}),
    [](const ::testing::TestParamInfo<ErrorRow>& info) { return std::string(info.param.name); });

// The query looks through the attached diagnoses and leaves out the error's own message
// identifier, so the same text gives false before the diagnosis is added and true afterwards.
TEST(KyrtfoErrorUtilities, IsTopErrorContains_ExactMatchOverEveryDiagnosis) {
  KyrTopOpInError error("TopOpInAllTopo_ERR_7505", "KyrTopologicalOperators");
  EXPECT_FALSE(KyrtfoErrorUtilities::IsTopErrorContains(error, "TopOpInAllTopo_ERR_7505"))
      << "the error's own identifier is not a diagnosis";
  // The identifier asked for first is added second, so a search that stopped at the first
  // diagnosis would fail the first row.
  error.AddDiagnosis(new KyrOrxDiagnosis("TopOpInFirst", "KyrTopologicalOperators"));
  error.AddDiagnosis(new KyrOrxDiagnosis("TopOpInAllTopo_ERR_7505", "KyrTopologicalOperators"));
  // The rows that must not match are near misses: one character short, other case, empty and null.
  // A prefix or case-blind comparison would wrongly accept the first two of them.
  const struct {
    const char* id;
    bool expected;
  } rows[] = {{"TopOpInAllTopo_ERR_7505", true},  // the second diagnosis
              {"TopOpInFirst", true},
              {"TopOpInAllTopo_ERR_750", false},  // a prefix
              {"topopinfirst", false},            // case counts
              {"", false},
              {nullptr, false}};
  for (const auto& row : rows)
    EXPECT_EQ(KyrtfoErrorUtilities::IsTopErrorContains(error, row.id) != 0, row.expected)
        << (row.id ? row.id : "(null)");
}

}  // namespace
