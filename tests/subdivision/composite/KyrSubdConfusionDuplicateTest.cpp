// The copies of confused edges and confusion limit vertices made by a duplication with lying-on
// data: their own data, their ends, class and container, the link to the copy of the associated
// edge, the corner of the limit's copy, and the occurrences listed to be copied with them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

// A confused edge whose lying-on state the test sets.
class LyingOnConfusedEdge : public KyrSubdConfusedEdge {
 public:
  KyrSubdBoolean IsLyingOn() const override { return lyingOn; }
  KyrSubdBoolean lyingOn = KyrSubdBooleanTrue;
};

// An end vertex of an intersection edge that copies itself into the manager.
class CopiedEnd : public KyrSubdBoundingVertex {
 public:
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override {
    copy = new KyrSubdBoundingVertex();
    manager->AddSubdAssociation(this, copy);
    return copy;
  }
  KyrSubdBoundingVertex* copy = nullptr;
};

class KyrSubdConfusionDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    // A weak lying-on registration makes the managers active.
    KyrOrxTopoWeakLink::GetOrCreate(&factory_)->CreateEntry(NewVertex());
    manager_ = NewManager();
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  }
  void TearDown() override {
    manager_.reset();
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
  KyrVqEdge* NewEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  // The copy `manager` records for `old`, null when none.
  static void* CopyOf(KyrVqduplicateManager& manager, const void* old) {
    KyrVqduplicateManager::Association key;
    key.oldObject = old;
    const KyrVqduplicateManager::Association* found = manager.GetAssociated(key);
    return found ? const_cast<void*>(found->newObject) : nullptr;
  }
  // The confused edge `e` on the line, orientation FALSE, between two limit vertices.
  void Prepare(KyrSubdConfusedEdge& e) {
    e.SetSupportCurve(line_);
    e.SetOriVsClass(F);
    e.LinkStart(&start_);
    e.LinkEnd(&end_);
  }
  static void Release(KyrSubdConfusedEdge& e) {
    e.SetStart(nullptr);
    e.SetEnd(nullptr);
    e.SetSupportCurve(nullptr);
    e.SetConfusedEdge(nullptr);
    if (e.GetContainer()) e.ResetContainer();
    if (KyrVqEdge* model = e.GetVqEdge()) model->RemoveOccurence(&e, 0);
    e.SetClass(nullptr);
  }
  // Takes the copy's ends, class and links off and deletes them with it.
  static void Drop(KyrSubdEdge* copy) {
    if (!copy) return;
    if (KyrVqEdge* model = copy->GetVqEdge()) model->RemoveOccurence(copy, 0);
    copy->SetClass(nullptr);
    for (KyrSubdBoundingVertex* end : {copy->GetStart(), copy->GetEnd()}) {
      if (!end) continue;
      end->SetEdge(nullptr);
      delete end;
    }
    copy->SetStart(nullptr);
    copy->SetEnd(nullptr);
    if (KyrSubdEdge* partner = copy->GetConfusedEdge()) partner->SetConfusedEdge(nullptr);
    copy->SetConfusedEdge(nullptr);
    if (copy->GetContainer()) copy->ResetContainer();
    delete copy;
  }

  KyrGeoFactory factory_;
  KyrVqBody* body_ = nullptr;
  std::unique_ptr<KyrVqduplicateManager> manager_;
  KyrLine* line_ = nullptr;
  KyrSubdConfusionLimitVertex start_, end_;
};

}  // namespace

