// The explicit-check report: value types and value information by kind, scaling, hash key,
// equality within tolerance, sort order, dump and description texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KyrExplicitReport.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxCheckAnomalyValueInfo.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqName.h"

namespace {

// Builds explicit-check reports straight from a kind, values, objects, an identifier and a
// severity, without running a check, and tests what they answer. Nearly every test goes through
// Make, whose pointer hands the report back with Release, and reads the result through small
// helpers that turn the library's 1-based lists into vectors or text. The kind drives most of it:
// it selects the value types, the labels, the scaling and the descriptions. The fixture supplies
// tagged cube faces as involved objects, and the scaled test builds its own factory instead. The
// last test works in a child process because the switch it sets is read only once.
struct ReportDeleter {
  void operator()(KyrExplicitReport* r) const {
    if (r) r->Release();
  }
};
using ReportPtr = std::unique_ptr<KyrExplicitReport, ReportDeleter>;

// Keeps the order of the vector, which matters because a value's type and label come from its
// position. An empty vector gives an empty list.
KyrRawColldouble Values(const std::vector<double>& values) {
  KyrRawColldouble list;
  for (double v : values) list.Append(v);
  return list;
}

// The library's list is indexed from 1, so the loop includes Size(). The types are copied out,
// which lets callers pass a report that lives only for the current expression.
std::vector<short> Types(const KyrExplicitReport& r) {
  std::vector<short> types;
  for (int k = 1; k <= r.GetListOfValueTypes().Size(); ++k) types.push_back(r.GetListOfValueTypes()[k]);
  return types;
}

std::vector<double> ValuesOf(const KyrExplicitReport& r) {
  std::vector<double> values;
  for (int k = 1; k <= r.GetValues().Size(); ++k) values.push_back(r.GetValues()[k]);
  return values;
}

// Sets the kind before the values, as the layout of types depends on both: 18 values of kind 10
// give its nine types twice. Passing no values still calls SetListOfValues, with an empty list.
// Severity defaults to 2, and 1 is dumped as "Warning".
ReportPtr Make(int kind, const std::vector<double>& values,
               const std::vector<KyrIOrxObject*>& objects = {}, const char* anomaly = "Id",
               int severity = 2) {
  KyrListPtrKyrIOrxObject list;
  for (KyrIOrxObject* o : objects) list.Append(o);
  ReportPtr r(KyrExplicitReport::KyrCreateKyrExplicitReport(list, anomaly, severity, "message"));
  r->SetType(kind);
  r->SetListOfValues(Values(values));
  return r;
}

class KyrExplicitReportTest : public ::testing::Test {
 protected:
  // Clears the record of owed members first, so that TearDown judges this test alone. The tag is
  // incremented before use, so faces_[0] carries 101 and faces_[1] carries 102, the numbers the
  // hash test adds up.
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrTestBrep::Solid cube = brep_.MakeClosedCube();
    int tag = 100;
    for (KyrVqFace* face : cube.faces) {
      face->SetPersistentTag(++tag);
      faces_.push_back(face->GetInterface());
    }
  }
  // Applies to every test of the fixture, including the parameterised ones that derive from it.
  // The scaled test uses plain TEST and doesn't get this check.
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Must stay declared before brep_, which is built from it: members are constructed in
  // declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  // Plain pointers to the interfaces of the cube's faces; the vector doesn't release them.
  std::vector<KyrIOrxObject*> faces_;
};

// ---- value types

struct TypeCase {
  const char* name;
  int kind;
  std::vector<double> values;
  std::vector<short> types;
};
// googletest finds this overload by argument lookup and prints the row's name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

// Deriving from the fixture gives each row a fresh SetUp and TearDown.
class KyrExplicitReportTypes : public KyrExplicitReportTest,
                               public ::testing::WithParamInterface<TypeCase> {};

TEST_P(KyrExplicitReportTypes, ValueTypes_FollowTheLayoutOfTheKind) {
  const TypeCase& c = GetParam();
  EXPECT_EQ(Types(*Make(c.kind, c.values)), c.types);
}

