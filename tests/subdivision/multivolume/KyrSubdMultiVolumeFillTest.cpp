// Filling a multi-volume from an operand's body, its counts, its box and its boundary query.

#include <gtest/gtest.h>

#include <string>

#include "KyrCartesianPoint.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVolume.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Checks what a multi-volume holds and answers after it has been filled from a body, given chosen
// domains, or loaded by hand with shells, wires and vertices. Filling from a body goes through a
// helper that opens a boolean session and sets the operation first, because the operation decides
// whether wire and vertex domains are accepted. The multi-volume outlives that session, so the
// tests read its arrays, counts, box and boundaries after the session has ended. Broken invariants
// are expected as the code 0x2000d. Models are built on the fixture's factory, and each test ends
// with a check that no owed member was met.
class KyrSubdMultiVolumeFillTest : public ::testing::Test {
 protected:
  // The record of owed members is cleared first, so that the check in TearDown speaks of this test
  // alone.
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    // This runs while factory_ still exists, since fixture members are destroyed after TearDown; a
    // test that set the engine-wide factory therefore leaves no dangling pointer behind.
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  /// Fills `multiVolume` from `body` inside a boolean session running `operation`.
  static void FillInSession(KyrSubdMultiVolume& multiVolume, KyrVqBody* body,
                            KyrSubdOperation operation = KyrSubdOperationUnion) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      // The operation has to be set before the fill, which reads it to accept or refuse wire and
      // vertex domains.
      parameters->_OperationType = operation;
      multiVolume.FillWithBody(body);
    });
  }

  // Test bodies declare their KyrTestBrep as a local, so each model is destroyed before the
  // factory it was built on.
  KyrGeoFactory factory_;
};

TEST_F(KyrSubdMultiVolumeFillTest, Box_IsOnePureVolumeOfSixFacesAndOneShell) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdMultiVolume multiVolume;
  FillInSession(multiVolume, brep.Body());

  EXPECT_EQ(multiVolume.IsPureVolumic(), KyrSubdBooleanTrue);
  EXPECT_EQ(multiVolume.GetNbFaces(), 6);
  EXPECT_EQ(multiVolume.GetTotalNbShells(), 1);
  ASSERT_EQ(multiVolume.GetVolumes().GetCount(), 1);
  // The entry is the very engine volume that the topological volume returns, not a copy of it.
  EXPECT_EQ(multiVolume.GetVolumes()[0], cube.volumes[0]->GetSubdVolume());
  EXPECT_EQ(multiVolume.GetSingleOriginalVqBody(), brep.Body());
  KyrSubdArrayVqShellP shells;
  multiVolume.GetAllShells(shells);
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_EQ(shells[0], cube.shells[0]);

  KyrMathBox box;
  multiVolume.GetMathBox(box);
  // The tolerance of 1e-9 lets the two opposite corners lie on the box's border. The point at x =
  // 1.5 is half a unit beyond the cube, so a box that is merely large enough to hold the corners
  // does not pass.
  EXPECT_TRUE(box.IsContaining(KyrMathPoint(0, 0, 0), 1e-9));
  EXPECT_TRUE(box.IsContaining(KyrMathPoint(1, 1, 1), 1e-9));
  EXPECT_FALSE(box.IsContaining(KyrMathPoint(1.5, 0.5, 0.5), 1e-9));
}

TEST_F(KyrSubdMultiVolumeFillTest, TwoVolumesAndAFreeShell_GiveTwoVolumesAndOneShell) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrVqShell* free = brep.MakeOpenShell();
  KyrSubdMultiVolume multiVolume;
  FillInSession(multiVolume, brep.Body());

  EXPECT_EQ(multiVolume.GetVolumes().GetCount(), 2);
  ASSERT_EQ(multiVolume.GetShells().GetCount(), 1);
  // A shell that bounds no volume goes into the free shells as the same object; the cubes' own
  // shells are not listed there.
  EXPECT_EQ(multiVolume.GetShells()[0], free);
  EXPECT_EQ(multiVolume.GetWires().GetCount(), 0);
  EXPECT_EQ(multiVolume.GetVertices().GetCount(), 0);
  // One free shell beside the volumes is enough to make the answer FALSE.
  EXPECT_EQ(multiVolume.IsPureVolumic(), KyrSubdBooleanFalse);
  // The total adds the volumes' shells to the free ones: 1 + 1 + 1 = 3, although GetShells() holds
  // only one.
  EXPECT_EQ(multiVolume.GetTotalNbShells(), 3);
  // Six faces for each cube and five for the open shell, 17 in all, so free shells count here too.
  EXPECT_EQ(multiVolume.GetNbFaces(), 6 + 6 + 5);
  KyrMathBox box;
  multiVolume.GetMathBox(box);
  EXPECT_TRUE(box.IsContaining(KyrMathPoint(2, 1, 1), 1e-9));
  EXPECT_TRUE(box.IsContaining(KyrMathPoint(0, 0, 0), 1e-9));
}

