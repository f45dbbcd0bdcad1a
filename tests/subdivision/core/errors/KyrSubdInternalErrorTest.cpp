// The engine internal errors: the thrower, the class tables, the kind test, pooled clones and
// the references held by the two errors with fields.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubd3DContourIntError.h"
#include "KyrSubdBarIntError.h"
#include "KyrSubdC3BSIntError.h"
#include "KyrSubdCBSIntError.h"
#include "KyrSubdCheckIntError.h"
#include "KyrSubdContourIntError.h"
#include "KyrSubdCuttingIntError.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdErrors.h"
#include "KyrSubdFSSeparatedByECIntError.h"
#include "KyrSubdGraphIntError.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectGeometryIntError.h"
#include "KyrSubdIntersectTopologyIntError.h"
#include "KyrSubdPathIntError.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrSubdReportIntError.h"
#include "KyrSubdReportMissingIntError.h"
#include "KyrSubdVolumeSeparatedBySkinIntError.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShellInterTopoIntError.h"

namespace {

// One error class: its name, a maker of an error with a code, and its number of codes.
struct ErrorClass {
  const char* name;
  // Hands over a raw owning pointer. The tests put it straight into a unique_ptr, so a new use of
  // this maker must also take ownership.
  std::function<KyrSubdInternalError*(unsigned int)> make;
  // Codes run without gaps from 0x20001, so the last valid one is 0x20000 + codes. For the path
  // error, 14 codes end at 0x2000e, and 0x2000f already has no descriptor.
  unsigned int codes;
};

// GoogleTest finds this overload by argument lookup when it prints a parameter. Without it a
// failure would show the bytes of the struct instead of the class name.
void PrintTo(const ErrorClass& row, std::ostream* os) { *os << row.name; }

// Binds a class to its row at compile time. E must derive from KyrSubdInternalError and be
// constructible from a code alone, or the instantiation does not compile.
template <class E>
ErrorClass Row(const char* name, unsigned int codes) {
  // The lambda states its return type so that the new E converts to the common base pointer, which
  // lets rows of different classes share one function type.
  return {name, [](unsigned int code) -> KyrSubdInternalError* { return new E(code); }, codes};
}

// Adding a class here runs the three parameterized tests below on it. The string has to match what
// IsA and ClassName answer and the name under which the class pool counts its blocks. It is also
// the suffix of the test names, so it must be unique and made of letters, digits and underscores.
const ErrorClass kErrorClasses[] = {
    Row<KyrSubdInternalError>("KyrSubdInternalError", 17),
    Row<KyrVqShellInterTopoIntError>("KyrVqShellInterTopoIntError", 3),
    Row<KyrSubd3DContourIntError>("KyrSubd3DContourIntError", 3),
    Row<KyrSubdBarIntError>("KyrSubdBarIntError", 7),
    Row<KyrSubdC3BSIntError>("KyrSubdC3BSIntError", 8),
    Row<KyrSubdCBSIntError>("KyrSubdCBSIntError", 11),
    Row<KyrSubdCheckIntError>("KyrSubdCheckIntError", 10),
    Row<KyrSubdContourIntError>("KyrSubdContourIntError", 4),
    Row<KyrSubdCuttingIntError>("KyrSubdCuttingIntError", 7),
    Row<KyrSubdDisconnectIntError>("KyrSubdDisconnectIntError", 6),
    Row<KyrSubdFSSeparatedByECIntError>("KyrSubdFSSeparatedByECIntError", 1),
    Row<KyrSubdGraphIntError>("KyrSubdGraphIntError", 8),
    Row<KyrSubdImportGraphIntError>("KyrSubdImportGraphIntError", 5),
    Row<KyrSubdIntersectGeometryIntError>("KyrSubdIntersectGeometryIntError", 1),
    Row<KyrSubdIntersectTopologyIntError>("KyrSubdIntersectTopologyIntError", 3),
    Row<KyrSubdPathIntError>("KyrSubdPathIntError", 14),
    Row<KyrSubdPropagatePositionIntError>("KyrSubdPropagatePositionIntError", 8),
    Row<KyrSubdReportIntError>("KyrSubdReportIntError", 4),
    Row<KyrSubdReportMissingIntError>("KyrSubdReportMissingIntError", 1),
    Row<KyrSubdVolumeSeparatedBySkinIntError>("KyrSubdVolumeSeparatedBySkinIntError", 1),
};

class KyrSubdErrorClassTest : public ::testing::TestWithParam<ErrorClass> {};

// Checks the row's code count against the class's own table, then walks that table. Adding or
// removing a code in a class therefore means changing its number in kErrorClasses too.
TEST_P(KyrSubdErrorClassTest, Table_NumbersItsCodesFrom0x20001WithDistinctKeys) {
  std::unique_ptr<KyrSubdInternalError> error(GetParam().make(0x20001));
  ASSERT_NE(error, nullptr);
  // Both are filled by GetErrorTable. The start values 0 and null make a call that sets nothing
  // fail on the asserts below instead of reading a stray pointer.
  unsigned int count = 0;
  const KyrErrDsc* table = nullptr;
  error->GetErrorTable(&count, &table);
  // Fatal on purpose, like the null check after it: the loop trusts both count and table when it
  // indexes.
  ASSERT_EQ(count, GetParam().codes);
  ASSERT_NE(table, nullptr);
  std::set<std::string> keys;
  for (unsigned int i = 0; i < count; ++i) {
    // Ties position to code: entry 0 is 0x20001, entry 1 is 0x20002, and with 3 codes the last is
    // 0x20003. An entry inserted in the middle without renumbering fails here.
    EXPECT_EQ(table[i].code, 0x20001u + i) << i;
    // The second member returned by insert is false when the key is already in the set, so a
    // repeated key is reported by name.
    EXPECT_TRUE(keys.insert(table[i].key).second) << table[i].key;
    // Wrapping in std::string compares the characters. Comparing the bare pointer with "" would
    // compare addresses and prove nothing.
    EXPECT_NE(std::string(table[i].message), "");
    EXPECT_NE(std::string(table[i].explanation), "");
  }
  // A code-only error takes the key of its code as message identifier.
  EXPECT_EQ(error->GetMessageId(), table[0].key);
  // This catalog is what an error has when no text was given to its constructor; the
  // three-argument constructor replaces it.
  EXPECT_EQ(error->GetCatalog(), "KyrTopologicalObjects");
}

TEST_P(KyrSubdErrorClassTest, Identity_IsItsClassAndAKindOfItsAncestors) {
  std::unique_ptr<KyrSubdInternalError> error(GetParam().make(0x20001));
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error->IsA(), GetParam().name);
  EXPECT_STREQ(error->ClassName(), GetParam().name);
  // In the KyrSubdInternalError row the first two names are the same, so that row simply asks one
  // question twice.
  for (const char* ancestor :
       {GetParam().name, "KyrSubdInternalError", "KyrInternalError", "KyrError"})
    EXPECT_TRUE(error->IsAKindOf(ancestor)) << ancestor;
  EXPECT_FALSE(error->IsAKindOf("KyrInputError"));
  // A null name has to be answered with false, not dereferenced.
  EXPECT_FALSE(error->IsAKindOf(nullptr));
  // Two calls must give one and the same object, so meta objects can be compared by address.
  EXPECT_EQ(error->GetMetaObject(), error->GetMetaObject());
  EXPECT_EQ(error->Self(), error.get());
}

