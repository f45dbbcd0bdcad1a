#pragma once

// The recognition objects of a solid's faces for the tests of the recognition container and of
// the propagators: the test makes the solid's shell and faces, then asks for their objects.

#include <initializer_list>
#include <vector>

#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrTestBrep.h"
#include "KyrTestRecognitionSolid.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecFac.h"

class KyrTestRecognitionObjects : public KyrTestRecognitionSolid {
 protected:
  void TearDown() override {
    delete container_;
    delete context_;
    KyrTestRecognitionSolid::TearDown();
  }

  /// Takes `solid`'s first shell and its faces, then recognizes them.
  void UseSolid(const KyrTestBrep::Solid& solid) {
    TakeSolid(solid);
    Recognize();
  }

  /// The container and context on `shell_`, and one completed face object per face of `faces_`,
  /// in `recFaces_` in the same order.
  void Recognize() {
    container_ = new KyrTopRecContainer(&factory_, &data_, brep_.BodyItf(), shell_);
    context_ = new KyrTopRecContext(configuration_);
    context_->SetContainer(container_);
    container_->SetContext(context_);
    for (KyrFace* face : faces_) {
      KyrTopRecFac* object = container_->GetOrCreateRecFac(face);
      object->Complete();
      recFaces_.push_back(object);
    }
  }

  /// The face objects at `indices` of `recFaces_`.
  KyrListPtrOf<KyrTopRecFac> Faces(std::initializer_list<int> indices) {
    KyrListPtrOf<KyrTopRecFac> list;
    for (int i : indices) list.Append(recFaces_[static_cast<size_t>(i)]);
    return list;
  }

  std::vector<KyrTopRecFac*> recFaces_;
  KyrTopRecContainer* container_ = nullptr;
  KyrTopRecContext* context_ = nullptr;
};
