// Going between the instances of a pattern over a box's live body: features compared across
// instances, transformations and bodies carried from the instance of a face to another, outward
// normals and closure faces, the image edges of an edge, the references dropped when they lost
// their images, and the inputs of an edit recorded on the variational parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneChamferOrx.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDeclarativeOperatorsBridge.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrFaceHashTable.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrPoint.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVariationalPatternParameters.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoContext.h"
#include "KyrtfoPersistentContext.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {
using Utilities = KyrGMLivePatternUtilities;
// The text that RunStopOf gives for a call refused because an input it needs is null or
// inconsistent. Refusals are told apart from calls that come back with a failing status, which the
// tests below compare with 0x80004005L instead.
constexpr const char* kInvalid = "TopOpInAllTopo_ERR_7505";

// A persistent extension whose work does nothing, and the operator it belongs to: they give
// the context of persistent bodies a pattern image is made in.
class IdleExtension : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  // Returns 0 without touching a body. The test never runs the operator: it takes the input
  // persistent body and the persistent context from the extension, and nothing else.
  int RunPersistentOperator() override { return 0; }
};

class IdleOperator : public KyrTopOperator {
 public:
  // Hands the extension to the base constructor, which ties the two together. The test makes both
  // with new and releases the operator alone, so the extension must not be deleted separately.
  IdleOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrPersistentExtTopOperator* ext)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, ext, "IdleOperator") {}
};

// Builds patterns on the five cell manifolds of the box. Cell manifold 0, with faces 0 and 1, is
// left out of each pattern made below, so its faces stand for the outside case. A face index is
// one more than the index of its cell manifold from 1 on: cell manifold 3 carries face 4.
class KyrGMLivePatternInstancesTest : public KyrFeatureNavigatorFixture {
 protected:
  // The values are freed before the base fixture ends, while the groups and cell manifolds they
  // were made on are still there. The base TearDown must stay last.
  void TearDown() override {
    for (KyrManifoldValue* value : values_) delete value;
    KyrFeatureNavigatorFixture::TearDown();
  }
  // A translation pattern of step (1, 0, 0) whose instance k holds one leaf group per cell
  // manifold of `instances[k]`, each standing for the cell manifold at the same rank of
  // instance 0 (the references).
  KyrCellManifoldGroup* Pattern(std::vector<std::vector<int>> instances) {
    // The groups, the instances and the pattern must all go into this one layer, which is the
    // layer the pattern code works on.
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    // Collects the instance groups in the order of the argument, so that rank in this list, number
    // in the attribute and index in the argument agree.
    KyrListPtrKyrCellManifoldGroup made;
    // Instances are numbered from 0, and the tests pass these numbers to the utilities: in
    // Pattern({{1}, {2}, {3}}) cell manifold 3 lies in instance 2.
    short number = 0;
    // With {{1, 3}, {2, 4}}, instance 0 gets groups on 1 and 3 standing for themselves, and
    // instance 1 gets a group on 2 standing for 1 and one on 4 standing for 3.
    for (const std::vector<int>& instance : instances) {
      KyrListPtrKyrCellManifoldGroup sons;
      for (size_t r = 0; r < instance.size(); ++r) {
        // The reference is read from instance 0 at the same rank without a bounds check, so no
        // instance may list more cell manifolds than instance 0. A shorter one is accepted and
        // simply lacks the images of the last references.
        KyrCellManifold* reference = cms_[static_cast<size_t>(instances[0][r])];
        sons.Append(
            Group({instance[r]}, new KyrPatternReferenceManifoldAttribute(reference), layer));
      }
      KyrCellManifoldGroup* group = Parent(sons, new KyrPatternManifoldAttribute(number++), layer);
      made.Append(group);
    }
    // The number of instances comes from the argument and the step is fixed at one unit along x,
    // so the move from instance i to instance j is a translation by j - i along x. The expected
    // values of the transformation tests rest on this.
    auto* spec = new KyrPatternManifoldSpecificationAttribute(
        static_cast<short>(instances.size()),
        KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), 0);
    // The specification links the references alone, not their images. The list must not be empty
    // of instances here, since instance 0 is read directly.
    KyrListPtrKyrIOrxObject links;
    for (int reference : instances[0]) links.Append(cms_[static_cast<size_t>(reference)]);
    spec->AddLinks(links);
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(none, made, layer);
    pattern->SetManifoldAttribute(spec);
    // Gives up the reference held since new. The pattern keeps the attribute alive from here on,
    // and tests fetch it back through GetManifoldAttribute, so the attribute has to be set before
    // this release.
    spec->Release();
    return pattern;
  }
  // The cast gives null if the cell is not a face, which the callers do not check; they pass
  // indices from 0 to 5, the faces of the box.
  KyrFace* FaceOf(int i) const { return dynamic_cast<KyrFace*>(Face(i)); }
  // The border edges common to faces `i` and `j`.
  KyrListPtrKyrEdge Shared(int i, int j) const {
    // Intersects the border edges of the two faces. Two neighbouring faces of the box give one
    // edge, two opposite ones such as 0 and 1 give an empty list, which is why callers that need
    // an edge assert a size of 1 first.
    KyrListPtrKyrEdge a, b, both;
    KyrGMTessformUtilities::GetBorders(FaceOf(i), a);
    KyrGMTessformUtilities::GetBorders(FaceOf(j), b);
    // Locate answers a rank counted from 1, so 0 means that the edge is not a border of the second
    // face.
    for (KyrEdge* edge : a)
      if (b.Locate(edge) != 0) both.Append(edge);
    return both;
  }
  // A changed value of `key` on `owner`, marked on it by a parameter change.
  KyrManifoldValue* Changed(KyrManifold* owner, int key, double value = 1.0) {
    // The value stays owned by the fixture through values_, while the change attribute that points
    // to it goes to the manifold. The value must therefore outlive the test body, which is why it
    // is neither a local nor deleted by the caller.
    auto* made = new KyrManifoldValue(owner, key, value, 1, true, true);
    values_.push_back(made);
    auto* change = new KyrGMLiveSpecChg(made);
    owner->GetImpl()->AddAttribute(change);
    // Drops the creation reference once the owner has the attribute; doing it before AddAttribute
    // would destroy the change while it is still needed.
    change->Release();
    return made;
  }
  // Owned by the fixture and deleted in TearDown. A value put here must come from new and must not
  // be deleted anywhere else.
  std::vector<KyrManifoldValue*> values_;
};

