// The vertex in face: its engine occurrence among the vertex's occurrences, its point on the
// face's surface, its upward link to a face, its isolation, the propagation of queries, and its
// duplication, copy and move.
//
// The fixture's domain holds a vertex at (1, 2, 3) and the point (0.25, 0.5) of the plane z = 0;
// the vertex's engine occurrence is a vertex in face on that point, linked to the domain.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqDuplicateShared.h"
#include "KyrVqFace.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqduplicateManager.h"

namespace {
using KyrTestModel::CodeOf;
using KyrTestModel::Make;

/// A query manager that records the steps it is asked about and refuses them all.
class RefusingQueryManager : public KyrOrxQueryManager {
 public:
  // Refusing each step keeps a query from going beyond the domain's direct neighbours, so the
  // recorded pairs show exactly what PropagateQuery itself asks, and in which order.
  explicit RefusingQueryManager(TypeOfQuery kind) : KyrOrxQueryManager(kind) {}
  bool AcceptPropagation(KyrIOrxUnknown* from, KyrIOrxUnknown* to) override {
    asked.emplace_back(from, to);
    return false;
  }
  std::vector<std::pair<KyrIOrxUnknown*, KyrIOrxUnknown*>> asked;
};

// Builds the full set of ties that the tests then cut or redirect: the domain knows the vertex and
// the point, the occurrence knows the point and the domain, and the vertex lists the occurrence.
// No face is attached, so tests that need one create it and add the upward link themselves.
class KyrVqVertexInFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    plane_ =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    point_ = NewPointOnSurface(0.25, 0.5);
    vertex_ = NewVertex();
    domain_ = NewDomain();
    occurrence_ = Occurrence(domain_, vertex_, point_);
    domain_->AddCellImpl(vertex_, 1);
    domain_->SetPointOnSurface(point_);
  }
  void TearDown() override {
    // Tests that create a smart duplicator leave its release to this step, so it also happens when
    // an assertion ends the test early.
    if (smart_) smart_->Release();
  }

  KyrPointOnSurface* NewPointOnSurface(double u, double v) {
    return factory_.CreatePointOnSurface(plane_, KyrSurParam(u, v));
  }
  KyrVqVertex* NewVertex() {
    KyrVqVertex* vertex = Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrMacroPoint* point = factory_.CreateMacroPoint();
    // The vertex's point (1, 2, 3) is not on the plane z = 0. That does no harm here, because the
    // tests compare object identities and never the two positions.
    point->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3)));
    vertex->SetPoint(point, 1);
    return vertex;
  }
  KyrVqVertexInFace* NewDomain() {
    return Make(factory_, &KyrVqVertexInFace::CreationOrx)->CastToVertexInFace();
  }
  /// A new engine vertex in face on `point`, standing for `domain`, among `vertex`'s occurrences.
  static KyrSubdVertexInFace* Occurrence(KyrVqVertexInFace* domain, KyrVqVertex* vertex,
                                         KyrPointOnSurface* point) {
    // SetVqVertexInFace ties the occurrence to the domain, and LinkOccurence puts it among those
    // of the vertex. A lookup from the domain needs both: the vertex supplies the candidates, and
    // the tie to the domain tells them apart.
    auto* occurrence = new KyrSubdVertexInFace(point);
    occurrence->SetVqVertexInFace(domain);
    vertex->LinkOccurence(occurrence);
    return occurrence;
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  KyrPointOnSurface* point_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
  KyrVqVertexInFace* domain_ = nullptr;
  KyrSubdVertexInFace* occurrence_ = nullptr;
  KyrVqSmartBodyDuplicator* smart_ = nullptr;
};

TEST_F(KyrVqVertexInFaceTest, EngineOccurrence_IsAVertexInFaceOnThePoint) {
  EXPECT_EQ(occurrence_->IsVIF(), KyrSubdBooleanTrue);
  EXPECT_EQ(occurrence_->GetSubdType(), 0x20000001u);
  EXPECT_STREQ(occurrence_->IsA(), "KyrSubdVertexInFace");
  EXPECT_EQ(occurrence_->GetPoint(), point_);
  EXPECT_EQ(occurrence_->GetSupportOccurence(), nullptr);
  EXPECT_EQ(occurrence_->GetVqVertex(), vertex_);
  // No face yet: the occurrence reaches one through its domain, once that domain has an upward
  // link.
  EXPECT_EQ(occurrence_->RetrieveFace(), nullptr);
  EXPECT_EQ(occurrence_->IsModifiable(), KyrSubdBooleanTrue);
}

