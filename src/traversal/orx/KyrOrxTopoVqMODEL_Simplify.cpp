// Simplification of the edge curve of a fat edge, and the table of the engine's bounding edges of
// every edge that the update of the supports works from.

#include <cstdint>
#include <vector>

#include "KyrEdgeCrvSimplify.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopoVqMODEL_BoundingEdges.h"
#include "KyrOrxTopoVqMODEL_FatAble.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqTopology.h"

namespace {

// Tries to replace the curve of a fat edge by a simpler one, and builds a table from each edge to
// its bounding edges. The simplification records the old orientations and weak link counts, runs
// the tool, then either hands the new curve and points to the caller or removes them from their
// container. The table is filled by walking the edge domains of a list or of a whole container,
// and it owns the arrays it maps to, so it must be freed by its matching delete method.
constexpr unsigned int kCurveType = 0x3000002;

KyrVqEdge* EdgeOf(KyrOrxObject* cell) {
  KyrVqTopology* topology = cell ? cell->CastToKyrVqTopology() : nullptr;
  return topology ? topology->CastToEdge() : nullptr;
}

// Removes from the factory what a refused simplification made.
void RemoveMade(KyrEdgeCurve* curve, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                bool points) {
  auto remove = [](KyrOrxObject* object) {
    // An object that has no container or is already being removed is skipped, so that it is not
    // removed twice.
    if (object && object->GetContainer() && !object->IsBeingRemoved())
      object->GetContainer()->Remove(object);
  };
  // Without this flag the end points were not newly made and must stay.
  if (points) {
    remove(start);
    remove(end);
  }
  remove(curve);
}

}  // namespace

// A non-null simulation pointer selects a trial run that leaves the other outputs untouched. A
// real run returns 1 with the new curve and points, or 0 when the simplification is refused. An
// impossible null also returns 1, so a caller must look at the outputs and not at the return value
// alone.
unsigned char KyrOrxTopoVqMODEL::_SimplifyEdgeCurve(
    KyrSoftwareConfiguration* configuration, KyrOrxGeometryOfFatAble* fatEdge,
    KyrEdgeCurve** newCurve, short* orientation, unsigned char* resultFlag,
    KyrPointOnEdgeCurve** newStart, KyrPointOnEdgeCurve** newEnd, unsigned char* pointsFlag,
    unsigned char* orientationChanged, unsigned char* simulation) {
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (simulation) {
    *simulation = 0;
    if (!fatEdge) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
  } else {
    if (!fatEdge || !newCurve || !orientation || !resultFlag || !newStart || !newEnd ||
        !pointsFlag || !orientationChanged) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    *newCurve = nullptr;
    *orientation = 0;
    *resultFlag = 0;
    *newStart = nullptr;
    *newEnd = nullptr;
    *pointsFlag = 0;
    *orientationChanged = 0;
  }

  KyrVqEdge* edge = EdgeOf(fatEdge->GetCell());
  auto* oldCurve = dynamic_cast<KyrEdgeCurve*>(fatEdge->GetGeometry());
  KyrGeoFactory* factory = edge ? edge->GetFactory() : nullptr;
  KyrPointOnEdgeCurve* oldStart = nullptr;
  KyrPointOnEdgeCurve* oldEnd = nullptr;
  if (edge) edge->GetVerticesPointsOnEdgeCurve(&oldStart, &oldEnd);
  if (!edge || !oldCurve || !factory || !oldStart || !oldEnd) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }

  KyrListPtrOf<KyrOrxObject>& needed = fatEdge->GetNeededSupports();
  // Orientations are read before the tool runs, one per support in list order, to be compared with
  // those of the result.
  std::vector<short> before;
  for (int i = 1; i <= needed.Size(); ++i) {
    KyrOrxObject* support = needed[i];
    auto* curve = dynamic_cast<KyrCurve*>(support);
    // This check is what makes the later static casts of the same list entries to KyrCurve valid.
    if (!curve || !KyrOrxValidObject(curve->GetInterface(), kCurveType)) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    before.push_back(oldCurve->GetOrientation(curve));
  }
  // The update compares these with the links the new points hold, to flag the links lost.
  fatEdge->startWeakLinks = static_cast<uint32_t>(KyrOrxWeakTopologicalLinks::Count(oldStart));
  fatEdge->endWeakLinks = static_cast<uint32_t>(KyrOrxWeakTopologicalLinks::Count(oldEnd));

  auto* simplify = new KyrEdgeCrvSimplify(
      factory,
      level >= KyrOrxVersionLevel_EdgeCrvSimplify_TransferSharpness_Perfos ? configuration
                                                                             : nullptr);
  simplify->AddMergedCurve(oldCurve, oldStart, oldEnd);
  for (int i = 1; i <= needed.Size(); ++i) simplify->AddEntry(static_cast<KyrCurve*>(needed[i]));

  if (simulation) {
    simplify->SetSimulationMode(true);
    simplify->SetForceFirstCurveToRefCurve(true);
    *simulation = simplify->Run() == 0 && simplify->IsEdgeCurveSimplifiable() ? 1 : 0;
    // Each path calls Remove on the tool once and doesn't use it afterwards; results must be
    // fetched before that.
    simplify->Remove();
    return *simulation;
  }

  simplify->SetForceFirstCurveToRefCurve(true);
  if (simplify->Run() != 0) {
    simplify->Remove();
    return 0;
  }
  int status = 0;
  KyrEdgeCurve* result = simplify->GetResult(*orientation, status);
  if (status != 0) *resultFlag = 1;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  const bool newPoints = simplify->GetPoecs(start, end) != 0;
  if (newPoints) *pointsFlag = 1;
  bool turned = false;
  // A missing result is reported but does not return here: control goes on to the common clean-up,
  // which removes whatever was made.
  if (!result || !start || !end) {
    simplify->Remove();
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << KyrOrxEndl
        << "KyrOrxTopoVqMODEL::_SimplifyEdgeCurve(...) : * * * ERROR : could NOT simplify "
        << oldCurve->IsA() << " " << oldCurve->GetTag() << " * * *" << KyrOrxEndl << KyrOrxEndl;
  } else {
    // The list counts from 1 and the vector from 0, so needed[3] is compared with before[2]. If
    // that support had orientation 1 and now has -1, the result counts as turned and is refused.
    for (int i = 1; i <= needed.Size(); ++i)
      if (result->GetOrientation(static_cast<KyrCurve*>(needed[i])) != before[i - 1])
        turned = true;
    if (turned) *orientationChanged = 1;
    simplify->Remove();
  }

  // The result is accepted only if it is a different curve, has new end points and keeps the
  // orientation on every support.
  if (result && result != oldCurve && newPoints && !turned) {
    *newCurve = result;
    *newStart = start;
    *newEnd = end;
    return 1;
  }
  // When the tool gave back the old curve, null is passed so that the edge keeps its curve. The
  // pointer outputs are cleared afterwards, while the flags keep what was found and can tell the
  // caller about the refusal.
  RemoveMade(result != oldCurve ? result : nullptr, start, end, newPoints);
  *newCurve = nullptr;
  *newStart = nullptr;
  *newEnd = nullptr;
  return 0;
}


