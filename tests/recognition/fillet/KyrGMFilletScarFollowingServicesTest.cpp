// The fillet scar's candidate edges narrowed by the border edges of the faces a journal item
// reports: every list for an item without instance, only its own list for an instance.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMFilletScarFollowingServices.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

class KyrGMFilletScarFollowingServicesTestPeer {
 public:
  static void UpdateInfoToEdge(KyrGMFilletScarFollowingServices& services,
                               KyrListPtrListPOfKyrEdge& candidates, const KyrListPtrKyrFace& faces,
                               int number) {
    services.UpdateInfoToEdge(candidates, faces, number);
  }
  static KyrOrxJournalList* JournalFromLinks(KyrGMFilletScarFollowingServices& services,
                                             const KyrListPtrKyrEdge& oldEdges,
                                             KyrPersistentBody* oldBody,
                                             const KyrListPtrKyrEdge& newEdges,
                                             KyrPersistentBody* newBody,
                                             const KyrRawCollint& links) {
    return services.ComputeJournalFromLinkList(oldEdges, oldBody, newEdges, newBody, links);
  }
  static void LocalEdgeToFaces(KyrGMFilletScarFollowingServices& services,
                               const KyrListPtrKyrEdge& edges, KyrOrxJournalList* journal,
                               KyrListPtrListPOfKyrFace& faces, KyrRawCollint& flags) {
    services.GetLocalEdgeToFaces(edges, journal, faces, flags);
  }
  static KyrEdge* Child(KyrGMFilletScarFollowingServices& services, KyrEdge* edge,
                        const KyrListPtrKyrEdge& candidates,
                        const KyrMathTransformation& transformation) {
    return services.GetChildrenEdgeThroughTransfo(edge, candidates, transformation);
  }
  static void JournalFromCandidates(KyrGMFilletScarFollowingServices& services, KyrEdge* edge,
                                    KyrListPtrListPOfKyrEdge& candidates,
                                    KyrOrxJournalList* journal,
                                    const KyrListPtrKyrMathTransformation& transformations,
                                    KyrPersistentBody* output) {
    services.GenerateJournalFromInfoToEdgeList(edge, candidates, journal, transformations, output);
  }
  static void NumericalLinks(KyrGMFilletScarFollowingServices& services, KyrPersistentBody* body,
                             const KyrListPtrKyrEdge& newEdges, const KyrListPtrKyrFace& newFaces,
                             const KyrListPtrKyrEdge& oldEdges, const KyrListPtrKyrFace& oldFaces,
                             KyrRawCollint& links) {
    services.ComputeLinksBetweenEdges_Numerical(body, newEdges, newFaces, body, oldEdges, oldFaces,
                                                links, nullptr);
  }
  static void ModifiedEdges(KyrGMFilletScarFollowingServices& services, KyrPersistentBody* c,
                            KyrPersistentBody* b, KyrListPtrKyrEdge& edges,
                            KyrListPtrKyrFace& faces) {
    services.GetModifiedEdgeListAfterXTrim(c, b, edges, faces);
  }
  static void LogicalLinks(KyrGMFilletScarFollowingServices& services, KyrPersistentBody* body,
                           const KyrListPtrKyrEdge& newEdges, const KyrListPtrKyrEdge& oldEdges,
                           KyrRawCollint& links) {
    services.ComputeLinksBetweenEdges_Logical(body, body, newEdges, body, oldEdges, links);
  }
  static void RelimLinks(KyrGMFilletScarFollowingServices& services, KyrPersistentBody* body,
                         const KyrListPtrKyrEdge& newEdges, const KyrListPtrKyrEdge& oldEdges,
                         KyrOrxJournalList* journal, KyrRawCollint& links) {
    services.ComputeLinksBetweenEdges_Logical_ForRelim(body, body, body, newEdges, body, body,
                                                       oldEdges, journal, links);
  }
  static void RatioPoint(KyrGMFilletScarFollowingServices& services, double ratio, KyrEdge* edge,
                         KyrMathPoint& point) {
    services.EstimateRatioPoint(ratio, edge, point);
  }
  static double Distance(KyrGMFilletScarFollowingServices& services, KyrEdge* a, KyrEdge* b,
                         const KyrMathTransformation* transformation) {
    return services.GetDistanceBetweenTwoEdges(a, b, transformation);
  }
};

