// The report of the geometry of a factory that no topology uses any longer: points of macro
// points and curves of edge curves, found by marking what the topology uses.

#include <functional>
#include <memory>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxOutput.h"
#include "KyrOrxQueryCreation.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopoVqMODEL_FatAble.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqTopology.h"
#include "KyrVqVertexInFace.h"

namespace {

// The used mark of a geometric object's state word.
constexpr uint32_t kUsedMark = 1u << 23;
constexpr unsigned int kMacroPointType = 0x4200003;
constexpr unsigned int kPointType = 0x4000002;
constexpr unsigned int kEdgeCurveType = 0x3400003;
constexpr unsigned int kCurveType = 0x3000002;
constexpr unsigned int kFederatorType = 0x8000002;

void ResetMarks(KyrOrxContainer* container) {
  for (KyrOrxObject* o = container->First(); o; o = container->Next(o)) o->ClearStateBits(kUsedMark);
}

void Mark(KyrOrxObject* object) {
  if (object) object->SetStateBits(kUsedMark);
}

// Marks the points and curves the topology of the container uses: the end points and reference
// curve of each edge, the p-curves of the loops, the points on surface of vertices in faces. Answers false on an impossible
// null (reported). Topology of another library has no implementation of this model and is passed.
bool MarkUsedGeometry(KyrOrxContainer* container) {
  for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
    if (object->IsBeingRemoved() || !object->GetInterface()) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    if (!topology) continue;
    if (KyrVqEdge* edge = topology->CastToEdge()) {
      KyrPointOnEdgeCurve* start = nullptr;
      KyrPointOnEdgeCurve* end = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&start, &end);
      Mark(start);
      Mark(end);
      // The reference curve places the edge in space: the edge uses it even when no loop
      // bounds a face along it.
      if (KyrEdgeCurve* curve = edge->GetCurve()) Mark(curve->GetReferenceCurve());
    } else if (KyrVqLoop* loop = topology->CastToLoop()) {
      if (loop->GetCompactBlock()) loop->ExpandDefinition();
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* b = first; b;) {
        Mark(b->ReturnPCurve());
        b = loop->GetNextEdgeInDomain(b);
        if (b == first) break;
      }
    } else if (KyrVqVertexInFace* vertex = topology->CastToVertexInFace()) {
      Mark(vertex->GetPointOnSurface());
    }
  }
  return true;
}

// The members of macro points and edge curves left unmarked, each once. False on an impossible
// null (reported).
bool CollectUnmarked(KyrOrxContainer* container, KyrListPtrKyrIOrxObject& points,
                     KyrListPtrKyrIOrxObject& curves) {
  for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
    if (object->IsATypeOf(kMacroPointType)) {
      auto* macro = dynamic_cast<KyrMacroPoint*>(object);
      if (!macro) continue;
      for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
        KyrPoint* point = macro->GetPoint(i);
        if (!point) {
          KyrOrxnull(__FILE__, __LINE__);
          return false;
        }
        if (point->IsATypeOf(kPointType) && !point->HasStateBits(kUsedMark) &&
            !point->IsATypeOf(kMacroPointType))
          points.Append(point->GetInterface());
      }
    } else if (object->IsATypeOf(kEdgeCurveType)) {
      auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(object);
      if (!edgeCurve) continue;
      for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
        KyrCurve* curve = edgeCurve->GetCurve(i);
        if (!curve) {
          KyrOrxnull(__FILE__, __LINE__);
          return false;
        }
        if (curve->IsATypeOf(kCurveType) && !curve->HasStateBits(kUsedMark) &&
            !curve->IsATypeOf(kEdgeCurveType))
          curves.Append(curve->GetInterface());
      }
    }
  }
  return true;
}

void DumpObject(KyrOrxOutput& out, const KyrOrxObject* object) {
  out << object->IsA() << " " << object->GetTag();
}

}  // namespace

