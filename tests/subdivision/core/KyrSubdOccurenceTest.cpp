// The occurrence root: kind codes, the root answers of the virtual interface, the flags of the
// contents word and the collector mark, the life of an occurrence (hand-over to the garbage
// collector or deletion, isolation), the statistics register and the dumps.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrObjectModel.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVertex.h"
#include "KyrTestModel.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVq_CHECKUP.h"

using KyrSubdTest::Bare;
using KyrSubdTest::BareOf;
using KyrSubdTest::CodeOf;
using KyrSubdTest::Kind;
using KyrSubdTest::NotYetBuiltMember;
using KyrSubdTest::Occurrence;
using KyrSubdTest::TheLog;

namespace {

// Broken invariants and refused arguments are expected to raise this code, while the next two mark
// root operations that have no implementation there. A test that compares the exact code therefore
// tells a misuse from a missing override.
constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNotOffered = 0x20002;
constexpr unsigned kMustBeOverridden = 0x20001;

// Leading and trailing spaces are part of the result, since the dumps write the address that way
// and the expected strings are built by plain concatenation. With 64-bit addresses the longest
// text is 4 + 16 + 2 = 22 characters plus the terminator, so 32 bytes leave room.
std::string Addr(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, " (0x%" PRIxPTR ") ", reinterpret_cast<uintptr_t>(p));
  return text;
}

// A model edge made by a geometry factory: a class cell with a tag and a public interface.
class WithModelCells : public ::testing::Test {
 protected:
  // Both the log and the hook counters outlive a single test, so they are emptied before each one.
  // A derived fixture that overrides SetUp must call this one, or its log checks would see the
  // deletions of earlier tests.
  void SetUp() override {
    TheLog().Clear();
    KyrOrxnullHooks::Reset();
  }
  // The cell is made through factory_, and the tests delete their occurrences but not the cell. As
  // a fixture member, factory_ lives until after the test body, so an occurrence deleted in the
  // body goes before its class cell.
  KyrVqCell* NewEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToCell(1);
  }
  KyrGeoFactory factory_;
};

// Runs `work` inside a TRUE subdivision session, with `collector` recorded in its parameters
// (none for null) for the duration of the work.
template <class Work>
void InSession(KyrSubdGarbageCollector* collector, Work&& work) {
  // Work runs synchronously inside the session callback, so it may capture the locals of the
  // calling test by reference.
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // The collector belongs to the calling test and can die soon after the work, so the parameters
    // must hold its address no longer than the work lasts. Both ways out below reset it for that
    // reason.
    parameters->_GarbageCollector = collector;
    try {
      work();
    } catch (...) {
      // An exception from the work would skip the reset at the end, so the pointer is cleared here
      // too, and the exception goes on to the caller unchanged.
      parameters->_GarbageCollector = nullptr;
      throw;
    }
    parameters->_GarbageCollector = nullptr;
  });
}

}  // namespace

// ---- Kind codes -----------------------------------------------------------------------------

namespace {
// One class of the engine: its name, its kind code and the name of its direct base. The base is
// linked by text, so it must be spelled exactly like the name of another row; an unknown base
// would end the walk in DerivesFrom early.
struct ClassRow {
  const char* name;
  uint32_t code;
  const char* base;  // null for the root
};
// Below the root, the bits of a class lie within those of its base: 0x201 is within 0xF01, that
// within 0xFF01, and that within 0xFFFF01. Siblings such as 0x201 and 0x101 share just the lowest
// bit, which every code carries and which stands for the root. A new class needs bits that keep
// both properties.
const ClassRow kClassTree[] = {
    {"KyrSubdOccurence", 0x1, nullptr},
    {"KyrSubdUpperDimContainer", 0xFFFF01, "KyrSubdOccurence"},
    {"KyrSubdEdge", 0xFF01, "KyrSubdUpperDimContainer"},
    {"KyrSubdBoundingEdge", 0xF01, "KyrSubdEdge"},
    {"KyrSubdEdgeCurve", 0x201, "KyrSubdBoundingEdge"},
    {"KyrSubdConfusionLimitEdge", 0x101, "KyrSubdBoundingEdge"},
    {"KyrSubdVirtualEdge", 0x401, "KyrSubdBoundingEdge"},
    {"KyrSubdConfusedEdge", 0x1001, "KyrSubdEdge"},
    {"KyrSubdIntersectionEdge", 0x2001, "KyrSubdEdge"},
    {"KyrSubdFace", 0xF0001, "KyrSubdUpperDimContainer"},
    {"KyrSubdBoundingFace", 0x30001, "KyrSubdFace"},
    {"KyrSubdFaceSurface", 0x10001, "KyrSubdBoundingFace"},
    {"KyrSubdConfusedFace", 0x40001, "KyrSubdFace"},
    {"KyrSubdSkin", 0x100001, "KyrSubdUpperDimContainer"},
    {"KyrSubdVolume", 0x200001, "KyrSubdUpperDimContainer"},
    {"KyrSubdVertex", 0xFF000001, "KyrSubdOccurence"},
    {"KyrSubdBoundingVertex", 0xF000001, "KyrSubdVertex"},
    {"KyrSubdConfusionLimitVertex", 0x1000001, "KyrSubdBoundingVertex"},
    {"KyrSubdIntersectionVertex", 0x10000001, "KyrSubdVertex"},
    {"KyrSubdVertexInFace", 0x20000001, "KyrSubdVertex"},
    {"KyrSubdIntersectionSkin", 0x3, "KyrSubdOccurence"},
    {"KyrSubdMultiVolume", 0x5, "KyrSubdOccurence"},
};

// Climbs from the row through the base names until it meets the ancestor or runs past the root,
// whose base is null. A class counts as derived from itself. KyrSubdEdgeCurve against KyrSubdEdge
// goes EdgeCurve, BoundingEdge, Edge and answers true; against KyrSubdFace it climbs on to the
// root and answers false.
bool DerivesFrom(const ClassRow& row, const ClassRow& ancestor) {
  for (const char* name = row.name; name;) {
    if (std::string(name) == ancestor.name) return true;
    // Starting from null on each step is what ends the loop: the root row stores null, and a name
    // found in no row leaves it null as well.
    const char* base = nullptr;
    for (const ClassRow& r : kClassTree)
      if (std::string(r.name) == name) base = r.base;
    name = base;
  }
  return false;
}
}  // namespace

// Compares the bit test with the independent walk over names for all 22 x 22 ordered pairs, so the
// negative answers are covered as much as the positive ones. A code that overlaps a foreign branch
// by one bit too many shows up here.
TEST(KyrSubdOccurenceKinds, MaskTest_MatchesTheClassTreeForEveryPair) {
  for (const ClassRow& row : kClassTree) {
    // The lowest bit must be set in every code, because it alone makes a kind an occurrence.
    EXPECT_EQ(row.code & 1u, 1u) << row.name;
    for (const ClassRow& other : kClassTree)
      EXPECT_EQ(KyrSubdOccurence::IsSubdTypeOf(row.code, other.code), DerivesFrom(row, other))
          << row.name << " against " << other.name;
  }
  // Zero lacks that lowest bit, so it is not even accepted as the root kind.
  EXPECT_FALSE(KyrSubdOccurence::IsSubdTypeOf(0x0, KyrSubdOccurence::kOccurenceType));
}

