// The geometric simplification operator: its options, its run on faces of identical planes, the
// counts of identical pairs, its input record read back by the loader, its output record and
// validation, and its dumps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopGeoSimplify.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The cast is unchecked, so the cell handed in must be one whose interface really is a KyrCell.
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// Gives 0 both for a null object and for one without a bound implementation. Two missing objects
// would therefore compare equal, which is why a test asserts that an object exists before it
// compares tags.
int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

const KyrMathVector kX(1, 0, 0);
const KyrMathVector kY(0, 1, 0);

// Each test builds its faces in the body of `brep_`, makes an operator on that body with Make,
// sets its options, runs or records it, and releases it itself. The fixture releases only the
// configuration.
class KyrTopGeoSimplifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    // With the standard outputs kept as strings, a failed load can print the error text through
    // GetErr. TearDown has to undo this, since the redirection is not tied to the fixture object.
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  // `count` unit squares in a row on the plane z = 0, each on a plane object of its own (all
  // identical), in one open shell of the body.
  std::vector<KyrVqFace*> SquaresInARow(int count) {
    std::vector<KyrVqFace*> faces;
    // Square i covers x from i to i + 1, so with three squares the neighbours meet at x = 1 and x
    // = 2. The int is converted by hand because a braced list refuses to narrow a non-constant int
    // to double.
    for (int i = 0; i < count; ++i)
      faces.push_back(
          brep_.MakeFace(KyrMathPoint(0, 0, 0), kX, kY,
                         {{{double(i), 0}, {i + 1.0, 0}, {i + 1.0, 1}, {double(i), 1}}}));
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(dynamic_cast<KyrDomain*>(shell->GetInterface()), 3);
    return faces;
  }
  // The caller owns the operator and ends it with Release. Nothing is run here, so options can
  // still be set on what is returned.
  KyrTopGeoSimplifyImpl* Make(KyrBody* body) {
    return static_cast<KyrTopGeoSimplifyImpl*>(
        KyrCreateTopGeoSimplify(&factory_, KyrTopData(configuration_, &journal_), body));
  }
  // Records the operator as it stands, with the options set so far and without running it. The
  // bytes outlive both the stream and the operator.
  std::vector<uint8_t> RecordInput(KyrTopGeoSimplifyImpl* op) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->WriteInput(out);
    return out.EndWrite();
  }
  // Finds the loader by its two registered names and lets it rebuild an operator from the bytes.
  // The result is null when the loader refuses the record, as the dynamic_cast passes a null
  // through.
  KyrTopGeoSimplifyImpl* Load(const std::vector<uint8_t>& bytes, KyrExtOrxReplay& replay) {
    KyrOrxReplayLoader loader =
        KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "TopGeoSimplify");
    // ADD_FAILURE with an explicit return is used because the ASSERT macros only work in functions
    // that return void.
    if (!loader) {
      ADD_FAILURE() << "no loader registered";
      return nullptr;
    }
    KyrOrxStream in;
    in.BeginRead(bytes);
    // The replay is tied to the stream just for the loader's call and detached right after it: the
    // stream is local, while the replay belongs to the caller, who closes it after releasing the
    // operator.
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    KyrOrxOperator* op = loader(in);
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    return dynamic_cast<KyrTopGeoSimplifyImpl*>(op);
  }

  // The order of these members matters: `brep_` is initialised from `factory_` and `journal_` from
  // `configuration_`, so each source must be declared first.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
};