// Faces: cell manifold 0 holds faces 0 and 1, cell manifold i (1 to 4) face i + 1.
TEST_F(KyrGMLivePatternInstancesTest, FeaturesAcrossInstances_TypesThenImagesInAnyOrder) {
  // From instance 0 to instance 1, cell manifold 1 goes to 2 and 3 goes to 4. Each row below
  // compares a feature on the first pair with one on the second under this correspondence.
  KyrCellManifoldGroup* pattern = Pattern({{1, 3}, {2, 4}});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  // Makes a fillet with just the data the comparison needs: its cell manifolds, its type and its
  // radius kind. No supports and no radius value are given, so these play no part in the expected
  // answers.
  auto fillet = [&](std::initializer_list<int> cms, KyrFilletType type,
                    KyrFilletRadiusType radius) {
    KyrBoneFillet* made = live_->CreateBoneFillet();
    auto* impl = dynamic_cast<KyrBoneFilletOrx*>(made->GetImplementation());
    impl->SetCellManifolds(Cms(cms));
    impl->SetFilletType(type);
    impl->SetRadiusType(radius);
    return made;
  };
  // The left and right lists stay empty and both values are 1.0 for each chamfer, so two chamfers
  // made here differ in their cell manifolds and their kind alone.
  auto chamfer = [&](std::initializer_list<int> cms, KyrLiveTypeChamfer type) {
    KyrBoneChamfer* made = live_->CreateBoneChamfer();
    auto* impl = dynamic_cast<KyrBoneChamferOrx*>(made->GetImplementation());
    KyrListPtrKyrCellManifold cells = Cms(cms), left, right;
    impl->Init(cells, left, right, type, 1.0, 1.0, false);
    return made;
  };
  auto draft = [&](std::initializer_list<int> cms) {
    KyrDraftManifold* made = live_->CreateDraftManifold();
    dynamic_cast<KyrDeclarativeManifoldOrx*>(made->GetImplementation())->SetCellManifolds(Cms(cms));
    return made;
  };
  const auto bi = KyrFilletTypeBitangent, tri = KyrFilletTypeTritangent;
  const auto constant = KyrFilletRadiusConstant, variable = KyrFilletRadiusVariable;
  struct Row {
    const char* what;
    // The comparison is deferred to a function, so the features of a row are created in the live
    // body when the row runs and not while the table is built.
    std::function<bool()> similar;
    bool expected;
  } rows[] = {
      {"fillets whose images come in another order",
       [&] {
         // The images of 1 and 3 are 2 and 4. The second fillet lists them as 4 and 2, so a
         // comparison rank by rank would wrongly fail here: the lists have to be matched as sets.
         return Utilities::AreSimilarBoneFillets(&navigator, 1, fillet({1, 3}, bi, constant),
                                                 fillet({4, 2}, bi, constant));
       },
       true},
      {"a bitangent and a tritangent fillet",
       [&] {
         // The cell manifolds correspond fully, 1 to 2 and 3 to 4, so the difference in fillet
         // type alone must give the negative answer.
         return Utilities::AreSimilarBoneFillets(&navigator, 1, fillet({1, 3}, bi, constant),
                                                 fillet({2, 4}, tri, constant));
       },
       false},
      {"fillets of two value kinds",
       [&] {
         return Utilities::AreSimilarBoneFillets(&navigator, 1, fillet({1}, bi, constant),
                                                 fillet({2}, bi, variable));
       },
       false},
      {"fillets on part of the images",
       [&] {
         // The image of 1 is found but 4, the image of 3, is missing from the second fillet.
         // Matching some of the images is not enough.
         return Utilities::AreSimilarBoneFillets(&navigator, 1, fillet({1, 3}, bi, constant),
                                                 fillet({2}, bi, constant));
       },
       false},
      {"chamfers of one kind on corresponding cell manifolds",
       [&] {
         return Utilities::AreSimilarBoneChamfers(&navigator, 1,
                                                  chamfer({3}, KyrLiveTypeChamferd1d2),
                                                  chamfer({4}, KyrLiveTypeChamferd1d2));
       },
       true},
      {"chamfers of two kinds",
       [&] {
         // Same cell manifolds as in the row before, which expects true, so the negative answer
         // can come from the chamfer kind alone.
         return Utilities::AreSimilarBoneChamfers(&navigator, 1,
                                                  chamfer({3}, KyrLiveTypeChamferd1d2),
                                                  chamfer({4}, KyrLiveTypeChamfera1a2));
       },
       false},
      {"drafts on corresponding cell manifolds",
       [&] { return Utilities::AreSimilarDraftManifolds(&navigator, 1, draft({1}), draft({2})); },
       true},
      {"drafts whose cell manifolds do not correspond",
       [&] { return Utilities::AreSimilarDraftManifolds(&navigator, 1, draft({1}), draft({4})); },
       false},
  };
  // Running the rows leaves their features in the live body, so later rows see cell manifolds that
  // already carry features. The answers must depend on the two features passed and not on what
  // else the live body holds.
  for (const Row& row : rows) EXPECT_EQ(row.similar(), row.expected) << row.what;
  KyrBoneFillet* any = fillet({1}, bi, constant);
  // A missing navigator or feature stops the call instead of giving a negative answer, so a caller
  // cannot mistake bad input for two features that differ.
  EXPECT_EQ(RunStopOf([&] { Utilities::AreSimilarBoneFillets(nullptr, 1, any, any); }), kInvalid);
  EXPECT_EQ(RunStopOf([&] { Utilities::AreSimilarBoneFillets(&navigator, 1, any, nullptr); }),
            kInvalid);
  EXPECT_EQ(
      RunStopOf([&] { Utilities::AreSimilarDraftManifolds(&navigator, 1, nullptr, nullptr); }),
      kInvalid);
}

// The image of a transformation T under the move M from the face's instance to the target instance
// is M * T * inverse(M). Applying M to T's fixed points gives those of the image, which is what
// the rows check.
TEST_F(KyrGMLivePatternInstancesTest, TransfoImage_ConjugatedByTheMoveFromTheFacesInstance) {
  KyrCellManifoldGroup* pattern = Pattern({{1}, {2}, {3}});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  // A quarter turn about the z axis through the origin.
  const KyrMathTransformation turn = KyrMathTransformation::Rotation(
      KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), std::acos(0.0));
  // Each row names a face, the target instance and a point on the axis the carried turn should
  // have. The instance the face comes from is not given: the utility must find it from the face.
  struct Row {
    const char* what;
    int face;
    short instance;
    KyrMathPoint fixed;
  } rows[] = {
      // Face 2 lies in instance 0: carried one step on, the turn is about the axis through
      // (1, 0, 0); from instance 2 (face 4) back to instance 0, about the one through (-2, 0, 0).
      {"one step on", 2, 1, KyrMathPoint(1, 0, 0)},
      {"two steps back", 4, 0, KyrMathPoint(-2, 0, 0)},
      {"the face's own instance", 3, 1, KyrMathPoint(0, 0, 0)},
  };
  // Two points fix the result: one on the expected axis, which must not move, and one a unit along
  // x from it, which must land a unit along y. One step on, (2, 0, 0) goes back to (1, 0, 0),
  // turns to (0, 1, 0) and is carried to (1, 1, 0).
  for (const Row& row : rows) {
    KyrMathTransformation image;
    Utilities::GetPatternTransfoImage(&navigator, row.instance, turn, FaceOf(row.face), image);
    const KyrMathPoint moved = image * row.fixed;
    EXPECT_LT((moved - row.fixed).Norm(), 1e-9) << row.what << ": the axis is carried along";
    // The checked point lies off the axis, because a translation-free check on the axis alone
    // would also accept the identity or a turn by another angle.
    const KyrMathPoint off(row.fixed.GetX() + 1, row.fixed.GetY(), row.fixed.GetZ());
    EXPECT_LT((image * off - KyrMathPoint(row.fixed.GetX(), row.fixed.GetY() + 1, 0)).Norm(), 1e-9)
        << row.what << ": still a quarter turn";
  }
  // A face in no instance leaves the output as it was, and carries no body.
  KyrMathTransformation untouched = KyrMathTransformation::Translation(KyrMathVector(0, 7, 0));
  // The output starts as a translation by 7 along y, a value the call would not produce, so that
  // both an overwrite and a reset to the identity would show.
  Utilities::GetPatternTransfoImage(&navigator, 1, turn, FaceOf(0), untouched);
  EXPECT_LT((untouched * KyrMathPoint(0, 0, 0) - KyrMathPoint(0, 7, 0)).Norm(), 1e-12);
  EXPECT_EQ(Utilities::GetPatternBodyImage(&navigator, 1, FaceOf(0), brep_.BodyItf()), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  // A face of an instance carries the body by the move from the face's instance: a copy whose
  // every vertex is the image of one of the body's, with the body's cells and volume.
  short held = -1;
  // Face 2 lies on cell manifold 1, hence in instance 0. The answer is asserted because the move
  // below is computed from the instance number it fills in.
  ASSERT_TRUE(navigator.BelongsToPattern(static_cast<KyrCell*>(FaceOf(2)), held));
  KyrMathTransformation move;
  // The expected move is asked of the navigator itself, so the vertex check tests that the body
  // follows the navigator's move rather than a translation written down a second time.
  navigator.GetTransformation(held, 1, move);
  EXPECT_FALSE(move.IsIdentity());
  ForgetOwedMembersMet();
  KyrBody* image = Utilities::GetPatternBodyImage(&navigator, 1, FaceOf(2), brep_.BodyItf());
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(image, nullptr);
  // Even though the geometry is only translated, the result must be another body: the source body
  // is still used by the live body and must stay where it is.
  ASSERT_NE(image, brep_.BodyItf());
  const KyrTestSolid source = KyrTestReadSolid(brep_.Body());
  const KyrTestSolid moved = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(image));
  // Compares the number of cells of dimensions 0 to 3, that is from the vertices up to the volume
  // cells, so a copy that split or merged cells is caught even when its volume agrees.
  for (int d = 0; d < 4; ++d) EXPECT_EQ(moved.cells[d], source.cells[d]) << "dimension " << d;
  EXPECT_NEAR(moved.volume, source.volume, 1e-12);
  KyrListPtrKyrCell from, to;
  brep_.BodyItf()->GetAllCells(from, 0);
  image->GetAllCells(to, 0);
  ASSERT_EQ(to.Size(), from.Size());
  auto positionOf = [](KyrCell* cell) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqCell(cell)->CastToVertex();
    return vertex->GetPoint()->GetMathPoint();
  };
  // These lists count from 1. Vertices are matched by position because the order of cells in the
  // copy is not assumed. With equal sizes and distinct corners, exactly one match for each source
  // vertex makes the correspondence one to one.
  for (int i = 1; i <= from.Size(); ++i) {
    const KyrMathPoint expected = move * positionOf(from[i]);
    int found = 0;
    for (int j = 1; j <= to.Size(); ++j)
      if ((positionOf(to[j]) - expected).Norm() < 1e-12) ++found;
    EXPECT_EQ(found, 1) << "vertex " << i;
  }
  // A null face is refused, unlike a face outside the pattern, which is valid input and leaves the
  // output alone.
  EXPECT_EQ(RunStopOf([&] {
              Utilities::GetPatternTransfoImage(&navigator, 1, turn, nullptr, untouched);
            }),
            kInvalid);
  EXPECT_EQ(RunStopOf([&] { Utilities::GetPatternBodyImage(&navigator, 1, FaceOf(2), nullptr); }),
            kInvalid);
}