namespace {

class KyrGMFilletScarFollowingServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
    // Faces 0 (z = 0) and 2 (y = 0) share one edge.
    KyrGMTessformUtilities::GetBorders(Face(0), bottom_);
    KyrGMTessformUtilities::GetBorders(Face(2), front_);
    for (KyrEdge* edge : bottom_)
      if (front_.Locate(edge) > 0) shared_ = edge;
    ASSERT_NE(shared_, nullptr);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A persistent-cell infrastructure on a configuration of its own, the cube as its input
  // body, and scar-following services over it; the infrastructure goes before its
  // configuration.
  struct CubeInfra {
    CubeInfra(KyrGeoFactory& factory, KyrTestBrep& brep)
        : infra(std::make_unique<KyrPersistentCellInfra>(factory, configuration, noName)),
          body(infra->AppendInputBody(brep.BodyItf(), informer, true)),
          services(infra.get(), false) {}
    ~CubeInfra() {
      infra.reset();
      configuration->Release();
    }
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
    const KyrUnicodeString* noName = nullptr;
    KyrGMLivePersistentCellInformer informer;
    std::unique_ptr<KyrPersistentCellInfra> infra;
    KyrPersistentBody* body;
    KyrGMFilletScarFollowingServices services;
  };

  KyrFace* Face(int i) { return static_cast<KyrFace*>(solid_.faces[i]->GetInterface()); }
  KyrListPtrKyrFace Faces(int i) {
    KyrListPtrKyrFace faces;
    faces.Append(Face(i));
    return faces;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrListPtrKyrEdge bottom_, front_;
  KyrEdge* shared_ = nullptr;
  KyrGMFilletScarFollowingServices services_{nullptr, false};
};

TEST_F(KyrGMFilletScarFollowingServicesTest, NumberZero_NarrowsEveryListUnlessNothingIsCommon) {
  KyrListPtrKyrEdge empty, onBottom = bottom_, unrelated;
  unrelated.Append(nullptr);  // holds nothing of the front face
  KyrListPtrListPOfKyrEdge candidates;
  candidates.Append(&empty);
  candidates.Append(nullptr);  // an instance without list
  candidates.Append(&onBottom);
  candidates.Append(&unrelated);
  KyrGMFilletScarFollowingServicesTestPeer::UpdateInfoToEdge(services_, candidates, Faces(2), 0);
  EXPECT_EQ(empty.Size(), front_.Size());  // an empty list takes the borders
  ASSERT_EQ(onBottom.Size(), 1);
  EXPECT_EQ(onBottom[1], shared_);
  EXPECT_EQ(unrelated.Size(), 1);  // nothing in common: left as it was
}

TEST_F(KyrGMFilletScarFollowingServicesTest, Instance_NarrowsItsOwnListOrTakesTheBorders) {
  KyrListPtrKyrEdge first = bottom_, second = bottom_;
  KyrListPtrListPOfKyrEdge candidates;
  candidates.Append(&first);
  candidates.Append(&second);
  KyrGMFilletScarFollowingServicesTestPeer::UpdateInfoToEdge(services_, candidates, Faces(2), 2);
  EXPECT_EQ(first.Size(), bottom_.Size());  // another instance's list is not touched
  ASSERT_EQ(second.Size(), 1);
  EXPECT_EQ(second[1], shared_);
  // The top face has no edge in common with the shared edge: the list takes its borders.
  KyrGMFilletScarFollowingServicesTestPeer::UpdateInfoToEdge(services_, candidates, Faces(1), 2);
  KyrListPtrKyrEdge top;
  KyrGMTessformUtilities::GetBorders(Face(1), top);
  EXPECT_EQ(second.Size(), top.Size());
  // A number without list changes nothing.
  KyrGMFilletScarFollowingServicesTestPeer::UpdateInfoToEdge(services_, candidates, Faces(1), 5);
  EXPECT_EQ(first.Size(), bottom_.Size());
}

using Peer = KyrGMFilletScarFollowingServicesTestPeer;

KyrEdge* CubeEdge(KyrTestBrep& brep, double x0, double y0, double z0, double x1, double y1,
                  double z1) {
  return static_cast<KyrEdge*>(
      brep.Edge(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1))->GetInterface());
}

