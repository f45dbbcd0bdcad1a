// Bodies made of given topologies, error bodies and the located error of an inaccurate contact.

#include <gtest/gtest.h>

#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrTopCellTrackerByOrxAttrId.h"
#include "KyrTopImprintAttributeServices.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrTopology.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// Checks how the boolean operators wrap given shells, faces and vertices into bodies, and what
// they return or report when the input is empty, null or a body. GoogleTest builds a new fixture
// for each test, so each starts with its own factory and two brep helpers on it: brep_ supplies
// the main shapes, loose_ a face or body unrelated to them. Tests pass topologies in 1-based
// pointer lists, then read the result back through its domains, mostly with DomainsOfType.
KyrTopology* T(const KyrOrxObject* object) { return KyrTestModel::Itf(object); }

// Counts the domains of one type and, on the way, expects location 3 for each domain whatever its
// type. That expectation is non-fatal, so a wrong location marks the test failed but the count
// still completes.
int DomainsOfType(KyrBody* body, unsigned code) {
  int count = 0;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    short location = 0;
    KyrDomain* domain = body->GetDomain(i, &location);
    EXPECT_EQ(location, 3);
    if (domain->IsImplementationOfType(code)) ++count;
  }
  return count;
}

class BodiesFromTopologiesTest : public ::testing::Test {
 protected:
  // The fixture holds one reference on the configuration, taken here and given back by Release in
  // the destructor, after TearDown has run.
  BodiesFromTopologiesTest() : configuration_(new KyrSoftwareConfiguration()) {}
  ~BodiesFromTopologiesTest() override { configuration_->Release(); }
  // The record of owed members outlives a single test, so it is cleared here; otherwise TearDown
  // could fail because of an earlier test.
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A loose unit square at z = 5, in no domain.
  KyrVqFace* LooseFace() {
    return loose_.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }

  // Declared before the two breps because they are built on it: members are constructed in this
  // order and destroyed in reverse, so the factory outlives both.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep loose_{factory_};
  KyrSoftwareConfiguration* configuration_;
};

TEST_F(BodiesFromTopologiesTest, ShellAndLooseFace_TwoShells) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  KyrVqFace* face = LooseFace();
  KyrListPtrKyrTopology list;
  // Null entries at the head and the tail must be skipped: four entries give two domains.
  list.Append(nullptr);
  list.Append(T(shell));
  list.Append(T(face));
  list.Append(nullptr);
  KyrBody* body =
      KyrSubdBooleanOperators::CreateBodyFromTopologies(&factory_, configuration_, list);
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body, brep_.BodyItf());
  ASSERT_EQ(body->GetNbDomains(), 2);
  // The given shell itself becomes the first domain, compared by pointer, while the bare face has
  // to be wrapped in a shell of its own. That makes two shell domains.
  EXPECT_EQ(body->GetDomain(1), T(shell));
  EXPECT_EQ(DomainsOfType(body, KyrOrxTopologyImpl::kShellCode), 2);
}

TEST_F(BodiesFromTopologiesTest, VerticesOnly_OneVertexInVolumeEach) {
  KyrListPtrKyrTopology list;
  list.Append(T(brep_.Vertex({0, 0, 0})));
  list.Append(T(brep_.Vertex({1, 0, 0})));
  list.Append(nullptr);
  KyrBody* body =
      KyrSubdBooleanOperators::CreateBodyFromTopologies(&factory_, configuration_, list);
  ASSERT_EQ(body->GetNbDomains(), 2);
  EXPECT_EQ(DomainsOfType(body, KyrOrxTopologyImpl::kVertexInVolumeCode), 2);
  // Dimension 0 asks for the vertices: two domains of one vertex each give two cells, so none is
  // lost or doubled.
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 0);
  EXPECT_EQ(cells.Size(), 2);
}

TEST_F(BodiesFromTopologiesTest, BodyInList_InternalError) {
  KyrListPtrKyrTopology list;
  list.Append(brep_.BodyItf());
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrSubdBooleanOperators::CreateBodyFromTopologies(&factory_, configuration_, list);
            }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrSubdBooleanOperators::CreateBodyFromTopologies(nullptr, configuration_, list);
            }),
            0x2000du);
}

