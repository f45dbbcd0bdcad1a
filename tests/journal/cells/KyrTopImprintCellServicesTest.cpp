// Imprinting cells: the one shared attribute per factory, which cells may carry it, removal, and
// the tests on cells, factories and bodies.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
// The services return 0 on success and this value on refusal.
constexpr long kFailure = KyrTopImprintCellServices::kFailure;

// The services take interface cells while the test model hands out implementations, so this
// converts from one to the other. GetBoundImplementation goes the opposite way.
KyrCell* Itf(KyrVqTopology* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// Attributes of the imprint cell class carried by `object`.
int CountCarried(const KyrOrxObject* object) {
  int count = 0;
  // Counts every match instead of stopping at the first, because a look-up that returns one
  // attribute would hide a duplicate. Attributes that are not stream attributes give a null cast
  // and are skipped.
  for (KyrOrxAttribute* a : object->GetAttributes())
    if (auto* s = dynamic_cast<KyrOrxStreamAttribute*>(a);
        s && s->IsOfId(KyrTopImprintCellAttribute::GetId()))
      ++count;
  return count;
}

// Holds one factory with a wire of three edges, none of them imprinted. Each test starts without
// any imprint attribute in the factory.
class KyrTopImprintCellServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { brep_.MakeWire(); }
  // Finds edge i by its end points, for i from 0 to 2, since p[i + 1] is read as well. Tests call
  // it repeatedly and rely on getting the same edge each time. The cast is needed because the
  // method is const while the model's Edge is not called on a const object.
  KyrCell* Edge(int i) const {
    static const KyrMathPoint p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    return Itf(const_cast<KyrTestBrep&>(brep_).Edge(p[i], p[i + 1]));
  }
  KyrCell* Vertex() { return Itf(brep_.Vertex({0, 0, 0})); }
  // Mode 0 only looks the container up and does not create one, so the query itself cannot change
  // what a test is checking.
  KyrTopImprintCellAttribute* Shared() {
    return KyrTopImprintCellAttribute::GetShared(
        KyrOrxAttributeContainer::GetContainer(&factory_, 0));
  }

  KyrGeoFactory factory_;
  // Depends on factory_, so the order of these two members matters.
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrTopImprintCellServicesTest, SetImprintTwice_SucceedsWithTheFactorysOneAttribute) {
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(&factory_));
  EXPECT_EQ(KyrTopImprintCellServices::SetImprint(Edge(0)), 0);
  // Imprinting a cell again is a success, not an error, and must not add a second attribute, as
  // the counts below check.
  EXPECT_EQ(KyrTopImprintCellServices::SetImprint(Edge(0)), 0);
  KyrOrxObject* impl = Edge(0)->GetBoundImplementation();
  EXPECT_EQ(CountCarried(impl), 1);
  ASSERT_NE(Shared(), nullptr);
  // The edge carries the very object registered in the factory's container, not a copy of it.
  EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(impl), Shared());
  EXPECT_EQ(KyrOrxAttributeContainer::GetContainer(&factory_, 0)->GetNbSharedAttributes(), 1);
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(Edge(0)));
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(&factory_));
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(brep_.BodyItf()));
}

TEST_F(KyrTopImprintCellServicesTest, EdgesOfOneFactory_ShareTheAttributeOthersDoNot) {
  KyrGeoFactory otherFactory;
  KyrTestBrep other{otherFactory};
  other.MakeWire();
  // Has the same end points as Edge(0) but lives in another factory, so a shared attribute here
  // would mean that sharing goes by geometry or across factories.
  KyrCell* foreign = Itf(other.Edge({0, 0, 0}, {1, 0, 0}));
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Edge(0)), 0);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Edge(1)), 0);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(foreign), 0);
  KyrTopImprintCellAttribute* a0 =
      KyrTopImprintCellAttribute::GetOn(Edge(0)->GetBoundImplementation());
  KyrTopImprintCellAttribute* a1 =
      KyrTopImprintCellAttribute::GetOn(Edge(1)->GetBoundImplementation());
  KyrTopImprintCellAttribute* af =
      KyrTopImprintCellAttribute::GetOn(foreign->GetBoundImplementation());
  EXPECT_EQ(a0, a1);
  ASSERT_NE(af, nullptr);
  EXPECT_NE(a0, af);
}

