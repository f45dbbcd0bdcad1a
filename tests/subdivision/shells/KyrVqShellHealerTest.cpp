// The shell healers on the closed box [0, 2]^3: the entry and its refusals, an untouched shell
// coming back alone, the faces of the edges of the two-dimensional check, the recomposition of
// the faces a healing could not keep, the choice of the best healed shell, the connected split
// of candidate faces and the removal of degenerated shells.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrDomain.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqShellPP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdSupportFixture.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

// A report procedure of the caller, which a healing must give back.
void CallerReport(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*, KyrSubdOccurence*,
                  void*) {}

// The output shell arrays of a healing, freed at the end.
struct Outputs {
  KyrSubdArrayArrayVqShellPP arrays;
  ~Outputs() {
    for (int i = 0; i < arrays.GetCount(); ++i) delete arrays[i];
  }
};

class KyrVqShellHealerTest : public KyrVqShellSubdSupportFixture {
 protected:
  void SetUp() override {
    KyrVqShellSubdSupportFixture::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrVqShellSubdSupportFixture::TearDown();
  }
  // Runs `work` in a boolean session with a configuration (its level for the empty name set to
  // `level` when given) and, with `container`, the body as container.
  template <class Work>
  void InSession(Work&& work, bool container = true, int level = -1, bool configured = true) {
    auto* configuration = new KyrSoftwareConfiguration();
    if (level >= 0) configuration->SetOrxLevel("", level);
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      if (configured) parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = container ? brep_.Body() : nullptr;
      work(parameters);
      parameters->_ContainerBody = nullptr;
    });
    configuration->Release();
  }
  // The recomposition of `shell` without volume, in a session whose container body is `body`
  // and whose garbage collector (flushed afterwards) keeps the removed skins readable until the
  // end; the code of the engine error, 0 without.
  unsigned RecomposeWithCollector(KyrVqShell* shell, KyrVqBody* body, Outputs& outputs,
                                  KyrAdaptiveHashTable& created) {
    unsigned code = 0;
    KyrSubdGarbageCollector collector;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = body;
      parameters->_GarbageCollector = &collector;
      code = SubdCodeOf([&] { shell->InteriorHealingRecomposition(&outputs.arrays, 0, created); });
      parameters->_GarbageCollector = nullptr;
    });
    collector.Flush();
    return code;
  }
  // A shell of the body holding the faces `faces` of the box, orientation 1.
  KyrVqShell* ShellOf(const std::vector<int>& faces) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (int i : faces) shell->AddFace(box_.faces[i], T);
    return shell;
  }
};

// A kind that is neither TRUE nor FALSE heals nothing, even without outputs or session.
TEST_F(KyrVqShellHealerTest, Healer_UnsetKindAnswersZeroAndDoesNothing) {
  KyrSubdArrayFaceP* reported = nullptr;
  Outputs outputs;
  EXPECT_EQ(
      shell_->Healer(KyrSubdBooleanUnset, nullptr, nullptr, F, F, F, &reported, &outputs.arrays),
      0);
  EXPECT_EQ(
      shell_->Healer(static_cast<KyrSubdBoolean>(0), nullptr, nullptr, F, F, F, &reported, nullptr),
      0);
  EXPECT_EQ(outputs.arrays.GetCount(), 0);
  EXPECT_EQ(reported, nullptr);
}

// The boundary healer needs its output arrays, a session of kind 1 with a container body and a
// configuration; the entry with kind FALSE is the boundary healer.
TEST_F(KyrVqShellHealerTest, BoundaryHealer_RefusesWhatItCannotWorkWithout) {
  KyrSubdArrayFaceP* reported = nullptr;
  Outputs outputs;
  EXPECT_EQ(SubdCodeOf([&] { shell_->BoundaryHealer(nullptr, &reported, &outputs.arrays, F); }),
            0x2000du)
      << "outside any session";
  struct Row {
    const char* what;
    bool withOutputs;
    bool container;
    bool configured;
  };
  const Row rows[] = {{"no output arrays", false, true, true},
                      {"no container body", true, false, true},
                      {"no configuration", true, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    InSession(
        [&](KyrSubdParameters*) {
          EXPECT_EQ(SubdCodeOf([&] {
                      shell_->Healer(F, nullptr, nullptr, F, F, F, &reported,
                                     row.withOutputs ? &outputs.arrays : nullptr);
                    }),
                    0x2000du);
        },
        row.container, -1, row.configured);
  }
  EXPECT_EQ(outputs.arrays.GetCount(), 0);
}

// A sound box is not touched by the boundary repair: one array holding only the shell comes
// back, 0 is answered, no face is reported, and the session is left as the healer found it
// (no current operation, the current shell that of the healing).
TEST_F(KyrVqShellHealerTest, BoundaryHealer_UntouchedShellComesBackAlone) {
  Outputs outputs;
  KyrSubdArrayFaceP* reported = nullptr;
  InSession([&](KyrSubdParameters* parameters) {
    EXPECT_EQ(shell_->BoundaryHealer(nullptr, &reported, &outputs.arrays, F), 0);
    EXPECT_EQ(parameters->_OperationType, KyrSubdOperationUnset);
    EXPECT_EQ(parameters->_Edges, nullptr);
    EXPECT_EQ(parameters->_ReportFunction, nullptr) << "the report procedure is put back";
  });
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  ASSERT_EQ(outputs.arrays[0]->GetCount(), 1);
  EXPECT_EQ((*outputs.arrays[0])[0], shell_);
  EXPECT_EQ(reported, nullptr);
  EXPECT_FALSE(shell_->IsTouched());
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(Face(i)->HasCuttings(), T) << "no face of a sound box is marked healed";
}

// The faces of the edges that the two-dimensional check found are reported once each, in the
// order of the edges, into a list made for them (or appended to a given one); the edge list of
// the session is consumed. A null edge is a broken list.
TEST_F(KyrVqShellHealerTest, BoundaryHealer_ReportsEachFaceOfTheCheckedEdgesOnce) {
  KyrVqLoop* bottom = KyrTestBrep::Loops(box_.faces[0])[0];
  KyrSubdBoundingEdge* first = bottom->GetFirstEdge();
  KyrSubdBoundingEdge* second = bottom->GetNextEdgeInDomain(first);
  KyrSubdBoundingEdge* other = KyrTestBrep::Loops(box_.faces[3])[0]->GetFirstEdge();
  ASSERT_TRUE(first && second && other);
  struct Row {
    const char* what;
    std::vector<KyrSubdEdge*> edges;
    bool given;
    std::vector<KyrSubdBoundingFace*> expected;
  };
  const std::vector<Row> rows = {
      {"two edges of one face", {first, second}, false, {Face(0)}},
      {"edges of two faces", {first, other, second}, false, {Face(0), Face(3)}},
      {"appended to a given list", {other}, true, {Face(5), Face(3)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Outputs outputs;
    KyrSubdArrayFaceP given(4);
    given.Add(Face(5));
    KyrSubdArrayFaceP* reported = row.given ? &given : nullptr;
    InSession([&](KyrSubdParameters* parameters) {
      for (KyrSubdEdge* edge : row.edges) parameters->AddEdgeWithInvalidCurve(edge);
      EXPECT_EQ(shell_->BoundaryHealer(nullptr, &reported, &outputs.arrays, F), 0);
      EXPECT_EQ(parameters->_Edges, nullptr);
    });
    ASSERT_NE(reported, nullptr);
    ASSERT_EQ(reported->GetCount(), static_cast<int>(row.expected.size()));
    for (int i = 0; i < reported->GetCount(); ++i)
      EXPECT_EQ((*reported)[i], static_cast<KyrSubdFace*>(row.expected[i])) << i;
    if (!row.given) delete reported;
  }
  Outputs outputs;
  KyrSubdArrayFaceP* reported = nullptr;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_Edges = new KyrSubdArrayEdgeP(2);
    parameters->_Edges->Add(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { shell_->BoundaryHealer(nullptr, &reported, &outputs.arrays, F); }),
              0x2000du);
    delete parameters->_Edges;
    parameters->_Edges = nullptr;
  });
  EXPECT_EQ(reported, nullptr);
}