// The journal of the links: a linked new edge continues its old edge, an unlinked one is
// created, the old edges left are deleted; with no new edge every old edge is deleted. A link
// beyond the old edges, or lists out of step, are invalid data.
TEST_F(KyrGMFilletScarFollowingServicesTest, JournalFromLinks_ModifiedCreatedAndDeleted) {
  CubeInfra cube(factory_, brep_);
  KyrPersistentBody* body = cube.body;
  KyrGMFilletScarFollowingServices& services = cube.services;
  KyrEdge* a = bottom_[1];
  KyrEdge* b = bottom_[2];
  KyrEdge* c = bottom_[3];
  KyrEdge* x = front_[1];
  KyrEdge* y = front_[2];
  KyrListPtrKyrEdge olds, news, none;
  olds.Append(a);
  olds.Append(b);
  olds.Append(c);
  news.Append(x);
  news.Append(y);
  KyrRawCollint links;
  links.Append(2);
  links.Append(0);
  std::unique_ptr<KyrOrxJournalList> journal(
      Peer::JournalFromLinks(services, olds, body, news, body, links));
  ASSERT_NE(journal, nullptr);
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(b, lasts, 1);
  ASSERT_EQ(lasts.Size(), 1);
  EXPECT_EQ(lasts[1], x);
  EXPECT_TRUE(journal->IsDeleted(a));
  EXPECT_TRUE(journal->IsDeleted(c));
  EXPECT_FALSE(journal->IsDeleted(b));
  KyrListPtrKyrIOrxObject firsts;
  journal->FindFirsts(y, firsts, 1);
  EXPECT_EQ(firsts.Size(), 0) << "y comes from nothing";

  KyrRawCollint noLinks;
  journal.reset(Peer::JournalFromLinks(services, olds, body, none, body, noLinks));
  ASSERT_NE(journal, nullptr);
  for (KyrEdge* old : {a, b, c}) EXPECT_TRUE(journal->IsDeleted(old));

  KyrRawCollint beyond;
  beyond.Append(4);
  beyond.Append(0);
  EXPECT_THROW(Peer::JournalFromLinks(services, olds, body, news, body, beyond), KyrTopOpInError);
  EXPECT_THROW(Peer::JournalFromLinks(services, olds, body, news, body, noLinks), KyrTopOpInError);
  KyrGMFilletScarFollowingServices orphan(nullptr, false);
  EXPECT_THROW(Peer::JournalFromLinks(orphan, olds, body, news, body, links), KyrTopOpInError);
}

// The old and new edge lists list an edge once per face it borders (the shared edge of two faces
// twice). An edge that one entry continues or links is neither deleted nor created by another.
TEST_F(KyrGMFilletScarFollowingServicesTest, JournalFromLinks_AnEdgeListedTwiceIsFollowedOnce) {
  CubeInfra cube(factory_, brep_);
  KyrPersistentBody* body = cube.body;
  KyrGMFilletScarFollowingServices& services = cube.services;
  KyrEdge* other = bottom_[1] == shared_ ? bottom_[2] : bottom_[1];
  KyrEdge* x = front_[1] == shared_ ? front_[2] : front_[1];
  KyrListPtrKyrEdge olds, news;
  olds.Append(shared_);  // on the bottom face
  olds.Append(other);
  olds.Append(shared_);  // on the front face
  news.Append(x);        // on one face, linked to the shared edge's first entry
  news.Append(other);    // on one face, without partner
  news.Append(other);    // on another face, linked to `other`
  KyrRawCollint links;
  links.Append(1);
  links.Append(0);
  links.Append(2);
  std::unique_ptr<KyrOrxJournalList> journal(
      Peer::JournalFromLinks(services, olds, body, news, body, links));
  ASSERT_NE(journal, nullptr);
  EXPECT_FALSE(journal->IsDeleted(shared_)) << "continued by x through its first entry";
  EXPECT_FALSE(journal->IsDeleted(other));
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(shared_, lasts, 1);
  ASSERT_EQ(lasts.Size(), 1);
  EXPECT_EQ(lasts[1], x);
  KyrListPtrKyrIOrxObject firsts;
  journal->FindFirsts(other, firsts, 1);
  ASSERT_EQ(firsts.Size(), 1) << "other comes from the old other only, not also from nothing";
  EXPECT_EQ(firsts[1], other);
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    ASSERT_NE(item, nullptr);
    EXPECT_GT(item->GetFirstObjs().Size(), 0) << "no new edge is reported as made from nothing";
  }
}