TEST_F(KyrTopImprintCellServicesTest, CellCarryingAnotherObject_FailsAndKeepsIt) {
  KyrOrxObject* impl = Edge(0)->GetBoundImplementation();
  // This attribute has the right class but was made directly, so it is not the factory's
  // registered one. SetImprint must refuse the cell and neither replace the stranger nor add a
  // second attribute beside it.
  KyrOrxAttribute* stranger = KyrTopImprintCellAttribute::CreateAttribute();
  impl->AddAttribute(stranger);
  stranger->Release();
  EXPECT_EQ(KyrTopImprintCellServices::SetImprint(Edge(0)), kFailure);
  EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(impl), stranger);
  EXPECT_EQ(CountCarried(impl), 1);
}

// Holds a code instead of a cell, because the rows are built when the tests are registered, before
// any factory or model exists. The test turns the code into a cell of its own model.
struct RefusedRow {
  const char* name;
  int cell;  // 0 null, 1 vertex, 2 face
};

// GoogleTest finds this by overload and prints the row's name in its messages instead of raw
// bytes.
void PrintTo(const RefusedRow& row, std::ostream* os) { *os << row.name; }

class RefusedCellTest : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedCellTest, NotAnEdge_CannotBeImprinted) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrVqFace* face = brep.MakeSeamFace();
  // Stays null for code 0, which is the null row.
  KyrCell* cell = nullptr;
  if (GetParam().cell == 1) cell = Itf(brep.Vertex({0, 0, 0}));
  if (GetParam().cell == 2) cell = Itf(face);
  EXPECT_FALSE(KyrTopImprintCellServices::CanThisCellBeImprinted(cell));
  // The refusal must agree with CanThisCellBeImprinted above and leave no attribute, so the query
  // and the removal below fail too.
  EXPECT_EQ(KyrTopImprintCellServices::SetImprint(cell), kFailure);
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(cell));
  EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(cell), kFailure);
}

