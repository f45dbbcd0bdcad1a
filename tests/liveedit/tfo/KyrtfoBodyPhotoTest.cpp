// Body photos of the face-editing trace: the dump written and read back, the image named by
// the naming kind, the photo library found in the function registry, and the runs that take no
// photo or refuse one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrUnicodeString.h"
#include "KyrtfoPhotoDebug.h"
#include "KyrtfoTestInternalData.h"
#include "KyrtfoUtilTrace.h"

namespace {

constexpr unsigned kBodyTypeCode = 0x8000004;

// What the fake photo library was asked.
struct Shot {
  int bodies = -1;  // bodies in the factory the photo was made on
  int size = 0, second = 0;
  float third = 0;
  std::string file, format;
};
std::vector<Shot> gShots;

class FakePhoto : public KyrtfoPhotoDebug {
 public:
  explicit FakePhoto(int bodies) { shot_.bodies = bodies; }
  ~FakePhoto() override { gShots.push_back(shot_); }
  void SetImageParameters(int size, int second, float third) override {
    shot_.size = size;
    shot_.second = second;
    shot_.third = third;
  }
  void SaveImage(const KyrString& fileName, const KyrString& format) override {
    shot_.file = fileName.CastToCharPtr();
    shot_.format = format.CastToCharPtr();
  }

 private:
  Shot shot_;
};

KyrtfoPhotoDebug* MakeFakePhoto(KyrGeoFactory* factory) {
  int bodies = 0;
  for (KyrOrxObject* o = factory ? factory->First() : nullptr; o; o = factory->Next(o))
    if (o->IsATypeOf(kBodyTypeCode)) ++bodies;
  return new FakePhoto(bodies);
}

using kyr_test::ThrowsInternalData;

class KyrtfoBodyPhotoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    gShots.clear();
    KyrtfoPhotoDebugHooks::ForgetMaker();
    KyrOrxFunctionRegistry::Register(kKyrtfoPhotoDebugLibrary, kKyrtfoPhotoDebugMaker,
                                     reinterpret_cast<void*>(&MakeFakePhoto));
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrOrxFunctionRegistry::Register(kKyrtfoPhotoDebugLibrary, kKyrtfoPhotoDebugMaker, nullptr);
    KyrtfoPhotoDebugHooks::ForgetMaker();
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    KyrOrxDebugAvailableHooks::Force(-1);
    ::unsetenv("Nox_LOG_NAME");
  }
  void On(const std::vector<std::string>& keep = {}) {
    setting_ = std::make_unique<KyrTestModelDump::ScopedSetting>(
        KyrTestModelDump::SettingFor(directory_.Path(), keep).c_str());
  }
  std::string Tag() { return std::to_string(box_.BodyItf()->GetImpl()->GetTag()); }
  std::string Dir() { return directory_.Path().string(); }
  void Photo(KyrtfoUtilTrace::ImageNameType kind, const KyrUnicodeString* extra = nullptr) {
    TFOTraceCreateBodyPhoto(*box_.BodyItf(), KyrUnicodeString("Pic"), kind, extra, 460);
  }

  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestModelDump::ScopedDirectory directory_;
  std::unique_ptr<KyrTestModelDump::ScopedSetting> setting_;
};

