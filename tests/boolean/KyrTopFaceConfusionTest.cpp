// The face confusion body: the faces of a second body along which the wire edges of a first
// body run replace those edges in a new body; without such a face the first body answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBooleanTestJournal.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBuildFaceConfusion.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrTopFaceConfusionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_->Release();  // the journal and the data hold theirs
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    cube_ = solids_.MakeClosedCube();
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }

  // A confused face standing, inside the cube's face `index`, for the whole face: a confused
  // copy of the face's outer loop whose limits stand, through their intersection edges, on the
  // copies of the face's edges, which the copy makes. Those edges go to `edges`, in loop order.
  KyrSubdConfusedFace* ConfuseFace(int index, std::vector<KyrVqEdge*>& edges) {
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[index])[0];
    KyrSubdArrayVqVertexP oldVertices, newVertices;
    KyrSubdArrayVqEdgeP oldEdges, newEdges;
    KyrSubdConfusedLoop* copy =
        loop->Duplicate(KyrSubdBooleanTrue, &oldVertices, &newVertices, &oldEdges, &newEdges);
    EXPECT_NE(copy, nullptr);
    if (!copy) return nullptr;
    auto* face = new KyrSubdConfusedFace(loop->RetrieveSurface());
    face->AddExternalLoop(copy, 1);
    face->SetOriVsClass(KyrSubdBooleanTrue);
    cube_.faces[index]->GetSubdFace()->LinkIsoDimContent(face, 0);
    KyrSubdBoundingEdge* first = copy->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && edges.size() < 16;) {
      KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
      KyrSubdIntersectionEdge* inter = limit ? limit->GetLimit() : nullptr;
      KyrSubdEdge* confused = inter ? inter->GetConfusedEdge() : nullptr;
      KyrVqEdge* model = confused ? confused->GetVqEdge() : nullptr;
      EXPECT_NE(model, nullptr);
      if (!model) return nullptr;
      // The engine leaves the intersection edge and the limit on the model edge they stand on.
      model->LinkOccurence(inter);
      model->LinkOccurence(limit);
      edges.push_back(model);
      edge = copy->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    faces_.push_back(face);
    return face;
  }

  // A wire of the wire body on `edges`, each used forwards.
  KyrVqWire* Wire(const std::vector<KyrVqEdge*>& edges) {
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    for (KyrVqEdge* edge : edges) wire->AddCellImpl(edge, 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  // Runs `work` in a session whose collector keeps what goes; the confused faces made go too.
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = solids_.Body();
      work();
      for (KyrSubdConfusedFace* face : faces_) {
        face->Isolate();
        KyrSubdOccurence* collected = face;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
      faces_.clear();
      parameters->_ContainerBody = nullptr;
      parameters->_GarbageCollector = nullptr;
      garbage.Flush();
    });
  }

  // The bodies of the factory, in creation order.
  std::vector<KyrVqBody*> Bodies() {
    std::vector<KyrVqBody*> bodies;
    for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o))
      if (auto* body = dynamic_cast<KyrVqBody*>(o)) bodies.push_back(body);
    return bodies;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep solids_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrSubdConfusedFace*> faces_;
};

// Without a wire edge along a face of the second body, the first body answers itself: no body
// is made and the journal stays empty; the test of a confusion answers 0.
TEST_F(KyrTopFaceConfusionTest, NoConfusedFace_TheFirstBodyItself) {
  wires_.MakeWire();
  struct Row {
    const char* name;
    KyrBody* first;
  } rows[] = {{"a body without wires", solids_.BodyItf()},
              {"wires along no face", wires_.BodyItf()}};
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int objects = factory_.Size();
    EXPECT_EQ(t.BuildFaceConfusion(row.first, solids_.BodyItf()), row.first);
    EXPECT_EQ(t.IsInterBodyRelimitingAConfusionOn(row.first, solids_.BodyItf()), 0);
    EXPECT_EQ(factory_.Size(), objects);
    EXPECT_TRUE(KyrBooleanTest::Items(journal_).empty());
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }
}

