// The chain of attributes of a modeler object: each object keeps its own chain, so that one
// attribute hung on two objects leaves each chain whole whatever is done to the other.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

namespace {

class ChainObject : public KyrOrxObject {
 public:
  ChainObject() : KyrOrxObject(nullptr) {}
  int IsATypeOf(unsigned int) const override { return 0; }
  unsigned int GetVolatileType() const override { return 0; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  bool _IsStreamable(int, unsigned char&) const override { return false; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
  int GetType() const override { return 0; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }
};

// Two objects P and Q that both carry the shared attribute S, Q with Y after it; X and Z are
// free attributes. The test holds one reference on each attribute.
struct Chains {
  Chains()
      : p(new ChainObject),
        q(new ChainObject),
        s(new KyrOrxAttribute("S")),
        x(new KyrOrxAttribute("X")),
        y(new KyrOrxAttribute("Y")),
        z(new KyrOrxAttribute("Z")) {
    p->AddAttribute(s);
    q->AddAttribute(s);
    q->AddAttribute(y);
  }
  ~Chains() {
    if (p) p->Release();
    if (q) q->Release();
    for (KyrOrxAttribute* a : {s, x, y, z}) a->Release();
  }
  static std::string Names(const KyrOrxObject* object) {
    std::string names;
    for (KyrOrxAttribute* a : object->GetAttributes()) names += a->GetName();
    return names;
  }
  ChainObject* p;
  ChainObject* q;
  KyrOrxAttribute *s, *x, *y, *z;
};

struct ChainRow {
  const char* name;
  std::function<void(Chains&)> act;  // done to P (or to P's attributes)
  const char* chainOfP;              // empty when P is gone
  const char* chainOfQ;
  unsigned sReferences;  // the test's and one per object that carries S
  unsigned yReferences;  // the test's and one per object that carries Y
};

void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxAttributeChainTest : public ::testing::TestWithParam<ChainRow> {};

TEST_P(KyrOrxAttributeChainTest, ActOnOneObject_TheOtherChainStaysWhole) {
  KyrOrxnullHooks::Reset();
  const ChainRow& row = GetParam();
  Chains chains;
  row.act(chains);
  if (chains.p) {
    EXPECT_EQ(Chains::Names(chains.p), row.chainOfP);
  }
  EXPECT_EQ(Chains::Names(chains.q), row.chainOfQ);
  EXPECT_EQ(chains.s->GetRefCount(), row.sReferences);
  EXPECT_EQ(chains.y->GetRefCount(), row.yReferences);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

const ChainRow kChainRows[] = {
    {"Nothing", [](Chains&) {}, "S", "SY", 3, 2},
    {"AddAnotherAttribute", [](Chains& c) { c.p->AddAttribute(c.x); }, "SX", "SY", 3, 2},
    {"AddTwoInOrder",
     [](Chains& c) {
       c.p->AddAttribute(c.x);
       c.p->AddAttribute(c.z);
     },
     "SXZ", "SY", 3, 2},
    {"RemoveTheSharedOne", [](Chains& c) { EXPECT_TRUE(c.p->RemoveAttribute(c.s)); }, "", "SY",
     2, 2},
    {"RemoveTheOneAfterTheShared",
     [](Chains& c) {
       c.p->AddAttribute(c.x);
       EXPECT_TRUE(c.p->RemoveAttribute(c.x));
     },
     "S", "SY", 3, 2},
    {"RemoveOneItDoesNotCarry", [](Chains& c) { EXPECT_FALSE(c.p->RemoveAttribute(c.y)); }, "S",
     "SY", 3, 2},
    {"PutTheSharedOneAgain", [](Chains& c) { c.p->AddAttribute(c.s); }, "S", "SY", 3, 2},
    {"ShareTheOtherOnesAttribute", [](Chains& c) { c.p->AddAttribute(c.y); }, "SY", "SY", 3, 3},
    {"ObjectDies",
     [](Chains& c) {
       c.p->Release();
       c.p = nullptr;
     },
     "", "SY", 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrOrxAttributeChainTest, ::testing::ValuesIn(kChainRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The walk by attribute follows each object's own chain; a removal from one object leaves the
// other's queries as they were.
TEST(KyrOrxAttributeChainQueries, NextAndCarried_AnsweredPerObject) {
  Chains c;
  c.p->AddAttribute(c.x);
  EXPECT_EQ(c.p->GetFirstAttribute(), c.s);
  EXPECT_EQ(c.p->GetNextAttribute(c.s), c.x);
  EXPECT_EQ(c.q->GetNextAttribute(c.s), c.y);
  EXPECT_EQ(c.p->GetNextAttribute(c.x), nullptr);
  EXPECT_EQ(c.p->GetNextAttribute(c.y), nullptr);  // not on P's chain
  EXPECT_TRUE(c.p->HoldsAttribute(c.x));
  EXPECT_FALSE(c.q->HoldsAttribute(c.x));
  EXPECT_TRUE(c.q->RemoveAttribute(c.s));
  EXPECT_EQ(c.q->GetFirstAttribute(), c.y);
  EXPECT_EQ(c.p->GetNextAttribute(c.s), c.x);
  EXPECT_TRUE(c.p->HoldsAttribute(c.s));
  EXPECT_FALSE(c.q->HoldsAttribute(c.s));
  int walked = 0;
  for ([[maybe_unused]] KyrOrxAttribute* a : KyrOrxObject::AttributesOf(nullptr)) ++walked;
  EXPECT_EQ(walked, 0);
}

}  // namespace
