// Round trips through the records of the boolean trim, the relimitation by volume, the lay-down
// of wires, the in-place modification, the lump from shells, the clash and the sewing: the
// operator's own record loaded back gives an operator with the same inputs and options; records
// of older versions load with the defaults of what they lack; and the runs that can be made are
// recorded through a replay, read back, run again and validated against the recorded result.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrLoaderRecordsFixture.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrVqDebugReplay.h"

namespace {

using namespace KyrLoaderRecords;

class KyrLoaderRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    if (loaded_) loaded_->Release();
    replay_.Close();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  // Loads `bytes` with the loader of `identifier`; the operator is released by the fixture.
  template <class Op>
  Op* LoadAs(const char* identifier, const std::vector<uint8_t>& bytes) {
    loaded_ = Load(identifier, bytes, replay_);
    auto* op = dynamic_cast<Op*>(loaded_);
    EXPECT_NE(op, nullptr) << KyrOrxOutput::GetErr().GetText() << KyrOrxOutput::GetOut().GetText();
    return op;
  }
  // The part of a trim dump between its START and END lines.
  static std::string TrimLists(KyrTopOperator* op) {
    KyrOrxOutput out;
    op->Dump(out);
    const std::string& text = out.GetText();
    const std::size_t start = text.find(" BODY1 = ");
    const std::size_t end = text.find(" ---------------- END");
    return start == std::string::npos || end == std::string::npos ? text
                                                                  : text.substr(start, end - start);
  }

  Scene scene_;
  KyrExtOrxReplay replay_;
  KyrOrxOperator* loaded_ = nullptr;
};

// ---- boolean trim ----------------------------------------------------------------------------

