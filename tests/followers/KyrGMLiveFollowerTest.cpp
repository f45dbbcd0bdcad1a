// The feature followers on a box's live body: the debug tags they take, the record of created
// declarative manifolds, the group and hierarchical layers (navigators, references with created
// cells, journals, new reference groups), the kept-top follower, and the follower records,
// written and read back layer by layer with the versions of older records.

#include <memory>
#include <string>

#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMLiveKeepTopFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrOrxJournalList.h"
#include "KyrTopOpInError.h"
#include "KyrtfoAdvancedStampData.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);

// The message identifier of the error `work` raises, empty when none.
template <class Work>
std::string ErrorOf(Work work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

TEST(KyrGMLivePatternUtilities, DebugTags_CountFromZeroAndRestart) {
  KyrGMLivePatternUtilities::InitDebugTagCounter();
  EXPECT_EQ(KyrGMLivePatternUtilities::GenerateDebugTag(), 0);
  EXPECT_EQ(KyrGMLivePatternUtilities::GenerateDebugTag(), 1);
  KyrGMLivePatternUtilities::InitDebugTagCounter();
  EXPECT_EQ(KyrGMLivePatternUtilities::GenerateDebugTag(), 0);
}

TEST_F(KyrGMLiveFollowerTest, BaseFields_InitialValuesBodiesAndMerge) {
  PlainFollower follower(*infra_, input_);
  EXPECT_EQ(follower.GetPersistentInfra(), infra_);
  EXPECT_EQ(follower.GetRedoStatus(), 1);
  EXPECT_FALSE(follower.GetUserEdition());
  EXPECT_EQ(follower.GetNumOperatorIdForFollowers(), 0);
  EXPECT_EQ(follower.GetInitialBodyWithContextualFeature(), box_.BodyItf());
  EXPECT_EQ(follower.GetInitialBodyWithoutContextualFeature(), nullptr);
  EXPECT_EQ(follower.Merge(nullptr), kFail);
  EXPECT_EQ(follower.GetAsGroupFollower(), nullptr);
  EXPECT_EQ(follower.GetAsKeepTopFollower(), nullptr);
}

// Tags are taken at construction, and a copy takes its own.
TEST_F(KyrGMLiveFollowerTest, GroupFollower_TakesTheNextDebugTagAndCopiesTakeANewOne) {
  KyrGMLivePatternUtilities::InitDebugTagCounter();
  PlainGroupFollower first(*infra_);
  PlainGroupFollower second(*infra_);
  PlainGroupFollower copy(second);
  EXPECT_EQ(first.GetDebugTag(), 0);
  EXPECT_EQ(second.GetDebugTag(), 1);
  EXPECT_EQ(copy.GetDebugTag(), 2);
  EXPECT_EQ(first.GetAsGroupFollower(), &first);
  EXPECT_EQ(first.GetAsHierarchicalGroupFollower(), nullptr);
}

// A copy shares its source's navigator without deleting it; the source deletes it once, and an
// assignment does not make a second owner either.
TEST_F(KyrGMLiveFollowerTest, GroupFollower_CopyAndAssignmentShareTheNavigator) {
  int deletions = 0;
  auto* navigator = new CountedNavigator(&deletions);
  {
    PlainGroupFollower source(*infra_);
    source.SetNavigator(navigator);
    {
      PlainGroupFollower copy(source);
      EXPECT_EQ(copy.GetNavigator(), navigator);
      EXPECT_FALSE(copy.OwnsNavigator());
      PlainGroupFollower assigned(*infra_);
      assigned.SetNavigator(new CountedNavigator(&deletions));
      assigned = source;
      EXPECT_EQ(deletions, 1) << "the navigator the assigned follower owned";
      EXPECT_EQ(assigned.GetNavigator(), navigator);
      EXPECT_FALSE(assigned.OwnsNavigator());
    }
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(source.OwnsNavigator());
  }
  EXPECT_EQ(deletions, 2);
}

TEST_F(KyrGMLiveFollowerTest, GroupFollower_NetworkGroupSetOnlyOnceAndNoRecord) {
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(ManifoldOfFace(0));
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(manifolds, Layer());
  ASSERT_NE(group, nullptr);
  PlainGroupFollower follower(*infra_);
  follower.SetNetworkCMGroup(group);
  follower.SetNetworkCMGroup(nullptr);
  EXPECT_EQ(follower.GetNetworkCMGroup(), group);
  KyrOrxStream& out = Writer();
  follower.Stream(out, &geoFactory_);
  KyrOrxStream& in = Reader();
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u) << "a plain group follower writes nothing";
  PlainGroupFollower read(*infra_);
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(read.GetNetworkCMGroup(), nullptr);
}

