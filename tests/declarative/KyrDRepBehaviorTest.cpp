// The behaviour of the declarative representation: its texts, its record (framed and not, old
// and current versions), its context's references, the rounding of fillet radii for a live
// body, and the options dump that prints its names.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "KyrDRepBehavior.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrDRepOptions.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOpInError.h"
#include "live/KyrDeclarativeContext.h"

namespace {

// Maps a null name to a printable text. The name getters return null for unknown values, and a
// std::string must not be built from null. Comparing the results also compares characters, where
// EXPECT_EQ on two char pointers would compare addresses.
std::string Text(const char* text) { return text ? text : "<null>"; }

TEST(KyrDRepBehaviorNames, ApplicationAndOriginModelerTexts) {
  EXPECT_EQ(Text(KyrDRepBehavior::GetApplicationName(-1)), "NotDefined");
  // One value below -1, the gap at 12, the first value past 16 and one far beyond: each gives a
  // null pointer, not a text such as "NotDefined".
  for (int application : {-2, 12, 17, 100})
    EXPECT_EQ(KyrDRepBehavior::GetApplicationName(application), nullptr) << application;
  // Sixteen distinct names for 0 to 11 and 13 to 16.
  std::vector<std::string> names;
  for (int application = 0; application <= 16; ++application) {
    if (application == 12) continue;
    const char* name = KyrDRepBehavior::GetApplicationName(application);
    ASSERT_NE(name, nullptr) << application;
    // The search compares std::string elements with the name, so two applications sharing the same
    // characters are caught even if their pointers differ.
    EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
    names.emplace_back(name);
  }
  EXPECT_EQ(names.size(), 16u);
  struct Row {
    int origin;
    const char* text;
  };
  const Row rows[] = {{0, "OriginModeler_Orx"},     {1, "OriginModeler_Varnak"},
                      {2, "OriginModeler_Morrow"},  {3, "OriginModeler_Tollmere"},
                      {4, nullptr},                 {-1, nullptr}};
  // Both sides go through Text, so a row with a null text matches a null result as "<null>".
  for (const Row& row : rows)
    EXPECT_EQ(Text(KyrDRepBehavior::GetOriginModelerName(row.origin)), Text(row.text)) << row.origin;
}

TEST(KyrDRepBehavior, Queries_OfTheCreatedBehaviours) {
  KyrDeclarativeContext* context = KyrDeclarativeContext::KyrCreateDeclarativeContext(2, nullptr);
  struct Row {
    KyrDeclarativeContext* context;
    int application, origin;
    bool withOrigin;
    int industry;
  };
  // The creation without an origin gives origin 0. The industry comes from the context, here made
  // with 2, and is -1 when there is no context.
  const Row rows[] = {{context, 3, 0, false, 2}, {context, 5, 2, true, 2}, {nullptr, -1, 3, true, -1}};
  for (const Row& row : rows) {
    KyrPGMDRepBehavior* made = row.withOrigin
                                   ? KyrCreateDRepBehavior(row.context, row.application, row.origin)
                                   : KyrCreateDRepBehavior(row.context, row.application);
    ASSERT_NE(made, nullptr);
    KyrDRepBehavior* behaviour = made->CastToDRepBehaviorImpl();
    // The cast hands back the same object and takes no extra reference to release: the single
    // Release below ends the behaviour, as the context's count after the loop confirms.
    ASSERT_EQ(behaviour, made);
    EXPECT_EQ(behaviour->GetDeclarativeContext(), row.context);
    EXPECT_EQ(behaviour->GetDeclarativeApplication(), row.application);
    EXPECT_EQ(behaviour->GetDeclarativeOriginModeler(), row.origin);
    EXPECT_EQ(behaviour->GetIndustry(), row.industry);
    EXPECT_EQ(behaviour->GetFilletRoundingTolerance(), 0.05);
    made->Release();
  }
  // Each behaviour held one reference and gave it back.
  EXPECT_EQ(context->GetRefCount(), 1u);
  context->Release();
}

TEST(KyrDRepBehavior, SetDeclarativeContext_MovesTheReference) {
  KyrDeclarativeContext* first = KyrDeclarativeContext::KyrCreateDeclarativeContext(0, nullptr);
  KyrDeclarativeContext* second = KyrDeclarativeContext::KyrCreateDeclarativeContext(1, nullptr);
  KyrPGMDRepBehavior* behaviour = KyrCreateDRepBehavior(first, 0);
  // One reference belongs to the test, which created the context, and one to the behaviour.
  EXPECT_EQ(first->GetRefCount(), 2u);
  behaviour->SetDeclarativeContext(second);
  EXPECT_EQ(first->GetRefCount(), 1u);
  EXPECT_EQ(second->GetRefCount(), 2u);
  behaviour->SetDeclarativeContext(second);  // the same context again keeps one reference
  EXPECT_EQ(second->GetRefCount(), 2u);
  // Setting null gives back the reference to the second context, so the behaviour holds none when
  // it is released, and the last two releases drop the test's own references.
  behaviour->SetDeclarativeContext(nullptr);
  EXPECT_EQ(second->GetRefCount(), 1u);
  EXPECT_EQ(behaviour->GetDeclarativeContext(), nullptr);
  behaviour->Release();
  first->Release();
  second->Release();
}

// Writes the framed form, in which a leading Boolean tells whether a behaviour follows. That is
// why a null behaviour is accepted here, whereas the member UnStream used in the Versions test
// expects the bare record.
std::vector<uint8_t> Framed(const KyrPGMDRepBehavior* behaviour) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  KyrDRepBehavior::Stream(behaviour, out);
  return out.GetImpl()->TakeBytes();
}