// Two, then three squares on identical planes end on one plane: the pairs counted before the
// run (1 for two faces, 3 for three) are gone after it; the topology stays.
TEST_F(KyrTopGeoSimplifyTest, Run_FacesOnIdenticalPlanesShareOneSurface) {
  for (int count : {2, 3}) {
    SCOPED_TRACE(count);
    // A factory and a body of its own for each count keep the squares of the first pass out of the
    // pairs counted in the second. The configuration and the journal are shared by both passes.
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    std::vector<KyrVqFace*> faces;
    for (int i = 0; i < count; ++i)
      faces.push_back(
          brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY,
                        {{{double(i), 0}, {i + 1.0, 0}, {i + 1.0, 1}, {double(i), 1}}}));
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(dynamic_cast<KyrDomain*>(shell->GetInterface()), 3);
    auto* op = static_cast<KyrTopGeoSimplifyImpl*>(
        KyrCreateTopGeoSimplify(&factory, KyrTopData(configuration_, &journal_), brep.BodyItf()));
    EXPECT_EQ(op->Run(), 0);
    // The operator changes the body in place: the result is the very object handed in.
    EXPECT_EQ(op->GetResult(), brep.BodyItf());
    EXPECT_EQ(shell->GetNbCellUses(), count);
    for (KyrVqFace* face : faces) EXPECT_EQ(face->GetSurface(), faces[0]->GetSurface());
    // Every two faces on separate but identical planes make one pair, so n faces give n(n - 1)/2:
    // 1 for two and 3 for three.
    EXPECT_EQ(op->GetPairsBefore(), count == 2 ? 1 : 3);
    // Faces that hold the same surface object no longer count as a pair.
    EXPECT_EQ(op->GetPairsAfter(), 0);
    op->Release();
  }
}

// Faces on different surfaces (a cube): no group, the body itself is the result, no pair.
TEST_F(KyrTopGeoSimplifyTest, Run_DifferentSurfacesLeaveTheBody) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  // The surfaces are noted by pointer before the run, so that even a replacement by an equal
  // surface would show.
  std::vector<KyrSurface*> before;
  for (KyrVqFace* face : cube.faces) before.push_back(face->GetSurface());
  KyrTopGeoSimplifyImpl* op = Make(brep_.BodyItf());
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult(), brep_.BodyItf());
  for (size_t i = 0; i < cube.faces.size(); ++i) EXPECT_EQ(cube.faces[i]->GetSurface(), before[i]);
  EXPECT_EQ(op->GetPairsBefore(), 0);
  EXPECT_EQ(op->GetPairsAfter(), 0);
  op->Release();

  // Without body: a null report at creation, and the run gives up.
  const long nulls = KyrOrxnullHooks::Count();
  KyrTopGeoSimplifyImpl* none = Make(nullptr);
  EXPECT_EQ(none->RunOperator(), 1);
  // The count was taken before Make, so the 2 covers the report at creation and the one from
  // RunOperator together.
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 2);
  none->Release();
}

// The cells to simplify: only faces, never an empty list or a null entry; only the chosen faces
// are put on one plane. The canonical mode keeps planes.
TEST_F(KyrTopGeoSimplifyTest, Options_CellsToSimplifyAndCanonicMode) {
  std::vector<KyrVqFace*> faces = SquaresInARow(3);
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrTopGeoSimplifyImpl* op = Make(brep_.BodyItf());
  struct Refused {
    const char* name;
    KyrListPtrKyrCell list;
  };
  // Both lists start with a valid face, so a size of 0 afterwards shows that the whole list is
  // refused and not just its bad entry.
  KyrListPtrKyrCell withEdge, withNull;
  withEdge.Append(Itf(faces[0]));
  withEdge.Append(Itf(edge));
  withNull.Append(Itf(faces[0]));
  withNull.Append(nullptr);
  for (const Refused& row :
       {Refused{"Empty", {}}, Refused{"WithAnEdge", withEdge}, Refused{"WithNull", withNull}}) {
    const long nulls = KyrOrxnullHooks::Count();
    op->SetCellsToSimplify(row.list);
    // One report for each refused list, whatever the reason.
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1) << row.name;
    EXPECT_EQ(op->GetCellsToSimplify().Size(), 0) << row.name;
  }
  KyrListPtrKyrCell chosen;
  chosen.Append(Itf(faces[0]));
  // Faces 0 and 2 do not touch: sharing a surface does not depend on being neighbours.
  chosen.Append(Itf(faces[2]));
  op->SetCellsToSimplify(chosen);
  EXPECT_EQ(op->GetCellsToSimplify().Size(), 2);
  EXPECT_EQ(op->GetSimplifyOnlyCanonicSurfaces(), 0);
  op->SetSimplifyOnlyCanonicSurfaces();
  EXPECT_EQ(op->GetSimplifyOnlyCanonicSurfaces(), 1);
  KyrSurface* middle = faces[1]->GetSurface();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(faces[0]->GetSurface(), faces[2]->GetSurface());
  EXPECT_EQ(faces[1]->GetSurface(), middle);
  // Only the chosen faces are counted. All three squares would give 3 pairs before the run, and
  // the plane of the middle face, still identical to the shared one, would leave a pair after it.
  EXPECT_EQ(op->GetPairsBefore(), 1);
  EXPECT_EQ(op->GetPairsAfter(), 0);
  op->Release();
}

