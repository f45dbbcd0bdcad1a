// Per-class pools, meta objects, creation functions and interface bindings of the model classes.

#include <gtest/gtest.h>

#include <algorithm>

#include "KyrBody.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPool.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"

using KyrTestModel::Make;
using KyrTestModel::ModelClasses;

namespace {
// Position of a meta object in the global creation order, or -1 if it is not listed. A smaller
// index means that it was created earlier.
int CreationIndex(const KyrMetaClass* meta) {
  const auto& order = KyrMetaClassCreationOrder();
  auto it = std::find(order.begin(), order.end(), meta);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}
}  // namespace

TEST(KyrVqClassRegistrationTest, MetaObjects_RegisteredAfterTheirParents) {
  for (const auto& cls : ModelClasses()) {
    const KyrMetaClass* meta = KyrMetaClassFind(cls.name);
    ASSERT_NE(meta, nullptr) << cls.name;
    EXPECT_EQ(meta->GetKind(), 1);
    EXPECT_STREQ(meta->GetLibraryName(), "NewTopologicalObjects");
    EXPECT_STREQ(meta->GetExtendedName(), "KyrNull");
    // Climbs the whole chain and compares each neighbouring pair. The walk stops at the root,
    // which has no parent and so takes part only as the parent of the last pair.
    for (const KyrMetaClass* p = meta; p->GetParent(); p = p->GetParent())
      EXPECT_LT(CreationIndex(p->GetParent()), CreationIndex(p)) << p->ClassName();
  }
  // The edge's chain is cell, top object, topology, then the platform's object.
  const KyrMetaClass* m = KyrVqEdge::MetaObject();
  // Collected from the class itself up to the root, so the expected list runs from most derived to
  // most basic.
  std::vector<std::string> chain;
  for (; m; m = m->GetParent()) chain.push_back(m->ClassName());
  EXPECT_EQ(chain, (std::vector<std::string>{"KyrVqEdge", "KyrVqCell", "KyrVqTopObject",
                                             "KyrVqTopology", "KyrOrxObject"}));
}

TEST(KyrVqClassRegistrationTest, MetaObject_AnswersClassIdNameAndKindTest) {
  KyrGeoFactory factory;
  KyrVqTopology* edge = Make(factory, &KyrVqEdge::CreationOrx);
  KyrVqTopology* loop = Make(factory, &KyrVqLoop::CreationOrx);
  // The kind test accepts ancestors as well as the class itself, but not classes of another
  // branch: a loop is a KyrVqEdgeDomain and no KyrVqCell.
  EXPECT_EQ(edge->IsAKindOf("KyrVqCell"), 1);
  EXPECT_EQ(loop->IsAKindOf("KyrVqCell"), 0);
  EXPECT_EQ(loop->IsAKindOf("KyrVqEdgeDomain"), 1);
  EXPECT_STREQ(edge->IsA(), "KyrVqEdge");
  EXPECT_STREQ(KyrVqEdge::ClassName(), "KyrVqEdge");
  EXPECT_EQ(KyrVqEdge::ClassId(), KyrVqEdge::MetaObject()->ClassId());
  EXPECT_NE(KyrVqEdge::ClassId(), KyrVqLoop::ClassId());
  // The call through the base pointer and the static one must give the same object. The lookup by
  // name below must find it too, so meta objects can be compared by address.
  EXPECT_EQ(edge->GetMetaObject(), KyrVqEdge::MetaObject());
  EXPECT_EQ(fct_RetrieveMetaObject("KyrVqEdge", 1, nullptr, "", "", 0), KyrVqEdge::MetaObject());
}