// A wire takes part only in the operations that cut wires.
struct WireRow {
  KyrSubdOperation operation;
  // Whether the fill takes a wire domain under this operation; when false, the fill must raise
  // 0x2000d and leave the wires empty.
  bool accepted;
};
// GoogleTest finds this by argument-dependent lookup and prints the operation's number in failure
// messages instead of the row's raw bytes.
void PrintTo(const WireRow& row, std::ostream* os) { *os << static_cast<int>(row.operation); }

class KyrSubdMultiVolumeWireTest : public KyrSubdMultiVolumeFillTest,
                                   public ::testing::WithParamInterface<WireRow> {};

// An accepted wire is appended and the fill runs through; a refused one raises the broken
// invariant before anything is appended.
TEST_P(KyrSubdMultiVolumeWireTest, WireDomain_AcceptedOnlyUnderTheOperationsThatCutWires) {
  KyrTestBrep brep(factory_);
  brep.MakeWire();
  KyrSubdMultiVolume multiVolume;
  // Kept as a lambda so that either branch can run the same fill under the helper that catches its
  // code; nothing is filled until that helper calls it.
  auto fill = [&] { FillInSession(multiVolume, brep.Body(), GetParam().operation); };
  if (GetParam().accepted) {
    EXPECT_EQ(KyrTestModel::CodeOf(fill), 0);
    EXPECT_EQ(multiVolume.GetWires().GetCount(), 1);
    EXPECT_TRUE(NoOwedMemberMet());
  } else {
    EXPECT_EQ(SubdCodeOf(fill), 0x2000du);
    EXPECT_EQ(multiVolume.GetWires().GetCount(), 0);
  }
}

// Three rows accept a wire: the auto-intersection check, the compatible operation and the
// manifolder. Test names come from the row's position, not from the enumerator, so the difference,
// fourth in the list, runs as Operation3. Inserting a row in the middle renames the ones after it.
INSTANTIATE_TEST_SUITE_P(Operations, KyrSubdMultiVolumeWireTest,
                         ::testing::Values(WireRow{KyrSubdOperationUnset, false},
                                           WireRow{KyrSubdOperationIntersection, false},
                                           WireRow{KyrSubdOperationUnion, false},
                                           WireRow{KyrSubdOperationDifference, false},
                                           WireRow{KyrSubdOperationSewing, false},
                                           WireRow{KyrSubdOperationCheckAutoIntersection, true},
                                           WireRow{KyrSubdOperationIntersectWireShell, false},
                                           WireRow{KyrSubdOperationCompatible, true},
                                           WireRow{KyrSubdOperationManifolder, true},
                                           WireRow{KyrSubdOperationVolumeExpansion, false}),
                         [](const auto& info) { return "Operation" + std::to_string(info.index); });

// Builds a body whose only domain is a lone vertex at (1, 2, 3), then fills from it under two
// operations: the compatible one takes the vertex, the union refuses it.
TEST_F(KyrSubdMultiVolumeFillTest, VertexDomain_GivesABoxOfTheFactoryResolution) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrMacroPoint* point = factory_.CreateMacroPoint();
  point->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3)));
  // The model is assembled from the inside out: point into vertex, vertex into its domain, domain
  // into the body. It must be complete before the fill walks the body.
  vertex->SetPoint(point, 1);
  KyrVqVertexInVolume* domain =
      KyrTestModel::Make(factory_, &KyrVqVertexInVolume::CreationOrx)->CastToVertexInVolume();
  domain->AddCellImpl(vertex, 1);
  brep.Body()->AddDomainImpl(domain, 3);
  SetFactory(&factory_);  // the engine-wide factory gives the resolution; TearDown clears it
  KyrSubdMultiVolume multiVolume;
  FillInSession(multiVolume, brep.Body(), KyrSubdOperationCompatible);
  ASSERT_EQ(multiVolume.GetVertices().GetCount(), 1);
  EXPECT_EQ(multiVolume.GetVertices()[0], vertex);
  KyrMathBox box;
  multiVolume.GetMathBox(box);
  const double resolution = factory_.GetResolution();
  EXPECT_GT(resolution, 0.0);
  // A point has no extent, so its box reaches one resolution to each side: x runs from 1 - r to 1
  // + r, which makes the width 2r.
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 2 * resolution, 1e-12);
  // With a tolerance of 0.0 the point must lie in the box by the box's own size.
  EXPECT_TRUE(box.IsContaining(KyrMathPoint(1, 2, 3), 0.0));

  // The body is the same and only the operation changes. A new multi-volume is used so that a
  // count of zero shows that the refused fill appended nothing.
  KyrSubdMultiVolume refused;
  EXPECT_EQ(SubdCodeOf([&] { FillInSession(refused, brep.Body(), KyrSubdOperationUnion); }),
            0x2000du);
  EXPECT_EQ(refused.GetVertices().GetCount(), 0);
}

