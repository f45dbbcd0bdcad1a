// Cell-by-cell editing members of the toolbox: removal of bodies and cells, and the loops of
// every shell touched.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdWireRelimit.h"
#include "KyrNotYetBuilt.h"
#include "KyrTestBrep.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

class KyrSubdWireRelimitTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrGeoFactory factory_;
  KyrTopData data_{nullptr, nullptr};
  KyrTopologicalOperator t_{&factory_, &data_, nullptr, nullptr};
};

TEST_F(KyrSubdWireRelimitTest, RemoveBodyAndCell_TakeThemOutOfTheFactory) {
  KyrBody* body = factory_.CreateBody(1, "");
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  const int objects = factory_.Size();
  t_.RemoveBody(nullptr);
  t_.RemoveCell(nullptr);
  EXPECT_EQ(factory_.Size(), objects);
  t_.RemoveBody(body);
  EXPECT_EQ(factory_.Size(), objects - 1);
  t_.RemoveCell(static_cast<KyrCell*>(face->GetInterface()));
  EXPECT_EQ(factory_.Size(), objects - 2);
}

// Only the loops of faces the engine touched are touched: a body the engine never ran on keeps
// its loops as they were, in the shells of its volumes as in its free shells.
TEST_F(KyrSubdWireRelimitTest, TouchLoops_LeavesTheLoopsOfUntouchedFaces) {
  KyrTestBrep cube(factory_);
  KyrTestBrep::Solid solid = cube.MakeClosedCube();
  KyrTestBrep open(factory_);
  KyrVqShell* shell = open.MakeOpenShell();
  auto* freeFace = dynamic_cast<KyrVqFace*>(shell->GetCellImpl(1));
  ASSERT_NE(freeFace, nullptr);
  solid.faces[0]->Touch(cube.BodyItf());
  freeFace->Touch(open.BodyItf());
  for (KyrBody* body : {cube.BodyItf(), open.BodyItf()}) t_.TouchLoops(body);
  for (KyrVqFace* face : {solid.faces[1], freeFace}) {
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) EXPECT_FALSE(loop->IsTouched());
  }
  t_.TouchLoops(nullptr);
}

// The copy of a cell is a new cell of the target's factory, journalled as modified into it; a
// call without cell, target or factory leaves the output as it was.
TEST_F(KyrSubdWireRelimitTest, FullDuplicateCell_CopiesAndJournals) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrCell* face = static_cast<KyrCell*>(cube.faces[0]->GetInterface());
  KyrBody* target = factory_.CreateBody(1, "");
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  KyrCell* out = face;
  t.FullDuplicateCell(nullptr, target, out);
  t.FullDuplicateCell(face, nullptr, out);
  EXPECT_EQ(out, face);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  t.FullDuplicateCell(face, target, out);
  ASSERT_NE(out, nullptr);
  EXPECT_NE(out, face);
  EXPECT_EQ(KyrVqBody::_CloneBody, nullptr);
  EXPECT_GT(journal.GetNumberOfChildren(), 0);
  KyrListPtrKyrIOrxObject lasts;
  journal.FindLasts(face, lasts);
  ASSERT_EQ(lasts.Size(), 1);
  EXPECT_EQ(lasts[1], static_cast<KyrIOrxObject*>(out));
}

// The counts of the cube's cells, sizes that grow with what each object lists, and zeros for
// a null body.
TEST_F(KyrSubdWireRelimitTest, GetSizes_CountsTheCellsOfTheBody) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  int v[14];
  auto sizes = [&](KyrBody* body) {
    for (int& x : v) x = -1;
    t_.GetSizes(body, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                v[12], v[13]);
  };
  sizes(nullptr);
  for (int x : v) EXPECT_EQ(x, 0);
  sizes(brep.BodyItf());
  EXPECT_EQ(v[0], 1);   // the lump
  EXPECT_EQ(v[2], 1);   // volumes
  EXPECT_EQ(v[4], 6);   // faces
  EXPECT_EQ(v[6], 12);  // edges
  EXPECT_EQ(v[8], 8);   // vertices
  for (int i : {1, 3, 5, 7, 9}) EXPECT_GT(v[i], 0) << i;
  // A second cube beside the first: the face count and the face bytes double.
  KyrTestBrep twice(factory_);
  twice.MakeTwoCubes();
  int w[14];
  t_.GetSizes(twice.BodyItf(), w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10],
              w[11], w[12], w[13]);
  EXPECT_EQ(w[2], 2);
  EXPECT_EQ(w[4], 11);
  EXPECT_GT(w[3], v[3]);
  EXPECT_GT(w[5], v[5]);
  t_.ResetBoxes(nullptr);
  t_.ResetBoxes(brep.BodyItf());
}

