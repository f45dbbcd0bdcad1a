// The pattern specification attribute over a box's live body whose cell manifolds carry datum
// manifolds: the reference live bodies rebuilt from its links, the reference cell manifolds by
// dimension, the reference followed through a journal, the moves, the comparison with another
// pattern, the published parameters, and the pattern navigator's instances (transformations,
// images, origin point, completeness).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCloneManager.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeOperatorsBridge.h"
#include "KyrDomain.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGroupParameters.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPoint.h"
#include "KyrTopData.h"
#include "KyrTransfoManager.h"
#include "KyrVariationalPatternParameters.h"
#include "KyrVertex.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldLineValue.h"
#include "live/KyrManifoldMathPoint.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {
using Spec = KyrPatternManifoldSpecificationAttribute;
constexpr double kPi = 3.14159265358979323846;

// The axis is parallel to z and passes through `at`, by default the origin. Since the axis has no
// tilt, the tests can compare axis points by x and y alone, whatever z the code under test picks
// on the axis.
KyrMathTransformation Turn(double angle, const KyrMathPoint& at = KyrMathPoint(0, 0, 0)) {
  return KyrMathTransformation::Rotation(at, KyrMathDirection(0, 0, 1), angle);
}
KyrMathTransformation Shift(double x, double y, double z) {
  return KyrMathTransformation::Translation(KyrMathVector(x, y, z));
}
double Distance(const KyrMathPoint& a, const KyrMathPoint& b) { return (a - b).Norm(); }

// Adds to the base fixture what a reference needs: a datum on every cell manifold, and the shell
// and first domain of the body as linkable objects. The datums matter because
// CreateReferenceLiveBody gives null when the links hold no declarative manifold, so without them
// most tests here would have no reference body to look at. Link and Pattern then build the two
// halves of a pattern, the specification's links and the group tree.
class KyrPatternReferenceTest : public KyrFeatureNavigatorFixture {
 protected:
  // The base SetUp runs first because the loop reads cms_ and live_. A failed assertion in this
  // set-up is fatal, and gtest then skips the test body, so the tests may use shell_ and the
  // datums without checking them again.
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    for (KyrCellManifold* cm : cms_) {
      KyrListPtrKyrCellManifold one;
      one.Append(cm);
      KyrDatumManifold* datum = live_->CreateDatumManifold();
      ASSERT_NE(datum, nullptr);
      datum->Init(one);
    }
    KyrListPtrKyrDomain domains;
    brep_.BodyItf()->GetAllDomains(2, 3, domains);
    // The tests count on one shell: a linked shell must come back as the one domain of the
    // reference body. The library's lists count from 1, so domains[1] is the first entry, while
    // cms_ is a standard vector and counts from 0.
    ASSERT_EQ(domains.Size(), 1);
    shell_ = domains[1];
    lump_ = brep_.BodyItf()->GetDomain(1);
    // Called last, after the datums and the domain queries, so that a later NoOwedMemberMet in a
    // test speaks of that test's own calls and not of this set-up.
    ForgetOwedMembersMet();
  }
  // Links the shell (when `withShell`), the cell manifolds `indices` and their datums.
  void Link(Spec& spec, std::initializer_list<int> indices, bool withShell = true,
            bool withDatums = true) {
    // Indices go in as given, duplicates included, so removing them is left to the code under
    // test. With {1, 2, 2} and both flags on, seven objects are linked: the shell, then three
    // pairs of cell manifold and datum. An empty index list links the shell alone, whatever
    // `withDatums` says, because datums are added inside the loop.
    KyrListPtrKyrIOrxObject links;
    if (withShell) links.Append(shell_);
    for (int i : indices) {
      // The checked at() comes before the unchecked [] of the next line, so a wrong index in a
      // test throws here rather than reading outside the vector.
      links.Append(cms_.at(static_cast<size_t>(i)));
      if (withDatums) links.Append(cms_[static_cast<size_t>(i)]->GetDeclarativeManifold());
    }
    // AddLinks adds to the links already there. Several tests rely on it by calling Link first and
    // then adding an edge, a group or the lump by a second call.
    spec.AddLinks(links);
  }
  // A pattern group over the pattern layer: `spec` (taken over) on a group whose children are
  // one instance group per entry of `images` (instance number i holding a reference group on
  // cell manifold images[i] standing for `reference`).
  KyrCellManifoldGroup* Pattern(Spec* spec, int reference, std::initializer_list<int> images) {
    // Builds a tree of three levels from the bottom up, because a group takes its children at
    // creation: reference groups, then instance groups, then the specification group. For
    // reference 3 and images {3, 4}, instance 0 holds cell manifold 3 and instance 1 holds cell
    // manifold 4, and both reference attributes name cell manifold 3. The number of images need
    // not match the count in `spec`; some tests leave instances without a group on purpose.
    KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    KyrListPtrKyrCellManifoldGroup instances;
    // Instance numbers start at 0, in the order of `images`. The post-increment below gives the
    // first group 0, which is the number the navigator queries and the activation statuses use.
    short number = 0;
    for (int image : images) {
      KyrCellManifoldGroup* imageGroup = Group(
          {image}, new KyrPatternReferenceManifoldAttribute(cms_[static_cast<size_t>(reference)]),
          layer);
      KyrListPtrKyrCellManifold none;
      KyrListPtrKyrCellManifoldGroup sons;
      sons.Append(imageGroup);
      KyrCellManifoldGroup* instance = live_->CreateCellManifoldGroup(none, sons, layer);
      EXPECT_NE(instance, nullptr);
      // The attribute is created with a reference that belongs to the creator. Once the group
      // holds the attribute, that first reference is released through the group, which leaves the
      // group as the holder. Dropping the release would leak the attribute.
      instance->SetManifoldAttribute(new KyrPatternManifoldAttribute(number++));
      instance->GetManifoldAttribute()->Release();
      instances.Append(instance);
    }
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(none, instances, layer);
    EXPECT_NE(pattern, nullptr);
    // The group must hold `spec` before the release, or the release would drop its last reference.
    // This is why callers pass a specification made with new and never one on the stack. They may
    // keep using their raw pointer afterwards, as long as the group holds the attribute.
    pattern->SetManifoldAttribute(spec);
    spec->Release();
    return pattern;
  }
  template <class P>
  static const P* Find(const KyrListPtrKyrManifoldParameter& parameters, int key, int nth = 1) {
    // The order of the conditions matters: --nth runs only for a parameter whose key matches, so
    // other keys do not use up the count. With nth = 2 the first match brings it to 1 and the
    // second to 0, and that one is returned. If that parameter is not of type P the cast gives
    // null and the search does not go on, so a wrong type shows up as a missing parameter.
    for (KyrManifoldParameter* parameter : parameters)
      if (parameter && parameter->GetKey() == key && --nth == 0)
        return dynamic_cast<const P*>(parameter);
    return nullptr;
  }
  // The caller of GenerateParameters owns one reference to each parameter and gives it back here.
  // The list is emptied afterwards so that it keeps no pointers to parameters that may be gone.
  static void ReleaseAll(KyrListPtrKyrManifoldParameter& parameters) {
    for (KyrManifoldParameter* parameter : parameters)
      if (parameter) parameter->Release();
    parameters.RemoveAll();
  }

  // The body's one domain of dimension 2, borrowed from the body. Link adds it by default, because
  // a reference without a domain cannot be rebuilt.
  KyrDomain* shell_ = nullptr;
  // The first domain of the body, also borrowed. It is linked in place of the shell where the
  // comparison test needs a reference that can be rebuilt as a solid.
  KyrDomain* lump_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The reference live body and the reference cell manifolds.

TEST_F(KyrPatternReferenceTest, ReferenceLiveBody_HoldsTheLinksOrNothing) {
  // This specification is never put on a group, so it can live on the stack; the ones handed to
  // Pattern cannot.
  Spec spec(3, Shift(1, 0, 0), 0);
  Link(spec, {1, 2, 2});
  KyrLiveBody* reference = spec.CreateReferenceLiveBody(false);
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(reference->GetBody(), nullptr);
  EXPECT_NE(reference->GetBody(), brep_.BodyItf()) << "a new body";
  EXPECT_EQ(reference->GetBody()->GetNbDomains(), 1);
  EXPECT_EQ(reference->GetBody()->GetDomain(1), shell_);
  EXPECT_EQ(reference->GetNbCellManifolds(), 2) << "duplicated links are removed";
  EXPECT_EQ(reference->GetNbDeclarativeManifolds(), 2);
  // Contains answers a status, not a truth value: 0 means that the object was found. The same
  // reading holds wherever Contains is compared with 0 in these tests.
  EXPECT_EQ(reference->Contains(cms_[2]), 0);
  EXPECT_EQ(reference->Contains(cms_[2]->GetDeclarativeManifold()), 0);

  // A reference that lacks a kind of object has no live body.
  struct Row {
    const char* what;
    bool shell, datums;
    std::initializer_list<int> manifolds;
  } rows[] = {{"no domain", false, true, {1}},
              {"no declarative manifold", true, false, {1}},
              {"no cell manifold", true, true, {}}};
  // Every row must give null without throwing, as a missing kind of object is an ordinary answer
  // here. In the last row the datums are missing as well, since Link adds them per cell manifold.
  for (const Row& row : rows) {
    Spec lacking(3, Shift(1, 0, 0), 0);
    Link(lacking, row.manifolds, row.shell, row.datums);
    EXPECT_EQ(lacking.CreateReferenceLiveBody(false), nullptr) << row.what;
  }

  // A pattern of patterns: a link to a pattern group gives the inner pattern's reference.
  auto* inner = new Spec(2, Shift(0, 1, 0), 0);
  Link(*inner, {3});
  KyrCellManifoldGroup* innerGroup = Pattern(inner, 3, {3});
  // The outer specification gets no links of its own. Its one cell manifold, 3, can therefore come
  // only from the specification of the inner group, reached through SetReferencePatternOfPattern.
  Spec outer(2, Shift(0, 0, 1), 0);
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(innerGroup);
  outer.SetReferencePatternOfPattern(groups);
  KyrLiveBody* ofInner = outer.CreateReferenceLiveBody(false);
  ASSERT_NE(ofInner, nullptr);
  EXPECT_EQ(ofInner->GetNbCellManifolds(), 1);
  EXPECT_EQ(ofInner->Contains(cms_[3]), 0);
}

