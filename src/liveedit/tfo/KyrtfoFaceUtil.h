#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrMathVector.h"

class KyrEdge;
class KyrFace;
class KyrFaceHashTable;
class KyrGeoFactory;
class KyrOrxStream;
class KyrLoop;
class KyrMathPoint;
class KyrMathTransformation;
class KyrOrxContainer;
class KyrRawCollKyrULONG32;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrSurParam;
class KyrSurface;

/// Static face and surface services of the face-editing layer: comparison of limited
/// surfaces, points on a limited surface, parallel directions, the loops of a face, and the
/// debug colouring of faces. Never instantiated.
class KyrtfoFaceUtil {
 public:
  KyrtfoFaceUtil() = delete;

  /// Whether the angle between `u` and `v` is below `angle`, or differs from pi by less.
  static bool AreParallel(const KyrMathVector& u, const KyrMathVector& v, double angle);
  /// True when the two limited surfaces differ (the second carried onto the first by
  /// `transformation`), false when they are the same.
  static bool Compare2Surfaces(KyrSurface* first, const KyrSurLimits& firstLimits,
                               const KyrMathTransformation& transformation, KyrSurface* second,
                               const KyrSurLimits& secondLimits, KyrGeoFactory* factory,
                               KyrSoftwareConfiguration* configuration);
  /// The negation of Compare2Surfaces under the identity.
  static bool IsConfused2Surfaces(KyrSurface* first, const KyrSurLimits& firstLimits,
                                  KyrSurface* second, const KyrSurLimits& secondLimits,
                                  KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
  // Points on surfaces (KyrtfoFaceUtil_PointOnSurface.cpp).
  /// Whether `point` lies on `surface` within `limits` and `tolerance`: on an elementary surface
  /// or a plane whose parameter of the point lies in the limits, the distance to the surface's
  /// point there decides; otherwise the point-on-surface inclusion within the limits (a null
  /// surface: false).
  static bool IsPointOnSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               const KyrMathPoint& point, KyrSurface* surface,
                               const KyrSurLimits& limits, double tolerance);
  /// The same, the point's parameter written to `param` when it lies on the surface.
  static bool IsPointOnSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               const KyrMathPoint& point, KyrSurface* surface,
                               const KyrSurLimits& limits, double tolerance, KyrSurParam& param);
  /// The first loop of `face` located outer (1), null when none.
  static KyrLoop* GetExternalLoop(KyrFace* face);
  /// The last loop of `face`, in domain order, that holds `edge`, its side there (from 0)
  /// written to `side` when given; null, `side` untouched, when no loop holds it.
  static KyrLoop* GetLoop(KyrFace* face, KyrEdge* edge, short* side);
  /// Gives each non-null face of `faces` the debug colour (red, green, blue).
  static void PutColorOnFaceList(const KyrListPtrKyrFace& faces, int red, int green, int blue);
  /// The same for each non-null face of the table, by position from 0.
  static void PutColorOnFaceHT(const KyrFaceHashTable& faces, int red, int green, int blue);

  // Tag-based records (KyrtfoFaceUtil_Streams.cpp).
  /// Long count, then one ULong tag per face (0 for null).
  static void StreamFaceList(const KyrListPtrKyrFace& faces, KyrOrxStream& stream);
  /// Appends the faces read (null for a tag that is not a face of `container`); with
  /// `debugColour` each face read is given the debug colour (12, 14, 15).
  static void UnStreamFaceList(KyrListPtrKyrFace& faces, KyrOrxStream& stream,
                               KyrGeoFactory* container, bool debugColour);
  /// ULong tag of `face` (0 for null) and its reader (null for 0 or another kind).
  static void StreamFace(const KyrFace* face, KyrOrxStream& stream);
  static KyrFace* UnStreamFace(KyrOrxStream& stream, KyrGeoFactory* container);
  /// The faces of the table in its order, as the list record.
  static void StreamFaceHT(const KyrFaceHashTable& faces, KyrOrxStream& stream);
  /// Inserts the faces read into `faces` (tags that are no face of `container` are left out);
  /// with `debugColour` each face read is given the debug colour (12, 14, 15).
  static void UnStreamFaceHT(KyrFaceHashTable& faces, KyrOrxStream& stream,
                             KyrGeoFactory* container, bool debugColour);
  /// The same record as StreamFaceList.
  static void StreamFaceListTags(const KyrListPtrKyrFace& faces, KyrOrxStream& stream);
  /// Appends the bare tags of a face-list record; nothing is looked up.
  static void UnStreamFaceTagList(KyrRawCollKyrULONG32& tags, KyrOrxStream& stream);
  /// The same record as StreamFace; its reader answers the bare tag and looks nothing up.
  static void StreamFaceTag(const KyrFace* face, KyrOrxStream& stream);
  static uint32_t UnStreamFaceTag(KyrOrxStream& stream);
  /// ULong outer count, then per inner list a Boolean presence and, when present, its list.
  static void StreamListOfFaceList(const KyrListPtrListPOfKyrFace& lists, KyrOrxStream& stream);
  /// Appends a new inner list (owned by the caller) per present entry, null per absent one.
  static void UnStreamListOfFaceList(KyrListPtrListPOfKyrFace& lists, KyrOrxStream& stream,
                                     KyrOrxContainer* container);
};
