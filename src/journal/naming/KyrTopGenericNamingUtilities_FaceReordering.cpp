// The geometric order of the faces around a non-manifold edge, and the store of the orders that
// the cell-neighbours query accepted.

#include <cmath>
#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrReadOnce.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopGenericNamingFrames.h"
#include "KyrTopGenericNamingUtilities.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

unsigned char KyrTopGenericNamingUtilities::_StoreReoderingResult_On = 0;

namespace {
constexpr double kPi = 3.14159265358979323846;
using KyrTopGenericNamingFrames::AngleOf;
using KyrTopGenericNamingFrames::EdgeFrame;
using KyrTopGenericNamingFrames::FrameOf;
using KyrTopGenericNamingFrames::InFaceDirection;

// The debug switch "ActivateCellNeighboursDebug": while it is set the reordering draws its
// vectors into the model.
bool DrawsItsVectors() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return KyrGetEnv("ActivateCellNeighboursDebug") != nullptr; });
}

KyrVqFace* VqFaceOf(KyrCell* face) {
  KyrVqCell* impl = face ? KyrOrxTopologyImpl::GetImplementVqCell(face) : nullptr;
  return impl ? impl->CastToFace() : nullptr;
}

// The normal of `face`'s surface at the point of the frame, through the edge's curve on the face.
bool FaceNormalAt(KyrVqEdge* edge, KyrVqFace* face, const EdgeFrame& frame, KyrMathVector& normal) {
  auto* faceItf = static_cast<KyrFace*>(face->GetInterface());
  KyrPCurve* pcurve = edge->GetGeometryOnFace(faceItf, edge->GetSideOnFace(faceItf));
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrCrvParam onFace;
  if (!pcurve || !curve || !curve->ConvertParam(curve, frame.param, pcurve, onFace)) return false;
  KyrSurface* surface = pcurve->GetSurface();
  return surface && surface->EvalNormal(pcurve->EvalParam(onFace), normal);
}

// Draws `direction` into `face`'s factory as a line of length 10 * `rank` from the point of the
// frame (which lies on the face's surface), coloured (red, green, blue); a line no longer than
// the factory's resolution is not drawn.
void DrawVector(KyrVqFace* face, const EdgeFrame& frame, const KyrMathVector& direction, int rank,
                int red, int green, int blue) {
  KyrGeoFactory* factory = face ? face->GetFactory() : nullptr;
  if (!factory) return;
  const KyrMathVector along = direction * (10.0 * rank);
  if (along.Norm() <= factory->GetTolerance().GetResolution()) return;
  if (KyrLine* line = factory->CreateLine(frame.point, frame.point + along))
    line->PutColor(red, green, blue);
}
}  // namespace

namespace KyrTopGenericNamingFrames {

double AngleOf(const KyrMathVector& a, const KyrMathVector& b) {
  const double sine = a.Cross(b).Norm();
  const double cosine = a.Dot(b);
  if (sine == 0.0 && cosine == 0.0) return 0.0;
  return std::atan2(sine, cosine);
}

bool FrameOf(KyrVqEdge* edge, EdgeFrame& frame) {
  KyrEdgeCurve* curve = edge->GetCurve();
  if (!curve) return false;
  KyrCrvParam start;
  KyrCrvParam end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  frame.param.SetParam(0.5, start, end);
  frame.point = curve->EvalPoint(frame.param);
  if (!KyrTopGenericNamingUtilities::ComputeEdgeTangent(edge, curve, frame.param, frame.tangent))
    return false;
  frame.angleTolerance = curve->GetTolerance().GetAngleTolerance();
  return true;
}

bool InFaceDirection(KyrVqEdge* edge, KyrCell* face, const EdgeFrame& frame,
                     KyrMathVector& direction) {
  KyrVqCell* impl = face ? KyrOrxTopologyImpl::GetImplementVqCell(face) : nullptr;
  KyrVqFace* vqFace = impl ? impl->CastToFace() : nullptr;
  if (!vqFace || !edge->IsOnBorder(face)) return false;
  auto* faceItf = static_cast<KyrFace*>(vqFace->GetInterface());
  const short side = edge->GetSideOnFace(faceItf);
  KyrPCurve* pcurve = edge->GetGeometryOnFace(faceItf, side);
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrCrvParam onFace;
  if (!pcurve || !curve || !curve->ConvertParam(curve, frame.param, pcurve, onFace)) return false;
  return KyrTopGenericNamingUtilities::ComputeFaceTangentOnEdgePoint(vqFace, edge, pcurve, onFace,
                                                                     frame.tangent, direction);
}
}  // namespace KyrTopGenericNamingFrames

bool KyrTopGenericNamingUtilities::ComputeEdgeTangent(KyrVqEdge* edge, KyrCurve* curve,
                                                      const KyrCrvParam& param,
                                                      KyrMathVector& tangent) {
  short orientation = 1;
  KyrEdgeCurve* edgeCurve = edge ? edge->GetCurve(&orientation) : nullptr;
  if (!edgeCurve || !curve) return false;
  KyrCrvParam onEdge;
  if (!edgeCurve->ConvertParam(curve, param, edgeCurve, onEdge)) return false;
  KyrMathVector found = edgeCurve->EvalFirstDerivative(onEdge);
  if (orientation == -1) found = -found;
  if (found.Normalize() == 0.0) return false;
  tangent = found;
  return true;
}

