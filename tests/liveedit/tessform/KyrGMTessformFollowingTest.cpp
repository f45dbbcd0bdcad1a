// Following objects through journals between two live cubes A (input) and B (output), faces
// z = 0, z = 1, y = 0, y = 1, x = 0, x = 1: the journal-of-cells test, ancestors and images of
// cells and faces, the edges between the images of an edge's faces, which edges and vertices are
// followed, the images of cell manifolds, the declarative manifolds carried over, the kind test of
// declarative manifolds, and the edge that separates a recognised group from the rest.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "KyrBody.h"
#include "KyrBodyInputElementAttribute.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDatumManifold.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointChamfer.h"
#include "KyrLogoManifoldAttribute.h"
#include "live/KyrSubdivisionManifold.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrTestBrep.h"
#include "liveedit/tfo/KyrtfoTestPatternGroup.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
struct Cube {
  explicit Cube(KyrGeoFactory& factory, bool closed = true) : brep(factory) {
    if (closed) {
      for (KyrVqFace* face : brep.MakeClosedCube().faces) faces.push_back(face);
    } else {
      brep.MakeOpenShell();
    }
  }
  KyrFace* Face(int i) const {
    return static_cast<KyrFace*>(faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrEdge* Edge(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep.Edge(a, b)->GetInterface());
  }
  KyrLiveBodyOrx* Live() {
    if (!live)
      live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
    return live;
  }
  KyrCellManifold* Manifold(int i) {
    KyrListPtrKyrCell cells;
    cells.Append(Face(i));
    return Live()->CreateCellManifold(cells);
  }
  KyrTestBrep brep;
  std::vector<KyrVqFace*> faces;
  KyrLiveBodyOrx* live = nullptr;
};

KyrListPtrKyrIOrxObject Objs(std::initializer_list<KyrIOrxObject*> objects) {
  KyrListPtrKyrIOrxObject list;
  for (KyrIOrxObject* object : objects) list.Append(object);
  return list;
}

class Following : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  // The journal of cells from A to B: each face i of A becomes face i of B.
  void FaceByFace(KyrOrxJournalList& journal) {
    for (int i = 0; i < 6; ++i)
      journal.Report(KyrOrxJournal::Modification, Objs({a_.Face(i)}), Objs({b_.Face(i)}));
  }
  KyrGeoFactory factory_;
  Cube a_{factory_};
  Cube b_{factory_};
};

