// The engine face and the face surface that every model face owns: identity and pool, the class
// and the ownership of the located domains, the support surface and its attachment to the model
// face, the orientation against the class, partner links, isolation and the dump.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrPlane.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestModel.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;

// A face surface whose partner links the test may set directly.
class Face : public KyrSubdFaceSurface {
 public:
  using KyrSubdFaceSurface::KyrSubdFaceSurface;
  void SetConfused(KyrSubdFace* face) { _ConfusedFace = face; }
  void SetFlattenedLink(KyrSubdFace* face) { _FlattenedFace = face; }
  void StoreOriVsClass(int value) { _OriVsClass = static_cast<int8_t>(value); }
};

std::string Addr(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  return text;
}

class KyrSubdFaceSurfaceTest : public ::testing::Test {
 protected:
  KyrVqFace* NewModelFace() {
    return KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  }
  KyrPlane* NewPlane() {
    return factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdFaceSurfaceTest, NewFaceSurface_IsAFaceOfEveryFaceFamily) {
  Face f;
  EXPECT_EQ(f.GetSubdType(), 0x10001u);
  for (uint32_t family : {KyrSubdOccurence::kBoundingFaceType, KyrSubdOccurence::kFaceType,
                          KyrSubdOccurence::kUpperDimContainerType})
    EXPECT_TRUE(KyrSubdOccurence::IsSubdTypeOf(f.GetSubdType(), family)) << std::hex << family;
  EXPECT_STREQ(f.IsA(), "KyrSubdFaceSurface");
  EXPECT_EQ(f.GetOrxSubdType(), 687);
  EXPECT_EQ(f.GetDimension(), 2);
  EXPECT_EQ(f.IsFace(), KyrSubdBooleanTrue);
  EXPECT_EQ(f.IsFS(), KyrSubdBooleanTrue);
  EXPECT_EQ(f.IsCF(), KyrSubdBooleanFalse);
  EXPECT_EQ(f.CastToFaceSurface(), &f);
  EXPECT_EQ(f.CastToBoundingFace(), &f);
  EXPECT_EQ(f.IsHiddenOccurence(), KyrSubdBooleanFalse);
  EXPECT_EQ(f.MustBeLogged(), KyrSubdBooleanTrue);
  EXPECT_EQ(f.GetClass(), nullptr);
  EXPECT_EQ(f.RetrieveClass(), nullptr);
  EXPECT_EQ(f.GetSupportSurface(), nullptr);
  EXPECT_EQ(f.GetOriVsClass(), KyrSubdBooleanUnset);
  EXPECT_EQ(f.GetHomogenize(), KyrSubdBooleanFalse);
  EXPECT_EQ(f.GetFlattened(), 0);
  EXPECT_EQ(f.GetLower2DimContentsCount(), 0);
  EXPECT_EQ(f.GetLower2DimContents(), nullptr);
  EXPECT_EQ(f.GetConfusedFace(), nullptr);
  EXPECT_EQ(f.GetFlattenedFace(), nullptr);
  EXPECT_EQ(f.GetDomains()->Size(), 0);
  EXPECT_EQ(f.GetDomains()->GetOwner(), nullptr);
  EXPECT_EQ(CodeOf([&] { f.RetrieveSurface(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.IsModifiable(); }), kBrokenLink);
  char name[30] = {};
  f.GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, "FS");
  f.GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, "SubdFaceSurface");
}

TEST_F(KyrSubdFaceSurfaceTest, Allocation_UsesTheFaceSurfacePool) {
  const long live = KyrOrxPoolStats::Live("KyrSubdFaceSurface");
  KyrSubdOccurence* f = new KyrSubdFaceSurface;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdFaceSurface"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdFaceSurface"), 100);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubdFaceSurface"), kyrorxPoolTOPO);
  EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(f), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdFaceSurface"), live);
}

