/*
 * Puts a vertex inside a face by evaluating the surface at the given parameters, adding the point
 * on surface to the vertex's macro point, and giving the face a new domain bounded by that vertex.
 */
#include "KyrTestVertexInFace.h"

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

KyrVqVertex* KyrTestAddVertexInFace(KyrGeoFactory& factory, KyrTestBrep& brep, KyrVqFace* face,
                                    KyrSurface* surface, const KyrSurParam& at,
                                    KyrVqVertexInFace** domain) {
  KyrVqVertex* vertex = brep.Vertex(surface->EvalPoint(at));
  KyrPointOnSurface* point = factory.CreatePointOnSurface(surface, at);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(point);
  KyrVqVertexInFace* made = brep.Body()->CreateVertexInFaceInContainer();
  made->SetLocation(2);
  auto* domainItf = static_cast<KyrDomain*>(made->GetInterface());
  face->AddDomain(domainItf, 2);
  // The bounding cell takes the same point object as the macro point, so the vertex and its domain
  // agree on one surface position.
  face->AddBoundingCell(static_cast<KyrCell*>(vertex->GetInterface()), 0, domainItf, point);
  if (domain) *domain = made;
  return vertex;
}
