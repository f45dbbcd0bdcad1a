// The copies of intersection vertices and edges made by a duplication with lying-on data: their
// own data, their class, and the links to the occurrences the manager has or has not copied yet.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVDuplicateTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    // A weak lying-on registration makes the managers active.
    KyrOrxTopoWeakLink::GetOrCreate(&factory_)->CreateEntry(NewVertex());
    manager_ = std::make_unique<KyrVqduplicateManager>(body_, nullptr,
                                                       KyrVqduplicateManager::kModelKind, body_,
                                                       KyrVqduplicateManager::kDuplicateLyingOn, 0);
  }
  void TearDown() override {
    manager_.reset();
    OwedMembersCheck::TearDown();
  }
  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // Takes `copy` off its class and deletes it.
  static void Drop(KyrSubdIntersectionVertex* copy) {
    if (auto* cell = dynamic_cast<KyrVqVertex*>(copy->GetClass())) cell->RemoveOccurence(copy, 0);
    copy->SetClass(nullptr);
    copy->SetInterLink(nullptr);
    if (copy->GetContainer()) copy->ResetContainer();
    delete copy;
  }

  KyrGeoFactory factory_;
  KyrVqBody* body_ = nullptr;
  std::unique_ptr<KyrVqduplicateManager> manager_;
};

TEST_F(KyrSubdIVDuplicateTest, WithoutManager_Null) {
  KyrSubdIntersectionVertex v;
  EXPECT_EQ(v.CreateSubd(nullptr), nullptr);
}

