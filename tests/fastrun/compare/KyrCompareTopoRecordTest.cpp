// The comparison operator's record: the texts of the outcomes, the comparison context's section
// (caches, settings and point filter written by tags and found again in the factory), and the
// replay's validation, which looks at the outcome alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrCompareTopology.h"
#include "KyrCompareTopologyExt.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"

namespace {

/// The code of the engine internal error raised by `f`, 0 when none is raised.
unsigned KyrSubdTestCode(const std::function<void()>& f) {
  // Only KyrSubdInternalError is turned into a number; an exception of another type leaves the
  // helper and fails the test.
  try {
    f();
  } catch (const KyrSubdInternalError& e) {
    return e.GetId();
  }
  return 0;
}

TEST(KyrCompareTopologyOutcomeText, EveryOutcomeRoundTripsAndOthersAreNullReports) {
  KyrOrxnullHooks::Reset();
  const char* const kTexts[] = {"Outcome_Unset",          "Outcome_Unknown",
                                "Outcome_Same",           "Outcome_Different",
                                "Outcome_NotImplemented", "Outcome_Error"};
  // The loop value serves both as enumerator and as index into kTexts, so the table must keep the
  // order of the enumeration: value 2 must give "Outcome_Same".
  for (int value = 0; value <= 5; ++value) {
    const auto outcome = static_cast<KyrCompareTopologyOutcome>(value);
    EXPECT_STREQ(WriteCompareTopologyOutcome(outcome), kTexts[value]);
    EXPECT_EQ(ReadCompareTopologyOutcome(WriteCompareTopologyOutcome(outcome)), outcome);
  }
  // The six valid values leave the count at 0, so the 3 expected further down belongs to the three
  // bad calls: value 6, an unknown text and a null text.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_STREQ(WriteCompareTopologyOutcome(static_cast<KyrCompareTopologyOutcome>(6)), "");
  // An unknown text gives the same answer as the genuine text "Outcome_Unset"; only the report
  // count tells the two apart.
  EXPECT_EQ(ReadCompareTopologyOutcome("Outcome_Maybe"), Outcome_Unset);
  EXPECT_EQ(ReadCompareTopologyOutcome(nullptr), Outcome_Unset);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  KyrOrxnullHooks::Reset();
}

// Holds two closed cubes in one factory and moves a context's section through plain bytes. The
// shared factory matters: the section names objects by tag, and a second context can find them
// again only where those tags are known.
class KyrCompareTopoRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    first_.MakeClosedCube();
    second_.MakeClosedCube();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The returned pointer is borrowed. contexts_ keeps the reference, and the fixture's destructor
  // releases it, so a test must not release it itself.
  KyrCompareTopoContextImp* NewContext() {
    contexts_.push_back(KyrCompareTopoContext::Create(&factory_, &configuration_));
    return contexts_.back()->CastToImp();
  }
  static std::vector<uint8_t> Written(const KyrCompareTopoContextImp& context) {
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    context.WriteRecord(out);
    return out.GetImpl()->TakeBytes();
  }
  // Answers the number of bytes left after the section, so 0 means that the reader consumed
  // exactly what was written. An exception from ReadRecord passes through to the caller.
  static std::size_t Read(KyrCompareTopoContextImp& context, const std::vector<uint8_t>& bytes) {
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    context.ReadRecord(in);
    return in.GetNumberOfBytesToRead();
  }
  KyrVqTopology* Corner(KyrTestBrep& brep) { return brep.Vertex(KyrMathPoint(0, 0, 0)); }