TEST_F(KyrVqVertexInFaceTest, RetrieveSubdVIF_FindsTheOccurrenceOfThisDomainOnly) {
  KyrVqVertexInFace* other = NewDomain();
  KyrVqVertex* vertex = NewVertex();
  // Both new domains hold the same vertex, and both occurrences sit on the same point. Only the
  // tie to the domain can tell them apart, so a lookup by vertex or by point would give the wrong
  // one.
  KyrSubdVertexInFace* first = Occurrence(other, vertex, point_);
  other->AddCellImpl(vertex, 1);
  KyrVqVertexInFace* third = NewDomain();
  KyrSubdVertexInFace* second = Occurrence(third, vertex, point_);
  third->AddCellImpl(vertex, 1);
  EXPECT_EQ(other->RetrieveSubdVIF(), first);
  EXPECT_EQ(third->RetrieveSubdVIF(), second);
  EXPECT_EQ(domain_->RetrieveSubdVIF(), occurrence_);
  // A domain without a vertex has nowhere to search and raises an error. This differs from a
  // domain whose vertex has no matching occurrence, which answers null, as after Isolate.
  EXPECT_EQ(CodeOf([&] { NewDomain()->RetrieveSubdVIF(); }), 0x2000f);
}

// Unlinking the vertex, from the domain or from the vertex's side, makes the occurrence forget
// the domain.
TEST_F(KyrVqVertexInFaceTest, UnlinkingTheVertex_MakesTheOccurrenceForgetTheDomain) {
  domain_->RemoveCellImpl(vertex_, 0);
  // Only the tie to the domain is cut. The occurrence stays in the vertex's list, hence the count
  // of 1.
  EXPECT_EQ(occurrence_->GetVqVertexInFace(), nullptr);
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), 1);

  // The removal erased this tie, so it has to be set again by hand along with the link to the
  // vertex.
  occurrence_->SetVqVertexInFace(domain_);
  domain_->AddCellImpl(vertex_, 1);
  // A vertex other than the one the domain holds must not cut the tie.
  occurrence_->UnlinkVqVertexInFace(NewVertex());
  EXPECT_EQ(occurrence_->GetVqVertexInFace(), domain_);
  vertex_->RemoveOccurence(occurrence_, 1);
  EXPECT_EQ(occurrence_->GetVqVertexInFace(), nullptr);
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), 0);
  // The occurrence has left the vertex's list, so the test has to dispose of it itself.
  KyrSubdOccurence* dropped = occurrence_;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dropped);
}

TEST_F(KyrVqVertexInFaceTest, SetPointOnSurface_AttachesTheNewPointAndDetachesTheFormer) {
  const unsigned held = point_->GetUseCount();
  KyrPointOnSurface* other = NewPointOnSurface(0.5, 0.5);
  const unsigned free = other->GetUseCount();
  // Setting the point already held must leave its use count as it was, with neither a second use
  // nor a lost one.
  domain_->SetPointOnSurface(point_);
  EXPECT_EQ(point_->GetUseCount(), held);
  domain_->SetPointOnSurface(other);
  EXPECT_EQ(domain_->GetPointOnSurface(), other);
  // The exchange moves one use: the new point gains one and the former one loses one. Clear later
  // returns the new point to its starting count.
  EXPECT_EQ(other->GetUseCount(), free + 1);
  EXPECT_EQ(point_->GetUseCount(), held - 1);
  domain_->Clear();
  EXPECT_EQ(domain_->GetPointOnSurface(), nullptr);
  EXPECT_EQ(domain_->GetVertex(), nullptr);
  EXPECT_EQ(other->GetUseCount(), free);
}