// The search lists each wire edge without confused face once, in wire order.
TEST_F(KyrTopFaceConfusionTest, RetrieveConfusedFaces_FreeEdgesOnceEach) {
  KyrVqWire* wire = wires_.MakeWire();
  KyrSubdArrayFaceP faces;
  KyrSubdArrayVqEdgeP freeEdges;
  KyrSubdBuildFaceConfusion::RetrieveConfusedFaces(wires_.BodyItf(), solids_.BodyItf(), faces,
                                                   freeEdges);
  KyrSubdBuildFaceConfusion::RetrieveConfusedFaces(wires_.BodyItf(), solids_.BodyItf(), faces,
                                                   freeEdges);
  EXPECT_EQ(faces.GetCount(), 0);
  ASSERT_EQ(freeEdges.GetCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(freeEdges[i], dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(i + 1)));
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

// An edge answers the confused face of the body that holds the face it stands in, once however
// often it is asked; for another body it has none.
TEST_F(KyrTopFaceConfusionTest, EdgeConfusedFaces_OfTheBodyOfTheirContainerOnly) {
  InSession([&] {
    std::vector<KyrVqEdge*> edges;
    KyrSubdConfusedFace* confused = ConfuseFace(0, edges);
    ASSERT_NE(confused, nullptr);
    ASSERT_FALSE(edges.empty());
    wires_.MakeWire();
    KyrSubdArrayFaceP faces;
    EXPECT_EQ(edges[0]->RetrieveConfusedFaces(solids_.Body(), faces), 1);
    EXPECT_EQ(edges[0]->RetrieveConfusedFaces(solids_.Body(), faces), 1);
    ASSERT_EQ(faces.GetCount(), 1);
    EXPECT_EQ(faces[0], confused);
    EXPECT_EQ(confused->RetrieveReferenceFace(), cube_.faces[0]->GetSubdFace());
    EXPECT_EQ(confused->GetOriVsReferenceFace(), KyrSubdBooleanTrue);
    KyrSubdArrayFaceP none;
    EXPECT_EQ(edges[0]->RetrieveConfusedFaces(wires_.Body(), none), 0);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_TRUE(edges[0]->HasHiddenOccurrenceFlag());
  });
}

// A confused face whose orientation on its input face is unset stops the build with the engine
// internal error, whose text goes to the trace output; the new body made meanwhile stays in the
// factory.
TEST_F(KyrTopFaceConfusionTest, UnsetOrientation_InternalErrorTracedAndThrown) {
  InSession([&] {
    std::vector<KyrVqEdge*> edges;
    KyrSubdConfusedFace* confused = ConfuseFace(0, edges);
    ASSERT_NE(confused, nullptr);
    Wire(edges);
    confused->SetOriVsClass(KyrSubdBooleanUnset);
    KyrTopBooleanOperator t(&factory_, &data_, nullptr);
    const std::size_t before = Bodies().size();
    KyrOrxOutput::RedirectStandardToStrings(true);
    const unsigned code = KyrTestModel::SubdCodeOf(
        [&] { t.BuildFaceConfusion(wires_.BodyItf(), solids_.BodyItf()); });
    const std::string traced = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(code, kAbort);
    EXPECT_NE(traced.find("KyrSubdInternalError"), std::string::npos) << traced;
    EXPECT_EQ(Bodies().size(), before + 1);
  });
}

// Missing bodies: the build answers null after a null report, the test raises 0x2000d.
TEST_F(KyrTopFaceConfusionTest, MissingBody_NullAnswerOrAbort) {
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  const bool throwing = KyrOrxnullHooks::ThrowOnReport();
  KyrOrxnullHooks::SetThrowOnReport(false);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(t.BuildFaceConfusion(nullptr, solids_.BodyItf()), nullptr);
  EXPECT_EQ(t.BuildFaceConfusion(solids_.BodyItf(), nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 2);
  KyrOrxnullHooks::SetThrowOnReport(throwing);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { t.IsInterBodyRelimitingAConfusionOn(nullptr, solids_.BodyItf()); }),
            kAbort);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { t.IsInterBodyRelimitingAConfusionOn(solids_.BodyItf(), nullptr); }),
            kAbort);
}

