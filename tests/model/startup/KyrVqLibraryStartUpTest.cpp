// What loading the library prepares: attribute identifiers, operator identifiers, interface
// meta-classes, implementation bindings and interface registrations, debug traces, static
// containers and load-time constants, the exit clean-up and the size report.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathConstants.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxDeclareLibraryLoading.h"
#include "KyrOrxNickNaming.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSimplifyOperator.h"
#include "KyrTestModel.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTopOrxAttributeManager.h"
#include "KyrTopRibObject.h"
#include "KyrTrace.h"
#include "KyrVqAttributeIds.h"
#include "KyrVqBody.h"
#include "KyrVqDebugTraces.h"
#include "KyrVqLoop.h"
#include "KyrVqOperatorIds.h"
#include "KyrVqStartUpStatics.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "KyrYbnMEM.h"
#include "KyrYbn_SizeOfTopology.h"
#include "KyrtfoQueue.h"

namespace {
// Verifies what is already in place once the library is loaded, by reading its registries and
// static objects and comparing them with expected names, counts and links. The attribute tests
// walk the rows of KyrVqAttributeIds and use positions in the registration order to show that a
// parent is registered before its children. Tests that depend on environment variables, on a fresh
// process or on deleting process-wide objects do their work inside EXPECT_EXIT, where a child
// process reports the result as its exit code. The remaining tests run in the test process itself
// and share its registries and static containers.
int IndexInRegistration(const KyrOrxAttributeDef* def) {
  const auto& order = KyrOrxAttrId::RegistrationOrder();
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == def) return static_cast<int>(i);
  return -1;
}
}  // namespace

// Attribute identifiers
// ------------------------------------------------------------------------------------------

TEST(KyrVqAttributeIds, Load_SecuresEveryClassAfterItsParent) {
  // The count is pinned: adding or removing a row in the table means changing this number as well.
  ASSERT_EQ(KyrVqAttributeIds::Count(), 132);
  std::set<std::string> names;
  for (int i = 0; i < KyrVqAttributeIds::Count(); ++i) {
    const KyrVqAttributeIds::Row& row = KyrVqAttributeIds::At(i);
    // insert answers false in second when the name is already in the set, so a class listed twice
    // fails here.
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_TRUE(row.getId().IsSecured()) << row.name;
    const KyrOrxAttributeDef* def = KyrVqAttributeIds::GetAttributeDef(row.name);
    ASSERT_NE(def, nullptr) << row.name;
    // The definition is reached by two routes, the table and the registry's own search by name and
    // domain, and both must give the same object, not just equal contents.
    EXPECT_EQ(def, KyrOrxAttrId::Find(row.name, row.domain)) << row.name;
    EXPECT_EQ(def->name, row.name);
    EXPECT_EQ(def->domain, row.domain);
    // No row may be a root: the roots of the attribute tree stand outside this table.
    ASSERT_NE(def->parent, nullptr) << row.name;
    EXPECT_EQ(def->parent->name, row.parent);
    EXPECT_LT(IndexInRegistration(def->parent), IndexInRegistration(def)) << row.name;
  }
}

// Securing a class has to secure its ancestors first, whatever the table order, and this test
// takes a case where the table order is the wrong way round.
TEST(KyrVqAttributeIds, ClassListedBeforeItsAncestors_IsStillSecuredAfterThem) {
  // The table lists the driven chamfer recognizer before its parent, the advanced one.
  const auto index = [](const char* name) {
    for (int i = 0; i < KyrVqAttributeIds::Count(); ++i)
      if (std::strcmp(KyrVqAttributeIds::At(i).name, name) == 0) return i;
    return -1;
  };
  // Guards the premise: if the table were reordered so that the parent came first, the rest of the
  // test would no longer exercise the case.
  ASSERT_LT(index("KyrDrivenChamferRecognizer"), index("KyrChamferAdvancedRecognizer"));
  const std::vector<std::string> chain = {"KyrDrivenChamferRecognizer",
                                          "KyrChamferAdvancedRecognizer", "KyrChamferRecognizer",
                                          "KyrDeclarativeManifoldAgent", "KyrOrxStreamAttribute"};
  const KyrOrxAttributeDef* def = KyrVqAttributeIds::GetAttributeDef(chain[0].c_str());
  // Each turn checks one name and then moves to the parent, so the five names must match the chain
  // link by link, from the most derived class to its root.
  for (std::size_t i = 0; i < chain.size(); ++i) {
    ASSERT_NE(def, nullptr) << chain[i];
    EXPECT_EQ(def->name, chain[i]);
    // The last class of the chain has no parent to compare with.
    if (def->parent) {
      EXPECT_LT(IndexInRegistration(def->parent), IndexInRegistration(def)) << chain[i];
    }
    def = def->parent;
  }
  // After the fifth name the walk must have run out of parents, which shows that
  // KyrOrxStreamAttribute is a root.
  EXPECT_EQ(def, nullptr);
}

