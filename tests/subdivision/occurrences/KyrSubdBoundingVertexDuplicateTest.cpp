// The copies of bounding vertices and vertices in faces made by a duplication with lying-on
// data: their point and orientation, their class and its macro point, and the refusals; and the
// bounding vertex under full duplication, which gives the source back the foreign lying-on
// vertices of the copy in relink mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqduplicateManager.h"

namespace {

class KyrSubdBoundingVertexDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    // A weak lying-on registration makes the managers active.
    KyrOrxTopoWeakLink::GetOrCreate(&factory_)->CreateEntry(NewVertex());
  }
  void TearDown() override {
    KyrOrxnullHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  std::unique_ptr<KyrVqduplicateManager> NewManager() {
    return std::make_unique<KyrVqduplicateManager>(body_, nullptr,
                                                   KyrVqduplicateManager::kModelKind, body_,
                                                   KyrVqduplicateManager::kDuplicateLyingOn, 0);
  }
  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // A model vertex on a macro point of its own.
  KyrVqVertex* NewVertexOnMacroPoint(KyrMacroPoint*& macro) {
    KyrVqVertex* vertex = NewVertex();
    macro = factory_.CreateMacroPoint();
    vertex->SetPoint(macro, 0);
    return vertex;
  }
  static void* CopyOf(KyrVqduplicateManager& manager, const void* old) {
    KyrVqduplicateManager::Association key;
    key.oldObject = old;
    const KyrVqduplicateManager::Association* found = manager.GetAssociated(key);
    return found ? const_cast<void*>(found->newObject) : nullptr;
  }
  // Takes the copy off its class and out of the class's macro point and deletes it.
  static void Drop(KyrSubdVertex* copy) {
    if (!copy) return;
    if (KyrVqVertex* cell = copy->GetVqVertex()) {
      if (auto* macro = dynamic_cast<KyrMacroPoint*>(cell->GetPoint()))
        macro->RemovePoint(copy->GetSupportPoint());
      cell->RemoveOccurence(copy, 0);
    }
    copy->SetClass(nullptr);
    copy->SetSupportPoint(nullptr);
    delete copy;
  }

  KyrGeoFactory factory_;
  KyrVqBody* body_ = nullptr;
};

}  // namespace

// The copy stands on the same point with the same orientation, without edge, on the copy of the
// class (the class itself without copy), and the class's macro point takes the copy's point. A
// class without point, or recorded without copy, makes a null report and no copy.
TEST_F(KyrSubdBoundingVertexDuplicateTest, BoundingVertex_TakesItsPointOrientationAndClass) {
  KyrMacroPoint* macro = nullptr;
  KyrMacroPoint* macroCopy = nullptr;
  KyrVqVertex* cell = NewVertexOnMacroPoint(macro);
  KyrVqVertex* cellCopy = NewVertexOnMacroPoint(macroCopy);
  KyrVqVertex* withoutPoint = NewVertex();
  enum class Class { kNone, kOwn, kCopied, kWithoutPoint, kRecordedWithoutCopy };
  struct Row {
    const char* name;
    Class kind;
    bool copied;
  };
  const Row rows[] = {{"no class", Class::kNone, true},
                      {"class without copy", Class::kOwn, true},
                      {"class copied", Class::kCopied, true},
                      {"class without point", Class::kWithoutPoint, false},
                      {"class recorded without copy", Class::kRecordedWithoutCopy, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    std::unique_ptr<KyrVqduplicateManager> manager = NewManager();
    KyrSubdBoundingVertex v;
    v.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3)));
    v.SetOriVsEdge(KyrSubdBooleanFalse);
    KyrVqVertex* expected = nullptr;
    switch (row.kind) {
      case Class::kNone:
        break;
      case Class::kOwn:
        expected = cell;
        break;
      case Class::kCopied:
        manager->AddAssociation(cell, cellCopy);
        expected = cellCopy;
        break;
      case Class::kWithoutPoint:
        expected = withoutPoint;
        break;
      case Class::kRecordedWithoutCopy:
        manager->AddAssociation(cell, nullptr);
        break;
    }
    if (row.kind != Class::kNone)
      v.SetClass(row.kind == Class::kWithoutPoint ? withoutPoint : cell);
    KyrOrxnullHooks::Reset();
    KyrSubdOccurence* made = v.CreateSubd(manager.get());
    auto* copy = static_cast<KyrSubdBoundingVertex*>(CopyOf(*manager, &v));
    ASSERT_NE(copy, nullptr);
    if (row.copied) {
      EXPECT_EQ(made, copy);
      EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
      EXPECT_EQ(copy->GetSupportPoint(), v.GetSupportPoint());
      EXPECT_EQ(copy->GetOriVsEdge(), KyrSubdBooleanFalse);
      EXPECT_EQ(copy->GetEdge(), nullptr);
      EXPECT_EQ(copy->GetVqVertex(), expected);
      if (expected) {
        EXPECT_GE(expected->GetSubdVertices().Find(copy), 0);
        auto* held = dynamic_cast<KyrMacroPoint*>(expected->GetPoint());
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->GetNumberOfPoints(), 1);
      }
    } else {
      EXPECT_EQ(made, nullptr);
      EXPECT_GE(KyrOrxnullHooks::Count(), 1);
    }
    Drop(copy);
    v.SetClass(nullptr);
    v.SetSupportPoint(nullptr);
  }
  EXPECT_EQ(KyrSubdBoundingVertex().CreateSubd(nullptr), nullptr);
}