// Follows the remembered source body through three fills: the same body twice keeps it, a
// different one clears it, and naming the first body again does not bring it back.
TEST_F(KyrSubdMultiVolumeFillTest, SourceBody_KeptWhileOnlyOneAndClearedForGood) {
  KyrTestBrep first(factory_);
  first.MakeClosedCube();
  KyrTestBrep second(factory_);
  second.MakeClosedCube();
  KyrSubdMultiVolume multiVolume;

  FillInSession(multiVolume, first.Body());
  FillInSession(multiVolume, first.Body());
  EXPECT_EQ(multiVolume.GetSingleOriginalVqBody(), first.Body());
  EXPECT_EQ(multiVolume.GetSingleBodyOnly(), 1);
  // Filling twice from one body appends its volume twice; duplicates are not filtered out.
  EXPECT_EQ(multiVolume.GetVolumes().GetCount(), 2);

  FillInSession(multiVolume, second.Body());
  EXPECT_EQ(multiVolume.GetSingleOriginalVqBody(), nullptr);
  // This flag tells a multi-volume with mixed sources from one with no source yet, since the body
  // pointer alone is null in both cases.
  EXPECT_EQ(multiVolume.GetSingleBodyOnly(), 0);
  multiVolume.AddOriginalVqBody(first.Body());
  EXPECT_EQ(multiVolume.GetSingleOriginalVqBody(), nullptr);

  // A null body is refused even now, when the source has already been given up.
  EXPECT_EQ(SubdCodeOf([&] { multiVolume.AddOriginalVqBody(nullptr); }), 0x2000du);
}

TEST_F(KyrSubdMultiVolumeFillTest, Box_MissingBeforeTheFirstFilling) {
  KyrSubdMultiVolume multiVolume;
  // There is no box to compute from before a filling, so this raises, while the queries below
  // answer normally on an empty multi-volume.
  EXPECT_EQ(SubdCodeOf([&] { multiVolume.CalculateBoxOnSupport(); }), 0x2000du);
  // Being empty does not count as purely volumic.
  EXPECT_EQ(multiVolume.IsPureVolumic(), KyrSubdBooleanFalse);
  EXPECT_EQ(multiVolume.GetTotalNbShells(), 0);
  EXPECT_EQ(multiVolume.GetDisco3DAllowed(), 1);
}

// The wire comes first in the list on purpose of order: it must be passed over without ending the
// walk, so that the shell and the lump after it are still taken.
TEST_F(KyrSubdMultiVolumeFillTest, ChosenDomains_LumpsAndShellsOnly) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrVqShell* shell = brep.MakeOpenShell();
  KyrVqWire* wire = brep.MakeWire();
  KyrListPtrKyrDomain domains;
  domains.Append(static_cast<KyrDomain*>(wire->GetInterface()));
  domains.Append(static_cast<KyrDomain*>(shell->GetInterface()));
  // Both cubes sit in this one lump, so a single domain yields two volumes.
  domains.Append(static_cast<KyrDomain*>(cubes.lump->GetInterface()));
  KyrSubdMultiVolume multiVolume;
  // No session is opened here: unlike the fill helper, the extraction works without an operation
  // being set.
  multiVolume.ExtractVolumesAndAddItToThis(&domains, brep.Body());
  EXPECT_EQ(multiVolume.GetWires().GetCount(), 0);
  ASSERT_EQ(multiVolume.GetShells().GetCount(), 1);
  EXPECT_EQ(multiVolume.GetShells()[0], shell);
  ASSERT_EQ(multiVolume.GetVolumes().GetCount(), 2);
  EXPECT_EQ(multiVolume.GetVolumes()[1], cubes.volumes[1]->GetSubdVolume());
  KyrMathBox box;
  multiVolume.GetMathBox(box);
  // The box answers after an extraction alone, without any call to FillWithBody.
  EXPECT_TRUE(box.IsContaining(KyrMathPoint(2, 1, 1), 1e-9));
}