// The persistent form carries the persistent body of the box the same way: a new persistent
// body whose body is the box moved one step on, the cube's cells and volume kept.
TEST_F(KyrGMLivePatternInstancesTest, PersistentBodyImage_ThePersistentBodyOfTheMovedCopy) {
  KyrCellManifoldGroup* pattern = Pattern({{1}, {2}, {3}});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  KyrAutoBaseThreadContext thread(factory_, 0);
  // The infrastructure is shared by the extension and the checks: the image is turned back into a
  // body through the same object that the extension was built with.
  KyrPersistentCellInfra infra(factory_, configuration_, nullptr);
  auto* ext = new IdleExtension(&factory_, brep_.BodyItf(), configuration_, &infra, false, true);
  KyrOrxJournalList opJournal(configuration_);
  // The extension is passed to the operator before anything is asked of it, and the operator is
  // kept until the end of the test because the context used below is reached through the
  // extension.
  auto* op = new IdleOperator(&factory_, KyrTopData(configuration_, &opJournal), ext);
  KyrPersistentBody* input = ext->GetInputPersistentBody(1, 1);
  ASSERT_NE(input, nullptr);
  // Taken by reference from the extension, so it is valid only as long as the extension is; hence
  // the operator is released after the last use of it.
  KyrtfoPersistentContext& context = *ext->GetPersistentContext();
  ForgetOwedMembersMet();
  // Face 0 belongs to cell manifold 0, outside the pattern. There is then no move to carry the
  // body by, and the answer is null rather than the input body or a refusal.
  EXPECT_EQ(Utilities::GetPatternPersistentBodyImage(&navigator, 1, FaceOf(0), input, context),
            nullptr)
      << "a face in no instance";
  KyrPersistentBody* image =
      Utilities::GetPatternPersistentBodyImage(&navigator, 1, FaceOf(2), input, context);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, input);
  KyrBody* body = infra.GetBodyFromPersistentBody(image);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body, brep_.BodyItf());
  KyrTestSolid expected = KyrTestReadSolid(brep_.Body());
  // Face 2 lies in instance 0 and the target is instance 1, so the box moves by one step of (1, 0,
  // 0): both x bounds grow by 1, while the other bounds, the cell counts and the volume are taken
  // over unchanged.
  expected.lo[0] += 1;
  expected.hi[0] += 1;
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(body)), expected,
                     1e-12);
  EXPECT_EQ(RunStopOf([&] {
              Utilities::GetPatternPersistentBodyImage(&navigator, 1, FaceOf(2), nullptr, context);
            }),
            kInvalid);
  // Ends the operator once nothing uses the context and the input body any more.
  op->Release();
}

// The outward direction is tested geometrically, against the centre of the box, so that the test
// does not rely on how any single face or surface is oriented.
TEST_F(KyrGMLivePatternInstancesTest, NormalsAndClosureFaces_AgainstTheBoxShell) {
  KyrBody* body = brep_.BodyItf();
  // Every face's normal is a unit vector leaving the box through that face.
  KyrMathPoint centre(0, 0, 0);
  std::vector<KyrMathPoint> points;
  // Takes one point near the middle of each face and averages the six. For a box this average is
  // its centre, and the vector from it to the point of a face leaves the box through that face.
  for (int i = 0; i < 6; ++i) {
    KyrSurParam parameter;
    FaceOf(i)->EstimateCenterParam(parameter);
    points.push_back(FaceOf(i)->GetSurface()->EvalPoint(parameter));
    // Points cannot be summed directly, so each adds a sixth of its vector from the origin to a
    // centre that starts at the origin.
    centre = centre + (1.0 / 6.0) * (points.back() - KyrMathPoint(0, 0, 0));
  }
  for (int i = 0; i < 6; ++i) {
    const KyrMathVector normal = Utilities::ComputeNormalVsShell(FaceOf(i), body);
    EXPECT_NEAR(normal.Norm(), 1.0, 1e-12) << "face " << i;
    EXPECT_GT(normal.Dot(points[static_cast<size_t>(i)] - centre), 0.0) << "face " << i;
  }
  // Against one reference face, the faces across keep; the opposite face leaves.
  int opposite = -1;
  const KyrMathVector reference = Utilities::ComputeNormalVsShell(FaceOf(0), body);
  // The normals of a box give products of 1, 0 or -1 with the reference normal. The threshold of
  // -0.5 picks the opposite face alone with a wide margin for rounding.
  for (int i = 1; i < 6; ++i)
    if (reference.Dot(Utilities::ComputeNormalVsShell(FaceOf(i), body)) < -0.5) opposite = i;
  ASSERT_GT(opposite, 0);
  KyrtfoContext context(&factory_);
  KyrListPtrKyrFace all = Faces({0, 1, 2, 3, 4, 5});
  KyrListPtrKyrFace kept = all;
  // The last argument is both input and output: it brings in the candidates, and the call removes
  // those that face away from the reference. Face 0 itself remains, so five of the six are left.
  Utilities::FindBestClosureFaces(&context, body, Faces({0}), body, kept);
  EXPECT_EQ(kept.Size(), 5);
  EXPECT_EQ(kept.Locate(FaceOf(opposite)), 0);
  for (int i = 1; i <= kept.Size(); ++i) EXPECT_NE(kept[i], FaceOf(opposite));
  // Inputs for which no choice is made. They are not refused: the list of candidates simply comes
  // back with its six faces.
  struct Row {
    const char* what;
    std::function<void(KyrListPtrKyrFace&)> run;
  } unchanged[] = {
      {"two reference faces",
       [&](KyrListPtrKyrFace& f) {
         Utilities::FindBestClosureFaces(&context, body, Faces({0, 2}), body, f);
       }},
      {"no context",
       [&](KyrListPtrKyrFace& f) {
         Utilities::FindBestClosureFaces(nullptr, body, Faces({0}), body, f);
       }},
      {"no second body",
       [&](KyrListPtrKyrFace& f) {
         Utilities::FindBestClosureFaces(&context, body, Faces({0}), nullptr, f);
       }},
  };
  // Every row starts from a fresh copy of the six faces, so a row that removed one would not hide
  // behind an earlier one.
  for (const Row& row : unchanged) {
    KyrListPtrKyrFace faces = all;
    row.run(faces);
    EXPECT_EQ(faces.Size(), 6) << row.what;
  }
}

