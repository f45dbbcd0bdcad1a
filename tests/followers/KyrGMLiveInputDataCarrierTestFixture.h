// What the input-data manager tests share: the follower tests' box with its live body, a
// persistent operator whose input persistent body is the box and the carrier of that operator,
// and the persistent faces of the box in the input.

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrtfoAgentInputDataCarrier.h"

class KyrGMLiveInputDataCarrierFixture : public KyrGMLiveFollowerTest {
 protected:
  void SetUp() override {
    KyrGMLiveFollowerTest::SetUp();
    operator_ = std::make_unique<KyrIdlePersistentExtension>(&geoFactory_, *input_, configuration_,
                                                             *infra_, false);
    carrier_ = std::make_unique<KyrtfoAgentInputDataCarrier>(operator_.get());
  }
  void TearDown() override {
    carrier_.reset();
    operator_.reset();
    KyrGMLiveFollowerTest::TearDown();
  }
  // The persistent face of box face i in the input.
  KyrPersistentFace* PersistentFace(int i) {
    KyrListPtrKyrFace faces;
    faces.Append(Face(i));
    KyrListPtrKyrPersistentFace out;
    infra_->GetListOfPersistentFacesInContainer(faces, out, input_);
    return out.Size() == 1 ? out[1] : nullptr;
  }

  std::unique_ptr<KyrPersistentExtTopOperator> operator_;
  std::unique_ptr<KyrtfoAgentInputDataCarrier> carrier_;
  KyrListPtrKyrEdge noEdges_;
};