// The eight selections come back in order, the integers of each selection after their counts:
// the remove selection takes the first two, the keep selection the third.
TEST_F(KyrLoaderRoundTrip, Trim_SelectionsComeBackInOrder) {
  TrimScene(scene_);
  const std::string recorded = TrimLists(scene_.Op());
  ASSERT_NE(recorded.find(" _CellsForRemoveSelection[2] = 7"), std::string::npos) << recorded;
  auto* op = LoadAs<KyrTopBooleanTrimOrx>("KyrTopBooleanTrimOrx", scene_.Record());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(TrimLists(op), recorded);
  EXPECT_EQ(op->GetBodyMode(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A record of version 1 reads alike; empty selections load as eight empty lists (the dump, which
// refuses a missing list, lists nothing); a record with one copied body loads with a null second
// body.
TEST_F(KyrLoaderRoundTrip, Trim_Version1EmptySelectionsAndOneBody) {
  TrimScene(scene_);
  auto* trim = static_cast<KyrTopBooleanTrimOrx*>(scene_.Op());
  const std::vector<uint8_t> bytes = scene_.CommonThen([&](KyrOrxStream& out) {
    out.GetImpl()->OpenFactoryForWrite(&scene_.Factory(), 1);
    out.WriteShort(1, "iVersion");
    KyrListPtrKyrIOrxObject none;
    for (int l = 0; l < 6; ++l) out.GetImpl()->WriteListOfLinkedObjects(none, "", 0);
    out.WriteLong(0, "");
    out.WriteLong(0, "");
    out.GetImpl()->CloseFactoryForWrite();
  });
  (void)trim;
  auto* op = LoadAs<KyrTopBooleanTrimOrx>("KyrTopBooleanTrimOrx", bytes);
  ASSERT_NE(op, nullptr);
  const std::string lists = TrimLists(op);
  EXPECT_EQ(lists.find("_Cells"), std::string::npos) << lists;
}

// ---- relimitation by volume ------------------------------------------------------------------

TEST_F(KyrLoaderRoundTrip, Relimit_OptionsAndBodiesComeBack) {
  RelimitScene(scene_);
  auto* op = LoadAs<KyrTopRelimitByVolumeImpl>("KyrTopRelimitByVolume", scene_.Record());
  ASSERT_NE(op, nullptr);
  KyrTopRelimitByVolumeOrx* ext = op->Ext();
  EXPECT_EQ(TagOf(ext->GetBodyToRelimit()), TagOf(Itf(scene_.first)));
  EXPECT_EQ(TagOf(ext->GetSolidBody()), TagOf(Itf(scene_.second)));
  EXPECT_TRUE(ext->GetCheckJournal());
  EXPECT_EQ(ext->GetSelectionType(), 13);
  EXPECT_TRUE(ext->GetComputationOfBoundary());
  EXPECT_TRUE(ext->IsBoundaryWanted());
  EXPECT_FALSE(ext->GetOneRunOnly());
  EXPECT_EQ(ext->GetJournalMode(), 1);
  EXPECT_EQ(ext->GetContextForFastRun(), nullptr);
  EXPECT_TRUE(op->IsFullyDefinedForInputAndOutputObjects());
}

// The old forms store the selection type as read, without the range test, the boundary flags or
// a journal mode; the current form turns the boundary computation on from type 8 and refuses a
// type beyond 15 with the engine's internal error.
TEST_F(KyrLoaderRoundTrip, Relimit_OldAndCurrentFormsOfTheSelection) {
  RelimitScene(scene_);
  struct Case {
    const char* what;
    short version;
    int32_t type;
    bool raises;
    bool boundary, wanted;
    int journalMode;
  } cases[] = {
      {"version 2, type 9 as read", 2, 9, false, false, false, 0},
      {"version 1, type 20 as read", 1, 20, false, false, false, 0},
      {"version 3, type 9", 3, 9, false, true, false, 1},
      {"version 3, type 12", 3, 12, false, true, true, 1},
      {"version 3, type 16", 3, 16, true, false, false, 0},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = scene_.CommonThen([&](KyrOrxStream& out) {
      out.OpenWriteStreamHeader(1);
      out.WriteShort(c.version);
      if (c.version == 3) out.WriteShort(2);
      out.WriteBoolean(false);
      out.WriteLong(c.type);
      if (c.version >= 2) out.WriteBoolean(true);
      if (c.version == 3) out.WriteLong(1);
      out.CloseWriteStreamHeader();
    });
    KyrExtOrxReplay replay;
    KyrOrxOperator* loaded = nullptr;
    bool raised = false;
    try {
      loaded = Load("KyrTopRelimitByVolume", bytes, replay);
    } catch (const KyrError&) {
      raised = true;
    }
    EXPECT_EQ(raised, c.raises) << c.what;
    if (!c.raises) {
      auto* op = dynamic_cast<KyrTopRelimitByVolumeImpl*>(loaded);
      ASSERT_NE(op, nullptr) << c.what;
      KyrTopRelimitByVolumeOrx* ext = op->Ext();
      EXPECT_EQ(ext->GetSelectionType(), c.type) << c.what;
      EXPECT_EQ(ext->GetComputationOfBoundary(), c.boundary) << c.what;
      EXPECT_EQ(ext->IsBoundaryWanted(), c.wanted) << c.what;
      EXPECT_EQ(ext->GetJournalMode(), c.journalMode) << c.what;
      EXPECT_EQ(ext->GetOneRunOnly(), c.version >= 2) << c.what;
    }
    if (loaded) loaded->Release();
    replay.Close();
  }
}

// ---- lay-down of wires -----------------------------------------------------------------------

TEST_F(KyrLoaderRoundTrip, LayDown_OptionsAndInputsComeBack) {
  LayDownScene(scene_);
  auto* recorded = static_cast<KyrTopLayDownWiresOnShellOrx*>(scene_.Op());
  auto* op = LoadAs<KyrTopLayDownWiresOnShellOrx>("TopLayDownWiresOnShell", scene_.Record());
  ASSERT_NE(op, nullptr);
  EXPECT_DOUBLE_EQ(op->GetTolerance(), recorded->GetTolerance());
  EXPECT_TRUE(op->GetCheckLayDown());
  EXPECT_TRUE(op->GetSimplificationMode());
  EXPECT_FALSE(op->GetSuppressFlattenedWires());
  EXPECT_EQ(op->GetRemoveArtefacts(), 1);
  EXPECT_EQ(op->GetComputeOrientations(), 1);
  EXPECT_EQ(TagOf(op->GetTargetShell()), TagOf(recorded->GetTargetShell()));
  EXPECT_EQ(op->GetProjectedWire(), nullptr);
  KyrListPtrKyrFace faces, recordedFaces;
  op->GetCoveredFaces(faces);
  recorded->GetCoveredFaces(recordedFaces);
  ASSERT_EQ(faces.Size(), 2);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(TagOf(faces[i]), TagOf(recordedFaces[i])) << i;
}

// The record's counts must add up with its uncopied inputs (shell body, wire body, one target,
// two covered faces): one covered face more or less is refused with the count message.
TEST_F(KyrLoaderRoundTrip, LayDown_CountsThatDoNotMatchTheInputs_Refused) {
  LayDownScene(scene_);
  for (int32_t covered : {1, 3}) {
    KyrOrxOutput::GetOut().ClearText();
    const std::vector<uint8_t> bytes = scene_.CommonThen([&](KyrOrxStream& out) {
      out.OpenWriteStreamHeader(1);
      out.WriteShort(1, "iVersion");
      out.WriteDouble(0.001, "Tolerance");
      for (int k = 0; k < 5; ++k) out.WriteBoolean(false, "");
      out.WriteLong(0, "RemoveArtefacts");
      out.WriteLong(1, "NbTarget");
      out.WriteLong(0, "NbProjected");
      out.WriteLong(covered, "NbCovered");
      out.CloseWriteStreamHeader();
    });
    KyrExtOrxReplay replay;
    KyrOrxOperator* op = Load("TopLayDownWiresOnShell", bytes, replay);
    EXPECT_EQ(op, nullptr) << covered;
    EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                  "OrxReplay Load : Nombre d objets d entree incoherent avec le stockage"),
              std::string::npos)
        << covered;
    if (op) op->Release();
    replay.Close();
  }
}

// ---- in-place modification -------------------------------------------------------------------

TEST_F(KyrLoaderRoundTrip, Modify_BodyTypeAndExternalObjectsComeBack) {
  ModifyScene(scene_);
  auto* recorded = static_cast<KyrVqTopModify*>(scene_.Op());
  auto* op = LoadAs<KyrVqTopModify>("TopModify", scene_.Record());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(TagOf(op->GetInsideBody()), TagOf(Itf(scene_.first)));
  EXPECT_EQ(op->GetVertexMapType(), 2u);
  ASSERT_EQ(op->GetExternalBodies().Size(), 1);
  EXPECT_EQ(TagOf(op->GetExternalBodies()[1]), TagOf(Itf(scene_.second)));
  ASSERT_EQ(op->GetExternalTopologies().Size(), 1);
  EXPECT_EQ(TagOf(op->GetExternalTopologies()[1]), TagOf(recorded->GetExternalTopologies()[1]));
  KyrOrxOutput dump;
  op->Dump(dump);
  EXPECT_NE(dump.GetText().find(" inputCopyBody : "), std::string::npos);
}

// ---- lump from shells ------------------------------------------------------------------------

// The lump's loader reports a version other than 1 and goes on.
TEST_F(KyrLoaderRoundTrip, Lump_BodyComesBackAndAnOtherVersionIsOnlyReported) {
  LumpScene(scene_);
  auto* op = LoadAs<KyrTopLumpFromShells>("TopLumpFromShells", scene_.Record());
  ASSERT_NE(op, nullptr);
  auto* ext = dynamic_cast<KyrTopLumpFromShellsExt*>(op->GetTopExtensible(false));
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(TagOf(ext->GetShellsBody()), TagOf(Itf(scene_.first)));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  const std::vector<uint8_t> bytes = scene_.CommonThen([](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(2, "");
    out.CloseWriteStreamHeader();
  });
  KyrExtOrxReplay replay;
  KyrOrxOperator* other = Load("TopLumpFromShells", bytes, replay);
  EXPECT_NE(other, nullptr);
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("OrxReplay Load TopLumpFromShells"),
            std::string::npos);
  if (other) other->Release();
  replay.Close();
}

// ---- clash ----------------------------------------------------------------------------------

// The options come back; a record of version 1 carries none and loads with the test-only flag off
// and the volume inclusion on, one of version 2 with the recorded flag and the inclusion on.
TEST_F(KyrLoaderRoundTrip, Clash_OptionsByVersion) {
  ClashScene(scene_);
  struct Case {
    short version;
    bool testOnly;
    unsigned char mode;
  } cases[] = {{3, true, 0}, {2, true, 1}, {1, false, 1}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes =
        c.version == 3 ? scene_.Record() : scene_.CommonThen([&](KyrOrxStream& out) {
          out.OpenWriteStreamHeader(1);
          out.WriteShort(c.version, "iVersion");
          if (c.version >= 2) out.WriteBoolean(true, "");
          out.CloseWriteStreamHeader();
        });
    KyrExtOrxReplay replay;
    auto* op = dynamic_cast<KyrTopClashOperatorImpl*>(Load("KyrTopClash", bytes, replay));
    ASSERT_NE(op, nullptr) << c.version;
    EXPECT_EQ(op->Extension().GetTestOnly(), c.testOnly) << c.version;
    EXPECT_EQ(op->Extension().GetClashMode(), c.mode) << c.version;
    EXPECT_EQ(TagOf(op->Extension().GetFirstBody()), TagOf(Itf(scene_.first)));
    EXPECT_EQ(TagOf(op->Extension().GetSecondBody()), TagOf(Itf(scene_.second)));
    op->Release();
    replay.Close();
  }
}

// A clash in only-diagnostic mode is valid when its answer is the recorded one, whatever the
// bodies; another answer (recorded before the run made one) is not valid, and nothing is written.
TEST_F(KyrLoaderRoundTrip, Clash_OnlyDiagnosticValidatesTheAnswerAlone) {
  ClashScene(scene_);
  auto* recorded = static_cast<KyrTopClashOperatorImpl*>(scene_.Op());
  auto* op = LoadAs<KyrTopClashOperatorImpl>("KyrTopClash", scene_.Record());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  ASSERT_TRUE(op->GetClashAnswer()) << "the boxes overlap";
  for (const bool recordedClash : {false, true}) {
    SCOPED_TRACE(recordedClash);
    KyrOrxStream out;
    Begin(out);
    if (recordedClash) {
      EXPECT_EQ(RunStopOf([&] { recorded->Run(); }), "");
    }
    recorded->WriteTopOutput(out);
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    KyrTopCheckJournal* reference = op->ReadTopOutput(in);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(op->GetReferenceAnswer(), recordedClash);
    KyrOrxOutput text;
    EXPECT_EQ(op->ValidateTopOutput(reference, text), recordedClash);
    EXPECT_EQ(text.GetText(), "");
    reference->Release();
  }
}

// ---- sewing ---------------------------------------------------------------------------------

TEST_F(KyrLoaderRoundTrip, Sew_OptionsAndMappingsComeBack) {
  SewScene(scene_);
  auto* recorded = static_cast<KyrTopSewSkinImpl*>(scene_.Op())->Extension();
  auto* op = LoadAs<KyrTopSewSkinImpl>("TopSewSkin", scene_.Record());
  ASSERT_NE(op, nullptr);
  KyrTopSewSkinOrx* ext = op->Extension();
  EXPECT_EQ(TagOf(Itf(ext->GetTrimmingBody())), TagOf(Itf(scene_.first)));
  EXPECT_EQ(TagOf(Itf(ext->GetSurfacicBody())), TagOf(Itf(scene_.second)));
  EXPECT_TRUE(ext->GetCheckJournal());
  EXPECT_FALSE(ext->GetSelectionSide());
  EXPECT_EQ(ext->GetSimplification(), recorded->GetSimplification());
  EXPECT_EQ(ext->GetDisableGeometricProjection(), 1);
  EXPECT_EQ(ext->GetLogDeletionOnImmersedEdges(), 1);
  EXPECT_DOUBLE_EQ(ext->GetTolerance(), 0.002);
  EXPECT_TRUE(ext->GetLiveMode());
  ASSERT_EQ(ext->GetMappedEdges().Size(), 1);
  EXPECT_EQ(TagOf(ext->GetMappedEdges()[1]), TagOf(recorded->GetMappedEdges()[1]));
  EXPECT_EQ(TagOf(ext->GetMappingTargets()[1]), TagOf(recorded->GetMappingTargets()[1]));
}

// Each field is read and applied from the version that introduced it: below 2 the projection
// switch and the logging keep their defaults, below 3 the tolerance and the mappings, below 4
// the live mode (the operator's own default, off, stays).
TEST_F(KyrLoaderRoundTrip, Sew_OlderVersionsKeepTheDefaultsOfWhatTheyLack) {
  SewScene(scene_);
  for (short version = 1; version <= 4; ++version) {
    const std::vector<uint8_t> bytes = scene_.CommonThen([&](KyrOrxStream& out) {
      out.OpenWriteStreamHeader(1);
      out.WriteShort(version, "iVersion");
      out.WriteBoolean(true, "CheckJournal");
      out.WriteBoolean(false, "SelectionSide");
      out.WriteBoolean(false, "SimplificationMode");
      if (version >= 2) {
        out.WriteBoolean(true, "NoGeometricProjection");
        out.WriteBoolean(true, "LogDeletionOnImmersedEdges");
      }
      if (version >= 3) {
        out.WriteDouble(0.003, "Tolerance");
        out.WriteLong(0, "NumberOfMappings");
      }
      if (version >= 4) out.WriteBoolean(true, "LiveMode");
      out.CloseWriteStreamHeader();
    });
    KyrExtOrxReplay replay;
    auto* op = dynamic_cast<KyrTopSewSkinImpl*>(Load("TopSewSkin", bytes, replay));
    ASSERT_NE(op, nullptr) << version;
    KyrTopSewSkinOrx* ext = op->Extension();
    EXPECT_TRUE(ext->GetCheckJournal()) << version;
    EXPECT_EQ(ext->GetDisableGeometricProjection() == 1, version >= 2) << version;
    EXPECT_EQ(ext->GetLogDeletionOnImmersedEdges() == 1, version >= 2) << version;
    EXPECT_EQ(ext->GetTolerance() == 0.003, version >= 3) << version;
    EXPECT_EQ(ext->GetLiveMode(), version >= 4) << version;
    op->Release();
    replay.Close();
  }
}

// "NoGeometricProjection" FALSE leaves the projection switch as the operator made it (-1): the
// loader only ever switches the projection off.
TEST_F(KyrLoaderRoundTrip, Sew_ProjectionFalse_LeavesTheSwitchUntouched) {
  SewScene(scene_);
  const std::vector<uint8_t> bytes = scene_.CommonThen([](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(4, "iVersion");
    for (int k = 0; k < 3; ++k) out.WriteBoolean(false, "");
    out.WriteBoolean(false, "NoGeometricProjection");
    out.WriteBoolean(false, "LogDeletionOnImmersedEdges");
    out.WriteDouble(0.003, "Tolerance");
    out.WriteLong(0, "NumberOfMappings");
    out.WriteBoolean(false, "LiveMode");
    out.CloseWriteStreamHeader();
  });
  auto* op = LoadAs<KyrTopSewSkinImpl>("TopSewSkin", bytes);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Extension()->GetDisableGeometricProjection(), -1);
  EXPECT_DOUBLE_EQ(op->Extension()->GetTolerance(), 0.003);
}