TEST_P(KyrSubdErrorClassTest, Clone_ComesFromTheClassPoolWithClassAndCode) {
  const char* name = GetParam().name;
  std::unique_ptr<KyrSubdInternalError> error(GetParam().make(0x20001));
  ASSERT_NE(error, nullptr);
  error->Setup("somewhere.cpp", 42);
  // Read after the original exists, so the later difference of one is the clone alone, whatever
  // other blocks of this class are still in use.
  const long live = KyrOrxPoolStats::Live(name);
  std::unique_ptr<KyrError> clone(error->CloneSelf());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live(name), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family(name), "kyrorxPoolTEMP");
  EXPECT_EQ(KyrOrxPoolStats::BlockCount(name), 20);
  // CloneSelf answers a plain KyrError pointer. The cast shows that the clone kept its dynamic
  // type and gives access to the engine class's interface.
  auto* typed = dynamic_cast<KyrSubdInternalError*>(clone.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_STREQ(typed->IsA(), name);
  EXPECT_EQ(typed->GetId(), 0x20001u);
  // The clone has to be destroyed before the count is read again: deleting it through the KyrError
  // pointer must give the block back to the pool of its real class.
  clone.reset();
  EXPECT_EQ(KyrOrxPoolStats::Live(name), live);

  // Arms one failure for the next pool allocation, so no other pooled object may be made between
  // this line and the clone. The failing clone must come back as null rather than as an exception.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(error->CloneSelf(), nullptr);
}