TEST_F(KyrSubdMultiVolumeFillTest, ChosenDomains_NullListAddsNothing) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrSubdMultiVolume multiVolume;
  multiVolume.ExtractVolumesAndAddItToThis(nullptr, brep.Body());
  EXPECT_EQ(multiVolume.GetVolumes().GetCount(), 0);
  // A null list is not an error, and the body is still recorded as the source although nothing was
  // taken from it.
  EXPECT_EQ(multiVolume.GetSingleOriginalVqBody(), brep.Body());
}

TEST_F(KyrSubdMultiVolumeFillTest, Boundaries_OfDimensionThreeAreTheVolumesWithOrientationOne) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrSubdMultiVolume multiVolume;
  FillInSession(multiVolume, brep.Body());

  KyrSubdArrayOccurenceP boundaries(0);
  KyrSubdArrayBoolean orientations;
  // The two output arrays run in parallel: the orientation at index i belongs to the boundary at
  // index i.
  multiVolume.GetBoundaries(boundaries, 3, KyrSubdBooleanFalse, &orientations);
  ASSERT_EQ(boundaries.GetCount(), 2);
  ASSERT_EQ(orientations.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(boundaries[i], cubes.volumes[i]->GetSubdVolume());
    EXPECT_EQ(orientations[i], KyrSubdBooleanTrue);
  }
}