// Declarative manifolds created for the feature: one without cells waits until it has them.
TEST_F(KyrGMLiveFollowerTest, CreatedDeclarativeManifolds_PendingUntilTheyHaveCells) {
  PlainFollower follower(*infra_, input_);
  KyrDeclarativeManifold* withCells = DatumOn({0, 1});
  KyrDatumManifold* empty = live_->CreateDatumManifold();
  EXPECT_EQ(ErrorOf([&] { follower.AppendCreatedDeclarativeManifold(withCells, nullptr); }),
            "TopOpInAllTopo_ERR_7505");
  follower.AppendCreatedDeclarativeManifold(nullptr, input_);
  follower.AppendCreatedDeclarativeManifold(withCells, input_);
  follower.AppendCreatedDeclarativeManifold(withCells, input_);
  follower.AppendCreatedDeclarativeManifold(empty, input_);
  EXPECT_EQ(follower.GetCreatedDeclarativeManifoldCells().Size(), 2) << "no repeats";
  ASSERT_EQ(follower.GetPendingDeclarativeManifolds().Size(), 1);

  KyrListPtrKyrDeclarativeManifold found;
  follower.GetCreatedDeclarativeManifoldsInContainer(input_, found);
  ASSERT_EQ(found.Size(), 1);
  EXPECT_EQ(found[1], withCells);
  EXPECT_EQ(follower.GetPendingDeclarativeManifolds().Size(), 1) << "still without cells";

  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(ManifoldOfFace(2));
  empty->Init(manifolds);
  found.RemoveAll();
  follower.GetCreatedDeclarativeManifoldsInContainer(input_, found);
  EXPECT_EQ(follower.GetPendingDeclarativeManifolds().Size(), 0);
  EXPECT_EQ(follower.GetCreatedDeclarativeManifoldCells().Size(), 3);
  ASSERT_EQ(found.Size(), 2);
  EXPECT_TRUE(found.Locate(empty));

  EXPECT_EQ(ErrorOf([&] { follower.GetCreatedDeclarativeManifoldsInContainer(nullptr, found); }),
            "TopOpInAllTopo_ERR_7505");
  follower.CleanNoMultiRunDatas();
  EXPECT_EQ(follower.GetCreatedDeclarativeManifoldCells().Size(), 0);
}

TEST_F(KyrGMLiveFollowerTest, CleanEmptyDeclarativeManifold_RemovesThemFromThePending) {
  PlainFollower follower(*infra_, input_);
  KyrDatumManifold* first = live_->CreateDatumManifold();
  KyrDatumManifold* second = live_->CreateDatumManifold();
  follower.AppendCreatedDeclarativeManifold(first, input_);
  follower.AppendCreatedDeclarativeManifold(second, input_);
  KyrListPtrKyrDeclarativeManifold clean;
  clean.Append(first);
  follower.CleanEmptyDeclarativeManifold(clean);
  ASSERT_EQ(follower.GetPendingDeclarativeManifolds().Size(), 1);
  EXPECT_EQ(follower.GetPendingDeclarativeManifolds()[1], second);
}

