// The validation of a multi-result operator at replay: its result bodies mapped onto the
// recorded reference bodies (in order, or in any order when allowed), then each result journal
// onto the reference journal of its partner, with the lines each case writes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMultiResultTestOperator.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"

namespace {

// Matches may overlap, because the search restarts one character after the last match: "aa" counts
// twice in "aaa". A text that is absent gives 0, which the check of `absent` relies on.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// One case: the results, as indices of the three bodies of the fixture (the references are
// bodies 0 and 1, in that order), whether another order is allowed, the journals' answer.
struct MappingRow {
  const char* name;
  std::vector<int> results;
  bool differentOrderValid;
  // Handed to the test operator as its answer for a pair of journals. In the rows, 0 is a mapping
  // that succeeds, 1 one that fails, and a negative value a mapping operator that could not be
  // created.
  int journalAnswer;
  bool verdict;
  // Both numbers are indices of the fixture's bodies, not positions in the result list, and the
  // pairs stand in the order in which the journals are asked for. Results {1, 0} with another
  // order allowed give {1, 1} and then {0, 0}.
  std::vector<std::pair<int, int>> journalPairs;  // (reference, result) bodies asked to map
  // Each text must occur exactly once, so a line written twice fails the row as surely as a
  // missing one.
  std::vector<const char*> lines;                 // in the caller's output
  std::vector<const char*> statusLines;           // in the status output
  // Searched in the caller's output only, not in the status output. Null skips the check.
  const char* absent;                             // a text that the output must not hold
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in failure
// messages instead of a dump of the struct.
void PrintTo(const MappingRow& row, std::ostream* os) { *os << row.name; }

// The three bodies are built by the same call in one factory, so what tells them apart in a row is
// their identity, that is, their index in `breps_`.
class KyrMultiResultMapping : public ::testing::TestWithParam<MappingRow> {
 protected:
  void SetUp() override {
    // The count of null reports is shared by the whole process; without the reset, a report left
    // by an earlier test would fail the check for zero at the end of the case.
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    for (KyrTestBrep* brep : breps_) brep->MakeClosedCube();
  }
  // Runs after the test body has released its operator, which was built with this configuration.
  void TearDown() override { configuration_->Release(); }

  // `i` must be 0, 1 or 2; there is no range check.
  KyrBody* Body(int i) const { return breps_[i]->BodyItf(); }

