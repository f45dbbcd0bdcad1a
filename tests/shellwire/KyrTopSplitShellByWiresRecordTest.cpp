// The record of the split of a shell by wires: the options written are the options the loader
// found by name gives back, the output section carries the orientation table, and the dump names
// the inputs and options. Also the journal procedures the record and the caller rely on.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "IntListForOneTopology.h"
#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxStream.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "SplitShellByWires_OrientationTable.h"
#include "replay/KyrConstructionRecordsFixture.h"
#include "shellwire/KyrTopSplitShellByWiresRecordFixture.h"

namespace {

using namespace KyrConstructionRecords;
using KyrTestModel::SubdCodeOf;

// The loaded operator splits the recorded shell by the recorded wire body with the recorded
// options, and remembers the version of the record.
TEST_F(KyrTopSplitShellByWiresRecordTest, Input_TheLoaderGivesBackTheOptions) {
  struct Row {
    const char* what;
    unsigned char orientations, stop, inclusion, complete;
    int32_t level;
  };
  const Row rows[] = {
      {"defaults", 0, 1, 0, 0, 0},
      {"every option changed", 1, 0, 1, 1, 42},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTopSplitShellByWiresOrx* op = Make();
    op->SetComputeOrientations(row.orientations);
    op->SetStopExtrapolationsAtFirstIntersection(row.stop);
    op->SetComputeShellWireInclusion(row.inclusion);
    op->SetCheckWiresAreCompletelySplitting(row.complete);
    op->SetForceCodeSpecialLevel(row.level);
    op->RequireDefinitionOfInputAndOutputObjects();
    KyrOrxStream out;
    Begin(out);
    op->WriteInput(out);
    const std::vector<uint8_t> bytes = out.EndWrite();
    op_->Release();
    op_ = nullptr;

    KyrExtOrxReplay replay;
    auto* loaded =
        dynamic_cast<KyrTopSplitShellByWiresOrx*>(Load("TopSplitShellByWires", bytes, replay));
    ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
    EXPECT_EQ(loaded->GetComputeOrientations(), row.orientations);
    EXPECT_EQ(loaded->GetStopExtrapolationsAtFirstIntersection(), row.stop);
    EXPECT_EQ(loaded->GetComputeShellWireInclusion(), row.inclusion);
    EXPECT_EQ(loaded->GetCheckWiresAreCompletelySplitting(), row.complete);
    EXPECT_EQ(loaded->GetForceCodeSpecialLevel(), row.level);
    EXPECT_EQ(loaded->GetInputStreamVersion(), 8);
    EXPECT_EQ(loaded->GetExtrapolTool(), nullptr);
    ASSERT_NE(loaded->GetSurfacicBody(), nullptr);
    EXPECT_EQ(loaded->GetSurfacicBody()->GetContainer(), replay.GetFactory());
    ASSERT_EQ(loaded->GetWires().GetCount(), 1);
    loaded->Release();
    ::SetFactory(nullptr);
  }
}

// A scenario scale manager of ratio 3 that makes no scaled factory.
class KyrTripledScaleManager : public KyrOrxNoxScaleManager {
 public:
  double GetScaleRatio() const override { return 3.0; }
};

// The loader reads the common section through the scenario's scale manager and hands it to the
// loaded operator, so that its reference is read back at the same scale.
TEST_F(KyrTopSplitShellByWiresRecordTest, Input_TheScenarioScaleManagerGoesToTheOperator) {
  ForgetOwedMembersMet();
  KyrTopSplitShellByWiresOrx* op = Make();
  op->RequireDefinitionOfInputAndOutputObjects();
  KyrOrxStream out;
  Begin(out);
  op->WriteInput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  op_->Release();
  op_ = nullptr;

  KyrOrxNoxScaleManagerHooks::SetCreation(
      []() -> KyrOrxNoxScaleManager* { return new KyrTripledScaleManager(); });
  KyrExtOrxReplay replay;
  auto* loaded =
      dynamic_cast<KyrTopSplitShellByWiresOrx*>(Load("TopSplitShellByWires", bytes, replay));
  KyrOrxNoxScaleManagerHooks::SetCreation(nullptr);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  ASSERT_NE(loaded->GetTopExtensible(false), nullptr);
  EXPECT_NE(dynamic_cast<KyrTripledScaleManager*>(
                loaded->GetTopExtensible(false)->GetOrxNoxScaleManager()),
            nullptr);
  loaded->Release();
  ::SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Older records carry fewer fields: a version-1 record loads with the defaults (stop at the
// first intersection on, the rest off) and a version-4 one reads three booleans; a version the
// loader does not know gives no operator. The records carry a journal, which the loaded
// operator hands to the replay and a refused record deletes.
TEST_F(KyrTopSplitShellByWiresRecordTest, Input_OlderVersionsTakeTheDefaults) {
  KyrOrxJournalList journal(configuration_);
  data_.SetJournal(&journal);
  struct Case {
    short version;
    bool loaded;
    unsigned char orientations, stop;
  };
  for (const Case& c : {Case{1, true, 0, 1}, Case{4, true, 1, 0}, Case{9, false, 0, 0}}) {
    SCOPED_TRACE(c.version);
    KyrTopSplitShellByWiresOrx* op = Make();
    op->RequireDefinitionOfInputAndOutputObjects();
    KyrOrxStream out;
    Begin(out);
    op->KyrTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(c.version, "iVersion");
    if (c.version >= 2 && c.version <= 8) out.WriteBoolean(false, "ExtrapolMode");
    if (c.version >= 3 && c.version <= 8) out.WriteBoolean(true, "ComputeOrientations");
    if (c.version >= 4 && c.version <= 8)
      out.WriteBoolean(false, "StopExtrapolationsAtFirstIntersection");
    out.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = out.EndWrite();
    op_->Release();
    op_ = nullptr;

    KyrExtOrxReplay replay;
    auto* loaded =
        dynamic_cast<KyrTopSplitShellByWiresOrx*>(Load("TopSplitShellByWires", bytes, replay));
    EXPECT_EQ(loaded != nullptr, c.loaded);
    if (loaded) {
      EXPECT_EQ(loaded->GetInputStreamVersion(), c.version);
      EXPECT_EQ(loaded->GetComputeOrientations(), c.orientations);
      EXPECT_EQ(loaded->GetStopExtrapolationsAtFirstIntersection(), c.stop);
      EXPECT_EQ(loaded->GetForceCodeSpecialLevel(), 0);
      EXPECT_EQ(loaded->GetCheckWiresAreCompletelySplitting(), 0);
      loaded->Release();
    }
    ::SetFactory(nullptr);
  }
}

// Version 7 only marks the table in the output: its input section is that of version 6 (the
// force-code level and the shell-wire inclusion, no check of completely splitting wires).
TEST_F(KyrTopSplitShellByWiresRecordTest, Input_Version7ReadsTheFieldsOfVersion6) {
  for (short version : {6, 7}) {
    SCOPED_TRACE(version);
    KyrTopSplitShellByWiresOrx* op = Make();
    op->RequireDefinitionOfInputAndOutputObjects();
    KyrOrxStream out;
    Begin(out);
    op->KyrTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(version, "iVersion");
    out.WriteBoolean(false, "ExtrapolMode");
    out.WriteBoolean(true, "ComputeOrientations");
    out.WriteBoolean(false, "StopExtrapolationsAtFirstIntersection");
    out.WriteLong(42, "");
    out.WriteBoolean(true, "");
    out.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = out.EndWrite();
    op_->Release();
    op_ = nullptr;

    KyrExtOrxReplay replay;
    auto* loaded =
        dynamic_cast<KyrTopSplitShellByWiresOrx*>(Load("TopSplitShellByWires", bytes, replay));
    ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
    EXPECT_EQ(loaded->GetInputStreamVersion(), version);
    EXPECT_EQ(loaded->GetComputeOrientations(), 1);
    EXPECT_EQ(loaded->GetStopExtrapolationsAtFirstIntersection(), 0);
    EXPECT_EQ(loaded->GetForceCodeSpecialLevel(), 42);
    EXPECT_EQ(loaded->GetComputeShellWireInclusion(), 1);
    EXPECT_EQ(loaded->GetCheckWiresAreCompletelySplitting(), 0);
    loaded->Release();
    ::SetFactory(nullptr);
  }
}

// The output section says whether a table was computed and carries it; the loaded operator
// reads it back as its reference table.
TEST_F(KyrTopSplitShellByWiresRecordTest, Output_CarriesTheOrientationTable) {
  for (bool withTable : {false, true}) {
    SCOPED_TRACE(withTable);
    KyrTopSplitShellByWiresOrx* op = Make();
    op->RequireDefinitionOfInputAndOutputObjects();
    if (withTable) {
      // A table of no result shell: the block and its counts go through the record.
      auto* table = new SplitShellByWires_OrientationTable();
      KyrHashTableWithIntAssoc positions;
      table->SortAndIndex(&positions);
      op->SetOrientationTable(table);
    }
    KyrOrxStream out;
    Begin(out);
    op->WriteInput(out);
    op->WriteTopOutput(out);
    const std::vector<uint8_t> bytes = out.EndWrite();
    op_->Release();
    op_ = nullptr;

    KyrExtOrxReplay replay;
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    auto* loaded = dynamic_cast<KyrTopSplitShellByWiresOrx*>(LoaderOf("TopSplitShellByWires")(in));
    ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
    KyrTopCheckJournal* reference = loaded->ReadTopOutput(in);
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    EXPECT_NE(reference, nullptr);
    SplitShellByWires_OrientationTable* back = loaded->GetReferenceOrientationTable();
    EXPECT_EQ(back != nullptr, withTable);
    if (back) {
      ASSERT_NE(back->GetEntries(), nullptr);
      EXPECT_EQ(back->GetEntries()->Size(), 0);
    }
    if (reference) reference->Release();
    loaded->Release();
    ::SetFactory(nullptr);
  }
}

// The dump names the inputs by their tags and every recorded option.
TEST_F(KyrTopSplitShellByWiresRecordTest, Dump_NamesTheInputsAndOptions) {
  KyrTopSplitShellByWiresOrx* op = Make();
  op->SetForceCodeSpecialLevel(3);
  KyrOrxOutput out;
  op->Dump(out);
  const std::string text = out.GetText();
  for (const std::string& line :
       {std::string(" KyrTopSplitShellByWiresOrx \n"),
        "  Splitting Bodies: " + std::to_string(wires_.Body()->GetPersistentTag()) + " \n",
        "  Surfacic Body: " + std::to_string(shell_.Body()->GetPersistentTag()) + "\n",
        std::string("  ExtrapolMode: FALSE\n"), std::string("  ComputeOrientations: FALSE\n"),
        std::string("  StopExtrapolationsAtFirstIntersection: TRUE\n"),
        std::string("  ForceCode special level: 3\n"),
        std::string("  ComputeShellWireInclusion: FALSE\n"),
        std::string("  CheckWiresAreCompletelySplitting: FALSE\n")})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// With the replay save directory unset (it is read once per process), the run is the ordinary
// run and leaves the recording settings alone.
TEST_F(KyrTopSplitShellByWiresRecordTest, Run_WithoutTheSaveDirectoryIsTheOrdinaryRun) {
  ASSERT_EQ(KyrTopSplitShellByWiresOrx::GetSaveDirectoryForReplays(), nullptr);
  KyrOrxReplayRecord::SetKeepName("Kept");
  KyrTopSplitShellByWiresOrx* op = Make();
  // The ordinary run of this wire splits the face z = 0 of the open cube in two: a result body
  // of six faces and a work journal, where a recording run makes neither.
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  ASSERT_NE(op->GetResultBody(), nullptr);
  EXPECT_EQ(KyrTestFacesOf(op->GetResult()).size(), 6u);
  EXPECT_NE(op->GetWorkJournal(), nullptr);
  EXPECT_STREQ(KyrOrxReplayRecord::GetKeepName(), "Kept");
  EXPECT_EQ(KyrOrxReplayRecord::GetRecordDirectory(), nullptr);
  KyrOrxReplayRecord::SetKeepName(nullptr);
}

// With the replay save directory set (in a process of its own: the switch is read once), the
// run records the operator instead of splitting: it answers 0, makes no result body and leaves
// the recording settings as it found them.
TEST_F(KyrTopSplitShellByWiresRecordTest, Run_WithTheSaveDirectoryOnlyRecords) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SSBW_SaveDirectoryForOrxReplays", "/tmp/splitwire-replays", 1);
        KyrOrxReplayRecord::SetKeepName("Kept");
        KyrOrxReplayRecord::SetRecordDirectory(nullptr);
        const bool recording = KyrOrxReplayRecord::IsRecording();
        const int differentName = KyrOrxReplayRecord::GetDifferentName();
        const int bodies = KyrTestBodiesIn(factory_);
        KyrTopSplitShellByWiresOrx* op = Make();
        const int answer = op->Run();
        const char* keep = KyrOrxReplayRecord::GetKeepName();
        const char* directory = KyrTopSplitShellByWiresOrx::GetSaveDirectoryForReplays();
        const bool ok = answer == 0 && op->GetResultBody() == nullptr &&
                        op->GetWorkJournal() == nullptr && KyrTestBodiesIn(factory_) == bodies &&
                        keep && std::string(keep) == "Kept" &&
                        !KyrOrxReplayRecord::GetRecordDirectory() &&
                        KyrOrxReplayRecord::IsRecording() == recording &&
                        KyrOrxReplayRecord::GetDifferentName() == differentName && directory &&
                        std::string(directory) == "/tmp/splitwire-replays";
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// ---- journal procedures ----------------------------------------------------------------------

// The created-edge table holds each edge of an active creation item with that item; an edge made
// twice is refused; no journal, or one without items, gives an empty table.
TEST_F(KyrTopSplitShellByWiresRecordTest, CreatedEdgesTable_OneCreationItemPerEdge) {
  KyrOrxHashTableWithAssoc* none = KyrTopSplitShellByWiresOrx::BuildCreatedEdgesTable(nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Size(), 0);
  delete none;
  KyrOrxJournalList empty(configuration_);
  KyrOrxHashTableWithAssoc* nothing = KyrTopSplitShellByWiresOrx::BuildCreatedEdgesTable(&empty);
  ASSERT_NE(nothing, nullptr);
  EXPECT_EQ(nothing->Size(), 0);
  delete nothing;

  KyrEdge* x = static_cast<KyrEdge*>(
      shell_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  KyrEdge* y = static_cast<KyrEdge*>(
      shell_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
  KyrEdge* z = static_cast<KyrEdge*>(
      shell_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0))->GetInterface());
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject parents;
  parents.Append(x);
  KyrOrxJournalItem* made = journal.ReportCreation(parents, y);
  KyrListPtrKyrIOrxObject zs;
  zs.Append(z);
  journal.Report(23, parents, zs);  // a modification makes nothing
  KyrOrxJournalItem* inactive = journal.ReportCreation(parents, z);
  inactive->SetActiveMode(0);
  KyrOrxHashTableWithAssoc* table = KyrTopSplitShellByWiresOrx::BuildCreatedEdgesTable(&journal);
  ASSERT_EQ(table->Size(), 1);
  EXPECT_EQ(table->LocateAssoc(y), made);
  delete table;

  journal.ReportCreation(parents, y);
  EXPECT_EQ(
      SubdCodeOf([&] { delete KyrTopSplitShellByWiresOrx::BuildCreatedEdgesTable(&journal); }),
      0x2000du);
}

// Active items that carry an information record become inactive, at any depth; the others stay.
TEST_F(KyrTopSplitShellByWiresRecordTest, DeactivateItemsWithInfo_OnlyItemsWithInfo) {
  KyrEdge* x = static_cast<KyrEdge*>(
      shell_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  KyrEdge* y = static_cast<KyrEdge*>(
      shell_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
  KyrListPtrKyrIOrxObject parents;
  parents.Append(x);
  auto* inner = new KyrOrxJournalList(configuration_);
  auto* info = new KyrOrxJournalInfo(1);
  KyrOrxJournalItem* withInfo = inner->ReportCreation(parents, y, info);
  info->Release();
  KyrOrxJournalList outer(configuration_);
  KyrOrxJournalItem* plain = outer.ReportCreation(parents, y);
  outer.InsertJournal(inner);
  KyrTopSplitShellByWiresOrx::DeactivateItemsWithInfo(&outer);
  EXPECT_FALSE(withInfo->IsActive());
  EXPECT_TRUE(plain->IsActive());
}

// Before a run there is no work journal: appending copies nothing, filling a journal is refused.
TEST_F(KyrTopSplitShellByWiresRecordTest, WorkJournal_BeforeARunThereIsNone) {
  KyrTopSplitShellByWiresOrx* op = Make();
  KyrOrxJournalList target(configuration_);
  op->AppendWorkJournalTo(&target);
  EXPECT_EQ(target.Next(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { op->FillResultJournal(shell_.BodyItf(), &target); }), 0x2000du);
  // With a work journal, a target that is not empty is refused before any copy.
  auto* work = new KyrOrxJournalList(configuration_);
  KyrListPtrKyrIOrxObject none;
  work->ReportDeletion(none);
  op->SetWorkJournal(work);
  op->AppendWorkJournalTo(&target);
  EXPECT_NE(target.Next(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { op->FillResultJournal(shell_.BodyItf(), &target); }), 0x2000du);
}

// The older update of the edge arrays after a step: a wire edge subdivided into three is
// replaced at its place by the three pieces with one subdivision item in the work journal; an
// edge kept, or modified into one image, gives its one image without item; a prolongation edge
// without subdivision stays and is
// reported created from the first objects of the creation items about it (none for an edge that
// no item names), a subdivided one gives way to its pieces, each reported created from them.
TEST_F(KyrTopSplitShellByWiresRecordTest, IntegrateStepJournal_ImagesAndPiecesInPlace) {
  KyrTopSplitShellByWiresOrx* op = Make();
  auto* work = new KyrOrxJournalList(configuration_);
  op->SetWorkJournal(work);
  auto edge = [&](double x0, double x1, double y) {
    return shell_.Edge(KyrMathPoint(x0, y, 3), KyrMathPoint(x1, y, 3));
  };
  KyrVqEdge* y = edge(0, 1, 0);
  KyrVqEdge* x = edge(1, 4, 0);
  KyrVqEdge* z = edge(4, 5, 0);
  KyrVqEdge* zImage = edge(4, 5, 5);
  KyrVqEdge* pieces[3] = {edge(1, 2, 1), edge(2, 3, 1), edge(3, 4, 1)};
  KyrVqEdge* q = edge(0, 1, 2);
  KyrVqEdge* r = edge(1, 3, 2);
  KyrVqEdge* lone = edge(3, 4, 2);
  KyrVqEdge* rPieces[2] = {edge(1, 2, 3), edge(2, 3, 3)};
  KyrVqEdge* origin = edge(0, 1, 4);
  auto pub = [](KyrVqEdge* e) { return static_cast<KyrIOrxObject*>(e->GetInterface()); };
  auto list = [&](std::initializer_list<KyrVqEdge*> edges) {
    KyrListPtrKyrIOrxObject objects;
    for (KyrVqEdge* e : edges) objects.Append(pub(e));
    return objects;
  };

  auto* step = new KyrOrxJournalList(configuration_);
  step->Report(24, list({x}), list({pieces[0], pieces[1], pieces[2]}));
  step->Report(24, list({r}), list({rPieces[0], rPieces[1]}));
  step->ReportUnspecModify(list({z}), list({zImage}));
  auto* gathering = new KyrOrxJournalList(configuration_);
  gathering->ReportKeeping(pub(y));
  gathering->ReportCreation(list({origin}), pub(q));
  gathering->ReportCreation(list({origin}), pub(r));
  KyrSubdArrayArrayVqEdgePP wireEdges(0), extrapolationEdges(0);
  auto* wire = new KyrSubdArrayVqEdgeP(0);
  for (KyrVqEdge* e : {y, x, z}) wire->Add(e);
  wireEdges.Add(wire);
  extrapolationEdges.Add(nullptr);
  auto* prolongation = new KyrSubdArrayVqEdgeP(0);
  for (KyrVqEdge* e : {q, r, lone}) prolongation->Add(e);
  extrapolationEdges.Add(prolongation);
  KyrTopologicalOperator* cutting =
      KyrCreateTopologicalOperator(&factory_, &data_, shell_.BodyItf(), nullptr);
  ASSERT_NE(cutting, nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              op->IntegrateStepJournal(step, gathering, &wireEdges, &extrapolationEdges,
                                       shell_.Body(), cutting);
            }),
            0u);
  cutting->Release();

  const std::vector<KyrVqEdge*> wireAfter = {y, pieces[0], pieces[1], pieces[2], zImage};
  ASSERT_EQ(wire->GetCount(), static_cast<int>(wireAfter.size()));
  for (int k = 0; k < wire->GetCount(); ++k) EXPECT_EQ((*wire)[k], wireAfter[k]) << k;
  EXPECT_EQ(extrapolationEdges[0], nullptr);
  const std::vector<KyrVqEdge*> prolongationAfter = {q, rPieces[0], rPieces[1], lone};
  ASSERT_EQ(prolongation->GetCount(), static_cast<int>(prolongationAfter.size()));
  for (int k = 0; k < prolongation->GetCount(); ++k)
    EXPECT_EQ((*prolongation)[k], prolongationAfter[k]) << k;

  // The work journal: the subdivision of x, then one creation per prolongation edge or piece.
  std::vector<KyrOrxJournalItem*> items;
  work->CollectItems(items);
  int subdivisions = 0;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() == 24) {
      ++subdivisions;
      EXPECT_TRUE(item->HasFirst(pub(x)));
      EXPECT_EQ(item->GetLastObjs().Size(), 3);
      continue;
    }
    ASSERT_EQ(item->GetType(), 21);
    ASSERT_EQ(item->GetLastObjs().Size(), 1);
    const KyrIOrxObject* made = item->GetLastObjs()[1];
    const bool fromOrigin = made != pub(lone);
    EXPECT_EQ(item->GetFirstObjs().Size(), fromOrigin ? 1 : 0);
    if (fromOrigin && item->GetFirstObjs().Size() == 1) {
      EXPECT_EQ(item->GetFirstObjs()[1], pub(origin));
    }
  }
  EXPECT_EQ(subdivisions, 1);
  EXPECT_EQ(static_cast<int>(items.size()), 1 + 4);
  for (int i = 0; i < wireEdges.GetCount(); ++i) delete wireEdges[i];
  for (int i = 0; i < extrapolationEdges.GetCount(); ++i) delete extrapolationEdges[i];
}

}  // namespace
