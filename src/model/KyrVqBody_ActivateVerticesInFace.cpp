// The activation of a body's vertices in faces as engine vertices, for the steps that need the
// engine to see the vertices lying inside faces (smart duplication of vertices in faces).

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {
// The point of `face`'s surface where the point of `vertex` lies, made in the face's factory:
// the vertex in face of a domain that has none yet is placed there. A vertex without point, a
// face without surface or factory, and a point the surface cannot give parameters to are
// internal errors.
KyrPointOnSurface* PointOnSurfaceOf(KyrVqVertex& vertex, KyrVqFace& face) {
  KyrPoint* point = vertex.GetPoint();
  KyrSurface* surface = face.GetSurface();
  KyrGeoFactory* factory = face.GetFactory();
  if (!point || !surface || !factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSurParam param;
  if (!surface->InvertPoint(point->GetMathPoint(), param)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrPointOnSurface* onSurface = factory->CreatePointOnSurface(surface, param);
  if (!onSurface) KyrSubdBlockThrowInternalError(0x2000d);
  return onSurface;
}
}  // namespace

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
      if (!point) {
        point = PointOnSurfaceOf(*vertex, *face);
        vertexInFace->SetPointOnSurface(point);
      }
      auto* engineVertex = new KyrSubdVertexInFace(point);
      engineVertex->SetVqVertexInFace(vertexInFace);
      vertex->LinkOccurence(engineVertex);
      vertices.Add(engineVertex);
    }
  }
}