// The generator turns the class name into the test's suffix, so a failure names the class instead
// of an index.
INSTANTIATE_TEST_SUITE_P(AllClasses, KyrSubdErrorClassTest, ::testing::ValuesIn(kErrorClasses),
                         [](const auto& info) { return std::string(info.param.name); });

// A path error is a kind of its own class and its ancestors, not of a sibling class.
TEST(KyrSubdInternalErrorTest, PathError_IsNoKindOfTheBarError) {
  KyrSubdPathIntError error(0x20001);
  for (const char* ancestor :
       {"KyrSubdPathIntError", "KyrSubdInternalError", "KyrInternalError", "KyrError"}) {
    EXPECT_TRUE(error.IsAKindOf(ancestor)) << ancestor;
  }
  // KyrSubdBarIntError shares the base class with the path error but is not on its ancestor line,
  // so a kind test that only looked for a common base would fail here.
  EXPECT_FALSE(error.IsAKindOf("KyrSubdBarIntError"));
}

TEST(KyrSubdInternalErrorTest, BlockThrow_WithoutCodeRaisesAbort) {
  try {
    KyrSubdBlockThrowInternalError();
    // Reached only if the thrower returns. FAIL records the failure and leaves the test by a
    // return, so the handler below is not entered.
    FAIL() << "no throw";
  } catch (const KyrSubdInternalError& error) {
    // The call without argument stands for code 0x2000d. Since 0x2000d - 0x20001 = 12, its texts
    // are entry 12, the thirteenth, of the KyrSubdInternalError table.
    EXPECT_EQ(error.GetId(), 0x2000du);
    ASSERT_NE(error.GetDescriptor(), nullptr);
    EXPECT_STREQ(error.GetDescriptor()->key, "Abort");
    EXPECT_STREQ(error.GetDescriptor()->message, "Impossible situation");
    EXPECT_STREQ(error.GetDescriptor()->explanation,
                 "Maximum Severity Error occurs : requests exit.");
    EXPECT_STREQ(error.IsA(), "KyrSubdInternalError");
    EXPECT_NE(error.GetSourceFile(), nullptr);
  }
}

TEST(KyrSubdInternalErrorTest, BlockThrow_WithCodeIsCaughtAsPlatformInternalError) {
  try {
    KyrSubdBlockThrowInternalError(0x20002);
    FAIL() << "no throw";
  } catch (const KyrInternalError& error) {
    // The handler names the platform base class, so this cast shows that the object arrived whole
    // and was not cut down to its base on the way.
    auto* engine = dynamic_cast<const KyrSubdInternalError*>(&error);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetId(), 0x20002u);
    EXPECT_EQ(error.GetMessageId(), "VirtualMethodCallIllegal");
  }
}

TEST(KyrSubdInternalErrorTest, Descriptor_GivesTheClassesOwnTexts) {
  // Owns its error, which makes a case movable but not copyable. The loop below must therefore go
  // through the array by reference.
  struct Case {
    std::unique_ptr<KyrSubdInternalError> error;
    const char* key;
    const char* message;
  };
  // The same number means different things in different classes: 0x20004 is Impasse for the import
  // graph error and InvalidMaxNumber for the CBS error. A descriptor must be looked up in the
  // table of the object's own class.
  Case cases[] = {
      {std::make_unique<KyrSubdInternalError>(0x20010), "UndetectedConfusion",
       "Undetected confusion"},
      {std::make_unique<KyrSubdPathIntError>(0x2000d), "Empty", "Empty Path"},
      {std::make_unique<KyrSubdImportGraphIntError>(0x20004), "Impasse", "Impasse Encountered"},
      {std::make_unique<KyrSubdPropagatePositionIntError>(0x20006), "Incompatible",
       "Incompatible Positions Detected"},
      {std::make_unique<KyrSubdCBSIntError>(0x20004), "InvalidMaxNumber",
       "Invalid number of max contours"},
  };
  for (const Case& c : cases) {
    const KyrErrDsc* descriptor = c.error->GetDescriptor();
    ASSERT_NE(descriptor, nullptr) << c.key;
    EXPECT_STREQ(descriptor->key, c.key);
    EXPECT_STREQ(descriptor->message, c.message);
  }
  // One past the end of the path table: 14 codes from 0x20001 end at 0x2000e. An unknown code is
  // no error in itself; it gives a null descriptor and an empty message identifier, so callers of
  // GetDescriptor must check for null.
  EXPECT_EQ(KyrSubdPathIntError(0x2000f).GetDescriptor(), nullptr);
  EXPECT_EQ(KyrSubdPathIntError(0x2000f).GetMessageId(), "");
}

