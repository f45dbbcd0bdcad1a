/*
 * Checks a super journal built over two separate closed cubes, one standing for the old body and
 * one for the new. Reports written to the fixture's journal link old faces or edges to new faces;
 * ComputeJfromJournal turns them into a set of images per old face, which the tests look up again
 * through LocateItem. The second test leaves the journal empty and exercises stored values,
 * sub-element tables and relations added by hand.
 */
#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSuperJournalForFastRun.h"
#include "KyrTestBrep.h"
#include "KyrTopTools.h"
#include "KyrVqFace.h"

namespace {

class KyrSuperJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    older_.MakeClosedCube();
    newer_.MakeClosedCube();
  }
  void TearDown() override { configuration_->Release(); }
  // Old(k) and New(k) are the same face position on two identical cubes, so a test tells them
  // apart by pointer, not by geometry.
  KyrFace* Old(int k) { return static_cast<KyrFace*>(older_.Faces()[k]->GetInterface()); }
  KyrFace* New(int k) { return static_cast<KyrFace*>(newer_.Faces()[k]->GetInterface()); }
  void Report(int type, std::initializer_list<KyrIOrxObject*> firsts,
              std::initializer_list<KyrIOrxObject*> lasts) {
    KyrListPtrKyrIOrxObject f, l;
    for (KyrIOrxObject* object : firsts) f.Append(object);
    for (KyrIOrxObject* object : lasts) l.Append(object);
    journal_.Report(type, f, l);
  }
  // The edges `k` of old face `face`.
  KyrCell* EdgeOf(int face, int k) {
    KyrListPtrKyrCell edges;
    KyrTopTools::GetAllEdges(Old(face), edges);
    return edges[k];
  }
  // Returns -1 when the face has no entry, which keeps "never recorded" distinct from a recorded
  // but empty set, whose size is 0.
  int SetSize(KyrSuperJournalForFastRun& super, KyrFace* face) {
    KyrOrxHashTable* set = nullptr;
    return super.LocateItem(face, set) ? set->Size() : -1;
  }
  // The && matters: set is still null when LocateItem fails, so it must not be dereferenced then.
  bool InSet(KyrSuperJournalForFastRun& super, KyrFace* face, KyrFace* image) {
    KyrOrxHashTable* set = nullptr;
    return super.LocateItem(face, set) && set->Locate(image);
  }

  // Declaration order counts, since members initialise from top to bottom: the factory comes
  // before the cubes that take it, and the configuration before the journal that receives it.
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrTestBrep older_{factory_};
  KyrTestBrep newer_{factory_};
  KyrOrxJournalList journal_{configuration_};
};

// A face modified before the creation that continues it is deferred and still receives the
// created face; a creation whose last object is not one face waits for nothing.
TEST_F(KyrSuperJournalTest, FacesReceiveTheirImagesAndTheFacesCreatedFromTheirEdges) {
  Report(23, {Old(0)}, {New(0)});
  Report(21, {EdgeOf(0, 1), EdgeOf(0, 2)}, {New(1)});
  // Two last objects here, so face 2 ends with New(4) alone, a set of 1; face 0 gets New(0) from
  // its own report plus New(1) from its edges, a set of 2.
  Report(21, {EdgeOf(2, 1), EdgeOf(2, 2)}, {New(2), New(3)});
  Report(23, {Old(2)}, {New(4)});
  KyrSuperJournalForFastRun super(&journal_, nullptr, configuration_);
  EXPECT_EQ(super.ComputeJfromJournal(&journal_), 0);
  EXPECT_EQ(SetSize(super, Old(0)), 2);
  EXPECT_TRUE(InSet(super, Old(0), New(0)));
  EXPECT_TRUE(InSet(super, Old(0), New(1)));
  EXPECT_EQ(SetSize(super, Old(2)), 1);
  EXPECT_TRUE(InSet(super, Old(2), New(4)));
}

TEST_F(KyrSuperJournalTest, StoredValuesAndElements) {
  KyrSuperJournalForFastRun super(&journal_, nullptr, configuration_);
  const short* pointer = nullptr;
  // A refused value returns 1 and leaves the pointer untouched; an accepted one returns 0 and
  // points it at a short holding that value.
  EXPECT_EQ(super.SetLocationPointer(pointer, 5), 1);
  EXPECT_EQ(pointer, nullptr);
  EXPECT_EQ(super.SetLocationPointer(pointer, 10), 0);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(*pointer, 10);
  EXPECT_EQ(super.SetOrientationPointer(pointer, 2), 0);
  EXPECT_EQ(*pointer, 2);
  // A face at face level: its loop; loops at loop level: their edges, shared by a face with
  // itself, not with a face of another body.
  KyrSuperJournalForFastRun::ElementTable* loops = nullptr;
  EXPECT_EQ(super.GetElements(Old(0), 4, loops), 0);
  ASSERT_NE(loops, nullptr);
  ASSERT_EQ(loops->size(), 1u);
  KyrSuperJournalForFastRun::ElementTable* edges = nullptr;
  super.GetElements((*loops)[0].first, 3, edges);
  ASSERT_NE(edges, nullptr);
  EXPECT_EQ(edges->size(), 4u);
  EXPECT_NE((*edges)[0].second, nullptr);
  EXPECT_TRUE(super.ShareOneElement(Old(0), Old(0), 4));
  EXPECT_FALSE(super.ShareOneElement(Old(0), New(0), 4));
  KyrSuperJournalForFastRun::ElementTable* none = nullptr;
  EXPECT_EQ(super.GetElements(nullptr, 4, none), 1);
  EXPECT_EQ(none, nullptr);
  // Related sub-elements relate their owners.
  KyrSuperJournalForFastRun::ElementTable* newLoops = nullptr;
  super.GetElements(New(0), 4, newLoops);
  // No relation exists yet because nothing was reported. AddJ then relates one loop of each face,
  // and that alone turns the answer for the two faces to true.
  EXPECT_FALSE(super.LinkedElements(Old(0), New(0), 4));
  super.AddJ((*loops)[0].first, (*newLoops)[0].first);
  EXPECT_TRUE(super.LinkedElements(Old(0), New(0), 4));
}

}  // namespace
