/*
 * Tests how domains are numbered, attached to disconnect cells and used to find the cell that
 * contains a set of skin cells. The fixture builds an exterior cell bounded by an infinite domain
 * of two skin cells, and each test adds holes, inner cells or connectors to it. A scripted engine
 * stands for the client: it answers the enclosing question with a preset value, offers preset
 * candidates and records what it was asked. Searches can therefore be checked both for the cell
 * they find and for the questions they needed. Teardown deletes the domains before the cells.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BasicList.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDiscoDomain.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrDisconnectEngineData.h"
#include "KyrOrxOutput.h"
#include "KyrSkinCell.h"
#include "KyrTopOpIntError.h"

namespace {

// A client whose enclosing answer is set by the test and whose candidate callback adds the cells
// it is given.
class ScriptedEngine : public KyrDisconnectEngine {
 public:
  // Copies the sides while the call runs, as the array belongs to the caller, and gives the same
  // preset answer for whichever domain is asked about.
  int IsSetEnclosingCB(int nDomain, void**, short* sides, int nTest, void**) override {
    lastDomainCount = nDomain;
    lastTestCount = nTest;
    lastSides.assign(sides, sides + nDomain);
    return enclosing;
  }
  void CandidateDiscoCellsCB(int, void**, BasicList* candidates) override {
    ++candidateCalls;
    // Adds the offered cells only to an empty list, so candidates already found by the caller are
    // left as they are. The call is counted either way.
    if (candidates->Size() == 0)
      for (KyrDisconnectCell* cell : offered) candidates->Append(cell);
  }

  // Preset answer to the enclosing question: 1 means the domain encloses the tested set, 0 that it
  // does not.
  int enclosing = 0;
  int lastDomainCount = 0;
  int lastTestCount = 0;
  std::vector<short> lastSides;
  int candidateCalls = 0;
  std::vector<KyrDisconnectCell*> offered;
};

class KyrDiscoDomainFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    exterior_ = Disco();
    a_ = Skin();
    b_ = Skin();
    // The link attaches itself to both cells, so the pointer is not kept here.
    new KyrBoundaryLink(a_, exterior_, 1);
    new KyrBoundaryLink(b_, exterior_, 1);
    BasicList skins;
    skins.Append(a_);
    skins.Append(b_);
    // The new domain joins the chain held by data_. It is the first one there, which is what makes
    // it the infinite domain with number 1.
    infinite_ = new KyrDiscoDomain(&data_, &skins);
    exterior_->SetOuterDomain(infinite_);
  }
  void TearDown() override {
    // The domains go while the cells and links they are built on still exist.
    data_.DeleteAllDomains();
    cells_.clear();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  KyrSkinCell* Skin() {
    // Each id has its own heap allocation, so the address handed to the cell stays valid when ids_
    // grows.
    ids_.push_back(std::make_unique<int>(static_cast<int>(ids_.size())));
    return Keep(new KyrSkinCell(&engine_, ids_.back().get()));
  }
  KyrDisconnectCell* Disco() { return Keep(new KyrDisconnectCell(&engine_)); }
  KyrConnectorCell* Join(std::vector<KyrSkinCell*> skins) {
    auto* connector = Keep(new KyrConnectorCell(&engine_));
    // One zero flag per skin cell; both arrays must hold as many entries as the count passed.
    std::vector<int> flags(skins.size(), 0);
    connector->LinkSkinCells(static_cast<int>(skins.size()), skins.data(), flags.data());
    return connector;
  }
  template <class C>
  C* Keep(C* cell) {
    // Takes ownership through the base class but returns the concrete type, so callers can use the
    // cell without a cast.
    cells_.emplace_back(cell);
    return cell;
  }
  // A domain of one new skin cell linked to `cell` with `orientation`.
  KyrDiscoDomain* DomainOn(KyrDisconnectCell* cell, int orientation) {
    KyrSkinCell* skin = Skin();
    new KyrBoundaryLink(skin, cell, orientation);
    BasicList skins;
    skins.Append(skin);
    return new KyrDiscoDomain(&data_, &skins);
  }

  ScriptedEngine engine_;
  KyrDisconnectEngineData data_;
  std::vector<std::unique_ptr<int>> ids_;
  std::vector<std::unique_ptr<KyrWorkCell>> cells_;
  KyrDisconnectCell* exterior_ = nullptr;
  KyrSkinCell* a_ = nullptr;
  KyrSkinCell* b_ = nullptr;
  KyrDiscoDomain* infinite_ = nullptr;
};

TEST_F(KyrDiscoDomainFixture, Chain_NumbersDomainsAndFollowsRemovals) {
  EXPECT_EQ(infinite_->GetNumber(), 1);
  EXPECT_EQ(infinite_->GetComponentIndex(), 0);
  EXPECT_EQ(infinite_->GetOwner(), exterior_);
  KyrDiscoDomain* second = DomainOn(exterior_, 1);
  KyrDiscoDomain* third = DomainOn(exterior_, 1);
  EXPECT_EQ(third->GetNumber(), 3);
  delete third;
  EXPECT_EQ(data_.lastDomain, second);
  // Deleting the third domain moved the end of the chain back to the second, and the next number
  // follows from there, so 3 is given out again.
  EXPECT_EQ(DomainOn(exterior_, 1)->GetNumber(), 3);
}

TEST_F(KyrDiscoDomainFixture, RemovingOrDeactivatingAnInnerDomain_RenumbersTheLaterOnes) {
  KyrDiscoDomain* inner[3];
  for (auto& d : inner) {
    d = DomainOn(exterior_, 2);
    exterior_->AddInnerDomain(d);
  }
  // Adding a domain that is already there changes nothing, so the count stays at 3.
  exterior_->AddInnerDomain(inner[0]);
  EXPECT_EQ(exterior_->GetNbInnerDomains(), 3);
  // Inner domains carry component indices from 1, as 0 belongs to the outer domain. Removing the
  // one with index 2 moves inner[2] from index 3 to 2, which is position 1 in the list of inner
  // domains.
  exterior_->RemoveInnerDomain(inner[1]);
  EXPECT_EQ(inner[1]->GetComponentIndex(), -1);
  EXPECT_EQ(inner[1]->GetOwner(), nullptr);
  EXPECT_EQ(inner[2]->GetComponentIndex(), 2);
  EXPECT_EQ(exterior_->GetInnerDomain(1), inner[2]);
  // Deactivation also takes the domain out of its owner, so inner[2] moves down once more, from
  // index 2 to 1.
  inner[0]->Deactivate();
  EXPECT_EQ(inner[0]->GetStatus(), 0);
  EXPECT_EQ(exterior_->GetNbInnerDomains(), 1);
  EXPECT_EQ(inner[2]->GetComponentIndex(), 1);
  EXPECT_EQ(exterior_->GetInnerDomain(1), nullptr);
}

TEST_F(KyrDiscoDomainFixture, InternalOuterDomains_PointBackAndAreClearedOnRemoval) {
  KyrDiscoDomain* hole = DomainOn(exterior_, 2);
  KyrDiscoDomain* one = DomainOn(Disco(), 1);
  KyrDiscoDomain* two = DomainOn(Disco(), 1);
  hole->AddInternalOuterDomain(one);
  hole->RemoveInternalOuterDomain(one);
  EXPECT_EQ(one->GetExternalInnerDomain(), nullptr);
  // Added again after its removal, to show that a cleared back pointer leaves the domain free to
  // be attached anew.
  hole->AddInternalOuterDomain(one);
  hole->AddInternalOuterDomain(two);
  hole->AddInternalOuterDomain(two);
  EXPECT_EQ(hole->GetNbInternalOuterDomains(), 2);
  EXPECT_EQ(two->GetExternalInnerDomain(), hole);
  hole->RemoveInternalOuterDomain(one);
  EXPECT_EQ(one->GetExternalInnerDomain(), nullptr);
  EXPECT_EQ(hole->GetInternalOuterDomain(0), two);
  EXPECT_EQ(hole->GetInternalOuterDomain(1), nullptr);
  // Deactivating the hole has to clear the back pointer of each domain still attached, or two
  // would keep pointing at an inactive hole.
  hole->Deactivate();
  EXPECT_EQ(two->GetExternalInnerDomain(), nullptr);
}

TEST_F(KyrDiscoDomainFixture, OnlyTheInfiniteDomain_GivesTheExteriorCellWithoutAskingTheClient) {
  BasicList set;
  set.Append(Skin());
  // With a single domain in the chain there is nothing to choose between, so the three modes agree
  // and neither callback runs.
  for (int mode : {0, 1, 2}) EXPECT_EQ(a_->FindDiscoCellContainer(infinite_, set, mode), exterior_);
  EXPECT_EQ(engine_.GetNbIsSetEnclosingCB(), 0);
  EXPECT_EQ(engine_.candidateCalls, 0);
}

TEST_F(KyrDiscoDomainFixture, IsEnclosing_SendsSidesInvertedOnHolesAndCounts) {
  KyrDiscoDomain* hole = DomainOn(exterior_, 1);
  exterior_->AddInnerDomain(hole);
  BasicList set;
  set.Append(Skin());
  engine_.enclosing = 1;
  EXPECT_EQ(infinite_->IsEnclosing(&set), 1);
  EXPECT_EQ(engine_.lastDomainCount, 2);
  EXPECT_EQ(engine_.lastTestCount, 1);
  EXPECT_EQ(engine_.lastSides, (std::vector<short>{1, 1}));
  EXPECT_EQ(hole->IsEnclosing(&set), 1);
  // The hole's link has orientation 1 like those of the infinite domain, but as an inner domain it
  // is sent inverted: 1 becomes 0.
  EXPECT_EQ(engine_.lastSides, (std::vector<short>{0}));
  EXPECT_EQ(engine_.GetNbIsSetEnclosingCB(), 2);
  BasicList empty;
  // An empty set gives nothing to test against the domain, so it is refused with an exception and
  // not answered with 0.
  EXPECT_THROW(hole->IsEnclosing(&empty), KyrTopOpIntError);
}

// The exterior cell has a hole holding the cell `inside`; the descent asks whether the hole
// encloses the set and takes the hole's single cell without asking, consistency checks or not.
TEST_F(KyrDiscoDomainFixture, Descent_TakesTheSingleCellOfAnEnclosingHoleWithoutAsking) {
  KyrDiscoDomain* hole = DomainOn(exterior_, 2);
  exterior_->AddInnerDomain(hole);
  KyrDisconnectCell* inside = Disco();
  KyrDiscoDomain* insideOuter = DomainOn(inside, 1);
  inside->SetOuterDomain(insideOuter);
  hole->AddInternalOuterDomain(insideOuter);
  BasicList set;
  set.Append(Skin());
  for (unsigned short checks : {0, 1}) {
    data_.consistencyChecks = checks;
    engine_.enclosing = 1;
    // The engine's counter keeps growing over both passes of the loop, so only the difference
    // tells what this descent asked.
    const int before = engine_.GetNbIsSetEnclosingCB();
    EXPECT_EQ(infinite_->FindInnerDiscoCellContainer(set, nullptr), inside);
    EXPECT_EQ(engine_.GetNbIsSetEnclosingCB() - before, 1);
    engine_.enclosing = 0;
    // When the hole does not enclose the set, the descent stays in the cell it started from.
    EXPECT_EQ(infinite_->FindInnerDiscoCellContainer(set, nullptr), exterior_);
  }
  BasicList none;
  // A null candidate list is accepted above, but a list that is present and empty is an error.
  EXPECT_THROW(infinite_->FindInnerDiscoCellContainer(set, &none), KyrTopOpIntError);
}

// The set meets cell A's skin cells at one junction and cell B's at another.
TEST_F(KyrDiscoDomainFixture, JunctionsSeeingDisjointCells_FailInMode1AndFallBackInMode0) {
  KyrDisconnectCell* cellA = Disco();
  KyrDisconnectCell* cellB = Disco();
  KyrSkinCell* q = Skin();
  KyrSkinCell* t1 = Skin();
  KyrSkinCell* t2 = Skin();
  KyrSkinCell* t3 = Skin();
  KyrSkinCell* t4 = Skin();
  new KyrBoundaryLink(t1, cellA, 1);
  new KyrBoundaryLink(t2, cellA, 2);
  new KyrBoundaryLink(t3, cellB, 1);
  new KyrBoundaryLink(t4, cellB, 2);
  // At this connector q meets only skin cells of cellA, and at the next one only those of cellB,
  // so no cell is common to both.
  Join({q, t1, t2});
  Join({q, t3, t4});
  DomainOn(Disco(), 1);  // a second domain in the chain, so the search does not stop at once
  BasicList set;
  set.Append(q);
  EXPECT_THROW(q->FindDiscoCellContainer(infinite_, set, 1), KyrTopOpIntError);
  EXPECT_NE(
      KyrOrxOutput::GetOut().GetText().find("No Common DisconnectCell between ConnectorCells in "
                                            "KyrSkinCell::FindDiscoCellContainer"),
      std::string::npos);
  // Mode 0 turns to the candidate callback after the junctions disagree, and the exterior cell is
  // the one candidate it gets.
  engine_.offered = {exterior_};
  EXPECT_EQ(q->FindDiscoCellContainer(infinite_, set, 0), exterior_);
  EXPECT_EQ(engine_.candidateCalls, 1);
}

TEST_F(KyrDiscoDomainFixture, TwoCellJunctionsOnly_GiveNoTopologicalCandidate) {
  KyrSkinCell* q = Skin();
  Join({q, a_});
  DomainOn(Disco(), 1);
  BasicList set;
  set.Append(q);
  // A connector with only q and a_ yields no candidate cell. Mode 1 relies on connectors alone and
  // answers null without calling the client; mode 2 does call it and, with nothing offered, ends
  // at the exterior cell.
  EXPECT_EQ(q->FindDiscoCellContainer(infinite_, set, 1), nullptr);
  EXPECT_EQ(engine_.candidateCalls, 0);
  EXPECT_EQ(q->FindDiscoCellContainer(infinite_, set, 2), exterior_);
  EXPECT_EQ(engine_.candidateCalls, 1);
}

TEST_F(KyrDiscoDomainFixture, DumpShort_NamesTheInfinityCellAndDomainsRelativeToTheCell) {
  KyrOrxOutput out;
  KyrDisconnectCell* cell = Disco();
  KyrDiscoDomain* outer = DomainOn(cell, 2);
  cell->SetOuterDomain(outer);
  cell->DumpShort(out);
  // The expected text is built from GetIndex, so it does not depend on how many disconnect cells
  // were created earlier.
  EXPECT_EQ(out.GetText(), "DiscoCell_" + std::to_string(cell->GetIndex()) + " : Out_{ (-) }");
}

}  // namespace