// The row names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(KyrTopImprintCellServices, RefusedCellTest,
                         ::testing::Values(RefusedRow{"Null", 0}, RefusedRow{"Vertex", 1},
                                           RefusedRow{"Face", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// With "Imprint_DecorateSeamEdges" defined (in a process of its own), vertices may be imprinted
// too, faces still not; a body whose only imprinted cell is a vertex is not imprinted while its
// factory is.
TEST(KyrTopImprintCellServicesSwitch, DecorateSeamEdges_VerticesTooButBodyTestLooksAtEdges) {
  ::setenv("Imprint_DecorateSeamEdges", "", 1);
  // The conditions are evaluated from left to right and stop at the first failure. The vertex must
  // therefore be imprinted before the three queries that follow, and any false one makes the child
  // exit with 1.
  EXPECT_EXIT(
      {
        KyrGeoFactory factory;
        KyrTestBrep brep{factory};
        brep.MakeWire();
        KyrVqFace* face = brep.MakeSeamFace();
        KyrCell* vertex = Itf(brep.Vertex({0, 0, 0}));
        const bool ok = KyrTopImprintCellServices::IsImprint_DecorateSeamEdges() &&
                        KyrTopImprintCellServices::SetImprint(vertex) == 0 &&
                        KyrTopImprintCellServices::SetImprint(Itf(face)) == kFailure &&
                        KyrTopImprintCellServices::HasImprintAttribut(vertex) &&
                        KyrTopImprintCellServices::HasImprintAttribut(&factory) &&
                        !KyrTopImprintCellServices::HasImprintAttribut(brep.BodyItf());
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("Imprint_DecorateSeamEdges");
}

// The debug decoration, run with its switch defined: three edges of a wire tagged 30, 10 and 20
// are imprinted and journalled in the order of their tags, one creation from nothing per cell in
// the internal journal, numbered 1, 2, 3 in that order.
bool DecorateForDebugNumbersByTag() {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeWire();
  const KyrMathPoint p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  // Deliberately out of order, so that numbering by position in the list gives a different result
  // from numbering by tag.
  const int tags[3] = {30, 10, 20};
  KyrCell* edges[3];
  KyrListPtrKyrCell given;
  for (int i = 0; i < 3; ++i) {
    edges[i] = Itf(brep.Edge(p[i], p[i + 1]));
    // The tag is set on the implementation, while the list given to the service holds the
    // interface cells.
    edges[i]->GetBoundImplementation()->SetPersistentTag(tags[i]);
    given.Append(edges[i]);
  }
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopImprintCellServices::DecorateForDebug(given, &journal);
  bool ok = true;
  for (KyrCell* edge : edges) ok = ok && KyrTopImprintCellServices::HasImprintAttribut(edge);
  std::vector<KyrOrxJournalItem*> items;
  // Without an internal journal the items stay empty, and the check on their count then fails.
  if (KyrOrxJournalList* internal = journal.GetInternalJournal()) internal->CollectItems(items);
  // Tags 30, 10, 20 belong to edges 0, 1, 2. Sorted they are 10, 20, 30, which gives edges 1, 2,
  // 0.
  const KyrCell* expected[3] = {edges[1], edges[2], edges[0]};
  ok = ok && items.size() == 3;
  // Runs only while everything holds, so the index into expected stays below 3 after the size
  // check above.
  for (size_t k = 0; ok && k < items.size(); ++k) {
    const KyrOrxJournalInfo* info = items[k]->GetAssociatedInfo();
    // An item with no first object and one last object is a creation from nothing. Numbers start
    // at 1, so item k = 0 must carry 1. The info is tested for null before its number is read.
    ok = items[k]->GetType() == KyrOrxJournal::Creation && items[k]->GetFirstObjs().Size() == 0 &&
         items[k]->GetLastObjs().Size() == 1 && items[k]->GetLastObjs()[1] == expected[k] && info &&
         info->GetNumber() == static_cast<int>(k) + 1;
  }
  return ok;
}

// In a process of its own: the switch is read once.
TEST(KyrTopImprintCellServicesSwitch, DecorateForDebug_ImprintsAndNumbersTheCellsByTag) {
  ::setenv("Imprint_DecorateSeamEdges", "", 1);
  // The helper's result becomes the exit code of the child process, with 0 for true.
  EXPECT_EXIT(std::exit(DecorateForDebugNumbersByTag() ? 0 : 1), ::testing::ExitedWithCode(0), "");
  ::unsetenv("Imprint_DecorateSeamEdges");
}

TEST_F(KyrTopImprintCellServicesTest, SetImprintList_TriesEveryEntry) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrListPtrKyrCell mixed;
  mixed.Append(Itf(face));
  mixed.Append(nullptr);
  // The one valid edge comes last, after a refused face and a null, so finding it imprinted shows
  // that the loop does not stop at the first failure.
  mixed.Append(Edge(2));
  // One refused entry is enough to make the whole call report failure, although the other entries
  // are still treated.
  EXPECT_EQ(KyrTopImprintCellServices::SetImprint(mixed), kFailure);
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(Edge(2)));
  KyrListPtrKyrCell nulls;
  nulls.Append(nullptr);
  nulls.Append(nullptr);
  // Null entries in a list are passed over and do not count as failures, unlike a single null
  // cell, which is refused. An empty list succeeds too.
  EXPECT_EQ(KyrTopImprintCellServices::SetImprint(nulls), 0);
  EXPECT_EQ(KyrTopImprintCellServices::SetImprint(KyrListPtrKyrCell()), 0);
  KyrListPtrKyrCell edges;
  edges.Append(Edge(0));
  edges.Append(Edge(1));
  EXPECT_EQ(KyrTopImprintCellServices::SetImprint(edges), 0);
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(Edge(1)));
}

TEST_F(KyrTopImprintCellServicesTest, UnSetImprint_BodyNoLongerImprintedFactoryStill) {
  // Removing an imprint that is not there is a failure, both before the first imprint and after a
  // removal.
  EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(Edge(1)), kFailure);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Edge(1)), 0);
  EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(Edge(1)), 0);
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(Edge(1)));
  // The body test looks at the cells, so it turns false with the last imprint. The factory test
  // below stays true, because the shared attribute outlives its removal from the edge. A true
  // answer for a factory therefore does not prove that one of its cells is imprinted.
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(brep_.BodyItf()));
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(&factory_));
  EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(Edge(1)), kFailure);
}