// Checks that each class reports its own code, name and type number through a root pointer, and
// that the Is and CastTo queries agree with the code it reports.
TEST(KyrSubdOccurenceKinds, EngineClasses_AnswerTheirOwnIdentity) {
  struct Row {
    KyrSubdOccurence* occurrence;
    uint32_t type;
    const char* name;
    int orxType;
  };
  // The rows own these objects through raw root pointers. The loop deletes each one at its end, so
  // the checks in between use EXPECT: a fatal ASSERT would leave the function and leak the
  // remaining objects.
  const Row rows[] = {
      {new Bare, 0x1, "KyrSubdOccurence", 699},
      {new BareOf<KyrSubdUpperDimContainer>, 0xFFFF01, "KyrSubdUpperDimContainer", 699},
      {new BareOf<KyrSubdEdge>, 0xFF01, "KyrSubdEdge", 699},
      {new BareOf<KyrSubdFace>, 0xF0001, "KyrSubdFace", 699},
      {new BareOf<KyrSubdBoundingFace>, 0x30001, "KyrSubdBoundingFace", 699},
      {new BareOf<KyrSubdVertex>, 0xFF000001, "KyrSubdVertex", 699},
      {new BareOf<KyrSubdIntersectionVertex>, 0x10000001, "KyrSubdIntersectionVertex", 666},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.occurrence->GetSubdType(), row.type);
    EXPECT_STREQ(row.occurrence->IsA(), row.name);
    EXPECT_EQ(row.occurrence->GetOrxSubdType(), row.orxType);
    // The expected answer is derived from the code by the same mask test that the tree test
    // checks, so KyrSubdBoundingFace (0x30001, within 0xF0001) must answer true without being
    // listed specially.
    const bool isFace = KyrSubdOccurence::IsSubdTypeOf(row.type, KyrSubdOccurence::kFaceType);
    EXPECT_EQ(row.occurrence->IsFace(), isFace ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    const bool isEdge = KyrSubdOccurence::IsSubdTypeOf(row.type, KyrSubdOccurence::kEdgeType);
    // Compared as untyped addresses because the cast yields a different pointer type. The check
    // also requires the edge part to start at the same address as the occurrence.
    EXPECT_EQ(static_cast<void*>(row.occurrence->CastToEdge()),
              isEdge ? static_cast<void*>(row.occurrence) : nullptr);
    // Plain equality is enough here, unlike for faces and edges, since no class in the tree lies
    // below the intersection vertex.
    const bool isIV = row.type == KyrSubdOccurence::kIntersectionVertexType;
    EXPECT_EQ(row.occurrence->IsIV(), isIV ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(static_cast<void*>(row.occurrence->CastToIntersectionVertex()),
              isIV ? static_cast<void*>(row.occurrence) : nullptr);
    delete row.occurrence;
  }
}

// A bare root has no class cell to take a tag from and owns no contents array, hence the two
// zeros. Its static size is that of the root class alone.
TEST(KyrSubdOccurenceKinds, Root_HasNoTagAndNoDynamicMemory) {
  Bare occurrence;
  EXPECT_EQ(occurrence.GetOccTag(), 0);
  EXPECT_EQ(occurrence.GetDynamicMemoryBytes(), 0u);
  EXPECT_EQ(occurrence.GetStaticMemoryBytes(), sizeof(KyrSubdOccurence));
  EXPECT_STREQ(occurrence.GetMetaClass()->ClassName(), "KyrSubdOccurence");
}

// ---- Root answers ---------------------------------------------------------------------------

TEST(KyrSubdOccurenceRoot, StageOperations_RaiseTheirCodeWithoutInventingAResult) {
  // Calls each operation on a bare root and expects an error code instead of a made-up return
  // value. A derived class that forgets to override one of them is then stopped at the call and
  // does not go on with a false answer.
  Bare o;
  Bare other;
  KyrSubdArrayOccurenceP a(0), b(0), c(0);
  // These variables fill the arguments that the calls below need as named objects; no result is
  // read from them afterwards.
  KyrSubdOccurence* held = &other;
  KyrSubdOccurence* first = nullptr;
  KyrSubdOccurence* second = nullptr;
  KyrVqShell* s1 = nullptr;
  KyrVqShell* s2 = nullptr;
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrOrxHashTableWithAssoc map;
  alignas(8) char managerBytes[8] = {};
  // No KyrCloneManager object lives in these bytes; the reference merely fills a parameter. The
  // CopyData row therefore depends on the root raising before it reads the manager.
  KyrCloneManager& manager = *reinterpret_cast<KyrCloneManager*>(managerBytes);  // never used
  struct Row {
    const char* name;
    std::function<void()> call;
    unsigned code;
  };
  // The lambdas capture the locals by reference and run in the loop below, within the same scope.
  // Two rows differ from the common code: ResetContainer raises the invariant code, and
  // SetHomogenizeCuttings the one for a method that must be overridden. Many rows pass null, which
  // works because the root raises without needing its arguments.
  const std::vector<Row> rows = {
      {"CloneSelf", [&] { o.CloneSelf(); }, kNotOffered},
      {"IsolateCleaner", [&] { o.IsolateCleaner(); }, kNotOffered},
      {"Destroy", [&] { o.Destroy(&a); }, kNotOffered},
      {"LinkLowerDimContent", [&] { o.LinkLowerDimContent(&other, 0); }, kNotOffered},
      {"UnlinkLowerDimContent", [&] { o.UnlinkLowerDimContent(&other, 0); }, kNotOffered},
      {"CompactLowerDimContents", [&] { o.CompactLowerDimContents(); }, kNotOffered},
      {"NewContainerOfLowerDimContents", [&] { o.NewContainerOfLowerDimContents(&other); },
       kNotOffered},
      {"SortLowerDimContents", [&] { o.SortLowerDimContents(nullptr); }, kNotOffered},
      {"LinkLower2DimContent", [&] { o.LinkLower2DimContent(&other, 0); }, kNotOffered},
      {"UnlinkLower2DimContent", [&] { o.UnlinkLower2DimContent(&other, 0); }, kNotOffered},
      {"CompactLower2DimContents", [&] { o.CompactLower2DimContents(); }, kNotOffered},
      {"NewContainerOfLower2DimContents", [&] { o.NewContainerOfLower2DimContents(&other); },
       kNotOffered},
      {"SetContainer", [&] { o.SetContainer(&other); }, kNotOffered},
      {"GetIsoDimContainer", [&] { o.GetIsoDimContainer(); }, kNotOffered},
      {"ReturnContainer", [&] { o.ReturnContainer(); }, kNotOffered},
      {"RetrieveContainer", [&] { o.RetrieveContainer(); }, kNotOffered},
      {"ResetContainer", [&] { o.ResetContainer(); }, kAbort},
      {"CleanContainer", [&] { o.CleanContainer(); }, kNotOffered},
      {"RemoveFromContainerContents", [&] { o.RemoveFromContainerContents(); }, kNotOffered},
      {"RemoveLowerContents", [&] { o.RemoveLowerContents(&other); }, kNotOffered},
      {"AddInContainerContents", [&] { o.AddInContainerContents(); }, kNotOffered},
      {"AddLowerContents", [&] { o.AddLowerContents(&other); }, kNotOffered},
      {"GetContainerDimension", [&] { o.GetContainerDimension(); }, kNotOffered},
      {"SetContainerDimension", [&] { o.SetContainerDimension(0); }, kNotOffered},
      {"SetContainerAndDimension", [&] { o.SetContainerAndDimension(&other, 0); }, kNotOffered},
      {"ChangeContainerOfContent", [&] { o.ChangeContainerOfContent(&other, &other, 0); },
       kNotOffered},
      {"GetBox", [&] { o.GetBox(); }, kNotOffered},
      {"GetDimension", [&] { o.GetDimension(); }, kNotOffered},
      {"GetClass", [&] { o.GetClass(); }, kNotOffered},
      {"GetDomains", [&] { o.GetDomains(); }, kNotOffered},
      {"CalculateBoxOnSupport", [&] { o.CalculateBoxOnSupport(); }, kNotOffered},
      {"RetrieveIntersector", [&] { o.RetrieveIntersector(); }, kNotOffered},
      {"RetrieveOriVsMaterial", [&] { o.RetrieveOriVsMaterial(); }, kNotOffered},
      {"RetrievePositionVs2DDisconnector", [&] { o.RetrievePositionVs2DDisconnector(); },
       kNotOffered},
      {"RetrievePositionVs3DDisconnector", [&] { o.RetrievePositionVs3DDisconnector(); },
       kNotOffered},
      {"RetrieveConfusedOccurence", [&] { o.RetrieveConfusedOccurence(); }, kNotOffered},
      {"RetrieveFederators", [&] { o.RetrieveFederators(a); }, kNotOffered},
      {"RetrieveAdjacentTrimmedOccurences", [&] { o.RetrieveAdjacentTrimmedOccurences(a); },
       kNotOffered},
      {"RetrieveShells", [&] { o.RetrieveShells(s1, s2); }, kNotOffered},
      {"RetrieveShell", [&] { o.RetrieveShell(); }, kNotOffered},
      {"RetrieveFace", [&] { o.RetrieveFace(); }, kNotOffered},
      {"RetrieveClass", [&] { o.RetrieveClass(); }, kNotOffered},
      {"SubdDump", [&] { o.SubdDump(); }, kNotOffered},
      {"GetName",
       [&] {
         char name[30];
         o.GetName(name, KyrSubdBooleanTrue);
       },
       kNotOffered},
      {"Visu", [&] { o.Visu(1, 2, 3); }, kNotOffered},
      {"PropagateMultiConfused", [&] { o.PropagateMultiConfused(KyrSubdBooleanTrue); },
       kNotOffered},
      {"ComputeHealedResult", [&] { o.ComputeHealedResult(&other, &other, 0); }, kNotOffered},
      {"DisconnectBoundary", [&] { o.DisconnectBoundary(KyrSubdBooleanFalse); }, kNotOffered},
      {"DisconnectInterior", [&] { o.DisconnectInterior(a); }, kNotOffered},
      {"SubdCheck", [&] { o.SubdCheck(); }, kNotOffered},
      {"SubdCleaner", [&] { o.SubdCleaner(1, &a); }, kNotOffered},
      {"ToggleSelection", [&] { o.ToggleSelection(); }, kNotOffered},
      {"RetrieveSelection", [&] { o.RetrieveSelection(); }, kNotOffered},
      {"SetSelection", [&] { o.SetSelection(KyrSubdBooleanTrue); }, kNotOffered},
      {"BuildTrimmedOccurence", [&] { o.BuildTrimmedOccurence(); }, kNotOffered},
      {"DuplicateInBody", [&] { o.DuplicateInBody(nullptr, KyrSubdBooleanTrue); }, kNotOffered},
      {"LogInJournal", [&] { o.LogInJournal(nullptr, 26, &a); }, kNotOffered},
      {"CopyData", [&] { o.CopyData(&other, manager, map); }, kNotOffered},
      {"RedressGeomVsTopo", [&] { o.RedressGeomVsTopo(); }, kNotOffered},
      {"RemoveAssociatedGeometry", [&] { o.RemoveAssociatedGeometry(); }, kNotOffered},
      {"SimplifyConfusion", [&] { o.SimplifyConfusion(); }, kNotOffered},
      {"CleanCompatibleResults", [&] { o.CleanCompatibleResults(a, KyrSubdBooleanTrue); },
       kNotOffered},
      {"CleanBoundaryTwin", [&] { o.CleanBoundaryTwin(KyrSubdBooleanTrue); }, kNotOffered},
      {"CleanTwin", [&] { o.CleanTwin(KyrSubdBooleanTrue); }, kNotOffered},
      {"DestroyComposites", [&] { o.DestroyComposites(KyrSubdBooleanTrue); }, kNotOffered},
      {"PropagateManifolds", [&] { o.PropagateManifolds(nullptr, &a); }, kNotOffered},
      {"ComputeIntersectionBody", [&] { o.ComputeIntersectionBody(nullptr, 0); }, kNotOffered},
      {"DisconnectClass", [&] { o.DisconnectClass(KyrSubdBooleanTrue, &a); }, kNotOffered},
      {"HealingPostTreatment", [&] { o.HealingPostTreatment(KyrSubdBooleanTrue); }, kNotOffered},
      {"Separate", [&] { o.Separate(held, a); }, kNotOffered},
      {"IsSeparatedByEdgeCurve", [&] { o.IsSeparatedByEdgeCurve(nullptr, a); }, kNotOffered},
      {"IsSeparatedByIntersectionEdge", [&] { o.IsSeparatedByIntersectionEdge(nullptr, a); },
       kNotOffered},
      {"IsSeparatedByConfusionLimitEdge", [&] { o.IsSeparatedByConfusionLimitEdge(nullptr, a); },
       kNotOffered},
      {"IsSeparatedByConfusedEdge", [&] { o.IsSeparatedByConfusedEdge(nullptr, a); }, kNotOffered},
      {"IsSeparatedByVirtualEdge", [&] { o.IsSeparatedByVirtualEdge(nullptr, a); }, kNotOffered},
      {"IsSeparatedByFaceSurface", [&] { o.IsSeparatedByFaceSurface(nullptr, a); }, kNotOffered},
      {"IsSeparatedByMultiVolume", [&] { o.IsSeparatedByMultiVolume(nullptr, a); }, kNotOffered},
      {"IsSeparatedByConfusedFace", [&] { o.IsSeparatedByConfusedFace(nullptr, a); }, kNotOffered},
      {"IsSeparatedByVertex", [&] { o.IsSeparatedByVertex(nullptr, a); }, kNotOffered},
      {"IsPositionnedByEdge", [&] { o.IsPositionnedByEdge(nullptr); }, kNotOffered},
      {"IsPositionnedByVertex", [&] { o.IsPositionnedByVertex(nullptr); }, kNotOffered},
      {"IsPositionnedByEdgeCurve", [&] { o.IsPositionnedByEdgeCurve(nullptr); }, kNotOffered},
      {"IsPositionnedByIntersectionEdge", [&] { o.IsPositionnedByIntersectionEdge(nullptr); },
       kNotOffered},
      {"IsPositionnedByConfusionLimitEdge", [&] { o.IsPositionnedByConfusionLimitEdge(nullptr); },
       kNotOffered},
      {"IsPositionnedByConfusedEdge", [&] { o.IsPositionnedByConfusedEdge(nullptr); }, kNotOffered},
      {"IsPositionnedByVirtualEdge", [&] { o.IsPositionnedByVirtualEdge(nullptr); }, kNotOffered},
      {"IsPositionnedByFaceSurface", [&] { o.IsPositionnedByFaceSurface(nullptr); }, kNotOffered},
      {"IsPositionnedByConfusedFace", [&] { o.IsPositionnedByConfusedFace(nullptr); }, kNotOffered},
      {"IsPositionnedByVolume", [&] { o.IsPositionnedByVolume(nullptr); }, kNotOffered},
      {"IsPositionnedByMultiVolume", [&] { o.IsPositionnedByMultiVolume(nullptr); }, kNotOffered},
      {"NeedToBePositionned", [&] { o.NeedToBePositionned(); }, kNotOffered},
      {"IsRepositionnedBy", [&] { o.IsRepositionnedBy(&other, a); }, kNotOffered},
      {"IsAskedForPositionByFaceSurface", [&] { o.IsAskedForPositionByFaceSurface(nullptr); },
       kNotOffered},
      {"ValidateIntersection", [&] { o.ValidateIntersection(&other, a); }, kNotOffered},
      {"IntersectionIsValidatedByIntersectionEdge",
       [&] { o.IntersectionIsValidatedByIntersectionEdge(nullptr, a); }, kNotOffered},
      {"IntersectionIsValidatedByConfusedFace",
       [&] { o.IntersectionIsValidatedByConfusedFace(nullptr, &a); }, kNotOffered},
      {"HomogenizationSelect", [&] { o.HomogenizationSelect(held, a); }, kNotOffered},
      {"IsHomogenizationSelectedByConfusedFace",
       [&] { o.IsHomogenizationSelectedByConfusedFace(nullptr, status, a); }, kNotOffered},
      {"IsHomogenizationSelectedByEdge",
       [&] { o.IsHomogenizationSelectedByEdge(nullptr, status, a); }, kNotOffered},
      {"IsTouched", [&] { o.IsTouched(); }, kNotOffered},
      {"MustBeLogged", [&] { o.MustBeLogged(); }, kNotOffered},
      {"IsModifiable", [&] { o.IsModifiable(); }, kNotOffered},
      {"Smartify", [&] { o.Smartify(&other, first, second); }, kNotOffered},
      {"IsSmartifiedByEdgeCurve", [&] { o.IsSmartifiedByEdgeCurve(nullptr, first, second); },
       kNotOffered},
      {"IsSmartifiedByFaceSurface", [&] { o.IsSmartifiedByFaceSurface(nullptr, first, second); },
       kNotOffered},
      {"IsSmartifiedByMultiVolume", [&] { o.IsSmartifiedByMultiVolume(nullptr, first, second); },
       kNotOffered},
      {"IntersectGeometry", [&] { o.IntersectGeometry(&other, a); }, kNotOffered},
      {"IsIntersectedByEdge", [&] { o.IsIntersectedByEdge(nullptr, a); }, kNotOffered},
      {"IsIntersectedByVirtualEdge", [&] { o.IsIntersectedByVirtualEdge(nullptr, a); },
       kNotOffered},
      {"IsIntersectedByFace", [&] { o.IsIntersectedByFace(nullptr, a); }, kNotOffered},
      {"IsIntersectedByVertex", [&] { o.IsIntersectedByVertex(nullptr, a); }, kNotOffered},
      {"ProjectXYZ",
       [&] { o.ProjectXYZ(&other, nullptr, KyrSubdBooleanTrue, KyrSubdBooleanTrue, a); },
       kNotOffered},
      {"IsProjectedXYZOnParametricEdge",
       [&] {
         o.IsProjectedXYZOnParametricEdge(nullptr, KyrSubdBooleanTrue, KyrSubdBooleanTrue, a);
       },
       kNotOffered},
      {"IsProjectedXYZOnFace",
       [&] {
         o.IsProjectedXYZOnFace(nullptr, nullptr, KyrSubdBooleanTrue, a, nullptr,
                                KyrSubdBooleanTrue);
       },
       kNotOffered},
      {"RetrieveSurface", [&] { o.RetrieveSurface(); }, kNotOffered},
      {"CleanTouched", [&] { o.CleanTouched(); }, kNotOffered},
      {"ValidateTouchDown",
       [&] { o.ValidateTouchDown(&other, 0.1, KyrSubdBooleanFalse, KyrSubdBooleanTrue); },
       kNotOffered},
      {"GetHighestDomain", [&] { o.GetHighestDomain(); }, kNotOffered},
      {"SetHomogenizeCuttings", [&] { o.SetHomogenizeCuttings(); }, kMustBeOverridden},
  };
  // EXPECT together with the row name lets one run list every operation whose code has changed,
  // where ASSERT would stop at the first.
  for (const Row& row : rows) EXPECT_EQ(CodeOf(row.call), row.code) << row.name;
}

// These queries must not raise, because callers may put them to an occurrence of unknown kind. A
// new query belongs either here, with a neutral value, or in the table of raising operations
// above.
TEST(KyrSubdOccurenceRoot, NeutralAnswers_AreNullZeroFalseOrTrueAsTheKindRequires) {
  Bare o;
  EXPECT_EQ(o.GetLowerDimContents(), nullptr);
  EXPECT_EQ(o.GetLowerDimContentsCount(), 0);
  EXPECT_EQ(o.GetLower2DimContents(), nullptr);
  EXPECT_EQ(o.GetLower2DimContentsCount(), 0);
  EXPECT_EQ(o.GetContainer(), nullptr);
  EXPECT_EQ(o.HasContainer(), nullptr);
  EXPECT_EQ(o.RetrieveVqLyingOn(), nullptr);
  EXPECT_EQ(o.RetrieveLyingOnEdgeDomain(), nullptr);
  EXPECT_EQ(o.IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(o.IsPointSolution(), KyrSubdBooleanFalse);
  EXPECT_EQ(o.GeometricValidationForAutocheck(nullptr), KyrSubdBooleanFalse);
  // This answer and the next are the two in the list that are true by default; turning them to
  // false for uniformity would change what a class without an override reports.
  EXPECT_EQ(o.IsHiddenOccurence(), KyrSubdBooleanTrue);
  EXPECT_EQ(o.CheckLocation(), KyrSubdBooleanTrue);

  // A bare root is none of the specific kinds, so each kind query must be overridden by the class
  // it names and by no common base.
  const std::vector<KyrSubdBoolean> kinds = {
      o.IsBV(), o.IsCLV(), o.IsIV(), o.IsVIF(),  o.IsIE(), o.IsEC(),     o.IsCE(), o.IsCLE(),
      o.IsVE(), o.IsFS(),  o.IsCF(), o.IsFace(), o.IsIS(), o.IsVolume(), o.IsMV()};
  for (KyrSubdBoolean kind : kinds) EXPECT_EQ(kind, KyrSubdBooleanFalse);
  // The casts yield unrelated pointer types, so they are gathered as untyped pointers to share one
  // loop.
  const std::vector<void*> casts = {o.CastToEdge(),
                                    o.CastToBoundingEdge(),
                                    o.CastToFaceSurface(),
                                    o.CastToEdgeCurve(),
                                    o.CastToBoundingVertex(),
                                    o.CastToConfusedFace(),
                                    o.CastToIntersectionVertex(),
                                    o.CastToIntersectionEdge(),
                                    o.CastToConfusedEdge(),
                                    o.CastToCLE(),
                                    o.CastToCLV(),
                                    o.CastToVolume(),
                                    o.CastToIntersectionSkin()};
  for (void* cast : casts) EXPECT_EQ(cast, nullptr);

  // Starting from Unset proves that the call writes False into its output, rather than leaving it
  // untouched and just returning False.
  KyrSubdBoolean representation = KyrSubdBooleanUnset;
  EXPECT_EQ(o.BelongsToLyingOn(representation), KyrSubdBooleanFalse);
  EXPECT_EQ(representation, KyrSubdBooleanFalse);

  // The operations that do nothing in the root.
  KyrSubdArrayOccurenceP a(0);
  // The calls that follow get null or empty arguments and must return quietly, in contrast to the
  // raising operations. The report and the face table are inspected afterwards to show that
  // nothing was added to them.
  KyrListPtrKyrVqCell edges, vertices;
  o.DeleteFromArrays();
  o.ResetBoundingBox();
  o.AdaptOriVsClass(nullptr);
  KyrVq_CHECKUP report("Root", 0);
  o.CheckUp(report);
  EXPECT_TRUE(report.GetListOfKyrVqReport().empty());
  o.FlattenTreatment(nullptr);
  o.StartCleaning(edges, vertices);
  o.DumpComposite();
  o.RemoveCuttings();
  o.ActivateCutting(nullptr, 0);
  o.DesactivateCutting(nullptr);
  KyrOrxHashTable faces, visited;
  o._GetAllContainerFaces(0, faces, visited, 0);
  EXPECT_EQ(faces.Size(), 0);
}

// The output is first given a real position, In and then Out, so that the reset is visible. A
// caller that catches the error thus finds Unset and cannot mistake its old value for a result.
TEST(KyrSubdOccurenceRoot, PositionQueries_SetUnsetBeforeRaising) {
  Bare o, other;
  KyrSubdPosition position = KyrSubdPositionIn;
  EXPECT_EQ(CodeOf([&] { o.Position(&other, position); }), kNotOffered);
  EXPECT_EQ(position, KyrSubdPositionUnset);
  position = KyrSubdPositionOut;
  EXPECT_EQ(CodeOf([&] { o.AskForPosition(&other, position); }), kNotOffered);
  EXPECT_EQ(position, KyrSubdPositionUnset);
}

// These four calls neither raise nor pass silently: each adds one to the hook counter, giving 4,
// and those with a result answer null. The counter is shared between tests and this one has no
// fixture, so it resets the counter itself.
TEST(KyrSubdOccurenceRoot, CallsThatMustNotHappen_AreReportedAndAnswerNull) {
  KyrOrxnullHooks::Reset();
  Bare o;
  KyrSubdArrayOccurenceP linked(0);
  o.SetLyingOn(KyrSubdBooleanTrue);
  o.GetLinkedToDuplicateWith(linked);
  EXPECT_EQ(o.CreateSubd(nullptr), nullptr);
  EXPECT_EQ(o.duplicate(nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  EXPECT_EQ(linked.GetCount(), 0);
}

TEST(KyrSubdOccurenceRoot, CuttingsAndConnections_CheckTheirArguments) {
  Bare o, other;
  KyrSubdArrayOccurenceP a(0), b(0);
  // The output starts with &o and the input with &other. One entry equal to &other afterwards
  // shows that the output was replaced; appending would have left two.
  b.Add(&o);
  a.Add(&other);
  // The root copies the cuttings unchanged, dropping what the output held.
  o.ConcatenCutting(&other, a, b);
  ASSERT_EQ(b.GetCount(), 1);
  EXPECT_EQ(b[0], &other);
  // The null entry comes after the copy check, which relies on a list of exactly one valid entry.
  a.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { o.ConcatenCuttingByFace(nullptr, a, b); }), kAbort);
  EXPECT_EQ(CodeOf([&] { o.SimplifyConfusedOccurence(&a, nullptr, &a); }), kAbort);
  EXPECT_EQ(CodeOf([&] { o.IsConnectedTo(&other, nullptr); }), kAbort);
}

// Without a class cell the queries answer null and the box stays empty; once the cell is set, the
// interface and the leader both come from that cell.
TEST_F(WithModelCells, ClassQueries_FollowTheClassCell) {
  auto* o = new Occurrence;
  EXPECT_EQ(o->GetClassItf(), nullptr);
  EXPECT_EQ(o->GetVqTopologyLeader(), nullptr);
  KyrMathBox box;
  o->GetMathBox(box);
  EXPECT_TRUE(box.IsEmpty());

  KyrVqCell* edge = NewEdge();
  o->SetClass(edge);
  EXPECT_EQ(static_cast<KyrIOrxObject*>(o->GetClassItf()), edge->GetInterface());
  // Rules out that the comparison above held merely because both sides were null.
  EXPECT_NE(o->GetClassItf(), nullptr);
  EXPECT_EQ(o->GetVqTopologyLeader(), edge);
  delete o;
}

// Cloning is a lookup by the address of the occurrence: null while the map has no entry for it,
// then the associated object itself. The root makes no copy of its own.
TEST(KyrSubdOccurenceRoot, Clone_AnswersWhatTheMapAssociates) {
  Bare o, clone;
  KyrOrxHashTableWithAssoc map;
  alignas(8) char managerBytes[8] = {};
  KyrCloneManager& manager = *reinterpret_cast<KyrCloneManager*>(managerBytes);  // never used
  EXPECT_EQ(o.Clone(manager, map), nullptr);
  map.Insert(&o, &clone);
  EXPECT_EQ(o.Clone(manager, map), &clone);
}

// ---- Flags of the contents word and collector mark ------------------------------------------

TEST(KyrSubdOccurenceFlags, SettingASetFlagOrClearingAClearOne_IsABrokenInvariant) {
  // The setters are strict and work as a check on bookkeeping: setting twice or clearing twice
  // means that some list was updated without its flag, and raises. The variant without control
  // exists for callers that cannot know the state.
  Bare o;
  EXPECT_EQ(o.IsContainedInSomeDimContents(), 0);
  EXPECT_EQ(CodeOf([&] { o.UnSetContainedInSomeDimContents(); }), kAbort);
  o.SetContainedInSomeDimContents();
  EXPECT_EQ(o.IsContainedInSomeDimContents(), 1);
  EXPECT_EQ(CodeOf([&] { o.SetContainedInSomeDimContents(); }), kAbort);
  // The refused call must leave the flag as it was, so the occurrence stays usable after the
  // error.
  EXPECT_EQ(o.IsContainedInSomeDimContents(), 1);
  o.UnSetContainedInSomeDimContentsWithoutControl();
  // Clearing a flag that is already clear passes here, where the strict form raised above.
  o.UnSetContainedInSomeDimContentsWithoutControl();
  EXPECT_EQ(o.IsContainedInSomeDimContents(), 0);

  EXPECT_EQ(CodeOf([&] { o.UnSetContainedInClassOccurences(); }), kAbort);
  o.SetContainedInClassOccurences();
  EXPECT_EQ(o.IsContainedInClassOccurences(), 1);
  // The two flags are separate bits: being held in the list of a class says nothing about being
  // held in the contents of a container.
  EXPECT_EQ(o.IsContainedInSomeDimContents(), 0);
  EXPECT_EQ(CodeOf([&] { o.SetContainedInClassOccurences(); }), kAbort);
  o.UnSetContainedInClassOccurences();
  EXPECT_EQ(o.IsContainedInClassOccurences(), 0);
}

// The flags share one word with the contents array. Making the array must keep the flags, changing
// a flag must keep the array, and reading the array must strip the flag bits.
TEST(KyrSubdOccurenceFlags, FlagsAndContentsArray_DoNotDisturbEachOther) {
  auto* container = new Occurrence("C");
  auto* content = new Occurrence("c");
  container->SetContainedInClassOccurences();
  container->LinkIsoDimContent(content, 0);  // the array is made under a set flag
  KyrSubdArrayOccurenceP* array = container->GetIsoDimContents();
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(container->IsContainedInClassOccurences(), 1);

  container->SetContainedInSomeDimContents();
  // With both flags set, the getter must still answer the exact address from before; a flag bit
  // left in the pointer would fail here.
  EXPECT_EQ(container->GetIsoDimContents(), array);
  EXPECT_EQ(container->GetIsoDimContentsCount(), 1);
  container->UnSetContainedInClassOccurences();
  container->UnSetContainedInSomeDimContents();
  EXPECT_EQ(container->GetIsoDimContents(), array);

  // Unlinking takes out the entry, and compacting then drops the emptied array, so the getter is
  // back to null. The content is unlinked before it is deleted, or the array would keep a dangling
  // pointer.
  container->UnlinkIsoDimContent(content, 0);
  container->CompactIsoDimContents();
  EXPECT_EQ(container->GetIsoDimContents(), nullptr);
  delete content;
  delete container;
}

// Collected means a mark of exactly 1. The values 2 and 0xFFFF are non-zero and still count as
// live, so a plain test for non-zero would be wrong here. A null pointer is not live either.
TEST(KyrSubdOccurenceFlags, CollectorMark_OnlyOneMeansCollected) {
  Bare o;
  const struct {
    uint16_t mark;
    KyrSubdBoolean collected;
  } rows[] = {{0, KyrSubdBooleanFalse},
              {1, KyrSubdBooleanTrue},
              {2, KyrSubdBooleanFalse},
              {0xFFFF, KyrSubdBooleanFalse}};
  for (const auto& row : rows) {
    o.SetCollectorMark(row.mark);
    EXPECT_EQ(o.IsContainedInGlobalGarbageCollector(), row.collected) << row.mark;
    EXPECT_EQ(KyrSubdOccurence::IsLive(&o), row.mark != 1) << row.mark;
  }
  EXPECT_FALSE(KyrSubdOccurence::IsLive(nullptr));
}

// ---- Life -----------------------------------------------------------------------------------

class KyrSubdOccurenceLife : public WithModelCells {};

// The pointer is passed as a variable because the hand-over takes the caller's own pointer and may
// reset it; null is refused with an error, unlike in a delete expression.
TEST_F(KyrSubdOccurenceLife, HandOver_NullPointerIsABrokenInvariant) {
  KyrSubdOccurence* none = nullptr;
  EXPECT_EQ(CodeOf([&] { KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(none); }), kAbort);
}

// With no session there is nobody to delete the occurrence later, so it is cleaned and deleted
// during the call. The answer True and the nulled pointer both tell the caller that the object is
// gone; o is kept just as an address to look up in the log.
TEST_F(KyrSubdOccurenceLife, HandOver_OutsideAnySession_DeletesAtOnce) {
  ASSERT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  auto* o = new Occurrence;
  KyrSubdOccurence* pointer = o;
  EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(pointer), KyrSubdBooleanTrue);
  EXPECT_EQ(pointer, nullptr);
  EXPECT_TRUE(TheLog().WasDeleted(o));
  ASSERT_EQ(TheLog().cleaned.size(), 1u);
  EXPECT_EQ(TheLog().cleaned[0], o);
}

// Being in a session is not what postpones the deletion: without a recorded collector the result
// is the same as outside.
TEST_F(KyrSubdOccurenceLife, HandOver_InASessionWithoutCollector_DeletesAtOnce) {
  auto* o = new Occurrence;
  KyrSubdOccurence* pointer = o;
  InSession(nullptr, [&] {
    EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(pointer), KyrSubdBooleanTrue);
  });
  EXPECT_EQ(pointer, nullptr);
  EXPECT_TRUE(TheLog().WasDeleted(o));
}

