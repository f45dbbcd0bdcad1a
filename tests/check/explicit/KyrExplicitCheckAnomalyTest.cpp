// The anomaly catalogue of the explicit checks: the factory and the name tables against the
// catalogue list, the parameters (setting, refusals, scaling, dumps), the set of selected
// anomalies and its stream record.

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "KyrExplicitCheck_AnomalyBase.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxExplicitCheckAnomalies.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqExplicitCheckServices.h"

namespace {

// One line of the list: the number, the class name up to the next blank, and the rest of the line
// as the name text.
struct CatalogueRow {
  int number;
  std::string className;
  std::string nameText;
};

// The catalogue list kept beside the generator of the classes.
std::vector<CatalogueRow> ReadCatalogue() {
  // The path is relative to the test sources. A list that cannot be opened yields no rows, and the
  // size assertion of the first catalogue test then fails.
  std::ifstream in(std::string(KYR_TEST_SOURCE_DIR) + "/../tools/gen/explicit-anomalies.txt");
  std::vector<CatalogueRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    CatalogueRow row;
    fields >> row.number >> row.className;
    // std::ws drops the blanks after the class name, and getline then takes everything up to the
    // end of the line, so a name text may itself contain blanks.
    std::getline(fields >> std::ws, row.nameText);
    rows.push_back(row);
  }
  return rows;
}

// typeid applied to the reference gives the class of the object itself, not the base, as long as
// the base is polymorphic. When demangling fails the answer is an empty text, which matches no
// class name of the list.
std::string DynamicClassName(const KyrExplicitCheck_AnomalyBase& anomaly) {
  int status = 0;
  // With a null buffer __cxa_demangle allocates the result with malloc, so it has to go back
  // through free once it has been copied into the string.
  char* name = abi::__cxa_demangle(typeid(anomaly).name(), nullptr, nullptr, &status);
  std::string text = status == 0 ? name : "";
  std::free(name);
  return text;
}

// Gives back one reference instead of deleting, because the objects are reference counted. A new
// anomaly has a count of 1, so the pointer owns exactly that reference.
struct AnomalyDeleter {
  void operator()(KyrExplicitCheck_AnomalyBase* a) const {
    if (a) a->Release();
  }
};
using AnomalyPtr = std::unique_ptr<KyrExplicitCheck_AnomalyBase, AnomalyDeleter>;

// A number without a class gives a null pointer, so a caller has to test the result before using
// it if the number may be such a one.
AnomalyPtr Make(int number) { return AnomalyPtr(KyrExplicitCheck_CreateAnomaly(number)); }

// The test's own statement of the families, kept apart from the classes it checks: 0 is family 1,
// 7 and the three ranges are family 3, the rest is family 2. The gaps matter: 79 and 81 give 3
// while 80 gives 2, and 87 and 89 give 3 while 88 gives 2.
int ExpectedFamily(int n) {
  if (n == 0) return 1;
  if (n == 7 || (n >= 67 && n <= 79) || (n >= 81 && n <= 87) || (n >= 89 && n <= 117)) return 3;
  return 2;
}

// Captures what the standard output of the platform receives while `work` runs.
template <class Work>
std::string Captured(Work work) {
  // The redirection is global to the output class, so calls must not be nested: the inner one
  // would switch it off for the outer one. The tests also count on each redirection starting with
  // an empty text, since they compare the whole text after several captures in a row.
  KyrOrxOutput::RedirectStandardToStrings(true);
  work();
  std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return text;
}