// A listed face of another shell is not checked, and a null listed face is a broken list.
TEST_F(KyrVqShellHealerTest, BoundaryHealerIntersectTopology_ChecksOnlyListedFacesOfTheShell) {
  KyrVqShell* half = ShellOf({0, 2});
  KyrSubdArrayFaceP faces(4);
  faces.Add(Face(0));
  faces.Add(Face(1));
  InSession([&](KyrSubdParameters*) {
    for (KyrSubdBoolean side : {T, F, KyrSubdBooleanUnset}) {
      half->BoundaryHealerIntersectTopology(&faces, side);
      EXPECT_NE(Face(0)->HasCuttings(), T);
      EXPECT_NE(Face(1)->HasCuttings(), T);
    }
    faces.Add(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { half->BoundaryHealerIntersectTopology(&faces, F); }), 0x2000du);
  });
}

// The rebuild needs its three lists and a shell without composite; an untouched shell is left
// as it is, and the current shell of the session is cleared on every exit.
TEST_F(KyrVqShellHealerTest, HealerDisconnect_RefusalsAndUntouchedShell) {
  KyrSubdArrayFaceP bad(2), included(2), external(2);
  InSession([&](KyrSubdParameters* parameters) {
    EXPECT_EQ(SubdCodeOf([&] { shell_->HealerDisconnect(&bad, nullptr, &external); }), 0x2000du);
    shell_->HealerDisconnect(&bad, &included, &external);
    EXPECT_EQ(shell_->GetNbFaces(), 6);
    EXPECT_EQ(bad.GetCount() + included.GetCount() + external.GetCount(), 0);
    EXPECT_EQ(parameters->_CurrentShell, nullptr);
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell_);
    ASSERT_EQ(shell_->GetComposite(), composite);
    EXPECT_EQ(SubdCodeOf([&] { shell_->HealerDisconnect(&bad, &included, &external); }), 0x2000du);
    EXPECT_EQ(parameters->_CurrentShell, nullptr);
  });
  EXPECT_EQ(SubdCodeOf([&] { shell_->HealerDisconnect(&bad, &included, &external); }), 0x2000du)
      << "outside any session";
}

// The faces a healing could not keep: the badly oriented and external ones become one-face
// shells beside what remains of the shell, each included one a group of its own. A badly
// oriented face has the reversed mark of its loop toggled.
TEST_F(KyrVqShellHealerTest, SimpleRecomposeShells_GroupsTheFacesThatCouldNotBeKept) {
  KyrVqShell* healed = ShellOf({0, 1, 2, 3});
  KyrSubdArrayFaceP bad(2), included(2), external(2);
  bad.Add(Face(0));
  external.Add(Face(1));
  included.Add(Face(2));
  included.Add(Face(3));
  KyrVqLoop* loop = KyrTestBrep::Loops(box_.faces[0])[0];
  const bool reversedBefore = loop->IsReversedInFace();
  Outputs outputs;
  InSession([&](KyrSubdParameters*) {
    healed->SimpleRecomposeShells(&bad, &included, &external, &outputs.arrays);
  });
  ASSERT_EQ(outputs.arrays.GetCount(), 3);
  KyrSubdArrayVqShellP& group = *outputs.arrays[0];
  ASSERT_EQ(group.GetCount(), 3);
  EXPECT_EQ(group[0], healed);
  EXPECT_EQ(group[1]->GetOrientedFaces()[0], box_.faces[0]);
  EXPECT_EQ(group[2]->GetOrientedFaces()[0], box_.faces[1]);
  for (int g = 1; g <= 2; ++g) {
    ASSERT_EQ(outputs.arrays[g]->GetCount(), 1);
    KyrVqShell* alone = (*outputs.arrays[g])[0];
    ASSERT_EQ(alone->GetNbFaces(), 1);
    EXPECT_EQ(alone->GetOrientedFaces()[0], box_.faces[g + 1]);
  }
  EXPECT_NE(loop->IsReversedInFace(), reversedBefore);
}

// A shell left without faces is not put in the first group; missing arguments, a missing
// container and a null face are refused.
TEST_F(KyrVqShellHealerTest, SimpleRecomposeShells_EmptiedShellAndRefusals) {
  KyrVqShell* emptied = ShellOf({});
  KyrSubdArrayFaceP bad(2), included(2), external(2);
  Outputs outputs;
  InSession([&](KyrSubdParameters*) {
    emptied->SimpleRecomposeShells(&bad, &included, &external, &outputs.arrays);
    EXPECT_EQ(SubdCodeOf([&] {
                emptied->SimpleRecomposeShells(&bad, nullptr, &external, &outputs.arrays);
              }),
              0x2000du);
  });
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  EXPECT_EQ(outputs.arrays[0]->GetCount(), 0) << "an emptied shell is no result";
  InSession(
      [&](KyrSubdParameters*) {
        EXPECT_EQ(SubdCodeOf([&] {
                    emptied->SimpleRecomposeShells(&bad, &included, &external, &outputs.arrays);
                  }),
                  0x2000du);
      },
      false);
  external.Add(nullptr);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] {
                emptied->SimpleRecomposeShells(&bad, &included, &external, &outputs.arrays);
              }),
              0x2000du);
  });
  EXPECT_EQ(outputs.arrays.GetCount(), 1) << "a refusal appends no group";
}

// With a mode above 1 every face that could not be kept is traced and the recomposition fails
// after the messages; with nothing to report it recomposes, and a mode of 1 never traces.
TEST_F(KyrVqShellHealerTest, RecomposeShells_ReportModeTracesThenFails) {
  KyrVqShell* healed = ShellOf({0, 1});
  KyrSubdArrayFaceP bad(2), included(2), external(2);
  Outputs outputs;
  InSession([&](KyrSubdParameters*) {
    healed->RecomposeShells(2, &bad, &included, &external, &outputs.arrays);
    ASSERT_EQ(outputs.arrays.GetCount(), 1);
    EXPECT_EQ((*outputs.arrays[0])[0], healed);
    included.Add(Face(1));
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(SubdCodeOf(
                  [&] { healed->RecomposeShells(2, &bad, &included, &external, &outputs.arrays); }),
              0x2000du);
    const std::string traced = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_NE(traced.find("] can not be healed.\n It generates an included face.\n"),
              std::string::npos)
        << traced;
    EXPECT_EQ(outputs.arrays.GetCount(), 1) << "nothing recomposed";
    healed->RecomposeShells(1, &bad, &included, &external, &outputs.arrays);
    EXPECT_EQ(outputs.arrays.GetCount(), 3);
  });
}