// The faces of a pattern's items that each old edge bounds, and the instances their
// informations name.
TEST_F(KyrGMFilletScarFollowingServicesTest, LocalEdgeToFaces_TheItemsFacesAndInstances) {
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(Face(0));
  firsts.Append(Face(2));
  auto* third = new KyrOrxJournalInfo(3);
  journal.Report(23, firsts, lasts, third);
  third->Release();  // the item holds its own reference
  KyrListPtrKyrIOrxObject top;
  top.Append(Face(1));
  top.Append(Face(0));
  journal.Report(23, top, lasts);
  KyrListPtrKyrEdge edges;
  edges.Append(shared_);
  KyrListPtrKyrEdge onTop;
  KyrGMTessformUtilities::GetBorders(Face(1), onTop);
  KyrEdge* topOnly = nullptr;  // an edge of the top face off the front face
  for (KyrEdge* edge : onTop)
    if (!front_.Locate(edge)) topOnly = edge;
  ASSERT_NE(topOnly, nullptr);
  edges.Append(topOnly);
  KyrListPtrListPOfKyrFace faces;
  KyrRawCollint flags;
  Peer::LocalEdgeToFaces(services_, edges, &journal, faces, flags);
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_EQ(faces[1]->Size(), 2) << "faces 0 and 2, face 0 once";
  EXPECT_TRUE(faces[1]->Locate(Face(0)) && faces[1]->Locate(Face(2)));
  ASSERT_EQ(faces[2]->Size(), 1);
  EXPECT_EQ((*faces[2])[1], Face(1));
  ASSERT_EQ(flags.Size(), 3);
  EXPECT_EQ(flags[1], 0);
  EXPECT_EQ(flags[2], 0);
  EXPECT_EQ(flags[3], 1);
  for (KyrListPtrKyrFace* list : faces) delete list;
  faces.RemoveAll();
  EXPECT_THROW(Peer::LocalEdgeToFaces(services_, edges, nullptr, faces, flags), KyrTopOpInError);
}

// The child of an edge through a transformation is the nearest candidate to its image; of two
// candidates at one distance the first in order.
TEST_F(KyrGMFilletScarFollowingServicesTest, ChildThroughTransformation_NearestThenFirst) {
  KyrEdge* bottomFront = CubeEdge(brep_, 0, 0, 0, 1, 0, 0);
  KyrEdge* topFront = CubeEdge(brep_, 0, 0, 1, 1, 0, 1);
  KyrEdge* topBack = CubeEdge(brep_, 0, 1, 1, 1, 1, 1);
  KyrEdge* left = CubeEdge(brep_, 0, 0, 0, 0, 0, 1);
  KyrEdge* right = CubeEdge(brep_, 1, 0, 0, 1, 0, 1);
  const KyrMathTransformation up = KyrMathTransformation::Translation(KyrMathVector(0, 0, 1));
  EXPECT_NEAR(Peer::Distance(services_, bottomFront, topFront, &up), 0.0, 1e-9);
  EXPECT_NEAR(Peer::Distance(services_, bottomFront, topFront, nullptr), 1.0, 1e-9);
  struct Row {
    std::vector<KyrEdge*> candidates;
    KyrMathTransformation transformation;
    KyrEdge* child;
  };
  const KyrMathTransformation identity;
  for (const Row& row : std::vector<Row>{{{topBack, topFront}, up, topFront},
                                         {{right, left}, identity, right},
                                         {{left, right}, identity, left},
                                         {{}, up, nullptr}}) {
    KyrListPtrKyrEdge candidates;
    for (KyrEdge* candidate : row.candidates) candidates.Append(candidate);
    EXPECT_EQ(Peer::Child(services_, bottomFront, candidates, row.transformation), row.child);
  }
}

