#pragma once

#include <cstddef>
#include <string_view>

#include "KyrOrxPool.h"

/// Pool family of an engine class: TOPO for the objects that make up the engine's topology,
/// TEMP for the working objects of one step.
enum class KyrSubdPoolFamily { kTopo, kTemp };

/// One row of the engine's pool table: the class name (also the allocator's tag), its pool
/// family and the number of objects per block.
struct KyrSubdPoolEntry {
  const char* className;
  KyrSubdPoolFamily family;
  int objectsPerBlock;
};

/// The engine classes that allocate through a pool of their own. Every other engine class
/// inherits the allocation of the nearest base in this table (KyrSubdOccurence for the engine
/// vertex, edge, upper-dimension container and bounding edge among others).
inline constexpr KyrSubdPoolEntry kKyrSubdPoolTable[] = {
    {"KyrSubdAdjacentLink", KyrSubdPoolFamily::kTemp, 50},
    {"KyrSubdBar", KyrSubdPoolFamily::kTemp, 20},
    {"KyrSubdBoundingBoxS", KyrSubdPoolFamily::kTopo, 300},
    {"KyrSubdBoundingBoxUV", KyrSubdPoolFamily::kTopo, 300},
    {"KyrSubdBoundingBoxXYZ", KyrSubdPoolFamily::kTopo, 100},
    {"KyrSubdBoundingVertex", KyrSubdPoolFamily::kTopo, 500},
    {"KyrSubdComponentShell", KyrSubdPoolFamily::kTemp, 50},
    {"KyrSubdCompositeShell", KyrSubdPoolFamily::kTemp, 50},
    {"KyrSubdCompositeVolume", KyrSubdPoolFamily::kTemp, 50},
    {"KyrSubdConfusedEdge", KyrSubdPoolFamily::kTopo, 50},
    {"KyrSubdConfusedFace", KyrSubdPoolFamily::kTopo, 100},
    {"KyrSubdConfusedLoop", KyrSubdPoolFamily::kTemp, 30},
    {"KyrSubdConfusionLimitEdge", KyrSubdPoolFamily::kTopo, 100},
    {"KyrSubdConfusionLimitVertex", KyrSubdPoolFamily::kTopo, 150},
    {"KyrSubdEdgeCurve", KyrSubdPoolFamily::kTopo, 300},
    {"KyrSubdFaceSurface", KyrSubdPoolFamily::kTopo, 100},
    {"KyrSubdIntersectionEdge", KyrSubdPoolFamily::kTopo, 100},
    {"KyrSubdIntersectionSkin", KyrSubdPoolFamily::kTemp, 50},
    {"KyrSubdIntersectionVertex", KyrSubdPoolFamily::kTopo, 150},
    {"KyrSubdMultiVolume", KyrSubdPoolFamily::kTopo, 10},
    {"KyrSubdOccurence", KyrSubdPoolFamily::kTopo, 500},
    {"KyrSubdPointSolutionData", KyrSubdPoolFamily::kTemp, 10},
    {"KyrSubdSkin", KyrSubdPoolFamily::kTopo, 10},
    {"KyrSubdTwinEdgeData", KyrSubdPoolFamily::kTemp, 100},
    {"KyrSubdTwinVertexData", KyrSubdPoolFamily::kTemp, 300},
    {"KyrSubdVertexInFace", KyrSubdPoolFamily::kTopo, 100},
    {"KyrSubdVirtualEdge", KyrSubdPoolFamily::kTemp, 50},
    {"KyrSubdVolume", KyrSubdPoolFamily::kTopo, 50},
};

/// Number of rows of the pool table.
inline constexpr int kKyrSubdPoolTableSize =
    static_cast<int>(sizeof(kKyrSubdPoolTable) / sizeof(kKyrSubdPoolTable[0]));

/// The index of the row of the class named `className`, -1 when the class has no pool of its
/// own.
constexpr int KyrSubdFindPoolIndex(std::string_view className) {
  for (int i = 0; i < kKyrSubdPoolTableSize; ++i)
    if (className == kKyrSubdPoolTable[i].className) return i;
  return -1;
}

/// The row of the class named `className`, null when the class has no pool of its own.
constexpr const KyrSubdPoolEntry* KyrSubdFindPoolEntry(std::string_view className) {
  const int index = KyrSubdFindPoolIndex(className);
  return index < 0 ? nullptr : &kKyrSubdPoolTable[index];
}

/// The platform's name of a pool family (kyrorxPoolTOPO or kyrorxPoolTEMP).
const char* KyrSubdPoolFamilyName(KyrSubdPoolFamily family);

/// Declares the pooled allocation of an engine class of the pool table. The allocation answers
/// null when the pool has no memory; the new-expression then constructs nothing and gives null,
/// which the engine's creators test.
#define KYR_SUBD_DECLARE_POOL()                         \
  static void* operator new(std::size_t size) noexcept; \
  static void operator delete(void* p);                 \
  static KyrOrxNewMetaBloc* poolHandle_

/// Defines the pooled allocation of `Cls` from its row of the pool table (a class without a
/// row does not compile): kyrorxnew with the class's handle, the byte count, the row's objects
/// per block, the class name as tag, the row's family and no memory account; kyrorxdel with the
/// same handle and tag.
#define KYR_SUBD_DEFINE_POOL(Cls)                                                       \
  static_assert(KyrSubdFindPoolIndex(#Cls) >= 0, #Cls " has no row in the pool table"); \
  KyrOrxNewMetaBloc* Cls::poolHandle_ = nullptr;                                        \
  void* Cls::operator new(std::size_t size) noexcept {                                  \
    constexpr int row = KyrSubdFindPoolIndex(#Cls);                                     \
    return kyrorxnew(poolHandle_, size, kKyrSubdPoolTable[row].objectsPerBlock, #Cls,   \
                     KyrSubdPoolFamilyName(kKyrSubdPoolTable[row].family), nullptr);    \
  }                                                                                     \
  void Cls::operator delete(void* p) { kyrorxdel(poolHandle_, #Cls, p); }
