/*
 * Follows a KyrSubdParameters record through construction, copying, assignment, reset and
 * destruction, then checks its queries on operand flags and input bodies. The record mixes plain
 * values and pointers it merely carries with an edge array it owns or borrows, shell arrays of its
 * own and a counted reference on a configuration. Ownership is observed from outside, through the
 * configuration's reference count and the live counts of the pools. Those live counts are compared
 * with a value read earlier in the same test, not with a fixed number.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

// Stand-ins for engine and model objects that the record only points to (never dereferenced).
template <class T>
T* Fake(std::uintptr_t address) {
  // The result has an identity to compare but no object behind it, so a method that read or
  // deleted through it would most likely crash the test.
  return reinterpret_cast<T*>(address);
}

int DummyCallback(KyrSubdOccurence*, KyrSubdOccurence*, KyrSubdArrayOccurenceP&,
                  KyrSubdArrayOccurenceP&, KyrSubdArrayOccurenceP&) {
  return 0;
}

void DummyReport(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*, KyrSubdOccurence*, void*) {
}

// Every field at its initial value (the single-shell sides unset).
void ExpectInitial(const KyrSubdParameters& p) {
  EXPECT_EQ(p._SoftwareConfiguration, nullptr);
  EXPECT_EQ(p._ContainerBody, nullptr);
  EXPECT_EQ(p._Journal, nullptr);
  // Some initial values are not zero: 1 here, -1 for both reporting modes and -1.0 for the gap.
  // Zeroing the record's memory would not give this state.
  EXPECT_EQ(p._JournalMode, 1);
  EXPECT_EQ(p._VertexReportingMode, -1);
  EXPECT_EQ(p._EdgeReportingMode, -1);
  EXPECT_EQ(p._OperationType, KyrSubdOperationUnset);
  EXPECT_EQ(p._MinimalGap, -1.0);
  EXPECT_EQ(p._CurrentShell, nullptr);
  EXPECT_EQ(p._GapShell, nullptr);
  EXPECT_EQ(p._GarbageCollector, nullptr);
  EXPECT_EQ(p._CurrentOccurences, nullptr);
  EXPECT_EQ(p._CreatedConfusedFaces, nullptr);
  EXPECT_EQ(p._IntersectionFound, KyrSubdBooleanFalse);
  EXPECT_EQ(p._CompatibleCallback, nullptr);
  EXPECT_EQ(p._ReportFunction, nullptr);
  EXPECT_EQ(p._Edges, nullptr);
  EXPECT_EQ(p._EdgesBorrowed, KyrSubdBooleanFalse);
  EXPECT_EQ(p._ReportOfEdges, KyrSubdBooleanFalse);
  EXPECT_EQ(p._TouchDownRecords, nullptr);
  // Both locals start at a non-null address, so the null checks below prove that the getter writes
  // to its arguments even when the sides are unset.
  KyrVqShell* first = Fake<KyrVqShell>(1);
  KyrVqShell* second = Fake<KyrVqShell>(1);
  p.GetSingleInterTopoShells(first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
}

// Gives every plain field a value other than its initial one.
void FillFields(KyrSubdParameters& p) {
  // Each value differs from the one ExpectInitial checks; the gap, for instance, goes from -1.0 to
  // 0.25. The configuration, edge array and shell sides are left out because they involve
  // ownership or a reference count, so the tests set them separately.
  p._ContainerBody = Fake<KyrVqBody>(0x100);
  p._Journal = Fake<KyrOrxJournalList>(0x200);
  p._JournalMode = -1;
  p._VertexReportingMode = 1;
  p._EdgeReportingMode = 1;
  p._OperationType = KyrSubdOperationCompatible;
  p._MinimalGap = 0.25;
  p._CurrentShell = Fake<KyrVqShell>(0x300);
  p._GapShell = Fake<KyrVqShell>(0x400);
  p._GarbageCollector = Fake<KyrSubdGarbageCollector>(0x500);
  p._CurrentOccurences = Fake<KyrSubdArrayOccurenceP>(0x600);
  p._CreatedConfusedFaces = Fake<KyrSubdArrayOccurenceP>(0x700);
  p._IntersectionFound = KyrSubdBooleanTrue;
  p._CompatibleCallback = &DummyCallback;
  p._ReportFunction = &DummyReport;
}

// Turns the outcome of a call into a number: the identifier of the KyrSubdInternalError raised, or
// 0 if nothing was raised. Other exception types pass through. Only a lambda without captures
// converts to this plain function pointer, hence the record passed as an argument.
unsigned int ErrorCodeOf(void (*call)(KyrSubdParameters&), KyrSubdParameters& p) {
  try {
    call(p);
  } catch (const KyrSubdInternalError& error) {
    return error.GetId();
  }
  return 0;
}

long LiveEdgeArrays() { return KyrOrxPoolStats::Live(KyrSubdArrayEdgeP::kPoolName); }

TEST(KyrSubdParameters, Construction_GivesEveryFieldItsInitialValue) {
  KyrSubdParameters p;
  ExpectInitial(p);
  KyrSubdParameters fromNull(static_cast<const KyrSubdParameters*>(nullptr));
  ExpectInitial(fromNull);
}

TEST(KyrSubdParameters, SetConfiguration_KeepsOneReferenceOnTheCurrentConfiguration) {
  // A new configuration starts with one reference, held by the test, so a count of 2 below means
  // one more held by the record, even after setting the same one twice.
  KyrSoftwareConfiguration* a = new KyrSoftwareConfiguration;
  KyrSoftwareConfiguration* b = new KyrSoftwareConfiguration(300);
  {
    KyrSubdParameters p;
    p.SetConfiguration(a);
    p.SetConfiguration(a);
    EXPECT_EQ(p._SoftwareConfiguration, a);
    EXPECT_EQ(a->GetRefCount(), 2u);
    p.SetConfiguration(b);
    EXPECT_EQ(a->GetRefCount(), 1u);
    EXPECT_EQ(b->GetRefCount(), 2u);
    p.SetConfiguration(nullptr);
    EXPECT_EQ(p._SoftwareConfiguration, nullptr);
    EXPECT_EQ(b->GetRefCount(), 1u);
    // Brings the count of b back to 2, so the destructor at the end of the block has a reference
    // to release.
    p.SetConfiguration(b);
  }
  EXPECT_EQ(b->GetRefCount(), 1u);  // released by the destructor
  a->Release();
  b->Release();
}

TEST(KyrSubdParameters, SetSingleInterTopoShells_NullShells_LeaveBothSidesUnset) {
  KyrSubdParameters p;
  // Two nulls must not mark the sides as set, otherwise the next call would raise.
  p.SetSingleInterTopoShells(nullptr, nullptr);
  ExpectInitial(p);
  // Both sides still unset: a restriction may follow.
  p.SetSingleInterTopoShells(Fake<KyrVqShell>(0x10), nullptr);
  KyrVqShell* first = nullptr;
  KyrVqShell* second = Fake<KyrVqShell>(1);
  p.GetSingleInterTopoShells(first, second);
  EXPECT_EQ(first, Fake<KyrVqShell>(0x10));
  EXPECT_EQ(second, nullptr);
}

// A set side cannot be overwritten; it has to be unset by a reset first. The two-sided setter
// refuses as soon as either side is set, whatever it is given, even two nulls. The one-sided
// setter looks at the first side alone, so it still works when just the second is set and leaves
// that one in place.
TEST(KyrSubdParameters, SetSingleInterTopoShells_OnASetSide_RaisesAndChangesNothing) {
  KyrSubdParameters p;
  p.SetSingleInterTopoShells(Fake<KyrVqShell>(0x10), Fake<KyrVqShell>(0x20));
  EXPECT_EQ(
      ErrorCodeOf(
          [](KyrSubdParameters& q) { q.SetSingleInterTopoShells(Fake<KyrVqShell>(0x30), nullptr); },
          p),
      0x2000du);
  EXPECT_EQ(
      ErrorCodeOf([](KyrSubdParameters& q) { q.SetSingleInterTopoShells(nullptr, nullptr); }, p),
      0x2000du);
  EXPECT_EQ(ErrorCodeOf(
                [](KyrSubdParameters& q) { q.SetSingleInterTopoShell(Fake<KyrVqShell>(0x30)); }, p),
            0x2000du);
  // The refusal must come before any write: 0x30 was offered twice, yet 0x10 and 0x20 are still
  // there.
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  p.GetSingleInterTopoShells(first, second);
  EXPECT_EQ(first, Fake<KyrVqShell>(0x10));
  EXPECT_EQ(second, Fake<KyrVqShell>(0x20));

  // Only the second side set: the two-sided form still refuses, the first-side form accepts.
  KyrSubdParameters q;
  q.SetSingleInterTopoShells(nullptr, Fake<KyrVqShell>(0x20));
  EXPECT_EQ(
      ErrorCodeOf([](KyrSubdParameters& r) { r.SetSingleInterTopoShells(nullptr, nullptr); }, q),
      0x2000du);
  q.SetSingleInterTopoShell(Fake<KyrVqShell>(0x40));
  q.GetSingleInterTopoShells(first, second);
  EXPECT_EQ(first, Fake<KyrVqShell>(0x40));
  EXPECT_EQ(second, Fake<KyrVqShell>(0x20));
}

TEST(KyrSubdParameters, ResetInterTopoShells_UnsetsBothSidesAndFreesTheArrays) {
  KyrSubdParameters p;
  const long shellArrays = KyrOrxPoolStats::Live("KyrSubdArrayVqShellP");
  p.SetSingleInterTopoShells(Fake<KyrVqShell>(0x10), Fake<KyrVqShell>(0x20));
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdArrayVqShellP"), shellArrays + 2);
  p.ResetInterTopoShells();
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdArrayVqShellP"), shellArrays);
  ExpectInitial(p);
  p.ResetInterTopoShells();  // on unset sides: nothing to do
  // The null shell is accepted without setting the first side, which is why 0x50 can follow
  // without an error.
  p.SetSingleInterTopoShell(nullptr);
  ExpectInitial(p);
  p.SetSingleInterTopoShell(Fake<KyrVqShell>(0x50));
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  p.GetSingleInterTopoShells(first, second);
  EXPECT_EQ(first, Fake<KyrVqShell>(0x50));
  EXPECT_EQ(second, nullptr);
}

TEST(KyrSubdParameters, Reset_DeletesOwnedDataAndRestoresEveryInitialValue) {
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration;
  const long edgeArrays = LiveEdgeArrays();
  KyrSubdParameters p;
  FillFields(p);
  p.SetConfiguration(config);
  p.SetSingleInterTopoShells(Fake<KyrVqShell>(0x10), Fake<KyrVqShell>(0x20));
  p._Edges = new KyrSubdArrayEdgeP;
  ASSERT_EQ(LiveEdgeArrays(), edgeArrays + 1);
  // Reset has to tell pointers apart. The edge array and shell arrays belong to the record and are
  // freed, while the made-up addresses from FillFields may only be set back to null. The
  // configuration falls from 2 references to 1, the test's own.
  p.Reset();
  ExpectInitial(p);
  EXPECT_EQ(LiveEdgeArrays(), edgeArrays);
  EXPECT_EQ(config->GetRefCount(), 1u);

  // A borrowed edge array stays with its owner.
  KyrSubdArrayEdgeP owned;
  // The array lives on the stack, so deleting it would be an error; the flag set next prevents
  // that. Reset must also clear the pointer: owned is declared after p and destroyed before it, so
  // the destructor of p must not find its address.
  p._Edges = &owned;
  p._EdgesBorrowed = KyrSubdBooleanTrue;
  p.Reset();
  ExpectInitial(p);
  config->Release();
}

TEST(KyrSubdParameters, Copy_CopiesFieldsBorrowsEdgesAndReferencesTheConfiguration) {
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration;
  KyrSubdParameters source;
  FillFields(source);
  source.SetConfiguration(config);
  source.SetSingleInterTopoShells(Fake<KyrVqShell>(0x10), Fake<KyrVqShell>(0x20));
  source._Edges = new KyrSubdArrayEdgeP;
  // Read once the source has its array, so an unchanged count at the end means the copy neither
  // added nor freed one.
  const long edgeArrays = LiveEdgeArrays();
  {
    KyrSubdParameters copy(&source);
    EXPECT_EQ(copy._SoftwareConfiguration, config);
    EXPECT_EQ(config->GetRefCount(), 3u);
    EXPECT_EQ(copy._ContainerBody, source._ContainerBody);
    EXPECT_EQ(copy._Journal, source._Journal);
    EXPECT_EQ(copy._JournalMode, -1);
    EXPECT_EQ(copy._VertexReportingMode, 1);
    EXPECT_EQ(copy._EdgeReportingMode, 1);
    EXPECT_EQ(copy._OperationType, KyrSubdOperationCompatible);
    EXPECT_EQ(copy._MinimalGap, 0.25);
    EXPECT_EQ(copy._CurrentShell, source._CurrentShell);
    EXPECT_EQ(copy._GapShell, source._GapShell);
    EXPECT_EQ(copy._GarbageCollector, source._GarbageCollector);
    EXPECT_EQ(copy._CurrentOccurences, source._CurrentOccurences);
    EXPECT_EQ(copy._CreatedConfusedFaces, source._CreatedConfusedFaces);
    EXPECT_EQ(copy._IntersectionFound, KyrSubdBooleanTrue);
    EXPECT_EQ(copy._CompatibleCallback, &DummyCallback);
    EXPECT_EQ(copy._Edges, source._Edges);
    // The copy shares the source's array and is marked as a borrower, since two owners would
    // delete it twice. The source must therefore outlive any use of the edges through the copy.
    EXPECT_EQ(copy._EdgesBorrowed, KyrSubdBooleanTrue);
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    copy.GetSingleInterTopoShells(first, second);
    EXPECT_EQ(first, Fake<KyrVqShell>(0x10));
    EXPECT_EQ(second, Fake<KyrVqShell>(0x20));
    // The copy's shell arrays are its own: dropping them leaves the source's in place.
    copy.ResetInterTopoShells();
    source.GetSingleInterTopoShells(first, second);
    EXPECT_EQ(first, Fake<KyrVqShell>(0x10));
    EXPECT_EQ(second, Fake<KyrVqShell>(0x20));
  }
  // The copy died without freeing the borrowed edge array.
  EXPECT_EQ(LiveEdgeArrays(), edgeArrays);
  EXPECT_EQ(config->GetRefCount(), 2u);

  // A source without edge array gives an owning (FALSE) flag.
  KyrSubdParameters plain;
  KyrSubdParameters plainCopy(plain);
  EXPECT_EQ(plainCopy._EdgesBorrowed, KyrSubdBooleanFalse);
  source.Reset();
  config->Release();
}

// The fields added for later steps of the engine (the tangential warning, the disconnection
// mode, the registered homogenisation and missing-vertex lists, ...) travel with a copy and an
// assignment, and a reset gives their defaults back.
TEST(KyrSubdParameters, CopyAssignAndReset_CarryTheLaterFields) {
  // Each field gets a value other than its default, so a missed one is visible; _DisconnectionMode
  // defaults to TRUE, hence FALSE here. The pointers are made-up addresses, which a copy must
  // carry and Reset must clear without deleting.
  KyrSubdParameters source;
  source._ReportFlag = 1;
  source._CurrentHomogenizationArray = Fake<KyrSubdArrayOccurenceP>(0x800);
  source._CurrentMissingList = Fake<KyrSubdArrayIntersectionVertexP>(0x900);
  source._TangentialWarning = KyrSubdBooleanTrue;
  source._DisconnectionMode = KyrSubdBooleanFalse;
  source._BestPointMode = 1;
  source._ReportOfEdges = KyrSubdBooleanTrue;
  source._TouchDownRecords = Fake<KyrSubdArrayTouchDownDataP>(0xa00);
  auto expectSource = [](const KyrSubdParameters& p) {
    EXPECT_EQ(p._ReportFlag, 1);
    EXPECT_EQ(p._CurrentHomogenizationArray, Fake<KyrSubdArrayOccurenceP>(0x800));
    EXPECT_EQ(p._CurrentMissingList, Fake<KyrSubdArrayIntersectionVertexP>(0x900));
    EXPECT_EQ(p._TangentialWarning, KyrSubdBooleanTrue);
    EXPECT_EQ(p._DisconnectionMode, KyrSubdBooleanFalse);
    EXPECT_EQ(p._BestPointMode, 1);
    EXPECT_EQ(p._ReportOfEdges, KyrSubdBooleanTrue);
    EXPECT_EQ(p._TouchDownRecords, Fake<KyrSubdArrayTouchDownDataP>(0xa00));
  };
  KyrSubdParameters copy(&source);
  expectSource(copy);
  KyrSubdParameters assigned;
  assigned = source;
  expectSource(assigned);

  assigned.Reset();
  EXPECT_EQ(assigned._ReportFlag, 0);
  EXPECT_EQ(assigned._CurrentHomogenizationArray, nullptr);
  EXPECT_EQ(assigned._CurrentMissingList, nullptr);
  EXPECT_EQ(assigned._TangentialWarning, KyrSubdBooleanFalse);
  EXPECT_EQ(assigned._DisconnectionMode, KyrSubdBooleanTrue);
  EXPECT_EQ(assigned._BestPointMode, 0);
  EXPECT_EQ(assigned._ReportOfEdges, KyrSubdBooleanFalse);
  EXPECT_EQ(assigned._TouchDownRecords, nullptr);
}

TEST(KyrSubdParameters, Assignment_FreesTargetDataThenCopies) {
  KyrSoftwareConfiguration* oldConfig = new KyrSoftwareConfiguration;
  KyrSoftwareConfiguration* newConfig = new KyrSoftwareConfiguration(200);
  KyrSubdParameters target;
  target.SetConfiguration(oldConfig);
  target._Edges = new KyrSubdArrayEdgeP;
  target.SetSingleInterTopoShell(Fake<KyrVqShell>(0x90));
  const long edgeArrays = LiveEdgeArrays();

  KyrSubdParameters source;
  FillFields(source);
  source.SetConfiguration(newConfig);
  // The target first lets go of what it held: its edge array is freed, its shell side unset, and
  // oldConfig falls from 2 references to 1. It then takes over the source's state, and newConfig
  // rises to 3: the test, the source and the target.
  target = source;
  EXPECT_EQ(LiveEdgeArrays(), edgeArrays - 1);  // the target's own edge array is freed
  EXPECT_EQ(oldConfig->GetRefCount(), 1u);
  EXPECT_EQ(newConfig->GetRefCount(), 3u);
  EXPECT_EQ(target._SoftwareConfiguration, newConfig);
  EXPECT_EQ(target._OperationType, KyrSubdOperationCompatible);
  EXPECT_EQ(target._Edges, nullptr);
  EXPECT_EQ(target._EdgesBorrowed, KyrSubdBooleanFalse);
  KyrVqShell* first = Fake<KyrVqShell>(1);
  KyrVqShell* second = Fake<KyrVqShell>(1);
  target.GetSingleInterTopoShells(first, second);
  EXPECT_EQ(first, nullptr);  // the source had no restriction
  EXPECT_EQ(second, nullptr);

  KyrSubdParameters& self = target;
  // Assignment empties its target before copying. On the same object that would wipe the fields
  // about to be read, so self-assignment must leave the configuration and its count untouched.
  target = self;
  EXPECT_EQ(target._SoftwareConfiguration, newConfig);
  EXPECT_EQ(newConfig->GetRefCount(), 3u);
  target.Reset();
  source.Reset();
  oldConfig->Release();
  newConfig->Release();
}

TEST(KyrSubdParameters, Destruction_FreesOwnedEdgesAndReleasesTheConfiguration) {
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration;
  const long edgeArrays = LiveEdgeArrays();
  const long shellArrays = KyrOrxPoolStats::Live("KyrSubdArrayVqShellP");
  {
    KyrSubdParameters p;
    p.SetConfiguration(config);
    p._Edges = new KyrSubdArrayEdgeP;
    p.SetSingleInterTopoShells(Fake<KyrVqShell>(0x10), Fake<KyrVqShell>(0x20));
  }
  EXPECT_EQ(LiveEdgeArrays(), edgeArrays);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdArrayVqShellP"), shellArrays);
  EXPECT_EQ(config->GetRefCount(), 1u);
  config->Release();
}

TEST(KyrSubdParameters, HeapRecords_ComeFromTheTempPool) {
  const long live = KyrOrxPoolStats::Live("KyrSubdParameters");
  KyrSubdParameters* p = new KyrSubdParameters;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdParameters"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubdParameters"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdParameters"), 3);
  delete p;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdParameters"), live);
  // Makes the next allocation fail. The new expression then yields null instead of throwing, and
  // no constructor runs, so code that creates records on the heap has to test the pointer.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(new KyrSubdParameters, nullptr);
}

}  // namespace

// The operand flags come from the filtering tools: 0 without tools or for an operand other than
// 1 or 2; tools whose contact faces were set on neither body answer FALSE for both operands.
TEST(KyrSubdParameters, GetOperandFlag_ZeroWithoutToolsOrForAnotherOperand) {
  KyrSubdParameters parameters;
  for (int operand : {0, 1, 2, 3}) EXPECT_EQ(parameters.GetOperandFlag(operand), 0) << operand;
  KyrIntersectFilteringTools tools;
  // The tools are declared after the record and destroyed before it, so the pointer is cleared at
  // the end of the test.
  parameters._FilteringTools = &tools;
  ForgetOwedMembersMet();
  for (int operand : {0, 3}) EXPECT_EQ(parameters.GetOperandFlag(operand), 0) << operand;
  for (int operand : {1, 2})
    EXPECT_EQ(parameters.GetOperandFlag(operand), KyrSubdBooleanFalse) << operand;
  EXPECT_TRUE(NoOwedMemberMet());
  parameters._FilteringTools = nullptr;
}

// The input body of a cell is read from the calling operator's inputs: its copy-mode bodies,
// then its no-copy-mode ones, the last body holding the cell answering.
class KyrSubdParametersInputBodies : public ::testing::Test {
 protected:
  // The three unit boxes stand apart along x, at 0 to 1, 2 to 3 and 4 to 5. The first two become
  // inputs, one per mode; the third is never added and supplies a cell that no input holds.
  void SetUp() override {
    ForgetOwedMembersMet();
    copied_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    shared_ = second_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
    other_ = third_.MakeClosedBox(KyrMathPoint(4, 0, 0), KyrMathPoint(5, 1, 1));
    operator_.AddInputBody(first_.BodyItf(), KyrTopCheckJournalType_CopyMode);
    operator_.AddInputBody(second_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
    parameters_._CallingOperator = &operator_;
  }
  void TearDown() override { parameters_._CallingOperator = nullptr; }
  static KyrCell* CellOf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

  // Declaration order matters: the test bodies are built with factory_ and the operator with
  // data_, so those two must come before their users and are destroyed after them.
  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_}, second_{factory_}, third_{factory_};
  KyrTestBrep::Solid copied_, shared_, other_;
  KyrTopData data_;
  KyrTopOperator operator_{"KyrSubdParametersInputBodies", data_};
  KyrSubdParameters parameters_;
};

// The cases cover both input lists, faces and a volume as the cell, and a cell outside the inputs,
// for which the answer is null, not an error.
TEST_F(KyrSubdParametersInputBodies, AnswersTheInputThatHoldsTheCell) {
  struct Case {
    const char* what;
    KyrCell* cell;
    KyrBody* expected;
  } cases[] = {
      {"face of the copy-mode input", CellOf(copied_.faces[2]), first_.BodyItf()},
      {"face of the no-copy-mode input", CellOf(shared_.faces[5]), second_.BodyItf()},
      {"volume of the no-copy-mode input", static_cast<KyrCell*>(shared_.volumes[0]->GetInterface()),
       second_.BodyItf()},
      {"face of a body that is no input", CellOf(other_.faces[0]), nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KyrSubdParameters::RetrieveInputBodies(&parameters_, c.cell), c.expected) << c.what;
  EXPECT_TRUE(NoOwedMemberMet());
}

// Takes away in turn each thing the lookup needs, with a cell that the copy-mode input would
// otherwise answer for. The method is static and receives the record as a pointer, so even the
// record may be null.
TEST_F(KyrSubdParametersInputBodies, NullWithoutParametersCellOrCallingOperator) {
  KyrCell* cell = CellOf(copied_.faces[0]);
  EXPECT_EQ(KyrSubdParameters::RetrieveInputBodies(nullptr, cell), nullptr);
  EXPECT_EQ(KyrSubdParameters::RetrieveInputBodies(&parameters_, nullptr), nullptr);
  parameters_._CallingOperator = nullptr;
  EXPECT_EQ(KyrSubdParameters::RetrieveInputBodies(&parameters_, cell), nullptr);
}