TEST(KyrDRepBehavior, FramedRecord_ReadsBackTheBehaviourWithItsContext) {
  KyrDeclarativeContext* context = KyrDeclarativeContext::KyrCreateDeclarativeContext(1, nullptr);
  KyrPGMDRepBehavior* behaviour = KyrCreateDRepBehavior(context, 7, 2);
  const std::vector<uint8_t> bytes = Framed(behaviour);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  // The reference must start as null for the framed read to hand over a new behaviour; the caller
  // then owns it and releases it.
  KyrPGMDRepBehavior* read = nullptr;
  KyrDRepBehavior::UnStream(in, read, nullptr, nullptr);
  ASSERT_NE(read, nullptr);
  // No byte may be left over: a reader that stops early would leave the stream in the wrong place
  // for whatever is stored next.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read->GetDeclarativeApplication(), 7);
  EXPECT_EQ(read->GetDeclarativeOriginModeler(), 2);
  ASSERT_NE(read->GetDeclarativeContext(), nullptr);
  EXPECT_TRUE(read->GetDeclarativeContext()->IsEqual(context));
  // The original context has two references at this point, the test's and the behaviour's. A count
  // of 1 therefore shows that the read behaviour made a context of its own, which is why it is
  // compared with IsEqual and not by pointer.
  EXPECT_EQ(read->GetDeclarativeContext()->GetRefCount(), 1u);
  // A caller reference already set is left as it is.
  KyrOrxStream again;
  again.GetImpl()->StartReading(bytes.data(), bytes.size());
  // The record is still consumed to its end although its content is not handed over, so the stream
  // position stays right.
  KyrPGMDRepBehavior* kept = behaviour;
  KyrDRepBehavior::UnStream(again, kept, nullptr, nullptr);
  EXPECT_EQ(kept, behaviour);
  EXPECT_EQ(again.GetNumberOfBytesToRead(), 0u);
  // No behaviour: one Boolean, and nothing read.
  const std::vector<uint8_t> none = Framed(nullptr);
  KyrOrxStream empty;
  empty.GetImpl()->StartReading(none.data(), none.size());
  KyrPGMDRepBehavior* nothing = nullptr;
  KyrDRepBehavior::UnStream(empty, nothing, nullptr, nullptr);
  EXPECT_EQ(nothing, nullptr);
  read->Release();
  behaviour->Release();
  context->Release();
}

// A behaviour whose record a test writes by hand, read into a behaviour of origin modeler 3.
class KyrDRepBehaviorRecord : public ::testing::Test {
 protected:
  // Builds the bare record field by field: version, a Boolean saying that no context follows,
  // application 4, and origin modeler 1 from version 1 on. A change of the record layout must be
  // repeated here and in the framed version-0 test.
  std::vector<uint8_t> Hand(short version) {
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    out.OpenWriteStreamHeader(1);
    out.WriteShort(version, "");
    out.WriteBoolean(false, "");
    out.WriteLong(4, "");
    if (version >= 1) out.WriteLong(1, "");
    out.CloseWriteStreamHeader();
    return out.GetImpl()->TakeBytes();
  }
};