// Loading alone registers every class's identifier: in a fresh process where nothing has asked
// for one, each row's name and domain are already found.
TEST(KyrVqAttributeIds, Load_RegistersEveryIdentifierBeforeAnyUse) {
  // In the threadsafe style the child runs the test binary again from its start instead of
  // continuing from a fork, so identifiers secured by earlier tests in this process cannot hide a
  // missing registration.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int missing = 0;
        for (int i = 0; i < KyrVqAttributeIds::Count(); ++i) {
          const KyrVqAttributeIds::Row& row = KyrVqAttributeIds::At(i);
          // Only the row's name and domain are used here. Calling the row's own functions could
          // secure the class and so hide that loading had not done it.
          if (KyrOrxAttrId::FindAttrId(row.name, row.domain)) continue;
          // The child's stderr tells which classes are absent, while the exit code carries only
          // their number. With 132 rows that number stays below 256, so it cannot wrap round to 0
          // and pass.
          std::fprintf(stderr, "not registered at load: %s\n", row.name);
          ++missing;
        }
        std::_Exit(missing);
      },
      ::testing::ExitedWithCode(0), "");
}

// Every class, the body's attributes among them, registers its identifier once: once secured,
// securing it again or asking for its identifier registers nothing and answers the same
// marker, identifier and definition.
TEST(KyrVqAttributeIds, EveryClassSecuredAgain_KeepsItsIdentifierAndRegistersNothing) {
  // What the first pass got for one class, kept by position so that the second pass can compare
  // row by row.
  struct Secured {
    short marker;
    const KyrOrxAttrId* id;
    const KyrOrxAttributeDef* def;
  };
  std::vector<Secured> first;
  for (int i = 0; i < KyrVqAttributeIds::Count(); ++i) {
    const KyrVqAttributeIds::Row& row = KyrVqAttributeIds::At(i);
    const short marker = row.secureInit();
    // 0 is the marker answered for an unknown class name, so a known class must give something
    // else.
    EXPECT_NE(marker, 0) << row.name;
    first.push_back({marker, &row.getId(), row.getAttributeDef()});
  }
  // Taken between the two passes: the first may still register something, the second may not.
  const std::size_t registered = KyrOrxAttrId::RegistrationOrder().size();
  for (int i = 0; i < KyrVqAttributeIds::Count(); ++i) {
    const KyrVqAttributeIds::Row& row = KyrVqAttributeIds::At(i);
    const Secured& once = first[static_cast<std::size_t>(i)];
    EXPECT_EQ(row.secureInit(), once.marker) << row.name;
    // Addresses are compared, since callers may hold on to the identifier and a new object with
    // equal contents would not do.
    EXPECT_EQ(&row.getId(), once.id) << row.name;
    EXPECT_EQ(row.getAttributeDef(), once.def) << row.name;
    EXPECT_EQ(KyrOrxAttrId::FindAttrId(row.name, row.domain), once.id) << row.name;
  }
  EXPECT_EQ(KyrOrxAttrId::RegistrationOrder().size(), registered);
}

TEST(KyrVqAttributeIds, SecondSecureInit_AnswersTheMarkerAndRegistersNothing) {
  // The count is taken before the definition is asked for, so that lookup is also held to adding
  // no entry.
  const std::size_t registered = KyrOrxAttrId::RegistrationOrder().size();
  const KyrOrxAttributeDef* def = KyrVqAttributeIds::GetAttributeDef("KyrVqLyingOnAttrForUnstream");
  EXPECT_EQ(KyrVqAttributeIds::KyrOrxAttrIdSecureInit("KyrVqLyingOnAttrForUnstream"),
            KyrOrxAttrId::kRootMarker);
  EXPECT_EQ(KyrOrxAttrId::RegistrationOrder().size(), registered);
  EXPECT_EQ(KyrVqAttributeIds::GetAttributeDef("KyrVqLyingOnAttrForUnstream"), def);
  // An unknown name is answered with 0 or null and is not treated as an error, so callers have to
  // test the result.
  EXPECT_EQ(KyrVqAttributeIds::KyrOrxAttrIdSecureInit("NotAnAttributeClass"), 0);
  EXPECT_EQ(KyrVqAttributeIds::GetId("NotAnAttributeClass"), nullptr);
}

// These classes are registered under a domain that is written out here. The registry is searched
// by name and domain together, so a changed domain would make the lookup miss the class.
TEST(KyrVqAttributeIds, DomainsOfTheirOwn_KeepTheirNames) {
  const std::map<std::string, std::string> domains = {
      {"KyrOrxNonManifoldSensor", "KyrOrxNonManifoldSensor_001"},
      {"KyrEdgeCheckAttribute", "Topology"},
      {"KyrFastRunAttribute", "FastRun"},
      {"KyrFacePairingAttribute", "Dftr"},
      {"KyrOrxAttrTopData", "KyrOrxDUMMYDefTopData"},
      {"KyrThinWallDraftSideManifoldAttribute", "Orx_DRep"},
      {"KyrGMTessformButtonData", "Orx_DRep_Navigator"},
      {"KyrTopImprintCellAttribute", "NoAppDef"}};
  for (const auto& [name, domain] : domains) {
    const KyrVqAttributeIds::Row* row = KyrVqAttributeIds::Find(name.c_str());
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->domain, domain);
  }
}