bool KyrTopGenericNamingUtilities::ComputeFaceTangentOnEdgePoint(KyrVqFace* face, KyrVqEdge* edge,
                                                                 KyrPCurve* curve,
                                                                 const KyrCrvParam& param,
                                                                 const KyrMathVector& edgeTangent,
                                                                 KyrMathVector& direction) {
  if (!face || !edge || !curve) return false;
  KyrSurface* surface = curve->GetSurface();
  if (!surface) return false;
  KyrMathVector normal;
  if (!surface->EvalNormal(curve->EvalParam(param), normal)) return false;
  const short side = edge->GetSideOnFace(static_cast<KyrFace*>(face->GetInterface()));
  KyrMathVector found;
  if (side == 1) {
    found = normal.Cross(edgeTangent);
  } else if (side == -1) {
    found = edgeTangent.Cross(normal);
  } else {
    return false;
  }
  if (found.Normalize() == 0.0) return false;
  direction = found;
  return true;
}

// Each face is inserted among those already ordered by comparing turns around the tangent T:
// with D0 the direction of the reference and C = D0 x D, a face whose C runs along T lies in the
// half-turn after the reference, one whose C runs against T in the half-turn before it, and
// within one half-turn Di x Dg along T puts Fi before Fg.
int KyrTopGenericNamingUtilities::FaceReorderingOfEdge(const KyrListPtrKyrCell& faces,
                                                       KyrCell* edge, KyrCell* reference,
                                                       KyrListPtrKyrCell& ordered) {
  if (!edge || !reference || faces.Size() == 0) return 0;
  try {
    KyrVqCell* edgeCell = KyrOrxTopologyImpl::GetImplementVqCell(edge);
    KyrVqEdge* vqEdge = edgeCell ? edgeCell->CastToEdge() : nullptr;
    EdgeFrame frame;
    if (!vqEdge || !FrameOf(vqEdge, frame)) return 0;
    KyrMathVector d0;
    if (!InFaceDirection(vqEdge, reference, frame, d0)) return 0;
    const bool draws = DrawsItsVectors();
    KyrVqFace* referenceFace = VqFaceOf(reference);
    if (draws) {
      DrawVector(referenceFace, frame, d0, 1, 0, 15, 0);
      DrawVector(referenceFace, frame, frame.tangent, 1, 15, 15, 0);
      KyrMathVector normal;
      if (FaceNormalAt(vqEdge, referenceFace, frame, normal))
        DrawVector(referenceFace, frame, normal, 1, 12, 0, 12);
    }
    const double tolerance = frame.angleTolerance;
    const KyrMathVector& t = frame.tangent;

    struct Placed {
      KyrCell* face;
      KyrMathVector d;
      KyrMathVector c;
    };
    std::vector<Placed> out;
    int answer = 1;
    bool likeReferenceAtFront = false;
    KyrCell* opposite = nullptr;
    KyrOrxOutput& trace = KyrOrxOutput::GetOut();

    for (int i = 1; i <= faces.Size(); ++i) {
      KyrCell* face = faces[i];
      KyrMathVector di;
      if (!face || !InFaceDirection(vqEdge, face, frame, di)) {
        answer = 0;
        continue;
      }
      if (draws) DrawVector(VqFaceOf(face), frame, di, i, 15, 0, 0);
      const Placed current{face, di, d0.Cross(di)};
      const double fromReference = AngleOf(d0, di);
      if (fromReference < tolerance) {
        if (!likeReferenceAtFront) {
          out.insert(out.begin(), current);
          likeReferenceAtFront = true;
          continue;
        }
        trace << "TwoFacesParalleWithInputFace" << KyrOrxEndl;
        KyrOrxnull();
      } else if (std::fabs(fromReference - kPi) < tolerance) {
        if (!opposite) {
          opposite = face;
        } else {
          trace << "TwoFacesParalleWithInputFace" << KyrOrxEndl;
          KyrOrxnull();
        }
      }
      if (out.empty()) {
        out.push_back(current);
        continue;
      }
      bool stop = false;
      size_t at = out.size();
      for (size_t g = likeReferenceAtFront ? 1 : 0; g < out.size(); ++g) {
        const Placed& other = out[g];
        if (AngleOf(di, other.d) <= tolerance) {
          answer = 0;
          stop = true;
          break;
        }
        const bool turnsForward = AngleOf(di.Cross(other.d), t) < tolerance;
        bool before = false;
        if (face == opposite || other.face == opposite) {
          before = turnsForward;
        } else {
          const double b = AngleOf(current.c, t);
          const double c = AngleOf(other.c, t);
          if (b < tolerance) {
            before = std::fabs(c - kPi) < tolerance || (c < tolerance && turnsForward);
          } else if (std::fabs(b - kPi) < tolerance) {
            before = std::fabs(c - kPi) < tolerance && turnsForward;
          } else {
            trace << "CrossProductNotParallelEdgeTangent" << KyrOrxEndl;
            answer = 0;
            stop = true;
            break;
          }
        }
        if (before) {
          at = g;
          break;
        }
      }
      if (stop) {
        out.push_back(current);
        break;
      }
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), current);
    }
    for (const Placed& placed : out) ordered.Append(placed.face);
    if (draws) {
      for (size_t k = 0; k < out.size(); ++k)
        DrawVector(VqFaceOf(out[k].face), frame, out[k].d, static_cast<int>(k) + 1, 0, 0, 15);
    }
    return answer;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return 0;
  }
}

void KyrTopGenericNamingUtilities::AddNonManifoldReorderingResult(const KyrListPtrKyrCell& cells) {
  if (cells.Size() == 0) return;
  _ReoderingResult.Append(new KyrListPtrKyrCell(cells));
}

KyrListPtrListPOfKyrCell KyrTopGenericNamingUtilities::GetNonManifoldReorderingResult() {
  return _ReoderingResult;
}

void KyrTopGenericNamingUtilities::RemoveManifoldReorderingResult() {
  _StoreReoderingResult_On = 0;
  for (KyrListPtrKyrCell* stored : _ReoderingResult) delete stored;
  _ReoderingResult.RemoveAll();
}
