// The end of an operation on a multi-volume: wires leave their factory unless kept or frozen,
// model objects are removed and the arrays emptied, compatible results are cleaned, composites of
// free shells are dissolved and destruction leaves the arrays in place.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrSubdTest::CodeOf;

class KyrSubdMultiVolumeBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A wire, shell or vertex of the factory that no body holds.
  KyrVqWire* NewWire(KyrGeoFactory& factory) {
    return KyrTestModel::Make(factory, &KyrVqWire::CreationOrx)->CastToWire();
  }
  KyrVqShell* NewShell() {
    return KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdMultiVolumeBuildTest, DestroyWires_SparesKeptAndFrozenWires) {
  struct Row {
    const char* name;
    bool frozen, listed, keepListGiven;
    bool stays;
  };
  const Row rows[] = {
      {"Plain", false, false, false, false},
      {"Frozen", true, false, false, true},
      {"Listed", false, true, true, true},
      {"OtherListed", false, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrVqWire* wire = NewWire(factory);
    KyrVqWire* other = NewWire(factory);
    if (row.frozen) wire->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddWire(wire);
    KyrSubdArrayVqWireP kept;
    kept.Add(row.listed ? wire : other);
    const int before = factory.Size();
    wire->AddRef();  // a destroyed wire leaves its factory and is freed: the test looks at it
    multiVolume.DestroyWires(row.keepListGiven ? &kept : nullptr);
    // A destroyed wire leaves its factory: the size tells.
    EXPECT_EQ(factory.Size(), row.stays ? before : before - 1);
    if (row.stays) {
      EXPECT_EQ(wire->GetContainer(), &factory);
    }
    EXPECT_EQ(other->GetContainer(), &factory);  // not in the multi-volume
    EXPECT_EQ(multiVolume.GetWires().GetCount(), 1);
    if (row.frozen) wire->ClearStateBits(KyrOrxObject::kFrozen1);
    wire->Release();
  }
}

// A working wire whose edge curves the engine listed on their model edges while it worked leaves
// those edges before it goes: inside the session its clearing would keep its chain, and the
// model edges would go on listing edge curves of a freed wire (the compatible fusion read them
// afterwards). The model edges give back what the wire took (its reference and use of each, and
// the edge curve's), keep their place in the factory and their own vertices.
TEST_F(KyrSubdMultiVolumeBuildTest, DestroyWires_TheWireLeavesItsEdgesBeforeItGoes) {
  const KyrMathPoint points[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  KyrVqEdge* edges[] = {brep_.Edge(points[0], points[1]), brep_.Edge(points[1], points[2])};
  struct Holdings {
    unsigned long references;
    int usage, occurrences;
  };
  auto holdings = [](KyrVqEdge* edge) {
    return Holdings{edge->GetRefCount(), edge->GetTopologyUsage(), edge->GetSubdEdges().GetCount()};
  };
  Holdings before[2] = {holdings(edges[0]), holdings(edges[1])};
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    parameters->SetConfiguration(configuration);
    parameters->_OperationType = KyrSubdOperationCompatible;
    // A working wire of the factory, held by no body.
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    ASSERT_NE(wire, nullptr);
    for (KyrVqEdge* edge : edges) wire->AddCellImpl(edge, 1);
    KyrSubdBoundingEdge* first = wire->GetFirstEdge();
    int curves = 0;
    for (KyrSubdBoundingEdge* curve = first; curve && curves < 4;) {
      curve->GetVqEdge()->LinkOccurence(curve);
      ++curves;
      curve = wire->GetNextEdgeInDomain(curve);
      if (curve == first) break;
    }
    ASSERT_EQ(curves, 2);
    for (KyrVqEdge* edge : edges) ASSERT_EQ(edge->GetSubdEdges().GetCount(), 1);
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddWire(wire);
    const int objects = factory_.Size();
    multiVolume.DestroyWires();
    EXPECT_EQ(factory_.Size(), objects - 1);  // the wire alone
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const Holdings after = holdings(edges[i]);
      EXPECT_EQ(after.occurrences, before[i].occurrences);
      EXPECT_EQ(after.references, before[i].references);
      EXPECT_EQ(after.usage, before[i].usage);
      EXPECT_EQ(edges[i]->GetContainer(), &factory_);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edges[i]->GetVerticesImpl(&start, &end);
      EXPECT_NE(start, nullptr);
      EXPECT_NE(end, nullptr);
    }
    parameters->_GarbageCollector = nullptr;
    garbage.Flush();
  });
  configuration->Release();
}