TEST(KyrVqAttributeIds, SimplificationKeys_Differ) {
  EXPECT_NE(KyrSimplifyOperator::GetFirstAttributeKey(),
            KyrSimplifyOperator::GetSecondAttributeKey());
  // A key handed out by the general function must not collide with the second simplification key
  // either.
  EXPECT_NE(KyrGiveUniqueAttributeKey(), KyrSimplifyOperator::GetSecondAttributeKey());
}

// Operator identifiers
// ------------------------------------------------------------------------------------------

TEST(KyrVqOperatorIds, Load_ConstructsEveryIdentifier) {
  // Pinned like the attribute count: a new operator identifier means a new number here.
  ASSERT_EQ(KyrVqOperatorIds::Count(), 90);
  int unicode = 0;
  for (int i = 0; i < KyrVqOperatorIds::Count(); ++i) {
    const KyrVqOperatorIds::Row& row = KyrVqOperatorIds::At(i);
    // value() reads the identifier object that was constructed at load, and text is what the table
    // says it should contain. A static that was not constructed would show up as a difference.
    EXPECT_STREQ(row.value(), row.text) << row.owner;
    unicode += row.unicode ? 1 : 0;
  }
  // Exactly three rows are marked as unicode, and their value must still compare equal as plain
  // characters in the loop above.
  EXPECT_EQ(unicode, 3);
  // A replay loader repeats the sewing operator's identifier; the others are unique.
  EXPECT_EQ(KyrVqOperatorIds::CountText("TopSewSkin"), 2);
  EXPECT_EQ(KyrVqOperatorIds::CountText("TopWireMultiTrim"), 2);  // loader and special operator
  EXPECT_EQ(KyrVqOperatorIds::CountText("GenService_GrpCells"), 1);
}

// Reads the static members directly, without the table, and then finds a row by its owner's
// qualified name, so the owner string must be spelled exactly as the member is.
TEST(KyrVqOperatorIds, OwnedIdentifiers_AreTheOwnersStatics) {
  EXPECT_STREQ(KyrExplicitCheckOperator::_OperatorId.CastToCharPtr(), "KyrExplicitCheckOperator");
  EXPECT_STREQ(KyrSimplifyOperator::_OperatorId.CastToCharPtr(), "SimplifyOperator");
  EXPECT_STREQ(
      KyrTopOperatorUtilities::SpecificOperator_KyrTopDomainJournalOperator.CastToCharPtr(),
      "TopDomainJournal");
  EXPECT_STREQ(KyrTopOperatorUtilities::SpecificOperator_NullOperatorId.CastToCharPtr(),
               "NullOperatorId");
  const KyrVqOperatorIds::Row* row =
      KyrVqOperatorIds::FindByOwner("KyrGMTessformSelectFaceBasicImpl::_OperatorName");
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->value(), "GMTessformSelectFaceBasic");
  EXPECT_EQ(KyrVqOperatorIds::FindByOwner("NoSuchOwner"), nullptr);
}

// Interface meta-classes
// ------------------------------------------------------------------------------------------

namespace {
// One expected link: the interface, the interface it derives from and the class name of its
// implementation.
struct ItfRow {
  const char* itf;
  const char* parent;  // null: root
  const char* implementation;
};

// A sample of the exported operator interfaces, with roots of both families and interfaces
// whose implementation meta-class is made on first use.
const ItfRow kItfRows[] = {
    {"KyrIOrxTopOperator", "KyrIOrxOperator", "KyrTopOperator"},
    {"KyrIOrxPositionPtFaceOperator", "KyrIOrxVirtual", "KyrPositionPtFaceOperator"},
    {"KyrIOrxSmartBodyDuplicator", "KyrIOrxTopOperator", "KyrSmartBodyDuplicator"},
    {"KyrIPGMTopOperator", "KyrIPGMOperator", "KyrTopOperator"},
    {"KyrIPGMRunnerOperator", "KyrIPGMVirtual", "KyrTopOperator"},
    {"KyrIPGMExplicitCheckOperator", "KyrIPGMOperator", "KyrExplicitCheckOperator"},
    {"KyrIPGMBodyDatumiser", "KyrIPGMTopOperator", "KyrBodyDatumiser"},
    {"KyrIPGMTopBooleanOperator", "KyrIPGMTopologicalOperator", "KyrTopBooleanOperator"},
    {"KyrIPGMTopGNCommonTopologyData", nullptr, "KyrTopGNCommonTopologyData"},
    {"KyrIPGMTopGNCommonEdgeData", "KyrIPGMTopGNCommonTopologyData", "KyrTopGNCommonEdgeData"},
    {"KyrIPGMTopToolsDuplicateDomains", "KyrIPGMTopOperator", "KyrTopToolsDuplicateDomains"},
    {"KyrIPGMTopWireMultiTrim", "KyrIPGMTopOperator", "KyrTopWireMultiTrim"},
};
}  // namespace

