// The debug dump of live operations: with the switch off nothing is collected or made; with it
// on (in a dump directory of the test), cells become one body, flushes write numbered dumps and
// a flush with nothing collected does not advance the count.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGMLiveNOrx.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrReadOnce.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// The dump switch is an environment variable whose value is remembered once read, so the fixture
// forgets remembered values after each change to it. Dumps go to a directory that exists only for
// the duration of one test.
class KyrGMLiveNOrxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = box_.MakeClosedCube();
    // The process id keeps test processes running at the same time out of each other's dumps.
    home_ = std::filesystem::temp_directory_path() /
            ("kyr_norx_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
  }
  void TearDown() override {
    ::unsetenv("KyrVq_NOrx");
    // Without this, a later test in the same process could still see the switch on.
    KyrReadOnceHooks::ForgetAll();
    std::filesystem::remove_all(home_);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  void SwitchOn() {
    ::setenv("KyrVq_NOrx", ("1,all,home=" + home_.string()).c_str(), 1);
    KyrReadOnceHooks::ForgetAll();
  }
  KyrCell* Face(int i) {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  int Dumps() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home_))
      count += entry.path().extension() == ".NOrx";
    return count;
  }
  // The cube's own body may be counted too, so tests compare with a count taken beforehand.
  int BodiesInFactory() {
    int count = 0;
    for (KyrOrxObject* object = factory_.First(); object; object = factory_.Next(object))
      count += dynamic_cast<KyrBody*>(object->GetInterface()) != nullptr;
    return count;
  }

  // Declared before box_, which is built from it: members are initialised in declaration order and
  // destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep::Solid solid_;
  std::filesystem::path home_;
};

TEST_F(KyrGMLiveNOrxTest, SwitchOff_NothingCollectedMadeOrWritten) {
  const int bodies = BodiesInFactory();
  {
    // The inner scope ends the dump before the counts below, so anything its destructor wrote or
    // made would show.
    KyrGMLiveNOrx dump(&factory_);
    EXPECT_FALSE(KyrGMLiveNOrx::IsActive());
    KyrListPtrKyrCell cells;
    cells.Append(Face(0));
    dump.Save(cells, "Faces");
    dump.Save(box_.BodyItf(), "Box");
    EXPECT_EQ(dump.GetObjectsToDump().Size(), 0);
  }
  EXPECT_EQ(BodiesInFactory(), bodies);
  EXPECT_EQ(Dumps(), 0);
}

// The file numbers come from a counter shared by the whole process, so another test here that
// flushes objects would shift the names expected at the end.
TEST_F(KyrGMLiveNOrxTest, SwitchOn_CellsMakeOneBodyAndFlushesWriteNumberedDumps) {
  SwitchOn();
  const int bodies = BodiesInFactory();
  {
    KyrGMLiveNOrx dump(&factory_);
    ASSERT_TRUE(dump.IsActiveDump());
    dump.Flush("Nothing");
    EXPECT_EQ(Dumps(), 0) << "nothing collected: no dump";
    KyrListPtrKyrCell none;
    dump.Save(none, "Empty");
    EXPECT_EQ(dump.GetObjectsToDump().Size(), 0);
    KyrListPtrKyrCell cells;
    cells.Append(Face(0));
    // A null among the cells must not prevent the single body.
    cells.Append(nullptr);
    cells.Append(Face(1));
    dump.Save(cells, "TwoFaces");
    EXPECT_EQ(BodiesInFactory(), bodies + 1);
    ASSERT_EQ(dump.GetObjectsToDump().Size(), 1);
    // The cast selects the overload for one object; the count stays at 1.
    dump.Save(static_cast<KyrIOrxObject*>(nullptr), "Null");
    EXPECT_EQ(dump.GetObjectsToDump().Size(), 1);
    dump.Flush("First");
    EXPECT_EQ(dump.GetObjectsToDump().Size(), 0);
    EXPECT_EQ(Dumps(), 1);
    // Left unflushed on purpose, with a null label, so that the destructor has something to write.
    dump.Save(box_.BodyItf(), nullptr);
  }
  EXPECT_EQ(Dumps(), 2) << "the destructor flushes what is left";
  // The only flushes of the process with objects: numbered 1 and 2.
  EXPECT_TRUE(std::filesystem::exists(home_ / "1_First.NOrx"));
  EXPECT_TRUE(std::filesystem::exists(home_ / "2_AutoFlush.NOrx"));
}

}  // namespace
