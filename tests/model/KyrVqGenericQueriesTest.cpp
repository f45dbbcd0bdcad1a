// The generic queries of the model's topologies: collections below a topology, counts, highest
// dimension, sharing, inclusion, touch, supports, the temporary lock, the weak lying-on
// registrations and the hidden subdivision occurrences.
//
// Until the model's cells have links, the topologies queried are fixture topologies
// (KyrItfTestTopology) that present interfaces; these tests move to real cells with them.

#include <gtest/gtest.h>

#include "KyrSubdConfusedLoop.h"
#include "KyrTestOwedMembers.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCellHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrItfTestTopology.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTestPolyTopology.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVq_FREEZE.h"

namespace {

using T = KyrVqTopology;
using KyrTestModel::Make;

using KyrTestModel::CodeOf;

// A shell of two faces sharing an edge, a loop in the first face, a lump around the shell.
//   lump -> shell -> f[0] (loop -> e[0], e[1]), f[1] (e[1], e[2])
//   e[i] -> v[i], v[i + 1]
class QueryModel {
 public:
  // The edges form a chain v[0] to v[3], so neighbours share a vertex. The first face reaches its
  // edges through the loop and the second holds them directly, which lets the queries meet both
  // shapes. The expected counts in the tests below follow from these links, so a child added here
  // changes many of them.
  explicit QueryModel(KyrGeoFactory& factory) : factory_(factory) {
    lump = New(3, 3);
    shell = New(2, 3);
    loop = New(1, 2);
    lump->AddChild(shell);
    for (int i = 0; i < 2; ++i) f.push_back(New(2, 0));
    for (int i = 0; i < 3; ++i) e.push_back(New(1, 0));
    for (int i = 0; i < 4; ++i) v.push_back(New(0, 0));
    shell->AddChild(f[0], KyrVqLinkType::Oriented(1));
    shell->AddChild(f[1], KyrVqLinkType::Oriented(1));
    f[0]->AddChild(loop);
    loop->AddChild(e[0]);
    loop->AddChild(e[1]);
    // The second parent of e[1]. It makes the two faces share an edge and gives v[1] and v[2]
    // several paths from the shell, so a query that counted paths instead of cells would give too
    // many.
    f[1]->AddChild(e[1]);
    f[1]->AddChild(e[2]);
    for (int i = 0; i < 3; ++i) {
      e[i]->AddChild(v[i], KyrVqLinkType::VertexOfEdge(1));
      e[i]->AddChild(v[i + 1], KyrVqLinkType::VertexOfEdge(-1));
    }
  }
  // The second number is 0 for a cell and the dimension of the surrounding space for a domain: a
  // loop is 1 in 2, a shell 2 in 3, a lump 3 in 3. The object belongs to the factory, so nothing
  // here deletes it.
  KyrItfTestTopology* New(short d, short h) { return new KyrItfTestTopology(&factory_, d, h); }

  KyrItfTestTopology* lump;
  KyrItfTestTopology* shell;
  KyrItfTestTopology* loop;
  std::vector<KyrItfTestTopology*> f, e, v;

