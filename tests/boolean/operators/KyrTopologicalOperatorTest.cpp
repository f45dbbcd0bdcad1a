// The boolean toolbox: its defaults, the settings it hands over to the session parameters, the
// fallback creation body and the boolean environment.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanDebugOperator.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"

namespace {

// Topological data on a configuration of their own, with `journal` (may be null).
struct Data {
  // The initializer reads configuration, which already holds its object because members are built
  // in the order they are declared, whatever the order of the initializer list.
  explicit Data(KyrOrxJournalList* journal = nullptr) : data(configuration, journal) {
    // Drops the reference that came with the new, so the configuration lives on by the references
    // the topological data holds and goes with them. A test that uses this struct has nothing to
    // release itself.
    configuration->Release();
  }
  // Must stay declared before data: with the two swapped, data would be built from a pointer not
  // yet set.
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTopData data;
};

// Opens the protected members to the tests.
class OpenToolbox : public KyrTopologicalOperator {
 public:
  using KyrTopologicalOperator::FillSubdParameters;
  using KyrTopologicalOperator::GetCreationBodyOfLastCentury;
  using KyrTopologicalOperator::KyrTopologicalOperator;
};

// Fixture for toolboxes built on one factory and one set of topological data. Each test starts
// with the record of owed members emptied and fails at its end if one was met on the way.
class KyrTopologicalOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Declared first so that it is destroyed last, after the topological data and after the
  // toolboxes that are local to the test bodies.
  KyrGeoFactory factory_;
  Data owned_;
  // Bound to a member of owned_, so it has to come after it.
  KyrTopData& data_ = owned_.data;
};

// Takes the base toolbox by reference, so the same checks serve the plain, boolean and debug
// operators. Face reporting, the freezing of the result body and volumic simplification start at
// 1; the other flags start at 0 and the pointers at null.
void ExpectDefaults(const KyrTopologicalOperator& t) {
  EXPECT_EQ(t.GetTraceMode(), 0);
  EXPECT_EQ(t.GetVertexReporting(), 0);
  EXPECT_EQ(t.GetEdgeReporting(), 0);
  EXPECT_EQ(t.GetFaceReporting(), 1);
  EXPECT_EQ(t.GetVolumeReporting(), 0);
  EXPECT_EQ(t.GetFreezeResultBody(), 1);
  EXPECT_EQ(t.GetVolumicSimplification(), 1);
  EXPECT_EQ(t.GetNoSimplif(), 0);
  EXPECT_EQ(t.GetNoSimplif_MergedCurves(), 0);
  EXPECT_EQ(t.GetLiveMode(), 0);
  // The getter answers through its argument. Starting from -7, which is no default, proves that
  // the 0 read next was written by the call.
  int all = -7;
  t.GetAllCellsExpected(all);
  EXPECT_EQ(all, 0);
  EXPECT_EQ(t.GetSubdContextForFastRunExt(), nullptr);
  EXPECT_EQ(t.GetFaceOrdering(), nullptr);
  EXPECT_EQ(t.GetIntermediateJournal(), nullptr);
  EXPECT_EQ(t.GetOperatorCaller(), nullptr);
  EXPECT_EQ(t.GetBooleanEnvironment(), nullptr);
}