TEST_F(KyrDRepBehaviorRecord, Versions) {
  // Covers both accepted versions and the nearest value outside on each side: 2 and -1 must throw.
  for (short version : {0, 1, 2, -1}) {
    SCOPED_TRACE(version);
    const std::vector<uint8_t> bytes = Hand(version);
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    // Origin 3 differs from the 1 in the record and from the default 0, so a value left alone can
    // be told from one that was read or reset.
    KyrPGMDRepBehavior* behaviour = KyrCreateDRepBehavior(nullptr, 0, 3);
    if (version > 1 || version < 0) {
      EXPECT_THROW(behaviour->UnStream(in, nullptr, nullptr), KyrTopOpInError);
    } else {
      behaviour->UnStream(in, nullptr, nullptr);
      EXPECT_EQ(behaviour->GetDeclarativeApplication(), 4);
      // A version-0 record leaves the origin modeler as it was.
      EXPECT_EQ(behaviour->GetDeclarativeOriginModeler(), version == 0 ? 3 : 1);
      EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    }
    // EXPECT_THROW catches the error, so the behaviour is released for the refused versions too.
    behaviour->Release();
  }
}

// A version-0 record read by the framed form makes a behaviour with the default values, so its
// origin modeler is 0, the modeler itself.
TEST_F(KyrDRepBehaviorRecord, VersionZeroFramed_FreshBehaviourOfOriginZero) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  // This Boolean is the frame: true announces that a record follows. The rest matches what Hand(0)
  // writes.
  out.WriteBoolean(true, "");
  out.OpenWriteStreamHeader(1);
  out.WriteShort(0, "");
  out.WriteBoolean(false, "");
  out.WriteLong(4, "");
  out.CloseWriteStreamHeader();
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrPGMDRepBehavior* read = nullptr;
  KyrDRepBehavior::UnStream(in, read, nullptr, nullptr);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read->GetDeclarativeApplication(), 4);
  EXPECT_EQ(read->GetDeclarativeOriginModeler(), 0);
  EXPECT_EQ(read->GetDeclarativeContext(), nullptr);
  read->Release();
}

TEST(KyrDRepBehavior, Dumps) {
  // Application 12 and origin 4 have no name text, so the dump has to print NULL in place of a
  // null pointer.
  KyrPGMDRepBehavior* behaviour = KyrCreateDRepBehavior(nullptr, 12, 4);
  std::ostringstream text;
  {
    KyrOrxOutput out(text);
    KyrDRepBehavior::Dump(out, behaviour);
    KyrDRepBehavior::Dump(out, nullptr);
  }
  EXPECT_EQ(text.str(),
            "---------------------------------------------\n"
            "# KyrDRepBehavior   : \n"
            "KyrDeclarativeApplication : NULL\n"
            "KyrDeclarativeOriginModeler : NULL\n"
            "\n"
            "---------------------------------------------\n"
            "# KyrDRepBehavior = NULL\n");
  behaviour->Release();
}

class KyrDRepBehaviorRounding : public KyrBoxLabelFixture {};

