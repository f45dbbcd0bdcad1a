#pragma once

// What the extrusion recognition operators share when they make their result body from the
// faces of their primitives: the decoration faces of a primitive, the gathering of the bodies
// made one by primitive into one, and the journal of the result against the input body.

#include "KyrListTypes.h"

class KyrBody;
class KyrGMLiveExtrusionPrimitive;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;

/// Appends to `cells` the decoration faces of every adjacent list of `primitive` (none when it
/// has no decoration), each coloured (10, 10, 15); null faces are left out.
void KyrAppendExtrusionDecorationFaces(KyrGMLiveExtrusionPrimitive& primitive,
                                       KyrListPtrKyrCell& cells);

/// Gathers the body `made` of one primitive into `result`: the first body made becomes the
/// result, the shells of a later one move into it. True when the shells moved: the emptied
/// `made` is then the caller's to remove. A result of several domains, or a later body of other
/// than one shell, is written on the trace output.
bool KyrGatherExtrusionBody(KyrBody* made, KyrBody*& result);

/// Reports in `journal` the keeping of the faces of `body` that `result` keeps and the creation
/// of each new edge of `result` from the faces of `body` it bounds.
void KyrFillExtrusionResultJournal(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                   KyrBody* result, KyrOrxJournalList& journal);
