// The touch-down of a skin on a trimming shell: its creation and refusals, its options, its
// dump, the compaction of the occurrences the engine leaves, the refusal of shells of one body
// that share a cell, its record read back by the loader, and a real run as far as the engine
// goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTouchDownData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopTouchDownSkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrTopTouchDownSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    ::SetFactory(nullptr);
  }

  static KyrShell* ShellItf(KyrVqShell* shell) {
    return dynamic_cast<KyrShell*>(shell->GetInterface());
  }
  // The shell of the box of `trimming_`.
  KyrVqShell* FirstShell(KyrTestBrep&) { return box_.shells.at(0); }
  // A touch-down of the open shell of `skin_` on the box of `trimming_`.
  KyrTopTouchDownSkinOrx* Make() {
    return static_cast<KyrTopTouchDownSkinOrx*>(KyrCreateTouchDownSkin(
        &factory_, &data_, trimming_.BodyItf(), ShellItf(FirstShell(trimming_)), skin_.BodyItf(),
        ShellItf(skinShell_)));
  }

  // The unit box in `trimming_` and the open shell of `skin_` made of the face on the plane
  // through `origin` along `u` and `v` bounded by `square`.
  void BoxAndSkin(const KyrMathPoint& origin, const KyrMathVector& u, const KyrMathVector& v,
                  const std::vector<std::pair<double, double>>& square) {
    box_ = trimming_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    KyrVqFace* face = skin_.MakeFace(origin, u, v, {square});
    skinShell_ = skin_.Body()->CreateShellInContainer(3);
    skinShell_->AddCellImpl(face, 1);
    skin_.Body()->AddDomain(static_cast<KyrDomain*>(skinShell_->GetInterface()), 3);
  }
  // The touch-down of `op` made one wire of four edges (a fatal failure when it made another
  // number of wires).
  static void ExpectOneWireOfFourEdges(KyrTopTouchDownSkinOrx* op) {
    int wires = -1;
    KyrEdge** edges = nullptr;
    int* counts = nullptr;
    op->GetTouchDownWires(wires, edges, counts);
    ASSERT_EQ(wires, 1);
    EXPECT_EQ(counts[0], 4);
    delete[] edges;
    delete[] counts;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  // A factory whose touch-down tolerance (its internal tolerance) lies above its resolution, so
  // that tolerances between the two are accepted.
  static KyrTolerance WideTolerance() {
    KyrTolerance tolerance;
    tolerance.SetInternalTolerance(0.01);
    return tolerance;
  }
  // The record `op` writes of its inputs at the current level.
  static std::vector<uint8_t> RecordOf(KyrTopTouchDownSkinOrx* op) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->WriteInput(out);
    return out.EndWrite();
  }
  // What `loader` reads back from the record `bytes` through `replay`.
  static KyrOrxOperator* ReadBack(KyrOrxReplayLoader loader, const std::vector<uint8_t>& bytes,
                                  KyrExtOrxReplay& replay) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    KyrOrxOperator* loaded = loader(in);
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    return loaded;
  }
  KyrGeoFactory factory_{WideTolerance()};
  KyrTestBrep trimming_{factory_};
  KyrTestBrep skin_{factory_};
  KyrVqShell* skinShell_ = nullptr;
  KyrTestBrep::Solid box_;
};

// ---- Creation and options --------------------------------------------------------------------