// Some layouts depend on the values. In WavyCurveArcGroups, type 94 holds 2, the number of groups,
// and the type 91 value counts the triples of types 3, 4, 5 that follow: 2 gives two triples in
// the first group, 1 gives one in the second. In WavySurfaceIsos the last count is 0, so no triple
// follows. Kind 15 gets six types even for two values, so the two lists can differ in length. The
// empty rows for kinds 22 and 38 need the old-behaviour switch to be unset in this process.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrExplicitReportTypes,
    ::testing::Values(
        TypeCase{"VertexGap", 2, {0.1, 0.01}, {8, 16}},
        TypeCase{"EdgeLength", 4, {0.3, 0.2, 0.01, 0.02}, {10, 11, 12, 12}},
        TypeCase{"IsoDegenerescenceTwoGroups", 10, std::vector<double>(18, 1.0),
                 {1, 2, 3, 4, 5, 6, 7, 12, 16, 1, 2, 3, 4, 5, 6, 7, 12, 16}},
        TypeCase{"FaceCurvature", 12, std::vector<double>(7, 1.0), {1, 2, 3, 4, 5, 13, 16}},
        TypeCase{"KnotsFixedWhateverTheCount", 15, {1, 2}, {30, 30, 29, 29, 27, 28}},
        TypeCase{"EdgeDomainG1", 26, {1, 2, 3, 4}, {40, 41, 14, 14}},
        TypeCase{"EdgeDiscontinuityG0WithoutOldBehaviour", 22, {1, 2, 3}, {}},
        TypeCase{"FaceDiscontinuityG0WithoutOldBehaviour", 38, {0.1, 20, 0, 1, 0, 1}, {}},
        TypeCase{"ShellG0", 35, {0.1, 20, 0.5, 0.6}, {16, 55, 8, 8}},
        TypeCase{"WavyCurveArcGroups", 60,
                 {7, 2, 1, 3, 2, 0, 0, 0, 1, 1, 1, 4, 5, 1, 2, 2, 2},
                 {44, 94, 92, 93, 91, 3, 4, 5, 3, 4, 5, 92, 93, 91, 3, 4, 5}},
        TypeCase{"WavySurfaceIsos", 65,
                 {9, 3, 1, 0.5, 1, 0, 0, 0, 1, 0.25, 0},
                 {44, 96, 103, 1, 91, 3, 4, 5, 104, 1, 91}},
        TypeCase{"MixedConvexity", 118, {1, 2, 3}, {102, 102, 102}},
        TypeCase{"KindWithoutLayout", 5, {1.0}, {}},
        TypeCase{"KindAboveTheLayouts", 120, {1.0}, {}},
        TypeCase{"InternalEvent", 0, {1.0}, {}}));

// The types are laid out for the first values only, so after a second call there are four values
// against two types. Code that walks both lists can't assume equal sizes.
TEST_F(KyrExplicitReportTest, ValueTypes_SecondValuesAppendWithoutNewTypes) {
  ReportPtr r = Make(2, {0.1, 0.01});
  r->SetListOfValues(Values({0.2, 0.02}));
  EXPECT_EQ(ValuesOf(*r), std::vector<double>({0.1, 0.01, 0.2, 0.02}));
  EXPECT_EQ(Types(*r), std::vector<short>({8, 16}));
}

// ---- value information

std::string Describe(const KyrOrxCheckAnomalyValueInfo& info) {
  // Each value is cut, not rounded, to four characters of its six-decimal text: 0.3 becomes "0.30"
  // and 1 becomes "1.00". Sub-information is nested in brackets by recursion.
  std::string text = info.GetLabel() + "=";
  for (double v : info.GetValues()) text += std::to_string(v).substr(0, 4) + ",";
  for (const KyrOrxCheckAnomalyValueInfo& sub : info.GetSubValueInfos()) text += "(" + Describe(sub) + ")";
  return text;
}

std::vector<std::string> InfoOf(const KyrExplicitReport& r) {
  KyrListValKyrOrxCheckAnomalyValueInfo infos;
  // Seeds the list with an entry that no expected result contains, so a GetValueInfo that appended
  // without emptying the list first would fail every case, even those expecting nothing.
  infos.Append(KyrOrxCheckAnomalyValueInfo("stale", 1.0));
  r.GetValueInfo(infos);
  std::vector<std::string> texts;
  for (int k = 1; k <= infos.Size(); ++k) texts.push_back(Describe(infos[k]));
  return texts;
}

