// The trace of lists of live-body objects: their use counts between parentheses.

#include <gtest/gtest.h>

#include <string>

#include "live/KyrLiveBodyFixture.h"
#include "KyrDatumManifold.h"
#include "KyrLiveListTrace.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "live/KyrHGeometry.h"

namespace {

class KyrLiveListTrace : public kyr_live_test::LiveBodyFixture {};

// A null element gives "0", the same text the trace writes for a null entry, so expected strings
// can be built from either kind of element. The count is read from the bound implementation, not
// from the datum interface itself.
std::string UseCountOf(const KyrDatumManifold* datum) {
  return datum ? std::to_string(datum->GetBoundImplementation()->GetTrueUseCount()) : "0";
}

TEST_F(KyrLiveListTrace, WritesTheUseCountsOnlyOnAnAttachedStream) {
  ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
  KyrDatumManifold* first = MakeDatum({MakeFaceManifold(0)});
  KyrDatumManifold* second = MakeDatum({MakeFaceManifold(1), MakeFaceManifold(2)});
  KyrListPtrOf<KyrDatumManifold> three;
  three.Append(first);
  three.Append(nullptr);
  three.Append(second);
  // Uses are the references held beside the container's: one on the first, two on the second.
  KyrOrxObject* firstImpl = first->GetBoundImplementation();
  KyrOrxObject* secondImpl = second->GetBoundImplementation();
  firstImpl->AddRef();
  secondImpl->AddRef();
  secondImpl->AddRef();
  // The two counts must differ, or a trace that swapped the elements or repeated one count would
  // still match. With counts 1 and 2, for instance, the expected text is "(1 0 2)".
  ASSERT_EQ(UseCountOf(second), std::to_string(std::stoul(UseCountOf(first)) + 1));
  const std::string expected = "(" + UseCountOf(first) + " 0 " + UseCountOf(second) + ")";
  const struct {
    const char* name;
    const KyrListPtrOf<KyrDatumManifold>* list;
    bool detached;
    std::string text;
  } rows[] = {
      {"empty list", nullptr, false, "()"},
      {"three elements, one null", &three, false, expected},
      {"detached stream", &three, true, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxOutput out;
    out.SetDetached(row.detached);
    const KyrListPtrOf<KyrDatumManifold> empty;
    KyrOrxOutput& answered = out << (row.list ? *row.list : empty);
    EXPECT_EQ(&answered, &out);
    // The stream is attached again before its text is read, so the empty text of the detached row
    // comes from the writing and not from the reading.
    out.SetDetached(false);
    EXPECT_EQ(out.GetText(), row.text);
  }
  // These balance the three AddRef calls, and come after the loop because the expected text holds
  // the raised counts.
  firstImpl->Release();
  secondImpl->Release();
  secondImpl->Release();
  // Every kind of list shares the same trace.
  KyrListPtrOf<KyrHGeometry> nulls;
  nulls.Append(nullptr);
  nulls.Append(nullptr);
  KyrOrxOutput out;
  out << nulls;
  EXPECT_EQ(out.GetText(), "(0 0)");
}

}  // namespace