// A group specification of another kind than a thread's.
class KyrPlainGroupSpec : public KyrGroupSpecParams {
 public:
  KyrManifoldAttribute* BuildImageAttribute(KyrCellManifoldsManager*,
                                            const KyrMathTransformation&,
                                            const KyrListPtrKyrCellManifold&,
                                            const KyrMathTransformation*) override {
    return nullptr;
  }
  long UpdateSpecificParameters() override { return 0; }
};

// A linked group whose specification is no thread's is not part of the reference.
TEST_F(KyrPatternReferenceTest, ReferenceLiveBody_LeavesOutGroupsOfOtherSpecifications) {
  // The group is placed in the thread layer on purpose: the layer alone must not make it part of
  // the reference, the kind of its specification decides. Its leaf is cell manifold 2, which is
  // not linked directly, so a count of 1 below shows that the group did not bring its content in
  // either.
  KyrListPtrKyrCellManifold leaves = Cms({2});
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer());
  ASSERT_NE(group, nullptr);
  group->SetManifoldAttribute(new KyrPlainGroupSpec);
  group->GetManifoldAttribute()->Release();
  Spec spec(3, Shift(1, 0, 0), 0);
  // Shell, cell manifold 1 and its datum make a complete reference. A null result could then only
  // come from the extra group, which has to be left out without spoiling the rest.
  Link(spec, {1});
  KyrListPtrKyrIOrxObject links;
  links.Append(group);
  spec.AddLinks(links);
  ForgetOwedMembersMet();
  KyrLiveBody* reference = spec.CreateReferenceLiveBody(false);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->GetNbCellManifolds(), 1);
  KyrListPtrKyrCellManifoldGroup groups;
  reference->GetAllCellManifoldGroups(groups);
  EXPECT_EQ(groups.Size(), 0);
}

// A clone links the manager's images of the linked objects and keeps the rest of the pattern.
TEST_F(KyrPatternReferenceTest, Clone_LinksTheImagesOfTheReference) {
  // Building type 3, instance 2 switched off and explicit type 6 are values that a freshly made
  // specification would not show by chance, so each check after the clone proves that the value
  // was carried over.
  Spec spec(3, Shift(1, 0, 0), 3);
  spec.AddInactivatedInstance(2);
  spec.SetExplicitType(6);
  Link(spec, {1, 2});
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, nullptr);
  KyrManifoldAttribute* made = spec.Clone(manager);
  ASSERT_NE(made, nullptr);
  Spec* clone = made->GetAsPatternManifoldSpecificationAttribute();
  ASSERT_NE(clone, nullptr);
  KyrListPtrKyrIOrxObject before, after;
  spec.GetLinksOrx(before, nullptr, nullptr);
  clone->GetLinksOrx(after, nullptr, nullptr);
  ASSERT_EQ(after.Size(), before.Size());
  // The two lists are compared position by position, so the clone must also keep the order of the
  // links. An image must differ from its source and be the very object that the manager recorded
  // for it; a second copy made on the side would fail the second check.
  for (int i = 1; i <= before.Size(); ++i) {
    EXPECT_NE(after[i], before[i]) << i;
    EXPECT_EQ(after[i], manager.ReadImage(before[i])) << i;
  }
  // AddInactivatedInstance records -1. The statuses used throughout are 1 for active, which is
  // also the answer for an instance with nothing recorded, 0 for switched off on request and -1
  // for switched off automatically.
  EXPECT_EQ(clone->GetActivationStatus(2), -1);
  int explicitType = 0;
  clone->GetExplicitType(explicitType);
  EXPECT_EQ(explicitType, 6);
  EXPECT_EQ(clone->GetBuildingType(), 3);
  // `clone` is the same object seen through its own type, so there is one reference to give back,
  // not two.
  made->Release();
}

// Exercises the constructor that takes parallel lists: indices go with statuses and secondary
// numbers go with secondary transformations, matched by position. Here index 0 gets status 0,
// index 2 has no partner and falls back to -1, and instance 1 is not listed and so stays active
// with 1.
TEST_F(KyrPatternReferenceTest, Construction_FromListsOfActivationsSecondariesAndLinks) {
  KyrListValShort indices, statuses, numbers;
  indices.Append(0);
  indices.Append(2);
  statuses.Append(0);  // the second index has no status: -1
  numbers.Append(2);
  KyrMathTransformation lifted = Shift(0, 0, 2);
  KyrListPtrOf<KyrMathTransformation> secondary;
  secondary.Append(&lifted);
  KyrListPtrKyrIOrxObject links;
  links.Append(nullptr);
  links.Append(cms_[1]);
  Spec spec(3, Shift(1, 0, 0), &indices, &statuses, &numbers, &secondary, links, 2);
  EXPECT_EQ(spec.GetActivationStatus(0), 0);
  EXPECT_EQ(spec.GetActivationStatus(2), -1);
  EXPECT_EQ(spec.GetActivationStatus(1), 1);
  // The caller's transformation is changed after construction. Reading back the old (0, 0, 2)
  // shows that the specification does not keep the caller's pointer, so the list and its contents
  // may go away once the constructor returns.
  lifted = Shift(9, 9, 9);
  KyrMathTransformation read;
  ASSERT_EQ(spec.GetSecondaryTransfo(2, read), 0);
  EXPECT_EQ(read, Shift(0, 0, 2)) << "a copy";
  EXPECT_EQ(spec.GetBuildingType(), 2);
  KyrListPtrKyrIOrxObject linked;
  spec.GetLinksOrx(linked, nullptr, nullptr);
  ASSERT_EQ(linked.Size(), 1) << "null objects are not linked";
  EXPECT_EQ(linked[1], cms_[1]);
  // The secondary list now has two entries against one number, and the second entry is null.
  // Construction from such lists must throw instead of giving a specification with part of the
  // data.
  secondary.Append(nullptr);
  EXPECT_ANY_THROW(Spec(3, Shift(1, 0, 0), nullptr, nullptr, &numbers, &secondary, links, 0));
}

// Here the outer specification has links of its own as well, so the result must merge two levels:
// cell manifold 2 from the outer links and cell manifold 3 from the inner pattern. Both levels
// link the same shell, which must not appear twice in the merged body.
TEST_F(KyrPatternReferenceTest, PatternOfPatterns_ElementsOfEveryLevelInOneLiveBody) {
  auto* inner = new Spec(2, Shift(0, 1, 0), 0);
  Link(*inner, {3});
  KyrCellManifoldGroup* innerGroup = Pattern(inner, 3, {3});
  Spec outer(2, Shift(0, 0, 1), 0);
  Link(outer, {2});
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(innerGroup);
  outer.SetReferencePatternOfPattern(groups);
  KyrLiveBody* both = nullptr;
  EXPECT_EQ(outer.GetPatternOfPatternReferences(both), 0);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->GetNbCellManifolds(), 2);
  EXPECT_EQ(both->Contains(cms_[2]), 0);
  EXPECT_EQ(both->Contains(cms_[3]), 0);
  EXPECT_EQ(both->GetBody()->GetNbDomains(), 1) << "the shared shell once";
  // Without the shell the outer level has no complete reference, and the call fails even though
  // the cell manifold and datum are there. `both` still points to the body from the first call, so
  // the null check also proves that a failing call resets its output.
  Spec lacking(2, Shift(0, 0, 1), 0);
  Link(lacking, {2}, false);
  EXPECT_EQ(lacking.GetPatternOfPatternReferences(both), kNavigatorFailure);
  EXPECT_EQ(both, nullptr);
}

TEST_F(KyrPatternReferenceTest, ReferenceCellManifolds_ByDimensionOfTheDomains) {
  // An edge cell manifold beside the face cell manifolds: the domains (one shell, of
  // dimension 2) keep the faces only for GetReferenceCellManifolds.
  KyrListPtrKyrCell edges;
  brep_.BodyItf()->GetAllCells(edges, 1);
  ASSERT_GT(edges.Size(), 0);
  KyrListPtrKyrCell oneEdge;
  oneEdge.Append(edges[1]);
  KyrCellManifold* edgeCM = live_->CreateCellManifold(oneEdge);
  ASSERT_NE(edgeCM, nullptr);
  Spec spec(2, Shift(1, 0, 0), 0);
  // Datums are left out because these queries read the linked cell manifolds directly and build no
  // live body, which would need them.
  Link(spec, {1, 3}, true, false);
  KyrListPtrKyrIOrxObject more;
  more.Append(edgeCM);
  spec.AddLinks(more);
  KyrListPtrKyrCellManifold faces, all, onEdges;
  // Three views of the same links: two faces and one edge. The first view follows the dimension of
  // the linked domains, the second takes everything and the third takes edges, hence 2, 3 and 1.
  // Locate gives a position counted from 1, so 0 means that the object is absent.
  EXPECT_EQ(spec.GetReferenceCellManifolds(faces), 0);
  EXPECT_EQ(spec.GetAllReferenceCellManifolds(all), 0);
  EXPECT_EQ(spec.GetReferenceEdgeManifolds(onEdges), 0);
  EXPECT_EQ(faces.Size(), 2);
  EXPECT_EQ(faces.Locate(edgeCM), 0);
  EXPECT_EQ(all.Size(), 3);
  ASSERT_EQ(onEdges.Size(), 1);
  EXPECT_EQ(onEdges[1], edgeCM);
  // Without domain every linked cell manifold is a reference.
  Spec bare(2, Shift(1, 0, 0), 0);
  bare.AddLinks(more);
  // `faces` still holds the two entries of the earlier query. A size of 1 therefore shows both
  // that the edge is accepted when no domain sets a dimension, and that the query replaces the
  // content of its output list instead of adding to it.
  bare.GetReferenceCellManifolds(faces);
  EXPECT_EQ(faces.Size(), 1);
}