// Every operand is required and each shell must be a shell of its body.
TEST_F(KyrTopTouchDownSkinTest, Create_RefusesMissingOrForeignOperands) {
  box_ = trimming_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  skinShell_ = skin_.MakeOpenShell();
  KyrBody* tb = trimming_.BodyItf();
  KyrBody* sb = skin_.BodyItf();
  KyrShell* ts = ShellItf(FirstShell(trimming_));
  KyrShell* ss = ShellItf(skinShell_);
  struct Refusal {
    const char* what;
    KyrGeoFactory* factory;
    KyrBody* trimmingBody;
    KyrShell* trimmingShell;
    KyrBody* skinBody;
    KyrShell* skinShell;
  };
  for (const Refusal& r : {Refusal{"no factory", nullptr, tb, ts, sb, ss},
                           Refusal{"no trimming body", &factory_, nullptr, ts, sb, ss},
                           Refusal{"no trimming shell", &factory_, tb, nullptr, sb, ss},
                           Refusal{"no skin body", &factory_, tb, ts, nullptr, ss},
                           Refusal{"no skin shell", &factory_, tb, ts, sb, nullptr},
                           Refusal{"trimming shell of the skin body", &factory_, tb, ss, sb, ss},
                           Refusal{"skin shell of the trimming body", &factory_, tb, ts, sb, ts}}) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                KyrCreateTouchDownSkin(r.factory, &data_, r.trimmingBody, r.trimmingShell,
                                       r.skinBody, r.skinShell);
              }),
              0x2000du);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The defaults, the tolerance's bounds, the two stored options and the dump of the operands.
TEST_F(KyrTopTouchDownSkinTest, Options_DefaultsToleranceAndDump) {
  box_ = trimming_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  skinShell_ = skin_.MakeOpenShell();
  KyrTopTouchDownSkinOrx* op = Make();
  const double standard = KyrSubdGetLayDownTolerance();
  double tolerance = -1.0;
  EXPECT_EQ(op->GetTolerance(tolerance), standard);
  EXPECT_EQ(tolerance, standard);
  EXPECT_FALSE(op->IsFullyTouchDown());

  op->SetTolerance(factory_.GetResolution() / 2);  // below the resolution: ignored
  EXPECT_EQ(op->GetTolerance(tolerance), standard);
  op->SetTolerance(standard / 2);
  EXPECT_EQ(op->GetTolerance(tolerance), standard / 2);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->SetTolerance(standard * 2); }), 0x2000du);
  EXPECT_EQ(op->GetTolerance(tolerance), standard / 2);

  EXPECT_TRUE(op->SetNoGeometricProjection(true));
  EXPECT_TRUE(op->GetNoGeometricProjection());
  EXPECT_FALSE(op->SetNoGeometricProjection(false));
  EXPECT_FALSE(op->GetNoGeometricProjection());
  EXPECT_TRUE(op->SetReportOfEdges(true));
  EXPECT_TRUE(op->GetReportOfEdgesOption());

  KyrOrxOutput out;
  op->Dump(out);
  const std::string rule(63, '=');
  const std::string expected =
      rule + "\n KyrTopTouchDownSkinOrx \n" + rule + "\n  Trimming Body  " +
      std::to_string(trimming_.Body()->GetTag()) + "\n  Trimming Shell " +
      std::to_string(FirstShell(trimming_)->GetTag()) + "\n  Skin Body      " +
      std::to_string(skin_.Body()->GetTag()) + "\n  Skin Shell     " +
      std::to_string(skinShell_->GetTag()) + "\n" + rule + "\n";
  EXPECT_EQ(out.GetText(), expected);

  // Covered faces: an empty list changes nothing, a list of faces of the trimming shell is kept.
  KyrListPtrKyrFace faces;
  op->SetCoveredFaces(&faces);
  op->SetCoveredFaces(nullptr);
  EXPECT_EQ(op->GetNbCoveredFaces(), 0);
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Dead occurrences leave the array; their records go with them only when the two arrays run in
// step.
TEST_F(KyrTopTouchDownSkinTest, CompactOccurrences_RecordsFollowOnlyInStep) {
  box_ = trimming_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  skinShell_ = skin_.MakeOpenShell();
  struct Case {
    const char* what;
    int records;  // records beside the three occurrences
    int recordsLeft;
  };
  for (const Case& c : {Case{"in step", 3, 2}, Case{"out of step", 2, 2}}) {
    SCOPED_TRACE(c.what);
    KyrTopTouchDownSkinOrx* op = Make();
    std::vector<KyrSubdBoundingVertex*> vertices;
    for (int k = 0; k < 3; ++k) {
      vertices.push_back(new KyrSubdBoundingVertex(0));
      op->GetOccurrences().Add(vertices.back());
    }
    vertices[1]->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
    std::vector<KyrSubdTouchDownData*> records;
    for (int k = 0; k < c.records; ++k) {
      records.push_back(new KyrSubdTouchDownData(nullptr, 0.1 * k));
      op->GetTouchDownRecords().Add(records.back());
    }
    op->CompactOccurrences();
    ASSERT_EQ(op->GetOccurrences().GetCount(), 2);
    EXPECT_EQ(op->GetOccurrences()[0], vertices[0]);
    EXPECT_EQ(op->GetOccurrences()[1], vertices[2]);
    ASSERT_EQ(op->GetTouchDownRecords().GetCount(), c.recordsLeft);
    if (c.records == 3) {
      EXPECT_EQ(op->GetTouchDownRecords()[1], records[2]);
    }
    op->GetOccurrences().Reset();
    op->Release();
    for (KyrSubdBoundingVertex* vertex : vertices) delete vertex;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Runs ------------------------------------------------------------------------------------

// Two shells of one body that share a cell are refused before any touch-down, and the bodies
// are left clean.
TEST_F(KyrTopTouchDownSkinTest, Run_ShellsOfOneBodySharingACellRefused) {
  KyrVqShell* open = skin_.MakeOpenShell();
  KyrVqShell* second = skin_.Body()->CreateShellInContainer(3);
  short orientation = 1;
  second->AddCellImpl(open->GetCellImpl(1, &orientation), orientation);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(second->GetInterface()), 3);
  KyrTopTouchDownSkin* op = KyrCreateTouchDownSkin(
      &factory_, &data_, skin_.BodyItf(), ShellItf(open), skin_.BodyItf(), ShellItf(second));
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->Run(); }), 0x2000du);
  EXPECT_FALSE(op->IsFullyTouchDown());
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A square skin lying on the top face of a box is touched down whole: its border becomes one
// wire of four edges, and no touch-down record is kept while the report is not asked.
TEST_F(KyrTopTouchDownSkinTest, Run_ASquareOnTheTopOfABoxIsTouchedDownWhole) {
  BoxAndSkin(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}});
  KyrTopTouchDownSkinOrx* op = Make();
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(op->GetRunCount(), 1);
  EXPECT_TRUE(op->IsFullyTouchDown());
  ASSERT_NO_FATAL_FAILURE(ExpectOneWireOfFourEdges(op));
  EXPECT_EQ(op->GetTouchDownRecords().GetCount(), 0);  // no report asked, none kept
  op->Release();
}

