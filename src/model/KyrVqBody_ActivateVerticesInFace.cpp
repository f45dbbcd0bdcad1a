// The activation of a body's vertices in faces as engine vertices, for the steps that need the
// engine to see the vertices lying inside faces (smart duplication of vertices in faces).

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

void KyrVqBody::ActivateVerticesInFace(KyrSubdArrayVertexP& vertices) {
  KyrListPtrKyrCell faces;
  GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
    const KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    for (int k = 0; domains && k < domains->Size(); ++k) {
      KyrVqDomain* domain = (*domains)[k];
      KyrVqVertexInFace* vertexInFace = domain ? domain->CastToVertexInFace() : nullptr;
      if (!vertexInFace) continue;
      KyrVqVertex* vertex = vertexInFace->GetVertex();
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      // A domain already active (inside a subdivision run) keeps its engine vertex.
      if (vertexInFace->RetrieveSubdVIF()) continue;
      KyrPointOnSurface* point = vertexInFace->GetPointOnSurface();
      if (!point) KYR_NOT_YET_BUILT("KyrVqBody::ActivateVerticesInFace projection on the surface");
      auto* engineVertex = new KyrSubdVertexInFace(point);
      engineVertex->SetVqVertexInFace(vertexInFace);
      vertex->LinkOccurence(engineVertex);
      vertices.Add(engineVertex);
    }
  }
}