TEST_F(KyrVqVertexInFaceTest, UpwardLinkFromAFace_KeepsTheFacesOccurrenceAndListsTheOwningFace) {
  KyrVqFace* face = Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  const KyrVqLinkType link = KyrVqLinkType::Located(KyrLocationFull);
  domain_->AddOwningCellOrBody(face, link);
  domain_->AddUpwardLink(face, link);
  // The domain stores the face's engine occurrence and not the face itself, so the comparison goes
  // through GetSubdFace.
  EXPECT_EQ(domain_->GetOwningFace(), face->GetSubdFace());
  EXPECT_EQ(occurrence_->RetrieveFace(), face->GetSubdFace());

  KyrListPtrKyrIOrxObject links;
  KyrListValKyrString names;
  KyrRawCollint counts;
  // With 17 the owning face is listed after the vertex and the point, which makes 3 links. The
  // call below with 0 leaves the face out.
  domain_->GetLinksOrx(links, 17, &counts, &names);
  ASSERT_EQ(links.Size(), 3);
  EXPECT_EQ(links[1], vertex_->GetInterface());
  EXPECT_EQ(links[2], point_->GetInterface());
  EXPECT_EQ(links[3], face->GetInterface());
  ASSERT_EQ(names.Size(), 3);
  EXPECT_EQ(std::string(names[2].CastToCharPtr()), "PointOnSurface");
  EXPECT_EQ(std::string(names[3].CastToCharPtr()), "Owning Face");
  EXPECT_EQ(counts.Size(), 3);
  // Counts and names are optional. The list is refilled and not extended: it goes from 3 entries
  // to 2, where appending would give 5.
  domain_->GetLinksOrx(links, 0, nullptr, nullptr);
  EXPECT_EQ(links.Size(), 2);

  domain_->RemoveUpwardLink(face, link);
  EXPECT_EQ(domain_->GetOwningFace(), nullptr);
  // The link is put back so that RemoveAllUpwardLink has a face to forget.
  domain_->AddUpwardLink(face, link);
  domain_->RemoveAllUpwardLink();
  EXPECT_EQ(domain_->GetOwningFace(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqVertexInFaceTest, Isolate_DisposesOfTheOccurrenceAndForgetsTheFace) {
  KyrVqFace* face = Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  const KyrVqLinkType link = KyrVqLinkType::Located(KyrLocationFull);
  domain_->AddOwningCellOrBody(face, link);
  domain_->AddUpwardLink(face, link);
  // Isolate removes the occurrence from the vertex's list and drops the face, but the domain goes
  // on holding its vertex. That is why RetrieveSubdVIF answers null below instead of raising an
  // error.
  domain_->Isolate();
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), 0);
  EXPECT_EQ(domain_->RetrieveSubdVIF(), nullptr);
  EXPECT_EQ(domain_->GetOwningFace(), nullptr);
  EXPECT_EQ(domain_->GetVertex(), vertex_);
}

TEST_F(KyrVqVertexInFaceTest, PropagateQuery_AsksForTheVertexThenPairsOrReachesThePoint) {
  RefusingQueryManager dependencies(KyrOrxQueryManager::kUsefulDependencies);
  // For dependencies only the step to the vertex is asked. The point is not asked about but
  // recorded as a pair from the vertex to the point, and this happens although the step to the
  // vertex was refused.
  domain_->PropagateQuery(nullptr, &dependencies);
  ASSERT_EQ(dependencies.asked.size(), 1u);
  EXPECT_EQ(dependencies.asked[0].first, domain_->GetInterface());
  EXPECT_EQ(dependencies.asked[0].second, vertex_->GetInterface());
  ASSERT_EQ(dependencies.GetDependencies().size(), 1u);
  EXPECT_EQ(dependencies.GetDependencies()[0].from, vertex_->GetInterface());
  EXPECT_EQ(dependencies.GetDependencies()[0].to, point_->GetInterface());

  RefusingQueryManager limits(KyrOrxQueryManager::kUsefulLimits);
  // For limits the point is a step of its own, asked after the vertex, and no pair is recorded.
  // The refusal of the first step does not prevent the second question.
  domain_->PropagateQuery(nullptr, &limits);
  ASSERT_EQ(limits.asked.size(), 2u);
  EXPECT_EQ(limits.asked[1].second, point_->GetInterface());
  EXPECT_TRUE(limits.GetDependencies().empty());
}

// Duplication ------------------------------------------------------------------------------------

// An unfrozen domain is its own duplicate. A frozen one gets a new domain on a new occurrence at
// the same point; from the fix level of the smart duplicator's configuration on, the new domain
// holds the vertex's copy (the vertex is touched and frozen), below it the vertex itself.
struct DuplicateRow {
  const char* name;
  bool frozen;
  bool smart;
  int levelOffset;  // the configuration's level less the fix level (with a smart duplicator)
  // The expected outcome: true when the new domain holds a copy of the vertex, false when it holds
  // the vertex itself.
  bool copiesVertex;
};
void PrintTo(const DuplicateRow& row, std::ostream* os) { *os << row.name; }

// Reuses the linked domain, vertex and occurrence of the base fixture and adds a row as parameter.
class KyrVqVertexInFaceDuplicateTest : public KyrVqVertexInFaceTest,
                                       public ::testing::WithParamInterface<DuplicateRow> {};