TEST(KyrSubdInternalErrorTest, TextConstructor_PassesItsTextsToTheBase) {
  // Given texts win over the class table: 0x20002 has a key of its own there, yet the message
  // identifier is the one passed in.
  KyrSubdBarIntError error(0x20002, "SomeMessage", "SomeCatalog");
  EXPECT_EQ(error.GetId(), 0x20002u);
  EXPECT_EQ(error.GetMessageId(), "SomeMessage");
  EXPECT_EQ(error.GetCatalog(), "SomeCatalog");
  // Null texts become empty strings. Although 0x20002 is a valid code of this class, the
  // identifier does not fall back to the key of the table.
  KyrSubdBarIntError nulls(0x20002, nullptr, nullptr);
  EXPECT_EQ(nulls.GetMessageId(), "");
  EXPECT_EQ(KyrSubdBarIntError::CreateItself(), nullptr);
}

// A face and a body in a factory, with their reference counts at the start.
class KyrSubdImportGraphIntErrorTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps GoogleTest from running the test body, so the tests can use the
  // three objects without checking them again.
  void SetUp() override {
    face_ = static_cast<KyrVqFace*>(KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx));
    body_ = static_cast<KyrVqBody*>(KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx));
    other_ = static_cast<KyrVqBody*>(KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx));
    ASSERT_NE(face_, nullptr);
    ASSERT_NE(body_, nullptr);
    ASSERT_NE(other_, nullptr);
    // The counts are taken as they stand rather than assumed to be a fixed number, and the tests
    // check differences from them. They must be read after the null checks, since each read goes
    // through the pointer.
    faceRefs_ = face_->GetRefCount();
    bodyRefs_ = body_->GetRefCount();
    otherRefs_ = other_->GetRefCount();
  }
  // Holds only once the errors of a test are destroyed, which is why the tests build them in an
  // inner block or a try block and call this after it.
  void ExpectCountsAsAtStart() {
    EXPECT_EQ(face_->GetRefCount(), faceRefs_);
    EXPECT_EQ(body_->GetRefCount(), bodyRefs_);
    EXPECT_EQ(other_->GetRefCount(), otherRefs_);
  }

  // The objects are made in this factory, and the fixture keeps plain pointers to them without
  // adding or releasing references of its own.
  KyrGeoFactory factory_;
  KyrVqFace* face_ = nullptr;
  KyrVqBody* body_ = nullptr;
  KyrVqBody* other_ = nullptr;
  unsigned long faceRefs_ = 0, bodyRefs_ = 0, otherRefs_ = 0;
};

TEST_F(KyrSubdImportGraphIntErrorTest, Fields_HoldOneReferenceEach) {
  {
    // The face comes in through the constructor and the edges body through the setter; both ways
    // must take a reference.
    KyrSubdImportGraphIntError error(0x20004, face_);
    error.SetCuttingEdges(body_);
    EXPECT_EQ(error.GetNotDisconnectableFace(), face_);
    EXPECT_EQ(error.GetCuttingEdges(), body_);
    EXPECT_EQ(face_->GetRefCount(), faceRefs_ + 1);
    EXPECT_EQ(body_->GetRefCount(), bodyRefs_ + 1);
    // Replacing a body gives back the old reference and takes a new one: body_ returns to its
    // start count while other_ goes up by one.
    error.SetCuttingEdges(other_);
    EXPECT_EQ(body_->GetRefCount(), bodyRefs_);
    EXPECT_EQ(other_->GetRefCount(), otherRefs_ + 1);
    // Passing null is the way to empty the field, and it has to release what was held.
    error.SetCuttingEdges(nullptr);
    EXPECT_EQ(error.GetCuttingEdges(), nullptr);
    EXPECT_EQ(other_->GetRefCount(), otherRefs_);
  }
  ExpectCountsAsAtStart();
}