// The collector takes the occurrence over: the answer is False, the pointer stays valid and the
// mark becomes 1. The object lives on until the collector is flushed, so code that still holds its
// address can recognise it by the mark.
TEST_F(KyrSubdOccurenceLife, HandOver_InASessionWithCollector_MarksAndKeeps) {
  KyrSubdGarbageCollector collector;
  auto* o = new Occurrence;
  KyrSubdOccurence* pointer = o;
  InSession(&collector, [&] {
    EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(pointer), KyrSubdBooleanFalse);
    // A second hand-over of a collected occurrence changes nothing.
    EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(pointer), KyrSubdBooleanFalse);
  });
  EXPECT_EQ(pointer, o);
  EXPECT_EQ(o->GetCollectorMark(), 1);
  EXPECT_EQ(o->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
  // One call in spite of two hand-overs: the mark makes the second return early, so neither this
  // step nor the entry in the collector is repeated.
  EXPECT_EQ(o->deleteFromArraysCalls, 1);
  EXPECT_EQ(collector.GetCount(), 1);
  EXPECT_TRUE(TheLog().deleted.empty());

  // Cleaning and deletion both happen in the flush, once per occurrence. It works after the
  // session has ended because the test owns the collector.
  collector.Flush();
  EXPECT_EQ(TheLog().deleted, std::vector<const void*>{o});
  EXPECT_EQ(TheLog().cleaned, std::vector<const void*>{o});
  // A second flush must find the list empty, or the occurrence would be deleted twice.
  collector.Flush();
  EXPECT_EQ(TheLog().deleted.size(), 1u);
}