TEST_F(KyrSubdMultiVolumeBuildTest, CleanModelObjects_RemovesEverythingAndEmptiesTheArrays) {
  const int before = factory_.Size();
  KyrVqWire* wire = NewWire(factory_);
  KyrVqShell* shell = NewShell();
  KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddWire(wire);
  multiVolume.AddShell(shell);
  multiVolume.AddVertex(vertex);
  // Without factory nothing happens.
  multiVolume.CleanModelObjects(nullptr);
  EXPECT_EQ(multiVolume.GetWires().GetCount(), 1);
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 1);

  multiVolume.CleanModelObjects(&factory_);
  EXPECT_EQ(multiVolume.GetWires().GetCount(), 0);
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 0);
  EXPECT_EQ(multiVolume.GetVertices().GetCount(), 0);
  EXPECT_EQ(factory_.Size(), before);

  // A null entry is refused.
  multiVolume.AddVertex(nullptr);
  EXPECT_EQ(CodeOf([&] { multiVolume.CleanModelObjects(&factory_); }), 0x2000du);
}

// A frozen object of the arrays is an operand's own (never duplicated because nothing touched
// it): it leaves the arrays but stays in the factory; the working objects beside it go.
TEST_F(KyrSubdMultiVolumeBuildTest, CleanModelObjects_LeavesFrozenObjectsInTheFactory) {
  KyrVqWire* wire = NewWire(factory_);
  KyrVqShell* frozenShell = NewShell();
  KyrVqShell* shell = NewShell();
  KyrVqWire* frozenWire = NewWire(factory_);
  frozenShell->SetStateBits(KyrOrxObject::kFrozen1);
  frozenWire->SetStateBits(KyrOrxObject::kFrozen2);
  // Held here too, so that a wrong removal shows as a missing container, not a freed object.
  frozenShell->AddRef();
  frozenWire->AddRef();
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(frozenShell);
  multiVolume.AddShell(shell);
  multiVolume.AddWire(wire);
  multiVolume.AddWire(frozenWire);
  multiVolume.CleanModelObjects(&factory_);
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 0);
  EXPECT_EQ(multiVolume.GetWires().GetCount(), 0);
  EXPECT_EQ(frozenShell->GetContainer(), &factory_);
  EXPECT_EQ(frozenWire->GetContainer(), &factory_);
  EXPECT_FALSE(frozenShell->IsBeingRemoved());
  frozenShell->ClearStateBits(KyrOrxObject::kFrozen1);
  frozenWire->ClearStateBits(KyrOrxObject::kFrozen2);
  frozenShell->Release();
  frozenWire->Release();
}

// A working volume that a lump holds is the result's (the build took an uncut working copy whole
// into a result lump): it leaves the array and stays in the factory, whole. A working volume
// that no lump holds goes.
TEST_F(KyrSubdMultiVolumeBuildTest, CleanModelObjects_LeavesAVolumeThatALumpHolds) {
  KyrTestBrep::Solid held = brep_.MakeClosedCube();
  KyrTestBrep loose(factory_);
  KyrTestBrep::Solid free = loose.MakeClosedCube();
  KyrVqVolume* freeVolume = free.volumes[0];
  freeVolume->AddRef();
  free.lump->RemoveCellImpl(freeVolume, 0);
  ASSERT_EQ(freeVolume->GetNumberOfUpwardLinks(-1), 0);
  ASSERT_GT(held.volumes[0]->GetNumberOfUpwardLinks(-1), 0);
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(held.volumes[0]->GetSubdVolume());
  multiVolume.AddVolume(freeVolume->GetSubdVolume());
  multiVolume.CleanModelObjects(&factory_);
  EXPECT_EQ(multiVolume.GetVolumes().GetCount(), 0);
  EXPECT_EQ(held.volumes[0]->GetContainer(), &factory_);
  EXPECT_FALSE(held.volumes[0]->IsBeingRemoved());
  EXPECT_EQ(held.lump->GetNbCellUses(), 1);
  EXPECT_TRUE(freeVolume->IsBeingRemoved());
  freeVolume->Release();
}