// A face still used by the body stays; a face the body does not use leaves the factory, and the
// cells bounding it that the body does not hold are journalled deleted, one item each. Other
// cells are never removed.
// An object being removed from its container is withdrawn: no editing member touches it, nor
// copies into a withdrawn target.
TEST_F(KyrSubdWireRelimitTest, WithdrawnObjects_AreNeverEdited) {
  KyrTestBrep brep(factory_);
  KyrVqFace* lone = brep.MakeFace(KyrMathPoint(5, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  lone->Inactivate(0);
  KyrBody* body = factory_.CreateBody(1, "");
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  ASSERT_NE(vqBody, nullptr);
  KyrCell* face = static_cast<KyrCell*>(lone->GetInterface());
  const int objects = factory_.Size();
  for (KyrOrxObject* withdrawn : {static_cast<KyrOrxObject*>(lone),
                                  static_cast<KyrOrxObject*>(vqBody)}) {
    withdrawn->SetStateBits(KyrOrxObject::kBeingRemoved);
    KyrCell* copy = nullptr;
    if (withdrawn == lone) {
      SCOPED_TRACE("withdrawn face");
      t_.RemoveCell(face);
      t_.RemoveCellFromBody(face, brep.BodyItf());
    } else {
      SCOPED_TRACE("withdrawn body");
      t_.RemoveBody(body);
      t_.RemoveCellFromBody(face, body);
      t_.FullDuplicateCell(face, body, copy);
    }
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(factory_.Size(), objects);
    withdrawn->ClearStateBits(KyrOrxObject::kBeingRemoved);
  }
  // Once back, the face leaves the factory.
  t_.RemoveCellFromBody(face, brep.BodyItf());
  EXPECT_EQ(factory_.Size(), objects - 1);
}

TEST_F(KyrSubdWireRelimitTest, RemoveCellFromBody_RemovesOnlyAnUnusedFace) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTestBrep other(factory_);
  KyrVqFace* lone = other.MakeFace(KyrMathPoint(5, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  const int objects = factory_.Size();
  t.RemoveCellFromBody(static_cast<KyrCell*>(cube.faces[0]->GetInterface()), brep.BodyItf());
  t.RemoveCellFromBody(static_cast<KyrCell*>(cube.volumes[0]->GetInterface()), brep.BodyItf());
  t.RemoveCellFromBody(nullptr, brep.BodyItf());
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  // Out of any context, the face's edges and vertices are reported deleted with it.
  lone->Inactivate(0);
  ASSERT_EQ(lone->GetUpwardLinksBody(), nullptr);
  t.RemoveCellFromBody(static_cast<KyrCell*>(lone->GetInterface()), brep.BodyItf());
  EXPECT_EQ(factory_.Size(), objects - 1);
  EXPECT_EQ(journal.GetNumberOfChildren(), 8);
}

// The relimitation runs the intersection of each volumic shell with each wire: a wire apart
// from the solid runs through and keeps its edges, with the session given back; a record
// without configuration is refused before anything runs.
TEST_F(KyrSubdWireRelimitTest, RelimitWiresByShells_RunsTheShellWireIntersection) {
  KyrTestBrep box(factory_);
  box.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrTestBrep line(factory_);
  KyrVqWire* wire = line.MakeWire();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  ::SetFactory(&factory_);
  KyrTopData bare(nullptr, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrSubdRelimitWiresByShells(&bare, box.BodyItf(), line.BodyItf());
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NO_THROW(KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    p->SetConfiguration(configuration);
    KyrSubdRelimitWiresByShells(&data, box.BodyItf(), line.BodyItf());
  }));
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(wire->GetNbCellUses(), 3);
  // The wire was taken out of its hermetic state or never put in it: it is not left hermetic.
  EXPECT_NE(wire->IsHermetic(), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  configuration->Release();
  ForgetOwedMembersMet();
}

}  // namespace

namespace {

// A wire edge against the closed box [0, 2]^3: piercing its top, running through it, or lying in
// its top face. The shell/wire intersection makes the crossing's vertices or the stretch on the
// face, both kept by the edge; the shell's simple report, the wire's one-sided homogenisation and
// the shell's homogenisation of cuttings follow, and the relimitation completes with the wire's
// edge cut where it meets the box. The crossing makes its model cells in the session's
// container body: without one it is the engine's internal error, before anything is made.
TEST_F(KyrSubdWireRelimitTest, WireAgainstABoxFace_CompletesWithTheEdgeCut) {
  struct Row {
    const char* what;
    KyrMathPoint from;
    KyrMathPoint to;
    int cuttings;  // cutting vertices and edges left on the wire's edge
  };
  const Row rows[] = {
      {"piercing the top", KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3), 1},
      {"through bottom and top", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 3), 2},
      // The stretch on the face: one cutting edge.
      {"lying in the top face", KyrMathPoint(0.5, 0.5, 2), KyrMathPoint(1.5, 0.5, 2), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (const bool withContainer : {true, false}) {
      KyrGeoFactory factory;
      KyrTestBrep box(factory);
      box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
      KyrTestBrep line(factory);
      KyrTestBrep work(factory);
      KyrVqWire* wire = line.Body()->CreateWireInContainer();
      wire->AddCellImpl(line.Edge(row.from, row.to), 1);
      line.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
      auto* configuration = new KyrSoftwareConfiguration();
      KyrTopData data(configuration, nullptr);
      ::SetFactory(&factory);
      auto relimit = [&] {
        KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
          p->SetConfiguration(configuration);
          p->_ContainerBody = withContainer ? work.Body() : nullptr;
          KyrSubdRelimitWiresByShells(&data, box.BodyItf(), line.BodyItf());
        });
      };
      if (withContainer) {
        EXPECT_EQ(OwedMemberMetBy(relimit), "");
        int cuttings = 0;
        for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(wire)) {
          KyrSubdArrayOccurenceP found;
          cuttings += edge->GetCuttingVertices(found) + edge->GetCuttingEdges(found);
        }
        EXPECT_EQ(cuttings, row.cuttings);
      } else {
        const int objects = factory.Size();
        EXPECT_EQ(KyrTestModel::SubdCodeOf(relimit), 0x2000du);
        EXPECT_EQ(factory.Size(), objects);
        EXPECT_TRUE(NoOwedMemberMet());
      }
      EXPECT_EQ(wire->GetNbCellUses(), 1);
      EXPECT_NE(wire->IsHermetic(), KyrSubdBooleanTrue);
      ::SetFactory(nullptr);
      configuration->Release();
    }
  }
}

}  // namespace
