// The point cell of an isolated point in the compatible operation: the point lying in a face of
// the result body gets a vertex in face there, once; with the face filter, a face that is not a
// cell of the result body gives a vertex in volume instead.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVPointCellCompatibleTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    face_ = brep_.MakeFaceWithHole();
    model_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    KyrPointOnSurface* onSurface =
        factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face_), KyrSurParam(0.5, 0.5));
    point_ = new KyrSubdIntersectionVertex(onSurface);
    point_->SetClass(model_);
    model_->LinkOccurence(point_);
    point_->SetContainerAndDimension(face_->GetSubdFace(), 2);
  }
  void TearDown() override {
    point_->ResetContainer();
    model_->RemoveOccurence(point_, 0);
    point_->PreDeleteClean();
    delete point_;
    configuration_->Release();
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // The point cell asked in a session of `operation` whose result body is `body_`.
  void Build(KyrSubdOperation operation, int faceFilter) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = body_;
      parameters->_OperationType = operation;
      point_->BuildWireWirePointJournal(faceFilter);
      parameters->_ContainerBody = nullptr;
    });
  }
  // The vertices in face of the face that hold the model vertex.
  int VerticesInFaceOfModel() {
    int count = 0;
    KyrVqLocatedDomains* domains = face_->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i) {
      KyrVqVertexInFace* held = (*domains)[i] ? (*domains)[i]->CastToVertexInFace() : nullptr;
      if (held && held->GetNbCellUses() > 0 && held->GetCellImpl(1) == model_) ++count;
    }
    return count;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrVqVertex* model_ = nullptr;
  KyrVqBody* body_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrSubdIntersectionVertex* point_ = nullptr;
};

// Another operation keeps the point in a volume; the compatible one puts it in its face, once.
TEST_F(KyrSubdIVPointCellCompatibleTest, PointInAFace_GetsAVertexInFaceOnce) {
  ASSERT_EQ(point_->IsPointSolution(), KyrSubdBooleanTrue);
  Build(KyrSubdOperationCompatible, -1);
  EXPECT_EQ(VerticesInFaceOfModel(), 1);
  EXPECT_EQ(model_->GetVertexInVolume(body_), nullptr);
  Build(KyrSubdOperationCompatible, -1);
  EXPECT_EQ(VerticesInFaceOfModel(), 1) << "the face holds the vertex already";
  EXPECT_EQ(model_->GetVertexInVolume(body_), nullptr);
}

TEST_F(KyrSubdIVPointCellCompatibleTest, FaceOfAnotherBody_FilteredToAVertexInVolume) {
  Build(KyrSubdOperationCompatible, 1);
  EXPECT_EQ(VerticesInFaceOfModel(), 0);
  EXPECT_NE(model_->GetVertexInVolume(body_), nullptr);
}

}  // namespace
