// Cell followers: the persistent-cell follower over the intersection of two boxes whose result
// faces received persistent faces through the operator's journal, and the journal follower over
// that journal and over small journals of a box's cells.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalCellFollower.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBooleanTestFixture.h"
#include "KyrPersistentCellCellFollower.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentTestFixture.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// A = [0,2]^3 and B = [1,3]^3 intersected; each face of the result has a new persistent face
// created from the persistent face of the operand face it comes from.
class KyrCellFollowerBoolean : public KyrPersistentBooleanTest {
 protected:
  void SetUp() override {
    KyrPersistentBooleanTest::SetUp();
    if (HasFatalFailure()) return;
    inA_ = factory_->CreatePersistentBodyHelper(context_, a_.BodyItf(), false, true, false, false);
    inB_ = factory_->CreatePersistentBodyHelper(context_, b_.BodyItf(), false, true, false, false);
    out_ = factory_->CreatePersistentBody(context_, result_, false);
    journal_ = std::make_unique<KyrPersistentCellsJournal>(*factory_, *configuration_, context_);
    journal_->ReportCreationFromOrxJournal(orx_, outFaces_, nullptr, 0, 1, 0, out_);
    inputs_.Append(inA_);
    inputs_.Append(inB_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    journal_.reset();
    KyrPersistentBooleanTest::TearDown();
  }
  KyrCell* FaceA(int i) const { return CellOf(solidA_.faces[i]); }
  KyrCell* FaceB(int i) const { return CellOf(solidB_.faces[i]); }
  /// The face of the result that operand face `face` became.
  KyrCell* ImageOf(KyrCell* face) {
    KyrTopJournalSpy spy(configuration_);
    spy.SetFollowOnlyUsingModifyOrders(true);
    KyrListPtrKyrCell images;
    spy.SpyCell(face, orx_, images);
    return images.Size() == 1 ? images[1] : nullptr;
  }
  std::unique_ptr<KyrPersistentCellCellFollower> Follower(unsigned char modifyOnly) {
    return std::make_unique<KyrPersistentCellCellFollower>(factory_.get(), &context_, inputs_, out_,
                                                           journal_.get(), modifyOnly);
  }

  KyrPersistentBody *inA_ = nullptr, *inB_ = nullptr, *out_ = nullptr;
  KyrListPtrKyrPersistentBody inputs_;
  std::unique_ptr<KyrPersistentCellsJournal> journal_;
};

TEST_F(KyrCellFollowerBoolean, PersistentFollower_ImagesParentsAndCreatedCells) {
  auto follower = Follower(0);
  EXPECT_EQ(follower->GetAsPersistentCellCellFollower(), follower.get());
  EXPECT_EQ(follower->GetAsOrxJournalCellFollower(), nullptr);
  EXPECT_EQ(follower->GetSoftwareConfiguration(), configuration_);
  int imaged = 0;
  for (auto [cell, body] : {std::pair{FaceA(1), a_.BodyItf()}, std::pair{FaceB(0), b_.BodyItf()},
                            std::pair{FaceA(0), a_.BodyItf()}}) {
    KyrListPtrKyrCell one, images, byCreation, representations;
    one.Append(cell);
    follower->GetImageCells(one, images);
    follower->GetImageCellsByCreation(one, byCreation);
    follower->GetCellsRepresentationsInOutputBody(one, representations);
    // The operand face is not in the output; what was created from it is.
    EXPECT_EQ(representations.Size(), 0);
    KyrCell* image = ImageOf(cell);
    if (!image) {
      EXPECT_EQ(images.Size(), 0);
      continue;
    }
    ++imaged;
    ASSERT_EQ(images.Size(), 1);
    EXPECT_EQ(images[1], image);
    EXPECT_EQ(byCreation, images);
    KyrListPtrKyrCell parents;
    KyrListPtrKyrBody bodies;
    unsigned char hasInfo = 9;
    int info = 9;
    follower->GetParentCells(image, parents, bodies, hasInfo, info);
    ASSERT_EQ(parents.Size(), 1);
    EXPECT_EQ(parents[1], cell);
    EXPECT_EQ(bodies[1], body);
    EXPECT_EQ(hasInfo, 0);
    KyrListPtrKyrCell related;
    follower->GetRelatedInputCells(cell, body, related);
    EXPECT_EQ(related, one);
  }
  EXPECT_EQ(imaged, 2);
  KyrListPtrKyrCell created;
  follower->GetCreatedCells(created);
  EXPECT_EQ(created.Size(), 6);
  for (KyrCell* face : created) EXPECT_TRUE(outFaces_.Locate(face));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrCellFollowerBoolean, ModifyOrdersOnly_NoCreatedCellsNorImagesByCreation) {
  auto follower = Follower(1);
  KyrListPtrKyrCell created;
  created.Append(FaceA(0));
  follower->GetCreatedCells(created);
  EXPECT_EQ(created.Size(), 0);
  KyrListPtrKyrCell one, images;
  one.Append(FaceA(1));
  follower->GetImageCells(one, images);
  EXPECT_EQ(images.Size(), 0);
  // A face of the result: its persistent face has no modification parents.
  KyrListPtrKyrCell parents;
  KyrListPtrKyrBody bodies;
  unsigned char hasInfo = 9;
  int info = 9;
  follower->GetParentCells(ImageOf(FaceA(1)), parents, bodies, hasInfo, info);
  EXPECT_EQ(parents.Size(), 0);
  EXPECT_EQ(hasInfo, 0);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrCellFollowerBoolean, PersistentFollower_ModifiedAndSetCreatedCells) {
  // Modified into the output: the persistent face of A's face 1 now also shows its image.
  KyrListPtrKyrPersistentCell ofA1 = PCellsOf(FaceA(1));
  ASSERT_EQ(ofA1.Size(), 1);
  KyrListPtrKyrCell shown;
  shown.Append(ImageOf(FaceA(1)));
  KyrRawCollint plus;
  plus.Append(1);
  ofA1[1]->SetRepresentationInContainerFromList(context_, out_, shown, plus, nullptr, 1);
  // B's face 2 shown by itself in the output too: unchanged, it is no modified cell.
  KyrListPtrKyrCell same;
  same.Append(FaceB(2));
  PCellsOf(FaceB(2))[1]->SetRepresentationInContainerFromList(context_, out_, same, plus, nullptr,
                                                              1);
  auto follower = Follower(0);
  KyrListPtrKyrCell modified;
  follower->GetModifiedCells(modified);
  EXPECT_EQ(modified, shown);
  follower->GetModifiedCells(modified);
  EXPECT_EQ(modified.Size(), 2) << "appended again";
  KyrListPtrKyrCell shared;
  follower->GetSharedAndModifiedCells(shared);
  EXPECT_EQ(shared.Size(), 2);
  EXPECT_TRUE(shared.Locate(shown[1]) && shared.Locate(FaceB(2)));
  // Created cells given by the caller replace the computed ones.
  KyrListPtrKyrPersistentCell given;
  given.Append(ofA1[1]);
  follower->SetCreatedCells(given);
  KyrListPtrKyrCell created;
  follower->GetCreatedCells(created);
  EXPECT_EQ(created, shown);
  std::unique_ptr<KyrCellFollower> clone(follower->Clone());
  clone->GetCreatedCells(created);
  // The clone computes its own: the persistent cells of the output that no input holds (A's
  // face 1 is an input one).
  EXPECT_EQ(created.Size(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Asked with types, a cell whose representation has no types comes after those that have, and
// only the typed ones give types; the list and the table forms agree.
TEST_F(KyrCellFollowerBoolean, PersistentFollower_RepresentationsWithTypesPutTheUntypedLast) {
  KyrPersistentCell* typedCell = PCellsOf(FaceA(1))[1];
  KyrPersistentCell* untypedCell = PCellsOf(FaceB(2))[1];
  KyrCell* image = ImageOf(FaceA(1));
  ASSERT_NE(image, nullptr);
  KyrListPtrKyrCell shown;
  shown.Append(image);
  KyrRawCollint plus, seven;
  plus.Append(1);
  seven.Append(7);
  typedCell->SetRepresentationInContainerFromList(context_, out_, shown, plus, &seven, 1);
  KyrListPtrKyrCell same;
  same.Append(FaceB(2));
  untypedCell->SetRepresentationInContainerFromList(context_, out_, same, plus, nullptr, 1);
  // The representation queries are protected: a follower that reaches them.
  struct Reaching : KyrPersistentCellCellFollower {
    using KyrPersistentCellCellFollower::GetRepresentationInContainer;
    using KyrPersistentCellCellFollower::KyrPersistentCellCellFollower;
  };
  auto follower =
      std::make_unique<Reaching>(factory_.get(), &context_, inputs_, out_, journal_.get(), 0);
  KyrListPtrKyrPersistentCell cells;
  cells.Append(untypedCell);
  cells.Append(typedCell);
  KyrTFOHashTable<KyrPersistentCell> table;
  table.Insert(untypedCell);
  table.Insert(typedCell);
  for (bool asTable : {false, true}) {
    SCOPED_TRACE(asTable ? "table" : "list");
    auto represent = [&](KyrListPtrKyrCell& out, KyrRawCollint* types) {
      if (asTable)
        follower->GetRepresentationInContainer(table, out_, out, types);
      else
        follower->GetRepresentationInContainer(cells, out_, out, types);
    };
    KyrListPtrKyrCell out;
    KyrRawCollint types;
    types.Append(3);
    represent(out, &types);
    ASSERT_EQ(out.Size(), 2);
    EXPECT_EQ(out[1], image);
    EXPECT_EQ(out[2], FaceB(2));
    ASSERT_EQ(types.Size(), 1);
    EXPECT_EQ(types[1], 7);
    represent(out, nullptr);
    ASSERT_EQ(out.Size(), 2);
    EXPECT_EQ(out[1], FaceB(2)) << "without types, in the cells' order";
    EXPECT_EQ(out[2], image);
  }
}

TEST_F(KyrCellFollowerBoolean, PersistentFollower_MissingJournalIsInvalidData) {
  KyrPersistentCellCellFollower follower(factory_.get(), &context_, inputs_, out_, nullptr, 0);
  KyrListPtrKyrCell one, out;
  one.Append(FaceA(1));
  OutputOf([&] {
    EXPECT_THROW(follower.GetCellsRepresentationsInOutputBody(one, out), KyrTopOpInError);
    EXPECT_THROW(follower.GetModifiedCells(out), KyrTopOpInError);
  });
  // The images need no journal beyond the representations.
  KyrListPtrKyrPersistentBody none;
  KyrPersistentCellCellFollower noOutput(factory_.get(), &context_, none, nullptr, journal_.get(),
                                         0);
  OutputOf([&] { EXPECT_THROW(noOutput.GetCreatedCells(out), KyrTopOpInError); });
}

TEST_F(KyrCellFollowerBoolean, JournalFollower_ImagesThroughModifications) {
  KyrTopJournalSpy spy(configuration_);
  spy.SetFollowOnlyUsingModifyOrders(true);
  KyrListPtrKyrBody inputs;
  inputs.Append(a_.BodyItf());
  inputs.Append(b_.BodyItf());
  KyrOrxJournalCellFollower follower(configuration_, &geoFactory_, inputs, result_, orx_, spy);
  EXPECT_EQ(follower.GetAsOrxJournalCellFollower(), &follower);
  EXPECT_FALSE(follower.IsOrxJournalEmpty());
  KyrListPtrKyrCell all, images;
  for (auto* solid : {&solidA_, &solidB_})
    for (KyrVqFace* face : solid->faces) all.Append(CellOf(face));
  follower.GetImageCells(all, images);
  EXPECT_EQ(images.Size(), 6);
  for (KyrCell* image : images) EXPECT_TRUE(outFaces_.Locate(image));
  // Through a table of the output cells instead of the topological test: the same.
  KyrCellHashTable table;
  for (KyrCell* face : outFaces_) table.Insert(face);
  follower.SetOutputBodyCellHashTable(&table);
  KyrListPtrKyrCell viaTable;
  follower.GetImageCells(all, viaTable);
  EXPECT_EQ(viaTable, images);
  // The items of the journal are read at its first level: once compacted, every item is there.
  orx_->Tass();
  KyrListPtrKyrCell shared;
  follower.GetSharedAndModifiedCells(shared);
  for (KyrCell* face : images) EXPECT_TRUE(shared.Locate(face));
  std::unique_ptr<KyrCellFollower> clone(follower.Clone());
  KyrListPtrKyrCell cloned;
  clone->GetCellsRepresentationsInOutputBody(all, cloned);
  EXPECT_EQ(cloned, images);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The modeler journal written from the history: each face of the result created from its
// operand face, the operand faces that no longer show deleted, an unchanged face silent.
TEST_F(KyrCellFollowerBoolean, FillOrxJournal_FromTheHistoryAndTheViews) {
  KyrListPtrKyrCell same;
  same.Append(FaceB(2));
  KyrRawCollint plus;
  plus.Append(1);
  PCellsOf(FaceB(2))[1]->SetRepresentationInContainerFromList(context_, out_, same, plus, nullptr,
                                                              1);
  KyrOrxJournalList modeler(configuration_);
  EXPECT_EQ(journal_->FillOrxJournal(nullptr, inputs_, out_), static_cast<int>(0x80004005));
  EXPECT_EQ(journal_->FillOrxJournal(&modeler, inputs_, nullptr), static_cast<int>(0x80004005));
  ASSERT_EQ(journal_->FillOrxJournal(&modeler, inputs_, out_), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  for (auto* solid : {&solidA_, &solidB_})
    for (KyrVqFace* vq : solid->faces) {
      KyrCell* face = CellOf(vq);
      SCOPED_TRACE(std::string(solid == &solidA_ ? "A" : "B"));
      KyrCell* image = ImageOf(face);
      if (image) {
        std::vector<KyrOrxJournalItem*> reports;
        modeler.SearchReportsAbout(image, &reports);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]->GetType(), 21);
        ASSERT_EQ(reports[0]->GetFirstObjs().Size(), 1);
        EXPECT_EQ(reports[0]->GetFirstObjs()[1], face);
      }
      EXPECT_EQ(modeler.IsDeleted(face), face != FaceB(2));
    }
  // The follower reads its report types from such a journal.
  auto follower = Follower(0);
  int type = 99, info = 99;
  KyrListPtrKyrCell two;
  two.Append(ImageOf(FaceA(1)));
  two.Append(ImageOf(FaceB(0)));
  follower->GetReportType(two, type, info);
  EXPECT_EQ(type, 21);
  EXPECT_EQ(info, 0);
}

// An edge of a volume is not among the cells its body must report: its persistent edge, shown
// nowhere in the output, is not reported deleted by the filling for several inputs.
TEST_F(KyrCellFollowerBoolean, FillOrxJournal_InputEdgeNotExpectedIsIgnored) {
  KyrCell* edge = CellOf(a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)));
  const KyrCellHashTable* expected = inA_->GetExpectedCellsForReporting_NoDeleteHashTable(context_);
  ASSERT_TRUE(expected == nullptr || !expected->Locate(edge));
  ASSERT_NE(inA_->AddKyrEdge(context_, static_cast<KyrEdge*>(edge), 1), nullptr);
  KyrOrxJournalList modeler(configuration_);
  ASSERT_EQ(journal_->FillOrxJournal(&modeler, inputs_, out_), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(modeler.SearchReportsAbout(edge), 0);
  EXPECT_FALSE(modeler.IsDeleted(edge));
}

// The filling for one input, faces only: from the views of A's persistent faces in A and in
// the output (A's face 1 shown by its image there, untyped, then typed 4).
TEST_F(KyrCellFollowerBoolean, FillOrxJournal_OneInputFaces) {
  KyrPersistentCell* ofA1 = PCellsOf(FaceA(1))[1];
  KyrCell* image = ImageOf(FaceA(1));
  KyrListPtrKyrCell shown;
  shown.Append(image);
  KyrRawCollint plus, four;
  plus.Append(1);
  four.Append(4);
  ofA1->SetRepresentationInContainerFromList(context_, out_, shown, plus, nullptr, 1);
  struct Case {
    const char* what;
    unsigned char keep;
    bool typed;
    int type, info;  // of the report about the image; info -1: none
    int deleted;     // operand faces of A reported deleted
  };
  const Case cases[] = {
      {"modified", 0, false, 23, -1, 5},
      {"kept: created from it", 1, false, 21, -1, 0},
      {"typed: created with the type", 0, true, 21, 4, 6},
      {"typed and kept", 1, true, 21, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.typed) {
      ofA1->RemoveRepresentation(out_);
      ofA1->SetRepresentationInContainerFromList(context_, out_, shown, plus, &four, 1);
    }
    KyrOrxJournalList modeler(configuration_);
    journal_->FillOrxJournal(&modeler, inA_, out_, 1, c.keep, 1, nullptr, nullptr);
    std::vector<KyrOrxJournalItem*> reports;
    modeler.SearchReportsAbout(image, &reports);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->GetType(), c.type);
    EXPECT_EQ(reports[0]->GetAssociatedInfo() ? reports[0]->GetAssociatedInfo()->GetNumber() : -1,
              c.info);
    EXPECT_EQ(reports[0]->GetFirstObjs().Size(), 1);
    int deleted = 0;
    for (KyrVqFace* face : solidA_.faces) deleted += modeler.IsDeleted(CellOf(face));
    EXPECT_EQ(deleted, c.deleted);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The older creation orders that follow the filling of one input: the result faces of A's faces
// created from them; those of B's faces, whose persistent faces do not show in A, from the
// output cells that stand for them, which the rewriting then takes out of the first objects.
TEST_F(KyrCellFollowerBoolean, FillOrxJournal_OlderCreationOrders) {
  KyrListPtrKyrCell standIn;
  standIn.Append(FaceB(0));
  KyrRawCollint plus;
  plus.Append(1);
  PCellsOf(FaceB(0))[1]->SetRepresentationInContainerFromList(context_, out_, standIn, plus,
                                                              nullptr, 1);
  KyrOrxJournalList modeler(configuration_);
  journal_->FillOrxJournal(&modeler, inA_, out_, 0, 0, 1, nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  for (auto [face, from] :
       {std::pair{FaceA(1), FaceA(1)}, std::pair{FaceB(0), (KyrCell*)nullptr}}) {
    std::vector<KyrOrxJournalItem*> reports;
    modeler.SearchReportsAbout(ImageOf(face), &reports);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->GetType(), 21);
    ASSERT_EQ(reports[0]->GetFirstObjs().Size(), from ? 1 : 0);
    if (from) {
      EXPECT_EQ(reports[0]->GetFirstObjs()[1], from);
    }
  }
  EXPECT_EQ(modeler.SearchReportsAbout(FaceB(0)), 0) << "the stand-in left every report";
}

// Edges without expected cells: only the output edges that the face editing follows count, and
// it follows none in a volume, so an edge of A is deleted whether its persistent edge shows on an
// edge of the (volumic) output or nowhere; a user-created persistent edge is left out.
TEST_F(KyrCellFollowerBoolean, FillOrxJournal_EdgesWithoutExpectedCells) {
  KyrCell* edge = CellOf(a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)));
  KyrListPtrKyrCell resultEdges;
  KyrOrxTopologyImpl::GetImplementVqBody(result_)->GetAllCells(resultEdges, 1);
  ASSERT_GT(resultEdges.Size(), 0);
  KyrPersistentEdge* pe = inA_->AddKyrEdge(context_, static_cast<KyrEdge*>(edge), 1);
  ASSERT_NE(pe, nullptr);
  struct Case {
    const char* what;
    bool shown;
    bool userCreated;
    int type;  // of the report about the edge, 0 for none
  };
  const Case cases[] = {{"deleted", false, false, KyrOrxJournal::Deletion},
                        {"shown in a volume", true, false, KyrOrxJournal::Deletion},
                        {"user-created", true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.shown) pe->SetRepresentationInContainer(context_, out_, resultEdges[1], 1, nullptr, 1);
    KyrListPtrKyrPersistentEdge users;
    if (c.userCreated) users.Append(pe);
    journal_->SetListOfUserCreatedPersistentEdges(users);
    KyrOrxJournalList modeler(configuration_);
    journal_->FillOrxJournal(&modeler, inA_, out_, 1, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    std::vector<KyrOrxJournalItem*> reports;
    modeler.SearchReportsAbout(edge, &reports);
    if (c.type == 0) {
      EXPECT_TRUE(reports.empty());
      continue;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->GetType(), c.type);
    EXPECT_EQ(reports[0]->GetLastObjs().Size(), 0);
  }
  journal_->SetListOfUserCreatedPersistentEdges(KyrListPtrKyrPersistentEdge());
}

// A persistent face shown by two faces of its input is an incoherency unless tolerated.
TEST_F(KyrCellFollowerBoolean, FillOrxJournal_IncoherentInputFace) {
  KyrPersistentCell* ofA1 = PCellsOf(FaceA(1))[1];
  KyrListPtrKyrCell two;
  two.Append(FaceA(1));
  two.Append(FaceA(2));
  KyrRawCollint plus;
  plus.Append(1);
  plus.Append(1);
  ofA1->RemoveRepresentation(inA_);
  ofA1->SetRepresentationInContainerFromList(context_, inA_, two, plus, nullptr, 1);
  for (unsigned char tolerate : {0, 1}) {
    KyrPersistentCellsJournal strict(*factory_, *configuration_, context_, tolerate);
    KyrOrxJournalList modeler(configuration_);
    const std::string text =
        OutputOf([&] { strict.FillOrxJournal(&modeler, inA_, out_, 1, 0, 1, nullptr, nullptr); });
    const std::string line = "AutoFilletObject#" + std::to_string(strict.GetTag()) +
                             " : Journal incoherency (input persistentcells incorrect)\n";
    EXPECT_EQ(text.find(line) != std::string::npos, tolerate == 0);
    EXPECT_EQ(modeler.IsDeleted(FaceA(1)), tolerate == 1);
  }
}

// A persistent face of A shown in the output by its own input face and by its image: from the
// level that drops shared faces the input face is not reported modified into itself, and from a
// later level it also leaves the first objects of the image's report.
TEST_F(KyrCellFollowerBoolean, FillOrxJournal_OutputFaceThatIsAlsoTheInputFace) {
  KyrPersistentCell* ofA1 = PCellsOf(FaceA(1))[1];
  KyrCell* image = ImageOf(FaceA(1));
  ASSERT_NE(image, nullptr);
  KyrListPtrKyrCell shown;
  shown.Append(FaceA(1));
  shown.Append(image);
  KyrRawCollint plus;
  plus.Append(1);
  plus.Append(1);
  ofA1->SetRepresentationInContainerFromList(context_, out_, shown, plus, nullptr, 1);
  struct Case {
    const char* what;
    int level;          // for "FixInFillOrxJournal"; 0: newest
    bool selfReported;  // a report whose last objects hold the input face
    int imageFirsts;    // first objects of the report about the image
  };
  const Case cases[] = {
      {"newest", 0, false, 0},
      {"dropped from the last objects only", KyrOrxVersionLevel_GMTessform_Cobalt_04 - 1, false,
       1},
      {"older: kept everywhere", KyrOrxVersionLevel_Fillet_Kestrel - 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.level)
      configuration_->SetOrxLevel("FixInFillOrxJournal", c.level);
    else
      configuration_->ResetOrxLevel("FixInFillOrxJournal");
    KyrOrxJournalList modeler(configuration_);
    journal_->FillOrxJournal(&modeler, inA_, out_, 1, 0, 1, nullptr, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    std::vector<KyrOrxJournalItem*> reports;
    modeler.SearchReportsAbout(image, &reports);
    bool self = false;
    int imageFirsts = -1;
    for (KyrOrxJournalItem* report : reports) {
      if (report->GetLastObjs().Locate(FaceA(1))) self = true;
      if (report->GetLastObjs().Locate(image)) {
        EXPECT_EQ(report->GetType(), 23);
        imageFirsts = report->GetFirstObjs().Size();
      }
    }
    std::vector<KyrOrxJournalItem*> aboutInput;
    modeler.SearchReportsAbout(FaceA(1), &aboutInput);
    for (KyrOrxJournalItem* report : aboutInput)
      if (report->GetLastObjs().Locate(FaceA(1))) self = true;
    EXPECT_EQ(self, c.selfReported);
    EXPECT_EQ(imageFirsts, c.imageFirsts);
  }
  configuration_->ResetOrxLevel("FixInFillOrxJournal");
}

// A persistent edge shown by two edges of its input traces one incoherency line and reports
// nothing, tolerated face incoherencies or not.
TEST_F(KyrCellFollowerBoolean, FillOrxJournal_EdgeOfTwoInputEdgesTracedOnce) {
  KyrCell* e1 = CellOf(a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)));
  KyrCell* e2 = CellOf(a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 2, 0)));
  KyrPersistentEdge* pe = factory_->CreatePersistentEdge();
  pe->SetRepresentationInContainer(context_, inA_, e1, 1, nullptr, 0);
  pe->SetRepresentationInContainer(context_, inA_, e2, 1, nullptr, 0);
  ASSERT_EQ(RepOf(pe, inA_).Size(), 2);
  for (unsigned char tolerate : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(tolerate));
    KyrPersistentCellsJournal own(*factory_, *configuration_, context_, tolerate);
    KyrOrxJournalList modeler(configuration_);
    const std::string text =
        OutputOf([&] { own.FillOrxJournal(&modeler, inA_, out_, 1, 0, 0, nullptr, nullptr); });
    EXPECT_TRUE(NoOwedMemberMet());
    const std::string line = "AutoFilletObject#" + std::to_string(own.GetTag()) +
                             " : Journal incoherency (input persistentcells incorrect)\n";
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << text;
    EXPECT_EQ(modeler.SearchReportsAbout(e1), 0);
    EXPECT_EQ(modeler.SearchReportsAbout(e2), 0);
  }
}