// Against the face y = 0 of a box turned about x by a small angle, the unit cube's top face
// turns away from it by the sine of that angle: within the factory's resolution it is still a
// closure face, beyond it no more; the face y = 1 turns fully away either way.
TEST_F(KyrGMLivePatternInstancesTest, ClosureFaces_TurnedAwayWithinTheResolutionStays) {
  // The limit is read from the factory and the angles are multiples of it, so the test holds
  // whatever the resolution is. For such small angles the sine and the angle are practically
  // equal.
  const double resolution = factory_.GetTolerance().GetResolution();
  struct Row {
    const char* name;
    double angle;
    int kept;
  } rows[] = {
      {"a tenth of the resolution", 0.1 * resolution, 5},
      {"ten times the resolution", 10.0 * resolution, 4},
  };
  KyrtfoContext context(&factory_);
  for (const Row& row : rows) {
    KyrTestBrep turned(factory_);
    // The frame vectors are y and z turned about x, so the face y = 0 of the turned box has the
    // outward normal (0, -c, -s). Its product with the top normal (0, 0, 1) is -s, the amount by
    // which the top face turns away; with (0, 1, 0) it is -c, close to -1.
    const double c = std::cos(row.angle), s = std::sin(row.angle);
    const KyrTestBrep::Solid box = turned.MakeClosedBoxInFrame(
        KyrMathPoint(3, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, c, s),
        KyrMathVector(0, -s, c));
    KyrListPtrKyrFace reference;
    reference.Append(dynamic_cast<KyrFace*>(box.faces[2]->GetInterface()));
    KyrListPtrKyrFace kept = Faces({0, 1, 2, 3, 4, 5});
    // The reference face and the candidates belong to different bodies, so each comes with its own
    // body, against which its normal is oriented.
    Utilities::FindBestClosureFaces(&context, turned.BodyItf(), reference, brep_.BodyItf(), kept);
    // Five means that only the face y = 1 went. Four means that the top face went as well, its
    // product of about minus ten resolutions being below the limit.
    EXPECT_EQ(kept.Size(), row.kept) << row.name;
    // The count alone would not tell which faces went, so this also checks that the one facing
    // along +y is not among those kept.
    for (KyrFace* face : kept) {
      const KyrMathVector normal = Utilities::ComputeNormalVsShell(face, brep_.BodyItf());
      EXPECT_LT(normal.Dot(KyrMathVector(0, 1, 0)), 0.5) << row.name;
    }
  }
}

// Faces 0 and 1, 2 and 3, 4 and 5 are opposite; any other two share one edge.
struct ImageEdgesRow {
  // Printed through PrintTo as the name of a failing row, which would otherwise appear as a dump
  // of bytes.
  const char* what;
  // Passed to Pattern, so the first inner list holds the references and the others their images
  // rank by rank.
  std::vector<std::vector<int>> instances;
  int left, right;                            // the faces the edge lies between
  std::vector<std::pair<int, int>> expected;  // the edges between these faces
  /// Names the row in the test output.
  friend void PrintTo(const ImageEdgesRow& row, std::ostream* os) { *os << row.what; }
};

class KyrGMLivePatternImageEdgesTest : public KyrGMLivePatternInstancesTest,
                                       public ::testing::WithParamInterface<ImageEdgesRow> {};

// Carries an edge from the instance it lies in to instance 1. An edge between two pattern faces
// becomes the edge between their images. Beside an outside cell manifold, which has no image, the
// edges of the moved face with that cell manifold itself are taken.
TEST_P(KyrGMLivePatternImageEdgesTest, CommonBordersOfTheImagesOrNextToOutsideFaces) {
  const ImageEdgesRow& row = GetParam();
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_,
                                            Pattern(row.instances));
  KyrListPtrKyrEdge edge = Shared(row.left, row.right);
  // The list is read at rank 1 below, so a row naming two opposite faces has to fail here first.
  ASSERT_EQ(edge.Size(), 1);
  KyrListPtrKyrEdge edges;
  Utilities::GetImageEdgesFromEdge(&navigator, edge[1], 1, edges);
  KyrListPtrKyrEdge expected;
  // The outside cell manifold 0 carries two faces. In the second row the edge between faces 2 and
  // 0 therefore gives two edges, those of face 3 with face 0 and with face 1, although the source
  // edge touches face 0 alone.
  for (const auto& pair : row.expected) expected.Append(Shared(pair.first, pair.second));
  EXPECT_TRUE(KyrGMTessformUtilities::AreSameLists(edges, expected)) << edges.Size() << " edges";
  // Neither the edge nor the navigator may be null, whereas an edge outside the pattern is
  // accepted and gives an empty list.
  EXPECT_EQ(RunStopOf([&] { Utilities::GetImageEdgesFromEdge(&navigator, nullptr, 1, edges); }),
            kInvalid);
  EXPECT_EQ(RunStopOf([&] { Utilities::GetImageEdgesFromEdge(nullptr, edge[1], 1, edges); }),
            kInvalid);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLivePatternImageEdgesTest,
    ::testing::Values(ImageEdgesRow{"between two pattern faces: the edge common to their images",
                                    {{1, 3}, {2, 4}},
                                    2,
                                    4,
                                    {{3, 5}}},
                      ImageEdgesRow{
                          "between a pattern face and an outside cell manifold: the image's edges "
                          "on it",
                          {{1}, {2}},
                          2,
                          0,
                          {{3, 0}, {3, 1}}},
                      ImageEdgesRow{"between two outside faces: none", {{1}, {2}}, 0, 4, {}}));

TEST_F(KyrGMLivePatternInstancesTest, ReferenceCleanUp_RefusesMissingInputs) {
  KyrCellManifoldGroup* pattern = Pattern({{1}, {2}});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  auto* specification =
      pattern->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute();
  // Both lists stay empty. The rows still expect a refusal, so the required inputs have to be
  // checked before an empty list can end the call early.
  KyrListPtrKyrCellManifold references;
  KyrListPtrKyrCellManifoldGroup groups;
  struct Row {
    const char* what;
    std::function<void()> run;
  } rows[] = {
      {"no bridge",
       [&] { Utilities::UpdatePatternReference(&navigator, nullptr, configuration_); }},
      {"a body without live body",
       [&] { Utilities::UpdatePatternReferences(nullptr, nullptr, configuration_); }},
      {"cell manifolds without specification",
       [&] { Utilities::DeleteRefCM(nullptr, &navigator, references, nullptr, configuration_); }},
      {"cell manifolds without navigator",
       [&] {
         Utilities::DeleteRefCM(specification, nullptr, references, nullptr, configuration_);
       }},
      {"groups without specification",
       [&] { Utilities::DeleteRefCMG(nullptr, &navigator, groups, configuration_); }},
  };
  for (const Row& row : rows) EXPECT_EQ(RunStopOf(row.run), kInvalid) << row.what;
  // Every pattern of a body without a bridge: the first pattern refuses.
  EXPECT_EQ(RunStopOf([&] {
              // This overload walks the patterns of the live body, so the missing bridge is
              // noticed only when there is a pattern to update; the pattern made at the start of
              // this test provides it.
              Utilities::UpdatePatternReferences(brep_.BodyItf(), nullptr, configuration_);
            }),
            kInvalid);
  // Preset to a value that the call should leave alone. The call reports success and writes no
  // answer, so a caller has to initialise the variable itself.
  int answer = 9;
  EXPECT_EQ(Utilities::CheckPatternStructure(pattern, answer), 0);
  EXPECT_EQ(answer, 9) << "the answer is the caller's";
}

