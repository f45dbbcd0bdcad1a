// The engine's debug switches, the printers of its enumerations and its engine-wide settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KyrCheckGeometry.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrOrxActivateDebug.h"
#include "KyrOrxDebug.h"
#include "KyrOrxOutput.h"
#include "KyrSubdDebug.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPrinters.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTemporaryGeometry.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestModel.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqVertex.h"

namespace {

// Runs f and passes only if it throws KyrSubdInternalError with the given id. Returning normally
// is reported as a non-fatal failure, so the calling test continues; an exception of another type
// is not caught here. The text in what only labels the message.
template <class F>
void ExpectEngineError(F f, unsigned int code, const char* what) {
  try {
    f();
    ADD_FAILURE() << what << ": no error";
  } catch (const KyrSubdInternalError& error) {
    EXPECT_EQ(error.GetId(), code) << what;
  }
}

// ---- the parser ---------------------------------------------------------------------------

struct ParseCase {
  // Doubles as the suffix of the generated test name, so it must be unique in the table and hold
  // only letters and digits, as GoogleTest demands of parameter names.
  const char* name;
  const char* variable;
  const char* keyword;
  // 1 when the keyword is on, 0 when it is off, -1 when the text gives no answer for it and the
  // caller's default has to decide.
  int expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// These two strings straddle the length limit: 1025 characters are ignored as a whole, 1024 are
// still parsed. "KyrSubdCheck=0," takes 15 characters, hence the 1024 - 15 fillers. Both must be
// defined above the table, which stores their c_str() pointers during initialization in order of
// definition.
const std::string kLong(1025, 'x');
const std::string kLongest = "KyrSubdCheck=0," + std::string(1024 - 15, 'x');

// A null or empty variable answers 0, not -1, so nothing falls back to a default then. For a named
// item only the exact value "0" means off: "00", an empty value and a bare name all mean on. With
// several items for one keyword the first wins, so "KyrSubdCheck=0,KyrSubdCheck=1" gives 0.
const ParseCase kParseCases[] = {
    {"NoValue", nullptr, "KyrSubdCheck", 0},
    {"EmptyValue", "", "KyrSubdCheck", 0},
    {"On", "KyrSubdCheck=1", "KyrSubdCheck", 1},
    {"Off", "KyrSubdCheck=0", "KyrSubdCheck", 0},
    {"AnyOtherValueIsOn", "KyrSubdCheck=00", "KyrSubdCheck", 1},
    {"EmptyItemValueIsOn", "KyrSubdCheck=", "KyrSubdCheck", 1},
    {"NameWithoutValueIsOn", "KyrSubdDump,KyrSubdCheck", "KyrSubdCheck", 1},
    {"NotMentioned", "KyrSubdDump=1", "KyrSubdCheck", -1},
    {"NamesCompareWhole", "KyrSubdCheckX=1", "KyrSubdCheck", -1},
    {"PrefixDoesNotMatch", "KyrSubdChe=1", "KyrSubdCheck", -1},
    {"CaseCounts", "kyrsubdcheck=1", "KyrSubdCheck", -1},
    {"FirstItemDecides", "KyrSubdDump=1,KyrSubdCheck=0,KyrSubdCheck=1", "KyrSubdCheck", 0},
    {"EmptyItemsAreSkipped", ",,KyrSubdCheck=0,", "KyrSubdCheck", 0},
    {"LongerThan1024", kLong.c_str(), "KyrSubdCheck", -1},
    {"Exactly1024", kLongest.c_str(), "KyrSubdCheck", 0},
};

class KyrSubdDebugParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KyrSubdDebugParseTest, KeywordValue_FollowsTheItems) {
  EXPECT_EQ(KyrSubdDebug::KeywordValue(GetParam().variable, GetParam().keyword),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Items, KyrSubdDebugParseTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields that are on in a debug object.
std::string ActiveKeywords(const KyrSubdDebug& debug) {
  std::string on;
  // Names come out in field order, not in the order of the variable, and each is followed by a
  // blank. The expected strings therefore end in a blank too.
  for (int field = 0; field < KyrSubdDebug::kKeywordCount; ++field)
    if (debug.IsActive(field)) on += std::string(KyrSubdDebug::GetKeyword(field)) + " ";
  return on;
}

int CountActive(const KyrSubdDebug& debug) {
  int count = 0;
  for (int field = 0; field < KyrSubdDebug::kKeywordCount; ++field) count += debug.IsActive(field);
  return count;
}

// KyrSubdAll supplies the value for the keywords that the variable does not mention. Without it, a
// non-empty variable turns them on, while a null or empty variable leaves all 34 off.
TEST(KyrSubdDebugTest, Variable_SetsEveryKeywordFromItsItemOrTheDefault) {
  EXPECT_EQ(ActiveKeywords(KyrSubdDebug("KyrSubdCheck=1,KyrSubdAll=0")), "KyrSubdCheck ");
  // Naming one keyword is enough to switch on the other 33 by default; "KyrSubdCheck=0" below
  // removes just its own field and leaves 33.
  EXPECT_EQ(CountActive(KyrSubdDebug("KyrSubdDump=1")), 34);
  KyrSubdDebug checkOff("KyrSubdCheck=0");
  EXPECT_EQ(CountActive(checkOff), 33);
  EXPECT_FALSE(checkOff.IsActive("KyrSubdCheck"));
  EXPECT_EQ(checkOff.GetCheck(), 0);
  EXPECT_EQ(checkOff.GetScar(), 1);
  EXPECT_EQ(CountActive(KyrSubdDebug(nullptr)), 0);
  EXPECT_EQ(CountActive(KyrSubdDebug("")), 0);
  // A text over the length limit mentions no keyword but is not empty either, so every field takes
  // the default, which is on.
  EXPECT_EQ(CountActive(KyrSubdDebug(kLong.c_str())), 34);
  EXPECT_EQ(ActiveKeywords(KyrSubdDebug("KyrSubdAll=0,KyrSubdScar,KyrSubdNoSimpl=yes")),
            "KyrSubdScar KyrSubdNoSimpl ");
  EXPECT_FALSE(KyrSubdDebug("KyrSubdAll=1").IsActive("KyrSubdAll"));  // not a keyword
}

TEST(KyrSubdDebugTest, Keywords_HaveTheirDescriptionsAndOutputs) {
  EXPECT_STREQ(KyrSubdDebug::GetKeyword(0), "CheckPtDebug");
  EXPECT_STREQ(KyrSubdDebug::GetOutputName(0), "STDERR");
  EXPECT_STREQ(KyrSubdDebug::GetKeyword(33), "KyrSubdBigSca");
  EXPECT_STREQ(KyrSubdDebug::GetDescription(33), "Code avant migration BigScale");
  // Starts at 1 because field 0 is the one that writes to STDERR. The loop also checks that
  // looking up a name leads back to its own index, which fails if two keywords share a name.
  for (int field = 1; field < KyrSubdDebug::kKeywordCount; ++field) {
    EXPECT_STREQ(KyrSubdDebug::GetOutputName(field), "STDOUT") << field;
    EXPECT_EQ(KyrSubdDebug::FindKeyword(KyrSubdDebug::GetKeyword(field)), field);
  }
  // Valid indexes run from 0 to 33. Outside them the answer is a null pointer, and an unknown or
  // null name gives -1 rather than an error.
  EXPECT_EQ(KyrSubdDebug::GetKeyword(34), nullptr);
  EXPECT_EQ(KyrSubdDebug::GetKeyword(-1), nullptr);
  EXPECT_EQ(KyrSubdDebug::FindKeyword("KyrSubdAll"), -1);
  EXPECT_EQ(KyrSubdDebug::FindKeyword(nullptr), -1);
}

// The process environment and the debug singleton, restored after each test.
class KyrSubdDebugSingletonTest : public ::testing::Test {
 protected:
  // Drops the cached object so that the next GetSubdDebug(1) reads the environment again; without
  // this, one test would see the switches of the one before.
  void SetUp() override { KyrSubdDebugHooks::Reset(); }
  void TearDown() override {
    unsetenv("KyrSubdDebug");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrSubdDebugHooks::Reset();
  }
};

TEST_F(KyrSubdDebugSingletonTest, GetSubdDebug_ReadsTheVariableOnceWhenDebuggingIsAvailable) {
  KyrOrxDebugAvailableHooks::Force(1);
  setenv("KyrSubdDebug", "KyrSubdCheck=1,KyrSubdAll=0", 1);
  // An argument of 0 only asks for an existing object and gives null before the first creation; 1
  // creates it on demand.
  EXPECT_EQ(GetSubdDebug(0), nullptr);
  KyrSubdDebug* debug = GetSubdDebug(1);
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->GetCheck(), 1);
  EXPECT_EQ(debug->GetScar(), 0);
  // Changing the variable after creation has no effect: the same object comes back and its check
  // switch stays at 1 until the reset below.
  setenv("KyrSubdDebug", "KyrSubdCheck=0", 1);
  EXPECT_EQ(GetSubdDebug(1), debug);
  EXPECT_EQ(GetSubdDebug(0)->GetCheck(), 1);

  KyrSubdDebugHooks::Reset();
  EXPECT_EQ(GetSubdDebug(1)->GetCheck(), 0);
  // The variable now turns off KyrSubdCheck alone, so KyrSubdNoSimpl stands at its default of on,
  // and a null argument still gets that answer.
  EXPECT_EQ(IsSubdNoSimplActive(nullptr), 1);
}

TEST_F(KyrSubdDebugSingletonTest, GetSubdDebug_WithoutDebuggingLeavesEverythingOff) {
  // With debugging unavailable an object is still created, but the variable does not count:
  // neither the named keyword nor the usual default of on takes effect.
  KyrOrxDebugAvailableHooks::Force(0);
  setenv("KyrSubdDebug", "KyrSubdCheck=1", 1);
  KyrSubdDebug* debug = GetSubdDebug(1);
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(CountActive(*debug), 0);
  EXPECT_EQ(debug->GetCheck(), 0);
  EXPECT_EQ(IsSubdNoSimplActive(debug), 0);
}

TEST_F(KyrSubdDebugSingletonTest, VariableUnset_GetCheckAnswersZero) {
  KyrOrxDebugAvailableHooks::Force(1);
  unsetenv("KyrSubdDebug");
  EXPECT_EQ(GetSubdDebug(1)->GetCheck(), 0);
  EXPECT_EQ(GetSubdDebug(1)->GetScar(), 0);
}

// The check query steers the geometric operators' check switch: off with the variable unset,
// on (with the platform's debug mode) when "KyrSubdCheck" is on.
TEST_F(KyrSubdDebugSingletonTest, CheckQuery_SetsTheGeometricCheckSwitch) {
  KyrOrxDebugAvailableHooks::Force(1);
  unsetenv("KyrSubdDebug");
  // Starts from a value other than the expected -1, so that the change can only come from the
  // GetCheck call, which writes the switch as a side effect.
  SetCheckGeometry(1);
  EXPECT_EQ(GetSubdDebug(1)->GetCheck(), 0);
  EXPECT_EQ(GetCheckGeometry(), -1);

  KyrSubdDebugHooks::Reset();
  setenv("KyrSubdDebug", "KyrSubdCheck=1,KyrSubdAll=0", 1);
  // Cleared first so that the 1 read below shows that GetCheck turned the mode on.
  KyrOrxActivateDebug::SetDebugMode(0);
  EXPECT_EQ(GetSubdDebug(1)->GetCheck(), 1);
  EXPECT_EQ(GetCheckGeometry(), 1);
  EXPECT_EQ(KyrOrxActivateDebug::GetDebugMode(), 1);
  // The fixture's TearDown does not touch these two global switches, so the test puts them back to
  // 0 itself.
  KyrOrxActivateDebug::SetDebugMode(0);
  SetCheckGeometry(0);
}

TEST_F(KyrSubdDebugSingletonTest, Setter_StoresTheGivenObject) {
  KyrSubdDebug own("KyrSubdScar=1,KyrSubdAll=0");
  SetSubdDebug(&own);
  EXPECT_EQ(GetSubdDebug(1), &own);
  EXPECT_EQ(GetSubdDebug(1)->GetScar(), 1);
  // Detaches the object while it is still alive: own is a local and is destroyed before TearDown
  // runs.
  SetSubdDebug(nullptr);
  EXPECT_EQ(GetSubdDebug(0), nullptr);
}

// ---- printers -----------------------------------------------------------------------------

struct PrintCase {
  const char* name;
  // A plain pointer to a function taking int, so printers with an enumeration parameter need a
  // small wrapper that casts.
  void (*print)(int);
  int value;
  const char* text;
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

void Boolean(int v) { KyrSubdDumpBoolean(static_cast<KyrSubdBoolean>(v)); }
void Position(int v) { KyrSubdDumpPosition(static_cast<KyrSubdPosition>(v)); }

// Besides the named values, each group has a value that falls through to the question-mark text,
// for example 0 for a boolean, whose true and false are 1 and -1. Orientation texts are padded to
// 18 characters, the length of "OPPOSITE_DIRECTION", and the blanks are part of the comparison.
const PrintCase kPrintCases[] = {
    {"BooleanTrue", &Boolean, 1, "_TRUE_"},
    {"BooleanFalse", &Boolean, -1, "_FALSE_"},
    {"BooleanUnset", &Boolean, 2, "_UNSET_"},
    {"BooleanZero", &Boolean, 0, "_?????_"},
    {"PositionOut", &Position, -1, "OUT"},
    {"PositionIn", &Position, 1, "IN"},
    {"PositionUnknown", &Position, 2, "UNKNOWN"},
    {"PositionBoundary", &Position, 3, "BOUNDARY"},
    {"PositionUnset", &Position, 4, "UNSET"},
    {"PositionError", &Position, 5, "ERROR"},
    {"PositionIncompatible", &Position, 6, "INCOMPATIBLE"},
    {"PositionGeomBoundary", &Position, 7, "GEOMBOUNDARY"},
    {"PositionKeep", &Position, 8, "KEEP"},
    {"PositionRemove", &Position, 9, "REMOVE"},
    {"PositionKeepBoundary", &Position, 10, "?????"},
    {"PositionZero", &Position, 0, "?????"},
    {"ConfusionLeftLeft", &KyrSubdDumpConfusionLimitType, 0, "CONF_LIM_LEFT_LEFT"},
    {"ConfusionLeftRight", &KyrSubdDumpConfusionLimitType, 1, "CONF_LIM_LEFT_RIGHT"},
    {"ConfusionRightLeft", &KyrSubdDumpConfusionLimitType, 2, "CONF_LIM_RIGHT_LEFT"},
    {"ConfusionRightRight", &KyrSubdDumpConfusionLimitType, 3, "CONF_LIM_RIGHT_RIGHT"},
    {"ConfusionUnset", &KyrSubdDumpConfusionLimitType, 4, "CONF_LIM_UNSET"},
    {"ConfusionNone", &KyrSubdDumpConfusionLimitType, 5, "CONF_LIM_NONE"},
    {"ConfusionOther", &KyrSubdDumpConfusionLimitType, -1, "CONF_LIM_?????"},
    {"OrderAfter", &KyrSubdDumpOrder, -1, "AFTER"},
    {"OrderBefore", &KyrSubdDumpOrder, 1, "BEFORE"},
    {"OrderAfterBefore", &KyrSubdDumpOrder, 3, "AFTER_BEFORE"},
    {"OrderUnset", &KyrSubdDumpOrder, 5, "UNSET"},
    {"OrderOther", &KyrSubdDumpOrder, 2, "?????"},
    {"OrientationPositive", &KyrSubdDumpRelativeOrientation, 0, "     POSITIVE     "},
    {"OrientationNegative", &KyrSubdDumpRelativeOrientation, 1, "     NEGATIVE     "},
    {"OrientationSame", &KyrSubdDumpRelativeOrientation, 2, "  SAME_DIRECTION  "},
    {"OrientationOpposite", &KyrSubdDumpRelativeOrientation, 3, "OPPOSITE_DIRECTION"},
    {"OrientationUnknown", &KyrSubdDumpRelativeOrientation, 4, "      UNKNOWN     "},
    {"OrientationUnset", &KyrSubdDumpRelativeOrientation, 5, "      UNSET       "},
    {"OrientationOther", &KyrSubdDumpRelativeOrientation, 6, "      ?????       "},
    {"TopoNonRedressed", &KyrSubdDumpTopoStatus, -1, "NON_REDRESSED"},
    {"TopoRedressed", &KyrSubdDumpTopoStatus, 1, "REDRESSED"},
    {"TopoUnset", &KyrSubdDumpTopoStatus, 2, "UNSET"},
    {"TopoOther", &KyrSubdDumpTopoStatus, 0, "?????"},
};

class KyrSubdPrinterTest : public ::testing::TestWithParam<PrintCase> {
 protected:
  // Collects standard output in a string. The test compares the whole text, so each case needs to
  // start with nothing collected.
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
};

TEST_P(KyrSubdPrinterTest, Printer_WritesItsTextWithoutLineEnd) {
  GetParam().print(GetParam().value);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, KyrSubdPrinterTest, ::testing::ValuesIn(kPrintCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- engine-wide settings -----------------------------------------------------------------

KyrTolerance ToleranceWithResolution(double resolution) {
  KyrTolerance tolerance;
  tolerance.SetResolution(resolution);
  return tolerance;
}

class KyrSubdSettingsTest : public ::testing::Test {
 protected:
  // Every test starts with no factory set, which the "no factory" checks rely on.
  void SetUp() override { KyrSubdSettingsHooks::Reset(); }
  // Runs before the fixture's members are destroyed, so the global settings let go of fine_ and
  // coarse_ while both still exist.
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrGeoFactory fine_{ToleranceWithResolution(1.0e-4)};
  KyrGeoFactory coarse_{ToleranceWithResolution(1.0e-2)};
};

TEST_F(KyrSubdSettingsTest, Factory_IsRequiredAndItsResolutionCachedPerFactory) {
  EXPECT_EQ(HasFactory(), KyrSubdBooleanFalse);
  ExpectEngineError([] { GetFactory(); }, 0x2000d, "no factory");
  ExpectEngineError([] { GetFactoryResolution(); }, 0x2000d, "no factory resolution");
  SetFactory(&fine_);
  EXPECT_EQ(HasFactory(), KyrSubdBooleanTrue);
  EXPECT_EQ(GetFactory(), &fine_);
  EXPECT_DOUBLE_EQ(GetFactoryResolution(), 1.0e-4);
  // A new factory must not inherit the cached resolution: the answer has to move from 1.0e-4 to
  // 1.0e-2.
  SetFactory(&coarse_);
  EXPECT_DOUBLE_EQ(GetFactoryResolution(), 1.0e-2);
  SetFactory(nullptr);
  EXPECT_EQ(HasFactory(), KyrSubdBooleanFalse);
}

TEST_F(KyrSubdSettingsTest, TargetAndThreshold_KeepWhatIsSet) {
  EXPECT_EQ(GetTargetFactory(), nullptr);
  EXPECT_EQ(GetIntersectionThreshold(), 0.0);
  SetTargetFactory(&coarse_);
  SetIntersectionThreshold(0.25);
  EXPECT_EQ(GetTargetFactory(), &coarse_);
  EXPECT_EQ(GetIntersectionThreshold(), 0.25);
  // Works with no factory set as long as there is nothing to flush, and leaves the target factory
  // alone.
  FlushGarbage();
  EXPECT_EQ(GetTargetFactory(), &coarse_);
}

// Valid slots are 0 to 9, and 10 and -1 probe both edges. Asking twice for a slot gives the same
// holder, so callers can collect into it across calls.
TEST_F(KyrSubdSettingsTest, VisuGarbage_HasTenSlotsMadeOnce) {
  ExpectEngineError([] { GetVisuGarbage(10); }, 0x2000d, "slot 10");
  ExpectEngineError([] { GetVisuGarbage(-1); }, 0x2000d, "slot -1");
  KyrSubdVisuGarbage* third = GetVisuGarbage(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(GetVisuGarbage(3), third);
  EXPECT_NE(GetVisuGarbage(0), third);
  EXPECT_NE(GetVisuGarbage(9), nullptr);
}

TEST_F(KyrSubdSettingsTest, VisuGarbage_KeepsReferencesUntilFlushedFromTheFactory) {
  KyrOrxObject* vertex = KyrTestModel::Make(fine_, &KyrVqVertex::CreationOrx);
  ASSERT_NE(vertex, nullptr);
  vertex->AddRef();  // the test's own reference, so that the object outlives the flush
  // Taken after the test's own AddRef. If it is 2, Append raises it to 3, and Flush lowers it to 1
  // by giving up both the holder's reference and the factory's.
  const unsigned long refs = vertex->GetRefCount();
  KyrSubdVisuGarbage garbage;
  garbage.Append(vertex);
  // A null object is ignored: the count stays at 1.
  garbage.Append(nullptr);
  EXPECT_EQ(garbage.GetCount(), 1);
  EXPECT_EQ(vertex->GetRefCount(), refs + 1);
  // The failed flush must keep its contents, so that the same call succeeds once a factory is set.
  ExpectEngineError([&] { garbage.Flush(); }, 0x2000d, "flush without factory");
  EXPECT_EQ(garbage.GetCount(), 1);
  SetFactory(&fine_);
  const int before = fine_.Size();
  garbage.Flush();
  EXPECT_EQ(garbage.GetCount(), 0);
  EXPECT_EQ(fine_.Size(), before - 1);
  EXPECT_EQ(vertex->GetContainer(), nullptr);
  EXPECT_EQ(vertex->GetRefCount(), refs - 1);
  vertex->Release();
}

TEST_F(KyrSubdSettingsTest, VisuGarbage_FlushRestoresTheImplicitEventsAndIsReusable) {
  SetFactory(&fine_);
  KyrSubdVisuGarbage garbage;
  // Tries both states of the switch, since a flush that always left it on, or always off, would
  // pass with one of them alone.
  for (bool on : {false, true}) {
    KyrOrxDebug::SetEventsOnImplicit(on);
    garbage.Flush();  // empty
    EXPECT_EQ(KyrOrxDebug::EventsOnImplicit(), on);
    // More objects than the inline places, twice over the same holder.
    const int before = fine_.Size();
    // The test takes no references here, so only the factory and the holder keep these objects.
    for (int i = 0; i < 12; ++i)
      garbage.Append(KyrTestModel::Make(fine_, &KyrVqVertex::CreationOrx));
    EXPECT_EQ(garbage.GetCount(), 12);
    EXPECT_EQ(fine_.Size(), before + 12);
    garbage.Flush();
    EXPECT_EQ(garbage.GetCount(), 0);
    EXPECT_EQ(fine_.Size(), before);
    EXPECT_EQ(KyrOrxDebug::EventsOnImplicit(), on);
  }
  // The implicit-event switch is global and the fixture does not restore it.
  KyrOrxDebug::Reset();
}

TEST_F(KyrSubdSettingsTest, TemporaryGeometry_HoldsReferencesAndLeavesTheFactoryWhenItDies) {
  KyrOrxObject* curve = KyrTestModel::Make(fine_, &KyrVqVertex::CreationOrx);
  KyrOrxObject* point = KyrTestModel::Make(fine_, &KyrVqVertex::CreationOrx);
  KyrOrxObject* other = KyrTestModel::Make(fine_, &KyrVqVertex::CreationOrx);
  ASSERT_TRUE(curve && point && other);
  // Keeps all three objects alive past their removal from the factory, so their containers and
  // counts can still be read afterwards.
  for (KyrOrxObject* object : {curve, point, other}) object->AddRef();
  const unsigned long refs = curve->GetRefCount();
  // Must come before the block closes, because the destructor of temporary removes its objects
  // from the current factory.
  SetFactory(&fine_);
  {
    KyrSubdTemporaryGeometry temporary;
    ExpectEngineError([&] { temporary.SetCurve(nullptr); }, 0x2000d, "null curve");
    temporary.SetCurve(curve);
    // Setting the same object again must not add a second reference, so the count rises by one in
    // total.
    temporary.SetCurve(curve);
    EXPECT_EQ(curve->GetRefCount(), refs + 1);
    temporary.SetFirstPoint(other);
    // Replacing a point releases the previous one but does not take it out of the factory, which
    // is why other still has a container at the end.
    temporary.SetFirstPoint(point);
    EXPECT_EQ(other->GetRefCount(), refs);
    EXPECT_EQ(temporary.GetFirstPoint(), point);
    EXPECT_EQ(temporary.GetSecondPoint(), nullptr);
  }
  EXPECT_EQ(curve->GetContainer(), nullptr);
  EXPECT_EQ(point->GetContainer(), nullptr);
  EXPECT_NE(other->GetContainer(), nullptr);
  // The temporary's reference and the factory's are both gone, which leaves one fewer than before
  // the block.
  EXPECT_EQ(curve->GetRefCount(), refs - 1);
  for (KyrOrxObject* object : {curve, point, other}) object->Release();
}

}  // namespace