TEST_F(KyrSubdImportGraphIntErrorTest, CopyAndAssignment_LeaveCountsAsTheyWere) {
  {
    KyrSubdImportGraphIntError error(0x20004, face_);
    error.SetCuttingEdges(body_);
    error.Setup("file.cpp", 7);
    // The copy takes references of its own. Sharing them without counting would release the face
    // twice when error and copy are destroyed.
    KyrSubdImportGraphIntError copy(error);
    EXPECT_EQ(copy.GetId(), 0x20004u);
    EXPECT_EQ(copy.GetSourceFile(), nullptr);  // built from the code alone
    EXPECT_EQ(copy.GetNotDisconnectableFace(), face_);
    EXPECT_EQ(copy.GetCuttingEdges(), body_);
    EXPECT_EQ(face_->GetRefCount(), faceRefs_ + 2);

    // Starts with another code and another body, so the assignment has something to overwrite and
    // something to release.
    KyrSubdImportGraphIntError target(0x20001);
    target.SetCuttingEdges(other_);
    target = error;
    EXPECT_EQ(target.GetId(), 0x20004u);
    EXPECT_EQ(target.GetCuttingEdges(), body_);
    EXPECT_EQ(other_->GetRefCount(), otherRefs_);
    // Self-assignment is the risky case: releasing the old body before taking the new one could
    // drop the very object about to be kept. Code, field and count must come out unchanged.
    target = target;
    EXPECT_EQ(target.GetCuttingEdges(), body_);
    // Three holders at this point: error, copy and target. A self-assignment that took or lost a
    // reference would give 4 or 2.
    EXPECT_EQ(body_->GetRefCount(), bodyRefs_ + 3);

    // A clone counts like a copy, so the face now has four holders: error, copy, target and clone.
    // All four go at the end of the block.
    std::unique_ptr<KyrError> clone(error.CloneSelf());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(face_->GetRefCount(), faceRefs_ + 4);
  }
  ExpectCountsAsAtStart();
}

TEST_F(KyrSubdImportGraphIntErrorTest, Throw_KeepsTheFieldsAndBalancesTheCounts) {
  try {
    KyrSubdImportGraphIntError error(0x20004, face_);
    error.SetCuttingEdges(body_);
    // The local error is destroyed while the stack unwinds, so the object that is thrown needs its
    // own references to the face and the body.
    KYR_THROW(error);
  } catch (const KyrSubdInternalError& caught) {
    // Caught by the base reference, yet still an import graph error: the throw must keep the
    // derived class, or the fields would be lost.
    auto* typed = dynamic_cast<const KyrSubdImportGraphIntError*>(&caught);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetNotDisconnectableFace(), face_);
  }
  // The caught object is gone once its handler ends, so no reference taken on the way of the throw
  // may remain.
  ExpectCountsAsAtStart();
}

TEST(KyrSubdPropagatePositionIntErrorTest, CodeOnly_HoldsNoBodies) {
  KyrSubdPropagatePositionIntError error(0x20006);
  EXPECT_EQ(error.GetInAndOutEdgesBody(), nullptr);
  EXPECT_EQ(error.GetSingleSignatureEdgesBody(), nullptr);
  // Copying and assigning must cope with null fields, where there is nothing to take a reference
  // on.
  KyrSubdPropagatePositionIntError copy(error);
  EXPECT_EQ(copy.GetId(), 0x20006u);
  EXPECT_EQ(copy.GetInAndOutEdgesBody(), nullptr);
  copy = error;
  EXPECT_EQ(copy.GetSingleSignatureEdgesBody(), nullptr);
}