  // Declared before the breps because their initialisers take a reference to it. Members are
  // destroyed in reverse order, so the factory also outlives them.
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_}, b_{factory_}, c_{factory_};
  KyrTestBrep* breps_[3] = {&a_, &b_, &c_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Gives the operator its references and results by hand, with no stream involved, runs the
// validation once and compares the verdict, the journal pairs asked for and the two texts. The
// checks are EXPECTs, so a failing one still lets the others run and the operator be released.
TEST_P(KyrMultiResultMapping, Validate_MapsBodiesThenJournals) {
  const MappingRow& row = GetParam();
  auto* op = new KyrMultiResultTestOperator(&factory_, KyrTopData(configuration_, nullptr));
  op->AuthoriseResultsInADifferentOrder(row.differentOrderValid);
  op->journalAnswer = row.journalAnswer;
  op->SetReferenceResults({Body(0), Body(1)}, {new KyrOrxJournalList(configuration_),
                                               new KyrOrxJournalList(configuration_)});
  std::vector<KyrBody*> bodies;
  std::vector<KyrOrxJournalList*> journals;
  // Bodies and journals grow together, so that entry k of one belongs to entry k of the other.
  // Each result gets a journal of its own, distinct from the reference journals.
  for (int i : row.results) {
    bodies.push_back(Body(i));
    journals.push_back(new KyrOrxJournalList(configuration_));
  }
  op->AddResults(bodies.data(), journals.data(), static_cast<int>(bodies.size()));
  KyrOrxOutput out, status;
  op->SetStatusOutput(&status);

  EXPECT_EQ(op->ValidateTopOutput(nullptr, out), row.verdict);

  // The operator notes the pairs as body pointers; they are turned into indices here to compare
  // them with the row. A pointer that is none of the three bodies stays -1, which no row expects,
  // so it shows up as a mismatch.
  std::vector<std::pair<int, int>> pairs;
  for (const auto& [reference, result] : op->journalPairs) {
    int r = -1, s = -1;
    for (int i = 0; i < 3; ++i) {
      if (Body(i) == reference) r = i;
      if (Body(i) == result) s = i;
    }
    pairs.emplace_back(r, s);
  }
  EXPECT_EQ(pairs, row.journalPairs);
  for (const char* line : row.lines) {
    EXPECT_EQ(Count(out.GetText(), line), 1) << line << "\n" << out.GetText();
  }
  for (const char* line : row.statusLines) {
    EXPECT_EQ(Count(status.GetText(), line), 1) << line << "\n" << status.GetText();
  }
  // One failure message is expected for each pair asked for. "NoJournalMapping" lists two pairs,
  // so the message must occur twice: a failure on the first journal does not stop the second from
  // being tried.
  if (row.journalAnswer < 0) {
    EXPECT_EQ(Count(out.GetText(), "** Creation of JournalMapping operator : failed"),
              static_cast<int>(row.journalPairs.size()));
  }
  if (row.absent) {
    EXPECT_EQ(Count(out.GetText(), row.absent), 0) << out.GetText();
  }
  // Holds for the refused rows too: a wrong count, an unknown body or a failed journal is told in
  // the output texts, not as a null report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  op->Release();
}

// The prefix must stay in this text. "ReversedStrict" writes the warning and the error, whose
// words after the prefix are the same, so counting the common part alone would give 2 instead of
// 1.
const char* const kWarning =
    "/!\\ Warning : the result bodies are not in the same order as the reference bodies";
// Comes in addition to the warning when another order is not allowed. The verdict is then false
// and no journal is mapped, although both bodies found their partner.
const char* const kError =
    "/!\\ ERROR : the result bodies are not in the same order as the reference bodies";

// The rows follow the validation's stages. "TooManyResults" stops at the count, before any
// "BodyMapping" line. "ReversedStrict" and "UnknownResult" stop at the bodies, so their pairs are
// empty and "JOURNAL MAPPING" must be absent. The two journal failures come after a body mapping
// that is OK. The last argument names each case after its row; GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrMultiResultMapping,
    ::testing::Values(
        MappingRow{"SameOrder",
                   {0, 1},
                   false,
                   0,
                   true,
                   {{0, 0}, {1, 1}},
                   {"Result journal[1]  is successfully mapped to reference journal[1]",
                    "###   JOURNAL MAPPING : 1 of 1  ---  END"},
                   {"   BodyMapping : OK", "   JournalMapping : OK"},
                   "Warning"},
        MappingRow{"ReversedAllowed",
                   {1, 0},
                   true,
                   0,
                   true,
                   {{1, 1}, {0, 0}},
                   {kWarning, "is successfully mapped to reference body[1]",
                    "Result journal[0]  is successfully mapped to reference journal[1]"},
                   {"   BodyMapping : OK", "   JournalMapping : OK"},
                   "ERROR"},
        MappingRow{"ReversedStrict",
                   {1, 0},
                   false,
                   0,
                   false,
                   {},
                   {kWarning, kError, "is successfully mapped to reference body[1]",
                    "Result body[1] = B_"},
                   {"   BodyMapping : KO", "( Failed mapping to reference body[1] = B_"},
                   "JOURNAL MAPPING"},
        MappingRow{"UnknownResult",
                   {0, 2},
                   true,
                   0,
                   false,
                   {},
                   {"is not mapped to any remaining reference body."},
                   {"   BodyMapping : KO", "( Mapping to every remaining reference body failed )"},
                   "JOURNAL MAPPING"},
        MappingRow{"TooManyResults",
                   {0, 1, 2},
                   true,
                   0,
                   false,
                   {},
                   {"Wrong number of results bodies : 3 results, but : 2 expected."},
                   {"   Wrong number of results bodies : 3 results, but : 2 expected."},
                   "BodyMapping"},
        MappingRow{"JournalNotMapped",
                   {0, 1},
                   true,
                   1,
                   false,
                   {{0, 0}, {1, 1}},
                   {"Result journal[0]  is not mapped to reference journal[0]"},
                   {"   BodyMapping : OK", "   JournalMapping : KO",
                    ": KO.    ( Mapping to reference journal[1] failed )"},
                   "successfully mapped to reference journal"},
        MappingRow{"NoJournalMapping",
                   {0, 1},
                   true,
                   -1,
                   false,
                   {{0, 0}, {1, 1}},
                   {},
                   {"   JournalMapping : KO\n"},
                   "successfully mapped to reference journal"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// One result against one reference: with invalid results tolerated the validation maps the body
// and the journal itself; otherwise it is the base validation (here without reference: a null
// report and false). The test operator maps a body onto itself only.
class KyrMultiResultSingle : public ::testing::TestWithParam<bool> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep reference_{factory_};
};

// The same body serves as result and reference, so its mapping can succeed, and the flag alone
// decides which validation runs. The null first argument leaves the base validation without a
// reference, hence false and one null report; the tolerant path reaches true without it.
TEST_P(KyrMultiResultSingle, Validate_MapsItselfOnlyWhenInvalidResultsAreTolerated) {
  const bool tolerated = GetParam();
  KyrOrxnullHooks::Reset();
  auto* configuration = new KyrSoftwareConfiguration();
  reference_.MakeClosedCube();
  auto* op = new KyrMultiResultTestOperator(&factory_, KyrTopData(configuration, nullptr));
  op->AuthoriseInvalidResults(tolerated);
  op->SetReferenceResults({reference_.BodyItf()}, {new KyrOrxJournalList(configuration)});
  KyrBody* bodies[1] = {reference_.BodyItf()};
  KyrOrxJournalList* journals[1] = {new KyrOrxJournalList(configuration)};
  op->AddResults(bodies, journals, 1);
  KyrOrxOutput out, status;
  op->SetStatusOutput(&status);
  EXPECT_EQ(op->ValidateTopOutput(nullptr, out), tolerated) << out.GetText();
  // This line belongs to the body mapping, so its absence shows that the base validation was taken
  // and not a mapping that failed.
  EXPECT_EQ(Count(status.GetText(), "   BodyMapping : start"), tolerated ? 1 : 0)
      << status.GetText();
  EXPECT_EQ(op->journalPairs.size(), tolerated ? 1u : 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), tolerated ? 0 : 1);
  // Clears the null report that the case without tolerance expects, so that it does not stay in
  // the shared count.
  KyrOrxnullHooks::Reset();
  op->Release();
  configuration->Release();
}

// `Bool()` runs the test with false and then true; the names replace the default suffixes 0 and 1.
INSTANTIATE_TEST_SUITE_P(Tolerance, KyrMultiResultSingle, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Tolerated" : "NotTolerated");
                         });

}  // namespace
