#pragma once

// What the extrusion recognition operators share when they make their result body from the
// faces of their primitives: the colour of a primitive's faces, the decoration faces of a
// primitive, the gathering of the bodies made one by primitive into one, and the journal of the
// result against the input body.

#include "KyrListTypes.h"

class KyrBody;
class KyrGeoFactory;
class KyrGMLiveExtrusionPrimitive;
class KyrOrxJournalList;
class KyrPersistentUtilities;
class KyrSoftwareConfiguration;

/// The colour of the extruded faces of a primitive of extrusion type `type`: (5, 15, 5) for 1,
/// (5, 5, 15) for 2, (0, 10, 15) for 3, (2, 5, 2) for 4, (10, 4, 4) for any other.
void KyrExtrusionTypeColour(int type, int& red, int& green, int& blue);

/// Appends to `cells` the decoration faces of every adjacent list of `primitive` (none when it
/// has no decoration), each coloured (10, 10, 15); null faces are left out.
void KyrAppendExtrusionDecorationFaces(KyrGMLiveExtrusionPrimitive& primitive,
                                       KyrListPtrKyrCell& cells);

/// Gathers the body `made` of one primitive into `result`: the first body made becomes the
/// result, the shells of a later one move into it. True when the shells moved: the emptied
/// `made` is then the caller's to remove. A result of several domains, or a later body of other
/// than one shell, is written on the trace output.
bool KyrGatherExtrusionBody(KyrBody* made, KyrBody*& result);

/// Makes with `utilities` the body of the cells of one primitive (a null report when none can
/// be made) and gathers it into `result` (KyrGatherExtrusionBody); a body emptied by the
/// gathering leaves `factory`.
void KyrAddExtrusionCellsBody(KyrPersistentUtilities& utilities, KyrGeoFactory* factory,
                              const KyrListPtrKyrCell& cells, KyrBody*& result);

/// Reports in `journal` the keeping of the faces of `body` that `result` keeps and the creation
/// of each new edge of `result` from the faces of `body` it bounds.
void KyrFillExtrusionResultJournal(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                   KyrBody* result, KyrOrxJournalList& journal);

/// KyrFillExtrusionResultJournal, answering false when it fails: the error is flushed, except
/// the error of an owed member, which goes on.
bool KyrTryFillExtrusionResultJournal(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                      KyrBody* result, KyrOrxJournalList& journal);