TEST_F(KyrSubdMultiVolumeFillTest, Boundaries_OfDimensionTwoAreTheFreeShellsFacesWithTheirSides) {
  KyrTestBrep brep(factory_);
  KyrVqShell* free = brep.MakeOpenShell();
  KyrSubdMultiVolume multiVolume;
  // The shell is added by hand, so neither a session nor a source body is involved in this query.
  multiVolume.AddShell(free);

  KyrSubdArrayOccurenceP boundaries(0);
  KyrSubdArrayBoolean orientations;
  multiVolume.GetBoundaries(boundaries, 2, KyrSubdBooleanFalse, &orientations);
  ASSERT_EQ(boundaries.GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    // GetFaceImpl counts from 1 while the result array counts from 0, hence i + 1.
    KyrVqFace* face = free->GetFaceImpl(i + 1);
    EXPECT_EQ(boundaries[i], static_cast<KyrSubdOccurence*>(face->GetSubdFace()));
    EXPECT_EQ(orientations[i], KyrSubdBooleanTrue);
  }
  // Dimension 3 visits no shell.
  KyrSubdArrayOccurenceP volumes(0);
  // The orientations are optional; null is accepted when the caller does not need them.
  multiVolume.GetBoundaries(volumes, 3, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(volumes.GetCount(), 0);
}

// A face of the free shell that has lost its engine face (as a face does for a moment while its
// engine face is replaced) is left out of the shell's faces; the others keep their order.
TEST_F(KyrSubdMultiVolumeFillTest, Boundaries_AFaceWithoutEngineFaceIsLeftOut) {
  KyrTestBrep brep(factory_);
  KyrVqShell* free = brep.MakeOpenShell();
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(free);
  KyrVqFace* bare = free->GetFaceImpl(2);
  KyrSubdFaceSurface* engineFace = bare->GetSubdFace();
  ASSERT_NE(engineFace, nullptr);
  // The support is read before the removal, because the engine face lets go of it when it is
  // detached and it has to be put back at the end.
  KyrSurface* support = engineFace->GetSupportSurface();
  bare->RemoveOccurence(engineFace, 0);
  ASSERT_EQ(bare->GetSubdFace(), nullptr);

  KyrSubdArrayOccurenceP boundaries(0);
  KyrSubdArrayBoolean orientations;
  multiVolume.GetBoundaries(boundaries, 2, KyrSubdBooleanFalse, &orientations);
  ASSERT_EQ(boundaries.GetCount(), 4);
  EXPECT_EQ(orientations.GetCount(), 4);
  // A separate index follows the result, since the skipped face leaves no gap: faces 1, 3, 4 and 5
  // land in slots 0, 1, 2 and 3.
  int at = 0;
  for (int i = 1; i <= 5; ++i) {
    if (i == 2) continue;
    KyrSubdOccurence* expected = free->GetFaceImpl(i)->GetSubdFace();
    EXPECT_EQ(boundaries[at++], expected);
  }

  // The face takes its engine face back, with the support it let go.
  bare->LinkOccurence(engineFace);
  engineFace->SetSupportSurface(support);
  EXPECT_EQ(bare->GetSubdFace(), engineFace);
}

TEST_F(KyrSubdMultiVolumeFillTest, Boundaries_WiresGiveTheirEdgesAndVerticesTheirFirstOccurrence) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = brep.MakeWire();
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  // Guards the read of the first occurrence further down, which needs at least one entry.
  ASSERT_GT(vertex->GetSubdVerticesCount(), 0);
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddWire(wire);
  multiVolume.AddVertex(vertex);

  KyrSubdArrayOccurenceP edges(0);
  KyrSubdArrayBoolean orientations;
  multiVolume.GetBoundaries(edges, 1, KyrSubdBooleanFalse, &orientations);
  ASSERT_EQ(edges.GetCount(), 3);
  KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
  // The wire is walked along its own chain, so the edges must come out in the wire's order and not
  // just as the same set.
  for (int i = 0; i < 3; ++i, edge = wire->GetNextEdgeInDomain(edge)) {
    EXPECT_EQ(edges[i], static_cast<KyrSubdOccurence*>(edge));
    EXPECT_EQ(orientations[i], KyrSubdBooleanTrue);
  }

  KyrSubdArrayOccurenceP vertices(0);
  multiVolume.GetBoundaries(vertices, 0, KyrSubdBooleanFalse, nullptr);
  // A vertex contributes a single entry, its first occurrence, however many occurrences it has.
  ASSERT_EQ(vertices.GetCount(), 1);
  EXPECT_EQ(vertices[0], static_cast<KyrSubdOccurence*>(vertex->GetSubdVertices()[0]));

  KyrSubdArrayOccurenceP all(0);
  // Dimension -1 puts no limit on the dimension: the wire's three edges and the one vertex give 4.
  multiVolume.GetBoundaries(all, -1, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(all.GetCount(), 4);
}

// Links two faces of a cube into a hand-made shell, one along its own side and one against it,
// then compares the shell's edges with those each face gives by itself.
TEST_F(KyrSubdMultiVolumeFillTest, Boundaries_RecursiveGivesTheFacesEdgesTurnedWithTheFace) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrSubdBoundingFace* forwards = cube.faces[0]->GetSubdFace();
  KyrSubdBoundingFace* backwards = cube.faces[1]->GetSubdFace();
  shell->LinkFace(forwards, KyrSubdBooleanTrue);
  shell->LinkFace(backwards, KyrSubdBooleanFalse);
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(shell);

  KyrSubdArrayOccurenceP edges(0);
  KyrSubdArrayBoolean orientations;
  multiVolume.GetBoundaries(edges, 1, KyrSubdBooleanTrue, &orientations);
  int at = 0;
  for (KyrSubdBoundingFace* face : {forwards, backwards}) {
    KyrSubdArrayOccurenceP own(0);
    KyrSubdArrayBoolean ownFlags;
    face->GetBoundaries(own, 1, KyrSubdBooleanTrue, &ownFlags);
    // Without this, a face that gave no edges would let the comparison below pass without
    // comparing anything.
    ASSERT_GT(own.GetCount(), 0);
    const int sign = face == forwards ? 1 : -1;
    for (int k = 0; k < own.GetCount(); ++k, ++at) {
      // Stops before reading past the end if the multi-volume gave fewer edges than its faces do;
      // the count after the loops catches the opposite case.
      ASSERT_LT(at, edges.GetCount());
      EXPECT_EQ(edges[at], own[k]);
      // A face linked against its side flips its edges' flags, so 1 becomes -1 on the second face.
      // The value 2 is not a direction and stays 2 on both faces; multiplied, it would turn into
      // -2.
      EXPECT_EQ(orientations[at], ownFlags[k] == 2 ? 2 : ownFlags[k] * sign);
    }
  }
  EXPECT_EQ(edges.GetCount(), at);
  // Both faces also belong to the cube, so the hand-made shell gives them up before the model is
  // torn down.
  shell->UnlinkFace(forwards, 1);
  shell->UnlinkFace(backwards, 1);
}