// A mapping count beyond what the record holds is the stream's error, before anything is made.
TEST_F(KyrLoaderRoundTrip, Sew_MappingCountBeyondTheRecord_RaisesTheStreamError) {
  SewScene(scene_);
  const std::vector<uint8_t> bytes = scene_.CommonThen([](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(3, "iVersion");
    for (int k = 0; k < 5; ++k) out.WriteBoolean(false, "");
    out.WriteDouble(0.001, "Tolerance");
    out.WriteLong(1 << 28, "NumberOfMappings");
    out.CloseWriteStreamHeader();
  });
  KyrExtOrxReplay replay;
  EXPECT_THROW(Load("TopSewSkin", bytes, replay), KyrError);
  replay.Close();
}

// A sewing operator whose tolerance was never set dumps no tolerance line; one that has it does.
TEST_F(KyrLoaderRoundTrip, Sew_DumpWritesTheToleranceOnlyWhenSet) {
  SewScene(scene_);
  KyrOrxOutput withTolerance;
  scene_.Op()->Dump(withTolerance);
  EXPECT_NE(withTolerance.GetText().find("    Operator->SetTolerance(0.002);"), std::string::npos)
      << withTolerance.GetText();
  EXPECT_NE(withTolerance.GetText().find("    Operator->SetSimplificationMode(FALSE);"),
            std::string::npos);
  Scene other;
  SewScene(other, false);
  KyrOrxOutput without;
  other.Op()->Dump(without);
  EXPECT_EQ(without.GetText().find("SetTolerance"), std::string::npos) << without.GetText();
}

// ---- edge propagation ------------------------------------------------------------------------

// The body, the edge, the reference face with its side and the options come back; a version-1
// record carries no side and loads the reference face with side 1.
TEST_F(KyrLoaderRoundTrip, EdgePropagation_InputsAndOptionsComeBack) {
  EdgePropagationScene(scene_);
  auto* recorded = static_cast<KyrTopEdgePropagationCx3*>(scene_.Op());
  auto* op = LoadAs<KyrTopEdgePropagationCx3>("TopEdgePropagation", scene_.Record());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(TagOf(op->GetInputBody()), TagOf(Itf(scene_.first)));
  EXPECT_EQ(TagOf(op->GetStartEdge()), TagOf(recorded->GetStartEdge()));
  EXPECT_EQ(TagOf(op->GetReferenceFace()), TagOf(recorded->GetReferenceFace()));
  EXPECT_EQ(op->GetReferenceOrientation(), -1);
  EXPECT_EQ(op->GetContinuity(), 1);
  EXPECT_EQ(op->GetBoundaryMode(), 0);
  for (int kind = 0; kind < 3; ++kind)
    EXPECT_DOUBLE_EQ(op->GetToleranceOf(kind), recorded->GetToleranceOf(kind)) << kind;

  const std::vector<uint8_t> bytes = scene_.CommonThen([](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(1, "iVersion");
    out.WriteShort(0, "BoundaryMode");
    out.WriteShort(0, "Continuity");
    out.WriteDouble(0.002, "PointTolerance");
    out.WriteDouble(0.02, "TangentTolerance");
    out.WriteDouble(0.9, "CurvatureTolerance");
    out.WriteShort(1, "ReferenceFaceHasBeenDefined");
    out.CloseWriteStreamHeader();
  });
  KyrExtOrxReplay replay;
  auto* old = dynamic_cast<KyrTopEdgePropagationCx3*>(Load("TopEdgePropagation", bytes, replay));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(TagOf(old->GetReferenceFace()), TagOf(recorded->GetReferenceFace()));
  EXPECT_EQ(old->GetReferenceOrientation(), 1);
  old->Release();
  replay.Close();
}

namespace {
// A scenario scale manager at ratio 2 that makes no scaled factory: every object is its own image.
class KyrDoubledScaleManager : public KyrOrxNoxScaleManager {
 public:
  double GetScaleRatio() const override { return 2.0; }
};
}  // namespace

