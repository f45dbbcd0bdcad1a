// The end of a multi-volume's life: its isolation once its volumes have left, which hands its
// free shells over or releases them, and the emptying of a finished volume's contents.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

// The composite shell of `shell`, when it has one, dissolved on side -1 and deleted.
void DropComposite(KyrVqShell* shell) {
  KyrSubdCompositeShell* composite = shell->GetComposite();
  if (!composite) return;
  composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
  delete composite;
}

}  // namespace

void KyrSubdMultiVolume::Isolate() {
  KyrSubdOccurence::Isolate();
  if (_Volumes.GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000d);
  const bool only3D = _only3D != 0;
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    if (only3D) {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
      if (!body) KyrSubdBlockThrowInternalError(0x2000d);
      DropComposite(shell);
      body->AddDomainImpl(shell, 3);
      continue;
    }
    if (shell->GetFederator()) {
      shell->UnlinkUsedFaces(0);
      continue;
    }
    shell->UnlinkUsedFaces(1);
    DropComposite(shell);
    if (!shell->IsFrozen()) shell->Isolate();
  }
  // The shells now belong to the result body.
  if (only3D) _Shells.Reset();
}

void KyrSubdMultiVolume::TreatLowerDimContents(KyrSubdVolume* volume) {
  if (!IsLive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdArrayOccurenceP* contents = volume->GetLowerDimContents();
  if (parameters && parameters->_OperationType == KyrSubdOperationCompatible && contents) {
    KyrSubdArrayOccurenceP held;
    for (int i = 0; i < contents->GetCount(); ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!IsLive(content)) KyrSubdBlockThrowInternalError(0x2000d);
      if (content->IsContainedInSomeDimContents() == 1) held.Add(content);
    }
    for (int i = 0; i < held.GetCount(); ++i) volume->UnlinkLowerDimContent(held[i], 0);
  }
  while ((contents = volume->GetLowerDimContents()) && contents->GetCount() > 0)
    volume->UnlinkLowerDimContent((*contents)[0], 0);
  volume->CompactLowerDimContents();
}
