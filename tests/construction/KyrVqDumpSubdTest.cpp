// The texts with which the dumps of the model's cells show engine values: every value of every
// enumeration writer and the fallbacks around them, and the description of an occurrence for each
// kind, with and without cell, edge domain and edge.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using Writer = KyrOrxOutput& (*)(KyrOrxOutput&, int);

// Gives the boolean writer the Writer signature: its parameter is the KyrSubdBoolean enumeration,
// while the table holds functions taking an int. The cast also lets a row pass a number with no
// named value, such as 3 or -2, to reach the fallback text.
KyrOrxOutput& DumpBoolean(KyrOrxOutput& out, int value) {
  return KyrVqDumpSubdBoolean(out, static_cast<KyrSubdBoolean>(value));
}

// One call of a writer. The text is the exact output without the angle brackets the test puts
// around it. The name becomes the suffix of the test's name, so it must be unique in the table and
// hold only characters googletest accepts there.
struct TextRow {
  const char* name;
  Writer writer;
  int value;
  const char* text;
};
// googletest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TextRow& row, std::ostream* os) { *os << row.name; }

class KyrVqDumpSubdValueTest : public ::testing::TestWithParam<TextRow> {};

TEST_P(KyrVqDumpSubdValueTest, Writer_WritesTheTextOfTheValueAndAnswersTheStream) {
  const TextRow& row = GetParam();
  KyrOrxOutput out;
  // The brackets go in before and after the writer's text, so a stray blank or a missing character
  // at either end changes the comparison. For the limit writer and value 1 the stream must hold
  // exactly "<LeftRight>".
  out << "<";
  KyrOrxOutput& answered = row.writer(out, row.value);
  // Compares addresses, not contents: a caller can only chain further output if the writer answers
  // the very stream it was given. The closing bracket then goes through that answered reference.
  EXPECT_EQ(&answered, &out);
  answered << ">";
  EXPECT_EQ(out.GetText(), std::string("<") + row.text + ">");
}

