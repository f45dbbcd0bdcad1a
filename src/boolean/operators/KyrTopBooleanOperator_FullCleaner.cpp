// The full cleaner of a shell: a copy of the shell without the full domains of its faces, made
// by the engine's cleaning of the shell inside a subdivision session of its own.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

// Gives back the engine vertices in face of `vertices` and empties the array.
void DestroyVerticesInFace(KyrSubdArrayVertexP& vertices) {
  // Each entry is checked and copied first, because DestroyArray works on an occurrence array. The
  // vertex array is emptied before the destruction, so a second call after a failure in
  // DestroyArray finds nothing left and cannot destroy the same vertices twice.
  KyrSubdArrayOccurenceP occurrences;
  for (int i = 0; i < vertices.GetCount(); ++i) {
    if (!vertices[i]) KyrSubdBlockThrowInternalError(0x2000d);
    occurrences.Add(vertices[i]);
  }
  vertices.RemoveAllFrom(0);
  KyrSubdVertexInFace::DestroyArray(&occurrences);
}

}  // namespace

KyrShell* KyrTopBooleanOperator::FullCleanerForShell(KyrShell* shell, KyrBody* work,
                                                     KyrBody* reference,
                                                     KyrListPtrKyrCell* toRemove,
                                                     KyrListPtrKyrCell* removed) {
  if (!shell || !work || !reference) KyrSubdBlockThrowInternalError(0x2000d);
  KyrShell* result = nullptr;
  // The result leaves the session through the captured variable; it stays null when the cleaning
  // gives no shell.
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    if (parameters) {
      parameters->SetConfiguration(GetConfig());
      parameters->_Journal = GetJournal();
    }
    KyrVqBody* target = KyrOrxTopologyImpl::GetImplementVqBody(reference);
    if (!target) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqBody* source = KyrOrxTopologyImpl::GetImplementVqBody(work);
    if (!source) KyrSubdBlockThrowInternalError(0x2000d);
    if (parameters) parameters->_ContainerBody = source;
    source->CompletedFreeze(this);
    // The cleaning runs with the upward links of the source body itself, so they are rebuilt when
    // another body's links are in place.
    if (source->GetUpwardLinksBody() != source)
      source->EnsureInverseCache(source, "FullCleanerForShell", 0);
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    if (!vqShell) KyrSubdBlockThrowInternalError(0x2000d);

    KyrSubdArrayVertexP vertices(2);
    KyrVqShell* cleaned = nullptr;
    try {
      // The vertices collected here have to be given back on both ways out, after the cleaning and
      // after an error.
      vqShell->ActivateVerticesInFace(&vertices);
      cleaned = vqShell->CleanFullInShell(source, target, toRemove, removed);
      DestroyVerticesInFace(vertices);
    } catch (const KyrError&) {
      // An error raised while giving the vertices back is flushed, so that the caller receives the
      // first error through the rethrow below.
      try {
        DestroyVerticesInFace(vertices);
      } catch (KyrError& error) {
        error.Flush();
      }
      // A shell exists here only when the cleaning succeeded and the step after it failed; it is
      // removed from its container because no caller will receive it.
      if (cleaned) {
        if (KyrOrxContainer* container = cleaned->GetContainer()) container->Remove(cleaned);
      }
      throw;
    }
    result = cleaned ? dynamic_cast<KyrShell*>(cleaned->GetInterface()) : nullptr;
  });
  return result;
}
