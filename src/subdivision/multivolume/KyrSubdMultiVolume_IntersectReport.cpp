// Report and missing over the contents of one operand after the pairwise intersection, and the
// removal of the cuttings left on its cells.

#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdAuthorizeFullVerticesInVolInModel.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

void ThrowIfNull(const void* p) {
  if (!p) KyrSubdBlockThrowInternalError();
}

void ReportShell(KyrVqShell* shell, KyrSubdArrayOccurenceP* occurrences, unsigned char* scar) {
  if (shell->IsTouched()) shell->ReportAndMissing(occurrences, nullptr, scar);
}

void HomogenizeWire(KyrVqWire* wire, KyrSubdArrayOccurenceP* occurrences) {
  if (wire->IsTouched()) wire->HomogenizeConfusionOnOneSide(occurrences);
}

}  // namespace

// The intersection vertices' find-wire routine is installed on the session for the reports and
// stays set after the call, also when no content is touched. The coupling of the shells' reports
// asks the session for its criterion: the intersection vertex's own one is installed when none
// is, and stays set after the call too.
void KyrSubdMultiVolume::ReportAndMissing(KyrSubdArrayOccurenceP* occurrences,
                                          unsigned char* scar) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ThrowIfNull(parameters);
  parameters->_FindWireCallback = &KyrSubdIntersectionVertex::FindWire;
  if (!parameters->_CouplingCriterion)
    parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
  for (int v = 0; v < _Volumes.GetCount(); ++v) {
    KyrSubdVolume* volume = _Volumes[v];
    ThrowIfNull(volume);
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqDomain* domain = (*domains)[d];
      ThrowIfNull(domain);
      if (domain->GetDimension() == 2) {
        ReportShell(domain->CastToShell(), occurrences, scar);
        continue;
      }
      if (domain->GetLocation(nullptr) != 2) KyrSubdBlockThrowInternalError();
      if (domain->GetDimension() == 1) {
        HomogenizeWire(domain->CastToWire(), occurrences);
        continue;
      }
      // A vertex lying in the volume: nothing to do, but only where the model allows it.
      if (!KyrSubdAuthorizeFullVerticesInVolInModel()) KyrSubdBlockThrowInternalError();
    }
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    ReportShell(_Shells[i], occurrences, scar);
  }
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    ThrowIfNull(_Wires[i]);
    HomogenizeWire(_Wires[i], occurrences);
  }
}

// The shell of this multi-volume on which `occurrence` lies through a bounding vertex, null
// when it lies elsewhere.
static KyrVqShell* ShellUnder(KyrSubdOccurence* occurrence, const KyrSubdArrayVqShellP& shells) {
  KyrSubdOccurence* container = occurrence->GetContainer();
  KyrSubdBoundingVertex* bounding = container ? container->CastToBoundingVertex() : nullptr;
  if (!bounding) return nullptr;
  KyrVqDomain* domain = bounding->GetHighestDomain();
  if (!domain || domain->GetDimension() != 2) return nullptr;
  KyrVqShell* shell = domain->CastToShell();
  return shells.Find(shell) >= 0 ? shell : nullptr;
}

void KyrSubdMultiVolume::ManageTouchForSewSkin(KyrSubdArrayOccurenceP* occurrences) {
  ThrowIfNull(occurrences);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ThrowIfNull(parameters);
  // The current shell is the session's again and the arrays go, whatever way the walk ends.
  struct CurrentShellGuard {
    KyrSubdParameters* parameters;
    KyrVqShell* saved;
    ~CurrentShellGuard() { parameters->_CurrentShell = saved; }
  } guard{parameters, parameters->_CurrentShell};
  KyrSubdArrayVqVertexP treated(10);
  KyrSubdArrayVqShellP shells;
  GetAllShells(shells);
  if (shells.GetCount() == 0) return;

  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    ThrowIfNull(occurrence);
    KyrSubdEdge* edge =
        occurrence->IsIE() == KyrSubdBooleanTrue ? occurrence->CastToEdge() : nullptr;
    if (!edge) continue;
    KyrSubdOccurence* ends[2] = {edge->GetStart(), edge->GetEnd()};
    for (KyrSubdOccurence* end : ends) {
      if (!end) continue;
      KyrVqCell* cell = end->GetClass();
      KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
      if (!model || treated.Find(model) >= 0) continue;
      treated.Add(model);
      KyrSubdArrayMemVertexP& vertices = model->GetSubdVertices();
      for (int k = 0; k < vertices.GetCount(); ++k) {
        KyrSubdVertex* vertex = vertices[k];
        ThrowIfNull(vertex);
        KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
        if (!iv) continue;
        KyrVqShell* shell = ShellUnder(iv, shells);
        if (!shell) continue;
        parameters->_CurrentShell = shell;
        iv->SetTouchedOnCells(1);
      }
    }
  }
}

void KyrSubdMultiVolume::RemoveCuttings() {
  for (int v = 0; v < _Volumes.GetCount(); ++v) {
    KyrSubdVolume* volume = _Volumes[v];
    ThrowIfNull(volume);
    KyrVqVolume* model = static_cast<KyrVqVolume*>(volume->GetClass());
    ThrowIfNull(model);
    KyrVqLocatedDomains* domains = model->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d)
      if (KyrVqDomain* domain = (*domains)[d]) domain->RemoveCuttings();
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    _Shells[i]->RemoveCuttings();
  }
}
