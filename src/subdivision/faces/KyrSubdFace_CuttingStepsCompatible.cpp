// The compatible cuttings of a face: before a compatible operation cuts a touched face by the
// edges given from outside, duplicate intersection vertices are removed, coinciding vertices in
// the face merged, point solutions joined to the cutting edges, and the intersection edges
// homogenised with the given lists of edges.

#include <algorithm>

#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// The one level read under this name steers several steps of CompatibleCuttings: the removal of
// duplicate intersection vertices, the stricter rule for vertices with reports in
// MergeCompatibleVertices, and the choice between intersecting cuttings pair by pair and
// homogenising with the flattened flag.
constexpr const char* kLevelName = "Orx_Versionning_Posage_HomogenizeCuttings";

// A lookup result of -2 counts as nothing forced, and the built-in level applies. Every other
// value replaces it: a forced 0, for instance, makes MoveOn run after a merge for every level from
// 0 upwards.
int MoveOnAfterMergeThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("CompatibleCuttings_MoveOnAfterMerge");
    return forced != -2 ? forced : KyrOrxVersionLevel_CompatibleCuttings_MoveOnAfterMerge;
  });
}

// The result is never null, because callers compare two results by address and two missing classes
// would otherwise pass for the same one.
KyrVqCell* ContainerClassOf(KyrSubdVertex* vertex) {
  KyrSubdOccurence* container = vertex->GetContainer();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  KyrVqCell* model = container->GetClass();
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// Null stands both for a vertex that is no intersection vertex and for one without a report; the
// merge rule treats the two cases alike.
KyrSubdIntersectionVertex* ReportOf(KyrSubdVertex* vertex) {
  KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
  return iv ? iv->GetReport() : nullptr;
}

// An entry that is dead, is no vertex or has no model vertex ends the operation here, so a list
// passed to MergeCompatibleVertices must hold live vertices.
KyrVqVertex* ModelOf(KyrSubdOccurence* occurrence) {
  auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence);
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  auto* model = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// Keeps the support surface in its working state while the face's cuttings are made compatible.
struct SurfaceHold {
  KyrSurface* surface = nullptr;
  ~SurfaceHold() {
    if (surface) surface->Unlock();
  }
};

}  // namespace

// Vertices are settled before edges, since the edge steps compare cuttings by the model vertices
// at their ends. The lists from outside are used only at the end, on the edges that survive in the
// face's lower-dimensional contents.
void KyrSubdFace::CompatibleCuttings(KyrListPtrListPOfKyrEdge* lists) {
  if (!_SupportSurface) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  // An untouched face leaves before the lock and needs no model face, but it must already have a
  // support surface and session parameters.
  if (IsTouched() != KyrSubdBooleanTrue) return;
  if (!_Class) KyrSubdBlockThrowInternalError();
  SurfaceHold hold;
  // The hold learns of the surface only after Lock has returned, so a Lock that throws is not
  // followed by an Unlock. After that, each return and each exception unlocks through the
  // destructor.
  _SupportSurface->Lock();
  hold.surface = _SupportSurface;
  KyrSubdArrayOccurenceP vertices(5);
  KyrSubdArrayIntersectionEdgeP cuttings(5);
  const double resolution = GetFactoryResolution();
  const int n = GetVerticesInFace(vertices) + GetPointSolutionsOnLoops(vertices);
  const int m = GetCuttingEdges(cuttings);
  if (!parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const int level = CuttingStepsLevel(parameters, kLevelName);
  if (n != 0) {
    // This runs before the merge so that the vertices it collects are also dropped from the list;
    // ModelOf would throw on them.
    if (level >= KyrOrxVersionLevel_Projection_SuppressIVFromCompatibleCutting)
      RemoveDuplicateIntersectionVertices(vertices);
    MergeCompatibleVertices(vertices, level, resolution);
    if (m != 0) JoinPointSolutionsToEdges(parameters->_SoftwareConfiguration, &vertices, &cuttings);
  }
  // Older levels intersect each pair of cuttings once: three cuttings give (0,1), (0,2) and (1,2).
  // The count is read from the array and not from m, because the joining step above received the
  // array and could have altered it.
  if (level < KyrOrxVersionLevel_Posage_HomogenizeCuttings && cuttings.GetCount() >= 2) {
    for (int i = 0; i < cuttings.GetCount(); ++i) {
      for (int j = i + 1; j < cuttings.GetCount(); ++j) {
        KyrSubdIntersectionEdge* a = cuttings[i];
        KyrSubdIntersectionEdge* b = cuttings[j];
        if (!IsLive(a) || !IsLive(b)) KyrSubdBlockThrowInternalError();
        KyrVqVertex* ends[4] = {CuttingModelVertex(a->GetStart()), CuttingModelVertex(a->GetEnd()),
                                CuttingModelVertex(b->GetStart()), CuttingModelVertex(b->GetEnd())};
        // Cuttings that already share a model vertex at an end are connected there, so only pairs
        // with four distinct ends across the two edges are intersected.
        if (ends[0] == ends[2] || ends[0] == ends[3] || ends[1] == ends[2] || ends[1] == ends[3])
          continue;
        KyrSubdArrayOccurenceP results(4);
        a->IntersectTopology(b, &results);
      }
    }
  }
  HomogenizeTouchedEdges(&cuttings);
  DisconnectTouchedEdges(&cuttings, parameters->_CurrentOccurences);
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  if (!contents || GetLowerDimContentsCount() == 0) return;
  KyrSubdArrayIntersectionEdgeP edges(4);
  for (int i = 0; i < GetLowerDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* edge = content->CastToIntersectionEdge();
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    // Only edges reported as kept go on to homogenisation; a degenerated one must not reach
    // HomogenizeEdgeSet.
    if (edge->EliminateDegeneratedEdge() == KyrSubdStatusKept) edges.Add(edge);
  }
  // The threshold is the one that switches off the pairwise intersection above, so a given level
  // gets either that loop or the flattened treatment, not both.
  const KyrSubdBoolean flattened = level < KyrOrxVersionLevel_Posage_HomogenizeCuttings
                                       ? KyrSubdBooleanFalse
                                       : KyrSubdBooleanTrue;
  HomogenizeEdgeSet(&edges, flattened, lists, 0);
  if (_Homogenize == KyrSubdBooleanTrue) HomogenizeOnConfusionLimits(this, &edges, lists);
}

// Two intersection vertices of one model vertex lying in occurrences of this face's model face
// are one: the later is collected.
void KyrSubdFace::RemoveDuplicateIntersectionVertices(KyrSubdArrayOccurenceP& vertices) {
  // The face's vertices only lead to the model vertices here. The duplicates are sought among all
  // uses of each model vertex, which may include vertices absent from this list.
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdOccurence* entry = vertices[i];
    if (!entry) KyrSubdBlockThrowInternalError();
    auto* vertex = dynamic_cast<KyrSubdVertex*>(entry);
    if (!IsLive(vertex)) continue;
    auto* model = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
    if (!model || model->GetSubdVerticesCount() <= 1) continue;
    KyrSubdArrayMemVertexP& uses = model->GetSubdVertices();
    for (int x = 0; x + 1 < uses.GetCount(); ++x) {
      KyrSubdVertex* first = uses[x];
      if (!IsLive(first)) KyrSubdBlockThrowInternalError();
      if (first->IsIV() != KyrSubdBooleanTrue) continue;
      KyrVqCell* firstClass = ContainerClassOf(first);
      // The index stays put after a removal. With uses A, B, C all matching, isolating B moves C
      // to index 1, where the next pass tests it.
      for (int w = x + 1; w < uses.GetCount();) {
        KyrSubdVertex* later = uses[w];
        if (later->IsIV() != KyrSubdBooleanTrue) {
          ++w;
          continue;
        }
        KyrVqCell* laterClass = ContainerClassOf(later);
        if (laterClass != firstClass || laterClass != _Class) {
          ++w;
          continue;
        }
        later->Isolate();
        KyrSubdOccurence* collected = later;
        AddInGlobalGarbageCollectorOrDelete(collected);
        // The isolated vertex leaves the model vertex's list; a list that keeps it moves on.
        if (w < uses.GetCount() && uses[w] == later) ++w;
      }
    }
  }
  // Walking backwards keeps the remaining indices valid: with entries 1 and 2 dead, 2 goes first
  // and 1 is still in its place.
  for (int i = vertices.GetCount() - 1; i >= 0; --i) {
    if (!vertices[i]) KyrSubdBlockThrowInternalError();
    if (!IsLive(vertices[i])) vertices.RemoveByIndex(i);
  }
}