TEST_F(BodiesFromTopologiesTest, ThrowTopOpInError_ReturnsLocatedErrorNullForEmpty) {
  KyrListPtrKyrTopology empty;
  // An empty list yields no error object at all, so callers must test the result for null.
  EXPECT_EQ(KyrSubdBooleanOperators::ThrowTopOpInError(configuration_, empty, "K", "C"), nullptr);
  KyrListPtrKyrTopology list;
  list.Append(T(LooseFace()));
  // Despite its name the function returns the error instead of throwing it, and the caller owns
  // it, hence the delete at the end.
  KyrTopOpInError* error = KyrSubdBooleanOperators::ThrowTopOpInError(
      configuration_, list, "TopObInTopoInaccurateContact_ERR_4526", "KyrTopologicalObjects");
  ASSERT_NE(error, nullptr);
  ASSERT_EQ(error->GetDiagnosisCount(), 1);
  KyrListPtrKyrBody locations, inputs, contexts;
  error->GetDiagnosisList()[1]->GetLocationWithInputBodies(locations, inputs, contexts);
  ASSERT_EQ(locations.Size(), 1);
  // The location is a body built around the one listed face, so it has a single domain.
  EXPECT_EQ(locations[1]->GetNbDomains(), 1);
  delete error;
}

TEST_F(BodiesFromTopologiesTest, AddCellsInOwnDomains_EachCellItsDomainBodyOnlyForCells) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  KyrBody* body = nullptr;
  KyrListPtrKyrTopology domainsOnly;
  domainsOnly.Append(T(shell));
  // The body is passed by reference and created on demand. A shell is a domain rather than a cell,
  // so this list, like the empty one below, leaves the pointer null.
  KyrSubdBooleanOperators::AddCellsInOwnDomains(body, &factory_, domainsOnly);
  KyrSubdBooleanOperators::AddCellsInOwnDomains(body, &factory_, KyrListPtrKyrTopology());
  EXPECT_EQ(body, nullptr);
  KyrListPtrKyrTopology cells;
  cells.Append(T(brep_.Faces()[0]));
  cells.Append(T(brep_.Faces()[1]));  // adjacent to the first
  cells.Append(T(brep_.Vertex({0, 0, 0})));
  KyrSubdBooleanOperators::AddCellsInOwnDomains(body, &factory_, cells);
  ASSERT_NE(body, nullptr);
  // Sharing an edge does not merge the two faces into one shell: two faces and one vertex give 2 +
  // 1 = 3 domains.
  EXPECT_EQ(body->GetNbDomains(), 3);
  EXPECT_EQ(DomainsOfType(body, KyrOrxTopologyImpl::kShellCode), 2);
  EXPECT_EQ(DomainsOfType(body, KyrOrxTopologyImpl::kVertexInVolumeCode), 1);
}

// Each table gathers cells in error. Inputs that hold some of them go to the erroneous list, and
// the cells of each table are put into bodies in that table's own output list.
TEST_F(BodiesFromTopologiesTest, CreateBodiesForError_OnlyInputsHoldingTableCells) {
  brep_.MakeOpenShell();
  KyrVqFace* face = brep_.Faces()[0];
  KyrListPtrKyrBody inputs, erroneous, bodiesA, bodiesB;
  inputs.Append(loose_.BodyItf());  // holds no cell of the tables
  inputs.Append(nullptr);
  inputs.Append(brep_.BodyItf());
  KyrAdaptiveHashTable tableA, tableB;
  KyrSubdBooleanOperators::CreateBodiesForError(inputs, &factory_, configuration_, erroneous,
                                                tableA, bodiesA, &tableB, &bodiesB);
  // Sizes cannot be negative, so a zero sum proves all three lists empty. The same lists are
  // passed again below, where the expected sizes of 1 rely on this.
  EXPECT_EQ(erroneous.Size() + bodiesA.Size() + bodiesB.Size(), 0);
  tableA.Insert(T(face));
  tableB.Insert(T(brep_.Vertex({0, 0, 0})));
  KyrSubdBooleanOperators::CreateBodiesForError(inputs, &factory_, configuration_, erroneous,
                                                tableA, bodiesA, &tableB, &bodiesB);
  // Of the three inputs, the unrelated body and the null entry are passed over, leaving the one
  // that owns both the face and the vertex.
  ASSERT_EQ(erroneous.Size(), 1);
  EXPECT_EQ(erroneous[1], brep_.BodyItf());
  ASSERT_EQ(bodiesA.Size(), 1);
  EXPECT_EQ(DomainsOfType(bodiesA[1], KyrOrxTopologyImpl::kShellCode), 1);
  ASSERT_EQ(bodiesB.Size(), 1);
  EXPECT_EQ(DomainsOfType(bodiesB[1], KyrOrxTopologyImpl::kVertexInVolumeCode), 1);
}

}  // namespace