// The common head written and read back: bodies, selected faces and the operator number; the
// user edition and the redo status are not streamed.
TEST_F(KyrGMLiveFollowerTest, CommonHead_RoundTrip) {
  PlainFollower follower(*infra_, input_);
  KyrListPtrKyrPersistentFace selected;
  selected.Append(pfaces_[2]);
  selected.Append(pfaces_[5]);
  follower.SetSelectedPersistentFaces(selected);
  follower.SetNumOperatorIdForFollowers(5);
  follower.SetUserEdition(true);
  follower.SetRedoStatus(4);
  KyrOrxStream& out = Writer();
  follower.Stream(out, &geoFactory_);

  KyrOrxStream& in = Reader();
  PlainFollower read(*infra_, nullptr);
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetInitialPersistentBodyWithContextualFeature(), input_);
  EXPECT_EQ(read.GetInitialPersistentBodyWithoutContextualFeature(), nullptr);
  KyrListPtrKyrPersistentFace readFaces;
  read.GetSelectedPersistentFaces(readFaces);
  EXPECT_EQ(readFaces, selected);
  EXPECT_EQ(read.GetNumOperatorIdForFollowers(), 5);
  EXPECT_FALSE(read.GetUserEdition());
  EXPECT_EQ(read.GetRedoStatus(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Records of older versions hold fewer fields; an unknown version is reported and read with the
// newest layout; a face tag of 0 or of an object that is no face gives no selected face.
struct HeadRow {
  const char* label;
  short version;
  bool faces;        // the record holds the selected faces
  bool operatorId;   // the record holds the operator number
  int expectedFaces;
  int expectedOperatorId;
  long nullReports;
};

void PrintTo(const HeadRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveFollowerHeads : public KyrGMLiveFollowerTest,
                               public ::testing::WithParamInterface<HeadRow> {};

TEST_P(KyrGMLiveFollowerHeads, OlderAndUnknownVersions) {
  const HeadRow& row = GetParam();
  KyrOrxStream& out = Writer();
  out.WriteShort(row.version, "version");
  out.WriteULong(static_cast<uint32_t>(box_.BodyItf()->GetImpl()->GetTag()), "");
  out.WriteULong(0, "");
  if (row.faces) {
    out.WriteLong(4, "NbSelectedFaces");
    out.WriteULong(static_cast<uint32_t>(Face(1)->GetImpl()->GetTag()), "");
    out.WriteULong(0, "");
    out.WriteULong(static_cast<uint32_t>(box_.BodyItf()->GetImpl()->GetTag()), "");
    out.WriteULong(static_cast<uint32_t>(Face(3)->GetImpl()->GetTag()), "");
  }
  if (row.operatorId) out.WriteLong(9, "NumOperatorIDForFollower");
  KyrOrxStream& in = Reader();
  PlainFollower read(*infra_, nullptr);
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetInitialPersistentBodyWithContextualFeature(), input_);
  KyrListPtrKyrPersistentFace faces;
  read.GetSelectedPersistentFaces(faces);
  EXPECT_EQ(faces.Size(), row.expectedFaces);
  EXPECT_EQ(read.GetNumOperatorIdForFollowers(), row.expectedOperatorId);
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, KyrGMLiveFollowerHeads,
    ::testing::Values(HeadRow{"Version1_BodiesOnly", 1, false, false, 0, 0, 0},
                      HeadRow{"Version2_AddsTheFaces", 2, true, false, 2, 0, 0},
                      HeadRow{"Version3_AddsTheOperatorNumber", 3, true, true, 2, 9, 0},
                      HeadRow{"Version4_ReportedAndReadAsTheNewest", 4, true, true, 2, 9, 1},
                      HeadRow{"NegativeVersion_ReportedAndReadAsTheNewest", -1, true, true, 2,
                              9, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// A head whose face count cannot fit in the record is refused before anything is made.
TEST_F(KyrGMLiveFollowerTest, CommonHead_ImpossibleFaceCountIsRefused) {
  KyrOrxStream& out = Writer();
  out.WriteShort(3, "version");
  out.WriteULong(0, "");
  out.WriteULong(0, "");
  out.WriteLong(1000000, "NbSelectedFaces");
  KyrOrxStream& in = Reader();
  PlainFollower read(*infra_, nullptr);
  EXPECT_THROW(read.UnStream(in, &geoFactory_), KyrError);
  KyrListPtrKyrPersistentFace faces;
  read.GetSelectedPersistentFaces(faces);
  EXPECT_EQ(faces.Size(), 0);
}

// References with created cells: one reference, one merged list without repeats.
TEST_F(KyrGMLiveFollowerTest, Hierarchical_CreatedCellsMergedPerReference) {
  TestHierarchicalFollower follower(*infra_);
  KyrCellManifold* reference = ManifoldOfFace(0);
  KyrListPtrKyrCell first, second;
  first.Append(Face(1));
  first.Append(Face(2));
  second.Append(Face(2));
  second.Append(Face(3));
  follower.SetCMReferenceLinkedWithCreatedCells(reference, first);
  follower.SetCMReferenceLinkedWithCreatedCells(reference, second);
  follower.SetCMReferenceLinkedWithCreatedCells(nullptr, second);
  KyrListPtrKyrCellManifold references;
  follower.GetCMReference(references);
  KyrListPtrListPOfKyrCell lists;
  follower.GetListOfCreatedCells(lists);
  ASSERT_EQ(references.Size(), 1);
  ASSERT_EQ(lists.Size(), 1);
  EXPECT_EQ(lists[1]->Size(), 3);
  follower.RemoveCellsToHappenToGroup();
  follower.GetCMReference(references);
  EXPECT_EQ(references.Size(), 0);
}

// The journal kept is a private copy; a null journal keeps it; a copy of the follower always has
// a journal.
TEST_F(KyrGMLiveFollowerTest, Hierarchical_JournalIsAPrivateCopy) {
  TestHierarchicalFollower follower(*infra_);
  EXPECT_EQ(follower.GetOldRefNewRefJournal(), nullptr);
  {
    TestHierarchicalFollower copy(follower);
    ASSERT_NE(copy.GetOldRefNewRefJournal(), nullptr);
    EXPECT_EQ(copy.GetOldRefNewRefJournal()->GetNumberOfChildren(), 0);
  }
  auto journal = std::make_unique<KyrOrxJournalList>(configuration_);
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(Face(0));
  journal->ReportDeletion(deleted);
  follower.SetOldRefNewRefJournal(journal.get());
  journal.reset();
  KyrOrxJournalList* kept = follower.GetOldRefNewRefJournal();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetNumberOfChildren(), 1);
  EXPECT_EQ(kept->GetConfiguration(), configuration_);
  follower.SetOldRefNewRefJournal(nullptr);
  EXPECT_EQ(follower.GetOldRefNewRefJournal(), kept);
  follower.CleanNewReferenceBody();
  EXPECT_EQ(follower.GetOldRefNewRefJournal(), nullptr);
}

TEST_F(KyrGMLiveFollowerTest, Hierarchical_DeclarativeManifoldsOfTheInputBodyWithoutRepeats) {
  TestHierarchicalFollower follower(*infra_);
  KyrDeclarativeManifold* datum = DatumOn({0, 1});
  follower.inputManifolds.Append(ManifoldOfFace(0));
  follower.inputManifolds.Append(ManifoldOfFace(1));
  KyrListPtrKyrDeclarativeManifold out;
  out.Append(datum);
  follower.GetDeclarativeManifoldsInInputBody(out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], datum);
  follower.inputManifolds.Append(nullptr);
  EXPECT_EQ(ErrorOf([&] { follower.GetDeclarativeManifoldsInInputBody(out); }),
            "TopOpInAllTopo_ERR_7505");
}

// New reference groups on the live body: only for the main group and a live body; a reference
// whose cells lie in no cell manifold is skipped.
TEST_F(KyrGMLiveFollowerTest, Hierarchical_NewReferenceGroups) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(ManifoldOfFace(0));
  KyrCellManifoldGroup* main = live_->CreateCellManifoldGroup(leaves, Layer());
  KyrCellManifoldGroup* other = live_->CreateCellManifoldGroup(leaves, Layer());
  ASSERT_NE(main, nullptr);
  TestHierarchicalFollower follower(nullptr, main, input_, *infra_, Layer());
  ManifoldOfFace(2);
  ManifoldOfFace(3);
  ManifoldOfFace(4);
  KyrListPtrKyrCell cellsOne, cellsTwo, cellsNone;
  cellsOne.Append(Face(2));
  cellsOne.Append(Face(3));
  cellsTwo.Append(Face(4));
  cellsNone.Append(Face(5));
  follower.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(0), cellsOne);
  follower.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(1), cellsNone);
  follower.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(4), cellsTwo);

  KyrListPtrKyrCellManifoldGroup groups;
  follower.CreateNewCMRefGroup(other, live_, groups);
  follower.CreateNewCMRefGroup(main, nullptr, groups);
  EXPECT_EQ(groups.Size(), 0);
  follower.CreateNewCMRefGroup(main, live_, groups);
  ASSERT_EQ(groups.Size(), 2);
  KyrListPtrKyrCellManifold groupLeaves;
  groups[1]->GetLeaves(groupLeaves);
  EXPECT_EQ(groupLeaves.Size(), 2);
  EXPECT_NE(groups[1]->GetManifoldAttribute(), nullptr);
  EXPECT_EQ(follower.ranks, (std::vector<int32_t>{1, 3}));

  // With a table (groups of another layer, so that the same cell manifolds may be grouped
  // again): the attribute found is reused, a new one is inserted, no specific value is set.
  TestHierarchicalFollower withTable(nullptr, main, input_, *infra_,
                                     KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  withTable.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(0), cellsOne);
  withTable.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(4), cellsTwo);
  auto* found = new TestFeature("Found");
  KyrCellManifoldHashTableWithAttributeAssoc table;
  table.Insert(ManifoldOfFace(0), found);
  found->Release();
  KyrCellManifoldHashTableWithAttributeAssoc* tablePtr = &table;
  groups.RemoveAll();
  withTable.CreateNewCMRefGroupWithCreatedAttr(main, live_, groups, tablePtr);
  ASSERT_EQ(groups.Size(), 2);
  EXPECT_EQ(groups[1]->GetManifoldAttribute(), found);
  EXPECT_EQ(withTable.made, 1);
  EXPECT_NE(table.LocateAssoc(ManifoldOfFace(4)), nullptr);
  EXPECT_TRUE(withTable.ranks.empty());
}