// The child of an old edge in each instance: a single candidate without any distance test, the
// nearest through the instance's transformation among several, none beyond the
// transformations. In parent mode the children are creations that carry the instance number.
TEST_F(KyrGMFilletScarFollowingServicesTest, JournalFromCandidates_OneChildPerInstance) {
  CubeInfra cube(factory_, brep_);
  std::unique_ptr<KyrPersistentCellInfra>& infra = cube.infra;
  KyrPersistentBody* output = cube.body;
  KyrTestBrep other{factory_};
  other.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
  KyrEdge* edge = CubeEdge(brep_, 0, 0, 0, 1, 0, 0);
  KyrEdge* far = CubeEdge(other, 2, 1, 1, 3, 1, 1);    // a single candidate, far away
  KyrEdge* below = CubeEdge(other, 2, 0, 0, 3, 0, 0);  // the image through the move
  KyrEdge* above = CubeEdge(other, 2, 0, 1, 3, 0, 1);
  KyrListPtrKyrEdge single, several, beyond;
  single.Append(far);
  several.Append(above);
  several.Append(below);
  beyond.Append(above);
  beyond.Append(below);
  KyrListPtrListPOfKyrEdge candidates;
  candidates.Append(&single);
  candidates.Append(nullptr);  // an instance without list
  candidates.Append(&several);
  candidates.Append(nullptr);
  candidates.Append(&beyond);
  const KyrMathTransformation move = KyrMathTransformation::Translation(KyrMathVector(2, 0, 0));
  KyrListPtrKyrMathTransformation transformations;
  for (int k = 0; k < 4; ++k) transformations.Append(const_cast<KyrMathTransformation*>(&move));

  for (bool parentMode : {false, true}) {
    KyrGMFilletScarFollowingServices services(infra.get(), parentMode);
    KyrOrxJournalList journal;
    Peer::JournalFromCandidates(services, edge, candidates, &journal, transformations, output);
    std::vector<KyrOrxJournalItem*> items;
    journal.SearchReportsAbout(edge, &items);
    ASSERT_EQ(items.size(), 2u) << parentMode;
    EXPECT_EQ(items[0]->GetLastObjs()[1], far);
    EXPECT_EQ(items[1]->GetLastObjs()[1], below);
    for (size_t i = 0; i < items.size(); ++i) {
      KyrOrxJournalInfo* info = items[i]->GetAssociatedInfo();
      if (parentMode) {
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetNumber(), i == 0 ? 1 : 3);
      } else {
        EXPECT_EQ(items[i]->GetType(), 23);
        EXPECT_EQ(info, nullptr);
      }
    }
  }
  // Several candidates for an instance without transformation: invalid data.
  KyrListPtrKyrMathTransformation missing;
  missing.Append(nullptr);
  missing.Append(nullptr);
  missing.Append(nullptr);
  KyrGMFilletScarFollowingServices services(infra.get(), false);
  KyrOrxJournalList journal;
  EXPECT_THROW(Peer::JournalFromCandidates(services, edge, candidates, &journal, missing, output),
               KyrTopOpInError);
}

// A new edge without logical link takes the nearest old edge on a face that stands for its own;
// of two at one distance the first in order. A link already found is kept.
TEST_F(KyrGMFilletScarFollowingServicesTest, NumericalLinks_NearestOnTheSameFaceFirstOnTies) {
  CubeInfra cube(factory_, brep_);
  KyrPersistentBody* body = cube.body;
  KyrGMFilletScarFollowingServices& services = cube.services;
  KyrEdge* front = CubeEdge(brep_, 0, 0, 0, 1, 0, 0);
  KyrEdge* left = CubeEdge(brep_, 0, 0, 0, 0, 1, 0);
  KyrEdge* right = CubeEdge(brep_, 1, 0, 0, 1, 1, 0);
  KyrEdge* topFront = CubeEdge(brep_, 0, 0, 1, 1, 0, 1);
  struct Row {
    std::vector<KyrEdge*> olds;
    std::vector<int> oldFaces;  // the cube face of each old edge
    int link;
  };
  for (const Row& row : std::vector<Row>{{{topFront, left, right}, {1, 0, 0}, 2},
                                         {{right, left}, {0, 0}, 1},
                                         {{topFront}, {1}, 0},
                                         {{topFront, front}, {2, 0}, 2}}) {
    KyrListPtrKyrEdge newEdges, oldEdges;
    KyrListPtrKyrFace newFaces, oldFaces;
    newEdges.Append(front);
    newFaces.Append(Face(0));
    newEdges.Append(front);
    newFaces.Append(Face(0));
    for (size_t k = 0; k < row.olds.size(); ++k) {
      oldEdges.Append(row.olds[k]);
      oldFaces.Append(Face(row.oldFaces[k]));
    }
    KyrRawCollint links;
    links.Append(0);
    links.Append(1);  // found already
    Peer::NumericalLinks(services, body, newEdges, newFaces, oldEdges, oldFaces, links);
    EXPECT_EQ(links[1], row.link);
    EXPECT_EQ(links[2], 1);
  }
  KyrListPtrKyrEdge one;
  one.Append(front);
  KyrListPtrKyrFace none;
  KyrRawCollint links;
  links.Append(0);
  EXPECT_THROW(Peer::NumericalLinks(services, body, one, none, one, none, links), KyrTopOpInError);
}

