#include "KyrtfoVertexUtil.h"

#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrPoint.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrtfoContext.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoVertexRepAttr.h"

namespace {

[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoVertexUtil", line), "KyrtfoVertexUtil",
           line);
}

// The position of the vertex, or false when the vertex or its point is missing.
bool PositionOf(KyrVertex* vertex, KyrMathPoint& position) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  if (!point) return false;
  position = point->GetMathPoint();
  return true;
}

}  // namespace

KyrMathPoint KyrtfoVertexUtil::GetMathPoint(KyrVertex* vertex) {
  KyrMathPoint position;
  if (!PositionOf(vertex, position)) Fail(__LINE__);
  return position;
}

double KyrtfoVertexUtil::DistanceBetweenVertices(KyrVertex* first, KyrVertex* second) {
  KyrMathPoint a, b;
  if (!PositionOf(first, a) || !PositionOf(second, b)) return 0.0;
  return a.DistanceTo(b);
}

void KyrtfoVertexUtil::ComputeMiddleMathPoint(KyrVertex* first, KyrVertex* second,
                                              KyrMathPoint& middle) {
  const KyrMathPoint a = GetMathPoint(first);
  const KyrMathPoint b = GetMathPoint(second);
  middle.SetCoord(0.5 * (a.GetX() + b.GetX()), 0.5 * (a.GetY() + b.GetY()),
                  0.5 * (a.GetZ() + b.GetZ()));
}

bool KyrtfoVertexUtil::AreConfused2Vertices(KyrVertex* first, KyrVertex* second, double tolerance) {
  return tolerance > GetMathPoint(first).DistanceTo(GetMathPoint(second));
}

bool KyrtfoVertexUtil::AreConfused2Vertices(KyrVertex* first, KyrVertex* second,
                                            KyrtfoContext* context) {
  if (!context) Fail(__LINE__);
  return AreConfused2Vertices(first, second, context->GetResolution());
}

KyrVertex* KyrtfoVertexUtil::FindConfusedVertexInHT(KyrVertex* vertex,
                                                    const KyrVertexHashTable& table,
                                                    double& tolerance) {
  if (!vertex) return nullptr;
  for (int i = 0; i < table.Size(); ++i) {
    auto* other = static_cast<KyrVertex*>(table.Get(i));
    if (AreConfused2Vertices(vertex, other, tolerance)) return other;
  }
  return nullptr;
}

KyrVertex* KyrtfoVertexUtil::GetTheClosestVertexFromList(KyrVertex* vertex,
                                                         const KyrListPtrKyrVertex& list) {
  if (!vertex || list.Size() == 0) return nullptr;
  double best = 1e100;
  KyrVertex* closest = nullptr;
  for (int i = 1; i <= list.Size(); ++i) {
    KyrVertex* other = list[i];
    if (!other) continue;
    const double distance = DistanceBetweenVertices(vertex, other);
    if (best > distance) {
      best = distance;
      closest = other;
    }
  }
  return closest;
}

void KyrtfoVertexUtil::KeepOnlyTheClosestVertexInList(KyrVertex* vertex,
                                                      KyrListPtrKyrVertex& list) {
  if (!vertex) return;
  KyrVertex* closest = GetTheClosestVertexFromList(vertex, list);
  if (!closest) return;
  list.RemoveAll();
  list.Append(closest);
}

void KyrtfoVertexUtil::DeleteConfusedVertices(KyrListPtrKyrCell& cells, KyrListPtrKyrCell& others,
                                              KyrGeoFactory& factory) {
  KyrListPtrKyrVertex mine, theirs;
  KyrGMTessformUtilities::GetVertices(cells, mine);
  KyrGMTessformUtilities::GetVertices(others, theirs);
  mine.RemoveDuplicates();
  theirs.RemoveDuplicates();
  const double resolution = factory.GetResolution();
  KyrListPtrKyrCell kept;
  for (int i = 1; i <= mine.Size(); ++i) {
    bool confused = false;
    for (int j = 1; j <= theirs.Size() && !confused; ++j)
      confused = AreConfused2Vertices(mine[i], theirs[j], resolution);
    if (!confused) kept.Append(mine[i]);
  }
  cells = kept;
}

void KyrtfoVertexUtil::PutColorOnVertexList(KyrListPtrKyrVertex vertices, int red, int green,
                                            int blue) {
  for (int i = 1; i <= vertices.Size(); ++i)
    if (KyrOrxObject* object = vertices[i] ? vertices[i]->GetImpl(0) : nullptr)
      object->PutColor(red, green, blue);
}

KyrtfoVertexRepAttr* KyrtfoVertexUtil::FindRepAttr(KyrVertex* vertex) {
  KyrOrxObject* object = vertex ? vertex->GetImpl(0) : nullptr;
  for (KyrOrxAttribute* a : KyrOrxObject::AttributesOf(object))
    if (auto* found = dynamic_cast<KyrtfoVertexRepAttr*>(a)) return found;
  return nullptr;
}

void KyrtfoVertexUtil::SetVertexSymbol(KyrVertex* vertex, unsigned symbol) {
  if (!vertex) Fail(__LINE__);
  if (KyrtfoVertexRepAttr* attribute = FindRepAttr(vertex))
    attribute->SetSymbol(symbol);
  else if (vertex->GetImpl(0))
    new KyrtfoVertexRepAttr(*vertex, 1, symbol);  // the vertex holds it from now on
}

void KyrtfoVertexUtil::SetVertexListSymbol(KyrListPtrKyrVertex& vertices, unsigned symbol) {
  for (int i = 1; i <= vertices.Size(); ++i) SetVertexSymbol(vertices[i], symbol);
}

void KyrtfoVertexUtil::SetVertexVisibility(KyrVertex* vertex, unsigned visibility) {
  if (!vertex) Fail(__LINE__);
  if (KyrtfoVertexRepAttr* attribute = FindRepAttr(vertex))
    attribute->SetVisible(visibility);
  else if (vertex->GetImpl(0))
    new KyrtfoVertexRepAttr(*vertex, visibility, 5);  // the vertex holds it from now on
}
