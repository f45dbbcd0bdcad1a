// The cell of an isolated point: a point solution gets a vertex in volume of the result body
// once, a point already carried by a cut gets none, and the journal names the face the point
// lies in.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxJournalList.h"
#include "KyrCartesianPoint.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrVqVertexInVolume.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVPointCellTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    face_ = brep_.MakeFaceWithHole();
    // A model vertex of no body yet.
    model_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    point_.SetClass(model_);
    model_->LinkOccurence(&point_);
  }
  void TearDown() override {
    model_->RemoveOccurence(&point_, 0);
    point_.SetClass(nullptr);
    if (point_.GetContainer()) point_.ResetContainer();
    configuration_->Release();
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // The point cell built in a session whose result body is `body_`, with `journal` (or none).
  void Build(KyrSubdIntersectionVertex& v, KyrOrxJournalList* journal) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = body_;
      parameters->_Journal = journal;
      parameters->_OperationType = KyrSubdOperationUnion;
      v.BuildWireWirePointJournal(-1);
      parameters->_Journal = nullptr;
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrVqVertex* model_ = nullptr;
  KyrVqBody* body_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrSubdIntersectionVertex point_;
};

TEST_F(KyrSubdIVPointCellTest, PointSolution_GetsItsCellOnce) {
  ASSERT_EQ(point_.IsPointSolution(), KyrSubdBooleanTrue);
  ASSERT_EQ(model_->GetVertexInVolume(body_), nullptr);
  Build(point_, nullptr);
  KyrVqVertexInVolume* cell = model_->GetVertexInVolume(body_);
  ASSERT_NE(cell, nullptr);
  Build(point_, nullptr);
  EXPECT_EQ(model_->GetVertexInVolume(body_), cell);
}

// A vertex that is no point solution (it bounds an edge), or whose model vertex is carried by
// an intersection vertex that is none, makes no cell.
TEST_F(KyrSubdIVPointCellTest, CarriedOrBoundingPoint_NoCell) {
  KyrSubdIntersectionVertex other;
  KyrSubdBoundingVertex bounded;
  struct Row {
    const char* name;
    KyrSubdIntersectionVertex* asked;
  };
  other.SetClass(model_);
  model_->LinkOccurence(&other);
  other.SetBoundingLink(1, &bounded);
  ASSERT_EQ(other.IsPointSolution(), KyrSubdBooleanFalse);
  const Row rows[] = {{"bounding vertex", &other}, {"point carried by a bounding one", &point_}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Build(*row.asked, nullptr);
    EXPECT_EQ(model_->GetVertexInVolume(body_), nullptr);
  }
  other.ClearBoundingLink(1);
  model_->RemoveOccurence(&other, 0);
  other.SetClass(nullptr);
}

// The journal records the model vertex as made from the face the point lies in.
TEST_F(KyrSubdIVPointCellTest, Journal_NamesTheFaceOfThePoint) {
  point_.SetContainerAndDimension(face_->GetSubdFace(), 2);
  KyrOrxJournalList journal;
  Build(point_, &journal);
  ASSERT_NE(model_->GetVertexInVolume(body_), nullptr);
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  KyrListPtrKyrIOrxObject parents;
  journal.FindFirsts(point_.GetClassItf(), parents);
  EXPECT_TRUE(parents.Locate(face_->GetSubdFace()->GetClassItf()));
}