namespace {

// A body sharing the cube's domains: the same domain objects at the same locations; with the
// no-copy type every reporting cell (the six faces of a body of volumes) is reported kept, with
// the copy type, without journal or with another type nothing is.
TEST_F(BodiesFromTopologiesTest, DuplicateOnlyBody_SharesTheDomainsAndReportsByType) {
  brep_.MakeClosedCube();
  KyrBody* source = brep_.BodyItf();
  struct Row {
    const char* name;
    int type;
    bool withJournal;
    int kept;
  };
  for (const Row& row : {Row{"no copy", 41, true, 6}, Row{"copy", 40, true, 0},
                         Row{"no journal", 41, false, 0}, Row{"other type", 23, true, 0}}) {
    SCOPED_TRACE(row.name);
    // A new journal per row keeps the counts independent. In the row without journal it is not
    // handed over, so it must stay empty.
    KyrOrxJournalList journal;
    KyrBody* copy = KyrSubdBooleanOperators::DuplicateOnlyBody(
        *source, *configuration_, row.withJournal ? &journal : nullptr, row.type, 0);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    // Fatal on a mismatch, because the loop below indexes the copy with the source's domain count.
    ASSERT_EQ(copy->GetNbDomains(), source->GetNbDomains());
    for (int i = 1; i <= source->GetNbDomains(); ++i) {
      short a = 0, b = 0;
      // Pointer equality shows that the domains are shared between the two bodies, not cloned.
      EXPECT_EQ(copy->GetDomain(i, &a), source->GetDomain(i, &b));
      EXPECT_EQ(a, b);
    }
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    EXPECT_EQ(static_cast<int>(items.size()), row.kept);
    // Has items to check in the "no copy" row alone; the other rows expect none.
    for (KyrOrxJournalItem* item : items) EXPECT_EQ(item->GetType(), KyrOrxJournal::Keep);
  }
}

// The tracker on imprints exists only while the factory's imprint services are active.
TEST_F(BodiesFromTopologiesTest, CellTrackerOnImprints_OnlyWithImprintServices) {
  brep_.MakeClosedCube();
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  KyrOrxJournalList journal;
  // Must come before SetActive: the services are switched on for the factory, and this call needs
  // them still off to get null.
  EXPECT_EQ(KyrSubdBooleanOperators::CreateCellTrackerOnImprints(&factory_, configuration_,
                                                                 brep_.BodyItf(), &journal, inputs),
            nullptr);
  KyrTopImprintAttributeServices::SetActive(&factory_);
  KyrTopCellTrackerByOrxAttrId* tracker = KyrSubdBooleanOperators::CreateCellTrackerOnImprints(
      &factory_, configuration_, brep_.BodyItf(), &journal, inputs);
  ASSERT_NE(tracker, nullptr);
  // No input edge carries an imprint: no edge of the result descends from one.
  EXPECT_FALSE(tracker->IsCellDescendantFromCellWithOrxAttrId(nullptr));
  // The tracker belongs to the caller and is deleted while the journal and the input list it was
  // created with still exist.
  delete tracker;
}

}  // namespace