TEST_F(KyrSubdMultiVolumeBuildTest, CleanCompatibleResults_RefusesWhatIsNoMultiVolume) {
  KyrSubdMultiVolume multiVolume;
  KyrSubdMultiVolume result;
  KyrSubdArrayOccurenceP results;
  results.Add(&result);
  multiVolume.CleanCompatibleResults(results, KyrSubdBooleanFalse);
  KyrSubdIntersectionSkin skin;
  results.Add(&skin);
  EXPECT_EQ(CodeOf([&] { multiVolume.CleanCompatibleResults(results, KyrSubdBooleanFalse); }),
            0x2000du);
  results.Add(nullptr);
  results.RemoveByIndex(1);
  EXPECT_EQ(CodeOf([&] { multiVolume.CleanCompatibleResults(results, KyrSubdBooleanFalse); }),
            0x2000du);
}

TEST_F(KyrSubdMultiVolumeBuildTest, DestroyComposites_DissolvesTheCompositeOfEachFreeShell) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  ASSERT_EQ(shell->GetComposite(), composite);
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(shell);
  multiVolume.DestroyComposites(KyrSubdBooleanFalse);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 1);
  multiVolume.AddShell(nullptr);
  EXPECT_EQ(CodeOf([&] { multiVolume.DestroyComposites(KyrSubdBooleanFalse); }), 0x2000du);
}

TEST_F(KyrSubdMultiVolumeBuildTest, Destroy_IsolatesFreeShellsThatAreNotFrozenAndKeepsTheArrays) {
  KyrVqShell* loose = brep_.MakeOpenShell();
  KyrVqShell* frozen = brep_.MakeOpenShell();
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  const int faces = frozen->GetNbFaces();
  ASSERT_GT(faces, 0);
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(loose);
  multiVolume.AddShell(frozen);
  multiVolume.Destroy();
  EXPECT_EQ(loose->GetNbFaces(), 0);
  EXPECT_EQ(frozen->GetNbFaces(), faces);
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 2);
  frozen->ClearStateBits(KyrOrxObject::kFrozen1);
}

// Collected inside a run, the multi-volume removes from the factory the free shells that nothing
// holds; a frozen shell stays, and so does a free shell that the run handed to the body it
// builds (a sewn skin that closes a free shell): removing it would leave the result body a
// removed shell.
TEST_F(KyrSubdMultiVolumeBuildTest, DeleteFromArrays_RemovesOnlyTheFreeShellsNothingHolds) {
  KyrVqShell* result = brep_.MakeOpenShell();
  KyrVqShell* loose = NewShell();
  KyrVqShell* frozen = NewShell();
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  struct Case {
    const char* what;
    KyrVqShell* shell;
    bool removed;
  } cases[] = {
      {"held by no body", loose, true},
      {"frozen", frozen, false},
      {"a domain of the result body", result, false},
  };
  KyrSubdMultiVolume multiVolume;
  for (const Case& c : cases) {
    // Held here too, so that a removal shows as a mark, not a freed object.
    c.shell->AddRef();
    multiVolume.AddShell(c.shell);
  }
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();
    multiVolume.DeleteFromArrays();
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_EQ(multiVolume.GetShells().GetCount(), 2);
  for (const Case& c : cases) {
    EXPECT_EQ(c.shell->IsBeingRemoved(), c.removed) << c.what;
    EXPECT_EQ(c.shell->GetContainer() == &factory_, !c.removed) << c.what;
    EXPECT_EQ(multiVolume.GetShells().Find(c.shell) >= 0, !c.removed) << c.what;
  }
  EXPECT_EQ(brep_.Body()->GetDomainImpl(1), result);
  EXPECT_EQ(result->GetNbFaces(), 5);
  frozen->ClearStateBits(KyrOrxObject::kFrozen1);
  for (const Case& c : cases) c.shell->Release();
}