// A closed shell before an open one, then the one with more faces; the first met keeps a tie.
TEST_F(KyrVqShellHealerTest, ChooseBestHealedShell_ClosedFirstThenMoreFaces) {
  KyrVqShell* open5 = ShellOf({0, 1, 2, 3, 4});
  KyrVqShell* open2 = ShellOf({0, 1});
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid second = other.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrVqShell* closedA = shell_;
  KyrVqShell* closedB = second.shells[0];
  struct Row {
    const char* what;
    std::vector<std::vector<KyrVqShell*>> candidates;
    KyrVqShell* expected;
  };
  const std::vector<Row> rows = {
      {"closed with few faces beats open with many", {{open5}, {closedA}}, closedA},
      {"more faces among open shells", {{open2, open5}}, open5},
      {"first closed of two of six faces", {{closedB}, {closedA}}, closedB},
      {"no candidate", {{}, {}}, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Outputs outputs;
    for (const auto& shells : row.candidates) {
      auto* array = new KyrSubdArrayVqShellP(2);
      for (KyrVqShell* shell : shells) array->Add(shell);
      outputs.arrays.Add(array);
    }
    EXPECT_EQ(KyrSubdVolume::ChooseBestHealedShell(&outputs.arrays), row.expected);
  }
  Outputs broken;
  broken.arrays.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdVolume::ChooseBestHealedShell(&broken.arrays); }), 0x2000du);
}

// A candidate joins the connected set when it closes a free edge of the faces gathered so far;
// a face that touches none of them goes to the others, and a null shell connects nothing.
TEST_F(KyrVqShellHealerTest, SplitConnectedFaces_FollowsFreeEdges) {
  KyrVqShell* bottom = ShellOf({0});
  KyrVqFace* apart = brep_.MakeFace(KyrMathPoint(10, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  struct Row {
    const char* what;
    KyrVqShell* shell;
    int connected;
    int others;
  };
  const Row rows[] = {{"from the bottom face", bottom, 5, 1}, {"no shell", nullptr, 0, 6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrAdaptiveHashTable candidates, connected, others;
    candidates.Insert(apart);
    for (int i = 1; i < 6; ++i) candidates.Insert(box_.faces[i]);
    KyrVqShell::SplitConnectedFaces(row.shell, candidates, connected, others);
    EXPECT_EQ(candidates.Size(), 0);
    EXPECT_EQ(connected.Size(), row.connected);
    EXPECT_EQ(others.Size(), row.others);
    if (row.shell) {
      EXPECT_TRUE(others.Locate(apart));
      EXPECT_TRUE(connected.Locate(box_.faces[1])) << "the top, through the sides";
    }
  }
}

// The recomposition through the create-domains tool keeps the faces in their input order, puts
// the new shells in the table and in place of the input shells.
TEST_F(KyrVqShellHealerTest, RecomposeShellsByDomains_KeepsTheInputOrder) {
  KyrSubdArrayVqShellP shells(2);
  shells.Add(shell_);
  KyrAdaptiveHashTable made;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrVqShell::RecomposeShellsByDomains(shells, brep_.Body(), configuration, nullptr, &made);
  configuration->Release();
  ASSERT_EQ(shells.GetCount(), 1);
  KyrVqShell* rebuilt = shells[0];
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, shell_);
  EXPECT_TRUE(made.Locate(rebuilt));
  ASSERT_EQ(rebuilt->GetNbFaces(), 6);
  for (int i = 0; i < 6; ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    rebuilt->GetOrientedFaces().Access(i, face, orientation);
    EXPECT_EQ(face, box_.faces[i]) << i;
    if (i == 0) {
      EXPECT_EQ(orientation, 1) << "the first face keeps its input orientation";
    }
  }
  shells.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrVqShell::RecomposeShellsByDomains(shells, brep_.Body(), nullptr, nullptr, nullptr);
            }),
            0x2000du);
}

// Fewer than two shells are refused; a journal that names nothing removes nothing.
TEST_F(KyrVqShellHealerTest, RemoveDegeneratedShells_NothingWithoutJournalledFaces) {
  KyrSubdArrayVqShellP shells(2);
  shells.Add(shell_);
  KyrOrxJournalList journal;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrVqShell::RemoveDegeneratedShells(shells, nullptr, brep_.Body(), &journal);
            }),
            0x2000du);
  KyrVqShell* other = ShellOf({0});
  shells.Add(other);
  EXPECT_EQ(KyrVqShell::RemoveDegeneratedShells(shells, nullptr, brep_.Body(), &journal), 0);
  ASSERT_EQ(shells.GetCount(), 2);
  EXPECT_EQ(shells[1], other);
}

// The interior healing of a volume needs its output array.
TEST_F(KyrVqShellHealerTest, SubdVolumeInteriorHealer_NeedsItsOutputArray) {
  KyrSubdVolume* volume = box_.volumes[0]->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { volume->InteriorHealer(F, nullptr, F, F, F, nullptr, nullptr); }),
              0x2000du);
  });
}

// The boundary healing of a volume keeps the shell that comes back untouched in a new volume of
// the container, filed with the shell's location, and reports nothing deleted.
TEST_F(KyrVqShellHealerTest, SubdVolumeInteriorHealer_BoundaryModeKeepsTheUntouchedShell) {
  KyrSubdVolume* volume = box_.volumes[0]->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  KyrSubdArrayVolumeP volumes(1);
  KyrOrxJournalList journal;
  KyrSubdArrayFaceP* reported = nullptr;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_Journal = &journal;
    volume->InteriorHealer(F, nullptr, F, F, F, &reported, &volumes);
    parameters->_Journal = nullptr;
  });
  ASSERT_EQ(volumes.GetCount(), 1);
  KyrSubdVolume* healed = static_cast<KyrSubdVolume*>(volumes[0]);
  ASSERT_NE(healed, volume);
  KyrVqLocatedDomains* domains = healed->GetDomains();
  ASSERT_NE(domains, nullptr);
  ASSERT_EQ(domains->Size(), 1);
  EXPECT_EQ((*domains)[0], shell_);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
}

// The interior healer of a sound box: the repair check touches nothing, one array holding the
// shell comes back, 0 is answered and the operation is over; a simplify flag outside TRUE and
// FALSE is refused before any check.
TEST_F(KyrVqShellHealerTest, InteriorHealer_UntouchedShellComesBackAlone) {
  Outputs outputs;
  KyrSubdArrayFaceP* reported = nullptr;
  InSession([&](KyrSubdParameters* parameters) {
    EXPECT_EQ(shell_->Healer(T, nullptr, nullptr, F, F, F, &reported, &outputs.arrays), 0);
    EXPECT_EQ(parameters->_OperationType, KyrSubdOperationUnset);
    EXPECT_EQ(SubdCodeOf([&] {
                shell_->InteriorHealer(nullptr, nullptr, nullptr, F, KyrSubdBooleanUnset,
                                       &outputs.arrays);
              }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { shell_->InteriorHealer(nullptr, nullptr, nullptr, F, F, nullptr); }),
              0x2000du);
  });
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  ASSERT_EQ(outputs.arrays[0]->GetCount(), 1);
  EXPECT_EQ((*outputs.arrays[0])[0], shell_);
  EXPECT_FALSE(shell_->IsTouched());
}

