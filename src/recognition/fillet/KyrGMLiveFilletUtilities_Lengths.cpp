// The length along the fillet of each ordered face of a bone, with the surface parameters where
// the chain enters and leaves the face.

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMassProperties1D.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005);

long NullFailure() {
  KyrOrxnull(__FILE__, __LINE__);
  return kFailure;
}

}  // namespace

long KyrGMLiveFilletUtilities::ComputeFilletLengthsAndParams(
    const KyrListPtrKyrFace& ordered, const KyrListPtrListPOfKyrEdge& startEdgesPerFace,
    const KyrListPtrListPOfKyrEdge& finishEdgesPerFace, const KyrListPtrKyrVertex& startVertices,
    const KyrListPtrKyrVertex& finishVertices, const KyrRawCollint& isopars,
    KyrRawColldouble& lengths, KyrListPtrKyrSurface& surfaces,
    KyrListPtrOf<KyrSurParam>& startParameters, KyrListPtrOf<KyrSurParam>& finishParameters) {
  lengths.RemoveAll();
  startParameters.RemoveAll();
  finishParameters.RemoveAll();
  if (ordered.Size() == 0) return 0;
  KyrSurface* firstSurface = ordered[1] ? ordered[1]->GetSurface() : nullptr;
  KyrGeoFactory* factory = firstSurface ? firstSurface->GetFactory() : nullptr;
  if (factory == nullptr) return NullFailure();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  for (int i = 1; i <= ordered.Size(); ++i) {
    KyrFace* face = ordered[i];
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (surface == nullptr) return NullFailure();
    const KyrListPtrKyrEdge* start = i <= startEdgesPerFace.Size() ? startEdgesPerFace[i] : nullptr;
    const KyrListPtrKyrEdge* finish =
        i <= finishEdgesPerFace.Size() ? finishEdgesPerFace[i] : nullptr;
    if (start == nullptr || finish == nullptr) return NullFailure();
    KyrVertex* startVertex =
        start->Size() == 0 && i <= startVertices.Size() ? startVertices[i] : nullptr;
    KyrVertex* finishVertex =
        finish->Size() == 0 && i <= finishVertices.Size() ? finishVertices[i] : nullptr;
    // The face's iso-parameter 1 reads its two ends as V values, any other as U values: the face
    // runs along that parameter, the other one kept at the middle of its limits.
    const int isopar = i <= isopars.Size() ? isopars[i] : 0;
    const bool alongV = isopar == 1;
    const int direction = alongV ? 1 : 2;
    double p1 = 0.0, p2 = 0.0;
    const long found = GetExtremeIsoParameter(configuration, face, direction, *start, *finish,
                                              startVertex, finishVertex, p1, p2);
    if (found != 0) return found;
    const KyrSurLimits* limits = face->Get2DBoundingBox();
    if (limits == nullptr) return kFailure;
    const KyrSurParam middle = limits->GetParamAt(0.5, 0.5);
    auto* from =
        new KyrSurParam(alongV ? KyrSurParam(middle.GetU(), p1) : KyrSurParam(p1, middle.GetV()));
    auto* to =
        new KyrSurParam(alongV ? KyrSurParam(middle.GetU(), p2) : KyrSurParam(p2, middle.GetV()));
    surfaces.Append(surface);
    startParameters.Append(from);
    finishParameters.Append(to);
    // The length of the line of parameters between the two ends, measured on the surface.
    KyrPLine* line = factory->CreatePLine(surface, *from, *to);
    if (line == nullptr) return NullFailure();
    // The p-line runs from its start at t = 0 to its end at t = 1.
    double length = 0.0;
    {
      KyrMassProperties1D properties(configuration, line);
      length = std::fabs(properties.GetLengthFromParams(KyrCrvParam(0.0), KyrCrvParam(1.0)));
    }
    factory->Remove(line);
    lengths.Append(length);
  }
  return 0;
}

long KyrGMLiveFilletUtilities::ComputeFilletLengths(
    const KyrListPtrKyrFace& ordered, const KyrListPtrListPOfKyrEdge& startEdgesPerFace,
    const KyrListPtrListPOfKyrEdge& finishEdgesPerFace, const KyrListPtrKyrVertex& startVertices,
    const KyrListPtrKyrVertex& finishVertices, const KyrRawCollint& isopars,
    KyrRawColldouble& lengths) {
  KyrListPtrKyrSurface surfaces;
  KyrListPtrOf<KyrSurParam> starts, finishes;
  const long result =
      ComputeFilletLengthsAndParams(ordered, startEdgesPerFace, finishEdgesPerFace, startVertices,
                                    finishVertices, isopars, lengths, surfaces, starts, finishes);
  for (KyrSurParam* parameter : starts) delete parameter;
  for (KyrSurParam* parameter : finishes) delete parameter;
  return result;
}
