// The pattern navigator's view of what lies around a pattern on a box's live body: the cell
// manifolds next to the pattern's faces, and the thread groups that hold the images of a
// reference group instance by instance.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrVqEdge.h"
#include "live/KyrManifoldGroups.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"

namespace {

using Spec = KyrPatternManifoldSpecificationAttribute;

class KyrCellManifoldPatternNeighbourhoodTest : public KyrFeatureNavigatorFixture {
 protected:
  // A pattern of three instances of the reference cell manifold 0: instance k holds a reference
  // group over the cell manifold k. `instanceGroups` receives the reference groups.
  KyrCellManifoldGroup* Pattern(std::vector<KyrCellManifoldGroup*>& instanceGroups) {
    KyrCellManifold* reference = cms_[0];
    KyrListPtrKyrCellManifoldGroup instances;
    for (short number = 0; number < 3; ++number) {
      KyrCellManifoldGroup* held =
          Group({number}, new KyrPatternReferenceManifoldAttribute(reference),
                KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
      instanceGroups.push_back(held);
      KyrListPtrKyrCellManifoldGroup one;
      one.Append(held);
      instances.Append(Parent(one, new KyrPatternManifoldAttribute(number)));
    }
    KyrListPtrKyrIOrxObject links;
    links.Append(reference);
    auto* spec = new Spec(3, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), nullptr,
                          nullptr, nullptr, nullptr, links, 0);
    return Parent(instances, spec);
  }
  KyrCellManifoldGroup* Thread(std::initializer_list<int> indices) {
    return Group(indices, nullptr, KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer());
  }
  std::set<KyrCellManifold*> AsSet(const KyrListPtrKyrCellManifold& list) {
    std::set<KyrCellManifold*> out;
    for (KyrCellManifold* manifold : list) out.insert(manifold);
    return out;
  }
};

// The pattern covers faces 0, 1 (cell manifold 0), 2 (1) and 3 (2) of the box: the supports are
// the cell manifolds of the two faces left, each once, and never the pattern's own.
TEST_F(KyrCellManifoldPatternNeighbourhoodTest, Supports_AreTheNeighbourFacesLessThePattern) {
  std::vector<KyrCellManifoldGroup*> held;
  KyrCellManifoldGroup* pattern = Pattern(held);
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  ForgetOwedMembersMet();
  KyrListPtrKyrCellManifold supports;
  EXPECT_EQ(navigator.GetSupportCellManifolds(supports), 0);
  EXPECT_EQ(supports.Size(), 2) << "each support once";
  EXPECT_EQ(AsSet(supports), (std::set<KyrCellManifold*>{cms_[3], cms_[4]}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Per instance, the one thread group holding the images of the group's cell manifolds: an
// instance whose image is in no thread group gives nothing; a group without cell manifolds gives
// a null entry per instance; the list is appended to.
TEST_F(KyrCellManifoldPatternNeighbourhoodTest, GroupImages_TheOneThreadGroupPerInstance) {
  std::vector<KyrCellManifoldGroup*> held;
  KyrCellManifoldGroup* pattern = Pattern(held);
  KyrCellManifoldGroup* first = Thread({0});
  KyrCellManifoldGroup* third = Thread({2, 3});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  ForgetOwedMembersMet();

  KyrListPtrKyrCellManifoldGroup images;
  images.Append(pattern);
  EXPECT_EQ(navigator.GetReferenceCellManifoldGroupImages(held[0], images), 0);
  ASSERT_EQ(images.Size(), 3) << "kept entry, instance 0, instance 2 (cell manifold 1 in none)";
  EXPECT_EQ(images[1], pattern);
  EXPECT_EQ(images[2], first);
  EXPECT_EQ(images[3], third);

  // Once the image on instance 1 has a thread group, that instance answers too.
  KyrCellManifoldGroup* second = Thread({1});
  images.RemoveAll();
  EXPECT_EQ(navigator.GetReferenceCellManifoldGroupImages(held[0], images), 0);
  ASSERT_EQ(images.Size(), 3);
  EXPECT_EQ(images[1], first);
  EXPECT_EQ(images[2], second);
  EXPECT_EQ(images[3], third);

  KyrListPtrKyrCellManifoldGroup nulls;
  EXPECT_EQ(navigator.GetReferenceCellManifoldGroupImages(pattern, nulls), 0)
      << "the pattern group holds no cell manifold of its own but its tree does";
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifoldGroup noSons;
  KyrCellManifoldGroup* bare = live_->CreateCellManifoldGroup(
      none, noSons, KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
  if (bare) {
    nulls.RemoveAll();
    EXPECT_EQ(navigator.GetReferenceCellManifoldGroupImages(bare, nulls), 0);
    ASSERT_EQ(nulls.Size(), 3);
    for (KyrCellManifoldGroup* entry : nulls) EXPECT_EQ(entry, nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_THROW(navigator.GetReferenceCellManifoldGroupImages(nullptr, images), KyrTopOpInError);
}


int TagOf(KyrIOrxObject* object) { return object->GetImpl()->GetTag(); }

// The faces of an instance are those of its cell manifolds: instance 0 holds the two faces of
// cell manifold 0, instance 1 the one face of cell manifold 1, an instance without group none.
TEST_F(KyrCellManifoldPatternNeighbourhoodTest, InstanceFaces_TheFacesOfItsCellManifolds) {
  std::vector<KyrCellManifoldGroup*> held;
  KyrCellManifoldGroup* pattern = Pattern(held);
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  ForgetOwedMembersMet();
  struct Row {
    int instance;
    std::set<KyrCell*> faces;
  };
  for (const Row& row : {Row{0, {Face(0), Face(1)}}, Row{1, {Face(2)}}, Row{2, {Face(3)}}}) {
    SCOPED_TRACE(row.instance);
    KyrListPtrKyrCell cells;
    EXPECT_EQ(navigator.GetAllInstanceCells(row.instance, cells), 0);
    EXPECT_EQ(std::set<KyrCell*>(cells.begin(), cells.end()), row.faces);
    EXPECT_EQ(cells.Size(), static_cast<int>(row.faces.size()));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The neighbours of the pattern's four faces are the six faces of the cube, in a new table that
// replaces the one given; without live body the table is emptied and the query fails.
TEST_F(KyrCellManifoldPatternNeighbourhoodTest,
       NeighbourFaces_ANewTableOfTheCellsNextToThePattern) {
  std::vector<KyrCellManifoldGroup*> held;
  KyrCellManifoldGroup* pattern = Pattern(held);
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  ForgetOwedMembersMet();
  auto* table = new KyrCellHashTable(4);
  table->Insert(Face(5));
  EXPECT_EQ(navigator.GetNeighbourFaces(table), 0);
  ASSERT_NE(table, nullptr);
  std::set<KyrCell*> found;
  for (int i = 0; i < table->Size(); ++i) found.insert(table->Get(i));
  EXPECT_EQ(table->Size(), 6);
  EXPECT_EQ(found, (std::set<KyrCell*>{Face(0), Face(1), Face(2), Face(3), Face(4), Face(5)}));
  delete table;
  EXPECT_TRUE(NoOwedMemberMet());

  KyrCellManifoldPatternNavigator alone(KyrTopData(configuration_), nullptr, pattern);
  KyrCellHashTable* none = new KyrCellHashTable(4);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(alone.GetNeighbourFaces(none), static_cast<long>(0x80004005));
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(none, nullptr);
}

// The border edges are the cells of the linked edge cell manifolds, each once, appended after
// what the list held.
TEST_F(KyrCellManifoldPatternNeighbourhoodTest, BorderEdges_TheCellsOfTheEdgeReferencesOnce) {
  std::vector<KyrCellManifoldGroup*> held;
  KyrCellManifoldGroup* pattern = Pattern(held);
  auto edgeOf = [this](KyrMathPoint a, KyrMathPoint b) {
    return dynamic_cast<KyrCell*>(brep_.Edge(a, b)->GetInterface());
  };
  KyrCell* e1 = edgeOf(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCell* e2 = edgeOf(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrCell* e3 = edgeOf(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));
  auto manifoldOf = [this](KyrCell* cell) {
    KyrListPtrKyrCell cells;
    cells.Append(cell);
    return live_->CreateCellManifold(cells);
  };
  KyrCellManifold* first = manifoldOf(e1);
  KyrCellManifold* second = manifoldOf(e2);
  KyrCellManifold* third = manifoldOf(e3);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  auto* spec = dynamic_cast<Spec*>(pattern->GetManifoldAttribute());
  ASSERT_NE(spec, nullptr);
  // The first edge manifold is linked twice: its edge comes once.
  KyrListPtrKyrIOrxObject links;
  links.Append(first);
  links.Append(second);
  links.Append(first);
  links.Append(third);
  spec->AddLinks(links);
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  ForgetOwedMembersMet();
  KyrListPtrKyrCell edges;
  edges.Append(Face(4));
  EXPECT_EQ(navigator.GetBorderEdges(edges), 0);
  ASSERT_EQ(edges.Size(), 4) << "the entry held, then three edges once each";
  EXPECT_EQ(edges[1], Face(4));
  EXPECT_EQ(std::set<KyrCell*>({edges[2], edges[3], edges[4]}), (std::set<KyrCell*>{e1, e2, e3}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The graph of the pattern: a node per group coloured by its kind (1 the pattern, 2 an
// instance, 3 a reference group), the specification's cluster with its reference, edges to the
// instances labelled by their numbers and to the cell manifolds of the leaves; edition mode is
// given back.
TEST_F(KyrCellManifoldPatternNeighbourhoodTest, GraphDump_EveryGroupOfThePatternWithItsKind) {
  std::vector<KyrCellManifoldGroup*> held;
  KyrCellManifoldGroup* pattern = Pattern(held);
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  navigator.SetEditionMode(true);
  ForgetOwedMembersMet();
  KyrOrxOutput out;
  navigator.DiGraphDump(out);
  const std::string text = out.GetText();
  EXPECT_TRUE(navigator.GetEditionMode()) << "given back";
  auto count = [&text](const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  };
  auto node = [](KyrIOrxObject* group, int colour) {
    const std::string tag = std::to_string(TagOf(group));
    return "Group" + tag + " [label= \"CMGroup#" + tag + "\", colorscheme=accent4, color = " +
           std::to_string(colour) + ", style = filled]\n";
  };
  auto edge = [](KyrIOrxObject* from, KyrIOrxObject* to, const char* kind) {
    return "Group" + std::to_string(TagOf(from)) + " -> " + kind + std::to_string(TagOf(to));
  };
  EXPECT_EQ(count(node(pattern, 1)), 1) << text;
  EXPECT_EQ(count("RefCM" + std::to_string(TagOf(cms_[0])) + " [label= \"RefCM#"), 1) << text;
  EXPECT_EQ(count("subgraph clusterref" + std::to_string(TagOf(pattern)) + " {"), 1) << text;
  EXPECT_EQ(count(edge(pattern, pattern, "Attr")), 1) << text;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    KyrListPtrKyrCellManifoldGroup sons;
    pattern->GetSons(sons);
    ASSERT_EQ(sons.Size(), 3);
    KyrCellManifoldGroup* instance = sons[k + 1];
    EXPECT_EQ(count(node(instance, 2)), 1) << text;
    EXPECT_EQ(count(edge(pattern, instance, "Group") + " [label= \"" + std::to_string(k) + "\"]\n"),
              1)
        << text;
    EXPECT_EQ(count(node(held[static_cast<size_t>(k)], 3)), 1) << text;
    EXPECT_EQ(count(edge(instance, held[static_cast<size_t>(k)], "Group") + "\n"), 1) << text;
    EXPECT_EQ(count("Attr" + std::to_string(TagOf(held[static_cast<size_t>(k)])) +
                    " [label= \"Attribute "),
              1)
        << text;
    EXPECT_EQ(count(edge(held[static_cast<size_t>(k)], cms_[static_cast<size_t>(k)], "CM") + "\n"),
              1)
        << text;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