TEST_F(KyrGMLivePatternInstancesTest, CommonTransformations_GroupFacesByMove) {
  const auto step = KyrMathTransformation::Translation(KyrMathVector(1, 0, 0));
  // Differs from the first move by 1e-9, which is within the length tolerance, so the two must be
  // taken as one transformation although their numbers are not equal.
  const auto almost = KyrMathTransformation::Translation(KyrMathVector(1 + 1e-9, 0, 0));
  const auto other = KyrMathTransformation::Translation(KyrMathVector(0, 2, 0));
  KyrMathTransformation a(step), b(almost), c(other);
  auto list = [](std::initializer_list<KyrMathTransformation*> items) {
    KyrListPtrKyrMathTransformation made;
    for (KyrMathTransformation* item : items) made.Append(item);
    return made;
  };
  // The manifolds and the transformations run in parallel, rank by rank. In the first row cell
  // manifold 0 brings two faces and 1 brings one under the common move, hence 3, and cell manifold
  // 2 brings one under the other move, hence 1.
  struct Row {
    const char* what;
    KyrListPtrKyrCellManifold manifolds;
    KyrListPtrKyrMathTransformation transformations;
    // Transformations already in the output list when the call starts. They keep their ranks and
    // new ones come after them, so in the last row the given move is entry 0 and the move of cell
    // manifold 1 becomes entry 1.
    std::vector<KyrMathTransformation> given;
    // Faces per output transformation (-1: a null list).
    std::vector<int> faces;
  } rows[] = {
      {"equal within the length tolerance: one list",
       Cms({0, 1, 2}),
       list({&a, &b, &c}),
       {},
       {3, 1}},
      {"a null move: its faces go nowhere", Cms({1, 2}), list({nullptr, &c}), {}, {1}},
      {"a given transformation that nothing matches", Cms({1}), list({&a}), {other}, {-1, 1}},
      {"a given transformation that matches", Cms({1, 2}), list({&a, &c}), {other}, {1, 1}},
  };
  for (Row& row : rows) {
    KyrListPtrKyrMathTransformation distinct;
    // The given moves are copied to the heap because the loop below deletes each entry of the
    // list, whether it was given or added by the call.
    for (const KyrMathTransformation& given : row.given)
      distinct.Append(new KyrMathTransformation(given));
    KyrListPtrKyrFace** lists = nullptr;
    EXPECT_EQ(
        Utilities::FindCommonTransformations(row.manifolds, row.transformations, distinct, lists),
        0)
        << row.what;
    // Asserted before the loop, which uses the expected number of entries as the length of the
    // array of lists; the array carries no length of its own.
    ASSERT_EQ(distinct.Size(), static_cast<int>(row.faces.size())) << row.what;
    for (size_t k = 0; k < row.faces.size(); ++k) {
      // A given transformation that no cell manifold uses keeps its rank with a null list, not an
      // empty one, so a caller has to test for null before reading it.
      if (row.faces[k] < 0) {
        EXPECT_EQ(lists[k], nullptr) << row.what;
      } else {
        ASSERT_NE(lists[k], nullptr) << row.what;
        EXPECT_EQ(lists[k]->Size(), row.faces[k]) << row.what << " at " << k;
      }
      // The caller owns the lists as well as the transformations. The array counts from 0 and the
      // list of transformations from 1, hence the shift on the next line; deleting a null list
      // does nothing.
      delete lists[k];
      delete distinct[static_cast<int>(k) + 1];
    }
    // The array itself is released with free and not with delete, unlike the lists it points to,
    // so the two must not be mixed up.
    std::free(lists);
  }
  KyrListPtrKyrMathTransformation distinct;
  KyrListPtrKyrFace** lists = nullptr;
  // Two cell manifolds with a single transformation cannot be paired. The call returns a failing
  // status without a refusal and leaves both outputs as they were, so there is nothing to free.
  EXPECT_EQ(Utilities::FindCommonTransformations(Cms({1, 2}), list({&a}), distinct, lists),
            0x80004005L);
  EXPECT_EQ(lists, nullptr);
  EXPECT_EQ(distinct.Size(), 0);
}

TEST_F(KyrGMLivePatternInstancesTest, EditRecords_MoveAndSecondaryTransformations) {
  KyrCellManifoldGroup* pattern = Pattern({{1}, {2}, {3}});
  const auto move = KyrMathTransformation::Translation(KyrMathVector(0, 0, 3));
  const KyrMathTransformation turn =
      KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 0.5);
  // A rotation records nothing, even without parameters; another move needs them.
  EXPECT_EQ(Utilities::SetMoveWithContextTransfoForEdition(pattern, turn, nullptr), 0);
  EXPECT_EQ(
      RunStopOf([&] { Utilities::SetMoveWithContextTransfoForEdition(pattern, move, nullptr); }),
      kInvalid);
  KyrVariationalPatternParameters parameters(nullptr);
  parameters.Init();
  // Stands for a parameter left by an earlier operation. It is owned by values_, so resetting the
  // parameters may drop it from their records without freeing it.
  auto* earlier = new KyrManifoldValue(pattern, 15, 2.0, 1, true, true);
  values_.push_back(earlier);
  parameters.SetPatternParameter(pattern, earlier);
  // Records the translation as the move of the pattern, marks the parameters as generated by a
  // face transformation and clears the earlier parameter, as the next checks show one by one.
  EXPECT_EQ(Utilities::SetMoveWithContextTransfoForEdition(pattern, move, &parameters), 0);
  EXPECT_TRUE(parameters.GetGeneratedByTransformFace());
  EXPECT_LT(
      (parameters.GetPatternMoveTransfo(pattern) * KyrMathPoint(0, 0, 0) - KyrMathPoint(0, 0, 3))
          .Norm(),
      1e-12);
  KyrListPtrKyrManifoldParameter held;
  parameters.GetPatternParameters(pattern, held);
  EXPECT_EQ(held.Size(), 0) << "parameters of another operation were reset first";

  // One secondary transformation per instance, key 19.
  KyrListValShort instances;
  instances.Append(1);
  instances.Append(2);
  KyrMathTransformation first(move), second(turn);
  KyrListPtrKyrMathTransformation transformations;
  transformations.Append(&first);
  transformations.Append(&second);
  EXPECT_EQ(Utilities::SetSecondaryTransfoDataForEdition(pattern, instances, transformations,
                                                         &parameters),
            0);
  // The two recorded values must appear in the order of the instances, since the loop compares
  // rank k with instances[k].
  parameters.GetPatternParameters(pattern, held);
  ASSERT_EQ(held.Size(), 2);
  for (int k = 1; k <= 2; ++k) {
    auto* value = dynamic_cast<KyrManifoldPatternSecondaryTransfoValue*>(held[k]);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetKey(), 19);
    EXPECT_EQ(value->GetValue().number, instances[k]);
  }
  // Here missing parameters mean that there is nowhere to record, and the call succeeds without
  // doing anything, in contrast to the move of the whole pattern above.
  EXPECT_EQ(
      Utilities::SetSecondaryTransfoDataForEdition(pattern, instances, transformations, nullptr),
      0);
  // Leaves two instances with one transformation, which is refused when there are parameters to
  // record into. The shortened list is kept for the editor case below.
  transformations.RemovePosition(2);
  EXPECT_EQ(RunStopOf([&] {
              Utilities::SetSecondaryTransfoDataForEdition(pattern, instances, transformations,
                                                           &parameters);
            }),
            kInvalid);
  // In the pattern editor (an edit of the pattern's own parameters) nothing is recorded.
  KyrVariationalPatternParameters editor(nullptr);
  editor.Init();
  // A changed parameter on the pattern itself is what makes the next call count as an edit in the
  // pattern editor. The lists still differ in size and yet the call returns 0, so this case has to
  // be settled before the sizes are compared.
  Changed(pattern, 12, 4.0);
  EXPECT_EQ(
      Utilities::SetSecondaryTransfoDataForEdition(pattern, instances, transformations, &editor),
      0);
  // The list still holds the two values read earlier. Finding it empty shows that
  // GetPatternParameters replaces its content instead of adding to it.
  editor.GetPatternParameters(pattern, held);
  EXPECT_EQ(held.Size(), 0);
}

TEST_F(KyrGMLivePatternInstancesTest, ParameterQueries_SpecChangesEditionAndValueUpdate) {
  KyrCellManifoldGroup* pattern = Pattern({{1}, {2}});
  // The specification changes that target one parameter, in their order.
  KyrManifoldValue* spacing = Changed(pattern, 15);
  // A second change on the same pattern, so that the extraction has something to leave out.
  Changed(pattern, 13);
  KyrListPtrKyrOrxAttribute changes;
  EXPECT_EQ(Utilities::ExtractSpecChgFromParam(pattern, spacing, changes), 0);
  ASSERT_EQ(changes.Size(), 1);
  EXPECT_EQ(dynamic_cast<KyrGMLiveSpecChg*>(changes[1])->GetTargetParam(), spacing);
  // A null group is not an error: the call succeeds and adds nothing, and the change found before
  // stays in the list.
  EXPECT_EQ(Utilities::ExtractSpecChgFromParam(nullptr, spacing, changes), 0);
  EXPECT_EQ(changes.Size(), 1);

  // A pattern edition is a change of the number of instances or of their activation.
  EXPECT_FALSE(Utilities::PatternEdition(live_, Faces({2, 0})));
  Changed(pattern, 17);
  // One face in the pattern is enough: face 3 lies in instance 1, while face 0 lies outside. The
  // order of the list does not matter.
  EXPECT_TRUE(Utilities::PatternEdition(live_, Faces({0, 3})));
  EXPECT_FALSE(Utilities::PatternEdition(live_, Faces({0, 1}))) << "faces outside the pattern";

  // A value parameter given to an instance.
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  KyrListPtrKyrManifoldParameter none;
  // The rows cross two questions: whether the new value differs from the current one, and whether
  // the target already counts as changed. The answer tells whether the edited value was taken, and
  // after gives what the target must hold.
  struct Row {
    const char* what;
    int key;
    double edited, current;
    bool changed, answer;
    double after;
  } rows[] = {
      {"a new value", 0, 2.5, 1.0, true, true, 2.5},
      {"the same value on a changed parameter", 0, 2.0, 2.0 * (1 + 1e-12), true, false,
       2.0 * (1 + 1e-12)},
      {"the same value on an unchanged parameter", 0, 2.0, 2.0, false, true, 2.0},
      {"a key that is no value of a feature", 15, 3.0, 1.0, false, false, 1.0},
  };
  for (const Row& row : rows) {
    KyrManifoldValue edited(pattern, row.key, row.edited, 1, true, true);
    KyrManifoldValue target(pattern, row.key, row.current, 1, true, true);
    // Sets the number the target already has, with a state that makes it count as changed. This
    // separates the second row from the third, whose equal values lead to the opposite answer.
    if (row.changed) target.SetValue(row.current, 3);
    EXPECT_EQ(Utilities::UpdateManifoldParameter(&navigator, 1, &edited, &target, none), row.answer)
        << row.what;
    // This comparison allows four units in the last place, roughly 2e-15 near 2. It still tells 2
    // * (1 + 1e-12) from 2.0, so it shows that the second row left the target alone instead of
    // copying the edited value.
    EXPECT_DOUBLE_EQ(target.GetValue(), row.after) << row.what;
  }
  KyrManifoldValue value(pattern, 0, 1.0, 1, true, true);
  EXPECT_EQ(
      RunStopOf([&] { Utilities::UpdateManifoldParameter(&navigator, 1, &value, nullptr, none); }),
      kInvalid);
  // Both values are made on the pattern group, which is not a chamfer. For this key the owner is
  // looked at, so the call stops although the two numbers are equal.
  KyrManifoldValue chamferValue(pattern, 7, 1.0, 1, true, true);
  KyrManifoldValue chamferTarget(pattern, 7, 1.0, 1, true, true);
  EXPECT_EQ(RunStopOf([&] {
              Utilities::UpdateManifoldParameter(&navigator, 1, &chamferValue, &chamferTarget,
                                                 none);
            }),
            kInvalid)
      << "a chamfer value not declared by a chamfer";
}