TEST_F(KyrtfoBodyPhotoTest, ImageNamedByKind_DumpReadBackAndRendered) {
  On();
  const KyrUnicodeString extra("Side");
  const struct {
    const char* row;
    KyrtfoUtilTrace::ImageNameType kind;
    const KyrUnicodeString* extra;
    std::string image;
  } cases[] = {
      {"by tag", KyrtfoUtilTrace::ImageNameByTag, nullptr, Tag() + ".jpg"},
      {"by tag and photo name", KyrtfoUtilTrace::ImageNameByTagAndPhotoName, &extra,
       "Tag" + Tag() + "_Pic.jpg"},
      {"by tag and extra name", KyrtfoUtilTrace::ImageNameByTagAndExtraName, &extra,
       "Tag" + Tag() + "_Side.jpg"},
      {"by tag, no extra name", KyrtfoUtilTrace::ImageNameByTagAndExtraName, nullptr,
       "Tag" + Tag() + ".jpg"},
  };
  for (const auto& c : cases) {
    gShots.clear();
    Photo(c.kind, c.extra);
    ASSERT_EQ(gShots.size(), 1u) << c.row;
    EXPECT_EQ(gShots[0].file, Dir() + "/" + c.image) << c.row;
    EXPECT_EQ(gShots[0].format, "JPEG_HIGH") << c.row;
    EXPECT_EQ(gShots[0].size, 460) << c.row;
    EXPECT_EQ(gShots[0].second, 2) << c.row;
    EXPECT_FLOAT_EQ(gShots[0].third, 0.2f) << c.row;
    EXPECT_EQ(gShots[0].bodies, 1) << c.row;  // the body, read back from its dump
  }
  // The dump stays in the record directory, named with the default log prefix.
  EXPECT_TRUE(std::filesystem::exists(Dir() + "/_Arbor_Pic_" + Tag() + ".NOrx"));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrtfoBodyPhotoTest, LogNameAndScenario_NameTheDump) {
  On();
  KyrOrxDebugAvailableHooks::Force(1);
  ::setenv("Nox_LOG_NAME", "Log", 1);
  KyrOrxIsUnderNox::SetNames("fw", "test", "Scene");
  Photo(KyrtfoUtilTrace::ImageNameByTag);
  ASSERT_EQ(gShots.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(Dir() + "/Log_Scene_Pic_" + Tag() + ".NOrx"));
}

TEST_F(KyrtfoBodyPhotoTest, NoPhoto_WhenTheSwitchOrTheDumpIsOff) {
  // The photo switch off: nothing is written or rendered.
  Photo(KyrtfoUtilTrace::ImageNameByTag);
  // The photo switch on but not the switch of its dump: no dump, so nothing to render.
  On({"Pic"});
  Photo(KyrtfoUtilTrace::ImageNameByTag);
  EXPECT_TRUE(gShots.empty());
  EXPECT_TRUE(KyrTestModelDump::FilesIn(directory_.Path()).empty());
  // A log name that would lead out of the record directory is refused by the dump: no photo.
  On();
  KyrOrxDebugAvailableHooks::Force(1);
  ::setenv("Nox_LOG_NAME", "../escape", 1);
  Photo(KyrtfoUtilTrace::ImageNameByTag);
  EXPECT_TRUE(gShots.empty());
  EXPECT_FALSE(std::filesystem::exists(directory_.Path().parent_path() / ("escape_Pic_" + Tag() + ".NOrx")));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrtfoBodyPhotoTest, Refused_UnknownKindOrMissingLibrary) {
  // An unknown naming kind is refused even with the switch off.
  EXPECT_TRUE(ThrowsInternalData([&] { Photo(static_cast<KyrtfoUtilTrace::ImageNameType>(3)); }));
  // Without the photo library, a photo that should be taken is refused.
  On();
  KyrOrxFunctionRegistry::Register(kKyrtfoPhotoDebugLibrary, kKyrtfoPhotoDebugMaker, nullptr);
  KyrtfoPhotoDebugHooks::ForgetMaker();
  EXPECT_TRUE(ThrowsInternalData([&] { Photo(KyrtfoUtilTrace::ImageNameByTag); }));
  EXPECT_EQ(KyrCreatetfoPhotoDebug(&factory_), nullptr);
  // Once the library is there, the next call finds it.
  KyrOrxFunctionRegistry::Register(kKyrtfoPhotoDebugLibrary, kKyrtfoPhotoDebugMaker,
                                   reinterpret_cast<void*>(&MakeFakePhoto));
  delete KyrCreatetfoPhotoDebug(&factory_);
  EXPECT_EQ(gShots.size(), 1u);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