// With the simplify flag, the frozen box's edge curves are made simpler on a copy of the shell
// in the body being made, and the repair goes on with the copy.
TEST_F(KyrVqShellHealerTest, InteriorHealer_SimplifyGoesOnWithTheCopy) {
  Outputs outputs;
  KyrOrxJournalList journal;
  KyrTestBrep made(factory_);
  brep_.Body()->Freeze();
  shell_->EnsureInverseCache(made.Body(), "InteriorHealerTest", 0);
  std::string met;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = made.Body();
    parameters->_Journal = &journal;
    const KyrSubdReportFunction found = parameters->_ReportFunction;
    parameters->_ReportFunction = &CallerReport;
    met = OwedMemberMetBy(
        [&] { shell_->InteriorHealer(nullptr, nullptr, nullptr, F, T, &outputs.arrays); });
    EXPECT_EQ(parameters->_Journal, &journal) << "the journal of the operation comes back";
    EXPECT_EQ(parameters->_ReportFunction, &CallerReport)
        << "the healing report stays in the healing";
    parameters->_ReportFunction = found;
    parameters->_Journal = nullptr;
  });
  EXPECT_EQ(met, "");
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  ASSERT_EQ(outputs.arrays[0]->GetCount(), 1);
  EXPECT_NE((*outputs.arrays[0])[0], shell_);
  ForgetOwedMembersMet();
}

// The skin services of the recomposition: a one-face skin without confused partner answers 0,
// a skin of another face count is refused; a skin without scar cannot clean its neighbours'
// twins; the removal test keeps a skin that reached the shell boundary, and the rest of the
// test is not there yet.
TEST_F(KyrVqShellHealerTest, SkinHealingServices_AnswersAndRefusals) {
  a_.AddBoundingFace(Face(0), T);
  EXPECT_EQ(a_.RemoveConfusedSkin(), 0);
  EXPECT_EQ(SubdCodeOf([&] { b_.RemoveConfusedSkin(); }), 0x2000du) << "no face";
  EXPECT_EQ(SubdCodeOf([&] { a_.CleanNeighbourScarTwins(); }), 0x2000du);
  a_.MarkWithNeighbours(shell_);
  EXPECT_EQ(a_.GetFlattened(), T);
  a_.SetHasFreeEdges(T);
  EXPECT_EQ(a_.IsToRemoveAfterHealing(-1), -1);
  a_.SetHasFreeEdges(F);
  EXPECT_EQ(OwedMemberMetBy([&] { a_.IsToRemoveAfterHealing(-1); }),
            "KyrSubdIntersectionSkin::IsToRemoveAfterHealing (count of the faces meeting at the "
            "scar edges and the ray test against their shells)");
  ForgetOwedMembersMet();
  EXPECT_EQ(a_.GetToBeDeleted(), 0);
}

// Nothing is merged without a shell or without limits.
TEST_F(KyrVqShellHealerTest, AvoidShortEdges_NothingWithoutShellOrLimits) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrVqShell::AvoidShortEdges(&factory_, configuration, nullptr);
  KyrVqShell::MergeCloseLimitVertices(&factory_, configuration, nullptr, nullptr);
  KyrVqShell::AvoidShortEdges(&factory_, configuration, shell_);
  configuration->Release();
  EXPECT_EQ(shell_->GetNbFaces(), 6);
}

// A face whose hole crosses its outer loop is repaired: the shell is rebuilt and 1 answered.
// One face is recomposed simply; from the multiple-result level on, a shell of two faces goes
// to the journal of the boundary healing, which keeps the rebuilt shell first; below that level
// the full recomposition takes the face count.
TEST_F(KyrVqShellHealerTest, BoundaryHealer_RepairedShellIsRebuilt) {
  struct Row {
    const char* what;
    bool twoFaces;
    int level;
  };
  const int multiple = KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult;
  const Row rows[] = {
      {"one face", false, -1},
      {"one face below the multiple-result level", false, multiple - 1},
      {"two faces below the multiple-result level", true, multiple - 1},
      {"two faces", true, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep other(factory_);
    KyrVqFace* crossed = other.MakeFace(
        KyrMathPoint(10, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{1, 0.5}, {1, 1.5}, {3, 1.5}, {3, 0.5}}});
    KyrVqShell* shell = other.Body()->CreateShellInContainer(3);
    shell->AddFace(crossed, T);
    if (row.twoFaces)
      shell->AddFace(other.MakeFace(KyrMathPoint(20, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                     T);
    Outputs outputs;
    KyrSubdArrayFaceP* reported = nullptr;
    int result = -1;
    std::string stop;
    InSession(
        [&](KyrSubdParameters* parameters) {
          parameters->_ContainerBody = other.Body();
          stop = RunStopOf(
              [&] { result = shell->BoundaryHealer(nullptr, &reported, &outputs.arrays, F); });
          parameters->_ContainerBody = nullptr;
        },
        true, row.level);
    EXPECT_EQ(stop, "");
    EXPECT_EQ(crossed->GetSubdFace()->HasCuttings(), T) << "the repaired face is marked";
    EXPECT_EQ(result, 1);
    ASSERT_EQ(outputs.arrays.GetCount(), 1);
    ASSERT_GE(outputs.arrays[0]->GetCount(), 1);
    KyrVqShell* healed = (*outputs.arrays[0])[0];
    EXPECT_EQ(healed->GetNbFaces(), row.twoFaces ? 2 : 1);
    EXPECT_FALSE(healed->IsTouched()) << "the rebuild clears the touched mark";
    EXPECT_EQ(reported, nullptr);
  }
}

// When the operation asks for it, the faces of the checked edges are also reported by one
// warning, located on a new body that holds copies of the edges' model edges.
TEST_F(KyrVqShellHealerTest, BoundaryHealer_WarnsOfTheCheckedEdgesOnACopyOfThem) {
  KyrVqLoop* bottom = KyrTestBrep::Loops(box_.faces[0])[0];
  KyrSubdBoundingEdge* first = bottom->GetFirstEdge();
  KyrSubdBoundingEdge* second = bottom->GetNextEdgeInDomain(first);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  toolbox.RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  Outputs outputs;
  KyrSubdArrayFaceP* reported = nullptr;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CallingOperator = &toolbox;
    parameters->_RegularizationWarning = 1;
    parameters->AddEdgeWithInvalidCurve(first);
    parameters->AddEdgeWithInvalidCurve(second);
    EXPECT_EQ(shell_->BoundaryHealer(nullptr, &reported, &outputs.arrays, F), 0);
    parameters->_CallingOperator = nullptr;
    parameters->_RegularizationWarning = 0;
  });
  configuration->Release();
  ASSERT_NE(reported, nullptr);
  EXPECT_EQ(reported->GetCount(), 1);
  delete reported;
  KyrTopOpInError* warning = toolbox.GetWarning();
  ASSERT_NE(warning, nullptr);
  const KyrListPtrKyrOrxDiagnosis& diagnoses = warning->GetDiagnosisList();
  ASSERT_EQ(diagnoses.Size(), 1);
  EXPECT_EQ(diagnoses[1]->GetMessageId(), "TopObInBoolWarningBoundaryHealing_ERR_4701");
  EXPECT_EQ(diagnoses[1]->GetCatalog(), "KyrTopologicalObjects");
  KyrListPtrKyrBody locations, inputs, contexts;
  diagnoses[1]->GetLocationWithInputBodies(locations, inputs, contexts);
  ASSERT_EQ(locations.Size(), 1);
  ASSERT_NE(locations[1], nullptr);
  EXPECT_NE(locations[1], brep_.BodyItf());
  auto* copies = dynamic_cast<KyrVqBody*>(locations[1]->GetImpl());
  ASSERT_NE(copies, nullptr);
  KyrListPtrKyrCell edges;
  copies->GetAllCells(edges, 1);
  EXPECT_EQ(edges.Size(), 2) << "copies of both model edges";
  delete warning;
}

