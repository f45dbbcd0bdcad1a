#pragma once

#include "KyrCell.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCrvParam;
class KyrEdgeCurve;
class KyrFace;
class KyrMathVector;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrRawCollKyrLONG32;
class KyrShell;
class KyrSurLimits;
class KyrTopData;
class KyrVertex;
struct KyrTopSharpness;

/// Public interface of an edge.
class KyrEdge : public KyrCell {
 public:
  /// Meta object of the interface (parent: KyrCell).
  static const KyrMetaClass* MetaObject();

  /// Puts the edge on `curve` (may be null) with `orientation` (1, -1 or 2). An orientation
  /// outside these raises the model error 0x2000b; a frozen edge the freeze error
  /// "EdgeSetCurve".
  virtual void SetCurve(KyrEdgeCurve* curve, short orientation) = 0;
  /// The edge curve, null when unset; `orientation`, when given, receives the edge's
  /// orientation against it.
  virtual KyrEdgeCurve* GetCurve(short* orientation = nullptr) = 0;
  /// The p-curve of the edge on `face` at `side` (2: any), with its orientation and the
  /// parameters of the edge's ends on it; null when none.
  virtual KyrPCurve* GetGeometryOnFace(KyrFace* face, short side, short* orientation = nullptr,
                                       KyrCrvParam* start = nullptr,
                                       KyrCrvParam* end = nullptr) = 0;
  /// Gives the use of the edge on `face` at `side` the p-curve `curve` (and the end points).
  virtual void SetGeometryOnFace(KyrFace* face, short side, KyrPCurve* curve,
                                 KyrPointOnEdgeCurve* start = nullptr,
                                 KyrPointOnEdgeCurve* end = nullptr) = 0;
  /// The edge's side on `face` (1 along the face's sense, -1 against, 0 inside, 2 unknown).
  virtual short GetSideOnFace(KyrFace* face) = 0;
  /// Gives the use of the edge on `face` at `side` that side.
  virtual void SetSideOnFace(KyrFace* face, short side) = 0;
  /// The edge after this one in its loop on `face` at `side`, with its side there.
  virtual void GetNextInLoop(short side, KyrFace* face, KyrEdge*& edge,
                             short* nextSide = nullptr) = 0;
  /// The edge before this one in its loop on `face` at `side`, with its side there.
  virtual void GetPreviousInLoop(short side, KyrFace* face, KyrEdge*& edge,
                                 short* previousSide = nullptr) = 0;
  /// The start and end vertices (each output may be null; null for an unset vertex).
  virtual void GetVertices(KyrVertex** start, KyrVertex** end) = 0;
  /// The points of the edge curve that carry the start and end vertices.
  virtual void GetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve** start,
                                            KyrPointOnEdgeCurve** end) = 0;
  /// The parameters of those points on the edge curve. Without a curve the model error 0x20013.
  virtual void GetVerticesParamsOnEdgeCurve(KyrCrvParam* start, KyrCrvParam* end) = 0;
  /// The curve's first derivative at `param` along the edge into `tangent`, unit when
  /// `normalise` is not 0; false when the vector is too small to give a direction.
  virtual bool EvalTangent(const KyrCrvParam& param, KyrMathVector& tangent, int normalise) = 0;
  /// The sharpness of the junction of `face1` and `face2` at the point of parameter `param`
  /// within 0.5 degree; answers the angle there.
  virtual double EvalSharpness(const KyrCrvParam& param, KyrFace* face1, KyrFace* face2,
                               KyrTopSharpness& result, short* relative, KyrShell* shell) = 0;
  /// The sharpness of the junction of `face1` and `face2` along the edge within `tolerance`
  /// (radians); the stored answers count unless `useStored` is 0.
  virtual void EvalGlobalSharpness(double tolerance, KyrFace* face1, KyrFace* face2,
                                   KyrTopSharpness& result, short* relative, KyrShell* shell,
                                   unsigned char* isStatic, unsigned char useStored) = 0;
  /// The same within 0.5 degree, the stored answers counting.
  virtual void EvalGlobalSharpness(KyrFace* face1, KyrFace* face2, KyrTopSharpness& result,
                                   short* relative, KyrShell* shell,
                                   unsigned char* isStatic) = 0;
  /// Stores the sharpness (continuity, convexity) of the junction of `face1` and `face2`, for
  /// the angle 0.5 degree.
  virtual void SetSharpness(KyrFace* face1, KyrFace* face2, short continuity, short convexity,
                            KyrShell* shell) = 0;
  /// The sharpness at the point of parameter `param` within `tolerance` under `data`'s
  /// configuration; answers the angle there.
  virtual double GetLocalSharpness(KyrTopData* data, const KyrCrvParam& param, KyrFace* face1,
                                   KyrFace* face2, KyrTopSharpness& result, short* relative,
                                   KyrShell* shell, double tolerance) = 0;
  /// The sharpness of the junction of `face1` and `face2` along the edge within `tolerance`
  /// under `data`'s configuration.
  virtual void GetGlobalSharpness(KyrTopData* data, KyrFace* face1, KyrFace* face2,
                                  KyrTopSharpness& result, short* relative, KyrShell* shell,
                                  unsigned char option, unsigned char force,
                                  unsigned char* isStatic, double tolerance) = 0;
  /// Stores the sharpness (continuity, convexity) for `angle` between `face1` and `face2`; with
  /// `check`, only when the evaluation agrees. Answers whether it was stored.
  virtual bool SetGlobalSharpness(KyrTopData* data, KyrFace* face1, KyrFace* face2,
                                  short continuity, short convexity, KyrShell* shell,
                                  double angle, unsigned char check, unsigned char force) = 0;
  /// The length of the edge's arc on its curve.
  virtual double CalcLength() = 0;
  /// The parameter-space box of the edge on the surface of `face`; null when none.
  virtual KyrSurLimits* Get2DBoundingBox(KyrFace* face) = 0;
  /// Stores the junction status (0 undefined, 1 junction, 2 not a junction) when `data`'s
  /// configuration and the saved-part stream version allow it; a frozen edge raises the freeze
  /// error "SetJunctionStatus".
  virtual void SetJunctionStatus(const KyrTopData* data, int status) = 0;
  /// The junction status as stored (0 to 3).
  virtual short GetJunctionStatus() = 0;
  /// Defines the edge on the support curve `curve` outside any loop.
  virtual void SetGeometryOnSupport(KyrPCurve* curve, short orientation,
                                    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) = 0;
  /// The faces of `body` that the edge borders, into `faces`, with one side per face into
  /// `sides`; answers the status (negative on failure).
  virtual long GetBorderedFaces(KyrBody* body, KyrListPtrKyrCell& faces,
                                KyrRawCollKyrLONG32& sides) = 0;
};
