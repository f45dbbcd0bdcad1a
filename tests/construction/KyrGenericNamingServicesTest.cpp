// The generic-naming services run as extensions: the group-cells and select-edges questions run
// their kernels on the context body behind the body check, and their records round-trip through
// a stream (options, the non-null cells, the versions read, the loading overrides); records of
// unknown versions and a second creation of the stream data are null reports.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrExtTopCellNeighboursManager.h"
#include "KyrExtTopExpCellsForRepManager.h"
#include "KyrIOrxObjectName.h"
#include "KyrExtTopIsCandForRepManager.h"
#include "KyrExtTopGrpCellsManager.h"
#include "KyrExtTopSelectEdgesFromFacesManager.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopGenericNamingUtilities.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqTools.h"

namespace {

// Services take interface objects while the test body hands out implementation faces, so the
// helper crosses over through GetInterface. The cast gives null if that interface is not a
// KyrCell, and the face itself must not be null because it is dereferenced at once.
KyrCell* Itf(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // A null value sets nothing, which lets a table row mean "no override" while still declaring the
  // object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (value) ::setenv(name, value, 1);
  }
  // The variable is removed, not put back to an earlier value. Running at the end of a loop pass,
  // this keeps one row's override out of the next row.
  ~ScopedEnv() { ::unsetenv(name_); }

 private:
  // The pointer is stored without a copy, so the name must outlive the object. The callers pass
  // string literals.
  const char* name_;
};

// Writes what `write` puts in a factory block of `factory` and reads it back with `read` from a
// factory block of `target`.
template <class Write, class Read>
void RoundTrip(KyrGeoFactory& factory, KyrGeoFactory& target, Write write, Read read) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // The factory block encloses what `write` puts down and has to be closed before EndWrite turns
  // the stream into bytes. `write` may open a further block inside it, as the hand-made records
  // do.
  out.GetImpl()->OpenFactoryForWrite(&factory, 0);
  write(out);
  out.GetImpl()->CloseFactoryForWrite();
  const std::vector<uint8_t> bytes = out.EndWrite();
  // A second stream is fed with nothing but the bytes, so what `read` finds can only have come
  // through the record.
  KyrOrxStream in;
  in.BeginRead(bytes);
  // Reading opens its block on `target`, not on the writing factory, so the linked cells are
  // resolved in a factory other than the one they were written from.
  in.GetImpl()->OpenFactoryForRead(&target, 0);
  // An error thrown by `read` passes straight to the caller and the closing call below is then
  // skipped. The test of damaged orientation counts relies on the error getting out of here.
  read(in);
  in.GetImpl()->CloseFactoryForRead();
}

// GoogleTest builds a new fixture for each test, so both factories start fresh, while the report
// counter and the record of owed members are reached without an object and have to be cleared by
// hand.
class KyrGenericNamingServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the test body so that the check in TearDown judges this test alone.
    ForgetOwedMembersMet();
    // The tests compare the counter with absolute numbers, so it has to start from zero.
    KyrOrxnullHooks::Reset();
  }
  // GoogleTest also calls this after a failed ASSERT has left the test body early, so the check is
  // still made then.
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // By convention of these tests this is the writing side, holding the bodies asked about.
  KyrGeoFactory factory_;
  // The reading side for tests that load once or whose rows can share a factory. Tests that load
  // real cells in several rows make a local factory per row instead.
  KyrGeoFactory target_;
};