// The two ends of a confused edge on distinct model vertices: within the resolution the end's
// vertex merges into the start's; at one resolution and a half they stay apart.
TEST_F(KyrVqShellHealerTest, MergeCloseLimitVertices_MergesWithinTheResolution) {
  const double resolution = factory_.GetResolution();
  struct Row {
    const char* what;
    double gap;
    bool merged;
  };
  const Row rows[] = {{"half a resolution apart", 0.5, true},
                      {"one resolution and a half apart", 1.5, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep other(factory_);
    const KyrMathPoint near(7 + row.gap * resolution, 0, 0);
    other.Edge(KyrMathPoint(6, 0, 0), KyrMathPoint(7, 0, 0));
    // The test bodies take vertices closer than the resolution as one: the other end is made
    // in a body of its own.
    KyrTestBrep apart(factory_);
    KyrVqEdge* following = apart.Edge(near, KyrMathPoint(8, 0, 0));
    KyrVqVertex* start = other.Vertex(KyrMathPoint(7, 0, 0));
    KyrVqVertex* end = apart.Vertex(near);
    ASSERT_NE(start, end);
    auto* first = new KyrSubdIntersectionVertex();
    auto* last = new KyrSubdIntersectionVertex();
    first->SetClass(start);
    last->SetClass(end);
    auto* configuration = new KyrSoftwareConfiguration();
    InSession([&](KyrSubdParameters*) {
      KyrVqShell::MergeCloseLimitVertices(&factory_, configuration, first, last);
    });
    configuration->Release();
    KyrVqVertex* from = nullptr;
    KyrVqVertex* to = nullptr;
    following->GetVerticesImpl(&from, &to);
    EXPECT_EQ(from, row.merged ? start : end);
    first->SetClass(nullptr);
    last->SetClass(nullptr);
    delete first;
    delete last;
  }
}

// A disconnected copy of a single component keeps every face: the composite dissolves, and
// the shell is rebuilt through the create-domains tool into one new shell, entered in the
// table of created shells. Without composite the recomposition is refused.
TEST_F(KyrVqShellHealerTest, InteriorHealingRecomposition_SingleComponentKeepsTheShell) {
  Outputs outputs;
  KyrAdaptiveHashTable created;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(
        SubdCodeOf([&] { shell_->InteriorHealingRecomposition(&outputs.arrays, 0, created); }),
        0x2000cu);
  });
  shell_->CreateComposite();
  ASSERT_NE(shell_->GetComposite(), nullptr);
  ASSERT_EQ(shell_->GetComposite()->GetNbComponentShells(), 1);
  InSession([&](KyrSubdParameters*) {
    shell_->InteriorHealingRecomposition(&outputs.arrays, 0, created);
  });
  EXPECT_EQ(shell_->GetComposite(), nullptr) << "the composite is dissolved and deleted";
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  ASSERT_EQ(outputs.arrays[0]->GetCount(), 1);
  KyrVqShell* rebuilt = (*outputs.arrays[0])[0];
  EXPECT_EQ(rebuilt->GetNbFaces(), 6);
  EXPECT_TRUE(created.Locate(rebuilt));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rebuilt->GetOrientedFaces()[i], box_.faces[i]) << i;
}

// Below the create-domains level the shell of a single component is its own result.
TEST_F(KyrVqShellHealerTest, InteriorHealingRecomposition_OlderLevelKeepsTheShellItself) {
  Outputs outputs;
  KyrAdaptiveHashTable created;
  shell_->CreateComposite();
  auto* configuration =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_InteriorHealer_UseCreateDomains - 1);
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    parameters->_ContainerBody = brep_.Body();
    shell_->InteriorHealingRecomposition(&outputs.arrays, 1, created);
    parameters->_ContainerBody = nullptr;
  });
  configuration->Release();
  EXPECT_EQ(shell_->GetComposite(), nullptr);
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  ASSERT_EQ(outputs.arrays[0]->GetCount(), 1);
  EXPECT_EQ((*outputs.arrays[0])[0], shell_);
  EXPECT_EQ(created.Size(), 0);
}

// Two skins that reached the shell boundary and hold no scar survive every phase: each becomes
// a new shell that takes its faces, the emptied copy is no result, and the domain rebuild
// gathers the faces of the closed box again into one shell.
TEST_F(KyrVqShellHealerTest, InteriorHealingRecomposition_SurvivingSkinsBecomeShells) {
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell_);
  composite->SetImportedSkins(KyrSubdBooleanTrue);
  const std::vector<std::vector<int>> halves = {{0, 2, 4}, {1, 3, 5}};
  for (const std::vector<int>& half : halves) {
    auto* component = new KyrSubdComponentShell();
    auto* skin = new KyrSubdIntersectionSkin();
    composite->AppendComponent(component, T);
    skin->AddComponentShell(component);
    for (int i : half) skin->AddBoundingFace(Face(i), T);
    skin->SetHasFreeEdges(T);
    skin->SetPosition(KyrSubdPositionIn);
  }
  Outputs outputs;
  KyrAdaptiveHashTable created;
  InSession([&](KyrSubdParameters*) {
    shell_->InteriorHealingRecomposition(&outputs.arrays, 0, created);
  });
  EXPECT_EQ(shell_->GetComposite(), nullptr);
  EXPECT_EQ(shell_->GetNbFaces(), 0) << "every face went to the shells of the skins";
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  ASSERT_EQ(outputs.arrays[0]->GetCount(), 1);
  KyrVqShell* rebuilt = (*outputs.arrays[0])[0];
  EXPECT_EQ(rebuilt->GetNbFaces(), 6);
  EXPECT_EQ(created.Size(), 3) << "the two shells of the skins and the rebuilt one";
  EXPECT_TRUE(created.Locate(rebuilt));
}

