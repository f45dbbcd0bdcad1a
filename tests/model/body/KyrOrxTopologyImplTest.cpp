// Interface access: type codes, and the quiet, controlled and secure accessors.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "KyrNotYetBuilt.h"
#include "KyrOrxTie.h"
#include "KyrOrxTopologicalObjectsBridge.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrTestPolyTopology.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqOrxOperatorRunTransaction.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

using KyrTestModel::Itf;
using KyrTestModel::Make;
using KyrTestModel::ModelClasses;

namespace {

// Every code the accessors use, by name.
const std::map<std::string, unsigned>& Codes() {
  static const std::map<std::string, unsigned> codes = {
      {"any", 0x1},          {"topology", 0x8000002},   {"topobject", 0x8000003},
      {"body", 0x8000004},   {"cell", 0x8010004},       {"vertex", 0x8010005},
      {"edge", 0x8011005},   {"face", 0x8012005},       {"volume", 0x8013005},
      {"domain", 0x8100003}, {"edgedomain", 0x8110004}, {"loop", 0x8112005},
      {"wire", 0x8113005},   {"shell", 0x8123005},      {"lump", 0x8133005},
      {"vif", 0x8102005},    {"viv", 0x8103005}};
  return codes;
}

// The kinds each class is of (every other code must be refused).
const std::map<std::string, std::vector<std::string>>& KindsOf() {
  static const std::map<std::string, std::vector<std::string>> kinds = {
      {"KyrVqBody", {"any", "topology", "topobject", "body"}},
      {"KyrVqVertex", {"any", "topology", "topobject", "cell", "vertex"}},
      {"KyrVqEdge", {"any", "topology", "topobject", "cell", "edge"}},
      {"KyrVqFace", {"any", "topology", "topobject", "cell", "face"}},
      {"KyrVqVolume", {"any", "topology", "topobject", "cell", "volume"}},
      {"KyrVqLoop", {"any", "topology", "domain", "edgedomain", "loop"}},
      {"KyrVqWire", {"any", "topology", "domain", "edgedomain", "wire"}},
      {"KyrVqShell", {"any", "topology", "domain", "shell"}},
      {"KyrVqLump", {"any", "topology", "domain", "lump"}},
      {"KyrVqVertexInFace", {"any", "topology", "domain", "vif"}},
      {"KyrVqVertexInVolume", {"any", "topology", "domain", "viv"}}};
  return kinds;
}

bool IsOfKind(const std::string& cls, const std::string& kind) {
  const auto& kinds = KindsOf().at(cls);
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The accessor families, each with the kind it asks.
using QuietAccessor = KyrVqTopology* (*)(const KyrIOrxObject*);
using SecureAccessor = KyrVqTopology* (*)(const KyrTopology*);
struct AccessorRow {
  const char* kind;
  QuietAccessor implement;
  QuietAccessor controlled;
  SecureAccessor secure;
};

#define KYR_ROW(kind, Name)                                    \
  AccessorRow {                                                \
    kind,                                                      \
        [](const KyrIOrxObject* i) -> KyrVqTopology* {         \
          return KyrOrxTopologyImpl::GetImplementVq##Name(i);  \
        },                                                     \
        [](const KyrIOrxObject* i) -> KyrVqTopology* {         \
          return KyrOrxTopologyImpl::GetControlledVq##Name(i); \
        },                                                     \
        [](const KyrTopology* i) -> KyrVqTopology* {           \
          return KyrOrxTopologyImpl::GetSecureVq##Name(i);     \
        }                                                      \
  }

const std::vector<AccessorRow>& Accessors() {
  static const std::vector<AccessorRow> rows = {KYR_ROW("body", Body),
                                                KYR_ROW("cell", Cell),
                                                KYR_ROW("domain", Domain),
                                                KYR_ROW("edge", Edge),
                                                KYR_ROW("edgedomain", EdgeDomain),
                                                KYR_ROW("face", Face),
                                                KYR_ROW("loop", Loop),
                                                KYR_ROW("lump", Lump),
                                                KYR_ROW("shell", Shell),
                                                KYR_ROW("vertex", Vertex),
                                                KYR_ROW("vif", VertexInFace),
                                                KYR_ROW("viv", VertexInVolume),
                                                KYR_ROW("volume", Volume),
                                                KYR_ROW("wire", Wire)};
  return rows;
}
#undef KYR_ROW

class KyrOrxTopologyImplTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrOrxTopologyImplTest, IsATypeOf_MatrixOverEveryCode) {
  for (const auto& cls : ModelClasses()) {
    KyrVqTopology* t = Make(factory_, cls.creation);
    ASSERT_NE(t, nullptr) << cls.name;
    EXPECT_EQ(t->GetVolatileType(), cls.typeCode) << cls.name;
    for (const auto& [kind, code] : Codes())
      EXPECT_EQ(t->IsATypeOf(code), IsOfKind(cls.name, kind) ? 1 : 0)
          << cls.name << " asked " << kind;
  }
}

TEST_F(KyrOrxTopologyImplTest, IsTypeCodeOf_DepthAboveSevenRefused) {
  EXPECT_EQ(KyrOrxTopologyImpl::IsTypeCodeOf(0x8112005, 0x8112008), 0);
  EXPECT_EQ(KyrOrxTopologyImpl::IsTypeCodeOf(0x8112005, 0x0), 1);  // depth 0 masks nothing
}

TEST_F(KyrOrxTopologyImplTest, QuietAndControlledAccessors_AnswerByKindWithoutReport) {
  for (const auto& cls : ModelClasses()) {
    KyrVqTopology* t = Make(factory_, cls.creation);
    KyrTopology* itf = Itf(t);
    ASSERT_NE(itf, nullptr) << cls.name;
    for (const AccessorRow& row : Accessors()) {
      KyrVqTopology* expected = IsOfKind(cls.name, row.kind) ? t : nullptr;
      EXPECT_EQ(row.implement(itf), expected) << cls.name << " GetImplementVq " << row.kind;
      EXPECT_EQ(row.controlled(itf), expected) << cls.name << " GetControlledVq " << row.kind;
      EXPECT_EQ(row.implement(nullptr), nullptr);
      EXPECT_EQ(row.controlled(nullptr), nullptr);
    }
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqTopology(itf), t);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementOrxTopo(itf, 1), t);
    EXPECT_EQ(KyrOrxTopologyImpl::GetControlledVqTopology(itf, cls.typeCode), t);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrOrxTopologyImplTest, SecureAccessors_ReturnObjectOrReportEachMiss) {
  KyrVqTopology* face = Make(factory_, &KyrVqFace::CreationOrx);
  EXPECT_EQ(KyrOrxTopologyImpl::GetSecureVqFace(Itf(face)), face);
  EXPECT_EQ(KyrOrxTopologyImpl::GetSecureVqTopology(Itf(face), 0), face);
  EXPECT_EQ(KyrOrxTopologyImpl::GetSecureOrxTopologyImpl(Itf(face), 0x8000002), face);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  for (const AccessorRow& row : Accessors()) {
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(row.secure(nullptr), nullptr) << row.kind;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << row.kind;
  }
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrOrxTopologyImpl::GetSecureOrxTopologyImpl(Itf(face), 0x8011005), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrOrxTopologyImplTest, BeingRemoved_RefusedByUsabilityOnlyWithTwoReports) {
  KyrVqTopology* edge = Make(factory_, &KyrVqEdge::CreationOrx);
  KyrTopology* itf = Itf(edge);
  edge->SetStateBits(KyrOrxObject::kBeingRemoved);

  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(itf), edge);
  EXPECT_EQ(KyrOrxTopologyImpl::GetControlledVqEdge(itf), edge);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  EXPECT_EQ(KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(itf, 0x8011005), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrOrxTopologyImpl::GetSecureVqEdge(itf), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);  // the form with a source, then the plain one
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrOrxTopologyImpl::IsOrxPolyhedral(itf), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  edge->ClearStateBits(KyrOrxObject::kBeingRemoved);
}