  // The body of the destructor runs before the members are destroyed, so the contexts go while the
  // factory and configuration they point to are still alive.
  ~KyrCompareTopoRecordTest() override {
    for (KyrCompareTopoContext* context : contexts_) context->Release();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTopData data_{&configuration_};
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  std::vector<KyrCompareTopoContext*> contexts_;
};

TEST_F(KyrCompareTopoRecordTest, ContextSection_CachesSettingsAndFilterComeBack) {
  // The settings first (changing one empties the caches), then the comparison that fills them;
  // the restored filter and bigger-geometry option must leave the restored caches in place.
  KyrCompareTopoContextImp* written = NewContext();
  written->SetCheckOrder(true);
  written->SetAllowReplacementByBiggerGeometry(true);
  KyrAdaptiveHashTable* filter = written->CreateOwnedHashTable();
  KyrGeometry* point = first_.Vertex(KyrMathPoint(0, 0, 0))->GetPoint();
  filter->Insert(point);
  written->SetPointFilter(filter);
  ASSERT_EQ(written->Compare(first_.BodyItf(), second_.BodyItf()), Outcome_Same);
  const std::vector<uint8_t> bytes = Written(*written);

  // Compare is never called on this context, so a cached outcome found in it can only come from
  // the bytes.
  KyrCompareTopoContextImp* read = NewContext();
  EXPECT_EQ(Read(*read, bytes), 0u);
  EXPECT_EQ(read->GetCachedOutcome(Corner(first_), Corner(second_)), Outcome_Same)
      << "the cached pairs come back through their tags";
  EXPECT_TRUE(read->GetCheckOrder());
  EXPECT_TRUE(read->GetAllowReplacementByBiggerGeometry());
  EXPECT_FALSE(read->GetCompareLyingOns());
  // The test does not set this option, so it is checked against the writing context instead of a
  // fixed value.
  EXPECT_EQ(read->GetCompareGeometries(), written->GetCompareGeometries());
  ASSERT_NE(read->GetPointFilter(), nullptr);
  EXPECT_EQ(read->GetPointFilter()->Size(), 1);
  // The filter must hold the very same point object, not an equal copy, since the tag is resolved
  // in the factory that owns the point.
  EXPECT_EQ(read->GetPointFilter()->Get(0), static_cast<void*>(point));

  // A context whose point filter is set already is not read into.
  EXPECT_EQ(KyrSubdTestCode([&] { Read(*read, bytes); }), 0x2000du);
}

TEST_F(KyrCompareTopoRecordTest, ContextSection_OlderVersionsAndLostObjects) {
  const int a = Corner(first_)->GetTag();
  const int b = Corner(second_)->GetTag();
  // Version 1: the caches alone, the settings keep the defaults. The second same pair names a
  // tag no object has any more: it is dropped, the rest loads.
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(1, "");
  // Two pairs follow, (a, b) and (a, 999999), as four tags. The 0 after them is the count of the
  // second cache, which is empty.
  out.WriteLong(2, "");
  out.WriteLong(a, "");
  out.WriteLong(b, "");
  out.WriteLong(a, "");
  out.WriteLong(999999, "");
  out.WriteLong(0, "");
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  // A context that is never read into supplies the default of the order option, so the test need
  // not fix its value.
  KyrCompareTopoContextImp* fresh = NewContext();
  const bool order = fresh->GetCheckOrder();
  KyrCompareTopoContextImp* read = NewContext();
  // No bytes left also proves that the dropped pair was read to its end; stopping at the lost tag
  // would leave the closing count unread.
  EXPECT_EQ(Read(*read, bytes), 0u);
  EXPECT_EQ(read->GetCachedOutcome(Corner(first_), Corner(second_)), Outcome_Same);
  EXPECT_EQ(read->GetCheckOrder(), order);
  EXPECT_EQ(read->GetPointFilter(), nullptr);

  // Version 4 with empty caches: the flags as written, lying-ons included, and no filter.
  KyrOrxStream four;
  four.GetImpl()->StartWriting();
  // The fields are known by position alone: version, two cache counts, three flags, the filter,
  // then two more flags. A field added or moved here shifts the meaning of all that follow it.
  four.WriteShort(4, "");
  four.WriteLong(0, "");
  four.WriteLong(0, "");
  four.WriteBoolean(false, "");  // geometries
  four.WriteBoolean(true, "");   // order
  four.WriteBoolean(true, "");   // useless points
  four.WriteLong(0, "");         // no point filter
  four.WriteBoolean(false, "");  // bigger geometry
  four.WriteBoolean(true, "");   // lying-ons
  const std::vector<uint8_t> flags = four.GetImpl()->TakeBytes();
  KyrCompareTopoContextImp* flagged = NewContext();
  EXPECT_EQ(Read(*flagged, flags), 0u);
  EXPECT_FALSE(flagged->GetCompareGeometries());
  EXPECT_TRUE(flagged->GetCheckOrder());
  EXPECT_TRUE(flagged->GetIgnoreUselessPoints());
  EXPECT_FALSE(flagged->GetAllowReplacementByBiggerGeometry());
  EXPECT_TRUE(flagged->GetCompareLyingOns());
  EXPECT_EQ(flagged->GetPointFilter(), nullptr);

  // A version outside 1 to 4 is refused; a count beyond the bytes left is a stream error.
  for (short version : {0, 5}) {
    KyrOrxStream bad;
    bad.GetImpl()->StartWriting();
    bad.WriteShort(version, "");
    const std::vector<uint8_t> refused = bad.GetImpl()->TakeBytes();
    // Each version is read into a new context, because a point filter already set raises the same
    // code and would hide the reason for the refusal.
    EXPECT_EQ(KyrSubdTestCode([&] { Read(*NewContext(), refused); }), 0x2000du) << version;
  }
  KyrOrxStream huge;
  huge.GetImpl()->StartWriting();
  huge.WriteShort(1, "");
  // The count announces 268435456 pairs, but the stream ends right after it. The check accepts any
  // exception, as the type is not part of what is tested.
  huge.WriteLong(1 << 28, "");
  const std::vector<uint8_t> damaged = huge.GetImpl()->TakeBytes();
  EXPECT_ANY_THROW(Read(*NewContext(), damaged));
}

TEST_F(KyrCompareTopoRecordTest, Validation_ComparesTheOutcomeAlone) {
  KyrCompareTopoContext* context = KyrCompareTopoContext::Create(&factory_, &configuration_);
  KyrCompareTopology* op =
      KyrCreateCompareTopology(&factory_, &data_, first_.BodyItf(), second_.BodyItf(), context);
  // The operator holds its own reference, so the context lives on until the operator is released
  // at the end of the test.
  context->Release();
  ASSERT_EQ(op->Run(), 0);
  auto* extension = static_cast<KyrCompareTopologyExt*>(op->GetTopExtensible(false));
  // The redirection is static and stays on until it is switched off below. The fatal check on Run
  // comes before it, so a failed run cannot leave it on.
  KyrOrxOutput::RedirectStandardToStrings(true);
  struct Row {
    KyrCompareTopologyOutcome expected;
    bool valid;
    const char* line;
  };
  // The operator runs once and only the expectation changes. An expected Outcome_Unset is not
  // taken as "nothing to check": against Outcome_Same it gives KO and false.
  const Row kRows[] = {
      {Outcome_Same, true,
       "   Outcome comparison : OK [ Outcome = Outcome_Same, Expected Outcome = Outcome_Same]; \n"},
      {Outcome_Unset, false,
       "   Outcome comparison : KO [ Outcome = Outcome_Same, Expected Outcome = Outcome_Unset]; "
       "\n"}};
  for (const Row& row : kRows) {
    auto* holder = new KyrCompareTopologyOutcomeHolder();
    holder->value = row.expected;
    extension->SetExpectedOutcomeHolder(holder);
    KyrOrxOutput out;
    // The status output is shared between the rows, unlike the local one. Without this clearing
    // the second row would find the first row's line before its own.
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(op->ValidateTopOutput(nullptr, out), row.valid);
    EXPECT_EQ(out.GetText(), row.line);
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), row.line) << "the status output has it too";
  }
  KyrOrxOutput dump;
  op->DumpOutput(dump);
  // The dump shows the outcome of the run: the expectation left by the last row is Outcome_Unset,
  // yet the text says Outcome_Same.
  EXPECT_EQ(dump.GetText(), "OUTCOME: Outcome_Same\n");
  KyrOrxOutput::RedirectStandardToStrings(false);
  op->Release();
}

}  // namespace
