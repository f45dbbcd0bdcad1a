// Identifiers, meta objects, the object model's dictionary and the environment readers.

#include <gtest/gtest.h>

#include <cstdlib>

#include "KyrEnvironment.h"
#include "KyrGUID.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"

TEST(KyrGUIDTest, ParseAndFormat_RoundTrip) {
  const char* texts[] = {"{0E9DBEB7-E881-4104-824D-7B5E58DFCF6B}",
                         "{C595563A-8F98-4361-B419-F322AE6BD617}"};
  for (const char* text : texts) {
    KyrGUID g;
    ASSERT_TRUE(KyrGUID::Parse(text, g)) << text;
    EXPECT_EQ(g.ToString(), text);
  }
  // Starts with data1 at zero, and the failed parses below must leave it so.
  KyrGUID g;
  EXPECT_EQ(g.data1, 0u);
  // An empty text, one cut short, one without the form of an identifier, and a valid one with a
  // single character too many: the whole text must match, not just its beginning.
  for (const char* bad : {"", "{0E9DBEB7-E881-4104-824D}", "not a guid at all, not at all!!!!!!",
                          "{0E9DBEB7-E881-4104-824D-7B5E58DFCF6B}x"})
    EXPECT_FALSE(KyrGUID::Parse(bad, g)) << bad;
  EXPECT_EQ(g.data1, 0u);
  // The identifier depends on the name alone, so it can be computed again instead of stored.
  EXPECT_EQ(KyrGUID::FromName("a"), KyrGUID::FromName("a"));
  EXPECT_NE(KyrGUID::FromName("a"), KyrGUID::FromName("b"));
}

TEST(KyrMetaClassTest, Retrieve_SameObjectForSameNameAndKindChain) {
  const KyrMetaClass* root = fct_RetrieveMetaObject("TestRoot", 1, nullptr, "KyrNull", "Lib", 8);
  const KyrMetaClass* child = fct_RetrieveMetaObject("TestChild", 1, root, "KyrNull", "Lib", 16);
  // The name is already known, so the first object comes back and the other arguments have no
  // effect: the parent is still root and the size still 16, as the next checks show.
  EXPECT_EQ(fct_RetrieveMetaObject("TestChild", 3, nullptr, "", "", 0), child);
  EXPECT_EQ(child->GetParent(), root);
  EXPECT_EQ(child->GetObjectSize(), 16u);
  EXPECT_EQ(child->IsAKindOf("TestRoot"), 1);
  EXPECT_EQ(child->IsAKindOf(root), 1);
  // The kind is looked for upwards through the parents, so a parent is not a kind of its child.
  EXPECT_EQ(root->IsAKindOf("TestChild"), 0);
  EXPECT_EQ(child->ClassId(), KyrGUID::FromName("TestChild"));
  EXPECT_EQ(KyrMetaClassFind("TestChild"), child);
  EXPECT_EQ(KyrMetaClassFind("NoSuchClass"), nullptr);
}

namespace {
// Serves as a recognisable address that the lookup of a creation function must give back.
KyrBaseUnknown* MakeNothing(void*, void*) { return nullptr; }
}  // namespace

TEST(KyrObjectModelTest, Dictionary_BindingsAndInterfaceIdentifiers) {
  const KyrMetaClass* impl = fct_RetrieveMetaObject("TestImpl", 1, nullptr, "KyrNull", "Lib", 8);
  const KyrMetaClass* itf = fct_RetrieveInterfaceMetaObject(KyrGUID::FromName("IID_TestItf"),
                                                            "TestItf", nullptr);
  // Constructing this object is what enters the binding in the dictionary; no separate call
  // registers it, so it must come before the lookups.
  KyrFillDictionary binding(impl, itf, &MakeNothing, nullptr, 1);
  EXPECT_EQ(KyrObjectModel::FindCreation(impl, itf), &MakeNothing);
  ASSERT_NE(KyrObjectModel::FindFirstBinding(impl), nullptr);
  EXPECT_EQ(KyrObjectModel::FindFirstBinding(impl)->itf, itf);
  // The pair has a direction: class first, then interface. The reverse order finds nothing.
  EXPECT_EQ(KyrObjectModel::FindCreation(itf, impl), nullptr);

  KyrGUID iid;
  ASSERT_TRUE(KyrGUID::Parse("{6D1F0B2A-3C4E-4F5A-9B8C-7D6E5F4A3B2C}", iid));
  EXPECT_EQ(KyrObjectModel::FindInterface(iid), nullptr);
  // The interface is entered under the parsed identifier, not the one it was retrieved with, and
  // was not found under it before this line.
  KyrFillDictionary registration(iid, CLSID_KyrMetaClass, itf, nullptr);
  EXPECT_EQ(KyrObjectModel::FindInterface(iid), itf);
}

TEST(KyrObjectModelTest, InterfaceMetaClasses_RegisteredWhileAlive) {
  KyrOrxVirtualMetaClass base("TestOperator", nullptr);
  KyrOrxVirtualMetaClass derived("TestBoolean", &base);
  EXPECT_TRUE(derived.IsAKindOf("TestOperator"));
  EXPECT_FALSE(base.IsAKindOf("TestBoolean"));
  KyrIID iid = KyrGUID::FromName("IID_TestOperatorItf");
  {
    // Both objects live only in this block. Their constructors make them findable, and leaving the
    // block takes the entry away, so Find doesn't return a pointer to a destroyed object.
    KyrOrxItfMetaClass parent(KyrGUID::FromName("IID_TestParentItf"), nullptr, &base, nullptr,
                              nullptr);
    KyrOrxItfMetaClass meta(iid, &parent, &derived, nullptr, nullptr);
    EXPECT_EQ(KyrOrxItfMetaClass::Find(iid), &meta);
    EXPECT_EQ(KyrOrxItfMetaClass::Find(iid)->GetParent(), &parent);
  }
  EXPECT_EQ(KyrOrxItfMetaClass::Find(iid), nullptr);
}

TEST(KyrEnvironmentTest, Readers_SeeTheEnvironmentAndDebugAvailability) {
  ::setenv("KyrTestEnvSwitch", "42", 1);
  const char* value = nullptr;
  // The answer is a status, 0 when the variable exists and -1 when it doesn't; the text comes back
  // through the second argument.
  EXPECT_EQ(KyrGetEnvValue("KyrTestEnvSwitch", value), 0);
  EXPECT_STREQ(value, "42");
  EXPECT_STREQ(KyrGetEnv("KyrTestEnvSwitch"), "42");
  EXPECT_EQ(KyrMathDebug::_integerGetEnv("KyrTestEnvSwitch"), 42);
  ::unsetenv("KyrTestEnvSwitch");
  EXPECT_EQ(KyrGetEnvValue("KyrTestEnvSwitch", value), -1);
  // The pointer was set by the earlier call, so null here shows that a failed read clears it.
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(KyrMathDebug::_integerGetEnv("KyrTestEnvSwitch"), 0);
  EXPECT_EQ(KyrMathDebug::_stringGetEnv("KyrTestEnvSwitch"), nullptr);

  KyrOrxDebugAvailableHooks::Force(1);
  EXPECT_TRUE(KyrOrxDebugAvailable());
  KyrOrxDebugAvailableHooks::Force(0);
  EXPECT_FALSE(KyrOrxDebugAvailable());
  // The forced value is shared by the process, so neither 1 nor 0 is left in place for later
  // tests.
  KyrOrxDebugAvailableHooks::Force(-1);
}