// A skin that lies on the box only in part, or not at all, is no full touch-down: a square half
// on the top face and half beyond its edge, one beside the box in the plane of that face, and
// one inside the box, whose box meets the trimming shell's though none of its edges lies on a
// face.
TEST_F(KyrTopTouchDownSkinTest, Run_ASkinLyingOnTheBoxOnlyInPartOrNotAtAllIsNotFullyTouchedDown) {
  struct Row {
    const char* what;
    KyrMathPoint origin;
    std::vector<std::pair<double, double>> square;
  };
  const Row rows[] = {
      {"half beyond the edge of the top face", KyrMathPoint(0, 0, 1),
       {{0.5, 0.25}, {1.5, 0.25}, {1.5, 0.75}, {0.5, 0.75}}},
      {"beside the box", KyrMathPoint(0, 0, 1),
       {{2.25, 0.25}, {2.75, 0.25}, {2.75, 0.75}, {2.25, 0.75}}},
      {"inside the box", KyrMathPoint(0, 0, 0.5),
       {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep trimming(factory_);
    KyrTestBrep skin(factory_);
    KyrTestBrep::Solid box = trimming.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    KyrVqFace* face =
        skin.MakeFace(row.origin, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), {row.square});
    KyrVqShell* shell = skin.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    skin.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    auto* op = static_cast<KyrTopTouchDownSkinOrx*>(
        KyrCreateTouchDownSkin(&factory_, &data_, trimming.BodyItf(), ShellItf(box.shells.at(0)),
                               skin.BodyItf(), ShellItf(shell)));
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
    EXPECT_EQ(op->GetRunCount(), 1);
    EXPECT_FALSE(op->IsFullyTouchDown());
    op->Release();
  }
}

// After a run, the output check of the touch-down answers success without checking: the run
// leaves no result body, so the operator gives none, and the run's journal is copied into the
// operator's.
TEST_F(KyrTopTouchDownSkinTest, CheckOutput_AfterARun_SuccessWithoutResult) {
  BoxAndSkin(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}});
  KyrTopTouchDownSkinOrx* op = Make();
  op->Run();
  const int children = journal_.GetNumberOfChildren();
  KyrOrxOutput out;
  EXPECT_EQ(op->CheckOutput(out), 0) << out.GetText();
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(op->GetJournal(), &journal_);  // the caller's journal stays, with the run's copied in
  EXPECT_EQ(journal_.GetNumberOfChildren(), children + 1);
  op->Release();
}