// Values around and between the named ones pin down where the starred fallback begins. The order
// values have gaps (-1, 1, 3, 5), so 0 and 2 must fall back although they lie inside the range.
// For crossings, 6 writes ".0." while 0 itself falls back. The last two rows call the crossing
// writers under their other names and expect texts of the same two sets.
INSTANTIATE_TEST_SUITE_P(
    Texts, KyrVqDumpSubdValueTest,
    ::testing::Values(
        TextRow{"BooleanFalse", DumpBoolean, -1, "False"},
        TextRow{"BooleanUnknown", DumpBoolean, 0, "UnknownBoolean"},
        TextRow{"BooleanTrue", DumpBoolean, 1, "True"},
        TextRow{"BooleanUnset", DumpBoolean, 2, "UnsetBoolean"},
        TextRow{"BooleanThree", DumpBoolean, 3, "*SubdBoolean*"},
        TextRow{"BooleanMinusTwo", DumpBoolean, -2, "*SubdBoolean*"},
        TextRow{"LimitLeftLeft", KyrVqDumpSubdLimit, 0, "LeftLeft"},
        TextRow{"LimitLeftRight", KyrVqDumpSubdLimit, 1, "LeftRight"},
        TextRow{"LimitRightLeft", KyrVqDumpSubdLimit, 2, "RightLeft"},
        TextRow{"LimitRightRight", KyrVqDumpSubdLimit, 3, "RightRight"},
        TextRow{"LimitUnset", KyrVqDumpSubdLimit, 4, "UnsetLimit"},
        TextRow{"LimitNone", KyrVqDumpSubdLimit, 5, "NoneLimit"},
        TextRow{"LimitSix", KyrVqDumpSubdLimit, 6, "*subdLimit*"},
        TextRow{"LimitMinusOne", KyrVqDumpSubdLimit, -1, "*subdLimit*"},
        TextRow{"LocationStart", KyrVqDumpSubdLocationOnSupport, 1, "-S"},
        TextRow{"LocationEnd", KyrVqDumpSubdLocationOnSupport, 2, "-E"},
        TextRow{"LocationUMin", KyrVqDumpSubdLocationOnSupport, 3, "UMin"},
        TextRow{"LocationUMax", KyrVqDumpSubdLocationOnSupport, 4, "UMax"},
        TextRow{"LocationVMin", KyrVqDumpSubdLocationOnSupport, 5, "VMin"},
        TextRow{"LocationVMax", KyrVqDumpSubdLocationOnSupport, 6, "VMax"},
        TextRow{"LocationInterior", KyrVqDumpSubdLocationOnSupport, 7, "Interior"},
        TextRow{"LocationExterior", KyrVqDumpSubdLocationOnSupport, 8, "Exterior"},
        TextRow{"LocationUnset", KyrVqDumpSubdLocationOnSupport, 9, "UnsetLocationOnSupport"},
        TextRow{"LocationZero", KyrVqDumpSubdLocationOnSupport, 0, "*SubdLocationOnSupport*"},
        TextRow{"LocationTen", KyrVqDumpSubdLocationOnSupport, 10, "*SubdLocationOnSupport*"},
        TextRow{"OrderAfter", KyrVqDumpSubdOrder, -1, "After"},
        TextRow{"OrderBefore", KyrVqDumpSubdOrder, 1, "Before"},
        TextRow{"OrderAfterBefore", KyrVqDumpSubdOrder, 3, "AfterBefore"},
        TextRow{"OrderUnset", KyrVqDumpSubdOrder, 5, "UnsetOrder"},
        TextRow{"OrderZero", KyrVqDumpSubdOrder, 0, "*SubdOrder*"},
        TextRow{"OrderTwo", KyrVqDumpSubdOrder, 2, "*SubdOrder*"},
        TextRow{"SignPositive", KyrVqDumpSubdSign, 0, "Positive"},
        TextRow{"SignNegative", KyrVqDumpSubdSign, 1, "Negative"},
        TextRow{"SignSame", KyrVqDumpSubdSign, 2, "SameDirection"},
        TextRow{"SignOpposite", KyrVqDumpSubdSign, 3, "OppositeDirection"},
        TextRow{"SignUnknown", KyrVqDumpSubdSign, 4, "UnknownSign"},
        TextRow{"SignUnset", KyrVqDumpSubdSign, 5, "UnsetSign"},
        TextRow{"SignSix", KyrVqDumpSubdSign, 6, "*SubdSign*"},
        TextRow{"SignMinusOne", KyrVqDumpSubdSign, -1, "*SubdSign*"},
        TextRow{"StatusNonRedressed", KyrVqDumpSubdStatus, -1, "NonRedressed"},
        TextRow{"StatusRedressed", KyrVqDumpSubdStatus, 1, "Redressed"},
        TextRow{"StatusUnset", KyrVqDumpSubdStatus, 2, "Unset"},
        TextRow{"StatusZero", KyrVqDumpSubdStatus, 0, "*subdStatus*"},
        TextRow{"CrossingT", KyrVqDumpIntersectionPCrvPCrvCrossing, 1, ".T."},
        TextRow{"CrossingFPlus", KyrVqDumpIntersectionPCrvPCrvCrossing, 2, ".F+."},
        TextRow{"CrossingFMinus", KyrVqDumpIntersectionPCrvPCrvCrossing, 3, ".F-."},
        TextRow{"CrossingF", KyrVqDumpIntersectionPCrvPCrvCrossing, 4, ".F."},
        TextRow{"CrossingUnknown", KyrVqDumpIntersectionPCrvPCrvCrossing, 5, ".?."},
        TextRow{"CrossingZero", KyrVqDumpIntersectionPCrvPCrvCrossing, 6, ".0."},
        TextRow{"CrossingOther", KyrVqDumpIntersectionPCrvPCrvCrossing, 0,
                "*IntersectionPCrvPCrvCrossing*"},
        TextRow{"CrossingSeven", KyrVqDumpIntersectionPCrvPCrvCrossing, 7,
                "*IntersectionPCrvPCrvCrossing*"},
        TextRow{"CrossingSignT", KyrVqDumpIntersectionPCrvPCrvSign, 1, ".T."},
        TextRow{"CrossingSignFPlus", KyrVqDumpIntersectionPCrvPCrvSign, 2, ".F+."},
        TextRow{"CrossingSignFMinus", KyrVqDumpIntersectionPCrvPCrvSign, 3, ".F-."},
        TextRow{"CrossingSignF", KyrVqDumpIntersectionPCrvPCrvSign, 4, ".F."},
        TextRow{"CrossingSignUnknown", KyrVqDumpIntersectionPCrvPCrvSign, 5, ".?."},
        TextRow{"CrossingSignZero", KyrVqDumpIntersectionPCrvPCrvSign, 6, ".0."},
        TextRow{"CrossingSignOther", KyrVqDumpIntersectionPCrvPCrvSign, 0,
                "*IntersectionPCrvPCrvSign*"},
        TextRow{"CrossingEngineName", KyrVqDumpSubdCrossing, 2, ".F+."},
        TextRow{"CrossingSignEngineName", KyrVqDumpSubdPCrvSign, 9, "*IntersectionPCrvPCrvSign*"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Occurrences -----------------------------------------------------------------------------

/// An occurrence of a chosen platform subdivision type, dimension and cell.
class FakeOccurrence : public KyrSubdOccurence {
 public:
  // The cell is kept as a plain pointer and not owned, so it must outlive the occurrence. Null is
  // allowed and gives an occurrence without class.
  FakeOccurrence(int orxType, int dimension, KyrVqCell* cell)
      : orxType_(orxType), dimension_(dimension), cell_(cell) {}
  int GetOrxSubdType() const override { return orxType_; }
  int GetDimension() const override { return dimension_; }
  KyrVqCell* GetClass() const override { return cell_; }
  // Leaves both arrays untouched, so the fake reports no boundaries whatever cell it carries.
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}

 private:
  int orxType_;
  int dimension_;
  KyrVqCell* cell_;
};

// Uses a fresh stream for each call, so the text holds this occurrence alone. A null occurrence is
// passed on as it is, because the writer has its own text for it.
std::string Dumped(KyrSubdOccurence* occurrence) {
  KyrOrxOutput out;
  KyrVqDumpSubdOccurence(out, occurrence);
  return out.GetText();
}

// Builds the expected short name independently of the name writers under test: an object whose IsA
// answers X and whose tag is 12 gives "X_12". The object is dereferenced, so it must not be null.
std::string NameOf(const KyrOrxObject* object) {
  return std::string(object->IsA()) + "_" + std::to_string(object->GetTag());
}

// A subdivision type and the code that must open the dump of an occurrence of that type.
struct CodeRow {
  int orxType;
  const char* code;
};

TEST(KyrVqDumpSubdOccurence, TypeCodes_OfEveryKindWithoutClass) {
  const CodeRow rows[] = {{666, "IV"},
                          {667, "CLV"},
                          {668, "BV"},
                          {676, "IE"},
                          {677, "CE"},
                          {678, "CLE"},
                          {679, "EC"},
                          {680, "VE"},
                          {686, "CF"},
                          {687, "FS"},
                          {696, "VOL"},
                          {699, "UnknkownSubd"},
                          {700, "**ErrorSubd**"},
                          {0, "**ErrorSubd**"},
                          {665, "**ErrorSubd**"}};
  // One test walks all the rows, so the type number is added to the failure message to tell which
  // row failed.
  for (const CodeRow& row : rows) {
    // With a null cell the text ends after "without Class", so the dimension, 1 for each row, does
    // not show in the result.
    FakeOccurrence occurrence(row.orxType, 1, nullptr);
    EXPECT_EQ(Dumped(&occurrence), std::string(row.code) + " without Class") << row.orxType;
  }
  EXPECT_EQ(Dumped(nullptr), "NULL Occurence");
}

// Holds a cube and two successive edge occurrences of one loop of its first face. Each step of
// SetUp needs the pointer found before it, hence the fatal assertions: when one fails, googletest
// skips the test body, which would otherwise dereference null.
class KyrVqDumpSubdOccurenceModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cube_ = brep_.MakeUnitCube();
    KyrDomain* domain = cube_[0]->GetDomain(1);
    ASSERT_NE(domain, nullptr);
    // Goes from the domain's interface to its implementation and then down to the loop type, which
    // has the edge walk used next.
    loop_ = domain->GetImpl()->CastToKyrVqTopology()->CastToLoop();
    ASSERT_NE(loop_, nullptr);
    first_ = loop_->GetFirstEdge();
    ASSERT_NE(first_, nullptr);
    second_ = loop_->GetNextEdgeInDomain(first_);
    ASSERT_NE(second_, nullptr);
  }
  // Must stay declared before the brep: members are initialised in declaration order and the brep
  // is built from the factory. Destruction runs in reverse, so the brep goes first.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
  // These three point into the cube's topology and are not deleted here.
  KyrVqLoop* loop_ = nullptr;
  KyrSubdBoundingEdge* first_ = nullptr;
  KyrSubdBoundingEdge* second_ = nullptr;
};

