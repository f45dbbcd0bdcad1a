// The record of the cell-manifolds manager operator read back by its replay loader: the inputs,
// output, agents, options and lists of a manager on a box, the record versions, and the
// defaults of absent items.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "KyrCell.h"
#include "KyrCellManifoldsManagerFixture.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrIOrxObject.h"
#include "KyrMathStreamValues.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOperator.h"
#include "KyrVariationalPatternParameters.h"
#include "KyrVertex.h"
#include "KyrtfoBodyUtil.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParameter.h"

namespace {

// The tests turn a manager into bytes, read these back and compare the result with what was set.
// Most go through the registered replay loader, which makes its bodies in a factory of its own, so
// objects are matched by tag; where a section is read with the fixture's factory, the very same
// pointers are expected. Record and RecordAtVersion give the bytes, and Load keeps the operator it
// reads in loaded_ until the test or TearDown releases it. An object that is null or has no
// implementation counts as tag 0.
int TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}

// Holds at most one loaded operator. Load overwrites loaded_ without releasing it, so a test that
// loads twice must release the first operator and set the pointer to null in between.
class KyrCellManifoldsManagerRecordTest : public KyrCellManifoldsManagerTest {
 protected:
  // Gives the whole record by way of the operator, as opposed to the tests that call
  // WriteCellManifoldsManager for the manager's section alone.
  std::vector<uint8_t> Record() {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    manager_->GetOperator()->WriteInput(out);
    return out.EndWrite();
  }
  // The manager's section written at `version` after the common section.
  std::vector<uint8_t> RecordAtVersion(short version) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    // The qualified call runs the base class's writer only; a virtual call would also write the
    // manager's section, at the version the manager chooses. The header, the version and the
    // section then follow by hand, in the order the loader reads them.
    Impl()->KyrExtTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(version, "iVersion");
    Impl()->WriteCellManifoldsManager(out, version);
    out.CloseWriteStreamHeader();
    return out.EndWrite();
  }
  // Gives null when no loader is registered or when the loader's result is not a cell-manifolds
  // manager operator, so callers assert on the result before using it.
  KyrCellManifoldsManagerImpl* Load(const std::vector<uint8_t>& bytes) {
    KyrOrxReplayLoader loader =
        KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "CellManifoldsManagerOperator");
    if (!loader) {
      // A fatal gtest assertion cannot be used in a function that returns a value, hence the
      // recorded failure and the null result.
      ADD_FAILURE() << "no loader registered";
      return nullptr;
    }
    KyrOrxStream in;
    in.BeginRead(bytes);
    // The replay is attached to the stream only while the loader runs. It is a member and not a
    // local because its factory holds the bodies that the loaded operator goes on using.
    KyrExtOrxReplay::SetStreamReplay(in, &replay_);
    loaded_ = dynamic_cast<KyrCellManifoldsManagerOpe*>(loader(in));
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    return loaded_ ? loaded_->GetImpl() : nullptr;
  }
  // The order matters: the operator goes before the replay whose factory holds its bodies, and the
  // fixture's own objects go last. The null test covers tests that never loaded or that released
  // the operator themselves.
  void TearDown() override {
    if (loaded_) loaded_->Release();
    replay_.Close();
    KyrCellManifoldsManagerTest::TearDown();
  }

  KyrExtOrxReplay replay_;
  KyrCellManifoldsManagerOpe* loaded_ = nullptr;
};