 private:
  // A reference, so the factory has to outlive the model. The fixture sees to that by declaring
  // factory_ before m_.
  KyrGeoFactory& factory_;
};

class KyrVqGenericQueriesTest : public ::testing::Test {
 protected:
  // Several tests compare the number of null reports exactly, so the global count must start at 0.
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrVqBody* NewBody() { return Make(factory_, &KyrVqBody::CreationOrx)->CastToBody(); }
  KyrGeoFactory factory_;
  QueryModel m_{factory_};
};

// GetAllCells by dimension -----------------------------------------------------------------

struct CellsRow {
  const char* name;
  const char* root;  // "shell", "face", "edge", "lump"
  // A value of -1 asks for cells of every dimension.
  short dimension;
  int expected;
};
void PrintTo(const CellsRow& row, std::ostream* os) { *os << row.name; }

class KyrVqGetAllCellsTest : public KyrVqGenericQueriesTest,
                             public ::testing::WithParamInterface<CellsRow> {
 protected:
  // Any name that matches none of the three tests falls through to the lump, so a misspelt root in
  // a row would silently query the lump.
  T* Root(const std::string& name) {
    if (name == "shell") return m_.shell;
    if (name == "face") return m_.f[0];
    if (name == "edge") return m_.e[0];
    return m_.lump;
  }
};

TEST_P(KyrVqGetAllCellsTest, TableAndList_HoldTheCellsOfTheDimension) {
  const CellsRow& row = GetParam();
  T* root = Root(row.root);
  // GetAllCells in this form gives the table to the caller, so a unique_ptr holds it.
  std::unique_ptr<KyrCellHashTable> table(root->GetAllCells(row.dimension));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Size(), row.expected);
  KyrListPtrKyrCell list;
  list.Append(m_.v[0]->CellItf());  // emptied first
  root->GetAllCells(list, row.dimension);
  EXPECT_EQ(list.Size(), row.expected);
  // The list counts from 1 and the table from 0. With equal sizes, finding each entry of the list
  // in the table ties the two forms of the query together.
  for (int i = 1; i <= list.Size(); ++i) EXPECT_NE(table->Locate(list[i]), nullptr);
  // The root is not one of its own cells, which is also why the face asked for dimension 2 yields
  // 0.
  for (int i = 0; i < table->Size(); ++i)
    EXPECT_NE(static_cast<KyrIOrxObject*>(table->Get(i)), root->GetInterface());
}

// The shell has 2 faces + 3 edges + 4 vertices = 9 cells; the loop is a domain and does not count.
// The first face has e[0], e[1] and v[0] to v[2], so 5. Dimensions above that of the root or out
// of range give an empty result, not an error.
INSTANTIATE_TEST_SUITE_P(
    Dimensions, KyrVqGetAllCellsTest,
    ::testing::Values(CellsRow{"ShellAll", "shell", -1, 9},
                      CellsRow{"ShellVertices", "shell", 0, 4},
                      CellsRow{"ShellEdges", "shell", 1, 3}, CellsRow{"ShellFaces", "shell", 2, 2},
                      CellsRow{"ShellVolumesAboveItsDimension", "shell", 3, 0},
                      CellsRow{"ShellBodies", "shell", 4, 0}, CellsRow{"ShellFive", "shell", 5, 0},
                      CellsRow{"FaceAllButItself", "face", -1, 5},
                      CellsRow{"FaceOfItsOwnDimension", "face", 2, 0},
                      CellsRow{"EdgeVertices", "edge", 0, 2}, CellsRow{"LumpFaces", "lump", 2, 2}),
    [](const ::testing::TestParamInfo<CellsRow>& info) { return std::string(info.param.name); });

TEST_F(KyrVqGenericQueriesTest, GetCellNumbers_CountsByDimensionAndZeroesFirst) {
  // The 7s are there to be overwritten: volumes must become 0 although the shell contains none.
  int vertices = 7, edges = 7, faces = 7, volumes = 7;
  m_.shell->GetCellNumbers(&vertices, &edges, &faces, &volumes);
  EXPECT_EQ(vertices, 4);
  EXPECT_EQ(edges, 3);
  EXPECT_EQ(faces, 2);
  EXPECT_EQ(volumes, 0);
  // Null outputs are skipped. The vertex does not count itself, so the 4 left in vertices from the
  // call above has to drop to 0.
  m_.v[0]->GetCellNumbers(&vertices, nullptr, &faces, nullptr);
  EXPECT_EQ(vertices, 0);
  EXPECT_EQ(faces, 0);
}