// With the report of edges asked, the touch-down of the square keeps one record for each edge of
// its border: the report gives the four edges of the skin, each once, with the value the check
// records (-1.0), and the session's parameters keep no hold on the operator's array after it.
TEST_F(KyrTopTouchDownSkinTest, Run_TheReportOfEdgesGivesEachBorderEdgeOfTheSkin) {
  BoxAndSkin(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}});
  KyrListPtrKyrCell skinEdges;
  skin_.BodyItf()->GetAllCells(skinEdges, 1);
  ASSERT_EQ(skinEdges.Size(), 4);

  KyrTopTouchDownSkinOrx* op = Make();
  op->SetReportOfEdges(true);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  EXPECT_TRUE(op->IsFullyTouchDown());
  EXPECT_EQ(op->GetTouchDownRecords().GetCount(), 4);
  KyrListPtrKyrEdge reported;
  KyrRawColldouble values;
  op->GetReportOfEdges(reported, values);
  ASSERT_EQ(reported.Size(), 4);
  ASSERT_EQ(values.Size(), 4);
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(reported[i], nullptr);
    EXPECT_NE(skinEdges.Locate(reported[i]), 0) << "not an edge of the skin";
    EXPECT_EQ(reported.Locate(reported[i]), i) << "reported twice";
    EXPECT_DOUBLE_EQ(values[i], -1.0);
  }
  // The parameters of the run's session are gone with it: a session opened now has no array.
  {
    KyrSubdSession session(KyrSubdBooleanTrue, 1);
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->_TouchDownRecords, nullptr);
    EXPECT_EQ(parameters->_ReportOfEdges, KyrSubdBooleanFalse);
    session.SubdCleaner(nullptr);
  }

  op->Release();
}