TEST_F(KyrPatternReferenceTest, UpdateReference_FollowsTheJournalIntoNewLinks) {
  Spec spec(2, Shift(1, 0, 0), 0);
  Link(spec, {1, 2});
  // An edge's cell manifold modified elsewhere in the body, cm1 subdivided into cm3 and cm4,
  // cm2 deleted, cm0 created.
  KyrListPtrKyrCell edges;
  brep_.BodyItf()->GetAllCells(edges, 1);
  KyrListPtrKyrCell oneEdge;
  oneEdge.Append(edges[1]);
  KyrCellManifold* elsewhere = live_->CreateCellManifold(oneEdge);
  ASSERT_NE(elsewhere, nullptr);
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject firsts, lasts, gone, none, other;
  other.Append(elsewhere);
  // This entry concerns a cell manifold that is not linked. It sits in the journal to prove that
  // the update takes up images of its own references and does not collect whatever else was
  // modified.
  journal.Report(23, other, other);
  firsts.Append(cms_[1]);
  lasts.Append(cms_[3]);
  lasts.Append(cms_[4]);
  journal.Report(24, firsts, lasts);
  gone.Append(cms_[2]);
  journal.ReportDeletion(gone);
  journal.ReportCreation(none, cms_[0]);
  EXPECT_EQ(spec.UpdateReference(&journal, brep_.BodyItf()), 0) << "the body has one shell";
  KyrListPtrKyrCellManifold references;
  spec.GetAllReferenceCellManifolds(references);
  // Traced: the links start as {1, 2}; 1 is replaced by 3 and 4, which gives {3, 4, 2}; the
  // deletion of 2 leaves {3, 4}; the created 0 joins even though it has no parent in the journal.
  // That makes three.
  ASSERT_EQ(references.Size(), 3) << "the edge's cell manifold is no reference";
  EXPECT_NE(references.Locate(cms_[3]), 0);
  EXPECT_NE(references.Locate(cms_[4]), 0);
  EXPECT_NE(references.Locate(cms_[0]), 0);
  // Each with its declarative manifold, and the shell: the reference body can be rebuilt.
  KyrLiveBody* rebuilt = spec.CreateReferenceLiveBody(false);
  ASSERT_NE(rebuilt, nullptr);
  // The journal above names cell manifolds and no datum. The three datums must then be found from
  // the new cell manifolds during the update; without them the reference body could not be built
  // at all.
  EXPECT_EQ(rebuilt->GetNbDeclarativeManifolds(), 3);
  EXPECT_EQ(rebuilt->GetBody()->GetDomain(1), shell_);
  // A missing journal or body is a caller's error and throws, unlike an incomplete reference,
  // which is answered by a null body or a failing status.
  EXPECT_ANY_THROW(spec.UpdateReference(nullptr, brep_.BodyItf()));
  EXPECT_ANY_THROW(spec.UpdateReference(&journal, nullptr));
}

// The reference attributes of the pattern's reference groups follow the images of their
// reference cell manifold of its dimension; the links follow too.
TEST_F(KyrPatternReferenceTest, UpdateReference_TheReferenceGroupsFollowTheirImage) {
  // Two things must be kept in step: the links of the specification and the attributes of the
  // reference groups in the tree. This test uses the overload that is given the pattern group and
  // so updates both. The two groups start with attributes naming cell manifold 3.
  auto* spec = new Spec(2, Shift(1, 0, 0), 0);
  Link(*spec, {3});
  KyrCellManifoldGroup* pattern = Pattern(spec, 3, {3, 4});
  KyrListPtrKyrCell edges;
  brep_.BodyItf()->GetAllCells(edges, 1);
  KyrListPtrKyrCell oneEdge;
  oneEdge.Append(edges[1]);
  KyrCellManifold* edgeCM = live_->CreateCellManifold(oneEdge);
  KyrListPtrKyrCellManifold edgeRepresentation;
  edgeRepresentation.Append(edgeCM);
  // With a datum of its own the edge cell manifold is as complete as the faces, so its dimension
  // is the one thing that can rule it out as the new reference.
  live_->CreateDatumManifold()->Init(edgeRepresentation);
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(cms_[3]);
  // The unsuitable image is listed first. Code that simply took the first image would choose the
  // edge and fail below, whereas a choice by dimension leaves cell manifold 1 as the one candidate
  // and no follower has to decide.
  lasts.Append(edgeCM);  // of another dimension: no candidate
  lasts.Append(cms_[1]);
  journal.Report(23, firsts, lasts);
  const KyrListPtrOf<KyrGMLivePatternFollower> none;
  EXPECT_EQ(spec->UpdateReference(pattern, &journal, brep_.BodyItf(), nullptr, configuration_,
                                  none, nullptr),
            0);
  KyrListPtrKyrCellManifoldGroup references;
  KyrGMLivePatternUtilities::GetReferenceGroupes(pattern, references);
  ASSERT_EQ(references.Size(), 2);
  // Both groups stood for the same old reference, so they must end up sharing one new attribute
  // object. Comparing pointers checks this, which comparing the referenced cell manifolds would
  // not.
  KyrManifoldAttribute* shared = references[1]->GetManifoldAttribute();
  for (KyrCellManifoldGroup* group : references) {
    auto* attribute =
        dynamic_cast<KyrPatternReferenceManifoldAttribute*>(group->GetManifoldAttribute());
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->GetReferenceCellManifold(), cms_[1]);
    EXPECT_EQ(attribute, shared) << "one new attribute per new reference";
  }
  KyrListPtrKyrCellManifold linked;
  spec->GetAllReferenceCellManifolds(linked);
  // The links are less strict than the groups: the edge and cell manifold 1 are both taken, while
  // the groups accept just the image of the reference's own dimension.
  ASSERT_EQ(linked.Size(), 2) << "the links take every image";
  EXPECT_NE(linked.Locate(cms_[1]), 0);
  EXPECT_ANY_THROW(spec->UpdateReference(pattern, &journal, brep_.BodyItf(), nullptr, nullptr,
                                         none, nullptr));
}

// Several images of the reference: the pattern followers decide, the first image when none
// does; a null follower is refused.
TEST_F(KyrPatternReferenceTest, UpdateReference_SeveralImagesWithoutDecidingFollower) {
  auto* spec = new Spec(2, Shift(1, 0, 0), 0);
  Link(*spec, {3});
  KyrCellManifoldGroup* pattern = Pattern(spec, 3, {3, 4});
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(cms_[3]);
  // Both images are faces, so the dimension leaves two candidates. Cell manifold 2 is put before
  // cell manifold 1, against the order of their indices, so that the result shows the journal's
  // order decides and not the numbering.
  lasts.Append(cms_[2]);
  lasts.Append(cms_[1]);
  journal.Report(24, firsts, lasts);
  KyrListPtrOf<KyrGMLivePatternFollower> followers;
  // A list holding a null entry differs from an empty list. The null entry must throw, while the
  // empty list, tried after RemoveAll, leads to the first image.
  followers.Append(nullptr);
  ForgetOwedMembersMet();
  EXPECT_ANY_THROW(spec->UpdateReference(pattern, &journal, brep_.BodyItf(), nullptr,
                                         configuration_, followers, nullptr));
  EXPECT_TRUE(NoOwedMemberMet()) << "refused, not owed";
  followers.RemoveAll();
  EXPECT_EQ(spec->UpdateReference(pattern, &journal, brep_.BodyItf(), nullptr, configuration_,
                                  followers, nullptr),
            0);
  KyrListPtrKyrCellManifoldGroup references;
  KyrGMLivePatternUtilities::GetReferenceGroupes(pattern, references);
  ASSERT_EQ(references.Size(), 2);
  auto* attribute =
      dynamic_cast<KyrPatternReferenceManifoldAttribute*>(references[1]->GetManifoldAttribute());
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(attribute->GetReferenceCellManifold(), cms_[2]) << "the first image";
}