// A skin whose boundary mark is not TRUE goes when another skin reached the shell boundary
// (without volume), or when it lies inside the volume; outside the volume it stays and becomes
// a shell.
TEST_F(KyrVqShellHealerTest, InteriorHealingRecomposition_SkinsApartFromTheBoundary) {
  struct Row {
    const char* what;
    unsigned char hasVolume;
    KyrSubdPosition position;
    int faces;
  };
  const Row rows[] = {{"without volume", 0, KyrSubdPositionOut, 3},
                      {"inside the volume", 1, KyrSubdPositionIn, 3},
                      {"outside the volume", 1, KyrSubdPositionOut, 6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep other(factory_);
    KyrTestBrep::Solid solid = other.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
    KyrVqShell* shell = solid.shells[0];
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    composite->SetImportedSkins(KyrSubdBooleanTrue);
    const std::vector<std::vector<int>> halves = {{0, 2, 4}, {1, 3, 5}};
    for (int h = 0; h < 2; ++h) {
      auto* component = new KyrSubdComponentShell();
      auto* skin = new KyrSubdIntersectionSkin();
      composite->AppendComponent(component, T);
      skin->AddComponentShell(component);
      for (int i : halves[h]) skin->AddBoundingFace(solid.faces[i]->GetSubdFace(), T);
      skin->SetHasFreeEdges(h == 0 ? T : KyrSubdBooleanUnset);
      skin->SetPosition(h == 0 ? KyrSubdPositionOut : row.position);
    }
    Outputs outputs;
    KyrAdaptiveHashTable created;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = other.Body();
      shell->InteriorHealingRecomposition(&outputs.arrays, row.hasVolume, created);
    });
    ASSERT_EQ(outputs.arrays.GetCount(), 1);
    int faces = 0;
    for (int i = 0; i < outputs.arrays[0]->GetCount(); ++i)
      faces += (*outputs.arrays[0])[i]->GetNbFaces();
    EXPECT_EQ(faces, row.faces);
  }
}

// A boundary skin of one face without confused partner: from the multiple-fixes level on it is
// kept (its neighbours marked) and its face stays in the result; below that level it is an
// internal error.
TEST_F(KyrVqShellHealerTest, InteriorHealingRecomposition_BoundarySkinWithoutPartner) {
  struct Row {
    const char* what;
    int level;
    unsigned expectedCode;
  };
  const Row rows[] = {{"newest level", -1, 0},
                      {"below the multiple-fixes level",
                       KyrOrxVersionLevel_BodyHealer_MultipleFixes - 1, 0x2000du}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep other(factory_);
    // A healed copy without volume lies in the body (located 3): the open cube shell.
    KyrVqShell* shell = other.MakeOpenShell();
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    composite->SetImportedSkins(KyrSubdBooleanTrue);
    const std::vector<std::vector<int>> parts = {{0}, {1, 2, 3, 4}};
    KyrSubdIntersectionSkin* boundary = nullptr;
    for (int h = 0; h < 2; ++h) {
      auto* component = new KyrSubdComponentShell();
      auto* skin = new KyrSubdIntersectionSkin();
      composite->AppendComponent(component, T);
      skin->AddComponentShell(component);
      for (int i : parts[h]) skin->AddBoundingFace(other.Faces()[i]->GetSubdFace(), T);
      skin->SetHasFreeEdges(T);
      skin->SetPosition(h == 0 ? KyrSubdPositionBoundary : KyrSubdPositionOut);
      if (h == 0) boundary = skin;
    }
    Outputs outputs;
    KyrAdaptiveHashTable created;
    auto* configuration =
        row.level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(row.level);
    unsigned code = 0;
    // The dissolution of the composite releases its skins: the collector keeps them readable
    // until the flush.
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = other.Body();
      parameters->_GarbageCollector = &collector;
      code = SubdCodeOf([&] { shell->InteriorHealingRecomposition(&outputs.arrays, 0, created); });
      parameters->_GarbageCollector = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    configuration->Release();
    EXPECT_EQ(code, row.expectedCode);
    const KyrSubdBoolean flattened = code ? KyrSubdBooleanUnset : boundary->GetFlattened();
    collector.Flush();
    if (code) {
      // A refused recomposition leaves the composite and its skins: the test takes them apart.
      std::vector<KyrSubdIntersectionSkin*> skins;
      if (KyrSubdCompositeShell* left = shell->GetComposite()) {
        for (int i = 0; i < left->GetNbComponentShells(); ++i)
          skins.push_back(left->GetComponents()[i]->GetSkin());
        left->Isolate();
        delete left;
      }
      for (KyrSubdIntersectionSkin* skin : skins) {
        if (!skin) continue;
        for (int f = 0; f < skin->GetSharedFaces().GetCount(); ++f)
          skin->GetSharedFaces()[f]->SetShared(nullptr);
        skin->GetSharedFaces().Reset();
        delete skin;
      }
    }
    if (row.expectedCode) continue;
    EXPECT_EQ(flattened, T) << "the kept boundary skin marks itself";
    ASSERT_EQ(outputs.arrays.GetCount(), 1);
    int faces = 0;
    for (int i = 0; i < outputs.arrays[0]->GetCount(); ++i)
      faces += (*outputs.arrays[0])[i]->GetNbFaces();
    EXPECT_EQ(faces, 5);
  }
}

// The confused partner of a one-face skin loses its skin; the skin is kept (-1) when both faces
// turn the same way against their model faces and skins, removed (1) when they disagree; an
// undetermined orientation is an internal error raised before the partner's skin is touched.
TEST_F(KyrVqShellHealerTest, RemoveConfusedSkin_AnswersFromTheOrientations) {
  struct Row {
    const char* what;
    KyrSubdBoolean partnerOrientation;
    KyrSubdBoolean partnerClass;
    int expected;
    unsigned code;
  };
  const Row rows[] = {{"same orientations", T, T, -1, 0},
                      {"opposite orientations", F, T, 1, 0},
                      {"opposite against the model faces", T, F, 1, 0},
                      {"an undetermined orientation", T, KyrSubdBooleanUnset, 0, 0x2000du}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep other(factory_);
    KyrTestBrep::Solid solid = other.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
    KyrSubdBoundingFace* mine = Face(0);
    KyrSubdBoundingFace* partner = solid.faces[0]->GetSubdFace();
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(solid.shells[0]);
    auto* component = new KyrSubdComponentShell();
    auto* partnerSkin = new KyrSubdIntersectionSkin();
    composite->AppendComponent(component, T);
    partnerSkin->AddComponentShell(component);
    partnerSkin->AddBoundingFace(partner, row.partnerOrientation);
    a_.AddBoundingFace(mine, T);
    mine->SetConfusedFace(partner);
    mine->SetOriVsClass(T);
    partner->SetOriVsClass(row.partnerClass);
    int answer = 0;
    unsigned code = 0;
    const long facesBefore = KyrOrxPoolStats::Live("KyrSubdFaceSurface");
    InSession(
        [&](KyrSubdParameters*) { code = SubdCodeOf([&] { answer = a_.RemoveConfusedSkin(); }); });
    EXPECT_EQ(code, row.code);
    if (!row.code) {
      EXPECT_EQ(answer, row.expected);
    }
    // The removal of the partner's skin may take the partner's face with it (the pool count
    // tells): only a partner still alive is read.
    const bool partnerGone = KyrOrxPoolStats::Live("KyrSubdFaceSurface") < facesBefore;
    if (row.code) {
      EXPECT_FALSE(partnerGone);
      EXPECT_EQ(partner->GetShared(), partnerSkin) << "nothing changes before the error";
      EXPECT_EQ(composite->GetNbComponentShells(), 1);
      InSession([&](KyrSubdParameters*) {
        partnerSkin->RemoveSingleComponent();
        partnerSkin->RemoveAfterHealing();
        KyrSubdOccurence* collected = partnerSkin;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      });
    } else {
      EXPECT_TRUE(partnerGone || partner->GetShared() == nullptr) << "the partner loses its skin";
    }
    EXPECT_EQ(composite->GetNbComponentShells(), 0);
    mine->SetConfusedFace(nullptr);
    mine->SetShared(nullptr);
    a_.GetSharedFaces().Reset();
    composite->Isolate();
    delete composite;
  }
}

