// The debug dump of a contextual manifold: besides the manifold itself, each of its contexts is
// saved as a body of its cell manifolds, named after the manifold's tag, the context's side and
// its number.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrGMLiveNOrx.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObjectName.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxObject.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// What the dump of `bone` under "Bone" collected, checked; an empty text when it is as expected.
// The bodies are named after `tag`, or after the bone's factory tag when `tag` is empty.
std::string CheckContextDumps(KyrGMLiveNOrx& dump, KyrBoneFillet* bone,
                              const std::string& expectedTag = "") {
  KyrRawCollint sides;
  bone->GetContextSides(sides);
  if (sides.Size() != 2) return "the bone has " + std::to_string(sides.Size()) + " contexts";
  dump.Save(bone, "Bone");
  const KyrListPtrKyrIOrxObject& objects = dump.GetObjectsToDump();
  if (objects.Size() != 3 || objects[1] != bone)
    return std::to_string(objects.Size()) + " objects instead of the manifold and two bodies";
  const std::string tag = expectedTag.empty()
                              ? std::to_string(static_cast<unsigned>(bone->GetImpl()->GetTag()))
                              : expectedTag;
  for (int i = 1; i <= 2; ++i) {
    auto* body = dynamic_cast<KyrBody*>(objects[i + 1]);
    if (!body) return "object " + std::to_string(i + 1) + " is no body";
    KyrListPtrKyrCell faces;
    body->GetAllCells(faces, 2);
    if (faces.Size() != 1) return "body " + std::to_string(i) + " has no single face";
    KyrUnicodeString name;
    KyrIOrxObjectGetName(body, name);
    const std::string expected =
        "Bone_" + tag + "_" + std::to_string(sides[i]) + "_" + std::to_string(i);
    if (std::string(name.CastToCharPtr()) != expected)
      return "body " + std::to_string(i) + " is named " + name.CastToCharPtr() + ", not " +
             expected;
  }
  return "";
}

// Dumps a bone fillet with its two contexts in `home` with the switch on, then ends the process:
// 0 when the dump is as expected. A `persistentTag` other than 0 is given to the bone first, as
// a reader gives the tag of its record, and must name the context bodies.
[[noreturn]] void DumpContextsAndExit(const std::filesystem::path& home, int persistentTag = 0) {
  std::filesystem::create_directories(home);
  ::setenv("KyrVq_NOrx", ("1,all,home=" + home.string()).c_str(), 1);
  KyrReadOnceHooks::ForgetAll();
  ForgetOwedMembersMet();
  std::string problem;
  {
    KyrGeoFactory factory;
    KyrTestBrep box(factory);
    KyrTestBrep::Solid solid = box.MakeClosedCube();
    KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(box.BodyItf(), nullptr);
    auto manifoldOf = [&](int i) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(solid.faces[static_cast<size_t>(i)]->GetInterface()));
      return live->CreateCellManifold(cells);
    };
    KyrBoneFillet* bone = live->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells, contexts[2];
    cells.Append(manifoldOf(0));
    contexts[0].Append(manifoldOf(1));
    contexts[1].Append(manifoldOf(2));
    bone->Init(cells, contexts, 1.0);
    std::string expectedTag;
    if (persistentTag != 0) {
      bone->GetImpl()->SetPersistentTag(persistentTag);
      expectedTag = std::to_string(static_cast<unsigned>(persistentTag));
    }
    KyrGMLiveNOrx dump(&factory);
    problem = dump.IsActiveDump() ? CheckContextDumps(dump, bone, expectedTag) : "the dump is off";
    // The platform's dump cannot stream a live manifold: what is checked is what was collected.
    dump.Flush("Contexts");
    if (problem.empty() && dump.GetObjectsToDump().Size() != 0) problem = "the flush kept objects";
  }
  if (problem.empty() && !NoOwedMemberMet()) problem = "an owed member was met";
  std::filesystem::remove_all(home);
  std::fprintf(stderr, "%s\n", problem.empty() ? "contexts dumped" : problem.c_str());
  std::exit(problem.empty() ? 0 : 1);
}

// The dump switch and the flush counter belong to the process: the dump runs in a child.
TEST(KyrGMLiveNOrxContexts, ContextualManifold_OneBodyPerContextNamedByTagSideAndRank) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("kyr_norx_ctx_" + std::to_string(::getpid()));
  EXPECT_EXIT(DumpContextsAndExit(home), ::testing::ExitedWithCode(0), "contexts dumped");
}

// A manifold read back from a record keeps the record's tag as its persistent tag, which names
// its context dumps so that they match the record (its factory tag is another).
struct PersistentTagRow {
  const char* name;
  int persistentTag;
};

void PrintTo(const PersistentTagRow& row, std::ostream* out) {
  *out << row.name << " (persistent tag " << static_cast<unsigned>(row.persistentTag) << ")";
}

class KyrGMLiveNOrxPersistentTagContexts : public ::testing::TestWithParam<PersistentTagRow> {};

TEST_P(KyrGMLiveNOrxPersistentTagContexts, ContextsNamedByThatTag) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() /
      ("kyr_norx_ptag_" + std::to_string(::getpid()) + "_" + GetParam().name);
  EXPECT_EXIT(DumpContextsAndExit(home, GetParam().persistentTag), ::testing::ExitedWithCode(0),
              "contexts dumped");
}

INSTANTIATE_TEST_SUITE_P(
    Tags, KyrGMLiveNOrxPersistentTagContexts,
    ::testing::Values(PersistentTagRow{"ReadFromARecord", 4242},
                      // Written unsigned, as a 32-bit tag with its high bit set.
                      PersistentTagRow{"HighBitSet", static_cast<int>(0x80000001u)}),
    [](const ::testing::TestParamInfo<PersistentTagRow>& info) { return info.param.name; });

}  // namespace