// A move of the reference: its live body duplicated moved, the reference groups and the links
// on the moved copies. The reference is an open shell of its own body (a free domain).
TEST_F(KyrPatternReferenceTest, UpdateReference_ByATransformationMovesTheReference) {
  // The helpers of the fixture work on the cube's live body and its shell, so this test makes its
  // own body, live body, links and three levels of groups by hand. The tree has the same shape as
  // the one from Pattern, with a single instance numbered 0.
  KyrTestBrep open(factory_);
  KyrVqShell* shell = open.MakeOpenShell();
  ASSERT_NE(shell, nullptr);
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(open.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell face;
  face.Append(dynamic_cast<KyrCell*>(open.Faces()[4]->GetInterface()));  // x = 0
  KyrCellManifold* reference = live->CreateCellManifold(face);
  KyrListPtrKyrCellManifold one;
  one.Append(reference);
  live->CreateDatumManifold()->Init(one);
  auto* spec = new Spec(2, Shift(1, 0, 0), 0);
  // The same three kinds of object that Link would add: a domain, a cell manifold and its datum.
  // The move duplicates the reference's live body, so a reference lacking one of them would leave
  // nothing to duplicate.
  KyrListPtrKyrIOrxObject links;
  links.Append(dynamic_cast<KyrIOrxObject*>(shell->GetInterface()));
  links.Append(reference);
  links.Append(reference->GetDeclarativeManifold());
  spec->AddLinks(links);
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  KyrCellManifoldGroup* image = live->CreateCellManifoldGroup(one, layer);
  image->SetManifoldAttribute(new KyrPatternReferenceManifoldAttribute(reference));
  image->GetManifoldAttribute()->Release();
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(image);
  KyrCellManifoldGroup* instance = live->CreateCellManifoldGroup(none, sons, layer);
  instance->SetManifoldAttribute(new KyrPatternManifoldAttribute(0));
  instance->GetManifoldAttribute()->Release();
  KyrListPtrKyrCellManifoldGroup instances;
  instances.Append(instance);
  KyrCellManifoldGroup* pattern = live->CreateCellManifoldGroup(none, instances, layer);
  pattern->SetManifoldAttribute(spec);
  spec->Release();

  // This overload takes a transformation instead of a journal: nothing in the body has changed
  // beforehand, and the call itself makes the moved copies. The specification is reachable through
  // `spec` because `pattern` still holds it after the release above.
  EXPECT_EQ(spec->UpdateReference(Shift(0, 0, 5), pattern, nullptr, configuration_, nullptr), 0);
  KyrListPtrKyrCellManifold linked;
  spec->GetReferenceCellManifolds(linked);
  ASSERT_EQ(linked.Size(), 1);
  KyrCellManifold* moved = linked[1];
  EXPECT_NE(moved, reference);
  ASSERT_NE(moved->GetDeclarativeManifold(), nullptr);
  // The attribute is read again from the group rather than through an older pointer, since the
  // update may have put a new attribute in its place. The group and the link must name the same
  // moved copy.
  EXPECT_EQ(dynamic_cast<KyrPatternReferenceManifoldAttribute*>(image->GetManifoldAttribute())
                ->GetReferenceCellManifold(),
            moved);
  // The moved face lies five above the reference face.
  KyrListPtrKyrCell cells;
  moved->GetCells(cells);
  ASSERT_EQ(cells.Size(), 1);
  KyrListPtrKyrCell vertices;
  KyrOrxTopologyImpl::GetImplementVqTopology(cells[1])->GetAllCells(vertices, 0);
  ASSERT_EQ(vertices.Size(), 4);
  // The reference face spans z from 0 to 1, so the moved vertices must lie between 5 and 6. A
  // distance of at most 0.5 from the middle value 0.5, after taking off 5, says exactly that: z =
  // 5 and z = 6 both pass at the limit, while an unmoved vertex at z = 1 gives -4 and fails.
  for (KyrCell* vertex : vertices)
    EXPECT_NEAR(dynamic_cast<KyrVertex*>(vertex)->GetPoint()->GetMathPoint().GetZ() - 5.0, 0.5,
                0.5 + 1e-12);
  EXPECT_ANY_THROW(spec->UpdateReference(Shift(0, 0, 5), pattern, nullptr, nullptr, nullptr));
}

// A bridge whose first operator refuses and whose alternate one removes the faces by giving
// `result` and reporting the deletion of `removed`.
class AlternateRemoval : public KyrDeclarativeOperatorsBridge {
 public:
  AlternateRemoval(KyrBody* result, KyrCellManifold* removed) : result_(result), removed_(removed) {}
  long RemoveReferenceFaces(KyrBody*, const KyrListPtrKyrFace& faces, KyrBody*& result,
                            KyrOrxJournalList*) override {
    // The trail of calls records the order as well as the number of calls: "first " followed by
    // "alternate" can only come from the first operator being tried and then the other one, once
    // each.
    calls_ += "first ";
    asked_ = faces.Size();
    result = nullptr;
    return static_cast<long>(0x80004005);
  }
  long RemoveReferenceFacesAlternate(KyrBody*, const KyrListPtrKyrFace&, KyrBody*& result,
                                     KyrOrxJournalList* journal) override {
    calls_ += "alternate";
    KyrListPtrKyrIOrxObject deleted;
    // Just one cell manifold is reported as deleted, whatever faces were asked for. The caller can
    // thus tell whether the links follow the journal or the request.
    deleted.Append(removed_);
    journal->ReportDeletion(deleted);
    result = result_;
    return 0;
  }
  // Both fields are read by the test after the call: the trail of operators and the number of
  // faces handed to the first one.
  std::string calls_;
  int asked_ = 0;

  long AddToPatternInstance(KyrBody*, KyrCellManifoldGroup*, const KyrListPtrKyrCellManifold&,
                            KyrOrxJournalList*) override {
    return 0x80004005L;
  }
  long AppendNewInstanceGroups(KyrBody*, const KyrListPtrKyrCellManifoldGroup&,
                               const KyrListPtrKyrCellManifoldGroup&,
                               KyrListPtrKyrCellManifoldGroup&) override {
    return 0x80004005L;
  }

 private:
  // The body given back as the result and the cell manifold reported deleted. Both are borrowed
  // from the test and outlive the bridge; nothing here releases them.
  KyrBody* result_;
  KyrCellManifold* removed_;
};

TEST_F(KyrPatternReferenceTest, DeleteReferences_ThroughTheBridgeOrNothing) {
  Spec spec(2, Shift(1, 0, 0), 0);
  Link(spec, {0, 2});
  // The journal is purely an output: the call makes one, and the test deletes it before passing
  // the pointer to the next call. Even a call that changes nothing gives a journal, an empty one,
  // so the caller always has something to delete after a successful call.
  KyrOrxJournalList* journal = nullptr;
  EXPECT_EQ(spec.DeleteRefCM(Cms({2}), nullptr, configuration_, journal), 0);
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->GetNumberOfChildren(), 0) << "without bridge nothing changes";
  delete journal;
  KyrListPtrKyrCellManifold references;
  spec.GetReferenceCellManifolds(references);
  EXPECT_EQ(references.Size(), 2);

  AlternateRemoval bridge(brep_.BodyItf(), cms_[2]);
  EXPECT_EQ(spec.DeleteRefCM(Cms({0, 2}), &bridge, configuration_, journal), 0);
  EXPECT_EQ(bridge.calls_, "first alternate");
  // Cell manifold 0 lies on two faces, z = 0 and z = 1, and cell manifold 2 on one, y = 1. The
  // bridge is therefore asked for three faces although two cell manifolds were named.
  EXPECT_EQ(bridge.asked_, 3) << "the faces of the cell manifolds";
  ASSERT_NE(journal, nullptr);
  EXPECT_TRUE(journal->IsDeleted(cms_[2])) << "the bridge's history is kept";
  delete journal;
  spec.GetReferenceCellManifolds(references);
  // Removal of 0 and 2 was requested, but the bridge reported 2 alone as deleted, so 0 stays
  // linked. The links follow what the journal says happened, not what was asked for.
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(references[1], cms_[0]);
  EXPECT_ANY_THROW(spec.DeleteRefCM(Cms({0}), nullptr, nullptr, journal));

  // Removing no thread group with a configuration made for the call: the links are rebuilt on
  // the reference body.
  EXPECT_EQ(spec.DeleteRefCMG(KyrListPtrKyrCellManifoldGroup(), nullptr, journal), 0);
  ASSERT_NE(journal, nullptr);
  delete journal;
  spec.GetReferenceCellManifolds(references);
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(references[1], cms_[0]);
}

// A bridge whose two operators both refuse.
class RefusingRemoval : public KyrDeclarativeOperatorsBridge {
 public:
  // The journal is written to before refusing, on purpose. This gives the caller a piece of
  // history from a failed attempt, which must not reach the final journal.
  long RemoveReferenceFaces(KyrBody*, const KyrListPtrKyrFace&, KyrBody*& result,
                            KyrOrxJournalList* journal) override {
    ++calls_;
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(dropped_);
    journal->ReportDeletion(deleted);
    result = nullptr;
    return static_cast<long>(0x80004005);
  }
  long RemoveReferenceFacesAlternate(KyrBody*, const KyrListPtrKyrFace&, KyrBody*& result,
                                     KyrOrxJournalList*) override {
    ++calls_;
    result = nullptr;
    return static_cast<long>(0x80004005);
  }
  // Counts both operators together, so 2 after one removal means that the alternate was tried as
  // well. It is never reset and goes on counting if the bridge is used for a second removal.
  int calls_ = 0;
  // What the refusing operator claims to have deleted. The test sets it to a cell manifold that is
  // to be kept, so a leftover entry would be noticed.
  KyrIOrxObject* dropped_ = nullptr;
  long AddToPatternInstance(KyrBody*, KyrCellManifoldGroup*, const KyrListPtrKyrCellManifold&,
                            KyrOrxJournalList*) override {
    return 0x80004005L;
  }
  long AppendNewInstanceGroups(KyrBody*, const KyrListPtrKyrCellManifoldGroup&,
                               const KyrListPtrKyrCellManifoldGroup&,
                               KyrListPtrKyrCellManifoldGroup&) override {
    return 0x80004005L;
  }
};

// When the bridge refuses, the reference is rebuilt without the removed faces: a new live body
// on the kept faces of the reference shell keeps their cell manifolds, the removed ones are
// reported deleted, the new border cells get cell manifolds of their own (reported created),
// the bridge's history is dropped, and the links follow the new body.
TEST_F(KyrPatternReferenceTest, DeleteReferences_RebuiltWhenTheBridgeRefuses) {
  Spec spec(2, Shift(1, 0, 0), 0);
  Link(spec, {0, 2});
  RefusingRemoval bridge;
  bridge.dropped_ = cms_[2];
  KyrOrxJournalList* journal = nullptr;
  ForgetOwedMembersMet();
  // Cell manifold 0 with its two faces is removed and cell manifold 2 with one face stays. The
  // bridge falsely reports 2 as deleted, so if its history were used, the links would lose the one
  // reference that has to survive.
  EXPECT_EQ(spec.DeleteRefCM(Cms({0}), &bridge, configuration_, journal), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(bridge.calls_, 2);
  ASSERT_NE(journal, nullptr);
  EXPECT_TRUE(journal->IsDeleted(cms_[0]));
  EXPECT_FALSE(journal->IsDeleted(cms_[2])) << "the bridge's history is dropped";
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  // Creations are counted over the collected items, skipping null entries. The count is later
  // compared with a lower bound, since cells other than the four edges may be reported as created
  // too.
  int created = 0;
  for (KyrOrxJournalItem* item : items)
    if (item && item->GetType() == KyrOrxJournal::Creation) ++created;
  KyrListPtrKyrCellManifold references;
  spec.GetReferenceCellManifolds(references);
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(references[1], cms_[2]) << "the kept face keeps its cell manifold";
  KyrLiveBody* rebuilt = spec.CreateReferenceLiveBody(false);
  ASSERT_NE(rebuilt, nullptr);
  ASSERT_NE(rebuilt->GetBody(), brep_.BodyItf());
  KyrListPtrKyrCell faces;
  rebuilt->GetBody()->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(rebuilt->GetCellManifoldFromCell(faces[1]), cms_[2]);
  KyrListPtrKyrCell edges;
  rebuilt->GetBody()->GetAllCells(edges, 1);
  // One square face alone has four border edges. They no longer have a neighbouring face in the
  // rebuilt body, which is why each needs a cell manifold and a datum of its own there.
  EXPECT_EQ(edges.Size(), 4);
  EXPECT_GE(created, 4) << "the free edges of the kept face are new for the rebuilt body";
  for (KyrCell* edge : edges) {
    KyrCellManifold* own = rebuilt->GetCellManifoldFromCell(edge);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->GetDeclarativeManifold(), nullptr);
  }
  delete journal;

  // Kept faces apart (the two opposite faces of cell manifold 0): the rebuilt body has two
  // shells, which the links refuse; the status says so.
  Spec apart(2, Shift(1, 0, 0), 0);
  Link(apart, {0, 2});
  EXPECT_EQ(apart.DeleteRefCM(Cms({2}), &bridge, configuration_, journal),
            static_cast<long>(0x80004005));
  // The call fails but has already made its journal, with the removal in it. Callers must
  // therefore delete the journal after a failing status as well.
  ASSERT_NE(journal, nullptr);
  EXPECT_TRUE(journal->IsDeleted(cms_[2]));
  delete journal;
}

// ---------------------------------------------------------------------------------------------
// Rotation data, moves and comparison.