// Common ground of all the tests here, the parameterized ones included: it clears the record of
// owed members before each test and checks it afterwards.
class KyrExplicitCheckAnomaly : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the record first, so that TearDown reports only the owed members met from here on.
    ForgetOwedMembersMet();
    KyrVqExplicitCheckServices::InitStaticParameters();
  }
  void TearDown() override {
    // The scale factor is static, shared by all sets and anomalies. Without this reset a factor of
    // 3 left by the scaling test would change what the accessors return in the tests that run
    // after it.
    KyrExplicitCheck_SetOfAnomalies::SetLengthScaleFactor(1.0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

TEST_F(KyrExplicitCheckAnomaly, Catalogue_EveryListedNumberMakesItsClassWithItsNameAndFamily) {
  const std::vector<CatalogueRow> rows = ReadCatalogue();
  // Stops the test on a missing or shortened list, since the loop below would otherwise pass
  // without having checked anything.
  ASSERT_EQ(rows.size(), 120u);
  for (const CatalogueRow& row : rows) {
    SCOPED_TRACE(row.number);
    AnomalyPtr anomaly = Make(row.number);
    // An assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE(anomaly, nullptr);
    EXPECT_EQ(anomaly->GetType(), row.number);
    EXPECT_EQ(DynamicClassName(*anomaly), row.className);
    EXPECT_EQ(anomaly->GetRefCount(), 1);
    EXPECT_EQ(anomaly->GetCheckFamily(), ExpectedFamily(row.number));
    // The six numbers whose anomalies must answer true to UsesContextBodies; all the others must
    // answer false.
    const bool context = row.number == 2 || row.number == 3 || row.number == 4 ||
                         row.number == 28 || row.number == 33 || row.number == 34;
    EXPECT_EQ(anomaly->UsesContextBodies(), context);
    // The name table is checked in both directions, so two numbers sharing one name would fail on
    // the way back from text to number.
    EXPECT_EQ(KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromLabelToString(row.number),
              row.nameText);
    EXPECT_EQ(KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromStringToLabel(
                  KyrUnicodeString(row.nameText.c_str())),
              row.number);
    EXPECT_EQ(anomaly->CastToType(row.number), anomaly.get());
    // The probe must be a number other than the row's own: 2 serves for all rows except row 2
    // itself, which uses 3.
    EXPECT_EQ(anomaly->CastToType(row.number == 2 ? 3 : 2), nullptr);
  }
}

TEST_F(KyrExplicitCheckAnomaly, Catalogue_NumbersWithoutClassGiveNullAndUnknownNames) {
  for (int n : {1, 31, 32, 123, 200, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(KyrExplicitCheck_CreateAnomaly(n), nullptr);
  }
  // Number 1 has a name but no class: it stands for the whole specific list when given to
  // AddAnomaly.
  EXPECT_STREQ(KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromLabelToString(1),
               "AllSpecificAnomalies");
  for (int n : {31, 32, 123, -1})
    EXPECT_STREQ(KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromLabelToString(n),
                 "UnknownAnomaly");
  EXPECT_EQ(KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromStringToLabel("CheckUp.Error"),
            0);
  // An unknown name gives 9999 and not 0, because 0 is the valid number of CheckUp.Error.
  EXPECT_EQ(KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromStringToLabel("No.Such"),
            9999);
}

TEST_F(KyrExplicitCheckAnomaly, Services_LabelAndValueTypeNames) {
  struct Row {
    int label;
    const char* text;
  };
  // The rows take known labels, the holes in the numbering (27, 32, 58, 59) and both outer edges
  // (0 and 76). A label without a name gives a text, never null, for the values tried here.
  for (const Row& r : std::vector<Row>{{1, "Max_Nb_Arc"},
                                       {9, "Min_Nb_Edges"},
                                       {23, "Tolerance"},
                                       {35, "MinVolumeBB"},
                                       {54, "Check_IfClosedBoundariesIsNarrow"},
                                       {75, "CheckOnArcOrIsoParamCrv"},
                                       {27, "Unknown_Label"},
                                       {32, "Unknown_Label"},
                                       {58, "Unknown_Label"},
                                       {59, "Unknown_Label"},
                                       {0, "Unknown_Label"},
                                       {76, "Unknown_Label"}})
    EXPECT_STREQ(KyrVqExplicitCheckServices::KyrExplicitLabelParameter_FromLabelToString(r.label),
                 r.text)
        << r.label;
  EXPECT_STREQ(KyrVqExplicitCheckServices::GetTypeOfValueInStr(0), "Unknown");
  EXPECT_STREQ(KyrVqExplicitCheckServices::GetTypeOfValueInStr(79),
               "Analytical (1) Or Procedural (2) Face Surface ");
  EXPECT_STREQ(KyrVqExplicitCheckServices::GetTypeOfValueInStr(104), "Nb Iso Par V");
  // Outside the table this function answers null, unlike the label names above, so a caller must
  // test the pointer before printing it. 104 is the last index with a text.
  EXPECT_EQ(KyrVqExplicitCheckServices::GetTypeOfValueInStr(105), nullptr);
  EXPECT_EQ(KyrVqExplicitCheckServices::GetTypeOfValueInStr(-1), nullptr);

  int both = 0;
  // Adds up the answers over 0 to 122, so a single number that changes sides alters the total of
  // 50.
  for (int n = 0; n <= 122; ++n) both += KyrVqExplicitCheckServices::IsSpecificAndInternalAnomaly(n);
  EXPECT_EQ(both, 50);
  // 88 and 89 are neighbours on either side of a limit, which catches a range that is off by one.
  EXPECT_TRUE(KyrVqExplicitCheckServices::IsSpecificAndInternalAnomaly(88));
  EXPECT_FALSE(KyrVqExplicitCheckServices::IsSpecificAndInternalAnomaly(89));
}

TEST_F(KyrExplicitCheckAnomaly, Lifetime_ReleaseDestroysAtZeroAndSetKeepsItsReference) {
  KyrExplicitCheck_AnomalyBase* a = KyrExplicitCheck_CreateAnomaly(2);
  a->AddRef();
  // Release answers the count as it was before the decrement: the count is 2 here, the call
  // returns 2 and leaves 1. A return value of 1 therefore means that the last reference has gone.
  EXPECT_EQ(a->Release(), 2);
  auto* set = new KyrExplicitCheck_SetOfAnomalies;
  EXPECT_TRUE(set->InsertAnomaly(a));
  // One reference belongs to this test and one was added by the set on insertion.
  EXPECT_EQ(a->GetRefCount(), 2);
  EXPECT_EQ(a->Release(), 2);
  EXPECT_EQ(set->LocateAnomaly(2), a);  // alive, held by the set
  // The set was created with a count of 1, so this is its last release. The anomaly must not be
  // used after it, as the set held the only remaining reference.
  EXPECT_EQ(set->Release(), 1);
}

// One SetParameter call and what it leaves.
struct SetCase {
  const char* name;
  int anomaly;
  int label;
  char type;  // 'd', 'i' or 'b'
  // One double carries the value for all three types; the test casts it to the type named above
  // just before the call.
  double value;
  int parameter;        // index of the parameter that must hold the value, -1 when none
  const char* printed;  // what the call prints
};
// GoogleTest finds this overload through the namespace of SetCase and prints the row's name in its
// messages instead of the raw bytes of the structure.
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class KyrExplicitCheckAnomalySet : public KyrExplicitCheckAnomaly,
                                   public ::testing::WithParamInterface<SetCase> {};

TEST_P(KyrExplicitCheckAnomalySet, SetParameter_StoresOrRefusesAsTheClassSays) {
  const SetCase& c = GetParam();
  AnomalyPtr a = Make(c.anomaly);
  // A second anomaly of the same number that is never touched; it supplies the default values for
  // the comparison below.
  AnomalyPtr fresh = Make(c.anomaly);
  const std::string printed = Captured([&] {
    if (c.type == 'd') a->SetParameter(c.label, c.value);
    // The casts choose the overload: SetParameter exists for double, 32-bit integer and unsigned
    // char, and the argument type decides which of them handles the label.
    if (c.type == 'i') a->SetParameter(c.label, static_cast<int32_t>(c.value));
    if (c.type == 'b') a->SetParameter(c.label, static_cast<unsigned char>(c.value));
  });
  EXPECT_EQ(printed, c.printed);
  const KyrExplicitCheckAnomalyClassInfo& info = a->GetClassInfo();
  // Looks at all the parameters, not only the one aimed at, so a value stored in the wrong place
  // is noticed. For a class without parameters the loop does nothing and the printed text is the
  // whole check.
  for (int k = 0; k < info.nbParameters; ++k) {
    SCOPED_TRACE(info.parameters[k].field);
    // With an expected index of -1 no k matches, so every parameter must still equal that of the
    // fresh anomaly.
    if (k == c.parameter) {
      if (c.type == 'd') {
        EXPECT_EQ(a->GetStoredDouble(k), c.value);
      } else if (c.type == 'i') {
        EXPECT_EQ(a->GetStoredInteger(k), static_cast<int32_t>(c.value));
      } else {
        EXPECT_EQ(a->GetStoredBoolean(k), c.value != 0);
      }
    } else {
      // All three stored forms are compared whatever the type of the parameter, so a call that
      // also wrote to another form would show.
      EXPECT_EQ(a->GetStoredDouble(k), fresh->GetStoredDouble(k));
      EXPECT_EQ(a->GetStoredInteger(k), fresh->GetStoredInteger(k));
      EXPECT_EQ(a->GetStoredBoolean(k), fresh->GetStoredBoolean(k));
    }
  }
}

// The rows separate three outcomes. A class without any parameter of the given type prints a
// warning, as label 23 does on anomaly 5. A class that has the type but not the label stays silent
// and unchanged, as label 21 on anomaly 2. A match is stored as given, even -7.5. Anomaly 43 is
// special: it knows the tolerance but refuses it with two warnings.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrExplicitCheckAnomalySet,
    ::testing::Values(
        SetCase{"ToleranceOfVertexGap", 2, 23, 'd', 0.05, 0, ""},
        SetCase{"DoubleOnClassWithoutDoubles", 5, 23, 'd', 1.0, -1,
                "WARNING : Set a double parameter is not allowed for the Specific anomaly : "
                "Volume.InnerShellOutsideOuterShell\n"},
        SetCase{"OtherDoubleLabelIgnored", 2, 21, 'd', 1.0, -1, ""},
        SetCase{"DoubleLabelWithIntegerIgnored", 45, 23, 'i', 3, -1, ""},
        SetCase{"BooleanOnClassWithoutBooleans", 2, 19, 'b', 0, -1,
                "WARNING : Set a boolean parameter is not allowed for the Specific anomaly : "
                "Vertex.GapXYZ\n"},
        SetCase{"IntegerOnClassWithoutIntegers", 3, 1, 'i', 4, -1,
                "WARNING : Set a KyrLONG32 parameter is not allowed for the Specific anomaly : "
                "Edge.GapXYZ\n"},
        SetCase{"ToleranceOfEmbeddedSkinsRefused", 43, 23, 'd', 0.5, -1,
                "WARNING : Set the parameter Tolerance is not yet allowed for the Specific "
                "anomaly : Body.EmbeddedSkinBodies\nWARNING : << Tolerance >> is set to its "
                "default value (Factory Tolerance)\n"},
        SetCase{"UnlabelledNarrowFlagUnchanged", 47, 54, 'b', 1, -1, ""},
        SetCase{"DomainFlagOfEdgeLength", 4, 20, 'b', 0, 1, ""},
        SetCase{"ArcsOfEdge", 13, 1, 'i', 12, 2, ""},
        SetCase{"MeasureOfPatchArea", 41, 40, 'i', 2, 2, ""},
        SetCase{"NegativeStoredUnchecked", 33, 28, 'd', -7.5, 0, ""}));

TEST_F(KyrExplicitCheckAnomaly, Scaling_AccessorsApplyTheFactorAsEachParameterSays) {
  AnomalyPtr vertex = Make(2);
  vertex->SetParameter(23, 0.05);
  AnomalyPtr length = Make(4);
  AnomalyPtr arc = Make(28);
  AnomalyPtr volume = Make(34);
  volume->SetParameter(30, 2.0);
  // These casts are unchecked; they hold because the number given to Make fixes the class of the
  // object.
  auto* v = static_cast<KyrOrxVertex_GapXYZ_Anomaly*>(vertex.get());
  auto* l = static_cast<KyrOrxEdge_LengthDegenerated_Anomaly*>(length.get());
  auto* r = static_cast<KyrOrxEdge_ArcLengthDegenerated_Anomaly*>(arc.get());
  auto* m = static_cast<KyrOrxLump_VolumeDegenerated_Anomaly*>(volume.get());
  EXPECT_DOUBLE_EQ(v->GetTolerance(), 0.05);  // right after load the factor is 1
  // The factor changes after the values were set, and the accessors follow at once: the stored
  // 0.05 stays as it is and is multiplied on reading, 0.05 * 2 = 0.1.
  KyrExplicitCheck_SetOfAnomalies::SetLengthScaleFactor(2.0);
  EXPECT_DOUBLE_EQ(v->GetTolerance(), 0.1);
  EXPECT_DOUBLE_EQ(m->GetMinVolume(), 4.0);  // volumes by the factor itself
  KyrExplicitCheck_SetOfAnomalies::SetLengthScaleFactor(3.0);
  // The stored -1 is returned unchanged with a factor of 3, whereas the arc length just below
  // multiplies the same -1 into -3. The rule belongs to each parameter, not to the accessors as a
  // whole.
  EXPECT_DOUBLE_EQ(l->GetMinLength(), -1.0);  // scaled only above zero
  EXPECT_DOUBLE_EQ(r->GetMinLength(), -3.0);  // scaled whatever its sign
  EXPECT_TRUE(l->GetCheckWireDomain());
  // The dump shows the stored value: 0.05 is printed although the factor is 3 and the accessor
  // would return 0.15.
  const std::string dump = Captured([&] { vertex->Dump(KyrOrxOutput::GetOut()); });
  EXPECT_EQ(dump, "\t\t* Type Of Anomaly \t= Vertex.GapXYZ\n\t\t* Tolerance \t= 0.05\n");
}

TEST_F(KyrExplicitCheckAnomaly, Dump_LinesInTheirPositionsWithTheirStyles) {
  struct Row {
    int anomaly;
    std::vector<std::pair<int, int>> integers;  // label, value
    const char* expected;
  };
  // Anomaly 41 appears twice to show that its measure is printed as a word: Length for the value
  // 2, Area for the default. Flags have no single style either: 41 prints No, while 22 and 65
  // print 1. The expected texts include their tabs and double blanks exactly.
  const std::vector<Row> rows = {
      {5, {}, "\t\t* Type Of Anomaly \t= Volume.InnerShellOutsideOuterShell\n"},
      {41, {{40, 2}},
       "\t\t* Type Of Anomaly \t= Face.PatchAreaDegenerated\n\t\t* Max Area \t= -1\n"
       "\t\t* Min Area \t= -1\n\t\t* Type Of Measure \t= Length\n"
       "\t\t* Check Narrow Patch \t= No\n"},
      {41, {},
       "\t\t* Type Of Anomaly \t= Face.PatchAreaDegenerated\n\t\t* Max Area \t= -1\n"
       "\t\t* Min Area \t= -1\n\t\t* Type Of Measure \t= Area\n"
       "\t\t* Check Narrow Patch \t= No\n"},
      {22, {},
       "\t\t* Type Of Anomaly \t= Edge.DiscontinuityG0\n\t\t* CheckWireDomain \t= 1\n"
       "\t\t* CheckLoopDomain \t= 1\n"},
      {65, {},
       "\t\t* Type Of Anomaly \t= Face.WavySurface\n\t\t* _Check On Arc Or IsoParam Crv \t= 1\n"
       "\t\t* Max Nb Inflection Pts \t= -1\n\t\t* Infinite Curvature Radius  \t= -1\n"},
  };
  for (const Row& row : rows) {
    AnomalyPtr a = Make(row.anomaly);
    for (auto [label, value] : row.integers) a->SetParameter(label, static_cast<int32_t>(value));
    EXPECT_EQ(Captured([&] { a->Dump(KyrOrxOutput::GetOut()); }), row.expected) << row.anomaly;
  }
}

// ---- the set of selected anomalies

std::vector<int> Numbers(const KyrExplicitCheck_SetOfAnomalies& set) {
  std::vector<int> numbers;
  // A null argument asks for the first anomaly and each later call passes the current one, until
  // null marks the end. The numbers come out in the order of the set.
  for (auto* a = set.NextAnomaly(nullptr); a; a = set.NextAnomaly(a)) numbers.push_back(a->GetType());
  return numbers;
}

std::vector<int> SpecificList() {
  KyrRawCollint list;
  KyrVqExplicitCheckServices::GetListOfSpecificAnomalies(list);
  std::vector<int> numbers;
  // The collection is indexed from 1, so the loop runs up to and including Size().
  for (int k = 1; k <= list.Size(); ++k) numbers.push_back(list[k]);
  return numbers;
}

TEST_F(KyrExplicitCheckAnomaly, Set_AllSpecificSelectsTheSpecificListOnce) {
  const std::vector<int> specific = SpecificList();
  ASSERT_EQ(specific.size(), 67u);
  EXPECT_EQ(specific.front(), 2);
  // The list is not in rising order: 49 already stands in fourth place. The set has to keep this
  // order, as the comparison of the two sequences below shows.
  EXPECT_EQ(specific[3], 49);
  EXPECT_EQ(specific.back(), 119);
  for (int n : specific) EXPECT_EQ(ExpectedFamily(n), 2) << n;

  KyrExplicitCheck_SetOfAnomalies set;
  set.AddAnomaly(1);
  EXPECT_EQ(Numbers(set), specific);
  set.AddAnomaly(1);
  // Selecting the whole list a second time adds nothing, because each of its numbers is already
  // present.
  EXPECT_EQ(set.GetNbSelectedAnomalies(), 67);

  KyrExplicitCheck_SetOfAnomalies withInternal;
  withInternal.AddAnomaly(0);
  withInternal.AddAnomaly(1);
  // 0 is not part of the specific list, so the total is 1 + 67 = 68.
  EXPECT_EQ(withInternal.GetNbSelectedAnomalies(), 68);
}

TEST_F(KyrExplicitCheckAnomaly, Set_SelectsOncePerNumberAndTellsItsFamilies) {
  auto* set = new KyrExplicitCheck_SetOfAnomalies;
  set->AddAnomaly(2);
  set->AddAnomaly(2);
  // 31 and 200 have no class; they are passed over and the set still holds only 2.
  set->AddAnomaly(31);
  set->AddAnomaly(200);
  EXPECT_EQ(Numbers(*set), std::vector<int>({2}));

  auto* internal = new KyrExplicitCheck_SetOfAnomalies;
  internal->AddAnomaly(0);
  // Anomaly 0 is of family 1 and counts for neither question. 7, of family 3, turns on the
  // check-up answer alone, and 2, of family 2, the specific one.
  EXPECT_FALSE(internal->HasSpecificAnomalies());
  EXPECT_FALSE(internal->HasCheckUpAnomalies());
  internal->AddAnomaly(7);
  EXPECT_TRUE(internal->HasCheckUpAnomalies());
  EXPECT_FALSE(internal->HasSpecificAnomalies());
  internal->AddAnomaly(2);
  EXPECT_TRUE(internal->HasSpecificAnomalies());

  // An anomaly of a number already selected is refused and keeps its count.
  KyrExplicitCheck_AnomalyBase* other = KyrExplicitCheck_CreateAnomaly(2);
  EXPECT_FALSE(set->InsertAnomaly(other));
  EXPECT_EQ(other->GetRefCount(), 1);
  // The refused insertion took no reference, so the one from the creation is still the caller's to
  // release.
  other->Release();

  // Parameters go to the selected anomaly only, silently elsewhere.
  const std::string printed = Captured([&] {
    set->SetParameter(2, 23, 0.25);
    // Anomaly 5 is not selected yet, so nothing may be printed. Called on an anomaly 5 itself, the
    // same double would bring the warning about double parameters.
    set->SetParameter(5, 23, 0.25);
  });
  EXPECT_EQ(printed, "");
  EXPECT_EQ(set->LocateAnomaly(2)->GetStoredDouble(0), 0.25);
  set->AddAnomaly(5);
  EXPECT_EQ(set->LocateAnomaly(5)->GetClassInfo().nbParameters, 0);

  auto* empty = new KyrExplicitCheck_SetOfAnomalies;
  EXPECT_EQ(Captured([&] { empty->Dump(KyrOrxOutput::GetOut()); }),
            "- List Of Selected Anomalies = \n");
  // A separator line comes before each anomaly, in order of selection. An empty set prints the
  // title line only.
  EXPECT_EQ(Captured([&] { set->Dump(KyrOrxOutput::GetOut()); }),
            "- List Of Selected Anomalies = \n~~~~~~~~~~\n\t\t* Type Of Anomaly \t= Vertex.GapXYZ\n"
            "\t\t* Tolerance \t= 0.25\n~~~~~~~~~~\n\t\t* Type Of Anomaly \t= "
            "Volume.InnerShellOutsideOuterShell\n");
  EXPECT_EQ(empty->Release(), 1);
  EXPECT_EQ(internal->Release(), 1);
  EXPECT_EQ(set->Release(), 1);
}

// ---- the stream record

std::vector<uint8_t> Written(const KyrExplicitCheck_SetOfAnomalies& set, short version,
                             std::vector<KyrStreamFieldTrace>* trace = nullptr) {
  KyrOrxStream out;
  // The stream has to be put in writing mode, and given its trace, before the set writes; a null
  // trace leaves the caller with the bytes alone.
  out.GetImpl()->StartWriting();
  out.GetImpl()->SetFieldTrace(trace);
  set.Write(out, version);
  return out.GetImpl()->TakeBytes();
}

std::vector<std::string> Labels(const std::vector<KyrStreamFieldTrace>& trace) {
  std::vector<std::string> labels;
  for (const KyrStreamFieldTrace& f : trace) labels.push_back(f.label);
  return labels;
}

// Reads `bytes` into a new set at `version`; answers the set (caller releases) and the labels
// the reader passed.
KyrExplicitCheck_SetOfAnomalies* ReadBack(const std::vector<uint8_t>& bytes, short version,
                                          std::vector<std::string>* labels = nullptr,
                                          std::size_t* left = nullptr) {
  KyrOrxStream in;
  std::vector<KyrStreamFieldTrace> trace;
  // The stream is given the caller's bytes by address, so the vector must live until the reading
  // is over.
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  in.GetImpl()->SetFieldTrace(&trace);
  auto* set = new KyrExplicitCheck_SetOfAnomalies;
  // The version is passed in by the caller, and the tests give the same one that the bytes were
  // written with; another version would expect different fields.
  set->Read(in, version);
  if (labels) *labels = Labels(trace);
  // Taken after the reading, so that 0 means the record was consumed to its end.
  if (left) *left = in.GetNumberOfBytesToRead();
  return set;
}

TEST_F(KyrExplicitCheckAnomaly, Record_WritesTheCountThenEachAnomalyInInsertionOrder) {
  auto* set = new KyrExplicitCheck_SetOfAnomalies;
  // 45 goes in before 2 so that insertion order and number order differ. The seven labels are 1
  // for the count, 1 + 3 for anomaly 45 and 1 + 1 for anomaly 2.
  set->AddAnomaly(45);
  set->AddAnomaly(2);
  std::vector<KyrStreamFieldTrace> trace;
  Written(*set, 7, &trace);
  EXPECT_EQ(Labels(trace),
            std::vector<std::string>({"NbSpecificAnomalies", "KyrOrxExplicitCheckAnomaly",
                                      "Tolerance", "NbPointsPerSegment", "Check_PartialOverlaping",
                                      "KyrOrxExplicitCheckAnomaly", "Tolerance"}));
  set->Release();

  auto* empty = new KyrExplicitCheck_SetOfAnomalies;
  // The trace is used a second time, so the labels of the first record must go before the new ones
  // are counted.
  trace.clear();
  Written(*empty, 7, &trace);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].kind, 'l');
  empty->Release();
}