// A shell that comes to the interior healer touched goes the whole road: it is rebuilt in its
// smart copy, disconnected into one component, and recomposed into one new shell of its six
// faces; 1 is answered.
TEST_F(KyrVqShellHealerTest, InteriorHealer_TouchedShellIsRebuilt) {
  Outputs outputs;
  int result = -1;
  std::string stop;
  shell_->SetTouched(true);
  InSession([&](KyrSubdParameters*) {
    stop = RunStopOf(
        [&] { result = shell_->InteriorHealer(nullptr, nullptr, nullptr, F, F, &outputs.arrays); });
  });
  EXPECT_EQ(stop, "");
  EXPECT_EQ(result, 1);
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  ASSERT_EQ(outputs.arrays[0]->GetCount(), 1);
  KyrVqShell* rebuilt = (*outputs.arrays[0])[0];
  EXPECT_EQ(rebuilt->GetNbFaces(), 6);
  EXPECT_EQ(shell_->GetComposite(), nullptr);
}

}  // namespace

// A shell lying inside the volume (location 2) is no domain the interior healing takes: the
// internal error.
TEST_F(KyrVqShellHealerTest, SubdVolumeInteriorHealer_InsideShellIsRefused) {
  KyrSubdVolume* volume = box_.volumes[0]->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  KyrVqShell* inside = ShellOf({0});
  volume->AddInsideShell(inside);
  KyrSubdArrayVolumeP volumes(1);
  KyrSubdArrayFaceP* reported = nullptr;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { volume->InteriorHealer(F, nullptr, F, F, F, &reported, &volumes); }),
              0x2000du);
  });
  EXPECT_EQ(volumes.GetCount(), 0);
  volume->RemoveShell(inside);
}

// Below the level that files the chosen shells through the domains, only the healing mode -1
// adds its one healed shell to the new volume; another mode adds none, and the new volume is
// answered all the same.
TEST_F(KyrVqShellHealerTest, SubdVolumeInteriorHealer_BelowTheLevelOnlyModeMinusOneAddsTheShell) {
  KyrSubdVolume* volume = box_.volumes[0]->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  for (KyrSubdBoolean mode : {F, T}) {
    SCOPED_TRACE(mode);
    KyrSubdArrayVolumeP volumes(1);
    KyrSubdArrayFaceP* reported = nullptr;
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel(" ", KyrOrxVersionLevel_InteriorHealer_UseCreateDomains - 1);
    ForgetOwedMembersMet();
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep_.Body();
      volume->InteriorHealer(mode, nullptr, F, F, F, &reported, &volumes);
      parameters->_ContainerBody = nullptr;
    });
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(volumes.GetCount(), 1);
    auto* healed = static_cast<KyrSubdVolume*>(volumes[0]);
    ASSERT_NE(healed, volume);
    ASSERT_NE(healed->GetDomains(), nullptr);
    EXPECT_EQ(healed->GetDomains()->Size(), mode == F ? 1 : 0);
  }
}

// A shell that the healing emptied is left out, but the one-face shells of its badly oriented
// and external faces still form the first group. The faces taken out of it still name it as
// their side shell.
TEST_F(KyrVqShellHealerTest, SimpleRecomposeShells_EmptiedShellKeepsTheOneFaceGroup) {
  KyrVqShell* emptied = ShellOf({});
  KyrVqShell* formerSides[2];
  for (int i = 0; i < 2; ++i) {
    formerSides[i] = Face(i)->GetLeftShell();
    Face(i)->SetLeftShell(emptied);
  }
  KyrSubdArrayFaceP bad(2), included(2), external(2);
  bad.Add(Face(0));
  external.Add(Face(1));
  Outputs outputs;
  InSession([&](KyrSubdParameters*) {
    emptied->SimpleRecomposeShells(&bad, &included, &external, &outputs.arrays);
  });
  for (int i = 0; i < 2; ++i) Face(i)->SetLeftShell(formerSides[i]);
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  KyrSubdArrayVqShellP& group = *outputs.arrays[0];
  ASSERT_EQ(group.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(group[i], emptied);
    ASSERT_EQ(group[i]->GetNbFaces(), 1);
    EXPECT_EQ(group[i]->GetOrientedFaces()[0], box_.faces[i]);
  }
}

// With a mode above 1 and nothing to report, the recomposition runs as with mode 1 and traces
// nothing.
TEST_F(KyrVqShellHealerTest, RecomposeShells_ReportModeWithNothingToReportIsSilent) {
  KyrVqShell* healed = ShellOf({0, 1});
  KyrSubdArrayFaceP bad(2), included(2), external(2);
  Outputs outputs;
  KyrOrxOutput::RedirectStandardToStrings(true);
  InSession([&](KyrSubdParameters*) {
    healed->RecomposeShells(2, &bad, &included, &external, &outputs.arrays);
  });
  const std::string traced = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(traced, "");
  ASSERT_EQ(outputs.arrays.GetCount(), 1);
  ASSERT_EQ(outputs.arrays[0]->GetCount(), 1);
  EXPECT_EQ((*outputs.arrays[0])[0], healed);
}

// A shell whose faces all face inwards: the tool orients the new shell its own way, and the
// shell is inverted when its first face came out reversed, so that the first face keeps the
// orientation it came in with, the others following in their input order.
TEST_F(KyrVqShellHealerTest, RecomposeShellsByDomains_FirstFaceKeepsItsInputOrientation) {
  KyrVqShell* inwards = brep_.Body()->CreateShellInContainer(3);
  for (int i = 0; i < 6; ++i) inwards->AddFace(box_.faces[i], F);
  KyrSubdArrayVqShellP shells(2);
  shells.Add(inwards);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrVqShell::RecomposeShellsByDomains(shells, brep_.Body(), configuration, nullptr, nullptr);
  configuration->Release();
  ASSERT_EQ(shells.GetCount(), 1);
  KyrVqShell* rebuilt = shells[0];
  ASSERT_NE(rebuilt, nullptr);
  ASSERT_EQ(rebuilt->GetNbFaces(), 6);
  for (int i = 0; i < 6; ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    rebuilt->GetOrientedFaces().Access(i, face, orientation);
    EXPECT_EQ(face, box_.faces[i]) << i;
    EXPECT_EQ(orientation, -1) << i;
  }
}

