/*
 * Gives the H-geometry kinds their common behaviour, built on the two context queries that each
 * kind answers. CheckContexts and GetLinksOrx walk the contexts from 1 to GetNbContexts and need
 * the object to have an interface. The subscription helpers manage the references: a list filled
 * by SetSubscribedList has to be emptied by ClearSubscribedList, or its references are never
 * released.
 */
#include "KyrHGeometryOrx.h"

#include <cstdio>

#include "KyrGMTessformUtilities.h"
#include "KyrLiveClassMacros.h"
#include "KyrMathBox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHGeometry.h"

KYR_VQ_DEFINE_META(KyrHGeometryOrx, KyrLiveGeometryOrxMeta)

namespace {
// Null `lists` or a count of 0 answers false, so a caller may leave out either set.
bool MetByOneOf(const KyrListPtrKyrCellManifold& context, KyrListPtrKyrCellManifold* lists,
                int count) {
  for (int j = 0; lists && j < count; ++j)
    if (KyrGMTessformUtilities::HaveCommonElements(context, lists[j])) return true;
  return false;
}
}  // namespace

KyrHGeometryOrx::KyrHGeometryOrx(KyrOrxContainer* container) : KyrGeometry(container) {}

KyrHGeometryOrx::~KyrHGeometryOrx() = default;

KyrHGeometry* KyrHGeometryOrx::GetHGeometryInterface() const {
  return dynamic_cast<KyrHGeometry*>(GetInterface());
}

// Each context is empty, met by the first set, or met by the second; an H-vertex of three
// contexts may also leave one unmet when the first set met as many contexts as it has lists
// (the corner of three ribbons of which one vanished).
bool KyrHGeometryOrx::CheckContexts(KyrListPtrKyrCellManifold* contexts, int count,
                                    KyrListPtrKyrCellManifold* otherContexts, int otherCount) {
  if (!GetHGeometryInterface()) return false;
  const int n = GetNbContexts();
  int empty = 0, metByFirst = 0, metBySecond = 0;
  for (int i = 1; i <= n; ++i) {
    // A new list for each index: a kind may leave its argument untouched when it refuses an index,
    // and an earlier context would then be counted again.
    KyrListPtrKyrCellManifold context;
    GetContext(i, context);
    // Each context is counted at most once and the first set has priority: a context met by both
    // sets adds to metByFirst only, which the last test depends on.
    if (context.Size() == 0)
      ++empty;
    else if (MetByOneOf(context, contexts, count))
      ++metByFirst;
    else if (MetByOneOf(context, otherContexts, otherCount))
      ++metBySecond;
  }
  if (n == empty + metByFirst + metBySecond) return true;
  const bool vertexKind =
      GetAsIntersectionHVertex() || GetAsRatioHVertex() || GetAsDistanceHVertex();
  // With two lists in the first set, three contexts of which two are met by it and one by nothing
  // pass; if only one is met by the first set, they fail.
  return vertexKind && n == 3 && metByFirst == count;
}

bool KyrHGeometryOrx::IsSame(KyrHGeometry*, double) { return true; }

KyrHEdge* KyrHGeometryOrx::GetAsHEdge() { return nullptr; }
KyrHVertex* KyrHGeometryOrx::GetAsHVertex() { return nullptr; }
KyrIntersectionHVertex* KyrHGeometryOrx::GetAsIntersectionHVertex() { return nullptr; }
KyrRatioHVertex* KyrHGeometryOrx::GetAsRatioHVertex() { return nullptr; }
KyrDistanceHVertex* KyrHGeometryOrx::GetAsDistanceHVertex() { return nullptr; }

void KyrHGeometryOrx::StreamHGeometryData(KyrOrxStream& stream) const { stream.WriteShort(0, ""); }

// The value is dropped but must still be read, otherwise whatever follows in the stream would be
// read from the wrong place.
void KyrHGeometryOrx::UnStreamHGeometryData(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  short ignored = 0;
  stream.ReadShort(ignored, "");
}

void KyrHGeometryOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                                  KyrListValKyrString* names) {
  if (!GetHGeometryInterface()) return;
  const int n = GetNbContexts();
  for (int i = 1; i <= n; ++i) {
    KyrListPtrKyrCellManifold context;
    const int answer = GetContext(i, context);
    char name[48];
    std::snprintf(name, sizeof name, "Context.%d #%d", answer, i);
    for (KyrCellManifold* manifold : context) {
      links.Append(manifold);
      if (names) names->Append(KyrString(name));
    }
    // Added once per context, outside the loop on cell manifolds: contexts of 2, 0 and 3 entries
    // give five links and three integers.
    if (integers) integers->Append(0);
  }
}

void KyrHGeometryOrx::GetBoundingBox(KyrMathBox& box) {
  box.SetToEmpty();
  KyrOrxnull(__FILE__, __LINE__);
}

void KyrHGeometryOrx::Dump(KyrOrxOutput&) const {}

void KyrHGeometryOrx::Move3D(KyrTransfoManager&) {}

void KyrHGeometryOrx::SubscribeTo(KyrIOrxObject* object) {
  if (object) object->AddRef();
}

void KyrHGeometryOrx::UnsubscribeFrom(KyrIOrxObject* object) {
  if (object) object->Release();
}

void KyrHGeometryOrx::SetSubscribedList(KyrListPtrKyrCellManifold& target,
                                        const KyrListPtrKyrCellManifold& source) {
  KyrListPtrKyrCellManifold copy = source;  // `source` may be `target` itself
  copy.RemoveDuplicates();
  copy.RemoveValue(nullptr);
  // The new references are taken before the former ones go, so an object present in both lists
  // does not lose its last reference in between. From {a, null, a} one reference on a is taken.
  for (KyrCellManifold* manifold : copy) SubscribeTo(manifold);
  ClearSubscribedList(target);
  target = copy;
}

void KyrHGeometryOrx::ClearSubscribedList(KyrListPtrKyrCellManifold& list) {
  // The entries are moved aside and the list emptied before the first release, so the list never
  // shows an object whose reference has already been given back.
  KyrListPtrKyrCellManifold former;
  former.Append(list);
  list.RemoveAll();
  for (KyrCellManifold* manifold : former) UnsubscribeFrom(manifold);
}

void KyrHGeometryOrx::DumpList(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& list) {
  out << "(";
  for (int i = 1; i <= list.Size(); ++i) {
    if (i > 1) out << " ";
    KyrOrxObject* manifold = list[i] ? list[i]->GetImpl() : nullptr;
    if (manifold)
      out << manifold->IsA() << "#" << manifold->GetTag();
    else
      out << "NULL";
  }
  out << ")";
}