TEST_F(KyrPatternReferenceTest, RotationData_AxisAngleOrFailure) {
  // The half turn is the delicate row: at an angle of pi the sine is 0, so the axis cannot be read
  // from the antisymmetric part of the matrix as for other angles. A translation and the identity
  // have no axis and must give the failure status.
  struct Row {
    KyrMathTransformation unitary;
    long status;
    KyrMathPoint axisPoint;
    double angle;
  } rows[] = {
      {Turn(0.7, KyrMathPoint(2, 1, 0)), 0, KyrMathPoint(2, 1, 0), 0.7},
      {Turn(kPi, KyrMathPoint(-1, 3, 0)), 0, KyrMathPoint(-1, 3, 0), kPi},
      {Shift(1, 0, 0), kNavigatorFailure, KyrMathPoint(), 0},
      {KyrMathTransformation(), kNavigatorFailure, KyrMathPoint(), 0},
  };
  int i = 0;
  for (const Row& row : rows) {
    Spec spec(3, row.unitary, 0);
    KyrMathVector origin, direction;
    double angle = -1;
    EXPECT_EQ(spec.GetRotationData(origin, direction, angle), row.status) << i;
    if (row.status == 0) {
      EXPECT_NEAR(angle, row.angle, 1e-9) << i;
      // The axis direction is accepted as +z or -z, so the absolute value is compared with 1. The
      // origin on the axis is equally free along z, and for that reason the expected point below
      // borrows its z from the result.
      EXPECT_NEAR(std::fabs(direction.GetZ()), 1.0, 1e-12) << i;
      // The given point lies on the axis: the rotation keeps it.
      const KyrMathPoint on(origin.GetX(), origin.GetY(), origin.GetZ());
      EXPECT_LT(Distance(on, KyrMathPoint(row.axisPoint.GetX(), row.axisPoint.GetY(), on.GetZ())),
                1e-9)
          << i;
      // Independent check of the axis: points on it are the fixed points of the rotation. For the
      // first row, turning any point with x = 2 and y = 1 about that axis must leave it where it
      // is.
      EXPECT_LT(Distance(row.unitary * on, on), 1e-9) << i;
    }
    ++i;
  }
  Spec rotation(4, Turn(0.5, KyrMathPoint(1, 0, 0)), 0);
  KyrOrxOutput out;
  rotation.Dump(out);
  EXPECT_NE(out.GetText().find(" Type = Rotation, Angle = 0.5, Axis = {P = 1 "), std::string::npos)
      << out.GetText();
  EXPECT_NE(out.GetText().find(", Dir = 0 0 1}"), std::string::npos) << out.GetText();
}

// A move of the patterned body moves the pattern: the step still takes each moved instance onto
// the next moved one, and the secondary transformations follow.
TEST_F(KyrPatternReferenceTest, Move3D_TheStepFollowsTheMovedInstances) {
  const KyrMathTransformation moves[] = {
      Shift(5, 0, 0),
      KyrMathTransformation::Rotation(KyrMathPoint(1, 2, 3), KyrMathDirection(1, 0, 0), 0.4),
      KyrMathTransformation(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0), KyrMathVector(0, 0, 2),
                            KyrMathVector(1, 1, 1)),
  };
  const KyrMathTransformation unitaries[] = {Turn(0.3, KyrMathPoint(1, 1, 0)), Shift(0, 2, 0)};
  // The point is off both the axis through (1, 1) and the coordinate planes. A point on the axis
  // would be kept by the rotation, and a wrong step could then pass unnoticed.
  const KyrMathPoint p(0.2, 0.7, 1.5);
  int i = 0;
  for (const KyrMathTransformation& move : moves) {
    for (const KyrMathTransformation& unitary : unitaries) {
      Spec spec(3, unitary, 0);
      spec.SetSecondaryTransfo(2, Shift(0, 0, 1));
      KyrTransfoManager manager(move, nullptr, KyrTransfoManager::kMoveType, nullptr);
      spec.Move3D(manager);
      KyrMathTransformation moved, secondary;
      spec.GetUnitaryTransformation(moved);
      // Moving a point and then stepping must equal stepping and then moving. With the scaling
      // move and the step (0, 2, 0): p goes to (1.4, 2.4, 4), while the stepped point (0.2, 2.7,
      // 1.5) goes to (1.4, 6.4, 4). The moved step must be (0, 4, 0), so a scaling also changes
      // its length.
      EXPECT_LT(Distance(moved * (move * p), move * (unitary * p)), 1e-9) << i;
      ASSERT_EQ(spec.GetSecondaryTransfo(2, secondary), 0);
      EXPECT_LT(Distance(secondary * (move * p), move * (Shift(0, 0, 1) * p)), 1e-9) << i;
      ++i;
    }
  }
}

TEST_F(KyrPatternReferenceTest, IsEquivalentTo_NamesTheFirstDifference) {
  // The reference: the cube's lump (a shell in use keeps its location, so that a reference of
  // a shell held by a volume cannot be rebuilt as a solid), one cell manifold and its datum.
  auto base = [&] {
    auto spec = std::make_unique<Spec>(3, Shift(1, 0, 0), 0);
    Link(*spec, {1}, false);
    KyrListPtrKyrIOrxObject lump;
    lump.Append(lump_);
    spec->AddLinks(lump);
    return spec;
  };
  // Every row changes one property and leaves the others alone, so the message names that
  // property. The first row changes nothing and guards against a comparison that always reports a
  // difference.
  struct Row {
    const char* reason;  // null: equivalent
    std::function<void(Spec&)> change;
  } rows[] = {
      {nullptr, [](Spec&) {}},
      {"not the same number of instances.", [](Spec& s) { s.SetNumberOfInstances(4); }},
      {"not the same unitary transformation.",
       [](Spec& s) {
         // Scaled by 2 about the origin: the step becomes (2, 0, 0).
         KyrTransfoManager scaling(
             KyrMathTransformation(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                   KyrMathVector(0, 0, 2), KyrMathVector()),
             nullptr, KyrTransfoManager::kMoveType, nullptr);
         s.Move3D(scaling);
       }},
      {"not the same inactivated instances.", [](Spec& s) { s.AddInactivatedInstance(1); }},
      {"not the same number of secondary transformations.",
       [](Spec& s) { s.SetSecondaryTransfo(1, Shift(0, 0, 1)); }},
  };
  KyrOrxOutput::RedirectStandardToStrings(true);
  for (const Row& row : rows) {
    std::unique_ptr<Spec> mine = base(), theirs = base();
    row.change(*theirs);
    // Redirecting again before each comparison starts with an empty text. The exact match of a
    // message further down depends on this, as the rows before it have already written theirs.
    KyrOrxOutput::RedirectStandardToStrings(true);
    // Each side compares what it holds: the change is on the other side, and on this one.
    const bool forward = mine->IsEquivalentTo(*theirs, nullptr);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    if (!row.reason) {
      EXPECT_TRUE(forward);
      EXPECT_EQ(text, "");
      continue;
    }
    KyrOrxOutput::RedirectStandardToStrings(true);
    const bool backward = theirs->IsEquivalentTo(*mine, nullptr);
    const std::string back = KyrOrxOutput::GetOut().GetText();
    // It is enough that one direction sees the difference, because a comparison may look at what
    // its own side holds. A switched-off instance, for example, is recorded on one side only. The
    // reason must then appear in at least one of the two texts.
    EXPECT_FALSE(forward && backward) << row.reason;
    EXPECT_TRUE(text.find(row.reason) != std::string::npos ||
                back.find(row.reason) != std::string::npos)
        << row.reason << " / " << text << " / " << back;
    // rfind with start position 0 tests for a prefix. Joining both texts makes this work when just
    // one direction wrote something: the first message found must begin with the fixed words.
    EXPECT_TRUE((text + back).rfind("Pattern mismatch : ", 0) == 0) << text << back;
  }
  // Another kind of attribute, and references that differ in vertices.
  KyrOrxOutput::RedirectStandardToStrings(true);
  std::unique_ptr<Spec> mine = base();
  KyrForeignFeatureAttribute foreign;
  EXPECT_FALSE(mine->IsEquivalentTo(foreign, nullptr));
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "Pattern mismatch : A Pattern is not valid\n");
  // The copy must carry the links of the original, or there would be nothing to build a reference
  // body from. It also shows that the base specification can give a reference with the argument
  // true.
  EXPECT_NE(Spec(*mine).CreateReferenceLiveBody(true), nullptr);
  // One cell manifold without a domain and a datum gives no reference body. Count, step and
  // activations equal those of the base, so the missing body is what makes the comparison fail.
  Spec noReference(3, Shift(1, 0, 0), 0);
  noReference.AddLinks([&] {
    KyrListPtrKyrIOrxObject links;
    links.Append(cms_[1]);
    return links;
  }());
  EXPECT_FALSE(mine->IsEquivalentTo(noReference, nullptr)) << "one reference body is missing";
  // The redirection is global to the process, so it is undone here; otherwise later tests would go
  // on writing into the strings.
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// ---------------------------------------------------------------------------------------------
// Parameters.

