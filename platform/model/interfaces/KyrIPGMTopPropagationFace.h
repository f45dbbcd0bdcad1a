#pragma once

#include "KyrIPGMTopOperator.h"
#include "KyrRawColl.h"

class KyrMathBox;
class KyrShell;

/// The interface of the propagation over faces (identifier "IID_KyrIPGMTopPropagationFace").
class KyrIPGMTopPropagationFace : public KyrIPGMTopOperator {
 public:
  /// Sets the choices of propagation.
  virtual void SetChoicesOfPropagation(KyrRawCollint* choices) = 0;
  /// Sets the complementary mode.
  virtual void SetComplementaryMode(unsigned char mode) = 0;
  /// Propagates over sharp edges of the convexity given.
  virtual void SetPropagateOnSharpEdgesUsingConvexity(short convexity) = 0;
  /// Sets the stopping faces.
  virtual void SetStoppingFaces(KyrListPtrKyrFace& faces) = 0;
  /// Sets the stopping edges.
  virtual void SetStoppingEdges(KyrListPtrKyrEdge& edges) = 0;
  /// Sets the allowed faces.
  virtual void SetAllowedFaces(KyrListPtrKyrFace& faces) = 0;
  /// Sets the propagation box.
  virtual void SetPropagationBox(const KyrMathBox& box) = 0;
  /// Sets the predefined shell.
  virtual void SetPredefinedShell(KyrShell* shell) = 0;
  /// Fills `faces` with the propagated faces.
  virtual void GetPropagatedFaces(KyrListPtrKyrFace& faces) = 0;
  /// Fills the diagnoses.
  virtual void GetDiagnoses(KyrRawCollint& codes, KyrListPtrKyrBody& bodies) = 0;
  /// Sets the cell-manifold creation rule.
  virtual void SetCellManifoldCreationRule(unsigned char flag, short mode) = 0;
  /// Asks that imprint edges stop the propagation.
  virtual void SetStoppedByImprintEdge(unsigned char flag) = 0;
};