// Mark 2 does not mean collected, and yet the hand-over declines it. An answer of False is thus no
// proof that a collector will delete the object, and here the test deletes it itself.
TEST_F(KyrSubdOccurenceLife, HandOver_OfAnyMarkedOccurrence_IsRefused) {
  auto* o = new Occurrence;
  o->SetCollectorMark(2);
  KyrSubdOccurence* pointer = o;
  EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(pointer), KyrSubdBooleanFalse);
  EXPECT_EQ(pointer, o);
  EXPECT_TRUE(TheLog().deleted.empty());
  delete o;
}

// Runs once per containment flag, since either one alone must block the deletion: some list would
// otherwise keep a pointer to a deleted occurrence.
TEST_F(KyrSubdOccurenceLife, IsolateAndDelete_StillContained_RaisesBeforeHandingOver) {
  for (int bit = 0; bit < 2; ++bit) {
    TheLog().Clear();
    auto* o = new Occurrence;
    bit == 0 ? o->SetContainedInSomeDimContents() : o->SetContainedInClassOccurences();
    EXPECT_EQ(CodeOf([&] { o->IsolateAndDelete(); }), kAbort) << bit;
    // Nothing deleted and nothing cleaned shows that the check precedes the hand-over. That is why
    // the same object can have its flag cleared and be isolated again successfully below.
    EXPECT_TRUE(TheLog().deleted.empty()) << bit;
    EXPECT_TRUE(TheLog().cleaned.empty()) << bit;
    bit == 0 ? o->UnSetContainedInSomeDimContents() : o->UnSetContainedInClassOccurences();
    o->IsolateAndDelete();
    EXPECT_TRUE(TheLog().WasDeleted(o)) << bit;
  }
}