// A wire whose every edge runs along the cube's face: the new body holds one new face on the
// face's support, bounded by the wire's edges (shared), in a shell of its own, and the journal
// says it comes from the cube's face; the wire is left out. The test of a confusion answers 1.
TEST_F(KyrTopFaceConfusionTest, WireAlongAFace_TheFaceTakesItsPlace) {
  InSession([&] {
    std::vector<KyrVqEdge*> edges;
    KyrSubdConfusedFace* confused = ConfuseFace(0, edges);
    ASSERT_NE(confused, nullptr);
    ASSERT_EQ(edges.size(), 4u);
    Wire(edges);
    KyrTopBooleanOperator t(&factory_, &data_, nullptr);
    EXPECT_EQ(t.IsInterBodyRelimitingAConfusionOn(wires_.BodyItf(), solids_.BodyItf()), 1);
    const std::vector<KyrVqBody*> before = Bodies();
    KyrBody* result = t.BuildFaceConfusion(wires_.BodyItf(), solids_.BodyItf());
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, wires_.BodyItf());
    EXPECT_EQ(Bodies().size(), before.size() + 1);
    KyrVqBody* made = KyrOrxTopologyImpl::GetImplementVqBody(result);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsFrozen());
    ASSERT_EQ(made->GetNbDomains(), 1);
    EXPECT_EQ(made->GetDomainImpl(1)->GetDimension(), 2);
    KyrListPtrKyrCell faces, cells;
    made->GetAllCells(faces, 2);
    ASSERT_EQ(faces.Size(), 1);
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[1]);
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face, cube_.faces[0]);
    EXPECT_EQ(face->GetSurface(), cube_.faces[0]->GetSurface());
    made->GetAllCells(cells, 1);
    ASSERT_EQ(cells.Size(), 4);
    for (KyrVqEdge* edge : edges)
      EXPECT_GT(cells.Locate(static_cast<KyrCell*>(edge->GetInterface())), 0);
    const std::vector<KyrOrxJournalItem*> items = KyrBooleanTest::Items(journal_);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Creation);
    KyrListPtrKyrIOrxObject olds, news;
    items[0]->GetOldObjects(olds);
    items[0]->GetNewObjects(news);
    ASSERT_EQ(olds.Size(), 1);
    ASSERT_EQ(news.Size(), 1);
    EXPECT_EQ(olds[1], cube_.faces[0]->GetInterface());
    EXPECT_EQ(news[1], faces[1]);
  });
}

// A wire with one edge along no face is copied whole, beside the new face; the first body's
// other domains are copied with their cells, shared. Without freeze setting nothing is frozen.
TEST_F(KyrTopFaceConfusionTest, WireWithAFreeEdge_CopiedWholeWithTheOtherDomains) {
  InSession([&] {
    std::vector<KyrVqEdge*> edges;
    ASSERT_NE(ConfuseFace(1, edges), nullptr);
    ASSERT_EQ(edges.size(), 4u);
    KyrVqShell* shell = wires_.MakeOpenShell();
    std::vector<KyrVqEdge*> along = edges;
    along.push_back(wires_.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5)));
    KyrVqWire* wire = Wire(along);
    KyrTopBooleanOperator t(&factory_, &data_, nullptr);
    t.SetFreezeResultBody(0);
    KyrBody* result = t.BuildFaceConfusion(wires_.BodyItf(), solids_.BodyItf());
    KyrVqBody* made = KyrOrxTopologyImpl::GetImplementVqBody(result);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, wires_.Body());
    EXPECT_FALSE(made->IsFrozen());
    // The new shell first, then the first body's domains in their order: its shell, its wire.
    ASSERT_EQ(made->GetNbDomains(), 3);
    const KyrVqDomain* sources[] = {shell, wire};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      KyrVqDomain* copy = made->GetDomainImpl(i + 2);
      KyrVqDomain* source = const_cast<KyrVqDomain*>(sources[i]);
      ASSERT_NE(copy, nullptr);
      EXPECT_NE(copy, source);
      EXPECT_EQ(copy->GetDimension(), source->GetDimension());
      ASSERT_EQ(copy->GetNbCellUses(), source->GetNbCellUses());
      for (int j = 1; j <= source->GetNbCellUses(); ++j) {
        short a = 0, b = 0;
        EXPECT_EQ(copy->GetCellImpl(j, &a), source->GetCellImpl(j, &b));
        EXPECT_EQ(a, b);
      }
    }
    KyrListPtrKyrCell faces;
    made->GetAllCells(faces, 2);
    EXPECT_EQ(faces.Size(), 1 + 5);
  });
}

}  // namespace
