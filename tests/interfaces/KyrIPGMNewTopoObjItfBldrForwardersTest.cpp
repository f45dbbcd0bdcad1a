#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "KyrAPTracker.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateImplementationOf.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMNewTopoObjItfBldr.h"
#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrIntManifoldParamImpl.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyTools.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopTools.h"
#include "KyrTopoDebug.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqTools.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDRepLabelRequest.h"
#include "live/KyrManifoldGroups.h"

namespace {

// What a row works on: the builder and a closed unit cube (live, with a cell manifold on its
// first face and a group of it), its first face and that face's first edge.
struct Scene {
  KyrIPGMNewTopoObjItfBldr* builder = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  KyrGeoFactory* factory = nullptr;
  KyrBody* body = nullptr;
  KyrFace* face = nullptr;
  KyrEdge* edge = nullptr;
  KyrManifold* manifold = nullptr;
};

// One operation checked against the function it forwards to: both answers, written as text.
struct ForwardRow {
  const char* name;
  std::function<std::string(Scene&)> viaBuilder;
  std::function<std::string(Scene&)> direct;
};
void PrintTo(const ForwardRow& row, std::ostream* os) { *os << row.name; }

std::string Text(const KyrMathPoint& p) {
  std::ostringstream out;
  out << p.GetX() << ' ' << p.GetY() << ' ' << p.GetZ();
  return out.str();
}
std::string Text(const KyrListPtrKyrCell& cells) {
  std::ostringstream out;
  for (int i = 1; i <= cells.Size(); ++i) out << static_cast<const void*>(cells[i]) << ' ';
  return out.str();
}
template <class T>
std::string Text(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

KyrVertex* StartOf(KyrEdge* edge) {
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  return start;
}

const ForwardRow kRows[] = {
    {"GetDimBody", [](Scene& s) { return Text(s.builder->GetDimBody(s.body)); },
     [](Scene& s) { return Text(KyrVqTools::GetDimBody(s.body)); }},
    {"IsAVolumiqBody", [](Scene& s) { return Text(s.builder->IsAVolumiqBody(s.body)); },
     [](Scene& s) { return Text(KyrVqTools::IsAVolumiqBody(s.body)); }},
    {"BodyToolsGetInfinite", [](Scene& s) { return Text(s.builder->GetInfinite2(s.body)); },
     [](Scene& s) { return Text(KyrTopBodyTools::GetInfinite(s.body)); }},
    {"IsAOrxExactTopology", [](Scene& s) { return Text(s.builder->IsAOrxExactTopology(s.body)); },
     [](Scene& s) { return Text(KyrTopTools::IsAOrxExactTopology(s.body)); }},
    {"GetCompletedLevel", [](Scene& s) { return Text(s.builder->GetCompletedLevel(s.body)); },
     [](Scene& s) { return Text(KyrTopoDebug::GetCompletedLevel(s.body)); }},
    {"GetShell",
     [](Scene& s) {
       short orientation = 0;
       KyrShell* shell = s.builder->GetShell(s.body, s.face, &orientation);
       return Text(static_cast<const void*>(shell)) + " " + Text(orientation);
     },
     [](Scene& s) {
       short orientation = 0;
       KyrShell* shell = KyrTopTools::GetShell(s.body, s.face, &orientation);
       return Text(static_cast<const void*>(shell)) + " " + Text(orientation);
     }},
    {"GetAllEdges",
     [](Scene& s) {
       KyrListPtrKyrCell edges;
       s.builder->GetAllEdges(s.face, edges);
       return Text(edges);
     },
     [](Scene& s) {
       KyrListPtrKyrCell edges;
       KyrTopTools::GetAllEdges(s.face, edges);
       return Text(edges);
     }},
    {"CalcLength",
     [](Scene& s) {
       double length = -1;
       s.builder->CalcLength(s.configuration, s.edge, 1, length);
       return Text(length);
     },
     [](Scene& s) {
       double length = -1;
       KyrTopTools::CalcLength(s.configuration, s.edge, 1, length);
       return Text(length);
     }},
    {"EvalMiddle",
     [](Scene& s) {
       KyrMathPoint middle;
       s.builder->EvalMiddle(s.edge, middle);
       return Text(middle);
     },
     [](Scene& s) {
       KyrMathPoint middle;
       KyrTopTools::EvalMiddle(s.edge, middle);
       return Text(middle);
     }},
    {"CheckOn", [](Scene& s) { return Text(int(s.builder->CheckOn())); },
     [](Scene&) { return Text(int(KyrTopCheckJournal::CheckOn())); }},
    {"TraceDepth",
     [](Scene& s) {
       const int before = KyrAPTGetDepth();
       s.builder->KyrAPTSetDepth(before + 3);
       const int seen = KyrAPTGetDepth();
       s.builder->KyrAPTSetDepth(before);
       return Text(seen - before);
     },
     [](Scene&) {
       const int before = KyrAPTGetDepth();
       KyrAPTSetDepth(before + 3);
       const int seen = KyrAPTGetDepth();
       KyrAPTSetDepth(before);
       return Text(seen - before);
     }},
    {"NewIntManifoldParam",
     [](Scene& s) {
       KyrIntManifoldParamImpl* made = s.builder->NewKyrIntManifoldParamImpl(7, 2, 42);
       const std::string text = Text(made->GetKey()) + " " + Text(made->GetValue());
       made->Release();
       return text;
     },
     [](Scene&) {
       auto* made = new KyrIntManifoldParamImpl(7, 2, 42);
       const std::string text = Text(made->GetKey()) + " " + Text(made->GetValue());
       made->Release();
       return text;
     }},
    {"NewLabelRequestOnAManifold",
     [](Scene& s) {
       KyrDRepLabelRequest* request =
           s.builder->NewLabelRequest(s.body, s.manifold, s.configuration);
       const std::string text = Text(static_cast<const void*>(request->GetBody())) + " " +
                                Text(static_cast<const void*>(request->GetManifold())) + " " +
                                Text(static_cast<const void*>(request->GetDRepLabel()));
       delete request;
       return text;
     },
     [](Scene& s) {
       return Text(static_cast<const void*>(s.body)) + " " +
              Text(static_cast<const void*>(s.manifold)) + " " +
              Text(static_cast<const void*>(nullptr));
     }},
    {"NewCommonEdgeData",
     [](Scene& s) {
       KyrListPtrKyrTopology bording;
       bording.Append(s.face);
       KyrRawCollint indices;
       indices.Append(3);
       KyrIPGMTopGNCommonEdgeData* data =
           s.builder->NewCommonEdgeData(s.edge, bording, indices, -1, nullptr);
       const std::string text = Text(static_cast<const void*>(data->GetCommonEdge())) + " " +
                                Text(data->GetOrientation()) + " " + Text(data->AddRef());
       data->Release();
       data->Release();
       return text;
     },
     [](Scene& s) {
       KyrListPtrKyrTopology bording;
       bording.Append(s.face);
       KyrRawCollint indices;
       indices.Append(3);
       KyrIPGMTopGNCommonEdgeData* data =
           KyrIPGMCreateTopGNCommonEdgeData(s.edge, bording, indices, -1, nullptr);
       const std::string text = Text(static_cast<const void*>(data->GetCommonEdge())) + " " +
                                Text(data->GetOrientation()) + " " + Text(data->AddRef());
       data->Release();
       data->Release();
       return text;
     }},
    {"GetExpectedCellsForReportingWithoutMode",
     [](Scene& s) {
       KyrListPtrKyrCell cells;
       cells.Append(s.face);
       s.builder->GetExpectedCellsForReporting(s.body, cells, 1);
       return Text(cells.Size()) + " " + Text(cells);
     },
     [](Scene& s) {
       KyrListPtrKyrCell cells;
       cells.Append(s.face);
       KyrVqTools::GetExpectedCellsForReporting(s.body, cells, 1, 0);
       return Text(cells.Size()) + " " + Text(cells);
     }},
    {"GeometryOnEdgeFaceWithoutConfiguration",
     [](Scene& s) {
       short orientation = 0;
       KyrPCurve* pcurve = s.builder->GetGeometryOn(s.edge, s.face, orientation);
       return Text(static_cast<const void*>(pcurve)) + " " + Text(orientation);
     },
     [](Scene& s) {
       short orientation = 0;
       KyrPCurve* pcurve = TopologicalBasic::GetGeometryOn(nullptr, s.edge, s.face, &orientation);
       return Text(static_cast<const void*>(pcurve)) + " " + Text(orientation);
     }},
    {"GeometryOnVertexEdgeWithoutConfiguration",
     [](Scene& s) {
       return Text(static_cast<const void*>(s.builder->GetGeometryOn(StartOf(s.edge), s.edge)));
     },
     [](Scene& s) {
       return Text(static_cast<const void*>(
           TopologicalBasic::GetGeometryOn(nullptr, StartOf(s.edge), s.edge)));
     }},
    {"GeometryOnVertexEdgeFacePCurve",
     [](Scene& s) {
       KyrPCurve* with = nullptr;
       KyrPCurve* without = nullptr;
       KyrPointOnEdgeCurve* pointWith =
           s.builder->GetGeometryOn(s.configuration, StartOf(s.edge), s.edge, s.face, with);
       KyrPointOnEdgeCurve* pointWithout =
           s.builder->GetGeometryOn(StartOf(s.edge), s.edge, s.face, without);
       return Text(static_cast<const void*>(pointWith)) + " " +
              Text(static_cast<const void*>(with)) + " " +
              Text(static_cast<const void*>(pointWithout)) + " " +
              Text(static_cast<const void*>(without));
     },
     [](Scene& s) {
       KyrPCurve* with = nullptr;
       KyrPCurve* without = nullptr;
       KyrPointOnEdgeCurve* pointWith =
           TopologicalBasic::GetGeometryOn(s.configuration, StartOf(s.edge), s.edge, s.face, with);
       KyrPointOnEdgeCurve* pointWithout =
           TopologicalBasic::GetGeometryOn(nullptr, StartOf(s.edge), s.edge, s.face, without);
       return Text(static_cast<const void*>(pointWith)) + " " +
              Text(static_cast<const void*>(with)) + " " +
              Text(static_cast<const void*>(pointWithout)) + " " +
              Text(static_cast<const void*>(without));
     }},
    {"GeometryOnVertexParameterWithoutConfiguration",
     [](Scene& s) {
       KyrCrvParam param;
       KyrPCurve* pcurve = nullptr;
       const bool found = s.builder->GetGeometryOn(StartOf(s.edge), s.edge, s.face, param, pcurve);
       return Text(found) + " " + Text(param.GetParam()) + " " +
              Text(static_cast<const void*>(pcurve));
     },
     [](Scene& s) {
       KyrCrvParam param;
       KyrPCurve* pcurve = nullptr;
       const bool found =
           TopologicalBasic::GetGeometryOn(nullptr, StartOf(s.edge), s.edge, s.face, param, pcurve);
       return Text(found) + " " + Text(param.GetParam()) + " " +
              Text(static_cast<const void*>(pcurve));
     }},
};

class KyrIPGMNewTopoObjItfBldrForwardersTest : public ::testing::TestWithParam<ForwardRow> {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration;
    scene_.builder = dynamic_cast<KyrIPGMNewTopoObjItfBldr*>(
        KyrCreateImplementationOf(KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr")));
    ASSERT_NE(scene_.builder, nullptr);
    scene_.configuration = configuration_;
    scene_.factory = &factory_;
    scene_.body = brep_.BodyItf();
    scene_.face = dynamic_cast<KyrFace*>(solid_.faces[0]->GetInterface());
    ASSERT_NE(scene_.face, nullptr);
    KyrListPtrKyrCell edges;
    KyrTopTools::GetAllEdges(scene_.face, edges);
    ASSERT_GE(edges.Size(), 1);
    scene_.edge = dynamic_cast<KyrEdge*>(edges[1]);
    ASSERT_NE(scene_.edge, nullptr);
    auto* live =
        dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live, nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(scene_.face);
    KyrListPtrKyrCellManifold leaves;
    leaves.Append(live->CreateCellManifold(cells));
    ASSERT_NE(leaves[1], nullptr);
    scene_.manifold =
        live->CreateCellManifoldGroup(leaves, KyrCellManifoldGroupLayerCatalog::GetLayer(1));
    ASSERT_NE(scene_.manifold, nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    if (scene_.builder) scene_.builder->Release();
    configuration_->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  Scene scene_;
};

TEST_P(KyrIPGMNewTopoObjItfBldrForwardersTest, AnswersAsTheFunctionItCalls) {
  const ForwardRow& row = GetParam();
  const std::string direct = row.direct(scene_);
  ForgetOwedMembersMet();
  EXPECT_EQ(row.viaBuilder(scene_), direct);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrIPGMNewTopoObjItfBldrForwardersTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