TEST_F(KyrCellManifoldsManagerRecordTest, RoundTrip_InputsAgentsOptionsAndLists) {
  MakeManager(LiveInput());
  KyrDeclarativeManifoldAgent* agent = new KyrTestRunAgent;
  ASSERT_EQ(manager_->AddAgent(agent), 0);
  // The options are set away from their defaults, so one that is lost in the record shows up. Face
  // propagation, for instance, reads as true when nothing was set (see AbsentItemsReadAsDefaults)
  // and is expected false here.
  manager_->AllowSubdivision();
  manager_->SetNoFacePropagation();
  manager_->SetCanonicRecognizerMode(false);
  manager_->ForbidDMCreationFromDatumManifoldCarrier();
  manager_->SetForceCreationOrders(true);
  manager_->StoreNotUpToDateDeclarativeManifolds(true);
  manager_->SetPatternNumberOfInstances(3);
  // One number feeds two getters: a mode of 4 must come back as GetSplitterMode() true and
  // GetContextualSplitterMode() 4.
  manager_->SetSplitterMode(4);
  manager_->SetFullDomainMove();
  manager_->SetIsLastRun(true);
  manager_->SetIsCalledByRedoFillet(true);
  manager_->SetBRepToDRepMode(true);
  manager_->SetCellManifoldsCuttingMode(true);
  manager_->SetGlobalTransformation(KyrMathTransformation::Translation(KyrMathVector(1, 2, 3)));
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(outputSolid_.faces[2]->GetInterface()));
  // The null entry checks that a list keeps its length and positions: two entries are written, and
  // the second must be read back as null rather than skipped.
  cells.Append(nullptr);
  manager_->SetExpectedCellsForReporting(cells);
  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(outputSolid_.faces[3]->GetInterface()));
  manager_->SetUserDefinedSelection(faces);
  KyrListPtrKyrVertex vertices;
  KyrListPtrKyrCell bodyVertices;
  output_.BodyItf()->GetAllCells(bodyVertices, 0);
  // The Kyr lists count from 1, so this is the first vertex, while the `faces` vectors of the test
  // solids count from 0.
  vertices.Append(dynamic_cast<KyrVertex*>(bodyVertices[1]));
  manager_->SetUserDefinedCuttingVertices(vertices);
  KyrListPtrKyrLiveBody livification;
  livification.Append(KyrLiveBody::GetLiveBody(input_.BodyItf()));
  livification.Append(nullptr);
  manager_->SetLivificationInputLiveBodyList(&livification);
  manager_->SetOriginalBodyForKeepManifolds(livification[1]);
  KyrOrxJournalList local;
  KyrListPtrKyrIOrxObject none;
  // A deletion report of an empty list is enough, because the test checks only that a local
  // journal comes back and not what it contains.
  local.ReportDeletion(none);
  Impl()->SetLocalJournalList(&local);
  Impl()->SetLocalGroupMode(true);

  KyrCellManifoldsManagerImpl* back = Load(Record());
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  ASSERT_EQ(back->GetNbOfInputBodies(), 1);
  EXPECT_EQ(TagOf(back->GetInputBody(1)), TagOf(input_.BodyItf()));
  EXPECT_EQ(TagOf(back->GetOutputBody()), TagOf(output_.BodyItf()));
  // The read operator made its own public manager, which its agents know.
  ASSERT_NE(back->GetCellManifoldsManager(), nullptr);
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  back->GetDeclarativeManifoldAgents(agents);
  ASSERT_EQ(agents.Size(), 1);
  EXPECT_NE(dynamic_cast<KyrTestRunAgent*>(agents[1]), nullptr);
  // The agent must know the manager made by the reader, not the one that was recorded; its
  // follower must be there as well.
  EXPECT_EQ(agents[1]->GetCellManifoldsManager(), back->GetCellManifoldsManager());
  EXPECT_NE(agents[1]->GetCellFollower(), nullptr);

  EXPECT_TRUE(back->IsSubdivisionAllowed());
  EXPECT_FALSE(back->GetFacePropagation());
  EXPECT_FALSE(back->GetCanonicRecognizerMode());
  EXPECT_FALSE(back->GetDMCreationFromDatumManifoldCarrier());
  EXPECT_TRUE(back->GetForceCreationOrders());
  EXPECT_TRUE(back->GetStoreNotUpToDateDeclarativeManifolds());
  EXPECT_EQ(back->GetPatternNumberOfInstances(), 3);
  EXPECT_TRUE(back->GetSplitterMode());
  EXPECT_EQ(back->GetContextualSplitterMode(), 4);
  EXPECT_TRUE(back->GetFullDomainMove());
  EXPECT_TRUE(back->GetIsLastRun());
  EXPECT_TRUE(back->GetIsCalledByRedoFillet());
  EXPECT_TRUE(back->GetBRepToDRepMode());
  EXPECT_TRUE(back->GetCellManifoldsCuttingMode());
  EXPECT_TRUE(back->GetLocalGroupMode());
  // This flag was never set, whereas the local group mode just above was; a reader that mixed up
  // the two would fail here.
  EXPECT_FALSE(back->GetLocalNoLiveBodyChecker());
  ASSERT_NE(back->GetGlobalTransformation(), nullptr);
  EXPECT_DOUBLE_EQ(back->GetGlobalTransformation()->GetTranslation().GetZ(), 3.0);
  // A translation leaves the matrix part as the identity, so coefficient (0, 0) is 1 while the z
  // of the translation is the 3 given above.
  EXPECT_DOUBLE_EQ(back->GetGlobalTransformation()->GetCoefficient(0, 0), 1.0);

  KyrListPtrKyrCell expected;
  back->GetExpectedCellsForReporting(expected);
  ASSERT_EQ(expected.Size(), 2);
  EXPECT_EQ(TagOf(expected[1]), TagOf(cells[1]));
  EXPECT_EQ(expected[2], nullptr);
  KyrListPtrKyrFace selection;
  back->GetUserDefinedSelection(selection);
  ASSERT_EQ(selection.Size(), 1);
  EXPECT_EQ(TagOf(selection[1]), TagOf(faces[1]));
  ASSERT_EQ(back->GetUserDefinedCuttingVertices().Size(), 1);
  EXPECT_EQ(TagOf(back->GetUserDefinedCuttingVertices()[1]), TagOf(vertices[1]));
  ASSERT_NE(back->GetLivificationInputLiveBodyList(), nullptr);
  // Only the length is compared, since the loader's factory has no live objects to give back for
  // the entries.
  EXPECT_EQ(back->GetLivificationInputLiveBodyList()->Size(), 2);
  ASSERT_NE(back->GetLocalJournalList(), nullptr);
  // A record written by the operator brings its journal along; a version 1 section does not, as
  // the test of the versions shows.
  ASSERT_NE(back->GetTopOpJournal(), nullptr);
}