// Positions count from 0 in the loop's own order, so the first edge is # 0 and the next one # 1.
// Checking both shows that the number follows the edge and is not fixed.
TEST_F(KyrVqDumpSubdOccurenceModelTest, EdgeCurveOfALoop_NamesItsDomainAndPosition) {
  EXPECT_EQ(Dumped(first_), "EC of " + NameOf(first_->GetClass()) + " boundingDomain " +
                                NameOf(loop_) + " on edge # 0");
  EXPECT_EQ(Dumped(second_), "EC of " + NameOf(second_->GetClass()) + " boundingDomain " +
                                 NameOf(loop_) + " on edge # 1");
}

TEST_F(KyrVqDumpSubdOccurenceModelTest, VertexOfAnEdgeCurve_SaysStartOrEndAndTheEdgesPosition) {
  // Takes the vertices of the second edge, so the expected position is 1 and cannot be mistaken
  // for a default of 0.
  KyrSubdBoundingVertex* start = second_->GetStart();
  KyrSubdBoundingVertex* end = second_->GetEnd();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  ASSERT_NE(start->GetClass(), nullptr);
  const std::string domain = " boundingDomain " + NameOf(loop_);
  EXPECT_EQ(Dumped(start),
            "BV of " + NameOf(start->GetClass()) + domain + " { as Start of edge # 1 }");
  EXPECT_EQ(Dumped(end), "BV of " + NameOf(end->GetClass()) + domain + " { as End of edge # 1 }");
}

