// The propagation of a multi-volume's matter into the result body: outside the compatible
// operation only the volumes propagate; in it the free vertices bring their vertex-in-volume
// domains, and the free wires need the session's current occurrences.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrSubdMultiVolumePropagateTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A free vertex at (1, 2, 3), in a vertex-in-volume domain of the operand's body when
  // `inDomain`.
  KyrVqVertex* FreeVertex(bool inDomain) {
    KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrMacroPoint* point = factory_.CreateMacroPoint();
    point->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3)));
    vertex->SetPoint(point, 1);
    if (inDomain) {
      domain_ = KyrTestModel::Make(factory_, &KyrVqVertexInVolume::CreationOrx)->CastToVertexInVolume();
      domain_->AddCellImpl(vertex, 1);
      operand_.Body()->AddDomainImpl(domain_, 3);  // the operand's body links the vertex up
    }
    return vertex;
  }

  // Runs the propagation of `multiVolume` under `operation`, the result body being the brep's.
  void Propagate(KyrSubdMultiVolume& multiVolume, KyrSubdOperation operation) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
      p->_OperationType = operation;
      p->_ContainerBody = brep_.Body();
      multiVolume.PropagateManifolds(nullptr, nullptr);
    });
  }

  int Domains() const { return brep_.Body()->GetDomains()->Size(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep operand_{factory_};
  KyrVqVertexInVolume* domain_ = nullptr;
};

TEST_F(KyrSubdMultiVolumePropagateTest, FreeVertex_OnlyTheCompatibleOperationBringsItsDomain) {
  const struct {
    const char* what;
    KyrSubdOperation operation;
    int added;
  } rows[] = {
      {"union", KyrSubdOperationUnion, 0},
      {"difference", KyrSubdOperationDifference, 0},
      {"compatible", KyrSubdOperationCompatible, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddVertex(FreeVertex(true));
    const int before = Domains();
    Propagate(multiVolume, row.operation);
    EXPECT_EQ(Domains(), before + row.added);
    EXPECT_EQ(multiVolume.GetVertices().GetCount(), 1) << "the contents stay in place";
  }
}

// What the compatible operation cannot do without: the vertex's domain, the session's current
// occurrences for the free wires; null entries. Without a session nothing is done.
TEST_F(KyrSubdMultiVolumePropagateTest, Compatible_RefusesWhatItLacks) {
  KyrSubdMultiVolume withoutDomain;
  withoutDomain.AddVertex(FreeVertex(false));
  const int before = Domains();
  EXPECT_EQ(SubdCodeOf([&] { Propagate(withoutDomain, KyrSubdOperationCompatible); }), 0x2000du);
  EXPECT_EQ(Domains(), before);

  KyrSubdMultiVolume nullVertex;
  nullVertex.AddVertex(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Propagate(nullVertex, KyrSubdOperationCompatible); }), 0x2000du);
  // Outside the compatible operation the free vertices are not read.
  EXPECT_EQ(SubdCodeOf([&] { Propagate(nullVertex, KyrSubdOperationUnion); }), 0u);

  KyrTestBrep wires(factory_);
  KyrSubdMultiVolume withWire;
  withWire.AddWire(wires.MakeWire());
  EXPECT_EQ(SubdCodeOf([&] { Propagate(withWire, KyrSubdOperationCompatible); }), 0x2000du);

  KyrSubdMultiVolume outside;
  outside.AddVertex(FreeVertex(true));
  ASSERT_TRUE(KyrSubdSession::IsOutsideAnySubdSession());
  outside.PropagateManifolds(nullptr, nullptr);
  EXPECT_EQ(Domains(), before);
}

}  // namespace

namespace {

// A completed wire of `brep`'s body along `points`.
KyrVqWire* WireOf(KyrTestBrep& brep, const std::vector<KyrMathPoint>& points) {
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  for (size_t i = 0; i + 1 < points.size(); ++i)
    wire->AddCellImpl(brep.Edge(points[i], points[i + 1]), 1);
  wire->VqDone();
  return wire;
}

// Outside the compatible operation nothing but the volumes is read: a free shell without
// composite shell, a free wire without current occurrence list and a null free vertex are left
// alone.
TEST_F(KyrSubdMultiVolumePropagateTest, OutsideCompatible_FreeContentsAreLeftAlone) {
  KyrTestBrep contents(factory_);
  KyrVqShell* shell = contents.MakeOpenShell();
  KyrVqWire* wire = WireOf(contents, {KyrMathPoint(0, 0, 5), KyrMathPoint(1, 0, 5)});
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(shell);
  multiVolume.AddWire(wire);
  multiVolume.AddVertex(nullptr);
  const int before = Domains();
  EXPECT_EQ(SubdCodeOf([&] { Propagate(multiVolume, KyrSubdOperationUnion); }), 0u);
  EXPECT_EQ(Domains(), before);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(multiVolume.GetShells().GetCount(), 1);
  multiVolume.GetShells().Reset();
  multiVolume.GetWires().Reset();
  multiVolume.GetVertices().Reset();
}

// The compatible operation hands on the edges of a free wire that bound no face; at or above
// Compatible_Create_FullWires an edge whose model edge lies in a wire full in a volume stays
// out, below the level it goes on too.
TEST_F(KyrSubdMultiVolumePropagateTest, Compatible_FullEdgesOfFreeWiresStayOutFromTheLevel) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "below the level" : "at the level");
    KyrTestBrep wires(factory_);
    KyrTestBrep holder(factory_);
    KyrTestBrep::Solid box = holder.MakeClosedBox(KyrMathPoint(-1, -1, -1), KyrMathPoint(3, 1, 1));
    const KyrMathPoint a(0, 0, 0), b(1, 0, 0), c(2, 0, 0);
    KyrVqWire* free = WireOf(wires, {a, b, c});
    KyrVqWire* full = WireOf(wires, {a, b});
    KyrSubdVolume* volume = box.volumes[0]->GetSubdVolume();
    volume->AddInsideWire(full);
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddWire(free);
    KyrSubdArrayOccurenceP current;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (older)
      configuration->SetOrxLevel("Full wires", KyrOrxVersionLevel_Compatible_Create_FullWires - 1);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
      p->SetConfiguration(configuration);
      p->_OperationType = KyrSubdOperationCompatible;
      p->_ContainerBody = brep_.Body();
      p->_CurrentOccurences = &current;
      multiVolume.PropagateManifolds(nullptr, nullptr);
      p->_CurrentOccurences = nullptr;
      p->_ContainerBody = nullptr;
    });
    configuration->Release();
    std::vector<KyrVqEdge*> handed;
    for (int i = 0; i < current.GetCount(); ++i)
      handed.push_back(current[i]->GetClass()->CastToEdge());
    if (older) {
      ASSERT_EQ(handed.size(), 2u);
      EXPECT_EQ(handed[0], wires.Edge(a, b));
      EXPECT_EQ(handed[1], wires.Edge(b, c));
    } else {
      ASSERT_EQ(handed.size(), 1u);
      EXPECT_EQ(handed[0], wires.Edge(b, c));
    }
    volume->RemoveInsideWire(full, 0);
    multiVolume.GetWires().Reset();
  }
}

}  // namespace
