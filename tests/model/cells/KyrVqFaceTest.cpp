// The face cell on its plane: its engine face, its surface and orientation with their errors,
// the location rules of the domains it accepts, its area without loops and its downward links.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "model/KyrTestFreezeErrors.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVq_FREEZE.h"

namespace {
using KyrTestModel::CodeOf;

// GoogleTest builds a new fixture for each test, so the factory and the plane are not shared
// between tests. The null-report counter is not a member of the fixture and has to be cleared by
// hand in SetUp.
class KyrVqFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests below compare this counter with exact values, 0 or 1, so a report left over from an
    // earlier test would make them depend on the run order.
    KyrOrxnullHooks::Reset();
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
    // plane_ without checking it.
    ASSERT_NE(plane_, nullptr);
  }

  KyrVqFace* NewFace() { return KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace(); }
  // The location is stored in the vertex before a face sees it, because AddDomain judges the
  // domain by its own location: 2 is accepted, while 3, 1 and -1 are refused with 0x2000d.
  KyrVqVertexInFace* NewVertexInFace(short location) {
    KyrVqVertexInFace* vif =
        KyrTestModel::Make(factory_, &KyrVqVertexInFace::CreationOrx)->CastToVertexInFace();
    vif->SetLocation(location);
    return vif;
  }
  // The cast is unchecked, so pass only a topology whose interface is a KyrDomain.
  static KyrDomain* DomainItf(const KyrVqTopology* domain) {
    return static_cast<KyrDomain*>(domain->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
};

TEST_F(KyrVqFaceTest, NewFace_OwnsItsEngineFaceWithoutSurface) {
  KyrVqFace* face = NewFace();
  ASSERT_NE(face->GetSubdFace(), nullptr);
  EXPECT_EQ(face->GetSubdFace()->RetrieveClass(), face);
  // These are pointer comparisons: the face and its engine face answer with one and the same list,
  // and that list names the face as its owner, not the engine face.
  EXPECT_EQ(face->GetDomains(), face->GetSubdFace()->GetDomains());
  EXPECT_EQ(face->GetDomains()->GetOwner(), face);
  EXPECT_EQ(face->GetGeometry(), nullptr);
  EXPECT_EQ(face->GetGeometryOrientation(), 1);
  EXPECT_EQ(face->GetType(), 512);
  EXPECT_EQ(face->GetStreamPreferedRank(), 15);
  EXPECT_EQ(face->GetNumberOfDownwardLinks(0), 0);
  EXPECT_EQ(face->GetNumberOfUpwardLinks(0), 0);
  EXPECT_DOUBLE_EQ(face->CalcArea(), 0.0);
}

TEST_F(KyrVqFaceTest, SetSurface_PutsTheFaceOnThePlaneWithItsOrientation) {
  KyrVqFace* face = NewFace();
  // The count is taken relative to whatever uses the plane already has, so the test does not
  // depend on how many the factory holds.
  const unsigned before = plane_->GetUseCount();
  face->SetSurface(plane_, -1);
  // Zero is an orientation the face refuses, so the -1 read below can only have been written by
  // GetSurface.
  short orientation = 0;
  EXPECT_EQ(face->GetSurface(&orientation), plane_);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(face->GetSubdFace()->GetSupportSurface(), plane_);
  EXPECT_EQ(plane_->GetUseCount(), before + 1);

  // The same surface only changes the orientation.
  face->SetGeometry(plane_, 1);
  EXPECT_EQ(face->GetGeometryOrientation(), 1);
  // Setting the surface again takes no second use; the count would otherwise read before + 2.
  EXPECT_EQ(plane_->GetUseCount(), before + 1);

  KyrVqFace* other = NewFace();
  other->SetGeometryOrientationFrom(face);
  EXPECT_EQ(other->GetGeometryOrientation(), 1);
  // A new face already has orientation 1, so it is this turn to -1 that shows a value passing from
  // one face to the other.
  face->SetGeometryOrientation(-1);
  other->SetGeometryOrientationFrom(face);
  EXPECT_EQ(other->GetGeometryOrientation(), -1);
  // A null source leaves the stored -1 as it is instead of going back to the default 1.
  other->SetGeometryOrientationFrom(nullptr);
  EXPECT_EQ(other->GetGeometryOrientation(), -1);
}

// A collected engine face holds nothing a caller may use: the face's surface reads as a null
// report, while the raw geometry read still answers what the engine face holds.
TEST_F(KyrVqFaceTest, GetSurface_OfACollectedEngineFaceIsANullReport) {
  KyrVqFace* face = NewFace();
  face->SetSurface(plane_, -1);
  face->GetSubdFace()->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  short orientation = 0;
  EXPECT_EQ(face->GetSurface(&orientation), nullptr);
  // The refused read leaves the caller's variable untouched.
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(face->GetGeometry(&orientation), plane_);
  EXPECT_EQ(orientation, -1);
  // Taking the mark away is enough to make the surface readable again, and the count staying at 1
  // shows that neither the raw read nor this one adds a report.
  face->GetSubdFace()->SetCollectorMark(KyrSubdOccurence::kLiveMark);
  EXPECT_EQ(face->GetSurface(), plane_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqFaceTest, Orientation_OnlyOneAndMinusOneAndOnlySurfacesAreAccepted) {
  KyrVqFace* face = NewFace();
  face->SetSurface(plane_, 1);
  for (short bad : {0, 2, -2, 3}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(CodeOf([&] { face->SetGeometryOrientation(bad); }), 0x2000b);
    // Checked after each refusal: the value is rejected before anything is stored, so the earlier
    // 1 survives.
    EXPECT_EQ(face->GetGeometryOrientation(), 1);
  }
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // The orientation 1 is valid here, so the code 0x20010 comes from the kind of geometry alone.
  EXPECT_EQ(CodeOf([&] { face->SetGeometry(line, 1); }), 0x20010);
  EXPECT_EQ(face->GetGeometry(), plane_);
}

TEST_F(KyrVqFaceTest, FrozenFace_RefusesSurfaceOrientationAndDomains) {
  KyrVqFace* face = NewFace();
  face->SetSurface(plane_, 1);
  // The surface has to be set before this line, since a frozen face refuses it. The three changes
  // below use values an unfrozen face accepts, which leaves the frozen state as the only ground
  // for refusal.
  face->SetStateBits(KyrOrxObject::kFrozen1);
  const struct {
    const char* method;
    std::function<void()> change;
  } refused[] = {
      {"FaceSetSurface", [&] { face->SetSurface(plane_, -1); }},
      {"FaceSetGeometryOrientation", [&] { face->SetGeometryOrientation(-1); }},
      {"FaceAddDomain", [&] { face->AddDomain(DomainItf(NewVertexInFace(2)), 2); }},
  };
  ASSERT_NO_FATAL_FAILURE(KyrTestExpectFreezeErrors(refused));
  EXPECT_EQ(face->GetGeometryOrientation(), 1);
  EXPECT_EQ(face->GetNumberOfDownwardLinks(0), 0);
}

TEST_F(KyrVqFaceTest, AddDomain_KeepsVertexInFaceLocatedFullAsADownwardLink) {
  KyrVqFace* face = NewFace();
  face->SetSurface(plane_, 1);
  KyrVqVertexInFace* vif = NewVertexInFace(2);
  face->AddDomain(DomainItf(vif), 1);  // the location argument is not used
  ASSERT_EQ(face->GetNumberOfDownwardLinks(0), 1);
  KyrVqTopology* lower = nullptr;
  KyrVqLinkType link;
  face->GetDownwardLink(0, lower, link);
  EXPECT_EQ(lower, vif);
  EXPECT_EQ(link.Value(), 0x1021u);
  // Link indexes start at 0, so with one domain index 0 is valid and index 1 is already out of
  // range.
  EXPECT_EQ(CodeOf([&] { face->GetDownwardLink(1, lower, link); }), 0x2000f);
  // Isolated vertices have no area.
  EXPECT_DOUBLE_EQ(face->CalcArea(), 0.0);
}

struct DomainCase {
  const char* name;
  bool inVolume;  // a vertex-in-volume domain instead of a vertex-in-face domain
  short location;
  int code;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const DomainCase& row, std::ostream* os) { *os << row.name; }

// The parameter comes through WithParamInterface because the base is already a GoogleTest fixture.
// The separate class is needed because TEST_F and TEST_P cannot share one test suite name.
class KyrVqFaceDomainTest : public KyrVqFaceTest, public ::testing::WithParamInterface<DomainCase> {};

TEST_P(KyrVqFaceDomainTest, AddDomain_RefusesWhatAFaceCannotHold) {
  const DomainCase& c = GetParam();
  KyrVqFace* face = NewFace();
  KyrVqTopology* domain = nullptr;
  if (c.inVolume) {
    KyrVqVertexInVolume* viv =
        KyrTestModel::Make(factory_, &KyrVqVertexInVolume::CreationOrx)->CastToVertexInVolume();
    viv->SetLocation(c.location);
    domain = viv;
  } else {
    domain = NewVertexInFace(c.location);
  }
  // The argument is 2 in every row, so the domain itself decides. A vertex in face located at -1
  // gives 0x2000d despite the 2, while the vertex in volume is located at 2 and is still refused,
  // with 0x20003, for its kind.
  EXPECT_EQ(CodeOf([&] { face->AddDomain(DomainItf(domain), 2); }), c.code);
  EXPECT_EQ(face->GetNumberOfDownwardLinks(0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqFaceDomainTest,
    ::testing::Values(DomainCase{"VertexInFaceIn3D", false, 3, 0x2000d},
                      DomainCase{"VertexInFaceOuter", false, 1, 0x2000d},
                      DomainCase{"VertexInFaceInner", false, -1, 0x2000d},
                      DomainCase{"VertexInVolume", true, 2, 0x20003}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqFaceTest, AddDomain_NullDomainIsANullReport) {
  KyrVqFace* face = NewFace();
  // Unlike an unsuitable domain, a null one throws nothing: the call adds one report and returns
  // with no link made.
  face->AddDomain(nullptr, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(face->GetNumberOfDownwardLinks(0), 0);
}

TEST_F(KyrVqFaceTest, DownwardScan_ReachesTheVertexInFace) {
  KyrVqFace* face = NewFace();
  KyrVqVertexInFace* vif = NewVertexInFace(2);
  face->AddDomain(DomainItf(vif), 2);
  KyrListPtrKyrDomain domains;
  face->GetAllDomains(0, 2, domains);
  ASSERT_EQ(domains.Size(), 1);
  // This list counts from 1, unlike the link indexes, and holds public interfaces, so the entry is
  // compared with the vertex's interface and not with the vertex.
  EXPECT_EQ(static_cast<KyrIOrxObject*>(domains[1]), vif->GetInterface());
}
TEST_F(KyrVqFaceTest, PublicInterface_ForwardsToTheFace) {
  KyrVqFace* face = NewFace();
  KyrFace* itf = static_cast<KyrFace*>(face->GetInterface());
  itf->SetSurface(plane_, -1);
  short orientation = 0;
  EXPECT_EQ(itf->GetSurface(&orientation), plane_);
  EXPECT_EQ(orientation, -1);
  // The plane is already the face's surface, so an orientation of 0 is refused even when the
  // surface does not change, and the error passes through the interface with its code intact.
  EXPECT_EQ(CodeOf([&] { itf->SetSurface(plane_, 0); }), 0x2000b);
  EXPECT_DOUBLE_EQ(itf->CalcArea(), 0.0);
}

// A face removed while a collector holds its engine face: the located domains the engine face
// keeps let go of the face before it is freed, so the collector's later flush reads nothing of
// it (the list is cleared while the face is whole).
TEST_F(KyrVqFaceTest, RemovedFace_ItsDomainsLetGoBeforeTheCollectorDeletesItsEngineFace) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    KyrVqFace* face = NewFace();
    face->SetSurface(plane_, 1);
    KyrVqVertexInFace* vif = NewVertexInFace(2);
    face->AddDomain(DomainItf(vif), 2);
    // Both pointers are fetched now because the face can no longer be asked once it is removed.
    KyrSubdFaceSurface* subdFace = face->GetSubdFace();
    KyrVqLocatedDomains* domains = subdFace->GetDomains();
    ASSERT_NE(domains, nullptr);
    ASSERT_EQ(domains->Size(), 1);

    const int before = collector.GetCount();
    ASSERT_TRUE(face->GetContainer()->Remove(face));
    // The engine face waits in the collector; the face itself is gone.
    EXPECT_EQ(collector.GetCount(), before + 1);
    // The list can still be read here because the engine face that keeps it is deleted only by the
    // flush. Its size drops from 1 to -1, not to 0, and must not be read after Flush.
    EXPECT_EQ(domains->Size(), -1);

    // The collector is local to this lambda, so the session's parameters must stop pointing at it
    // before it goes out of scope.
    parameters->_GarbageCollector = nullptr;
    collector.Flush();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  });
}
}  // namespace