// The optimal analysis runs on the factory's federating topologies; without any it finds no fat
// cell. With some, it needs the useful-dependencies query of the registered implementation:
// without one, an impossible null and false; the non-optimal mode reports the marking alone.
unsigned char KyrOrxTopoVqMODEL::_GetUselessPoecPCurve(KyrGeoFactoryOrx* factory,
                                                       KyrListPtrKyrIOrxObject& points,
                                                       KyrListPtrKyrIOrxObject& curves,
                                                       unsigned char optimal) {
  points.RemoveAll();
  curves.RemoveAll();
  KyrOrxContainer* container = factory ? factory->GetImplContainer() : nullptr;
  if (!container || !container->First()) return 0;
  ResetMarks(container);

  KyrListPtrKyrIOrxObject unusedPoints;
  KyrListPtrKyrIOrxObject unusedCurves;
  const bool marked = MarkUsedGeometry(container);
  const bool collected = marked && CollectUnmarked(container, unusedPoints, unusedCurves);
  ResetMarks(container);
  if (!collected) return 0;
  unusedPoints.RemoveDuplicates();
  unusedCurves.RemoveDuplicates();

  KyrListPtrKyrIOrxUnknown federators;
  for (KyrOrxObject* o = container->First(); o; o = container->Next(o))
    if (o->IsATypeOf(kFederatorType)) federators.Append(o->GetInterface());
  KyrListPtrOf<KyrOrxGeometryOfFatAble> fat;
  KyrListPtrOf<KyrOrxGeometryOfFatAble> excluded;
  std::unique_ptr<KyrOrxQueryManager> query;
  if (optimal && federators.Size() > 0) {
    // The useful dependencies of the federating topologies give the fat objects, under a
    // transaction of their own and a default configuration.
    auto transaction = std::make_unique<KyrOrxTransaction>(8192, nullptr);
    auto* configuration = new KyrSoftwareConfiguration();
    query.reset(KyrCreateOrxQueryUsefulDependancies(configuration, federators));
    configuration->Release();
    if (!query) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    // An error of the analysis leaves through the transaction's close.
    query->ForceLyingOnAnalysis(true);
    query->Run();
    fat.Append(query->GetFatObjects());
    excluded.Append(query->GetExcludedObjects());
    transaction.reset();
  }

  // The geometries of the fat vertices and of the fat edges.
  KyrListPtrKyrIOrxObject fatVertices;
  KyrListPtrKyrIOrxObject fatEdges;
  for (KyrOrxGeometryOfFatAble* object : fat) {
    KyrOrxObject* cell = object ? object->GetCell() : nullptr;
    if (!cell || !object->GetGeometry()) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    if (cell->IsATypeOf(kVertexCellType))
      fatVertices.Append(object->GetGeometry()->GetInterface());
    else if (cell->IsATypeOf(kEdgeCellType))
      fatEdges.Append(object->GetGeometry()->GetInterface());
  }
  fatVertices.RemoveDuplicates();
  fatEdges.RemoveDuplicates();

  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << KyrOrxEndl;
  out << "KyrOrxTopoVqMODEL::_GetUselessPoecPCurve(...) :" << KyrOrxEndl;
  out << "===============================================" << KyrOrxEndl << KyrOrxEndl;
  out << "   Resultats selon l'analyse OPTIMALE :" << KyrOrxEndl;
  out << "   ====================================" << KyrOrxEndl << KyrOrxEndl;
  out << "      MacroPoint(s)  : " << unusedPoints.Size() << KyrOrxEndl;
  out << "      EdgeCurve(s)   : " << unusedCurves.Size() << KyrOrxEndl;
  out << "      Cell(s)        : " << unusedPoints.Size() + unusedCurves.Size() << KyrOrxEndl;
  out << KyrOrxEndl << KyrOrxEndl << KyrOrxEndl;
  out << "   FatVertex et FatEdge :" << KyrOrxEndl;
  out << "   ======================" << KyrOrxEndl << KyrOrxEndl;
  if (excluded.Size() > 0) {
    out << "   " << excluded.Size() << " cellule(s) EXCLUE(S) :" << KyrOrxEndl;
    out << "   -------------------------" << KyrOrxEndl << KyrOrxEndl;
    out << "      Les cellules suivantes possedent les symptomes mais ont ete EXCLUES (Pose sur, "
           "Edge dans Wire, etc...) :"
        << KyrOrxEndl << KyrOrxEndl;
    _DumpFatDetailedDiagnosis(out, excluded, kVertexCellType);
    out << KyrOrxEndl;
    _DumpFatDetailedDiagnosis(out, excluded, kEdgeCellType);
    out << KyrOrxEndl;
  }
  out << "   Bilan :" << KyrOrxEndl;
  out << "   -------" << KyrOrxEndl << KyrOrxEndl;
  out << "      FatVertex(ces) : " << fatVertices.Size() << KyrOrxEndl;
  out << "      FatEdge(s)     : " << fatEdges.Size() << KyrOrxEndl;
  out << "      Total          : " << fat.Size() << KyrOrxEndl << KyrOrxEndl;
  _DumpFatDetailedDiagnosis(out, fat, kVertexCellType);
  out << KyrOrxEndl;
  _DumpFatDetailedDiagnosis(out, fat, kEdgeCellType);
  out << KyrOrxEndl;

  if (optimal) {
    points.Append(fatVertices);
    curves.Append(fatEdges);
  } else {
    points.Append(unusedPoints);
    curves.Append(unusedCurves);
  }
  return points.Size() > 0 || curves.Size() > 0 ? 1 : 0;
}

