// Bodies made by the factory with the activation traces on: named, and their creation traced.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"

namespace {

// Creates bodies with the traces on and compares each body's generated name with the last line
// written to trace buffer 0. A table of cases drives one loop: the factory makes the body, Vq
// reaches its implementation for the name, and LastLine isolates the newest trace line. The trace
// flag and switches are static, so they are set before the factory is built and put back at the
// end.
KyrVqBody* Vq(KyrBody* body) { return KyrOrxTopologyImpl::GetImplementVqBody(body); }

std::string LastLine(const std::string& text) {
  if (text.empty()) return "";
  // Starting at size - 2 skips the newline that ends the text: in "a\nb\n" the search finds index
  // 1 and the result is "b\n", its newline kept.
  const size_t start = text.rfind('\n', text.size() - 2);
  return text.substr(start == std::string::npos ? 0 : start + 1);
}

TEST(KyrTopBodyCreationTraces, CreateBody_TracesModeCallerAndNumber) {
  const unsigned char traces = KyrVqBody::_KyrVqActivateTraces;
  KyrVqBody::_KyrVqActivateTraces = 1;
  KyrVqActivateTraces::SetSwitchesForTest(false, true, false, -1, "");
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  struct Case {
    int mode;
    const char* name;
    const char* caller;
    int number;
    const char* kind;
    std::string nameStart;
  } cases[] = {
      {1, "Fillet", "KyrFillet", 12, "(Working)", "Fillet.#"},
      {0, "", "KyrSplit", 3, "(Delayed)", "KyrSplit.#"},
      {2, nullptr, nullptr, 0, "(Delayed)", "Body.#"},
  };
  // The name falls back from the given name to the caller, then to "Body"; an empty name counts as
  // none, as the second case shows.
  for (const Case& c : cases) {
    KyrBody* body = factory.CreateBody(c.mode, c.name, c.caller, c.number);
    ASSERT_NE(Vq(body), nullptr);
    ASSERT_NE(Vq(body)->GetName(), nullptr);
    const std::string name = Vq(body)->GetName()->CastToCharPtr();
    EXPECT_EQ(name.rfind(c.nameStart, 0), 0u) << name;
    const std::string line = LastLine(KyrVqActivateTraces::BufferForTest(0));
    EXPECT_NE(line.find(std::string(",KyrGeoCreateBody") + c.kind + ","), std::string::npos)
        << line;
    const std::string tail = "," + name + "," + std::to_string(c.number) + "," +
                             (c.caller ? c.caller : "") + ",\n";
    // Keeps the subtraction below from wrapping when the line is shorter than the expected tail.
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
  }
  EXPECT_TRUE(NoOwedMemberMet());
  KyrVqActivateTraces::ForgetSwitchesForTest();
  KyrVqBody::_KyrVqActivateTraces = traces;
}

}  // namespace