// Builds a toolbox by each constructor and by each creation function and holds them all to the
// same defaults. The older constructor takes the journal directly instead of topological data.
// Operators from the creation functions belong to the caller, hence the deletes.
TEST_F(KyrTopologicalOperatorTest, BothConstructors_SameDefaults) {
  KyrTopologicalOperator newer(&factory_, &data_, nullptr, nullptr);
  ExpectDefaults(newer);
  EXPECT_STREQ(newer.GetOperatorId(), "KyrTopologicalOperator");
  KyrOrxJournalList journal;
  KyrTopologicalOperator older(&factory_, &journal, nullptr);
  ExpectDefaults(older);
  EXPECT_EQ(older.GetJournal(), &journal);
  KyrTopBooleanOperator* created = KyrCreateTopBooleanOperator(&factory_, &data_, nullptr);
  ASSERT_NE(created, nullptr);
  ExpectDefaults(*created);
  EXPECT_EQ(created->GetMetaClass(), KyrTopBooleanOperator::StaticMetaClass());
  delete created;
  KyrTopologicalOperator* toolbox =
      KyrCreateTopologicalOperator(&factory_, &data_, nullptr, nullptr);
  ASSERT_NE(toolbox, nullptr);
  ExpectDefaults(*toolbox);
  EXPECT_EQ(toolbox->GetMetaClass(), KyrTopologicalOperator::StaticMetaClass());
  delete toolbox;
  KyrTopBooleanDebugOperator* debug = KyrCreateTopBooleanDebugOperator(&factory_, &data_, nullptr);
  ASSERT_NE(debug, nullptr);
  ExpectDefaults(*debug);
  // Unlike the boolean operator above, the debug operator answers the metaclass of the base
  // toolbox, so the metaclass can't tell the two apart.
  EXPECT_EQ(debug->GetMetaClass(), KyrTopologicalOperator::StaticMetaClass());
  // A null edge ends in the engine's internal error, which SubdCodeOf returns as a code for
  // comparison.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { debug->DumpEdge(nullptr, 0); }), 0x2000du);
  delete debug;
}

// The toolbox's factory is the engine's while the toolbox lives; the one it replaced (or none)
// comes back when it goes, so the engine never reads a factory deleted after its toolbox.
TEST_F(KyrTopologicalOperatorTest, EngineFactory_IsTheToolboxsForItsLifeOnly) {
  ::SetFactory(nullptr);
  {
    // With no engine factory set beforehand, none is what this toolbox must put back when it goes.
    KyrTopologicalOperator outer(&factory_, &data_, nullptr, nullptr);
    EXPECT_EQ(::GetFactory(), &factory_);
    {
      // Declared before the toolbox that uses it, so the toolbox is destroyed first and puts
      // &factory_ back while this factory still exists.
      KyrGeoFactory inner;
      KyrTopologicalOperator nested(&inner, &data_, nullptr, nullptr);
      EXPECT_EQ(::GetFactory(), &inner);
    }
    EXPECT_EQ(::GetFactory(), &factory_);
  }
  EXPECT_EQ(HasFactory(), KyrSubdBooleanFalse);
  {
    KyrGeoFactory gone;
    // This toolbox replaced no factory. If its destructor restored that blindly, the factory set
    // on the next line would be lost; it may restore only while the engine's factory is still its
    // own.
    KyrTopologicalOperator toolbox(&gone, &data_, nullptr, nullptr);
    ::SetFactory(&factory_);  // somebody else's since: left alone
  }
  EXPECT_EQ(::GetFactory(), &factory_);
  ::SetFactory(nullptr);
}

// The value is stored as given, but the call itself switches on vertex, edge and face reporting,
// so even 0 turns them on. Volume reporting stays at 0.
TEST_F(KyrTopologicalOperatorTest, SetAllCellsExpected_AnyValueTurnsCellReportingOn) {
  for (const int value : {0, 1}) {
    SCOPED_TRACE(value);
    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    // Face reporting is 1 by default; clearing it first shows that the 1 read below comes from
    // SetAllCellsExpected.
    t.SetFaceReporting(0);
    t.SetAllCellsExpected(value);
    EXPECT_EQ(t.GetVertexReporting(), 1);
    EXPECT_EQ(t.GetEdgeReporting(), 1);
    EXPECT_EQ(t.GetFaceReporting(), 1);
    EXPECT_EQ(t.GetVolumeReporting(), 0);
    int all = -7;
    t.GetAllCellsExpected(all);
    EXPECT_EQ(all, value);
  }
}

