#pragma once

// A fixture for the positions of bars and paths of the face decomposition graph: faces of the
// plane z = 0, bars over the edges of their loops on connectors of the loops' vertices
// (registered in the fixture's graph, which is cleaned at the end), and the carving path around
// [0, 3]^2.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdGraph.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

class KyrSubdLaidBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    graph_.Clean();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A face of the plane z = 0 bounded by `corners`.
  KyrVqFace* Face(const std::vector<std::pair<double, double>>& corners) {
    return brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {corners});
  }
  // The connector of a model vertex, made and registered in the graph on first use.
  KyrSubdConnector* ConnectorOf(KyrVqCell* cell) {
    auto* vertex = dynamic_cast<KyrVqVertex*>(cell);
    if (auto* known = dynamic_cast<KyrSubdConnector*>(vertex->GetGraphObject())) return known;
    auto* connector = new KyrSubdConnector;
    vertex->LinkGraphObject(connector, 0);
    graph_._Connectors.Add(connector);
    return connector;
  }
  // Bars over the first `count` edges of `face`'s loop (all when -1), in the loop's direction,
  // each from the connector of its start vertex to that of its end vertex unless `from` or `to`
  // is given (for the first bar only). Bar i starts at corner i. (A face's edge that runs where
  // an edge of another face runs is that edge, so only the bars needed are laid.)
  std::vector<KyrSubdBar*> Bars(KyrVqFace* face, KyrSubdBoolean exterior, int count = -1,
                                KyrSubdConnector* from = nullptr, KyrSubdConnector* to = nullptr) {
    std::vector<KyrSubdBar*> bars;
    KyrSubdBoundingEdge* first = KyrTestBrep::Loops(face)[0]->GetFirstEdge();
    KyrSubdBoundingEdge* edge = first;
    do {
      const bool forward = edge->GetOriVsEdgeDomain() == KyrSubdBooleanTrue;
      auto* bar = new KyrSubdBar;
      KyrSubdConnector* start = ConnectorOf(forward ? edge->GetStartClass() : edge->GetEndClass());
      KyrSubdConnector* end = ConnectorOf(forward ? edge->GetEndClass() : edge->GetStartClass());
      if (bars.empty() && from) start = from;
      if (bars.empty() && to) end = to;
      bar->SetConnector(start);
      bar->_EndConnector = end;
      bar->_IsUsed = KyrSubdBooleanFalse;
      bar->SetPosition(exterior);
      bar->_IsOnBoundary = KyrSubdBooleanFalse;
      bar->SetEdge(edge, forward ? 1 : -1);
      bars.push_back(bar);
      edge = edge->GetNextInEdgeDomain();
    } while (edge && edge != first && static_cast<int>(bars.size()) != count);
    return bars;
  }
  // A closed path of exterior bars around the face bounded by `corners`, registered in the
  // graph.
  KyrSubdPath* PathAround(const std::vector<std::pair<double, double>>& corners) {
    auto* path = new KyrSubdPath(&graph_);
    graph_._Paths.Add(path);
    for (KyrSubdBar* bar : Bars(Face(corners), KyrSubdBooleanTrue)) path->AddBar(bar);
    return path;
  }
  // The carving path around [0, 3]^2.
  KyrSubdPath* CarvingPath() { return PathAround({{0, 0}, {3, 0}, {3, 3}, {0, 3}}); }
  // Runs `body` in a subdivision session whose container body is the fixture's (where the
  // paths make their loops).
  void InSession(const std::function<void()>& body) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      body();
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdGraph graph_;
};