TEST(KyrVqInterfaceMetaClasses, Load_TiesEachInterfaceToItsParentAndImplementation) {
  for (const ItfRow& row : kItfRows) {
    // Meta-classes are found by identifier, and KyrOrxInterfaceId derives that identifier from the
    // interface's name, so the name in the row is enough.
    const KyrOrxItfMetaClass* meta = KyrOrxItfMetaClass::Find(KyrOrxInterfaceId(row.itf));
    ASSERT_NE(meta, nullptr) << row.itf;
    // A null parent in the row is itself an expectation: KyrIPGMTopGNCommonTopologyData must be a
    // root, not merely have an unchecked parent.
    if (row.parent) {
      ASSERT_NE(meta->GetParent(), nullptr) << row.itf;
      EXPECT_EQ(meta->GetParent()->GetIID(), KyrOrxInterfaceId(row.parent)) << row.itf;
    } else {
      EXPECT_EQ(meta->GetParent(), nullptr) << row.itf;
    }
    ASSERT_NE(meta->GetImplementation(), nullptr) << row.itf;
    // Several interfaces may share one implementation: KyrIOrxTopOperator, KyrIPGMTopOperator's
    // sibling KyrIPGMRunnerOperator and others are not required to have a class of their own.
    EXPECT_STREQ(meta->GetImplementation()->ClassName(), row.implementation);
  }
}

TEST(KyrVqInterfaceMetaClasses, FaceBoundaryChecker_HasTheCheckerChain) {
  std::vector<KyrIID> chain;
  // Climbs from the checker to its root. If the interface is not found the loop does not run, and
  // the empty chain then fails the comparison without a null being followed.
  for (const KyrOrxItfMetaClass* m =
           KyrOrxItfMetaClass::Find(KyrOrxInterfaceId("KyrIPGMFaceBoundaryIntersectionChecker"));
       m; m = m->GetParent())
    chain.push_back(m->GetIID());
  std::vector<KyrIID> expected;
  for (const char* name : {"KyrIPGMFaceBoundaryIntersectionChecker", "KyrIPGMIntersectionChecker",
                           "KyrIPGMChecker", "KyrIPGMTopOperator", "KyrIPGMOperator"})
    expected.push_back(KyrOrxInterfaceId(name));
  // Comparing whole vectors checks order and length together, so an extra or missing level between
  // the checker and KyrIPGMOperator fails.
  EXPECT_EQ(chain, expected);
  // The implementation classes follow the same tree.
  const KyrOrxItfMetaClass* meta =
      KyrOrxItfMetaClass::Find(KyrOrxInterfaceId("KyrIPGMFaceBoundaryIntersectionChecker"));
  ASSERT_NE(meta, nullptr);
  EXPECT_TRUE(meta->GetImplementation()->IsAKindOf("KyrIntersectionChecker"));
  EXPECT_TRUE(meta->GetImplementation()->IsAKindOf("KyrChecker"));
  EXPECT_TRUE(meta->GetImplementation()->IsAKindOf("KyrTopOperator"));
}

TEST(KyrVqInterfaceMetaClasses, Load_RegistersForty) {
  // The forty exported interfaces plus the four platform roots they hang on.
  const char* names[] = {"KyrIOrxTopOperator",
                         "KyrIOrxPositionPtFaceOperator",
                         "KyrIOrxPositionPtVolOperator",
                         "KyrIOrxSmartBodyDuplicator",
                         "KyrIOrxTopEdgePropagation",
                         "KyrIOrxTopPropagationEdge",
                         "KyrIOrxTopRelimitByVolume",
                         "KyrIPGMTopOperator",
                         "KyrIPGMRunnerOperator",
                         "KyrIPGMEdgeToCanonic",
                         "KyrIPGMExplicitCheckOperator",
                         "KyrIPGMBodyDatumiser",
                         "KyrIPGMChecker",
                         "KyrIPGMIntersectionChecker",
                         "KyrIPGMFaceBoundaryIntersectionChecker",
                         "KyrIPGMShellIntersectionChecker",
                         "KyrIPGMWireIntersectionChecker",
                         "KyrIPGMDRepLabelServices",
                         "KyrIPGMPositionPtVolOperator",
                         "KyrIPGMSimplifyOperator",
                         "KyrIPGMSmartBodyDuplicator",
                         "KyrIPGMTopBodyHealerOperator",
                         "KyrIPGMTopologicalOperator",
                         "KyrIPGMTopBooleanOperator",
                         "KyrIPGMTopCheckJournal",
                         "KyrIPGMTopCreateBody",
                         "KyrIPGMTopEdgePropagation",
                         "KyrIPGMTopFaceHealerOperator",
                         "KyrIPGMTopGNCommonTopologyData",
                         "KyrIPGMTopGNCommonEdgeData",
                         "KyrIPGMTopGeometricalMapping",
                         "KyrIPGMTopModify",
                         "KyrIPGMTopPropagationEdge",
                         "KyrIPGMTopPropagationFace",
                         "KyrIPGMTopRelimitByVolume",
                         "KyrIPGMTopSplitBySkin",
                         "KyrIPGMTopToolsCreateDomains",
                         "KyrIPGMTopToolsDuplicateDomains",
                         "KyrIPGMTopWireHealerOperator",
                         "KyrIPGMTopWireMultiTrim"};
  // Checks the list above rather than the library, so that a name dropped by accident is noticed.
  ASSERT_EQ(std::size(names), 40u);
  for (const char* name : names)
    EXPECT_NE(KyrOrxItfMetaClass::Find(KyrOrxInterfaceId(name)), nullptr) << name;
}