// Phase B1 across a scar edge, on the box cut into two skins of three faces: when a scar edge
// of a skin and its adjacent edge in the shell lie on the same side, every face of the skin
// beyond is turned over once and the recomposition goes on; edges on opposite sides turn
// nothing. The second scar edge of the last row lies on the opposite side until the turn, so
// meeting the turned skin across it again (the internal error) shows that the turn reached the
// faces beyond the first edge.
TEST_F(KyrVqShellHealerTest, InteriorHealingRecomposition_SameSideScarEdgeTurnsTheOtherSkinOnce) {
  struct Row {
    const char* what;
    bool flipFirst;
    int scarEdges;
    unsigned expectedCode;
  };
  const Row rows[] = {{"opposite sides", false, 1, 0},
                      {"same side", true, 1, 0},
                      {"same side, then the turned skin again", true, 2, 0x2000du}};
  const std::vector<int> halves[2] = {{0, 2, 4}, {1, 3, 5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep other(factory_);
    KyrTestBrep::Solid solid = other.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
    KyrVqShell* shell = solid.shells[0];
    auto face = [&](int i) { return solid.faces[i]->GetSubdFace(); };
    // The scar edges of the first skin: the curves of face 0 on the edges it shares with a face
    // of the second skin.
    struct Across {
      KyrSubdEdgeCurve* mine;
      int face;
      KyrSubdEdgeCurve* theirs;
    };
    std::vector<Across> across;
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(solid.faces[0]->GetDomain(1));
    KyrVqEdgeDomain* loop = domain ? domain->CastToEdgeDomain() : nullptr;
    ASSERT_NE(loop, nullptr);
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
      KyrVqEdge* model = curve ? curve->GetVqEdge() : nullptr;
      for (int k = 0; model && k < model->GetSubdEdgesCount(); ++k) {
        KyrSubdEdgeCurve* use = model->GetSubdEdges()[k]->CastToEdgeCurve();
        for (int j : halves[1])
          if (use && use->RetrieveFace() == face(j)) across.push_back({curve, j, use});
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    ASSERT_GE(across.size(), 2u);
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    composite->SetImportedSkins(KyrSubdBooleanTrue);
    for (int h = 0; h < 2; ++h) {
      auto* component = new KyrSubdComponentShell();
      auto* skin = new KyrSubdIntersectionSkin();
      composite->AppendComponent(component, T);
      skin->AddComponentShell(component);
      for (int i : halves[h]) skin->AddBoundingFace(face(i), T);
      skin->SetHasFreeEdges(T);
      skin->SetPosition(KyrSubdPositionIn);
      for (int s = 0; s < row.scarEdges; ++s)
        skin->SetScarEdgeCurve(h == 0 ? across[s].mine : across[s].theirs, 1);
    }
    for (int s = 0; s < row.scarEdges; ++s) across[s].mine->GetVqEdge()->SetIsScar(1);
    // The loop of the first face beyond runs the other way: its edges turn to the side of the
    // first skin's.
    if (row.flipFirst) {
      KyrSubdBoundingEdge* turned = across[0].theirs;
      turned->ReturnLoop()->SetReversedInFace(true);
    }
    Outputs outputs;
    KyrAdaptiveHashTable created;
    const unsigned code = RecomposeWithCollector(shell, other.Body(), outputs, created);
    EXPECT_EQ(code, row.expectedCode);
    if (row.expectedCode) {
      // The refused recomposition leaves the composite and its skins: the test takes them apart.
      std::vector<KyrSubdIntersectionSkin*> skins;
      if (KyrSubdCompositeShell* left = shell->GetComposite()) {
        for (int i = 0; i < left->GetNbComponentShells(); ++i)
          skins.push_back(left->GetComponents()[i]->GetSkin());
        left->Isolate();
        delete left;
      }
      for (KyrSubdIntersectionSkin* skin : skins) {
        if (!skin) continue;
        skin->ReleaseScars(0, nullptr, nullptr);
        for (int f = 0; f < skin->GetSharedFaces().GetCount(); ++f)
          skin->GetSharedFaces()[f]->SetShared(nullptr);
        skin->GetSharedFaces().Reset();
        delete skin;
      }
      continue;
    }
    ASSERT_EQ(outputs.arrays.GetCount(), 1);
    int faces = 0;
    for (int i = 0; i < outputs.arrays[0]->GetCount(); ++i)
      faces += (*outputs.arrays[0])[i]->GetNbFaces();
    EXPECT_EQ(faces, 6);
  }
}

// A skin with an open scar edge (on the rim of an open shell) goes when every other edge of its
// scar is bounded twice inside the skin, unless it is the largest skin; one other scar edge
// bounded by a face of another skin keeps it.
TEST_F(KyrVqShellHealerTest, InteriorHealingRecomposition_AnOpenScarTakesTheSkinUnlessLargest) {
  struct Row {
    const char* what;
    std::vector<int> open;  // faces of the skin with the open scar edge
    KyrMathPoint to;        // the far end, from (0, 0, 0), of its other scar edge on face 0
    int faces;              // faces left in the result shells
  };
  const Row rows[] = {
      {"smaller skin, its other scar edge inside it", {0, 2}, KyrMathPoint(1, 0, 0), 3},
      {"largest skin, its other scar edge inside it", {0, 2, 4}, KyrMathPoint(1, 0, 0), 5},
      {"smaller skin, its other scar edge beside another skin", {0, 2}, KyrMathPoint(0, 1, 0), 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep other(factory_);
    // The faces z = 0, z = 1, y = 0, y = 1 and x = 0 of the unit cube; the edges around x = 1
    // are used once.
    KyrVqShell* shell = other.MakeOpenShell();
    auto face = [&](int i) { return other.Faces()[i]->GetSubdFace(); };
    // The curve of the model edge from `p` to `q` on face `i`.
    auto curveOn = [&](const KyrMathPoint& p, const KyrMathPoint& q, int i) {
      KyrVqEdge* model = other.Edge(p, q);
      for (int k = 0; model && k < model->GetSubdEdgesCount(); ++k) {
        KyrSubdEdgeCurve* use = model->GetSubdEdges()[k]->CastToEdgeCurve();
        if (use && use->RetrieveFace() == face(i)) return use;
      }
      return static_cast<KyrSubdEdgeCurve*>(nullptr);
    };
    KyrSubdEdgeCurve* rim = curveOn(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0), 0);
    KyrSubdEdgeCurve* inner = curveOn(KyrMathPoint(0, 0, 0), row.to, 0);
    ASSERT_NE(rim, nullptr);
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(rim->GetVqEdge()->GetSubdEdgesCount(), 1);
    std::vector<int> rest;
    for (int i = 0; i < 5; ++i)
      if (std::find(row.open.begin(), row.open.end(), i) == row.open.end()) rest.push_back(i);
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    composite->SetImportedSkins(KyrSubdBooleanTrue);
    const std::vector<int>* both[2] = {&row.open, &rest};
    for (const std::vector<int>* faces : both) {
      auto* component = new KyrSubdComponentShell();
      auto* skin = new KyrSubdIntersectionSkin();
      composite->AppendComponent(component, T);
      skin->AddComponentShell(component);
      for (int i : *faces) skin->AddBoundingFace(face(i), T);
      skin->SetHasFreeEdges(T);
      skin->SetPosition(KyrSubdPositionIn);
      if (faces == &row.open) {
        skin->SetScarEdgeCurve(rim, 1);
        skin->SetScarEdgeCurve(inner, 1);
      }
    }
    rim->GetVqEdge()->SetIsScar(1);
    inner->GetVqEdge()->SetIsScar(1);
    Outputs outputs;
    KyrAdaptiveHashTable created;
    const unsigned code = RecomposeWithCollector(shell, other.Body(), outputs, created);
    ASSERT_EQ(code, 0u);
    ASSERT_EQ(outputs.arrays.GetCount(), 1);
    int faces = 0;
    for (int i = 0; i < outputs.arrays[0]->GetCount(); ++i)
      faces += (*outputs.arrays[0])[i]->GetNbFaces();
    EXPECT_EQ(faces, row.faces);
  }
}