// One case: the flags given to the toolbox, then the values expected in the session parameters.
// The toolbox flags are 0 or 1, while the parameters hold 1 for on and -1 for not asked, so a flag
// of 0 arrives as -1.
struct FillRow {
  const char* name;
  int allCells;
  unsigned char vertex, edge, face, volume, noSimplif;
  int expectAll, expectVertex, expectEdge, expectFace, expectVolume, expectNoSimplif;
};
void PrintTo(const FillRow& row, std::ostream* os) { *os << row.name; }

class FillSubdParametersTest : public ::testing::TestWithParam<FillRow> {};

// Sets the toolbox's flags from the row, fills fresh session parameters and compares them field by
// field, together with the journal, the configuration and the calling operator that go along.
TEST_P(FillSubdParametersTest, TriStates) {
  ForgetOwedMembersMet();
  const FillRow& row = GetParam();
  KyrGeoFactory factory;
  KyrOrxJournalList journal;
  Data data(&journal);
  OpenToolbox t(&factory, &data.data, nullptr, nullptr);
  // Set the reportings after all-cells-expected, which switches three of them on.
  t.SetAllCellsExpected(row.allCells);
  // In the AllCellsForcesAllButVolume row these calls put the flags back to 0, so the 1s expected
  // for vertices, edges and faces must come from FillSubdParameters reading the all-cells value,
  // not from the flags.
  t.SetVertexReporting(row.vertex);
  t.SetEdgeReporting(row.edge);
  t.SetFaceReporting(row.face);
  t.SetVolumeReporting(row.volume);
  t.SetNoSimplif(row.noSimplif);
  t.SetAttributeKeyForFaceVsVolPosition(12, nullptr);
  KyrSubdParameters p;
  t.FillSubdParameters(&p);
  EXPECT_EQ(p._AllCellsExpected, row.expectAll);
  EXPECT_EQ(p._VertexReportingMode, row.expectVertex);
  // Reported vertices ask the journal of cuttings for the ends of the cut edges.
  EXPECT_EQ(p._ReportMode, row.expectVertex == 1 ? 1 : 0);
  EXPECT_EQ(p._EdgeReportingMode, row.expectEdge);
  EXPECT_EQ(p._FaceReportingMode, row.expectFace);
  EXPECT_EQ(p._VolumeReportingMode, row.expectVolume);
  EXPECT_EQ(p._NoSimplification, row.expectNoSimplif);
  EXPECT_EQ(p._AttributeKeyForFaceVsVolPosition, 12);
  EXPECT_EQ(p._Journal, &journal);
  EXPECT_EQ(p._SoftwareConfiguration, t.GetSoftwareConfiguration());
  // No caller was set, so the toolbox names itself as the calling operator.
  EXPECT_EQ(p._CallingOperator, &t);
  EXPECT_TRUE(NoOwedMemberMet());
}