// After a trim, the new edges are the border edges of the faces standing for the reference
// body's faces, each with its face: on the cube carried onto itself, every edge twice, once per
// face.
TEST_F(KyrGMFilletScarFollowingServicesTest, ModifiedEdgesAfterTrim_TheBordersOfTheStandingFaces) {
  CubeInfra cube(factory_, brep_);
  KyrPersistentBody* body = cube.body;
  KyrGMFilletScarFollowingServices& services = cube.services;
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrFace faces;
  Peer::ModifiedEdges(services, body, body, edges, faces);
  ASSERT_EQ(edges.Size(), 24);
  ASSERT_EQ(faces.Size(), 24);
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(faces[i], borders);
    EXPECT_TRUE(borders.Locate(edges[i])) << i;
  }
  EXPECT_EQ(edges.Locate(shared_) > 0, true);
  EXPECT_THROW(Peer::ModifiedEdges(services, nullptr, body, edges, faces), KyrTopOpInError);
}

// The logical link of a new edge is the first old edge that the faces around it border in the
// old body; none when no old edge is there. A thickening of the bottom face onto itself links
// every border edge to itself and leaves the persistent edges in place.
TEST_F(KyrGMFilletScarFollowingServicesTest, LogicalLinks_TheEdgeTheFacesAroundItBorder) {
  CubeInfra cube(factory_, brep_);
  KyrPersistentBody* body = cube.body;
  KyrGMFilletScarFollowingServices& services = cube.services;
  KyrEdge* front = CubeEdge(brep_, 0, 0, 0, 1, 0, 0);
  KyrEdge* left = CubeEdge(brep_, 0, 0, 0, 0, 1, 0);
  KyrEdge* top = CubeEdge(brep_, 0, 0, 1, 1, 0, 1);
  KyrListPtrKyrEdge newEdges, oldEdges;
  newEdges.Append(front);
  newEdges.Append(left);
  newEdges.Append(top);
  oldEdges.Append(left);
  oldEdges.Append(top);
  oldEdges.Append(front);
  oldEdges.Append(left);
  KyrRawCollint links;
  Peer::LogicalLinks(services, body, newEdges, oldEdges, links);
  ASSERT_EQ(links.Size(), 3);
  EXPECT_EQ(links[1], 3);
  EXPECT_EQ(links[2], 1) << "the first of two equal old edges";
  EXPECT_EQ(links[3], 2);
  oldEdges.RemoveAll();
  oldEdges.Append(top);
  Peer::LogicalLinks(services, body, newEdges, oldEdges, links);
  EXPECT_EQ(links[1], 0);
  EXPECT_EQ(links[3], 1);

  KyrListPtrKyrFace bottom = Faces(0);
  KyrMathTransformation identity;
  KyrListPtrKyrMathTransformation moves;
  moves.Append(&identity);
  KyrListPtrKyrPersistentEdge before, after;
  body->GetAllEdges(before);
  EXPECT_NO_THROW(services.RematchAfterThick(body, body, bottom, moves, nullptr));
  body->GetAllEdges(after);
  EXPECT_EQ(after.Size(), before.Size());
  EXPECT_THROW(services.RematchAfterThick(nullptr, body, bottom, moves, nullptr), KyrTopOpInError);
}

