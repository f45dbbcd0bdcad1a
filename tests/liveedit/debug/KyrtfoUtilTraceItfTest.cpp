// The run-result trace of an operator given through its interface object: the lines are those
// of the operator behind the interface; an interface without operator writes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrAdvancedExtTopOperator.h"
#include "KyrBody.h"
#include "KyrIOrxTopOperatorImpl.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrMathPoint.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxItfInternalData.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "liveedit/KyrTraceTestOperators.h"
#include "KyrtfoUtilTrace.h"
#include "persistent/KyrPersistentTestFixture.h"

namespace {
using kyr_test_trace::IdleAdvanced;
using kyr_test_trace::NamedOperator;

// Plays one trace scenario through two interface families and checks the text written to the
// standard output. Each row hides its family behind functions on the common base KyrOrxVirtualItf,
// so a single test body serves both. The fixture redirects the output to strings and owns the
// operators; the test follows a first operator at depth 1, then runs interfaces inside it and
// searches the collected lines.
struct FamilyRow {
  const char* family;
  void (*before)(KyrOrxVirtualItf* itf);
  void (*after)(KyrOrxVirtualItf* itf, unsigned char success);
  KyrOrxVirtualItf* (*make)(KyrTopOperator* op);
};

void PrintTo(const FamilyRow& row, std::ostream* os) { *os << row.family; }

// The casts choose the overload of the family and are valid only for null or for an interface
// built by the make of the same row.
const FamilyRow kFamilies[] = {
    {"IOrx",
     [](KyrOrxVirtualItf* itf) { TFOTraceBeforeRun(static_cast<KyrIOrxTopOperator*>(itf)); },
     [](KyrOrxVirtualItf* itf, unsigned char success) {
       TFOTraceAfterRun(static_cast<KyrIOrxTopOperator*>(itf), success);
     },
     [](KyrTopOperator* op) -> KyrOrxVirtualItf* {
       // The interface must leave its operator alive when released, because TearDown releases
       // every operator in ops_ itself.
       return new KyrIOrxTopOperatorImpl(op, KyrOrxItfDestrKeepInternal);
     }},
    {"IPGM",
     [](KyrOrxVirtualItf* itf) { TFOTraceBeforeRun(static_cast<KyrIPGMTopOperator*>(itf)); },
     [](KyrOrxVirtualItf* itf, unsigned char success) {
       TFOTraceAfterRun(static_cast<KyrIPGMTopOperator*>(itf), success);
     },
     [](KyrTopOperator* op) -> KyrOrxVirtualItf* {
       return new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrKeepInternal);
     }},
};

class KyrtfoUtilTraceItf : public KyrPersistentTest,
                           public ::testing::WithParamInterface<FamilyRow> {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
    // Forgotten here and again in TearDown, so that nothing read once in one test carries over
    // into the next.
    KyrReadOnceHooks::ForgetAll();
    ForgetOwedMembersMet();
    box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  }
  void TearDown() override {
    // Released before the owed-member check, so that whatever the release meets is still counted.
    for (NamedOperator* op : ops_) op->Release();
    KyrReadOnceHooks::ForgetAll();
    KyrOrxOutput::GetOut().SetDetached(false);
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrPersistentTest::TearDown();
  }
  // The returned operator belongs to ops_ and callers must not release it. The optional ext
  // receives the extension, which the test needs as the key of the followed run.
  NamedOperator* Make(const char* id, IdleAdvanced** ext = nullptr) {
    auto* made = new IdleAdvanced(&geoFactory_, box_.BodyItf(), configuration_);
    ops_.push_back(
        new NamedOperator(&geoFactory_, KyrTopData(configuration_, &journal_), made, id));
    if (ext) *ext = made;
    return ops_.back();
  }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }

  KyrTestBrep box_{geoFactory_};
  KyrOrxJournalList journal_;
  std::vector<NamedOperator*> ops_;
};

TEST_P(KyrtfoUtilTraceItf, LinesOfTheOperatorBehindTheInterface) {
  SetTFOTraceRunResult(1);
  IdleAdvanced* first = nullptr;
  Make("FirstOpe", &first);
  KyrOrxVirtualItf* inner = GetParam().make(Make("InnerOpe"));
  KyrOrxVirtualItf* detached = GetParam().make(Make("Detached"));
  // Cuts this interface from its operator, which itself lives on in ops_.
  detached->GetInternalData()->Remove();
  TFOTraceFollowRunOfFirstOperator(first, 1);
  GetParam().before(inner);
  GetParam().before(nullptr);
  GetParam().before(detached);
  // The detached and null calls sit between the two calls for inner: had they changed the depth,
  // the Ko line would not read 2 like the Run line.
  GetParam().after(detached, 1);
  GetParam().after(nullptr, 1);
  GetParam().after(inner, 0);
  // Written at depth 1 only if the end of inner took back the step its start made.
  TFOTraceMessage1Run("back at one");
  TFOTraceFollowRunOfFirstOperator(first, 1);
  inner->Release();
  detached->Release();
  const std::string out = Out();
  EXPECT_NE(out.find("TFOTRACE : 2 : Run  : --InnerOpe\n"), std::string::npos) << out;
  EXPECT_NE(out.find("TFOTRACE : 2 : Ko   : --InnerOpe"), std::string::npos) << out;
  EXPECT_NE(out.find("TFOTRACE : 1 : Run  : back at one"), std::string::npos)
      << "an interface without operator changes no depth: " << out;
  EXPECT_EQ(out.find("Detached"), std::string::npos) << out;
  EXPECT_EQ(out.find("unknown"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Families, KyrtfoUtilTraceItf, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.family); });

}  // namespace