// The moves of an edit split into the pattern's frame: a translation pattern of three instances
// on cell manifolds 1, 2 and 3 (faces 2, 3 and 4), each a datum.
struct SplitRow {
  const char* what;
  // Indices into the cell manifolds, of which the moved faces are one higher from 1 on: moving
  // cell manifold 2 moves face 3.
  std::vector<int> moved;         // cell manifolds moved
  // Runs in parallel with moved, so it must have the same length unless it is empty, in which case
  // every moved cell manifold gets the scaling.
  std::vector<KyrMathVector> by;  // their translations (a scaling by 2 when empty)
  bool whole;                     // the whole-pattern flag
  // What the face table should hold, in the order of its entries. It is empty when the edit is
  // fully expressed by a move of the pattern and its step.
  std::vector<std::pair<KyrMathVector, std::vector<int>>> table;  // move -> faces
  KyrMathVector patternMove;  // the move recorded for the whole pattern
  KyrMathVector step;         // the step recorded, zero when none
  /// Names the row in the test output.
  friend void PrintTo(const SplitRow& row, std::ostream* os) { *os << row.what; }
};

class KyrGMLivePatternSplitTest : public KyrGMLivePatternInstancesTest,
                                  public ::testing::WithParamInterface<SplitRow> {};

TEST_P(KyrGMLivePatternSplitTest, MovesSeenFromTheInstancesFrame) {
  const SplitRow& row = GetParam();
  // Puts a datum on each of the five cell manifolds before the pattern is built, as the comment on
  // the rows requires.
  for (int i = 0; i < 5; ++i) {
    KyrListPtrKyrCellManifold one = Cms({i});
    live_->CreateDatumManifold()->Init(one);
  }
  KyrCellManifoldGroup* pattern = Pattern({{1}, {2}, {3}});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  KyrVariationalPatternParameters parameters(nullptr);
  parameters.Init();
  KyrListPtrKyrCellManifold manifolds;
  // Filled completely before any address is taken. Collecting the pointers inside the loop would
  // leave them dangling as soon as the vector grows and moves its elements.
  std::vector<KyrMathTransformation> moves;
  for (size_t k = 0; k < row.moved.size(); ++k) {
    manifolds.Append(cms_[static_cast<size_t>(row.moved[k])]);
    moves.push_back(row.by.empty()
                        ? KyrMathTransformation(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                                KyrMathVector(0, 0, 2), KyrMathVector(0, 0, 0))
                        : KyrMathTransformation::Translation(row.by[k]));
  }
  KyrListPtrKyrMathTransformation transformations;
  for (KyrMathTransformation& move : moves) transformations.Append(&move);
  KyrOrxHashTableWithAssoc faces;
  // The flag is the call's answer: preset to the other value, as a caller reusing it would.
  unsigned char whole = row.whole ? 0 : 1;
  const long status =
      Utilities::SplitSpacingAndOtherTransfo(manifolds, transformations, live_, &navigator,
                                             &parameters, &factory_, &faces, whole, nullptr);
  // The status says that the split could be made, not how it came out; the flag, the face table
  // and the recorded parameters carry the result.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(whole, row.whole ? 1 : 0);
  // Entries are compared by index, counted from 0, so the order in which moves enter the table is
  // part of what is checked: in the first row the moved instance comes before those left in place.
  ASSERT_EQ(faces.Size(), static_cast<int>(row.table.size()));
  for (int i = 0; i < faces.Size(); ++i) {
    auto* key = static_cast<KyrMathTransformation*>(faces.GetKey(i));
    auto* list = static_cast<KyrListPtrKyrFace*>(faces.GetAssoc(i));
    const auto& expected = row.table[static_cast<size_t>(i)];
    // Applying a move to the origin reads off its translation, which is enough here because the
    // moves in the table are translations or the identity.
    EXPECT_LT((*key * KyrMathPoint(0, 0, 0) - (KyrMathPoint(0, 0, 0) + expected.first)).Norm(),
              1e-9)
        << "entry " << i;
    std::vector<int> indices;
    for (int f : expected.second) indices.push_back(f);
    KyrListPtrKyrFace wanted;
    for (int f : indices) wanted.Append(FaceOf(f));
    EXPECT_TRUE(KyrGMTessformUtilities::AreSameLists(*list, wanted)) << "entry " << i;
    // The call allocates both the transformation and the face list of an entry and leaves them to
    // the caller. The table knows them as untyped pointers, so they must be cast back before they
    // are deleted.
    delete key;
    delete list;
  }
  const KyrMathPoint origin(0, 0, 0);
  EXPECT_LT(
      (parameters.GetPatternMoveTransfo(pattern) * origin - (origin + row.patternMove)).Norm(),
      1e-9);
  if (row.by.empty()) {
    // A scaling about the origin leaves the origin in place, so the check above passes for the
    // identity too. The corner (1, 1, 1) going to (2, 2, 2) shows that the scaling was really
    // recorded.
    const KyrMathPoint corner(1, 1, 1);
    EXPECT_LT((parameters.GetPatternMoveTransfo(pattern) * corner - KyrMathPoint(2, 2, 2)).Norm(),
              1e-9)
        << "the scaling itself moves the pattern";
  }
  // Starts as null so that a pattern without a recorded step can be recognised. When there is one,
  // the call hands out an object that the test deletes, and deleting null otherwise does nothing.
  KyrMathTransformation* step = nullptr;
  parameters.GetUnitaryTransfo(pattern, step);
  if (row.step.Norm() == 0) {
    EXPECT_EQ(step, nullptr);
  } else {
    ASSERT_NE(step, nullptr);
    EXPECT_LT((*step * origin - (origin + row.step)).Norm(), 1e-9);
  }
  delete step;
  // The face table is the caller's and must be given.
  EXPECT_EQ(RunStopOf([&] {
              Utilities::SplitSpacingAndOtherTransfo(manifolds, transformations, live_, &navigator,
                                                     &parameters, &factory_, nullptr, whole,
                                                     nullptr);
            }),
            kInvalid);
}

// Defined ahead of the rows so that both vectors are initialised before the rows read them. A zero
// step in a row means that no step is recorded.
const KyrMathVector kNone(0, 0, 0), kUp(0, 0, 5);
// In the scaling row every cell manifold of the box is moved, including 0 outside the pattern. The
// step (1, 0, 0) scaled by 2 becomes (2, 0, 0), and nothing remains for the face table.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLivePatternSplitTest,
    ::testing::Values(
        SplitRow{"one instance moved alone: its faces under its move, the others in place",
                 {2},
                 {kUp},
                 false,
                 {{kUp, {3}}, {kNone, {2, 4}}},
                 kNone,
                 kNone},
        SplitRow{"every instance moved alike: a move of the whole pattern",
                 {1, 2, 3},
                 {kUp, kUp, kUp},
                 true,
                 {},
                 kUp,
                 kNone},
        // The scaled step read back in the pattern's frame, every instance is scaled alike
        // about its own place: the whole pattern moves by the scaling.
        SplitRow{"the whole body scaled: the step scales too",
                 {0, 1, 2, 3, 4},
                 {},
                 true,
                 {},
                 kNone,
                 KyrMathVector(2, 0, 0)}));

