// The two warnings of the result build of a boolean: faces cut with impasses in a result of
// several volumes, and non-manifold edges. Both are written in warning mode 701 only (the
// callers check the mode).

#include "CallTopToolsCreateDomains.h"
#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqVolume.h"

namespace {

constexpr const char* kCatalogue = "KyrTopologicalObjects";

// The number of volumes of `body` whose engine volume is modifiable.
int CountModifiableVolumes(KyrVqBody* body) {
  int count = 0;
  KyrVqBodyIterator it(body);
  while (KyrVqVolume* volume = it.NextVolume()) {
    KyrSubdVolume* engine = volume->GetSubdVolume();
    if (engine && engine->IsModifiable() == KyrSubdBooleanTrue) ++count;
  }
  return count;
}

// Whether `face` lies in exactly one shell; a platform error of the question (a face in several
// shells) answers no, an owed member's error goes on.
bool LiesInOneShell(KyrSubdOccurence* face) {
  try {
    return face->RetrieveShell() != nullptr;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return false;
  }
}

}  // namespace

void KyrTopologicalOperator::DisplayWarningOnFacesWithImpasses(KyrVqBody* body) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP* faces = parameters->_FacesWithImpasses;
  if (!faces) return;
  if (faces->GetCount() == 0) {
    parameters->_FacesWithImpasses = nullptr;
    return;
  }
  const int volumes = body ? CountModifiableVolumes(body) : 0;
  if (volumes >= 2) {
    for (int i = 0; i < faces->GetCount();) {
      KyrSubdOccurence* face = (*faces)[i];
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
      if (LiesInOneShell(face))
        ++i;
      else
        faces->RemoveByIndex(i);
    }
    if (faces->GetCount() > 0) {
      KyrOrxOutput& err = KyrOrxOutput::GetErr();
      err << KyrOrxEndl << KyrOrxEndl << "***************** WARNING detecte : " << faces->GetCount()
          << " faces avec impasse , " << volumes << " volumes generes **************" << KyrOrxEndl
          << KyrOrxEndl << KyrOrxEndl;
      auto* diagnosis =
          new KyrOrxDiagnosis("TopObInBoolWarningInaccurateContact_ERR_4703", kCatalogue);
      KyrListPtrKyrBody locations;
      for (int i = 0; i < faces->GetCount(); ++i) {
        KyrSubdOccurence* face = (*faces)[i];
        if (!face || face->IsFace() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqBody* shown = nullptr;
        KyrSubdFace::ExtractInBody(static_cast<KyrSubdFace*>(face), nullptr, &shown, nullptr);
        if (!shown) KyrSubdBlockThrowInternalError(0x2000d);
        locations.Append(static_cast<KyrBody*>(shown->GetInterface()));
      }
      diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
      AppendWarning(diagnosis);
      diagnosis->Release();
    }
  }
  faces->Reset();
  parameters->_FacesWithImpasses = nullptr;
}

// The location body is made of the edges by the create-domains tool; when that fails the
// warning goes without location. The platform's diagnosis holds location bodies only: the edges
// are what the location body shows.
void KyrTopologicalOperator::DisplayWarningOnNonManifoldEdges(KyrSubdArrayVqEdgeP& edges) {
  KyrListPtrKyrCell cells;
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrVqEdge* edge = edges[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    const unsigned long uses = edge->GetUseCount() == KyrOrxObject::kUseCountSaturation
                                   ? edge->GetTrueUseCount()
                                   : edge->GetUseCount();
    if (uses != 0) cells.Append(static_cast<KyrCell*>(edge->GetInterface()));
  }
  auto* diagnosis = new KyrOrxDiagnosis("TopObInBoolWarningNonManifoldEdges_ERR_4704", kCatalogue);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    diagnosis->Release();
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrRawCollint orientations;
  orientations.Append(1);
  KyrBody* location =
      cells.Size() > 0
          ? CallTopToolsCreateDomains(factory, GetSoftwareConfiguration(), cells, orientations, 0)
          : nullptr;
  if (location) {
    KyrListPtrKyrBody locations;
    locations.Append(location);
    diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
  }
  AppendWarning(diagnosis);
  diagnosis->Release();
}