// The loader reads through the scenario's scale manager and hands it to the operator: the point
// tolerance, a length, follows the manager's ratio; the tangency and curvature tolerances do not.
TEST_F(KyrLoaderRoundTrip, EdgePropagation_PointToleranceFollowsTheScenarioScale) {
  EdgePropagationScene(scene_);
  auto* recorded = static_cast<KyrTopEdgePropagationCx3*>(scene_.Op());
  KyrOrxNoxScaleManagerHooks::SetCreation([]() -> KyrOrxNoxScaleManager* {
    return new KyrDoubledScaleManager();
  });
  auto* op = LoadAs<KyrTopEdgePropagationCx3>("TopEdgePropagation", scene_.Record());
  KyrOrxNoxScaleManagerHooks::SetCreation(nullptr);
  ASSERT_NE(op, nullptr);
  EXPECT_DOUBLE_EQ(op->GetToleranceOf(0), 2.0 * recorded->GetToleranceOf(0));
  EXPECT_DOUBLE_EQ(op->GetToleranceOf(1), recorded->GetToleranceOf(1));
  EXPECT_DOUBLE_EQ(op->GetToleranceOf(2), recorded->GetToleranceOf(2));
  ASSERT_NE(op->GetTopExtensible(false), nullptr);
  EXPECT_NE(dynamic_cast<KyrDoubledScaleManager*>(
                op->GetTopExtensible(false)->GetOrxNoxScaleManager()),
            nullptr);
  EXPECT_EQ(TagOf(op->GetStartEdge()), TagOf(recorded->GetStartEdge()));
}

// ---- point against a volume ------------------------------------------------------------------

// The point, the mode and the inputs come back: the volume in the volume modes, the faces in
// order in the face modes, with the recorded orientation for each.
TEST_F(KyrLoaderRoundTrip, PositionPtVol_PointModeAndInputsComeBack) {
  for (bool faces : {false, true}) {
    Scene scene;
    PositionScene(scene, faces);
    auto* recorded = static_cast<KyrPositionPtVolOperatorImpl*>(scene.Op());
    KyrExtOrxReplay replay;
    auto* op = dynamic_cast<KyrPositionPtVolOperatorImpl*>(
        Load("PositionPtVolOperator", scene.Record(), replay));
    ASSERT_NE(op, nullptr) << faces << KyrOrxOutput::GetErr().GetText();
    EXPECT_EQ(op->GetMode(), faces ? 4 : 1);
    EXPECT_EQ(op->GetPoint().GetX(), 0.5);
    EXPECT_EQ(op->GetPoint().GetY(), 0.25);
    EXPECT_EQ(op->GetPoint().GetZ(), 0.75);
    KyrListPtrKyrFace loadedFaces, recordedFaces;
    op->GetFaces(loadedFaces);
    recorded->GetFaces(recordedFaces);
    ASSERT_EQ(loadedFaces.Size(), recordedFaces.Size());
    for (int i = 1; i <= loadedFaces.Size(); ++i)
      EXPECT_EQ(TagOf(loadedFaces[i]), TagOf(recordedFaces[i])) << i;
    if (faces) {
      ASSERT_NE(op->GetOrientations(), nullptr);
      for (int i = 0; i < op->GetFaceCount(); ++i) EXPECT_EQ(op->GetOrientations()[i], -1) << i;
    } else {
      EXPECT_EQ(TagOf(op->GetVolume()), TagOf(recorded->GetVolume()));
    }
    op->Release();
    replay.Close();
  }
}

// A record of kind 2 with three faces carries one orientation; the faces are the first three
// copied inputs, in their order.
TEST_F(KyrLoaderRoundTrip, PositionPtVol_KindTwoWithThreeFacesTakesTheFirstThreeInputs) {
  PositionScene(scene_, true);
  const std::vector<uint8_t> bytes = scene_.CommonThen([](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(1, "iVersion");
    out.WriteDouble(0.5, "");
    out.WriteDouble(0.25, "");
    out.WriteDouble(0.75, "");
    out.WriteShort(2, "");
    out.WriteLong(3, "");
    out.WriteShort(1, "");
    out.CloseWriteStreamHeader();
  });
  auto* op = LoadAs<KyrPositionPtVolOperatorImpl>("PositionPtVolOperator", bytes);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetMode(), 2);
  ASSERT_EQ(op->GetFaceCount(), 3);
  KyrListPtrKyrFace faces;
  op->GetFaces(faces);
  ASSERT_EQ(faces.Size(), 3);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(TagOf(faces[i]), TagOf(scene_.solid.faces[i - 1]->GetInterface())) << i;
  ASSERT_NE(op->GetOrientations(), nullptr);
  EXPECT_EQ(op->GetOrientations()[0], 1);
}

// A face count beyond the record's inputs is refused; a mode outside 1..4 gives null.
TEST_F(KyrLoaderRoundTrip, PositionPtVol_CountBeyondTheInputsAndUnknownMode_GiveNothing) {
  PositionScene(scene_, true);
  struct Case {
    short mode;
    int32_t count;
  } cases[] = {{4, 7}, {5, 0}, {0, 0}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = scene_.CommonThen([&](KyrOrxStream& out) {
      out.OpenWriteStreamHeader(1);
      out.WriteShort(1, "iVersion");
      for (int k = 0; k < 3; ++k) out.WriteDouble(0.5, "");
      out.WriteShort(c.mode, "");
      if (c.mode == 2 || c.mode == 4) {
        out.WriteLong(c.count, "");
        out.WriteShort(1, "");
      }
      out.CloseWriteStreamHeader();
    });
    KyrExtOrxReplay replay;
    KyrOrxOperator* op = Load("PositionPtVolOperator", bytes, replay);
    EXPECT_EQ(op, nullptr) << c.mode << " " << c.count;
    if (op) op->Release();
    replay.Close();
  }
}

// The own block of an edge-propagation output carries the codes from version 3 and the values
// from version 4: a version-3 reference is compared by its codes only, a version-4 one by its
// values too (here values the run did not give).
TEST_F(KyrLoaderRoundTrip, EdgePropagation_Version3OutputComparesTheCodesOnly) {
  EdgePropagationScene(scene_);
  ASSERT_EQ(scene_.Op()->Run(), 0);
  auto* op = static_cast<KyrTopEdgePropagationCx3*>(scene_.Op());
  int start = 0, end = 0;
  double startValue = 0.0, endValue = 0.0;
  op->GetDiagnosis(start, end, &startValue, &endValue);
  struct Row {
    short version;
    bool valid;
    const char* line;  // a line the validation writes
    const char* absent;
  } rows[] = {{3, true, " Valid end diagnosis \n", "diagnosis value"},
              {4, false, " Invalid start diagnosis value \n", " Invalid end diagnosis \n"}};
  for (const Row& row : rows) {
    KyrOrxStream out;
    Begin(out);
    op->KyrTopOperator::WriteTopOutput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(row.version, "iVersion");
    out.WriteShort(static_cast<short>(start), "StartDiagnosis");
    out.WriteShort(static_cast<short>(end), "EndDiagnosis");
    if (row.version >= 4) {
      out.WriteDouble(2.0 * startValue + 1.0, "StartDiagnosisValue");
      out.WriteDouble(endValue, "EndDiagnosisValue");
    }
    out.CloseWriteStreamHeader();
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    KyrTopCheckJournal* reference = op->ReadTopOutput(in);
    KyrOrxOutput validation;
    EXPECT_EQ(op->ValidateTopOutput(reference, validation), row.valid) << row.version;
    const std::string& text = validation.GetText();
    EXPECT_NE(text.find(row.line), std::string::npos) << row.version << text;
    EXPECT_EQ(text.find(row.absent), std::string::npos) << row.version << text;
    if (reference) reference->Release();
  }
}

// ---- face propagation ------------------------------------------------------------------------

template <class List>
std::vector<int> Tags(const List& list) {
  std::vector<int> tags;
  for (int i = 1; i <= list.Size(); ++i) tags.push_back(TagOf(list[i]));
  return tags;
}