TEST_F(KyrSubdFaceSurfaceTest, SetClass_MakesTheModelFaceOwnerOfTheDomainsAndDecidesModifiable) {
  Face f;
  KyrVqFace* model = NewModelFace();
  f.SetClass(model);
  EXPECT_EQ(f.GetClass(), model);
  EXPECT_EQ(f.GetVqFace(), model);
  EXPECT_EQ(f.RetrieveClass(), model);
  EXPECT_EQ(f.GetDomains()->GetOwner(), model);
  EXPECT_EQ(f.IsModifiable(), KyrSubdBooleanTrue);
  model->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(f.IsModifiable(), KyrSubdBooleanFalse);
  model->ClearStateBits(KyrOrxObject::kFrozen1);
  f.SetClass(nullptr);  // a null face only clears the class
  EXPECT_EQ(f.GetClass(), nullptr);
  EXPECT_EQ(f.GetDomains()->GetOwner(), model);
}

TEST_F(KyrSubdFaceSurfaceTest, ConstructorOnASurface_StoresItWithoutAttachment) {
  KyrPlane* plane = NewPlane();
  const unsigned long count = plane->GetRefCount();
  Face f(plane);
  EXPECT_EQ(f.GetSupportSurface(), plane);
  EXPECT_EQ(f.RetrieveSurface(), plane);
  EXPECT_EQ(plane->GetRefCount(), count);
}

TEST_F(KyrSubdFaceSurfaceTest, SetSupportSurface_MovesTheAttachmentOnTheModelFace) {
  KyrPlane* first = NewPlane();
  KyrPlane* second = NewPlane();
  const unsigned long count = first->GetRefCount();
  KyrVqFace* model = NewModelFace();
  Face f;
  f.SetClass(model);
  f.SetSupportSurface(first);
  EXPECT_EQ(f.GetSupportSurface(), first);
  EXPECT_EQ(first->GetRefCount(), count + 1);
  f.SetSupportSurface(first);  // unchanged: nothing more
  EXPECT_EQ(first->GetRefCount(), count + 1);
  f.SetSupportSurface(second);
  EXPECT_EQ(first->GetRefCount(), count);
  EXPECT_EQ(second->GetRefCount(), count + 1);

  // A geometry that is no surface counts as none.
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  f.SetSupportSurface(line);
  EXPECT_EQ(f.GetSupportSurface(), nullptr);
  EXPECT_EQ(second->GetRefCount(), count);

  // The attaching form neither resets nor detaches.
  f.AttachSupportSurface(first);
  f.AttachSupportSurface(second);
  EXPECT_EQ(first->GetRefCount(), count + 1);
  EXPECT_EQ(second->GetRefCount(), count + 1);
  // What the attaching form took, the model face gives back.
  model->DetachSupport(first);
  model->DetachSupport(second);
  EXPECT_EQ(first->GetRefCount(), count);
  f.SetClass(nullptr);
}

TEST_F(KyrSubdFaceSurfaceTest, GetOriVsClass_ReadsUnknownValuesAsUnset) {
  Face f;
  const std::pair<int, int> rows[] = {{1, 1}, {-1, -1}, {0, 0}, {2, 2}, {5, 2}, {-3, 2}};
  for (const auto& [stored, read] : rows) {
    f.StoreOriVsClass(stored);
    EXPECT_EQ(f.GetOriVsClass(), read) << stored;
    EXPECT_EQ(f.GetStoredOriVsClass(), stored);
  }
  f.SetOriVsClass(KyrSubdBooleanFalse);
  EXPECT_EQ(f.GetOriVsClass(), KyrSubdBooleanFalse);
}

