// The lay-down of wires on a shell: the creation's refusals, the options and their outputs, the
// run as far as the engine's touch-down goes (the inputs left clean, the factory without the
// run's bodies, a second run refused), the joining of free-edge chains and the deletion items
// of a laid-down wire.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLayDownOrientationTable.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrTopLayDownWiresOnShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }
  // The operator made the fixture's factory the engine-wide one: the next test must not meet it.
  void TearDown() override {
    if (op_) op_->Release();
    ::SetFactory(nullptr);
  }

  KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }
  KyrWire* Itf(KyrVqWire* wire) { return static_cast<KyrWire*>(wire->GetInterface()); }

  /// A wire of `brep` along the straight edges between consecutive `points`.
  KyrVqWire* MakeWire(KyrTestBrep& brep, const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep.Edge(points[i], points[i + 1]), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  /// Puts the wires `shared` of the body of `wires` in the body of `shell` too, and completes
  /// both bodies with `data`.
  void Share(KyrTestBrep& shell, KyrTestBrep& wires, const std::vector<KyrVqWire*>& shared,
             KyrTopData& data) {
    for (KyrVqWire* wire : shared)
      Itf(shell.Body())->AddDomainWithLocation(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    shell.Body()->Completed(1, "Test", &data);
    wires.Body()->Completed(1, "Test", &data);
  }
  /// The number of wires among the domains of `body`, and of the edge uses in them.
  static void CountWires(KyrBody* body, int& wires, int& edges) {
    wires = 0;
    edges = 0;
    for (int i = 1; i <= body->GetNbDomains(); ++i) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(i));
      if (KyrVqWire* laid = domain ? domain->CastToWire() : nullptr) {
        ++wires;
        edges += laid->GetNbCellUses();
      }
    }
  }

  /// The lay-down of the wire body of `wires_` on the closed unit cube of `shell_`, with a
  /// straight wire across the face z = 0.
  KyrTopLayDownWiresOnShellOrx* MakeOnCube() {
    cube_ = shell_.MakeClosedCube();
    wire_ = MakeWire(wires_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
    op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
        &factory_, &data_, nullptr, Itf(wires_.Body()), Itf(shell_.Body())));
    return op_;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqWire* wire_ = nullptr;
  KyrTopLayDownWiresOnShellOrx* op_ = nullptr;
};

// ---- creation ------------------------------------------------------------------------------