// Implementation bindings and interface registrations
// ------------------------------------------------------------------------------------------

TEST(KyrVqBindings, EveryImportedInterface_IsBoundToItsImplementation) {
  // kind and extends are compared with what the implementation's meta-class answers. In the rows
  // of kind 3 and 4, extends names a class; most rows of kind 1 have KyrNull there.
  struct BindingRow {
    const char* itf;
    const char* implementation;
    int kind;
    const char* extends;
  };
  // KyrIOrxDomainBinder appears three times with three implementations, so a binding is identified
  // by the pair and not by the interface alone.
  const BindingRow rows[] = {
      {"KyrBody", "KyrVqBody", 1, "KyrNull"},
      {"KyrVertexInVolume", "KyrVqVertexInVolume", 1, "KyrNull"},
      {"KyrBoneChamfer", "KyrBoneChamferOrx", 1, "KyrNull"},
      {"KyrConeManifold", "KyrConeManifoldOrx", 1, "KyrNull"},
      {"KyrHEdge", "KyrHEdgeOrx", 1, "KyrNull"},
      {"KyrTorusManifold", "KyrTorusManifoldOrx", 1, "KyrNull"},
      {"KyrOrxStreamBinder", "KyrOrxStreamBinderTopo", 1, "KyrTopologicalObjects"},
      {"KyrIOrxStreamFactory", "KyrVqStreamFactory", 1, "KyrNull"},
      {"KyrICreateInstance", "KyrVqStreamFactoryCreate", 3, "KyrVqStreamFactory"},
      {"KyrIOrxDomainBinder", "Orx_DRepExt", 4, "Orx_DRep"},
      {"KyrIOrxDomainBinder", "KyrVqOrxDomainBinder", 4, "KyrOrxTopology"},
      {"KyrIOrxDomainBinder", "KyrOrxDefAttrDraftManifoldExt", 4, "KyrOrxDefAttrDraftManifold"},
      {"KyrIPGMNewTopoObjItfBldr", "KyrIPGMNewTopoObjItfBldrImpl", 4, "KyrOrxObjectBuilder"},
  };
  for (const BindingRow& row : rows) {
    const KyrMetaClass* impl = KyrMetaClassFind(row.implementation);
    const KyrMetaClass* itf = KyrMetaClassFind(row.itf);
    ASSERT_NE(impl, nullptr) << row.implementation;
    ASSERT_NE(itf, nullptr) << row.itf;
    // Only the presence of a creation function for the pair is checked; it is not called, so no
    // object is made here.
    EXPECT_NE(KyrObjectModel::FindCreation(impl, itf), nullptr) << row.implementation;
    EXPECT_EQ(impl->GetKind(), row.kind) << row.implementation;
    EXPECT_STREQ(impl->GetExtendedName(), row.extends);
    EXPECT_STREQ(impl->GetLibraryName(), "NewTopologicalObjects");
  }
  // A set, so that a pair bound more than once counts once.
  std::set<std::pair<std::string, std::string>> pairs;
  for (const KyrObjectModel::Binding& b : KyrObjectModel::Bindings())
    pairs.insert({b.itf->ClassName(), b.implementation->ClassName()});
  // A lower bound, so further bindings do not break the test. The rows above are a part of these
  // pairs.
  EXPECT_GE(pairs.size(), 39u);
}

