// The propagation of a multi-volume's matter into the result body: outside the compatible
// operation only the volumes propagate; in it the free vertices bring their vertex-in-volume
// domains, and the free wires need the session's current occurrences.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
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