TEST_F(KyrVqGenericQueriesTest, GetAllDomains_PrunesWhatCannotHoldTheKind) {
  // One list serves all the calls, so each expected size also shows that the query empties the
  // list first.
  KyrListPtrKyrDomain domains;
  m_.lump->GetAllDomains(1, 2, domains);
  ASSERT_EQ(domains.Size(), 1);
  EXPECT_EQ(domains[1], static_cast<KyrDomain*>(m_.loop->GetInterface()));
  m_.lump->GetAllDomains(2, 3, domains);
  EXPECT_EQ(domains.Size(), 1);  // the shell
  m_.f[0]->GetAllDomains(1, 2, domains);
  EXPECT_EQ(domains.Size(), 1);
  // None of these pairs is a kind of domain present in the model: faces are 2 in 0, not 2 in 2,
  // and the others are reversed or out of range. They give an empty list rather than an error.
  for (auto [low, high] : {std::pair<short, short>{2, 2}, {1, 1}, {3, 2}, {-1, 2}, {1, 4}}) {
    m_.lump->GetAllDomains(low, high, domains);
    EXPECT_EQ(domains.Size(), 0) << low << "," << high;
  }
  m_.e[0]->GetAllDomains(1, 2, domains);  // an edge holds no loop
  EXPECT_EQ(domains.Size(), 0);
  m_.loop->GetAllDomains(1, 2, domains);  // itself such a domain
  EXPECT_EQ(domains.Size(), 0);
  // The shell is itself 2 in 3, and like the loop above it is not listed below itself.
  m_.shell->GetAllDomains(2, 3, domains);
  EXPECT_EQ(domains.Size(), 0);
}

TEST_F(KyrVqGenericQueriesTest, GetAllTopologies_HoldsTheRootAndEverythingBelow) {
  std::unique_ptr<KyrOrxObjectHashTable> one(m_.v[0]->GetAllTopologies());
  ASSERT_EQ(one->Size(), 1);
  EXPECT_EQ(one->Get(0), m_.v[0]);
  // Unlike GetAllCells, this query includes the root and the domains, so the lump gives 12 where
  // its cells alone are 9. Shared topologies still appear once.
  std::unique_ptr<KyrOrxObjectHashTable> all(m_.lump->GetAllTopologies());
  EXPECT_EQ(all->Size(), 12);  // lump, shell, loop, 2 faces, 3 edges, 4 vertices
  EXPECT_NE(all->Locate(m_.loop), nullptr);
}

TEST_F(KyrVqGenericQueriesTest, GetAllTouchedCells_ListsTheTouchedOnes) {
  KyrListPtrKyrTopology touched;
  // Both marks are set, but only e[2] lies below f[1]. The vertex v[0] belongs to e[0] alone, so
  // it must not be reported.
  m_.e[2]->SetTouched(true);
  m_.v[0]->SetTouched(true);
  m_.f[1]->GetAllTouchedCells(touched);
  ASSERT_EQ(touched.Size(), 1);
  EXPECT_EQ(touched[1], m_.e[2]->Itf());
  // The vertex is touched itself, yet the root is not part of the answer, and the entry from the
  // previous call is gone.
  m_.v[0]->GetAllTouchedCells(touched);  // no downward links
  EXPECT_EQ(touched.Size(), 0);
}

TEST_F(KyrVqGenericQueriesTest, UnderRemoval_EveryQueryAnswersItsEmptyValue) {
  // With this bit set a topology no longer answers for what is below or above it. The same
  // questions on a normal shell would find 9 cells, 2 faces and a loop.
  m_.shell->SetStateBits(KyrOrxObject::kBeingRemoved);
  std::unique_ptr<KyrCellHashTable> cells(m_.shell->GetAllCells(-1));
  EXPECT_EQ(cells->Size(), 0);
  std::unique_ptr<KyrOrxObjectHashTable> all(m_.shell->GetAllTopologies());
  EXPECT_EQ(all->Size(), 0);
  int faces = 5;
  m_.shell->GetCellNumbers(nullptr, nullptr, &faces, nullptr);
  EXPECT_EQ(faces, 0);
  // The face hangs below the shell and the shell below the lump, so without the bit both this and
  // the next question would be answered with 1.
  EXPECT_EQ(m_.shell->IsSharingTopology(m_.f[0]->Itf()), 0);
  EXPECT_EQ(m_.shell->IsInside(nullptr, m_.lump->Itf(), 0), 0);
  KyrListPtrKyrDomain domains;
  m_.shell->GetAllDomains(1, 2, domains);
  EXPECT_EQ(domains.Size(), 0);
  // The bit is taken back before the fixture's factory is destroyed together with the shell.
  m_.shell->ClearStateBits(KyrOrxObject::kBeingRemoved);
}

// Highest dimension ----------------------------------------------------------------------------

