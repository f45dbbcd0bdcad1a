// The transfer of user persistent cells through the operator journal when an output edge comes
// from a user edge that the operator kept as it was and from one it changed: the unchanged one
// is left out of the new edge's parents, and keeps its own representation.

#include <gtest/gtest.h>

#include "KyrDomain.h"
#include "KyrPersistentOutputBodyFixture.h"
#include "KyrTestEdges.h"
#include "KyrVqWire.h"

namespace {
using namespace kyr_persistent_output;

TEST_F(KyrPersistentUserCellTransfer, UserCellsJournal_UnchangedFirstsLeftOutOfTheParents) {
  host_->newPCellsLevel = 3;
  // Two user edges on faces apart: o-x bounds the bottom and the side y = 0, far the top and the
  // side y = 2.
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0), farStart(0, 2, 2), farEnd(2, 2, 2);
  KyrEdge* ox = EdgeOf(a_, o, x);
  KyrEdge* far = EdgeOf(a_, farStart, farEnd);
  KyrPersistentEdge* kept = maker_->CreateUserPersistentEdge(input_, ox);
  KyrPersistentEdge* changed = maker_->CreateUserPersistentEdge(input_, far);
  ASSERT_TRUE(kept && changed);
  // The operator's new edge from x to the far edge's end, in a wire of the box's body made after
  // the input's expected cells were read: the output persistent body of that body sees it among
  // its own. The output keeps the faces around o-x only, so o-x is met unchanged and the far edge
  // is not met.
  KyrVqWire* wire = a_.Body()->CreateWireInContainer();
  auto* xy = dynamic_cast<KyrEdge*>(KyrTestLooseEdge(a_, geoFactory_, x, farEnd)->GetInterface());
  wire->AddCellImpl(KyrOrxTopologyImpl::GetImplementVqEdge(xy), 1);
  a_.BodyItf()->AddDomain(dynamic_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  kept->SetRepresentationInContainer(context_, output, ox, 1, nullptr, 1);
  for (int face : {0, 2})
    PCellIn(InFace(face), input_)
        ->SetRepresentationInContainer(context_, output, InFace(face), 1, nullptr, 1);
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Absorption, Objects({ox, far}), Objects({xy}));
  const int before = host_->userEdges.Size();
  ForgetOwedMembersMet();
  maker_->TransferUserPersistentCellsRepresentation_V3(host_->inputs, output, &journal);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrListPtrKyrCell on;
  on.Append(ox);
  EXPECT_EQ(RepOf(kept, output), on) << "the unchanged user edge keeps its edge";
  ASSERT_EQ(host_->userEdges.Size(), before + 1);
  KyrPersistentEdge* made = host_->userEdges[before + 1];
  KyrListPtrKyrCell onNew;
  onNew.Append(xy);
  EXPECT_EQ(RepOf(made, output), onNew);
  KyrListPtrKyrPersistentCellsJournalItem ending = made->GetPersistentJournalEndingItems();
  ASSERT_EQ(ending.Size(), 1);
  EXPECT_EQ(ending[1]->GetType(), KyrOrxJournal::Modification);
  KyrListPtrKyrPersistentCell parents;
  parents.Append(changed);
  EXPECT_EQ(ending[1]->GetParents(), parents) << "the changed user edge only";
}

// The operator's new edge from x comes from the unchanged user edge o-x alone (the same box and
// wire as above): its firsts are all unchanged user cells, so the new user persistent edge made
// on it is created from o-x's user persistent edge, which keeps o-x.
TEST_F(KyrPersistentUserCellTransfer, UserCellsJournal_OnlyUnchangedFirstsMakeACreation) {
  host_->newPCellsLevel = 3;
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0), farEnd(2, 2, 2);
  KyrEdge* ox = EdgeOf(a_, o, x);
  KyrPersistentEdge* kept = maker_->CreateUserPersistentEdge(input_, ox);
  ASSERT_NE(kept, nullptr);
  KyrVqWire* wire = a_.Body()->CreateWireInContainer();
  auto* xy = dynamic_cast<KyrEdge*>(KyrTestLooseEdge(a_, geoFactory_, x, farEnd)->GetInterface());
  wire->AddCellImpl(KyrOrxTopologyImpl::GetImplementVqEdge(xy), 1);
  a_.BodyItf()->AddDomain(dynamic_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  kept->SetRepresentationInContainer(context_, output, ox, 1, nullptr, 1);
  for (int face : {0, 2})
    PCellIn(InFace(face), input_)
        ->SetRepresentationInContainer(context_, output, InFace(face), 1, nullptr, 1);
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Modification, Objects({ox}), Objects({xy}));
  const int before = host_->userEdges.Size();
  ForgetOwedMembersMet();
  maker_->TransferUserPersistentCellsRepresentation_V3(host_->inputs, output, &journal);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrListPtrKyrCell on;
  on.Append(ox);
  EXPECT_EQ(RepOf(kept, output), on) << "the unchanged user edge keeps its edge";
  ASSERT_EQ(host_->userEdges.Size(), before + 1);
  KyrPersistentEdge* made = host_->userEdges[before + 1];
  KyrListPtrKyrCell onNew;
  onNew.Append(xy);
  EXPECT_EQ(RepOf(made, output), onNew);
  KyrListPtrKyrPersistentCellsJournalItem ending = made->GetPersistentJournalEndingItems();
  ASSERT_EQ(ending.Size(), 1);
  EXPECT_EQ(ending[1]->GetType(), KyrOrxJournal::Creation);
  KyrListPtrKyrPersistentCell parents;
  parents.Append(kept);
  EXPECT_EQ(ending[1]->GetParents(), parents);
}

}  // namespace