// Every group of inputs comes back in its order, and every option.
TEST_F(KyrLoaderRoundTrip, PropagationFace_GroupsAndOptionsComeBack) {
  PropagationScene(scene_, true);
  auto* recorded = static_cast<KyrTopPropagationFaceOrx*>(scene_.Op());
  auto* op = LoadAs<KyrTopPropagationFaceOrx>("TopPropagationFace", scene_.Record());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(TagOf(op->GetInputBody()), TagOf(Itf(scene_.first)));
  EXPECT_EQ(Tags(op->GetStartFaces()), Tags(recorded->GetStartFaces()));
  EXPECT_EQ(Tags(op->GetStoppingFaces()), Tags(recorded->GetStoppingFaces()));
  EXPECT_EQ(Tags(op->GetStoppingEdges()), Tags(recorded->GetStoppingEdges()));
  KyrListPtrKyrFace allowed, recordedAllowed;
  op->GetAllowedFaces(allowed);
  recorded->GetAllowedFaces(recordedAllowed);
  EXPECT_EQ(Tags(allowed), Tags(recordedAllowed));
  ASSERT_EQ(op->GetChoices().Size(), 1);
  EXPECT_EQ(op->GetChoices()[1], 1);
  EXPECT_EQ(op->GetComplementaryMode(), 1);
  EXPECT_EQ(op->GetSharpConvexity(), 1);
  EXPECT_EQ(op->GetCellManifoldCreationRule(), 1);
  EXPECT_EQ(op->GetStoppedByImprintEdge(), 1);
}

// A version-1 record takes all of B after the body as start faces; groups asking for more
// inputs than the record holds are refused.
TEST_F(KyrLoaderRoundTrip, PropagationFace_Version1AndGroupsBeyondTheInputs) {
  PropagationScene(scene_, false);
  struct Case {
    short version;
    int32_t initial;
    bool loads;
  } cases[] = {{1, 0, true}, {2, 1, true}, {2, 2, false}, {2, -1, false}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = scene_.CommonThen([&](KyrOrxStream& out) {
      out.OpenWriteStreamHeader(1);
      out.WriteShort(c.version, "iVersion");
      out.WriteShort(0, "ComplMode");
      out.WriteShort(0, "ChoicesOfPropationHaveBeenDefined");
      if (c.version >= 2) {
        out.WriteLong(c.initial, "NbInitialFaces");
        out.WriteLong(0, "PropagateOnSharpEdgesUsingConvexity");
        out.WriteLong(0, "NbStoppingFaces");
      }
      out.CloseWriteStreamHeader();
    });
    KyrExtOrxReplay replay;
    auto* op = dynamic_cast<KyrTopPropagationFaceOrx*>(Load("TopPropagationFace", bytes, replay));
    EXPECT_EQ(op != nullptr, c.loads) << c.version << " " << c.initial;
    if (op) {
      EXPECT_EQ(op->GetStartFaces().Size(), 1);
    }
    if (op) op->Release();
    replay.Close();
  }
}

// ---- compatible fusion -----------------------------------------------------------------------

// The bodies and options come back by version: versions 1 and 2 fuse A[1] and A[2] (a null
// second body when A holds one), later ones all of A; the imprint follow-up comes from version
// 4, the suppress mode from 5, the volume journalling from 7; the streamed output form from 6;
// the non-manifold authorisation chooses the creation function.
TEST_F(KyrLoaderRoundTrip, Compatible_OptionsByVersion) {
  CompatibleScene(scene_, true);
  struct Case {
    short version;
    short nonManifold;
    bool imprint, volume, streamed;
    int suppress;
  } cases[] = {{7, 1, true, true, true, 1},    {6, 1, true, false, true, 1},
               {5, 0, true, false, false, 1},  {4, 1, true, false, false, 0},
               {3, 1, false, false, false, 0}, {2, 0, false, false, false, 0}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes =
        c.version == 7 ? scene_.Record() : scene_.CommonThen([&](KyrOrxStream& out) {
          out.OpenWriteStreamHeader(1);
          out.WriteShort(c.version, "iVersion");
          out.WriteShort(c.nonManifold, "NonManifoldAuthorized");
          if (c.version >= 4) out.WriteBoolean(true, "");
          if (c.version >= 5) out.WriteLong(1, "");
          if (c.version >= 7) out.WriteBoolean(true, "");
          out.CloseWriteStreamHeader();
        });
    KyrExtOrxReplay replay;
    auto* op = dynamic_cast<KyrTopCompatibleOrx*>(Load("TopCompatible", bytes, replay));
    ASSERT_NE(op, nullptr) << c.version << KyrOrxOutput::GetErr().GetText();
    EXPECT_EQ(op->GetNonManifoldAuthorized(), c.nonManifold) << c.version;
    EXPECT_EQ(op->GetImprintFollowUpMode(), c.imprint) << c.version;
    EXPECT_EQ(op->GetSuppressMode(), c.suppress) << c.version;
    EXPECT_EQ(op->GetVolumeJournalMode(), c.volume) << c.version;
    EXPECT_EQ(op->GetMultiResultStreamed(), c.streamed) << c.version;
    ASSERT_EQ(op->GetInputBodies().Size(), 2) << c.version;
    EXPECT_EQ(TagOf(op->GetInputBodies()[1]), TagOf(Itf(scene_.first)));
    EXPECT_EQ(TagOf(op->GetInputBodies()[2]), TagOf(Itf(scene_.second)));
    op->Release();
    replay.Close();
  }
}

