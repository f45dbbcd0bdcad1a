#pragma once

#include "KyrIPGMTopPropagationEdge.h"
#include "KyrOperatorItfImpl.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrTopPropagationEdge.h"

/// The interface object of KyrIPGMTopPropagationEdge over a KyrTopPropagationEdge: the operations
/// of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopPropagationEdgeImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopPropagationEdge, KyrTopPropagationEdge> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopPropagationEdgeImpl, KyrIPGMTopPropagationEdge,
                       KyrTopPropagationEdge)

 public:
  void GetResultListEdges(KyrListPtrKyrCell& cells) override;
  void SetRollingEdges(const KyrListPtrKyrEdge* edges) override;
  void SetPropagationType(KyrBody::KyrPropagationTypePr3 type) override;
  void SetBody(KyrBody* body) override;
  void SetShell(KyrShell* shell) override;
  KyrListPtrKyrEdge* GetListOfEdge() override;
  KyrListPtrKyrFace* GetListOfFace1() override;
  KyrListPtrKyrFace* GetListOfFace2() override;
  KyrRawCollint* GetListOfOrientation() override;
  KyrVertex* GetStartVertex() override;
  KyrVertex* GetEndVertex() override;
  KyrBody* GetBody() override;
  KyrShell* GetShell() override;
  KyrTopSharpness GetSharpness() override;
  KyrBody::KyrPropagationTypePr3 GetPropagationType() override;
  void DumpInterne(KyrUnicodeString title) override;
  void InitShell() override;
  void AddFirstEdge(KyrEdge* edge) override;
  void AddFirstEdge(KyrBody* body, KyrEdge* edge, KyrBody::KyrPropagationTypePr3 type,
                    KyrShell* shell) override;
  int AddEdge(KyrEdge* edge, int position) override;
  void RemoveEdge(KyrEdge* edge) override;
  KyrIPGMTopPropagationEdge* Clone() override;
};
