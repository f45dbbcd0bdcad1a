// The toolbox's pairwise compatible fusion and intersection of two bodies without volume: the
// refusal of a missing operand or of one body given twice, and what a run that fails leaves
// behind (no result body, nothing of the run in the factory, the operator's journal and input
// lists as they were, the operands with their domains).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCompatible.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

class KyrTopBooleanOperatorCompatibleTest : public ::testing::Test {
 protected:
  KyrTopBooleanOperatorCompatibleTest() { configuration_->Release(); }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // The unit square [x, x + 1] x [0, 1] of the plane z = 0 as the one face of a shell of the
  // body of `brep`.
  static void Skin(KyrTestBrep& brep, double x) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

TEST_F(KyrTopBooleanOperatorCompatibleTest, AMissingOperandOrOneBodyTwiceIsTheInternalError) {
  Skin(a_, 0);
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  const int before = factory_.Size();
  for (auto run : std::initializer_list<std::function<void()>>{
           [&] { t.Compatible(a_.BodyItf(), a_.BodyItf()); },
           [&] { t.Compatible(a_.BodyItf(), nullptr); },
           [&] { t.IntersectBodies(nullptr, a_.BodyItf()); },
           [&] { t.IntersectBodies(a_.BodyItf(), a_.BodyItf()); }})
    EXPECT_TRUE(EndsInTheEngineInternalError(run));
  EXPECT_EQ(factory_.Size(), before);
}

// Two overlapping skins are split by each other; the fusion then stops at the intersection
// kernel and the clash form at the engine's intersection of the bodies, both owed. Either way
// the failure path takes back everything the run made.
TEST_F(KyrTopBooleanOperatorCompatibleTest, AFailedRunLeavesTheOperandsAsTheyWere) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  struct Row {
    const char* name;
    KyrBody* (KyrTopBooleanOperator::*entry)(KyrBody*, KyrBody*);
    const char* stop;
  };
  for (const Row& row :
       {Row{"fusion", &KyrTopBooleanOperator::Compatible, "KyrSubdIntersectKernel"},
        Row{"clash", &KyrTopBooleanOperator::IntersectBodies, "KyrSubdIntersectBodies"}}) {
    SCOPED_TRACE(row.name);
    KyrTopBooleanOperator t(&factory_, &data_, nullptr);
    const int before = factory_.Size();
    KyrBody* result = reinterpret_cast<KyrBody*>(1);
    EXPECT_EQ(OwedMemberMetBy([&] { result = (t.*row.entry)(a_.BodyItf(), b_.BodyItf()); }),
              row.stop);
    EXPECT_EQ(result, reinterpret_cast<KyrBody*>(1)) << "no answer after a failure";
    EXPECT_EQ(factory_.Size(), before);
    EXPECT_EQ(journal_.GetNumberOfChildren(), 0) << "the run's own journal is not merged";
    KyrListPtrKyrBody first, second;
    t.ReadInputBodies(first, second);
    EXPECT_EQ(first.Size() + second.Size(), 0);
    EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
  }
}

// The vanished vertices of the older journal road: the end vertices of two one-edge wires are
// the vertices each must report; those of the result and those an item names are accounted for,
// each other one gets a deletion item in one journal added to the fusion's.
TEST_F(KyrTopBooleanOperatorCompatibleTest, VanishedVerticesGetOneDeletionEach) {
  auto wire = [](KyrTestBrep& brep, double x) {
    KyrVqWire* w = brep.Body()->CreateWireInContainer();
    w->AddCellImpl(brep.Edge(KyrMathPoint(x, 0, 0), KyrMathPoint(x + 1, 0, 0)), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(w->GetInterface()), 3);
  };
  wire(a_, 0);
  wire(b_, 3);
  auto cell = [](KyrTestBrep& brep, double x) {
    return dynamic_cast<KyrIOrxObject*>(brep.Vertex(KyrMathPoint(x, 0, 0))->GetInterface());
  };
  struct Row {
    const char* name;
    int itemType;  // the item naming the vertex (3, 0, 0) of the second wire; 0 for none
    int deletions;
  };
  for (const Row& row :
       {Row{"no item", 0, 2}, Row{"modified", KyrOrxJournal::Modification, 1},
        Row{"deleted", KyrOrxJournal::Deletion, 1}, Row{"kept", KyrOrxJournal::Keep, 2}}) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList journal(configuration_);
    if (row.itemType) {
      KyrListPtrKyrIOrxObject firsts, lasts;
      firsts.Append(cell(b_, 3));
      if (row.itemType != KyrOrxJournal::Deletion) lasts.Append(cell(b_, 3));
      journal.Report(row.itemType, firsts, lasts);
    }
    const int before = journal.GetNumberOfChildren();
    // The first wire is the result: its vertices are accounted for.
    KyrSubdCompatible::TreatVanishedVertices(configuration_, a_.BodyItf(), b_.BodyItf(), &journal,
                                             a_.BodyItf());
    if (row.deletions == 0) {
      EXPECT_EQ(journal.GetNumberOfChildren(), before);
      continue;
    }
    ASSERT_EQ(journal.GetNumberOfChildren(), before + 1);
    KyrOrxJournalList* extra = journal.Last()->CastToReportList();
    ASSERT_NE(extra, nullptr);
    ASSERT_EQ(extra->GetNumberOfChildren(), row.deletions);
    for (KyrOrxJournal* e = extra->Next(); e; e = extra->Next(e)) {
      KyrOrxJournalItem* item = e->CastToReportItem();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->GetType(), KyrOrxJournal::Deletion);
      ASSERT_EQ(item->GetFirstObjs().Size(), 1);
      KyrIOrxObject* vertex = item->GetFirstObjs()[1];
      EXPECT_TRUE(vertex == cell(b_, 4) || (row.deletions == 2 && vertex == cell(b_, 3)));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
  const long nulls = KyrOrxnullHooks::Count();
  KyrSubdCompatible::TreatVanishedVertices(configuration_, a_.BodyItf(), b_.BodyItf(), nullptr,
                                           a_.BodyItf());
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
}

}  // namespace