TEST_F(KyrTopImprintCellServicesTest, BodyLists_TrueAsSoonAsOneBodyIs) {
  KyrGeoFactory otherFactory;
  KyrTestBrep other{otherFactory};
  other.MakeWire();
  KyrListPtrKyrBody bodies;
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(bodies));
  bodies.Append(nullptr);
  bodies.Append(other.BodyItf());
  // The body that will be imprinted comes last, so the search has to get past a null entry and a
  // plain body to find it.
  bodies.Append(brep_.BodyItf());
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(bodies));
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Edge(0)), 0);
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(bodies));
  // The casts choose the overload, since a bare nullptr would fit several of them.
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(static_cast<KyrBody*>(nullptr)));
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(static_cast<KyrGeoFactory*>(nullptr)));
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(static_cast<KyrCell*>(nullptr)));
}

TEST_F(KyrTopImprintCellServicesTest, FactoryGone_ItsContainerGoesWithIt) {
  {
    // The inner scope destroys the model first and then its factory, while the container's
    // existence is checked just before.
    KyrGeoFactory shortLived;
    KyrTestBrep brep{shortLived};
    brep.MakeWire();
    ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Itf(brep.Edge({0, 0, 0}, {1, 0, 0}))), 0);
    ASSERT_NE(KyrOrxAttributeContainer::GetContainer(&shortLived, 0), nullptr);
  }
  KyrGeoFactory next;  // may take the address of the one gone
  // If containers outlived their factories and were found by address, this factory could inherit
  // the old one. Mode 0 creates nothing, so null means that none was left.
  EXPECT_EQ(KyrOrxAttributeContainer::GetContainer(&next, 0), nullptr);
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(&next));
}

TEST_F(KyrTopImprintCellServicesTest, Cloning_TheCloneCarriesItsOwnFactorysAttribute) {
  KyrGeoFactory otherFactory;
  KyrTestBrep other{otherFactory};
  other.MakeWire();
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Edge(0)), 0);
  KyrTopImprintCellAttribute* source = Shared();
  KyrOrxObject* sourceEdge = Edge(0)->GetBoundImplementation();
  KyrOrxObject* clone = other.Edge({0, 0, 0}, {1, 0, 0});
  // The other factory starts without the attribute, so the one found after the call must have been
  // made by the cloning.
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(&otherFactory));
  // The attribute is not copied and the source's is not reused: the clone gets the shared
  // attribute of its own factory, which is created on first need and attached to the clone by this
  // call.
  KyrOrxAttribute* given = source->ReportClonableAttributes(nullptr, sourceEdge, clone);
  ASSERT_NE(given, nullptr);
  EXPECT_NE(given, source);
  EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(clone), given);
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(&otherFactory));
  KyrOrxObject* secondClone = other.Edge({1, 0, 0}, {1, 1, 0});
  // The second clone in the same factory must get the object already made for the first.
  EXPECT_EQ(source->ReportClonableAttributes(nullptr, sourceEdge, secondClone), given);

  struct Case {
    const char* name;
    KyrOrxObject* from;
    KyrOrxObject* to;
  };
  KyrVqFace* face = other.MakeSeamFace();
  // Each row spoils one condition of a valid cloning. In the third, the target already carries the
  // attribute, but it is the source itself.
  const std::vector<Case> refused = {{"NoSource", nullptr, clone},
                                     {"NoTarget", sourceEdge, nullptr},
                                     {"SameObject", sourceEdge, sourceEdge},
                                     {"FaceTarget", sourceEdge, face}};
  for (const Case& c : refused) {
    EXPECT_EQ(source->ReportClonableAttributes(nullptr, c.from, c.to), nullptr) << c.name;
  }
  // A refused target must not have been given an attribute before the refusal.
  EXPECT_EQ(CountCarried(face), 0);
  EXPECT_TRUE(source->IsClonableAttribute());
}
struct DumpRow {
  const char* name;
  // At most 3, because the wire has three edges.
  int imprinted;  // edges imprinted, from the first
  short perLine;
  short indent;
  const char* text;
};

void PrintTo(const DumpRow& row, std::ostream* os) { *os << row.name; }