TEST_F(KyrVqGenericQueriesTest, GetHighestDimension_CellsTheirDimensionDomainsTheirSpace) {
  // Cells answer with their own dimension and domains with the second number given to New. That is
  // why the loop answers 2 and the wire 3, although both are of dimension 1.
  EXPECT_EQ(m_.lump->GetHighestDimension(), 3);
  EXPECT_EQ(m_.shell->GetHighestDimension(), 3);
  EXPECT_EQ(m_.loop->GetHighestDimension(), 2);
  EXPECT_EQ(m_.New(1, 3)->GetHighestDimension(), 3);  // a wire
  EXPECT_EQ(m_.e[0]->GetHighestDimension(), 1);
  EXPECT_EQ(m_.f[0]->GetHighestDimension(), 2);
  // Without public interface there is nothing to answer for.
  auto* hidden = new KyrTestTopology(&factory_, 2, 0);
  EXPECT_EQ(hidden->GetHighestDimension(), -1);
}

TEST_F(KyrVqGenericQueriesTest, GetHighestDimension_BodyTheLargestOfItsDomains) {
  EXPECT_EQ(NewBody()->GetHighestDimension(), -1);
  KyrVqBody* body = NewBody();
  // The body goes by the dimension of its domains, not of their space: this domain gives 1,
  // whereas the wire of the test above answers 3 for itself. Adding one of dimension 3 then raises
  // the maximum.
  body->AddDomainImpl(new KyrTestDomain(&factory_, 1, 3, 3), 3);
  EXPECT_EQ(body->GetHighestDimension(), 1);
  body->AddDomainImpl(new KyrTestDomain(&factory_, 3, 3, 3), 3);
  EXPECT_EQ(body->GetHighestDimension(), 3);
}