TEST_P(KyrVqVertexInFaceDuplicateTest, Duplicate_SharesOrCopiesTheVertexByFreezeAndLevel) {
  const DuplicateRow& row = GetParam();
  KyrVqBody* target = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  domain_->SetLocation(KyrLocationFull);
  domain_->SetTouched(true);
  if (row.frozen) domain_->SetStateBits(KyrOrxObject::kFrozen1);
  // The vertex is touched and frozen in each row, so what differs between rows is only the
  // domain's freeze, the presence of a smart duplicator and its level.
  vertex_->SetTouched(true);
  vertex_->SetStateBits(KyrOrxObject::kFrozen1);
  KyrSoftwareConfiguration* configuration = nullptr;
  if (row.smart) {
    // An offset of -1 gives the last level at which the vertex is shared, and 0 the first at which
    // it is copied, so the two rows pin the limit from both sides.
    configuration =
        new KyrSoftwareConfiguration(KyrOrxVersionLevel_VIF_FixDuplicationVertex + row.levelOffset);
    KyrTopData data(configuration);
    smart_ = new KyrVqSmartBodyDuplicator(&factory_, nullptr, target, data);
    smart_->TransferTouch(true);
  }
  KyrVqduplicateManager manager(target, smart_, KyrVqduplicateManager::kModelKind, domain_, 2, 0);

  KyrVqTopology* answer = domain_->duplicate(target, smart_, &manager);
  // The release waits until after the duplication, since that is when the configuration's level is
  // compared with the fix level.
  if (configuration) configuration->Release();
  ASSERT_NE(answer, nullptr);
  // An unfrozen domain answers itself and keeps its touch; the checks below concern a new domain
  // and would not hold.
  if (!row.frozen) {
    EXPECT_EQ(answer, domain_);
    EXPECT_TRUE(domain_->IsTouched());
    return;
  }
  KyrVqVertexInFace* copy = answer->CastToVertexInFace();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, domain_);
  EXPECT_EQ(copy->GetLocation(), KyrLocationFull);
  EXPECT_EQ(copy->GetPointOnSurface(), point_);
  // Pointer inequality stands for a copy: both sides must be true at the fix level and false in
  // the other frozen rows.
  EXPECT_EQ(copy->GetVertex() != vertex_, row.copiesVertex);
  KyrSubdVertexInFace* made = copy->RetrieveSubdVIF();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, occurrence_);
  EXPECT_EQ(made->GetPoint(), point_);
  // Where the vertex is shared, this is the original vertex, which then carries the occurrences of
  // two domains.
  EXPECT_EQ(made->GetVqVertex(), copy->GetVertex());
  // The original must still find its own occurrence, even when the new one was added to the same
  // vertex.
  EXPECT_EQ(domain_->RetrieveSubdVIF(), occurrence_);
  EXPECT_EQ(domain_->GetVertex(), vertex_);
  // The touch moves from the original to the copy, in the row without a smart duplicator as well.
  EXPECT_TRUE(copy->IsTouched());
  EXPECT_FALSE(domain_->IsTouched());
  if (smart_) {
    // The duplicator remembers the pair, so a later search for the original leads to this copy.
    EXPECT_EQ(smart_->FindNext(domain_), copy);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The vertex's duplication and the vertex in face's read one kept level: a level forced after
// the first read changes neither, so the two cannot disagree on who keeps the occurrence.
TEST_F(KyrVqVertexInFaceTest, FixDuplicationLevel_OneValueKeptForBothDuplications) {
  // Drops a level that an earlier test may have caused to be kept; otherwise the forced 1500 would
  // not be read.
  KyrVqVifFixDuplicationLevelHooks::Reset();
  KyrOrxVersionningHooks::Force("VIF_FixDuplicationVertex", 1500);
  EXPECT_EQ(KyrVqVifFixDuplicationLevel(), 1500);
  KyrOrxVersionningHooks::Force("VIF_FixDuplicationVertex", 1000);
  EXPECT_EQ(KyrVqVifFixDuplicationLevel(), 1500);

  // Read at 1500, the level decides the vertex in face's own duplication too: at a
  // configuration level between the two forced ones the vertex is shared, not copied.
  KyrVqBody* target = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  domain_->SetLocation(KyrLocationFull);
  domain_->SetStateBits(KyrOrxObject::kFrozen1);
  vertex_->SetTouched(true);
  vertex_->SetStateBits(KyrOrxObject::kFrozen1);
  // With the kept 1500, level 1200 is below the limit and the vertex is shared. Had the later 1000
  // been read instead, 1200 would be above it and the vertex would be copied.
  auto* configuration = new KyrSoftwareConfiguration(1200);
  KyrTopData data(configuration);
  smart_ = new KyrVqSmartBodyDuplicator(&factory_, nullptr, target, data);
  KyrVqduplicateManager manager(target, smart_, KyrVqduplicateManager::kModelKind, domain_, 2, 0);
  KyrVqTopology* answer = domain_->duplicate(target, smart_, &manager);
  configuration->Release();
  ASSERT_NE(answer, nullptr);
  ASSERT_NE(answer->CastToVertexInFace(), nullptr);
  EXPECT_EQ(answer->CastToVertexInFace()->GetVertex(), vertex_);
  EXPECT_EQ(domain_->RetrieveSubdVIF(), occurrence_);

  // Both steps are needed to restore the normal level for later tests: without Unforce the next
  // read would take the forced 1000, and without Reset the kept 1500 would remain.
  KyrOrxVersionningHooks::Unforce("VIF_FixDuplicationVertex");
  KyrVqVifFixDuplicationLevelHooks::Reset();
  EXPECT_EQ(KyrVqVifFixDuplicationLevel(), KyrOrxVersionLevel_VIF_FixDuplicationVertex);
}

// Of the five rows, only the frozen domain with a smart duplicator at the fix level copies the
// vertex.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqVertexInFaceDuplicateTest,
    ::testing::Values(DuplicateRow{"Unfrozen", false, false, 0, false},
                      DuplicateRow{"UnfrozenWithSmartDuplicator", false, true, 0, false},
                      DuplicateRow{"FrozenWithoutSmartDuplicator", true, false, 0, false},
                      DuplicateRow{"FrozenJustBelowTheFixLevel", true, true, -1, false},
                      DuplicateRow{"FrozenAtTheFixLevel", true, true, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqVertexInFaceTest, Duplicate_WithoutTargetOrManagerIsANullReport) {
  KyrVqBody* target = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  KyrVqduplicateManager manager(target, nullptr, KyrVqduplicateManager::kModelKind, domain_, 2, 0);
  // One argument is missing in each of the two calls, the target and then the manager. Each
  // answers null, and the count ends at 2.
  EXPECT_EQ(domain_->duplicate(nullptr, nullptr, &manager), nullptr);
  EXPECT_EQ(domain_->duplicate(target, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// Copy and move -----------------------------------------------------------------------------------

TEST_F(KyrVqVertexInFaceTest, Clone_TakesTheImagesOfThePointAndTheVertex) {
  domain_->SetLocation(KyrLocationFull);
  KyrGeoFactory target;
  KyrVqVertex* vertexImage = Make(target, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrPointOnSurface* pointImage = NewPointOnSurface(0.75, 0.5);
  KyrCloneManager manager(&target, 0, nullptr);
  // Registering the images beforehand makes Clone take these objects, so the test can recognise
  // them by pointer in the copy.
  manager.Add(vertex_->GetInterface(), vertexImage->GetInterface());
  manager.Add(point_, pointImage);

  // Clone answers an interface object; the vertex in face behind it has to be fetched before its
  // members can be read.
  KyrVqVertexInFace* copy = KyrOrxTopologyImpl::GetImplementVqVertexInFace(domain_->Clone(manager));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetContainer(), &target);
  EXPECT_EQ(copy->GetLocation(), KyrLocationFull);
  EXPECT_EQ(copy->GetVertex(), vertexImage);
  EXPECT_EQ(copy->GetPointOnSurface(), pointImage);
  // The original must keep its own vertex and point: cloning only reads it, unlike Move3D.
  EXPECT_EQ(domain_->GetVertex(), vertex_);
  EXPECT_EQ(domain_->GetPointOnSurface(), point_);
}

TEST_F(KyrVqVertexInFaceTest, Move3D_ReplacesTheVertexAndThePointByTheirImages) {
  KyrVqVertex* vertexImage = NewVertex();
  KyrPointOnSurface* pointImage = NewPointOnSurface(0.75, 0.5);
  // The result does not rest on the transformation: the images are the ones registered in the
  // manager just below.
  KyrTransfoManager manager(KyrMathTransformation(), &factory_, KyrTransfoManager::kMoveType,
                            nullptr);
  manager.Add(vertex_->GetInterface(), vertexImage->GetInterface());
  manager.Add(point_, pointImage);
  // The domain is changed in place, and no new domain is made.
  domain_->Move3D(manager);
  EXPECT_EQ(domain_->GetVertex(), vertexImage);
  EXPECT_EQ(domain_->GetPointOnSurface(), pointImage);
  // The occurrence belongs to the former vertex, so once that vertex is replaced it must forget
  // the domain, as it does after RemoveCellImpl.
  EXPECT_EQ(occurrence_->GetVqVertexInFace(), nullptr);
}

}  // namespace
