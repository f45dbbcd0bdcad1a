// The lying-on state of an intersection edge: TRUE registers the edge, under its class, with the
// cell of the face it lies in, FALSE withdraws the registration, and the same state again changes
// nothing; an edge whose container has no cell leaves the container before the engine's internal
// error is raised. An edge that goes (deleted, isolated) leaves no registration behind.

#include <gtest/gtest.h>

#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrTestModel.h"
#include "model/lyingon/KyrVqLyingOnFixture.h"

namespace {

class KyrSubdIESetLyingOnTest : public KyrVqLyingOnTest {
 protected:
  void SetUp() override {
    KyrVqLyingOnTest::SetUp();
    KyrOrxnullHooks::Reset();
  }

  // An intersection edge of `edge_` in `container`, not yet lying on it.
  KyrSubdIntersectionEdge* EdgeIn(KyrSubdOccurence* container, int dimension) {
    auto* ie = new KyrSubdIntersectionEdge();
    made_.push_back(ie);
    ie->SetSupportCurve(KyrTestBrep::PLineOf(edge_, bottom_));
    ie->SetContainerAndDimension(container, dimension);
    edge_->LinkOccurence(ie);
    return ie;
  }

  // How many times `ie` is registered as lying on `face`.
  int RegistrationsOf(KyrSubdIntersectionEdge* ie, KyrVqFace* face) {
    KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(&factory_);
    KyrOrxTopoWeakLink::Entry* entry = table ? table->FindEntry(face) : nullptr;
    if (!entry || !entry->occurrences) return 0;
    int count = 0;
    for (int i = 0; i < entry->occurrences->GetCount(); ++i)
      if ((*entry->occurrences)[i] == ie) ++count;
    return count;
  }
};

TEST_F(KyrSubdIESetLyingOnTest, TrueRegistersWithTheFaceAndFalseWithdraws) {
  KyrSubdIntersectionEdge* ie = EdgeIn(bottom_->GetSubdFace(), 1);
  const unsigned long references = bottom_->GetRefCount();
  ie->SetLyingOn(KyrSubdBooleanTrue);
  EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(RegistrationsOf(ie, bottom_), 1);
  EXPECT_TRUE(bottom_->IsWeaklyReferenced());
  EXPECT_EQ(bottom_->GetRefCount(), references + 1);
  EXPECT_EQ(ie->RetrieveVqLyingOn(), bottom_);

  ie->SetLyingOn(KyrSubdBooleanTrue);  // the same state: no second registration
  EXPECT_EQ(RegistrationsOf(ie, bottom_), 1);

  ie->SetLyingOn(KyrSubdBooleanFalse);
  EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(RegistrationsOf(ie, bottom_), 0);
  EXPECT_FALSE(bottom_->IsWeaklyReferenced());
  EXPECT_EQ(bottom_->GetRefCount(), references);

  ie->SetLyingOn(KyrSubdBooleanFalse);  // nothing left to withdraw, and nothing reported
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(ie->HasContainer(), bottom_->GetSubdFace());
  EXPECT_TRUE(NoOwedMemberMet());
}

// A state that is neither TRUE nor FALSE is refused.
TEST_F(KyrSubdIESetLyingOnTest, AnotherStateRaises) {
  KyrSubdIntersectionEdge* ie = EdgeIn(bottom_->GetSubdFace(), 1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { ie->SetLyingOn(static_cast<KyrSubdBoolean>(0)); }),
            0x2000du);
  EXPECT_EQ(RegistrationsOf(ie, bottom_), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With no cell to lie on, in a container of its own dimension (an edge curve) or of the face's
// (a face surface without face cell), the edge is taken out of the container's contents, has no
// container any more, and keeps its state.
TEST_F(KyrSubdIESetLyingOnTest, NothingToLieOn_LeavesTheContainerAndRaises) {
  for (int dimension : {0, 1}) {
    SCOPED_TRACE(dimension);
    KyrSubdOccurence* container = nullptr;
    if (dimension == 0)
      container = new KyrSubdEdgeCurve();
    else
      container = new KyrSubdFaceSurface();
    made_.push_back(container);
    KyrSubdIntersectionEdge* ie = EdgeIn(container, dimension);
    if (dimension == 0)
      container->LinkIsoDimContent(ie, 0);
    else
      container->LinkLowerDimContent(ie, 0);
    ie->SetContainerAndDimension(container, dimension);
    auto contents = [&] {
      return dimension == 0 ? container->GetIsoDimContentsCount()
                            : container->GetLowerDimContentsCount();
    };
    ASSERT_EQ(contents(), 1);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { ie->SetLyingOn(KyrSubdBooleanTrue); }), 0x2000du);
    EXPECT_EQ(ie->HasContainer(), nullptr);
    EXPECT_EQ(contents(), 0);
    EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanFalse);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A registered edge that is deleted, or isolated from its face, is withdrawn from the face.
TEST_F(KyrSubdIESetLyingOnTest, GoingEdge_LeavesNoRegistration) {
  for (bool isolate : {false, true}) {
    SCOPED_TRACE(isolate ? "isolated" : "deleted");
    KyrSubdIntersectionEdge* ie = EdgeIn(bottom_->GetSubdFace(), 1);
    ie->SetLyingOn(KyrSubdBooleanTrue);
    ASSERT_EQ(RegistrationsOf(ie, bottom_), 1);
    if (isolate) {
      ie->Isolate();
      EXPECT_EQ(RegistrationsOf(ie, bottom_), 0);
      EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanFalse);
    }
    Forget(ie, true);
    EXPECT_EQ(RegistrationsOf(ie, bottom_), 0);
    EXPECT_FALSE(bottom_->IsWeaklyReferenced());
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