TEST(KyrSubdErrorsTest, PartialSweepFilter_ShowsImpasseAndIncompatibleOnly) {
  KyrGeoFactory factory;
  EXPECT_EQ(KyrSubdErrors::CreateVisuErrorWithPartialSweepFilter(&factory, nullptr), nullptr);
  // The right class with a neighbouring code: 0x20003 is filtered out while 0x20004 of the same
  // class is shown further down.
  KyrSubdImportGraphIntError untreated(0x20003);
  EXPECT_EQ(KyrSubdErrors::CreateVisuErrorWithPartialSweepFilter(&factory, &untreated), nullptr);
  KyrSubdPropagatePositionIntError notClosed(0x20007);
  EXPECT_EQ(KyrSubdErrors::CreateVisuErrorWithPartialSweepFilter(&factory, &notClosed), nullptr);
  // The same number 0x20004 as the impasse but in the generic class. The filter has to test class
  // and code together, not the code alone.
  KyrSubdInternalError generic(0x20004);
  EXPECT_EQ(KyrSubdErrors::CreateVisuErrorWithPartialSweepFilter(&factory, &generic), nullptr);

  KyrSubdImportGraphIntError impasse(0x20004);
  KyrSubdPropagatePositionIntError incompatible(0x20006);
  // The casts give both list elements one type; without them the braces hold two unrelated pointer
  // types and the loop does not compile.
  for (KyrSubdInternalError* shown : {static_cast<KyrSubdInternalError*>(&impasse),
                                      static_cast<KyrSubdInternalError*>(&incompatible)}) {
    std::unique_ptr<KyrTopOpInError> visible(
        KyrSubdErrors::CreateVisuErrorWithPartialSweepFilter(&factory, shown));
    ASSERT_NE(visible, nullptr) << shown->IsA();
    EXPECT_EQ(visible->GetMessageId(), "TopObInBoolIncompleteCut_ERR_4503") << shown->IsA();
    EXPECT_EQ(visible->GetCatalog(), "KyrTopologicalObjects") << shown->IsA();
    // Must stop the test if it fails, because the next line reads entry 1. The list counts from 1,
    // so with one diagnosis the valid index is 1, not 0.
    ASSERT_EQ(visible->GetDiagnosisCount(), 1) << shown->IsA();
    const KyrOrxDiagnosis* diagnosis = visible->GetDiagnosisList()[1];
    EXPECT_EQ(diagnosis->GetMessageId(), "TopObInBoolIncompleteCut_ERR_4503");
    EXPECT_EQ(diagnosis->GetCatalog(), "KyrTopologicalObjects");
    EXPECT_EQ(diagnosis->GetErrorId(), 4503);
    // An impasse or incompatibility without bodies still gives its message; only the located part
    // of the diagnosis is missing.
    EXPECT_TRUE(diagnosis->IsEmpty()) << shown->IsA();  // neither error holds a body
  }
}

// The located bodies of a visible import-graph error: the cutting edges first, then a new body
// of the factory whose one shell holds the face.
TEST_F(KyrSubdImportGraphIntErrorTest, Impasse_LocatesTheCuttingEdgesAndABodyOfTheFace) {
  {
    KyrSubdImportGraphIntError error(0x20004, face_);
    error.SetCuttingEdges(body_);
    std::unique_ptr<KyrTopOpInError> visible(
        KyrSubdErrors::CreateVisuErrorWithPartialSweepFilter(&factory_, &error));
    ASSERT_NE(visible, nullptr);
    ASSERT_EQ(visible->GetDiagnosisCount(), 1);
    // Filled by the call below. The inputs list is needed for the call but is not checked here.
    KyrListPtrKyrBody locations, inputs, contexts;
    visible->GetDiagnosisList()[1]->GetLocationWithInputBodies(locations, inputs, contexts);
    ASSERT_EQ(locations.Size(), 2);
    EXPECT_EQ(contexts.Size(), 0);
    // The error was given the implementation object, while the diagnosis lists interface objects,
    // so the comparison goes through GetInterface.
    EXPECT_EQ(locations[1], static_cast<KyrBody*>(body_->GetInterface()));
    KyrBody* shown = locations[2];
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, static_cast<KyrBody*>(body_->GetInterface()));
    ASSERT_EQ(shown->GetNbDomains(), 1);
    short location = 0;
    KyrDomain* shell = shown->GetDomain(1, &location);
    EXPECT_EQ(location, 3);
    KyrVqDomain* vqShell = KyrOrxTopologyImpl::GetImplementVqDomain(shell);
    ASSERT_NE(vqShell, nullptr);
    EXPECT_EQ(vqShell->GetDimension(), 2);
    short orientation = 0;
    // Cell 1 is the first of the shell, and it must be the very face of the error, not a duplicate
    // of it.
    EXPECT_EQ(vqShell->GetCell(1, &orientation), static_cast<KyrCell*>(face_->GetInterface()));
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(body_->GetRefCount(), bodyRefs_ + 2);  // the error's and the diagnosis's
  }
  // The body made to show the face stays in the factory and its shell keeps the face.
  EXPECT_EQ(body_->GetRefCount(), bodyRefs_);
  // The error's own reference is gone and the shell's remains, which is why this test cannot end
  // with ExpectCountsAsAtStart.
  EXPECT_EQ(face_->GetRefCount(), faceRefs_ + 1);
}