// A square across the cube, each edge across one of four faces, is touched down whole: the faces
// it cut are coupled at the boundary edges its corners lie on, and its border becomes one wire of
// four edges.
TEST_F(KyrTopTouchDownSkinTest, Run_ASquareAcrossACubeIsTouchedDownWhole) {
  BoxAndSkin(KyrMathPoint(0.5, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
             {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrTopTouchDownSkinOrx* op = Make();
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  EXPECT_EQ(op->GetRunCount(), 1);
  EXPECT_TRUE(op->IsFullyTouchDown());
  ASSERT_NO_FATAL_FAILURE(ExpectOneWireOfFourEdges(op));
  op->Release();
}

// The edges the touch-down made stay in the factory only once they were handed out as wires:
// an operator deleted before GetTouchDownWires takes them away with it, one deleted after leaves
// them to the caller.
TEST_F(KyrTopTouchDownSkinTest, Release_CreatedEdgesLeaveTheFactoryUnlessHandedOut) {
  struct Case {
    const char* what;
    bool handOut;
    bool survive;
  };
  for (const Case& c : {Case{"never handed out", false, false}, Case{"handed out", true, true}}) {
    SCOPED_TRACE(c.what);
    KyrTestBrep trimming(factory_);
    KyrTestBrep skin(factory_);
    KyrTestBrep::Solid box = trimming.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    KyrVqFace* face = skin.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0),
                                    {{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}});
    KyrVqShell* shell = skin.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    skin.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    auto* op = static_cast<KyrTopTouchDownSkinOrx*>(
        KyrCreateTouchDownSkin(&factory_, &data_, trimming.BodyItf(), ShellItf(box.shells.at(0)),
                               skin.BodyItf(), ShellItf(shell)));
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
    std::vector<int> tags;
    for (int k = 0; k < op->GetOccurrences().GetCount(); ++k) {
      KyrSubdOccurence* occurrence = op->GetOccurrences()[k];
      if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->GetDimension() != 1) continue;
      if (KyrVqCell* cell = occurrence->GetClass()) tags.push_back(cell->GetTag());
    }
    ASSERT_FALSE(tags.empty());
    if (c.handOut) {
      ASSERT_NO_FATAL_FAILURE(ExpectOneWireOfFourEdges(op));
    }
    for (int tag : tags) {
      EXPECT_NE(factory_.FindObjectFromTag(tag), nullptr) << tag;
    }
    op->Release();
    for (int tag : tags) {
      EXPECT_EQ(factory_.FindObjectFromTag(tag) != nullptr, c.survive) << tag;
    }
  }
}

// ---- Record ----------------------------------------------------------------------------------

// The record read back by the loader gives an operator over the same operands with the same
// options and covered faces.
TEST_F(KyrTopTouchDownSkinTest, Record_ReadBackWithItsOptions) {
  box_ = trimming_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  skinShell_ = skin_.MakeOpenShell();
  KyrTopTouchDownSkinOrx* op = Make();
  const double tolerance = KyrSubdGetLayDownTolerance() / 4;
  op->SetTolerance(tolerance);
  op->SetNoGeometricProjection(true);
  op->RequireDefinitionOfInputAndOutputObjects();
  const std::vector<uint8_t> bytes = RecordOf(op);
  op->Release();

  KyrOrxReplayLoader loader =
      KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "TopTouchDownSkin");
  ASSERT_NE(loader, nullptr);
  KyrExtOrxReplay replay;
  KyrGeoFactory readInto{WideTolerance()};  // the record's objects, of the same tolerances
  replay.SetFactory(&readInto);
  auto* back = dynamic_cast<KyrTopTouchDownSkinOrx*>(ReadBack(loader, bytes, replay));
  ASSERT_NE(back, nullptr);
  double read = 0.0;
  EXPECT_DOUBLE_EQ(back->GetTolerance(read), tolerance);
  EXPECT_TRUE(back->GetNoGeometricProjection());
  EXPECT_FALSE(back->GetReportOfEdgesOption());
  back->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}