// A manager built with its full input writes the record, and one built with the short constructor,
// which has no input, reads it. What the second one answers afterwards therefore comes from the
// record.
TEST_F(KyrGenericNamingServices, GrpCells_RecordRoundTripsOptionsAndNonNullCells) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  struct Row {
    unsigned char nonManifold, imprint;
  };
  // The mixed rows 1/0 and 0/1 would show the two options being swapped between writing and
  // reading, which 0/0 and 1/1 cannot.
  for (const Row row : {Row{0, 0}, Row{1, 0}, Row{0, 1}, Row{1, 1}}) {
    SCOPED_TRACE(testing::Message() << int(row.nonManifold) << int(row.imprint));
    KyrListPtrKyrCell cells;
    cells.Append(Itf(cube.faces[0]));
    // The null stands between two real cells, so the writer has to skip it and still go on to the
    // cell behind it: three entries go in and two come out.
    cells.Append(nullptr);
    cells.Append(Itf(cube.faces[2]));
    auto* asked = new KyrExtTopGrpCellsManager(&factory_, nullptr, "GenService_GrpCells",
                                               brep.BodyItf(), cells, row.nonManifold,
                                               row.imprint);
    KyrGeoFactory target;
    auto* loaded = new KyrExtTopGrpCellsManager(&target, nullptr, "GenService_GrpCells");
    RoundTrip(
        factory_, target, [&](KyrOrxStream& s) { asked->WriteServiceInput(s); },
        [&](KyrOrxStream& s) { loaded->ReadServiceInput(s); });
    EXPECT_EQ(loaded->GetConsiderNonManifold(), row.nonManifold);
    EXPECT_EQ(loaded->GetConsiderImprint(), row.imprint);
    // An ASSERT, as the loop below would pass without checking anything on an empty list.
    ASSERT_EQ(loaded->GetInputCells().Size(), 2) << "the null cell is not written";
    for (KyrCell* cell : loaded->GetInputCells()) {
      ASSERT_NE(cell, nullptr);
      EXPECT_NE(dynamic_cast<KyrFace*>(cell), nullptr);
    }
    ASSERT_NE(loaded->GetStreamData(), nullptr);
    // The writer puts down version 2 for this service, and reading it creates the stream data with
    // that level. The hand-written version 1 record in the next test gives level 1.
    EXPECT_EQ(loaded->GetStreamData()->GetStreamLevel(), 2);
    EXPECT_EQ(loaded->GetStreamData()->GetMaxStreamLevel(), 2);
    asked->Release();
    loaded->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A record of version 1 holds one option; the loading override sets either option.
TEST_F(KyrGenericNamingServices, GrpCells_VersionOneRecordAndLoadingOverride) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  struct Row {
    const char* name;
    const char* hijack;
    unsigned char nonManifold, imprint;
  };
  // The record below carries considerNonManifold as true and no imprint option, so the plain
  // result is 1, 0. In the second row "considerImprint=2" is expected back as 1, so a nonzero
  // number counts as true. In the third row the 1 for non-manifold still comes from the record, as
  // the override names the imprint alone.
  const Row rows[] = {
      {"no override", nullptr, 1, 0},
      {"both fields", "considerNonManifold=0,considerImprint=2", 0, 1},
      {"one field", "considerImprint=1", 1, 1},
      {"no field of ours", "other=3", 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Has to be in place before ReadServiceInput runs, since the override acts on loading. It is
    // unset when the row ends.
    ScopedEnv env("HijackLoadGrpCell", row.hijack);
    KyrGeoFactory target;
    auto* loaded = new KyrExtTopGrpCellsManager(&target, nullptr, "GenService_GrpCells");
    RoundTrip(
        factory_, target,
        [&](KyrOrxStream& s) {
          // The record is made by hand because the manager's own writer produces version 2. The
          // order is what the reader follows: version, the one option, then the list of linked
          // cells in a factory block of its own.
          s.WriteShort(1, "iVersion");
          s.WriteBoolean(true, "considerNonManifold");
          KyrListPtrKyrIOrxObject cells;
          cells.Append(Itf(cube.faces[1]));
          s.GetImpl()->OpenFactoryForWrite(&factory_, 1);
          s.GetImpl()->WriteListOfLinkedObjects(cells, "", 0);
          s.GetImpl()->CloseFactoryForWrite();
        },
        [&](KyrOrxStream& s) { loaded->ReadServiceInput(s); });
    EXPECT_EQ(loaded->GetConsiderNonManifold(), row.nonManifold);
    EXPECT_EQ(loaded->GetConsiderImprint(), row.imprint);
    EXPECT_EQ(loaded->GetInputCells().Size(), 1);
    ASSERT_NE(loaded->GetStreamData(), nullptr);
    // The level follows the version found in the record, here 1.
    EXPECT_EQ(loaded->GetStreamData()->GetStreamLevel(), 1);
    loaded->Release();
  }
}

TEST_F(KyrGenericNamingServices, Records_UnknownVersionsAreNullReportsAndReadNothingMore) {
  struct Row {
    const char* name;
    bool groupCells;
    short version;
  };
  // The versions lie just outside what each reader takes: 1 and 2 for group cells, 1 for select
  // edges. Version 2 therefore appears as a refused row for select edges though group cells reads
  // it.
  const Row rows[] = {
      {"group cells 0", true, 0},
      {"group cells 3", true, 3},
      {"group cells -1", true, -1},
      {"select edges 0", false, 0},
      {"select edges 2", false, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row expects exactly one report, so the count of the row before must not carry over.
    KyrOrxnullHooks::Reset();
    // The two branches give pointers to different derived classes, which have no common type by
    // themselves. Casting one of them to the base lets the other convert.
    KyrExtTopGenericServiceManager* loaded =
        row.groupCells ? static_cast<KyrExtTopGenericServiceManager*>(
                             new KyrExtTopGrpCellsManager(&target_, nullptr, "g"))
                       : new KyrExtTopSelectEdgesFromFacesManager(&target_, nullptr, "s");
    RoundTrip(
        factory_, target_, [&](KyrOrxStream& s) { s.WriteShort(row.version, "iVersion"); },
        [&](KyrOrxStream& s) { loaded->ReadServiceInput(s); });
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    // Stream data is created only once the version is accepted, so a null here tells a caller that
    // nothing was loaded.
    EXPECT_EQ(loaded->GetStreamData(), nullptr);
    loaded->Release();
  }
}

TEST_F(KyrGenericNamingServices, SelectEdges_RecordRoundTripAndOverride) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(Itf(cube.faces[0])));
  faces.Append(nullptr);
  faces.Append(dynamic_cast<KyrFace*>(Itf(cube.faces[3])));
  // Made once and written in both rows below, so writing must leave the input of the manager
  // unchanged.
  auto* asked = new KyrExtTopSelectEdgesFromFacesManager(
      &factory_, nullptr, "GenService_SelectEdgesFromFaces", brep.BodyItf(), faces, 1, 0);
  struct Row {
    const char* hijack;
    unsigned char nonManifold, imprint;
  };
  // The record holds 1, 0 in both rows, and the second row turns both options round on loading.
  // The 5 is expected back as 1.
  for (const Row row : {Row{nullptr, 1, 0}, Row{"considerNonManifold=0,considerImprint=5", 0, 1}}) {
    SCOPED_TRACE(row.hijack ? row.hijack : "none");
    ScopedEnv env("HijackLoadSelectEdgesFromFaces", row.hijack);
    KyrGeoFactory target;
    auto* loaded = new KyrExtTopSelectEdgesFromFacesManager(&target, nullptr, "s");
    RoundTrip(
        factory_, target, [&](KyrOrxStream& s) { asked->WriteServiceInput(s); },
        [&](KyrOrxStream& s) { loaded->ReadServiceInput(s); });
    EXPECT_EQ(loaded->GetConsiderNonManifold(), row.nonManifold);
    EXPECT_EQ(loaded->GetConsiderImprint(), row.imprint);
    // Three entries were given, one of them null, and the null is dropped on writing as it is for
    // group cells.
    EXPECT_EQ(loaded->GetInputFaces().Size(), 2);
    ASSERT_NE(loaded->GetStreamData(), nullptr);
    EXPECT_EQ(loaded->GetStreamData()->GetStreamLevel(), 1);
    EXPECT_EQ(loaded->GetStreamData()->GetMaxStreamLevel(), 1);
    loaded->Release();
  }
  asked->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGenericNamingServices, Runs_AnswerAsTheKernelsOnTheContextBody) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // z = 0 and z = 1 do not touch; z = 0 and y = 0 share an edge.
  struct Row {
    const char* name;
    int first, second;
    std::vector<int> sizes;
  };
  // The sizes count cells per group. Faces 0 and 1 do not touch and give two groups of one, {1,
  // 1}, while faces 0 and 2 share an edge and give one group, {2}. Either way they add up to the
  // two cells asked about.
  const Row rows[] = {{"opposite faces", 0, 1, {1, 1}}, {"adjacent faces", 0, 2, {2}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell cells;
    cells.Append(Itf(cube.faces[row.first]));
    cells.Append(Itf(cube.faces[row.second]));
    auto* ext = new KyrExtTopGrpCellsManager(&factory_, nullptr, "g", brep.BodyItf(), cells, 0, 0);
    // The flag turns with the run: false on a new manager and true after RunOperator, whose 0 is
    // the return for a completed run.
    EXPECT_FALSE(ext->IsComputed());
    EXPECT_EQ(ext->RunOperator(), 0);
    EXPECT_TRUE(ext->IsComputed());
    KyrListPtrKyrCell grouped;
    grouped.Append(nullptr);  // the answer is appended
    KyrRawCollKyrLONG32 sizes;
    ext->GetResult_GrpCells(grouped, sizes);
    // One null that was there before plus the two faces. A getter that cleared the list first
    // would give 2.
    EXPECT_EQ(grouped.Size(), 3);
    ASSERT_EQ(sizes.Size(), static_cast<int>(row.sizes.size()));
    // The kernel's collections count from 1 and std::vector from 0, hence the shifted index.
    for (int i = 1; i <= sizes.Size(); ++i) EXPECT_EQ(sizes[i], row.sizes[i - 1]);
    ext->Release();
  }

  // With a single face there is no shared edge to look for, so its whole border of four edges is
  // the answer.
  KyrListPtrKyrFace one;
  one.Append(dynamic_cast<KyrFace*>(Itf(cube.faces[0])));
  auto* select = new KyrExtTopSelectEdgesFromFacesManager(&factory_, nullptr, "s", brep.BodyItf(),
                                                          one, 0, 0);
  EXPECT_EQ(select->RunOperator(), 0);
  KyrListPtrKyrCell edges;
  select->GetResult_SelectEdgesFromFaces(edges);
  EXPECT_EQ(edges.Size(), 4) << "the four edges of one square face";
  select->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGenericNamingServices, Runs_WithoutContextBodyAreNullReportsAndRunNoKernel) {
  KyrListPtrKyrCell cells;
  // The context body is null, and that alone is what stops the run. The cell list is empty too,
  // but an empty list is not what the expected report is about.
  auto* ext = new KyrExtTopGrpCellsManager(&factory_, nullptr, "g", nullptr, cells, 0, 0);
  // The return value is 0 and the manager counts as computed even though no kernel ran. The report
  // counter is what tells this case from a real run.
  EXPECT_EQ(ext->RunOperator(), 0);
  EXPECT_TRUE(ext->IsComputed());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrListPtrKyrCell grouped;
  KyrRawCollKyrLONG32 sizes;
  // The getter may still be called afterwards. It leaves both lists empty and adds no report that
  // is checked here, as the counter is reset below.
  ext->GetResult_GrpCells(grouped, sizes);
  EXPECT_EQ(grouped.Size(), 0);
  EXPECT_EQ(sizes.Size(), 0);

  // The getters of the other services answer nothing, with a null report each.
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrCell edges;
  ext->GetResult_SelectEdgesFromFaces(edges);
  // A zero is also what a real "no" of the candidate service looks like, so the report is needed
  // to tell the two apart. Together with the call above it makes two since the reset.
  EXPECT_EQ(ext->GetResult_IsCandForRep(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  ext->Release();
}

TEST_F(KyrGenericNamingServices, StreamData_SecondCreationKeepsTheFirst) {
  auto* ext = new KyrExtTopGrpCellsManager(&factory_, nullptr, "g");
  // The first argument is the stream level and the second the highest level. The second call asks
  // for level 2, so a replaced object would show as 2 in the check below.
  ext->CreateStreamData(1, 2);
  ext->CreateStreamData(2, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  ASSERT_NE(ext->GetStreamData(), nullptr);
  EXPECT_EQ(ext->GetStreamData()->GetStreamLevel(), 1);
  ext->Release();
}

TEST_F(KyrGenericNamingServices, CellNeighbours_RecordRoundTripsVersionOrientationsAndCells) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrCell cells;
  cells.Append(Itf(cube.faces[0]));
  cells.Append(Itf(cube.faces[2]));
  KyrRawCollint orientations;
  // Two different values, so that a change of order or a lost sign would show on reading.
  orientations.Append(-1);
  orientations.Append(1);
  // The naming version 3 differs from the stream level 1 checked below. The two numbers are
  // separate fields of the record and must not be mixed up.
  auto* asked = new KyrExtTopCellNeighboursManager(&factory_, nullptr, "n", brep.BodyItf(), cells,
                                                   orientations, 3);
  auto* loaded = new KyrExtTopCellNeighboursManager(&target_, nullptr, "n");
  RoundTrip(
      factory_, target_, [&](KyrOrxStream& s) { asked->WriteServiceInput(s); },
      [&](KyrOrxStream& s) { loaded->ReadServiceInput(s); });
  EXPECT_EQ(loaded->GetVersionGN(), 3);
  ASSERT_EQ(loaded->GetInputOrientations().Size(), 2);
  EXPECT_EQ(loaded->GetInputOrientations()[1], -1);
  EXPECT_EQ(loaded->GetInputOrientations()[2], 1);
  EXPECT_EQ(loaded->GetInputCells().Size(), 2);
  ASSERT_NE(loaded->GetStreamData(), nullptr);
  EXPECT_EQ(loaded->GetStreamData()->GetStreamLevel(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  asked->Release();
  loaded->Release();
}

// A damaged number of orientations is refused before anything is read or made.
TEST_F(KyrGenericNamingServices, CellNeighbours_OrientationCountBeyondTheBytesLeftIsRefused) {
  // One count below zero and one far above what can follow it, so both ends of the range check are
  // tried.
  for (const short count : {short(-1), short(30000)}) {
    SCOPED_TRACE(count);
    auto* loaded = new KyrExtTopCellNeighboursManager(&target_, nullptr, "n");
    try {
      RoundTrip(
          factory_, target_,
          [&](KyrOrxStream& s) {
            s.WriteShort(1, "iVersion");
            s.WriteShort(0, "versionGN");
            s.WriteShort(count, "nbOri");
            // Leaves a few bytes behind the count, so the stream is not simply at its end. They
            // are still far too few for 30000 orientations, and the count has to be measured
            // against them.
            s.WriteLong(1, "");
          },
          [&](KyrOrxStream& s) { loaded->ReadServiceInput(s); });
      // Reached only if reading returned normally, which would mean that the count was accepted.
      ADD_FAILURE() << "no error";
    } catch (const KyrOrxStreamError& error) {
      EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kCountOutOfRange);
    }
    // The error leaves the manager as it was built, with no orientations and no stream data, so it
    // can still be queried and released. It is made outside the try block for that reason.
    EXPECT_EQ(loaded->GetInputOrientations().Size(), 0);
    EXPECT_EQ(loaded->GetStreamData(), nullptr);
    loaded->Release();
  }
}

TEST_F(KyrGenericNamingServices, CellNeighbours_RunAnswersAsTheKernel) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrCell cells;
  cells.Append(Itf(cube.faces[0]));
  // Left empty, as the orientations are optional for this question. The direct kernel call below
  // gets an empty list as well, so both sides ask the same thing.
  KyrRawCollint orientations;
  auto* ext = new KyrExtTopCellNeighboursManager(&factory_, nullptr, "n", brep.BodyItf(), cells,
                                                 orientations, 2);
  EXPECT_EQ(ext->RunOperator(), 0);
  EXPECT_TRUE(ext->IsComputed());
  KyrListPtrKyrCell expectedCells;
  KyrRawCollKyrLONG32 expectedSizes;
  unsigned char expectedUnstable = 0;
  const KyrRawCollKyrLONG32 noOrientation;
  // The kernel is called directly on the same body with the same cell and version 2. Its answer is
  // the yardstick, so this test also follows a change in the kernel's order or group sizes.
  brep.Body()->NewCellNeighbours_Kernel(&cells, &noOrientation, expectedSizes,
                                                       expectedUnstable, 2, expectedCells,
                                                       nullptr);
  KyrListPtrKyrCell neighbours;
  KyrRawCollKyrLONG32 sizes;
  // A starting value that is no boolean answer, so a getter that never writes the output fails the
  // comparison below.
  unsigned char unstable = 9;
  ext->GetResult_CellNeighbours(neighbours, sizes, unstable);
  EXPECT_EQ(neighbours.Size(), 4) << "the four faces around the bottom face";
  ASSERT_EQ(neighbours.Size(), expectedCells.Size());
  // The comparison is by pointer and in order. It holds because both answers name cells of one and
  // the same body.
  for (int i = 1; i <= neighbours.Size(); ++i) EXPECT_EQ(neighbours[i], expectedCells[i]);
  ASSERT_EQ(sizes.Size(), expectedSizes.Size());
  for (int i = 1; i <= sizes.Size(); ++i) EXPECT_EQ(sizes[i], expectedSizes[i]);
  EXPECT_EQ(unstable, expectedUnstable);
  // This is static state that the run leaves switched on, so it has to be read before the clean-up
  // below.
  EXPECT_EQ(KyrTopGenericNamingUtilities::_StoreReoderingResult_On, 1)
      << "the run asks the kernel to record its reorderings";
  // What the run recorded lives outside the manager and would outlast its release, reaching later
  // tests in the same process.
  KyrTopGenericNamingUtilities::RemoveManifoldReorderingResult();
  ext->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGenericNamingServices, ExpCells_RecordRoundTripsIntoTheOwnedList) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrCell cells;
  cells.Append(Itf(cube.faces[4]));
  cells.Append(nullptr);
  auto* asked = new KyrExtTopExpCellsForRepManager(&factory_, nullptr, "e", brep.BodyItf(), cells,
                                                   1, 2);
  // Built without a list from a caller, so the cells read from the record go into a list the
  // manager holds itself. In the run test below the manager works on the caller's list instead.
  auto* loaded = new KyrExtTopExpCellsForRepManager(&target_, nullptr, "e");
  RoundTrip(
      factory_, target_, [&](KyrOrxStream& s) { asked->WriteServiceInput(s); },
      [&](KyrOrxStream& s) { loaded->ReadServiceInput(s); });
  EXPECT_EQ(loaded->GetListManagement(), 1);
  EXPECT_EQ(loaded->GetSelection(), 2);
  // One real cell and one null were given, and the null is not written.
  EXPECT_EQ(loaded->GetCells().Size(), 1);
  ASSERT_NE(loaded->GetStreamData(), nullptr);
  EXPECT_EQ(loaded->GetStreamData()->GetMaxStreamLevel(), 1);
  loaded->CreateStreamData(1, 7);  // a second creation keeps the first
  EXPECT_EQ(loaded->GetStreamData()->GetMaxStreamLevel(), 1);
  // The report comes from the second creation, as writing and loading made none. Had the new
  // object been taken, the highest level above would read 7.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  asked->Release();
  loaded->Release();
}

// The caller's list is filled as the kernel fills it, appending or defining.
TEST_F(KyrGenericNamingServices, ExpCells_RunFillsTheCallersListAsTheKernel) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  // 0 defines the list anew and 1 appends to it. Together with the three selections this gives six
  // runs.
  for (const short management : {short(0), short(1)}) {
    for (const short selection : {short(0), short(1), short(2)}) {
      SCOPED_TRACE(testing::Message() << management << " " << selection);
      KyrListPtrKyrCell cells;
      // The entry that tells the two modes apart: appending keeps it in front of the new cells,
      // while defining drops it.
      cells.Append(nullptr);
      // Copied before anything runs, so that the direct kernel call and the service start from the
      // same content.
      KyrListPtrKyrCell expected = cells;
      KyrVqTools::GetExpectedCellsForReporting_Kernel(brep.BodyItf(), expected, management,
                                                      selection, nullptr);
      auto* ext = new KyrExtTopExpCellsForRepManager(&factory_, nullptr, "e", brep.BodyItf(),
                                                     cells, management, selection);
      EXPECT_EQ(ext->RunOperator(), 0);
      // Compares addresses: the manager works on the caller's list itself, so `cells` must live as
      // long as the manager does.
      EXPECT_EQ(&ext->GetCells(), &cells);
      // A cube has six faces, so defining gives at least 6 entries and appending at least 7 with
      // the null kept in front. Selections may add further cells, hence a lower bound.
      EXPECT_GE(cells.Size(), management == 1 ? 7 : 6) << "at least the six faces";
      ASSERT_EQ(cells.Size(), expected.Size());
      for (int i = 1; i <= cells.Size(); ++i) EXPECT_EQ(cells[i], expected[i]);
      ext->Release();
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The cell round-trips; a record without cell, or whose object is not a cell, is reported.
TEST_F(KyrGenericNamingServices, IsCand_RecordRoundTripsTheCellAndRefusesAMissingOne) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  struct Row {
    const char* name;
    KyrIOrxObject* written;
    bool cellRead;
    long reports;
  };
  // For the body two reports are expected: one for the object that is not a cell, one because no
  // cell remains after dropping it. The empty list gives only the second.
  const Row rows[] = {
      {"a face", Itf(cube.faces[1]), true, 0},
      {"no cell", nullptr, false, 1},
      {"the body", brep.BodyItf(), false, 2},  // not a cell, then no cell left
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrGeoFactory target;
    auto* loaded = new KyrExtTopIsCandForRepManager(&target, nullptr, "c");
    RoundTrip(
        factory_, target,
        [&](KyrOrxStream& s) {
          s.WriteShort(1, "iVersion");
          // The reporting type stands before the cell in the record, so it is read and kept even
          // in the rows where the cell is refused.
          s.WriteShort(5, "reportingType");
          // A list of general objects rather than cells, which is what allows the body to be
          // written where a cell belongs.
          KyrListPtrKyrIOrxObject objects;
          // A null row writes an empty list, not a list holding a null.
          if (row.written) objects.Append(row.written);
          s.GetImpl()->OpenFactoryForWrite(&factory_, 1);
          s.GetImpl()->WriteListOfLinkedObjects(objects, "cellToCheck", 0);
          s.GetImpl()->CloseFactoryForWrite();
        },
        [&](KyrOrxStream& s) { loaded->ReadServiceInput(s); });
    EXPECT_EQ(loaded->GetReportingType(), 5);
    EXPECT_EQ(loaded->GetCellToCheck() != nullptr, row.cellRead);
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
    loaded->Release();
  }

  // The writer's record reads back the same way.
  auto* asked = new KyrExtTopIsCandForRepManager(&factory_, nullptr, "c", brep.BodyItf(),
                                                 Itf(cube.faces[2]), 3);
  auto* loaded = new KyrExtTopIsCandForRepManager(&target_, nullptr, "c");
  RoundTrip(
      factory_, target_, [&](KyrOrxStream& s) { asked->WriteServiceInput(s); },
      [&](KyrOrxStream& s) { loaded->ReadServiceInput(s); });
  EXPECT_EQ(loaded->GetReportingType(), 3);
  EXPECT_NE(dynamic_cast<KyrFace*>(loaded->GetCellToCheck()), nullptr);
  asked->Release();
  loaded->Release();
}

TEST_F(KyrGenericNamingServices, Loading_CodesMakeTheirServicesAndOthersAreRefused) {
  struct Row {
    int code;
    const char* identifier;
  };
  // Codes 1 to 7 each stand for one service. The rows 0 and 8 sit directly outside that range and
  // expect a null manager with one report.
  const Row rows[] = {{1, "GenService_GrpCells"},
                      {2, "GenService_ExpCellsForRep"},
                      {3, "GenService_IsCandForRep"},
                      {4, "GenService_CellNeighbours"},
                      {5, "GenService_SelectEdgesFromFaces"},
                      {6, "GenService_VertexBoundedCells"},
                      {7, "GenService_CommonEdges"},
                      {0, nullptr},
                      {8, nullptr}};
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    KyrOrxnullHooks::Reset();
    KyrExtTopGenericServiceManager* ext =
        KyrExtTopGenericServiceManager::CreateForLoading(row.code, &factory_, nullptr,
                                                         brep.BodyItf());
    if (!row.identifier) {
      EXPECT_EQ(ext, nullptr);
      EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
      // There is no manager to query or release in the refused rows.
      continue;
    }
    ASSERT_NE(ext, nullptr);
    // Compares the text, not the pointers.
    EXPECT_STREQ(ext->GetServiceOperatorId(), row.identifier);
    EXPECT_EQ(ext->GetContextBody(), brep.BodyItf());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    ext->Release();
  }
}

// The question's header holds the service record; the reader closes it behind the record.
TEST_F(KyrGenericNamingServices, Loading_QuestionHeaderHoldsTheServiceRecord) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrCell cells;
  cells.Append(Itf(cube.faces[0]));
  auto* asked = new KyrExtTopGrpCellsManager(&factory_, nullptr, "g", brep.BodyItf(), cells, 1, 1);
  // Code 1 makes a group-cells manager, which the cast further down confirms. No context body is
  // given, as loading the record does not depend on one.
  KyrExtTopGenericServiceManager* loaded =
      KyrExtTopGenericServiceManager::CreateForLoading(1, &target_, nullptr, nullptr);
  RoundTrip(
      factory_, target_,
      [&](KyrOrxStream& s) {
        s.OpenWriteStreamHeader(1);
        asked->WriteServiceInput(s);
        s.CloseWriteStreamHeader();
        // A marker behind the header. Reading 77 back shows that ReadQuestion closed the header
        // and left the stream exactly at its end.
        s.WriteShort(77, "after");
      },
      [&](KyrOrxStream& s) {
        loaded->ReadQuestion(s);
        short after = 0;
        s.ReadShort(after, "after");
        EXPECT_EQ(after, 77);
      });
  auto* grouped = dynamic_cast<KyrExtTopGrpCellsManager*>(loaded);
  ASSERT_NE(grouped, nullptr);
  EXPECT_EQ(grouped->GetInputCells().Size(), 1);
  EXPECT_EQ(grouped->GetConsiderImprint(), 1);
  asked->Release();
  loaded->Release();

  // A service record of an unknown version is reported, and the header is still left behind
  // what the record held.
  KyrExtTopGenericServiceManager* refused =
      KyrExtTopGenericServiceManager::CreateForLoading(5, &target_, nullptr, nullptr);
  RoundTrip(
      factory_, target_,
      [&](KyrOrxStream& s) {
        s.OpenWriteStreamHeader(1);
        s.WriteShort(9, "iVersion");
        // Never read, because the version is refused first. Closing the header has to step over
        // it, otherwise the read of "after" would start in the middle of the record.
        s.WriteBoolean(true, "considerNonManifold");
        s.CloseWriteStreamHeader();
        s.WriteShort(78, "after");
      },
      [&](KyrOrxStream& s) {
        refused->ReadQuestion(s);
        short after = 0;
        s.ReadShort(after, "after");
        EXPECT_EQ(after, 78);
      });
  // Counted since the start of the test, so it also shows that loading the first question made no
  // report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(refused->GetStreamData(), nullptr);
  refused->Release();
}