TEST_F(KyrCellManifoldsManagerRecordTest, AbsentItemsReadAsDefaults) {
  MakeManager(KyrListPtrKyrBody());
  // Nothing was set on this manager. Optional objects must come back as null pointers and not as
  // empty objects, because callers tell "absent" from "empty" by the pointer.
  KyrCellManifoldsManagerImpl* back = Load(Record());
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(back->GetNbOfInputBodies(), 0);
  EXPECT_EQ(back->GetGlobalTransformation(), nullptr);
  EXPECT_EQ(back->GetRedeclaredCMG(), nullptr);
  EXPECT_EQ(back->GetPatternGroupsInInstances(), nullptr);
  EXPECT_EQ(back->GetLivificationInputLiveBodyList(), nullptr);
  EXPECT_EQ(back->GetOriginalBodyForKeepManifolds(), nullptr);
  EXPECT_EQ(back->GetLiveInfra(), nullptr);
  EXPECT_EQ(back->GetLocalJournalList(), nullptr);
  EXPECT_FALSE(back->GetSplitterMode());
  // These three options are true by default, so a reader that left absent options at false would
  // be caught here.
  EXPECT_TRUE(back->GetFacePropagation());
  EXPECT_TRUE(back->GetCanonicRecognizerMode());
  EXPECT_TRUE(back->GetDMCreationFromDatumManifoldCarrier());
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  back->GetDeclarativeManifoldAgents(agents);
  EXPECT_EQ(agents.Size(), 0);
}