TEST(KyrVqClassRegistrationTest, CreationOrx_CountsPerClassAndFamily) {
  KyrGeoFactory factory;
  for (const auto& cls : ModelClasses()) {
    // Read afresh for each class and compared only as differences, so objects left alive elsewhere
    // in the process do not disturb the counts.
    long liveBefore = KyrOrxPoolStats::Live(cls.name);
    long topoBefore = KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO);
    KyrVqTopology* t = Make(factory, cls.creation);
    ASSERT_NE(t, nullptr) << cls.name;
    EXPECT_EQ(KyrOrxPoolStats::Live(cls.name), liveBefore + 1) << cls.name;
    // A face and a volume also own their engine occurrence, pooled in the same family.
    const long engineOccurrences = (cls.highDimension == 0 && (cls.dimension == 2 || cls.dimension == 3)) ? 1 : 0;
    // The family total grows by 2 for a class with dimension 2 or 3 and high dimension 0, namely
    // the object and its engine occurrence, and by 1 for the others.
    EXPECT_EQ(KyrOrxPoolStats::LiveInFamily(kyrorxPoolTOPO), topoBefore + 1 + engineOccurrences)
        << cls.name;
    EXPECT_EQ(KyrOrxPoolStats::Family(cls.name), "kyrorxPoolTOPO") << cls.name;
    EXPECT_EQ(KyrOrxPoolStats::BlockCount(cls.name), cls.blockCount) << cls.name;
    EXPECT_EQ(t->GetDimension(), cls.dimension) << cls.name;
    EXPECT_EQ(t->GetHighDimension(), cls.highDimension) << cls.name;
    // Removing the object must bring the live count of its class back to the value read at the top
    // of the loop.
    factory.Remove(t);
    EXPECT_EQ(KyrOrxPoolStats::Live(cls.name), liveBefore) << cls.name;
  }
}

TEST(KyrVqClassRegistrationTest, CreationOrx_EmptyPoolAnswersNullWithoutConstructing) {
  KyrGeoFactory factory;
  int bodiesBefore = KyrVqBody::_NumberOfCreatedBodies;
  long liveBefore = KyrOrxPoolStats::Live("KyrVqBody");
  // Makes just the next pool allocation fail; the last line of the test shows that the one after
  // it succeeds again.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(KyrVqBody::CreationOrx(&factory), nullptr);
  // An unchanged counter shows that no body constructor ran, and the empty factory below that
  // nothing was registered for the failed request.
  EXPECT_EQ(KyrVqBody::_NumberOfCreatedBodies, bodiesBefore);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqBody"), liveBefore);
  EXPECT_EQ(factory.Size(), 0);
  EXPECT_NE(KyrVqBody::CreationOrx(&factory), nullptr);
}

TEST(KyrVqClassRegistrationTest, NewSameType_MakesSeparateObjectInGivenContainer) {
  KyrGeoFactory factory, other;
  KyrVqTopology* body = Make(factory, &KyrVqBody::CreationOrx);
  // The new object goes into the container passed in, not into that of the object it is called on:
  // other starts empty and ends with exactly one entry.
  KyrOrxObject* copy = body->NewSameType(&other);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, body);
  EXPECT_STREQ(copy->IsA(), "KyrVqBody");
  EXPECT_EQ(copy->GetContainer(), &other);
  EXPECT_EQ(other.Size(), 1);
}

TEST(KyrVqClassRegistrationTest, Bindings_EveryClassPresentsItsInterface) {
  KyrGeoFactory factory;
  for (const auto& cls : ModelClasses()) {
    const KyrObjectModel::Binding* binding =
        KyrObjectModel::FindFirstBinding(KyrMetaClassFind(cls.name));
    ASSERT_NE(binding, nullptr) << cls.name;
    // Skips the five characters of "KyrVq", so every class name in the table has to start with
    // that prefix.
    std::string itfName = std::string("Kyr") + (cls.name + 5);  // KyrVqShell -> KyrShell
    EXPECT_STREQ(binding->itf->ClassName(), itfName.c_str());
    KyrVqTopology* t = Make(factory, cls.creation);
    KyrIOrxObject* itf = t->GetInterface();
    ASSERT_NE(itf, nullptr) << cls.name;
    // The way back from the interface must lead to the same object, and the tie count of 1 means
    // that a single interface is attached to it.
    EXPECT_EQ(itf->GetImpl(0), t);
    EXPECT_EQ(t->GetTieCount(), 1);
    // References on the interface are references on the object.
    unsigned long before = t->GetRefCount();
    itf->AddRef();
    EXPECT_EQ(t->GetRefCount(), before + 1);
    itf->Release();
    EXPECT_EQ(t->GetRefCount(), before);
  }
  // The std::string makes this a comparison of text; two plain char pointers would be compared by
  // address.
  EXPECT_EQ(KyrBody::MetaObject()->GetParent()->ClassName(), std::string("KyrTopology"));
}
