#pragma once

// Steps of the toolbox's pairwise compatible fusion (KyrTopBooleanOperator_Compatible.cpp).

class KyrBody;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrVqBody;

namespace KyrSubdCompatible {

/// Gives every wall of `body` (a shell full in a volume of one of its lumps) one face: the faces
/// after the first leave it, last first, each into a wall of its own in the same volume (the
/// face's orientation kept). A missing body, a volume without engine volume or a wall holding
/// something that is no face is the engine internal error (0x2000d).
void OneFacePerFullShell(KyrVqBody* body);

/// Reports into `journal` the deletion of the vertices of `b1` and `b2` (among the cells each
/// must report) that nothing accounts for: neither a vertex of `result`, nor an object before a
/// modification, subdivision or absorption item of `journal` or a deleted object of one of its
/// deletion items (active elements of the whole tree). The deletions go into one new journal on
/// `configuration`, one item per vertex and operand list that holds it, inserted into `journal`
/// when there is any. A missing body or journal is a null report and nothing is done.
void TreatVanishedVertices(KyrSoftwareConfiguration* configuration, KyrBody* b1, KyrBody* b2,
                           KyrOrxJournalList* journal, KyrBody* result);

}  // namespace KyrSubdCompatible
