#pragma once

// The sides of the edges of a loop, read with what they share found once: the stream's record
// of a loop and the scans that record the sides of its edge uses ask them edge after edge.

#include <typeinfo>

#include "KyrSubdTypes.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"

/// The sides of the edges of one loop on its face, as KyrSubdBoundingEdge::GetSubdSide(nullptr, 0)
/// answers them, with what is the same for every edge of the loop (its face and that face's
/// orientation, its location, whether it runs reversed in its face) found once. An edge of a
/// class that answers otherwise (one that overrides what GetSubdSide asks: the material
/// orientation, the class, the face or the orientation bits) or of another domain, and every case
/// that raises, go to GetSubdSide itself.
class KyrSubdLoopSides {
 public:
  explicit KyrSubdLoopSides(KyrVqEdgeDomain* loop) : loop_(loop) {}

  /// Whether `edge` is a bounding edge or an edge curve, which take what GetSubdSide asks from
  /// the bounding edge.
  static bool OfPlainClass(const KyrSubdBoundingEdge& edge) {
    const std::type_info& type = typeid(edge);
    return type == typeid(KyrSubdEdgeCurve) || type == typeid(KyrSubdBoundingEdge);
  }

  short SideOf(KyrSubdBoundingEdge* edge) {
    if (!OfPlainClass(*edge) || edge->ReturnEdgeDomain() != loop_)
      return edge->GetSubdSide(nullptr, 0);
    if (!looked_) {
      looked_ = true;
      isLoop_ = loop_->CastToLoop() != nullptr;
      if (isLoop_) {
        innerOfFace_ = loop_->GetLocation() == 2;
        face_ = loop_->RetrieveFace();
        reversed_ = loop_->IsReversedInFace();
      }
    }
    // The material orientation (KyrSubdBoundingEdge::RetrieveOriVsMaterial).
    const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
    KyrSubdBoolean material = orientation;
    if (isLoop_ && orientation != KyrSubdBooleanUnset) {
      if (innerOfFace_ || (face_ && reversed_))
        material = static_cast<KyrSubdBoolean>(-orientation);
    }
    // TRUE counts 1, FALSE -1 and 0 counts 2; any other value is GetSubdSide's error.
    if (material != KyrSubdBooleanTrue && material != KyrSubdBooleanFalse && material != 0)
      return edge->GetSubdSide(nullptr, 0);
    const int m = material == 0 ? 2 : static_cast<int>(material);
    KyrVqCell* cell = edge->RetrieveClass();
    if (!cell) return edge->GetSubdSide(nullptr, 0);
    const int c = cell->GetGeometryOrientation();
    int f = 1;
    if (isLoop_ && face_) {
      if (!faceKnown_) {
        KyrVqCell* faceCell = face_->GetClass();
        if (!faceCell) return edge->GetSubdSide(nullptr, 0);
        faceOrientation_ = faceCell->GetGeometryOrientation();
        faceKnown_ = true;
      }
      f = faceOrientation_;
    }
    int r = m * (c * f);
    if (edge->GetOriVsClass() == KyrSubdBooleanFalse) r = -r;
    return static_cast<short>(r);
  }

 private:
  KyrVqEdgeDomain* loop_;
  bool looked_ = false;
  bool isLoop_ = false;
  bool innerOfFace_ = false;
  bool reversed_ = false;
  KyrSubdBoundingFace* face_ = nullptr;
  bool faceKnown_ = false;
  int faceOrientation_ = 1;
};