TEST_F(KyrTopLayDownWiresOnShellTest, Creation_RefusesMissingBodiesAndBodiesOfTheWrongKind) {
  shell_.MakeClosedCube();
  MakeWire(wires_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  KyrTestBrep mixed(factory_);
  mixed.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  mixed.MakeOpenShell();
  KyrTestBrep empty(factory_);
  KyrTestBrep wireAndShell(factory_);
  wireAndShell.MakeOpenShell();
  wireAndShell.MakeWire();
  struct Row {
    const char* name;
    KyrBody* wires;
    KyrBody* shells;
  };
  const Row rows[] = {
      {"no wire body", nullptr, Itf(shell_.Body())},
      {"no shell body", Itf(wires_.Body()), nullptr},
      {"a shell body without domain", Itf(wires_.Body()), Itf(empty.Body())},
      {"a shell body with a lump and a surface shell", Itf(wires_.Body()), Itf(mixed.Body())},
      {"a wire body holding a shell", Itf(wireAndShell.Body()), Itf(shell_.Body())},
      {"a wire body without wire", Itf(empty.Body()), Itf(shell_.Body())},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrCreateLayDownWiresOnShell(&factory_, &data_, nullptr, row.wires, row.shells);
              }),
              0x2000du);
  }
  // A factory or data missing in the implementation's constructor.
  EXPECT_EQ(SubdCodeOf([&] {
              new KyrTopLayDownWiresOnShellOrx(nullptr, &data_, nullptr, wires_.Body(),
                                               shell_.Body());
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- options -------------------------------------------------------------------------------

TEST_F(KyrTopLayDownWiresOnShellTest, Options_StartUnsetAndTheBooleansTakeOnlyZeroOrOne) {
  KyrTopLayDownWiresOnShellOrx* op = MakeOnCube();
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->GetOperatorId(), "TopLayDownWiresOnShell");
  EXPECT_TRUE(op->IsRecordable());
  EXPECT_DOUBLE_EQ(op->GetTolerance(), factory_.GetResolution());
  EXPECT_TRUE(op->IsCompletelyLaidDown());
  EXPECT_EQ(op->GetProjectedWire(), nullptr);
  EXPECT_EQ(op->GetTargetShell(), nullptr);
  EXPECT_EQ(op->GetOrientations(), nullptr);
  EXPECT_EQ(op->GetComputeOrientations(), 0);
  EXPECT_EQ(op->GetRemoveArtefacts(), 0);
  struct Row {
    const char* name;
    std::function<void(int)> set;
    std::function<bool()> get;
  };
  const Row rows[] = {
      {"CheckJournal", [&](int v) { op->SetCheckJournal(v); },
       [&] { return op->GetCheckJournal(); }},
      {"CheckLayDown", [&](int v) { op->SetCheckLayDown(v); },
       [&] { return op->GetCheckLayDown(); }},
      {"SuppressFlattenedWires", [&](int v) { op->SetSuppressFlattenedWires(v); },
       [&] { return op->GetSuppressFlattenedWires(); }},
      {"SimplificationMode", [&](int v) { op->SetSimplificationMode(v); },
       [&] { return op->GetSimplificationMode(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(row.get());
    row.set(1);
    EXPECT_TRUE(row.get());
    EXPECT_EQ(SubdCodeOf([&] { row.set(2); }), 0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { row.set(-1); }), 0x2000du);
    EXPECT_TRUE(row.get());  // a refused value changes nothing
    row.set(0);
    EXPECT_FALSE(row.get());
  }
  op->SetRemoveArtefacts(3);
  EXPECT_EQ(op->GetRemoveArtefacts(), 3);
  op->SetComputeOrientations(1);
  EXPECT_EQ(op->GetComputeOrientations(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopLayDownWiresOnShellTest, Tolerance_UpToFiveTimesTheTouchDownToleranceIsAccepted) {
  KyrTopLayDownWiresOnShellOrx* op = MakeOnCube();
  const double limit = 5.0 * KyrSubdGetLayDownTolerance();
  op->SetTolerance(limit);
  EXPECT_DOUBLE_EQ(op->GetTolerance(), limit);
  EXPECT_EQ(SubdCodeOf([&] { op->SetTolerance(limit * 1.001); }), 0x2000du);
  EXPECT_DOUBLE_EQ(op->GetTolerance(), limit);
  op->SetTolerance(-1.0);  // no lower bound
  EXPECT_DOUBLE_EQ(op->GetTolerance(), -1.0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopLayDownWiresOnShellTest, CheckLayDown_MakesItsOutputsOnceAndKeepsThemWhenSwitchedOff) {
  KyrTopLayDownWiresOnShellOrx* op = MakeOnCube();
  KyrListPtrKyrEdge edges;
  KyrRawColldouble distances;
  // Without the check there is nothing to answer from.
  EXPECT_EQ(SubdCodeOf([&] { op->GetTouchDownData(edges, distances); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { op->GetLaidDownEdges(Itf(wire_), edges); }), 0x2000du);
  op->SetCheckLayDown(1);
  op->SetCheckLayDown(1);
  EXPECT_TRUE(op->GetTouchDownData(edges, distances));
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(distances.Size(), 0);
  op->SetCheckLayDown(0);
  EXPECT_FALSE(op->GetCheckLayDown());
  EXPECT_TRUE(op->GetTouchDownData(edges, distances));
  // A wire that was not laid down has no result edges to give; nor has a missing wire.
  EXPECT_EQ(SubdCodeOf([&] { op->GetLaidDownEdges(Itf(wire_), edges); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { op->GetLaidDownEdges(nullptr, edges); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopLayDownWiresOnShellTest, WireShellAndFaceOptions_TakeOnlyCellsOfTheOperatorsBodies) {
  KyrTopLayDownWiresOnShellOrx* op = MakeOnCube();
  KyrTestBrep other(factory_);
  KyrVqWire* foreignWire = other.MakeWire();
  KyrVqShell* foreignShell = other.MakeOpenShell();
  EXPECT_EQ(SubdCodeOf([&] { op->SetProjectedWire(Itf(foreignWire)); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { op->SetProjectedWire(nullptr); }), 0x2000du);
  EXPECT_EQ(op->GetProjectedWire(), nullptr);
  op->SetProjectedWire(Itf(wire_));
  EXPECT_EQ(op->GetProjectedWire(), Itf(wire_));

  auto* foreign = static_cast<KyrShell*>(foreignShell->GetInterface());
  EXPECT_EQ(SubdCodeOf([&] { op->SetTargetShell(foreign); }), 0x2000du);
  EXPECT_EQ(op->GetTargetShell(), nullptr);
  auto* cubeShell = static_cast<KyrShell*>(cube_.shells[0]->GetInterface());
  op->SetTargetShell(cubeShell);
  EXPECT_EQ(op->GetTargetShell(), cubeShell);

  // Covered faces: an empty list leaves the option unset; faces come back in order.
  KyrListPtrKyrFace faces;
  op->SetCoveredFaces(faces);
  KyrListPtrKyrFace back;
  op->GetCoveredFaces(back);
  EXPECT_EQ(back.Size(), 0);
  const std::vector<KyrVqFace*>& cube = shell_.Faces();
  faces.Append(static_cast<KyrFace*>(cube[1]->GetInterface()));
  faces.Append(static_cast<KyrFace*>(cube[0]->GetInterface()));
  op->SetCoveredFaces(faces);
  back.Append(nullptr);  // emptied first
  op->GetCoveredFaces(back);
  ASSERT_EQ(back.Size(), 2);
  EXPECT_EQ(back[1], faces[1]);
  EXPECT_EQ(back[2], faces[2]);
  KyrListPtrKyrFace withNull;
  withNull.Append(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { op->SetCoveredFaces(withNull); }), 0x2000du);
  op->GetCoveredFaces(back);
  EXPECT_EQ(back.Size(), 2);  // the refused list changed nothing
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- record ----------------------------------------------------------------------------------

// The input record: the common section declares the shell body, the wire body, the target shell,
// the projected wire and each covered face as inputs used as they are, and the operator's block
// gives the options with the counts a reader checks against those inputs.
TEST_F(KyrTopLayDownWiresOnShellTest, WriteInput_TheCountsOfTheRecordMatchTheDeclaredInputs) {
  KyrTopLayDownWiresOnShellOrx* op = MakeOnCube();
  const double chosen = 2.0 * KyrSubdGetLayDownTolerance();
  op->SetTolerance(chosen);
  op->SetCheckLayDown(1);
  op->SetSimplificationMode(1);
  op->SetRemoveArtefacts(1);
  op->SetComputeOrientations(1);
  op->SetTargetShell(static_cast<KyrShell*>(cube_.shells[0]->GetInterface()));
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(shell_.Faces()[0]->GetInterface()));
  faces.Append(static_cast<KyrFace*>(shell_.Faces()[1]->GetInterface()));
  op->SetCoveredFaces(faces);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteInput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrGeoFactory target;
  KyrTopData data;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_Off;
  KyrListPtrKyrIOrxObject copied, notCopied, neutral;
  KyrBody* output = nullptr;
  KyrTopOperator::ReadTopOperator(&target, in, data, mode, true, &copied, &notCopied, &output,
                                  &neutral, nullptr, nullptr);
  delete data.GetJournal();  // the reader made it for the caller
  EXPECT_EQ(copied.Size(), 0);
  EXPECT_EQ(notCopied.Size(), 2 + 1 + 0 + 2);
  const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
  short version = 0;
  double tolerance = 0;
  bool checkJournal = true, checkLayDown = false, suppress = true, orientations = false,
       simplification = false;
  int32_t artefacts = 0, nbTarget = -1, nbProjected = -1, nbCovered = -1;
  in.ReadShort(version, "iVersion");
  in.ReadDouble(tolerance, "Tolerance");
  in.ReadBoolean(checkJournal, "CheckJournal");
  in.ReadBoolean(checkLayDown, "CheckLayDown");
  in.ReadBoolean(suppress, "SuppressFlattenedWires");
  in.ReadBoolean(orientations, "ComputeOrientations");
  in.ReadBoolean(simplification, "SimplificationMode");
  in.ReadLong(artefacts, "RemoveArtefacts");
  in.ReadLong(nbTarget, "NbTarget");
  in.ReadLong(nbProjected, "NbProjected");
  in.ReadLong(nbCovered, "NbCovered");
  in.CloseReadStreamHeader(mark);
  EXPECT_EQ(version, 1);
  EXPECT_DOUBLE_EQ(tolerance, chosen);
  EXPECT_FALSE(checkJournal);
  EXPECT_TRUE(checkLayDown);
  EXPECT_FALSE(suppress);
  EXPECT_TRUE(orientations);
  EXPECT_TRUE(simplification);
  EXPECT_EQ(artefacts, 1);
  EXPECT_EQ(nbTarget, 1);
  EXPECT_EQ(nbProjected, 0);
  EXPECT_EQ(nbCovered, 2);

  // The output record: the common one, then the operator's block.
  KyrOrxStream outOut;
  outOut.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteTopOutput(outOut);
  KyrOrxStream inOut;
  inOut.BeginRead(outOut.EndWrite());
  KyrGeoFactory outputTarget;
  KyrTopData outputData;
  KyrListPtrKyrIOrxObject none1, none2, none3;
  KyrBody* recorded = nullptr;
  KyrTopOperator::ReadTopOperator(&outputTarget, inOut, outputData, mode, true, &none1, &none2,
                                  &recorded, &none3, nullptr, nullptr);
  delete outputData.GetJournal();
  const KyrStreamHeaderMark outputMark = inOut.OpenReadStreamHeader(1);
  short outputVersion = 0;
  inOut.ReadShort(outputVersion, "iVersion");
  inOut.CloseReadStreamHeader(outputMark);
  EXPECT_EQ(outputVersion, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- the run -------------------------------------------------------------------------------

// A wire on a face of a box is laid down: at the newest levels the admissibility of the wire
// along the free boundary is asked first; below the level of the admissible wires every wire is
// touched down on the faces. Either way the wire is projected onto the face, its projections
// coupled, its cuttings homogenised and retrieved, the result edges built and journalled as made
// from the wire's edges and the face, and each free end of an open wire journalled as the laid
// vertex it became; the result body holds one wire of the laid edges. A wire across an edge of the
// box is laid on both faces, its vertices on that edge coupled by the shell's report.
TEST_F(KyrTopLayDownWiresOnShellTest, Run_AWireOnAFaceOfABoxIsLaidDownAndJournalled) {
  struct Row {
    const char* name;
    int level;  // level of "Orx_Versionning_LayDown_AdmissibleWire", -1 for the newest
    std::vector<KyrMathPoint> wire;
    int laidEdges;    // edges journalled as made from an edge of the wire and the face
    int laidEnds;     // vertices journalled as made from a free end of the wire
    int laidObjects;  // objects of the laid wire left in the factory
    int unused;       // unused objects the run leaves
  };
  const std::vector<KyrMathPoint> straight = {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)};
  const std::vector<KyrMathPoint> triangle = {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0),
                                              KyrMathPoint(0.5, 0.8, 0), KyrMathPoint(0.2, 0.5, 0)};
  const std::vector<KyrMathPoint> acrossEdge = {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(1, 0.5, 0),
                                                KyrMathPoint(1, 0.5, 0.5)};
  const Row rows[] = {
      {"newest level", -1, straight, 1, 2, 10, 3},
      {"below the admissible wires", KyrOrxVersionLevel_LayDown_AdmissibleWire - 1, straight, 1, 2,
       10, 3},
      // A closed wire has no free end.
      {"closed wire", -1, triangle, 3, 0, 22, 15},
      // Across the edge x = 1, z = 0 of the cube: one laid edge in each face the wire crosses.
      {"across an edge of the cube", -1, acrossEdge, 2, 2, 19, 9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (row.level >= 0)
      configuration->SetOrxLevel("Orx_Versionning_LayDown_AdmissibleWire", row.level);
    // The factory outlives the journal, whose items hold cells of the factory.
    KyrGeoFactory factory;
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    KyrTestBrep shell(factory);
    KyrTestBrep wires(factory);
    shell.MakeClosedCube();
    KyrVqWire* wire = MakeWire(wires, row.wire);
    KyrIOrxObject* wireEdge = wire->GetCellImpl(1)->GetInterface();
    std::vector<KyrIOrxObject*> wireEdges;
    for (int i = 1; i <= wire->GetNbCellUses(); ++i)
      wireEdges.push_back(wire->GetCellImpl(i)->GetInterface());
    const int bodies = KyrTestBodiesIn(factory);
    const int objects = factory.Size();
    KyrTopLayDownWiresOnShell* op = KyrCreateLayDownWiresOnShell(
        &factory, &data, nullptr, Itf(wires.Body()), Itf(shell.Body()));
    ForgetOwedMembersMet();
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
    EXPECT_TRUE(NoOwedMemberMet());
    // The laid-down edges are journalled as made from an edge of the wire and the face they
    // lie on, the free ends of the wire as the vertices that end the laid edges.
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    int fromEdgeAndFace = 0;
    std::vector<KyrIOrxObject*> laidEdges;
    std::vector<KyrIOrxObject*> laidEnds;
    for (KyrOrxJournalItem* item : items) {
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
      if (item->GetType() != 21 || lasts.Size() != 1) continue;
      if (firsts.Size() == 2 && dynamic_cast<KyrEdge*>(firsts[1]) &&
          dynamic_cast<KyrFace*>(firsts[2]) && lasts[1] != wireEdge &&
          dynamic_cast<KyrEdge*>(lasts[1])) {
        ++fromEdgeAndFace;
        // The edge it is made from is the wire edge it was projected from, not a piece of it.
        EXPECT_NE(std::find(wireEdges.begin(), wireEdges.end(), firsts[1]), wireEdges.end())
            << "laid edge " << fromEdgeAndFace << " cites no edge of the wire";
        laidEdges.push_back(lasts[1]);
      }
      if (firsts.Size() == 1 && dynamic_cast<KyrVertex*>(firsts[1]) &&
          dynamic_cast<KyrVertex*>(lasts[1])) {
        const KyrVqVertex* end = row.laidEnds == 0  ? nullptr
                                 : laidEnds.empty() ? wire->GetStartVertex()
                                                    : wire->GetEndVertex();
        EXPECT_EQ(firsts[1], end ? end->GetInterface() : nullptr);
        laidEnds.push_back(lasts[1]);
      }
    }
    EXPECT_EQ(fromEdgeAndFace, row.laidEdges);
    EXPECT_EQ(static_cast<int>(laidEnds.size()), row.laidEnds);
    // The result: one wire of the laid edges, in the order journalled, ended by the laid ends.
    KyrBody* result = op->GetResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetNbDomains(), 1);
    KyrVqWire* laid = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
    ASSERT_NE(laid, nullptr);
    std::vector<KyrIOrxObject*> resultEdges;
    for (int i = 1; i <= laid->GetNbCellUses(); ++i)
      resultEdges.push_back(laid->GetCellImpl(i)->GetInterface());
    EXPECT_EQ(resultEdges, laidEdges);
    if (row.laidEnds == 2) {
      EXPECT_EQ(laidEnds[0], laid->GetStartVertex()->GetInterface());
      EXPECT_EQ(laidEnds[1], laid->GetEndVertex()->GetInterface());
    }
    // The caller took the result; it lets it go.
    factory.Remove(KyrOrxTopologyImpl::GetImplementVqBody(result));
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    op->Release();
    // The result body the run made and nobody took is gone with the operator; once the journal
    // lets its items go, the laid wire, its cells and their geometry are all that stays.
    EXPECT_EQ(KyrTestBodiesIn(factory), bodies);
    journal.ClearFrom(nullptr);
    // The run leaves unused edge curves and macro points of its intermediate steps.
    EXPECT_EQ(factory.CleanNewerUnused(-1), row.unused);
    EXPECT_EQ(factory.Size(), objects + row.laidObjects);
    configuration->Release();
    ::SetFactory(nullptr);
  }
}

// A wire body sharing its wire with the shell body is duplicated by the activation, and the
// operator runs on the duplicate. The wire lies in the shell body along three edges of the cube:
// it is laid down completely (one intersection edge per wire edge), and the journal of its ends
// names the faces they lie in and the bounding edges that hold their projection data. The faces
// the touch-down laid edges on wait for their coupling, and the projection report couples their
// vertices: the laid edges meet, the result holds them in one wire and the cusps check finds no
// uncovered stretch to warn of; a second run is refused before any work.
TEST_F(KyrTopLayDownWiresOnShellTest, Run_LaysAWireAlongCubeEdgesAndASecondRunIsRefused) {
  shell_.MakeClosedCube();
  KyrVqWire* wire = wires_.MakeWire();
  Share(shell_, wires_, {wire}, data_);
  op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory_, &data_, nullptr, Itf(wires_.Body()), Itf(shell_.Body())));
  op_->SetProjectedWire(Itf(wire));
  EXPECT_EQ(KyrTestBodiesIn(factory_), 2);
  ForgetOwedMembersMet();
  EXPECT_EQ(SubdCodeOf([&] { op_->Run(); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  int wires = 0, edges = 0;
  CountWires(result, wires, edges);
  EXPECT_EQ(wires, 1);
  EXPECT_EQ(edges, 3);
  // The operator works on the duplicate of the shared wire. Beside the two given bodies, the
  // factory holds the duplicated wire body and the result.
  EXPECT_NE(op_->GetProjectedWire(), Itf(wire));
  EXPECT_EQ(KyrTestBodiesIn(factory_), 4);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);

  ForgetOwedMembersMet();
  EXPECT_EQ(SubdCodeOf([&] { op_->Run(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), 3);
}

// Two wires of the wire body also belong to the shell body, one of them the projected wire: the
// activation duplicates the wire body, and the operator lays down the duplicate of the projected
// wire only.
TEST_F(KyrTopLayDownWiresOnShellTest, Run_TwoSharedWiresLayDownTheProjectedOne) {
  shell_.MakeClosedCube();
  KyrVqWire* wire = wires_.MakeWire();
  KyrVqWire* other = MakeWire(wires_, {KyrMathPoint(0.2, 0.5, 1), KyrMathPoint(0.8, 0.5, 1)});
  Share(shell_, wires_, {wire, other}, data_);
  op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory_, &data_, nullptr, Itf(wires_.Body()), Itf(shell_.Body())));
  op_->SetProjectedWire(Itf(wire));
  ForgetOwedMembersMet();
  EXPECT_EQ(SubdCodeOf([&] { op_->Run(); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  int wires = 0, edges = 0;
  CountWires(result, wires, edges);
  EXPECT_EQ(wires, 1);
  EXPECT_EQ(edges, 3);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

// A wire body sharing one or two of its wires with the shell body is duplicated by the
// activation; the journal of the lay-down on the duplicate, of the projected wire or of the whole
// wire body, passes its check all the same.
TEST_F(KyrTopLayDownWiresOnShellTest, Run_ADuplicatedWireBodyPassesTheJournalCheck) {
  struct Row {
    int shared;      // wires of the wire body that the shell body holds too
    bool projected;  // the first of them given as the projected wire
  };
  for (const Row& row : {Row{1, true}, Row{2, true}, Row{1, false}}) {
    SCOPED_TRACE(testing::Message() << row.shared << (row.projected ? " projected" : ""));
    const int shared = row.shared;
    KyrGeoFactory factory;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTestBrep shell(factory);
    KyrTestBrep wires(factory);
    shell.MakeClosedCube();
    std::vector<KyrVqWire*> sharedWires = {wires.MakeWire()};
    if (shared == 2)
      sharedWires.push_back(
          MakeWire(wires, {KyrMathPoint(0.2, 0.5, 1), KyrMathPoint(0.8, 0.5, 1)}));
    Share(shell, wires, sharedWires, data);
    auto* op = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
        &factory, &data, nullptr, Itf(wires.Body()), Itf(shell.Body())));
    if (row.projected) op->SetProjectedWire(Itf(sharedWires[0]));
    op->SetCheckJournal(1);
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
    KyrBody* result = op->GetResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    // The items that make the result's cells start from cells of the bodies as given, never
    // from the duplicate's: the laid wire's three edges come from the projected wire's.
    std::vector<KyrIOrxObject*> inputs;
    for (KyrVqBody* body : {shell.Body(), wires.Body()}) {
      KyrListPtrKyrCell cells;
      body->GetAllCells(cells, -1);
      for (int i = 1; i <= cells.Size(); ++i) inputs.push_back(cells[i]);
    }
    KyrListPtrKyrCell made;
    result->GetAllCells(made, -1);
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    int fromProjected = 0;
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() != KyrOrxJournal::Creation || item->GetLastObjs().Size() != 1 ||
          !made.Locate(dynamic_cast<KyrCell*>(item->GetLastObjs()[1])))
        continue;
      for (int k = 1; k <= item->GetFirstObjs().Size(); ++k) {
        KyrIOrxObject* first = item->GetFirstObjs()[k];
        EXPECT_TRUE(std::find(inputs.begin(), inputs.end(), first) != inputs.end())
            << "a result cell is made from a cell of no input";
        for (int e = 1; e <= sharedWires[0]->GetNbCellUses(); ++e)
          fromProjected += first == sharedWires[0]->GetCellImpl(e)->GetInterface() ? 1 : 0;
      }
    }
    EXPECT_EQ(fromProjected, 3);
    op->Release();
    ::SetFactory(nullptr);
  }
}

// A wire leaving the face z = 0 of the cube at its middle, straight down away from the cube,
// has no accurate contact with the shell and the run fails on the operator's error. The failed
// run leaves the factory as it found it: no body and no object of the run stay once the operator
// goes, not even the domains of the bodies that located the error, which the operator's error
// information took out of the factory with it.
TEST_F(KyrTopLayDownWiresOnShellTest, Run_AFailedRunLeavesTheFactoryAsItFoundIt) {
  shell_.MakeClosedCube();
  MakeWire(wires_, {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.5, -1)});
  const int bodies = KyrTestBodiesIn(factory_);
  const int objects = factory_.Size();
  op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory_, &data_, nullptr, Itf(wires_.Body()), Itf(shell_.Body())));
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "TopObInTopoInaccurateContact_ERR_4526");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(factory_.Size(), objects);
}

// The bodies that locate the error of a failed run stay whole for a caller that keeps the error
// past the operator: they leave the factory with the operator's error information, but each
// still holds the domains that show where the contact is inaccurate.
TEST_F(KyrTopLayDownWiresOnShellTest, Run_AKeptErrorKeepsTheDomainsOfItsLocations) {
  shell_.MakeClosedCube();
  MakeWire(wires_, {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.5, -1)});
  op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory_, &data_, nullptr, Itf(wires_.Body()), Itf(shell_.Body())));
  KyrOrxOutput::RedirectStandardToStrings(true);
  std::unique_ptr<KyrTopOpInError> kept;
  try {
    op_->Run();
  } catch (const KyrTopOpInError& error) {
    kept = std::make_unique<KyrTopOpInError>(error);
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(std::string(kept->GetMessageId()), "TopObInTopoInaccurateContact_ERR_4526");
  op_->Release();
  op_ = nullptr;
  KyrListPtrKyrBody locations, inputs, contexts;
  const KyrListPtrKyrOrxDiagnosis& diagnoses = kept->GetDiagnosisList(1);
  for (int i = 1; i <= diagnoses.Size(); ++i)
    if (diagnoses[i]) diagnoses[i]->GetLocationWithInputBodies(locations, inputs, contexts);
  ASSERT_GE(locations.Size(), 1);
  for (int i = 1; i <= locations.Size(); ++i) {
    ASSERT_NE(locations[i], nullptr) << i;
    KyrVqBody* location = KyrOrxTopologyImpl::GetImplementVqBody(locations[i]);
    ASSERT_NE(location, nullptr) << i;
    EXPECT_EQ(location->GetContainer(), nullptr) << i;
    EXPECT_GE(locations[i]->GetNbDomains(), 1) << i;
  }
}

// A wire across the face z = 0 of the cube from one edge to the other is laid down to its ends
// on the cube's edges: the run meets no marker, gives one wire of laid edges and leaves no body
// of its own once the operator goes.
TEST_F(KyrTopLayDownWiresOnShellTest, Run_AWireFromEdgeToEdgeIsLaidDown) {
  shell_.MakeClosedCube();
  MakeWire(wires_, {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)});
  const int bodies = KyrTestBodiesIn(factory_);
  op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory_, &data_, nullptr, Itf(wires_.Body()), Itf(shell_.Body())));
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(OwedMemberMetBy([&] { op_->Run(); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrVqWire* laid = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
  ASSERT_NE(laid, nullptr);
  EXPECT_GE(laid->GetNbCellUses(), 1);
  factory_.Remove(KyrOrxTopologyImpl::GetImplementVqBody(result));
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Bodies the creation function would refuse are refused by the run too, before any work.
TEST_F(KyrTopLayDownWiresOnShellTest, Run_RefusesAShellBodyMixingLumpsAndShells) {
  shell_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  shell_.MakeOpenShell();
  MakeWire(wires_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  op_ = new KyrTopLayDownWiresOnShellOrx(&factory_, &data_, nullptr, wires_.Body(), shell_.Body());
  EXPECT_EQ(SubdCodeOf([&] { op_->Run(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

// ---- joining of free-edge chains -------------------------------------------------------------

// The chains are made of the six consecutive edges e1..e6 of the outer loop of an L-shaped
// face (each edge's end is the next one's start, e6 ends where e1 starts); each row lists its
// chains by edge numbers, before and after the joining.
struct JoinRow {
  const char* name;
  std::vector<std::vector<int>> before;
  std::vector<std::vector<int>> after;
};

void PrintTo(const JoinRow& row, std::ostream* os) { *os << row.name; }

class KyrTopLayDownJoinChainsTest : public ::testing::TestWithParam<JoinRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrTopLayDownJoinChainsTest, OpenChainsMeetingEndToEndBecomeOne) {
  ForgetOwedMembersMet();
  KyrVqFace* face =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}});
  std::vector<KyrSubdBoundingEdge*> loop = KyrTestModel::ChainOf(KyrTestBrep::Loops(face).front());
  ASSERT_EQ(loop.size(), 6u);
  KyrSubdArrayArrayEdgePP chains;
  for (const std::vector<int>& numbers : GetParam().before) {
    auto* chain = new KyrSubdArrayEdgeP();
    for (int n : numbers) chain->Add(loop[n - 1]);
    chains.Add(chain);
  }
  KyrTopLayDownWiresOnShellOrx::JoinFreeEdgeChains(&chains);
  std::vector<std::vector<int>> after;
  for (int c = 0; c < chains.GetCount(); ++c) {
    std::vector<int> numbers;
    for (int e = 0; e < chains[c]->GetCount(); ++e)
      for (size_t n = 0; n < loop.size(); ++n)
        if ((*chains[c])[e] == loop[n]) numbers.push_back(static_cast<int>(n) + 1);
    after.push_back(numbers);
    delete chains[c];
  }
  EXPECT_EQ(after, GetParam().after);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Chains, KyrTopLayDownJoinChainsTest,
    ::testing::Values(
        JoinRow{"the later chain continues the earlier one", {{1, 2}, {3, 4}}, {{1, 2, 3, 4}}},
        JoinRow{"last edge of the later chain on the first of the earlier: both reversed",
                {{2, 3}, {6, 1}},
                {{3, 2, 1, 6}}},
        JoinRow{"a single edge before the earlier chain: the earlier one reversed",
                {{2, 3}, {1}},
                {{3, 2, 1}}},
        JoinRow{"three chains of one run joined in two steps", {{1}, {2, 3}, {4}}, {{1, 2, 3, 4}}},
        JoinRow{"chains that close the loop make one closed chain",
                {{1, 2, 3}, {4, 5, 6}},
                {{1, 2, 3, 4, 5, 6}}},
        JoinRow{
            "a closed chain is never joined", {{1, 2, 3, 4, 5, 6}, {2}}, {{1, 2, 3, 4, 5, 6}, {2}}},
        JoinRow{"chains that do not touch stay apart", {{1}, {4}}, {{1}, {4}}},
        JoinRow{"a joined chain is joined again with an earlier one", {{6}, {1}, {2}}, {{6, 1, 2}}},
        JoinRow{"a single edge meeting another single edge", {{1}, {4}, {3}}, {{1}, {4, 3}}},
        JoinRow{"no chain", {}, {}}));

// ---- deletion items of a laid-down wire ---------------------------------------------------------

// The objects that the deletion items (type 26) of `journal` name, in order.
std::vector<KyrIOrxObject*> Deleted(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  std::vector<KyrIOrxObject*> deleted;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != 26) continue;
    EXPECT_EQ(item->GetLastObjs().Size(), 0);
    for (int k = 1; k <= item->GetFirstObjs().Size(); ++k)
      deleted.push_back(item->GetFirstObjs()[k]);
  }
  return deleted;
}

KyrIOrxObject* Obj(KyrVqTopology* t) { return dynamic_cast<KyrIOrxObject*>(t->GetInterface()); }

// Each row lays down a body of wires made in one fixture (vertices shared by position), takes
// the journal into the operator with a run, then asks the deletion
// items of its first wire, or of the whole body.
// The run of a wire on the box reaches its result: no owed member is met.

struct DeletionRow {
  const char* name;
  std::vector<std::vector<KyrMathPoint>> wires;
  bool reportAll;
  int journalModificationLevel;  // -1 for the newest
  bool wholeBody;
  // The wires are not those of the operator's wire body, which holds one wire of its own.
  bool foreign;
  // The deleted cells expected, in order: an edge by (wire, position from 1), or a vertex by
  // its position (edge 0).
  struct Cell {
    int wire;
    int edge;
    KyrMathPoint vertex;
  };
  std::vector<Cell> deleted;
  // The engine's internal error that ends the run, 0 when it runs through.
  unsigned failure = 0;
};

void PrintTo(const DeletionRow& row, std::ostream* os) { *os << row.name; }

class KyrTopLayDownDeletionsTest : public ::testing::TestWithParam<DeletionRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

const KyrMathPoint kA(0.2, 0.5, 0), kB(0.5, 0.5, 0), kC(0.8, 0.5, 0), kD(0.5, 0.8, 0);

TEST_P(KyrTopLayDownDeletionsTest, EdgesAndFreeEndsOfTheWireAreReportedDeleted) {
  const DeletionRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  if (row.journalModificationLevel >= 0)
    configuration->SetOrxLevel("Orx_Versionning_LayDown_JournalModification",
                               row.journalModificationLevel);
  {
    // The factory outlives the journal, whose items hold cells of the factory.
    KyrGeoFactory factory;
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    KyrTestBrep shell(factory);
    KyrTestBrep brep(factory);
    shell.MakeClosedCube();
    std::vector<KyrVqWire*> wires;
    for (const std::vector<KyrMathPoint>& points : row.wires) {
      KyrVqWire* wire = brep.Body()->CreateWireInContainer();
      for (size_t i = 0; i + 1 < points.size(); ++i)
        wire->AddCellImpl(brep.Edge(points[i], points[i + 1]), 1);
      brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
      wires.push_back(wire);
    }
    KyrTestBrep own(factory);
    if (row.foreign) own.MakeWire();
    KyrVqBody* given = row.foreign ? own.Body() : brep.Body();
    auto* op = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
        &factory, &data, nullptr, static_cast<KyrBody*>(given->GetInterface()),
        static_cast<KyrBody*>(shell.Body()->GetInterface())));
    if (row.failure)
      EXPECT_EQ(SubdCodeOf([&] { op->Run(); }), row.failure);
    else
      op->Run();
    EXPECT_TRUE(NoOwedMemberMet());
    if (row.reportAll) op->SetReportAllWireDeletions();
    const size_t before = Deleted(journal).size();
    // The run cleaned its engine data: the wires' bounding edges, by which a vertex knows the
    // wires that use it, are made again.
    // A vertex knows the wires that use it by their bounding edges: every wire is expanded.
    for (KyrVqWire* wire : wires) wire->GetFirstEdge();
    if (row.wholeBody)
      op->ReportWireBodyDeletions(static_cast<KyrBody*>(brep.Body()->GetInterface()));
    else
      op->ReportWireDeletions(static_cast<KyrWire*>(wires[0]->GetInterface()));
    std::vector<KyrIOrxObject*> deleted = Deleted(journal);
    deleted.erase(deleted.begin(), deleted.begin() + static_cast<long>(before));
    std::vector<KyrIOrxObject*> expected;
    for (const DeletionRow::Cell& cell : row.deleted)
      expected.push_back(cell.edge > 0 ? Obj(wires[cell.wire]->GetCellImpl(cell.edge))
                                       : Obj(brep.Vertex(cell.vertex)));
    EXPECT_EQ(deleted, expected);
    EXPECT_TRUE(NoOwedMemberMet());
    op->Release();
  }
  configuration->Release();
}

using Cell = DeletionRow::Cell;
Cell E(int wire, int edge) { return Cell{wire, edge, KyrMathPoint(0, 0, 0)}; }
Cell V(const KyrMathPoint& p) { return Cell{0, 0, p}; }

INSTANTIATE_TEST_SUITE_P(
    Deletions, KyrTopLayDownDeletionsTest,
    ::testing::Values(DeletionRow{"edges of the given wire body are spared, the free ends reported",
                                  {{kA, kB, kC}},
                                  false,
                                  -1,
                                  false,
                                  false,
                                  {V(kA), V(kC)}},
                      DeletionRow{"edges outside the given wire body are reported",
                                  {{kA, kB, kC}},
                                  false,
                                  -1,
                                  false,
                                  true,
                                  {E(0, 1), E(0, 2), V(kA), V(kC)}},
                      DeletionRow{"every edge when all deletions are asked for",
                                  {{kA, kB, kC}},
                                  true,
                                  -1,
                                  false,
                                  false,
                                  {E(0, 1), E(0, 2), V(kA), V(kC)}},
                      DeletionRow{"every edge below the level of the journal modification",
                                  {{kA, kB, kC}},
                                  false,
                                  KyrOrxVersionLevel_LayDown_JournalModification - 1,
                                  false,
                                  false,
                                  {E(0, 1), E(0, 2), V(kA), V(kC)}},
                      DeletionRow{"a closed wire has no ends to report",
                                  {{kA, kB, kD, kA}},
                                  true,
                                  -1,
                                  false,
                                  false,
                                  {E(0, 1), E(0, 2), E(0, 3)}},
                      // The wires stay out of the run, which would clear the vertices' lists of the
                      // bounding edges that use them.
                      DeletionRow{"an end another wire uses is not reported",
                                  {{kA, kB}, {kA, kD}},
                                  true,
                                  -1,
                                  false,
                                  true,
                                  {E(0, 1), V(kB)}},
                      DeletionRow{"the whole body, wire by wire",
                                  {{kA, kB}, {kC, kD}},
                                  true,
                                  -1,
                                  true,
                                  false,
                                  {E(0, 1), V(kA), V(kB), E(1, 1), V(kC), V(kD)}}));

}  // namespace

namespace {

struct OrientationRow {
  const char* what;
  std::vector<KyrMathPoint> corners;  // the wire's corners, in the wire's direction
  bool usedBackwards;                 // each edge made against the wire, used with -1
};
void PrintTo(const OrientationRow& row, std::ostream* os) { *os << row.what; }

class KyrTopLayDownWiresOnShellOrientationTest : public ::testing::TestWithParam<OrientationRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ::SetFactory(nullptr); }
};

// The direction of the segment from `a` to `b`, and whether `p` lies on it.
bool OnSegment(const KyrMathPoint& a, const KyrMathPoint& b, const KyrMathPoint& p) {
  const KyrMathVector ab = b - a, ap = p - a;
  const double t = ap.Dot(ab) / ab.Dot(ab);
  const KyrMathVector off = ap - ab * t;
  return t > -1e-9 && t < 1 + 1e-9 && off.Dot(off) < 1e-18;
}

// With the orientations asked for, every edge the lay-down makes is recorded under the wire it
// came from: +1 when it runs in the wire's direction, -1 against it, whichever way the wire's
// own edges run.
TEST_P(KyrTopLayDownWiresOnShellOrientationTest, EachLaidEdgeRunsAsItsWireEdge) {
  const OrientationRow& row = GetParam();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrGeoFactory factory;
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  KyrTestBrep shell(factory), wires(factory);
  shell.MakeClosedCube();
  KyrVqWire* wire = wires.Body()->CreateWireInContainer();
  const std::vector<KyrMathPoint>& c = row.corners;
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    KyrVqEdge* edge = row.usedBackwards ? wires.Edge(c[i + 1], c[i]) : wires.Edge(c[i], c[i + 1]);
    wire->AddCellImpl(edge, row.usedBackwards ? -1 : 1);
  }
  wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);

  auto* op = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory, &data, nullptr, static_cast<KyrBody*>(wires.Body()->GetInterface()),
      static_cast<KyrBody*>(shell.Body()->GetInterface())));
  ASSERT_NE(op, nullptr);
  op->SetComputeOrientations(1);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrLayDownOrientationTable* table = op->GetOrientations();
  ASSERT_NE(table, nullptr);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  int checked = 0;
  for (int d = 1; d <= result->GetNbDomains(); ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(d));
    KyrVqWire* laid = domain ? domain->CastToWire() : nullptr;
    for (int e = 1; laid && e <= laid->GetNbCellUses(); ++e) {
      auto* edge = dynamic_cast<KyrVqEdge*>(laid->GetCellImpl(e));
      ASSERT_NE(edge, nullptr);
      KyrPointOnEdgeCurve* ends[2] = {nullptr, nullptr};
      edge->GetVerticesPointsOnEdgeCurve(&ends[0], &ends[1]);
      ASSERT_TRUE(ends[0] && ends[1]);
      const KyrMathPoint from = ends[0]->GetMathPoint(), to = ends[1]->GetMathPoint();
      const KyrMathPoint middle((from.GetX() + to.GetX()) / 2, (from.GetY() + to.GetY()) / 2,
                                (from.GetZ() + to.GetZ()) / 2);
      // The wire's stretch the edge lies on tells the expected sense.
      short expected = 0;
      for (size_t i = 0; i + 1 < c.size(); ++i)
        if (OnSegment(c[i], c[i + 1], middle))
          expected = (to - from).Dot(c[i + 1] - c[i]) > 0 ? 1 : -1;
      ASSERT_NE(expected, 0) << "a laid edge off the wire";
      short recorded = 0;
      ASSERT_TRUE(table->Get(edge, 0, recorded));
      EXPECT_EQ(recorded, expected) << e;
      ++checked;
    }
  }
  EXPECT_EQ(checked, static_cast<int>(c.size()) - 1);
  EXPECT_EQ(table->GetNbEntries(), checked);
  table->Release();
  factory.Remove(KyrOrxTopologyImpl::GetImplementVqBody(result));
  op->Release();
  journal.ClearFrom(nullptr);
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopLayDownWiresOnShellOrientationTest,
    ::testing::Values(
        OrientationRow{"Straight", {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)}, false},
        OrientationRow{
            "StraightUsedBackwards", {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)}, true},
        OrientationRow{"Triangle",
                       {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0),
                        KyrMathPoint(0.5, 0.8, 0), KyrMathPoint(0.2, 0.5, 0)},
                       false},
        OrientationRow{"TriangleUsedBackwards",
                       {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0),
                        KyrMathPoint(0.5, 0.8, 0), KyrMathPoint(0.2, 0.5, 0)},
                       true},
        // Along an edge of the cube, one way and the other: the laid edges are the cube's edge
        // cut at the wire's ends, whichever way that edge runs.
        OrientationRow{"AlongACubeEdge", {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.8, 0, 0)}, false},
        OrientationRow{
            "AlongACubeEdgeTheOtherWay", {KyrMathPoint(0.8, 0, 0), KyrMathPoint(0.2, 0, 0)}, false},
        OrientationRow{"AlongTwoCubeEdges",
                       {KyrMathPoint(0.5, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0.5, 0)},
                       false},
        OrientationRow{"AlongTwoCubeEdgesTheOtherWay",
                       {KyrMathPoint(1, 0.5, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0.5, 0, 0)},
                       false}),
    [](const ::testing::TestParamInfo<OrientationRow>& info) { return info.param.what; });

}  // namespace