// Vertices of one model vertex in occurrences of one class, or of two model vertices that the
// confusion test or the distance rule take as one, are merged.
void KyrSubdFace::MergeCompatibleVertices(KyrSubdArrayOccurenceP& vertices, int level,
                                          double resolution) {
  // The earlier entry survives and the later one is collected, so the list order decides which
  // vertex is kept. After a removal j stays, as it already names the next entry.
  for (int i = 0; i + 1 < vertices.GetCount(); ++i) {
    KyrVqVertex* ma = ModelOf(vertices[i]);
    auto* a = dynamic_cast<KyrSubdVertex*>(vertices[i]);
    for (int j = i + 1; j < vertices.GetCount();) {
      KyrVqVertex* mb = ModelOf(vertices[j]);
      auto* b = dynamic_cast<KyrSubdVertex*>(vertices[j]);
      bool confused = false;
      if (ma == mb) {
        KyrSubdIntersectionVertex* ra = ReportOf(a);
        KyrSubdIntersectionVertex* rb = ReportOf(b);
        bool apart = false;
        // From this level on, two vertices that both have reports merge only if both vertices and
        // both reports are point solutions; one failing answer out of the four keeps them apart.
        // If either report is missing, this rule does not apply.
        if (level >= KyrOrxVersionLevel_LayDown_VextexAlone && ra && rb)
          apart = !(a->IsPointSolution() == KyrSubdBooleanTrue &&
                    b->IsPointSolution() == KyrSubdBooleanTrue &&
                    ra->IsPointSolution() == KyrSubdBooleanTrue &&
                    rb->IsPointSolution() == KyrSubdBooleanTrue);
        confused = !apart && ContainerClassOf(a) == ContainerClassOf(b);
      } else {
        confused = VerticesInFaceConfused(a, b, ma, mb, resolution);
      }
      if (!confused) {
        ++j;
        continue;
      }
      if (ma != mb) {
        mb->Merge(ma, nullptr);
        if (level >= MoveOnAfterMergeThreshold()) mb->MoveOn();
        // The merge may change the class of the kept vertex, and a stale ma would spoil the
        // equality test for the next j.
        ma = ModelOf(vertices[i]);
      }
      b->Isolate();
      KyrSubdOccurence* collected = b;
      AddInGlobalGarbageCollectorOrDelete(collected);
      vertices.RemoveByIndex(j);
    }
  }
}
