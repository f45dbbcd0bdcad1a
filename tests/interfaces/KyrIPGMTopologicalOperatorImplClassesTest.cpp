// The interface objects of the boolean toolbox, the boolean operator and the checkers, class by
// class on real operators: each is made by its registered root maker, hangs on its whole chain
// of parent interfaces, answers the query for each of them with itself, answers the query for
// an interface further down its operator's class tree with a linked object, forwards a getter
// to its operator, and destroys the operator when its last reference goes; detached, it calls
// nothing.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrChecker.h"
#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMChecker.h"
#include "KyrIPGMFaceBoundaryIntersectionChecker.h"
#include "KyrIPGMTopBooleanOperator.h"
#include "KyrIPGMTopologicalOperator.h"
#include "KyrIntersectionChecker.h"
#include "KyrItfTestOperators.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxOutput.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqIntersectionChecker.h"
#include "KyrWireIntersectionChecker.h"

namespace {

struct Env {
  KyrGeoFactory* factory;
  KyrTestBrep* brep;  // a closed cube
  KyrTopData* data;
};

// What a row makes: the internal object as the root maker takes it, and a count that the
// destruction of the operator lowers by one.
struct Made {
  void* internal = nullptr;
  std::function<long()> witness;
};

struct ClassRow {
  const char* itf;
  std::vector<const char*> parents;  // from the parent up to the family's root
  std::function<Made(Env&)> make;
};

void PrintTo(const ClassRow& row, std::ostream* os) { *os << row.itf; }

// A toolbox holding the cube as its creation body: the operator's destruction gives back the
// reference it holds on the body.
template <class Op>
Made ToolboxOn(Env& env, Op* op) {
  KyrBody* body = env.brep->BodyItf();
  op->SetCreationBody(body);
  return {static_cast<void*>(op), [body] {
            const unsigned long count = body->AddRef();  // the count of the body's implementation
            body->Release();
            return static_cast<long>(count);
          }};
}

// A checker of the cube: the operator's destruction takes its result body out of the factory.
template <class Op>
Made CheckerOn(Env& env, Op* op) {
  KyrGeoFactory* factory = env.factory;
  return {static_cast<void*>(op),
          [factory] { return static_cast<long>(KyrTestBodiesIn(*factory)); }};
}

template <class Checker>
Checker* WithExtension(Env& env) {
  auto* extension = new KyrVqIntersectionChecker(env.factory, env.brep->BodyItf());
  auto* checker = new Checker(env.factory, env.data, extension);
  extension->SetOperator(checker);
  return checker;
}

const std::vector<const char*> kTopologicalChain = {"KyrIPGMTopOperator", "KyrIPGMOperator"};
const std::vector<const char*> kIntersectionChain = {"KyrIPGMIntersectionChecker", "KyrIPGMChecker",
                                                     "KyrIPGMTopOperator", "KyrIPGMOperator"};

const ClassRow kRows[] = {
    {"KyrIPGMTopologicalOperator", kTopologicalChain,
     [](Env& env) {
       return ToolboxOn(env, KyrCreateTopologicalOperator(env.factory, env.data, nullptr, nullptr));
     }},
    {"KyrIPGMTopBooleanOperator",
     {"KyrIPGMTopologicalOperator", "KyrIPGMTopOperator", "KyrIPGMOperator"},
     [](Env& env) {
       return ToolboxOn(env, KyrCreateTopBooleanOperator(env.factory, env.data, nullptr));
     }},
    {"KyrIPGMChecker", kTopologicalChain,
     [](Env& env) { return CheckerOn(env, WithExtension<KyrChecker>(env)); }},
    {"KyrIPGMIntersectionChecker",
     {"KyrIPGMChecker", "KyrIPGMTopOperator", "KyrIPGMOperator"},
     [](Env& env) { return CheckerOn(env, WithExtension<KyrIntersectionChecker>(env)); }},
    {"KyrIPGMFaceBoundaryIntersectionChecker", kIntersectionChain,
     [](Env& env) {
       return CheckerOn(env, KyrCreateFaceBoundaryIntersectionChecker(env.factory, env.data,
                                                                      env.brep->BodyItf()));
     }},
    {"KyrIPGMShellIntersectionChecker", kIntersectionChain,
     [](Env& env) {
       return CheckerOn(
           env, KyrCreateShellIntersectionChecker(env.factory, env.data, env.brep->BodyItf()));
     }},
    {"KyrIPGMWireIntersectionChecker", kIntersectionChain,
     [](Env& env) {
       return CheckerOn(
           env, KyrCreateWireIntersectionChecker(env.factory, env.data, env.brep->BodyItf()));
     }},
};

class KyrIPGMToolboxAndCheckerClasses : public KyrItfTest,
                                        public ::testing::WithParamInterface<ClassRow> {
 protected:
  void SetUp() override {
    KyrItfTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
    brep_.MakeClosedCube();
    data_ = Data();
  }
  void TearDown() override {
    ::SetFactory(nullptr);
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrItfTest::TearDown();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTopData data_;
};

TEST_P(KyrIPGMToolboxAndCheckerClasses, MadeOnItsOperator_HangsOnItsChainAndDeletesTheOperator) {
  const ClassRow& row = GetParam();
  Env env{&factory_, &brep_, &data_};
  const Made made = row.make(env);
  ASSERT_NE(made.internal, nullptr);
  KyrOrxnullHooks::Reset();

  KyrBaseUnknown* itf = RootMakerOf(row.itf)(made.internal, KyrOrxItfDestrWithInterface);
  ASSERT_NE(itf, nullptr);
  auto* virtualItf = dynamic_cast<KyrOrxVirtualItf*>(itf);
  ASSERT_NE(virtualItf, nullptr);

  // The meta-class is the registered one, and its parents are the interfaces of the chain.
  const KyrOrxItfMetaClass* meta = virtualItf->GetItfMetaClass();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta, KyrOrxItfMetaClass::Find(KyrOrxInterfaceId(row.itf)));
  std::vector<KyrIID> chain, expected;
  for (const KyrOrxItfMetaClass* m = meta->GetParent(); m; m = m->GetParent())
    chain.push_back(m->GetIID());
  for (const char* parent : row.parents) expected.push_back(KyrOrxInterfaceId(parent));
  EXPECT_EQ(chain, expected);
  EXPECT_TRUE(virtualItf->GetHandledMetaClass()->IsAKindOf(meta->GetImplementation()->ClassName()));

  // Every interface of the chain is this very object.
  for (const char* parent : row.parents) {
    SCOPED_TRACE(parent);
    void* answer = nullptr;
    ASSERT_EQ(itf->QueryInterface(KyrOrxInterfaceId(parent), &answer), KYR_S_OK);
    EXPECT_EQ(answer, itf);
    EXPECT_EQ(itf->Release(), 1u);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  const long before = made.witness();
  EXPECT_EQ(itf->Release(), 0u);
  EXPECT_EQ(made.witness(), before - 1) << "the operator was not destroyed";
}

INSTANTIATE_TEST_SUITE_P(Classes, KyrIPGMToolboxAndCheckerClasses, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.itf); });

