// The geometrical mapping operator's options, inputs and creation.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrExtTopCompatible.h"
#include "KyrExtTopGeometricalMapping.h"
#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopo.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrTopGeometricalMapping.h"
#include "KyrVqBody.h"

namespace {

// Creation returns null for accepted and refused options alike here, so the return value cannot
// tell the two apart; the number of null reports does, none for accepted options and one for
// refused ones. The same three values go to AcceptsOptions and to the creation, which ties the two
// answers together.
TEST(KyrTopGeometricalMapping, CreationRefusesOptionsThatMapNothing) {
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration, nullptr);
  KyrGeoFactory factory;
  struct Row {
    const char* name;
    unsigned strategy, option, filter;
    bool accepted;
  };
  // The rows differ in one respect at a time: strategy 0x101 passes because its low byte is 0x01,
  // while 0x100 fails with a low byte of 0; option 0x3 is odd and passes, 0x2 is even and fails.
  const Row rows[] = {
      {"vertices", 0x1, 0x1, 0x8010005, true},
      {"edges, high option bits", 0x101, 0x3, 0x8011005, true},
      {"faces", 0x1, 0x1, 0x8012005, false},
      {"strategy without low byte", 0x100, 0x1, 0x8010005, false},
      {"even second option", 0x1, 0x2, 0x8010005, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrTopGeometricalMapping::AcceptsOptions(row.strategy, row.option, row.filter),
              row.accepted);
    // Reset in each pass, after AcceptsOptions, so that the count below holds the reports of this
    // row's creation alone.
    KyrOrxnullHooks::Reset();
    // No topology implementation is registered here: accepted options make nothing either,
    // but without a null report.
    EXPECT_EQ(KyrCreateTopGeometricalMapping(data, &factory, row.strategy, row.option, row.filter),
              nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.accepted ? 0 : 1);
  }
  configuration->Release();
}

TEST(KyrTopGeometricalMapping, InputsReferencedWhileHeldAndDeclaredAsNoCopyInputs) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrBody* body = brep.BodyItf();
  KyrVqBody* vq = brep.Body();
  // Taken before the body goes into the list: the single extra reference expected below covers the
  // list and the operator together.
  const unsigned long before = vq->GetRefCount();
  KyrListPtrKyrIOrxUnknown inputs;
  inputs.Append(body);
  auto* op = new KyrTopGeometricalMapping(&factory, inputs, KyrTopData(configuration, nullptr), 0x1,
                                          0x1, 0x8010005);
  EXPECT_EQ(vq->GetRefCount(), before + 1);
  EXPECT_STREQ(op->GetOperatorId(), "TopGeometricalMapping");
  EXPECT_EQ(op->GetFilter(), 0x8010005u);
  KyrListPtrKyrIOrxUnknown copy;
  op->GetInputs(copy);
  ASSERT_EQ(copy.Size(), 1);
  // These lists are indexed from 1, so this is the first and only element.
  EXPECT_EQ(copy[1], body);
  op->RequireDefinitionOfInputAndOutputObjects();
  EXPECT_TRUE(op->IsFullyDefinedForInputAndOutputObjects());
  op->Release();
  // Both lists are still in scope and still hold the body, so a return to the starting count shows
  // that they own no reference.
  EXPECT_EQ(vq->GetRefCount(), before);
  configuration->Release();
}

// The mapping's own extension allows polyhedral inputs for a mapping of vertices only.
TEST(KyrTopGeometricalMapping, ExtensionAllowsPolyhedralInputsForVerticesOnly) {
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration, nullptr);
  // An extension made without an operator refuses polyhedral inputs, so the true of the vertices
  // row comes from building the operator with that filter.
  KyrExtTopGeometricalMapping lone;
  EXPECT_FALSE(lone.Is_PolyInputs_Allowed());
  struct Row {
    const char* name;
    unsigned filter;
    bool allowed;
  };
  const Row rows[] = {{"vertices", 0x8010005, true}, {"edges", 0x8011005, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* op = new KyrTopGeometricalMapping(&factory, KyrListPtrKyrIOrxUnknown(), data, 0x1, 0x1,
                                            row.filter);
    auto* extension = dynamic_cast<KyrExtTopGeometricalMapping*>(op->GetTopExtensible(false));
    // The cast gives null for an extension of another type; the assertion ends the test before the
    // pointer is used.
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->Is_PolyInputs_Allowed(), row.allowed);
    op->Release();
  }
  configuration->Release();
}

// The extensions of the mapping and of the compatible operator each come from a temporary pool
// of their own name, and give their memory back to it.
TEST(KyrTopGeometricalMapping, OperatorExtensionsLiveInTheirOwnTemporaryPools) {
  struct Row {
    const char* pool;
    // Lambdas without captures convert to this plain function pointer, letting each row create its
    // own type behind the common base.
    KyrExtTopOperator* (*make)();
  };
  const Row rows[] = {
      {"KyrExtTopGeometricalMapping",
       []() -> KyrExtTopOperator* { return new KyrExtTopGeometricalMapping; }},
      {"KyrExtTopCompatible", []() -> KyrExtTopOperator* { return new KyrExtTopCompatible; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pool);
    // The checks are relative to this count, so objects already living in the pool do not disturb
    // them.
    const long live = KyrOrxPoolStats::Live(row.pool);
    KyrExtTopOperator* extension = row.make();
    EXPECT_EQ(KyrOrxPoolStats::Live(row.pool), live + 1);
    EXPECT_EQ(KyrOrxPoolStats::Family(row.pool), "kyrorxPoolTEMP");
    // Deleted through the base pointer: the count drops in the named pool only if destruction
    // reaches the derived type.
    delete extension;
    EXPECT_EQ(KyrOrxPoolStats::Live(row.pool), live);
  }
}

}  // namespace