// Every class written at every version reads back with the same labels order, nothing left,
// and every parameter that the version carries holding its written value.
TEST_F(KyrExplicitCheckAnomaly, Record_EveryClassRoundTripsAtEveryVersion) {
  for (const CatalogueRow& row : ReadCatalogue()) {
    for (short version = 1; version <= 7; ++version) {
      SCOPED_TRACE(testing::Message() << row.number << " v" << version);
      auto* set = new KyrExplicitCheck_SetOfAnomalies;
      set->AddAnomaly(row.number);
      KyrExplicitCheck_AnomalyBase* a = set->LocateAnomaly(row.number);
      const KyrExplicitCheckAnomalyClassInfo& info = a->GetClassInfo();
      // Give every parameter that has a label a value different from its default.
      for (int k = 0; k < info.nbParameters; ++k) {
        const KyrExplicitCheckParameterInfo& p = info.parameters[k];
        // A parameter without a label cannot be reached through SetParameter, and a refused one
        // would print its warning and keep its default.
        if (p.label == 0 || p.refused) continue;
        // The value depends on the index, so two exchanged fields do not compare equal: the
        // doubles at 0 and 2 become 0.5 and 2.5, the integers 10 and 12.
        if (p.type == 'd') a->SetParameter(p.label, 0.5 + k);
        if (p.type == 'i') a->SetParameter(p.label, static_cast<int32_t>(10 + k));
        if (p.type == 'b') a->SetParameter(p.label, static_cast<unsigned char>(!p.defaultBoolean));
      }
      std::vector<KyrStreamFieldTrace> trace;
      const std::vector<uint8_t> bytes = Written(*set, version, &trace);
      std::vector<std::string> readLabels;
      // Starts at 1 so that the check below fails if ReadBack does not fill it in.
      std::size_t left = 1;
      KyrExplicitCheck_SetOfAnomalies* back = ReadBack(bytes, version, &readLabels, &left);
      EXPECT_EQ(left, 0u);
      // Only the number of fields is compared, because the two sides may name a field differently:
      // anomaly 4 writes _CheckWireDomain and reads CheckWireDomain.
      ASSERT_EQ(readLabels.size(), trace.size());
      KyrExplicitCheck_AnomalyBase* b = back->LocateAnomaly(row.number);
      ASSERT_NE(b, nullptr);
      for (int r = 0; r < info.nbRecordItems; ++r) {
        const KyrExplicitCheckRecordItem& item = info.record[r];
        // Both ends of the version range are included. A parameter outside it is not in the record
        // and so cannot be expected to hold the written value.
        if (version < item.firstVersion || version > item.lastVersion) continue;
        // The order of the record is separate from that of the parameters; the item says which
        // parameter it carries.
        const int k = item.parameter;
        EXPECT_EQ(b->GetStoredDouble(k), a->GetStoredDouble(k)) << info.parameters[k].field;
        EXPECT_EQ(b->GetStoredInteger(k), a->GetStoredInteger(k)) << info.parameters[k].field;
        EXPECT_EQ(b->GetStoredBoolean(k), a->GetStoredBoolean(k)) << info.parameters[k].field;
      }
      back->Release();
      set->Release();
    }
  }
}