// Bounding-edge table ---------------------------------------------------------------------------

KyrArrayBoundingEdgeHashTable* KyrOrxTopoVqMODEL::CreateArrayBoundingEdgeHashTable(
    KyrListPtrKyrIOrxObject* objects, KyrGeoFactoryOrx* factory) {
  KyrOrxContainer* container = factory ? factory->GetImplContainer() : nullptr;
  // The factory matters only without a list; a list that is present but empty gives an empty
  // table, not a scan of the container.
  if (!objects && !container) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* table = new KyrArrayBoundingEdgeHashTable(100);
  try {
    if (objects) {
      for (int i = 1; i <= objects->Size(); ++i) {
        KyrIOrxObject* itf = (*objects)[i];
        KyrOrxObject* object = itf ? itf->GetImpl() : nullptr;
        if (object && object->CastToKyrVqTopology())
          CheckForArrayBoundingEdgeHashTable(object, table);
      }
    } else {
      for (KyrOrxObject* o = container->First(); o; o = container->Next(o))
        if (o->CastToKyrVqTopology()) CheckForArrayBoundingEdgeHashTable(o, table);
    }
  } catch (...) {
    // Frees the arrays filled so far as well as the table before passing the exception on.
    DeleteArrayBoundingEdgeHashTable(table);
    throw;
  }
  return table;
}

void KyrOrxTopoVqMODEL::CheckForArrayBoundingEdgeHashTable(KyrOrxObject* object,
                                                           KyrArrayBoundingEdgeHashTable* table) {
  if (!object || !table) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqTopology* topology = object->CastToKyrVqTopology();
  KyrVqEdgeDomain* domain = topology ? topology->CastToEdgeDomain() : nullptr;
  if (!domain) return;
  // Expansion has to come before GetFirstEdge so that the walk runs over the expanded definition.
  if (domain->GetCompactBlock()) domain->ExpandDefinition();
  KyrSubdBoundingEdge* first = domain->GetFirstEdge();
  for (KyrSubdBoundingEdge* b = first; b;) {
    KyrVqEdge* edge = b->GetVqEdge();
    // The key is the edge's interface object, not the engine edge; an edge without an interface
    // gets no entry.
    void* key = edge ? static_cast<void*>(edge->GetInterface()) : nullptr;
    if (key) {
      auto* array = static_cast<KyrSubdArrayBoundingEdgeP*>(table->LocateAssoc(key));
      if (!array) {
        // The table stores the array as a plain pointer, and it is released only by
        // DeleteArrayBoundingEdgeHashTable.
        array = new KyrSubdArrayBoundingEdgeP;
        table->Insert(key, array);
      }
      // The same domain may come up twice in the list, and its bounding edges must not be added
      // again. Two different bounding edges on one edge are both kept, so that edge's array then
      // holds 2 entries.
      bool present = false;
      for (int i = 0; i < array->GetCount() && !present; ++i) present = (*array)[i] == b;
      if (!present) array->Add(b);
    }
    b = domain->GetNextEdgeInDomain(b);
    // The chain may be closed or open: the walk stops on coming back to the first bounding edge,
    // or at null.
    if (b == first) break;
  }
}

void KyrOrxTopoVqMODEL::DeleteArrayBoundingEdgeHashTable(KyrArrayBoundingEdgeHashTable* table) {
  if (!table) return;
  // The arrays go first, because they can be reached only through the table.
  for (int i = 0; i < table->Size(); ++i)
    delete static_cast<KyrSubdArrayBoundingEdgeP*>(table->GetAssoc(i));
  delete table;
}