// This path runs Destroy in place of the cleaning step, so the cleaned log stays empty although
// the occurrence is deleted. The containment check applies here as well.
TEST_F(KyrSubdOccurenceLife, DestroyAndDelete_DestroysThenDeletesWithoutCleaning) {
  auto* o = new Occurrence;
  KyrSubdArrayOccurenceP replacements(0);
  o->DestroyAndDelete(&replacements);
  EXPECT_EQ(TheLog().destroyed, std::vector<const void*>{o});
  EXPECT_TRUE(TheLog().WasDeleted(o));
  EXPECT_TRUE(TheLog().cleaned.empty());

  TheLog().Clear();
  auto* contained = new Occurrence;
  contained->SetContainedInClassOccurences();
  EXPECT_EQ(CodeOf([&] { contained->DestroyAndDelete(&replacements); }), kAbort);
  EXPECT_TRUE(TheLog().deleted.empty());
  contained->UnSetContainedInClassOccurences();
  // The refused call left the object alive, so the test still owns it.
  delete contained;
}

// The cleaning step has the containment check of its own, which also covers a caller that reaches
// it without going through the isolation.
TEST_F(KyrSubdOccurenceLife, PreDeleteClean_RefusesAContainedOccurrence) {
  auto* o = new Occurrence;
  o->SetContainedInClassOccurences();
  EXPECT_EQ(CodeOf([&] { o->PreDeleteClean(); }), kAbort);
  o->UnSetContainedInClassOccurences();
  delete o;
}