// "Use_Force_SuppressMode" (read once: in a process of its own) gives a record of version 3,
// which carries no suppress mode, the suppress mode 1.
TEST_F(KyrLoaderRoundTrip, Compatible_ForcedSuppressModeOnAVersionWithoutItDeathTest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("Use_Force_SuppressMode", "1", 1);
        CompatibleScene(scene_, true);
        const std::vector<uint8_t> bytes = scene_.CommonThen([](KyrOrxStream& out) {
          out.OpenWriteStreamHeader(1);
          out.WriteShort(3, "iVersion");
          out.WriteShort(1, "NonManifoldAuthorized");
          out.CloseWriteStreamHeader();
        });
        KyrExtOrxReplay replay;
        auto* op = dynamic_cast<KyrTopCompatibleOrx*>(Load("TopCompatible", bytes, replay));
        const int suppress = op ? op->GetSuppressMode() : -1;
        if (op) op->Release();
        replay.Close();
        std::exit(suppress == 1 ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

// A compatible-fusion record of input version 5, and an output record of the older form
// naming both input bodies of the scene as the reference results.
std::vector<uint8_t> OlderCompatibleInput(Scene& scene) {
  return scene.CommonThen([](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(5, "iVersion");
    out.WriteShort(0, "NonManifoldAuthorized");
    out.WriteBoolean(false, "");
    out.WriteLong(0, "");
    out.CloseWriteStreamHeader();
  });
}
std::vector<uint8_t> OlderCompatibleOutput(Scene& scene) {
  KyrOrxStream out;
  Begin(out);
  scene.Op()->KyrTopOperator::WriteTopOutput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(4, "iVersion");
  out.WriteLong(2, "NbRefBodies");
  KyrListPtrKyrIOrxObject bodies;
  bodies.Append(Itf(scene.first));
  bodies.Append(Itf(scene.second));
  out.GetImpl()->OpenFactoryForWrite(&scene.Factory(), 1);
  out.GetImpl()->WriteListOfLinkedObjects(bodies, "BoolResult", 1);
  out.GetImpl()->CloseFactoryForWrite();
  out.CloseWriteStreamHeader();
  return out.EndWrite();
}

// The reference dump of an older-form output reads the reference bodies and names them.
TEST_F(KyrLoaderRoundTrip, Compatible_ReferenceDumpOfTheOlderForm) {
  CompatibleScene(scene_, false);
  auto* op = LoadAs<KyrTopCompatibleOrx>("TopCompatible", OlderCompatibleInput(scene_));
  ASSERT_NE(op, nullptr);
  KyrOrxStream in;
  in.BeginRead(OlderCompatibleOutput(scene_));
  KyrTopCheckJournal* reference = op->KyrTopOperator::ReadTopOutput(in);
  KyrOrxOutput text;
  op->DumpOutput(in, text, 1);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_NE(text.GetText().find("Number of recorded result bodies : 2\n- ResultBody[0] : B_"),
            std::string::npos)
      << text.GetText();
  EXPECT_NE(text.GetText().find("- ResultBody[1] : B_"), std::string::npos) << text.GetText();
  if (reference) reference->Release();
}

// The reference dump of the streamed form reads the multi-result section and its version block
// whole and names the recorded result bodies, the operator's own output dump first; below
// stream version 1 it reads and writes nothing.
TEST_F(KyrLoaderRoundTrip, Compatible_ReferenceDumpOfTheStreamedForm) {
  CompatibleScene(scene_, false);
  auto* op = LoadAs<KyrTopCompatibleOrx>("TopCompatible", scene_.Record());
  ASSERT_NE(op, nullptr);
  ASSERT_TRUE(op->GetMultiResultStreamed());
  auto* recorded = static_cast<KyrTopCompatibleOrx*>(scene_.Op());
  ASSERT_EQ(recorded->Run(), 0);
  const int results = recorded->GetNumberOfResults();
  ASSERT_GE(results, 1);
  KyrOrxStream out;
  Begin(out);
  recorded->WriteTopOutput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  for (int version : {0, 1}) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrTopCheckJournal* reference = op->KyrTopOperator::ReadTopOutput(in);
    const uint32_t left = in.GetNumberOfBytesToRead();
    KyrOrxOutput text, own;
    op->DumpOutput(in, text, version);
    if (version == 0) {
      EXPECT_EQ(in.GetNumberOfBytesToRead(), left);
      EXPECT_EQ(text.GetText(), "");
    } else {
      op->KyrTopMultiResultStreamed::DumpOutput(own);
      EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
      EXPECT_EQ(op->GetReferenceCount(), results);
      EXPECT_EQ(text.GetText().rfind(own.GetText(), 0), 0u) << text.GetText();
      EXPECT_NE(text.GetText().find("Number of recorded result bodies : " +
                                    std::to_string(results) + "\n- ResultBody[0] : B_"),
                std::string::npos)
          << text.GetText();
    }
    if (reference) reference->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A record of the older output form (input version below 6) reads its reference bodies from
// its own block; its validation maps them to the results by rank: with two references and one
// result it writes the count message and reports the second reference, with tag 0, as not valid.
TEST_F(KyrLoaderRoundTrip, Compatible_OlderOutputFormMapsEachReferenceBody) {
  CompatibleScene(scene_, false);
  auto* op = LoadAs<KyrTopCompatibleOrx>("TopCompatible", OlderCompatibleInput(scene_));
  ASSERT_NE(op, nullptr);
  ASSERT_FALSE(op->GetMultiResultStreamed());
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  ASSERT_EQ(op->GetNumberOfResults(), 1);

  KyrOrxStream in;
  in.BeginRead(OlderCompatibleOutput(scene_));
  KyrTopCheckJournal* reference = op->ReadTopOutput(in);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  ASSERT_EQ(op->GetReferenceCount(), 2);
  KyrOrxOutput text;
  EXPECT_FALSE(op->ValidateTopOutput(reference, text));
  EXPECT_NE(text.GetText().find("Different number of result bodies: 1 results, 2 expected.\n"),
            std::string::npos)
      << text.GetText();
  EXPECT_NE(text.GetText().find("Result body 0 is not valid (Body Mapping).\n"), std::string::npos)
      << text.GetText();
  EXPECT_TRUE(NoOwedMemberMet());
  reference->Release();
}

// ---- points on a face --------------------------------------------------------------------------

// The face, the points and a tolerance of the caller's come back; without one the record carries
// none and the loaded operator keeps its own (the factory's resolution).
TEST_F(KyrLoaderRoundTrip, PointsOnFace_PointsAndToleranceComeBack) {
  for (bool tolerance : {true, false}) {
    Scene scene;
    PointsOnFaceScene(scene, tolerance);
    auto* recorded = static_cast<KyrTopPositionPtFaceOperatorImpl*>(scene.Op())->GetCx3();
    KyrExtOrxReplay replay;
    auto* op = dynamic_cast<KyrTopPositionPtFaceOperatorImpl*>(
        Load("PositionPtFace", scene.Record(), replay));
    ASSERT_NE(op, nullptr) << tolerance << KyrOrxOutput::GetErr().GetText();
    KyrPositionPtFaceOperatorCx3* ext = op->GetCx3();
    EXPECT_EQ(TagOf(ext->GetFace()), TagOf(recorded->GetFace()));
    ASSERT_EQ(ext->GetPointCount(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ext->GetPoints()[i].GetU(), recorded->GetPoints()[i].GetU()) << i;
      EXPECT_EQ(ext->GetPoints()[i].GetV(), recorded->GetPoints()[i].GetV()) << i;
    }
    EXPECT_EQ(ext->HasUserTolerance(), tolerance);
    EXPECT_DOUBLE_EQ(ext->GetTolerance(), tolerance ? 0.002 : replay.GetFactory()->GetResolution());
    op->Release();
    replay.Close();
  }
}

// The validation compares the codes from index 0 and names the first that differs.
TEST_F(KyrLoaderRoundTrip, PointsOnFace_ValidationNamesTheFirstDifferentPoint) {
  PointsOnFaceScene(scene_, false);
  auto* op = static_cast<KyrTopPositionPtFaceOperatorImpl*>(scene_.Op());
  ASSERT_EQ(op->Run(), 0);
  KyrOrxStream out;
  Begin(out);
  op->WriteTopOutput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  {
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrTopCheckJournal* reference = op->ReadTopOutput(in);
    KyrOrxOutput text;
    EXPECT_TRUE(op->ValidateTopOutput(reference, text));
    EXPECT_EQ(text.GetText(), "validate diagnostic\n");
    if (reference) reference->Release();
  }
  const KyrSurParam moved[3] = {KyrSurParam(0.5, 0.5), KyrSurParam(0.25, 0.25),
                                KyrSurParam(0.0, 0.5)};
  op->SetPoints(3, moved);
  ASSERT_EQ(op->Run(), 0);
  KyrOrxOutput text;
  EXPECT_FALSE(op->ValidateTopOutput(nullptr, text));
  EXPECT_EQ(text.GetText(), "Different result in param 1\n");

  // Against the recorded answers, a first point moved outside the face is named by index 0.
  const KyrSurParam firstMoved[3] = {KyrSurParam(2.0, 2.0), KyrSurParam(2.0, 2.0),
                                     KyrSurParam(0.0, 0.5)};
  op->SetPoints(3, firstMoved);
  ASSERT_EQ(op->Run(), 0);
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrTopCheckJournal* reference = op->ReadTopOutput(in);
  KyrOrxOutput first;
  EXPECT_FALSE(op->ValidateTopOutput(reference, first));
  EXPECT_EQ(first.GetText(), "Different result in param 0\n");
  if (reference) reference->Release();
}

// ---- own output sections read back and validated ------------------------------------------------

// The output section of `recorder`'s run, read back by `reader` and validated against the run of
// `reader`: answers the verdict and the validation's text.
bool ValidateAgainst(KyrTopOperator* recorder, KyrTopOperator* reader, std::string& text) {
  KyrOrxStream out;
  Begin(out);
  recorder->WriteTopOutput(out);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrTopCheckJournal* reference = reader->ReadTopOutput(in);
  KyrOrxOutput validation;
  const bool valid = reader->ValidateTopOutput(reference, validation);
  text = validation.GetText();
  if (reference) reference->Release();
  return valid;
}

// The recorded diagnoses of the edge propagation are compared code by code and value by value:
// its own run gives valid lines only; a chain of another continuity, closed where the first
// one broke, is not valid.
TEST_F(KyrLoaderRoundTrip, EdgePropagation_OwnOutputValidatesAndAnotherChainDoesNot) {
  EdgePropagationScene(scene_);
  ASSERT_EQ(scene_.Op()->Run(), 0);
  std::string text;
  EXPECT_TRUE(ValidateAgainst(scene_.Op(), scene_.Op(), text)) << text;
  EXPECT_EQ(text.find(" Invalid"), std::string::npos) << text;
  for (const char* line : {" Valid start diagnosis \n", " Valid end diagnosis \n",
                           " Valid start diagnosis value \n", " Valid end diagnosis value \n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;

  auto* recorded = static_cast<KyrTopEdgePropagationCx3*>(scene_.Op());
  KyrTopData data = scene_.Data();
  std::unique_ptr<KyrTopEdgePropagation> closed(KyrCreateTopEdgePropagation(
      &scene_.Factory(), &data, Itf(scene_.first), recorded->GetStartEdge()));
  closed->SetReferenceFace(recorded->GetReferenceFace(), -1);
  closed->SetContinuity(0);
  ASSERT_EQ(closed->Run(), 0);
  int start = -1, end = -1, referenceStart = -1, referenceEnd = -1;
  closed->GetDiagnosis(start, end);
  static_cast<KyrTopEdgePropagation*>(scene_.Op())->GetDiagnosis(referenceStart, referenceEnd);
  ASSERT_NE(start, referenceStart);
  EXPECT_FALSE(ValidateAgainst(scene_.Op(), closed.get(), text));
  EXPECT_NE(text.find(" Invalid start diagnosis "), std::string::npos) << text;
}

// The recorded diagnoses of the face propagation are compared with their bodies: its own run
// gives valid lines diagnosis by diagnosis; a run with another number of diagnoses is not valid.
// A reference of no diagnosis against an operator of none (neither has run) validates, with no
// count line and no diagnosis line.
TEST_F(KyrLoaderRoundTrip, PropagationFace_NoDiagnosesOnEitherSide_WriteNoDiagnosisLine) {
  PropagationScene(scene_, false);
  std::string text;
  EXPECT_TRUE(ValidateAgainst(scene_.Op(), scene_.Op(), text)) << text;
  EXPECT_EQ(text.find("iagnos"), std::string::npos) << text;
  EXPECT_EQ(text.find("There are"), std::string::npos) << text;
}

TEST_F(KyrLoaderRoundTrip, PropagationFace_OwnOutputValidatesAndOtherDiagnosesDoNot) {
  PropagationScene(scene_, false);
  scene_.Op()->Run();
  std::string text;
  ValidateAgainst(scene_.Op(), scene_.Op(), text);
  EXPECT_EQ(text.find("not valid"), std::string::npos) << text;
  EXPECT_NE(text.find("Diagnosis 1 is valid.\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Diagnosis 2 is valid.\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Body of diagnosis 2 valid.\n"), std::string::npos) << text;

  auto* recorded = static_cast<KyrTopPropagationFaceOrx*>(scene_.Op());
  KyrListPtrKyrFace start;
  start.Append(static_cast<KyrFace*>(scene_.solid.faces[0]->GetInterface()));
  KyrTopData data = scene_.Data();
  std::unique_ptr<KyrTopPropagationFace> other(
      KyrCreatePropagationFace(&scene_.Factory(), &data, recorded->GetInputBody(), &start));
  other->Run();
  EXPECT_FALSE(ValidateAgainst(scene_.Op(), other.get(), text));
  EXPECT_NE(text.find("There are 2 ref diagnoses and "), std::string::npos) << text;
}

// Diagnoses of the same codes whose bodies do not map onto the run's are not valid: each code
// line says valid, each body line says not valid, and the verdict is false.
TEST_F(KyrLoaderRoundTrip, PropagationFace_DiagnosisBodiesThatDoNotMap_AreNotValid) {
  PropagationScene(scene_, false);
  scene_.Op()->Run();
  auto* op = static_cast<KyrTopPropagationFaceOrx*>(scene_.Op());
  KyrOrxStream out;
  Begin(out);
  op->KyrTopOperator::WriteTopOutput(out);
  KyrRawCollint codes;
  KyrListPtrKyrBody bodies;
  op->GetDiagnoses(codes, bodies);
  ASSERT_EQ(codes.Size(), 2);
  // The recorded block: the run's codes, with two boxes apart as their bodies.
  KyrListPtrKyrIOrxObject others;
  for (double x : {10.0, 20.0}) {
    KyrTestBrep& box = scene_.NewBrep();
    box.MakeClosedBox(KyrMathPoint(x, 0, 0), KyrMathPoint(x + 1, 1, 1));
    others.Append(box.BodyItf());
  }
  out.OpenWriteStreamHeader(1);
  out.WriteShort(2, "iVersion");
  out.WriteShort(static_cast<short>(codes.Size()), "NumberOfDiagnoses");
  for (int i = 1; i <= codes.Size(); ++i) out.WriteShort(static_cast<short>(codes[i]), "Diagnosis");
  KyrOrxStreamImpl* impl = out.GetImpl();
  ASSERT_NE(impl, nullptr);
  impl->OpenFactoryForWrite(&scene_.Factory(), 1);
  impl->WriteListOfLinkedObjects(others, "BodyOfTheDiagnosis", 1);
  impl->CloseFactoryForWrite();
  out.CloseWriteStreamHeader();
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrTopCheckJournal* reference = op->ReadTopOutput(in);
  KyrOrxOutput validation;
  EXPECT_FALSE(op->ValidateTopOutput(reference, validation));
  const std::string text = validation.GetText();
  for (const char* line : {"Diagnosis 1 is valid.\n", "Diagnosis 2 is valid.\n",
                           "Body of diagnosis 1 is not valid.\n",
                           "Body of diagnosis 2 is not valid.\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  if (reference) reference->Release();
}

// The reference dumps of the queries read the operator's own output block after the common
// section and name what it holds; the dumps before the run name the settings.
TEST_F(KyrLoaderRoundTrip, QueryDumps_NameTheRecordedAnswers) {
  struct Row {
    const char* what;
    std::function<void(Scene&)> scene;
    std::function<void(KyrTopOperator*, KyrOrxStream&, KyrOrxOutput&)> dump;
    std::vector<std::string> lines;
    int status = 0;  // what the run answers
  } rows[] = {
      {"points on a face",
       [](Scene& s) { PointsOnFaceScene(s, true); },
       [](KyrTopOperator* op, KyrOrxStream& in, KyrOrxOutput& out) {
         static_cast<KyrTopPositionPtFaceOperatorImpl*>(op)->DumpOutput(in, out, 1);
       },
       {" NbParams : 3\n", "Result Location 1 : KyrLocationInner\n",
        "Result Location 2 : KyrLocationOuter\n", "Result Location 3 : KyrLocationFull\n"}},
      {"point against a volume",
       [](Scene& s) { PositionScene(s, false); },
       [](KyrTopOperator* op, KyrOrxStream& in, KyrOrxOutput& out) {
         static_cast<KyrPositionPtVolOperatorImpl*>(op)->DumpOutput(in, out, 1);
       },
       {"Result Location : KyrLocationInner\n"}},
      {"edge propagation",
       EdgePropagationScene,
       [](KyrTopOperator* op, KyrOrxStream& in, KyrOrxOutput& out) {
         static_cast<KyrTopEdgePropagationCx3*>(op)->DumpOutput(in, out, 4);
       },
       {" Reference edge propagation diagnoses : \n",
        " Start Diagnosis : ", " End   Diagnosis : "}},
      {"face propagation",
       [](Scene& s) { PropagationScene(s, false); },
       [](KyrTopOperator* op, KyrOrxStream& in, KyrOrxOutput& out) {
         auto* face = static_cast<KyrTopPropagationFace*>(op);
         face->DumpOutput(in, out, 1);
         EXPECT_EQ(out.GetText(), "");
         face->DumpOutput(in, out, 2);
       },
       {" -------------------------- Reference propagation diagnoses: \n",
        "is: Tangency propagation stopped because of sharp edge.\n"},
       1},
  };
  for (const Row& row : rows) {
    Scene scene;
    row.scene(scene);
    KyrTopOperator* op = scene.Op();
    ASSERT_EQ(op->Run(), row.status) << row.what;
    KyrOrxStream out;
    Begin(out);
    op->WriteTopOutput(out);
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    KyrTopCheckJournal* reference = op->KyrTopOperator::ReadTopOutput(in);
    KyrOrxOutput text;
    row.dump(op, in, text);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u) << row.what;
    for (const std::string& line : row.lines)
      EXPECT_NE(text.GetText().find(line), std::string::npos)
          << row.what << ": " << line << text.GetText();
    if (reference) reference->Release();
  }
  Scene points;
  PointsOnFaceScene(points, true);
  KyrOrxOutput settings, before;
  points.Op()->Dump(settings);
  points.Op()->DumpOutput(before);
  EXPECT_NE(settings.GetText().find(" User Tolerance : 1\n Tolerance : 0.002\n"), std::string::npos)
      << settings.GetText();
  EXPECT_NE(settings.GetText().find(" Params , indice : 2 , Param U :  2 , Param V :  2\n"),
            std::string::npos)
      << settings.GetText();
  EXPECT_EQ(before.GetText(), " NbParams : 3\n_RefResults=NULL\n");
}

// ---- recorded runs replayed ------------------------------------------------------------------

// The run of the scene's operator recorded through a replay, read back with its loader, run
// again and validated. Answers the text of the replay. `runSucceeds`: whether the recorded run
// answers success.
std::string RecordAndReplay(Scene& scene, bool runSucceeds = true) {
  KyrOrxOperator* op = scene.Op();
  KyrExtOrxReplay* recorder = KyrExtOrxReplay::CreateReplay();
  KyrExtOrxReplay::SetExtOrxReplay(&scene.Factory(), recorder);
  recorder->SetFactory(&scene.Factory());
  recorder->SetOperator(op);
  KyrOrxOutput runText;
  int status = -1;
  EXPECT_EQ(KyrExtOrxReplay::Failed(recorder->Run(runText, status, nullptr, false)), !runSucceeds)
      << runText.GetText();
  KyrOrxStream out;
  Begin(out);
  EXPECT_FALSE(KyrExtOrxReplay::Failed(recorder->Write(out)));
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrExtOrxReplay::SetExtOrxReplay(&scene.Factory(), nullptr);
  recorder->SetOperator(nullptr);
  recorder->Release();

  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  KyrIOrxStreamFactory* streams = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
  KyrOrxStream in;
  in.BeginRead(bytes);
  EXPECT_FALSE(KyrExtOrxReplay::Failed(replay->ReadOperator(in)));
  KyrOrxOutput os;
  long result = 0;
  KyrVqDebugReplay::ReplayFull(os, streams, result,
                               KyrVqDebugReplay::kModeRun | KyrVqDebugReplay::kModeValidate);
  const std::string text = os.GetText() + KyrOrxOutput::GetOut().GetText();
  streams->Release();
  replay->Close();
  replay->Release();
  return text;
}

struct ReplayRow {
  const char* name;
  std::function<void(Scene&)> scene;
  // Whether the whole validation succeeds (with the journal mapping), or only the mapping of the
  // result body is asserted.
  bool validates;
  // A line the validation of the operator's own output writes, or null.
  const char* ownLine = nullptr;
  // The answer of the recorded run, or -2 when the row does not assert one (for the positions).
  short recordedPosition = -2;
};
void PrintTo(const ReplayRow& row, std::ostream* os) { *os << row.name; }

class KyrLoaderReplay : public ::testing::TestWithParam<ReplayRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
};

// The replayed run gives what the recorded run gave: the same answer for a test (and, for a
// position, the right one on the recorded side as on the loaded faces), a result body
// that maps to the recorded one otherwise, and a journal that makes the same cells of the result
// of each input cell. (The sewing's journal names cells that its run made and removed again:
// the record names a removed cell by no tag, so the reference journal read back lacks them and
// the chains through them; only the sewing's result body is asserted.)
TEST_P(KyrLoaderReplay, RecordedRun_ReplaysAndValidates) {
  Scene scene;
  GetParam().scene(scene);
  const std::string text = RecordAndReplay(scene);
  EXPECT_NE(text.find("Run = SUCCEEDED"), std::string::npos) << text;
  if (GetParam().validates) {
    EXPECT_NE(text.find("ValidateOutput = SUCCEEDED"), std::string::npos) << text;
    EXPECT_EQ(text.find("JournalMapping : KO"), std::string::npos) << text;
  } else
    EXPECT_NE(text.find("BodyMapping : OK"), std::string::npos) << text;
  if (GetParam().ownLine) {
    EXPECT_NE(text.find(GetParam().ownLine), std::string::npos) << text;
  }
  if (GetParam().recordedPosition != -2) {
    EXPECT_EQ(static_cast<KyrPositionPtVolOperatorImpl*>(scene.Op())->GetPosition(),
              GetParam().recordedPosition);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The face propagation from a side face stops on the sharp edges of the top and the bottom: its
// run answers 1, which the replay counts as a failed run. Its record writes the start face before
// the body, so the smooth side edges of that face are written before the faces across them; their
// sharpness data are in the record all the same, and the replayed run makes the recorded
// diagnoses.
TEST(KyrLoaderReplayPropagation, FaceRecordedBeforeItsBody_ReplaysTheRecordedDiagnoses) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  Scene scene;
  PropagationScene(scene, false);
  const std::string text = RecordAndReplay(scene, false);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(text.find("ValidateOutput = SUCCEEDED"), std::string::npos) << text;
  for (const char* line : {"Diagnosis 1 is valid.", "Body of diagnosis 2 valid.",
                           "JournalMapping : OK"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("not valid"), std::string::npos) << text;
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Operators, KyrLoaderReplay,
    ::testing::Values(ReplayRow{"ClashTestOnly", ClashScene, true},
                      ReplayRow{"ClashIntersection",
                                [](Scene& s) {
                                  ClashScene(s);
                                  static_cast<KyrTopClashOperator*>(s.Op())->SetTestOnly(false);
                                  static_cast<KyrTopClashOperator*>(s.Op())->SetClashMode(1);
                                },
                                true, "CheckJournalsMapping    : succeeded"},
                      ReplayRow{"RelimitOpenShellByBox",
                                [](Scene& s) {
                                  RelimitScene(s);
                                  auto* op = static_cast<KyrTopRelimitByVolumeImpl*>(s.Op());
                                  op->SetCheckJournal(false);
                                  op->SetJournalMode(0);
                                  op->SetSelectionType(1);
                                },
                                true, "CheckJournalsMapping    : succeeded"},
                      ReplayRow{"SewSquareAcrossCube", [](Scene& s) { SewScene(s, false); }, false},
                      ReplayRow{"PositionAgainstVolume", [](Scene& s) { PositionScene(s, false); },
                                true, nullptr, KyrLocationInner},
                      ReplayRow{"PositionAgainstFaces", [](Scene& s) { PositionScene(s, true); },
                                true, nullptr, KyrLocationInner},
                      ReplayRow{"CompatibleTwoSkins", [](Scene& s) { CompatibleScene(s, false); },
                                true, "   * NumCompatibleCalls : 1"},
                      ReplayRow{"PointsOnAFace", [](Scene& s) { PointsOnFaceScene(s, true); }, true,
                                "validate diagnostic"},
                      ReplayRow{"EdgePropagationAlongTheTopFace", EdgePropagationScene, true,
                                " Valid end diagnosis value "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