TEST_F(KyrGenericNamingServices, Dumps_WriteTheBaseThenTheInputs) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrCell* face = Itf(cube.faces[0]);
  // Dumps name a cell or body by a letter and its tag. Tags are known only at run time, so the
  // expected texts are put together here.
  const std::string faceLabel = "F_" + std::to_string(cube.faces[0]->GetTag());
  const std::string bodyLabel = "B_" + std::to_string(brep.Body()->GetTag());
  KyrListPtrKyrCell cells;
  cells.Append(face);
  // Left empty, and the dump is expected to print an empty list as NULL, the same word as for a
  // missing body or cell.
  KyrListPtrKyrFace faces;
  KyrRawCollint orientations;
  orientations.Append(-1);
  // The expected-cells manager refers to this list instead of copying it, so it has to stay alive
  // until that manager has been dumped and released.
  KyrListPtrKyrCell none;
  auto* group = new KyrExtTopGrpCellsManager(&factory_, nullptr, "GenService_GrpCells",
                                             brep.BodyItf(), cells, 1, 0);
  auto* select = new KyrExtTopSelectEdgesFromFacesManager(&factory_, nullptr, "s", nullptr, faces,
                                                          0, 1);
  auto* neighbours = new KyrExtTopCellNeighboursManager(&factory_, nullptr, "n", nullptr, cells,
                                                        orientations, 2);
  auto* candidate = new KyrExtTopIsCandForRepManager(&factory_, nullptr, "c", nullptr, nullptr, 4);
  auto* expected = new KyrExtTopExpCellsForRepManager(&factory_, nullptr, "e", nullptr, none, 1, 2);
  struct Row {
    const char* name;
    KyrExtTopGenericServiceManager* ext;
    std::string text;
  };
  // The part shared by the managers made without a context body. As none of them has stream data,
  // both levels print as 0, and the Orx level prints as -1.
  const std::string noBody =
      "Stream max level: 0\nStream level:     0\nOrx Level: -1\nContext Body: NULL\n";
  // The texts are compared to the last character, including the padding behind the labels, which
  // differs between services. Changing a label or its spacing in a dump means changing it here.
  const Row rows[] = {
      {"group cells", group,
       "Operator ID: GenService_GrpCells\nStream max level: 0\nStream level:     0\n"
       "Orx Level: -1\nContext Body: " + bodyLabel + "\nCells to group: " + faceLabel +
           "\nConsiderNonManifold: TRUE\nConsiderImprint:     FALSE\n"},
      {"select edges", select,
       "Operator ID: s\n" + noBody +
           "Input Faces: NULL\nConsiderNonManifold: FALSE\nConsiderImprint: TRUE\n"},
      {"neighbours", neighbours,
       "Operator ID: n\n" + noBody + "Version GN: 2\nInput Cells: " + faceLabel +
           "\nInput Oris: -1\n"},
      {"candidate", candidate,
       "Operator ID: c\n" + noBody + "Cell to check: NULL\nReporting type: 4\n"},
      {"expected", expected,
       "Operator ID: e\n" + noBody +
           "Cells to report: NULL\nlistManage_0Define_1Append: 1\n"
           "sel_BordOnly0_Full1_FullNoNonBordVx2: 2\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxOutput out;
    row.ext->DumpExt(out);
    EXPECT_EQ(out.GetText(), row.text);
    row.ext->Release();
  }
}