// The operands and the covered faces are recorded as uncopied inputs, in the order the loader
// takes them back by position: with both shells and two covered faces, the faces are the fifth
// and sixth entries.
TEST_F(KyrTopTouchDownSkinTest, Record_InputsUncopiedInOrder_CoveredFacesTakenFromTheirPositions) {
  box_ = trimming_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  skinShell_ = skin_.MakeOpenShell();
  KyrTopTouchDownSkinOrx* op = Make();
  KyrListPtrKyrFace covered;
  covered.Append(static_cast<KyrFace*>(box_.faces.at(1)->GetInterface()));
  covered.Append(static_cast<KyrFace*>(box_.faces.at(2)->GetInterface()));
  op->SetCoveredFaces(&covered);
  op->RequireDefinitionOfInputAndOutputObjects();
  KyrListPtrKyrIOrxObject copied, uncopied;
  op->HasInOutReplayDefinition(copied, true, false, false, false);
  op->HasInOutReplayDefinition(uncopied, false, true, false, false);
  EXPECT_EQ(copied.Size(), 0);
  const std::vector<KyrIOrxObject*> expected = {
      skin_.BodyItf(), trimming_.BodyItf(), FirstShell(trimming_)->GetInterface(),
      skinShell_->GetInterface(), covered[1], covered[2]};
  ASSERT_EQ(uncopied.Size(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(uncopied[i], expected[i - 1]) << i;
  const std::vector<uint8_t> bytes = RecordOf(op);
  op->Release();

  KyrOrxReplayLoader loader =
      KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "TopTouchDownSkin");
  ASSERT_NE(loader, nullptr);
  KyrExtOrxReplay replay;
  KyrGeoFactory readInto{WideTolerance()};
  replay.SetFactory(&readInto);
  auto* back = dynamic_cast<KyrTopTouchDownSkinOrx*>(ReadBack(loader, bytes, replay));
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(back->GetNbCoveredFaces(), 2);
  KyrListPtrKyrIOrxObject backUncopied, backCopied;
  back->HasInOutReplayDefinition(backCopied, true, false, false, false);
  back->HasInOutReplayDefinition(backUncopied, false, true, false, false);
  EXPECT_EQ(backCopied.Size(), 0);
  ASSERT_EQ(backUncopied.Size(), 6);
  EXPECT_NE(dynamic_cast<KyrFace*>(backUncopied[5]), nullptr);
  EXPECT_NE(dynamic_cast<KyrFace*>(backUncopied[6]), nullptr);
  back->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A record whose uncopied inputs stop after the trimming shell (three entries) gives the
// creation no skin shell, whether or not it says it has one; the creation, which needs every
// operand, refuses it with the engine's internal error and no operator is made. A record whose
// covered faces lie beyond its inputs is a cut record: the loader makes no operator.
TEST_F(KyrTopTouchDownSkinTest, Record_InputsShortOfAnOperandOrAFace_Refused) {
  struct Row {
    const char* name;
    bool declareSkinShell;
    bool hasSkinShell;
    int32_t nbCovered;
    bool internalError;
  } rows[] = {{"ThreeEntriesSaidToHoldTheSkinShell", false, true, 0, true},
              {"ThreeEntriesWithoutSkinShell", false, false, 0, true},
              {"FaceBeyondTheInputs", true, true, 1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep trimming{factory_}, skin{factory_};
    KyrTestBrep::Solid box = trimming.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    KyrVqShell* skinShell = skin.MakeOpenShell();
    auto* op = static_cast<KyrTopTouchDownSkinOrx*>(
        KyrCreateTouchDownSkin(&factory_, &data_, trimming.BodyItf(), ShellItf(box.shells.at(0)),
                               skin.BodyItf(), ShellItf(skinShell)));
    const KyrTopCheckJournalType kind = KyrTopCheckJournalType_NoCopyMode;
    op->AddInputBody(skin.BodyItf(), kind);
    op->AddInputBody(trimming.BodyItf(), kind);
    op->AddInputObject(box.shells.at(0)->GetInterface(), kind);
    if (row.declareSkinShell) op->AddInputObject(skinShell->GetInterface(), kind);
    op->SetFullyDefinedForInputAndOutputObjects(true);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->KyrTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(1, "iVersion");
    for (int k = 0; k < 3; ++k) out.WriteBoolean(false, "");
    out.WriteBoolean(true, "HasTrimmingShell");
    out.WriteBoolean(row.hasSkinShell, "HasSkinShell");
    out.WriteDouble(KyrSubdGetLayDownTolerance() / 2, "Tolerance");
    out.WriteLong(row.nbCovered, "NumberOfCovered");
    out.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = out.EndWrite();
    op->Release();

    KyrExtOrxReplay replay;
    KyrGeoFactory readInto{WideTolerance()};
    replay.SetFactory(&readInto);
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    KyrOrxOperator* loaded = nullptr;
    auto load = [&] {
      loaded = KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "TopTouchDownSkin")(in);
    };
    if (row.internalError) {
      EXPECT_TRUE(EndsInTheEngineInternalError(load));
    } else {
      load();
    }
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    EXPECT_EQ(loaded, nullptr);
    if (loaded) loaded->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
