// The model's internal-error exit and its companions: every code of the model raised with the
// exit's source position, the orientation checks of faces linked into shells, the error of a
// cell asked about a body it does not belong to, and the clearing of removable marks.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopObInError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCreateCellNotInBodyError.h"
#include "KyrVqFace.h"
#include "KyrVqForceNotRemovable.h"
#include "KyrVqRetrieveSubdFlag.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::Make;

// One row for each model error code. The name becomes the suffix of the generated test, so it must
// be unique and hold only letters, digits and underscores. The message id is compared exactly,
// with its hexadecimal digits in upper case, as in TopObjInternalError_2000A.
struct CodeRow {
  const char* name;
  uint32_t code;
  const char* messageId;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name on a
// failure instead of a dump of its bytes.
void PrintTo(const CodeRow& row, std::ostream* os) { *os << row.name; }

class KyrVqModelErrorCodeTest : public ::testing::TestWithParam<CodeRow> {};

// FAIL sits inside the try block and is reached only if the exit returns. An exception of another
// type is not caught here, and GoogleTest reports it as a failure of the test.
TEST_P(KyrVqModelErrorCodeTest, Exit_ThrowsTheCodeFromTheExitsPosition) {
  const CodeRow& row = GetParam();
  try {
    KyrVqThrowModelError(row.code);
    FAIL() << "nothing thrown";
  } catch (const KyrTopObjInternalError& e) {
    // The cast puts both sides of the comparison in the unsigned type of the row.
    EXPECT_EQ(static_cast<uint32_t>(e.GetCode()), row.code);
    EXPECT_EQ(e.GetMessageId(), row.messageId);
    EXPECT_EQ(e.GetCatalog(), "KyrTopologicalObjects");
    ASSERT_NE(e.GetSourceFile(), nullptr);
    // The expected position is the same for every row: it belongs to the shared exit, not to the
    // caller that raised the code.
    EXPECT_STREQ(e.GetSourceFile(), "Topology/KyrVqModelError");
    EXPECT_TRUE(e.GetParameters().empty());
    EXPECT_TRUE(e.IsAKindOf("KyrInternalError"));
  }
}

// The expected ids run from 20001 to 20013 in hexadecimal, with no row for 20004, 2000E and 20011.
// A new code needs its own row here, since nothing walks through the codes by itself.
INSTANTIATE_TEST_SUITE_P(
    Codes, KyrVqModelErrorCodeTest,
    ::testing::Values(
        CodeRow{"NotAvailable", KyrVqModelErrorNotAvailable, "TopObjInternalError_20001"},
        CodeRow{"WrongDimension", KyrVqModelErrorWrongDimension, "TopObjInternalError_20002"},
        CodeRow{"NotADomain", KyrVqModelErrorNotADomain, "TopObjInternalError_20003"},
        CodeRow{"NoGeometry", KyrVqModelErrorNoGeometry, "TopObjInternalError_20005"},
        CodeRow{"SeveralCandidates", KyrVqModelErrorSeveralCandidates, "TopObjInternalError_20006"},
        CodeRow{"Assertion", KyrVqModelErrorAssertion, "TopObjInternalError_20007"},
        CodeRow{"MissingData", KyrVqModelErrorMissingData, "TopObjInternalError_20008"},
        CodeRow{"InvalidInput", KyrVqModelErrorInvalidInput, "TopObjInternalError_20009"},
        CodeRow{"Evaluation", KyrVqModelErrorEvaluation, "TopObjInternalError_2000A"},
        CodeRow{"Orientation", KyrVqModelErrorOrientation, "TopObjInternalError_2000B"},
        CodeRow{"BadArgument", KyrVqModelErrorBadArgument, "TopObjInternalError_2000C"},
        CodeRow{"LocationRefused", KyrVqModelErrorLocationRefused, "TopObjInternalError_2000D"},
        CodeRow{"IndexOutOfRange", KyrVqModelErrorIndexOutOfRange, "TopObjInternalError_2000F"},
        CodeRow{"InconsistentLinks", KyrVqModelErrorInconsistentLinks, "TopObjInternalError_20010"},
        CodeRow{"NoCurrentObject", KyrVqModelErrorNoCurrentObject, "TopObjInternalError_20012"},
        CodeRow{"NoEdgeCurve", KyrVqModelErrorNoEdgeCurve, "TopObjInternalError_20013"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Orientation checks ---------------------------------------------------------------------

/// The parameter and source position of the 0x2000b that `f` throws; code 0 when none.
struct OrientationFailure {
  int code = 0;
  // Stays empty unless the error carries exactly one parameter, so a match with the expected text
  // also proves the count.
  std::string parameter;
  std::string source;
};
// Whatever code the caught error has is recorded, so callers must compare it with 0x2000b
// themselves. Exceptions of other types pass through to the test.
template <class F>
OrientationFailure OrientationFailureOf(F f) {
  OrientationFailure failure;
  try {
    f();
  } catch (const KyrTopObjInternalError& e) {
    failure.code = e.GetCode();
    if (e.GetParameters().size() == 1) failure.parameter = e.GetParameters()[0];
    // A null source file leaves the string empty; building a std::string from a null pointer would
    // be undefined behaviour.
    if (e.GetSourceFile()) failure.source = e.GetSourceFile();
  }
  return failure;
}

TEST(KyrVqIsOrientationKnown, OnlyOneAndMinusOne_PassOthersThrowFromTheCheck) {
  for (short known : {1, -1}) EXPECT_EQ(CodeOf([&] { KyrVqIsOrientationKnown(known); }), 0);
  // A check of the sign alone, or of being non-zero, would let 2, -2 and 3 through; 0 and the
  // largest 16-bit value cover the remaining ways to be wrong.
  for (short unknown : {0, 2, -2, 3, 32767}) {
    const OrientationFailure failure =
        OrientationFailureOf([&] { KyrVqIsOrientationKnown(unknown); });
    EXPECT_EQ(failure.code, 0x2000b) << unknown;
    EXPECT_EQ(failure.parameter, "IsOrientationKnown") << unknown;
    // This position differs from that of the common model error exit, Topology/KyrVqModelError,
    // which shows that the error was raised by the check itself.
    EXPECT_EQ(failure.source, "Topology/KyrVqForceNotRemovable") << unknown;
  }
}

/// A face and a volume whose geometry orientation is any value, as a broken model could give it.
template <class Cell>
class OfOrientation : public Cell {
 public:
  explicit OfOrientation(KyrOrxContainer* container) : Cell(container) {}
  // Returns the public field as it stands, so a test can give the cell a value such as 0 or 2
  // without going through SetGeometryOrientation. Being virtual, it is also reached through a
  // plain KyrVqFace or KyrVqVolume pointer.
  short GetGeometryOrientation() override { return orientation; }
  short orientation = 1;
};

class KyrVqRetrieveSubdFlagChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The report count is shared by all tests of the program, so it must start from zero for the
    // counts checked below to hold.
    KyrOrxnullHooks::Reset();
    shell_ = Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    // The static_cast is not checked at run time: it relies on the creation function passed to
    // Make producing exactly this class.
    face_ = static_cast<KyrVqFace*>(Make(factory_, &KyrVqFace::CreationOrx));
    volume_ = static_cast<KyrVqVolume*>(Make(factory_, &KyrVqVolume::CreationOrx));
    oddFace_ = new OfOrientation<KyrVqFace>(&factory_);
    oddVolume_ = new OfOrientation<KyrVqVolume>(&factory_);
    shell_->SetOriVsFederator(1);
  }
  KyrGeoFactory factory_;
  KyrVqShell* shell_ = nullptr;
  KyrVqFace* face_ = nullptr;
  KyrVqVolume* volume_ = nullptr;
  OfOrientation<KyrVqFace>* oddFace_ = nullptr;      // held by the factory
  OfOrientation<KyrVqVolume>* oddVolume_ = nullptr;  // held by the factory
};

TEST_F(KyrVqRetrieveSubdFlagChecks, ReversedFace_GivesMinusOneOnSideOneAndOneOnSideMinusOne) {
  // With no container given, the expected flag follows the product of side and face orientation: 1
  // x -1 = -1 turns True into False, and -1 x -1 = 1 leaves it True.
  face_->SetGeometryOrientation(-1);
  EXPECT_EQ(KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, 1, shell_, face_, nullptr),
            KyrSubdBooleanFalse);
  EXPECT_EQ(KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, -1, shell_, face_, nullptr),
            KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqRetrieveSubdFlagChecks, BaseTwo_StillChecksTheOrientationsFirst) {
  // An unset base stays unset on both sides, whatever the orientations are.
  for (short side : {1, -1})
    EXPECT_EQ(KyrVqRetrieveSubdFlag(KyrSubdBooleanUnset, side, shell_, face_, volume_),
              KyrSubdBooleanUnset);
  // The result would be unset in any case, so returning early for an unset base would hide the
  // broken orientation. The throw shows that the check comes before that shortcut.
  oddFace_->orientation = 0;
  const OrientationFailure failure = OrientationFailureOf(
      [&] { KyrVqRetrieveSubdFlag(KyrSubdBooleanUnset, 1, shell_, oddFace_, nullptr); });
  EXPECT_EQ(failure.code, 0x2000b);
  EXPECT_EQ(failure.parameter, "IsOrientationKnown");
  EXPECT_EQ(failure.source, "Topology/KyrVqForceNotRemovable");
}

TEST_F(KyrVqRetrieveSubdFlagChecks, UnknownContainerOrientation_Throws) {
  // The face is an ordinary one and the side is 1, so the container's orientation is the only
  // value that can set off the throw.
  for (short odd : {0, 2, -3}) {
    oddVolume_->orientation = odd;
    const OrientationFailure failure = OrientationFailureOf(
        [&] { KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, 1, shell_, face_, oddVolume_); });
    EXPECT_EQ(failure.code, 0x2000b) << odd;
    EXPECT_EQ(failure.parameter, "IsOrientationKnown") << odd;
  }
  // The same volume with a known value no longer throws, so the value was refused and not the
  // object. A reversed container turns True into False on side 1.
  oddVolume_->orientation = -1;
  EXPECT_EQ(KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, 1, shell_, face_, oddVolume_),
            KyrSubdBooleanFalse);
}

