#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrFace;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrSurface;

// The unlimited plane bodies of the split tools: a cutting body made of one face on a plane is
// replaced by a face on the whole plane, so that the cut does not stop at the face's boundary.
// A single planar face body has one domain of dimension 2 holding one face whose surface stands
// on a plane; its orientation is that of the face in its domain times that of the face on its
// surface (-1: the plane is reversed). Every test answers null or false rather than raising.

/// When `body` is a single planar face body: a new body on an unlimited copy of its plane,
/// `reversed` 1 when the orientation is -1 (else 0), the replacement of the face journaled into
/// `journal` when given. Null otherwise (`reversed` then 0).
KyrBody* CreateBodyByUnlimitingPlanesForSplit(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrBody* body, KyrOrxJournalList* journal,
                                              unsigned char& reversed);

/// The plane surface of a single planar face body (with its orientation and its face into the
/// places given), null for any other body.
KyrSurface* GetPlaneOfSingleFaceBody(KyrBody* body, short* orientation = nullptr,
                                     KyrFace** face = nullptr);

/// Whether the surface `surface` stands on is a plane.
bool IsPlane(KyrSurface* surface);

/// Whether the split tools take the plane path for `body`: a single planar face body whose face
/// is bounded.
bool IsPlaneSplitCandidate(KyrBody* body);

/// A new body on a copy of `plane` given its maximal limits, made by the skin operator on
/// `factory` with `configuration`; `cells` (may be null) receives the body's cells for
/// reporting. A missing factory, configuration, surface or copy is a null report and null.
KyrBody* CreateUnlimitedPlaneBody(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                  KyrSurface* plane, KyrListPtrKyrCell* cells = nullptr);

/// CreateUnlimitedPlaneBody journaled into `journal` (may be null): the replacement of `face`
/// when given, else every created cell reported made from nothing.
KyrBody* CreateUnlimitedPlaneBodyFromSurface(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrSurface* plane, KyrOrxJournalList* journal,
                                             KyrFace* face);