// A record whose "SplitterMode" is false leaves the splitter mode unset, whatever its
// "ContextualSplitterMode" says (the record is written with the mode set, then its Boolean is
// turned off in the bytes).
TEST_F(KyrCellManifoldsManagerRecordTest, SplitterModeOff_IgnoresTheContextualMode) {
  MakeManager(KyrListPtrKyrBody());
  // Four different nonzero bytes, so that the search below finds this field and not another, and a
  // wrong byte order would show.
  constexpr int32_t kMode = 0x5a3c1e07;
  Impl()->SetSplitterMode(kMode);
  std::vector<uint8_t> bytes = Record();
  // Boolean true, then the Long of the contextual mode (little-endian).
  const uint8_t field[] = {'b', 1, 'l', 0x07, 0x1e, 0x3c, 0x5a};
  // Finds the first place where the seven bytes follow each other. The Boolean's value lies one
  // byte further, after its 'b' mark. The iterator stays good for the later change because the
  // vector is not resized and Load takes it by const reference.
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(field), std::end(field));
  ASSERT_NE(at, bytes.end());
  // The untouched bytes are loaded first: this shows that the record is good, so the different
  // result of the second load comes from the single byte changed in between.
  KyrCellManifoldsManagerImpl* on = Load(bytes);
  ASSERT_NE(on, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_TRUE(on->GetSplitterMode());
  EXPECT_EQ(on->GetContextualSplitterMode(), kMode);
  // Released and set to null here because the next Load overwrites the pointer; without the null,
  // a failed assertion would let TearDown release it again.
  loaded_->Release();
  loaded_ = nullptr;

  *(at + 1) = 0;
  KyrCellManifoldsManagerImpl* off = Load(bytes);
  ASSERT_NE(off, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_FALSE(off->GetSplitterMode());
  // The bytes of the mode are still in the record, so 0 shows that the reader passed over them.
  EXPECT_EQ(off->GetContextualSplitterMode(), 0);
}

TEST_F(KyrCellManifoldsManagerRecordTest, Versions_OneHasNoOperatorJournalAndOthersAreRefused) {
  MakeManager(KyrListPtrKyrBody());
  Impl()->SetSplitterMode(5);
  // Mode 5 is set so that the version 1 section carries something to recognize: the missing
  // journal must not stop the other items from being read.
  KyrCellManifoldsManagerImpl* back = Load(RecordAtVersion(1));
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  // The operator made by the reader owns a journal of its own only when the record gives one.
  EXPECT_EQ(back->GetTopOpJournal(), nullptr);
  EXPECT_TRUE(back->GetSplitterMode());
  loaded_->Release();
  loaded_ = nullptr;

  // The refusal reaches the caller as a null operator, not as an exception.
  EXPECT_EQ(Load(RecordAtVersion(3)), nullptr);
}

TEST_F(KyrCellManifoldsManagerRecordTest, ManifoldAndGroupLists_FirstPatternInstanceOnly) {
  KyrListPtrKyrBody inputs = LiveInput();
  MakeManager(inputs);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(input_.BodyItf());
  KyrListPtrKyrCellManifold manifolds;
  KyrListPtrKyrDeclarativeManifold declaratives;
  KyrListPtrKyrCellManifoldGroup groups[2];
  for (int i = 0; i < 2; ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[static_cast<size_t>(i)]->GetInterface()));
    KyrCellManifold* cm = live->CreateCellManifold(cells);
    manifolds.Append(cm);
    KyrListPtrKyrCellManifold representation;
    representation.Append(cm);
    KyrDatumManifold* datum = live->CreateDatumManifold();
    // Init puts the cell manifold under the datum manifold, and must come before the next line
    // asks the cell manifold for its declarative manifold.
    datum->Init(representation);
    declaratives.Append(cm->GetDeclarativeManifold());
    groups[i].Append(live->CreateCellManifoldGroup(
        representation, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer()));
    ASSERT_NE(groups[i][1], nullptr);
  }
  manager_->SetTypeChangeAllowedDeclarativeManifolds(declaratives);
  manager_->SetPatternOfPatternCollisionCM(manifolds);
  // The array is handed to the manager and not deleted here. Its index is that of the instance,
  // from 0, while each list in it counts from 1, so groups[0][1] is the first group of the first
  // instance.
  auto* instances = new KyrListPtrKyrCellManifoldGroup[2];
  instances[0] = groups[0];
  instances[1] = groups[1];
  manager_->SetPatternGroupsInInstances(instances);
  KyrListPtrKyrCellManifoldGroup redeclared(groups[1]);
  manager_->SetRedeclaredCMG(&redeclared);

  // The replay's factory holds the bodies of the common section, not their live objects: the
  // lists keep their positions with null entries.
  KyrCellManifoldsManagerImpl* back = Load(Record());
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(back->GetTypeChangeAllowedDeclarativeManifolds().Size(), 2);
  EXPECT_EQ(back->GetPatternOfPatternCollisionCM().Size(), 2);
  ASSERT_NE(back->GetPatternGroupsInInstances(), nullptr);
  // Two instances were set, but only the first belongs to the record, so only index 0 is read.
  EXPECT_EQ(back->GetPatternGroupsInInstances()[0].Size(), 1);
  ASSERT_NE(back->GetRedeclaredCMG(), nullptr);
  EXPECT_EQ(back->GetRedeclaredCMG()->Size(), 1);

  // Read back in the factory of the objects, the manager's section gives the same objects.
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // This writes the section alone, without common section or version header. The version is
  // therefore not in the bytes, and the same 2 has to be given to the reader below.
  Impl()->WriteCellManifoldsManager(out, 2);
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrTopData data(&configuration_);
  KyrCellManifoldsManagerOpe* facade = nullptr;
  // The reader makes the operator and gives it back through `facade`; it is not kept in loaded_,
  // so the test releases it at the end.
  KyrCellManifoldsManagerImpl::ReadCellManifoldsManager(in, &factory_, data, 2, facade);
  ASSERT_NE(facade, nullptr);
  KyrCellManifoldsManagerImpl* same = facade->GetImpl();
  EXPECT_EQ(same->GetInputBody(1), input_.BodyItf());
  EXPECT_EQ(same->GetOutputBody(), output_.BodyItf());
  EXPECT_EQ(same->GetPatternOfPatternCollisionCM()[2], manifolds[2]);
  EXPECT_EQ(same->GetTypeChangeAllowedDeclarativeManifolds()[1], declaratives[1]);
  ASSERT_EQ(same->GetPatternGroupsInInstances()[0].Size(), 1);
  EXPECT_EQ(same->GetPatternGroupsInInstances()[0][1], groups[0][1]);
  EXPECT_EQ((*same->GetRedeclaredCMG())[1], groups[1][1]);
  // No byte may be left: an item that the writer puts down and the reader does not take would show
  // here even if the values above were right.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  facade->Release();
}