// A free edge, bordering one face only, gets no logical link even when its own face borders it
// in the old body; the numerical link then takes the nearest old edge on that face. A sheet
// square at z = 5 beside the cube gives the free edges.
TEST_F(KyrGMFilletScarFollowingServicesTest, FreeEdge_NoLogicalLinkOnlyANumericalOne) {
  KyrVqFace* sheet = brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(sheet, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto* sheetFace = static_cast<KyrFace*>(sheet->GetInterface());
  CubeInfra cube(factory_, brep_);
  KyrGMFilletScarFollowingServices& services = cube.services;
  KyrEdge* free = CubeEdge(brep_, 0, 0, 5, 1, 0, 5);
  KyrEdge* farther = CubeEdge(brep_, 0, 1, 5, 1, 1, 5);
  KyrListPtrKyrEdge newEdges, oldEdges;
  KyrListPtrKyrFace newFaces, oldFaces;
  newEdges.Append(free);
  newFaces.Append(sheetFace);
  newEdges.Append(shared_);
  newFaces.Append(Face(0));
  for (KyrEdge* old : {farther, free, shared_}) {
    oldEdges.Append(old);
    oldFaces.Append(old == shared_ ? Face(0) : sheetFace);
  }
  KyrRawCollint links;
  Peer::LogicalLinks(services, cube.body, newEdges, oldEdges, links);
  ASSERT_EQ(links.Size(), 2);
  EXPECT_EQ(links[1], 0) << "a free edge";
  EXPECT_EQ(links[2], 3) << "an edge between two faces";
  Peer::NumericalLinks(services, cube.body, newEdges, newFaces, oldEdges, oldFaces, links);
  EXPECT_EQ(links[1], 2) << "the nearest old edge on its face";
  EXPECT_EQ(links[2], 3);
}

// Through a relimitation's journal, a new edge takes the old edge standing for the first edge
// common to the borders of the faces it came from; an edge with no history gets none. A closed
// body has no free border edge: its relimitation rematches nothing and fails on nothing.
TEST_F(KyrGMFilletScarFollowingServicesTest, RelimLinks_ThroughTheFacesANewEdgeCameFrom) {
  CubeInfra cube(factory_, brep_);
  KyrPersistentBody* body = cube.body;
  KyrGMFilletScarFollowingServices& services = cube.services;
  std::unique_ptr<KyrPersistentCellInfra>& infra = cube.infra;
  KyrEdge* top = CubeEdge(brep_, 0, 0, 1, 1, 0, 1);
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(Face(0));
  lasts.Append(shared_);
  journal.Report(23, firsts, lasts);
  KyrListPtrKyrEdge newEdges, oldEdges;
  newEdges.Append(shared_);
  newEdges.Append(top);
  oldEdges.Append(top);
  for (int i = bottom_.Size(); i >= 1; --i) oldEdges.Append(bottom_[i]);
  // The edge's own persistent edge, which the old body gives back for it.
  ASSERT_NE(infra->CreateUserPersistentEdge(body, bottom_[1]), nullptr);
  KyrRawCollint links;
  Peer::RelimLinks(services, body, newEdges, oldEdges, &journal, links);
  ASSERT_EQ(links.Size(), 2);
  EXPECT_EQ(links[1], oldEdges.Locate(bottom_[1])) << "the first border edge of the bottom face";
  EXPECT_EQ(links[2], 0);

  EXPECT_NO_THROW(services.RematchRelimitedPersistentBody(body, body, body, body, body, &journal));
  EXPECT_THROW(services.RematchRelimitedPersistentBody(body, body, body, nullptr, body, &journal),
               KyrTopOpInError);
}

// The point at a ratio of an edge, from its start vertex; ratios beyond [0, 1] by more than the
// resolution are refused.
TEST_F(KyrGMFilletScarFollowingServicesTest, RatioPoint_AlongTheEdgeFromItsStart) {
  const bool forward = brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdge* front = CubeEdge(brep_, 0, 0, 0, 1, 0, 0);
  struct Row {
    double ratio;
    double x;  // from the start vertex at x = 0
  };
  for (const Row& row : std::vector<Row>{{0.0, 0.0}, {0.25, 0.25}, {1.0, 1.0}, {1.0 + 1e-6, 1.0}}) {
    KyrMathPoint point;
    Peer::RatioPoint(services_, row.ratio, front, point);
    const double expected = forward ? row.x : 1.0 - row.x;
    EXPECT_NEAR(point.DistanceTo(KyrMathPoint(expected, 0, 0)), 0.0, 1e-5) << row.ratio;
  }
  KyrMathPoint point;
  for (double refused : {-0.01, 1.01})
    EXPECT_THROW(Peer::RatioPoint(services_, refused, front, point), KyrTopOpInError) << refused;
  EXPECT_THROW(Peer::RatioPoint(services_, 0.5, nullptr, point), KyrTopOpInError);
}

}  // namespace