// The reference edges of an edge of an edited instance, through a journal that keeps every cell
// manifold of the box: a persistent body of the box stands for the result.
struct ReferenceEdgesRow {
  const char* what;
  std::vector<std::vector<int>> instances;
  int left, right;                            // the faces the edge lies between
  // May be empty. Candidates are asked for when the face on the other side of the edge lies
  // outside the pattern, as the face itself has no reference there.
  std::vector<int> candidates;                // candidate cell manifolds
  std::vector<std::pair<int, int>> expected;  // the reference edges, between these faces
  // Checked for face 3 in each row, whichever edge the row names. The second and third rows
  // therefore expect the same faces 0 and 1, though their edges give different results.
  std::vector<int> faces;                     // the candidate faces next to the edges of face 3
  /// Names the row in the test output.
  friend void PrintTo(const ReferenceEdgesRow& row, std::ostream* os) { *os << row.what; }
};

class KyrGMLivePatternReferenceEdgesTest : public KyrGMLivePatternInstancesTest,
                                           public ::testing::WithParamInterface<ReferenceEdgesRow> {
};

// Goes from an edge in the result back to the edge at the reference instance, the opposite way to
// the image edges above. The journal links the cell manifolds of the result with those of the live
// body, and the infrastructure links the persistent body with its cells.
TEST_P(KyrGMLivePatternReferenceEdgesTest, CommonBordersOfTheReferencesOrTheDecidingFaces) {
  const ReferenceEdgesRow& row = GetParam();
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_,
                                            Pattern(row.instances));
  KyrPersistentCellInfra infra(factory_, configuration_, nullptr);
  KyrGMLivePersistentCellInformer informer;
  KyrPersistentBody* result = infra.AppendInputBody(brep_.BodyItf(), informer, true);
  ASSERT_NE(result, nullptr);
  KyrOrxJournalList journal(configuration_);
  // Reports each cell manifold as modified into itself, so that following the journal from any of
  // them leads back to the same one and the result can be compared with the original box.
  for (KyrCellManifold* manifold : cms_) {
    KyrListPtrKyrIOrxObject same;
    same.Append(manifold);
    journal.Report(KyrOrxJournal::Modification, same, same);
  }
  KyrtfoContext context(&factory_, nullptr, configuration_, 0);
  KyrListPtrKyrCellManifold candidates;
  for (int c : row.candidates) candidates.Append(cms_[static_cast<size_t>(c)]);
  KyrListPtrKyrEdge edge = Shared(row.left, row.right);
  ASSERT_EQ(edge.Size(), 1);
  KyrListPtrKyrCell cells;
  // In the last row the edge lies between faces 3 and 0. Face 3 goes back to its reference, face
  // 2, and the candidate cell manifold 0 offers faces 0 and 1. Face 0 lies on the surface of the
  // edge's other side and decides, so the edge with face 1 is not returned.
  Utilities::GetReferenceEdgeFromEdge(live_, result, &navigator, &journal, edge[1], cells,
                                      candidates, &infra, &context, -1);
  KyrListPtrKyrEdge expected;
  for (const auto& pair : row.expected) expected.Append(Shared(pair.first, pair.second));
  KyrListPtrKyrCell wanted;
  // The utility returns cells while the expected list holds edges, so they are converted before
  // the two lists are compared.
  KyrGMTessformUtilities::GetCells(expected, wanted);
  EXPECT_TRUE(KyrGMTessformUtilities::AreSameLists(cells, wanted)) << cells.Size() << " cells";

  // The candidate faces that share a reference edge with face 3's edges: on its sides towards
  // faces 0 and 1 their own surfaces decide, towards 4 and 5 (no candidate on their surfaces)
  // the candidates that do not face away.
  KyrListPtrKyrCell faces;
  Utilities::GetReferenceFaceFromSupportFace(live_, result, &navigator, &journal, FaceOf(3), faces,
                                             candidates, &infra, &context);
  KyrListPtrKyrCell wantedFaces;
  for (int f : row.faces) wantedFaces.Append(Face(f));
  EXPECT_TRUE(KyrGMTessformUtilities::AreSameLists(faces, wantedFaces)) << faces.Size() << " faces";

  // The context, the infrastructure and the persistent body are needed whatever the edge.
  struct Missing {
    const char* what;
    KyrPersistentBody* body;
    KyrPersistentCellInfra* infra;
    KyrtfoContext* context;
  } missing[] = {{"no context", result, &infra, nullptr},
                 {"no infrastructure", result, nullptr, &context},
                 {"no persistent body", nullptr, &infra, &context}};
  for (const Missing& m : missing) {
    EXPECT_EQ(RunStopOf([&] {
                Utilities::GetReferenceEdgeFromEdge(live_, m.body, &navigator, &journal, nullptr,
                                                    cells, candidates, m.infra, m.context, -1);
              }),
              kInvalid)
        << m.what;
    EXPECT_EQ(RunStopOf([&] {
                Utilities::GetReferenceFaceFromSupportFace(live_, m.body, &navigator, &journal,
                                                           nullptr, faces, candidates, m.infra,
                                                           m.context);
              }),
              kInvalid)
        << m.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLivePatternReferenceEdgesTest,
    ::testing::Values(
        ReferenceEdgesRow{"between two pattern faces: the edge common to their references",
                          {{1, 3}, {2, 4}},
                          3,
                          5,
                          {},
                          {{2, 4}},
                          {}},
        ReferenceEdgesRow{"between two outside faces: none", {{1}, {2}}, 0, 4, {0}, {}, {0, 1}},
        ReferenceEdgesRow{"next to an outside face: the candidate on its surface decides",
                          {{1}, {2}},
                          3,
                          0,
                          {0},
                          {{2, 0}},
                          {0, 1}}));

// A move of part of an instance widens to the whole instance, once per instance; cell
// manifolds outside the patterns keep their own move, the identity for none.
TEST_F(KyrGMLivePatternInstancesTest, VariationalOutput_WidensPartialInstanceMoves) {
  // The returned group is not needed, because the call under test gets just the body and has to
  // find the pattern through its live body.
  Pattern({{1, 3}, {2, 4}});
  const auto up = KyrMathTransformation::Translation(KyrMathVector(0, 0, 1));
  const auto side = KyrMathTransformation::Translation(KyrMathVector(0, 1, 0));
  // Cell manifolds 2 and 4 make up instance 1, given with two different moves; 0 lies outside the
  // pattern and has no move; the last entry is null.
  KyrListPtrKyrCellManifold manifolds = Cms({2, 0, 4});
  manifolds.Append(nullptr);
  KyrListPtrKyrMathTransformation transformations;
  // Made with new because the call rewrites this list and the test deletes the transformations it
  // finds there afterwards. Pointers to locals would not do.
  transformations.Append(new KyrMathTransformation(up));
  transformations.Append(nullptr);
  transformations.Append(new KyrMathTransformation(side));
  transformations.Append(new KyrMathTransformation(side));
  EXPECT_EQ(
      Utilities::CheckAndCorrectVariationalOutput(manifolds, transformations, brep_.BodyItf()), 0);
  const KyrMathPoint origin(0, 0, 0);
  // The move of 2 widens to the whole instance 1, so 2 and 4 both get (0, 0, 1). When 4 comes up
  // with its own move (0, 1, 0) its instance is already settled and that move is dropped. The null
  // move of 0 becomes the identity.
  struct Row {
    int manifold;
    KyrMathVector move;
  } expected[] = {{2, KyrMathVector(0, 0, 1)}, {4, KyrMathVector(0, 0, 1)}, {0, kNone}};
  ASSERT_EQ(manifolds.Size(), 3) << "instance 1 once, under its first move; the null dropped";
  ASSERT_EQ(transformations.Size(), 3);
  for (int k = 1; k <= 3; ++k) {
    const Row& row = expected[k - 1];
    EXPECT_EQ(manifolds[k], cms_[static_cast<size_t>(row.manifold)]) << "rank " << k;
    ASSERT_NE(transformations[k], nullptr);
    EXPECT_LT((*transformations[k] * origin - (origin + row.move)).Norm(), 1e-12) << "rank " << k;
    delete transformations[k];
  }
  KyrListPtrKyrMathTransformation one;
  // The manifolds still hold the three entries from above while this list is empty, so the sizes
  // disagree and the call fails with a status.
  EXPECT_EQ(Utilities::CheckAndCorrectVariationalOutput(manifolds, one, brep_.BodyItf()),
            0x80004005L)
      << "lists of different sizes";
  KyrListPtrKyrCellManifold none;
  EXPECT_EQ(Utilities::CheckAndCorrectVariationalOutput(none, one, nullptr), 0x80004005L);
}