// Below the point-journal level the parents are the support cells of the point and of its
// partner; from it on, those of the intersection vertices of the point's own model vertex, so a
// partner standing on another model vertex names no parent.
TEST_F(KyrSubdIVPointCellTest, Journal_ThePartnersFaceIsAParentOnlyBelowTheLevel) {
  KyrVqFace* above = brep_.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  struct Row {
    const char* name;
    int level;
    bool partnersFace;
  };
  const Row rows[] = {{"below the level", KyrOrxVersionLevel_Intersect_PointJournal - 1, true},
                      {"from the level on", KyrOrxVersionLevel_Intersect_PointJournal, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    configuration_->SetOrxLevel("Orx_Versionning_IntersectWW_PointJournal", row.level);
    KyrSubdIntersectionVertex partner;
    KyrVqVertex* partnerModel =
        KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    partner.SetClass(partnerModel);
    partnerModel->LinkOccurence(&partner);
    partner.SetContainerAndDimension(above->GetSubdFace(), 2);
    point_.SetContainerAndDimension(face_->GetSubdFace(), 2);
    point_.SetInterLink(&partner);
    KyrOrxJournalList journal;
    Build(point_, &journal);
    KyrListPtrKyrIOrxObject parents;
    journal.FindFirsts(point_.GetClassItf(), parents);
    EXPECT_TRUE(parents.Locate(face_->GetSubdFace()->GetClassItf()));
    EXPECT_EQ(parents.Locate(above->GetSubdFace()->GetClassItf()) != 0, row.partnersFace);
    point_.SetInterLink(nullptr);
    point_.ResetContainer();
    partner.ResetContainer();
    partnerModel->RemoveOccurence(&partner, 0);
    partner.SetClass(nullptr);
  }
  configuration_->ResetOrxLevel("Orx_Versionning_IntersectWW_PointJournal");
}

// The point cell in a face: a point solution lying in a face of the result body gets a vertex in
// face there, once, on its point; with the face filter, a face that is not the body's gives a
// vertex in volume instead. A missing body is refused.
TEST_F(KyrSubdIVPointCellTest, PointInAFace_GetsAVertexInFaceOnce) {
  KyrPointOnSurface* onSurface =
      factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face_), KyrSurParam(0.5, 0.5));
  KyrSubdIntersectionVertex inFace(onSurface);
  inFace.SetClass(model_);
  model_->LinkOccurence(&inFace);
  inFace.SetContainerAndDimension(face_->GetSubdFace(), 2);
  ASSERT_EQ(inFace.IsPointSolution(), KyrSubdBooleanTrue);
  auto run = [&](KyrVqBody* body, int filter) {
    KyrVqDomain* made = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      made = inFace.BuildPointCellInFaceOrVolume(body, -1, filter);
    });
    return made;
  };
  KyrVqBody* other = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  KyrVqDomain* filtered = run(other, 1);
  ASSERT_NE(filtered, nullptr);
  EXPECT_NE(filtered->CastToVertexInVolume(), nullptr) << "the face is not a cell of that body";
  KyrVqDomain* first = run(body_, 0);
  ASSERT_NE(first, nullptr);
  KyrVqVertexInFace* domain = first->CastToVertexInFace();
  ASSERT_NE(domain, nullptr);
  EXPECT_EQ(domain->GetPointOnSurface(), onSurface);
  EXPECT_EQ(domain->GetCellImpl(1), model_);
  EXPECT_EQ(run(body_, 0), nullptr) << "the face holds the vertex already";
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { run(nullptr, 0); }), 0x2000du);
  inFace.ResetContainer();
  model_->RemoveOccurence(&inFace, 0);
  // The class and the support point go (the point's reference and its link back to the vertex).
  inFace.PreDeleteClean();
}

}  // namespace

namespace {

// The display of a vertex (directly or through the debug display of any vertex) puts its point
// into the first visualisation holder.
TEST(KyrSubdIVDisplayTest, VisuVertex_ShowsThePoint) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrSubdIntersectionVertex* v =
      KyrSubdIntersectionVertex::CreateOnPoint(factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3)),
                                               nullptr, 9);
  KyrSubdVisuGarbage* holder = GetVisuGarbage(1);
  const int before = holder->GetCount();
  v->VisuVertex(1, 2, 3);
  v->Visu(1, 2, 3);
  ASSERT_EQ(holder->GetCount(), before + 2);
  auto* shown = dynamic_cast<KyrPoint*>(holder->Get(before));
  ASSERT_NE(shown, nullptr);
  EXPECT_DOUBLE_EQ(shown->GetMathPoint().GetY(), 2.0);
  EXPECT_TRUE(NoOwedMemberMet());
  holder->Flush();
  KyrSubdOccurence* dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  SetFactory(nullptr);
}

}  // namespace
