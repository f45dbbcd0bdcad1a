// The intersection traces of the boolean's steps: without the dumper of their debug switch (or
// without cuttings to trace) nothing is built, saved or removed; with it, the building meets its
// owed work.

#include <gtest/gtest.h>

#include <string>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrVq_NOrx.h"
#include "SubdTracesInNOrx.h"

namespace {

TEST(SubdTracesInNOrxTest, WithoutDumperOrCuttings_NothingHappens) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"SubdTraces"}).c_str());
  KyrVq_NOrx* dumper = KyrVq_NOrx::GetDebug("SubdTraces");
  ASSERT_NE(dumper, nullptr);
  KyrSubdArrayOccurenceP occurrences;
  KyrListPtrKyrIOrxObject objects;
  ForgetOwedMembersMet();
  SubdTracesBuildWireTrace(nullptr, &objects, &occurrences, "IntersectTopology", 0, 1);
  SubdTracesBuildWireTrace(dumper, &objects, nullptr, "IntersectTopology", 0, 1);
  SubdTracesStreamWireTraces(nullptr, &objects);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
  EXPECT_TRUE(NoOwedMemberMet());

  EXPECT_EQ(OwedMemberMetBy([&] {
              SubdTracesBuildWireTrace(dumper, &objects, &occurrences, "IntersectTopology", 0, 1);
            }),
            "SubdTracesBuildWireTrace");
}

}  // namespace