TEST_F(KyrPatternReferenceTest, Parameters_OfARotationAndOfATranslation) {
  // A pattern is complete when its active instances fill the whole circle: 3 x 120 degrees = 360
  // is complete, 3 x 60 = 180 is not, and one instance switched off breaks the first case. A
  // translation publishes the angle 0 and is never complete. The shift of 1e-7 along the axis is
  // small enough for the step to count as a rotation still.
  struct Row {
    const char* what;
    short count;
    KyrMathTransformation unitary;
    int inactivated;  // -1: none
    double angle;
    bool complete;
  } rows[] = {
      {"three thirds of a turn", 3, Turn(2 * kPi / 3), -1, 2 * kPi / 3, true},
      {"one of them switched off", 3, Turn(2 * kPi / 3), 1, 2 * kPi / 3, false},
      {"three sixths of a turn", 3, Turn(kPi / 3), -1, kPi / 3, false},
      // A rotation up to the length-test epsilon of the tolerances is a rotation.
      {"three thirds of a turn, off its axis by a tenth of the length epsilon", 3,
       Shift(0, 0, 1e-7) * Turn(2 * kPi / 3), -1, 2 * kPi / 3, true},
      {"a translation", 3, Shift(0, 1, 0), -1, 0.0, false},
  };
  KyrTopData data(configuration_);
  // Serves as the image index too, so the five rows take cell manifolds 0 to 4 one after the
  // other. The groups of earlier rows stay in the live body, and using the same image twice would
  // put it into two groups of one layer.
  int made = 0;
  for (const Row& row : rows) {
    auto* spec = new Spec(row.count, row.unitary, 0);
    if (row.inactivated >= 0) spec->AddInactivatedInstance(static_cast<short>(row.inactivated));
    spec->SetSecondaryTransfo(2, Shift(0, 0, 3));
    Link(*spec, {1});
    // One instance group per row: a cell manifold lies in one group of the pattern layer.
    KyrCellManifoldGroup* pattern = Pattern(spec, 1, {made++});
    KyrListPtrKyrManifoldParameter parameters;
    ASSERT_EQ(spec->GenerateParameters(&data, pattern, parameters), 0) << row.what;
    // 37, 12, 13, 15, 16, one 17 per instance, 14, 18, one 19 per instance, 20.
    ASSERT_EQ(parameters.Size(), 5 + row.count + 2 + row.count + 1) << row.what;
    EXPECT_EQ(parameters[1]->GetKey(), 37);
    EXPECT_EQ(parameters[5]->GetKey(), 16);
    for (KyrManifoldParameter* parameter : parameters) {
      EXPECT_EQ(parameter->GetOwner(), pattern);
      EXPECT_EQ(parameter->GetDescription(), 1);
    }
    EXPECT_EQ(Find<KyrManifoldTransfoValue>(parameters, 37)->GetValue(), row.unitary);
    EXPECT_EQ(Find<KyrManifoldIntValue>(parameters, 12)->GetValue(), row.count);
    EXPECT_NEAR(Find<KyrManifoldValue>(parameters, 15)->GetValue(), row.angle, 1e-9) << row.what;
    EXPECT_EQ(Find<KyrManifoldBooleanValue>(parameters, 18)->GetValue(), row.complete) << row.what;
    for (int number = 1; number <= row.count; ++number) {
      const auto* activation = Find<KyrManifoldPatternActivationInstanceValue>(parameters, 17, number);
      ASSERT_NE(activation, nullptr);
      // Published activation numbers start at 1 although the specification counts from 0. In the
      // row that switches off index 1, the entry numbered 2 is the one with status -1.
      EXPECT_EQ(activation->GetValue().number, number);
      EXPECT_EQ(activation->GetValue().status, number - 1 == row.inactivated ? -1 : 1)
          << "instance number " << number << " carries index " << number - 1;
      const auto* secondary = Find<KyrManifoldPatternSecondaryTransfoValue>(parameters, 19, number);
      ASSERT_NE(secondary, nullptr);
      // Secondary transformations are not shifted in this way: the one set for 2 appears in the
      // second entry. Entries without a recorded transformation hold the identity rather than
      // being left out, so there is still one per instance.
      EXPECT_EQ(secondary->GetValue().transformation,
                number == 2 ? Shift(0, 0, 3) : KyrMathTransformation());
    }
    const auto* reference = Find<KyrManifoldPatternLiveBodyValue>(parameters, 20);
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(reference->GetValue(), nullptr);
    EXPECT_EQ(reference->GetValue()->Contains(cms_[1]), 0);
    ReleaseAll(parameters);
  }
  KyrListPtrKyrManifoldParameter parameters;
  Spec loose(2, Shift(1, 0, 0), 0);
  EXPECT_ANY_THROW(loose.GenerateParameters(&data, nullptr, parameters));
}

// ---------------------------------------------------------------------------------------------
// The navigator's instances: a pattern of the face x = 0 (cell manifold 3) onto x = 1 (4).

TEST_F(KyrPatternReferenceTest, Navigator_InstanceImagesTransformationsAndOrigin) {
  auto* spec = new Spec(2, Shift(1, 0, 0), 0);
  Link(*spec, {3});
  KyrCellManifoldGroup* pattern = Pattern(spec, 3, {3, 4});
  KyrTopData data(configuration_);
  KyrCellManifoldPatternNavigator navigator(data, live_, pattern);

  KyrCellManifold* reference = nullptr;
  KyrListPtrKyrCellManifold images;
  // The first argument is the position of the reference, counted from 1, and the second is the
  // instance number, counted from 0. So (1, 1) asks for what cell manifold 3 has become in the
  // second instance, and 2 is out of range for both arguments in this pattern.
  ASSERT_EQ(navigator.GetReferenceCellManifoldImages(1, 1, reference, images), 0);
  EXPECT_EQ(reference, cms_[3]);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], cms_[4]);
  for (int outOfRange : {-2, 2})
    EXPECT_EQ(navigator.GetReferenceCellManifoldImages(1, outOfRange, reference, images),
              kNavigatorFailure)
        << outOfRange;
  EXPECT_EQ(navigator.GetReferenceCellManifoldImages(2, 0, reference, images), kNavigatorFailure);
  KyrListPtrKyrCellManifold all;
  KyrRawCollint instances;
  // This overload goes the other way, from one reference to its images in all instances. The two
  // output lists run in parallel: images[i] lies in the instance whose number is instances[i].
  EXPECT_EQ(navigator.GetReferenceCellManifoldImages(cms_[3], all, instances), 0);
  ASSERT_EQ(all.Size(), 2);
  EXPECT_EQ(instances[1], 0);
  EXPECT_EQ(instances[2], 1);
  KyrListPtrKyrCell vertices;
  EXPECT_EQ(navigator.GetInstanceCells(1, vertices, 0), 0);
  EXPECT_EQ(vertices.Size(), 4) << "each vertex of the face once";

  KyrMathTransformation t;
  EXPECT_EQ(navigator.GetInstanceTransformation(0, t), 0);
  EXPECT_TRUE(t.IsIdentity(1e-12));
  EXPECT_EQ(navigator.GetInstanceTransformation(1, t), 0);
  EXPECT_EQ(t, Shift(1, 0, 0));
  // GetTransformation(1, 0) leads from instance 1 back to instance 0, so it is a shift by (-1, 0,
  // 0). Swapping the arguments would give (2, 0, 0) for the tested point.
  EXPECT_EQ(navigator.GetTransformation(1, 0, t), 0);
  EXPECT_LT(Distance(t * KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0)), 1e-12);
  KyrMathPoint origin;
  EXPECT_EQ(navigator.GetOriginPoint(origin), 0);
  // The vertices of x = 1 are moved back by one step before they count, so they fall on those of x
  // = 0 and the centre of that face results. Without moving them back, x would come out as 0.5.
  EXPECT_LT(Distance(origin, KyrMathPoint(0, 0.5, 0.5)), 1e-12)
      << "both instances' vertices brought back onto the reference";
  EXPECT_TRUE(navigator.IsComplete(0));
  EXPECT_TRUE(navigator.IsComplete(1));
  EXPECT_FALSE(navigator.IsPatternComplete()) << "a translation never fills a circle";

  // The specification's origin point is the navigator's.
  KyrMathPoint fromSpec;
  EXPECT_EQ(spec->GetOriginPoint(pattern, fromSpec), 0);
  EXPECT_LT(Distance(fromSpec, origin), 1e-12);
  EXPECT_EQ(spec->GetOriginPoint(nullptr, fromSpec), kNavigatorFailure);

  // A switched-off instance has no image.
  spec->AddInactivatedInstance(1);
  EXPECT_EQ(navigator.GetReferenceCellManifoldImages(1, 1, reference, images), 0);
  EXPECT_EQ(images.Size(), 0);
  KyrListPtrKyrCellManifold content;
  EXPECT_EQ(navigator.GetInstanceCellManifolds(1, content), 0);
  EXPECT_EQ(content.Size(), 0);
  EXPECT_FALSE(navigator.IsActive(1));
  EXPECT_TRUE(navigator.IsActive(0));
}

TEST_F(KyrPatternReferenceTest, Navigator_SecondaryAndVariationalTransformations) {
  auto* spec = new Spec(3, Shift(1, 0, 0), 0);
  spec->SetSecondaryTransfo(2, Shift(0, 0, 4));
  Link(*spec, {3});
  KyrCellManifoldGroup* pattern = Pattern(spec, 3, {3, 4});
  KyrTopData data(configuration_);
  KyrCellManifoldPatternNavigator navigator(data, live_, pattern);
  KyrMathTransformation t;
  // Instance 2 has no group here, yet its transformation is known, because it is computed from the
  // specification alone: two steps of (1, 0, 0), then the secondary (0, 0, 4).
  EXPECT_EQ(navigator.GetInstanceTransformation(2, t), 0);
  EXPECT_EQ(t, Shift(2, 0, 4)) << "the secondary after the unitary step repeated";

  // A variational edit: a new step and a moved origin point, used in edition mode only.
  KyrVariationalPatternParameters variational(nullptr);
  KyrListPtrKyrManifoldParameter given;
  given.Append(new KyrManifoldVector(pattern, 13, KyrMathVector(3, 0, 0), 1, true, true));
  auto* moved = new KyrManifoldMathPoint(pattern, 14, KyrMathPoint(0, 0, 0), 1, true, true);
  // The parameter is made with (0, 0, 0) and then set to (0, 7, 0), so that it holds an old and a
  // new value. The edit is the difference between the two, a move of 7 along y.
  moved->SetValue(KyrMathPoint(0, 7, 0), 1);
  given.Append(moved);
  variational.SetPatternParameters(pattern, given);
  // The edit keeps what it needs from SetPatternParameters on, so the test gives back its own
  // references at once. The pointers in `given` are not used after this loop.
  for (KyrManifoldParameter* parameter : given) parameter->Release();
  navigator.SetVariationalPatternParameters(&variational);
  EXPECT_TRUE(navigator.TransfoGivenByVariational());
  EXPECT_TRUE(navigator.PatternVariationalContext());
  ASSERT_TRUE(navigator.GetEditionMode());
  EXPECT_EQ(navigator.GetInstanceTransformation(1, t), 0);
  // In edition mode the edited step (3, 0, 0) replaces the recorded (1, 0, 0), and the moved
  // origin adds (0, 7, 0). The query without edition must still give the recorded step, since the
  // edit is never written into the specification.
  EXPECT_LT(Distance(t * KyrMathPoint(0, 0, 0), KyrMathPoint(3, 7, 0)), 1e-12);
  EXPECT_EQ(navigator.GetInstanceTransformationWithoutEdition(1, t), 0);
  EXPECT_EQ(t, Shift(1, 0, 0)) << "without edition the specification alone answers";
  navigator.CleanDataForMultiRun();
}