// The input record read back: the same body, cells and canonical mode; a record of version 1
// loads without the mode; versions 0 and 3 are refused.
TEST_F(KyrTopGeoSimplifyTest, InputRecord_RoundTripAndVersions) {
  std::vector<KyrVqFace*> faces = SquaresInARow(2);
  {
    KyrTopGeoSimplifyImpl* op = Make(brep_.BodyItf());
    KyrListPtrKyrCell chosen;
    chosen.Append(Itf(faces[1]));
    op->SetCellsToSimplify(chosen);
    op->SetSimplifyOnlyCanonicSurfaces();
    const std::vector<uint8_t> bytes = RecordInput(op);
    // The recording operator is gone before the load, so whatever the new one holds comes from the
    // record.
    op->Release();
    KyrExtOrxReplay replay;
    KyrTopGeoSimplifyImpl* back = Load(bytes, replay);
    ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
    ASSERT_NE(back->GetBody(), nullptr);
    EXPECT_EQ(TagOf(back->GetBody()), TagOf(brep_.BodyItf()));
    ASSERT_EQ(back->GetCellsToSimplify().Size(), 1);
    // The list is indexed from 1, so this is its single entry. Tags are compared rather than
    // pointers, so the loaded cell need not be the same object.
    EXPECT_EQ(TagOf(back->GetCellsToSimplify()[1]), TagOf(Itf(faces[1])));
    EXPECT_EQ(back->GetSimplifyOnlyCanonicSurfaces(), 1);
    back->Release();
    replay.Close();
  }
  for (short version : {1, 0, 3}) {
    SCOPED_TRACE(version);
    KyrTopGeoSimplifyImpl* op = Make(brep_.BodyItf());
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    // The qualified call writes the base class's part alone and bypasses the operator's own
    // WriteInput, so that the block after it can be written by hand with any version number.
    op->KyrTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(version, "iVersion");
    out.CloseWriteStreamHeader();
    op->Release();
    KyrExtOrxReplay replay;
    // Taken after the record is written, so that a report counted below comes from the load.
    const long nulls = KyrOrxnullHooks::Count();
    KyrTopGeoSimplifyImpl* back = Load(out.EndWrite(), replay);
    if (version == 1) {
      ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
      EXPECT_EQ(back->GetSimplifyOnlyCanonicSurfaces(), 0);
      EXPECT_EQ(back->GetCellsToSimplify().Size(), 0);
      back->Release();
    } else {
      EXPECT_EQ(back, nullptr);
      EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
    }
    replay.Close();
  }
}

