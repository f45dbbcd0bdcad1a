#pragma once

// An intersection vertex held by a test, an occurrence of a model vertex: lying on a bounding
// vertex (iso-dimension 0, an iso-dimension content of it), inside an engine edge (iso-dimension
// 1, a lower-dimension content of it) or standing inside a bounding face (iso-dimension 2, its
// container only). It leaves its model vertex and the container it has then when it goes.

#include "KyrPoint.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqVertex.h"

class KyrTestLyingIV {
 public:
  /// On the bounding vertex `on`, at its point.
  KyrTestLyingIV(KyrSubdBoundingVertex* on, KyrVqVertex* model) {
    iv_.SetSupportPoint(on->GetSupportPoint());
    iv_.SetContainerAndDimension(on, 0);
    on->LinkIsoDimContent(&iv_, 0);
    model->LinkOccurence(&iv_);
  }
  /// Inside the engine edge `inside`, at `point`.
  KyrTestLyingIV(KyrSubdEdge* inside, KyrPoint* point, KyrVqVertex* model) {
    iv_.SetSupportPoint(point);
    iv_.SetContainerAndDimension(inside, 1);
    inside->LinkLowerDimContent(&iv_, 0);
    model->LinkOccurence(&iv_);
  }
  /// Inside the bounding face `in`, at `point`.
  KyrTestLyingIV(KyrSubdBoundingFace* in, KyrPoint* point, KyrVqVertex* model) {
    iv_.SetSupportPoint(point);
    iv_.SetContainerAndDimension(in, 2);
    model->LinkOccurence(&iv_);
  }
  ~KyrTestLyingIV() {
    if (KyrVqVertex* model = iv_.GetVqVertex()) model->RemoveOccurence(&iv_, 0);
    if (KyrSubdOccurence* container = iv_.GetContainer()) {
      if (iv_.GetContainerDimension() == 0) container->UnlinkIsoDimContent(&iv_, 0);
      if (iv_.GetContainerDimension() == 1) container->UnlinkLowerDimContent(&iv_, 0);
    }
    iv_.ResetContainer();
    iv_.SetSupportPoint(nullptr);
  }
  KyrTestLyingIV(const KyrTestLyingIV&) = delete;
  KyrTestLyingIV& operator=(const KyrTestLyingIV&) = delete;
  KyrSubdIntersectionVertex* Get() { return &iv_; }

 private:
  KyrSubdIntersectionVertex iv_;
};
