// The activation of a body's vertices in faces as engine vertices, for the steps that need the
// engine to see the vertices lying inside faces (smart duplication of vertices in faces).

#include "KyrGeoFactory.h"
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
#include "KyrVqLump.h"
#include "KyrVqShell.h"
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

// Activates the vertex-in-face domains of `face` into `vertices`. A domain already active (its
// face reached a second time through another shell, or a subdivision run that activated it)
// keeps its engine vertex, so that no domain stands for its vertex twice.
void ActivateFace(KyrVqFace* face, KyrSubdArrayVertexP& vertices) {
  const KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
  for (int k = 0; domains && k < domains->Size(); ++k) {
    KyrVqDomain* domain = (*domains)[k];
    KyrVqVertexInFace* vertexInFace = domain ? domain->CastToVertexInFace() : nullptr;
    if (!vertexInFace) continue;
    KyrVqVertex* vertex = vertexInFace->GetVertex();
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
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

// Activates the faces of `shell` in the shell's order.
void ActivateShell(KyrVqShell* shell, KyrSubdArrayVertexP& vertices) {
  for (int i = 1; i <= shell->GetNbFaces(); ++i) ActivateFace(shell->GetFaceImpl(i), vertices);
}
}  // namespace

// The shells are walked in two passes: first those that bound each volume of each lump, then
// the shells that are domains of the body itself.
void KyrVqBody::ActivateVerticesInFace(KyrSubdArrayVertexP& vertices) {
  for (int d = 1; d <= GetNbDomains(); ++d) {
    KyrVqDomain* domain = GetDomainImpl(d);
    KyrVqLump* lump = domain && domain->GetDimension() == 3 ? domain->CastToLump() : nullptr;
    for (int v = 1; lump && v <= lump->GetNbCellUses(); ++v) {
      KyrVqCell* volume = lump->GetCellImpl(v);
      const KyrVqLocatedDomains* shells = volume ? volume->GetDomains() : nullptr;
      for (int k = 0; shells && k < shells->Size(); ++k) {
        KyrVqDomain* bounding = (*shells)[k];
        if (KyrVqShell* shell = bounding ? bounding->CastToShell() : nullptr)
          ActivateShell(shell, vertices);
      }
    }
  }
  for (int d = 1; d <= GetNbDomains(); ++d) {
    KyrVqDomain* domain = GetDomainImpl(d);
    if (!domain || domain->GetDimension() != 2 || domain->GetHighDimension() != 3) continue;
    if (KyrVqShell* shell = domain->CastToShell()) ActivateShell(shell, vertices);
  }
}