TEST_F(KyrSubdFaceSurfaceTest, Loops_NullLoopsAreRefusedAndRemoveLoopLeavesTheDomains) {
  Face f;
  EXPECT_EQ(CodeOf([&] { f.AddExternalLoop(nullptr, 1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.AddInternalLoop(nullptr, -1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.AddFullLoop(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.AddInnerLoop(nullptr, 1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.UnlinkLoop(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { f.RemoveLoop(nullptr); }), kAbort);
  KyrVqLoop* loop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  f.AddExternalLoop(loop, -1);
  ASSERT_EQ(f.GetDomains()->Size(), 1);
  EXPECT_EQ(loop->GetLocation(), 1);
  EXPECT_EQ(loop->GetOwningSubdFace(), &f);
  EXPECT_TRUE(loop->IsReversedInFace());
  f.ResetBoundingBox();  // resets the outer loop's box
  f.RemoveLoop(loop);
  EXPECT_EQ(f.GetDomains()->Size(), 0);
}

// A loop entering an engine face takes its location and reversed mark from the addition; a
// loop already full keeps its mark clear; unlinking a loop also resets its face.
TEST_F(KyrSubdFaceSurfaceTest, Loops_TakeTheirLocationAndReversedMarkAndUnlinkResetsTheFace) {
  Face f;
  KyrVqLoop* inner = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrVqLoop* full = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrVqLoop* fresh = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  full->SetLocation(2);
  f.AddInternalLoop(inner, 1);
  f.AddFullLoop(full);
  f.AddFullLoop(fresh);
  EXPECT_EQ(inner->GetLocation(), -1);
  EXPECT_FALSE(inner->IsReversedInFace());
  EXPECT_EQ(full->GetLocation(), 2);
  EXPECT_FALSE(full->IsReversedInFace());
  EXPECT_EQ(fresh->GetLocation(), 2);
  EXPECT_TRUE(fresh->IsReversedInFace());
  ASSERT_EQ(f.GetDomains()->Size(), 3);
  // The test keeps the unlinked loop alive: without another use it leaves its factory.
  inner->AddRef();
  f.UnlinkLoop(inner);
  EXPECT_EQ(f.GetDomains()->Size(), 2);
  EXPECT_EQ(inner->GetOwningSubdFace(), nullptr);
  EXPECT_EQ(full->GetOwningSubdFace(), &f);
  inner->Release();
}

// A loop already located Full that is added as the outer loop against the face clears its
// reversed mark instead of setting it; a fresh loop takes the mark.
TEST_F(KyrSubdFaceSurfaceTest, AddExternalLoop_AFullLoopAgainstTheFaceLosesItsReversedMark) {
  Face f;
  KyrVqLoop* full = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrVqLoop* fresh = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  full->SetLocation(2);
  full->SetReversedInFace(true);
  ASSERT_TRUE(full->IsReversedInFace());
  f.AddExternalLoop(full, -1);
  f.AddExternalLoop(fresh, -1);
  EXPECT_FALSE(full->IsReversedInFace());
  EXPECT_EQ(full->GetLocation(), 1);
  EXPECT_TRUE(fresh->IsReversedInFace());
  f.RemoveLoop(full);
  f.RemoveLoop(fresh);
}

// Without a loop located Outer the box reset has nothing to do, while the box on the support
// cannot be made.
TEST_F(KyrSubdFaceSurfaceTest, WithoutOuterLoop_ResetDoesNothingAndTheBoxOnSupportThrows) {
  Face f(NewPlane());
  KyrVqLoop* inner = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  EXPECT_NO_THROW(f.ResetBoundingBox());
  EXPECT_EQ(CodeOf([&] { f.CalculateBoxOnSupport(); }), kAbort);
  f.AddInternalLoop(inner, 1);
  EXPECT_NO_THROW(f.ResetBoundingBox());
  EXPECT_EQ(CodeOf([&] { f.CalculateBoxOnSupport(); }), kAbort);
  f.RemoveLoop(inner);
}

TEST_F(KyrSubdFaceSurfaceTest, Isolate_ClearsMutualPartnersAndRefusesOneWayLinks) {
  Face a, b, c;
  a.SetConfused(&b);
  b.SetConfused(&a);
  a.SetFlattenedLink(&c);
  c.SetFlattenedLink(&a);
  a.Isolate();
  EXPECT_EQ(b.GetConfusedFace(), nullptr);
  EXPECT_EQ(c.GetFlattenedFace(), nullptr);
  EXPECT_EQ(a.GetConfusedFace(), &b);  // the face's own links wait for DeleteFromArrays
  a.DeleteFromArrays();
  EXPECT_EQ(a.GetConfusedFace(), nullptr);
  EXPECT_EQ(a.GetFlattenedFace(), nullptr);

  a.SetConfused(&b);  // b does not point back
  EXPECT_EQ(CodeOf([&] { a.Isolate(); }), kBrokenLink);
  a.SetConfused(nullptr);
  a.SetFlattenedLink(&c);
  EXPECT_EQ(CodeOf([&] { a.Isolate(); }), kBrokenLink);
  a.SetFlattenedLink(nullptr);
}

TEST_F(KyrSubdFaceSurfaceTest, Dump_FullFormWritesTheFaceFields) {
  KyrPlane* plane = NewPlane();
  Face f(plane), partner;
  f.SetConfused(&partner);
  KyrOrxOutput::RedirectStandardToStrings(true);
  f.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  f.SubdDumpDebug(KyrSubdBooleanTrue);
  const std::string shortText = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  f.SetConfused(nullptr);

  const std::string faceLines =
      "  _LowerDimContents     :  AUCUNE\n"
      "  _Lower2DimContents    :  AUCUNE\n"
      "  _FaceDomains          :  AUCUNE\n"
      "  _SupportSurface       :  Surf[" +
      std::to_string(plane->GetTag()) + "] (" + Addr(plane) +
      ")\n"
      "  _Flattened            :  0\n"
      "  _Homogenize           :  -1\n"
      "  _OriVsClass           :  2\n"
      "  _ConfusedFace         :  FS (" +
      Addr(&partner) +
      ") \n"
      "  _FlattenedFace        :  (NULL)\n"
      "  _Shared               :  (NULL)\n"
      "  _UpwardTopology       :  AUCUNE\n"
      "  _LeftShell            :  (NULL)\n"
      "  _RightShell           :  (NULL)\n";
  EXPECT_NE(text.find(faceLines), std::string::npos) << text;
  EXPECT_NE(text.find(" SubdFaceSurface (" + Addr(&f) + ") "), std::string::npos);
  EXPECT_EQ(shortText, "FS (" + Addr(&f) + ") ");
}

TEST_F(KyrSubdFaceSurfaceTest, Lower2DimContents_LinkMovesAVertexAndUnlinkResetsIt) {
  Face f, g;
  KyrSubdTest::Occurrence v("V", 0), w("W", 0);
  f.LinkLower2DimContent(&v, 0);
  f.LinkLower2DimContent(&w, 0);
  EXPECT_EQ(f.GetLower2DimContentsCount(), 2);
  EXPECT_EQ(v.GetContainer(), &f);
  EXPECT_EQ(v.GetContainerDimension(), 2);
  EXPECT_NE(v.IsContainedInSomeDimContents(), 0);
  f.LinkLower2DimContent(&v, 0);  // held here already
  EXPECT_EQ(f.GetLower2DimContentsCount(), 2);

  // Linked into another face, the vertex leaves the first one.
  g.LinkLower2DimContent(&v, 0);
  EXPECT_EQ(f.GetLower2DimContentsCount(), 1);
  EXPECT_EQ(v.GetContainer(), &g);

  // Unlinked keeping the link, the vertex lies on the face; without, it has no container.
  EXPECT_EQ(g.UnlinkLower2DimContent(&v, 1), 0);
  EXPECT_EQ(v.GetContainer(), &g);
  EXPECT_EQ(v.IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(g.UnlinkLower2DimContent(&v, 1), -1) << "lying on, no longer held";
  g.LinkLower2DimContent(&v, 1);  // back from lying on
  EXPECT_EQ(v.IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(g.UnlinkLower2DimContent(&v, 0), 0);
  EXPECT_EQ(v.GetContainer(), nullptr);
  EXPECT_EQ(v.GetContainerDimension(), -1);

  // Neither held nor lying on: refused; a content held elsewhere cannot be taken as lying on.
  EXPECT_EQ(CodeOf([&] { g.UnlinkLower2DimContent(&v, 0); }), kAbort);
  EXPECT_EQ(CodeOf([&] { g.LinkLower2DimContent(&w, 1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { g.LinkLower2DimContent(nullptr, 0); }), kAbort);

  // Isolating the face unlinks what remains.
  f.Isolate();
  EXPECT_EQ(f.GetLower2DimContents(), nullptr);
  EXPECT_EQ(w.GetContainer(), nullptr);
  g.CompactLower2DimContents();
}