// A group carrier manager asks the structure's followers of the operation for their new
// reference groups: a follower of a parent main group with an attribute makes them, unless the
// current images share no cell with what it created.
TEST_F(KyrGMLiveFollowerTest, Hierarchical_NewReferenceGroupsAskedByTheCarrierManager) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(ManifoldOfFace(0));
  KyrCellManifoldGroup* main = live_->CreateCellManifoldGroup(leaves, Layer());
  ASSERT_NE(main, nullptr);
  main->SetManifoldAttribute(new TestFeature("Main"));
  main->GetManifoldAttribute()->Release();
  auto* follower = new TestHierarchicalFollower(nullptr, main, input_, *infra_, Layer());
  KyrListPtrKyrCell created;
  created.Append(Face(2));
  created.Append(Face(3));
  ManifoldOfFace(2);
  ManifoldOfFace(3);
  follower->SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(0), created);
  KyrBoneFollowerPersistentFaceStructure structure;
  structure.AddContextualFeatureFollower(follower);

  KyrListPtrKyrBody inputs;
  inputs.Append(box_.BodyItf());
  KyrOrxJournalList operatorJournal;
  KyrCellManifoldsManager manager(&geoFactory_, configuration_, inputs, box_.BodyItf(),
                                  &operatorJournal);
  KyrCellManifoldGroupCarrier carrier;
  carrier.SetCellManifoldsManager(&manager);
  KyrCellManifoldOffsetGroupCarrierManager offsets(&carrier, nullptr, &structure);
  KyrListPtrKyrCellManifoldGroup parents, images;
  parents.Append(main);

  // Images that share no cell with the created ones: the follower is skipped.
  KyrListPtrKyrCellManifold apart;
  apart.Append(ManifoldOfFace(5));
  KyrCellManifoldGroup* unrelated = live_->CreateCellManifoldGroup(
      apart, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  ASSERT_NE(unrelated, nullptr);
  images.Append(unrelated);
  offsets.CreateNewReferencesGroupsAccordingToFollowers(parents, images);
  EXPECT_EQ(images.Size(), 1);

  // No image yet: the follower makes its group; a parent list without its main group, nothing.
  images.RemoveAll();
  offsets.CreateNewReferencesGroupsAccordingToFollowers(parents, images);
  ASSERT_EQ(images.Size(), 1);
  KyrListPtrKyrCellManifold groupLeaves;
  images[1]->GetLeaves(groupLeaves);
  EXPECT_EQ(groupLeaves.Size(), 2);
  KyrListPtrKyrCellManifoldGroup others, none;
  others.Append(unrelated);
  offsets.CreateNewReferencesGroupsAccordingToFollowers(others, none);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The hierarchical record: its version, then the common head with its own, then its fields; read
// back into a follower made to be read.
TEST_F(KyrGMLiveFollowerTest, Hierarchical_RoundTripLayerByLayer) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(ManifoldOfFace(0));
  KyrCellManifoldGroup* network = live_->CreateCellManifoldGroup(leaves, Layer());
  KyrCellManifoldGroup* main = live_->CreateCellManifoldGroup(leaves, Layer());
  TestHierarchicalFollower follower(network, main, input_, *infra_, nullptr);
  follower.SetNumOperatorIdForFollowers(3);
  follower.SetPersistentNewReferenceBody(input_);
  follower.SetCreatedPersistentBody(input_);
  KyrListPtrKyrCell cells;
  cells.Append(Face(4));
  cells.Append(Face(5));
  follower.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(1), cells);
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(Face(0));
  journal.ReportDeletion(deleted);
  follower.SetOldRefNewRefJournal(&journal);
  follower.SetNavigator(new CountedNavigator(nullptr));

  KyrOrxStream& out = Writer();
  follower.Stream(out, &geoFactory_);
  KyrOrxStream& in = Reader();
  // Peek at the two versions that open the record: the layer's, then the head's.
  {
    short layerVersion = 0, headVersion = 0;
    in.ReadShort(layerVersion, "version");
    in.ReadShort(headVersion, "version");
    EXPECT_EQ(layerVersion, 2);
    EXPECT_EQ(headVersion, 3);
  }
  out_.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  follower.Stream(out_, &geoFactory_);
  KyrOrxStream& reread = Reader();
  TestHierarchicalFollower read(*infra_);
  read.UnStream(reread, &geoFactory_);
  EXPECT_EQ(reread.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetInitialPersistentBodyWithContextualFeature(), input_);
  EXPECT_EQ(read.GetNumOperatorIdForFollowers(), 3);
  EXPECT_EQ(read.GetPersistentNewReferenceBody(), input_);
  EXPECT_EQ(read.GetCreatedPersistentBody(), input_);
  EXPECT_EQ(read.GetNetworkCMGroup(), network);
  EXPECT_EQ(read.GetMainCMGroup(), main);
  KyrListPtrKyrCellManifold references;
  read.GetCMReference(references);
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(references[1], ManifoldOfFace(1));
  KyrListPtrListPOfKyrCell lists;
  read.GetListOfCreatedCells(lists);
  ASSERT_EQ(lists.Size(), 1);
  EXPECT_EQ(*lists[1], cells);
  ASSERT_NE(read.GetOldRefNewRefJournal(), nullptr);
  EXPECT_EQ(read.GetOldRefNewRefJournal()->GetNumberOfChildren(), 1);
  EXPECT_NE(read.GetNavigator(), nullptr);
  EXPECT_TRUE(read.OwnsNavigator());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A hierarchical record of version 1 has no created body.