TEST_F(KyrSubdMultiVolumeFillTest, ActivateVerticesInFace_RunsOnEveryFaceOfTheFreeShells) {
  KyrTestBrep brep(factory_);
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(brep.MakeOpenShell());
  KyrSubdArrayOccurenceP vertices(0);
  multiVolume.ActivateVerticesInFace(&vertices);
  // The output array is required here, unlike the optional orientations of GetBoundaries.
  EXPECT_EQ(SubdCodeOf([&] { multiVolume.ActivateVerticesInFace(nullptr); }), 0x2000du);
}

TEST_F(KyrSubdMultiVolumeFillTest, Boundaries_ANullEntryIsABrokenInvariant) {
  KyrSubdMultiVolume multiVolume;
  // Adding a null shell is accepted; it is the query that raises when it meets the entry.
  multiVolume.AddShell(nullptr);
  KyrSubdArrayOccurenceP boundaries(0);
  EXPECT_EQ(SubdCodeOf([&] { multiVolume.GetBoundaries(boundaries, 2, KyrSubdBooleanFalse); }),
            0x2000du);
}

TEST_F(KyrSubdMultiVolumeFillTest, DeleteFromArrays_DropsFreeShellsOnlyInABooleanSession) {
  KyrSubdMultiVolume multiVolume;
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  multiVolume.AddShell(shell);
  // The null entry shows that the dropping copes with one, whereas the boundary query raises on
  // it.
  multiVolume.AddShell(nullptr);
  // The same two entries go through three calls: without a session, in a session that is not
  // boolean, and in a boolean one. The first two must leave both in place for the last to have
  // something to drop.
  multiVolume.DeleteFromArrays();
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 2);

  KyrSubdSession::Run(KyrSubdBooleanFalse, 1,
                      [&](KyrSubdParameters*) { multiVolume.DeleteFromArrays(); });
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 2);

  KyrSubdSession::Run(KyrSubdBooleanTrue, 1,
                      [&](KyrSubdParameters*) { multiVolume.DeleteFromArrays(); });
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 0);
}

}  // namespace

namespace {

// A volume with a wire beside it is not purely volumic.
TEST_F(KyrSubdMultiVolumeFillTest, IsPureVolumic_NotWithAWireBesideAVolume) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  brep.MakeWire();
  KyrSubdMultiVolume multiVolume;
  // The compatible operation is needed because a union would refuse the wire.
  FillInSession(multiVolume, brep.Body(), KyrSubdOperationCompatible);
  // Both contents are confirmed first, since a multi-volume without any volume would answer FALSE
  // as well and prove nothing about the wire.
  ASSERT_EQ(multiVolume.GetVolumes().GetCount(), 1);
  ASSERT_EQ(multiVolume.GetWires().GetCount(), 1);
  EXPECT_EQ(multiVolume.IsPureVolumic(), KyrSubdBooleanFalse);
}

// Without volumes, the boundaries of dimension 3 are the volumes' own boundaries of that
// dimension, each volume's in turn, and no volume itself.
TEST_F(KyrSubdMultiVolumeFillTest, BoundariesWithoutVolume_AreTheVolumesOwnBoundaries) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrSubdMultiVolume multiVolume;
  FillInSession(multiVolume, brep.Body());
  KyrSubdArrayOccurenceP expected(0);
  KyrSubdArrayBoolean expectedFlags;
  // Each call appends to the same arrays, which builds the expected list in the order of the
  // volumes.
  for (int i = 0; i < multiVolume.GetVolumes().GetCount(); ++i)
    multiVolume.GetVolumes()[i]->GetBoundaries(expected, 3, KyrSubdBooleanFalse, &expectedFlags);
  KyrSubdArrayOccurenceP boundaries(0);
  KyrSubdArrayBoolean flags;
  multiVolume.GetBoundariesWithoutVolume(boundaries, 3, KyrSubdBooleanFalse, &flags,
                                         KyrSubdBooleanTrue);
  ASSERT_EQ(boundaries.GetCount(), expected.GetCount());
  for (int i = 0; i < boundaries.GetCount(); ++i) {
    EXPECT_EQ(boundaries[i], expected[i]) << i;
    EXPECT_EQ(flags[i], expectedFlags[i]) << i;
  }
  // Find gives a negative index when the entry is absent, so neither cube's volume may appear
  // among the results.
  for (KyrVqVolume* volume : cubes.volumes)
    EXPECT_LT(boundaries.Find(volume->GetSubdVolume()), 0);
}

}  // namespace