// All-cells counts only when it is exactly 1. With 2, the field is filled with -1 and each
// reporting follows its own flag: edge 1 gives 1, while vertex and face 0 give -1.
INSTANTIATE_TEST_SUITE_P(
    Rows, FillSubdParametersTest,
    ::testing::Values(FillRow{"NothingSet", 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1},
                      FillRow{"OwnFlags", 0, 1, 0, 1, 1, 1, -1, 1, -1, 1, 1, 1},
                      FillRow{"AllCellsForcesAllButVolume", 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, -1, -1},
                      FillRow{"AllCellsTwoIsNotAll", 2, 0, 1, 0, 0, 0, -1, -1, 1, -1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrTopologicalOperatorTest, FillSubdParameters_CallerAndNull) {
  OpenToolbox t(&factory_, &data_, nullptr, nullptr);
  // Null parameters are accepted, and the call returns without an error.
  t.FillSubdParameters(nullptr);
  KyrTopologicalOperator caller(&factory_, &data_, nullptr, nullptr);
  // A caller that has been set takes the toolbox's own place in the parameters filled below.
  t.SetOperatorCaller(&caller);
  KyrSubdParameters p;
  t.FillSubdParameters(&p);
  EXPECT_EQ(p._CallingOperator, &caller);
  EXPECT_EQ(p._ContextForFastRun, nullptr);
  EXPECT_EQ(p._VoBContactCheck, nullptr);
  // The copy of a record keeps what the toolbox handed over.
  KyrSubdParameters copy(&p);
  EXPECT_EQ(copy._CallingOperator, &caller);
  EXPECT_EQ(copy._FaceReportingMode, 1);
  // Reset clears the pointer to null and puts the all-cells value back to -1, the same value that
  // FillSubdParameters writes when all cells are not asked.
  copy.Reset();
  EXPECT_EQ(copy._CallingOperator, nullptr);
  EXPECT_EQ(copy._AllCellsExpected, -1);
}

// A fast-run context takes part in the session only while its status is not 0 (impossible);
// a new context (status unset) takes part.
TEST_F(KyrTopologicalOperatorTest, FillSubdParameters_FastRunContextOnlyWhileItsStatusIsNotZero) {
  ForgetOwedMembersMet();
  auto* context = new KyrSubdContextForFastRunExt();
  // One context serves all the rows, so their order matters: "unset" sets no status and must run
  // first, before another row has left its own status in the context.
  const struct {
    const char* name;
    bool set;
    KyrFastRunStatus status;
    bool taken;
  } rows[] = {{"unset", false, KyrFastRunUnset, true},
              {"impossible", true, KyrFastRunImpossible, false},
              {"possible", true, KyrFastRunPossible, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.set) context->SetStatus(row.status);
    ASSERT_EQ(context->GetStatus(), row.status);
    OpenToolbox t(&factory_, &data_, nullptr, nullptr);
    t.SetSubdContextForFastRunExt(context);
    KyrSubdParameters p;
    t.FillSubdParameters(&p);
    EXPECT_EQ(p._ContextForFastRun, row.taken ? context : nullptr);
    // Detaches the context before the toolbox is destroyed; the test keeps its own reference until
    // the Release after the loop.
    t.SetSubdContextForFastRunExt(nullptr);
  }
  context->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without a creation body, each call writes its two warning lines with the caller's name, but the
// fallback body is made once and shared. The pool's live count shows one more body while the
// toolbox lives and the starting count after it.
TEST_F(KyrTopologicalOperatorTest, NoCreationBody_TwoLinesPerCallOneFallbackRemovedWithToolbox) {
  const long bodies = KyrOrxPoolStats::Live("KyrVqBody");
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrVqBody* first = nullptr;
  KyrVqBody* second = nullptr;
  {
    OpenToolbox t(&factory_, &data_, nullptr, nullptr);
    first = t.GetCreationBodyOfLastCentury("Caller1");
    second = t.GetCreationBodyOfLastCentury("Caller2");
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqBody"), bodies + 1);
  }
  const std::string text = KyrOrxOutput::GetErr().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  ASSERT_NE(first, nullptr);
  // The body went with the toolbox, so the two pointers may be compared here but not followed.
  EXPECT_EQ(first, second);
  EXPECT_EQ(text,
            "<<**SetCreationBody MUST BE specify for KyrTopologicalOperator::Caller1\n"
            "    Unexpected result or behavior may occur, PLEASE CORRECT IT \n"
            "<<**SetCreationBody MUST BE specify for KyrTopologicalOperator::Caller2\n"
            "    Unexpected result or behavior may occur, PLEASE CORRECT IT \n");
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqBody"), bodies);
}

// The toolbox is given the body's interface object; GetCreationBodyOfLastCentury answers the
// implementation behind it, whereas GetCreationBody answers the interface as it was set, null
// included.
TEST_F(KyrTopologicalOperatorTest, CreationBody_ImplementationAnsweredWithoutWarning) {
  KyrTestBrep brep(factory_);
  KyrOrxOutput::RedirectStandardToStrings(true);
  OpenToolbox t(&factory_, &data_, brep.BodyItf(), nullptr);
  EXPECT_EQ(t.GetCreationBodyOfLastCentury("Caller"), brep.Body());
  t.SetCreationBody(brep.BodyItf());
  EXPECT_EQ(t.GetCreationBody(), brep.BodyItf());
  t.SetCreationBody(nullptr);
  EXPECT_EQ(t.GetCreationBody(), nullptr);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// With neither creation body nor factory there is nothing to make a fallback from: the call writes
// its message to the error output, then ends in the internal error.
TEST_F(KyrTopologicalOperatorTest, NoFactory_FallbackIsInternalError) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  OpenToolbox t(nullptr, &data_, nullptr, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.GetCreationBodyOfLastCentury("X"); }), 0x2000du);
  const std::string text = KyrOrxOutput::GetErr().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(text.find("<<** KyrTopologicalOperator:: with No KyrGeoFactory specifies \n"),
            std::string::npos);
}

// The environment goes from closed to open and back, and a call that doesn't fit the current state
// is refused. While it is open, the engine is inside a session.
TEST_F(KyrTopologicalOperatorTest, Environment_OpenTwiceOrCloseUnopenedIsInternalError) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.CloseBooleanEnvironment(); }), 0x2000du);
  t.OpenBooleanEnvironment();
  ASSERT_NE(t.GetBooleanEnvironment(), nullptr);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.OpenBooleanEnvironment(); }), 0x2000du);
  // Closing succeeds after the refused second opening, so that refusal left the first environment
  // in place. The next close is refused again because the toolbox is back in its unopened state.
  t.CloseBooleanEnvironment();
  EXPECT_EQ(t.GetBooleanEnvironment(), nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.CloseBooleanEnvironment(); }), 0x2000du);
}