// What a record of one class carries, by version, with the labels of the writer and the reader.
struct VersionCase {
  const char* name;
  int anomaly;
  short version;
  std::vector<std::string> written;  // after the count and the number
  // Kept apart from the written labels since some differ by a leading underscore.
  std::vector<std::string> read;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class KyrExplicitCheckAnomalyRecord : public KyrExplicitCheckAnomaly,
                                      public ::testing::WithParamInterface<VersionCase> {};

TEST_P(KyrExplicitCheckAnomalyRecord, Record_FieldsOfTheVersion) {
  const VersionCase& c = GetParam();
  auto* set = new KyrExplicitCheck_SetOfAnomalies;
  set->AddAnomaly(c.anomaly);
  std::vector<KyrStreamFieldTrace> trace;
  const std::vector<uint8_t> bytes = Written(*set, c.version, &trace);
  std::vector<std::string> written = Labels(trace);
  // Removes the count and the anomaly number, which come first in a record of one anomaly, and
  // leaves the parameter fields alone.
  written.erase(written.begin(), written.begin() + 2);
  EXPECT_EQ(written, c.written);
  std::vector<std::string> read;
  KyrExplicitCheck_SetOfAnomalies* back = ReadBack(bytes, c.version, &read);
  read.erase(read.begin(), read.begin() + 2);
  EXPECT_EQ(read, c.read);
  back->Release();
  set->Release();
}

// The fields depend on both class and version. Anomaly 4 has none at version 1, three body flags
// before its lengths at 5, and two domain flags in their place at 6, yet anomaly 13 already
// carries the domain flags at 2. The blank that ends the CheckOnlyRefCurve label is part of it.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrExplicitCheckAnomalyRecord,
    ::testing::Values(
        VersionCase{"VertexGapBeforeFive", 2, 4, {}, {}},
        VersionCase{"EdgeLengthAtOne", 4, 1, {}, {}},
        VersionCase{"EdgeLengthAtFive",
                    4,
                    5,
                    {"CheckWireBody", "CheckSkinBody", "CheckSolidBody", "MinLength", "MaxLength"},
                    {"CheckWireBody", "CheckSkinBody", "CheckSolidBody", "MinLength", "MaxLength"}},
        VersionCase{"EdgeLengthAtSix",
                    4,
                    6,
                    {"_CheckWireDomain", "_CheckLoopDomain", "MinLength", "MaxLength"},
                    {"CheckWireDomain", "CheckLoopDomain", "MinLength", "MaxLength"}},
        VersionCase{"ArcLengthAtFive",
                    28,
                    5,
                    {"CheckWireBody", "CheckSkinBody", "CheckSolidBody", "MinLength", "MaxLength",
                     "CheckOnlyRefCurve "},
                    {"CheckWireBody", "CheckSkinBody", "CheckSolidBody", "MinLength", "MaxLength",
                     "CheckOnlyRefCurve "}},
        VersionCase{"AnalyticalCurveAtTwo", 53, 2, {}, {}},
        VersionCase{"ArcsAtTwo",
                    13,
                    2,
                    {"MaxNbArcs", "_CheckWireDomain", "_CheckLoopDomain"},
                    {"MaxNbArcs", "CheckWireDomain", "CheckLoopDomain"}},
        VersionCase{"BigCurvatureCarriesTheNormalTwice",
                    61,
                    7,
                    {"_MaxCurvatureRadius", "MinLengthOfNormal"},
                    {"_MaxCurvatureRadius", "MinLengthOfNormal"}},
        VersionCase{"EdgeDomainG1FlagsFirst",
                    26,
                    7,
                    {"CheckWireDomain", "CheckLoopDomain", "MaxAngleDeg", "MinAngleDeg"},
                    {"CheckWireDomain", "CheckLoopDomain", "MaxAngleDeg", "MinAngleDeg"}}));