TEST_F(KyrDRepBehaviorRounding, RoundRadius_ToMultiplesOfTheTolerance) {
  KyrSoftwareConfiguration configuration;
  // The radii are rounded in place to whole steps of 0.05: 0.12 is 2.4 steps and becomes 0.1, 0.13
  // is 2.6 steps and becomes 0.15, and 0.074 is 1.48 steps and becomes 0.05. The half step 0.025
  // goes up to 0.05, and -0.12 mirrors 0.12.
  double radii[] = {0.12, 0.13, 0.074, 0.0, -0.12, 0.025, 7.0};
  EXPECT_EQ(KyrDRepBehavior::RoundRadius(&configuration, live_, radii, 7), 0);
  const double expected[] = {0.1, 0.15, 0.05, 0.0, -0.1, 0.05, 7.0};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(radii[i], expected[i], 1e-12) << i;
  // Beyond the 32-bit range of multiples the radius becomes the smallest integer.
  double huge[] = {1e12, 0.2};
  EXPECT_EQ(KyrDRepBehavior::RoundRadius(&configuration, live_, huge, 2), 0);
  EXPECT_EQ(huge[0], -2147483648.0 * 0.05);
  // The out-of-range entry does not stop the loop: 0.2, four steps, is still handled after it.
  EXPECT_NEAR(huge[1], 0.2, 1e-12);
  double untouched[] = {0.12};
  // A count of 0 succeeds without touching the array; had the entry been rounded, it would now be
  // 0.1.
  EXPECT_EQ(KyrDRepBehavior::RoundRadius(&configuration, live_, untouched, 0), 0);
  EXPECT_EQ(untouched[0], 0.12);
  // A missing live body or a missing configuration is refused before any radius is changed, as the
  // unchanged 0.12 shows at the end.
  EXPECT_EQ(KyrDRepBehavior::RoundRadius(&configuration, nullptr, untouched, 1), KYR_E_FAIL);
  EXPECT_EQ(KyrDRepBehavior::RoundRadius(nullptr, live_, untouched, 1), KYR_E_FAIL);
  EXPECT_EQ(untouched[0], 0.12);
}

TEST_F(KyrDRepBehaviorRounding, OptionsDump_PrintsTheNames) {
  struct Row {
    int origin, application, industry;
    const char* lines;
  };
  const Row rows[] = {
      {1, -1, 0,
       "  _DeclarativeOriginModeler = OriginModeler_Varnak\n"
       "  _DeclarativeApplication = NotDefined\n  _DecalarativeIndustry = Mechanical\n"},
      {9, 12, -1,
       "  _DeclarativeOriginModeler = NULL\n"
       "  _DeclarativeApplication = NULL\n  _DecalarativeIndustry = NULL\n"},
  };
  for (const Row& row : rows) {
    // The options take the level, then origin, application and industry, whereas
    // KyrCreateDRepBehavior takes the application before the origin. All are plain integers, so
    // the compiler does not notice a swap.
    KyrDRepOptions options(5, row.origin, row.application, row.industry);
    std::ostringstream text;
    {
      KyrOrxOutput out(text);
      options.Dump(out);
    }
    EXPECT_EQ(text.str(), std::string("--- DRepOptions ---\n  _OrxLevel = 5\n") + row.lines);
  }
}

// Options of application 4, origin modeler 1 and industry 2 against behaviours.
TEST(KyrDRepOptionsAgainstBehaviour, IsOutdatedAndCheckResult) {
  const KyrDRepOptions options(9, 1, 4, 2);
  // The expected reason names one difference, while differences counts them all. For application
  // 5, origin 0 and no context, all three settings differ from the options, so the reason is 2
  // (application) and the count is 3.
  struct Row {
    int application, origin, industry;  // industry -1: no context
    bool outdated;
    int reason, differences;
  };
  const Row rows[] = {
      {4, 1, 2, false, 0, 0},  // the same settings (the level is not compared)
      {5, 1, 2, true, 2, 1},   {4, 1, 3, true, 3, 1},  {4, 0, 2, true, 4, 1},
      {5, 1, 3, true, 2, 2},   // the application is tested first
      {5, 0, -1, true, 2, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(&row - rows);
    KyrDeclarativeContext* context =
        row.industry < 0 ? nullptr
                         : KyrDeclarativeContext::KyrCreateDeclarativeContext(row.industry, nullptr);
    KyrPGMDRepBehavior* behaviour = KyrCreateDRepBehavior(context, row.application, row.origin);
    KyrDRepOptions::Outdated_Reason reason{};
    EXPECT_EQ(options.IsOutdated(behaviour, nullptr, reason), row.outdated);
    EXPECT_EQ(static_cast<int>(reason), row.reason);
    EXPECT_EQ(options.CheckResult(behaviour, nullptr), row.differences);
    behaviour->Release();
    // Without an industry there was no context to create, so there is none to release.
    if (context) context->Release();
  }
  // With no behaviour to compare, nothing is outdated, yet the reason is 1 and so differs from the
  // 0 given for equal settings.
  KyrDRepOptions::Outdated_Reason reason{};
  EXPECT_FALSE(options.IsOutdated(nullptr, nullptr, reason));
  EXPECT_EQ(static_cast<int>(reason), 1);
}

}  // namespace