// The parents of a result face X. Its new persistent face shows it typed 4 in the output, and A's
// face 1's persistent face shows A's faces 1 and 2 typed 4 and 5; a stranger persistent face
// shows X and B's face 3 in B only. At the new parent level the stranger is dropped (it does not
// show X in the output) and only A's face of type 4 is a parent; below it every representation
// of every persistent cell of X and of their journal parents is a parent.
TEST_F(KyrCellFollowerBoolean, ParentCells_FilteredAndTypedOnlyAtTheNewParentLevel) {
  KyrCell* x = ImageOf(FaceA(1));
  ASSERT_NE(x, nullptr);
  KyrListPtrKyrPersistentCell ofX = PCellsOf(x);
  ASSERT_EQ(ofX.Size(), 1);
  auto show = [&](KyrPersistentCell* p, KyrPersistentBody* body,
                  std::initializer_list<KyrCell*> cells, std::initializer_list<int> types) {
    KyrListPtrKyrCell list;
    KyrRawCollint orientations, typeList;
    for (KyrCell* c : cells) list.Append(c), orientations.Append(1);
    for (int t : types) typeList.Append(t);
    p->RemoveRepresentation(body);
    p->SetRepresentationInContainerFromList(context_, body, list, orientations,
                                            types.size() ? &typeList : nullptr, 1);
  };
  show(ofX[1], out_, {x}, {4});
  show(PCellsOf(FaceA(1))[1], inA_, {FaceA(1), FaceA(2)}, {4, 5});
  show(factory_->CreatePersistentFace(), inB_, {FaceB(3), x}, {});
  struct Case {
    const char* what;
    bool newParentLevel;
    std::vector<std::pair<KyrCell*, KyrBody*>> parents;
  };
  const Case cases[] = {
      {"new parent level", true, {{FaceA(1), a_.BodyItf()}}},
      {"older",
       false,
       {{FaceB(3), b_.BodyItf()},
        {x, b_.BodyItf()},
        {FaceA(1), a_.BodyItf()},
        {FaceA(2), a_.BodyItf()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.newParentLevel)
      configuration_->ResetOrxLevel("DoNotCallGetParentCellsWithWrongInputs");
    else
      configuration_->SetOrxLevel("DoNotCallGetParentCellsWithWrongInputs",
                                  KyrOrxVersionLevel_GMTessform_Aster_02 - 1);
    auto follower = Follower(0);
    KyrListPtrKyrCell parents;
    KyrListPtrKyrBody bodies;
    unsigned char hasInfo = 9;
    int info = 9;
    follower->GetParentCells(x, parents, bodies, hasInfo, info);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(parents.Size(), static_cast<int>(c.parents.size()));
    ASSERT_EQ(bodies.Size(), parents.Size());
    for (int i = 1; i <= parents.Size(); ++i) {
      EXPECT_EQ(parents[i], c.parents[i - 1].first) << i;
      EXPECT_EQ(bodies[i], c.parents[i - 1].second) << i;
    }
  }
  configuration_->ResetOrxLevel("DoNotCallGetParentCellsWithWrongInputs");
}

// An ordinary follower reads the report type from its modeler journal: the result face of A's
// face 1 modified from it (its persistent face shows it in the output) and that of B's face 0
// created from it get no single type together.
TEST_F(KyrCellFollowerBoolean, ReportType_DisagreeingItemsGiveZero) {
  KyrCell* modified = ImageOf(FaceA(1));
  KyrCell* created = ImageOf(FaceB(0));
  ASSERT_TRUE(modified && created);
  KyrListPtrKyrCell shown;
  shown.Append(modified);
  KyrRawCollint plus;
  plus.Append(1);
  PCellsOf(FaceA(1))[1]->SetRepresentationInContainerFromList(context_, out_, shown, plus,
                                                              nullptr, 1);
  KyrOrxJournalList written(configuration_);
  ASSERT_EQ(journal_->FillOrxJournal(&written, inputs_, out_), 0);
  auto typeOf = [&](KyrCell* cell) {
    std::vector<KyrOrxJournalItem*> reports;
    written.SearchReportsAbout(cell, &reports);
    int type = -1;
    for (KyrOrxJournalItem* report : reports)
      if (report->GetLastObjs().Locate(cell)) type = report->GetType();
    return type;
  };
  ASSERT_EQ(typeOf(modified), 23);
  ASSERT_EQ(typeOf(created), 21);
  auto follower = Follower(0);
  int type = 99, info = 99;
  KyrListPtrKyrCell one;
  one.Append(created);
  follower->GetReportType(one, type, info);
  EXPECT_EQ(type, 21);
  KyrListPtrKyrCell both;
  both.Append(created);
  both.Append(modified);
  follower->GetReportType(both, type, info);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(type, 0);
  EXPECT_EQ(info, 0);
}

// Modify orders only, the report type comes from the typed views of the output.
TEST_F(KyrCellFollowerBoolean, ReportTypeFromTypedViews) {
  KyrCell* image = ImageOf(FaceA(1));
  auto follower = Follower(1);
  KyrListPtrKyrCell one;
  one.Append(image);
  int type = 99, info = 99;
  // The new persistent face carries no type: nothing is known, nothing written.
  follower->GetReportType(one, type, info);
  EXPECT_EQ(type, 99);
  EXPECT_EQ(info, 99);
  // A's persistent face shows the image with type 4, a type no input view has: a creation.
  KyrListPtrKyrCell shown;
  shown.Append(image);
  KyrRawCollint plus, four;
  plus.Append(1);
  four.Append(4);
  KyrPersistentCell* ofA1 = PCellsOf(FaceA(1))[1];
  ofA1->SetRepresentationInContainerFromList(context_, out_, shown, plus, &four, 1);
  follower->GetReportType(one, type, info);
  EXPECT_EQ(type, 21);
  EXPECT_EQ(info, 4);
  // With the type in A's own view too, a modification.
  KyrListPtrKyrCell own;
  own.Append(FaceA(1));
  ofA1->RemoveRepresentation(inA_);
  ofA1->SetRepresentationInContainerFromList(context_, inA_, own, plus, &four, 1);
  follower->GetReportType(one, type, info);
  EXPECT_EQ(type, 23);
  EXPECT_EQ(info, 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The journal follower over small journals of a box's faces and edges.
class KyrOrxJournalCellFollowerTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    cube_ = brep_.MakeClosedCube();
    other_ = otherBrep_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
    for (KyrVqFace* face : cube_.faces) f_.push_back(CellOf(face));
    journal_ = new KyrOrxJournalList(configuration_);
  }
  void TearDown() override {
    delete journal_;
    KyrPersistentTest::TearDown();
  }
  void Report(int type, std::initializer_list<KyrCell*> firsts,
              std::initializer_list<KyrCell*> lasts, int info = -1) {
    KyrListPtrKyrIOrxObject f, l;
    for (KyrCell* c : firsts) f.Append(c);
    for (KyrCell* c : lasts) l.Append(c);
    KyrOrxJournalInfo* information = info >= 0 ? new KyrOrxJournalInfo(info) : nullptr;
    journal_->Report(type, f, l, information);
    if (information) information->Release();
  }
  KyrOrxJournalCellFollower Follower(std::initializer_list<KyrBody*> inputs,
                                     KyrOrxJournalList* journal) {
    KyrListPtrKyrBody bodies;
    for (KyrBody* body : inputs) bodies.Append(body);
    return KyrOrxJournalCellFollower(configuration_, &geoFactory_, bodies, brep_.BodyItf(), journal,
                                     KyrTopJournalSpy(configuration_));
  }
  /// The edge that faces `a` and `b` share.
  KyrEdge* Common(KyrCell* a, KyrCell* b) {
    KyrListPtrKyrCell common;
    KyrOrxTopologyImpl::GetImplementVqCell(a)->GetCommonBorderCells(b, 1, common, -1);
    return common.Size() == 1 ? dynamic_cast<KyrEdge*>(common[1]) : nullptr;
  }

  KyrTestBrep otherBrep_{geoFactory_};
  KyrTestBrep::Solid cube_, other_;
  std::vector<KyrCell*> f_;
  KyrOrxJournalList* journal_ = nullptr;
};

TEST_F(KyrOrxJournalCellFollowerTest, NoJournalOrAnEmptyOne_EmptyAnswers) {
  for (KyrOrxJournalList* journal : {static_cast<KyrOrxJournalList*>(nullptr), journal_}) {
    SCOPED_TRACE(journal ? "empty journal" : "no journal");
    KyrOrxJournalCellFollower follower = Follower({brep_.BodyItf()}, journal);
    EXPECT_TRUE(follower.IsOrxJournalEmpty());
    KyrListPtrKyrCell cells, out;
    cells.Append(f_[0]);
    for (auto query :
         {&KyrCellFollower::GetImageCells, &KyrCellFollower::GetImageCellsByCreation}) {
      out.Append(f_[1]);
      (follower.*query)(cells, out);
      EXPECT_EQ(out.Size(), 0);
    }
    // Without a journal the output is emptied; the created cells of a journal are appended.
    out.RemoveAll();
    out.Append(f_[1]);
    follower.GetCreatedCells(out);
    EXPECT_EQ(out.Size(), journal ? 1 : 0);
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrVertex vertices;
    EXPECT_EQ(follower.GetCuttingCellsFromSubDivJournalItem(edges, vertices), 0);
    EXPECT_EQ(edges.Size() + vertices.Size(), 0);
  }
}

TEST_F(KyrOrxJournalCellFollowerTest, Parents_PairedWithTheFirstInputBodyHoldingThem) {
  Report(23, {f_[0], CellOf(other_.faces[0])}, {f_[1]}, 5);
  struct Case {
    const char* what;
    std::vector<KyrBody*> inputs;
    const char* bodies;  // "c" the cube, "o" the other box
  };
  const Case cases[] = {
      {"both", {brep_.BodyItf(), otherBrep_.BodyItf()}, "co"},
      {"the cube twice", {brep_.BodyItf(), brep_.BodyItf()}, "c"},
      {"the other box", {otherBrep_.BodyItf()}, "o"},
      {"none", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrListPtrKyrBody bodies;
    for (KyrBody* body : c.inputs) bodies.Append(body);
    KyrOrxJournalCellFollower follower(configuration_, &geoFactory_, bodies, brep_.BodyItf(),
                                       journal_, KyrTopJournalSpy(configuration_));
    KyrListPtrKyrCell parents;
    KyrListPtrKyrBody of;
    unsigned char hasInfo = 0;
    int info = 0;
    follower.GetParentCells(f_[1], parents, of, hasInfo, info);
    std::string names;
    for (KyrBody* body : of) names += body == brep_.BodyItf() ? "c" : "o";
    EXPECT_EQ(names, c.bodies);
    EXPECT_EQ(parents.Size(), of.Size());
    EXPECT_EQ(hasInfo, c.inputs.empty() ? 0 : 1);
    EXPECT_EQ(info, c.inputs.empty() ? 0 : 5);
  }
}

TEST_F(KyrOrxJournalCellFollowerTest, CuttingCells_OfSubdivisionsWithInformationOrAllowed) {
  // f0 cut into f1 and f2 (sharing one edge) without information.
  Report(24, {f_[0]}, {f_[1], f_[2]});
  KyrEdge* shared = Common(f_[1], f_[2]);
  ASSERT_NE(shared, nullptr);
  KyrOrxJournalCellFollower follower = Follower({brep_.BodyItf()}, journal_);
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrVertex vertices;
  EXPECT_EQ(follower.GetCuttingCellsFromSubDivJournalItem(edges, vertices), 0);
  EXPECT_EQ(edges.Size(), 0);
  follower.AllowSubdivision();
  follower.GetCuttingCellsFromSubDivJournalItem(edges, vertices);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], shared);
  EXPECT_EQ(vertices.Size(), 2);
  // An edge cut into three edges in a row: the two inner vertices, once each.
  KyrCell* bottom = f_[0];
  std::vector<KyrEdge*> around;
  for (KyrCell* side : f_)
    if (KyrEdge* edge = side != bottom ? Common(bottom, side) : nullptr) around.push_back(edge);
  ASSERT_EQ(around.size(), 4u);
  auto touches = [](KyrEdge* a, KyrEdge* b) {
    KyrVertex *a0, *a1, *b0, *b1;
    a->GetVertices(&a0, &a1);
    b->GetVertices(&b0, &b1);
    return a0 == b0 || a0 == b1 || a1 == b0 || a1 == b1;
  };
  std::vector<KyrEdge*> row{around[0]};
  for (KyrEdge* e : around)
    if (e != around[0] && touches(e, around[0]) && row.size() < 2) row.push_back(e);
  for (KyrEdge* e : around)
    if (e != row[0] && e != row[1] && touches(e, row[1]) && row.size() < 3) row.push_back(e);
  ASSERT_EQ(row.size(), 3u);
  delete journal_;
  journal_ = new KyrOrxJournalList(configuration_);
  KyrCell* parentEdge = Common(f_[1], f_[2]);
  Report(24, {parentEdge}, {row[0], row[1], row[2]}, 1);
  KyrOrxJournalCellFollower edgeFollower = Follower({brep_.BodyItf()}, journal_);
  edges.RemoveAll();
  vertices.RemoveAll();
  edgeFollower.GetCuttingCellsFromSubDivJournalItem(edges, vertices);
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(vertices.Size(), 2);
}

// An input edge turned into a face F whose other parent is one face P (an edge rounded into a
// face taken from P): the edges between the faces P became are the edge's images; with a second
// face parent F does not stand for the edge and gives nothing.
TEST_F(KyrOrxJournalCellFollowerTest, EdgeImages_BetweenThePiecesOfTheOneFaceParent) {
  KyrEdge* between = Common(f_[1], f_[2]);
  ASSERT_NE(between, nullptr);
  // An edge of the cube other than the one between f1 and f2, and the faces P (split into f1
  // and f2), F and a second face parent, all different.
  KyrEdge* input = nullptr;
  for (size_t i = 0; i < f_.size() && !input; ++i)
    for (size_t j = i + 1; j < f_.size() && !input; ++j)
      if (KyrEdge* edge = Common(f_[i], f_[j]); edge && edge != between) input = edge;
  ASSERT_NE(input, nullptr);
  struct Case {
    const char* name;
    bool secondFaceParent;
    bool found;
  };
  for (const Case& c : {Case{"one face parent", false, true},
                        Case{"two face parents", true, false}}) {
    SCOPED_TRACE(c.name);
    delete journal_;
    journal_ = new KyrOrxJournalList(configuration_);
    if (c.secondFaceParent)
      Report(23, {input, f_[3], f_[5]}, {f_[4]});
    else
      Report(23, {input, f_[3]}, {f_[4]});
    // Either face parent would give the edge between f1 and f2.
    Report(24, {f_[3]}, {f_[1], f_[2]});
    if (c.secondFaceParent) Report(24, {f_[5]}, {f_[1], f_[2]});
    // A spy that follows cells into every dimension: the edge's image is a face.
    KyrTopJournalSpy spy(configuration_);
    spy.SetLookedUpDimension(-2);
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    KyrOrxJournalCellFollower follower(configuration_, &geoFactory_, inputs, brep_.BodyItf(),
                                       journal_, spy);
    KyrListPtrKyrEdge edges, out;
    edges.Append(input);
    EXPECT_EQ(follower.RetrieveEdgeImages(edges, out), 0);
    EXPECT_EQ(out.Locate(between) != 0, c.found);
  }
}

}  // namespace