// The manager's section cut short anywhere raises, and what was read before the manager takes
// it goes with the error: the redeclared groups, the instances' groups (the leak checker sees
// any of them left behind).
TEST_F(KyrCellManifoldsManagerRecordTest, Section_CutShortAnywhereRaisesAndKeepsNothing) {
  KyrListPtrKyrBody inputs = LiveInput();
  MakeManager(inputs);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(input_.BodyItf());
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[0]->GetInterface()));
  KyrListPtrKyrCellManifold representation;
  representation.Append(live->CreateCellManifold(cells));
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(live->CreateCellManifoldGroup(
      representation, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer()));
  ASSERT_NE(groups[1], nullptr);
  auto* instances = new KyrListPtrKyrCellManifoldGroup[1];
  instances[0] = groups;
  manager_->SetPatternGroupsInInstances(instances);
  // Both kinds of group lists are set, so that cuts late in the section happen while the reader
  // already holds them.
  manager_->SetRedeclaredCMG(&groups);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  Impl()->WriteCellManifoldsManager(out, 2);
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrTopData data(&configuration_);
  int refused = 0;
  // Tries each proper prefix, from no byte at all to one byte less than the whole. The full length
  // is left out because it reads without error.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
    // Starts as null in each pass, so that the release after the catch concerns only what this
    // pass produced.
    KyrCellManifoldsManagerOpe* facade = nullptr;
    try {
      KyrOrxStream in;
      in.BeginRead(cut);
      KyrCellManifoldsManagerImpl::ReadCellManifoldsManager(in, &factory_, data, 2, facade);
    } catch (KyrError& error) {
      error.Flush();
      ++refused;
    }
    // A reader may have set the operator before it raised; that one is released here, and a null
    // pointer means there is nothing to free.
    if (facade) facade->Release();
  }
  // Each cut adds at most one, so the count equals the size only if all of them raised: for 200
  // bytes, the 200 prefixes of length 0 to 199.
  EXPECT_EQ(refused, static_cast<int>(bytes.size()));
  // The manager was given the address of the local `groups`, so it must let go of it before the
  // list goes out of scope.
  manager_->SetRedeclaredCMG(nullptr);
}