TEST_F(KyrGenericNamingServices, Definition_DeclaresTheContextBodyAsAnInputNotCopied) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrListPtrKyrCell cells;
  auto* ext = new KyrExtTopGrpCellsManager(&factory_, nullptr, "g", brep.BodyItf(), cells, 0, 0);
  // The definition is asked for within a run that has been prepared, so this call has to come
  // first.
  EXPECT_TRUE(ext->BeforeRun(0, 0));
  ext->RequireDefinitionOfInputAndOutputObjects();
  EXPECT_TRUE(ext->IsFullyDefinedForInputAndOutputObjects());
  KyrTopCheckJournalData* record = ext->GetTopCheckJournalData(false);
  ASSERT_NE(record, nullptr);
  // The context body is the one declared input, and it is listed as not copied. The second list,
  // for copied inputs, has to stay empty.
  ASSERT_EQ(record->noCopyModeInputBodies.Size(), 1);
  EXPECT_EQ(record->noCopyModeInputBodies[1], brep.BodyItf());
  EXPECT_EQ(record->copyModeInputBodies.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ext->Release();
}

// The body mapping of the results onto the references of a loaded question.
TEST_F(KyrGenericNamingServices, Validation_MapsResultBodiesOntoTheReferences) {
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  KyrTestBrep same(factory_);
  same.MakeClosedCube();
  KyrTestBrep two(factory_);
  two.MakeTwoCubes();
  // The first two are separate bodies of equal shape and the third holds two cubes. A full
  // comparison can therefore match the first two, but not the first with the third.
  KyrBody* const a = cube.BodyItf();
  KyrBody* const b = same.BodyItf();
  KyrBody* const c = two.BodyItf();
  struct Row {
    const char* name;
    std::vector<KyrBody*> results, references;
    bool tagsOnly;
    int answer;
    const char* status;
  };
  // Different counts fail at once with a message of their own. With one body on each side the
  // shapes decide: equal cubes pass, the two-cube body fails. By tags only, the order does not
  // matter, so {a, c} matches {c, a}, and a missing tag is told but still answered with 1. The
  // null status marks the row whose message holds a run-time tag and is built below.
  const Row rows[] = {
      {"none against none", {}, {}, false, 1, "   BodyMapping : OK\n"},
      {"one against none", {a}, {}, false, 0,
       "   BodyMapping : (NbResult != NbReferenceResult)\n   BodyMapping : KO\n"},
      {"equal cubes", {a}, {b}, false, 1, "   BodyMapping : OK\n"},
      {"a changed reference", {a}, {c}, false, 0, "   BodyMapping : KO\n"},
      {"tags found", {a, c}, {c, a}, true, 1, "   BodyMapping : OK\n"},
      {"tag missing, tags only", {a}, {c}, true, 1, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The mapping writes its details to the standard output object, apart from the summary in
    // `out`. The redirection has to be on before the validation for the text to be caught.
    KyrOrxOutput::RedirectStandardToStrings(true);
    auto* ext = new KyrExtTopGrpCellsManager(&factory_, nullptr, "g");
    ext->CreateStreamData(2, 2);
    // Results and references are put straight into the lists, so the mapping is tested without
    // running a kernel or loading a question.
    for (KyrBody* body : row.results) ext->GetBodies().Append(body);
    for (KyrBody* body : row.references) ext->GetStreamData()->GetResultBodies().Append(body);
    ext->SetTagsOnlyMapping(row.tagsOnly);
    KyrOrxOutput out;
    EXPECT_EQ(ext->ValidateBodyMapping(out), row.answer);
    EXPECT_EQ(out.GetText(), row.answer ? "CheckBodiesMapping    : succeeded\n"
                                        : "CheckBodiesMapping    : failed\n");
    // Copied into a string before the redirection is switched off further down.
    const std::string status = KyrOrxOutput::GetOut().GetText();
    if (row.status) {
      EXPECT_EQ(status, row.status);
    } else {
      EXPECT_EQ(status, "   BodyMapping : B_" + std::to_string(two.Body()->GetTag()) +
                            "has not been found in results\n   BodyMapping : OK\n");
    }
    KyrOrxOutput::RedirectStandardToStrings(false);
    ext->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // Without CreateStreamData there is nowhere to take references from, so the answer is 0 with one
  // report, not the accepted "none against none" of the table.
  auto* loose = new KyrExtTopGrpCellsManager(&factory_, nullptr, "g");
  KyrOrxOutput out;
  EXPECT_EQ(loose->ValidateBodyMapping(out), 0) << "no stream data";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  loose->Release();
}

}  // namespace

namespace {

std::string NameOf(KyrBody* body) {
  KyrUnicodeString name;
  KyrIOrxObjectGetName(body, name);
  // The character pointer belongs to the local name, so the text is copied into the returned
  // string before that name goes away.
  return name.CastToCharPtr();
}

// Result bodies are named after what they hold: one body per expected cell "Result_<i>_F_<tag>",
// one per group "Group_<g>" with graded colours on the body and its cells.
TEST_F(KyrGenericNamingServices, ResultBodies_NamedAndColouredByPiece) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrCell cells;
  cells.Append(Itf(cube.faces[0]));
  cells.Append(Itf(cube.faces[3]));
  auto* expected = new KyrExtTopExpCellsForRepManager(&factory_, nullptr, "e", brep.BodyItf(),
                                                      cells, 0, 1);
  // Called without a run: the bodies are made from the cells given to the constructor, one for
  // each, numbered from 1 in list order.
  expected->MakeResultBodies();
  ASSERT_EQ(expected->GetBodies().Size(), 2);
  EXPECT_EQ(NameOf(expected->GetBodies()[1]),
            "Result_1_F_" + std::to_string(cube.faces[0]->GetTag()));
  EXPECT_EQ(NameOf(expected->GetBodies()[2]),
            "Result_2_F_" + std::to_string(cube.faces[3]->GetTag()));

  auto* groups = new KyrExtTopGrpCellsManager(&factory_, nullptr, "g", brep.BodyItf());
  // The answer lists are filled by hand in place of a run. With the sizes 1 and 2 set below, the
  // first group takes face 0 and the second takes faces 1 and 2.
  for (int i : {0, 1, 2}) groups->GetGroupedCells().Append(Itf(cube.faces[static_cast<size_t>(i)]));
  groups->GetGroupSizes().Append(1);
  groups->GetGroupSizes().Append(2);
  groups->MakeResultBodies();
  ASSERT_EQ(groups->GetBodies().Size(), 2);
  EXPECT_EQ(NameOf(groups->GetBodies()[1]), "Group_1");
  EXPECT_EQ(NameOf(groups->GetBodies()[2]), "Group_2");
  // Group 1 is expected in 15, 0, 0 and group 2 in 0, 15, 15. For each group the body and one of
  // its faces are checked, face 2 being the last cell of the second group, so the colouring has to
  // reach the group's end.
  const struct {
    KyrOrxObject* object;
    int red, green, blue;
  } colours[] = {{groups->GetBodies()[1]->GetBoundImplementation(), 15, 0, 0},
                 {cube.faces[0], 15, 0, 0},
                 {groups->GetBodies()[2]->GetBoundImplementation(), 0, 15, 15},
                 {cube.faces[2], 0, 15, 15}};
  for (const auto& row : colours) {
    // Starting at -1, which is no expected colour part, shows a part that GetColor leaves
    // unwritten.
    int red = -1, green = -1, blue = -1;
    ASSERT_TRUE(row.object->GetColor(red, green, blue));
    EXPECT_EQ(red, row.red);
    EXPECT_EQ(green, row.green);
    EXPECT_EQ(blue, row.blue);
  }
  groups->Release();
  expected->Release();
}

}  // namespace