// A missing pointer gives one report and an unset flag instead of an exception; the two calls add
// up to a count of 2.
TEST_F(KyrVqRetrieveSubdFlagChecks, NullShellOrFace_NullReportAndUnset) {
  EXPECT_EQ(KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, 1, nullptr, face_, nullptr),
            KyrSubdBooleanUnset);
  EXPECT_EQ(KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, 1, shell_, nullptr, nullptr),
            KyrSubdBooleanUnset);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// ---- Cell not in body -------------------------------------------------------------------------

class KyrVqCellNotInBodyErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    // The cells come from one model and the tests take the body from the other, so the two really
    // do not belong together.
    cube_ = other_.MakeUnitCube();
  }
  // Must stay declared before the two models: they are initialised with a reference to it, and
  // members are destroyed in reverse order.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep other_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
};

TEST_F(KyrVqCellNotInBodyErrorTest, Error_NamesTheCellThenTheBodyAndTheContext) {
  KyrVqFace* face = cube_[2];
  KyrVqBody* body = brep_.Body();
  // Tags are known only at run time, so the expected names are put together here as class name,
  // underscore and tag.
  const std::string faceName = "KyrVqFace_" + std::to_string(face->GetTag());
  const std::string bodyName = "KyrVqBody_" + std::to_string(body->GetTag());
  // Two different contexts show that the text is passed on unchanged and not fixed by the
  // function.
  for (const char* context : {"Body::CellNeighbours(...)", "ActivateAndTestOwnership(...)"}) {
    std::unique_ptr<KyrTopObInError> error = KyrVqCreateCellNotInBodyError(face, body, context);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetMessageId(), "TopObIntCellNotInBody_ERR_4600");
    EXPECT_EQ(error->GetCatalog(), "KyrTopologicalObjects");
    ASSERT_EQ(error->GetDiagnosticParameters().size(), 2u);
    EXPECT_EQ(error->GetDiagnosticParameters()[0], faceName);
    EXPECT_EQ(error->GetDiagnosticParameters()[1], bodyName);
    ASSERT_EQ(error->GetRequestParameters().size(), 1u);
    EXPECT_EQ(error->GetRequestParameters()[0], context);
    // The plain list, as the error's text and the input-error handlers see it.
    ASSERT_EQ(error->GetParameters().size(), 3u);
    // The plain list holds the two diagnostic parameters first and the request parameter after
    // them, which puts the context at index 2.
    EXPECT_EQ(error->GetParameters()[2], context);
    EXPECT_TRUE(error->IsAKindOf("KyrInputError"));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqCellNotInBodyErrorTest, Error_IsThrownAndCaughtAsAnInputError) {
  std::unique_ptr<KyrTopObInError> error =
      KyrVqCreateCellNotInBodyError(cube_[0], brep_.Body(), nullptr);
  ASSERT_NE(error, nullptr);
  try {
    KYR_THROW(*error);
  } catch (const KyrInputError& caught) {
    // Catching by reference to the base keeps the thrown object whole, so its own class name is
    // still seen.
    EXPECT_STREQ(caught.ClassName(), "KyrTopObInError");
    ASSERT_EQ(caught.GetParameters().size(), 3u);
    // A null context becomes an empty string and still takes its place, so the list keeps three
    // entries.
    EXPECT_EQ(caught.GetParameters()[2], "");
  }
}