TEST_F(KyrExplicitReportTest, ValueInfo_LabelsTheValuesByKind) {
  // The second value, 0.2, gets no label; every value from the third on is gathered under one.
  EXPECT_EQ(InfoOf(*Make(4, {0.3, 0.2, 0.01, 0.02})),
            std::vector<std::string>({"Min permissible length=0.30,",
                                      "Degenerated length=0.01,0.02,"}));
  // After the tolerance, each value is an overlap code and its face number is its position: 1 is
  // partial, 2 exact, 3 direct intersection. The code 1.05 is still read as partial.
  EXPECT_EQ(InfoOf(*Make(45, {0.01, 1, 2, 3, 1.05})),
            std::vector<std::string>({"Min permissible tolerance=0.01,",
                                      "Embedded face number=1.00,(Partial overalapping=)",
                                      "Embedded face number=2.00,(Exact overalapping=)",
                                      "Embedded face number=3.00,(Direct intersection=)",
                                      "Embedded face number=4.00,(Partial overalapping=)"}));
  // The 2 after the minimum length is the number of patches. Triples of U index, V index and
  // length follow: 1, 1, 0.01 and then 2, 1, 0.02.
  EXPECT_EQ(InfoOf(*Make(48, {0.1, 2, 1, 1, 0.01, 2, 1, 0.02})),
            std::vector<std::string>(
                {"Min permissible length=0.10,",
                 "Degenerated patch number=1.00,(Patch U index=1.00,)(Patch V index=1.00,)"
                 "(Computed patch length=0.01,)",
                 "Degenerated patch number=2.00,(Patch U index=2.00,)(Patch V index=1.00,)"
                 "(Computed patch length=0.02,)"}));
  EXPECT_EQ(InfoOf(*Make(35, {0.1, 20, 0.5, 0.6})),
            std::vector<std::string>({"Max permissible gap=0.10,", "Computed gap=0.50,0.60,"}));
  // A report without values gives one placeholder entry, while one that has values but no layout
  // for its kind gives an empty list.
  EXPECT_EQ(InfoOf(*Make(5, {})), std::vector<std::string>({"No value info="}));
  EXPECT_EQ(InfoOf(*Make(5, {1.0})), std::vector<std::string>());
  EXPECT_EQ(InfoOf(*Make(38, {0.1, 20, 0, 1, 0, 1})), std::vector<std::string>());
  EXPECT_EQ(InfoOf(*Make(2, {0.5, 0.01})),
            std::vector<std::string>({"Computed gap=0.50,", "Max permissible gap=0.01,"}));
}

// ---- scaling, hash, equality, order

