/*
 * Carries the reference cell manifolds of a pattern through a journal to their last images, and
 * uses the result to decide whether one H-vertex is the image of another. The vertex test gathers
 * the supports of the first vertex, maps them with the list form of GetTargetCellManifoldList, and
 * looks each target up among the supports of the second. Nothing is kept between calls.
 */
#include "KyrGMLivePatternRefUtilities.h"

#include "KyrBody.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrError.h"
#include "KyrGMLiveHVertexUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeometry.h"
#include "KyrOrxJournalList.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

// The caller passes its own __LINE__, so the error names the check that failed and not this
// helper.
[[noreturn]] void Fail(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLivePatternRefUtilities", line));
}

// Every cell manifold of every context (support list) of `vertex`, without repeats; a null one
// is refused.
KyrListPtrKyrCellManifold SupportsOf(KyrHVertex* vertex) {
  KyrListPtrKyrCellManifold all;
  const int n = vertex->GetNbContexts();
  for (int i = 1; i <= n; ++i) {
    KyrListPtrKyrCellManifold context;
    vertex->GetContext(i, context);
    for (KyrCellManifold* manifold : context) {
      if (!manifold) Fail(__LINE__);
      all.Append(manifold);
    }
  }
  all.RemoveDuplicates();
  return all;
}

// The kind shared by both H-vertices: 1 intersection, 2 ratio, 3 distance, 0 none.
int CommonKind(KyrHVertex* a, KyrHVertex* b) {
  // Both vertices must answer to the same view: an intersection vertex against a ratio vertex
  // falls through to 0.
  if (a->GetAsIntersectionHVertex() && b->GetAsIntersectionHVertex()) return 1;
  if (a->GetAsRatioHVertex() && b->GetAsRatioHVertex()) return 2;
  if (a->GetAsDistanceHVertex() && b->GetAsDistanceHVertex()) return 3;
  return 0;
}

}  // namespace

void KyrGMLivePatternRefUtilities::GetTargetCellManifoldList(
    KyrCellManifoldPatternNavigator* navigator, const KyrListPtrKyrCellManifold& manifolds,
    KyrOrxJournalList* journal, KyrListPtrKyrCellManifold& out) {
  if (!navigator || !journal) Fail(__LINE__);
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) Fail(__LINE__);
    KyrCellManifold* reference = nullptr;
    navigator->GetReferenceCellManifold(manifold, reference);
    if (!reference) continue;
    KyrListPtrKyrIOrxObject lasts;
    journal->FindLasts(reference, lasts, 1);
    // The journal may list the reference beside its images: from [R, A, B] only A and B stay. A
    // lone [R] is kept, so a reference that is its own last image is its own target.
    if (lasts.Size() > 1) lasts.RemoveValue(reference);
    KyrListPtrKyrGeometry geometries;
    for (KyrIOrxObject* last : lasts)
      if (auto* geometry = last ? dynamic_cast<KyrGeometry*>(last->GetImpl()) : nullptr)
        geometries.Append(geometry);
    KyrListPtrKyrCellManifold images;
    KyrGMTessformUtilities::ConvertListOfGeometriesToListOfCellManifolds(geometries, images);
    out.Append(images);
  }
  // This also removes repeats among the entries that the caller had already put in `out`.
  out.RemoveDuplicates();
}

void KyrGMLivePatternRefUtilities::GetTargetCellManifoldList(
    KyrCellManifoldPatternNavigator* navigator, KyrCellManifold* manifold,
    KyrOrxJournalList* journal, KyrListPtrKyrCellManifold& out) {
  if (!navigator || !journal || !manifold) Fail(__LINE__);
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  GetTargetCellManifoldList(navigator, one, journal, out);
}

bool KyrGMLivePatternRefUtilities::AreImagesHVertices(KyrHVertex* first, KyrHVertex* second,
                                                      KyrCellManifoldPatternNavigator* navigator,
                                                      KyrOrxJournalList* journal) {
  if (!navigator || !journal) Fail(__LINE__);
  if (!first || !second) return false;
  const int kind = CommonKind(first, second);
  if (kind == 0) return false;
  KyrListPtrKyrCellManifold targets;
  GetTargetCellManifoldList(navigator, SupportsOf(first), journal, targets);
  const KyrListPtrKyrCellManifold supports = SupportsOf(second);
  // The inclusion is tested one way: targets {A, B} pass against supports {A, B, C}, but targets
  // {A, D} fail on D.
  for (KyrCellManifold* target : targets)
    if (!supports.Locate(target)) return false;
  // Intersection vertices are settled by their supports alone; ratio and distance vertices must
  // also agree on their parameter.
  if (kind == 1) return true;
  KyrLiveBody* live = navigator->GetLiveBody();
  KyrBody* body = live ? live->GetBody() : nullptr;
  return KyrGMLiveHVertexUtilities::HaveSameSpecificParam(first, second,
                                                          body ? body->GetFactory() : nullptr, 0);
}
