// The replay loaders of the wire, shell and face-boundary intersection checkers on records cut
// short: after the base's input record (the loader's own header is missing) and inside it (the
// intersection checker's header is missing). Each raises the stream's error and releases what it
// had made or read, the scale manager and the journal of the common section among them (the
// leak checker of the address-sanitized build sees what is not).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrIntersectionCheckerFixture.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrTestReplayedInput.h"
#include "KyrVqChecker.h"
#include "KyrVqIntersectionChecker.h"
#include "KyrVqWireIntersectionChecker.h"
#include "KyrWireIntersectionChecker.h"

namespace {

struct CutCase {
  const char* what;
  const char* loader;
  bool insideTheBase;  // the record ends inside the base's input record
};

class KyrIntersectionCheckerLoadCutShort : public KyrIntersectionCheckerFixture,
                                           public ::testing::WithParamInterface<CutCase> {};

TEST_P(KyrIntersectionCheckerLoadCutShort, RaisesTheStreamErrorAndReleasesWhatItRead) {
  const CutCase& cut = GetParam();
  KyrOrxJournalList journal(configuration_);
  KyrTopData recorded(configuration_, &journal);
  KyrWireIntersectionChecker* checker =
      KyrCreateWireIntersectionChecker(&factory_, &recorded, brep_.BodyItf());
  ASSERT_NE(checker, nullptr);
  made_.push_back(checker);
  KyrVqWireIntersectionChecker* ext = checker->GetWireIntersectionCheckerExtensible();
  KyrTestReplayedInput record([&](KyrOrxStream& out) {
    if (cut.insideTheBase) {
      ext->KyrVqChecker::WriteInput(out);
    } else {
      ext->KyrVqIntersectionChecker::WriteInput(out);
    }
  });
  KyrOrxReplayLoader loader = KyrOrxReplayLoaders::Find("KyrTopologicalObjects", cut.loader);
  ASSERT_NE(loader, nullptr);
  KyrOrxOperator* loaded = nullptr;
  EXPECT_THROW(loaded = record.Load(loader), KyrOrxStreamError);
  EXPECT_EQ(loaded, nullptr);
  if (loaded) {
    made_.push_back(loaded);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Loaders, KyrIntersectionCheckerLoadCutShort,
    ::testing::Values(CutCase{"WireAfterTheBase", "Checker_WireIntersectionId", false},
                      CutCase{"WireInsideTheBase", "Checker_WireIntersectionId", true},
                      CutCase{"ShellAfterTheBase", "Checker_ShellIntersectionId", false},
                      CutCase{"ShellInsideTheBase", "Checker_ShellIntersectionId", true},
                      CutCase{"FaceBoundaryAfterTheBase", "FaceBoundaryIntersectionChecker", false},
                      CutCase{"FaceBoundaryInsideTheBase", "FaceBoundaryIntersectionChecker",
                              true}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.what); });

}  // namespace