// The calls give the lists (a; b), then (b; none), so the toolbox holds a, b in the first and b in
// the second. Reading appends to what the caller's list already has: outSecond starts with a and
// ends as a, b. These lists are indexed from 1.
TEST_F(KyrTopologicalOperatorTest, InputBodies_SecondCallAppendsReadAppendsResetForgets) {
  KyrTestBrep a(factory_);
  KyrTestBrep b(factory_);
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrBody first, second, empty;
  first.Append(a.BodyItf());
  second.Append(b.BodyItf());
  t.SetInputBodies(first, second);
  t.SetInputBodies(second, empty);
  KyrListPtrKyrBody outFirst, outSecond;
  outSecond.Append(a.BodyItf());
  t.ReadInputBodies(outFirst, outSecond);
  ASSERT_EQ(outFirst.Size(), 2);
  EXPECT_EQ(outFirst[1], a.BodyItf());
  EXPECT_EQ(outFirst[2], b.BodyItf());
  ASSERT_EQ(outSecond.Size(), 2);
  EXPECT_EQ(outSecond[2], b.BodyItf());
  t.ResetInputBodies();
  KyrListPtrKyrBody again1, again2;
  t.ReadInputBodies(again1, again2);
  EXPECT_EQ(again1.Size(), 0);
  EXPECT_EQ(again2.Size(), 0);
}

TEST_F(KyrTopologicalOperatorTest, ForceActivate_NullBodyIsInternalError) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.ForceActivate(nullptr); }), 0x2000du);
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  // After activation the body is the one its own upward links refer to.
  t.ForceActivate(brep.BodyItf());
  EXPECT_EQ(brep.Body()->GetUpwardLinksBody(), brep.Body());
}

}  // namespace

namespace {

// Destroying a toolbox whose environment is still open must close the session too; otherwise the
// engine would stay inside it for whatever runs next. Setting inputs, even empty lists, leaves the
// session open until then.
TEST(KyrTopologicalOperatorLifeTest, DestroyedWithEnvironmentOpen_SessionClosed) {
  KyrGeoFactory factory;
  Data data;
  ASSERT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  {
    KyrTopologicalOperator t(&factory, &data.data, nullptr, nullptr);
    t.OpenBooleanEnvironment();
    KyrListPtrKyrBody none;
    t.SetInputBodies(none, none);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 0);
  }
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

}  // namespace