TEST_F(KyrOrxTopologyImplTest, ControlledGeneral_TopologyCodeSkipsTypeTest) {
  KyrVqTopology* loop = Make(factory_, &KyrVqLoop::CreationOrx);
  KyrTopology* itf = Itf(loop);
  EXPECT_EQ(KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(itf, 0x8000002), loop);
  EXPECT_EQ(KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(itf, 0x8110004), loop);
  EXPECT_EQ(KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(itf, 0x8113005), nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetControlledGMPolyTopology(itf, 0x8000002), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(KyrOrxTopologyImpl::IsOrxExact(itf));
  EXPECT_FALSE(KyrOrxTopologyImpl::IsOrxPolyhedral(itf));
  EXPECT_TRUE(loop->IsExact());
  EXPECT_FALSE(loop->IsPolyhedral());
}

TEST_F(KyrOrxTopologyImplTest, PolyhedralTopology_SeenOnlyByGeneralForms) {
  auto* poly = new KyrGMPolyTopology(&factory_);
  KyrTopology* itf = Itf(poly);
  ASSERT_NE(itf, nullptr);
  for (const AccessorRow& row : Accessors()) {
    EXPECT_EQ(row.implement(itf), nullptr) << row.kind;
    EXPECT_EQ(row.controlled(itf), nullptr) << row.kind;
  }
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqTopology(itf), nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementOrxTopo(itf, 1), poly);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(KyrOrxTopologyImpl::IsOrxExact(itf));
  EXPECT_TRUE(KyrOrxTopologyImpl::IsOrxPolyhedral(itf));
  EXPECT_FALSE(poly->IsExact());
  EXPECT_TRUE(poly->IsPolyhedral());
  EXPECT_EQ(KyrOrxTopologyImpl::GetControlledGMPolyTopology(itf, 0x8000002), poly);
  for (const AccessorRow& row : Accessors()) {
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(row.secure(itf), nullptr) << row.kind;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << row.kind;
  }
}