TEST_F(KyrGMLiveFollowerTest, Hierarchical_Version1HasNoCreatedBody) {
  KyrOrxStream& out = Writer();
  out.WriteShort(1, "version");
  out.WriteShort(1, "version");
  out.WriteULong(0, "");
  out.WriteULong(0, "");
  out.WriteULong(static_cast<uint32_t>(box_.BodyItf()->GetImpl()->GetTag()), "");  // new ref
  out.WriteULong(0, "");                                                           // network
  out.WriteULong(0, "");                                                           // main
  out.WriteLong(0, "");                                                            // references
  out.WriteLong(1, "");                                                            // cell lists
  out.WriteBoolean(false, "");
  out.WriteBoolean(false, "");  // journal
  out.WriteLong(0, "");         // navigator
  KyrOrxStream& in = Reader();
  TestHierarchicalFollower read(*infra_);
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetPersistentNewReferenceBody(), input_);
  EXPECT_EQ(read.GetCreatedPersistentBody(), nullptr);
  KyrListPtrListPOfKyrCell lists;
  read.GetListOfCreatedCells(lists);
  ASSERT_EQ(lists.Size(), 1);
  EXPECT_EQ(lists[1], nullptr);
  EXPECT_EQ(read.GetOldRefNewRefJournal(), nullptr);
  EXPECT_EQ(read.GetNavigator(), nullptr);
}