TEST_F(KyrVqDumpSubdOccurenceModelTest, OtherKindsAndDimensions_EndAfterTheirCell) {
  // A face occurrence, an edge occurrence that is not a bounding edge, a vertex occurrence that is
  // not a bounding vertex.
  FakeOccurrence face(686, 2, cube_[1]);
  EXPECT_EQ(Dumped(&face), "CF of " + NameOf(cube_[1]));
  // Carries the same cell as the loop's first edge, whose own dump names a domain and a position.
  // As this occurrence is not a bounding edge, its text must stop after the cell.
  FakeOccurrence edge(676, 1, first_->GetClass());
  EXPECT_EQ(Dumped(&edge), "IE of " + NameOf(first_->GetClass()));
  FakeOccurrence vertex(666, 0, first_->GetStart()->GetClass());
  EXPECT_EQ(Dumped(&vertex), "IV of " + NameOf(first_->GetStart()->GetClass()));
}

TEST_F(KyrVqDumpSubdOccurenceModelTest, OccurrencesOutsideAnyDomain_SayTheDomainIsMissing) {
  KyrVqEdge* modelEdge = first_->GetClass()->CastToEdge();
  KyrVqVertex* modelVertex = first_->GetStart()->GetClass()->CastToVertex();
  ASSERT_NE(modelEdge, nullptr);
  ASSERT_NE(modelVertex, nullptr);
  // The vertices are declared before the edges, so the edges are destroyed first when the test
  // ends.
  KyrSubdBoundingVertex onBounding, onPlain, alone;
  KyrSubdBoundingEdge bounding;
  KyrSubdEdge plain;
  bounding.SetClass(modelEdge);
  // Linking lets a vertex reach its edge: one vertex ends a bounding edge that lies in no loop,
  // one starts a plain edge, and the third gets no edge.
  bounding.LinkEnd(&onBounding);
  plain.LinkStart(&onPlain);
  for (KyrSubdBoundingVertex* v : {&onBounding, &onPlain, &alone}) v->SetClass(modelVertex);

  EXPECT_EQ(Dumped(&bounding),
            "UnknkownSubd of " + NameOf(modelEdge) + " NULL Bounding EdgeDomain");
  // A vertex finds its domain through its bounding edge. Without a domain there is no position to
  // give, so the "as End of edge" part is absent too.
  EXPECT_EQ(Dumped(&onBounding), "BV of " + NameOf(modelVertex) + " NULL Bounding EdgeDomain");
  // A vertex on an edge that is no bounding edge, and one without edge: type code and cell only.
  EXPECT_EQ(Dumped(&onPlain), "BV of " + NameOf(modelVertex));
  EXPECT_EQ(Dumped(&alone), "BV of " + NameOf(modelVertex));

  // Undoes the links made above while all the objects still exist. Vertices drop their cell and
  // edge, and edges drop their vertices and cell, so no local refers to another, or to the cube's
  // cells, when it is destroyed.
  for (KyrSubdBoundingVertex* v : {&onBounding, &onPlain, &alone}) {
    v->SetClass(nullptr);
    v->SetEdge(nullptr);
  }
  bounding.SetEnd(nullptr);
  bounding.SetClass(nullptr);
  plain.SetStart(nullptr);
}

TEST_F(KyrVqDumpSubdOccurenceModelTest, NameWriters_WriteTheShortName) {
  KyrOrxOutput out;
  // The separators are chained onto the calls, which also requires the name writers to answer a
  // stream. The last call shows that a null object is written as "(null)".
  KyrVqDumpVqName(out, cube_[2]) << "|";
  KyrVqDumpOrxName(out, loop_) << "|";
  KyrVqDumpVqName(out, nullptr);
  EXPECT_EQ(out.GetText(), NameOf(cube_[2]) + "|" + NameOf(loop_) + "|(null)");
}

}  // namespace