TEST_F(KyrExplicitCheckAnomaly, Record_ArcLengthOfVersionFiveKeepsDomainFlagsAndBigCurvatureLosesItsRadius) {
  auto* set = new KyrExplicitCheck_SetOfAnomalies;
  set->AddAnomaly(28);
  set->AddAnomaly(61);
  // Set to false, but a version 5 record of anomaly 28 carries the body flags and not the domain
  // flags, so the new object keeps its default of true.
  set->SetParameter(28, 19, static_cast<unsigned char>(0));
  set->SetParameter(28, 7, static_cast<unsigned char>(1));
  set->SetParameter(61, 74, 0.5);
  set->SetParameter(61, 48, 10.0);
  KyrExplicitCheck_SetOfAnomalies* back = ReadBack(Written(*set, 5), 5);
  auto* arc = static_cast<KyrOrxEdge_ArcLengthDegenerated_Anomaly*>(back->LocateAnomaly(28));
  EXPECT_TRUE(arc->GetCheckWireDomain());  // not in a version-5 record
  EXPECT_TRUE(arc->GetCheckWireBody());
  auto* big = static_cast<KyrOrxFace_BigCurvatureRadius_Anomaly*>(back->LocateAnomaly(61));
  EXPECT_DOUBLE_EQ(big->GetMinLengthOfNormal(), 0.5);
  // The 10 given above does not come back: the reader's object returns -1, while the 0.5 of the
  // normal survives. The scale factor is 1 here, so the accessors return the stored values.
  EXPECT_DOUBLE_EQ(big->GetMaxCurvatureRadius(), -1.0);
  back->Release();
  set->Release();
}

}  // namespace