// The kept-top follower owns the stamp data only when it was made to be read; its record carries
// the stamp data's record, read back into data of its own.
TEST_F(KyrGMLiveFollowerTest, KeepTop_OwnershipAndRecord) {
  auto stamp = std::make_unique<KyrtfoAdvancedStampData>();
  KyrListPtrKyrPersistentFace tops;
  tops.Append(pfaces_[1]);
  KyrGMLiveKeepTopFollower follower(stamp.get(), input_, *infra_, tops);
  EXPECT_FALSE(follower.OwnsAdvancedStampData());
  EXPECT_EQ(follower.GetAsKeepTopFollower(), &follower);
  KyrListPtrKyrPersistentFace faces;
  faces.Append(pfaces_[2]);
  follower.GetToFollowPFaceList(faces);
  EXPECT_EQ(faces.Size(), 2) << "appended";
  KyrGMLiveKeepTopFollower copy(follower);
  EXPECT_EQ(copy.GetAdvancedStampData(), stamp.get());
  EXPECT_FALSE(copy.OwnsAdvancedStampData());
  KyrGMLiveKeepTopFollower toRead(*infra_);
  EXPECT_TRUE(toRead.OwnsAdvancedStampData());

  KyrOrxStream& out = Writer();
  KyrGMLiveKeepTopFollower withoutStamp(*infra_);
  EXPECT_EQ(ErrorOf([&] { withoutStamp.Stream(out, &geoFactory_); }), "TopOpInAllTopo_ERR_7505");
  follower.Stream(out, &geoFactory_);
  KyrOrxStream& in = Reader();
  toRead.UnStream(in, &geoFactory_);
  ASSERT_NE(toRead.GetAdvancedStampData(), nullptr) << "the stamp data read back with the follower";
  EXPECT_NE(toRead.GetAdvancedStampData(), stamp.get());
  EXPECT_TRUE(KyrtfoAdvancedStampData::AreSameData(stamp.get(), toRead.GetAdvancedStampData()));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