TEST_F(KyrSubdMultiVolumeBuildTest, BuildBodyForNOrx_MakesABodyOfTheModelVolumes) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(cube.volumes[0]->GetSubdVolume());
  EXPECT_EQ(CodeOf([&] { multiVolume.BuildBodyForNOrx(); }), 0x2000du);  // no session
  KyrBody* body = nullptr;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    body = multiVolume.BuildBodyForNOrx();
  });
  configuration->Release();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetNbDomains(), 1);
  EXPECT_EQ(multiVolume.GetVolumes().GetCount(), 0);
}

TEST_F(KyrSubdMultiVolumeBuildTest,
       FillResultWithRemainingData_MovesFreeContentsOnlyWhenCompatible) {
  for (KyrSubdOperation operation : {KyrSubdOperationUnion, KyrSubdOperationCompatible}) {
    SCOPED_TRACE(static_cast<int>(operation));
    KyrSubdMultiVolume multiVolume;
    auto* result = new KyrSubdMultiVolume();
    KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    multiVolume.AddVertex(vertex);
    // A free wire is flattened and shared with the result as well.
    multiVolume.AddWire(brep_.MakeWire());
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_OperationType = operation;
      multiVolume.FillResultWithRemainingData_AndCleanUp(result);
    });
    configuration->Release();
    const bool moved = operation == KyrSubdOperationCompatible;
    EXPECT_EQ(result->GetVertices().GetCount(), moved ? 1 : 0);
    EXPECT_EQ(result->GetWires().GetCount(), moved ? 1 : 0);
    EXPECT_EQ(multiVolume.GetVertices().GetCount(), 1);
    delete result;
  }
  EXPECT_EQ(CodeOf([&] {
              KyrSubdMultiVolume multiVolume;
              KyrSubdMultiVolume result;
              multiVolume.FillResultWithRemainingData_AndCleanUp(&result);
            }),
            0x2000du);  // no session
}

TEST_F(KyrSubdMultiVolumeBuildTest, FillResultVols_AVolumeHoldingNothingMovesToTheResult) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdVolume* volume = cube.volumes[0]->GetSubdVolume();
  ASSERT_EQ(volume->HasActiveContents(KyrSubdBooleanFalse), KyrSubdBooleanFalse);
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(volume);
  KyrSubdArrayVolumeP created;
  KyrSubdMultiVolume* result = nullptr;
  EXPECT_EQ(CodeOf([&] { multiVolume.FillResultAndCleanUp_Vols(created, &result); }), 0x2000du);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    multiVolume.FillResultAndCleanUp_Vols(created, nullptr);  // a null report only
    multiVolume.FillResultAndCleanUp_Vols(created, &result);
  });
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetVolumes().GetCount(), 1);
  EXPECT_EQ(result->GetVolumes()[0], volume);
  EXPECT_EQ(multiVolume.GetVolumes().GetCount(), 0);
  result->GetVolumes().Reset();
  delete result;
}

TEST_F(KyrSubdMultiVolumeBuildTest, CleanLower2Dim_VisitsVolumeShellsThenFreeShells) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(cube.volumes[0]->GetSubdVolume());
  multiVolume.AddShell(brep_.MakeOpenShell());
  multiVolume.CleanLower2Dim();
  EXPECT_TRUE(NoOwedMemberMet());
  multiVolume.AddShell(nullptr);
  EXPECT_EQ(CodeOf([&] { multiVolume.CleanLower2Dim(); }), 0x2000du);
  multiVolume.AddVolume(nullptr);
  EXPECT_EQ(CodeOf([&] { multiVolume.CleanLower2Dim(); }), 0x2000du);
}

}  // namespace
