// The entry of the advanced chamfer recognition: the switch that leaves out the plain (logical)
// recognizer, read at every run, and the driven run that needs a tool and both sets of supports.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "KyrEnvironment.h"
#include "KyrGMChamferFaceDescription.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSurface.h"
#include "recognition/KyrTestTypedSurface.h"
#include "recognition/KyrTestChamferAgents.h"

namespace {

// "KyrChamferRecognizerOFF" and the debugging answer it needs, put back as they were.
class ChamferRecognizerOffSwitch {
 public:
  explicit ChamferRecognizerOffSwitch(const char* value) {
    KyrOrxDebugAvailableHooks::Force(1);
    Set(value);
  }
  ~ChamferRecognizerOffSwitch() {
    unsetenv("KyrChamferRecognizerOFF");
    KyrOrxDebugAvailableHooks::Force(-1);
  }
  void Set(const char* value) {
    if (value)
      setenv("KyrChamferRecognizerOFF", value, 1);
    else
      unsetenv("KyrChamferRecognizerOFF");
  }
};

// The logical pieces among the seeds of `container`.
int LogicalPiecesIn(KyrDRepSeedsContainer& container) {
  KyrListPtrKyrDRepSeed pieces;
  container.GetRecogPrimitives(pieces);
  int logical = 0;
  for (KyrDRepSeed* seed : pieces) {
    KyrGMLiveChamferRibbonPiece* piece = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
    if (piece && piece->IsLogical()) ++logical;
  }
  return logical;
}

class KyrChamferRecognitionEntryTest : public KyrChamferAgentsTest {};

// The cube's top face carries a chamfer specification (two distances of 0.2 against the front
// and left faces): the plain recognizer makes a logical piece of it and takes it from the
// candidates. With "KyrChamferRecognizerOFF" set the plain recognizer is skipped: the face stays
// a candidate for the advanced recognition, which makes no logical piece of it. The switch is
// read at every run: set, unset and set again in one process, each run follows it.
TEST_F(KyrChamferRecognitionEntryTest, OffSwitchSkipsThePlainRecognizerAtEveryRun) {
  auto* recognizer = new OpenAdvancedRecognizer;
  Manage(recognizer);
  const auto [top, front, left] = Corner();
  auto* spec = new KyrGMChamferFaceSpec(3, 0.2, 0.2, front->GetSurface(), left->GetSurface());
  KyrGMRibbonFaceSpec::PutOnObject(spec, top);
  spec->Release();
  ChamferRecognizerOffSwitch off("0");
  struct Row {
    const char* value;
    bool plainRuns;
  };
  const Row rows[] = {{"1", false}, {nullptr, true}, {"0", true}, {"2", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value ? row.value : "unset");
    off.Set(row.value);
    KyrListPtrKyrFace faces;
    faces.Append(top);
    KyrDRepSeedsContainer container;
    EXPECT_EQ(recognizer->RecognizeChamferPieces(*brep_.BodyItf(), faces, container), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    const int logical = LogicalPiecesIn(container);
    if (row.plainRuns) {
      EXPECT_EQ(logical, 1) << "the specified chamfer is a logical piece";
      EXPECT_EQ(faces.Size(), 0) << "the plain recognizer took the face";
    } else {
      EXPECT_EQ(logical, 0) << "no plain recognizer: no logical piece";
    }
  }
}

// A plane that answers the healed surface's type.
class HealedPlane : public KyrTestTypedSurface<KyrSurface> {
 public:
  HealedPlane(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestTypedSurface<KyrSurface>(container, plane, 0x6070004) {}
};

// The top of the cube on a procedural chamfer, its front side on a healed surface, every other
// face a plane. The healed surface is laid either on the top's plane, so that the two faces meet
// tangentially along their edge (the smooth code the entry asks), or on the front's own plane
// (a sharp edge, like every other edge of the cube). From the healed-chamfers level on, the entry
// lists the healed faces connected to the procedural one across smooth edges: the tangent front
// side, once, however many runs; a procedural face whose connected set is itself alone adds
// nothing. (The bottom is a candidate too: the plain recognizer takes the
// top, and the list is made only while candidates are left.) Below that level the list stays
// empty.
struct HealedCase {
  const char* what;
  int levelOffset;
  bool tangent;
  bool listed;
};
void PrintTo(const HealedCase& c, std::ostream* os) { *os << c.what; }

class KyrChamferHealedFacesTest : public KyrChamferAgentsTest,
                                  public ::testing::WithParamInterface<HealedCase> {};

TEST_P(KyrChamferHealedFacesTest, HealedFacesNextToAProceduralChamfer) {
  const HealedCase& c = GetParam();
  configuration_->SetOrxLevel("RecognizeChamferPieces",
                              KyrOrxVersionLevel_ChamferRecognizer_HealedChamfers + c.levelOffset);
  auto* recognizer = new OpenAdvancedRecognizer;
  Manage(recognizer);
  const auto [top, front, left] = Corner();
  short orientation = 1;
  KyrSurface* topPlane = top->GetSurface(&orientation);
  solid_.faces[1]->SetSurface(
      new ProceduralChamfer(&factory_, top->GetSurface(), front->GetSurface(), left->GetSurface()),
      orientation);
  KyrSurface* frontPlane = front->GetSurface(&orientation);
  solid_.faces[2]->SetSurface(new HealedPlane(&factory_, c.tangent ? topPlane : frontPlane),
                              orientation);
  KyrOrxOutput::RedirectStandardToStrings(true);
  for (int run = 0; run < 2; ++run) {
    KyrListPtrKyrFace faces;
    faces.Append(top);
    faces.Append(Itf(solid_.faces[0]));
    KyrDRepSeedsContainer container;
    OwedMemberMetBy(
        [&] { recognizer->RecognizeChamferPieces(*brep_.BodyItf(), faces, container); });
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  const KyrListPtrKyrFace& healed = recognizer->GetHealedChamferFaces();
  if (c.listed) {
    ASSERT_EQ(healed.Size(), 1);
    EXPECT_EQ(healed[1], front);
  } else {
    EXPECT_EQ(healed.Size(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrChamferHealedFacesTest,
                         ::testing::Values(HealedCase{"AtTheLevel", 0, true, true},
                                           HealedCase{"AcrossASharpEdge", 0, false, false},
                                           HealedCase{"BelowTheLevel", -1, true, false}),
                         [](const ::testing::TestParamInfo<HealedCase>& info) {
                           return info.param.what;
                         });

// The driven run needs a tool and supports on both sides. Given all three, it tries the
// candidate (the specified top) with the surface recognizer only, which sees no chamfer in it:
// no piece, and the face stays. Without the other supports, without the reference ones or
// without the tool, the entry falls back to the plain recognizer, which takes the specified top
// as a logical piece.
struct DrivenCase {
  const char* what;
  bool reference;
  bool other;
  bool tool;
  bool driven;
};
void PrintTo(const DrivenCase& c, std::ostream* os) { *os << c.what; }

class KyrChamferDrivenFallbackTest : public KyrChamferAgentsTest,
                                     public ::testing::WithParamInterface<DrivenCase> {};

class SpecsOfTheRow : public GivenSpecsRecognizer {
 public:
  void GetChamferSpecs(KyrListPtrKyrFace& reference, KyrListPtrKyrFace& other,
                       const KyrChamferTool*& tool) override {
    GivenSpecsRecognizer::GetChamferSpecs(reference, other, tool);
    if (!withTool_) tool = nullptr;
  }
  bool withTool_ = true;
};

TEST_P(KyrChamferDrivenFallbackTest, DrivenOnlyWithToolAndBothSupports) {
  const DrivenCase& c = GetParam();
  auto* recognizer = new SpecsOfTheRow;
  Manage(recognizer);
  const auto [top, front, left] = Corner();
  auto* spec = new KyrGMChamferFaceSpec(3, 0.2, 0.2, front->GetSurface(), left->GetSurface());
  KyrGMRibbonFaceSpec::PutOnObject(spec, top);
  spec->Release();
  if (c.reference) recognizer->reference_.Append(front);
  if (c.other) recognizer->other_.Append(left);
  recognizer->withTool_ = c.tool;
  KyrListPtrKyrFace faces;
  faces.Append(top);
  KyrDRepSeedsContainer container;
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(recognizer->RecognizeChamferPieces(*brep_.BodyItf(), faces, container), 0);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
  if (c.driven) {
    EXPECT_EQ(container.GetNumberOfRecogPrimitives(), 0);
    ASSERT_EQ(faces.Size(), 1) << "the driven run takes no face from the candidates";
    EXPECT_EQ(faces[1], top);
  } else {
    EXPECT_EQ(LogicalPiecesIn(container), 1) << "the plain recognizer ran";
    EXPECT_EQ(faces.Size(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrChamferDrivenFallbackTest,
    ::testing::Values(DrivenCase{"ToolAndBothSupports", true, true, true, true},
                      DrivenCase{"NoOtherSupport", true, false, true, false},
                      DrivenCase{"NoReferenceSupport", false, true, true, false},
                      DrivenCase{"NoTool", true, true, false, false}),
    [](const ::testing::TestParamInfo<DrivenCase>& info) { return info.param.what; });

// With "Stop_Logical_Recognition" set (read once per process: the runs are in a process of their
// own) the logical recognition recognises nothing: the specified top makes no piece, is not
// rejected and stays a candidate for the other recognitions, which the entry then runs on it.
TEST_F(KyrChamferRecognitionEntryTest, StopSwitch_TheLogicalRecognitionLeavesTheFaces) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto work = [&] {
    setenv("Stop_Logical_Recognition", "1", 1);
    KyrOrxDebugAvailableHooks::Force(1);
    const auto [top, front, left] = Corner();
    auto* spec = new KyrGMChamferFaceSpec(3, 0.2, 0.2, front->GetSurface(), left->GetSurface());
    KyrGMRibbonFaceSpec::PutOnObject(spec, top);
    spec->Release();
    int failed = 0;
    KyrListPtrKyrFace faces, rejected;
    faces.Append(top);
    KyrDRepSeedsContainer container;
    if (UnboundedRecognizer(faces, &container, &rejected)->Run() != 0) failed |= 1;
    if (container.GetNumberOfRecogPrimitives() != 0 || rejected.Size() != 0) failed |= 2;
    // Through the entry: the plain recognizer leaves the top among the candidates.
    auto* recognizer = new OpenAdvancedRecognizer;
    Manage(recognizer);
    KyrOrxOutput::RedirectStandardToStrings(true);
    if (recognizer->RecognizeChamferPieces(*brep_.BodyItf(), faces, container) != 0) failed |= 4;
    KyrOrxOutput::RedirectStandardToStrings(false);
    if (LogicalPiecesIn(container) != 0) failed |= 8;
    if (faces.Size() != 1 || faces[1] != top) failed |= 16;
    return failed;
  };
  EXPECT_EXIT(std::exit(work()), ::testing::ExitedWithCode(0), "");
  // Exit bits: 1 the run's result, 2 a piece or a rejection, 4 the entry's result, 8 a logical
  // piece through the entry, 16 the candidates after the entry.
}

}  // namespace
