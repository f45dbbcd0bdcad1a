/*
 * Exercises the lookup of operator loaders by library and operator identifier. Registering a
 * loader also puts its address in the general function registry under "KyrLoad" plus the
 * identifier, and the tests look at both sides to pin down how they relate. Registrations outlive
 * a single test, so the tests share one library name and the fixture takes the entries out again.
 * The loaders here are stand-alone functions told apart by address, and one of them counts its
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOperator.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"

namespace {

constexpr const char* kLibrary = "KyrReplayLoadersTestLibrary";

int gCalls = 0;
// Hands back a new operator, so whoever calls the loader has to release it.
KyrOrxOperator* LoadCounting(KyrOrxStream&) {
  ++gCalls;
  return new KyrOrxOperator("LoadersTestOperator");
}
// Serves only as a second address to compare with; no test calls it.
KyrOrxOperator* LoadOther(KyrOrxStream&) { return nullptr; }

// An entry point of another signature that happens to bear a loader's name.
extern "C" int NotALoader(int a, int b) { return a + b; }

class KyrOrxReplayLoadersFixture : public ::testing::Test {
 protected:
  // Runs after a failed assertion too. Registering null removes an entry, so a listing or a lookup
  // in a later test does not see what this one left behind.
  void TearDown() override {
    KyrOrxReplayLoaders::Register(kLibrary, "LoadersTestOperator", nullptr);
    KyrOrxFunctionRegistry::Register(kLibrary, "KyrLoadForeign", nullptr);
  }
};

TEST_F(KyrOrxReplayLoadersFixture, RegisteredLoader_IsFoundUnderItsPlainNameAndCalled) {
  KyrOrxReplayLoaders::Register(kLibrary, "LoadersTestOperator", &LoadCounting);
  EXPECT_EQ(KyrOrxFunctionRegistry::Find(kLibrary, "KyrLoadLoadersTestOperator"),
            reinterpret_cast<void*>(&LoadCounting));
  KyrOrxReplayLoader loader = KyrOrxReplayLoaders::Find(kLibrary, "LoadersTestOperator");
  ASSERT_EQ(loader, &LoadCounting);
  KyrOrxStream stream;
  // The counter is global and keeps its value between tests, so it is zeroed just before the one
  // call that is counted.
  gCalls = 0;
  KyrOrxOperator* op = loader(stream);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(gCalls, 1);
  EXPECT_STREQ(op->GetOperatorId(), "LoadersTestOperator");
  // Comes after the identifier check, because the operator may be gone once this reference is
  // given up.
  op->Release();
  EXPECT_EQ(KyrOrxReplayLoaders::Find("AnotherLibrary", "LoadersTestOperator"), nullptr)
      << "a loader is found only in the library that registered it";
}

TEST_F(KyrOrxReplayLoadersFixture, ReRegistration_ReplacesAndNullRemoves) {
  KyrOrxReplayLoaders::Register(kLibrary, "LoadersTestOperator", &LoadCounting);
  KyrOrxReplayLoaders::Register(kLibrary, "LoadersTestOperator", &LoadOther);
  EXPECT_EQ(KyrOrxReplayLoaders::Find(kLibrary, "LoadersTestOperator"), &LoadOther);
  KyrOrxReplayLoaders::Register(kLibrary, "LoadersTestOperator", nullptr);
  EXPECT_EQ(KyrOrxReplayLoaders::Find(kLibrary, "LoadersTestOperator"), nullptr);
}

// The listing names each registered loader once, and forgets one that was removed.
TEST_F(KyrOrxReplayLoadersFixture, Registered_ListsEachLoaderOnceUntilRemoved) {
  const std::pair<std::string, std::string> name{kLibrary, "LoadersTestOperator"};
  // Takes a fresh listing at each call, so the result follows the registrations made in between.
  auto times = [&] {
    const auto listed = KyrOrxReplayLoaders::Registered();
    return std::count(listed.begin(), listed.end(), name);
  };
  KyrOrxReplayLoaders::Register(kLibrary, "LoadersTestOperator", &LoadCounting);
  KyrOrxReplayLoaders::Register(kLibrary, "LoadersTestOperator", &LoadOther);
  EXPECT_EQ(times(), 1);
  KyrOrxReplayLoaders::Register(kLibrary, "LoadersTestOperator", nullptr);
  EXPECT_EQ(times(), 0);
}

// A record names its operator: an entry point of another signature under "KyrLoad" + that name
// must never be called as a loader.
TEST_F(KyrOrxReplayLoadersFixture, EntryPointNotRegisteredAsLoader_IsNotAnswered) {
  // Goes straight to the function registry and past the loaders' own Register, so the name exists
  // there without being known as a loader.
  KyrOrxFunctionRegistry::Register(kLibrary, "KyrLoadForeign",
                                   reinterpret_cast<void*>(&NotALoader));
  EXPECT_EQ(KyrOrxReplayLoaders::Find(kLibrary, "Foreign"), nullptr);
}

TEST_F(KyrOrxReplayLoadersFixture, NullOrEmptyNames_RegisterAndFindNothing) {
  struct Row {
    const char* library;
    const char* identifier;
  };
  const Row rows[] = {{nullptr, "LoadersTestOperator"},
                      {"", "LoadersTestOperator"},
                      {kLibrary, nullptr},
                      {kLibrary, ""}};
  for (const Row& row : rows) {
    KyrOrxReplayLoaders::Register(row.library, row.identifier, &LoadCounting);
    EXPECT_EQ(KyrOrxReplayLoaders::Find(row.library, row.identifier), nullptr);
  }
  // An empty identifier would leave the bare prefix as the name, so this shows that the last row
  // stored nothing under it.
  EXPECT_EQ(KyrOrxFunctionRegistry::Find(kLibrary, "KyrLoad"), nullptr);
  EXPECT_EQ(KyrOrxReplayLoaders::LoaderName("TopSewSkin"), "KyrLoadTopSewSkin");
  EXPECT_EQ(KyrOrxReplayLoaders::LoaderName(nullptr), "");
}

}  // namespace