// Without face only the cutting edges are located, and no factory is needed; with a face a
// factory must be given.
TEST_F(KyrSubdImportGraphIntErrorTest, CreateVisuError_NeedsAFactoryOnlyForAFace) {
  {
    KyrSubdImportGraphIntError edgesOnly(0x20004);
    edgesOnly.SetCuttingEdges(body_);
    std::unique_ptr<KyrTopOpInError> visible(
        KyrSubdErrors::CreateVisuError(nullptr, "TopObInBoolIncompleteSplit_ERR_4500", &edgesOnly));
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->GetMessageId(), "TopObInBoolIncompleteSplit_ERR_4500");
    KyrListPtrKyrBody locations, inputs, contexts;
    visible->GetDiagnosisList()[1]->GetLocationWithInputBodies(locations, inputs, contexts);
    ASSERT_EQ(locations.Size(), 1);
    EXPECT_EQ(locations[1], static_cast<KyrBody*>(body_->GetInterface()));

    KyrSubdImportGraphIntError withFace(0x20004, face_);
    try {
      // The result is not kept, since this call must throw: showing the face means making a body,
      // and that needs a factory.
      KyrSubdErrors::CreateVisuError(nullptr, "TopObInBoolIncompleteCut_ERR_4503", &withFace);
      // ADD_FAILURE lets the test go on, so the reference counts are still checked after the
      // block.
      ADD_FAILURE() << "no error without factory";
    } catch (const KyrSubdInternalError& caught) {
      EXPECT_EQ(caught.GetId(), 0x2000du);
    }
  }
  // Also covers the refused call: giving up halfway must not leave a reference on the face or on
  // the edges body.
  ExpectCountsAsAtStart();
}

TEST(KyrSubdErrorsTest, CreateVisuError_RefusesANullError) {
  KyrGeoFactory factory;
  // Two overloads are tried: form 0 passes a factory, form 1 leaves it out. Both must refuse a
  // null error with code 0x2000d.
  for (int form = 0; form < 2; ++form) {
    try {
      if (form == 0)
        KyrSubdErrors::CreateVisuError(&factory, "TopObInBoolIncompleteCut_ERR_4503", nullptr);
      else
        KyrSubdErrors::CreateVisuError("TopObInBoolIncompleteCut_ERR_4503", nullptr);
      ADD_FAILURE() << form;
    } catch (const KyrSubdInternalError& error) {
      EXPECT_EQ(error.GetId(), 0x2000du) << form;
    }
  }
}

// The engine's common exit names the place that met the impossible state, not itself: the
// file and line of the caller, for the generic code and for a given one.
TEST(KyrSubdBlockThrowInternalError, CarriesTheCodeAndTheCallersFileAndLine) {
  // Inside this test the name hides the Row function template that builds the class table.
  struct Row {
    const char* name;
    unsigned int code;
    std::function<void()> thrower;
  };
  // Written by the lambdas when they run, so both must be declared before the rows and captured by
  // reference.
  int lineGeneric = 0;
  int lineGiven = 0;
  const Row rows[] = {
      {"generic", 0x2000d,
       [&] {
         lineGeneric = __LINE__ + 1;
         KyrSubdBlockThrowInternalError();
       }},
      {"given code", 0x20002,
       [&] {
         // Bound to the call below in the same way as in the generic row; keep the two lines
         // together.
         lineGiven = __LINE__ + 1;
         KyrSubdBlockThrowInternalError(0x20002);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      row.thrower();
      ADD_FAILURE() << "nothing thrown";
    } catch (const KyrSubdInternalError& error) {
      EXPECT_EQ(error.GetId(), row.code);
      ASSERT_NE(error.GetSourceFile(), nullptr);
      // Searches for the file name instead of comparing the whole text, because the recorded path
      // may carry directories that depend on how the build names its sources.
      EXPECT_NE(std::string(error.GetSourceFile()).find("KyrSubdInternalErrorTest.cpp"),
                std::string::npos)
          << error.GetSourceFile();
      // The code tells which lambda ran, so the rows need different codes. The line variable is
      // already set here, because the lambda assigns it before it throws.
      EXPECT_EQ(error.GetSourceLine(), row.code == 0x2000d ? lineGeneric : lineGiven);
    }
  }
}

}  // namespace
