// The weak lying-on link table: its dump, and its removal notification, which deletes the
// occurrences lying on a topology that goes away unless a restricting edge holds none of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

// A cube whose bottom face holds two intersection vertices lying on it, at the corners (0, 0, 0)
// and (1, 0, 0), each registered in the factory's weak lying-on link table by the vertex itself.
struct VerticesOnFace {
  explicit VerticesOnFace(KyrGeoFactory& factory) : brep(factory) {
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    bottom = cube.faces[0];
    for (const KyrMathPoint& at : {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)}) {
      KyrVqVertex* vertex = brep.Vertex(at);
      auto* iv = new KyrSubdIntersectionVertex();
      iv->SetSupportPoint(vertex->GetPoint());
      iv->SetContainerAndDimension(bottom->GetSubdFace(), 2);
      vertex->LinkOccurence(iv);
      iv->SetLyingOn(KyrSubdBooleanTrue);
    }
    table = KyrOrxTopoWeakLink::Find(&factory);
  }
  KyrTestBrep brep;
  KyrVqFace* bottom = nullptr;
  KyrOrxTopoWeakLink* table = nullptr;
};

// From 32 targets on, the dump is its header and a blank line only; below, one line per target.
TEST(KyrOrxTopoWeakLinkDump, ManyTargets_OnlyTheHeaderLine) {
  struct Row {
    const char* name;
    int targets;
    bool lines;
  } rows[] = {{"Forty", 40, false}, {"ThirtyTwo", 32, false}, {"ThirtyOne", 31, true}};
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep first(factory);
    KyrTestBrep second(factory);
    KyrTestBrep third(factory);
    const KyrTestBrep::Solid a = first.MakeClosedCube();
    const KyrTestBrep::Solid b = second.MakeClosedCube();
    const KyrTestBrep::Solid c = third.MakeClosedCube();
    std::vector<KyrVqTopology*> cells;
    for (const KyrTestBrep::Solid* solid : {&a, &b, &c}) {
      for (KyrVqFace* face : solid->faces) cells.push_back(face);
    }
    for (KyrTestBrep* brep : {&first, &second, &third}) {
      for (double x : {0.0, 1.0}) {
        for (double y : {0.0, 1.0}) {
          for (double z : {0.0, 1.0}) cells.push_back(brep->Vertex(KyrMathPoint(x, y, z)));
        }
      }
    }
    for (KyrTestBrep* brep : {&first, &second}) {
      for (double y : {0.0, 1.0}) {
        for (double z : {0.0, 1.0}) {
          cells.push_back(brep->Edge(KyrMathPoint(0, y, z), KyrMathPoint(1, y, z)));
        }
      }
    }
    ASSERT_GE(cells.size(), static_cast<size_t>(row.targets)) << row.name;
    int marker = 0;
    auto* occurrence = reinterpret_cast<KyrSubdOccurence*>(&marker);  // only stored
    for (int i = 0; i < row.targets; ++i) cells[i]->LinkedByWeakLyingOn(nullptr, occurrence);
    KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(&factory);
    ASSERT_NE(table, nullptr);
    KyrOrxOutput out;
    table->Dump(out);
    const std::string header =
        " Contains " + std::to_string(row.targets) + " Objects referenced weak Links.\n";
    if (row.lines) {
      EXPECT_EQ(out.GetText().rfind(header + " [ 1 ] ", 0), 0u) << row.name << out.GetText();
    } else {
      EXPECT_EQ(out.GetText(), header + "\n") << row.name;
    }
    for (int i = 0; i < row.targets; ++i) cells[i]->UnlinkedByWeakLyingOn(nullptr, occurrence);
  }
}

// Below 32 targets, each target is named as the model names its objects ("class_tag"), in the
// order the targets were first linked, with its own number of links.
TEST(KyrOrxTopoWeakLinkDump, FewTargets_EachNamedByTheModelWithItsLinks) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqTopology* targets[] = {cube.faces[2], brep.Vertex(KyrMathPoint(1, 1, 1)), cube.faces[0]};
  const int links[] = {1, 3, 2};
  int markers[3] = {0, 0, 0};
  for (int t = 0; t < 3; ++t) {
    for (int l = 0; l < links[t]; ++l)
      targets[t]->LinkedByWeakLyingOn(nullptr, reinterpret_cast<KyrSubdOccurence*>(&markers[l]));
  }
  KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(&factory);
  ASSERT_NE(table, nullptr);
  KyrOrxOutput out;
  table->Dump(out);
  std::string expected = " Contains 3 Objects referenced weak Links.\n";
  for (int t = 0; t < 3; ++t) {
    expected += " [ " + std::to_string(t + 1) + " ] " + std::string(targets[t]->IsA()) + "_" +
                std::to_string(targets[t]->GetTag()) + " with " + std::to_string(links[t]) +
                " WeakLinks \n";
  }
  EXPECT_EQ(out.GetText(), expected + "\n");
  for (int t = 0; t < 3; ++t) {
    for (int l = 0; l < links[t]; ++l)
      targets[t]->UnlinkedByWeakLyingOn(nullptr, reinterpret_cast<KyrSubdOccurence*>(&markers[l]));
  }
}

TEST(KyrOrxTopoWeakLinkRemoval, RemovedTarget_DeletesTheOccurrencesLyingOnIt) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  VerticesOnFace scene(factory);
  ASSERT_NE(scene.table, nullptr);
  KyrOrxTopoWeakLink::Entry* entry = scene.table->FindEntry(scene.bottom);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->occurrences->GetCount(), 2);
  scene.table->RemovalNotification(scene.bottom, nullptr);
  EXPECT_EQ(scene.table->FindEntry(scene.bottom), nullptr) << "both links went with them";
  EXPECT_EQ(scene.table->GetNbEntries(), 0u);
  EXPECT_FALSE(scene.bottom->IsWeaklyReferenced());
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrOrxTopoWeakLinkRemoval, RestrictingEdge_KeepsTheOccurrencesItDoesNotHold) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  VerticesOnFace scene(factory);
  KyrVqEdge* edge = scene.brep.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  KyrSubdEdge* restricting = edge->RetrieveLeaderEdge();
  ASSERT_NE(restricting, nullptr);
  scene.table->RemovalNotification(scene.bottom, restricting);
  KyrOrxTopoWeakLink::Entry* entry = scene.table->FindEntry(scene.bottom);
  ASSERT_NE(entry, nullptr) << "the vertices lie in the face, not on the edge";
  EXPECT_EQ(entry->occurrences->GetCount(), 2);
  scene.table->RemovalNotification(scene.bottom, nullptr);
  EXPECT_EQ(scene.table->FindEntry(scene.bottom), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A target that is no topology, or one without the weak-link bit, is an impossible null; a
// topology without entry is left alone.
TEST(KyrOrxTopoWeakLinkRemoval, TargetsWithoutLinks_NullReportOrNothing) {
  KyrGeoFactory factory;
  VerticesOnFace scene(factory);
  KyrVqFace* top = scene.brep.Faces()[1];
  const long before = KyrOrxnullHooks::Count();
  scene.table->RemovalNotification(nullptr, nullptr);
  scene.table->RemovalNotification(top, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 2);
  EXPECT_EQ(scene.table->FindEntry(scene.bottom)->occurrences->GetCount(), 2);
  scene.table->RemovalNotification(scene.bottom, nullptr);
}

}  // namespace
