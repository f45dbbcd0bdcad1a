// KyrGMLiveRibbonSorter: the support skins of one side of a chain of chamfer pieces.
//
// The skins start as the smooth skins of the side's faces; two skins merge when a chamfer face
// meets one face of each along exactly one edge, both faces lie on one surface and the two
// edges continue each other tangentially at their common vertex. A side that crosses a split
// of its supporting surface thus stays one skin.

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxnull.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"

namespace {

// The edges common to two faces.
KyrListPtrKyrEdge CommonEdges(KyrFace* first, KyrFace* second) {
  KyrListPtrKyrEdge edges;
  if (first != nullptr && second != nullptr)
    KyrGMTessformUtilities::GetCommonEdges(*first, *second, edges);
  return edges;
}

void FreeSkins(KyrListPtrListPOfKyrFace& skins) {
  for (KyrListPtrKyrFace* skin : skins) delete skin;
  skins.RemoveAll();
}

}  // namespace

bool KyrGMLiveRibbonSorter::GetChamferSupportSkins(const KyrListPtrKyrFace& faces,
                                                   const KyrListPtrKyrDRepSeed& pieces,
                                                   KyrListPtrListPOfKyrFace& skins) {
  KyrListPtrKyrFace sideFaces(faces);
  KyrListPtrListPOfKyrFace table;
  TopologicalBasic::GetSmoothSkins(_Config, _Factory, sideFaces, _Body, table);
  if (table.Size() == 1) {
    skins.Append(table[1]);
    return true;
  }
  for (KyrDRepSeed* seed : pieces) {
    KyrGMLiveChamferRibbonPiece* piece = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
    if (piece == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      FreeSkins(table);
      return false;
    }
    // The piece's support list on this side.
    KyrListPtrKyrFace first, second, side;
    piece->GetSupports(first, second);
    if (first.Size() > 0 && faces.Locate(first[1]))
      side = first;
    else if (second.Size() > 0 && faces.Locate(second[1]))
      side = second;
    if (side.Size() <= 1) continue;
    KyrRawCollint index;
    for (KyrFace* face : side) {
      if (face == nullptr) continue;
      for (int k = 1; k <= table.Size(); ++k)
        if (table[k] != nullptr && table[k]->Locate(face)) index.Append(k);
    }
    if (index.Size() != side.Size()) {
      KyrOrxnull(__FILE__, __LINE__);
      FreeSkins(table);
      return false;
    }
    KyrListPtrKyrFace own;
    piece->GetRep(own);
    for (KyrFace* chamfer : own) {
      const int bound = 2 * table.Size();
      for (int i = 1; i <= index.Size() && i <= bound; ++i) {
        KyrListPtrKyrFace* skinA = table[index[i]];
        if (skinA == nullptr) continue;
        KyrFace* faceA = side[i];
        for (int j = 1; j <= index.Size() && j <= bound; ++j) {
          if (index[j] == index[i]) continue;
          KyrListPtrKyrFace* skinB = table[index[j]];
          if (skinB == nullptr) continue;
          KyrFace* faceB = side[j];
          const KyrListPtrKyrEdge edges1 = CommonEdges(chamfer, faceA);
          const KyrListPtrKyrEdge edges2 = CommonEdges(chamfer, faceB);
          if (edges1.Size() != 1 || edges2.Size() != 1) continue;
          KyrSurface* surface = faceA->GetSurface();
          if (surface == nullptr || surface != faceB->GetSurface()) continue;
          KyrListPtrKyrEdge pair;
          pair.Append(edges1[1]);
          pair.Append(edges2[1]);
          KyrListPtrKyrVertex common;
          KyrGMTessformUtilities::GetCommonVerticeFromEdges(pair, common);
          if (common.Size() != 1) continue;
          double angle = 0.0;
          short orientation = 0;
          if (TopologicalBasic::CheckTangencyContinuity(edges1[1], edges2[1], common[1], angle,
                                                        orientation) != 2)
            continue;
          auto* merged = new KyrListPtrKyrFace(*skinA);
          merged->Append(*skinB);
          const int oldA = index[i], oldB = index[j];
          delete skinA;
          delete skinB;
          table[oldA] = nullptr;
          table[oldB] = nullptr;
          table.Append(merged);
          const int n = table.Size();
          for (int k = 1; k <= index.Size(); ++k)
            if (index[k] == oldA || index[k] == oldB) index[k] = n;
          break;
        }
      }
    }
  }
  for (KyrListPtrKyrFace* skin : table)
    if (skin != nullptr) skins.Append(skin);
  return true;
}