TEST_F(KyrVqCellNotInBodyErrorTest, MissingCellOrBody_NullReportAndNoError) {
  EXPECT_EQ(KyrVqCreateCellNotInBodyError(nullptr, brep_.Body(), "x"), nullptr);
  EXPECT_EQ(KyrVqCreateCellNotInBodyError(cube_[0], nullptr, "x"), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// ---- Removable marks ------------------------------------------------------------------------

class KyrVqForceNotRemovableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeUnitCube();
    // The second bit is a witness: if clearing the mark wiped the whole state, the checks on
    // kTouched would fail.
    for (KyrVqFace* face : cube_) face->SetStateBits(kKyrVqRemovableMark | KyrOrxObject::kTouched);
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
};

TEST_F(KyrVqForceNotRemovableTest, FaceList_ClearsOnlyTheMarkOfTheListedFaces) {
  KyrListPtrKyrFace faces;
  faces.Append(Itf(cube_[0]));
  // A null entry in the list is skipped without a report, and the face after it must still be
  // cleared.
  faces.Append(nullptr);
  faces.Append(Itf(cube_[3]));
  KyrVqForceNotRemovable(faces);
  for (int i = 0; i < 6; ++i) {
    const bool listed = i == 0 || i == 3;
    EXPECT_EQ(cube_[i]->HasStateBits(kKyrVqRemovableMark), !listed) << i;
    EXPECT_TRUE(cube_[i]->HasStateBits(KyrOrxObject::kTouched)) << i;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqForceNotRemovableTest, EmptyList_ChangesNothing) {
  KyrListPtrKyrFace faces;
  KyrVqForceNotRemovable(faces);
  for (KyrVqFace* face : cube_) EXPECT_TRUE(face->HasStateBits(kKyrVqRemovableMark));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqForceNotRemovableTest, OneObject_ClearedAndReportedWhenBeingRemoved) {
  KyrVqForceNotRemovable(Itf(cube_[1]));
  EXPECT_FALSE(cube_[1]->HasStateBits(kKyrVqRemovableMark));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // Being removed does not stop the clearing: the mark goes as usual, and one report is added.
  cube_[2]->SetStateBits(KyrOrxObject::kBeingRemoved);
  KyrVqForceNotRemovable(Itf(cube_[2]));
  EXPECT_FALSE(cube_[2]->HasStateBits(kKyrVqRemovableMark));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  cube_[2]->ClearStateBits(KyrOrxObject::kBeingRemoved);

  // The cast gives the null pointer a type, which selects the overload for one object. Unlike a
  // null inside a list, it is reported, taking the count from 1 to 2.
  KyrVqForceNotRemovable(static_cast<KyrIOrxObject*>(nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

}  // namespace