// With a live infrastructure, the manager's persistent bodies are the infrastructure's, and the
// record holds the modeler journal of the output persistent body from the input's: one
// modification per face of the box.
TEST_F(KyrCellManifoldsManagerRecordTest, LiveInfrastructure_RecordedAsTheJournalOfItsOutput) {
  KyrListPtrKyrBody bodies;
  bodies.Append(input_.BodyItf());
  MakeManager(bodies);
  // The infrastructure is a local of the test, gone before TearDown runs, so the manager has to be
  // detached from it and destroyed within the test body.
  KyrPersistentCellInfra infra(factory_, &configuration_, nullptr);
  KyrGMLivePersistentCellInformer informer;
  KyrPersistentBody* input = infra.AppendInputBody(input_.BodyItf(), informer, true);
  ASSERT_NE(input, nullptr);
  KyrOrxJournalList journal(&configuration_);
  // Reports face i of the output as a modification of face i of the input, which gives six items
  // for a box. This is the link that must survive the round trip.
  for (size_t i = 0; i < inputSolid_.faces.size(); ++i) {
    KyrListPtrKyrIOrxObject from, to;
    from.Append(static_cast<KyrIOrxObject*>(inputSolid_.faces[i]->GetInterface()));
    to.Append(static_cast<KyrIOrxObject*>(outputSolid_.faces[i]->GetInterface()));
    journal.Report(KyrOrxJournal::Modification, from, to);
  }
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  KyrRawCollint modes;
  // One mode for the one input; the two lists go together by position.
  modes.Append(1);
  KyrPersistentBody* output = infra.CreatePersistentBodyFromJournal(
      output_.BodyItf(), inputs, modes, &journal, true, false, true);
  ASSERT_NE(output, nullptr);

  // The persistent bodies are not given to the manager one by one: once it has the infrastructure,
  // it finds its inputs and output there.
  manager_->SetLiveInfra(&infra);
  EXPECT_EQ(Impl()->GetInputPersistentBody(1), input);
  EXPECT_EQ(Impl()->GetOutputPersistentBody(), output);
  KyrListPtrKyrPersistentBody kept;
  Impl()->GetInputPersistentBodies(kept);
  EXPECT_EQ(kept, inputs);

  // The record ends with the journal written back from the persistent cells.
  KyrOrxJournalList written(&configuration_);
  EXPECT_EQ(infra.FillOrxJournal(output, written, &inputs, nullptr, 0), 0);
  std::vector<KyrOrxJournalItem*> items;
  written.CollectItems(items);
  int modifications = 0;
  // The comparison counts as 1 or 0, so items of another type are passed over and do not disturb
  // the expected 6.
  for (KyrOrxJournalItem* item : items) modifications += item->GetType() == KyrOrxJournal::Modification;
  EXPECT_EQ(modifications, 6);
  // The same journal is written alone to learn its length, which serves as the yardstick for the
  // growth of the record below.
  KyrOrxStream alone;
  alone.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  KyrtfoBodyUtil::StreamJournal(&written, alone, &factory_);
  const std::vector<uint8_t> journalBytes = alone.EndWrite();
  const std::vector<uint8_t> withInfra = Record();
  // With the infrastructure taken away, the second record differs from the first only by what the
  // infrastructure added.
  manager_->SetLiveInfra(nullptr);
  const std::vector<uint8_t> without = Record();
  EXPECT_GT(withInfra.size(), without.size());
  // Six items of a modification from one face to one face take far more than a flag.
  EXPECT_GT(withInfra.size() - without.size(), journalBytes.size() / 2);

  // Read back, the record makes an infrastructure of the reader's own (freed with it): the
  // input's persistent body and the output's, made again from the recorded journal.
  KyrCellManifoldsManagerImpl* back = Load(withInfra);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrPersistentCellInfra* replayed = back->GetLiveInfra();
  ASSERT_NE(replayed, nullptr);
  EXPECT_NE(replayed, &infra);
  KyrPersistentBody* input2 = back->GetInputPersistentBody(1);
  ASSERT_NE(input2, nullptr);
  // The replayed persistent body must lead to the loaded body, not to the fixture's; both sides of
  // the comparison belong to the reader.
  EXPECT_EQ(replayed->GetBodyFromPersistentBody(input2), back->GetInputBody(1));
  KyrPersistentBody* output2 = back->GetOutputPersistentBody();
  ASSERT_NE(output2, nullptr);
  EXPECT_EQ(replayed->GetBodyFromPersistentBody(output2), back->GetOutputBody());
  KyrOrxJournalList rewritten(&configuration_);
  KyrListPtrKyrPersistentBody inputs2;
  inputs2.Append(input2);
  // The same question as the one asked of the first infrastructure. A journal that was read but
  // not used to make the output body would not give the six modifications again.
  EXPECT_EQ(replayed->FillOrxJournal(output2, rewritten, &inputs2, nullptr, 0), 0);
  // The vector still holds the items of the first journal.
  items.clear();
  rewritten.CollectItems(items);
  modifications = 0;
  for (KyrOrxJournalItem* item : items) modifications += item->GetType() == KyrOrxJournal::Modification;
  EXPECT_EQ(modifications, 6) << "each face of the output comes from its face of the input";
  // Destroys the manager while the local infrastructure still exists; TearDown would do it only
  // after the locals are gone.
  manager_.reset();
}