TEST_F(KyrSubdOccurenceLife, Isolate_DisposesOfTheContentsRecursively) {
  auto* a = new Occurrence("A");
  auto* b = new Occurrence("B");
  auto* c = new Occurrence("C");
  auto* d = new Occurrence("D");
  a->LinkIsoDimContent(b, 0);
  a->LinkIsoDimContent(c, 0);
  b->LinkIsoDimContent(d, 0);
  // A flag is set on purpose: dropping the contents array during the isolation must not wipe the
  // flag stored in the same word.
  a->SetContainedInClassOccurences();

  a->Isolate();
  // A holds B and C, and B holds D. B is isolated first and disposes of D before it is deleted
  // itself, then C follows, giving D, B, C. A is emptied but not deleted.
  EXPECT_EQ(TheLog().deleted, (std::vector<const void*>{d, b, c}));
  EXPECT_EQ(a->GetIsoDimContents(), nullptr);
  EXPECT_EQ(a->IsContainedInClassOccurences(), 1);
  a->UnSetContainedInClassOccurences();
  delete a;
}

// Isolation relies on each content taking itself out of the array through its own container link.
// B has lost that link, so it would stay in the array; the isolation raises and deletes nothing.
TEST_F(KyrSubdOccurenceLife, Isolate_AContentThatStaysInTheArray_IsABrokenInvariant) {
  auto* a = new Occurrence("A");
  auto* b = new Occurrence("B");
  a->LinkIsoDimContent(b, 0);
  b->SetContainerAndDimension(nullptr, -1);  // b no longer knows where it is held
  EXPECT_EQ(CodeOf([&] { a->Isolate(); }), kAbort);
  EXPECT_TRUE(TheLog().deleted.empty());
  // The test repeats by hand what the broken link prevented: the entry goes, then the empty array,
  // then the flag that linking had set on B. After that no pointer to B remains and both can be
  // deleted.
  a->RemoveIsoContents(b);
  a->CompactIsoDimContents();
  b->UnSetContainedInSomeDimContents();
  delete b;
  delete a;
}