TEST_F(KyrExplicitReportTest, ApplyScale_LengthsByTheFactorAndTheAreaToleranceBySquare) {
  // Values 1 to 5 and the eighth double, the sixth and seventh stay as they are, and the ninth is
  // multiplied by the factor squared: 9 x 4 = 36.
  ReportPtr iso = Make(10, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  iso->ApplyScale(2.0);
  EXPECT_EQ(ValuesOf(*iso), std::vector<double>({2, 4, 6, 8, 10, 6, 7, 16, 36}));
  // In kind 4 the first two values keep their size and only the computed length is scaled, from
  // 0.01 to 0.02.
  ReportPtr length = Make(4, {0.3, 0.2, 0.01});
  length->ApplyScale(2.0);
  EXPECT_EQ(ValuesOf(*length), std::vector<double>({0.3, 0.2, 0.02}));
}

TEST_F(KyrExplicitReportTest, HashKey_KindPlusTagsAndEmptyReportsCompareAfterANullReport) {
  // The sum is 4 + 101 + 102 = 207, so the expected key relies on the tags given in SetUp.
  EXPECT_EQ(Make(4, {}, {faces_[0], faces_[1]})->HashKey(), 4u + 101u + 102u);
  ReportPtr empty = Make(7, {});
  EXPECT_EQ(empty->HashKey(), 7u);
  // The hook's counter is shared and keeps running, so only the difference is tested. Two empty
  // reports compare equal, but the comparison passes through the null hook once.
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(empty->IsEqual(Make(7, {}).get()), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
}

// IsEqual answers 0 for equal and 1 for different, like a comparison function and unlike a
// boolean. Each row changes one thing from the base report.
TEST_F(KyrExplicitReportTest, IsEqual_ComparesKindSeverityObjectsValuesWithinToleranceAndId) {
  const double length = factory_.GetTolerance().GetEpsgForLengthTest();
  ReportPtr base = Make(2, {0.5, 0.01}, {faces_[0]});
  struct Row {
    const char* name;
    ReportPtr other;
    int expected;
  };
  // A plain array, because Row holds a move-only pointer and a vector built from a braced list
  // would have to copy it.
  Row rows[] = {
      {"same", Make(2, {0.5, 0.01}, {faces_[0]}), 0},
      {"within length tolerance", Make(2, {0.5 + 0.5 * length, 0.01}, {faces_[0]}), 0},
      {"beyond length tolerance", Make(2, {0.5 + 3 * length, 0.01}, {faces_[0]}), 1},
      {"other severity", Make(2, {0.5, 0.01}, {faces_[0]}, "Id", 1), 1},
      {"other kind", Make(3, {0.5, 0.01}, {faces_[0]}), 1},
      {"other object", Make(2, {0.5, 0.01}, {faces_[1]}), 1},
      {"other identifier", Make(2, {0.5, 0.01}, {faces_[0]}, "Other"), 1},
      {"fewer values", Make(2, {0.5}, {faces_[0]}), 1},
  };
  // Comparing unequal values prints a message, so output is caught in a string. The text must be
  // read before the redirection is switched off.
  KyrOrxOutput::RedirectStandardToStrings(true);
  for (const Row& row : rows) EXPECT_EQ(base->IsEqual(row.other.get()), row.expected) << row.name;
  const std::string printed = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(printed.find("Numerical Comparison Failed between Ref = "), std::string::npos);

  // An angle (a type that is not a length) compares with the length tolerance over the scale.
  ReportPtr angle = Make(57, {1.0, 30.0}, {faces_[0]});
  ReportPtr close = Make(57, {1.0, 30.0 + 0.5 * length}, {faces_[0]});
  EXPECT_EQ(angle->IsEqual(close.get()), 0);
}

// In a factory of ten times the default resolution (scale factor S = 10), the tolerance of a
// value follows its type: a length compares within L, a value that is not a length within L / S,
// and the tolerance of kind 10 (an area) within S x L.
TEST(KyrExplicitReportScaledTest, IsEqual_ToleranceOfEachValueTypeFollowsTheScale) {
  KyrTolerance tolerance;
  // The resolution has to be set before the factory is constructed from this tolerance.
  tolerance.SetResolution(10 * KyrTolerance::kDefaultResolution);
  KyrGeoFactory factory(tolerance);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  ASSERT_FALSE(cube.faces.empty());
  // The face is the only argument given to Make that leads back to the scaled factory.
  KyrIOrxObject* face = cube.faces[0]->GetInterface();
  const double scale = factory.GetTolerance().GetScaleFactor();
  // The multiples of L in the rows are chosen for S = 10, so the test stops here if the factor
  // differs.
  ASSERT_DOUBLE_EQ(scale, 10.0);
  const double length = factory.GetTolerance().GetEpsgForLengthTest();
  const std::vector<double> iso = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Changes only the ninth value, the tolerance that is compared as an area.
  auto isoWithTolerance = [&](double last) {
    std::vector<double> values = iso;
    values.back() = last;
    return values;
  };
  struct Row {
    const char* name;
    int kind;
    std::vector<double> base;
    std::vector<double> other;
    int expected;
  };
  // With S = 10 an angle may differ by 0.1 L, so 0.05 L passes and 0.5 L fails, although 0.5 L
  // passes in the unscaled test above. The area tolerance may differ by 10 L, so 5 L passes and 30
  // L fails.
  const Row rows[] = {
      {"a length within L", 2, {0.5, 0.01}, {0.5 + 0.5 * length, 0.01}, 0},
      {"a length beyond L", 2, {0.5, 0.01}, {0.5 + 3 * length, 0.01}, 1},
      {"an angle within L / S", 57, {1.0, 30.0}, {1.0, 30.0 + 0.05 * length}, 0},
      {"an angle beyond L / S, within L", 57, {1.0, 30.0}, {1.0, 30.0 + 0.5 * length}, 1},
      {"an area tolerance beyond L, within S x L", 10, iso, isoWithTolerance(9 + 5 * length), 0},
      {"an area tolerance beyond S x L", 10, iso, isoWithTolerance(9 + 30 * length), 1},
  };
  KyrOrxOutput::RedirectStandardToStrings(true);
  for (const Row& row : rows) {
    // Both temporary reports live until the end of the full expression, so the pointer from get()
    // stays valid during the comparison.
    EXPECT_EQ(Make(row.kind, row.base, {face})->IsEqual(Make(row.kind, row.other, {face}).get()),
              row.expected)
        << row.name;
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// The identifier decides first, and a prefix comes before the longer name. Severity counts only
// when identifiers match, with 1 before 2. The last row shows an empty identifier giving 0 against
// another name at the same severity.
TEST_F(KyrExplicitReportTest, Sort_ByIdentifierBytesThenErrorsAfterWarnings) {
  struct Row {
    const char* a;
    int sa;
    const char* b;
    int sb;
    int sign;
  };
  for (const Row& row : std::vector<Row>{{"Edge.Gap", 2, "Edge.GapXYZ", 2, -1},
                                         {"Edge.GapXYZ", 2, "Edge.Gap", 2, 1},
                                         {"Face", 1, "Edge", 1, 1},
                                         {"Same", 1, "Same", 2, -1},
                                         {"Same", 2, "Same", 1, 1},
                                         {"Same", 2, "Same", 2, 0},
                                         {"", 1, "Something", 1, 0}}) {
    const int answer = TrivialIndexSortKyrExplicitReport(Make(2, {}, {}, row.a, row.sa).get(),
                                                         Make(2, {}, {}, row.b, row.sb).get());
    // Reduces the answer to -1, 0 or 1, since only its sign is part of the contract tested here.
    EXPECT_EQ((answer > 0) - (answer < 0), row.sign) << row.a << " " << row.b;
  }
  const long before = KyrOrxnullHooks::Count();
  // A null first report is answered with -1 and reported once through the null hook.
  EXPECT_EQ(TrivialIndexSortKyrExplicitReport(nullptr, Make(2, {}).get()), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
}

// Writes the name with the same routine and short form that the expected dump needs, so the dump
// test doesn't depend on how faces are named.
std::string Name(const KyrIOrxObject* object) {
  KyrOrxOutput out;
  KyrVqName(out, object->GetImplementationForType(1), KyrVqNameShort);
  return out.GetText();
}

// The first object is the master and the others are listed after it. Severity 0 leaves the
// severity text blank. The value names follow the types of kind 2: 8 prints as XYZGap and 16 as
// Tolerance.
TEST_F(KyrExplicitReportTest, Dump_MasterObjectOthersAndTypedValues) {
  KyrOrxOutput one;
  Make(2, {0.5, 0.01}, {faces_[0]}, "Vertex.GapXYZ", 0)->Dump(one);
  EXPECT_EQ(one.GetText(),
            "- Anomaly Severity\t : \n- Anomaly ID\t : Vertex.GapXYZ\n- Anomaly Label\t : "
            "Vertex.GapXYZ\n- Involved Objects\t : \n\t . Master Object\t : " +
                Name(faces_[0]) +
                "\n- Values            :   \n\t XYZGap \t = \t 0.5\n\t Tolerance \t = \t 0.01\n\n");
  KyrOrxOutput two;
  Make(4, {}, {faces_[0], faces_[1]}, "x", 1)->Dump(two);
  EXPECT_NE(two.GetText().find("- Anomaly Severity\t : Warning\n"), std::string::npos);
  EXPECT_NE(two.GetText().find("\t . Master Object\t : " + Name(faces_[0]) +
                               "\n\t . Other Objects\t : " + Name(faces_[1]) + " \n"),
            std::string::npos);
}

// ---- description texts

std::string Short(int kind) {
  // The caller owns the returned string. The temporary report is released at the end of this
  // statement, so the text must outlive it.
  std::unique_ptr<KyrUnicodeString> text(Make(kind, {})->GetAnomalyDescription());
  return text->CastToCharPtr();
}
std::string Detailed(int kind) {
  std::unique_ptr<KyrUnicodeString> text(Make(kind, {})->GetAnomalyDetailedDescription());
  return text->CastToCharPtr();
}

TEST_F(KyrExplicitReportTest, Descriptions_ShortAndDetailedTextsByKind) {
  struct Row {
    int kind;
    const char* text;
  };
  // Texts are matched character for character, including the double space for kind 78 and the two
  // full stops for kind 88. Kind 10 has a value layout but no description, so having one doesn't
  // imply the other.
  for (const Row& row : std::vector<Row>{{2, "Vertex with gap."},
                                         {45, "Faces overlap."},
                                         {119, "Faces overlap."},
                                         {78, "Point-on-edge-curve outside edge curve max  limits "
                                              "(high side)."},
                                         {88, "Loop with invalid matter side.."},
                                         {7, "Anomaly unknown."},
                                         {10, "Anomaly unknown."},
                                         {0, "Anomaly unknown."},
                                         {9999, "Anomaly unknown."}})
    EXPECT_EQ(Short(row.kind), row.text) << row.kind;
  EXPECT_EQ(Short(85), Short(98));
  EXPECT_EQ(Short(86) + ".", Short(99));

  EXPECT_EQ(Detailed(2),
            "Let V be a vertex which bounds N edges, where each edge borders 2 faces. The "
            "macro-point of V references N potentially distinct points, P1, P2, ... , PN, where "
            "each point is evaluated on a distinct p-curve, PC1, PC2, ... , PCN, of an edge "
            "bounded by V.  Let Dij be the distance in 3D-space between a pair of points "
            "[Pi,Pj].\nThis anomaly is reported when the maximum over all Dij is greater than "
            "100 times the model resolution.");
  for (int kind : {0, 45, 119, 9999, 10}) EXPECT_EQ(Detailed(kind), "") << kind;
  // Kind 7 belongs here although its short text is "Anomaly unknown.": the two descriptions are
  // looked up independently.
  for (int kind : {3, 7, 12, 49, 67, 99, 101, 117})
    EXPECT_NE(Detailed(kind).find("\nThis anomaly is reported when"), std::string::npos) << kind;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Detailed(121).rfind("This check", 0), 0u);

  ReportPtr r = Make(2, {});
  std::unique_ptr<KyrUnicodeString> first(r->GetAnomalyDescription());
  std::unique_ptr<KyrUnicodeString> second(r->GetAnomalyDescription());
  // Each call must return a new string, because both owners delete theirs.
  EXPECT_NE(first.get(), second.get());
  EXPECT_STREQ(first->CastToCharPtr(), second->CastToCharPtr());
}

}  // namespace

namespace {

// The old-behaviour switch of the discontinuity kinds is read once per process: set in a process
// of its own, kind 38 gets its layout (gap, count and the face's parameter box) and its value
// information labels the box.
using KyrExplicitReportDeathTest = KyrExplicitReportTest;

// The values map to types in order: 0.1 to 16, 20 to 55, then the box 0, 1, 0, 1 to 57, 59, 58,
// 60, which are min U, max U, min V and max V.
TEST_F(KyrExplicitReportDeathTest, FaceDiscontinuityG0_OldBehaviourLayoutAndBox) {
  // This style runs the test program again for the child instead of only forking, so the child
  // can't inherit a switch value already read by an earlier test. It must be set before
  // EXPECT_EXIT.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The switch is set before the first report is made, since a later change would not be seen. The
  // child passes its verdict back through the exit code and prints the labels to stderr to help
  // explain a failure.
  EXPECT_EXIT(
      {
        setenv("KyrExplicitCheck_DiscontinuityGxOldBehavior", "1", 1);
        ReportPtr r = Make(38, {0.1, 20, 0, 1, 0, 1});
        const std::vector<short> types = Types(*r);
        const std::vector<std::string> infos = InfoOf(*r);
        auto has = [&](const std::string& text) {
          // Compares whole entries, so both the label and the formatted value must match.
          return std::find(infos.begin(), infos.end(), text) != infos.end();
        };
        const bool ok = types == std::vector<short>({16, 55, 57, 59, 58, 60}) &&
                        has("Max permissible gap=0.10,") && has("Face min U=0.00,") &&
                        has("Face max U=1.00,") && has("Face min V=0.00,") &&
                        has("Face max V=1.00,");
        for (const std::string& text : infos) std::fprintf(stderr, "%s\n", text.c_str());
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