TEST(KyrVqBindings, BodyFromTheFactory_AnswersAsTheModelClasses) {
  KyrGeoFactory factory;
  KyrVqTopology* made = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx);
  ASSERT_NE(made, nullptr);
  // The factory gives the model object, while callers work with its interface. The test crosses
  // from one to the other here and comes back through GetImplementVqBody.
  auto* body = dynamic_cast<KyrBody*>(made->GetInterface());
  ASSERT_NE(body, nullptr);
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  ASSERT_NE(impl, nullptr);
  // IsA names the actual class of the object, which shows that the binding led to the model class
  // and not to some other implementation of KyrBody.
  EXPECT_STREQ(impl->IsA(), "KyrVqBody");
  KyrLoop* loop = body->CreateLoop(1);
  KyrWire* wire = body->CreateWire();
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(wire, nullptr);
  KyrVqLoop* loopImpl = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
  ASSERT_NE(loopImpl, nullptr);
  EXPECT_STREQ(loopImpl->IsA(), "KyrVqLoop");
  // Asking for a body when given a loop answers null, so the conversion checks the kind of cell
  // and callers must test its result.
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(loop), nullptr);
  const KyrVqWire* wireImpl = KyrOrxTopologyImpl::GetImplementVqWire(wire);
  ASSERT_NE(wireImpl, nullptr);
  EXPECT_STREQ(wireImpl->IsA(), "KyrVqWire");
}

TEST(KyrVqRegistrations, TwelveIdentifiers_FindTheirInterfaces) {
  struct RegistrationRow {
    const char* itf;
    const char* iid;
    const char* parent;
  };
  // KyrContextualManifold is registered in its own right and is also the parent of several other
  // rows, so the table covers two levels of that tree.
  const RegistrationRow rows[] = {
      {"KyrDistanceHVertex", "{0E9DBEB7-E881-4104-824D-7B5E58DFCF6B}", "KyrHVertex"},
      {"KyrHEdge", "{0C4B3587-4D4E-4F0B-9E81-05E37A4B8E82}", "KyrHGeometry"},
      {"KyrIntersectionHVertex", "{C595563A-8F98-4361-B419-F322AE6BD617}", "KyrHVertex"},
      {"KyrRatioHVertex", "{22A8D3CC-5259-4FD3-9DA5-593649B8CBCA}", "KyrHVertex"},
      {"KyrBoneChamfer", "{3E74F7E5-0F8F-4757-B74E-B5245CA10F09}", "KyrContextualManifold"},
      {"KyrBoneFillet", "{885AF477-1028-4DAB-B3ED-4548FAC0965D}", "KyrContextualManifold"},
      {"KyrButtonManifold", "{D03C4630-2309-4090-B71D-8B5A80F26B9A}", "KyrContextualManifold"},
      {"KyrContextualManifold", "{E253A10B-8EA8-4C36-A987-AFB46E2290F6}", "KyrDeclarativeManifold"},
      {"KyrDatumManifold", "{959633BC-F17B-4494-AD42-4206B86FA6DD}", "KyrDeclarativeManifold"},
      {"KyrDraftManifold", "{284398B8-23FD-4406-8029-712DEDEE7223}", "KyrContextualManifold"},
      {"KyrJointChamfer", "{8265CF44-DD69-4892-8F47-FA44D5EB3437}", "KyrContextualManifold"},
      {"KyrJointFillet", "{852E4561-AD32-42A1-8C59-0457C9DC1B01}", "KyrContextualManifold"},
  };
  for (const RegistrationRow& row : rows) {
    KyrIID iid;
    // Stops the test when the text cannot be parsed, since the searches below would otherwise run
    // with an identifier that was never filled.
    ASSERT_TRUE(KyrGUID::Parse(row.iid, iid)) << row.iid;
    const KyrMetaClass* meta = KyrObjectModel::FindInterface(iid);
    ASSERT_NE(meta, nullptr) << row.itf;
    EXPECT_STREQ(meta->ClassName(), row.itf);
    // Closes the circle: the class found by the identifier must itself answer that identifier.
    EXPECT_EQ(meta->ClassId(), iid) << row.itf;
    ASSERT_NE(meta->GetParent(), nullptr) << row.itf;
    EXPECT_STREQ(meta->GetParent()->ClassName(), row.parent);
  }
}

// Debug traces
// ------------------------------------------------------------------------------------------

namespace {
// Sets the debugging switch for the length of a test and clears the trace switches afterwards, so
// one test's environment does not reach the next. The variables are removed, not put back: a value
// set outside the test run is lost.
class ScopedDebugEnvironment {
 public:
  explicit ScopedDebugEnvironment(bool available) {
    ::setenv("KyrOrxDebugAvailable", available ? "1" : "0", 1);
  }
  // The list includes switches that the tests set themselves after construction. A test that uses
  // a further variable has to add it here, or it stays set for the tests that follow.
  ~ScopedDebugEnvironment() {
    for (const char* name :
         {"KyrOrxDebugAvailable", "KyrVqCutting", "KyrVqCtrlPoseSur", "TopCheckDump"})
      ::unsetenv(name);
  }
};

// With made false, each ribbon trace must be absent. With made true, each must exist, be switched
// off and write to STDERR.
bool EveryRibTraceIs(bool made) {
  for (int i = 0; i < KyrTopRibObject::kTraceCount; ++i) {
    const KyrTrace* trace = KyrTopRibObject::GetTrace(KyrTopRibObject::TraceName(i));
    if ((trace != nullptr) != made) return false;
    // Reached with a null trace only when none was expected; the test on trace then skips the
    // reads.
    if (trace && (trace->IsActive() || std::strcmp(trace->GetOutputName(), "STDERR") != 0))
      return false;
  }
  return true;
}
}  // namespace