// A body whose geometry is infinite has no highest dimension, whatever its domains.
TEST_F(KyrVqGenericQueriesTest, GetHighestDimension_InfiniteBodyAnswersMinusOne) {
  KyrTestBrep brep(factory_);
  brep.MakeOpenShell();
  EXPECT_EQ(brep.Body()->GetHighestDimension(), 2);
  // A single infinite face is enough to turn the answer from 2 to -1.
  brep.Faces()[2]->SetInfinite(1);
  EXPECT_EQ(brep.Body()->GetHighestDimension(), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Sharing and inclusion --------------------------------------------------------------------------

TEST_F(KyrVqGenericQueriesTest, IsSharingTopology_WithListTrueExactlyWhenTheListHoldsSome) {
  KyrListPtrKyrTopology shared;
  EXPECT_EQ(m_.f[0]->IsSharingTopology(m_.f[1]->Itf(), &shared), 1);
  // The list names the common edge and leaves out e[0], which only the first face has.
  EXPECT_NE(shared.Locate(m_.e[1]->Itf()), 0);
  EXPECT_EQ(shared.Locate(m_.e[0]->Itf()), 0);
  EXPECT_EQ(m_.f[0]->IsSharingTopology(m_.f[1]->Itf()), 1);

  KyrItfTestTopology* apart = m_.New(2, 0);
  // The separate face has the same shape, with an edge of its own, so the negative answer rests on
  // identity and not on structure.
  apart->AddChild(m_.New(1, 0));
  // The list still holds the result of the first call, so the size of 0 below shows that it is
  // emptied even when nothing is shared.
  EXPECT_EQ(m_.f[0]->IsSharingTopology(apart->Itf(), &shared), 0);
  EXPECT_EQ(shared.Size(), 0);
  EXPECT_EQ(m_.f[0]->IsSharingTopology(apart->Itf()), 0);
}

TEST_F(KyrVqGenericQueriesTest, IsSharingTopology_ATopologyBelowTheOtherIsSharedInBothOrders) {
  struct Pair {
    KyrItfTestTopology* upper;
    KyrItfTestTopology* lower;
  };
  // The pairs differ in depth: a vertex directly below its edge, a vertex two levels below its
  // face, and an edge two levels below the shell with two parents on the way.
  for (const Pair& pair :
       {Pair{m_.e[0], m_.v[0]}, Pair{m_.f[1], m_.v[3]}, Pair{m_.shell, m_.e[1]}}) {
    // The answer must not depend on which topology is asked, although the links are stored from
    // the upper one downwards.
    for (const bool upperFirst : {true, false}) {
      SCOPED_TRACE(upperFirst ? "upper first" : "lower first");
      KyrItfTestTopology* first = upperFirst ? pair.upper : pair.lower;
      KyrItfTestTopology* second = upperFirst ? pair.lower : pair.upper;
      EXPECT_EQ(first->IsSharingTopology(second->Itf()), 1);
      KyrListPtrKyrTopology shared;
      EXPECT_EQ(first->IsSharingTopology(second->Itf(), &shared), 1);
      // The lower topology itself has to be in the list, not just what lies below it.
      EXPECT_NE(shared.Locate(pair.lower->Itf()), 0);
    }
  }
}

TEST_F(KyrVqGenericQueriesTest, IsSharingTopology_WithAnotherLibrarysTopologyIsFalse) {
  auto* poly = new KyrGMPolyTopology(&factory_);
  // A topology of another library is refused quietly. Only the null argument on the next line is
  // reported, so the count ends at exactly 1.
  EXPECT_EQ(m_.f[0]->IsSharingTopology(static_cast<KyrTopology*>(poly->GetInterface())), 0);
  EXPECT_EQ(m_.f[0]->IsSharingTopology(nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqGenericQueriesTest, IsInside_ByUpwardLinksInTheContainersContext) {
  KyrVqBody* body = NewBody();
  // Places the lump's tree in the context of the body, which the search along the upward links
  // relies on.
  m_.lump->EnsureInverseCache(body, "Test", 0);
  KyrItfTestTopology* otherShell = m_.New(2, 3);
  // The other shell shares this context, so the 0 for it below means that no link leads there and
  // not that the context is lacking.
  otherShell->EnsureInverseCache(body, "Test", 0);
  EXPECT_EQ(m_.v[0]->IsInside(nullptr, m_.lump->Itf(), 0), 1);
  EXPECT_EQ(m_.v[0]->IsInside(nullptr, m_.loop->Itf(), 0), 1);
  // The vertex v[3] is reached through e[2] of the second face, while the loop holds e[0] and e[1]
  // with v[0] to v[2].
  EXPECT_EQ(m_.v[3]->IsInside(nullptr, m_.loop->Itf(), 0), 0);
  EXPECT_EQ(m_.v[0]->IsInside(nullptr, otherShell->Itf(), 0), 0);
  EXPECT_EQ(m_.v[0]->IsInside(static_cast<KyrBody*>(body->GetInterface()), m_.shell->Itf(), 1), 1);
}

TEST_F(KyrVqGenericQueriesTest, IsInside_WithoutCommonContextSearchesDownward) {
  EXPECT_EQ(m_.v[0]->IsInside(nullptr, m_.lump->Itf(), 1), 1);
  EXPECT_EQ(m_.v[3]->IsInside(nullptr, m_.loop->Itf(), 1), 0);
  EXPECT_EQ(m_.loop->IsInside(nullptr, m_.shell->Itf(), 0), 1);
  // A null container simply gives 0 and no null report, unlike IsSharingTopology, which reports
  // its null argument.
  EXPECT_EQ(m_.v[0]->IsInside(nullptr, nullptr, 1), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// With the activation traces on, the downward search is traced as a slow containment test of
// the body given (here none); an answer from the upward links is not.
TEST_F(KyrVqGenericQueriesTest, IsInside_OnlyTheDownwardSearchIsTracedAsSlow) {
  NewBody();  // the first body of the process settles the trace flag before the test sets it
  // The flag is static and so outlives this test. Its value is read after the first body has
  // settled it and written back at the end.
  const unsigned char bodyTraces = KyrVqBody::_KyrVqActivateTraces;
  KyrVqActivateTraces::SetSwitchesForTest(true, true, false, -1, "");
  KyrVqBody::_KyrVqActivateTraces = 1;
  ForgetOwedMembersMet();
  // Held by reference, so the later checks on slow see lines appended after this point without
  // fetching the buffer again.
  const std::string& slow = KyrVqActivateTraces::BufferForTest(2);

  EXPECT_EQ(m_.v[0]->IsInside(nullptr, m_.lump->Itf(), 0), 1);
  EXPECT_EQ(m_.v[3]->IsInside(nullptr, m_.loop->Itf(), 0), 0);
  const std::string header = "Body,Owner,Inside,Context,Step\n";
  // An ASSERT, since the substr below assumes that the buffer begins with the whole header.
  ASSERT_EQ(slow.rfind(header, 0), 0u) << slow;
  const std::string lines = slow.substr(header.size());
  // One line for each of the two downward searches, whether the answer was 1 or 0.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
  EXPECT_NE(lines.find(",IsInside,1,"), std::string::npos) << lines;
  EXPECT_NE(lines.find(",IsInside,2,"), std::string::npos) << lines;

  KyrVqBody* body = NewBody();
  // From here on the upward links can answer the same question that needed a slow search above.
  m_.lump->EnsureInverseCache(body, "Test", 0);
  EXPECT_EQ(m_.v[0]->IsInside(nullptr, m_.lump->Itf(), 0), 1);
  // Still 3 line ends, the header and the two earlier searches: the answer from the upward links
  // has added nothing.
  EXPECT_EQ(std::count(slow.begin(), slow.end(), '\n'), 3) << slow;

  KyrVqBody::_KyrVqActivateTraces = bodyTraces;
  KyrVqActivateTraces::ForgetSwitchesForTest();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqGenericQueriesTest, Touch_MarksTheTopologyAndWhatIsAboveIt) {
  KyrVqBody* body = NewBody();
  // Touch climbs the upward links in the context of the body it is given, so the cache has to be
  // in place first.
  m_.lump->EnsureInverseCache(body, "Test", 0);
  m_.v[0]->Touch(static_cast<KyrBody*>(body->GetInterface()));
  for (T* t : std::vector<T*>{m_.v[0], m_.e[0], m_.loop, m_.f[0], m_.shell, m_.lump})
    EXPECT_TRUE(t->IsTouched()) << t->GetTag();
  // These are neighbours but not ancestors of v[0]: e[1] lies in the same loop, and the second
  // face is reached only through e[1] and e[2].
  for (T* t : std::vector<T*>{m_.v[1], m_.f[1], m_.e[1]}) EXPECT_FALSE(t->IsTouched());

  KyrItfTestTopology* outside = m_.New(0, 0);
  // A topology outside the body given is refused with an error, and the refusal must come before
  // the touched mark is set, as the check after it shows.
  EXPECT_EQ(CodeOf([&] { outside->Touch(static_cast<KyrBody*>(body->GetInterface())); }),
            KyrTopObjInternalError::kLinkChangeRefused);
  EXPECT_FALSE(outside->IsTouched());
}

// Supports ------------------------------------------------------------------------------------

TEST_F(KyrVqGenericQueriesTest, AttachAndDetachSupport_CountTheReferenceAndThePointsLink) {
  auto* point = new KyrCartesianPoint(&factory_);
  // The count is read first and compared relatively, because a new point may already hold
  // references. Both calls return the count after their change.
  const unsigned long before = point->GetRefCount();
  EXPECT_EQ(m_.v[0]->AttachSupport(point), before + 1);
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(point, m_.v[0]), 1);
  EXPECT_EQ(m_.v[0]->DetachSupport(point), before);
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(point, m_.v[0]), 0);
  EXPECT_FALSE(point->HasStateBits(KyrOrxObject::kReleaseGuard));

  EXPECT_EQ(m_.v[0]->AttachSupport(nullptr), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  auto* loose = new KyrCartesianPoint(nullptr);  // outside any factory: not a usable support
  EXPECT_EQ(m_.v[0]->AttachSupport(loose), 0u);
  // The refused attach has taken no reference. The single one from construction is still the
  // test's own, and the Release below gives it up.
  EXPECT_EQ(loose->GetRefCount(), 1u);
  loose->Release();
}

TEST_F(KyrVqGenericQueriesTest, AttachAndDetachSupport_FrozenTopologyReportsTheFreezeError) {
  auto* point = new KyrCartesianPoint(&factory_);
  m_.f[0]->SetStateBits(KyrOrxObject::kFrozen1);
  // A try block instead of EXPECT_THROW, because the parameters of the error are examined as well.
  // ADD_FAILURE is reached only when nothing is thrown.
  try {
    m_.f[0]->AttachSupport(point);
    ADD_FAILURE() << "no freeze error";
  } catch (const KyrOrxFrozenObjectError& error) {
    // Must stop the test on failure, as element 0 is read on the next line.
    ASSERT_EQ(error.GetParameters().size(), 1u);
    EXPECT_EQ(error.GetParameters()[0], "AttachSupport");
  }
  EXPECT_THROW(m_.f[0]->DetachSupport(point), KyrOrxFrozenObjectError);
  m_.f[0]->ClearStateBits(KyrOrxObject::kFrozen1);
}

TEST_F(KyrVqGenericQueriesTest, AttachSupport_MarksADifferenceTrackedTopologyModified) {
  auto* point = new KyrCartesianPoint(&factory_);
  m_.f[0]->CreateDynObject();
  // The flag lives on the dynamic object, so CreateDynObject has to come before this line.
  m_.f[0]->GetDynObject()->SetFlags(KyrOrxDynObject::kDifferenceTracking);
  m_.f[0]->AttachSupport(point);
  EXPECT_TRUE(m_.f[0]->HasStateBits(KyrOrxObject::kModified));
  m_.f[0]->DetachSupport(point);
}

// Temporary lock -------------------------------------------------------------------------------

TEST_F(KyrVqGenericQueriesTest, RestrictivedTemporaryLock_ModesAndTheLastUser) {
  KyrItfTestTopology* t = m_.v[0];
  // The results follow the references of the object: a new one has 1, the first lock makes 2. Mode
  // 2 is turned down with -1 and changes nothing, so the next lock gives 3.
  EXPECT_EQ(t->RestrictivedTemporaryLock(1, 0), 2);
  EXPECT_EQ(t->RestrictivedTemporaryLock(2, 0), -1);
  EXPECT_EQ(t->RestrictivedTemporaryLock(1, 0), 3);
  EXPECT_EQ(t->RestrictivedTemporaryLock(0, 1), 2);  // two users: one reference less
  // The release flag is clear here, so the last user leaves and the object stays with its one
  // reference.
  EXPECT_EQ(t->RestrictivedTemporaryLock(0, 0), 1);

  // The lock of the last user, with the release flag, removes the object from its factory.
  KyrItfTestTopology* last = m_.New(0, 0);
  last->RestrictivedTemporaryLock(1, 0);
  const int objects = factory_.Size();
  // With the flag set, the same step from 2 does not stop at 1: the result is 0 and the object is
  // gone, so last must not be used after this line.
  EXPECT_EQ(last->RestrictivedTemporaryLock(0, 1), 0);
  EXPECT_EQ(factory_.Size(), objects - 1);
}

// The engine's confused loops live outside any factory: the lock of their last user releases
// them all the same.
TEST(KyrVqTemporaryLock, ConfusedLoopOutsideAFactory_ReleasedByItsLastUser) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  auto* loop = new KyrSubdConfusedLoop(nullptr);
  ASSERT_EQ(loop->GetContainer(), nullptr);
  EXPECT_EQ(loop->RestrictivedTemporaryLock(1, 0), 2);
  // The count of 1 shows that the loop survives a release without the flag, which is what allows
  // the next call on it.
  EXPECT_EQ(loop->RestrictivedTemporaryLock(0, 0), 1);  // a user less, the loop stays
  EXPECT_EQ(loop->RestrictivedTemporaryLock(0, 1), 0);  // the last one: released
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Weak lying-on registrations --------------------------------------------------------------------

TEST_F(KyrVqGenericQueriesTest, WeakLyingOn_TwoRegistrationsNeedTwoUnlinks) {
  // Only the address matters: it serves as an identity for the occurrence, so the int is never
  // read as one.
  int a = 0;
  auto* occurrence = reinterpret_cast<KyrSubdOccurence*>(&a);
  KyrItfTestTopology* target = m_.e[0];
  KyrItfTestTopology* user = m_.v[0];
  // The user tracks differences so that its dynamic object counts the lying-on changes checked
  // further down.
  user->CreateDynObject();
  user->GetDynObject()->SetFlags(KyrOrxDynObject::kDifferenceTracking);
  const unsigned long references = target->GetRefCount();

  target->LinkedByWeakLyingOn(user, occurrence);
  target->LinkedByWeakLyingOn(user, occurrence);
  EXPECT_TRUE(target->IsWeaklyReferenced());
  // Each registration takes its own reference on the target, even when user and occurrence are the
  // same as before.
  EXPECT_EQ(target->GetRefCount(), references + 2);
  KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(&factory_);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->FindEntry(target), nullptr);
  // The repeated registration raises the count of the one entry instead of adding a second entry.
  EXPECT_EQ(table->FindEntry(target)->count, 2u);

  target->UnlinkedByWeakLyingOn(user, occurrence);
  // One of the two registrations is left, so the target must still count as weakly referenced.
  EXPECT_TRUE(target->IsWeaklyReferenced());
  target->UnlinkedByWeakLyingOn(user, occurrence);
  EXPECT_FALSE(target->IsWeaklyReferenced());
  // The entry goes away with the last registration instead of staying behind with a count of 0.
  EXPECT_EQ(table->FindEntry(target), nullptr);
  EXPECT_EQ(table->GetNbEntries(), 0u);
  EXPECT_EQ(target->GetRefCount(), references);
  // Two links and two unlinks: both directions count as a change.
  EXPECT_EQ(user->GetDynObject()->GetLyingOnChanges(), 4);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // One unlink too many is a null report.
  target->AddRef();
  target->UnlinkedByWeakLyingOn(user, occurrence);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqGenericQueriesTest, WeakLyingOnTable_DumpsItsEntries) {
  // Two variables give two distinct occurrences. The edge e[1] is registered with both and e[0]
  // with one, so the dump must speak of 2 objects, one of them with 2 links.
  int a = 0, b = 0;
  m_.e[0]->LinkedByWeakLyingOn(nullptr, reinterpret_cast<KyrSubdOccurence*>(&a));
  m_.e[1]->LinkedByWeakLyingOn(nullptr, reinterpret_cast<KyrSubdOccurence*>(&b));
  m_.e[1]->LinkedByWeakLyingOn(nullptr, reinterpret_cast<KyrSubdOccurence*>(&a));
  KyrOrxOutput out;
  KyrOrxTopoWeakLink::Find(&factory_)->Dump(out);
  const std::string text = out.GetText();
  EXPECT_EQ(text.rfind(" Contains 2 Objects referenced weak Links.\n", 0), 0u) << text;
  EXPECT_NE(text.find(" [ 2 ] "), std::string::npos);
  EXPECT_NE(text.find(" with 2 WeakLinks \n"), std::string::npos);
  // Each registration is taken back with the same target and occurrence it was made with, so the
  // table is not left with entries.
  m_.e[0]->UnlinkedByWeakLyingOn(nullptr, reinterpret_cast<KyrSubdOccurence*>(&a));
  m_.e[1]->UnlinkedByWeakLyingOn(nullptr, reinterpret_cast<KyrSubdOccurence*>(&b));
  m_.e[1]->UnlinkedByWeakLyingOn(nullptr, reinterpret_cast<KyrSubdOccurence*>(&a));
}

// Hidden subdivision occurrences
// --------------------------------------------------------------------

TEST_F(KyrVqGenericQueriesTest, HiddenOccurences_EachOnceOrNullAndZero) {
  // A non-null address and a count of 5 are overwritten by the call, which shows that null and 0
  // are really written when there is nothing to list.
  KyrSubdOccurence** table = reinterpret_cast<KyrSubdOccurence**>(&m_);
  int count = 5;
  m_.shell->HiddenOccurences(table, count);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(count, 0);

  int a = 0, b = 0;
  // The same occurrence sits on two edges and another on the face. Three registrations thus make 2
  // distinct occurrences, which is the count expected.
  m_.e[1]->AddHiddenOccurrence(&a);
  m_.e[2]->AddHiddenOccurrence(&a);
  m_.f[1]->AddHiddenOccurrence(&b);
  m_.shell->HiddenOccurences(table, count);
  ASSERT_EQ(count, 2);
  ASSERT_NE(table, nullptr);
  // Only the difference of the two entries is checked, so the order in the table is left open.
  EXPECT_NE(table[0], table[1]);
  // The caller receives the array and has to free it with the array form of delete.
  delete[] table;
}

}  // namespace
