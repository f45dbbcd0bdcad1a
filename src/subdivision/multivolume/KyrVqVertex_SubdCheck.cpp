// Members of other classes that the topology intersection stage calls: the self-check of a free
// vertex of a multi-volume.

#include "KyrGeoFactory.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdCheckReport.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"

// The vertex's engine data checked as a shell's are: every bounding vertex that stands for it
// runs its own check into one set of diagnoses (collected, not a full check), which is printed
// under the vertex's tag.
void KyrVqVertex::SubdCheck() {
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdCheckParameters parameters(factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  parameters.SetFullCheckMode(KyrSubdBooleanFalse);
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    if (KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex())
      bounding->_SubdCheck(&parameters);
  }
  KyrSubdWriteCheckReport(parameters, " KyrVqVertex::SubdCheck Vertex[", GetTag());
}