// Three instances around the corner (0, 0, 0) of the cube: x = 0 (cell manifold 3), y = 0 (1),
// z = 0 with z = 1 (0). Edges and vertices belong through the faces they bound.
class KyrPatternCornerTest : public KyrPatternReferenceTest {
 protected:
  void SetUp() override {
    KyrPatternReferenceTest::SetUp();
    spec_ = new Spec(3, Turn(2 * kPi / 3, KyrMathPoint(0, 0, 0)), 0);
    Link(*spec_, {3});
    // Membership comes from the groups built here and not from applying the rotation: instance 0
    // holds x = 0, instance 1 holds y = 0 and instance 2 holds the two z faces. Cell manifold
    // indices and face indices differ, so the tests below name faces by their position in the
    // solid.
    pattern_ = Pattern(spec_, 3, {3, 1, 0});
    navigator_ = std::make_unique<KyrCellManifoldPatternNavigator>(KyrTopData(configuration_),
                                                                   live_, pattern_);
  }
  // The cells of dimension `dimension` below the face `face` of the cube.
  KyrListPtrKyrCell Below(int face, short dimension) const {
    KyrListPtrKyrCell cells;
    solid_.faces[static_cast<size_t>(face)]->GetAllCells(cells, dimension);
    return cells;
  }
  // The cells of dimension `dimension` below every face of `faces`.
  KyrListPtrKyrCell Common(std::initializer_list<int> faces, short dimension) const {
    // Starts with the cells of the first face and removes those missing below any of the faces, so
    // at least one face must be given. Two adjacent faces of the cube share one edge and three
    // share one vertex, which gives the single cell that the rows expect.
    KyrListPtrKyrCell common = Below(*faces.begin(), dimension);
    for (int face : faces) {
      const KyrListPtrKyrCell below = Below(face, dimension);
      // Runs backwards because removing an entry shifts the ones after it. Going forwards, the
      // entry that follows a removed one would be skipped.
      for (int i = common.Size(); i >= 1; --i)
        if (below.Locate(common[i]) == 0) common.RemovePosition(i);
    }
    return common;
  }

  Spec* spec_ = nullptr;
  KyrCellManifoldGroup* pattern_ = nullptr;
  std::unique_ptr<KyrCellManifoldPatternNavigator> navigator_;
};

TEST_F(KyrPatternCornerTest, Membership_EdgesAndVerticesThroughTheFacesTheyBound) {
  // Faces: 0 z = 0, 2 y = 0, 3 y = 1, 4 x = 0, 5 x = 1.
  struct Row {
    const char* what;
    std::initializer_list<int> faces;
    short dimension;
    bool belongs;
    short instance;
  } rows[] = {
      {"edge of x = 0 and y = 0", {4, 2}, 1, true, 0},
      {"edge of y = 0 and z = 0", {2, 0}, 1, true, 1},
      {"edge of x = 0 and y = 1", {4, 3}, 1, true, 0},
      {"edge of y = 1 and x = 1 (no instance)", {3, 5}, 1, false, -2},
      {"vertex of three instance faces", {0, 2, 4}, 0, true, 0},
      {"vertex of two instance faces and x = 1", {0, 2, 5}, 0, false, -2},
  };
  for (const Row& row : rows) {
    const KyrListPtrKyrCell cells = Common(row.faces, row.dimension);
    ASSERT_EQ(cells.Size(), 1) << row.what;
    // Preset to a number that no row expects, so that -2 must have been written by the call even
    // when the cell does not belong.
    short instance = 7;
    EXPECT_EQ(navigator_->BelongsToPattern(cells[1], instance, false), row.belongs) << row.what;
    EXPECT_EQ(instance, row.instance) << row.what;
  }
  // The edges of y = 1 touch the instances of x = 0 and of the two z faces.
  KyrListValShort touched;
  // The face y = 1 has four edges: with x = 0 (instance 0), with z = 0 and z = 1 (both instance
  // 2), and with x = 1 (none). Instance 2 is touched twice but listed once, which gives two
  // numbers.
  EXPECT_EQ(navigator_->TouchInstances(Cms({2}), touched), 0);
  ASSERT_EQ(touched.Size(), 2);
  EXPECT_NE(touched.Locate(0), 0);
  EXPECT_NE(touched.Locate(2), 0);
  EXPECT_TRUE(navigator_->IsInCollision()) << "the instances share edges";
  // Asked a second time because the answer is remembered after the first query; the remembered
  // value must be the same as the computed one.
  EXPECT_TRUE(navigator_->IsInCollision()) << "kept";
}