TEST(KyrVqDebugTraces, WithoutDebugging_NoTraceIsMadeAndTheExitRoutineIsListed) {
  // The variables are set before EXPECT_EXIT because the child process takes over the environment
  // as it is when it starts. The trace switches are on while debugging is off, which shows that
  // KyrOrxDebugAvailable decides whether traces are made at all.
  ScopedDebugEnvironment environment(false);
  ::setenv("KyrVqCutting", "1", 1);
  ::setenv("TopCheckDump", "1", 1);
  // The conditions are gathered into one exit code because a failed expectation inside the child
  // would not reach the parent's results.
  EXPECT_EXIT(
      {
        const bool ok = !KyrVqDebugTraces::_Cutting && !KyrVqDebugTraces::_CtrlPoseSur &&
                        EveryRibTraceIs(false) &&
                        !KyrTopCheckJournalManagement::_TopCheckDump.IsActive() &&
                        KyrYbnMEM_AtExit_IsListed(&KyrOrxTopoVqMODEL::VqMODELDebugAtExit);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(KyrVqDebugTraces, WithDebugging_TracesAreMadeAndSwitchedOnByTheirSwitches) {
  // A trace can be made without being active: the value 2 switches KyrVqCutting on, while 0 leaves
  // the other trace in existence but inactive. The ribbon traces get no switch here, so they must
  // exist and be inactive.
  ScopedDebugEnvironment environment(true);
  ::setenv("KyrVqCutting", "2", 1);
  ::setenv("KyrVqCtrlPoseSur", "0", 1);
  ::setenv("TopCheckDump", "", 1);
  // The variable KyrVqCtrlPoseSur drives a trace whose own name is CtrlPoseSur, so the switch and
  // the trace name are not interchangeable. These two kinds of trace also differ in output:
  // KyrVqCutting writes to STDOUT, the ribbon traces to STDERR.
  EXPECT_EXIT(
      {
        const KyrTrace* cutting = KyrVqDebugTraces::_Cutting;
        const KyrTrace* poseSur = KyrVqDebugTraces::_CtrlPoseSur;
        const bool ok =
            cutting && poseSur && cutting->IsActive() && !poseSur->IsActive() &&
            std::strcmp(cutting->GetName(), "KyrVqCutting") == 0 &&
            std::strcmp(poseSur->GetName(), "CtrlPoseSur") == 0 &&
            std::strcmp(poseSur->GetComment(),
                        "Control Life Cycle of Lying On Links (unexpected lost)") == 0 &&
            std::strcmp(cutting->GetOutputName(), "STDOUT") == 0 &&
            cutting->GetBufferSize() == 1024 && EveryRibTraceIs(true) &&
            std::strcmp(KyrTopRibObject::GetTrace("KyrTRibExport")->GetComment(),
                        "View Creation of Topology Exported  by Ribbon") == 0 &&
            KyrTopCheckJournalManagement::_TopCheckDump.IsActive();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Exit clean-up
// ------------------------------------------------------------------------------------------

TEST(KyrVqExitCleanUp, RunsOnce_DeletingTheProcessWideObjects) {
  // Debugging has to be available, or there would be no traces for the clean-up to delete and the
  // first condition would fail.
  ScopedDebugEnvironment environment(true);
  // Runs in a child because the clean-up deletes objects the whole process shares. The naming
  // object is requested first so that there is one to delete. It is then requested again before
  // the second call, and must survive it: the routine remembers that it has run and does not
  // simply delete whatever exists.
  EXPECT_EXIT(
      {
        KyrOrxNickNaming::Get();
        bool ok = KyrVqDebugTraces::_Cutting != nullptr && KyrOrxNickNaming::Exists();
        ok = ok && KyrOrxTopoVqMODEL::VqMODELDebugAtExit() == 0;
        ok = ok && !KyrOrxNickNaming::Exists() && !KyrVqDebugTraces::_Cutting &&
             !KyrVqDebugTraces::_CtrlPoseSur;
        // A second run deletes nothing.
        KyrOrxNickNaming::Get();
        ok = ok && KyrOrxTopoVqMODEL::VqMODELDebugAtExit() == 0 && KyrOrxNickNaming::Exists();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(KyrVqExitCleanUp, WithoutTraces_SkipsThem) {
  ScopedDebugEnvironment environment(false);
  // With no traces made, their pointers are null; the routine must cope with that and still answer
  // 0.
  EXPECT_EXIT(std::exit(KyrOrxTopoVqMODEL::VqMODELDebugAtExit() == 0 ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

// Size report
// ------------------------------------------------------------------------------------------

namespace {
// Collects what GetSizes reports through the overridden ReportClassSize, one pair for each call.
class Recorder : public KyrYbn_SizeOfTopology {
 public:
  // A vector keeps the order of the reports and any repeated name, both of which the test checks.
  std::vector<std::pair<std::string, int>> pairs;
  void ReportClassSize(const char* className, int size) override {
    pairs.emplace_back(className, size);
  }
};
}  // namespace

TEST(KyrYbn_SizeOfTopology, GetSizes_ReportsTheClassesInOrder) {
  Recorder recorder;
  recorder.GetSizes();
  // Stops here on a wrong count, since the fixed positions read below, up to 84, rely on it.
  ASSERT_EQ(recorder.pairs.size(), 98u);
  EXPECT_EQ(recorder.pairs.front().first, "KyrVqTopology");
  EXPECT_EQ(recorder.pairs[4].first, "KyrVqBody");
  EXPECT_EQ(recorder.pairs[17].first, "KyrCellManifoldOrx");
  EXPECT_EQ(recorder.pairs[38].first, "KyrSubdOccurence");
  EXPECT_EQ(recorder.pairs[68].first, "KyrVqDomCellBrdrIter");
  EXPECT_EQ(recorder.pairs[84].first, "KyrVqLinkType");
  // The only size given as a fixed number; the first group is checked for being above zero, and
  // the body against a real object.
  EXPECT_EQ(recorder.pairs[84].second, 8);
  EXPECT_EQ(recorder.pairs.back().first, "KyrVqConnectedCells");
  std::set<std::string> names;
  for (const auto& p : recorder.pairs) names.insert(p.first);
  // As many different names as reports means that no class is reported twice.
  EXPECT_EQ(names.size(), 98u);
  // Every model class of the first group is written: none reports 0.
  for (int i = 0; i < 17; ++i) EXPECT_GT(recorder.pairs[i].second, 0) << recorder.pairs[i].first;

  KyrGeoFactory factory;
  KyrVqTopology* body = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx);
  ASSERT_NE(body, nullptr);
  // Position 4 is KyrVqBody, checked above, so the reported size must agree with what a body made
  // by the factory answers for itself.
  EXPECT_EQ(recorder.pairs[4].second, body->GetStaticMemoryBytes());

  Recorder again;
  again.GetSizes();
  // A second report must repeat the first in order and sizes, so GetSizes may not depend on having
  // run before or on the body made in between.
  EXPECT_EQ(again.pairs, recorder.pairs);
}

// Static containers and load-time constants
// ------------------------------------------------------------------------------------------

TEST(KyrVqStartUpStatics, Load_MakesEmptyContainersAndTheConstants) {
  EXPECT_TRUE(KyrOrxIsLibraryLoaded(KyrVqStartUpStatics::kLibraryNumber));
  // The sizes are read when this test runs, not at load, so an entry left behind by another test
  // in the same process would fail here too.
  EXPECT_EQ(KyrOrxChain_ActiveChains.Size(), 0);
  EXPECT_EQ(KyrTopOrxAttributeManager::_ListOfAllBodies.Size(), 0);
  EXPECT_STREQ(KyrExplicitCheckOperator::_Timer.GetName(), "KyrExplicitCheckOperator");
  // The limits are held in radians: KyrPI / 6 is 30 degrees and KyrPI / 12 is 15 degrees.
  EXPECT_DOUBLE_EQ(KyrVqStartUpStatics::ExtrusionAngleLimit30(), KyrPI / 6);
  EXPECT_DOUBLE_EQ(KyrVqStartUpStatics::ExtrusionAngleLimit15(), KyrPI / 12);
  // The face-editing debug file service is not active: no keys.
  EXPECT_EQ(KyrVqStartUpStatics::PersistentInfraFileKey(), -1);
  EXPECT_EQ(KyrVqStartUpStatics::FrameRateFileKey(), -1);

  KyrtfoQueue& queue = KyrVqStartUpStatics::BarWorkQueue();
  // The queue is shared by the process and must start empty, or the first Pop below would answer
  // an older entry instead of a.
  ASSERT_EQ(queue.Size(), 0u);
  // Both hold 0 on purpose of no value: the queue stores their addresses, and only those tell the
  // two entries apart.
  int a = 0, b = 0;
  queue.Push(&a);
  queue.Push(&b);
  EXPECT_TRUE(queue.Find(&b));
  // First in, first out: a was pushed before b and comes back first, and Pop also removes it, as
  // the next search shows.
  EXPECT_EQ(queue.Pop(), &a);
  EXPECT_FALSE(queue.Find(&a));
  // b is still queued at this point. Clearing removes it before the test returns, so the shared
  // queue does not keep the address of a local variable that is gone.
  queue.Clear();
  // An empty queue answers null, which a caller can use to end its loop.
  EXPECT_EQ(queue.Pop(), nullptr);
}
