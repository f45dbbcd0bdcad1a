#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCircle;
class KyrEdge;
class KyrEdgeHashTable;
class KyrFace;
class KyrGeoFactory;
class KyrLine;
class KyrMathPoint;
class KyrMathTransformation;
class KyrMathVector;
class KyrOrxContainer;
class KyrOrxStream;
class KyrSoftwareConfiguration;
class KyrVertex;
class KyrWire;
class KyrtfoContext;
class KyrtfoEdgeRepAttr;

/// Static edge services of the face-editing layer: confusion of two edges, the angle between
/// the two faces of an edge and its right-angle tests, straightness, circularity and
/// continuity, lines and circles under a transformation, middle points and distances,
/// neighbour edges, the wire of an edge, and the debug display of edges. Never instantiated.
class KyrtfoEdgeUtil {
 public:
  KyrtfoEdgeUtil() = delete;

  /// Whether the two edges have the same ends (in either direction) and middle points within
  /// the resolution of `context` (strictly). Null arguments and missing vertices, points or
  /// curves throw the invalid-internal-data error.
  static bool AreConfused2Edges(KyrEdge* first, KyrEdge* second, KyrtfoContext* context);
  /// The point of the edge curve halfway between the vertices' parameters into `point`:
  /// 0 done, 1 for a null edge or an edge without curve.
  static int ComputeMiddlePoint(KyrEdge* edge, KyrMathPoint& point);
  /// The average angle in radians between the two faces of `edge` in `body` (the other face
  /// next to `face` when given); 0.0 when the edge, the body or the configuration is null.
  static double ComputeRadianAngleEdge(KyrEdge* edge, KyrBody* body,
                                       KyrSoftwareConfiguration* configuration, KyrFace* face);
  /// Builds no edge: always null.
  static KyrEdge* CreateEdgeFromMathPoints(const KyrMathPoint& start, const KyrMathPoint& end,
                                           KyrBody& body, KyrGeoFactory& factory);
  /// The distance between the points of the edge's vertices, -1.0 when it cannot be measured.
  static double DistanceBetweenExtremities(KyrEdge* edge);
  /// Replaces `edges` with the border edges of `face`, in order, that are adjacent to `edge`.
  static void GetAdjacentEdgesOnFace(KyrEdge& edge, KyrFace& face,
                                     KyrSoftwareConfiguration* configuration, KyrBody& body,
                                     KyrListPtrKyrEdge& edges);
  /// The first wire of `body` that holds `edge`, null when none.
  static KyrWire* GetWireFromEdgeInALineicBody(KyrBody& body, KyrEdge& edge);
  /// Whether the edge is sharp, convex and at a right angle within the half-width `angle`
  /// (10 degrees when `angle` is negative).
  static bool Is90DegreesEdge(KyrEdge* edge, KyrBody* body, KyrSoftwareConfiguration* configuration,
                              KyrFace* face, double angle);
  /// Whether the local angle between the faces of the edge at `vertex` is a right angle
  /// within `angle` (40 degrees when negative).
  static bool Is90DegreesEdgeOnVertex(KyrEdge* edge, KyrBody* body,
                                      KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                                      double angle);
  /// 0 when the edge's curve is a circle (centre, normal and radius written), 1 when it is
  /// not, 0x80004005 on failure.
  static unsigned int IsCircular(KyrEdge* edge, KyrSoftwareConfiguration* configuration,
                                 KyrMathPoint& centre, KyrMathVector& normal, double& radius);
  /// How the two edges meet at `vertex`: 0 at a corner, 1 tangent, 2 with the same curvature.
  static int IsContinuous(KyrVertex* vertex, KyrEdge* first, KyrEdge* second,
                          KyrGeoFactory* factory);
  /// Whether the edge's length is its chord within a relative 0.1 times the resolution.
  static bool IsStraightEdge(KyrEdge* edge, KyrSoftwareConfiguration* configuration);
  /// Whether `first` moved by `transformation` runs along `second`.
  static bool SameLine(KyrLine* first, KyrLine* second, const KyrMathTransformation& transformation,
                       KyrGeoFactory* factory);
  /// Whether `first` moved by `transformation` is `second`.
  static bool SameCircle(KyrCircle* first, KyrCircle* second,
                         const KyrMathTransformation& transformation, KyrGeoFactory* factory);
  /// Gives each non-null edge the debug colour (red, green, blue).
  static void PutColorOnEdgeList(KyrListPtrKyrEdge edges, int red, int green, int blue);
  static void PutColorOnEdgeHT(const KyrEdgeHashTable& edges, int red, int green, int blue);
  /// Puts a display attribute of `thickness` (1 to 8) and `lineType` (0 or 1) on the edge
  /// unless it has one; values out of range throw the invalid-internal-data error.
  static void SetEdgeThickness(KyrEdge* edge, unsigned thickness, unsigned lineType);
  static void SetEdgeListThickness(KyrListPtrKyrEdge& edges, unsigned thickness,
                                   unsigned lineType);
  /// Removes the display attribute of the edge, if any.
  static void ReleaseKyrtfoEdgeRepAttribute(KyrEdge* edge);

  /// The display attribute hung on `edge`, null when none (nor for a null edge).
  static KyrtfoEdgeRepAttr* FindRepAttr(KyrEdge* edge);

  // Tag-based records (KyrtfoEdgeUtil_Streams.cpp).
  /// ULong tag of `edge` (0 for null).
  static void StreamEdge(const KyrEdge* edge, KyrOrxStream& stream);
  /// The edge of the tag read, null for 0 or an object of another kind.
  static KyrEdge* UnStreamEdge(KyrOrxStream& stream, KyrGeoFactory* container);
  /// Long count, then one ULong tag per edge (0 for null).
  static void StreamEdgeList(const KyrListPtrKyrEdge& edges, KyrOrxStream& stream);
  /// Appends the edges read (null for a tag that is no edge of `container`); with
  /// `debugColour` each edge read is given the debug colour (12, 14, 15).
  static void UnStreamEdgeList(KyrListPtrKyrEdge& edges, KyrOrxStream& stream,
                               KyrOrxContainer* container, bool debugColour);
  /// ULong outer count, then per inner list a Boolean presence and, when present, its list.
  static void StreamListOfEdgeList(const KyrListPtrListPOfKyrEdge& lists, KyrOrxStream& stream);
  /// Appends a new inner list (owned by the caller) per present entry, null per absent one.
  static void UnStreamListOfEdgeList(KyrListPtrListPOfKyrEdge& lists, KyrOrxStream& stream,
                                     KyrOrxContainer* container);
};
