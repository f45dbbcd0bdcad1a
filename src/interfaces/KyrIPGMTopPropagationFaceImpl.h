#pragma once

#include "KyrIPGMTopPropagationFace.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopPropagationFace.h"

/// The interface object of KyrIPGMTopPropagationFace over a KyrTopPropagationFace: the operations
/// of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopPropagationFaceImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopPropagationFace, KyrTopPropagationFace> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopPropagationFaceImpl, KyrIPGMTopPropagationFace,
                       KyrTopPropagationFace)

 public:
  void SetChoicesOfPropagation(KyrRawCollint* choices) override;
  void SetComplementaryMode(unsigned char mode) override;
  void SetPropagateOnSharpEdgesUsingConvexity(short convexity) override;
  void SetStoppingFaces(KyrListPtrKyrFace& faces) override;
  void SetStoppingEdges(KyrListPtrKyrEdge& edges) override;
  void SetAllowedFaces(KyrListPtrKyrFace& faces) override;
  void SetPropagationBox(const KyrMathBox& box) override;
  void SetPredefinedShell(KyrShell* shell) override;
  void GetPropagatedFaces(KyrListPtrKyrFace& faces) override;
  void GetDiagnoses(KyrRawCollint& codes, KyrListPtrKyrBody& bodies) override;
  void SetCellManifoldCreationRule(unsigned char flag, short mode) override;
  void SetStoppedByImprintEdge(unsigned char flag) override;
};