// The copy keeps the support point, the container dimension, the multi-confusion and the
// location; its signs start unknown; its class and its container are the copies the manager
// holds, or the originals without copy.
// The inter link is duplicated with the vertex whatever the two lying-on marks; marks that differ
// are a null report, not an engine error. A vertex without inter link names nothing.
struct LinkedRow {
  const char* name;
  bool ownLyingOn;
  bool linkLyingOn;
  int reports;
};
void PrintTo(const LinkedRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIVLinkedToDuplicateTest : public ::testing::TestWithParam<LinkedRow> {};

TEST_P(KyrSubdIVLinkedToDuplicateTest, InterLink_ListedWhateverTheLyingOnMarks) {
  const LinkedRow& row = GetParam();
  KyrOrxnullHooks::Reset();
  KyrSubdIntersectionVertex vertex, link;
  KyrSubdArrayOccurenceP alone;
  vertex.GetLinkedToDuplicateWith(alone);
  EXPECT_EQ(alone.GetCount(), 0);
  vertex.SetInterLink(&link);
  link.SetInterLink(&vertex);
  if (row.ownLyingOn) vertex.SetLyingOn(KyrSubdBooleanTrue);
  if (row.linkLyingOn) link.SetLyingOn(KyrSubdBooleanTrue);
  KyrSubdArrayOccurenceP listed;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { vertex.GetLinkedToDuplicateWith(listed); }), 0u);
  ASSERT_EQ(listed.GetCount(), 1);
  EXPECT_EQ(listed[0], static_cast<KyrSubdOccurence*>(&link));
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
  vertex.SetLyingOn(KyrSubdBooleanFalse);
  link.SetLyingOn(KyrSubdBooleanFalse);
  vertex.SetInterLink(nullptr);
  link.SetInterLink(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Marks, KyrSubdIVLinkedToDuplicateTest,
                         ::testing::Values(LinkedRow{"NeitherLyingOn", false, false, 0},
                                           LinkedRow{"BothLyingOn", true, true, 0},
                                           LinkedRow{"OnlyTheVertexLyingOn", true, false, 1},
                                           LinkedRow{"OnlyTheLinkLyingOn", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSubdIVDuplicateTest, OwnDataClassAndContainer) {
  struct Row {
    const char* name;
    bool classCopied, containerCopied;
  };
  const Row rows[] = {{"nothing copied yet", false, false}, {"class and face copied", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqduplicateManager manager(body_, nullptr, KyrVqduplicateManager::kModelKind, body_,
                                  KyrVqduplicateManager::kDuplicateLyingOn, 0);
    KyrVqVertex* cell = NewVertex();
    KyrVqVertex* cellCopy = NewVertex();
    KyrSubdFace face, faceCopy;
    KyrSubdIntersectionVertex v;
    v.SetClass(cell);
    v.SetCuttingKind(8);
    v.SetContainerAndDimension(&face, 2);
    v.SetMultiConfused(KyrSubdBooleanTrue);
    v.SetPositions(0, 1, 2, 3);
    if (row.classCopied) manager.AddAssociation(cell, cellCopy);
    if (row.containerCopied) manager.AddSubdAssociation(&face, &faceCopy);

    auto* copy = static_cast<KyrSubdIntersectionVertex*>(v.CreateSubd(&manager));
    ASSERT_NE(copy, nullptr);
    KyrVqduplicateManager::Association key;
    key.oldObject = &v;
    ASSERT_NE(manager.GetAssociated(key), nullptr);
    EXPECT_EQ(manager.GetAssociated(key)->newObject, copy);
    EXPECT_EQ(copy->GetSupportPoint(), v.GetSupportPoint());
    EXPECT_EQ(copy->GetClass(), row.classCopied ? cellCopy : cell);
    EXPECT_EQ(copy->GetContainer(), row.containerCopied ? &faceCopy : &face);
    EXPECT_EQ(copy->GetContainerDimension(), 2);
    EXPECT_EQ(copy->GetMultiConfused(), KyrSubdBooleanTrue);
    EXPECT_EQ(copy->GetCuttingKind(), 8);
    EXPECT_EQ(copy->GetBeforeBefore(), 4);
    EXPECT_EQ(copy->GetAfterAfter(), 4);
    Drop(copy);
    v.ResetContainer();
    v.SetClass(nullptr);
  }
}

// A lying-on inter link already copied is linked to the copy both ways, each side taking its
// original's signs; one not copied yet is handed to the manager and the signs stay unknown. A
// corner limit already copied moves its copy into the same corner and names the copy back.
TEST_F(KyrSubdIVDuplicateTest, InterLinkAndCornersFollowTheirCopies) {
  KyrSubdIntersectionVertex v, linked, linkedCopy;
  for (KyrSubdIntersectionVertex* x : {&v, &linked, &linkedCopy})
    x->SetLyingOn(KyrSubdBooleanTrue);
  v.SetInterLink(&linked);
  linked.SetInterLink(&v);
  v.SetPositions(0, 1, 2, 3);
  linked.SetPositions(3, 2, 1, 0);
  KyrSubdConfusionLimitVertex limit, limitCopy;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  limitCopy.SetOriVsEdge(KyrSubdBooleanTrue);
  v.SetConfusionLimit(1, &limit);

  auto* first = static_cast<KyrSubdIntersectionVertex*>(v.CreateSubd(manager_.get()));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetInterLink(), nullptr);
  EXPECT_EQ(first->GetBeforeBefore(), 4);
  EXPECT_EQ(first->GetSetConfusionLimit(1), nullptr);
  ASSERT_NE(manager_->GetOccurrencesToDuplicate(), nullptr);
  EXPECT_GE(manager_->GetOccurrencesToDuplicate()->Find(&linked), 0);
  Drop(first);

  manager_->AddSubdAssociation(&linked, &linkedCopy);
  manager_->AddSubdAssociation(&limit, &limitCopy);
  KyrVqduplicateManager::Association key;
  key.oldObject = &v;
  auto* second = static_cast<KyrSubdIntersectionVertex*>(v.CreateSubd(manager_.get()));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetInterLink(), &linkedCopy);
  EXPECT_EQ(linkedCopy.GetInterLink(), second);
  EXPECT_EQ(second->GetBeforeAfter(), 1);
  EXPECT_EQ(linkedCopy.GetBeforeAfter(), 2);
  EXPECT_EQ(second->GetConfusionLimit(1), &limitCopy);
  EXPECT_EQ(limitCopy.GetLimit(), second);

  second->ReplaceConfusionLimit(1, nullptr);
  limitCopy.SetLimit(nullptr);
  linkedCopy.SetInterLink(nullptr);
  Drop(second);
  v.UnlinkConfusionLimit(1);
  v.SetInterLink(nullptr);
  linked.SetInterLink(nullptr);
}

}  // namespace

