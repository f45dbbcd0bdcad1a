// The in-process registry of functions looked up by library and name.

#include <gtest/gtest.h>

#include "KyrOrxFunctionRegistry.h"

namespace {

// The two bodies differ, so a linker that merges identical functions can't give both the same
// address.
int First() { return 1; }
int Second() { return 2; }
// Casting a function pointer to void* is only conditionally supported in C++; POSIX platforms
// allow it.
void* Address(int (*f)()) { return reinterpret_cast<void*>(f); }

TEST(KyrOrxFunctionRegistryTest, Register_FindsByLibraryAndNameReplacesAndRemoves) {
  EXPECT_EQ(KyrOrxFunctionRegistry::Find("LibA", "Entry"), nullptr);
  KyrOrxFunctionRegistry::Register("LibA", "Entry", Address(&First));
  EXPECT_EQ(KyrOrxFunctionRegistry::Find("LibA", "Entry"), Address(&First));
  EXPECT_EQ(KyrOrxFunctionRegistry::Find("LibB", "Entry"), nullptr);  // another library
  EXPECT_EQ(KyrOrxFunctionRegistry::Find("LibA", "Other"), nullptr);  // another name

  // Registering a known pair again replaces its address.
  KyrOrxFunctionRegistry::Register("LibA", "Entry", Address(&Second));
  EXPECT_EQ(KyrOrxFunctionRegistry::Find("LibA", "Entry"), Address(&Second));
  // A null address removes the entry, which also leaves the shared registry without it for later
  // tests.
  KyrOrxFunctionRegistry::Register("LibA", "Entry", nullptr);
  EXPECT_EQ(KyrOrxFunctionRegistry::Find("LibA", "Entry"), nullptr);
}

TEST(KyrOrxFunctionRegistryTest, NullNames_RegisterAndFindNothing) {
  // A null library or name is ignored on registering and finds nothing on lookup.
  KyrOrxFunctionRegistry::Register(nullptr, "Entry", Address(&First));
  KyrOrxFunctionRegistry::Register("LibC", nullptr, Address(&First));
  EXPECT_EQ(KyrOrxFunctionRegistry::Find(nullptr, "Entry"), nullptr);
  EXPECT_EQ(KyrOrxFunctionRegistry::Find("LibC", nullptr), nullptr);
}

}  // namespace
