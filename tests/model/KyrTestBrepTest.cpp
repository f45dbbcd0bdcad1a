// The shared boundary models of the tests: each model's cells by dimension, its domains, the
// closure of its shells and wires, and a clean teardown of the factory that holds it.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

/// What a model shows from the topology that holds it (the body, or the face for a face model).
struct Made {
  KyrVqTopology* root = nullptr;
  std::vector<KyrVqShell*> shells;
  KyrVqWire* wire = nullptr;
};

struct ModelRow {
  const char* name;
  Made (*make)(KyrTestBrep&);
  int cells[4];  // vertices, edges, faces, volumes under the root
  int domains;   // domains of the root
  std::vector<bool> closed;  // per shell
};
void PrintTo(const ModelRow& row, std::ostream* os) { *os << row.name; }

Made SolidOf(KyrTestBrep& brep, const KyrTestBrep::Solid& solid) {
  return {brep.Body(), solid.shells, nullptr};
}

const ModelRow kModels[] = {
    {"ClosedCube", [](KyrTestBrep& b) { return SolidOf(b, b.MakeClosedCube()); }, {8, 12, 6, 1},
     1, {true}},
    {"ClosedBox",
     [](KyrTestBrep& b) {
       return SolidOf(b, b.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 4, 2.5)));
     },
     {8, 12, 6, 1}, 1, {true}},
    {"TwoCubes", [](KyrTestBrep& b) { return SolidOf(b, b.MakeTwoCubes()); }, {12, 20, 11, 2}, 1,
     {true, true}},
    {"OpenShell", [](KyrTestBrep& b) { return Made{b.Body(), {b.MakeOpenShell()}, nullptr}; },
     {8, 12, 5, 0}, 1, {false}},
    {"Wire", [](KyrTestBrep& b) { return Made{b.Body(), {}, b.MakeWire()}; }, {4, 3, 0, 0}, 1,
     {}},
    {"FaceWithHole", [](KyrTestBrep& b) { return Made{b.MakeFaceWithHole(), {}, nullptr}; },
     {8, 8, 0, 0}, 2, {}},
    {"VertexInFace", [](KyrTestBrep& b) { return Made{b.MakeVertexInFace().face, {}, nullptr}; },
     {5, 4, 0, 0}, 2, {}},
};

class KyrTestBrepModelTest : public ::testing::TestWithParam<ModelRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
};

TEST_P(KyrTestBrepModelTest, Model_HasItsCellsDomainsAndClosure) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const Made made = GetParam().make(brep);
  ASSERT_NE(made.root, nullptr);
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell cells;
    made.root->GetAllCells(cells, d);
    EXPECT_EQ(cells.Size(), GetParam().cells[d]) << "dimension " << d;
  }
  EXPECT_EQ(made.root->CastToTopObject()->GetNbDomains(), GetParam().domains);
  ASSERT_EQ(made.shells.size(), GetParam().closed.size());
  for (std::size_t i = 0; i < made.shells.size(); ++i)
    EXPECT_EQ(made.shells[i]->IsClosed(), GetParam().closed[i]) << "shell " << i;
  if (made.wire) {
    EXPECT_EQ(made.wire->IsClosed(), 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Closing the factory removes every object of the model without an error or a null report.
TEST_P(KyrTestBrepModelTest, FactoryClose_TearsTheModelDown) {
  auto factory = std::make_unique<KyrGeoFactory>();
  {
    KyrTestBrep brep(*factory);
    GetParam().make(brep);
  }
  ASSERT_GT(factory->Size(), 0);
  factory->Close();
  EXPECT_EQ(factory->Size(), 0);
  factory.reset();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, KyrTestBrepModelTest, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrTestBrepTest, ClosedCube_ShellOuterInItsVolumeInTheLump) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  ASSERT_EQ(cube.volumes.size(), 1u);
  EXPECT_EQ(cube.lump->GetNbCellUses(), 1);
  short location = 0;
  EXPECT_GE(cube.volumes[0]->GetDomains()->Locate(cube.shells[0], location), 0);
  EXPECT_EQ(location, 1);
  EXPECT_EQ(cube.shells[0]->GetFederator(), cube.volumes[0]->GetSubdVolume());
  EXPECT_EQ(cube.volumes[0]->GetSubdVolume()->GetNbFaces(), 6);
  EXPECT_EQ(cube.faces.size(), 6u);
}

// The shared face is used by both shells, once each way; every other face by one shell.
TEST(KyrTestBrepTest, TwoCubes_SharedFaceUsedOnceEachWay) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  ASSERT_EQ(cubes.shells.size(), 2u);
  KyrVqFace* shared = cubes.faces[5];
  short orientation = 0;
  EXPECT_EQ(cubes.shells[0]->Owns(static_cast<KyrCell*>(shared->GetInterface()), &orientation), 1);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(cubes.shells[1]->Owns(static_cast<KyrCell*>(shared->GetInterface()), &orientation), 1);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(shared->GetNumberOfUpwardLinks(0), 2);
  for (std::size_t i = 0; i < cubes.faces.size(); ++i) {
    if (i != 5) {
      EXPECT_EQ(cubes.faces[i]->GetNumberOfUpwardLinks(0), 1) << "face " << i;
    }
  }
  EXPECT_EQ(cubes.lump->GetNbCellUses(), 2);
}

TEST(KyrTestBrepTest, VertexInFace_HoldsTheVertexOnAPointOfThePlane) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::FaceWithVertex made = brep.MakeVertexInFace();
  EXPECT_EQ(made.domain->GetVertex(), made.vertex);
  ASSERT_NE(made.domain->GetPointOnSurface(), nullptr);
  EXPECT_EQ(made.domain->GetPointOnSurface()->GetSurface(), made.face->GetSurface());
  short location = 0;
  EXPECT_GE(made.face->GetDomains()->Locate(made.domain, location), 0);
  EXPECT_EQ(location, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Each cell's Clear gives back the reference it took on each support it attached, so that no
// support outlives the cells that held it.
TEST(KyrTestBrepTest, CellClear_GivesBackEachAttachedSupport) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::FaceWithVertex made = brep.MakeVertexInFace();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(edge, nullptr);
  struct Held {
    const char* name;
    KyrVqTopology* holder;
    KyrOrxObject* support;
  };
  const Held held[] = {
      {"point on surface of the vertex in face", made.domain, made.domain->GetPointOnSurface()},
      {"point of the vertex", made.vertex, made.vertex->GetPoint()},
      {"curve of the edge", edge, edge->GetCurve()},
  };
  for (const Held& h : held) {
    SCOPED_TRACE(h.name);
    ASSERT_NE(h.support, nullptr);
    h.support->AddRef();  // keeps the support alive to read its count
    const unsigned long before = h.support->GetRefCount();
    h.holder->Clear();
    EXPECT_EQ(h.support->GetRefCount(), before - 1);
    h.support->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

// A box's faces have the areas of its sides, each face where its place in the order says.
TEST(KyrTestBrepTest, ClosedBox_FacesHaveTheirSidesAreas) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 4, 2.5));
  ASSERT_EQ(box.faces.size(), 6u);
  const double kAreas[6] = {6, 6, 3, 3, 4.5, 4.5};  // z, z, y, y, x, x sides
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(box.faces[i]->CalcArea(), kAreas[i], 1e-9) << i;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
