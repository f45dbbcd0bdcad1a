// The top objects (bodies and cells): the domain interface of the cells, the incidence queries
// that answer without a scan, and the attribute list.
//
// The cells are model cells without links; the incidence scans that need the cells' links are
// tested with the cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxnull.h"
#include "model/KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopObject.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::CodeOf;

class KyrVqTopObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrVqTopObject* New(KyrTestModel::Creation creation) {
    return KyrTestModel::Make(factory_, creation)->CastToTopObject();
  }
  KyrTestDomain* NewDomain(short location) { return new KyrTestDomain(&factory_, 1, 2, location); }
  static KyrTopology* Itf(const KyrVqTopObject* t) { return KyrTestModel::Itf(t); }

  KyrGeoFactory factory_;
};

struct CellDomainRow {
  const char* name;
  KyrTestModel::Creation cell;
  short domainLocation;  // the domain's own location
  short asked;           // the location given to AddDomainImpl
  int expected;          // the code thrown
};

void PrintTo(const CellDomainRow& row, std::ostream* os) { *os << row.name; }

class KyrVqTopObjectCellDomainTest : public KyrVqTopObjectTest,
                                     public ::testing::WithParamInterface<CellDomainRow> {};

// A vertex and an edge hold no domains; a face checks the location first, then links a domain
// of the loop kind into its located domains (code 0: accepted, one owner entry).
TEST_P(KyrVqTopObjectCellDomainTest, AddDomainImpl_ChecksDimensionLocationThenList) {
  const CellDomainRow& row = GetParam();
  KyrVqTopObject* cell = New(row.cell);
  KyrTestDomain* domain = NewDomain(row.domainLocation);
  EXPECT_EQ(CodeOf([&] { cell->AddDomainImpl(domain, row.asked); }), row.expected);
  EXPECT_EQ(domain->GetNbOwnerEntries(), row.expected == 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, KyrVqTopObjectCellDomainTest,
    ::testing::Values(CellDomainRow{"VertexRefuses", &KyrVqVertex::CreationOrx, 1, 1, 0x20002},
                      CellDomainRow{"EdgeRefuses", &KyrVqEdge::CreationOrx, 1, 1, 0x20002},
                      CellDomainRow{"FaceOtherLocation", &KyrVqFace::CreationOrx, -1, 1, 0x2000d},
                      CellDomainRow{"FaceDomainIn3D", &KyrVqFace::CreationOrx, 3, 3, 0x2000d},
                      CellDomainRow{"FaceDomainIn2D", &KyrVqFace::CreationOrx, 4, 10, 0x2000d},
                      CellDomainRow{"FaceSameLocation", &KyrVqFace::CreationOrx, 1, 1, 0},
                      CellDomainRow{"FaceUnknownAsked", &KyrVqFace::CreationOrx, -1, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqTopObjectTest, CellDomains_WithoutListAreRefusedOrAbsent) {
  KyrVqTopObject* vertex = New(&KyrVqVertex::CreationOrx);
  KyrVqTopObject* face = New(&KyrVqFace::CreationOrx);
  KyrTestDomain* domain = NewDomain(1);
  EXPECT_EQ(CodeOf([&] { vertex->RemoveDomainImpl(domain, 0); }), 0x20002);
  // A face keeps its domains in its engine face: removing one it does not hold changes nothing.
  EXPECT_EQ(CodeOf([&] { face->RemoveDomainImpl(domain, 0); }), 0);
  EXPECT_EQ(face->GetNbDomains(), 0);
  EXPECT_EQ(CodeOf([&] { face->GetDomain(1); }), 0x2000f);

  face->AddDomainWithLocation(nullptr, 1);
  face->RemoveDomain(nullptr, 0);
  face->AddDomainImpl(nullptr, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
}

TEST_F(KyrVqTopObjectTest, IsBoundaryOfTopObject_KindsThatCannotMeetAnswerZero) {
  KyrVqTopObject* vertex = New(&KyrVqVertex::CreationOrx);
  KyrVqTopObject* edge = New(&KyrVqEdge::CreationOrx);
  KyrVqTopObject* face = New(&KyrVqFace::CreationOrx);
  KyrVqTopObject* otherFace = New(&KyrVqFace::CreationOrx);
  KyrVqTopObject* body = New(&KyrVqBody::CreationOrx);
  short orientations[2] = {7, 7};
  EXPECT_EQ(edge->IsBoundaryOfTopObject(Itf(vertex), orientations, 2, nullptr, nullptr, 0), 0);
  EXPECT_EQ(face->IsBoundaryOfTopObject(Itf(otherFace), orientations, 2, nullptr, nullptr, 0), 0);
  EXPECT_EQ(face->IsBoundaryOfTopObject(Itf(edge), orientations, 2, nullptr, nullptr, 0), 0);
  for (KyrVqTopObject* other : {vertex, face, body})
    EXPECT_EQ(body->IsBoundaryOfTopObject(Itf(other), orientations, 2, nullptr, nullptr, 0), 0);
  EXPECT_EQ(orientations[0], 7);  // nothing written
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  EXPECT_EQ(face->IsBoundaryOfTopObject(nullptr, nullptr, 0, nullptr, nullptr, 0), 0);
  KyrTestDomain* domain = NewDomain(1);
  EXPECT_EQ(face->IsBoundaryOfTopObject(domain->Itf(), nullptr, 0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);  // neither is a top object of the model
}

// Without a common upward context the answer comes from a downward search from the other
// object, which the activation traces count as a slow containment test; pairs refused by their
// kinds are not searched and not traced.
TEST_F(KyrVqTopObjectTest, IsBoundaryOfTopObject_TheDownwardSearchIsTracedAsSlow) {
  New(&KyrVqBody::CreationOrx);  // the first body of the process settles the trace flag
  const unsigned char bodyTraces = KyrVqBody::_KyrVqActivateTraces;
  KyrVqActivateTraces::SetSwitchesForTest(true, true, false, -1, "");
  KyrVqBody::_KyrVqActivateTraces = 1;
  KyrVqTopObject* vertex = New(&KyrVqVertex::CreationOrx);
  KyrVqTopObject* edge = New(&KyrVqEdge::CreationOrx);
  const std::string& slow = KyrVqActivateTraces::BufferForTest(2);

  EXPECT_EQ(edge->IsBoundaryOfTopObject(Itf(vertex), nullptr, 0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(slow, "");
  EXPECT_EQ(vertex->IsBoundaryOfTopObject(Itf(edge), nullptr, 0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(slow.rfind("Body,Owner,Inside,Context,Step\n", 0), 0u) << slow;
  EXPECT_EQ(std::count(slow.begin(), slow.end(), '\n'), 2) << slow;
  EXPECT_NE(slow.find(",IsBoundaryOfTopObject,1,"), std::string::npos) << slow;

  KyrVqBody::_KyrVqActivateTraces = bodyTraces;
  KyrVqActivateTraces::ForgetSwitchesForTest();
}

// An inactive vertex lies in no upward context: it bounds nothing in the body.
TEST_F(KyrVqTopObjectTest, GetBoundedTopObjects_BodyOrOutsideTheBodyAnswersZero) {
  KyrVqTopObject* vertex = New(&KyrVqVertex::CreationOrx);
  KyrVqTopObject* body = New(&KyrVqBody::CreationOrx);
  auto* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  EXPECT_EQ(body->GetBoundedTopObjects(bodyItf, nullptr, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(vertex->GetBoundedTopObjects(bodyItf, nullptr, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(vertex->GetBoundedTopObjects(nullptr, nullptr, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqTopObjectTest, Attributes_ListMadeOnDemandAndReleasedLastToFirst) {
  KyrVqTopObject* face = New(&KyrVqFace::CreationOrx);
  EXPECT_EQ(face->RetrieveFirstAttribute(0), nullptr);
  KyrListPtrKyrOrxAttribute* list = face->RetrieveFirstAttribute(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(face->RetrieveFirstAttribute(0), list);
  auto* first = new KyrOrxAttribute("First");
  auto* second = new KyrOrxAttribute("Second");
  second->AddRef();  // kept by the test
  list->Append(first);
  list->Append(second);
  list->Append(nullptr);
  face->FreeAllAttributes();
  EXPECT_EQ(face->RetrieveFirstAttribute(0), nullptr);
  EXPECT_EQ(second->GetRefCount(), 1u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);  // the null entry
  second->Release();
  face->FreeAllAttributes();  // no list: nothing
}

// An edge without curve has no box, so nothing infinite (the missing curve is reported).
TEST_F(KyrVqTopObjectTest, HasInfiniteGeometry_OfAnEdgeWithoutCurveIsFalse) {
  KyrVqTopObject* edge = New(&KyrVqEdge::CreationOrx);
  EXPECT_EQ(edge->HasInfiniteGeometry(), 0);
}

}  // namespace
