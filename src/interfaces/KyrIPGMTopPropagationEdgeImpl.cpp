#include "KyrIPGMTopPropagationEdgeImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopPropagationEdgeImpl, KyrIPGMTopPropagationEdge, KyrTopPropagationEdge,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMTopPropagationEdgeImpl::GetResultListEdges(KyrListPtrKyrCell& cells) {
  if (KyrTopPropagationEdge* op = Handled()) op->GetResultListEdges(cells);
}

void KyrIPGMTopPropagationEdgeImpl::SetRollingEdges(const KyrListPtrKyrEdge* edges) {
  if (KyrTopPropagationEdge* op = Handled()) op->SetRollingEdges(edges);
}

void KyrIPGMTopPropagationEdgeImpl::SetPropagationType(KyrBody::KyrPropagationTypePr3 type) {
  if (KyrTopPropagationEdge* op = Handled()) op->SetPropagationType(type);
}

void KyrIPGMTopPropagationEdgeImpl::SetBody(KyrBody* body) {
  if (KyrTopPropagationEdge* op = Handled()) op->SetBody(body);
}

void KyrIPGMTopPropagationEdgeImpl::SetShell(KyrShell* shell) {
  if (KyrTopPropagationEdge* op = Handled()) op->SetShell(shell);
}

KyrListPtrKyrEdge* KyrIPGMTopPropagationEdgeImpl::GetListOfEdge() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetListOfEdge() : nullptr;
}

KyrListPtrKyrFace* KyrIPGMTopPropagationEdgeImpl::GetListOfFace1() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetListOfFace1() : nullptr;
}

KyrListPtrKyrFace* KyrIPGMTopPropagationEdgeImpl::GetListOfFace2() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetListOfFace2() : nullptr;
}

KyrRawCollint* KyrIPGMTopPropagationEdgeImpl::GetListOfOrientation() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetListOfOrientation() : nullptr;
}

KyrVertex* KyrIPGMTopPropagationEdgeImpl::GetStartVertex() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetStartVertex() : nullptr;
}

KyrVertex* KyrIPGMTopPropagationEdgeImpl::GetEndVertex() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetEndVertex() : nullptr;
}

KyrBody* KyrIPGMTopPropagationEdgeImpl::GetBody() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetBody() : nullptr;
}

KyrShell* KyrIPGMTopPropagationEdgeImpl::GetShell() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetShell() : nullptr;
}

KyrTopSharpness KyrIPGMTopPropagationEdgeImpl::GetSharpness() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetSharpness() : KyrTopSharpness{};
}

KyrBody::KyrPropagationTypePr3 KyrIPGMTopPropagationEdgeImpl::GetPropagationType() {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->GetPropagationType() : KyrBody::KyrPropagationTypePr3{};
}

void KyrIPGMTopPropagationEdgeImpl::DumpInterne(KyrUnicodeString title) {
  KyrTopPropagationEdge* op = Handled();
  if (!op) return;
  const KyrUnicodeString copy(title);
  op->DumpInterne(copy.CastToCharPtr());
}

void KyrIPGMTopPropagationEdgeImpl::InitShell() {
  if (KyrTopPropagationEdge* op = Handled()) op->InitShell();
}

void KyrIPGMTopPropagationEdgeImpl::AddFirstEdge(KyrEdge* edge) {
  if (KyrTopPropagationEdge* op = Handled()) op->AddFirstEdge(edge);
}

void KyrIPGMTopPropagationEdgeImpl::AddFirstEdge(KyrBody* body, KyrEdge* edge,
                                                 KyrBody::KyrPropagationTypePr3 type,
                                                 KyrShell* shell) {
  if (KyrTopPropagationEdge* op = Handled()) op->AddFirstEdge(body, edge, type, shell);
}

int KyrIPGMTopPropagationEdgeImpl::AddEdge(KyrEdge* edge, int position) {
  KyrTopPropagationEdge* op = Handled();
  return op ? op->AddEdge(edge, position) : 0;
}

void KyrIPGMTopPropagationEdgeImpl::RemoveEdge(KyrEdge* edge) {
  if (KyrTopPropagationEdge* op = Handled()) op->RemoveEdge(edge);
}

KyrIPGMTopPropagationEdge* KyrIPGMTopPropagationEdgeImpl::Clone() {
  KyrTopPropagationEdge* op = Handled();
  if (!op) return nullptr;
  KyrTopPropagationEdge* clone = op->Clone();
  if (!clone) return nullptr;
  KyrBaseUnknown* made = MakeRootItf(clone, KyrOrxItfDestrWithInterface);
  if (!made) {
    // Nobody else holds the clone.
    clone->Release();
    return nullptr;
  }
  return static_cast<KyrIPGMTopPropagationEdgeImpl*>(made);
}