// Isolating cuts the ties of the occurrence but does not delete it, so the same object is isolated
// twice, outside and inside a session, and deleted at the end.
TEST_F(KyrSubdOccurenceLife, Isolate_WithAClassCell_DropsTheBackwardLinkOutsideASession) {
  auto* o = new Occurrence;
  KyrVqCell* edge = NewEdge();
  o->SetClass(edge);
  EXPECT_EQ(NotYetBuiltMember([&] { o->Isolate(); }), "");
  // In a session the cell is asked to drop the occurrence; one that is no engine edge of it
  // leaves the model edge where it is.
  const int cells = factory_.Size();
  InSession(nullptr, [&] { EXPECT_EQ(NotYetBuiltMember([&] { o->Isolate(); }), ""); });
  EXPECT_EQ(factory_.Size(), cells);
  // The size alone would miss an edge that was swapped for another cell; this shows that the very
  // same edge still belongs to the factory.
  EXPECT_EQ(edge->GetContainer(), &factory_);
  delete o;
}

// ---- Statistics register --------------------------------------------------------------------

class KyrSubdOccurenceStats : public ::testing::Test {
 protected:
  // The register is shared by the whole process, so one left over from another test would spoil
  // the counts and existence checks. It is removed on both sides of each test.
  void SetUp() override { KyrSubdOccurence::RemoveSubdStats(); }
  void TearDown() override {
    KyrSubdOccurence::RemoveSubdStats();
    // The tests force 0 or 1; passing -1 afterwards replaces that value, so a forced switch does
    // not carry over into later tests.
    KyrSubdOccurenceStatsHooks::ForceSwitch(-1);
  }
};

// With the switch off, neither construction nor removal nor the deletion through the hand-over may
// create the register as a side effect. The hand-over also frees the occurrence, since no session
// is open.
TEST_F(KyrSubdOccurenceStats, SwitchOff_NeverMakesTheRegister) {
  KyrSubdOccurenceStatsHooks::ForceSwitch(0);
  auto* o = new Occurrence;
  EXPECT_FALSE(KyrSubdOccurenceStatsHooks::RegisterExists());
  KyrSubdOccurence::RemoveSubdStats();
  EXPECT_FALSE(KyrSubdOccurenceStatsHooks::RegisterExists());
  KyrSubdOccurence* pointer = o;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(pointer);
  EXPECT_FALSE(KyrSubdOccurenceStatsHooks::RegisterExists());
}