// Reuses the wire of the fixture and adds the parameter through the interface class, since the
// base is a plain test fixture.
class KyrTopImprintCellDump : public KyrTopImprintCellServicesTest,
                              public ::testing::WithParamInterface<DumpRow> {};

// Each imprinted cell is its class name and persistent tag; a line holds the given number of
// cells, every line starts with the indent, and the dump ends with a line end.
TEST_P(KyrTopImprintCellDump, DumpImprintCells_WritesClassAndTagOfEachImprintedCell) {
  const DumpRow& row = GetParam();
  for (int i = 0; i < row.imprinted; ++i) {
    ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Edge(i)), 0);
    // Edge i gets tag 10 + i, which gives the 10, 11 and 12 in the expected texts.
    Edge(i)->GetBoundImplementation()->SetPersistentTag(10 + i);
  }
  KyrOrxOutput out;
  KyrTopImprintCellServices::DumpImprintCells(brep_.BodyItf(), out, row.perLine, row.indent);
  EXPECT_EQ(out.GetText(), row.text);
}

// A cell that fills its line is followed by a line end, any other by a space, and one more line
// end closes the dump. With three cells at two per line, 11 ends the first line and 12 keeps its
// space before the end. With two cells at one per line, 11 already ends its line, so the closing
// line end leaves an empty one.
const DumpRow kDumpRows[] = {
    {"None", 0, 10, 0, "\n"},
    {"OneOfTen", 1, 10, 0, "KyrVqEdge 10 \n"},
    {"ThreeOfTen", 3, 10, 0, "KyrVqEdge 10 KyrVqEdge 11 KyrVqEdge 12 \n"},
    {"ThreeTwoPerLineIndented", 3, 2, 2, "  KyrVqEdge 10 KyrVqEdge 11\n  KyrVqEdge 12 \n"},
    {"TwoOnePerLine", 2, 1, 0, "KyrVqEdge 10\nKyrVqEdge 11\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopImprintCellDump, ::testing::ValuesIn(kDumpRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A null body gives no text at all, not even the closing line end that a body without imprints
// gets.
TEST_F(KyrTopImprintCellServicesTest, DumpImprintCellsNullBody_WritesNothing) {
  KyrOrxOutput out;
  KyrTopImprintCellServices::DumpImprintCells(nullptr, out, 10, 3);
  EXPECT_EQ(out.GetText(), "");
}
// The simulation switch is read at every call: set to a number that is 1 modulo 65536, it holds.
TEST(KyrTopImprintCellServicesSwitch, SimulSearchImprintInBody_OneModulo65536) {
  const char* name = "GetExpectedCell_Simul_SearchImprintInBody";
  ::unsetenv(name);
  EXPECT_FALSE(KyrTopImprintCellServices::GetExpectedCell_Simul_SearchImprintInBody());
  // Only the low 16 bits of the number count: 65537 = 65536 + 1 leaves 1 and holds, while 2 does
  // not. Changing the value inside one process works here because the switch is not remembered
  // between calls.
  for (const auto& [value, holds] : std::vector<std::pair<const char*, bool>>{
           {"1", true}, {"65537", true}, {"2", false}, {"0", false}, {"", false}}) {
    ::setenv(name, value, 1);
    // The quotes in the message keep an empty value visible.
    EXPECT_EQ(KyrTopImprintCellServices::GetExpectedCell_Simul_SearchImprintInBody(), holds)
        << "'" << value << "'";
  }
  ::unsetenv(name);
}

// The simulated body test answers no whatever the mode, even on an imprinted body; a null body
// is a null report.
TEST_F(KyrTopImprintCellServicesTest, PerfSimulBody_AlwaysNo) {
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Edge(0)), 0);
  // Establishes that the real test says yes for this body, so the refusals below come from the
  // simulation and not from a missing imprint.
  ASSERT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(brep_.BodyItf()));
  for (int mode = 0; mode <= 6; ++mode)
    EXPECT_FALSE(KyrTopImprintCellServices::PerfSimul_BodyHasImprintAttribut(brep_.BodyItf(), mode))
        << mode;
  // Clears reports left by earlier code, so the count of 1 belongs to the null body alone.
  KyrOrxnullHooks::Reset();
  EXPECT_FALSE(KyrTopImprintCellServices::PerfSimul_BodyHasImprintAttribut(nullptr, 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