// The output record of a run read back gives the expected counts, which validate the run; other
// counts fail the validation with a line per difference.
TEST_F(KyrTopGeoSimplifyTest, OutputRecord_CountsReadBackAndValidated) {
  SquaresInARow(2);
  KyrTopGeoSimplifyImpl* op = Make(brep_.BodyItf());
  ASSERT_EQ(op->Run(), 0);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteTopOutput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  {
    KyrOrxStream in;
    in.BeginRead(bytes);
    // Reading has two results: a journal the caller must delete, and the expected counts, which
    // stay in the operator for the validations that follow.
    KyrTopCheckJournal* reference = op->ReadTopOutput(in);
    EXPECT_NE(reference, nullptr);
    EXPECT_EQ(op->GetExpectedBefore(), 1);
    EXPECT_EQ(op->GetExpectedAfter(), 0);
    KyrOrxOutput validation;
    EXPECT_TRUE(op->ValidateTopOutput(reference, validation)) << validation.GetText();
    EXPECT_NE(validation.GetText().find(" Number of common surfaces before : 1\n"),
              std::string::npos)
        << validation.GetText();
    delete reference;
  }
  KyrOrxOutput text;
  EXPECT_TRUE(op->ValidateCounts(text, true));
  EXPECT_NE(text.GetText().find(" Validation of reference parameters : OK "), std::string::npos);
  // The counts still match here, so the refusal comes from the second argument alone.
  EXPECT_FALSE(op->ValidateCounts(text, false));  // the base's answer counts

  // A record of other counts, and one of another version (nothing read).
  auto record = [](short version, int before, int after) {
    // Version, count before and count after, in this order, make up the whole block.
    KyrOrxStream stream;
    stream.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    stream.OpenWriteStreamHeader(1);
    stream.WriteShort(version, "iVersion");
    stream.WriteLong(before, "NbSurfacesBefore");
    stream.WriteLong(after, "NbSurfacesAfter");
    stream.CloseWriteStreamHeader();
    return stream.EndWrite();
  };
  {
    const std::vector<uint8_t> other = record(1, 4, 2);
    KyrOrxStream in;
    in.BeginRead(other);
    KyrOrxOutput failed;
    // ValidateOutput reads the record itself, and its 4 and 2 replace the expected 1 and 0. The
    // run really gave 1 and 0, so both counts differ and each gets its own line.
    EXPECT_FALSE(op->ValidateOutput(in, failed, 0));
    EXPECT_NE(failed.GetText().find(
                  " ** Error ** , bad number of common surfaces before , nb : 1 instead of 4 "
                  "expected "),
              std::string::npos)
        << failed.GetText();
    EXPECT_NE(failed.GetText().find(
                  " ** Error ** , bad number of common surfaces after , nb : 0 instead of 2 "),
              std::string::npos);
  }
  {
    // The 7s differ from the counts already held, so reading them by mistake would show: the
    // expected count before must still be 4.
    const std::vector<uint8_t> newer = record(2, 7, 7);
    KyrOrxStream in;
    in.BeginRead(newer);
    EXPECT_FALSE(op->ReadRecordedOutput(in));
    EXPECT_EQ(op->GetExpectedBefore(), 4);
  }
  // The dumps.
  KyrOrxOutput dump;
  op->DumpCounts(dump);
  // The expected counts are those left by the record of 4 and 2, while DumpCounts prints the 1 of
  // the real run.
  op->DumpExpected(dump);
  EXPECT_NE(dump.GetText().find(" Number of identical pair of surfaces before    : 1\n"),
            std::string::npos);
  EXPECT_NE(dump.GetText().find(" Number of identical pair of surfaces expected before : 4\n"),
            std::string::npos);
  op->Release();
}

// The operator is dumped without being run, first with no cells chosen and then with one, which
// switches the last part of the text from the whole body to a list of tags.
TEST_F(KyrTopGeoSimplifyTest, Dump_BodyAndCells) {
  std::vector<KyrVqFace*> faces = SquaresInARow(2);
  KyrTopGeoSimplifyImpl* op = Make(brep_.BodyItf());
  EXPECT_STREQ(op->GetOperatorId(), "TopGeoSimplify");
  KyrOrxOutput whole;
  op->Dump(whole);
  const std::string body =
      " Body to simplify geometrically : " + std::to_string(TagOf(brep_.BodyItf())) + "\n";
  // The lines are searched as one piece, so nothing may come between them, while text before or
  // after is allowed.
  EXPECT_NE(whole.GetText().find("Topological geometric simplification operator\n" + body +
                                 " All the body will be geometrical simplify \n\n"),
            std::string::npos)
      << whole.GetText();
  KyrListPtrKyrCell chosen;
  chosen.Append(Itf(faces[0]));
  op->SetCellsToSimplify(chosen);
  KyrOrxOutput some;
  op->Dump(some);
  EXPECT_NE(some.GetText().find(body + " List of cells to geometrical simplify : \n" +
                                std::to_string(TagOf(Itf(faces[0]))) + "\n\n"),
            std::string::npos)
      << some.GetText();
  op->Release();
}

}  // namespace