void KyrOrxTopoVqMODEL::_DumpFatDetailedDiagnosis(KyrOrxOutput& out,
                                                  KyrListPtrOf<KyrOrxLimOfParm>& limits) {
  for (int i = 1; i <= limits.Size(); ++i) {
    KyrOrxLimOfParm* limit = limits[i];
    if (!limit || !limit->GetGeometry()) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    out << "         " << i << ") ";
    DumpObject(out, limit->GetGeometry());
    out << " - " << "current # arcs : " << limit->GetCurrentNbArcs() << " - "
        << "optimum # arcs : " << limit->GetOptimumNbArcs() << KyrOrxEndl;
  }
}

void KyrOrxTopoVqMODEL::_DumpFatDetailedDiagnosis(KyrOrxOutput& out,
                                                  KyrListPtrOf<KyrOrxGeometryOfFatAble>& geometries,
                                                  unsigned int cellType) {
  const bool edges = cellType == kEdgeCellType;
  int number = 0;
  for (int i = 1; i <= geometries.Size(); ++i) {
    KyrOrxGeometryOfFatAble* fat = geometries[i];
    KyrOrxObject* cell = fat ? fat->GetCell() : nullptr;
    if (!cell || !fat->GetGeometry()) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    if (!cell->IsATypeOf(cellType)) continue;
    out << "         " << ++number << ") " << cell->IsA() << " " << cell->GetPersistentTag()
        << " / ";
    DumpObject(out, fat->GetGeometry());
    out << " - useless support : ";
    bool written = false;
    bool multiLevel = false;
    KyrListPtrOf<KyrOrxObject>& supports = fat->GetSupports();
    for (int k = 1; k <= supports.Size(); ++k) {
      KyrOrxObject* support = supports[k];
      if (!support) {
        multiLevel = multiLevel || edges;
        continue;
      }
      if (fat->GetNeededSupports().Locate(support)) continue;
      if (edges && support->IsATypeOf(kEdgeCurveType)) continue;
      if (written) out << ", ";
      DumpObject(out, support);
      written = true;
    }
    if (multiLevel) {
      if (written) out << " - ";
      out << "Multi level EdgeCurve";
      written = true;
    }
    if (fat->GetOverrideFatStatusReason()) {
      if (written) out << " -";
      fat->DumpOverrideFatStatusReason(out);
    }
    out << KyrOrxEndl;
  }
}