// A recorded infrastructure of an output without inputs makes its output persistent body with
// no information.
TEST_F(KyrCellManifoldsManagerRecordTest, LiveInfrastructure_WithoutInputsReadBackAlone) {
  KyrListPtrKyrBody none;
  MakeManager(none);
  KyrPersistentCellInfra infra(factory_, &configuration_, nullptr);
  // Without inputs there is no journal to start from. The result is only checked for null, as the
  // manager finds the body through the infrastructure.
  ASSERT_NE(infra.CreatePersistentBodyWithNoInfo(output_.BodyItf(), 1), nullptr);
  manager_->SetLiveInfra(&infra);
  const std::vector<uint8_t> bytes = Record();
  // Done before loading, so that the infrastructure found afterwards can only be the reader's.
  manager_->SetLiveInfra(nullptr);
  KyrCellManifoldsManagerImpl* back = Load(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(back->GetLiveInfra(), nullptr);
  KyrPersistentBody* output = back->GetOutputPersistentBody();
  ASSERT_NE(output, nullptr);
  KyrListPtrKyrPersistentFace faces;
  output->GetAllFaces(faces);
  // The faces of the box all have their persistent face, although no journal says where they come
  // from.
  EXPECT_EQ(faces.Size(), 6);
  manager_.reset();
}

// The variational pattern parameters of a manager are written by their own writer, inside the
// manager's record.
TEST_F(KyrCellManifoldsManagerRecordTest, VariationalParameters_WrittenByTheirOwnWriter) {
  KyrListPtrKyrBody none;
  MakeManager(none);
  const std::vector<uint8_t> without = Record();
  KyrVariationalPatternParameters parameters(nullptr);
  manager_->SetVariationalPatternParameters(&parameters);
  std::vector<uint8_t> with;
  // The helper gives the name of an owed member met while the lambda runs; an empty string means
  // there was none. The record is assigned inside the lambda and used after it.
  EXPECT_EQ(OwedMemberMetBy([&] { with = Record(); }), "");
  // Only the growth is checked here; the test of the record fields reads the content.
  EXPECT_GT(with.size(), without.size());
  // The parameters are a local whose address the manager holds, so it is cleared first.
  manager_->SetVariationalPatternParameters(nullptr);
  manager_.reset();
}

// The record of the variational pattern parameters, field by field: the input body, each
// group with its parameters, the move transformations, and no out-of-support face. Reading it
// back needs parameters registered with an infrastructure, which is where that road stops now.
TEST_F(KyrCellManifoldsManagerRecordTest, VariationalParameters_RecordFields) {
  KyrListPtrKyrBody inputs = LiveInput();
  MakeManager(inputs);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(input_.BodyItf());
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[0]->GetInterface()));
  KyrListPtrKyrCellManifold members;
  members.Append(live->CreateCellManifold(cells));
  KyrCellManifoldGroup* group = live->CreateCellManifoldGroup(
      members, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  ASSERT_NE(group, nullptr);
  // The two translations lie on different axes, so that they cannot be taken for each other: the
  // move has z 5, the unitary one z 0.
  const KyrMathTransformation unitary = KyrMathTransformation::Translation(KyrMathVector(2, 0, 0));
  const KyrMathTransformation move = KyrMathTransformation::Translation(KyrMathVector(0, 0, 5));
  KyrVariationalPatternParameters written(nullptr);
  written.SetInputBody(input_.BodyItf());
  written.SetGeneratedByTransformFace(true);
  written.SetUnitaryTransfo(group, &unitary);
  written.SetMovePatternTransfo(group, &move);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // The parameters are streamed directly, without a manager around them, so the bytes begin with
  // their own version.
  written.Stream(out);
  const std::vector<uint8_t> bytes = out.EndWrite();

  // The reads must follow the writer's order exactly: version 1, the flag, the body, 1 group, then
  // its 1 parameter, 1 move with its group and transformation, and 0 faces. One read left out
  // would shift all those after it.
  KyrOrxStream in;
  in.BeginRead(bytes);
  short version = 0;
  in.ReadShort(version, "version");
  EXPECT_EQ(version, 1);
  bool generated = false;
  in.ReadBoolean(generated, "GeneratedByTransformFace");
  EXPECT_TRUE(generated);
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamBody(in, &factory_), input_.BodyItf());
  int32_t count = 0;
  in.ReadLong(count, "");
  ASSERT_EQ(count, 1);
  // Read with the factory that holds the group, so the same pointer is expected and not a copy.
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamCellManifoldGroup(in, &factory_), group);
  in.ReadLong(count, "");
  ASSERT_EQ(count, 1);
  // Comes from the unitary transformation set on the group, which is recorded as a manifold
  // parameter; the move has a list of its own further on. The test releases the parameter it gets.
  KyrManifoldParameter* parameter = KyrManifoldParameter::ReadParameter(in, &factory_, live);
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(parameter->GetKey(), 37);
  parameter->Release();
  in.ReadLong(count, "");
  ASSERT_EQ(count, 1);
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamCellManifoldGroup(in, &factory_), group);
  KyrMathTransformation readMove;
  KyrReadMathTransformation(in, readMove, "");
  EXPECT_DOUBLE_EQ(readMove.GetTranslation().GetZ(), 5.0);
  in.ReadLong(count, "");
  EXPECT_EQ(count, 0) << "no out-of-support face";
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);

  // A parameter without record of its own would put the count out of step: refused.
  KyrVariationalPatternParameters secondary(nullptr);
  secondary.SetInputBody(input_.BodyItf());
  // Only a secondary transformation is set this time, so the error raised by Stream can come from
  // no other parameter.
  secondary.SetSecondaryTransfo(group, 1, unitary);
  KyrOrxStream refused;
  refused.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  EXPECT_THROW(secondary.Stream(refused), KyrError);

  KyrPersistentCellInfra infra(factory_, &configuration_, nullptr);
  // The object lives only inside the lambda, so both its construction and its destruction are
  // checked, and it is gone before the infrastructure.
  EXPECT_EQ(OwedMemberMetBy([&] { KyrVariationalPatternParameters reader(&infra); }), "");
  manager_.reset();
}

}  // namespace