// The copy of a vertex in face stands in the same model vertex in face, on the same point, with
// the class step of the bounding vertex.
TEST_F(KyrSubdBoundingVertexDuplicateTest, VertexInFace_KeepsItsVertexInFaceAndTakesItsClass) {
  KyrMacroPoint* macro = nullptr;
  KyrVqVertex* cell = NewVertexOnMacroPoint(macro);
  KyrSubdVertexInFace v(factory_.CreateCartesianPoint(KyrMathPoint(0, 1, 0)));
  auto* domain = dynamic_cast<KyrVqVertexInFace*>(
      KyrTestModel::Make(factory_, &KyrVqVertexInFace::CreationOrx));
  ASSERT_NE(domain, nullptr);
  v.SetVqVertexInFace(domain);
  v.SetClass(cell);
  std::unique_ptr<KyrVqduplicateManager> manager = NewManager();
  auto* copy = static_cast<KyrSubdVertexInFace*>(v.CreateSubd(manager.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(CopyOf(*manager, &v), copy);
  EXPECT_EQ(copy->GetVqVertexInFace(), domain);
  EXPECT_EQ(copy->GetSupportPoint(), v.GetSupportPoint());
  EXPECT_EQ(copy->GetVqVertex(), cell);
  EXPECT_EQ(macro->GetNumberOfPoints(), 1);
  copy->SetVqVertexInFace(nullptr);
  Drop(copy);
  v.SetVqVertexInFace(nullptr);
  v.SetClass(nullptr);
  v.SetSupportPoint(nullptr);
  EXPECT_EQ(v.CreateSubd(nullptr), nullptr);
}

namespace {

// An engine edge whose modifiability and lying-on answers the test sets.
class SetEdge : public KyrSubdEdge {
 public:
  KyrSubdBoolean lying = KyrSubdBooleanFalse;
  KyrSubdBoolean intersection = KyrSubdBooleanFalse;
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean IsLyingOn() const override { return lying; }
  KyrSubdBoolean IsIE() const override { return intersection; }
};

struct RelinkRow {
  const char* name;
  int lyingOnMode;
  bool backToSource;
};
void PrintTo(const RelinkRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingVertexRelinkTest : public ::testing::TestWithParam<RelinkRow> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep other_{factory_};
};

}  // namespace

// Under full duplication the bounding vertex goes to the copy of its class; when the manager
// relinks lying-on occurrences, the engine vertices of that copy that stand on an intersection
// edge lying on a cell of another body are linked back to the source vertex as well, so that
// the other body's lying-on data keeps its vertex. A manager that copies lying-on data leaves
// them on the copy.
TEST_P(KyrSubdBoundingVertexRelinkTest, FullDuplication_ForeignVerticesOfTheCopyBackToTheSource) {
  const RelinkRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrVqVertex* source = brep_.Vertex({0, 0, 0});
  KyrVqVertex* copy = brep_.Vertex({5, 0, 0});
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, nullptr, brep_.Body(), nullptr);
  smart->SetFullDuplication(1);
  smart->LogDuplication(source, copy);

  auto* foreignEdge = new SetEdge();
  foreignEdge->lying = KyrSubdBooleanTrue;
  foreignEdge->intersection = KyrSubdBooleanTrue;
  foreignEdge->SetClass(other_.Edge({0, 0, 0}, {0, 0, 1}));
  auto* foreign = new KyrSubdBoundingVertex();
  foreign->SetEdge(foreignEdge);
  copy->LinkOccurence(foreign);

  auto* edge = new SetEdge();
  auto* vertex = new KyrSubdBoundingVertex();
  vertex->SetEdge(edge);
  source->LinkOccurence(vertex);
  {
    KyrVqduplicateManager manager(brep_.Body(), smart, KyrVqduplicateManager::kModelKind, nullptr,
                                  row.lyingOnMode, 0);
    EXPECT_EQ(vertex->duplicate(brep_.Body(), smart, &manager), vertex);
  }
  EXPECT_EQ(vertex->GetVqVertex(), copy);
  EXPECT_EQ(foreign->GetVqVertex(), row.backToSource ? source : copy);
  EXPECT_EQ(source->GetSubdVertices().Find(foreign) >= 0, row.backToSource);
  EXPECT_TRUE(NoOwedMemberMet());

  for (KyrSubdBoundingVertex* v : {vertex, foreign}) {
    while (KyrVqVertex* cell = v->GetVqVertex()) cell->RemoveOccurence(v, 0);
    v->SetEdge(nullptr);
  }
  for (KyrSubdEdge* e : {static_cast<KyrSubdEdge*>(edge), static_cast<KyrSubdEdge*>(foreignEdge)})
    e->SetClass(nullptr);
  for (KyrSubdOccurence* occurrence :
       {static_cast<KyrSubdOccurence*>(vertex), static_cast<KyrSubdOccurence*>(foreign),
        static_cast<KyrSubdOccurence*>(edge), static_cast<KyrSubdOccurence*>(foreignEdge)})
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  smart->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KyrSubdBoundingVertexRelinkTest,
    ::testing::Values(RelinkRow{"Relink", KyrVqduplicateManager::kRelinkLyingOn, true},
                      RelinkRow{"CopyLyingOn", KyrVqduplicateManager::kDuplicateLyingOn, false}),
    [](const auto& info) { return std::string(info.param.name); });