namespace {

// An end vertex that copies itself into the manager, as the copy of an edge asks of its ends.
class CopiedEnd : public KyrSubdBoundingVertex {
 public:
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override {
    copy = new KyrSubdBoundingVertex();
    manager->AddSubdAssociation(this, copy);
    return copy;
  }
  KyrSubdBoundingVertex* copy = nullptr;
};

class KyrSubdIEDuplicateTest : public KyrSubdIVDuplicateTest {
 protected:
  void Link(KyrSubdIntersectionEdge& e, KyrSubdBoundingVertex& start, KyrSubdBoundingVertex& end) {
    e.LinkStart(&start);
    e.LinkEnd(&end);
  }
  // Takes the copy's ends, class and links off and deletes them with it.
  static void Drop(KyrSubdIntersectionEdge* copy) {
    if (KyrVqEdge* model = copy->GetVqEdge()) model->RemoveOccurence(copy, 0);
    copy->SetClass(nullptr);
    for (KyrSubdBoundingVertex* end : {copy->GetStart(), copy->GetEnd()}) {
      if (!end) continue;
      end->SetEdge(nullptr);
      delete end;
    }
    copy->SetStart(nullptr);
    copy->SetEnd(nullptr);
    copy->SetInter(nullptr);
    copy->ResetContainer();
    delete copy;
  }
};

// The copy keeps the support, the orientation, the order and the coupling state, starts with
// unknown signs, stands between its ends' copies on its class's copy, and lies in the copy of
// its face. Ends that cannot copy themselves (a start whose model vertex has no point) leave no
// copy.
TEST_F(KyrSubdIEDuplicateTest, OwnDataEndsClassAndContainer) {
  EXPECT_EQ(KyrSubdIntersectionEdge().CreateSubd(nullptr), nullptr);
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqEdge* modelCopy = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrSubdIntersectionEdge e;
  KyrSubdFace face, faceCopy;
  e.SetClass(model);
  e.SetOriVsClass(KyrSubdBooleanFalse);
  e.SetInitialOrder(-1);
  e.SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
  e.SetSidePositions(0, 1, 2, 3);
  e.SetContainerAndDimension(&face, 1);

  // A start on a model vertex without point cannot copy itself.
  KyrSubdBoundingVertex plainStart, plainEnd;
  KyrVqVertex* pointless = NewVertex();
  plainStart.SetClass(pointless);
  Link(e, plainStart, plainEnd);
  {
    // The copy begun stays recorded in a manager of its own.
    KyrVqduplicateManager manager(body_, nullptr, KyrVqduplicateManager::kModelKind, body_,
                                  KyrVqduplicateManager::kDuplicateLyingOn, 0);
    EXPECT_EQ(e.CreateSubd(&manager), nullptr);
    KyrVqduplicateManager::Association key;
    key.oldObject = &e;
    ASSERT_NE(manager.GetAssociated(key), nullptr);
    Drop(static_cast<KyrSubdIntersectionEdge*>(
        const_cast<void*>(manager.GetAssociated(key)->newObject)));
    key.oldObject = &plainStart;
    ASSERT_NE(manager.GetAssociated(key), nullptr);
    auto* startCopy = static_cast<KyrSubdBoundingVertex*>(
        const_cast<void*>(manager.GetAssociated(key)->newObject));
    pointless->RemoveOccurence(startCopy, 0);
    startCopy->SetClass(nullptr);
    delete startCopy;
  }
  plainStart.SetClass(nullptr);

  CopiedEnd start, end;
  Link(e, start, end);
  manager_->AddAssociation(model, modelCopy);
  manager_->AddSubdAssociation(&face, &faceCopy);
  auto* copy = static_cast<KyrSubdIntersectionEdge*>(e.CreateSubd(manager_.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetStart(), start.copy);
  EXPECT_EQ(copy->GetEnd(), end.copy);
  EXPECT_EQ(copy->GetVqEdge(), modelCopy);
  EXPECT_EQ(copy->GetOriVsClass(), KyrSubdBooleanFalse);
  EXPECT_EQ(copy->GetInitialOrder(), -1);
  EXPECT_EQ(copy->GetIsCouplingMergedCrv(), KyrSubdBooleanTrue);
  EXPECT_EQ(copy->GetBeforVsBefor(), 4);
  EXPECT_EQ(copy->GetAfterVsAfter(), 4);
  EXPECT_EQ(copy->GetContainer(), &faceCopy);
  EXPECT_EQ(copy->GetContainerDimension(), 1);
  Drop(copy);
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
  e.ResetContainer();
  e.SetClass(nullptr);
}

// A lying-on linked edge already copied: the two copies name each other and take their
// originals' signs; one not copied yet leaves the copy without linked edge and its signs
// unknown.
TEST_F(KyrSubdIEDuplicateTest, LinkedEdgeFollowsItsCopy) {
  KyrSubdIntersectionEdge e, linked, linkedCopy;
  for (KyrSubdIntersectionEdge* x : {&e, &linked, &linkedCopy})
    x->SetLyingOnFlag(KyrSubdBooleanTrue);
  e.SetInter(&linked);
  e.SetSidePositions(0, 1, 2, 3);
  linked.SetSidePositions(3, 2, 1, 0);
  CopiedEnd start, end;
  Link(e, start, end);
  for (bool copied : {false, true}) {
    SCOPED_TRACE(copied);
    if (copied) manager_->AddSubdAssociation(&linked, &linkedCopy);
    auto* copy = static_cast<KyrSubdIntersectionEdge*>(e.CreateSubd(manager_.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetInter(), copied ? &linkedCopy : nullptr);
    EXPECT_EQ(copy->GetBeforVsAfter(), copied ? 1 : 4);
    if (copied) {
      EXPECT_EQ(linkedCopy.GetInter(), copy);
      EXPECT_EQ(linkedCopy.GetBeforVsAfter(), 2);
      linkedCopy.SetInter(nullptr);
    }
    Drop(copy);
  }
  e.SetInter(nullptr);
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
}

}  // namespace