TEST_F(KyrPatternCornerTest, Activation_AutomaticAndRequestedSwitchOffs) {
  // The recorded statuses are now: 0 active by default, 1 off automatically (-1), 2 off on request
  // (0), and 5 off automatically without any group. The lists below sort these four cases in
  // different ways, so each expected vector follows from this table.
  spec_->AddInactivatedInstance(1);
  spec_->SetInstanceActivationStatus(2, 0);
  spec_->SetInstanceActivationStatus(5, -1);  // no instance group of that number
  short status = 9;
  EXPECT_EQ(navigator_->GetActivationStatus(2, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(navigator_->GetActivationStatus(0, status), 0);
  EXPECT_EQ(status, 1);
  KyrListValShort automatic, rebuilt, active, listed, numbered;
  EXPECT_EQ(navigator_->GetAutomaticallyDesactivatedInstances(automatic), 0);
  // This list is read from the recorded statuses alone and therefore contains 5. The list to
  // rebuild leaves 5 out, as there is no such instance, and joins the active 0 with the automatic
  // 1, which may become active again.
  EXPECT_EQ(std::vector<short>(automatic.begin(), automatic.end()), (std::vector<short>{1, 5}));
  EXPECT_EQ(navigator_->GetInstancesToReconstruct(rebuilt), 0);
  EXPECT_EQ(std::vector<short>(rebuilt.begin(), rebuilt.end()), (std::vector<short>{0, 1}))
      << "an instance switched off on request is not rebuilt";
  EXPECT_EQ(navigator_->GetActiveInstances_EditionMode(active, true), 0);
  EXPECT_EQ(std::vector<short>(active.begin(), active.end()), (std::vector<short>{0}));
  EXPECT_EQ(navigator_->CheckActivationStatus(listed, numbered), 0);
  // Both lists give the switched-off instances, whether automatic or on request, that really have
  // a group. So 2 is in and 5 is not.
  EXPECT_EQ(std::vector<short>(listed.begin(), listed.end()), (std::vector<short>{1, 2}));
  EXPECT_EQ(std::vector<short>(numbered.begin(), numbered.end()), (std::vector<short>{1, 2}));
}

TEST_F(KyrPatternCornerTest, Sisters_OfACellManifoldAndOfItsDeclarativeManifold) {
  KyrCellManifold* reference = nullptr;
  EXPECT_EQ(navigator_->GetReferenceCellManifold(cms_[1], reference), 0);
  EXPECT_EQ(reference, cms_[3]) << "the reference group holding y = 0 stands for x = 0";
  // A cell manifold outside the pattern is no failure here: the status is 0 and the reference is
  // null, so callers must test the pointer. The sisters query below answers the same case with the
  // failure status instead.
  EXPECT_EQ(navigator_->GetReferenceCellManifold(cms_[2], reference), 0);
  EXPECT_EQ(reference, nullptr);
  KyrListPtrKyrCellManifold sisters;
  EXPECT_EQ(navigator_->GetSisterCellManifolds(cms_[0], sisters), 0);
  // The sisters include the cell manifold asked for and come in order of instance number: 3 for
  // instance 0, 1 for instance 1, 0 for instance 2.
  EXPECT_EQ(std::vector<KyrCellManifold*>(sisters.begin(), sisters.end()),
            (std::vector<KyrCellManifold*>{cms_[3], cms_[1], cms_[0]}));
  EXPECT_EQ(navigator_->GetSisterCellManifolds(cms_[2], sisters), kNavigatorFailure);
  KyrListPtrKyrDeclarativeManifold declarative;
  EXPECT_EQ(navigator_->GetSisterDeclarativeManifolds(cms_[1]->GetDeclarativeManifold(),
                                                      declarative),
            0);
  EXPECT_EQ(declarative.Size(), 3);
  EXPECT_NE(declarative.Locate(cms_[0]->GetDeclarativeManifold()), 0);
  KyrListPtrKyrManifoldAttribute attributes;
  navigator_->GetPatternReferenceManifoldAttributes(attributes);
  EXPECT_EQ(attributes.Size(), 3);
}

// The counterpart of the corner pattern: x = 0 and x = 1 share neither an edge nor a vertex, so
// the check for shared cells must not report neighbours that merely touch the same side faces.
TEST_F(KyrPatternReferenceTest, Collision_NoneBetweenOppositeFaces) {
  auto* spec = new Spec(2, Shift(1, 0, 0), 0);
  Link(*spec, {3});
  KyrCellManifoldGroup* pattern = Pattern(spec, 3, {3, 4});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  EXPECT_FALSE(navigator.IsInCollision());
}

// The model check of a pattern: each reference group stands for a reference of the pattern,
// has no children, and instance groups lie directly under the specification group.
TEST_F(KyrPatternReferenceTest, CheckModel_CountsAndWritesTheInconsistencies) {
  auto* spec = new Spec(2, Shift(1, 0, 0), 0);
  Link(*spec, {3});
  KyrCellManifoldGroup* pattern = Pattern(spec, 3, {3, 4});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  // Preset to a value other than 0 to show that CheckModel resets the counter itself and does not
  // add to what the caller passes.
  int errors = 7;
  KyrOrxOutput out;
  EXPECT_EQ(navigator.CheckModel(errors, &out), 0);
  EXPECT_EQ(errors, 0) << out.GetText();

  // A reference group standing for a cell manifold outside the reference, and an instance
  // group under an instance group.
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  // Uses cell manifold 1 because 3 and 4 already lie in groups of the first pattern in this layer.
  // Its attribute names cell manifold 2, while the specification below links 3, which is the first
  // of the two inconsistencies.
  KyrCellManifoldGroup* stray = Group({1}, new KyrPatternReferenceManifoldAttribute(cms_[2]), layer);
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifoldGroup inner;
  inner.Append(stray);
  // The second inconsistency: this instance group becomes the child of another instance group,
  // although instance groups belong directly under the specification group. The stray group sits
  // at the bottom, so the check has to go down through the wrong level to find it.
  KyrCellManifoldGroup* nested = live_->CreateCellManifoldGroup(none, inner, layer);
  nested->SetManifoldAttribute(new KyrPatternManifoldAttribute(5));
  nested->GetManifoldAttribute()->Release();
  KyrListPtrKyrCellManifoldGroup outer;
  outer.Append(nested);
  KyrCellManifoldGroup* instance = live_->CreateCellManifoldGroup(none, outer, layer);
  instance->SetManifoldAttribute(new KyrPatternManifoldAttribute(2));
  instance->GetManifoldAttribute()->Release();
  auto* broken = new Spec(3, Shift(1, 0, 0), 0);
  Link(*broken, {3});
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(instance);
  KyrCellManifoldGroup* brokenPattern = live_->CreateCellManifoldGroup(none, sons, layer);
  brokenPattern->SetManifoldAttribute(broken);
  broken->Release();
  KyrCellManifoldPatternNavigator checked(KyrTopData(configuration_), live_, brokenPattern);
  KyrOrxOutput report;
  EXPECT_EQ(checked.CheckModel(errors, &report), 0);
  // One error per inconsistency, and a status of 0 all the same: the status says that the check
  // ran, the counter says what it found. The messages are matched word for word, including spaces
  // and line ends.
  EXPECT_EQ(errors, 2) << report.GetText();
  const std::string text = report.GetText();
  EXPECT_NE(text.find(" : Incoherence entre l'attribut et les fils du groupe \n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" de l'attribut n'appartient pas aux KyrCellManifolds de la Reference\n"),
            std::string::npos)
      << text;
  // Without an output an inconsistency cannot be written: the check stops, counted.
  EXPECT_EQ(checked.CheckModel(errors, nullptr), 0);
  EXPECT_GE(errors, 1);
}

// The edits of an instance: the secondary transformations an edit moved, the step changed,
// the edition transformation, and the instances without group.
TEST_F(KyrPatternReferenceTest, Navigator_EditsOfTheInstances) {
  auto* spec = new Spec(3, Shift(1, 0, 0), 0);
  spec->SetSecondaryTransfo(1, Shift(0, 0, 2));
  Link(*spec, {3});
  KyrCellManifoldGroup* pattern = Pattern(spec, 3, {3, 4});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);

  KyrMathTransformation t;
  EXPECT_EQ(navigator.ComputeInstanceTransformationWithChangedUnitaryTransfo(1, Shift(0, 3, 0), t),
            0);
  // The step is replaced but the recorded secondary transformation of instance 1 stays: (0, 3, 0)
  // plus (0, 0, 2) gives (0, 3, 2).
  EXPECT_LT(Distance(t * KyrMathPoint(0, 0, 0), KyrMathPoint(0, 3, 2)), 1e-12);
  KyrMathVector step;
  // Starts as true so that the false expected below must come from the call.
  bool edited = true;
  EXPECT_EQ(navigator.GetTranslationVector(step, edited), 0);
  EXPECT_EQ(step, KyrMathVector(1, 0, 0));
  EXPECT_FALSE(edited);

  // Nothing edited in edition mode: the null transformation.
  EXPECT_EQ(navigator.GetEditionTransformation(1, t, false), 0);
  EXPECT_EQ(t, KyrMathTransformation(KyrMathVector(), KyrMathVector(), KyrMathVector(),
                                     KyrMathVector()));
  // An edit moves the secondary transformation of instance 1 by (0, 5, 0) and gives one to
  // instance 2.
  KyrVariationalPatternParameters variational(nullptr);
  KyrListPtrKyrManifoldParameter given;
  given.Append(new KyrManifoldPatternSecondaryTransfoValue(
      pattern, 19, KyrPatternSecondaryTransfoStructure{1, Shift(0, 5, 2)}, 1, true, true));
  given.Append(new KyrManifoldPatternSecondaryTransfoValue(
      pattern, 19, KyrPatternSecondaryTransfoStructure{2, Shift(1, 1, 1)}, 1, true, true));
  variational.SetPatternParameters(pattern, given);
  for (KyrManifoldParameter* parameter : given) parameter->Release();
  navigator.SetVariationalPatternParameters(&variational);
  KyrListValShort instances;
  KyrListPtrOf<KyrMathTransformation> moves;
  EXPECT_EQ(navigator.GetEditedSecondaryTransfoData(instances, moves), 0);
  ASSERT_EQ(instances.Size(), 2);
  EXPECT_EQ(instances[1], 1);
  // The edit gives the complete new secondary (0, 5, 2), while the query returns the move from the
  // recorded (0, 0, 2), that is (0, 5, 0). Instance 2 has nothing recorded, so its move equals the
  // new transformation.
  EXPECT_EQ(*moves[1], Shift(0, 5, 0)) << "the move of the recorded secondary transformation";
  EXPECT_EQ(*moves[2], Shift(1, 1, 1)) << "from the identity";
  // The transformations in this list are allocated for the caller, who deletes them, unlike the
  // list of instance numbers, which holds plain values.
  for (KyrMathTransformation* move : moves) delete move;
  // Outside edition mode the transformations count as edited: the edition transformation
  // compares the instance with and without edition (the variational secondary transformations
  // hold in both).
  navigator.SetEditionMode(false);
  EXPECT_EQ(navigator.GetEditionTransformation(1, t, false), 0);
  EXPECT_TRUE(t.IsIdentity(1e-12));
  // Computing the edition transformation compares two modes, so the navigator's own mode must be
  // back at what the caller set once the call returns.
  EXPECT_FALSE(navigator.GetEditionMode()) << "restored";
  EXPECT_EQ(navigator.GetInstanceTransformation(1, t), 0);
  // The step (1, 0, 0) comes from the specification and (0, 5, 2) from the edit. The recorded (0,
  // 0, 2) is replaced, not added; adding it would give z = 4.
  EXPECT_EQ(t, Shift(1, 5, 2)) << "an edit of single instances keeps the step";
  navigator.CleanDataForMultiRun();

  KyrListValShort missing;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(navigator.ComputeInactivatedInstances(missing), 0);
  ::testing::internal::GetCapturedStdout();
  // The specification counts three instances and the groups cover numbers 0 and 1, so 2 is left.
  // Standard output is captured around the call to keep anything it prints out of the test's log.
  ASSERT_EQ(missing.Size(), 1);
  EXPECT_EQ(missing[1], 2) << "instance 2 has no group";
  EXPECT_FALSE(navigator.ReferenceIsBeingEdited());
}

// A rotation pattern of eight instances fills the circle at 45 degrees, not at 40; a
// translation pattern never does.
TEST_F(KyrPatternReferenceTest, Completeness_EightRotationsOf45Degrees) {
  // 8 x 45 = 360 degrees closes the circle, 8 x 40 = 320 leaves a gap. Each pattern has a single
  // instance group, so the answer must come from the count and step of the specification and not
  // from the groups present.
  struct Row {
    const char* name;
    KyrMathTransformation step;
    bool complete;
    // Differs from row to row because the patterns are all made in the same live body, where one
    // cell manifold lies in one group of the pattern layer.
    int image;  // the cell manifold of the pattern's one instance group
  };
  for (const Row& row : {Row{"45 degrees", Turn(kPi / 4, KyrMathPoint(0, 0, 0)), true, 3},
                         Row{"40 degrees", Turn(kPi * 40 / 180, KyrMathPoint(0, 0, 0)), false, 4},
                         Row{"translation", Shift(1, 0, 0), false, 0}}) {
    SCOPED_TRACE(row.name);
    auto* spec = new Spec(8, row.step, 0);
    Link(*spec, {3});
    KyrCellManifoldGroup* pattern = Pattern(spec, 3, {row.image});
    KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
    EXPECT_EQ(navigator.IsPatternComplete(), row.complete);
  }
}

// An instance switched off has no images: the query answers 0 with none, and its cell
// manifolds are none; the active instance keeps its own.
TEST_F(KyrPatternReferenceTest, Navigator_AnInactiveInstanceHasNoImages) {
  auto* spec = new Spec(3, Shift(1, 0, 0), 0);
  Link(*spec, {3});
  KyrCellManifoldGroup* pattern = Pattern(spec, 3, {3, 4, 0});
  // Status 0 is the switch-off on request; the automatic one, -1, is covered with
  // AddInactivatedInstance in an earlier test. Both must leave the instance without images.
  spec->SetInstanceActivationStatus(1, 0);
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  struct Row {
    short instance;
    int images;
  };
  // Instance 2 holds cell manifold 0, which lies on two faces but counts as one image. Its
  // presence also shows that switching off instance 1 does not shift or hide the instances after
  // it.
  for (const Row& row : {Row{1, 0}, Row{2, 1}}) {
    SCOPED_TRACE(row.instance);
    KyrCellManifold* reference = nullptr;
    KyrListPtrKyrCellManifold images;
    EXPECT_EQ(navigator.GetReferenceCellManifoldImages(1, row.instance, reference, images), 0);
    EXPECT_EQ(images.Size(), row.images);
    KyrListPtrKyrCellManifold manifolds;
    navigator.GetInstanceCellManifolds(row.instance, manifolds);
    EXPECT_EQ(manifolds.Size(), row.images);
  }
}
// The pattern objects draw their debug tags from the one process-wide counter of the pattern
// utilities: right after the counter is restarted, each takes 0 and the counter answers 1 next.
TEST(KyrPatternDebugTagsTest, DrawnFromThePatternUtilitiesCounter) {
  struct Row {
    const char* what;
    // Makes one object, reads its tag and lets the object go, so that just the number leaves the
    // function. No live body is needed, hence a plain test without the fixture.
    std::function<int()> tagOfANewObject;
  };
  const Row rows[] = {
      {"reference attribute",
       [] {
         KyrPatternReferenceManifoldAttribute attribute;
         return attribute.GetDebugTag();
       }},
      {"specification attribute",
       [] {
         KyrPatternManifoldSpecificationAttribute attribute;
         return attribute.GetDebugTag();
       }},
      {"variational parameters",
       [] {
         KyrVariationalPatternParameters parameters(nullptr);
         return parameters.GetDebugTag();
       }},
  };
  for (const Row& row : rows) {
    // Restarted for every row, so no row depends on the tags drawn before it. The pair of checks
    // needs both parts: an object with a counter of its own would leave the shared one at 0, and
    // an object drawing two tags would leave it at 2.
    KyrGMLivePatternUtilities::InitDebugTagCounter();
    EXPECT_EQ(row.tagOfANewObject(), 0) << row.what;
    EXPECT_EQ(KyrGMLivePatternUtilities::GenerateDebugTag(), 1) << row.what;
  }
  // The counter is shared by the whole process, so it is left restarted rather than at the value
  // of the last row.
  KyrGMLivePatternUtilities::InitDebugTagCounter();
}

}  // namespace
