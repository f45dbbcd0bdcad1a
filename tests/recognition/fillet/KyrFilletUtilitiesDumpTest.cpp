// The debug records of the live fillet utilities: with the live dump facility on, the search of
// a ribbon's relimiting cell manifolds and the inside test of an H-geometry write their inputs
// and results to a model dump of their own name.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// Runs two calls of the live fillet utilities on a closed cube and checks that each leaves a dump
// file in a directory named after this process. SetUp makes one cell manifold per cube face and
// points the dump variable at the directory; the test then picks its ribbon and supports among
// those manifolds by index. TearDown clears the variable before it removes the directory.
class KyrFilletUtilitiesDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
      manifolds_.push_back(live_->CreateCellManifold(cells));
    }
    home_ = std::filesystem::temp_directory_path() /
            ("kyr_fillet_dump_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    ::setenv("KyrVq_NOrx", ("1,all,home=" + home_.string()).c_str(), 1);
    // Must follow the setenv above: settings already read once in this process are dropped here,
    // so that the next reader sees the new value.
    KyrReadOnceHooks::ForgetAll();
  }
  void TearDown() override {
    ::unsetenv("KyrVq_NOrx");
    KyrReadOnceHooks::ForgetAll();
    std::filesystem::remove_all(home_);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  bool DumpNamed(const std::string& name) const {
    for (const auto& entry : std::filesystem::directory_iterator(home_)) {
      const std::string file = entry.path().filename().string();
      // The match may sit anywhere in the file name, so whatever precedes the underscore does not
      // matter; the underscore keeps a longer word that merely ends in the wanted name from
      // matching.
      if (file.size() > name.size() + 5 && file.find("_" + name + ".NOrx") != std::string::npos)
        return true;
    }
    return false;
  }
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(manifolds_[static_cast<size_t>(i)]);
    return list;
  }

  KyrGeoFactory factory_;
  // Declared after factory_ because members are constructed in declaration order and this one
  // takes the factory.
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBody* live_ = nullptr;
  std::vector<KyrCellManifold*> manifolds_;
  std::filesystem::path home_;
};

TEST_F(KyrFilletUtilitiesDumpTest, RelimitingAndInsideWriteTheirRecords) {
  KyrSoftwareConfiguration configuration;
  KyrGMLiveFilletUtilities utilities(&configuration);
  KyrListPtrKyrCellManifold supports[2] = {Cms({2}), Cms({3})};
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  KyrListPtrKyrCellManifold limiting;
  EXPECT_EQ(utilities.GetRibbonRelimitingCellManifolds(live_, Cms({0}), supports, 2, groups,
                                                       limiting),
            0);
  EXPECT_TRUE(DumpNamed("KyrGMLiveFilletUtilities_GetRibbonRelimitingCellManifolds"));
  // The null H-geometry gives a plain false, yet the call must still leave its record, which the
  // next check looks for.
  EXPECT_FALSE(utilities.IsInside(live_, nullptr, Cms({0}), supports, 2, nullptr, 0))
      << "no H-geometry is inside anything";
  EXPECT_TRUE(DumpNamed("KyrGMLiveFilletUtilities_IsInside"));
}

}  // namespace