TEST_F(KyrOrxTopologyImplTest, UnboundInterface_ControlledFormsAnswerNull) {
  KyrVqTopology* body = Make(factory_, &KyrVqBody::CreationOrx);
  KyrTopology* itf = Itf(body);
  // An interface whose tie let go of its object answers no implementation at all.
  auto* tie = dynamic_cast<KyrOrxTieBase*>(itf);
  ASSERT_NE(tie, nullptr);
  tie->Unbind();
  EXPECT_EQ(itf->GetImplementationForType(1), nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetControlledVqBody(itf), nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(itf, 0x8000002), nullptr);
  EXPECT_FALSE(KyrOrxTopologyImpl::IsOrxExact(itf));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrOrxTopologyImpl::GetSecureVqBody(itf), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST(KyrOrxTopologicalObjectsBridgeTest, Init_InstallsOnceAndAnswersTheInfiniteBodyTest) {
  INIT_KyrOrxTopologicalObjectsBridge();
  KyrOrxTopologicalObjectsBridge* first =
      KyrOrxTopologicalObjectsBridge::_pTopologicalObjectsBridge;
  ASSERT_NE(first, nullptr);
  INIT_KyrOrxTopologicalObjectsBridge();
  EXPECT_EQ(KyrOrxTopologicalObjectsBridge::_pTopologicalObjectsBridge, first);
  // A body answers through its infinite-geometry test; anything else is not a body.
  KyrGeoFactory factory;
  KyrVqTopology* body = Make(factory, &KyrVqBody::CreationOrx);
  KyrVqTopology* face = Make(factory, &KyrVqFace::CreationOrx);
  EXPECT_FALSE(first->IsBodyWithInfiniteGeometry(nullptr));
  EXPECT_FALSE(first->IsBodyWithInfiniteGeometry(Itf(face)));
  EXPECT_FALSE(first->IsBodyWithInfiniteGeometry(Itf(body)));
  // A factory without imprint attributes answers false.
  EXPECT_FALSE(first->FactoryHasImprintAttribute(&factory));
  // The bridge opens the library's operator-run transaction on a factory.
  KyrOrxOperatorRunTransaction* transaction = first->CreateOperatorRunTransaction(&factory);
  ASSERT_NE(transaction, nullptr);
  EXPECT_EQ(static_cast<KyrVqOrxOperatorRunTransaction*>(transaction)->GetFactory(), &factory);
  EXPECT_EQ(static_cast<KyrVqOrxOperatorRunTransaction*>(transaction)->GetInterruptFunction(),
            nullptr);
  delete transaction;
  // With an interrupt function, the transaction keeps it.
  auto interrupt = [](int, int) -> unsigned char { return 0; };
  transaction = first->CreateOperatorRunTransaction(&factory, interrupt);
  ASSERT_NE(transaction, nullptr);
  auto* run = static_cast<KyrVqOrxOperatorRunTransaction*>(transaction);
  EXPECT_EQ(run->GetFactory(), &factory);
  EXPECT_EQ(run->GetInterruptFunction(), static_cast<unsigned char (*)(int, int)>(interrupt));
  delete transaction;
}