// An erasure is refused when a fillet among the faces to erase loses a support with them.
TEST_F(KyrGMLivePatternInstancesTest, EdgesToErase_RefusedWhenAFilletLosesItsSupport) {
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, Pattern({{1}, {2}}));
  KyrBoneFillet* fillet = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold cells = Cms({3});
  // The supports of the two sides: face 2 on cell manifold 1 for side 0 and face 3 on cell
  // manifold 2 for side 1. The fillet itself is face 4.
  KyrListPtrKyrCellManifold contexts[2] = {Cms({1}), Cms({2})};
  fillet->Init(cells, contexts, 1.0);
  // The check finds fillets from the faces to erase, so face 4 has to lead to this fillet, or the
  // rows expecting 0 would pass for the wrong reason.
  ASSERT_EQ(live_->GetDeclarativeManifoldFromCell(Face(4)), fillet);
  struct Row {
    const char* what;
    std::vector<int> manifolds;
    // The list does not own its numbers. Aggregate initialisation keeps the array behind it alive
    // as long as rows; giving Row a constructor would end that and leave the member dangling.
    std::initializer_list<int> faces;
    long expected;
  } rows[] = {
      {"the fillet with its side-0 support", {}, {4, 2}, 0x80004005L},
      {"the fillet, its side-1 support among the cell manifolds", {2}, {4}, 0x80004005L},
      {"the fillet alone", {}, {4}, 0},
      {"a support alone", {}, {2, 3}, 0},
  };
  // What is erased is the union of the faces and the cell manifolds: in the second row the support
  // arrives as cell manifold 2, not as a face, and still counts as lost.
  for (const Row& row : rows) {
    KyrListPtrKyrCellManifold manifolds;
    for (int m : row.manifolds) manifolds.Append(cms_[static_cast<size_t>(m)]);
    EXPECT_EQ(Utilities::CheckEdgesToErase(&navigator, manifolds, live_, Faces(row.faces)),
              row.expected)
        << row.what;
  }
  // The same fillet and support as in the second row, which is refused there. Without a navigator
  // nothing is checked and the erasure is let through.
  EXPECT_EQ(Utilities::CheckEdgesToErase(nullptr, Cms({2}), live_, Faces({4})), 0);
  KyrListPtrKyrFace withNull = Faces({4});
  withNull.Append(nullptr);
  EXPECT_EQ(RunStopOf([&] {
              Utilities::CheckEdgesToErase(&navigator, KyrListPtrKyrCellManifold(), live_,
                                           withNull);
            }),
            kInvalid);
}

// The pattern rebuilt from its parameters: nothing without a live body to repeat, a parameter
// of the wrong kind refused, and one instance the persistent body of the live body's body.
TEST_F(KyrGMLivePatternInstancesTest, BestResult_RebuiltFromTheParameters) {
  KyrCellManifoldGroup* pattern = Pattern({{1}, {2}});
  KyrPersistentCellInfra infra(factory_, configuration_, nullptr);
  // The number of instances has to come as an integer parameter. It is 1 here while the pattern
  // has two instances, so the result shows that the parameter is used and not the pattern.
  KyrManifoldIntValue one(pattern, 12, 1, 1, true, true);
  KyrManifoldVector step(pattern, 13, KyrMathVector(1, 0, 0), 1, true, true);
  KyrManifoldPatternLiveBodyValue body(pattern, 20, live_, 1, true, true);
  // Same key as the number of instances but held as a double. It must be refused by its kind,
  // although 2.0 could be converted.
  KyrManifoldValue wrong(pattern, 12, 2.0, 1, true, true);
  // Collects pointers to the local parameters without taking them over, so they must outlive the
  // call they are passed to.
  auto list = [](std::initializer_list<KyrManifoldParameter*> items) {
    KyrListPtrKyrManifoldParameter made;
    for (KyrManifoldParameter* item : items) made.Append(item);
    return made;
  };
  EXPECT_EQ(Utilities::CreateBestResultPersistentBody(list({}), &infra, nullptr, nullptr), nullptr);
  EXPECT_EQ(
      Utilities::CreateBestResultPersistentBody(list({&one, &step}), &infra, nullptr, nullptr),
      nullptr)
      << "no live body";
  EXPECT_EQ(
      RunStopOf([&] {
        Utilities::CreateBestResultPersistentBody(list({&body, &wrong}), &infra, nullptr, nullptr);
      }),
      kInvalid)
      << "a number of instances that is no integer";
  // Live body, number and step are all given. With one instance the step is not applied, and the
  // result keeps the six faces of the box.
  KyrPersistentBody* rebuilt = Utilities::CreateBestResultPersistentBody(list({&body, &one, &step}),
                                                                         &infra, nullptr, nullptr);
  ASSERT_NE(rebuilt, nullptr);
  KyrBody* made = infra.GetBodyFromPersistentBody(rebuilt);
  ASSERT_NE(made, nullptr);
  KyrFaceHashTable faces;
  KyrtfoBodyUtil::GetAllFaces(made, faces);
  EXPECT_EQ(faces.Size(), 6) << "one instance: the box itself";
}

// A bridge that counts the removals asked of it and makes none.
class CountingBridge : public KyrDeclarativeOperatorsBridge {
 public:
  // Counts the request and then fails, so the body and the journal stay as they are and calls
  // alone tells whether a removal was attempted.
  long RemoveReferenceFaces(KyrBody*, const KyrListPtrKyrFace&, KyrBody*&,
                            KyrOrxJournalList*) override {
    ++calls;
    return 0x80004005L;
  }
  long RemoveReferenceFacesAlternate(KyrBody*, const KyrListPtrKyrFace&, KyrBody*&,
                                     KyrOrxJournalList*) override {
    ++calls;
    return 0x80004005L;
  }
  int calls = 0;
  // This and the next override fail without counting: calls speaks of removals of reference faces
  // and nothing else.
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

// A reference that lost every image is kept whole: removing all of it would leave no pattern.
TEST_F(KyrGMLivePatternInstancesTest, ReferenceCleanUp_KeepsAReferenceThatLostEveryImage) {
  // The pattern is built by hand because Pattern links the very cell manifolds its groups stand
  // for. Here the link and the group must disagree: the specification links 1, while the group on
  // 2 stands for 3.
  KyrListPtrKyrCellManifold one = Cms({1});
  live_->CreateDatumManifold()->Init(one);
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  // The only instance shows cell manifold 2 for another cell manifold than the reference.
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(Group({2}, new KyrPatternReferenceManifoldAttribute(cms_[3]), layer));
  KyrListPtrKyrCellManifold none;
  KyrCellManifoldGroup* instance = live_->CreateCellManifoldGroup(none, sons, layer);
  instance->SetManifoldAttribute(new KyrPatternManifoldAttribute(0));
  // Releases the creation reference through the group, since the attribute was passed to it
  // straight from new and no other pointer to it was kept.
  instance->GetManifoldAttribute()->Release();
  KyrListPtrKyrCellManifoldGroup instances;
  instances.Append(instance);
  auto* spec = new KyrPatternManifoldSpecificationAttribute(
      1, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), 0);
  KyrListPtrKyrIOrxObject links;
  links.Append(cms_[1]);
  spec->AddLinks(links);
  KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(none, instances, layer);
  pattern->SetManifoldAttribute(spec);
  spec->Release();
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  CountingBridge bridge;
  // Keeping the reference is a normal outcome, reported as 0. The status alone would not show that
  // nothing was removed, hence the counter and the check that the navigator still gives one
  // reference.
  EXPECT_EQ(Utilities::UpdatePatternReference(&navigator, &bridge, configuration_), 0);
  EXPECT_EQ(bridge.calls, 0);
  KyrListPtrKyrCellManifold references;
  navigator.GetReferenceCellManifolds(references);
  EXPECT_EQ(references.Size(), 1);
}

}  // namespace