// An interface object of a parent interface, made on an operator of a derived class, answers
// the query for the derived interface with a linked object on the same operator.
class KyrIPGMToolboxAndCheckerLinks : public KyrIPGMToolboxAndCheckerClasses {};

TEST_F(KyrIPGMToolboxAndCheckerLinks, QueryForTheDerivedInterface_GivesALinkedObjectOnTheOperator) {
  Env env{&factory_, &brep_, &data_};
  struct Case {
    const char* root;
    const char* derived;
    std::function<Made(Env&)> make;
    // Reads the operator's creation body or body to check through an interface object.
    std::function<KyrBody*(KyrBaseUnknown*)> body;
  };
  const Case cases[] = {
      {"KyrIPGMTopologicalOperator", "KyrIPGMTopBooleanOperator", kRows[1].make,
       [](KyrBaseUnknown* itf) {
         return static_cast<KyrIPGMTopologicalOperator*>(itf)->GetCreationBody();
       }},
      {"KyrIPGMChecker", "KyrIPGMFaceBoundaryIntersectionChecker", kRows[4].make,
       [](KyrBaseUnknown* itf) { return static_cast<KyrIPGMChecker*>(itf)->GetBodyToCheck(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.derived);
    const Made made = c.make(env);
    KyrBaseUnknown* root = RootMakerOf(c.root)(made.internal, KyrOrxItfDestrWithInterface);
    ASSERT_NE(root, nullptr);
    void* answer = nullptr;
    ASSERT_EQ(root->QueryInterface(KyrOrxInterfaceId(c.derived), &answer), KYR_S_OK);
    auto* linked = static_cast<KyrBaseUnknown*>(answer);
    ASSERT_NE(linked, nullptr);
    EXPECT_NE(linked, root);
    EXPECT_EQ(dynamic_cast<KyrOrxVirtualItf*>(linked)->GetItfMetaClass(),
              KyrOrxItfMetaClass::Find(KyrOrxInterfaceId(c.derived)));
    EXPECT_EQ(c.body(linked), brep_.BodyItf());
    EXPECT_EQ(c.body(root), brep_.BodyItf());

    // The linked object keeps the operator alive after the root's caller let go.
    const long before = made.witness();
    EXPECT_EQ(root->Release(), 1u);
    EXPECT_EQ(made.witness(), before);
    EXPECT_EQ(c.body(linked), brep_.BodyItf());
    EXPECT_EQ(linked->Release(), 0u);
    EXPECT_EQ(made.witness(), before - 1) << "the operator was not destroyed";
  }
}

// A detached interface object (no operator) calls nothing: each operation makes one null report
// and answers its neutral value, the operations whose member is owed included.
TEST_F(KyrIPGMToolboxAndCheckerLinks, Detached_ReportsTheNullAndAnswersNeutralValues) {
  RunDetached({
      {"KyrIPGMTopologicalOperator",
       [this](KyrBaseUnknown* object) {
         auto* itf = static_cast<KyrIPGMTopologicalOperator*>(object);
         EXPECT_EQ(itf->Union(brep_.BodyItf(), brep_.BodyItf(), nullptr), nullptr);
         EXPECT_EQ(itf->GetFaceReporting(), 0);
         itf->SetCreationBody(brep_.BodyItf());
         EXPECT_EQ(itf->GetCreationBody(), nullptr);
         EXPECT_EQ(itf->IsCutting(nullptr, nullptr, static_cast<KyrCell*>(nullptr)), 0);
         EXPECT_EQ(itf->IsConfused(nullptr), nullptr);  // owed member, not reached
         EXPECT_EQ(itf->ExecuteBooleanOperation(nullptr, nullptr), nullptr);
         return 7;
       }},
      {"KyrIPGMTopBooleanOperator",
       [this](KyrBaseUnknown* object) {
         auto* itf = static_cast<KyrIPGMTopBooleanOperator*>(object);
         EXPECT_EQ(itf->IntersectBodies(brep_.BodyItf(), brep_.BodyItf()), nullptr);
         EXPECT_EQ(static_cast<KyrIPGMTopologicalOperator*>(itf)->ExecuteBooleanOperation(
                       brep_.BodyItf(), brep_.BodyItf()),
                   nullptr);
         EXPECT_EQ(itf->GetLiveMode(), 0);
         return 3;
       }},
      {"KyrIPGMFaceBoundaryIntersectionChecker",
       [this](KyrBaseUnknown* object) {
         auto* itf = static_cast<KyrIPGMFaceBoundaryIntersectionChecker*>(object);
         EXPECT_EQ(itf->GetBodyToCheck(), nullptr);
         EXPECT_EQ(itf->GetLogicalResult(), 0);
         EXPECT_EQ(itf->GetNbDiagnoses(), 0);
         itf->SetCheckOnlySelfIntersection();
         itf->SetShellToCheck(nullptr);
         return 5;
       }},
  });
}

}  // namespace