// Construction enters an occurrence in the register, and the cleaning step before deletion takes
// it out again. Outside a session the hand-over cleans at once, so the size falls from 2 to 1.
TEST_F(KyrSubdOccurenceStats, SwitchOn_RegistersLiveOccurrencesUntilTheyAreCleaned) {
  KyrSubdOccurenceStatsHooks::ForceSwitch(1);
  auto* a = new Occurrence;
  auto* b = new Occurrence;
  EXPECT_TRUE(KyrSubdOccurenceStatsHooks::RegisterExists());
  EXPECT_EQ(KyrSubdOccurenceStatsHooks::RegisterSize(), 2);
  EXPECT_TRUE(KyrSubdOccurenceStatsHooks::IsRegistered(a));

  KyrSubdOccurence* pointer = a;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(pointer);
  EXPECT_EQ(KyrSubdOccurenceStatsHooks::RegisterSize(), 1);
  EXPECT_TRUE(KyrSubdOccurenceStatsHooks::IsRegistered(b));

  // The destructor alone does not unregister.
  delete b;
  // A plain delete skips the cleaning, so the count stays at 1 after B is gone. The size is thus a
  // count of occurrences not yet cleaned, and entries should not be followed as live pointers.
  EXPECT_EQ(KyrSubdOccurenceStatsHooks::RegisterSize(), 1);
  KyrSubdOccurence::RemoveSubdStats();
  EXPECT_FALSE(KyrSubdOccurenceStatsHooks::RegisterExists());
}

// ---- Dumps ----------------------------------------------------------------------------------

class KyrSubdOccurenceDump : public WithModelCells {
 protected:
  // This override hides the one of the base fixture, so that one is called explicitly. Redirection
  // starts last, just before the test body.
  void SetUp() override {
    WithModelCells::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  // Puts standard output back, since the redirection is not tied to the fixture and would
  // otherwise swallow the output of later tests.
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
  // The text accumulates over all dumps since the last ClearText, so a test that checks several
  // dumps for equality clears it between them.
  std::string Text() { return KyrOrxOutput::GetOut().GetText(); }
  void ClearText() { KyrOrxOutput::GetOut().ClearText(); }
};

// Without a class cell the line still has all three fields, with 0x0 and 0 in place of the address
// and the tag. With a cell, the class address is that of the cell itself and not of its public
// interface.
TEST_F(KyrSubdOccurenceDump, PrintForDebug_WritesAddressClassAndTag) {
  auto* o = new Occurrence;
  o->PrintForDebug();
  char expected[128];
  std::snprintf(expected, sizeof expected, "SubdOccurence: 0x%" PRIxPTR " Class: 0x0 Tag: 0\n",
                reinterpret_cast<uintptr_t>(o));
  EXPECT_EQ(Text(), expected);

  ClearText();
  KyrVqCell* edge = NewEdge();
  o->SetClass(edge);
  o->PrintForDebug();
  std::snprintf(expected, sizeof expected,
                "SubdOccurence: 0x%" PRIxPTR " Class: 0x%" PRIxPTR " Tag: %d\n",
                reinterpret_cast<uintptr_t>(o), reinterpret_cast<uintptr_t>(edge), edge->GetTag());
  EXPECT_EQ(Text(), expected);
  delete o;
}

// An empty name is replaced by NoClassName, and the bracketed tag is left out when there is no
// class to supply one. The line ends with the space from Addr and has no newline.
TEST_F(KyrSubdOccurenceDump, ShortForm_NameTagAndAddressOnOneLine) {
  auto* unnamed = new Occurrence("");
  unnamed->SubdDumpDebug(KyrSubdBooleanTrue);
  EXPECT_EQ(Text(), "NoClassName" + Addr(unnamed));

  ClearText();
  auto* named = new Occurrence("Edge");
  KyrVqCell* edge = NewEdge();
  named->SetClass(edge);
  // Unset gives the short form just as True does; the full form needs an explicit False.
  named->SubdDumpDebug(KyrSubdBooleanUnset);
  EXPECT_EQ(Text(), "Edge [" + std::to_string(edge->GetTag()) + "]" + Addr(named));

  // A confusion limit without class shows the class it stands for.
  ClearText();
  // This occurrence has no class of its own, just one that it can retrieve. Its kind decides
  // whether that one is shown, as the switch to a plain kind below proves: the same retrieved
  // class then disappears from the line.
  auto* limit = new Occurrence("CLE");
  limit->SetKind(Kind::kConfusionLimitEdge);
  limit->SetRetrievedClass(edge);
  limit->SubdDumpDebug(KyrSubdBooleanTrue);
  EXPECT_EQ(Text(), "CLE [" + std::to_string(edge->GetTag()) + "]" + Addr(limit));
  ClearText();
  limit->SetKind(Kind::kPlain);
  limit->SubdDumpDebug(KyrSubdBooleanTrue);
  EXPECT_EQ(Text(), "CLE" + Addr(limit));

  delete unnamed;
  delete named;
  delete limit;
}

TEST_F(KyrSubdOccurenceDump, FullForm_WithoutContents_SaysAucune) {
  auto* o = new Occurrence("V");
  o->SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string separator(" " + std::string(88, '=') + " ");
  std::string title = " ========================= V" + Addr(o);
  // The title is padded with equals signs to 89 characters, one less than the separator of 1 + 88
  // + 1 = 90, as it has no closing space. The subtraction is unsigned, so the text must not be
  // longer than 89 before padding; the one-letter name keeps it well below.
  title.append(89 - title.size(), '=');
  EXPECT_EQ(Text(), "\n" + separator + "\n" + title + "\n" + separator + "\n" +
                        "  _IsoDimContents       :  AUCUNE\n");
  delete o;
}

// Covers the line break in a long contents list and the cutting of a long name in one dump.
TEST_F(KyrSubdOccurenceDump, FullForm_NineContents_WrapAfterTheSeventh) {
  auto* o = new Occurrence(std::string(40, 'N'));  // cut to the 29 characters of the buffer
  std::vector<Occurrence*> contents;
  for (int i = 0; i < 9; ++i) {
    contents.push_back(new Occurrence("c" + std::to_string(i)));
    o->LinkIsoDimContent(contents.back(), 0);
  }
  o->SubdDumpDebug(KyrSubdBooleanFalse);
  std::string expected = "  _IsoDimContents       :  ";
  for (int i = 0; i < 9; ++i) {
    // Addr ends with a space and the separator begins with one, so two spaces stand before each
    // semicolon.
    expected += "c" + std::to_string(i) + Addr(contents[i]) + " ; ";
    // Index 6 is the seventh entry. The break comes after its separator, and 33 spaces indent the
    // next line, which holds c7 and c8.
    if (i == 6) expected += "\n" + std::string(33, ' ');
  }
  expected += "\n";
  const std::string text = Text();
  // Guards the unsigned subtraction below: a shorter text would wrap round to a huge offset and
  // make substr throw, hiding the real difference.
  ASSERT_GE(text.size(), expected.size());
  // Only the tail is compared, because the heading with the separators comes first in the text and
  // has its own test.
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
  // The 40 letters must appear cut to 29. The closing equals sign shows that the padding starts
  // right after the address, even with the longest name.
  EXPECT_NE(text.find(" ========================= " + std::string(29, 'N') + Addr(o) + "="),
            std::string::npos);

  // The comma makes the unlinking part of the loop body, so each content leaves the array before
  // it is deleted. The emptied array is then dropped before its owner goes.
  for (Occurrence* c : contents) o->UnlinkIsoDimContent(c, 0), delete c;
  o->CompactIsoDimContents();
  delete o;
}