// The copy keeps the support and the orientation against the class, stands between the copies
// its limit vertices make of themselves, and takes the copies of its class and container that
// the manager holds, or the originals without copy; it is recorded in the manager.
TEST_F(KyrSubdConfusionDuplicateTest, ConfusedEdge_CopiesItsDataEndsClassAndContainer) {
  struct Row {
    const char* name;
    bool classCopied, containerCopied;
  };
  const Row rows[] = {{"nothing copied yet", false, false},
                      {"class and carrier copied", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<KyrVqduplicateManager> manager = NewManager();
    KyrVqEdge* model = NewEdge();
    KyrVqEdge* modelCopy = NewEdge();
    KyrSubdEdgeCurve carrier, carrierCopy;
    KyrSubdConfusedEdge e;
    Prepare(e);
    e.SetClass(model);
    e.SetContainer(&carrier);
    if (row.classCopied) manager->AddAssociation(model, modelCopy);
    if (row.containerCopied) manager->AddSubdAssociation(&carrier, &carrierCopy);

    auto* copy = static_cast<KyrSubdConfusedEdge*>(e.CreateSubd(manager.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(CopyOf(*manager, &e), copy);
    EXPECT_EQ(copy->GetSupportCurve(), line_);
    EXPECT_EQ(copy->GetOriVsClass(), F);
    ASSERT_NE(copy->GetStart(), nullptr);
    ASSERT_NE(copy->GetEnd(), nullptr);
    EXPECT_EQ(copy->GetStart(), CopyOf(*manager, &start_));
    EXPECT_EQ(copy->GetEnd(), CopyOf(*manager, &end_));
    EXPECT_EQ(copy->GetStart()->IsCLV(), T);
    EXPECT_EQ(copy->GetStart()->GetEdge(), copy);
    EXPECT_EQ(copy->GetStart()->GetOriVsEdge(), T);
    EXPECT_EQ(copy->GetEnd()->GetOriVsEdge(), F);
    KyrVqEdge* expectedClass = row.classCopied ? modelCopy : model;
    EXPECT_EQ(copy->GetVqEdge(), expectedClass);
    EXPECT_GE(expectedClass->GetOccurences().Find(copy), 0);
    EXPECT_EQ(copy->GetContainer(), row.containerCopied ? &carrierCopy : &carrier);
    EXPECT_EQ(copy->GetContainerDimension(), 0);
    EXPECT_EQ(copy->GetConfusedEdge(), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    Drop(copy);
    Release(e);
  }
}

// Without manager the answer is null at once; ends that are missing, or a class whose record
// holds no copy, are null reports and leave the begun copy in the manager.
TEST_F(KyrSubdConfusionDuplicateTest, ConfusedEdge_WithoutWhatItNeeds_NullAfterANullReport) {
  KyrSubdConfusedEdge e;
  EXPECT_EQ(e.CreateSubd(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  struct Row {
    const char* name;
    bool ends, classWithoutCopy;
  };
  const Row rows[] = {{"no limit vertices", false, false},
                      {"class recorded without copy", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    std::unique_ptr<KyrVqduplicateManager> manager = NewManager();
    KyrVqEdge* model = NewEdge();
    KyrSubdConfusedEdge source;
    if (row.ends) Prepare(source);
    source.SetClass(model);
    if (row.classWithoutCopy) manager->AddAssociation(model, nullptr);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(source.CreateSubd(manager.get()), nullptr);
    EXPECT_GE(KyrOrxnullHooks::Count(), 1);
    Drop(static_cast<KyrSubdEdge*>(CopyOf(*manager, &source)));
    Release(source);
  }
  KyrOrxnullHooks::Reset();
}

// The associated edge, when lying-on: a confused edge already copied and the copy name each
// other; one not copied yet, or not lying-on, leaves the copy alone. An intersection edge is
// copied with the confused edge and its copy names the confused edge's copy; when it cannot
// (the source is not lying-on, so the intersection edge does not link), the copy is refused.
// Where the copy is made, the occurrences listed with it are the copies of those listed with
// the source, as the manager checks.
TEST_F(KyrSubdConfusionDuplicateTest, ConfusedEdge_AssociatedEdgeFollowsItsCopy) {
  enum class Partner { kConfused, kIntersection };
  struct Row {
    const char* name;
    Partner kind;
    bool sourceLyingOn, partnerLyingOn, partnerCopied;
    bool linked, refused;
  };
  const Row rows[] = {
      {"confused edge copied", Partner::kConfused, true, true, true, true, false},
      {"confused edge not copied yet", Partner::kConfused, true, true, false, false, false},
      {"confused edge not lying-on", Partner::kConfused, false, false, true, false, false},
      {"intersection edge", Partner::kIntersection, true, true, false, true, false},
      {"intersection edge that cannot link", Partner::kIntersection, false, true, false, false,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    std::unique_ptr<KyrVqduplicateManager> manager = NewManager();
    LyingOnConfusedEdge e, confused, confusedCopy;
    e.lyingOn = row.sourceLyingOn ? T : F;
    confused.lyingOn = row.partnerLyingOn ? T : F;
    KyrSubdIntersectionEdge intersection;
    CopiedEnd ieStart, ieEnd;
    intersection.LinkStart(&ieStart);
    intersection.LinkEnd(&ieEnd);
    intersection.SetLyingOnFlag(row.partnerLyingOn ? T : F);
    KyrSubdEdge* partner =
        row.kind == Partner::kConfused ? static_cast<KyrSubdEdge*>(&confused) : &intersection;
    Prepare(e);
    e.SetConfusedEdge(partner);
    partner->SetConfusedEdge(&e);
    if (row.partnerCopied) manager->AddSubdAssociation(&confused, &confusedCopy);

    auto* copy = static_cast<KyrSubdConfusedEdge*>(e.CreateSubd(manager.get()));
    KyrSubdEdge* partnerCopy = row.kind == Partner::kConfused
                                   ? static_cast<KyrSubdEdge*>(&confusedCopy)
                                   : static_cast<KyrSubdEdge*>(CopyOf(*manager, &intersection));
    if (row.refused) {
      EXPECT_EQ(copy, nullptr);
      EXPECT_GE(KyrOrxnullHooks::Count(), 1);
      copy = static_cast<KyrSubdConfusedEdge*>(CopyOf(*manager, &e));
    } else {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
      EXPECT_EQ(copy->GetConfusedEdge(), row.linked ? partnerCopy : nullptr);
      if (row.linked) {
        ASSERT_NE(partnerCopy, nullptr);
        EXPECT_EQ(partnerCopy->GetConfusedEdge(), copy);
        KyrSubdArrayOccurenceP sourceLinks, copyLinks;
        e.GetLinkedToDuplicateWith(sourceLinks);
        copy->GetLinkedToDuplicateWith(copyLinks);
        ASSERT_EQ(sourceLinks.GetCount(), 3);
        ASSERT_EQ(copyLinks.GetCount(), 3);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(CopyOf(*manager, sourceLinks[k]), copyLinks[k]);
      }
    }
    if (row.kind == Partner::kIntersection) {
      if (auto* made = static_cast<KyrSubdIntersectionEdge*>(CopyOf(*manager, &intersection))) {
        made->SetStart(nullptr);
        made->SetEnd(nullptr);
        delete ieStart.copy;
        delete ieEnd.copy;
        if (copy) copy->SetConfusedEdge(nullptr);
        made->SetConfusedEdge(nullptr);
        delete made;
      }
    }
    if (row.kind == Partner::kConfused && copy) copy->SetConfusedEdge(nullptr);
    confusedCopy.SetConfusedEdge(nullptr);
    Drop(copy);
    partner->SetConfusedEdge(nullptr);
    intersection.SetStart(nullptr);
    intersection.SetEnd(nullptr);
    Release(e);
  }
  KyrOrxnullHooks::Reset();
}

// The start and end limit vertices, then the associated edge, each when set; an associated
// edge whose lying-on state differs is a null report and is listed all the same.
TEST_F(KyrSubdConfusionDuplicateTest, ConfusedEdge_ListsItsEndsThenItsAssociatedEdge) {
  struct Row {
    const char* name;
    bool ends, partner;
    KyrSubdBoolean partnerLyingOn;
    int reports;
  };
  const Row rows[] = {{"nothing", false, false, F, 0},
                      {"ends only", true, false, F, 0},
                      {"ends and partner in the same state", true, true, F, 0},
                      {"partner in another state", false, true, T, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrSubdConfusedEdge e;
    LyingOnConfusedEdge partner;
    partner.lyingOn = row.partnerLyingOn;
    if (row.ends) Prepare(e);
    if (row.partner) e.SetConfusedEdge(&partner);
    KyrSubdArrayOccurenceP listed;
    e.GetLinkedToDuplicateWith(listed);
    std::vector<KyrSubdOccurence*> expected;
    if (row.ends) expected = {&start_, &end_};
    if (row.partner) expected.push_back(&partner);
    ASSERT_EQ(listed.GetCount(), static_cast<int>(expected.size()));
    for (int k = 0; k < listed.GetCount(); ++k) EXPECT_EQ(listed[k], expected[k]);
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
    Release(e);
  }
  KyrOrxnullHooks::Reset();
}

// A limit vertex and its intersection vertex copied in either order end with the vertex's copy
// at the same corner of the limit's copy, naming it back. The vertex copied first hands its
// limit to the manager; its copy keeps the point, the orientation and the side.
TEST_F(KyrSubdConfusionDuplicateTest, ConfusionLimitVertex_AndItsLimitLinkInEitherOrder) {
  for (bool vertexFirst : {true, false}) {
    SCOPED_TRACE(vertexFirst ? "limit vertex first" : "intersection vertex first");
    KyrOrxnullHooks::Reset();
    std::unique_ptr<KyrVqduplicateManager> manager = NewManager();
    KyrSubdConfusedEdge edge;
    KyrSubdConfusionLimitVertex v;
    edge.LinkEnd(&v);
    v.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0)));
    KyrSubdIntersectionVertex limit;
    limit.SetLyingOn(T);
    limit.SetConfusionLimit(2, &v);
    ASSERT_EQ(v.GetLimit(), &limit);
    ASSERT_EQ(v.GetSide(), 2);

    KyrSubdConfusionLimitVertex* copy = nullptr;
    KyrSubdIntersectionVertex* limitCopy = nullptr;
    if (vertexFirst) {
      copy = static_cast<KyrSubdConfusionLimitVertex*>(v.CreateSubd(manager.get()));
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->GetLimit(), nullptr);
      ASSERT_NE(manager->GetOccurrencesToDuplicate(), nullptr);
      EXPECT_GE(manager->GetOccurrencesToDuplicate()->Find(&limit), 0);
      limitCopy = static_cast<KyrSubdIntersectionVertex*>(limit.CreateSubd(manager.get()));
    } else {
      limitCopy = static_cast<KyrSubdIntersectionVertex*>(limit.CreateSubd(manager.get()));
      ASSERT_NE(limitCopy, nullptr);
      EXPECT_EQ(limitCopy->GetSetConfusionLimit(2), nullptr);
      copy = static_cast<KyrSubdConfusionLimitVertex*>(v.CreateSubd(manager.get()));
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(limitCopy, nullptr);
    EXPECT_EQ(CopyOf(*manager, &v), copy);
    EXPECT_EQ(limitCopy->GetSetConfusionLimit(2), copy);
    for (int corner : {0, 1, 3}) EXPECT_EQ(limitCopy->GetSetConfusionLimit(corner), nullptr);
    EXPECT_EQ(copy->GetLimit(), limitCopy);
    EXPECT_EQ(copy->GetSupportPoint(), v.GetSupportPoint());
    EXPECT_EQ(copy->GetOriVsEdge(), F);
    EXPECT_EQ(copy->GetSide(), 2);
    EXPECT_EQ(copy->GetEdge(), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

    limitCopy->ReplaceConfusionLimit(2, nullptr);
    copy->SetLimit(nullptr);
    copy->SetSupportPoint(nullptr);
    delete copy;
    delete limitCopy;
    limit.UnlinkConfusionLimit(2);
    edge.SetEnd(nullptr);
    v.SetEdge(nullptr);
    v.SetSupportPoint(nullptr);
  }
  EXPECT_EQ(KyrSubdConfusionLimitVertex().CreateSubd(nullptr), nullptr);
  KyrOrxnullHooks::Reset();
}

// A confusion limit edge lists its limit, its confused edge, its start and its end, each when
// set, in that order.
TEST_F(KyrSubdConfusionDuplicateTest, ConfusionLimitEdge_ListsLimitConfusedEdgeAndEnds) {
  struct Row {
    const char* name;
    bool limit, confused, start, end;
  };
  const Row rows[] = {{"nothing", false, false, false, false},
                      {"everything", true, true, true, true},
                      {"confused edge and end", false, true, false, true},
                      {"limit and start", true, false, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusionLimitEdge e;
    KyrSubdIntersectionEdge limit;
    KyrSubdConfusedEdge confused;
    KyrSubdBoundingVertex start, end;
    std::vector<KyrSubdOccurence*> expected;
    if (row.limit) {
      KyrSubdEdgeSetContainer(&e, &limit);
      expected.push_back(&limit);
    }
    if (row.confused) {
      e.SetConfusedEdge(&confused);
      expected.push_back(&confused);
    }
    if (row.start) {
      e.LinkStart(&start);
      expected.push_back(&start);
    }
    if (row.end) {
      e.LinkEnd(&end);
      expected.push_back(&end);
    }
    KyrSubdArrayOccurenceP listed;
    e.GetLinkedToDuplicateWith(listed);
    ASSERT_EQ(listed.GetCount(), static_cast<int>(expected.size()));
    for (int k = 0; k < listed.GetCount(); ++k) EXPECT_EQ(listed[k], expected[k]);
    KyrSubdEdgeSetContainer(&e, nullptr);
    e.SetConfusedEdge(nullptr);
    e.SetStart(nullptr);
    e.SetEnd(nullptr);
    start.SetEdge(nullptr);
    end.SetEdge(nullptr);
  }
}