TEST_F(Following, JournalOfCells_AndTheAncestorsAndImagesOfCells) {
  KyrOrxJournalList cells;
  cells.Report(KyrOrxJournal::Creation, Objs({}), Objs({b_.Face(0)}));
  EXPECT_TRUE(KyrGMTessformUtilities::IsAJournalOfCells(&cells)) << "read by its first child";
  KyrOrxJournalList manifolds;
  manifolds.ReportKeeping(a_.Manifold(0));
  EXPECT_FALSE(KyrGMTessformUtilities::IsAJournalOfCells(&manifolds));
  KyrOrxJournalList empty;
  EXPECT_THROW(KyrGMTessformUtilities::IsAJournalOfCells(&empty), KyrError);
  KyrOrxJournalList outer;
  outer.InsertJournal(new KyrOrxJournalList);
  EXPECT_TRUE(KyrGMTessformUtilities::IsAJournalOfCells(&outer)) << "an empty nested journal";

  KyrOrxJournalList journal;
  FaceByFace(journal);
  journal.ReportKeeping(a_.Face(1));
  KyrListPtrKyrCell out;
  KyrGMTessformUtilities::FindLasts(a_.Face(0), &journal, out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], b_.Face(0));
  KyrGMTessformUtilities::FindFirsts(b_.Face(2), &journal, out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], a_.Face(2));
  EXPECT_THROW(KyrGMTessformUtilities::FindLasts(a_.Face(0), &manifolds, out), KyrError);

  KyrListPtrKyrFace faces, lasts;
  faces.Append(a_.Face(1));
  faces.Append(nullptr);
  faces.Append(a_.Face(3));
  KyrGMTessformUtilities::GetLastFaces(faces, &journal, lasts);
  EXPECT_EQ(lasts.Size(), 2) << "the kept face is not its own image";
  EXPECT_EQ(lasts.Locate(a_.Face(1)), 0);
  EXPECT_NE(lasts.Locate(b_.Face(1)), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(Following, EdgesThroughTheImagesOfTheirFaces) {
  KyrOrxJournalList journal;
  FaceByFace(journal);
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
  KyrListPtrKyrEdge out;
  KyrGMTessformUtilities::UpdateEdgeWithJournal(a_.Edge(o, x), a_.brep.BodyItf(), &journal, out);
  ASSERT_EQ(out.Size(), 1) << "the edge between the images of the bottom and the front";
  EXPECT_EQ(out[1], b_.Edge(o, x));
  KyrListPtrKyrEdge edges;
  edges.Append(a_.Edge(o, x));
  edges.Append(a_.Edge(o, y));
  edges.Append(a_.Edge(x, o));
  KyrGMTessformUtilities::UpdateEdgesWithJournal(edges, a_.brep.BodyItf(), &journal, out);
  EXPECT_EQ(out.Size(), 2) << "each once";

  Cube skin(factory_, false);
  KyrEdge* border = skin.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrEdge* inner = skin.Edge(o, x);
  KyrGMTessformUtilities::UpdateEdgeWithJournal(border, skin.brep.BodyItf(), &journal, out);
  EXPECT_EQ(out.Size(), 0) << "a border edge bounds one face";
  EXPECT_TRUE(KyrGMTessformUtilities::IsEdgeToBeFollowed(border, skin.brep.BodyItf()));
  EXPECT_FALSE(KyrGMTessformUtilities::IsEdgeToBeFollowed(inner, skin.brep.BodyItf()));
  EXPECT_FALSE(KyrGMTessformUtilities::IsEdgeToBeFollowed(a_.Edge(o, x), a_.brep.BodyItf()))
      << "nothing is followed on a volumic body";
  KyrVertex* corner = static_cast<KyrVertex*>(a_.brep.Vertex(o)->GetInterface());
  EXPECT_FALSE(KyrGMTessformUtilities::IsVertexToBeFollowed(corner, a_.brep.BodyItf(), nullptr));
  EXPECT_THROW(KyrGMTessformUtilities::IsVertexToBeFollowed(nullptr, skin.brep.BodyItf(), nullptr),
               KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(Following, ImagesOfCellManifoldsAndDeclarativeManifolds) {
  KyrCellManifold* a0 = a_.Manifold(0);
  KyrCellManifold* a1 = a_.Manifold(1);
  KyrCellManifold* b0 = b_.Manifold(0);
  KyrCellManifold* b1 = b_.Manifold(1);
  KyrCellManifold* b2 = b_.Manifold(2);
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Modification, Objs({a0}), Objs({b0}));
  journal.Report(KyrOrxJournal::Subdivision, Objs({a1}), Objs({b1, b2}));
  EXPECT_EQ(KyrGMTessformUtilities::GetImageCellManifold(a0, &journal, 1), b0);
  EXPECT_EQ(KyrGMTessformUtilities::GetImageCellManifold(b2, &journal, 1), nullptr);
  EXPECT_THROW(KyrGMTessformUtilities::GetImageCellManifold(a1, &journal, 1), KyrError);
  KyrListPtrKyrCellManifold given, images;
  given.Append(a1);
  given.Append(nullptr);
  given.Append(a0);
  given.Append(a1);
  KyrGMTessformUtilities::GetImageCellManifold(given, &journal, images, 1);
  ASSERT_EQ(images.Size(), 3);
  EXPECT_EQ(images[1], b1);
  EXPECT_EQ(images[3], b0);

  auto datum = [](Cube& cube, std::initializer_list<KyrCellManifold*> manifolds) {
    KyrListPtrKyrCellManifold rep;
    for (KyrCellManifold* manifold : manifolds) rep.Append(manifold);
    KyrDatumManifold* made = cube.Live()->CreateDatumManifold();
    made->Init(rep);
    return made;
  };
  KyrDatumManifold* d0 = datum(a_, {a0});
  KyrDatumManifold* d1 = datum(a_, {a1});
  KyrDatumManifold* e0 = datum(b_, {b0});
  KyrDatumManifold* e12 = datum(b_, {b1, b2});
  KyrListPtrKyrDeclarativeManifold followed, list;
  list.Append(d1);
  list.Append(nullptr);
  KyrGMTessformUtilities::FollowDeclarativeManifoldsList(list, a_.Live(), a_.Live(), &journal,
                                                         followed, true);
  EXPECT_EQ(followed, list) << "the same live body: the list as it is, nulls included";
  list.RemoveNulls();
  list.Append(d0);
  list.Append(e0);
  KyrGMTessformUtilities::FollowDeclarativeManifoldsList(list, a_.Live(), b_.Live(), &journal,
                                                         followed, true);
  ASSERT_EQ(followed.Size(), 2) << "e0 already in the output, then the carriers of d1 and d0";
  EXPECT_EQ(followed[1], e0);
  EXPECT_EQ(followed[2], e12);

  KyrDeclarativeManifold* subdivision = b_.Live()->CreateSubdivisionManifold();
  KyrDeclarativeManifold* jointA = b_.Live()->CreateJointChamfer();
  KyrDeclarativeManifold* jointB = b_.Live()->CreateJointChamfer();
  struct Row {
    KyrDeclarativeManifold *first, *second;
    bool same;
  };
  const Row rows[] = {{d0, d0, true}, {d0, e12, true}, {d0, subdivision, false},
                      {jointA, jointA, true}, {jointA, jointB, false}};
  for (const Row& row : rows)
    EXPECT_EQ(KyrGMTessformUtilities::HaveDeclarativeManifoldsSameType(row.first, row.second),
              row.same);
  EXPECT_THROW(KyrGMTessformUtilities::HaveDeclarativeManifoldsSameType(d0, nullptr), KyrError);
  EXPECT_TRUE(KyrGMTessformUtilities::FromSameOperator(nullptr, 0));
  EXPECT_FALSE(KyrGMTessformUtilities::FromSameOperator(nullptr, 3));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(Following, EdgeBoundingARecognisedGroupOfTheInputs) {
  KyrCellManifold* a0 = a_.Manifold(0);
  for (int i = 1; i < 6; ++i) a_.Manifold(i);
  KyrListPtrKyrCellManifold members;
  members.Append(a0);
  ASSERT_NE(a_.Live()->CreateCellManifoldGroup(members, KyrCellManifoldGroupLayerCatalog::GetLayer(1)),
            nullptr);
  KyrOrxJournalList journal;
  FaceByFace(journal);
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrBody* output = b_.brep.BodyItf();
  EXPECT_FALSE(KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(
      b_.Edge(o, x), output, &journal))
      << "no inputs recorded on the output";
  KyrBodyInputElementAttribute* attribute =
      KyrBodyInputElementAttribute::CreateBodyInputElementAttribute(output);
  ASSERT_NE(attribute, nullptr);
  KyrListPtrKyrBody inputs;
  inputs.Append(a_.brep.BodyItf());
  attribute->AddInputElements(inputs);
  EXPECT_TRUE(KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(
      b_.Edge(o, x), output, &journal))
      << "the bottom comes from the group, the front does not";
  EXPECT_FALSE(KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(
      b_.Edge(o, z), output, &journal))
      << "neither the front nor the left comes from it";
  EXPECT_FALSE(KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(
      nullptr, output, &journal));
  EXPECT_FALSE(KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(
      b_.Edge(o, y), output, nullptr));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The images through a clone manager keep the places of the inputs, nulls included, and the
// output is emptied first: the i-th image is the image of the i-th input, for cell manifolds as
// for faces.
TEST_F(Following, ImagesThroughACloneManagerKeepTheirPlaces) {
  KyrCellManifold* a0 = a_.Manifold(0);
  KyrCellManifold* a1 = a_.Manifold(1);
  KyrCellManifold* b0 = b_.Manifold(0);
  KyrCellManifold* b1 = b_.Manifold(1);
  KyrCloneManager manager(nullptr, KyrCloneManager::kCloneType, nullptr);
  manager.Add(a0, b0);
  manager.Add(a1, b1);
  manager.Add(a_.Face(0), b_.Face(0));
  manager.Add(a_.Face(1), b_.Face(1));
  KyrListPtrKyrCellManifold manifolds, manifoldImages;
  manifolds.Append(a1);
  manifolds.Append(nullptr);
  manifolds.Append(a0);
  manifoldImages.Append(b1);  // left from an earlier call
  KyrGMTessformUtilities::ComputeImage(manager, manifolds, manifoldImages);
  ASSERT_EQ(manifoldImages.Size(), 3);
  EXPECT_EQ(manifoldImages[1], b1);
  EXPECT_EQ(manifoldImages[2], nullptr);
  EXPECT_EQ(manifoldImages[3], b0);
  KyrListPtrKyrFace faces, faceImages;
  faces.Append(a_.Face(1));
  faces.Append(nullptr);
  faces.Append(a_.Face(0));
  faceImages.Append(b_.Face(1));
  KyrGMTessformUtilities::ComputeImage(manager, faces, faceImages);
  ASSERT_EQ(faceImages.Size(), 3);
  EXPECT_EQ(faceImages[1], b_.Face(1));
  EXPECT_EQ(faceImages[2], nullptr);
  EXPECT_EQ(faceImages[3], b_.Face(0));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Groups followed into the output: from the group that holds the image of a member, up through
// its parents in the layer, to the first one of the followed group's kind; none of that kind
// on the way adds nothing. The reference group over B's face 0 lies under a pattern group.
TEST_F(Following, GroupsClimbToTheFirstParentOfTheSameKind) {
  using kyr_test_pattern_group::KindOnlyAttribute;
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  KyrCellManifold* b0 = b_.Manifold(0);
  KyrListPtrKyrCellManifold leaves, none;
  leaves.Append(b0);
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(b_.Live()->CreateCellManifoldGroup(leaves, layer));
  ASSERT_NE(sons[1], nullptr);
  sons[1]->SetManifoldAttribute(new KindOnlyAttribute<KyrPatternReferenceManifoldAttribute>);
  sons[1]->GetManifoldAttribute()->Release();
  KyrCellManifoldGroup* pattern = b_.Live()->CreateCellManifoldGroup(none, sons, layer);
  ASSERT_NE(pattern, nullptr);
  pattern->SetManifoldAttribute(new KindOnlyAttribute<KyrPatternManifoldSpecificationAttribute>);
  pattern->GetManifoldAttribute()->Release();
  struct Row {
    const char* name;
    KyrManifoldAttribute* kind;
    KyrCellManifoldGroup* expected;  // null: nothing followed
  };
  const Row rows[] = {
      {"ReferenceKind", new KindOnlyAttribute<KyrPatternReferenceManifoldAttribute>, sons[1]},
      {"PatternKindOneUp", new KindOnlyAttribute<KyrPatternManifoldSpecificationAttribute>,
       pattern},
      {"NoneOfTheKind", new KyrLogoManifoldAttribute, nullptr},
  };
  for (int i = 0; i < 3; ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold members;
    members.Append(a_.Manifold(i));
    KyrCellManifoldGroup* group = a_.Live()->CreateCellManifoldGroup(members, layer);
    ASSERT_NE(group, nullptr);
    group->SetManifoldAttribute(row.kind);
    row.kind->Release();
    KyrOrxJournalList journal;
    journal.Report(KyrOrxJournal::Modification, Objs({members[1]}), Objs({b0}));
    KyrListPtrKyrCellManifoldGroup groups, followed;
    groups.Append(group);
    followed.Append(pattern);  // emptied first
    KyrGMTessformUtilities::FollowCellManifoldGroups(groups, a_.Live(), b_.Live(), &journal,
                                                     followed);
    if (row.expected) {
      ASSERT_EQ(followed.Size(), 1);
      EXPECT_EQ(followed[1], row.expected);
    } else {
      EXPECT_EQ(followed.Size(), 0);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
